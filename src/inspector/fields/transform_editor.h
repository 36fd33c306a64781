#pragma once
#include <QWidget>

#include <string>
#include <vector>

#include "model/transform.h"

class QPushButton;
class QGridLayout;

namespace skivra {

class MiniNumberField;

// The editor of one transform list entry: its kind button and one value box per property.
class TransformEditor : public QWidget {
  Q_OBJECT

public:
  explicit TransformEditor(QWidget* parent = nullptr);

  // The properties of a kind in the order of its boxes.
  static std::vector<std::string> property_names(Transform::Kind kind);
  // The icon name of a kind.
  static std::string icon_name(Transform::Kind kind);
  // Whether the entry has no effect as the editor judges it (a rotation by whole turns counts).
  static bool is_identity(const Transform& transform);

  // Takes the entry and its boxes (in property order), lays them out and shows the values.
  void setup(const Transform& new_transform, std::vector<MiniNumberField*> new_fields);
  // Takes the entry anew and shows its values, without announcing them.
  void resync(const Transform& new_transform);
  void setup_field_defaults_and_colors();

  const std::string& type() const { return _type; }
  const Transform& transform() const { return _transform; }
  Transform::Kind kind() const { return _transform.get_kind(); }
  QPushButton* kind_button() const { return _kind_button; }
  const std::vector<MiniNumberField*>& fields() const { return _fields; }
  // Whether the box (or the kind button, for null) is shown dimmed.
  bool is_dimmed(const QWidget* widget) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _set_dimmed(QWidget* widget, bool dimmed);
  void _show_values();

  std::string _type;
  Transform _transform = Transform::neutral(Transform::Kind::MATRIX);
  QPushButton* _kind_button = nullptr;
  QGridLayout* _grid = nullptr;
  std::vector<MiniNumberField*> _fields;
  std::vector<const QWidget*> _dimmed;
};

}  // namespace skivra
