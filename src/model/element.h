#pragma once
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/math_types.h"
#include "model/attribute.h"
#include "model/db.h"
#include "model/name_index.h"
#include "model/xnode.h"

namespace skivra {


// Base of every element kind: tag, ordered attributes, owned children, typed reads and the
// attribute notifications.
class Element : public XNode, public sigc::trackable, public AttributeOwner {
public:
  ~Element() override = default;

  // Each notification carries the attribute name.
  sigc::signal<void(const std::string&)> attribute_changed;
  sigc::signal<void(const std::string&)> ancestor_attribute_changed;
  sigc::signal<void(const std::string&)> descendant_attribute_changed;

  virtual const std::string& name() const = 0;
  virtual const std::vector<std::string>& possible_conversions() const;
  bool is_element() const override { return true; }
  virtual bool is_svg() const { return false; }
  virtual bool is_root() const { return false; }

  // Children.
  std::vector<std::shared_ptr<XNode>> get_children() const { return _children; }
  const std::vector<std::shared_ptr<XNode>>& children() const { return _children; }
  std::shared_ptr<XNode> get_child(int idx) const;
  bool has_children() const { return !_children.empty(); }
  int get_child_count() const { return static_cast<int>(_children.size()); }
  std::vector<std::shared_ptr<Element>> get_all_element_descendants() const;
  std::vector<std::shared_ptr<Element>> get_all_valid_element_descendants() const;
  std::vector<std::shared_ptr<XNode>> get_all_xnode_descendants() const;
  void insert_child(int idx, std::shared_ptr<XNode> node);
  void remove_child(int idx);
  std::shared_ptr<XNode> pop_child(int idx);
  void replace_child(int idx, std::shared_ptr<XNode> node);
  void propagate_xid_correction() override;

  // Attributes.
  bool has_attribute(std::string_view name) const;
  // The stored attribute, or a fresh bound one that joins the element once it gets a value.
  std::shared_ptr<Attribute> get_attribute(std::string_view name);
  // The stored attribute or null.
  std::shared_ptr<Attribute> find_attribute(std::string_view name) const;
  std::string get_attribute_value(std::string_view name) const;
  std::string get_implied_attribute_value(std::string_view name) const;
  std::string get_default(std::string_view name) const;
  std::string get_attribute_true_color(std::string_view name) const;
  double get_attribute_num(std::string_view name) const;
  bool is_attribute_percentage(std::string_view name) const;
  std::vector<double> get_attribute_list(std::string_view name) const;
  PreciseTransform get_attribute_final_precise_transform(std::string_view name) const;

  // A typed value accepted by kind: a number (NUMERIC), a number list (LIST).
  using TypedValue = std::variant<double, std::vector<double>>;
  void set_attribute(std::string_view name, std::string_view value);
  void set_attribute(std::string_view name, const char* value) { set_attribute(name, std::string_view(value)); }
  void set_attribute(std::string_view name, const std::string& value) {
    set_attribute(name, std::string_view(value));
  }
  void set_attribute(std::string_view name, double value);
  // A value read from a file: kept as written where the kind would change its meaning.
  // `value` is what the kind reads, `written` the text as it stood (Attribute::set_value_as_written).
  void set_attribute_as_written(std::string_view name, std::string_view value, std::string_view written);
  void set_attribute_as_written(std::string_view name, std::string_view value) {
    set_attribute_as_written(name, value, value);
  }
  // Stores the text unchanged whatever the attribute's kind.
  void keep_attribute_as_written(std::string_view name, std::string_view text);
  void set_attribute(std::string_view name, const std::vector<double>& value);
  // Typed values of other kinds (path commands, transform lists) go through the kind's own
  // setter on get_attribute(name).

  std::vector<std::shared_ptr<Attribute>> get_all_attributes() const { return _attributes; }
  const std::vector<std::shared_ptr<Attribute>>& attributes() const { return _attributes; }
  std::shared_ptr<Attribute> new_attribute(std::string_view name, std::string_view value = "");
  std::shared_ptr<Attribute> new_default_attribute(std::string_view name) const;
  static std::shared_ptr<Attribute> _create_attribute(std::string_view name, std::string_view value = "");
  void make_attribute_absolute(std::string_view name);

  // Whole-element operations.
  std::shared_ptr<Element> duplicate(bool include_children = true) const;
  void apply_to(Element& target, const std::vector<std::string>& dropped_attributes);
  bool is_parent_g() const;
  PreciseTransform get_precise_transform() const;
  Transform2D get_transform() const { return Transform2D::from_precise(get_precise_transform()); }

  // Overridable by the kinds.
  virtual std::string _get_own_default(std::string_view name) const { return {}; }
  virtual PercentageHandling get_percentage_handling(std::string_view name) const;
  virtual bool can_replace(std::string_view tag) const { return false; }
  // The converted element; it takes over this element's children.
  virtual std::shared_ptr<Element> get_replacement(std::string_view tag) { return nullptr; }
  virtual std::vector<std::string> get_config_warnings() const;
  virtual void user_setup(const std::vector<double>& what) {}

  // Called with every attribute whose text changed.
  void _on_attribute_value_changed(Attribute* attribute);
  void attribute_value_changed(Attribute* attribute) override { _on_attribute_value_changed(attribute); }

protected:
  Element();
  // A new element of the same kind, without attributes or children.
  virtual std::shared_ptr<Element> _make_empty() const;
  // Run first on attribute_changed / ancestor_attribute_changed, before any relay or listener.
  virtual void _on_own_attribute_changed_early(const std::string& name) {}
  virtual void _on_ancestor_attribute_changed_early(const std::string& name) {}

private:
  // What a change of an own attribute sets off before attribute_changed is emitted.
  void _relay_attribute_changed(const std::string& name);
  // Relays a change of an ancestor's (or a descendant's) attribute, then emits the signal.
  void _ancestor_attribute_changed(const std::string& name);
  void _descendant_attribute_changed(const std::string& name);
  void _bind(Attribute& attribute);
  int _find_index(std::string_view name) const;
  // Rebuilds the index of the attributes, or drops it when they are few.
  void _reindex_attributes();

  std::vector<std::shared_ptr<XNode>> _children;
  std::vector<std::shared_ptr<Attribute>> _attributes;
  // Kept while there are more than NameIndex::LINEAR_LIMIT attributes; views their names.
  NameIndex _attribute_index;
};

// Casts a node pointer to an element kind (null when it is another kind).
template <typename T>
std::shared_ptr<T> node_cast(const std::shared_ptr<XNode>& node) {
  return std::dynamic_pointer_cast<T>(node);
}

}  // namespace skivra
