#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/math_types.h"
#include "model/attribute.h"
#include "model/formatter.h"
#include "model/transform.h"

namespace skivra {

// A transform list (transform, gradientTransform). The text stays the truth; the entries and
// their product are rebuilt from it after every change.
class AttributeTransformList : public Attribute {
public:
  explicit AttributeTransformList(std::string name);

  AttributeType get_type() const override { return AttributeType::TRANSFORM_LIST; }
  bool reads_completely(std::string_view text) const override;

  // The attribute's own entries, in text order; valid until the next change of the text.
  const std::vector<Transform>& get_transform_list() const { return _transform_list; }
  int get_transform_count() const { return static_cast<int>(_transform_list.size()); }
  // The entry at idx; a neutral matrix (and a developer error) for an index out of range.
  Transform get_transform(int idx) const;
  // The product of the entries; identity for an empty list.
  PreciseTransform get_final_precise_transform() const { return _final_precise_transform; }

  // Takes the list as the entries and writes it as editor text.
  void set_transform_list(std::vector<Transform> list);
  // Sets one field of entry idx by name and writes the list back; an equal value does nothing.
  void set_transform_property(int idx, std::string_view property, double new_value);
  // Inserts a neutral entry of the named kind ("matrix", "translate", ...) before idx.
  void insert_transform(int idx, std::string_view kind);
  void delete_transform(int idx);
  // Writes the current entries as editor text.
  void sync_after_transforms_change();

  static PreciseTransform compute_final_precise_transform(const std::vector<Transform>& list);
  // The entries of a text; an empty list when the text is not a valid transform list.
  static std::vector<Transform> text_to_transform_list(std::string_view text);
  // As above; false (and `out` emptied) when the text is not a valid transform list. Blank
  // text is a valid empty list.
  static bool read_transform_list(std::string_view text, std::vector<Transform>& out);
  // The text of a list under a formatter. A list holding a non-finite number gives "".
  static std::string transform_list_to_text(const std::vector<Transform>& list,
                                            const Formatter& formatter = Formatters::editor());

protected:
  void _sync() override;
  std::string _format(std::string_view text, const Formatter& formatter) const override;
  bool _keeps_meaning(std::string_view text) const override;

private:
  bool _check_index(int idx, int limit, std::string_view operation) const;

  std::vector<Transform> _transform_list;
  PreciseTransform _final_precise_transform = IDENTITY_PRECISE;
};

}  // namespace skivra
