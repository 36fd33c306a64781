#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute.h"

namespace skivra {

// A list of numbers (viewBox, points). The typed view is the array of numbers.
class AttributeList : public Attribute {
public:
  explicit AttributeList(std::string name);

  AttributeType get_type() const override { return AttributeType::LIST; }
  // SVG's list syntax with every number within a double's range.
  bool reads_completely(std::string_view text) const override;

  const std::vector<double>& get_list() const { return _list; }
  size_t get_list_size() const { return _list.size(); }
  // NaN at or past the end.
  double get_list_element(size_t idx) const;

  // Each edit replaces the array and rewrites the text once.
  void set_list(const std::vector<double>& new_list);
  void set_list_element(size_t idx, double new_value);
  // Inserts before idx; at the end when idx equals the size.
  void insert_element(size_t idx, double value);
  // Removes the numbers at the given indices (each once); an empty list does nothing.
  void delete_elements(std::vector<int> indices);

  static std::vector<double> text_to_list(std::string_view text);
  // Each number in attribute form, joined by one blank.
  std::string list_to_text(const std::vector<double>& list, const Formatter& formatter) const;
  std::string list_to_text(const std::vector<double>& list) const;

protected:
  void _sync() override;
  std::string _format(std::string_view text, const Formatter& formatter) const override;
  // A list in SVG's own syntax (numbers separated by blanks and at most one comma) keeps its
  // meaning; anything the reading would skip over or cut short does not.
  bool _keeps_meaning(std::string_view text) const override;

private:
  void _rewrite();
  std::vector<double> _list;
};

}  // namespace skivra
