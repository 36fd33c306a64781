/*
 * Checks settings rows from the widget to the stored record and back. A table gives tab, key and
 * widget kind for each row, and the fixture compares what the widget shows with the stored value
 * and its default. The main test takes each row through showing, writing, refusing and resetting;
 * the order matters, since each stage starts from the value the one before it left. The other
 * tests cover the limits of single kinds and rows whose state the platform dictates while the
 * stored setting stays as it was.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QToolButton>

#include <cmath>

#include "gui/widgets/dropdown.h"
#include "gui/widgets/line_edit_button.h"
#include "gui/widgets/number_dropdown.h"
#include "inspector/color/color_edit.h"
#include "settings_fixture.h"

namespace skivra::testing {
namespace {

using Type = SettingFrame::Type;

// Every row of every page with the kind of widget it must be built as.
struct RowCase {
  const char* tab;
  const char* key;
  Type type;
  // Set for colour rows that keep transparency. It decides which colour the test writes and
  // whether the shown text is compared whole or cut to six digits.
  bool alpha = false;
};
// Rows of one tab stand together, so the loop below switches tabs only when the group changes. A
// colour row needs its alpha flag to match the real row, or the comparison of digits fails.
const RowCase ROWS[] = {
    {"formatting", "xml_keep_comments", Type::CHECKBOX},
    {"formatting", "xml_keep_unrecognized", Type::CHECKBOX},
    {"formatting", "xml_add_trailing_newline", Type::CHECKBOX},
    {"formatting", "xml_shorthand_tags", Type::DROPDOWN},
    {"formatting", "xml_shorthand_tags_space_out_slash", Type::CHECKBOX},
    {"formatting", "xml_pretty_formatting", Type::CHECKBOX},
    {"formatting", "xml_indentation_use_spaces", Type::CHECKBOX},
    {"formatting", "xml_indentation_spaces", Type::NUMBER_DROPDOWN},
    {"formatting", "number_remove_leading_zero", Type::CHECKBOX},
    {"formatting", "number_use_exponent_if_shorter", Type::CHECKBOX},
    {"formatting", "color_use_named_colors", Type::DROPDOWN},
    {"formatting", "color_primary_syntax", Type::DROPDOWN},
    {"formatting", "color_capital_hex", Type::CHECKBOX},
    {"formatting", "pathdata_compress_numbers", Type::CHECKBOX},
    {"formatting", "pathdata_minimize_spacing", Type::CHECKBOX},
    {"formatting", "pathdata_remove_spacing_after_flags", Type::CHECKBOX},
    {"formatting", "pathdata_remove_consecutive_commands", Type::CHECKBOX},
    {"formatting", "transform_list_compress_numbers", Type::CHECKBOX},
    {"formatting", "transform_list_minimize_spacing", Type::CHECKBOX},
    {"formatting", "transform_list_remove_unnecessary_params", Type::CHECKBOX},
    {"theming", "highlighting_symbol_color", Type::COLOR, true},
    {"theming", "highlighting_element_color", Type::COLOR, true},
    {"theming", "highlighting_attribute_color", Type::COLOR, true},
    {"theming", "highlighting_string_color", Type::COLOR, true},
    {"theming", "highlighting_comment_color", Type::COLOR, true},
    {"theming", "highlighting_text_color", Type::COLOR, true},
    {"theming", "highlighting_cdata_color", Type::COLOR, true},
    {"theming", "highlighting_error_color", Type::COLOR, true},
    {"theming", "handle_inner_color", Type::COLOR},
    {"theming", "handle_color", Type::COLOR},
    {"theming", "handle_hovered_color", Type::COLOR},
    {"theming", "handle_selected_color", Type::COLOR},
    {"theming", "handle_hovered_selected_color", Type::COLOR},
    {"theming", "background_color", Type::COLOR},
    {"theming", "grid_color", Type::COLOR},
    {"theming", "basic_color_valid", Type::COLOR, true},
    {"theming", "basic_color_error", Type::COLOR, true},
    {"theming", "basic_color_warning", Type::COLOR, true},
    {"tab_bar", "tab_mmb_close", Type::CHECKBOX},
    {"other", "invert_zoom", Type::CHECKBOX},
    {"other", "wraparound_panning", Type::CHECKBOX},
    {"other", "use_ctrl_for_zoom", Type::CHECKBOX},
    {"other", "use_native_file_dialog", Type::CHECKBOX},
    {"other", "use_filename_for_window_title", Type::CHECKBOX},
    {"other", "handle_size", Type::NUMBER_DROPDOWN},
    {"other", "ui_scale", Type::DROPDOWN},
};

// Reads a number whether the record holds it as a double or as an integer. Other types give NaN,
// which fails EXPECT_DOUBLE_EQ; note that a NaN difference compared with > 1e-9 is false and so
// counts as no difference.
double number(const FieldValue& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nan("");
}

class SettingRowsTest : public SettingsMenuEnv {
protected:
  // Formatting keys are kept by the editor formatter and the others by the save data itself. The
  // tab is turned into a std::string because comparing two char pointers would compare addresses,
  // not text.
  FieldValue stored(const RowCase& c) {
    if (std::string(c.tab) == "formatting") return data().editor_formatter().get_by_name(c.key);
    return data().get_by_name(c.key);
  }
  // The default must come from the same record as stored(), as the two are compared to decide
  // whether a reset is due.
  FieldValue record_default(const RowCase& c) {
    if (std::string(c.tab) == "formatting") return data().editor_formatter().get_setting_default(c.key);
    return data().get_setting_default(c.key);
  }
  // What the row's widget shows, in the form the record stores.
  void expect_shows_stored(SettingFrame& row, const RowCase& c) {
    const FieldValue v = stored(c);
    switch (c.type) {
      case Type::CHECKBOX:
        // std::get throws when the record holds another type, so a row listed with the wrong kind
        // fails here and does not pass by chance.
        EXPECT_EQ(row.checkbox()->isChecked(), std::get<bool>(v)) << c.key;
        EXPECT_EQ(row.checkbox()->text(), std::get<bool>(v) ? "On" : "Off") << c.key;
        break;
      case Type::COLOR: {
        std::string hex = std::get<std::string>(v);
        // A row without alpha shows six digits, so an alpha pair in the stored text is cut off:
        // 1f2233ff would be compared as 1f2233. The stored text must have at least six digits, as
        // resize() would pad a shorter one with null characters.
        if (!c.alpha) hex.resize(6);
        EXPECT_EQ(row.color_edit()->text().toStdString(), hex) << c.key;
        break;
      }
      case Type::DROPDOWN: EXPECT_EQ(row.dropdown()->value(), v) << c.key; break;
      case Type::NUMBER_DROPDOWN:
        EXPECT_DOUBLE_EQ(row.number_dropdown()->value().toDouble(), number(v)) << c.key;
        break;
      case Type::NONE: ADD_FAILURE() << c.key; break;
    }
    const FieldValue d = record_default(c);
    // The reset button must show exactly when value and default differ. Numbers are compared as
    // doubles, because a variant holding the integer 2 is not equal to one holding the double 2.0.
    // Colours are compared after full_hex() on both sides instead of as raw text.
    const bool differs = c.type == Type::NUMBER_DROPDOWN ? std::abs(number(v) - number(d)) > 1e-9
                         : c.type == Type::COLOR         ? SettingFrame::full_hex(v) != SettingFrame::full_hex(d)
                                                         : v != d;
    EXPECT_EQ(row.is_reset_shown(), differs) << c.key;
  }
  // A change made through the widget as the user makes it.
  void change(SettingFrame& row, const RowCase& c) {
    switch (c.type) {
      case Type::CHECKBOX: QTest::mouseClick(row.checkbox(), Qt::LeftButton); break;
      case Type::COLOR: row.color_edit()->set_value(c.alpha ? "#12345680" : "#123456"); break;
      case Type::DROPDOWN: {
        const auto& values = row.dropdown()->values();
        // A failed ASSERT leaves only this helper and the calling test goes on; its check that the
        // value has changed then fails as well.
        ASSERT_GE(values.size(), 2u) << c.key;
        // Takes the last value, or the first if the last is already stored. With two different
        // values in the list this is a real change whatever the row held before.
        row.dropdown()->set_value(values.back() == stored(c) ? values.front() : values.back());
        break;
      }
      // This counts as a change only while no number row already holds 3. A row that did would
      // fail the caller's check that the value differs.
      case Type::NUMBER_DROPDOWN: row.number_dropdown()->set_value("3"); break;
      case Type::NONE: break;
    }
  }
};

TEST_F(SettingRowsTest, EveryRowShowsWritesRefusesAndResetsThroughItsRecord) {
  // The source is static, so features set by another test would still apply here. Default ones are
  // put in before the menu opens.
  SettingsMenu::set_features_source([] { return SettingsMenu::Features{}; });
  open();
  for (const RowCase& c : ROWS) {
    SCOPED_TRACE(c.key);
    if (menu->focused_tab() != c.tab) tab(c.tab);
    ASSERT_EQ(menu->focused_tab(), c.tab);
    SettingFrame* row = menu->row(c.key);
    // A missing row ends the whole test, since everything after this line goes through the
    // pointer.
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->type(), c.type);
    EXPECT_EQ(row->default_value, record_default(c));
    EXPECT_FALSE(row->text().empty());
    expect_shows_stored(*row, c);

    // A write goes through the record's setter and the row shows what was stored.
    const FieldValue before = stored(c);
    int announced = 0;
    QObject::connect(row, &SettingFrame::value_changed, row, [&announced] { ++announced; });
    change(*row, c);
    const FieldValue after = stored(c);
    EXPECT_NE(after, before);
    // One change by the user must be announced once; a widget that signals again when it is
    // refreshed from the record would give 2.
    EXPECT_EQ(announced, 1);
    expect_shows_stored(*row, c);

    // The record refuses a value of the wrong kind; the row shows the stored one still.
    row->setter(std::string("not a value"));
    // The setter was called past the widget, so the widgets are refreshed by hand before they are
    // compared with the record.
    row->update_widgets();
    EXPECT_EQ(stored(c), after);
    expect_shows_stored(*row, c);

    // Reset stores the default and hides the button at once.
    if (row->is_reset_shown()) {
      // Reached only when the changed value differs from the default. A change that happens to
      // land on the default offers no button to click.
      QTest::mouseClick(row->reset_button(), Qt::LeftButton);
      EXPECT_EQ(stored(c), record_default(c));
      EXPECT_FALSE(row->is_reset_shown());
      expect_shows_stored(*row, c);
    }
  }
}

TEST_F(SettingRowsTest, KindsApplyTheirOwnLimits) {
  open();
  // Colours: a row without alpha never stores a translucent colour; keywords become hex; text
  // that is no colour is refused.
  tab("theming");
  SettingFrame* handle = menu->row("handle_color");
  handle->color_edit()->set_value("#11223380");
  EXPECT_EQ(std::get<std::string>(data().get_by_name("handle_color")), "111111");
  handle->color_edit()->set_value("red");
  EXPECT_EQ(std::get<std::string>(data().get_by_name("handle_color")), "ff0000");
  // The box shows the stored hex digits without a number sign, not the keyword that was typed.
  EXPECT_EQ(handle->color_edit()->text().toStdString(), "ff0000");
  handle->color_edit()->set_value("#nothex");
  EXPECT_EQ(std::get<std::string>(data().get_by_name("handle_color")), "ff0000");
  // With alpha: six digits for an opaque colour, eight for a translucent one.
  SettingFrame* symbol = menu->row("highlighting_symbol_color");
  symbol->color_edit()->set_value("#abcdef");
  EXPECT_EQ(symbol->color_edit()->text().toStdString(), "abcdef");
  symbol->color_edit()->set_value("#abcdef80");
  EXPECT_EQ(symbol->color_edit()->text().toStdString(), "abcdef80");
  // Below two hex digits per channel a colour counts as its default.
  SettingFrame* background = menu->row("background_color");
  EXPECT_EQ(std::get<std::string>(data().get_by_name("background_color")), "1f2233");
  EXPECT_FALSE(background->is_reset_shown());

  // Numbers: the nearest bound; text without a number stores the default.
  tab("other");
  SettingFrame* size = menu->row("handle_size");
  size->number_dropdown()->set_value("9");
  EXPECT_DOUBLE_EQ(data().get_real(SaveData::HANDLE_SIZE), SaveData::HANDLE_SIZE_MAX);
  // After 9 is cut to the upper bound, the box shows the stored 4 and not the typed number.
  EXPECT_EQ(size->number_dropdown()->value(), "4");
  size->number_dropdown()->set_value("0.1");
  EXPECT_DOUBLE_EQ(data().get_real(SaveData::HANDLE_SIZE), SaveData::HANDLE_SIZE_MIN);
  tab("formatting");
  SettingFrame* indent = menu->row("xml_indentation_spaces");
  indent->number_dropdown()->set_value("40");
  // The 40 is above the range and is stored as the largest allowed indent.
  EXPECT_EQ(data().editor_formatter().xml_indentation_spaces(), Formatter::INDENTS_MAX);

  // A check box flips what the record holds, not what the box shows: twice is the start again.
  tab("other");
  SettingFrame* invert = menu->row("invert_zoom");
  // The starting state is read, not assumed, so the test holds for either default.
  const bool start = data().get_bool(SaveData::INVERT_ZOOM);
  invert->checkbox()->setChecked(!invert->checkbox()->isChecked());  // the box out of step
  // Suppose the record holds false: the box was set to true without a click, and this click turns
  // it to false. Storing the box's state would write false again and the next check would fail;
  // flipping the record gives true.
  QTest::mouseClick(invert->checkbox(), Qt::LeftButton);
  EXPECT_EQ(data().get_bool(SaveData::INVERT_ZOOM), !start);
  QTest::mouseClick(invert->checkbox(), Qt::LeftButton);
  EXPECT_EQ(data().get_bool(SaveData::INVERT_ZOOM), start);
}

TEST_F(SettingRowsTest, ForcedRowsShowThePlatformsStateAndKeepTheSetting) {
  SettingsMenu::set_features_source([] {
    SettingsMenu::Features f;
    f.can_warp_pointer = false;
    f.has_native_file_dialog = false;
    return f;
  });
  open();
  // The setting is on in the record, so the Off shown by the row can only come from the missing
  // pointer warping.
  data().set(SaveData::WRAPAROUND_PANNING, true);
  tab("other");
  for (const char* key : {"wraparound_panning", "use_native_file_dialog"}) {
    SettingFrame* row = menu->row(key);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->disabled());
    EXPECT_FALSE(row->checkbox()->isChecked());
    EXPECT_EQ(row->checkbox()->text(), "Off");
    EXPECT_FALSE(row->checkbox()->isEnabled());
    // A forced row cannot be changed by the user, so it offers no reset either.
    EXPECT_FALSE(row->is_reset_shown());
  }
  // Showing Off must not write Off: both settings are still on, ready for a platform that supports
  // them.
  EXPECT_TRUE(data().get_bool(SaveData::WRAPAROUND_PANNING));
  EXPECT_TRUE(data().get_bool(SaveData::USE_NATIVE_FILE_DIALOG));

  SettingsMenu::set_features_source([] {
    SettingsMenu::Features f;
    f.is_web = true;
    return f;
  });
  // The stored value is now the opposite of what the web forces, so a row that read the record
  // would show Off.
  data().set(SaveData::USE_NATIVE_FILE_DIALOG, false);
  // The page is left and opened again so that the row is made anew under the web features.
  tab("tab_bar");
  tab("other");
  EXPECT_TRUE(menu->row("use_native_file_dialog")->checkbox()->isChecked());
  EXPECT_EQ(menu->row("use_native_file_dialog")->checkbox()->text(), "On");
  // The row shows On while the record keeps false, the reverse of the case above.
  EXPECT_FALSE(data().get_bool(SaveData::USE_NATIVE_FILE_DIALOG));
}

}  // namespace
}  // namespace skivra::testing
