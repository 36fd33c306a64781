/*
 * Shows an action's key bindings as a row of slots and records new ones from the keyboard. setup
 * copies the bindings into _events, and sync rebuilds the slots from that copy. Pressing a slot
 * starts a capture: _listening_idx names the slot, and an event filter on the whole application
 * passes key events to _on_key. A key press is only remembered as pending; a release commits it. A
 * commit, a delete or a reset changes _events, ends the capture, saves and calls sync, while a
 * cancel skips the save. _listening_idx is -1 when no capture runs.
 */
#include "gui/widgets/qt_text.h"
#include "menus/setting_shortcut.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "menus/shortcut_conflicts.h"

namespace skivra {

namespace {

QColor light(double alpha) { return QColor::fromRgbF(0xdd / 255.0, 0xee / 255.0, 1.0, alpha); }
QColor with_alpha(Color c, double alpha) { return QColor::fromRgbF(c.r, c.g, c.b, alpha); }

bool is_modifier_key(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// The binding a press makes: any device, its key and character, Alt and Shift, and the
// command-or-control flag for Ctrl or Meta (not told apart).
KeyBinding binding_of(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  int key = event.key();
  // Qt reports Shift+Tab as a key of its own, Key_Backtab; it is stored as Tab with the Shift flag
  // set.
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
  KeyBinding b(static_cast<Key>(key), mods.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
               mods.testFlag(Qt::AltModifier), mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier));
  const QString text = event.text();
  // Ctrl combinations often deliver a control character as text, so only a printable first
  // character is recorded.
  if (!text.isEmpty() && text.at(0).isPrint()) b.unicode = text.at(0).unicode();
  return b;
}

void set_text_color(QPushButton* button, const QColor& color) {
  QPalette p = button->palette();
  // Setting both groups keeps the colour when the window loses activation. The Disabled group is
  // left alone.
  for (auto role : {QPalette::ButtonText, QPalette::WindowText}) {
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
  }
  button->setPalette(p);
}

}  // namespace

int SettingShortcut::fitted_font_size(const QString& text, int start_size, int width) {
  int size = start_size;
  if (width <= 0) return size;
  // Tries one size less at a time until the text fits or MIN_FONT_SIZE is reached, so a very long
  // text may still be too wide. A text that is too wide at 16 and 15 but fits at 14 gives 14,
  // provided the minimum allows it.
  while (size > MIN_FONT_SIZE && QFontMetrics(ThemeUtils::font(ThemeFont::REGULAR, size)).horizontalAdvance(text) > width)
    --size;
  return size;
}

SettingShortcut::SettingShortcut(Configs& configs, QWidget* parent) : QWidget(parent), _configs(configs) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(ui_round(4), ui_round(2), ui_round(4), ui_round(2));
  _label = new QLabel;
  _label->setTextFormat(Qt::PlainText);
  layout->addWidget(_label, 1);
  _reset = new QToolButton;
  _reset->setObjectName("reset_button");
  _reset->setIcon(InterfaceIcons::get("Reload"));
  _reset->setAutoRaise(true);
  _reset->setFocusPolicy(Qt::NoFocus);
  _reset->setCursor(Qt::PointingHandCursor);
  layout->addWidget(_reset);
  _slot_row = new QWidget;
  auto* slots_layout = new QHBoxLayout(_slot_row);
  slots_layout->setContentsMargins(0, 0, 0, 0);
  slots_layout->setSpacing(ui_round(4));
  layout->addWidget(_slot_row, 2);
  connect(_reset, &QToolButton::clicked, this, [this] { reset_to_default(); });
  _connections += _configs.shortcuts_changed.connect([this] { _update_conflicts(); });
  _connections += _configs.language_changed.connect([this] { _retranslate(); });
  _retranslate();
}

SettingShortcut::~SettingShortcut() {
  // No key grab outlives the row.
  if (_filtering) qApp->removeEventFilter(this);
}

void SettingShortcut::_retranslate() { _reset->setToolTip(to_qstring(skivra::tr("Reset to default"))); }

void SettingShortcut::setup(const std::string& action) {
  _action = action;
  // This is the row's working copy; edits go into it first and reach the save data through _save.
  _events = ActionMap::main().action_get_events(action);
  sync();
}

void SettingShortcut::sync() {
  const auto& defaults_map = _configs.default_shortcuts;
  std::vector<KeyBinding> defaults;
  if (auto it = defaults_map.find(_action); it != defaults_map.end()) defaults = it->second;
  // Bindings are compared position by position, so the same bindings in another order still show
  // the reset button. An action without an entry in the defaults is compared with an empty list.
  bool same = defaults.size() == _events.size();
  for (std::size_t i = 0; same && i < defaults.size(); ++i) same = defaults[i].matches(_events[i]);
  _reset->setVisible(!same);

  // The old slots may be running the press that got here: they go at the end of the frame.
  _remove_delete_button();
  for (auto& slot : _slots) {
    if (!slot) continue;
    slot->hide();
    frame_loop().call_deferred([doomed = slot] { delete doomed.data(); });
  }
  _slots.clear();
  for (int i = 0; i < SLOT_COUNT; ++i) {
    auto* slot = new QPushButton(_slot_row);
    slot->setObjectName(QString("slot_%1").arg(i));
    slot->setMinimumSize(ui_round(SLOT_MIN_WIDTH), ui_round(24));
    slot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slot->setFocusPolicy(Qt::NoFocus);
    set_theme_variation(slot, "TranslucentButton");
    slot->installEventFilter(this);
    _slot_row->layout()->addWidget(slot);
    _slots.emplace_back(slot);
    // Bindings fill the first slots, the next one adds a binding, and the rest are disabled. With
    // two bindings, slots 0 and 1 show them, slot 2 adds and slots from 3 on cannot be pressed.
    const int count = static_cast<int>(_events.size());
    if (i < count) {
      slot->setCursor(Qt::PointingHandCursor);
      _show_on_slot(i, to_qstring(_events[i].to_text()), QColor());
    } else {
      _show_on_slot(i, to_qstring(skivra::tr("Unused")), light(0.4));
      if (i == count) {
        slot->setCursor(Qt::PointingHandCursor);
        slot->setToolTip(to_qstring(skivra::tr("Add shortcut")));
      } else {
        slot->setEnabled(false);
        slot->setCursor(Qt::ArrowCursor);
      }
    }
    connect(slot, &QPushButton::pressed, this, [this, i] { press_slot(i); });
  }
  // Runs last because _show_on_slot has just cleared the palettes of the bound slots, and with
  // them any conflict colour.
  _update_conflicts();
}

void SettingShortcut::_show_on_slot(int idx, const QString& text, const QColor& color) {
  if (idx < 0 || idx >= static_cast<int>(_slots.size()) || !_slots[idx]) return;
  QPushButton* slot = _slots[idx];
  slot->setText(text);
  const int start = Theme::program_default().default_font_size.value_or(Theme::FALLBACK_FONT_SIZE);
  // The text is fitted to the minimum slot width, not the current one, so the font size does not
  // depend on whether the layout has run yet.
  slot->setFont(ThemeUtils::font(ThemeFont::REGULAR, fitted_font_size(text, start, ui_round(SLOT_MIN_WIDTH))));
  if (color.isValid()) {
    set_text_color(slot, color);
  } else {
    slot->setPalette(QPalette());
  }
}

void SettingShortcut::_update_conflicts() {
  SaveData* data = _configs.savedata();
  if (!data) return;
  const QColor error = with_alpha(data->get_color(SaveData::BASIC_COLOR_ERROR), 0.8);
  for (std::size_t i = 0; i < _events.size() && i < _slots.size(); ++i) {
    // The slot being captured shows the pending keys in its own colour, which a conflict update
    // must not overwrite.
    if (!_slots[i] || static_cast<int>(i) == _listening_idx) continue;
    if (ShortcutConflicts::is_conflicting(*data, _events, i)) {
      set_text_color(_slots[i], error);
      _slots[i]->setToolTip(to_qstring(ShortcutConflicts::tooltip(*data, _events[i], _action)));
    } else {
      _slots[i]->setPalette(QPalette());
      _slots[i]->setToolTip({});
    }
  }
}

void SettingShortcut::press_slot(int idx) {
  if (idx == _listening_idx) return cancel_capture();
  // An index equal to the number of bindings is the adding slot, so with two bindings 0, 1 and 2
  // are accepted, as long as they lie below SLOT_COUNT.
  if (idx < 0 || idx > static_cast<int>(_events.size()) || idx >= SLOT_COUNT) return;
  if (_listening_idx >= 0) {
    _listening_idx = -1;
    _pending_event.reset();
  }
  _start_capture(idx);
}

void SettingShortcut::_start_capture(int idx) {
  _listening_idx = idx;
  _pending_event.reset();
  _pending_is_modifier = false;
  QPushButton* slot = _slots[idx];
  slot->setToolTip({});
  if (!_filtering) {
    qApp->installEventFilter(this);
    _filtering = true;
  }
  // The slot takes focus in spite of its NoFocus policy, which only bars focus by mouse and Tab.
  // Its later FocusOut is what tells eventFilter that the user has moved on.
  slot->setFocus(Qt::OtherFocusReason);

  // Modifiers already held send no new press, so their state is queried. One becomes the key and
  // the others its flags: Ctrl+Shift gives the Shift key with the ctrl flag, Ctrl alone the
  // Control key. Letting go then ends the capture with the bindings unchanged.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier);
  std::optional<KeyBinding> held;
  if (mods.testFlag(Qt::ShiftModifier)) {
    held = KeyBinding(Key::Shift, false, mods.testFlag(Qt::AltModifier), ctrl);
  } else if (mods.testFlag(Qt::AltModifier)) {
    held = KeyBinding(Key::Alt, false, false, ctrl);
  } else if (mods.testFlag(Qt::ControlModifier)) {
    held = KeyBinding(Key::Control);
  } else if (mods.testFlag(Qt::MetaModifier)) {
    held = KeyBinding(Key::Meta);
  }
  if (held) {
    _pending_event = held;
    _pending_is_modifier = true;
    _show_on_slot(idx, to_qstring(held->to_text()), light(0.8));
  } else {
    _show_on_slot(idx, to_qstring(skivra::tr("Press keys…")), light(0.8));
  }

  if (idx < static_cast<int>(_events.size())) {
    // Takes no focus, so pressing it does not end the capture first.
    _delete = new QToolButton(slot);
    _delete->setObjectName("delete_button");
    _delete->setIcon(InterfaceIcons::get("Delete"));
    _delete->setAutoRaise(true);
    _delete->setFocusPolicy(Qt::NoFocus);
    _delete->setCursor(Qt::PointingHandCursor);
    _delete->setToolTip(to_qstring(skivra::tr("Delete")));
    // A slot that has not been laid out may have no height yet; the minimum height stands in for
    // it.
    const int h = slot->height() > 0 ? slot->height() : ui_round(24);
    _delete->setGeometry(0, 0, std::max(1, h - ui_round(2)), h);
    _delete->show();
    connect(_delete, &QToolButton::clicked, this, [this] { _delete_binding(); });
  }
}

void SettingShortcut::_remove_delete_button() {
  if (!_delete) return;
  _delete->hide();
  // This can run inside the button's own clicked signal, by way of _delete_binding and sync, so
  // the button is only hidden now and deleted later.
  frame_loop().call_deferred([doomed = _delete] { delete doomed.data(); });
  _delete = nullptr;
}

void SettingShortcut::_delete_binding() {
  // The index is read first because _end_capture resets it to -1.
  const int idx = _listening_idx;
  if (idx < 0 || idx >= static_cast<int>(_events.size())) return;
  _events.erase(_events.begin() + idx);
  _end_capture();
  _save();
  sync();
}

// Clears the capture state but leaves the slot's text and colour as they are, so callers follow it
// with sync.
void SettingShortcut::_end_capture() {
  _listening_idx = -1;
  _pending_event.reset();
  if (_filtering) {
    qApp->removeEventFilter(this);
    _filtering = false;
  }
}

void SettingShortcut::cancel_capture() {
  if (_listening_idx < 0) return;
  _end_capture();
  // Nothing pending has been put into _events, so rebuilding the slots is enough to bring the
  // former text back.
  sync();
}

void SettingShortcut::_save() {
  if (SaveData* data = _configs.savedata()) data->action_modify_shortcuts(_action, _events);
}

void SettingShortcut::reset_to_default() {
  _end_capture();
  if (auto it = _configs.default_shortcuts.find(_action); it != _configs.default_shortcuts.end()) {
    _events = it->second;
  } else {
    // An action without defaults ends up with no bindings, which is also what sync compares it
    // with.
    _events.clear();
  }
  _save();
  sync();
}

bool SettingShortcut::_on_key(QKeyEvent* event) {
  _remove_delete_button();
  const bool pressed = event->type() == QEvent::KeyPress;
  const KeyBinding binding = binding_of(*event);
  InputEvent input = pressed ? InputEvent::key_press(binding) : InputEvent::key_release(binding);
  // The cancel action is tested before anything is recorded, on press and release alike, so its
  // keys end the capture and cannot be bound here.
  if (ActionMap::main().event_is_action(input, "ui_cancel", false)) {
    cancel_capture();
    return true;
  }
  if (pressed) {
    // Each press replaces the pending one. Pressing Ctrl and then K leaves Ctrl+K pending, and the
    // first release of either key stores it.
    _pending_event = binding;
    _pending_is_modifier = is_modifier_key(event->key());
    SaveData* data = _configs.savedata();
    const QColor color = _pending_is_modifier && data
                             ? with_alpha(data->get_color(SaveData::BASIC_COLOR_WARNING), 0.8)
                             : light(0.8);
    _show_on_slot(_listening_idx, to_qstring(binding.to_text()), color);
    return true;
  }
  // A release without a pending press belongs to a key that went down before the capture began, so
  // it is ignored.
  if (!_pending_event) return false;
  // A modifier on its own is not stored; its release just ends the capture. Otherwise the slot's
  // binding is replaced, or a new one is appended when the adding slot was listening.
  if (!_pending_is_modifier) {
    KeyBinding stored = *_pending_event;
    if (_listening_idx < static_cast<int>(_events.size())) {
      _events[_listening_idx] = stored;
    } else {
      _events.push_back(stored);
    }
  }
  _end_capture();
  _save();
  sync();
  return false;
}

bool SettingShortcut::eventFilter(QObject* watched, QEvent* event) {
  if (_listening_idx >= 0) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
      // Accepting the override makes Qt deliver the keys as an ordinary key press, so an existing
      // shortcut does not fire while its keys are being recorded.
      event->accept();
      return true;
    }
    // An application filter also sees the key on its way through the window object; taking it only
    // at widgets avoids handling it there as well.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
      // A release that travels on passes here again for each parent; nothing is pending then.
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key can produce repeated release events, and taking one for the real release would
      // commit too early.
      if (key->isAutoRepeat() && type == QEvent::KeyRelease) return true;
      return _on_key(key);
    }
    if (type == QEvent::FocusOut && _listening_idx < static_cast<int>(_slots.size()) &&
        watched == _slots[_listening_idx].data()) {
      // Focus is checked again once the call is run, when it has settled. By then the row may be
      // gone, the capture over or the slot focused again, so each of these is tested before
      // cancelling.
      frame_loop().call_deferred([self = QPointer<SettingShortcut>(this)] {
        if (self && self->_listening_idx >= 0 && self->_slots[self->_listening_idx] &&
            !self->_slots[self->_listening_idx]->hasFocus())
          self->cancel_capture();
      });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace skivra
