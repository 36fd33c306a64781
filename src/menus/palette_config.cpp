/*
 * Shows one palette of the save data as a row: a title that can be renamed, a warning icon, a
 * swatch per colour and a plus button. Edits go to the Palette or SaveData, and the palette's
 * layout_changed signal makes the row rebuild its swatches. Changes to the list of palettes are
 * passed on through the row's own layout_changed. During a drag, _can_drop() records the insertion
 * index in _proposed_drop_idx and _drop() uses it. _currently_edited_idx carries a new colour's
 * index across a rebuild, so that its popup can open afterwards.
 */
#include "gui/widgets/qt_text.h"
#include "menus/palette_config.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "inspector/color/color_swatch.h"
#include "inspector/frames/flow_layout.h"
#include "menus/color_swatch_config.h"
#include "menus/configure_color_popup.h"
#include "shell/file_utils.h"

namespace skivra {

namespace {


// Without a colour the widget goes back to its inherited palette. Otherwise only the active and
// inactive groups are set, so a disabled widget keeps its usual text colour.
void set_text_colors(QWidget* w, std::optional<QColor> color) {
  if (!color) {
    w->setPalette(QPalette());
    return;
  }
  QPalette p = w->palette();
  for (auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
    p.setColor(QPalette::Active, role, *color);
    p.setColor(QPalette::Inactive, role, *color);
  }
  w->setPalette(p);
}

QColor qc(Color c) { return StyleBoxPainter::to_qcolor(c); }

// Hides the widget now and deletes it later, because a rebuild can be started from a signal of the
// very widget it replaces. The QPointer turns null if the widget is destroyed before then, for
// example with its parent, and deleting null does nothing.
void free_at_end_of_frame(QWidget* w) {
  if (!w) return;
  w->hide();
  frame_loop().call_deferred([doomed = QPointer<QWidget>(w)] { delete doomed.data(); });
}

}  // namespace

// Removes spaces, tabs and line breaks at both ends and keeps those inside. A string of blanks
// alone becomes empty.
std::string PaletteConfig::strip_blanks(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

// Slashes go first, since removing them can bring two dots together: "a/../b" becomes "a..b" and
// then "ab". The search starts over after each removal until no pair is left. The result may be
// empty.
std::string PaletteConfig::file_name_for_title(const std::string& title) {
  std::string out;
  for (char c : title)
    if (c != '/' && c != '\\') out += c;
  for (std::size_t pos = out.find(".."); pos != std::string::npos; pos = out.find(".."))
    out.erase(pos, 2);
  return strip_blanks(out);
}

// Counts the swatches that come before pos in reading order and stops at the first that does not.
// A swatch counts if its row ends above pos, or if pos is in its row and right of its centre. With
// 22 wide swatches at x 0, 26 and 52, a pointer at x 40 in their row has passed the centres 11 and
// 37 but not 63, which gives 2.
int PaletteConfig::proposed_drop_index(const std::vector<QRect>& swatch_rects, int v_separation, QPoint pos) {
  int idx = 0;
  const double half = v_separation / 2.0;
  for (const QRect& r : swatch_rects) {
    const double top = r.top() - half, bottom = r.top() + r.height() + half;
    const double centre = r.left() + r.width() / 2.0;
    const bool counts = bottom < pos.y() || (top < pos.y() && pos.y() < bottom && centre < pos.x());
    if (!counts) break;
    ++idx;
  }
  return idx;
}

PaletteConfig::PaletteConfig(HandlerGUI& gui, QWidget* parent) : QWidget(parent), _gui(gui) {
  setObjectName("palette_config");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(ui_round(4), ui_round(4), ui_round(4), ui_round(4));
  auto* top = new QHBoxLayout;
  _title = new QPushButton;
  _title->setObjectName("palette_title");
  _title->setFocusPolicy(Qt::NoFocus);
  _title->setCursor(Qt::PointingHandCursor);
  set_theme_variation(_title, "FlatButton");
  top->addWidget(_title);
  _name_edit = new BetterLineEdit;
  _name_edit->setObjectName("palette_name_edit");
  _name_edit->hide();
  top->addWidget(_name_edit);
  _warning = new QLabel;
  _warning->setObjectName("palette_warning");
  _warning->setPixmap(InterfaceIcons::get("Warning").pixmap(ui_round(16), ui_round(16)));
  _warning->hide();
  top->addWidget(_warning);
  top->addStretch(1);
  layout->addLayout(top);
  _swatches = new QWidget;
  _swatches->setObjectName("swatch_container");
  new FlowLayout(_swatches);
  layout->addWidget(_swatches);

  connect(_title, &QPushButton::clicked, this, [this] { open_title_menu(); });
  connect(_name_edit, &BetterLineEdit::text_submitted, this, [this](const QString& t) { _on_rename_submitted(t); });
  connect(_name_edit, &BetterLineEdit::text_change_canceled, this, [this] { _end_rename(); });
  connect(_name_edit, &QLineEdit::textChanged, this, [this](const QString& t) { _color_rename_feedback(t); });

  DragManager& drag = _gui.drag_manager();
  DragManager::Target target;
  target.can_drop = [this](QPoint pos, const DragData& data) { return _can_drop(pos, data.payload); };
  target.drop = [this](QPoint, const DragData& data) { _drop(data.payload); };
  target.leave = [this] { _clear_proposal(); };
  drag.add_target(this, std::move(target));
  // Runs for any drag that ends, wherever it was dropped, so that no marker or faded swatch stays
  // behind. The connection is kept so that the destructor can cut it early.
  _qt_connections.push_back(connect(&drag, &DragManager::drag_ended, this, [this](bool) {
    for (ColorSwatchConfig* s : _swatch_list) {
      s->proposed_drop_data.reset();
      s->dragged = false;
      s->update();
    }
    _proposed_drop_idx = -1;
  }));
  _connections += _gui.configs().language_changed.connect([this] { _update_title(); });
}

PaletteConfig::~PaletteConfig() {
  // The swatches go after this body; a drag they end must not reach this row.
  for (const auto& c : _qt_connections) disconnect(c);
  // The drag manager holds callbacks that use this row and its swatches, so they are withdrawn
  // while both still exist.
  _gui.drag_manager().remove_target(this);
  for (ColorSwatchConfig* s : _swatch_list) _gui.drag_manager().remove_source(s);
}

// The pointer is dereferenced unchecked: the row needs loaded save data for as long as it is used.
SaveData& PaletteConfig::_data() const { return *_gui.configs().savedata(); }

// The palette must not be null, since its signal is connected at once. The first build is done by
// hand because the signal reports only later changes.
void PaletteConfig::assign_palette(std::shared_ptr<Palette> new_palette) {
  _palette = std::move(new_palette);
  _connections += _palette->layout_changed.connect([this] {
    _rebuild_colors();
    _update_warnings();
  });
  _rebuild_colors();
  _update_warnings();
}

// Compares pointers rather than titles, so palettes with equal names are told apart. Returns -1 if
// the save data does not hold this palette; callers then do nothing.
int PaletteConfig::find_palette_index() const {
  const auto& list = _data().get_palettes();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == _palette) return static_cast<int>(i);
  return -1;
}

void PaletteConfig::_update_title() {
  if (!_palette) return;
  const std::string& title = _palette->get_title();
  _title->setText(to_qstring(title.empty() ? skivra::tr("Unnamed") : title));
  // An empty title is tested first, so an unnamed palette gets the subtle colour and not the error
  // colour.
  if (title.empty()) {
    set_text_colors(_title, qc(ThemeUtils::common_subtle_text_color));
  } else if (!_data().is_palette_valid(*_palette)) {
    set_text_colors(_title, qc(_data().get_color(SaveData::BASIC_COLOR_ERROR)));
  } else {
    set_text_colors(_title, std::nullopt);
  }
}

// Gives at most one line about the title and one about equal colours, joined by a line break. An
// empty result is what hides the warning icon.
std::string PaletteConfig::warnings_text() const {
  if (!_palette) return "";
  std::vector<std::string> lines;
  if (_palette->get_title().empty()) {
    lines.push_back(skivra::tr("Unnamed palettes won't be shown."));
  } else if (!_data().is_palette_valid(*_palette)) {
    lines.push_back(skivra::tr("Multiple palettes can't have the same name."));
  }
  if (!_palette->has_unique_definitions()) lines.push_back(skivra::tr("This palette has identically defined colors."));
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

void PaletteConfig::_update_warnings() {
  const std::string text = warnings_text();
  _warning->setVisible(!text.empty());
  _warning->setToolTip(to_qstring(text));
}

// Throws away the swatches and the plus button and builds them anew from the palette. The plus
// button is remade as well so that it is again added last, behind the colours. Without a palette
// the row ends up empty.
void PaletteConfig::_rebuild_colors() {
  for (ColorSwatchConfig* s : _swatch_list) {
    _swatches->layout()->removeWidget(s);
    free_at_end_of_frame(s);
  }
  _swatch_list.clear();
  if (_plus) {
    _swatches->layout()->removeWidget(_plus);
    free_at_end_of_frame(_plus);
    _plus = nullptr;
  }
  _update_title();
  if (!_palette) return;
  DragManager& drag = _gui.drag_manager();
  for (int i = 0; i < _palette->get_color_count(); ++i) {
    auto* swatch = new ColorSwatchConfig(_swatches);
    swatch->palette = _palette;
    swatch->idx = i;
    _swatches->layout()->addWidget(swatch);
    _swatch_list.push_back(swatch);
    // The index is fixed when the swatch is made; it stays right because a change of the palette's
    // layout replaces the swatches.
    connect(swatch, &QAbstractButton::clicked, this, [this, i] { open_color_popup(i); });
    // Called when a drag is about to start; returning nullopt refuses it. Otherwise it sets the
    // preview, fades the swatch and hands over the palette and index, from which _drop() later
    // fetches the colour.
    drag.add_source(swatch, [this, swatch](QPoint) -> std::optional<DragData> {
      if (!_palette || swatch->idx >= _palette->get_color_count()) return std::nullopt;
      auto* preview = new ColorSwatch;
      preview->color = _palette->get_color(swatch->idx);
      preview->color_name = _palette->get_color_name(swatch->idx);
      preview->setWindowOpacity(0.85);
      preview->resize(swatch->size());
      _gui.drag_manager().set_drag_preview(preview);
      swatch->dragged = true;
      swatch->update();
      return DragData{ColorSwatchConfig::DRAG_KIND, ColorSwatchConfig::DragData{_palette, swatch->idx}};
    });
  }
  _plus = new QPushButton(InterfaceIcons::get("Plus"), QString(), _swatches);
  _plus->setObjectName("plus_swatch");
  _plus->setFixedSize(ui_round(ColorSwatchConfig::SIZE), ui_round(ColorSwatchConfig::SIZE));
  _plus->setFocusPolicy(Qt::NoFocus);
  _plus->setCursor(Qt::PointingHandCursor);
  set_theme_variation(_plus, "Swatch");
  _swatches->layout()->addWidget(_plus);
  connect(_plus, &QPushButton::clicked, this, [this] { add_color(); });

  if (_currently_edited_idx >= 0 && _currently_edited_idx < static_cast<int>(_swatch_list.size())) {
    // Once the row is laid out and one more frame has passed, as if the swatch were pressed.
    const int idx = _currently_edited_idx;
    // Cleared before the popup is scheduled, so a further rebuild does not open it a second time.
    _currently_edited_idx = -1;
    frame_loop().next_frame([self = QPointer<PaletteConfig>(this), idx] {
      if (self) self->open_color_popup(idx);
    });
  }
}

void PaletteConfig::add_color() {
  if (!_palette) return;
  // Set before the palette changes, so that a rebuild triggered by the change already finds it.
  // With three colours, at 0 to 2, the new one is expected at 3.
  _currently_edited_idx = _palette->get_color_count();
  _palette->add_new_color();
  _update_warnings();
}

void PaletteConfig::open_color_popup(int idx) {
  if (!_palette || idx < 0 || idx >= static_cast<int>(_swatch_list.size())) return;
  ColorSwatchConfig* swatch = _swatch_list[idx];
  auto* popup = new ConfigureColorPopup(_gui.configs(), _palette, idx);
  // A rebuild may replace the swatch while the popup is open; the QPointer then turns null and the
  // repaint is skipped.
  QPointer<ColorSwatchConfig> target(swatch);
  connect(popup, &ConfigureColorPopup::color_edited, this, [this, target] {
    if (target) target->update();
    _update_warnings();
  });
  connect(popup, &ConfigureColorPopup::color_deletion_requested, this, [this, idx] {
    // Reset before the removal, so that the rebuild it causes does not open a popup for another
    // colour.
    _currently_edited_idx = -1;
    if (_palette) _palette->remove_color(idx);
    _update_warnings();
  });
  QWidget* window = _gui.window();
  // The swatch's rectangle is converted to window coordinates, which the popup is placed by.
  _gui.popup_under_rect_center(popup, QRectF(swatch->mapTo(window, QPoint(0, 0)), swatch->size()));
}

// Title menu.

void PaletteConfig::open_title_menu() {
  // The index is taken once and shared by the entries below, so it holds only while the list keeps
  // its order. It also decides the entries: the first palette has no "Move Up" and the last no
  // "Move Down".
  const int idx = find_palette_index();
  if (idx < 0) return;
  QPointer<PaletteConfig> self(this);
  SaveData* data = &_data();
  std::vector<QAbstractButton*> entries;
  entries.push_back(ContextPopup::create_button(skivra::tr("Rename"), [self] {
    if (self) self->start_rename();
  }));
  if (idx > 0)
    entries.push_back(ContextPopup::create_button(skivra::tr("Move Up"), [self, data, idx] {
      data->move_palette_up(idx);
      // The save data is changed first and the row tested afterwards, since it may be gone by
      // then.
      if (self) Q_EMIT self->layout_changed();
    }, false, InterfaceIcons::get("MoveUp")));
  if (idx < data->get_palette_count() - 1)
    entries.push_back(ContextPopup::create_button(skivra::tr("Move Down"), [self, data, idx] {
      data->move_palette_down(idx);
      if (self) Q_EMIT self->layout_changed();
    }, false, InterfaceIcons::get("MoveDown")));
  entries.push_back(ContextPopup::create_button(skivra::tr("Apply Preset"), [self] {
    if (self) self->open_preset_menu();
  }));
  entries.push_back(ContextPopup::create_button(skivra::tr("Delete"), [self, data, idx] {
    data->delete_palette(idx);
    if (self) Q_EMIT self->layout_changed();
  }, false, InterfaceIcons::get("Delete")));
  // Equals the number of entries before the two XML ones: 3 for a single palette, 5 for one with
  // neighbours on both sides.
  const int separator = static_cast<int>(entries.size());
  // Both act on the palette found when the menu opened.
  std::shared_ptr<Palette> palette = data->get_palette(idx);
  // The captured shared pointer keeps the palette alive even if it leaves the save data while the
  // menu is open.
  entries.push_back(ContextPopup::create_button(skivra::tr("Copy as XML"), [palette] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(to_qstring(palette->to_text()));
  }, false, InterfaceIcons::get("Copy")));
  entries.push_back(ContextPopup::create_button(skivra::tr("Save as XML"), [palette] {
    FileUtils::open_xml_export_dialog(palette->to_text(), file_name_for_title(palette->get_title()));
  }, false, InterfaceIcons::get("Export")));
  auto* popup = new ContextPopup;
  popup->setObjectName("palette_title_menu");
  popup->setup(entries, true, -1, -1, {separator});
  QWidget* window = _gui.window();
  _gui.popup_under_rect_center(popup, QRectF(_title->mapTo(window, QPoint(0, 0)), _title->size()));
}

void PaletteConfig::copy_as_xml() {
  if (_palette)
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(to_qstring(_palette->to_text()));
}

void PaletteConfig::save_as_xml() {
  if (_palette) FileUtils::open_xml_export_dialog(_palette->to_text(), file_name_for_title(_palette->get_title()));
}

void PaletteConfig::open_preset_menu() {
  const int idx = find_palette_index();
  if (idx < 0) return;
  SaveData* data = &_data();
  std::vector<QAbstractButton*> entries;
  const std::pair<const char*, Palette::Preset> presets[] = {
      {"Pure", Palette::PURE}, {"Grayscale", Palette::GRAYSCALE}, {"Empty", Palette::EMPTY}};
  for (const auto& [name, preset] : presets) {
    entries.push_back(ContextPopup::create_button(
        name,
        [data, idx, preset = preset] {
          // The palette is looked up again at the click, and a missing one is skipped.
          if (auto p = data->get_palette(idx)) p->apply_preset(preset);
        },
        _palette->is_same_as_preset(preset)));
  }
  auto* popup = new ContextPopup;
  popup->setObjectName("palette_preset_menu");
  popup->setup(entries, true);
  QWidget* window = _gui.window();
  _gui.popup_under_rect_center(popup, QRectF(_title->mapTo(window, QPoint(0, 0)), _title->size()));
}

// Rename.

void PaletteConfig::start_rename() {
  if (!_palette) return;
  _title->hide();
  _name_edit->setText(to_qstring(_palette->get_title()));
  _name_edit->show();
  _name_edit->setFocus(Qt::OtherFocusReason);
  _name_edit->end(false);
  // Called by hand because setText() above ran while the field was hidden, when the feedback does
  // nothing.
  _color_rename_feedback(_name_edit->text());
}

void PaletteConfig::_color_rename_feedback(const QString& text) {
  if (!_palette || _name_edit->isHidden()) return;
  const std::string t = text.toStdString();
  const SaveData& data = _data();
  // The unchanged title is already in use by this palette itself, so it is judged by the palette's
  // validity; any other text must be a title not yet used.
  const bool warning = t != _palette->get_title() ? !data.is_palette_title_unused(t) : !data.is_palette_valid(*_palette);
  set_text_colors(_name_edit, qc(data.get_validity_color(false, warning)));
}

void PaletteConfig::_on_rename_submitted(const QString& text) {
  const std::string name = strip_blanks(text.toStdString());
  const bool changed = _palette && name != _palette->get_title();
  // Editing ends in any case; an unchanged name then leaves the save data alone. A duplicate name
  // is not turned away here but shows up in the title colour and the warning.
  _end_rename();
  if (!changed) return;
  const int idx = find_palette_index();
  if (idx < 0) return;
  _data().rename_palette(idx, name);
  _update_title();
  _update_warnings();
  // Comes last because a listener may rebuild the list of rows.
  Q_EMIT layout_changed();
}

void PaletteConfig::_end_rename() {
  _name_edit->hide();
  _title->show();
}

// Dropping colours.

bool PaletteConfig::_can_drop(QPoint pos, const std::any& payload) {
  const auto* data = std::any_cast<ColorSwatchConfig::DragData>(&payload);
  const QPoint local = _swatches->mapFrom(this, pos);
  const QRect area = _swatches->rect().adjusted(-ui_round(6), -ui_round(6), ui_round(6), ui_round(6));
  if (!data || !area.contains(local)) {
    _clear_proposal();
    return false;
  }
  // A pointer in the margin is moved onto the nearest edge: with a width of 100, x 103 becomes 99.
  // The inner max keeps the upper bound at 0 or more, as std::clamp requires when the container is
  // empty.
  const QPoint clamped(std::clamp(local.x(), 0, std::max(0, _swatches->width() - 1)),
                       std::clamp(local.y(), 0, std::max(0, _swatches->height() - 1)));
  std::vector<QRect> rects;
  for (ColorSwatchConfig* s : _swatch_list) rects.push_back(s->geometry());
  _set_proposal(proposed_drop_index(rects, ui_round(4), clamped));
  if (data->palette != _palette) return true;
  // Within one palette, inserting a colour right before or right behind itself changes nothing:
  // colour 2 is refused at 2 and at 3.
  return _proposed_drop_idx != data->index && _proposed_drop_idx != data->index + 1;
}

// Every swatch gets the same proposal and works out for itself whether it borders the index. In an
// empty palette no swatch shows it, but index 0 is still kept for the drop.
void PaletteConfig::_set_proposal(int idx) {
  _proposed_drop_idx = idx;
  for (ColorSwatchConfig* s : _swatch_list) {
    s->proposed_drop_data = ColorSwatchConfig::DragData{_palette, idx};
    s->update();
  }
}

void PaletteConfig::_clear_proposal() {
  _proposed_drop_idx = -1;
  for (ColorSwatchConfig* s : _swatch_list) {
    s->proposed_drop_data.reset();
    s->update();
  }
}

// Takes the target from the last _can_drop() and not from a position, so a cleared proposal, -1,
// makes it do nothing.
void PaletteConfig::_drop(const std::any& payload) {
  const auto* data = std::any_cast<ColorSwatchConfig::DragData>(&payload);
  if (!data || !data->palette || !_palette || _proposed_drop_idx < 0) return;
  const int target = _proposed_drop_idx;
  _currently_edited_idx = -1;
  if (data->palette == _palette) {
    // The target counts positions with the dragged colour still in place: dropping colour 0 behind
    // colour 2 passes 3.
    _palette->move_color(data->index, target);
  } else {
    // Colour, name, source and index are copied out first, so the changes below do not depend on
    // the payload. The insertion goes to another palette, so the source index needs no correction
    // before the removal.
    const std::string color = data->palette->get_color(data->index);
    const std::string name = data->palette->get_color_name(data->index);
    std::shared_ptr<Palette> source = data->palette;
    const int from = data->index;
    _palette->insert_color(target, color, name);
    source->remove_color(from);
  }
}

}  // namespace skivra
