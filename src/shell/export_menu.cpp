/*
 * Runs the export dialog, where the chosen options live in one shared ImageExportData and the
 * widgets only mirror it. A user's edit goes through _change(), which records an undo step that
 * calls the option's setter; the changed signal then leads to update_controls(), which writes the
 * options back to the widgets. Undo and redo take the same path through the setters. While the
 * dialog is visible, an application-wide event filter catches the undo keys for this history.
 * Raster previews are rendered only while the dialog is shown, so showEvent() makes the first one.
 */
#include "shell/export_menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/dropdown.h"
#include "gui/widgets/number_edit.h"
#include "model/element_root.h"
#include "shell/clipboard_utils.h"
#include "shell/file_utils.h"
#include "shell/image_export_data.h"
#include "shell/preview_rect.h"

namespace skivra {

namespace {

constexpr int PREVIEW_SIDE = 200;
// These strings are both the dropdown's entries and the values handed to set_format(), and they
// serve as file extensions in the title.
constexpr const char* FORMATS[] = {"svg", "png", "jpg", "jpeg", "webp"};

// Halves away from zero.
double round_half_away(double x) { return std::round(x); }

QLabel* make_label(const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text));
  // Plain text keeps a file name that contains markup characters from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The layout gives the widgets to the row as their parent, so deleting the row deletes them.
QWidget* make_row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(6));
  for (QWidget* w : widgets) layout->addWidget(w);
  return row;
}

NumberEdit* make_number_edit(double min, double max) {
  auto* edit = new NumberEdit;
  edit->set_min_value(min);
  edit->set_max_value(max);
  edit->set_allow_lower(false);
  edit->set_allow_higher(false);
  edit->setMinimumWidth(ui_round(72));
  return edit;
}

// Null when there is no GUI or no save data, so callers have to check the result.
std::shared_ptr<TabData> active_tab() {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = gui ? gui->configs().savedata() : nullptr;
  return data ? data->get_active_tab() : nullptr;
}

}  // namespace

// For "webp" with lossy off, the group, the lossless box and the size fields show but the quality
// row does not. For "svg" only the size label shows, and an unknown format shows nothing.
ExportMenu::Rows ExportMenu::rows_for(const std::string& format, bool lossy) {
  Rows rows;
  const bool jpeg = format == "jpg" || format == "jpeg";
  rows.quality_group = jpeg || format == "webp";
  rows.quality = jpeg || (format == "webp" && lossy);
  rows.lossless = format == "webp";
  rows.size_fields = format == "png" || jpeg || format == "webp";
  rows.size_label = format == "svg";
  return rows;
}

std::string ExportMenu::get_dimensions_text(DVec2 dimensions, bool whole) {
  const int decimals = whole ? 0 : 2;
  return Utils::num_simple(dimensions.x, decimals) + "\u00d7" + Utils::num_simple(dimensions.y, decimals);
}

// With the limit at 512, 1024×256 gives a factor of 0.5 and 512×128, and a small 16×16 grows to
// 512×512. For 2000×1 the shorter side would round to 0 and is raised to 1.
DVec2 ExportMenu::preview_limit(DVec2 dimensions) {
  const double longer = std::max(dimensions.x, dimensions.y);
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes,
  // before the division.
  if (!(longer > 0) || !std::isfinite(longer)) return {1, 1};
  const double factor = PreviewRect::MAX_IMAGE_DIMENSION / longer;
  return {std::max(1.0, std::round(dimensions.x * factor)), std::max(1.0, std::round(dimensions.y * factor))};
}

ExportMenu::ExportMenu(State& state, QWidget* parent)
    : DialogPanel(parent), _state(state), _export_data(std::make_shared<ImageExportData>()) {
  setObjectName("export_menu");
  title_label()->setText(QString::fromStdString(skivra::tr("Export Configuration")));
  message_label()->hide();
  // Read once when the dialog is built. Without a root element the default value stays, and the
  // labels, bounds and fields below work from that.
  if (state.root_element) _dimensions = {state.root_element->width, state.root_element->height};

  _file_title = make_label("");
  _file_title->setObjectName("export_file_title");
  _file_title->setAlignment(Qt::AlignCenter);
  parts()->addWidget(_file_title);

  _preview = new PreviewRect;
  _preview->setObjectName("export_preview");
  _preview->setFixedSize(ui_round(PREVIEW_SIDE), ui_round(PREVIEW_SIDE));
  _info = make_label("\u24d8");
  _info->setObjectName("export_info_mark");
  _info->setToolTip(QString::fromStdString(fill_placeholder(skivra::tr("Preview image size is limited to {dimensions}"),
                                                           "dimensions",
                                                           get_dimensions_text(preview_limit(_dimensions), true))));
  auto* preview_row = new QWidget;
  auto* preview_layout = new QHBoxLayout(preview_row);
  preview_layout->setContentsMargins(0, 0, 0, 0);
  preview_layout->addStretch(1);
  preview_layout->addWidget(_preview);
  preview_layout->addWidget(_info, 0, Qt::AlignTop);
  preview_layout->addStretch(1);
  parts()->addWidget(preview_row);

  _dimensions_label =
      make_label(skivra::tr("Dimensions") + ": " + get_dimensions_text(_dimensions));
  _dimensions_label->setObjectName("export_dimensions");
  parts()->addWidget(_dimensions_label);

  _format = new Dropdown;
  _format->setObjectName("export_format");
  std::vector<FieldValue> values;
  for (const char* f : FORMATS) values.emplace_back(std::string(f));
  _format->set_values(values);
  _format->set_value(std::string("svg"), false);
  parts()->addWidget(make_row({make_label(skivra::tr("Format") + ":"), _format}));

  _lossless = new QCheckBox(QString::fromStdString(skivra::tr("Lossless")));
  _lossless->setObjectName("export_lossless");
  _quality = make_number_edit(0, 100);
  _quality->setObjectName("export_quality");
  _quality_row = make_row({make_label(skivra::tr("Quality") + ":"), _quality});
  _quality_group = new QWidget;
  auto* group_layout = new QVBoxLayout(_quality_group);
  group_layout->setContentsMargins(0, 0, 0, 0);
  group_layout->addWidget(_lossless);
  group_layout->addWidget(_quality_row);
  parts()->addWidget(_quality_group);

  // The bounds depend on the document's size, so the scale field gets its range here and
  // _on_side_typed() asks for the same bounds again.
  const auto [min_scale, max_scale] = ImageExportData::scale_bounds(_dimensions.x, _dimensions.y);
  _scale = make_number_edit(min_scale, max_scale);
  _scale->setObjectName("export_scale");
  _width = make_number_edit(1, ImageExportData::MAX_SIDE);
  _width->setObjectName("export_width");
  _height = make_number_edit(1, ImageExportData::MAX_SIDE);
  _height->setObjectName("export_height");
  _size_row = new QWidget;
  auto* size_layout = new QVBoxLayout(_size_row);
  size_layout->setContentsMargins(0, 0, 0, 0);
  size_layout->addWidget(make_row({make_label(skivra::tr("Scale")), _scale}));
  size_layout->addWidget(make_row({make_label(skivra::tr("Width") + ":"), _width, make_label(skivra::tr("Height") + ":"), _height}));
  parts()->addWidget(_size_row);

  const std::string text = state.get_export_text();
  // The byte count of the SVG text, taken once here; update_controls() shows or hides this label
  // but does not recompute it.
  _size_label = make_label(skivra::tr("Size") + ": " +
                           QLocale().formattedDataSize(static_cast<qint64>(text.size())).toStdString());
  _size_label->setObjectName("export_size");
  parts()->addWidget(_size_label);

  // The scale starts inside its bounds.
  const double start = std::clamp(_export_data->upscale_amount(), min_scale, std::max(min_scale, max_scale));
  // Set before any signal is connected, so this starting value does not become an undo step.
  _export_data->set_upscale_amount(start);
  _scale->set_value(start, false);

  _cancel = add_button(skivra::tr("Cancel"));
  _export = add_button(skivra::tr("Export"));
  _copy = add_button("");
  _copy->setObjectName("export_copy");
  _copy->setIcon(InterfaceIcons::get("Copy"));
  _copy->setToolTip(QString::fromStdString(skivra::tr("Copy")));
  QObject::connect(_cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
  QObject::connect(_export, &QPushButton::clicked, this, [this] { FileUtils::open_export_dialog(_export_data); });
  QObject::connect(_copy, &QPushButton::clicked, this, [this] { _copy_pressed(); });

  QObject::connect(_format, &Dropdown::value_changed, this, [this](const FieldValue& value) {
    // The dropdown's value is a variant; anything but a string is ignored.
    if (const auto* format = std::get_if<std::string>(&value))
      _change<const std::string&>("format", _export_data->format(), *format, &ImageExportData::set_format);
  });
  QObject::connect(_lossless, &QCheckBox::toggled, this, [this](bool checked) {
    if (_lossless->signalsBlocked()) return;
    // The box says lossless while the option stores lossy, so the value is inverted here and again
    // in update_controls().
    _change<bool>("lossy", _export_data->lossy(), !checked, &ImageExportData::set_lossy);
  });
  QObject::connect(_quality, &NumberEdit::value_changed, this, [this](double value) {
    // The field shows percent and the option stores a fraction, so 85 becomes 0.85.
    _change<double>("quality", _export_data->quality(), std::clamp(value / 100.0, 0.0, 1.0),
                    &ImageExportData::set_quality);
  });
  QObject::connect(_scale, &NumberEdit::value_changed, this, [this](double value) { _on_scale_typed(value); });
  QObject::connect(_width, &NumberEdit::value_changed, this, [this](double value) { _on_side_typed(value, true); });
  QObject::connect(_height, &NumberEdit::value_changed, this, [this](double value) { _on_side_typed(value, false); });

  // The options can outlive the dialog (a file dialog still holds them): the dialog stops listening when it goes.
  _changed = _export_data->changed.connect([this] { update_controls(); });
  // Nothing has changed yet to emit the signal, so the first fill is called directly.
  update_controls();
  give_focus(_export);
}

ExportMenu::~ExportMenu() {
  _changed.disconnect();
  // If the dialog is destroyed while visible, the hide comes from the base destructor, when this
  // class's hideEvent() can no longer run. The filter is therefore removed here too.
  if (_filtering) qApp->removeEventFilter(this);
}

// Turns one edit into one undo step. The options are not written directly: the new value reaches
// them through the action's do method, and an undo calls the same setter with the old value. T may
// be a reference, as it is for the format.
template <class T>
void ExportMenu::_change(const char* name, T old_value, T new_value, void (ImageExportData::*setter)(T)) {
  using Value = std::decay_t<T>;
  // Copies are needed because old_value can refer to the option's own field, which the setter
  // overwrites, and because the lambdas outlive this call.
  Value old_copy = old_value, new_copy = new_value;
  // An unchanged value leaves no empty step in the history.
  if (old_copy == new_copy) return;
  // The history holds the options weakly, so its steps do not keep them alive; once they are gone
  // a step does nothing.
  std::weak_ptr<ImageExportData> data = _export_data;
  undo_redo.create_action(name);
  undo_redo.add_do_method([data, setter, new_copy] {
    if (auto d = data.lock()) ((*d).*setter)(new_copy);
  });
  undo_redo.add_undo_method([data, setter, old_copy] {
    if (auto d = data.lock()) ((*d).*setter)(old_copy);
  });
  undo_redo.commit_action();
}

void ExportMenu::_on_scale_typed(double value) {
  if (value == _export_data->upscale_amount()) return;
  _change<double>("upscale_amount", _export_data->upscale_amount(), value, &ImageExportData::set_upscale_amount);
}

// Width and height are both views of the single scale, so a typed side is turned into a scale. For
// a 16×10 document, a typed width of 40 gives 2.5, which makes the height 25.
void ExportMenu::_on_side_typed(double value, bool is_width) {
  const double side = is_width ? _dimensions.x : _dimensions.y;
  // Rejects zero, negative and NaN sides before the division below.
  if (!(side > 0)) return;
  // Compared as whole pixels: at scale 2 a 16 wide document shows 32, and typing 32 again must not
  // record a step with a slightly different scale.
  if (round_half_away(side * _export_data->upscale_amount()) == round_half_away(value)) {
    update_controls();
    return;
  }
  // A typed size is held to the same bounds as the scale.
  const auto [min_scale, max_scale] = ImageExportData::scale_bounds(_dimensions.x, _dimensions.y);
  const double scale = std::clamp(value / side, min_scale, std::max(min_scale, max_scale));
  if (scale == _export_data->upscale_amount()) {
    // No option changes on this path, so no signal would refresh the field. The direct call
    // replaces a typed size beyond the bounds with the real one.
    update_controls();
    return;
  }
  _change<double>("upscale_amount", _export_data->upscale_amount(), scale, &ImageExportData::set_upscale_amount);
}

void ExportMenu::update_controls() {
  const ImageExportData& data = *_export_data;
  const Rows rows = rows_for(data.format(), data.lossy());
  _quality_group->setVisible(rows.quality_group);
  _quality_row->setVisible(rows.quality);
  _lossless->setVisible(rows.lossless);
  _size_row->setVisible(rows.size_fields);
  _size_label->setVisible(rows.size_label);

  // Without an active tab the title keeps its previous text.
  if (auto tab = active_tab()) {
    if (!tab->svg_file_path().empty()) {
      // The stem drops the old extension, so logo.svg exported as png is titled logo.png.
      const std::string stem = std::filesystem::path(tab->svg_file_path()).stem().string();
      _file_title->setText(QString::fromStdString(stem + "." + data.format()));
      // Resets the subtle colour that the branch below may have set on an earlier refresh.
      _file_title->setPalette(palette());
    } else {
      _file_title->setText(QString::fromStdString(tab->presented_name()));
      QPalette subtle = _file_title->palette();
      const Color c = ThemeUtils::common_subtle_text_color;
      subtle.setColor(QPalette::WindowText, QColor::fromRgbF(c.r, c.g, c.b, c.a));
      _file_title->setPalette(subtle);
    }
  }

  if (data.format() == "svg") {
    _preview->setup_svg(_state.get_export_text(), _dimensions);
  } else {
    // Skipped while hidden, as in the constructor's call; showEvent() renders the preview once the
    // dialog appears.
    if (isVisible()) _preview->setup_image(data, _state);
    const double scale = data.upscale_amount();
    // The size in whole pixels: 12.5 wide at scale 1 is shown as 13.
    const double w = round_half_away(_dimensions.x * scale), h = round_half_away(_dimensions.y * scale);
    const double current = _scale->get_value();
    const bool width_matches = round_half_away(_dimensions.x * current) == _width->get_value();
    const bool height_matches = round_half_away(_dimensions.y * current) == _height->get_value();
    _width->set_value(w, false);
    _height->set_value(h, false);
    if (!width_matches && !height_matches) _scale->set_value(scale, false);
    _quality->set_value(data.quality() * 100.0, false);
    // A checkbox emits toggled for changes made in code too. Blocking it keeps this refresh from
    // running the handler meant for the user's clicks.
    _lossless->blockSignals(true);
    _lossless->setChecked(!data.lossy());
    _lossless->blockSignals(false);
  }
  _format->set_value(data.format(), false);
  // The mark appears only when the output's longer side exceeds the preview limit. With a limit of
  // 512, a 300×200 document at scale 2 reaches 600 and shows it, while 256×256 at scale 2 reaches
  // exactly 512 and does not.
  _info->setVisible(data.format() != "svg" &&
                    round_half_away(data.upscale_amount() * std::max(_dimensions.x, _dimensions.y)) >
                        PreviewRect::MAX_IMAGE_DIMENSION);
  // Whether an image can be copied depends on the format, so this is checked again on each
  // refresh.
  const bool copy_ok = ClipboardUtils::is_supported(data.format());
  set_button_enabled(_copy, copy_ok);
}

void ExportMenu::_copy_pressed() {
  // The callback may run after the dialog has been closed, so it holds a guarded pointer and shows
  // no alert once the dialog is gone.
  QPointer<ExportMenu> self(this);
  ClipboardUtils::copy_image(*_export_data, _state, [self](const ClipboardUtils::ClipboardError& result) {
    if (result.type == ClipboardUtils::ErrorType::Ok || !self) return;
    HandlerGUI* gui = HandlerGUI::get();
    if (!gui) return;
    auto* alert = new AlertDialog;
    gui->add_dialog(alert);
    alert->setup(result.message);
  });
}

void ExportMenu::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // The flag pairs each install with one removal, even if show events repeat.
  if (!_filtering) {
    qApp->installEventFilter(this);
    _filtering = true;
  }
  // update_controls() skips raster previews while hidden, so a format chosen before this show
  // still needs its image.
  if (_export_data->format() != "svg") _preview->setup_image(*_export_data, _state);
}

void ExportMenu::hideEvent(QHideEvent* event) {
  DialogPanel::hideEvent(event);
  if (_filtering) {
    qApp->removeEventFilter(this);
    _filtering = false;
  }
}

// While the dialog shows, the undo keys step through its own history and never reach the document's.
bool ExportMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    if (auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event))) {
      // Redo is tested first and rules out undo, so a key that matches both moves the history one
      // way only.
      const bool redo = ShortcutUtils::is_action_pressed(*input, "ui_redo");
      const bool undo = !redo && ShortcutUtils::is_action_pressed(*input, "ui_undo");
      if (redo || undo) {
        // Qt sends a ShortcutOverride before the KeyPress. Both are consumed, but only the
        // KeyPress moves the history, so one press is one step.
        if (event->type() == QEvent::KeyPress) {
          if (redo && undo_redo.has_redo()) undo_redo.redo();
          if (undo && undo_redo.has_undo()) undo_redo.undo();
        }
        event->accept();
        // Consumed even when there is nothing to undo or redo. The filter sits on the application,
        // so the key does not reach a focused number field either.
        return true;
      }
    }
  }
  return DialogPanel::eventFilter(watched, event);
}

}  // namespace skivra
