/*
 * Builds a one-button message box on the shared dialog frame: the constructor connects and focuses
 * the button, and setup fills in the texts, which a later call simply replaces.
 */
#include "gui/dialogs/alert_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "base/translator.h"

namespace skivra {

AlertDialog::AlertDialog(QWidget* parent) : DialogPanel(parent) {
  _ok = add_button(Translator::translate("OK"));
  QObject::connect(_ok, &QPushButton::clicked, this, [this] { close_dialog(); });
  give_focus(_ok);
}

void AlertDialog::setup(const std::string& message) {
  message_label()->setText(QString::fromStdString(message));
  title_label()->setText(QString::fromStdString(Translator::translate("Alert!")));
  _ok->setText(QString::fromStdString(Translator::translate("OK")));
}

}  // namespace skivra
