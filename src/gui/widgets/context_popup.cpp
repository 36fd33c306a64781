/*
 * Builds popup menus from entries and shows them in a panel as a scrollable list. The create
 * methods make parentless buttons, which setup() or setup_with_title() hands to the list; a panel
 * can be filled only once. An entry with dim text is a wrapper holding an inner widget and a
 * label, both found again by object name. Pressing a button entry closes the popup before its
 * command is queued, while a checkbox entry does not close it. Size limits follow the filling;
 * after setup() on a hidden panel they wait until it enters a stack layer or is shown.
 */
#include "gui/widgets/context_popup.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/log.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_entry_button.h"

namespace skivra {

namespace {

constexpr const char* CONTEXT_BUTTON = "ContextButton";
constexpr const char* INNER_NAME = "context_entry_inner";
constexpr const char* DIM_NAME = "context_entry_dim";
constexpr int ROW_SPACING = 12;
constexpr int ICON_MAX = 16;

// A scroll area as large as its list while it does not scroll; when it scrolls vertically,
// only as wide as the list and the bar.
class ListScrollArea : public QScrollArea {
public:
  // With the bar off, the hint is the whole list, so the panel grows to show all of it. With the
  // bar allowed, only the width follows the list and the height drops to the bar's thickness,
  // which lets _apply_limits() choose a height below the list's own.
  QSize minimumSizeHint() const override {
    QWidget* content = widget();
    if (!content) return QScrollArea::minimumSizeHint();
    const QSize size = content->minimumSizeHint().expandedTo(content->minimumSize());
    const int frame = 2 * frameWidth();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return size + QSize(frame, frame);
    const int bar = verticalScrollBar()->sizeHint().width();
    return {size.width() + frame + bar, frame + bar};
  }
  QSize sizeHint() const override { return minimumSizeHint(); }
};

QFont theme_font(std::string_view type) {
  const Theme& theme = Theme::program_default();
  return ThemeUtils::font(theme.get_font(type, ThemeSlots::FONT), theme.get_font_size(type, ThemeSlots::FONT_SIZE));
}

QLabel* make_dim_label(const std::string& dim_text, bool dimmed) {
  auto* label = new QLabel(QString::fromStdString(dim_text));
  label->setObjectName(DIM_NAME);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QColor color = StyleBoxPainter::to_qcolor(ThemeUtils::common_subtle_text_color);
  // Scales the colour's own alpha instead of replacing it: 0.8 becomes 0.6.
  if (dimmed) color.setAlphaF(color.alphaF() * 0.75);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setFont(theme_font(CONTEXT_BUTTON));
  return label;
}

// The row of a wrapper: the inner widget, then the dim text right-aligned, with the wrapper's
// own right margin.
void build_wrapper_row(QAbstractButton* wrapper, QWidget* inner, QLabel* dim) {
  auto* row = new QHBoxLayout(wrapper);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ui_round(ROW_SPACING));
  row->addWidget(inner);
  auto* margin = new QWidget;
  margin->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* margin_layout = new QHBoxLayout(margin);
  // The right margin comes from the theme's normal box: 7.6 becomes 8, and without a box it stays
  // 0.
  int right = 0;
  if (auto box = Theme::program_default().get_stylebox(CONTEXT_BUTTON, ThemeSlots::NORMAL))
    right = static_cast<int>(std::lround(StyleBoxPainter::content_margins(*box).right()));
  margin_layout->setContentsMargins(0, 0, right, 0);
  margin_layout->addWidget(dim);
  // The stretch gives this part the width the inner widget does not need, so dim texts of
  // different lengths line up at the right edge.
  row->addWidget(margin, 1);
}

void set_entry_icon(QAbstractButton* button, const QIcon& icon) {
  if (icon.isNull()) return;
  button->setIcon(icon);
  const int side = ui_round(ICON_MAX);
  button->setIconSize(QSize(side, side));
}

// Closes the popup that holds the entry, then runs the command at the end of the frame.
void connect_entry_press(QAbstractButton* entry, ContextPopup::Command command) {
  // The entry is both sender and context, so the connection ends with it. An entry outside a stack
  // skips the closing, and an empty command leaves a press that only closes the popup.
  QObject::connect(entry, &QAbstractButton::clicked, entry, [entry, command = std::move(command)] {
    if (MenuStack* stack = MenuStack::of(entry)) stack->remove_popup();
    if (command) frame_loop().call_deferred(command);
  });
}

// While the entry is shown, each of the bindings presses it.
void add_entry_shortcuts(QAbstractButton* entry, const std::vector<KeyBinding>& bindings) {
  for (const auto& binding : bindings) {
    const QKeySequence sequence(QKeyCombination(KeyEventAdapter::to_modifiers(binding),
                                                static_cast<Qt::Key>(static_cast<int>(binding.key))));
    // Owned by the entry, so the bindings vanish with the menu. They go through click(), which
    // does nothing on a disabled button and otherwise takes the same path as a mouse press.
    auto* shortcut = new QShortcut(sequence, entry);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, entry, [entry] { entry->click(); });
  }
}

bool action_exists(const std::string& action) {
  if (ActionMap::main().has_action(action)) return true;
  Log::error("Non-existent shortcut was passed.");
  return false;
}

}  // namespace

ContextPopup::ContextPopup(QWidget* parent) : PanelWidget(parent) {
  setAttribute(Qt::WA_NoMousePropagation);
}

// The result has no parent and is the caller's until a setup method puts it into the list. With
// dim text it is a wrapper that paints the box, takes the presses and carries the enabled state,
// while the inner button only shows icon and text.
QAbstractButton* ContextPopup::create_button(const std::string& text, Command press_callback, bool disabled,
                                             const QIcon& icon, const std::string& dim_text) {
  if (dim_text.empty()) {
    auto* button = new ContextEntryButton(QString::fromStdString(text));
    set_entry_icon(button, icon);
    button->setEnabled(!disabled);
    connect_entry_press(button, std::move(press_callback));
    return button;
  }
  auto* wrapper = new ContextEntryButton;
  auto* inner = new ContextEntryButton(QString::fromStdString(text));
  inner->setObjectName(INNER_NAME);
  inner->set_draws_box(false);
  inner->setAttribute(Qt::WA_TransparentForMouseEvents);
  set_entry_icon(inner, icon);
  build_wrapper_row(wrapper, inner, make_dim_label(dim_text, disabled));
  wrapper->setEnabled(!disabled);
  connect_entry_press(wrapper, std::move(press_callback));
  return wrapper;
}

QAbstractButton* ContextPopup::create_action_entry(const std::string& action, Command command, bool disabled,
                                                   const std::string& custom_text, const QIcon& icon) {
  // The null result can go straight into a setup method, since _add_entries() passes over null
  // buttons.
  if (!action_exists(action)) return nullptr;
  const std::string text =
      custom_text.empty() ? TranslationUtils::get_action_description(action, true) : custom_text;
  // A caller's command replaces the action's event; only an empty one is filled in here, so that
  // pressing the entry raises the action.
  if (!command) command = [action] { ActionInjector::throw_action_event(action); };
  QAbstractButton* entry =
      create_button(text, std::move(command), disabled, icon, ShortcutUtils::get_action_showcase_text(action));
  const auto bindings = ShortcutUtils::get_action_all_valid_shortcuts(action);
  if (!bindings.empty()) add_entry_shortcuts(entry, bindings);
  return entry;
}

QAbstractButton* ContextPopup::create_shortcut_button(const std::string& action, bool disabled,
                                                      const std::string& custom_text, const QIcon& custom_icon) {
  if (!action_exists(action)) return nullptr;
  const QIcon icon =
      custom_icon.isNull() ? InterfaceIcons::get(ShortcutUtils::get_action_icon(action)) : custom_icon;
  return create_action_entry(action, {}, disabled, custom_text, icon);
}

QAbstractButton* ContextPopup::create_shortcut_button_without_icon(const std::string& action, bool disabled,
                                                                   const std::string& custom_text) {
  return create_action_entry(action, {}, disabled, custom_text, QIcon());
}

QAbstractButton* ContextPopup::create_checkbox(const std::string& text, Command toggle_action, bool start_pressed,
                                               const std::string& dim_text) {
  auto* checkbox = new QCheckBox(QString::fromStdString(text));
  // Set before the signal is connected, so the starting state does not run toggle_action.
  checkbox->setChecked(start_pressed);
  checkbox->setFocusPolicy(Qt::NoFocus);
  QObject::connect(checkbox, &QCheckBox::toggled, checkbox, [toggle_action = std::move(toggle_action)](bool) {
    if (toggle_action) toggle_action();
  });
  if (dim_text.empty()) {
    checkbox->setCursor(Qt::PointingHandCursor);
    return checkbox;
  }
  auto* wrapper = new ContextEntryButton;
  checkbox->setObjectName(INNER_NAME);
  checkbox->setAttribute(Qt::WA_TransparentForMouseEvents);
  build_wrapper_row(wrapper, checkbox, make_dim_label(dim_text, false));
  // The row flips its box at the end of the frame; the popup stays open.
  QObject::connect(wrapper, &QAbstractButton::clicked, wrapper, [box = QPointer<QCheckBox>(checkbox)] {
    // The guarded pointer covers a popup destroyed before the end of the frame; the toggle is then
    // dropped.
    frame_loop().call_deferred([box] {
      if (box) box->toggle();
    });
  });
  return wrapper;
}

QAbstractButton* ContextPopup::create_shortcut_checkbox(const std::string& action, bool start_pressed,
                                                        const std::string& custom_text) {
  if (!action_exists(action)) return nullptr;
  const std::string text =
      custom_text.empty() ? TranslationUtils::get_action_description(action, true) : custom_text;
  return create_checkbox(
      text, [action] { ActionInjector::throw_action_event(action); }, start_pressed,
      ShortcutUtils::get_action_showcase_text(action));
}

QString ContextPopup::entry_text(const QAbstractButton* entry) {
  if (!entry) return {};
  // A wrapper's own text is empty, so its inner button or checkbox is asked first; a plain entry
  // has no such child and answers for itself.
  if (auto* inner = entry->findChild<QAbstractButton*>(INNER_NAME)) return inner->text();
  return entry->text();
}

QString ContextPopup::entry_dim_text(const QAbstractButton* entry) {
  if (!entry) return {};
  if (auto* dim = entry->findChild<QLabel*>(DIM_NAME)) return dim->text();
  return {};
}

bool ContextPopup::_build_list() {
  // _scroll doubles as the mark of a filled popup. It is set even when the button list turns out
  // empty, so a second setup call is refused in that case too.
  if (_scroll) {
    Log::error("A popup menu was filled twice.");
    return false;
  }
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  auto* scroll = new ListScrollArea;
  _scroll = scroll;
  // A click on the list must not take the focus from the widget whose menu this is.
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(true);
  _scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  _list = new QVBoxLayout(content);
  _list->setSpacing(0);
  _list->setContentsMargins(0, 0, 0, 0);
  _scroll->setWidget(content);
  outer->addWidget(_scroll);
  return true;
}

void ContextPopup::_add_entries(const std::vector<QAbstractButton*>& buttons, bool align_left,
                                const std::vector<std::int32_t>& separator_indices) {
  // Positions in separator_indices count null buttons too, so a missing action does not shift
  // later lines. With {2} the line comes before the third button, and an index at or beyond the
  // button count draws nothing.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (std::find(separator_indices.begin(), separator_indices.end(), static_cast<std::int32_t>(i)) !=
        separator_indices.end()) {
      auto* separator = new QFrame;
      separator->setFrameShape(QFrame::HLine);
      separator->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("SmallHSeparator"));
      _list->addWidget(separator);
    }
    QAbstractButton* button = buttons[i];
    if (!button) continue;
    _setup_button(button, align_left);
    _list->addWidget(button);
    _entries.push_back(button);
  }
}

void ContextPopup::_setup_button(QAbstractButton* button, bool align_left) {
  // A bare checkbox is left as it is. In a wrapper the inner button draws the label, so it needs
  // the flag as well; a wrapped checkbox does not match the type and is passed over.
  if (auto* entry = dynamic_cast<ContextEntryButton*>(button)) {
    entry->set_align_left(align_left);
    if (auto* inner = entry->findChild<ContextEntryButton*>(INNER_NAME)) inner->set_align_left(align_left);
  }
}

void ContextPopup::setup(const std::vector<QAbstractButton*>& buttons, bool align_left, double min_width,
                         double max_height, const std::vector<std::int32_t>& separator_indices) {
  // _build_list() comes first, so an empty button list still leaves an empty scroll area in the
  // panel, without limits.
  if (!_build_list() || buttons.empty()) return;
  _add_entries(buttons, align_left, separator_indices);
  _min_width = min_width;
  _max_height = max_height;
  // The limits need the list's natural size, known once the panel is in the window.
  _limits_pending = !isVisible();
  if (!_limits_pending) _apply_limits();
}

void ContextPopup::setup_with_title(const std::vector<QAbstractButton*>& buttons, const std::string& top_title,
                                    bool align_left, double min_width, double max_height,
                                    const std::vector<std::int32_t>& separator_indices) {
  if (!_build_list() || buttons.empty()) return;
  auto* strip = new PanelWidget;
  StyleBox box = StyleBox::flat(Color{0, 0, 0, 0.2f});
  box.set_border(ThemeUtils::common_panel_border_color, 0);
  box.set_border_width(Side::BOTTOM, 2);
  box.set_margin(Side::BOTTOM, 3).set_margin(Side::LEFT, 8).set_margin(Side::RIGHT, 8);
  strip->set_panel_box_override(box);
  auto* strip_layout = new QVBoxLayout(strip);
  auto* title = new QLabel(QString::fromStdString(top_title));
  title->setObjectName("context_popup_title");
  title->setAlignment(Qt::AlignCenter);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, QColor(0xdd, 0xee, 0xff));
  title->setPalette(palette);
  title->setFont(ThemeUtils::font(ThemeFont::REGULAR, 14));
  strip_layout->addWidget(title);
  // The strip is the first item of the scrolled list, so it moves with the entries. Separator
  // index 0 puts a line right below it.
  _list->addWidget(strip);
  _add_entries(buttons, align_left, separator_indices);
  _min_width = min_width;
  _max_height = max_height;
  _apply_limits();
}

// Zero or a negative value means no limit. Polishing first lets the style's metrics count in the
// size measured below.
void ContextPopup::_apply_limits() {
  ensurePolished();
  if (_min_width > 0) setMinimumWidth(ui_round(_min_width));
  if (_max_height > 0 && _scroll) {
    const int limit = ui_round(_max_height);
    // Compared while the bar is still off and the hint covers the whole list; after the policy
    // change it no longer would. With a limit of 300, a panel needing 420 is fixed at 300 and
    // scrolls, while one needing 200 keeps its natural height.
    if (limit < minimumSizeHint().height()) {
      _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      _scroll->updateGeometry();
      // Minimum and maximum together fix the height; the scroll area's hint is now only as high as
      // the bar is thick, so the panel could otherwise shrink to almost nothing.
      setMinimumHeight(limit);
      setMaximumHeight(limit);
    }
  }
}

bool ContextPopup::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      // The base class handles the event first; accepting comes last because a handler may have
      // ignored it.
      PanelWidget::event(event);
      event->accept();  // nothing over the panel reaches the catcher behind it
      return true;
    case QEvent::ParentChange:
    case QEvent::Show:
      // Entering a stack layer counts even before the panel is shown, so the limits are in place
      // when it appears; under another parent they wait for Show. The flag is cleared before the
      // call, so one setup applies them once.
      if (_limits_pending && (event->type() == QEvent::Show || dynamic_cast<StackLayer*>(parentWidget()))) {
        _limits_pending = false;
        _apply_limits();
      }
      return PanelWidget::event(event);
    default:
      return PanelWidget::event(event);
  }
}

}  // namespace skivra
