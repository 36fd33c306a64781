/*
 * Asks the user to confirm one action. Both buttons are connected to closing in the constructor,
 * and setup adds the action to the second one.
 */
#include "gui/dialogs/confirm_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "base/translator.h"

namespace skivra {

ConfirmDialog::ConfirmDialog(QWidget* parent) : DialogPanel(parent) {
  _cancel = add_button(Translator::translate("Cancel"));
  _action = add_button("");
  QObject::connect(_cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
  QObject::connect(_action, &QPushButton::clicked, this, [this] { close_dialog(); });
  give_focus(_action);
}

void ConfirmDialog::setup(const std::string& title, const std::string& message, const std::string& action_text,
                          Command action) {
  title_label()->setText(QString::fromStdString(title));
  message_label()->setText(QString::fromStdString(message));
  _cancel->setText(QString::fromStdString(Translator::translate("Cancel")));
  _action->setText(QString::fromStdString(action_text));
  // Qt calls slots in the order they were connected, so closing is requested before the action
  // runs; the dialog outlives both because its deletion is deferred.
  if (action) QObject::connect(_action, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  give_focus(_action);
}

}  // namespace skivra
