/*
 * Builds the part of an element frame that depends on the tag. The constructor maps the tag to a
 * kind, puts a point or path editor on top for shapes that have one, and adds a wrapping row of
 * attribute fields below. The static helpers keep no state, so ElementFrame uses create_row too,
 * for attributes the tag doesn't list. Focus in an editor or field comes back through
 * select_element.
 */
#include "inspector/frames/element_content.h"

#include <QVBoxLayout>

#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/fields/attribute_field_builder.h"
#include "inspector/frames/flow_layout.h"
#include "inspector/path/path_field.h"
#include "inspector/path/points_field.h"
#include "model/db.h"
#include "model/element.h"

namespace skivra {


ElementContent::ElementContent(State& state, const std::shared_ptr<Element>& element, QWidget* parent)
    : QWidget(parent), _kind(kind_for_tag(element->name())) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(4));
  if (_kind == Kind::POLYSHAPE) {
    auto* points = new PointsField(state, this);
    points->set_element(*element);
    points->setup();
    // Held weakly, so an open editor doesn't keep a removed element alive; select_element then
    // locks nothing and leaves the selection as it is.
    std::weak_ptr<Element> weak = element;
    _connections += points->focused.connect([&state, weak] { select_element(state, weak); });
    _points = points;
    _inner_editor = points;
    layout->addWidget(points);
  } else if (_kind == Kind::PATH) {
    auto* path = new PathField(state, this);
    path->set_element(*element);
    path->setup();
    std::weak_ptr<Element> weak = element;
    _connections += path->focused.connect([&state, weak] { select_element(state, weak); });
    _path = path;
    _inner_editor = path;
    layout->addWidget(path);
  }
  const auto names = shown_attributes(_kind, element->name());
  if (!names.empty()) layout->addWidget(create_row(state, names, element, this));
}

// The match is exact and case-sensitive. A tag not named here becomes UNRECOGNIZED, for which
// shown_attributes gives no names and the constructor adds no row.
ElementContent::Kind ElementContent::kind_for_tag(const std::string& tag) {
  if (tag == "path") return Kind::PATH;
  if (tag == "polygon" || tag == "polyline") return Kind::POLYSHAPE;
  if (tag == "circle" || tag == "ellipse" || tag == "rect" || tag == "line" || tag == "use") return Kind::BASIC_SHAPE;
  if (tag == "linearGradient") return Kind::LINEAR_GRADIENT;
  if (tag == "radialGradient") return Kind::RADIAL_GRADIENT;
  if (tag == "stop") return Kind::STOP;
  if (tag == "g" || tag == "svg") return Kind::G;
  return Kind::UNRECOGNIZED;
}

std::vector<std::string> ElementContent::shown_attributes(Kind kind, const std::string& tag) {
  if (kind == Kind::UNRECOGNIZED) return {};
  if (kind == Kind::STOP) return {"offset", "stop-color", "stop-opacity"};
  std::vector<std::string> names;
  const std::string skipped = kind == Kind::PATH ? "d" : (kind == Kind::POLYSHAPE ? "points" : "");
  // The attribute that the inner editor already edits gets no second field: "polygon" shows the
  // database's list without "points", "path" without "d".
  for (const std::string& name : DB::get_recognized_attributes(tag)) {
    if (name == skipped || name == "xmlns") continue;
    names.push_back(name);
  }
  return names;
}

// Child xids are the parent's plus an index, so an empty xid names no child and is not selected.
void ElementContent::select_element(State& state, const std::weak_ptr<Element>& element) {
  auto e = element.lock();
  if (e && !e->xid.empty()) state.normal_select(e->xid);
}

QWidget* ElementContent::create_field(State& state, const std::string& name, const std::shared_ptr<Element>& element) {
  QWidget* widget = AttributeFieldBuilder::create(name, *element, state);
  // A widget that carries no attribute field is still returned, just without selection on focus.
  if (AttributeField* field = AttributeField::of(widget)) {
    std::weak_ptr<Element> weak = element;
    // The connection dies with the field, which the frame owns.
    field->field_focused.connect([&state, weak] { select_element(state, weak); });
  }
  return widget;
}

QWidget* ElementContent::create_row(State& state, const std::vector<std::string>& names,
                                    const std::shared_ptr<Element>& element, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* flow = new FlowLayout(row);
  for (const std::string& name : names) flow->addWidget(create_field(state, name, element));
  return row;
}

// The editors report items in their own coordinates. They are direct children of this widget, so
// adding their position is enough: an item at y 10 in an editor at y 4 is at y 14 here.
QRect ElementContent::get_inner_rect(int idx) const {
  if (!_inner_editor) return {};
  if (_points) return _points->get_inner_rect(idx).toRect().translated(_points->pos());
  if (_path) return _path->get_inner_rect(idx).toRect().translated(_path->pos());
  return QRect(_inner_editor->pos(), QSize());
}

}  // namespace skivra
