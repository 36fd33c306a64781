/*
 * Builds a dialog from a message, an optional scrolling list, an optional check box and any number
 * of buttons. The constructor creates the list and the check box hidden, and setup shows them only
 * when given content. Buttons are then added one at a time, and each can follow the check box
 * through its toggled signal. The state of the box is read again at the click, so it decides which
 * of a button's two actions runs.
 */
#include "gui/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/translator.h"
#include "editor/state.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"

namespace skivra {

OptionsDialog::OptionsDialog(QWidget* parent) : DialogPanel(parent) {
  _list_panel = new QScrollArea;
  _list_panel->setObjectName("options_list");
  _list_panel->setWidgetResizable(true);
  _list_panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list_label = new QLabel;
  _list_label->setTextFormat(Qt::PlainText);
  _list_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _list_label->setWordWrap(true);
  _list_panel->setWidget(_list_label);
  _list_panel->hide();
  parts()->addWidget(_list_panel);
  _checkbox = new QCheckBox;
  _checkbox->setCursor(Qt::PointingHandCursor);
  _checkbox->hide();
  parts()->addWidget(_checkbox, 0, Qt::AlignHCenter);
}

void OptionsDialog::setup(const std::string& title, const std::string& message, const std::vector<std::string>& list,
                          const std::string& checkbox_text) {
  title_label()->setText(QString::fromStdString(title));
  message_label()->setText(QString::fromStdString(message));
  if (!list.empty()) {
    QStringList lines;
    for (const auto& entry : list) lines << QString::fromStdString(entry);
    _list_label->setText(lines.join('\n'));
    // Only lists of two or three entries get a minimum height here; for other lengths the scroll
    // area's own sizing applies.
    if (list.size() == 2) _list_panel->setMinimumHeight(ui_round(TWO_ENTRIES_MIN_HEIGHT));
    if (list.size() == 3) _list_panel->setMinimumHeight(ui_round(THREE_ENTRIES_MIN_HEIGHT));
    _list_panel->show();
  }
  // Without a text the box stays hidden and this code never ticks it, so options run their plain
  // action and the cancel button stays enabled.
  if (!checkbox_text.empty()) {
    _checkbox->setText(QString::fromStdString(checkbox_text));
    _checkbox->show();
  }
}

void OptionsDialog::set_text_width(double width) { message_label()->setMinimumWidth(ui_round(width)); }

QPushButton* OptionsDialog::add_option(const std::string& action_text, Command action, bool focused,
                                       bool free_on_click, Command action_when_checkbox_checked,
                                       bool disabled_when_checkbox_pressed, bool grab_focus_when_checkbox_pressed) {
  QPushButton* button = add_button(action_text);
  QObject::connect(button, &QPushButton::clicked, this,
                   [this, action = std::move(action), checked_action = std::move(action_when_checkbox_checked),
                    free_on_click] {
                     // A ticked box replaces the plain action only if a second action was given;
                     // otherwise the plain one runs whether the box is ticked or not.
                     if (checked_action && _checkbox->isChecked())
                       checked_action();
                     else if (action)
                       action();
                     if (free_on_click) close_dialog();
                   });
  if (disabled_when_checkbox_pressed) {
    auto follow = get_button_disabled_callable(button);
    // The toggled signal reports changes only, so the present state is applied by hand once.
    follow(_checkbox->isChecked());
    // With the button as context, Qt drops the connection when the button is destroyed.
    QObject::connect(_checkbox, &QCheckBox::toggled, button, follow);
  }
  if (grab_focus_when_checkbox_pressed) {
    // This is connected after the enabling reaction above, so on a toggle the enabled state is
    // settled before the focus is asked for.
    QObject::connect(_checkbox, &QCheckBox::toggled, button, [button](bool checked) {
      if (checked) button->setFocus(Qt::OtherFocusReason);
    });
  }
  // The dialog keeps a single focus target, so the last option added with this flag wins.
  if (focused) give_focus(button);
  return button;
}

QPushButton* OptionsDialog::add_cancel_option() {
  QPushButton* button = add_button(Translator::translate("Cancel"));
  QObject::connect(button, &QPushButton::clicked, this, [this] { close_dialog(); });
  auto follow = get_button_disabled_callable(button);
  follow(_checkbox->isChecked());
  QObject::connect(_checkbox, &QCheckBox::toggled, button, follow);
  return button;
}

std::function<void(bool)> OptionsDialog::get_button_disabled_callable(QPushButton* button) {
  // The returned function can be kept longer than the button lives; the guarded pointer then turns
  // it into a no-op.
  return [guard = QPointer<QPushButton>(button)](bool checked) {
    if (guard) set_button_enabled(guard, !checked);
  };
}

OptionsDialog* OptionsDialog::add_from_spec(MenuStack& stack, const OptionsDialogSpec& spec) {
  auto* dialog = new OptionsDialog;
  stack.add_dialog(dialog);
  dialog->setup(spec.title, spec.message);
  // Only text, callback and focus are passed on, so each of these buttons closes the dialog when
  // clicked and ignores the check box.
  for (const auto& option : spec.options) dialog->add_option(option.text, option.callback, option.grab_focus);
  return dialog;
}

}  // namespace skivra
