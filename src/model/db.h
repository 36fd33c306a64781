#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute.h"

namespace skivra {

class Element;
enum class NodeType;

// How a percentage of an attribute resolves: a plain fraction, or against the width, the
// height or the normalized diagonal of the nearest svg element.
enum class PercentageHandling { FRACTION, HORIZONTAL, VERTICAL, NORMALIZED };
enum class NumberRange { ARBITRARY, POSITIVE, UNIT };

// The static catalogue of recognised tags and attributes, and the factories of elements and
// attributes.
class DB {
public:
  static const std::vector<std::string>& recognized_elements();
  static const std::vector<std::string>& propagated_attributes();
  static bool is_propagated(std::string_view name);

  static const std::vector<std::string>& get_recognized_attributes(std::string_view tag);
  static bool is_element_recognized(std::string_view tag);
  static bool is_attribute_recognized(std::string_view tag, std::string_view name);
  static bool is_child_element_valid(std::string_view parent_tag, std::string_view child_tag);
  static std::vector<std::string> get_valid_parents(std::string_view child_tag);

  static AttributeType get_attribute_type(std::string_view name);
  // Keywords of an ENUM attribute, in order; empty for other names.
  static const std::vector<std::string>& attribute_enum_values(std::string_view name);
  static NumberRange attribute_number_range(std::string_view name);
  static bool attribute_color_url_allowed(std::string_view name);
  static bool attribute_color_none_allowed(std::string_view name);
  static bool attribute_color_current_color_allowed(std::string_view name);
  static PercentageHandling get_attribute_default_percentage_handling(std::string_view name);

  // Icon names.
  static std::string get_element_icon(std::string_view tag);
  static std::string get_xnode_icon(NodeType kind);

  // Factories: a new element of the tag's kind (unrecognised tags keep their tag), and a new
  // attribute of the name's kind holding the value in the editor formatter's form.
  static std::shared_ptr<Element> element(std::string_view tag);
  static std::shared_ptr<Element> element_with_setup(std::string_view tag, const std::vector<double>& what);
  static std::shared_ptr<Attribute> attribute(std::string_view name, std::string_view value = "");
  static bool is_element_gradient(const Element* element);
};

}  // namespace skivra
