#include "inspector/fields/attribute_field.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/validity_color.h"
#include "model/attribute.h"
#include "model/db.h"
#include "model/element.h"

namespace skivra {

namespace {
// Set on every field widget, so that `of` finds the field behind a plain widget pointer.
constexpr const char* FIELD_PROPERTY = "skivra_attribute_field";
}  // namespace

bool stores_whole_text(const std::shared_ptr<Element>& element, std::string_view attribute, std::string_view text) {
  return element && (text.empty() || element->get_attribute(attribute)->reads_completely(text));
}

void color_refused_typing(QLineEdit& line, LineEditColor& color, std::function<bool(std::string_view)> accepted) {
  QObject::connect(&line, &QLineEdit::textEdited, &line, [&line, &color, accepted](const QString& text) {
    if (accepted(text.toStdString())) {
      color.reset(line);
    } else {
      color.set(line, ValidityColor::get(true));
    }
  });
}

AttributeField::AttributeField(State& state) : _state(state) {}

AttributeField::~AttributeField() = default;

AttributeField* AttributeField::of(QWidget* widget) {
  if (!widget) return nullptr;
  const QVariant value = widget->property(FIELD_PROPERTY);
  if (!value.isValid()) return nullptr;
  return static_cast<AttributeField*>(value.value<void*>());
}

void AttributeField::set_element(Element& element) {
  _element = std::static_pointer_cast<Element>(element.weak_from_this().lock());
  if (QWidget* w = widget()) w->setProperty(FIELD_PROPERTY, QVariant::fromValue(static_cast<void*>(this)));
}

Configs& AttributeField::configs() const { return _state.configs(); }

void AttributeField::start() {
  if (_started) return;
  _started = true;
  if (QWidget* w = widget()) w->setProperty(FIELD_PROPERTY, QVariant::fromValue(static_cast<void*>(this)));
  _start();
}

std::string AttributeField::_stored_text() const {
  auto el = element();
  return el ? el->get_attribute_value(_attribute_name) : std::string();
}

void AttributeField::_store(const std::string& text, bool save) {
  if (auto el = element()) {
    // An empty text for an absent attribute changes nothing.
    if (!text.empty() || el->has_attribute(_attribute_name)) el->set_attribute(_attribute_name, text);
  }
  sync();
  if (save) _state.queue_svg_save();
}

bool AttributeField::_is_redundant(const std::string& stored) const {
  auto el = element();
  return el && !stored.empty() && stored == el->get_default(_attribute_name);
}

Color AttributeField::_validity_color(bool error, bool warning) const {
  if (auto* data = configs().savedata()) return data->get_validity_color(error, warning);
  return Color{1, 1, 1, 1};
}

void AttributeField::_subscribe(bool follow_changes, bool follow_ancestors) {
  _connections += configs().basic_colors_changed.connect([this] { sync(); });
  auto el = element();
  if (!el) return;
  if (follow_changes) {
    _connections += el->attribute_changed.connect([this](const std::string& name) {
      if (name == _attribute_name) _on_attribute_changed();
    });
  }
  if (follow_ancestors && DB::is_propagated(_attribute_name)) {
    _connections += el->ancestor_attribute_changed.connect([this](const std::string& name) {
      if (name == _attribute_name) _on_ancestor_attribute_changed();
    });
  }
}

void LineEditColor::set(QLineEdit& field, Color color) {
  QPalette palette = field.palette();
  if (!_coloured) _normal = palette.color(QPalette::Text);
  palette.setColor(QPalette::Text, StyleBoxPainter::to_qcolor(color));
  field.setPalette(palette);
  _coloured = true;
}

void LineEditColor::reset(QLineEdit& field) {
  if (!_coloured) return;
  _coloured = false;
  QPalette palette = field.palette();
  if (_normal) palette.setColor(QPalette::Text, *_normal);
  field.setPalette(palette);
}

}  // namespace skivra
