#pragma once
// Attribute fields over a real document state in a temporary data folder.
#include <QWidget>

#include <memory>
#include <string>

#include "../editor/state_fixture.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/fields/attribute_field_builder.h"
#include "model/element.h"

namespace skivra::testing {

class FieldEnv : public StateEnv {
protected:
  ~FieldEnv() override { widget.reset(); }

  // Boots the state with a document and settles it; a second call starts afresh.
  void open(const std::string& content) {
    widget.reset();
    el.reset();
    stop();
    boot();
    load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">" + content + "</svg>");
  }
  // The field of the builder for an attribute of the element at xid, shown (so it starts).
  AttributeField* make(const std::string& attribute, const XID& xid = {0}) {
    el = element(xid);
    widget.reset(AttributeFieldBuilder::create(attribute, *el, *state));
    widget->resize(120, 22);
    widget->show();
    return AttributeField::of(widget.get());
  }
  size_t steps() { return history_steps(active_tab()); }
  std::string value(const std::string& attribute) { return el->get_attribute_value(attribute); }

  std::shared_ptr<Element> el;
  std::unique_ptr<QWidget> widget;
};

}  // namespace skivra::testing
