/*
 * Measures, fits and paints one picker entry whose label mixes a bold letter with a regular-weight
 * name. The size hint asks for the width the label needs at size 13, and each resize or letter
 * change runs _fit_label(), which settles the size that paintEvent() then uses. Measuring and
 * painting must keep the same strings, fonts and margins, or the text would no longer match the
 * room reserved for it.
 */
#include "inspector/path/path_command_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

#include "editor/translation_utils.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {
constexpr const char* LOOK = "ContextButton";

// Takes the size in interface units and turns it into whole pixels, so 13 and 12 follow the
// interface scale.
QFont sized(const QFont& face, int size) {
  QFont font = face;
  font.setPixelSize(ui_round(size));
  return font;
}

QString letter_text(char letter) { return QString(QChar(letter)) + QStringLiteral(":"); }

QString name_text(char letter) {
  return QStringLiteral(" ") +
         QString::fromStdString(TranslationUtils::get_path_command_description(std::string(1, letter), true));
}
}  // namespace

PathCommandButton::PathCommandButton(char command_char, QWidget* parent)
    : QPushButton(parent), _command_char(command_char) {
  setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromLatin1(LOOK));
  // Without a focus policy, a click on the entry leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The letter is read at the moment of the click, so a later set_command_char() needs no new
  // connection.
  connect(this, &QPushButton::clicked, this, [this] { Q_EMIT pressed_custom(_command_char); });
}

void PathCommandButton::set_command_char(char command_char) {
  if (command_char == _command_char) return;
  _command_char = command_char;
  // The size hint depends on the letter, so the layout has to ask again. The label is fitted here
  // as well, because no resize event comes when the width stays the same.
  updateGeometry();
  _fit_label();
  update();
}

void PathCommandButton::set_invalid(bool new_state) { setEnabled(!new_state); }

void PathCommandButton::set_warning(bool new_state) {
  _warned = new_state;
  update();
}

void PathCommandButton::set_warning_color(const QColor& color) {
  _warning_color = color;
  update();
}

QMarginsF PathCommandButton::_content_margins() const {
  if (auto box = Theme::program_default().get_stylebox(LOOK, ThemeSlots::NORMAL))
    return StyleBoxPainter::content_margins(*box);
  return {};
}

double PathCommandButton::_label_width(int size) const {
  return QFontMetricsF(sized(ThemeUtils::bold_font(), size)).horizontalAdvance(letter_text(_command_char)) +
         QFontMetricsF(sized(ThemeUtils::regular_font(), size)).horizontalAdvance(name_text(_command_char));
}

QSize PathCommandButton::sizeHint() const {
  const QMarginsF m = _content_margins();
  // The 6 extra units match paintEvent(), which keeps at least 3 units above the text and so
  // leaves 3 below it at this height.
  const double height = QFontMetricsF(sized(ThemeUtils::regular_font(), 13)).height() + ui(6);
  const int width = static_cast<int>(std::ceil(m.left() + m.right() + ui(4) + _label_width(13)));
  return QSize(width, static_cast<int>(std::ceil(std::max(height, m.top() + m.bottom() + ui(16)))));
}

QSize PathCommandButton::minimumSizeHint() const { return sizeHint(); }

void PathCommandButton::_fit_label() {
  const QMarginsF m = _content_margins();
  const double room = width() - m.left() - m.right();
  _label_size = _label_width(13) > room ? 12 : 13;
  const double overflow = _label_width(_label_size) - room;
  // A label that does not fit even at the smaller size widens the entry, and so the popup.
  if (overflow > 0) setMinimumWidth(width() + static_cast<int>(std::ceil(overflow)) + ui_round(4));
}

void PathCommandButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  _fit_label();
}

void PathCommandButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QPushButton::changeEvent(event);
}

void PathCommandButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Only the bevel comes from the style; a style-drawn label would have a single font, so the two
  // parts are drawn by hand below.
  painter.drawControl(QStyle::CE_PushButtonBevel, option);

  QColor color = Qt::white;
  if (!isEnabled()) {
    // Being disabled wins over a warning: an entry that is both is drawn grey.
    color = QColor::fromRgbF(0.5, 0.5, 0.5);
  } else if (_warned) {
    color = _warning_color;
  }
  const QFont bold = sized(ThemeUtils::bold_font(), _label_size);
  const QFont regular = sized(ThemeUtils::regular_font(), _label_size);
  const QFontMetricsF metrics(regular);
  const double x = _content_margins().left() + ui(2);
  // The label's top at 3 units, centred when the entry is taller than the label needs.
  const double top = std::max(ui(3), (height() - metrics.height()) / 2.0);
  const double baseline = top + metrics.ascent();
  painter.setPen(color);
  painter.setFont(bold);
  const QString letter = letter_text(_command_char);
  painter.drawText(QPointF(x, baseline), letter);
  painter.setFont(regular);
  painter.drawText(QPointF(x + QFontMetricsF(bold).horizontalAdvance(letter), baseline), name_text(_command_char));
}

}  // namespace skivra
