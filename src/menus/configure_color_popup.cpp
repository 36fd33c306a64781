/*
 * Edits one colour of a palette in place. The name row and the name field take turns:
 * start_name_edit() swaps the field in, and submitting or cancelling swaps the row back. Name and
 * value changes are written to the palette at once and then announced with color_edited, so a
 * listener reads the new state. Deletion is only requested by signal; the owner has to carry it
 * out.
 */
#include "gui/widgets/qt_text.h"
#include "menus/configure_color_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/palette.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "inspector/color/color_edit.h"
#include "menus/palette_config.h"

namespace skivra {

namespace {

}  // namespace

ConfigureColorPopup::ConfigureColorPopup(Configs& configs, std::shared_ptr<Palette> palette_, int idx_, QWidget* parent)
    : PanelWidget(parent), palette(std::move(palette_)), idx(idx_) {
  setObjectName("configure_color_popup");
  auto* layout = new QVBoxLayout(this);
  _name_row = new QWidget;
  auto* name_row = new QHBoxLayout(_name_row);
  name_row->setContentsMargins(0, 0, 0, 0);
  _name_label = new QLabel;
  // Plain text keeps markup characters in a name from being interpreted.
  _name_label->setTextFormat(Qt::PlainText);
  name_row->addWidget(_name_label, 1);
  _edit = new QToolButton;
  _edit->setIcon(InterfaceIcons::get("Gear"));
  _edit->setAutoRaise(true);
  _edit->setFocusPolicy(Qt::NoFocus);
  _edit->setCursor(Qt::PointingHandCursor);
  name_row->addWidget(_edit);
  layout->addWidget(_name_row);
  _name_edit = new BetterLineEdit;
  _name_edit->hide();
  layout->addWidget(_name_edit);
  auto* value_row = new QHBoxLayout;
  _color_edit = new ColorEdit;
  _color_edit->set_enable_alpha(false);
  _color_edit->setMinimumWidth(ui_round(100));
  value_row->addWidget(_color_edit, 1);
  _delete = new QToolButton;
  _delete->setIcon(InterfaceIcons::get("Delete"));
  _delete->setAutoRaise(true);
  _delete->setFocusPolicy(Qt::NoFocus);
  _delete->setCursor(Qt::PointingHandCursor);
  value_row->addWidget(_delete);
  layout->addLayout(value_row);

  _show_name();
  // The field is filled before value_changed is connected below, so this first value is not
  // written back to the palette or reported as an edit.
  if (palette) _color_edit->set_value(palette->get_color(idx));
  _retranslate();
  _connections += configs.language_changed.connect([this] { _retranslate(); });

  connect(_edit, &QToolButton::clicked, this, [this] { start_name_edit(); });
  connect(_name_edit, &BetterLineEdit::text_submitted, this, [this](const QString& text) {
    // Blanks at both ends are dropped, so a name of blanks alone becomes empty and is shown as
    // "Unnamed". The label is refreshed after the palette has changed because it reads the name
    // from there.
    if (palette) palette->modify_color_name(idx, PaletteConfig::strip_blanks(text.toStdString()));
    _name_edit->hide();
    _name_row->show();
    _show_name();
    Q_EMIT color_edited();
  });
  connect(_name_edit, &BetterLineEdit::text_change_canceled, this, [this] {
    _name_edit->hide();
    _name_row->show();
  });
  connect(_color_edit, &ColorEdit::value_changed, this, [this](const QString& text) {
    if (palette) palette->modify_color(idx, text.toStdString());
    Q_EMIT color_edited();
  });
  connect(_delete, &QToolButton::clicked, this, [this] {
    // The request goes out while the popup is still open; closing the popups comes after it. Once
    // the owner has removed the colour, idx no longer stands for it, so nothing here uses idx
    // afterwards.
    Q_EMIT color_deletion_requested();
    if (MenuStack* stack = MenuStack::of(this)) stack->remove_all_popups();
  });
}

void ConfigureColorPopup::start_name_edit() {
  _name_row->hide();
  _name_edit->setText(to_qstring(palette ? palette->get_color_name(idx) : std::string()));
  _name_edit->show();
  _name_edit->setFocus(Qt::OtherFocusReason);
  // Puts the cursor behind the last character without selecting the text.
  _name_edit->end(false);
}

void ConfigureColorPopup::_show_name() {
  const std::string name = palette ? palette->get_color_name(idx) : std::string();
  _name_label->setText(to_qstring(name.empty() ? skivra::tr("Unnamed") : name));
  QPalette p = _name_label->palette();
  if (name.empty()) {
    p.setColor(QPalette::WindowText, StyleBoxPainter::to_qcolor(ThemeUtils::common_subtle_text_color));
    _name_label->setPalette(p);
  } else {
    // A default palette drops the subtle colour set for an unnamed colour, so the label takes its
    // inherited text colour again.
    _name_label->setPalette(QPalette());
  }
}

void ConfigureColorPopup::_retranslate() {
  _edit->setToolTip(to_qstring(skivra::tr("Edit color name")));
  _delete->setToolTip(to_qstring(skivra::tr("Delete color")));
  _show_name();
}

}  // namespace skivra
