/*
 * Lets the user choose a colour on two exchangeable pages, a searchable list of swatches and a
 * picker. The owner fills the public fields before the first show, since the picker and the list
 * are built from them then. Both pages store the choice in current_value: the picker announces
 * each change as not final, while a swatch click also hides the popup. Hiding leads to
 * _announce_final, which emits the final value once.
 */
#include "inspector/color/color_field_popup.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "base/action_map.h"
#include "base/translator.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/widgets/better_line_edit.h"
#include "inspector/color/color_swatch.h"
#include "inspector/color/good_color_picker.h"
#include "inspector/fields/attribute_field.h"
#include "model/color_parser.h"
#include "model/element_root.h"

namespace skivra {

namespace {
constexpr int SWATCHES_PER_ROW = 8;
// The list scrolls beyond this height (interface units).
constexpr double LIST_MAX_HEIGHT = 320.0;
constexpr double LIST_MIN_HEIGHT = 80.0;

// The swatch list's scroll area asks for the list's whole width beside its scroll bar, so a
// row of swatches is never cut, and for the list's height up to a limit.
class SwatchScroll : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  void set_list(QWidget* list) {
    setWidget(list);
    list->installEventFilter(this);
  }
  QSize sizeHint() const override {
    const QSize list = widget() ? widget()->sizeHint() : QSize();
    // With no list set, the invalid height of -1 is raised to the minimum. Where ui_round gives 80
    // and 320, a list 500 high asks for 320.
    return {_width(list), std::clamp(list.height(), ui_round(LIST_MIN_HEIGHT), ui_round(LIST_MAX_HEIGHT))};
  }
  QSize minimumSizeHint() const override {
    const QSize list = widget() ? widget()->minimumSizeHint() : QSize();
    return {_width(list), ui_round(LIST_MIN_HEIGHT)};
  }

protected:
  // Swatches come and go (and are shown a moment after they are made): the list's new size
  // goes up to the popup.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // updateGeometry makes the enclosing layout ask for sizeHint again; without it the area would
    // keep the height of the earlier list. The event still goes on to QScrollArea, which handles
    // it too.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

private:
  // The scroll bar's width is counted even while the bar is hidden, so a bar that appears later
  // does not cut the last column.
  int _width(QSize list) const { return list.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }
};
}  // namespace

ColorFieldPopup::ColorFieldPopup(QWidget* parent) : PanelWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  _palette_page = new QWidget(this);
  auto* page_layout = new QVBoxLayout(_palette_page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_palette_page);
  _search = new BetterLineEdit(_palette_page);
  page_layout->addWidget(_search);
  auto* scroll = new SwatchScroll(_palette_page);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  _list = new QWidget;
  _list_layout = new QVBoxLayout(_list);
  _list_layout->setContentsMargins(0, 0, 0, 0);
  scroll->set_list(_list);
  page_layout->addWidget(scroll);
  _mode_button = new QPushButton(this);
  layout->addWidget(_mode_button);
  connect(_mode_button, &QPushButton::clicked, this, [this] { toggle_mode(); });
  connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) { update_palettes(text.toStdString()); });
  connect(_search, &BetterLineEdit::text_change_canceled, this,
          [this] { update_palettes(_search->text().toStdString()); });
}

ColorFieldPopup::~ColorFieldPopup() {
  // A popup destroyed while shown does not reach its own hideEvent, as this override is gone when
  // the base class hides the widget.
  if (_watching_keys) qApp->removeEventFilter(this);
}

bool ColorFieldPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isVisible()) {
    if (auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event))) {
      if (ActionMap::main().is_action_pressed(*input, "find")) {
        _search->setFocus(Qt::ShortcutFocusReason);
        return true;
      }
    }
  }
  return PanelWidget::eventFilter(watched, event);
}

void ColorFieldPopup::showEvent(QShowEvent* event) {
  if (!_built) {
    _built = true;
    _picker = new GoodColorPicker(save_data, false, this);
    // UNINTERESTING still enables the currentColor keyword in the picker, though the palette list
    // offers its swatch only for INTERESTING.
    _picker->set_keywords(is_none_keyword_available,
                          current_color_availability != CurrentColorAvailability::UNAVAILABLE);
    _picker->update_keyword_button();
    _picker->setup_color(current_value, effective_color);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, _picker);
    // Connected after setup_color, so nothing emitted during the setup counts as a choice.
    connect(_picker, &GoodColorPicker::color_changed, this, &ColorFieldPopup::_pick_color);
    update_palettes();
    _show_mode();
  }
  if (!_watching_keys) {
    qApp->installEventFilter(this);
    _watching_keys = true;
  }
  PanelWidget::showEvent(event);
}

void ColorFieldPopup::hideEvent(QHideEvent* event) {
  PanelWidget::hideEvent(event);
  if (_watching_keys) {
    qApp->removeEventFilter(this);
    _watching_keys = false;
  }
  _announce_final();
}

void ColorFieldPopup::_announce_final() {
  // The flag is never cleared, so one popup object gives one final value in its lifetime. It is
  // set before the signal, so a receiver that hides the popup starts no second announcement.
  if (_announced) return;
  _announced = true;
  Q_EMIT color_picked(to_qstring(current_value), true);
}

void ColorFieldPopup::toggle_mode() {
  palette_mode = !palette_mode;
  // Picker changes leave the disabled swatch out of date. The rebuild waits until the list is
  // shown again, which spares one for each step of a drag.
  if (palette_mode && _palettes_pending_update) {
    _palettes_pending_update = false;
    update_palettes(_search->text().toStdString());
  }
  _show_mode();
}

void ColorFieldPopup::_show_mode() {
  _palette_page->setVisible(palette_mode);
  if (_picker) _picker->setVisible(!palette_mode);
  _mode_button->setText(to_qstring(skivra::tr(palette_mode ? "Palettes" : "Color Picker")));
}

void ColorFieldPopup::_pick_color(const QString& color) {
  current_value = color.toStdString();
  _palettes_pending_update = true;
  Q_EMIT color_picked(color, false);
}

void ColorFieldPopup::choose(const std::string& color) {
  // The value must be stored before hide(), which announces it through hideEvent. The call after
  // that serves a popup that was not visible and so gets no hide event; otherwise _announced turns
  // it into nothing.
  current_value = color;
  hide();
  _announce_final();
}

void ColorFieldPopup::update_palettes(const std::string& search_text) {
  _search->setPlaceholderText(to_qstring(skivra::tr("Search color")));
  _swatches.clear();
  // takeAt hands the item to the caller, who must delete it; the stretch at the end has no widget.
  while (QLayoutItem* item = _list_layout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  ColorPaletteList::Options options;
  options.show_url = show_url;
  options.is_none_keyword_available = is_none_keyword_available;
  options.current_color_availability = current_color_availability;
  // The lock keeps the document alive during the build; an expired root gives null, and no
  // gradients are listed.
  auto doc = root.lock();
  const auto groups = ColorPaletteList::build(options, doc.get(), save_data, search_text);
  for (const auto& group : groups) {
    auto* box = new QWidget;
    auto* box_layout = new QVBoxLayout(box);
    box_layout->setContentsMargins(0, 0, 0, 0);
    if (!group.title.empty()) {
      auto* title = new QLabel(to_qstring(group.title));
      QFont font = title->font();
      font.setPixelSize(ui_round(15));
      title->setFont(font);
      title->setAlignment(Qt::AlignHCenter);
      box_layout->addWidget(title);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(ui_round(3));
    for (size_t i = 0; i < group.colors.size(); ++i) {
      auto* swatch = new ColorSwatch;
      swatch->color = group.colors[i];
      swatch->color_name = group.color_names[i];
      swatch->current_color = current_color;
      swatch->root = root;
      // The entry equal to the current value cannot be chosen again. A bare "ff0000" is compared
      // as "#ff0000"; an empty current value disables nothing.
      const bool same = !current_value.empty() &&
                        ColorParser::are_colors_same(ColorParser::add_hash_if_hex(swatch->color), current_value);
      swatch->setEnabled(!same);
      if (same) swatch->setCursor(Qt::ArrowCursor);
      const std::string color = swatch->color;
      connect(swatch, &QAbstractButton::clicked, this, [this, color] { choose(color); });
      // Entry 10 lands in row 10 / 8 = 1, column 10 % 8 = 2.
      grid->addWidget(swatch, static_cast<int>(i) / SWATCHES_PER_ROW, static_cast<int>(i) % SWATCHES_PER_ROW);
      _swatches.push_back(swatch);
    }
    box_layout->addLayout(grid);
    _list_layout->addWidget(box);
  }
  _list_layout->addStretch();
}

}  // namespace skivra
