#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/field_value.h"
#include "model/config_resource.h"

namespace skivra {

// Options of written SVG text.
class Formatter : public ConfigResource {
public:
  enum Preset { COMPACT = 0, PRETTY = 1 };
  enum class ShorthandTags { ALWAYS = 0, ALL_EXCEPT_CONTAINERS = 1, NEVER = 2 };
  enum class NamedColorUse { ALWAYS = 0, WHEN_SHORTER_OR_EQUAL = 1, WHEN_SHORTER = 2, NEVER = 3 };
  enum class PrimaryColorSyntax { THREE_OR_SIX_DIGIT_HEX = 0, SIX_DIGIT_HEX = 1, RGB = 2 };

  static constexpr int INDENTS_MIN = 0;
  static constexpr int INDENTS_MAX = 16;
  static const std::vector<std::string>& container_elements();

  // The settings in their order; values index the storage.
  enum Setting {
    XML_KEEP_COMMENTS,
    XML_KEEP_UNRECOGNIZED,
    XML_ADD_TRAILING_NEWLINE,
    XML_SHORTHAND_TAGS,
    XML_SHORTHAND_TAGS_SPACE_OUT_SLASH,
    XML_PRETTY_FORMATTING,
    XML_INDENTATION_USE_SPACES,
    XML_INDENTATION_SPACES,
    NUMBER_REMOVE_LEADING_ZERO,
    NUMBER_USE_EXPONENT_IF_SHORTER,
    COLOR_USE_NAMED_COLORS,
    COLOR_PRIMARY_SYNTAX,
    COLOR_CAPITAL_HEX,
    PATHDATA_COMPRESS_NUMBERS,
    PATHDATA_MINIMIZE_SPACING,
    PATHDATA_REMOVE_SPACING_AFTER_FLAGS,
    PATHDATA_REMOVE_CONSECUTIVE_COMMANDS,
    TRANSFORM_LIST_COMPRESS_NUMBERS,
    TRANSFORM_LIST_MINIMIZE_SPACING,
    TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS,
    SETTING_COUNT
  };

  enum class FieldKind { BOOL, INT, ENUM };
  struct FieldSpec {
    const char* name;
    FieldKind kind;
    int compact_default;
    int pretty_default;
    int enum_size;  // for ENUM; for INT the clamp is INDENTS_MIN..INDENTS_MAX
    const char* label;
  };
  // The table of the twenty settings, in order.
  static const std::array<FieldSpec, SETTING_COUNT>& settings_table();

  explicit Formatter(Preset preset = COMPACT);

  Preset preset() const { return _preset; }
  void set_preset(int value);

  int get(Setting s) const { return _values[s]; }
  bool flag(Setting s) const { return _values[s] != 0; }
  // Validates, stores a changed value and raises `changed`.
  void set(Setting s, int value);

  bool xml_keep_comments() const { return flag(XML_KEEP_COMMENTS); }
  bool xml_keep_unrecognized() const { return flag(XML_KEEP_UNRECOGNIZED); }
  bool xml_add_trailing_newline() const { return flag(XML_ADD_TRAILING_NEWLINE); }
  ShorthandTags xml_shorthand_tags() const { return static_cast<ShorthandTags>(get(XML_SHORTHAND_TAGS)); }
  bool xml_shorthand_tags_space_out_slash() const { return flag(XML_SHORTHAND_TAGS_SPACE_OUT_SLASH); }
  bool xml_pretty_formatting() const { return flag(XML_PRETTY_FORMATTING); }
  bool xml_indentation_use_spaces() const { return flag(XML_INDENTATION_USE_SPACES); }
  int xml_indentation_spaces() const { return get(XML_INDENTATION_SPACES); }
  bool number_remove_leading_zero() const { return flag(NUMBER_REMOVE_LEADING_ZERO); }
  bool number_use_exponent_if_shorter() const { return flag(NUMBER_USE_EXPONENT_IF_SHORTER); }
  NamedColorUse color_use_named_colors() const { return static_cast<NamedColorUse>(get(COLOR_USE_NAMED_COLORS)); }
  PrimaryColorSyntax color_primary_syntax() const { return static_cast<PrimaryColorSyntax>(get(COLOR_PRIMARY_SYNTAX)); }
  bool color_capital_hex() const { return flag(COLOR_CAPITAL_HEX); }
  bool pathdata_compress_numbers() const { return flag(PATHDATA_COMPRESS_NUMBERS); }
  bool pathdata_minimize_spacing() const { return flag(PATHDATA_MINIMIZE_SPACING); }
  bool pathdata_remove_spacing_after_flags() const { return flag(PATHDATA_REMOVE_SPACING_AFTER_FLAGS); }
  bool pathdata_remove_consecutive_commands() const { return flag(PATHDATA_REMOVE_CONSECUTIVE_COMMANDS); }
  bool transform_list_compress_numbers() const { return flag(TRANSFORM_LIST_COMPRESS_NUMBERS); }
  bool transform_list_minimize_spacing() const { return flag(TRANSFORM_LIST_MINIMIZE_SPACING); }
  bool transform_list_remove_unnecessary_params() const { return flag(TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS); }

  // By name ("preset" and the twenty setting names). Unknown names read as none and refuse writes.
  FieldValue get_by_name(std::string_view name) const;
  bool set_by_name(std::string_view name, const FieldValue& value);
  // The default under the current preset; none for "preset" and unknown names.
  FieldValue get_setting_default(std::string_view name) const;
  int get_default(Setting s) const;
  void reset_to_default();
  bool is_everything_default() const;
  static std::vector<std::string> _get_setting_names();
  static int find_setting(std::string_view name);  // -1 when unknown

  using ValueTextMap = std::vector<std::pair<int, std::string>>;
  static ValueTextMap get_preset_value_text_map();
  static ValueTextMap get_shorthand_tags_value_text_map();
  static ValueTextMap get_named_color_use_value_text_map();
  static ValueTextMap get_primary_color_syntax_value_text_map();
  static ValueTextMap get_enum_value_text_map(std::string_view name);

private:
  Preset _preset = COMPACT;
  std::array<int, SETTING_COUNT> _values{};
};

// The editor and export formatters the model writes with. The settings store points this at
// its record; until then (and in tests) a default PRETTY / COMPACT pair is used.
class Formatters {
public:
  static const Formatter& editor();
  static const Formatter& export_formatter();
  static void install(const Formatter* editor, const Formatter* export_formatter);
  static void install_defaults();
};

// Installs given formatters for the lifetime of the object (tests).
class ScopedFormatters {
public:
  ScopedFormatters() : editor(Formatter::PRETTY), exported(Formatter::COMPACT) {
    Formatters::install(&editor, &exported);
  }
  ~ScopedFormatters() { Formatters::install_defaults(); }
  Formatter editor;
  Formatter exported;
};

}  // namespace skivra
