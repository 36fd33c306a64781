#pragma once
#include "gui/widgets/qt_text.h"
#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sigc++/signal.h>

#include "base/connection_set.h"
#include "model/color.h"

class QLineEdit;
class QWidget;

namespace skivra {

class Configs;
class Element;
class State;

// What every attribute field shares: the element and attribute it edits, the store step of
// set_value (write through the element, re-read, one history step on save) and the start
// when it is first shown. The widget side comes from the kind (BetterLineEdit or
// LineEditButton).
class AttributeField {
public:
  explicit AttributeField(State& state);
  virtual ~AttributeField();
  AttributeField(const AttributeField&) = delete;
  AttributeField& operator=(const AttributeField&) = delete;

  // The field of a widget made by AttributeFieldBuilder; null for any other widget.
  static AttributeField* of(QWidget* widget);

  virtual QWidget* widget() = 0;

  // Null once the element is gone.
  std::shared_ptr<Element> element() const { return _element.lock(); }
  void set_element(Element& element);
  const std::string& attribute_name() const { return _attribute_name; }
  virtual void set_attribute_name(std::string name) { _attribute_name = std::move(name); }

  // Validates and normalises the text by the kind, stores it, re-reads it and, on save, asks
  // the document state for one history step.
  virtual void set_value(const std::string& new_value, bool save = false) = 0;
  // Shows the element's current value.
  virtual void sync() = 0;

  // Subscribes and syncs once; nothing the second time. Runs when the widget is first shown.
  void start();
  bool is_started() const { return _started; }

  // The field (its inner field or side button) took the focus or a press.
  sigc::signal<void()> field_focused;

  State& state() const { return _state; }
  Configs& configs() const;

protected:
  virtual void _start() = 0;
  // The element's stored text, "" when absent or when the element is gone.
  std::string _stored_text() const;
  // The store step shared by the kinds: writes the text, re-syncs, commits on save.
  void _store(const std::string& text, bool save);
  // The redundancy rule: a stored text equal to the element's default.
  bool _is_redundant(const std::string& stored) const;
  Color _validity_color(bool error, bool warning = false) const;
  // Subscribes to the element's change notifications of this attribute (and to the
  // ancestors' ones for inherited attributes) and to the settings' colours.
  void _subscribe(bool follow_changes, bool follow_ancestors);
  virtual void _on_attribute_changed() { sync(); }
  virtual void _on_ancestor_attribute_changed() {}

  ConnectionSet _connections;

private:
  State& _state;
  std::weak_ptr<Element> _element;
  std::string _attribute_name;
  bool _started = false;
};

// The text colour of a QLineEdit set and reset without losing the theme's colour.
class LineEditColor {
public:
  void set(QLineEdit& field, Color color);
  void reset(QLineEdit& field);
  bool is_set() const { return _coloured; }

private:
  bool _coloured = false;
  std::optional<QColor> _normal;
};


// Whether storing a typed text keeps all of it: the empty text (which removes the attribute)
// and any text the attribute's kind reads completely. Fields refuse the others, so a slip
// never drops what the attribute held.
// Nothing is stored without an element.
bool stores_whole_text(const std::shared_ptr<Element>& element, std::string_view attribute, std::string_view text);
// While the user types, the line's text shows the error colour whenever `accepted` refuses it.
void color_refused_typing(QLineEdit& line, LineEditColor& color, std::function<bool(std::string_view)> accepted);

}  // namespace skivra
