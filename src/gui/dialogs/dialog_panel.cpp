#include "gui/dialogs/dialog_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/frame_loop.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

// A dialog button that Enter presses too while it has the focus, as Space does.
class DialogButton : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        !event->isAutoRepeat()) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

DialogPanel::DialogPanel(QWidget* parent) : PanelWidget(parent) {
  // The panel keeps its own layout at the box's thin content margins; the parts sit inside
  // a layout of their own with room around them.
  auto* frame = new QVBoxLayout(this);
  auto* layout = new QVBoxLayout;
  frame->addLayout(layout);
  const int margin = ui_round(MARGIN);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(ui_round(8));
  _title = new QLabel;
  _title->setObjectName("dialog_title");
  _title->setAlignment(Qt::AlignCenter);
  _title->setFont(ThemeUtils::font(ThemeFont::BOLD, 16));
  _title->setTextFormat(Qt::PlainText);
  layout->addWidget(_title);
  _message = new QLabel;
  _message->setObjectName("dialog_message");
  _message->setAlignment(Qt::AlignCenter);
  _message->setTextFormat(Qt::PlainText);
  _message->setWordWrap(true);
  _message->setMinimumWidth(ui_round(MESSAGE_MIN_WIDTH));
  layout->addWidget(_message);
  _parts = new QVBoxLayout;
  _parts->setSpacing(ui_round(6));
  layout->addLayout(_parts);
  _button_row = new QHBoxLayout;
  _button_row->setSpacing(ui_round(12));
  layout->addLayout(_button_row);
}

void DialogPanel::close_dialog() {
  if (_closing) return;
  _closing = true;
  frame_loop().call_deferred([self = QPointer<DialogPanel>(this)] { delete self.data(); });
}

QPushButton* DialogPanel::add_button(const std::string& text) {
  auto* button = new DialogButton(QString::fromStdString(text));
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _button_row->addWidget(button, 1);
  // A button added to a shown dialog is shown at once, so it can take the focus.
  if (isVisible()) button->show();
  _buttons.push_back(button);
  return button;
}

void DialogPanel::give_focus(QWidget* widget) {
  _focus_target = widget;
  if (widget && isVisible()) widget->setFocus(Qt::OtherFocusReason);
}

void DialogPanel::set_button_enabled(QPushButton* button, bool enabled) {
  button->setEnabled(enabled);
  button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  button->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void DialogPanel::showEvent(QShowEvent* event) {
  PanelWidget::showEvent(event);
  if (_focus_target) _focus_target->setFocus(Qt::OtherFocusReason);
}

}  // namespace skivra
