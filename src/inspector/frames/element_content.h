#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/connection_set.h"

namespace skivra {

class Element;
class PathField;
class PointsField;
class State;

// The part of an element frame chosen by the element's tag: rows of attribute fields and, for
// paths and polygons, the editor of their inner items.
class ElementContent : public QWidget {
public:
  enum class Kind { PATH, POLYSHAPE, BASIC_SHAPE, LINEAR_GRADIENT, RADIAL_GRADIENT, STOP, G, UNRECOGNIZED };

  ElementContent(State& state, const std::shared_ptr<Element>& element, QWidget* parent = nullptr);

  // The content kind of a tag.
  static Kind kind_for_tag(const std::string& tag);
  // The attributes the content shows fields for, in order.
  static std::vector<std::string> shown_attributes(Kind kind, const std::string& tag);
  // A new field for the attribute of the element, not yet placed.
  static QWidget* create_field(State& state, const std::string& name, const std::shared_ptr<Element>& element);
  // Selects the element alone (what focusing one of its fields does).
  static void select_element(State& state, const std::weak_ptr<Element>& element);
  // A wrapping row of fields for the attributes.
  static QWidget* create_row(State& state, const std::vector<std::string>& names,
                             const std::shared_ptr<Element>& element, QWidget* parent = nullptr);

  Kind kind() const { return _kind; }
  // The inner-item editor of a path or polygon (null for other kinds).
  QWidget* inner_editor() const { return _inner_editor; }
  // The rectangle of inner item idx in this content's coordinates; empty at the origin for
  // kinds without inner items.
  QRect get_inner_rect(int idx) const;

private:
  Kind _kind;
  QPointer<QWidget> _inner_editor;
  QPointer<PointsField> _points;
  QPointer<PathField> _path;
  ConnectionSet _connections;
};

}  // namespace skivra
