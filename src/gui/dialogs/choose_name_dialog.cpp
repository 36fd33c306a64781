/*
 * Asks for a name and judges it while it is typed. Each edit goes through adapt_to_text, which
 * trims the text, runs both judges, shows at most one verdict and enables the action button only
 * for a name that is not empty and has no error. Pressing that button hands the trimmed name to
 * the stored action and then closes the dialog. The verdict colours come from one source shared by
 * all these dialogs.
 */
#include "gui/dialogs/choose_name_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/translator.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"

namespace skivra {

namespace {

// The static inside the function is created on first use, so the source can be set before any
// dialog exists.
std::function<ChooseNameDialog::ValidityColors()>& colors_source() {
  static std::function<ChooseNameDialog::ValidityColors()> source;
  return source;
}

}  // namespace

ChooseNameDialog::ChooseNameDialog(QWidget* parent) : DialogPanel(parent) {
  message_label()->hide();
  _edit = new BetterLineEdit;
  _edit->setFont(ThemeUtils::regular_font());
  parts()->addWidget(_edit);
  _line = new QLabel;
  _line->setObjectName("name_message");
  _line->setTextFormat(Qt::PlainText);
  _line->setAlignment(Qt::AlignCenter);
  _line->setWordWrap(true);
  _line->hide();
  parts()->addWidget(_line);
  _cancel = add_button(Translator::translate("Cancel"));
  _action = add_button(Translator::translate("Create"));
  QObject::connect(_cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
  QObject::connect(_action, &QPushButton::clicked, this, [this] {
    // The action reads the field first; closing only schedules the deletion, so the field is still
    // alive here.
    if (_name_action) _name_action(name_of(_edit->text()));
    close_dialog();
  });
  QObject::connect(_edit, &QLineEdit::textEdited, this, [this](const QString& text) { adapt_to_text(text); });
  QObject::connect(_edit, &BetterLineEdit::text_change_canceled, this, [this] { close_dialog(); });
  QObject::connect(_edit, &BetterLineEdit::text_submitted, this, [this](const QString&) {
    // Submitting the field does not create anything: it moves the focus to the action button,
    // where a further Enter presses it. With a refused name the focus stays in the field.
    if (_action->isEnabled()) _action->setFocus(Qt::OtherFocusReason);
  });
}

std::string ChooseNameDialog::name_of(const QString& text) { return text.trimmed().toStdString(); }

void ChooseNameDialog::setup(const std::string& title, NameCommand action, Judge error_callable,
                             Judge warning_callable) {
  title_label()->setText(QString::fromStdString(title));
  _name_action = std::move(action);
  _edit->setMinimumWidth(ui_round(FIELD_MIN_WIDTH));
  give_focus(_edit);
  error_callback = std::move(error_callable);
  warning_callback = std::move(warning_callable);
  // This must follow the storing of the judges, as it calls them; with an empty field it leaves
  // the action button disabled.
  adapt_to_text(_edit->text());
}

void ChooseNameDialog::adapt_to_text(const QString& text) {
  const std::string name = name_of(text);
  const std::string error = error_callback ? error_callback(name) : std::string();
  const std::string warning = warning_callback ? warning_callback(name) : std::string();
  const ValidityColors colors = validity_colors();
  // An error hides a warning. With no error and the warning "in use", that text shows in the
  // warning colour and the button stays enabled; with both, only the error shows and the button is
  // disabled.
  const std::string& shown = error.empty() ? warning : error;
  if (!shown.empty()) {
    QPalette palette = _line->palette();
    palette.setColor(QPalette::WindowText, StyleBoxPainter::to_qcolor(error.empty() ? colors.warning : colors.error));
    _line->setPalette(palette);
  }
  _line->setText(QString::fromStdString(shown));
  _line->setVisible(!shown.empty());
  set_button_enabled(_action, !name.empty() && error.empty());
}

void ChooseNameDialog::set_validity_colors_source(std::function<ValidityColors()> source) {
  colors_source() = std::move(source);
}

ChooseNameDialog::ValidityColors ChooseNameDialog::validity_colors() {
  if (colors_source()) return colors_source()();
  return {hex_color("ff9999"), hex_color("eeee55")};
}

}  // namespace skivra
