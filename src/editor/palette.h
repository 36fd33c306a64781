#pragma once
#include <sigc++/signal.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/config_resource.h"

namespace skivra {

// A titled list of colours, each with an optional name. Persisted record of the settings.
class Palette : public ConfigResource {
public:
  enum Preset { EMPTY = 0, PURE = 1, GRAYSCALE = 2 };

  // The persisted fields, in order: "title" (text), "_colors" and "_color_names" (lists of texts).
  enum class FieldKind { TEXT, TEXT_LIST };
  struct FieldSpec {
    const char* name;
    FieldKind kind;
  };
  static const std::array<FieldSpec, 3>& fields_table();
  using FieldData = std::variant<std::string, std::vector<std::string>>;
  // By field name; nothing for an unknown name.
  std::optional<FieldData> get_by_name(std::string_view name) const;
  // Assigns through the field's rule; false for an unknown name or a value of the wrong kind.
  bool set_by_name(std::string_view name, const FieldData& value);

  explicit Palette(std::string new_title = "", Preset new_preset = EMPTY);

  // Raised when colours are inserted, added, removed or moved, or a preset is applied.
  sigc::signal<void()> layout_changed;

  const std::string& get_title() const { return _title; }
  void set_title(const std::string& new_title);
  // Assign a list, validate the palette and raise `changed` (when it differs).
  void set_colors(const std::vector<std::string>& new_colors);
  void set_color_names(const std::vector<std::string>& new_names);

  std::vector<std::string> get_colors() const { return _colors; }
  std::vector<std::string> get_color_names() const { return _color_names; }
  // "" (and a developer-log error) for an index outside the list.
  std::string get_color(int idx) const;
  std::string get_color_name(int idx) const;
  int get_color_count() const { return static_cast<int>(_colors.size()); }

  void setup(const std::vector<std::string>& new_colors, const std::vector<std::string>& new_color_names);
  // idx from 0 to the colour count; unvalidated.
  void insert_color(int idx, const std::string& color, const std::string& color_name);
  void add_new_color();
  void remove_color(int idx);
  // new_idx counts gaps before the move (0 to the count).
  void move_color(int old_idx, int new_idx);
  void modify_color(int idx, const std::string& new_color);
  void modify_color_name(int idx, const std::string& new_color_name);
  void apply_preset(Preset preset);
  bool is_same_as_preset(Preset preset) const;
  bool has_unique_definitions() const;

  static const std::vector<std::string>& get_preset_colors(Preset preset);
  static const std::vector<std::string>& get_preset_color_names(Preset preset);

  // Palette XML: <palette title="..."> with one <color value="..." name="..."/> per colour.
  // Attribute values are escaped.
  std::string to_text() const;
  // Every palette completed before the end of the text or its first error, in order.
  static std::vector<std::shared_ptr<Palette>> text_to_palettes(std::string_view text);
  // Whether the first element of the text is a "palette".
  static bool is_valid_palette(std::string_view text);

private:
  void _validate();

  std::string _title;
  std::vector<std::string> _colors;
  std::vector<std::string> _color_names;
};

}  // namespace skivra
