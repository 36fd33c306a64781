#pragma once
#include <memory>
#include <string>
#include <vector>

#include "inspector/path/inner_rows_field.h"
#include "model/path_command.h"

class QPushButton;

namespace skivra {

class AttributePathdata;

// The d attribute of a path: one strip per command (letter box, value boxes, menu button). The
// letter box toggles the command between absolute and relative; a double click selects the
// command's subpath.
class PathField : public InnerRowsField {
public:
  static constexpr const char* attribute_name = "d";

  // The real controls of one command.
  struct Strip : InnerRowsField::Strip {
    using InnerRowsField::Strip::Strip;
    QPushButton* letter_box = nullptr;
  };

  // Left edge of each value box of a command kind (upper-case letter).
  static std::vector<int> box_positions(char kind);

  explicit PathField(State& state, QWidget* parent = nullptr);

  int row_count() const override { return static_cast<int>(_commands.size()); }
  int command_count() const { return row_count(); }
  const Strip* hovered_strip() const { return static_cast<const Strip*>(_hovered_row_strip()); }
  const Strip* focused_strip() const { return static_cast<const Strip*>(_focused_row_strip()); }

private:
  std::shared_ptr<AttributePathdata> _pathdata() const;
  void _read_rows(const std::shared_ptr<Element>& element) override;
  std::unique_ptr<InnerRowsField::Strip> _make_strip(int idx) override;
  void _paint_strip(QPainter& painter, int idx, const StripLook& look) override;
  void _add_first_row() override;
  std::string _placeholder() const override;
  std::optional<std::pair<int, int>> _double_click_range(const Element& element, int row) const override;
  void _repeat_press(QPushButton& button) override;
  void _update_parameter(int idx, PathCommand::Field field, double value);
  void _toggle_relative(int idx);

  std::vector<PathCommand> _commands;
};

}  // namespace skivra
