/*
 * Keeps the program's three fonts and puts the generated look on the application. At start-up the
 * fonts are loaded first, then the generated theme is merged into the program-wide default, and
 * last the style, palette and fonts go to Qt. A later change of scale repeats the font step and
 * refreshes the existing widgets. The fonts live in function-local statics shared by the loaders
 * and the getters.
 */
#include "gui/theme/theme_utils.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <string>

#include "base/log.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/asset_paths.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_generator.h"
#include "gui/theme/theme_names.h"

namespace skivra {

namespace {

// Built on first use, not during static initialisation, and replaced by load_fonts() when its file
// loads.
QFont& regular_storage() {
  static QFont font;
  return font;
}

QFont& bold_storage() {
  static QFont font = [] {
    QFont f;
    f.setWeight(QFont::Bold);
    return f;
  }();
  return font;
}

bool& fonts_loaded_flag() {
  static bool loaded = false;
  return loaded;
}

QFont& mono_storage() {
  static QFont font = [] {
    QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    f.setStyleHint(QFont::Monospace);
    return f;
  }();
  return font;
}

// The family of one bundled font file, or "" when it does not load.
QString load_family(const std::filesystem::path& file) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(file.string()));
  const int id = QFontDatabase::addApplicationFont(path);
  // Qt returns -1 for a font it cannot register, so the families are asked for only with a valid
  // id.
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) {
    Log::error("ThemeUtils: could not load the font file " + file.string());
    return {};
  }
  return families.first();
}

}  // namespace

const QFont& ThemeUtils::regular_font() {
  return regular_storage();
}

const QFont& ThemeUtils::bold_font() {
  return bold_storage();
}

const QFont& ThemeUtils::mono_font() {
  return mono_storage();
}

bool ThemeUtils::fonts_loaded() {
  return fonts_loaded_flag();
}

bool ThemeUtils::load_fonts() {
  // Set before anything can fail, so generate_and_apply_theme() does not try again after a failed
  // load.
  fonts_loaded_flag() = true;
  if (AssetPaths::assets_dir().empty()) {
    Log::error("ThemeUtils: no assets folder, so the system's fonts are used");
    return false;
  }
  return load_fonts(AssetPaths::fonts_dir());
}

bool ThemeUtils::load_fonts(const std::filesystem::path& fonts_dir) {
  fonts_loaded_flag() = true;
  const QString regular = load_family(fonts_dir / "NotoSans-Regular.ttf");
  // Each face is replaced on its own; one bad file leaves the other two in use, and only the
  // result turns false.
  if (!regular.isEmpty()) {
    QFont font(regular);
    font.setWeight(QFont::Normal);
    regular_storage() = font;
  }
  const QString bold = load_family(fonts_dir / "NotoSans-Bold.ttf");
  if (!bold.isEmpty()) {
    QFont font(bold);
    font.setWeight(QFont::Bold);
    bold_storage() = font;
  }
  const QString mono = load_family(fonts_dir / "JetBrainsMono-Regular.ttf");
  if (!mono.isEmpty()) {
    QFont font(mono);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    mono_storage() = font;
  }
  return !regular.isEmpty() && !bold.isEmpty() && !mono.isEmpty();
}

QFont ThemeUtils::font(ThemeFont face, int size) {
  QFont result = face == ThemeFont::BOLD ? bold_font() : face == ThemeFont::MONO ? mono_font() : regular_font();
  // The lower bound of 1 matters at small scales, since Qt does not accept a pixel size of zero or
  // less.
  result.setPixelSize(std::max(1, ui_round(size)));
  return result;
}

Theme ThemeUtils::generate_theme() {
  return ThemeGenerator::generate();
}

void ThemeUtils::generate_and_apply_theme() {
  const bool has_app = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  // Font files need a GUI application to be registered.
  if (has_app && !fonts_loaded()) {
    load_fonts();
  }
  Theme& theme = Theme::program_default();
  theme.default_font = ThemeFont::REGULAR;
  theme.default_font_size = 13;
  // Merged into the shared theme before the style and fonts below are set, because
  // apply_application_fonts() reads its values from there.
  theme.merge_with(generate_theme());
  if (!has_app) {
    return;
  }
  // A second call finds the ProxyStyle in place and keeps it. QApplication takes ownership of the
  // new style, so nothing here deletes it.
  if (dynamic_cast<ProxyStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(new ProxyStyle());
  }
  QApplication::setPalette(QApplication::style()->standardPalette());
  QToolTip::setPalette(QApplication::palette());
  apply_application_fonts();
}

void ThemeUtils::apply_application_fonts() {
  const Theme& theme = Theme::program_default();
  QApplication::setFont(font(theme.default_font.value_or(ThemeFont::REGULAR),
                             theme.default_font_size.value_or(Theme::FALLBACK_FONT_SIZE)));
  const std::string_view label = ThemeTypes::TOOLTIP_LABEL;
  QToolTip::setFont(font(theme.get_font(label, ThemeSlots::FONT), theme.get_font_size(label, ThemeSlots::FONT_SIZE)));
}

void ThemeUtils::apply_ui_scale(double scale) {
  // Has to come first: font() rounds with the current scale, so the fonts set below would
  // otherwise keep the old size.
  UiScale::set(scale);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return;
  }
  apply_application_fonts();
  // As a change of the style does: every widget polished anew, then told of the change, so
  // that widgets sizing themselves from the theme measure again.
  const QWidgetList widgets = QApplication::allWidgets();
  for (QWidget* widget : widgets) {
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
  }
  // A second pass, so no widget measures itself again while others still wait to be polished.
  // sendEvent() delivers at once, which lets the event live on the stack.
  for (QWidget* widget : widgets) {
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &change);
    widget->updateGeometry();
    widget->update();
  }
}

}  // namespace skivra
