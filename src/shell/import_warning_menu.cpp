/*
 * Checks SVG text about to be imported and lets the user go on or cancel. The text has to be set
 * before the panel is first shown, because the first show event runs the check: a syntax error
 * shows a message, a text with unrecognized names lists them under a preview, and one without
 * warnings is accepted at once. The answer is kept as a flag and announced only when the panel is
 * destroyed.
 */
#include "shell/import_warning_menu.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "model/db.h"
#include "model/element_root.h"
#include "model/element_unrecognized.h"
#include "model/svg_parser.h"
#include "shell/preview_rect.h"

namespace skivra {

namespace {

// The settings' error or warning colour; the defaults without a running program.
QColor status_color(bool error) {
  Color c = error ? Color::from_rgba8(0xff, 0x99, 0x99) : Color::from_rgba8(0xee, 0xee, 0x55);
  if (HandlerGUI* gui = HandlerGUI::get()) {
    if (SaveData* data = gui->configs().savedata()) c = data->get_validity_color(error, !error);
  }
  return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

// Changes a copy of the label's palette and sets it back, so the other colour roles stay as they
// were. WindowText is the role a label draws its text with.
void set_text_color(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// Keeps the order of first appearance, which a sorted set would lose.
void add_once(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

ImportWarningMenu::ImportWarningMenu(QWidget* parent) : DialogPanel(parent) {
  title_label()->setText(QString::fromStdString(skivra::tr("Import Problems")));
  message_label()->hide();
  _preview = new PreviewRect;
  _preview->setObjectName("import_preview");
  _preview->setFixedWidth(ui_round(PREVIEW_SIZE));
  _preview->hide();
  parts()->addWidget(_preview, 0, Qt::AlignHCenter);
  _warnings = new QLabel;
  _warnings->setObjectName("import_warnings");
  _warnings->setTextFormat(Qt::PlainText);
  _warnings->setWordWrap(true);
  _warnings->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A long list scrolls.
  _warnings_area = new QScrollArea;
  _warnings_area->setObjectName("import_warnings_area");
  // Lets the label follow the width of the area, so that long lines wrap instead of running out of
  // sight, as there is no horizontal scroll bar.
  _warnings_area->setWidgetResizable(true);
  _warnings_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _warnings_area->setFrameShape(QFrame::NoFrame);
  _warnings_area->setWidget(_warnings);
  _warnings_area->setMinimumWidth(ui_round(WARNINGS_MIN_WIDTH));
  _warnings_area->hide();
  parts()->addWidget(_warnings_area);
  _import = add_button(skivra::tr("Import"));
  _cancel = add_button(skivra::tr("Cancel"));
  QObject::connect(_import, &QPushButton::clicked, this, [this] { _import_pressed(); });
  QObject::connect(_cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
  give_focus(_import);
}

// The deferred call captures copies of the signals handle and the flag, not the panel, whose
// members no longer exist when it runs. Only _import_pressed turns the flag on, so closing with
// Cancel ends in canceled.
ImportWarningMenu::~ImportWarningMenu() {
  // Announced after the panel has gone, so the listeners may open further menus.
  frame_loop().call_deferred([signals = _signals, success = _import_success] {
    if (success) {
      signals->imported.emit();
    } else {
      signals->canceled.emit();
    }
  });
}

void ImportWarningMenu::set_svg(const std::string& text) { _imported_text = text; }

void ImportWarningMenu::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // A panel can be shown again after being hidden; the flag keeps the check to the first time. It
  // is set before the call because _check may close the dialog.
  if (!_checked) {
    _checked = true;
    _check();
  }
}

void ImportWarningMenu::_import_pressed() {
  _import_success = true;
  close_dialog();
}

void ImportWarningMenu::_check() {
  ParseResult parsed = SVGParser::text_to_root(_imported_text);
  if (parsed.error != ParseError::OK || !parsed.svg) {
    _preview->hide();
    message_label()->setMinimumHeight(ui_round(ERROR_MIN_HEIGHT));
    message_label()->setMinimumWidth(ui_round(WARNINGS_MIN_WIDTH));
    message_label()->setText(
        QString::fromStdString(skivra::tr("Syntax error") + ": " + SVGParser::get_error_string(parsed.error)));
    set_text_color(message_label(), status_color(true));
    message_label()->show();
    return;
  }
  // The preview shows the document as the editor will write it; a size that is no size shows none.
  ParseResult again = SVGParser::text_to_root(SVGParser::root_to_editor_text(*parsed.svg));
  if (again.error == ParseError::OK && again.svg) {
    const DVec2 size{again.svg->width, again.svg->height};
    if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0) {
      // The height follows the document's proportions but never exceeds the width: 200 x 100 gives
      // half the preview width, while 100 x 300 is capped at a square. At least one pixel remains
      // for extremely wide documents.
      _preview->setFixedHeight(
          std::max(1, static_cast<int>(std::lround(ui_round(PREVIEW_SIZE) * std::min(1.0, size.y / size.x)))));
      _preview->setup_svg(SVGParser::root_to_editor_text(*again.svg), size);
      _preview->show();
    }
  }
  // Collected from the first parse, so they describe the text as it came in and not its rewritten
  // form.
  std::vector<std::string> warnings = get_svg_warnings(*parsed.svg);
  if (warnings.empty()) {
    // With nothing to report the user isn't asked. Taking the button's path sets the success flag,
    // so the destructor announces an import.
    _import_pressed();
    return;
  }
  QStringList lines;
  for (const auto& w : warnings) lines << QString::fromStdString(w);
  _warnings->setText(lines.join('\n'));
  set_text_color(_warnings, status_color(false));
  _warnings->show();
  const int line = _warnings->fontMetrics().lineSpacing();
  // Counts one row per warning plus half a row of slack: three warnings at a line spacing of 20
  // give 60 + 10 = 70, unless the maximum is smaller. Wrapped warnings take more rows than counted
  // and are reached by scrolling.
  _warnings_area->setFixedHeight(
      std::min(ui_round(WARNINGS_MAX_HEIGHT), line * static_cast<int>(warnings.size()) + line / 2));
  _warnings_area->show();
}

std::vector<std::string> ImportWarningMenu::get_svg_warnings(const ElementRoot& root) {
  std::vector<std::string> elements;
  std::vector<std::string> attributes;
  // Depth first in document order, without recursion; the root itself is not examined.
  std::vector<const Element*> pending;
  // Children are pushed in reverse because the last one pushed is taken first. For a root holding
  // a, which contains b, followed by c, the visits run a, b, c. Nodes that aren't elements, such
  // as text, are skipped.
  for (auto it = root.children().rbegin(); it != root.children().rend(); ++it)
    if ((*it)->is_element()) pending.push_back(static_cast<const Element*>(it->get()));
  while (!pending.empty()) {
    const Element* element = pending.back();
    pending.pop_back();
    // An unrecognized element is reported by its name alone, without its attributes, but its
    // children are still examined below.
    if (dynamic_cast<const ElementUnrecognized*>(element)) {
      add_once(elements, element->name());
    } else {
      // Whether an attribute is known depends on the element carrying it, yet the list holds bare
      // names, so one that is wrong on several elements gives a single line.
      for (const auto& attribute : element->attributes())
        if (!DB::is_attribute_recognized(element->name(), attribute->name)) add_once(attributes, attribute->name);
    }
    for (auto it = element->children().rbegin(); it != element->children().rend(); ++it)
      if ((*it)->is_element()) pending.push_back(static_cast<const Element*>(it->get()));
  }
  std::vector<std::string> lines;
  for (const auto& name : elements) lines.push_back(skivra::tr("Unrecognized element") + ": " + name);
  for (const auto& name : attributes) lines.push_back(skivra::tr("Unrecognized attribute") + ": " + name);
  return lines;
}

}  // namespace skivra
