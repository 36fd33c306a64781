/*
 * Offers one path command letter to choose and reports the choice once. The case of the buttons'
 * letters is the state that matters: the checkbox or force_relativity rewrites it, and a click or
 * a letter key ends in _pick with the letter the button reports. create applies a spec in order,
 * first the forced case, then the marks, then the callback; install hands create to the selection
 * menu as its factory.
 */
#include "inspector/path/path_popup.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/selection_menu.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/selection_popup.h"
#include "inspector/path/path_command_button.h"

namespace skivra {

namespace {
char to_upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char to_lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Raises only the list's side to upper case, so the letter passed in must already be upper case:
// 'm' in the list matches 'M', but asking for 'm' never matches.
bool holds(const std::vector<char>& letters, char letter) {
  return std::any_of(letters.begin(), letters.end(), [letter](char c) { return to_upper(c) == letter; });
}
}  // namespace

PathPopup::PathPopup(Configs& configs, QWidget* parent) : PanelWidget(parent), _configs(configs) {
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetMinimumSize);

  SaveData* data = _configs.savedata();
  const bool relative = data && data->get_bool(SaveData::PATH_COMMAND_RELATIVE);
  _relative = new QCheckBox(QString::fromStdString(skivra::tr("Relative")), this);
  _relative->setFocusPolicy(Qt::NoFocus);
  _relative->setCursor(Qt::PointingHandCursor);
  _relative->setChecked(relative);
  column->addWidget(_relative, 0, Qt::AlignHCenter);
  // Connected after setChecked, so restoring the stored state does not write it back. For the same
  // reason the buttons below must start in the right case themselves.
  connect(_relative, &QCheckBox::toggled, this, [this](bool on) {
    if (SaveData* data = _configs.savedata()) data->set(SaveData::PATH_COMMAND_RELATIVE, on);
    _set_relative(on);
  });

  const QColor warning =
      data ? StyleBoxPainter::to_qcolor(data->get_validity_color(false, true)) : QColor(255, 190, 90);
  for (char letter : LETTERS) {
    auto* button = new PathCommandButton(relative ? to_lower(letter) : letter, this);
    button->set_warning_color(warning);
    connect(button, &PathCommandButton::pressed_custom, this, [this](char c) { _pick(c); });
    column->addWidget(button);
    _entries.push_back(button);
  }
}

PathCommandButton* PathPopup::entry(char letter) const {
  for (PathCommandButton* button : _entries)
    if (to_upper(button->command_char()) == to_upper(letter)) return button;
  return nullptr;
}

void PathPopup::_set_relative(bool relative) {
  for (PathCommandButton* button : _entries) {
    const char c = button->command_char();
    button->set_command_char(relative ? to_lower(c) : to_upper(c));
  }
}

void PathPopup::force_relativity(bool relative) {
  _relative->hide();
  _set_relative(relative);
  // The layout has to drop the hidden toggle before minimumSizeHint is read, or the old height
  // would still count.
  layout()->activate();
  resize(minimumSizeHint());
}

// Marks are only ever set here, so a second call adds to the first.
void PathPopup::mark_invalid(const std::vector<char>& warned, const std::vector<char>& disabled) {
  for (PathCommandButton* button : _entries) {
    const char letter = to_upper(button->command_char());
    if (holds(warned, letter)) button->set_warning(true);
    if (holds(disabled, letter)) button->set_invalid(true);
  }
}

void PathPopup::_pick(char letter) {
  // Set before the signal goes out, so a second click or key, even one from within a slot, is
  // ignored. It is not reset: a popup gives one pick in its life.
  if (_picked) return;
  _picked = true;
  Q_EMIT path_command_picked(letter);
  if (MenuStack* stack = MenuStack::of(this)) {
    stack->remove_popup();
  } else {
    hide();
  }
}

void PathPopup::keyPressEvent(QKeyEvent* event) {
  // Shift is masked out and does not choose the case; that comes from the button. Ctrl or Alt
  // sends the key to the base class.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const int key = event->key();
  if (mods == Qt::NoModifier && key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Key_M is 12 past Key_A, giving 'M'. A letter without an entry, such as B, falls through to
    // the base class.
    PathCommandButton* button = entry(static_cast<char>('A' + (key - Qt::Key_A)));
    if (button) {
      event->accept();
      // The key of a disabled entry is consumed without a pick.
      if (button->isEnabled()) button->click();
      return;
    }
  }
  PanelWidget::keyPressEvent(event);
}

void PathPopup::showEvent(QShowEvent* event) {
  PanelWidget::showEvent(event);
  // The letter keys are handled by the popup itself, so it needs the focus.
  setFocus(Qt::PopupFocusReason);
}

PathPopup* PathPopup::create(Configs& configs, const PathCommandPickerSpec& spec) {
  auto* popup = new PathPopup(configs);
  if (spec.forced_relativity) popup->force_relativity(*spec.forced_relativity);
  popup->mark_invalid(spec.warned, spec.disabled);
  // Copied because the spec is only a reference. The deferred call holds its own copy and the
  // letter, so it does not need the popup to be alive.
  auto picked = spec.picked;
  connect(popup, &PathPopup::path_command_picked, popup, [picked](char letter) {
    if (picked) frame_loop().call_deferred([picked, letter] { picked(letter); });
  });
  return popup;
}

void PathPopup::install(Configs& configs) {
  // The factory keeps a reference to configs, which must outlive it.
  SelectionPopup::set_picker_factory(
      [&configs](const PathCommandPickerSpec& spec) -> QWidget* { return create(configs, spec); });
}

}  // namespace skivra
