/*
 * Edits a transform list entry by entry, with one editor per transform and the combined matrix in
 * read-only boxes below. Edits go through _step, which records them in the popup's own undo
 * history with a snapshot of the list, and rebuild then brings the editors in line with the
 * attribute. attribute_ref must be set before the popup is first shown, since that is when the
 * editors are built. Hiding the popup queues the save, so single edits do not.
 */
#include "inspector/fields/transform_popup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/mini_number_field.h"
#include "gui/widgets/number_edit.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/fields/transform_editor.h"
#include "model/attribute_transform_list.h"

namespace skivra {

namespace {
constexpr int MIN_BOX_WIDTH = 44;
// This is also the order of the entries in the menu for a new transform.
const Transform::Kind KINDS[] = {Transform::Kind::MATRIX, Transform::Kind::TRANSLATE, Transform::Kind::ROTATE,
                                 Transform::Kind::SCALE,  Transform::Kind::SKEW_X,    Transform::Kind::SKEW_Y};
}  // namespace

TransformPopup::TransformPopup(State& state, QWidget* parent) : PanelWidget(parent), _state(state) {
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  _list = new QWidget(this);
  _list_layout = new QVBoxLayout(_list);
  _list_layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_list);
  _add_button = new QPushButton(this);
  _add_button->setIcon(InterfaceIcons::get("Plus"));
  _add_button->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(_add_button, 0, Qt::AlignHCenter);
  // rebuild shows this button only while the list is empty, so index 0 is the one place a new
  // entry can go.
  connect(_add_button, &QPushButton::clicked, this, [this] { open_new_transform_menu(0, _add_button); });

  auto* bottom = new QHBoxLayout;
  auto* matrix = new QGridLayout;
  matrix->setSpacing(ui_round(2));
  // a, c, e above b, d, f, as the matrix is written.
  for (int i = 0; i < 6; ++i) {
    auto* box = new NumberEdit(this);
    box->setReadOnly(true);
    box->setMinimumWidth(ui_round(MIN_BOX_WIDTH));
    _matrix_boxes[i] = box;
    matrix->addWidget(box, i % 2, i / 2);
  }
  bottom->addLayout(matrix, 1);
  _apply_button = new QPushButton(this);
  _apply_button->setIcon(InterfaceIcons::get("Apply"));
  _apply_button->setFocusPolicy(Qt::NoFocus);
  connect(_apply_button, &QPushButton::clicked, this, [this] { apply_matrix(); });
  bottom->addWidget(_apply_button);
  layout->addLayout(bottom);
  _connections += state.configs().language_changed.connect([this] { _renew_texts(); });
}

TransformPopup::~TransformPopup() = default;

void TransformPopup::_renew_texts() { _apply_button->setToolTip(to_qstring(skivra::tr("Apply the matrix"))); }

void TransformPopup::showEvent(QShowEvent* event) {
  // Built at the first show and not in the constructor, where attribute_ref cannot be set yet.
  // Showing the popup again keeps the editors it has.
  if (!_built) {
    _built = true;
    rebuild();
    _renew_texts();
  }
  PanelWidget::showEvent(event);
  // With no focused child the popup takes the focus itself, so that undo and redo keys reach
  // keyPressEvent.
  if (!focusWidget()) setFocus(Qt::PopupFocusReason);
}

void TransformPopup::hideEvent(QHideEvent* event) {
  PanelWidget::hideEvent(event);
  // A popup that was never shown queues nothing, and _saved keeps a repeated hide from queueing
  // again.
  if (_built && !_saved) {
    _saved = true;
    _state.queue_svg_save();
  }
}

void TransformPopup::keyPressEvent(QKeyEvent* event) {
  if (auto input = KeyEventAdapter::to_input_event(*event)) {
    if (ShortcutUtils::is_action_pressed(*input, "ui_redo")) {
      // The key is accepted even when there is nothing to redo, so it does not travel on to a
      // parent widget. Undo below does the same.
      if (undo_redo.has_redo()) undo_redo.redo();
      event->accept();
      return;
    }
    if (ShortcutUtils::is_action_pressed(*input, "ui_undo")) {
      if (undo_redo.has_undo()) undo_redo.undo();
      event->accept();
      return;
    }
  }
  PanelWidget::keyPressEvent(event);
}

// The box reports changes under the fixed index idx. That stays right because rebuild keeps an
// editor only at its old position.
MiniNumberField* TransformPopup::_create_mini_number_field(int idx, const std::string& property) {
  auto* box = new MiniNumberField;
  box->set_mode(MiniNumberField::Mode::DEFAULT);
  box->setMinimumWidth(ui_round(MIN_BOX_WIDTH));
  box->setToolTip(to_qstring(property));
  connect(box, &MiniNumberField::value_changed, this,
          [this, idx, property](double value) { update_value(value, idx, property); });
  return box;
}

void TransformPopup::rebuild() {
  if (!attribute_ref) return;
  const std::vector<Transform> list = attribute_ref->get_transform_list();
  const int count = static_cast<int>(list.size());
  size_t kept = 0;
  // Editors are kept from the front while the kinds match. With translate, rotate, scale shown and
  // a new list of translate, scale, the first stays, the other two go and a new scale editor is
  // made. After a mere change of value the kinds still match, so the box being used survives.
  while (kept < _editors.size() && static_cast<int>(kept) < count && _editors[kept]->kind() == list[kept].get_kind()) {
    _editors[kept]->resync(list[kept]);
    ++kept;
  }
  // A removed editor may be the sender of the running signal: it goes at the end of the frame.
  for (size_t i = kept; i < _editors.size(); ++i) {
    _list_layout->removeWidget(_editors[i]);
    _editors[i]->hide();
    _editors[i]->deleteLater();
  }
  // The pointers are dropped at once, although the widgets themselves live on until deleteLater
  // takes effect.
  _editors.resize(kept);
  for (int i = static_cast<int>(kept); i < count; ++i) {
    auto* editor = new TransformEditor(_list);
    std::vector<MiniNumberField*> boxes;
    for (const auto& property : TransformEditor::property_names(list[i].get_kind()))
      boxes.push_back(_create_mini_number_field(i, property));
    editor->setup(list[i], std::move(boxes));
    editor->kind_button()->setIcon(InterfaceIcons::get(TransformEditor::icon_name(list[i].get_kind())));
    connect(editor->kind_button(), &QPushButton::clicked, this,
            [this, i, editor] { open_entry_menu(i, editor->kind_button()); });
    _list_layout->addWidget(editor);
    editor->show();
    _editors.push_back(editor);
  }
  _list->setVisible(count > 0);
  // Once there are entries, new ones are added through the menu of an entry instead.
  _add_button->setVisible(count == 0);
  update_final_transform();
  adjustSize();
}

void TransformPopup::update_final_transform() {
  // Without an attribute the boxes show the identity matrix.
  const PreciseTransform final = attribute_ref ? attribute_ref->get_final_precise_transform() : IDENTITY_PRECISE;
  for (int i = 0; i < 6; ++i) {
    _matrix_boxes[i]->set_value(final[i], false);
    // Set after the value, so that the text from num_simple is the one that stays visible.
    _matrix_boxes[i]->setText(to_qstring(Utils::num_simple(final[i], 6)));
  }
}

// Makes an edit one undo step. The edit is not called here but handed over as the do method; undo
// does not reverse it but puts the whole earlier list back. Both rebuild the editors afterwards.
void TransformPopup::_step(const std::string& name, std::function<void()> edit) {
  if (!attribute_ref) return;
  // A deep copy: later edits of the live entries never reach it.
  std::vector<Transform> snapshot = attribute_ref->get_transform_list();
  auto attribute = attribute_ref;
  undo_redo.create_action(name);
  // The edit can run again on redo, so it must carry its index and values as copies and not read
  // them from the popup.
  undo_redo.add_do_method([this, edit = std::move(edit)] {
    edit();
    rebuild();
  });
  // The step holds the attribute itself, so undo reaches the right one even if attribute_ref has
  // been changed since.
  undo_redo.add_undo_method([this, attribute, snapshot] {
    attribute->set_transform_list(snapshot);
    rebuild();
  });
  undo_redo.commit_action();
}

void TransformPopup::update_value(double value, int idx, const std::string& property) {
  auto attribute = attribute_ref;
  _step("Change transform", [attribute, value, idx, property] {
    if (attribute) attribute->set_transform_property(idx, property, value);
  });
}

void TransformPopup::insert_transform(int idx, const std::string& kind) {
  auto attribute = attribute_ref;
  _step("Insert transform", [attribute, idx, kind] {
    if (attribute) attribute->insert_transform(idx, kind);
  });
}

void TransformPopup::delete_transform(int idx) {
  auto attribute = attribute_ref;
  _step("Delete transform", [attribute, idx] {
    if (attribute) attribute->delete_transform(idx);
  });
}

void TransformPopup::apply_matrix() {
  if (!attribute_ref) return;
  // Read before the step, so the edit carries fixed numbers. translate(10 0) scale(2), for
  // example, becomes the single entry matrix(2 0 0 2 10 0), which has the same effect.
  const PreciseTransform m = attribute_ref->get_final_precise_transform();
  auto attribute = attribute_ref;
  _step("Apply matrix", [attribute, m] {
    if (attribute) attribute->set_transform_list({TransformMatrix(m[0], m[1], m[2], m[3], m[4], m[5])});
  });
}

ContextPopup* TransformPopup::create_new_transform_menu(int idx) {
  std::vector<QAbstractButton*> buttons;
  // If the popup is gone by the time a menu button is pressed, this pointer is null and the press
  // does nothing.
  QPointer<TransformPopup> self(this);
  for (Transform::Kind kind : KINDS) {
    const std::string name(Transform::kind_name(kind));
    auto* button = ContextPopup::create_button(
        name,
        [self, idx, name] {
          if (self) self->insert_transform(idx, name);
        },
        false, InterfaceIcons::get(TransformEditor::icon_name(kind)));
    button->setFont(ThemeUtils::mono_font());
    buttons.push_back(button);
  }
  auto* menu = new ContextPopup;
  menu->setup_with_title(buttons, skivra::tr("New transform"));
  return menu;
}

ContextPopup* TransformPopup::create_entry_menu(int idx, QWidget* under) {
  QPointer<TransformPopup> self(this);
  // A rebuild can delete the button the menu hangs under. The pointer is then null, and
  // _popup_under drops the new menu.
  QPointer<QWidget> anchor(under);
  std::vector<QAbstractButton*> buttons{
      ContextPopup::create_button(
          skivra::tr("Insert After"),
          [self, idx, anchor] {
            // For the entry at index 1 this passes 2, the place behind it; Insert Before passes 1,
            // the entry's own place.
            if (self) self->open_new_transform_menu(idx + 1, anchor);
          },
          false, InterfaceIcons::get("InsertAfter")),
      ContextPopup::create_button(
          skivra::tr("Insert Before"),
          [self, idx, anchor] {
            if (self) self->open_new_transform_menu(idx, anchor);
          },
          false, InterfaceIcons::get("InsertBefore")),
      ContextPopup::create_button(
          skivra::tr("Delete"),
          [self, idx] {
            if (self) self->delete_transform(idx);
          },
          false, InterfaceIcons::get("Delete")),
  };
  auto* menu = new ContextPopup;
  menu->setup(buttons);
  return menu;
}

// Takes charge of the popup: it is either handed to a menu stack or deleted here, so callers must
// not use it afterwards.
void TransformPopup::_popup_under(QWidget* popup, QWidget* under) {
  MenuStack* stack = MenuStack::of(this);
  if (!stack) {
    HandlerGUI* gui = HandlerGUI::get();
    // The program window's stack serves only if this popup lies in that window, since the position
    // below is mapped to the stack's window.
    if (gui && gui->window() && gui->window() == window()) stack = &gui->menu_stack();
  }
  if (!stack || !stack->window() || !under) {
    delete popup;
    return;
  }
  const QRectF rect(QPointF(under->mapTo(stack->window(), QPoint(0, 0))), QSizeF(under->size()));
  stack->popup_under_rect_center(popup, rect);
}

void TransformPopup::open_new_transform_menu(int idx, QWidget* under) { _popup_under(create_new_transform_menu(idx), under); }

void TransformPopup::open_entry_menu(int idx, QWidget* under) { _popup_under(create_entry_menu(idx, under), under); }

}  // namespace skivra
