/*
 * Turns the commands of a path attribute into strips of a letter box, number boxes and flag boxes,
 * and writes edits back to the attribute. _read_rows() fills _commands, from which strips are both
 * built as real controls and painted without them; the two ways share box_positions() and
 * _box_rect(), so they line up. Edits go the other way: a control calls _update_parameter() or
 * _toggle_relative() with its row index, which changes the attribute rather than _commands and
 * then queues a save. Because an index can outlive the path it was made for, the edits check it
 * against the attribute's current command count.
 */
#include "inspector/path/path_field.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cctype>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/state.h"
#include "editor/translation_utils.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "inspector/path/flag_field.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"

namespace skivra {

namespace {

// Interface units.
constexpr int FIRST_BOX_X = 25;
constexpr int NUMBER_W = 44;
constexpr int FLAG_W = 19;
constexpr int LETTER_X = 3;
constexpr int LETTER_W = 18;

using Field = PathCommand::Field;

// Fields other than these two get a number box, so this one test decides a box's width, its
// control and how it is drawn.
bool is_flag(Field field) { return field == Field::LARGE_ARC_FLAG || field == Field::SWEEP_FLAG; }
int box_width(Field field) { return is_flag(field) ? FLAG_W : NUMBER_W; }
// The two numbers of a point stand closer than different points.
int gap_after(Field field) {
  // The wider gap of 4 follows the other fields, such as the second number of a point, a flag or
  // the rotation.
  return field == Field::X || field == Field::X1 || field == Field::X2 || field == Field::RX ? 3 : 4;
}

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(r, g, b, a); }

// The values index the colour tables in draw_letter_look(), so their order must match the order of
// the colours there.
enum class LetterLook { NORMAL, HOVERED, PRESSED };

// Absolute letters sit on blue boxes, relative ones on violet boxes.
void draw_letter_look(QPainter& painter, const QRectF& rect, bool relative, LetterLook look) {
  static const QColor ABSOLUTE[3] = {rgba(0.16, 0.22, 0.42, 1), rgba(0.22, 0.30, 0.54, 1), rgba(0.30, 0.40, 0.68, 1)};
  static const QColor RELATIVE[3] = {rgba(0.32, 0.18, 0.42, 1), rgba(0.42, 0.24, 0.54, 1), rgba(0.54, 0.32, 0.68, 1)};
  const QColor fill = (relative ? RELATIVE : ABSOLUTE)[static_cast<int>(look)];
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  const double pen = ui(1);
  // The outline is centred on its path, so insetting by half the pen keeps it inside the
  // rectangle: a 1 pixel pen runs 0.5 pixels in from each edge and is not clipped by the widget.
  box.addRoundedRect(rect.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), ui(4), ui(4));
  painter.fillPath(box, fill);
  painter.setPen(QPen(fill.lighter(135), pen));
  painter.drawPath(box);
  painter.restore();
}

QFont letter_font() { return ThemeUtils::font(ThemeFont::MONO, 13); }

// The letter of a letter box at `box`: centred in 12 units from 3 units in, on a baseline 14
// units down.
void draw_letter(QPainter& painter, char letter, const QRectF& box) {
  const QFont font = letter_font();
  const QString text = QString(QChar(letter));
  const double advance = QFontMetricsF(font).horizontalAdvance(text);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // At scale 1, a letter 8 pixels wide starts 3 + (12 - 8) / 2 = 5 pixels from the box's left
  // edge.
  painter.drawText(QPointF(box.x() + ui(3) + (ui(12) - advance) / 2, box.y() + ui(14)), text);
}

// The letter box of a real strip: the same look as the drawn rows.
class LetterBox : public QPushButton {
public:
  explicit LetterBox(char letter, QWidget* parent) : QPushButton(parent), _letter(letter) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const LetterLook look = isDown() ? LetterLook::PRESSED : underMouse() ? LetterLook::HOVERED : LetterLook::NORMAL;
    // The cast matters because std::islower is undefined for negative values, which a plain char
    // can hold.
    const bool relative = std::islower(static_cast<unsigned char>(_letter)) != 0;
    draw_letter_look(painter, QRectF(rect()), relative, look);
    draw_letter(painter, _letter, QRectF(rect()));
  }
  void enterEvent(QEnterEvent* event) override {
    // The look depends on underMouse(), so entering and leaving must each ask for a repaint.
    update();
    QPushButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QPushButton::leaveEvent(event);
  }

private:
  char _letter;
};

}  // namespace

// Left edges of the boxes in interface units, in the order of fields_of(). For a command with just
// X and Y they are 25 and 25 + 44 + 3 = 72; a box after that Y would start at 72 + 44 + 4 = 120. A
// flag moves the next box on by 19 + 4 = 23.
std::vector<int> PathField::box_positions(char kind) {
  std::vector<int> positions;
  int x = FIRST_BOX_X;
  for (Field field : PathCommand::fields_of(kind)) {
    positions.push_back(x);
    x += box_width(field) + gap_after(field);
  }
  return positions;
}

PathField::PathField(State& state, QWidget* parent)
    : InnerRowsField(state, attribute_name, Follow::ONCE_A_FRAME, parent) {}

// Looked up afresh for each edit. Null when the element is gone or the attribute is not path data,
// which callers must check.
std::shared_ptr<AttributePathdata> PathField::_pathdata() const {
  auto el = element();
  return el ? std::dynamic_pointer_cast<AttributePathdata>(el->get_attribute(attribute_name)) : nullptr;
}

std::string PathField::_placeholder() const { return Translator::translate("No path data"); }

void PathField::_read_rows(const std::shared_ptr<Element>& element) {
  auto pathdata =
      element ? std::dynamic_pointer_cast<AttributePathdata>(element->find_attribute(attribute_name)) : nullptr;
  // Without an element or path data the list becomes empty, so no commands of an earlier element
  // linger.
  _commands = pathdata ? pathdata->get_commands() : std::vector<PathCommand>{};
}

std::unique_ptr<InnerRowsField::Strip> PathField::_make_strip(int idx) {
  // There is no range check here: idx must be a valid row of _commands.
  const PathCommand& command = _commands[static_cast<size_t>(idx)];
  auto strip = std::make_unique<Strip>(idx);
  const char letter = command.get_command_char();

  auto* letter_box = new LetterBox(letter, _area);
  letter_box->setFocusPolicy(Qt::NoFocus);
  letter_box->setCursor(Qt::PointingHandCursor);
  letter_box->setFont(letter_font());
  letter_box->setText(QString(QChar(letter)));
  letter_box->setToolTip(QString::fromStdString(TranslationUtils::get_path_command_description(std::string(1, letter))));
  letter_box->setGeometry(_box_rect(idx, LETTER_X, LETTER_W));
  // Acts on the press, not on the full click, which is why _toggle_relative() has to put the real
  // work off.
  connect(letter_box, &QPushButton::pressed, this, [this, idx] { _toggle_relative(idx); });
  strip->letter_box = letter_box;
  _add_control(*strip, letter_box, false);

  const auto fields = command.fields();
  // Positions are matched to fields by index, so fields() must give the same fields in the same
  // order as fields_of() for this kind.
  const std::vector<int> positions = box_positions(command.get_kind());
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field field = fields[i];
    // The length is passed along with the data, so the name need not end in a null character.
    const QString tip = QString::fromUtf8(PathCommand::field_name(field).data(),
                                          static_cast<int>(PathCommand::field_name(field).size()));
    const QRect geometry = _box_rect(idx, positions[i], box_width(field));
    if (is_flag(field)) {
      auto* flag = new FlagField(_area);
      // The value is set before the signal is connected, so loading the stored flag cannot count
      // as an edit and queue a save.
      flag->set_value(static_cast<int>(command.get_field(field)), false);
      connect(flag, &FlagField::value_changed, this,
              [this, idx, field](int value) { _update_parameter(idx, field, value); });
      flag->setGeometry(geometry);
      flag->setToolTip(tip);
      _add_control(*strip, flag, true);
      continue;
    }
    // Radii take the positive-only mode and the rotation the half-angle mode; coordinates keep the
    // default.
    const auto mode = field == Field::RX || field == Field::RY ? MiniNumberField::Mode::ONLY_POSITIVE
                      : field == Field::ROT                    ? MiniNumberField::Mode::HALF_ANGLE
                                                               : MiniNumberField::Mode::DEFAULT;
    _add_number_box(*strip, geometry, tip, command.get_field(field), mode,
                    [this, idx, field](double value) { _update_parameter(idx, field, value); });
  }
  return strip;
}

void PathField::_repeat_press(QPushButton& button) {
  if (auto* flag = qobject_cast<FlagField*>(&button)) {
    // Flips the flag, 1 to 0 and anything else to 1, so two quick clicks count as two changes. The
    // letter box goes to the base class.
    flag->set_value(flag->get_value() == 1 ? 0 : 1);
  } else {
    InnerRowsField::_repeat_press(button);
  }
}

std::optional<std::pair<int, int>> PathField::_double_click_range(const Element& element, int row) const {
  auto pathdata = std::dynamic_pointer_cast<AttributePathdata>(element.find_attribute(attribute_name));
  // The row comes from the drawn strips, which may lag behind the attribute, so one past the end
  // selects nothing.
  if (!pathdata || row >= pathdata->get_command_count()) return std::nullopt;
  return pathdata->get_subpath(row);
}

void PathField::_update_parameter(int idx, Field field, double value) {
  auto pathdata = _pathdata();
  if (!pathdata || idx >= pathdata->get_command_count()) return;
  pathdata->set_command_property(idx, PathCommand::field_name(field), value);
  _state.queue_svg_save();
}

void PathField::_toggle_relative(int idx) {
  auto pathdata = _pathdata();
  if (!pathdata || idx >= pathdata->get_command_count()) return;
  auto watch = _life.watch();
  // The strip holding the pressed button is rebuilt by the sync; do it after the press.
  frame_loop().call_deferred([this, watch, idx] {
    // The field can be destroyed before the deferred call runs, so the watch must be tested before
    // any member is touched.
    if (watch.expired()) return;
    auto pathdata = _pathdata();
    // Checked a second time because the path may have been replaced or shortened since the press.
    if (!pathdata || idx >= pathdata->get_command_count()) return;
    pathdata->toggle_relative_command(idx);
    _state.queue_svg_save();
  });
}

void PathField::_add_first_row() {
  auto pathdata = _pathdata();
  if (!pathdata) return;
  // SVG path data has to begin with a moveto, so the first command is an M.
  pathdata->insert_command(0, 'M');
  _state.queue_svg_save();
}

void PathField::_paint_strip(QPainter& painter, int idx, const StripLook& look) {
  const PathCommand& command = _commands[static_cast<size_t>(idx)];
  const QRectF letter(_box_rect(idx, LETTER_X, LETTER_W));
  // Uses the normal look, as pressed and hovered looks belong to the real letter box.
  draw_letter_look(painter, letter, command.is_relative(), LetterLook::NORMAL);
  draw_letter(painter, command.get_command_char(), letter);
  const auto fields = command.fields();
  const std::vector<int> positions = box_positions(command.get_kind());
  for (size_t f = 0; f < fields.size(); ++f) {
    const QRectF rect(_box_rect(idx, positions[f], box_width(fields[f])));
    if (is_flag(fields[f])) {
      // Flags are stored as numbers like the other fields; zero is drawn as 0 and any other value
      // as 1.
      FlagField::draw_look(painter, rect, command.get_field(fields[f]) != 0 ? 1 : 0, false);
    } else {
      _paint_number_box(painter, look, rect, command.get_field(fields[f]));
    }
  }
}

}  // namespace skivra
