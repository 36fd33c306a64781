#pragma once
#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <string_view>

namespace skivra {

class Formatter;

// The kind of an attribute, as the catalogue types its name.
enum class AttributeType { NUMERIC, COLOR, LIST, PATHDATA, ENUM, TRANSFORM_LIST, ID, HREF, UNKNOWN };

class Attribute;

// What holds attributes and is told first of every change of their text.
class AttributeOwner {
public:
  virtual void attribute_value_changed(Attribute* attribute) = 0;

protected:
  ~AttributeOwner() = default;
};

// One attribute's value, stored as text in the editor formatter's form. Kinds rebuild a typed
// view from the text after every change.
class Attribute : public std::enable_shared_from_this<Attribute> {
public:
  enum class NameValidityLevel { VALID, INVALID_XML_NAMETOKEN, INVALID };

  explicit Attribute(std::string new_name);
  virtual ~Attribute() = default;
  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;

  const std::string name;

  // Raised after the text changed and the typed view was rebuilt, after the owner was told.
  sigc::signal<void()> value_changed;
  // The owner, held weakly: the attribute may outlive it.
  void set_owner(std::weak_ptr<AttributeOwner> owner) { _owner = std::move(owner); }

  virtual AttributeType get_type() const { return AttributeType::UNKNOWN; }
  // Whether the kind reads the whole of a typed text, so that storing it loses nothing that
  // was typed. Blank text reads as no value.
  virtual bool reads_completely(std::string_view text) const { return true; }
  // Validates (by kind), formats under the editor formatter and stores a changed text.
  virtual void set_value(std::string_view new_value);
  const std::string& get_value() const { return _value; }
  // The text under the editor formatter.
  std::string format(std::string_view text) const;
  // The stored text under the export formatter.
  virtual std::string get_export_value() const;
  // The same text: a view of the stored text when that is it, else of `storage`, which holds it.
  virtual std::string_view get_export_view(std::string& storage) const;
  // A value read from a file: when the kind would refuse it or change what it means (units,
  // colour syntaxes SVG accepts but the kind does not offer, numbers that would round to
  // zero or lie out of range), `written` is kept and written back unchanged; otherwise `value`
  // is stored as set_value stores it. `value` is the text the kind reads (references
  // decoded), `written` the text as it stood in the file. Plain attributes keep `written`.
  void set_value_as_written(std::string_view value, std::string_view written);
  void set_value_as_written(std::string_view text) { set_value_as_written(text, text); }
  // Keeps the text unchanged whatever the kind (values of elements the catalogue does not know).
  void keep_as_written(std::string_view text);
  bool is_kept_as_written() const { return _kept_as_written; }

  static NameValidityLevel get_name_validity(std::string_view id);

protected:
  // The base storing step: formats, stores when changed, syncs and announces.
  void _set_value_base(std::string_view new_value);
  virtual void _sync() {}
  // Whether set_value keeps the meaning of a value read from a file.
  virtual bool _keeps_meaning(std::string_view text) const { return true; }
  // Stores a value read from a file as set_value does, unless some number in it would change
  // what it means once written (NumberParser::has_number_lost_in_writing): false then.
  virtual bool _set_value_unless_lost(std::string_view value);
  virtual std::string _format(std::string_view text, const Formatter& formatter) const {
    return std::string(text);
  }
  // Whether the stored text is already its export form (it is when kept as written).
  virtual bool _stored_is_export_form() const { return _kept_as_written; }

  // Tells the owner, then the listeners of value_changed, that the text changed.
  void _announce_change() {
    if (auto owner = _owner.lock()) owner->attribute_value_changed(this);
    value_changed.emit();
  }

  std::string _value;
  bool _kept_as_written = false;

private:
  std::weak_ptr<AttributeOwner> _owner;
};

// Makes an attribute of kind T and gives it its first value.
template <typename T, typename... Args>
std::shared_ptr<T> make_attribute(std::string name, std::string_view value, Args&&... args) {
  auto a = std::make_shared<T>(std::move(name), std::forward<Args>(args)...);
  a->set_value(value);
  return a;
}

}  // namespace skivra
