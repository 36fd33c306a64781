#pragma once
#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <string_view>

namespace skivra {

class Formatter;

// The kind of an attribute, as the catalogue types its name.
enum class AttributeType { NUMERIC, COLOR, LIST, PATHDATA, ENUM, TRANSFORM_LIST, ID, HREF, UNKNOWN };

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

  // Raised after the text changed and the typed view was rebuilt.
  sigc::signal<void()> value_changed;

  virtual AttributeType get_type() const { return AttributeType::UNKNOWN; }
  // Validates (by kind), formats under the editor formatter and stores a changed text.
  virtual void set_value(std::string_view new_value);
  const std::string& get_value() const { return _value; }
  // The text under the editor formatter.
  std::string format(std::string_view text) const;
  // The stored text under the export formatter.
  std::string get_export_value() const;

  static NameValidityLevel get_name_validity(std::string_view id);

protected:
  // The base storing step: formats, stores when changed, syncs and announces.
  void _set_value_base(std::string_view new_value);
  virtual void _sync() {}
  virtual std::string _format(std::string_view text, const Formatter& formatter) const {
    return std::string(text);
  }

  std::string _value;
};

// Makes an attribute of kind T and gives it its first value.
template <typename T, typename... Args>
std::shared_ptr<T> make_attribute(std::string name, std::string_view value, Args&&... args) {
  auto a = std::make_shared<T>(std::move(name), std::forward<Args>(args)...);
  a->set_value(value);
  return a;
}

}  // namespace skivra
