#include "inspector/element_content.h"

#include <QVBoxLayout>

#include "base/connection_set.h"
#include "editor/state.h"
#include "gui/better_line_edit.h"
#include "gui/theme_utils.h"
#include "inspector/flow_layout.h"
#include "model/db.h"
#include "model/element.h"

namespace skivra {

namespace {

// A plain text field bound to one attribute: shows its value (the default as placeholder),
// stores what is submitted and commits.
class PlainAttributeField : public BetterLineEdit {
public:
  PlainAttributeField(State& state, std::string name, const std::shared_ptr<Element>& element)
      : _state(state), _name(std::move(name)), _element(element) {
    setObjectName(QString::fromStdString(_name));
    setFont(ThemeUtils::mono_font());
    setPlaceholderText(QString::fromStdString(element->get_default(_name)));
    setToolTip(QString::fromStdString(_name));
    setMinimumWidth(60);
    _sync();
    _connections += element->attribute_changed.connect([this](const std::string& n) {
      if (n == _name) _sync();
    });
    connect(this, &BetterLineEdit::text_submitted, this, [this](const QString& text) { _submit(text); });
  }

private:
  void _sync() {
    if (auto e = _element.lock()) setText(QString::fromStdString(e->get_attribute_value(_name)));
  }
  void _submit(const QString& text) {
    auto e = _element.lock();
    if (!e) return;
    const std::string value = text.toStdString();
    if (value != e->get_attribute_value(_name)) {
      e->set_attribute(_name, value);
      _state.queue_svg_save();
    }
    _sync();
  }

  State& _state;
  std::string _name;
  std::weak_ptr<Element> _element;
  ConnectionSet _connections;
};

}  // namespace

ElementContent::ElementContent(State& state, const std::shared_ptr<Element>& element, QWidget* parent)
    : QWidget(parent), _kind(kind_for_tag(element->name())) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (_kind == Kind::PATH || _kind == Kind::POLYSHAPE) {
    const std::string main_name = _kind == Kind::PATH ? "d" : "points";
    _inner_editor = create_field(state, main_name, element);
    layout->addWidget(_inner_editor);
  }
  const auto names = shown_attributes(_kind, element->name());
  if (!names.empty()) layout->addWidget(create_row(state, names, element, this));
}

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
  for (const std::string& name : DB::get_recognized_attributes(tag)) {
    if (name == skipped || name == "xmlns") continue;
    names.push_back(name);
  }
  return names;
}

QWidget* ElementContent::create_field(State& state, const std::string& name, const std::shared_ptr<Element>& element) {
  return new PlainAttributeField(state, name, element);
}

QWidget* ElementContent::create_row(State& state, const std::vector<std::string>& names,
                                    const std::shared_ptr<Element>& element, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* flow = new FlowLayout(row, 4);
  for (const std::string& name : names) flow->addWidget(create_field(state, name, element));
  return row;
}

QRect ElementContent::get_inner_rect(int) const {
  if (!_inner_editor) return {};
  // The plain editor has no rows of its own: its top stands for every item.
  return QRect(_inner_editor->pos(), QSize());
}

}  // namespace skivra
