/*
 * Checks the settings record: how assigned values are corrected or refused, which notifications a
 * change raises, and how the record survives being written to text and read back. Scalar settings
 * are driven by name through the field table, while the layout, shortcut slots, recent folders,
 * key bindings, palettes and tabs have their own methods and tests. A change is announced at once
 * through the record and, for some settings, through a signal of Configs; other announcements wait
 * until step ends the frame. Reading text sets single fields, and validate afterwards supplies
 * what a usable record needs.
 */
#include "editor/save_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/platform.h"
#include "editor/configs.h"
#include "editor/palette.h"
#include "editor/tab_data.h"
#include "model/formatter.h"
#include "settings_fixture.h"

namespace skivra {
namespace {

using testing::read_file;
using testing::write_file;
using LL = SaveData::LayoutLocation;
using LP = Utils::LayoutPart;

// Gives each test a validated record of its own, with the environment of the base class already
// set up. Tests that need an unvalidated record build another from the same configs.
class SaveDataTest : public testing::SettingsEnv {
protected:
  SaveDataTest() : rec(configs) { rec.validate(); }
  // Must stay above rec: members are built in order of declaration, and the constructor of rec is
  // given this object.
  Configs configs;
  SaveData rec;
};

// --- every setting's validation, from its table ---

struct ValidationCase {
  const char* field;
  // The type held here matters as much as the value: an integer is taken for a real setting, but a
  // real is refused for an integer one and an integer for a bool.
  FieldValue input;
  FieldValue stored;  // none: the assignment is refused and the initial value stays
};

TEST_F(SaveDataTest, EverySettingValidatesAsItsTableSays) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Too large for 32 bits. The cast has to come before the shift, since shifting a plain int by 40
  // is undefined.
  const std::int64_t big = std::int64_t{1} << 40;
  // Three outcomes are mixed here. Wrong types and unreadable colours are refused; real numbers
  // are clamped, so handle_size 10 becomes 4 and 0.1 becomes 0.5; choices outside their range fall
  // back to 0 instead of the nearest limit, so ui_scale 11 gives 0. Too large an integer is
  // refused for version yet stored as 0 for ui_scale. Colours are stored in lower case without the
  // hash, with short forms doubled: 46f gives 4466ff.
  const ValidationCase cases[] = {
      {"version", std::int64_t{7}, std::int64_t{7}},
      {"version", big, {}},
      {"version", 2.0, {}},
      {"language", std::string("de"), std::string("de")},
      {"language", true, {}},
      {"highlighting_symbol_color", std::string("46f"), std::string("4466ff")},
      {"highlighting_symbol_color", std::string("#ABCDEF80"), std::string("abcdef80")},
      {"highlighting_symbol_color", std::string("12345678ff"), {}},
      {"handle_color", std::string("f00f"), std::string("ff0000")},
      {"handle_color", std::string("red"), {}},
      {"background_color", std::string("000000"), std::string("000000")},
      {"tab_mmb_close", false, false},
      {"tab_mmb_close", std::int64_t{0}, {}},
      {"handle_size", 10.0, 4.0},
      {"handle_size", 0.1, 0.5},
      {"handle_size", nan, Platform::is_android() ? 2.0 : 1.0},
      {"handle_size", std::int64_t{3}, 3.0},
      {"handle_size", std::string("2"), {}},
      {"ui_scale", std::int64_t{11}, std::int64_t{0}},
      {"ui_scale", std::int64_t{-1}, std::int64_t{0}},
      {"ui_scale", big, std::int64_t{0}},
      {"ui_scale", std::int64_t{10}, std::int64_t{10}},
      {"snap", 20000.0, 16384.0},
      {"snap", -inf, -16384.0},
      {"snap", nan, -0.5},
      {"snap", 8.0, 8.0},
      {"color_picker_slider_mode", std::int64_t{2}, std::int64_t{0}},
      {"color_picker_slider_mode", std::int64_t{1}, std::int64_t{1}},
      {"shortcut_panel_layout", std::int64_t{3}, std::int64_t{0}},
      {"shortcut_panel_layout", std::int64_t{2}, std::int64_t{2}},
      {"horizontal_splitter_offset", std::int64_t{-300}, std::int64_t{-300}},
      {"horizontal_splitter_offset", -big, {}},
      {"left_vertical_splitter_offset", std::int64_t{12}, std::int64_t{12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // A new record for each row, so that the value read as before is the initial one and not left
    // over from an earlier row.
    SaveData fresh(configs);
    int field = SaveData::find_field(c.field);
    ASSERT_GE(field, 0);
    FieldValue before = fresh.get_by_name(c.field);
    bool assigned = fresh.set_by_name(c.field, c.input);
    // A correction still counts as assigned; false is returned only when nothing was stored.
    EXPECT_EQ(assigned, !field_is_none(c.stored));
    EXPECT_EQ(fresh.get_by_name(c.field), field_is_none(c.stored) ? before : c.stored);
  }
}

TEST_F(SaveDataTest, TheTwentySixResettableSettingsHaveDefaultsAndResetRestoresThem) {
  auto names = SaveData::_get_setting_names();
  ASSERT_EQ(names.size(), 26u);
  EXPECT_EQ(names.front(), "highlighting_symbol_color");
  EXPECT_EQ(names.back(), "ui_scale");
  // No default means that the setting exists but is not resettable, or that the name is unknown;
  // the two look the same to the caller.
  EXPECT_TRUE(field_is_none(rec.get_setting_default("snap")));
  EXPECT_TRUE(field_is_none(rec.get_setting_default("language")));
  EXPECT_TRUE(field_is_none(rec.get_setting_default("nonsense")));
  // The one setting whose reset default differs from its initial value.
  EXPECT_EQ(rec.get_by_name("highlighting_error_color"), FieldValue(std::string("ff866b")));
  EXPECT_EQ(rec.get_setting_default("highlighting_error_color"), FieldValue(std::string("ff5555")));

  for (const auto& name : names) {
    const auto& spec = SaveData::fields_table()[SaveData::find_field(name)];
    // Picks a value by kind that the setting accepts: a bool is flipped from its default, 3.0 lies
    // within the 0.5 to 4 of handle_size, and 5 within the 0 to 10 of ui_scale.
    FieldValue other = spec.kind == SaveData::FieldKind::BOOL    ? FieldValue(!std::get<bool>(spec.reset_default))
                       : spec.kind == SaveData::FieldKind::COLOR ? FieldValue(std::string("123456"))
                       : spec.kind == SaveData::FieldKind::REAL  ? FieldValue(3.0)
                                                                 : FieldValue(std::int64_t{5});
    ASSERT_TRUE(rec.set_by_name(name, other)) << name;
  }
  rec.set_by_name("snap", 4.0);
  rec.reset_to_default();
  // Compared with the reset default and not the initial value, so the error colour ends as ff5555
  // although a new record starts with ff866b.
  for (const auto& name : names) EXPECT_EQ(rec.get_by_name(name), rec.get_setting_default(name)) << name;
  EXPECT_EQ(rec.get_by_name("snap"), FieldValue(4.0));  // not a resettable setting
}

TEST_F(SaveDataTest, ColoursReadAndWriteAsHexadecimal) {
  EXPECT_EQ(rec.get_color(SaveData::BACKGROUND_COLOR), Color::from_rgba8(0x1f, 0x22, 0x33));
  rec.set_color(SaveData::GRID_COLOR, Color{1.0f, 0.0f, 0.5f, 0.5f});
  // Half of 255 is 127.5, which rounds up to 128, or 80 in hexadecimal, for both blue and alpha.
  EXPECT_EQ(rec.get_text(SaveData::GRID_COLOR), "ff008080");
  rec.set_color(SaveData::GRID_COLOR, Color{2.0f, std::nanf(""), -1.0f, 1.0f});
  // Channels are brought into range first: 2 becomes ff, while NaN and -1 become 00. A full alpha
  // is not written, which leaves six digits.
  EXPECT_EQ(rec.get_text(SaveData::GRID_COLOR), "ff0000");
  // When both flags are set, the error wins over the warning.
  EXPECT_EQ(rec.get_validity_color(true, true), rec.get_color(SaveData::BASIC_COLOR_ERROR));
  EXPECT_EQ(rec.get_validity_color(false, true), rec.get_color(SaveData::BASIC_COLOR_WARNING));
  EXPECT_EQ(rec.get_validity_color(false), Color::from_rgba8(0x99, 0xff, 0x99));
}

// --- notifications ---

TEST_F(SaveDataTest, ChangesRaiseTheirNotificationsAndOnlyChangesDo) {
  // Each handler adds its own letter, so one comparison shows which signals were raised and how
  // often.
  std::string trace;
  configs.highlighting_colors_changed.connect([&] { trace += "H"; });
  configs.handle_visuals_changed.connect([&] { trace += "V"; });
  configs.basic_colors_changed.connect([&] { trace += "B"; });
  configs.grid_color_changed.connect([&] { trace += "G"; });
  configs.snap_changed.connect([&] { trace += "S"; });
  configs.ui_scale_changed.connect([&] { trace += "U"; });
  configs.shortcut_panel_changed.connect([&] { trace += "P"; });
  configs.language_changed.connect([&] { trace += "L"; });
  int immediate = 0;
  rec.changed.connect([&] { ++immediate; });

  struct Case {
    const char* field;
    FieldValue value;
    const char* raised;
  };
  // An empty string marks a setting that no signal of Configs stands for; it still raises the
  // record's own changed.
  const Case cases[] = {
      {"highlighting_cdata_color", std::string("000"), "H"}, {"handle_hovered_color", std::string("000"), "V"},
      {"handle_size", 2.0, "V"},
      {"basic_color_warning", std::string("000"), "B"},      {"grid_color", std::string("000"), "G"},
      {"snap", 1.0, "S"},
      {"ui_scale", std::int64_t{3}, "U"},                    {"shortcut_panel_layout", std::int64_t{1}, "P"},
      {"invert_zoom", true, ""},                             {"version", std::int64_t{2}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    trace.clear();
    int before = immediate;
    rec.set_by_name(c.field, c.value);
    EXPECT_EQ(trace, c.raised);
    EXPECT_EQ(immediate, before + 1);
    // The comparison uses the corrected value: 000 is stored as 000000, and assigning 000 again
    // must not count as a change.
    rec.set_by_name(c.field, c.value);  // the same value again
    EXPECT_EQ(trace, c.raised);
    EXPECT_EQ(immediate, before + 1);
  }

  // The language is announced at the end of the frame, once.
  trace.clear();
  // Two changes before the frame ends, to show that the announcement is neither immediate nor
  // repeated.
  rec.set_language("fr");
  rec.set_language("de");
  EXPECT_EQ(trace, "");
  step();
  EXPECT_EQ(trace, "L");
}

TEST_F(SaveDataTest, SeveralChangesInOneFrameGiveOneDeferredNotification) {
  int deferred = 0;
  rec.changed_deferred.connect([&] { ++deferred; });
  // Flushes whatever setting up the record left pending; without it that could be mixed into the
  // count below.
  step();
  deferred = 0;
  rec.set_by_name("snap", 2.0);
  rec.set_by_name("invert_zoom", true);
  // The formatter is an object of its own, so this edit has to find its way to the record to be
  // included.
  rec.editor_formatter().set(Formatter::XML_INDENTATION_SPACES, 4);
  rec.add_recent_dir(folder.path);
  step();
  EXPECT_EQ(deferred, 1);
  // A frame without changes must stay silent, which shows that the pending mark is cleared after
  // the first one.
  step();
  EXPECT_EQ(deferred, 1);
}

// --- panel layout ---

TEST_F(SaveDataTest, LayoutValidation) {
  // Raw layouts use plain integers, so they can hold keys and parts that the enums do not have.
  const auto E = static_cast<std::int64_t>(LL::EXCLUDED), T = static_cast<std::int64_t>(LL::TOP_LEFT),
             B = static_cast<std::int64_t>(LL::BOTTOM_LEFT);
  const auto CE = static_cast<std::int64_t>(LP::CODE_EDITOR), IN = static_cast<std::int64_t>(LP::INSPECTOR);
  struct Case {
    const char* what;
    SaveData::RawLayout input;
    SaveData::Layout expected;
  };
  // In the first row the parts under keys 0 and 7 are not lost, since the top left location lists
  // both again. In the fourth, the inspector stays excluded and is taken from the top left, which
  // is then empty and disappears from the result.
  const Case cases[] = {
      {"keys NONE and 7 are dropped",
       {{0, {CE}}, {7, {IN}}, {T, {IN, CE}}},
       {{LL::TOP_LEFT, {LP::INSPECTOR, LP::CODE_EDITOR}}}},
      {"a repeated part keeps its last place",
       {{T, {CE, CE, IN}}},
       {{LL::TOP_LEFT, {LP::CODE_EDITOR, LP::INSPECTOR}}}},
      {"a missing part is excluded", {{T, {CE}}}, {{LL::TOP_LEFT, {LP::CODE_EDITOR}}, {LL::EXCLUDED, {LP::INSPECTOR}}}},
      {"the first location that holds a part keeps it",
       {{E, {IN}}, {T, {IN}}, {B, {CE}}},
       {{LL::EXCLUDED, {LP::INSPECTOR}}, {LL::BOTTOM_LEFT, {LP::CODE_EDITOR}}}},
      {"entries that are no part are dropped",
       {{T, {9, -1, IN}}, {B, {CE}}},
       {{LL::TOP_LEFT, {LP::INSPECTOR}}, {LL::BOTTOM_LEFT, {LP::CODE_EDITOR}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.set_layout(c.input);
    EXPECT_EQ(rec.get_layout(), c.expected);
  }

  // Only excluded parts left: validation puts the default layout in place.
  rec.set_layout({{E, {IN}}, {T, {IN}}});
  // The top left loses its repeated inspector and vanishes, and the code editor, named nowhere, is
  // added behind the inspector. Assigning accepts such a layout; only validate replaces it.
  EXPECT_EQ(rec.get_layout(), (SaveData::Layout{{LL::EXCLUDED, {LP::INSPECTOR, LP::CODE_EDITOR}}}));
  rec.validate();
  EXPECT_EQ(rec.get_layout(), SaveData::default_layout());
}

TEST_F(SaveDataTest, LayoutPartsAreSetAndFound) {
  int layout_changes = 0;
  configs.layout_changed.connect([&] { ++layout_changes; });
  // The validated record starts with the default layout, so this assignment changes nothing and
  // must not notify.
  rec.set_layout_parts(LL::TOP_LEFT, {LP::INSPECTOR, LP::CODE_EDITOR});  // already so
  rec.set_layout_parts(LL::BOTTOM_LEFT, {});                               // absent and empty
  EXPECT_EQ(layout_changes, 0);
  rec.set_layout_parts(LL::BOTTOM_LEFT, {LP::CODE_EDITOR});
  // Passing false keeps the call quiet, which is why the count below is 1.
  rec.set_layout_parts(LL::TOP_LEFT, {LP::INSPECTOR}, false);
  EXPECT_EQ(layout_changes, 1);
  EXPECT_EQ(rec.get_layout_part_location(LP::CODE_EDITOR), LL::BOTTOM_LEFT);
  EXPECT_EQ(rec.get_layout_part_index(LP::INSPECTOR), 0);
  rec.set_layout_parts(LL::TOP_LEFT, {});
  // Emptying a location does not move its parts to the excluded ones, as assigning a whole layout
  // would; the part is simply nowhere until the layout is repaired.
  EXPECT_EQ(rec.get_layout_part_location(LP::INSPECTOR), LL::NONE);
  EXPECT_EQ(rec.get_layout_part_index(LP::INSPECTOR), -1);
  // An empty location is removed from the map, not kept with an empty list.
  EXPECT_FALSE(rec.get_layout().contains(LL::TOP_LEFT));
}

// --- shortcut panel slots ---

TEST_F(SaveDataTest, ShortcutPanelSlots) {
  int panel_changes = 0;
  configs.shortcut_panel_changed.connect([&] { ++panel_changes; });
  // Slots -1 and 6 lie outside the panel and slot 2 names no known action, so two of the five
  // entries remain.
  rec.assign_shortcut_panel_slots({{-1, "ui_undo"}, {6, "ui_redo"}, {2, "no_such_action"}, {3, "save"}, {5, "quit"}});
  EXPECT_EQ(rec.get_shortcut_panel_slots(), (std::map<int, std::string>{{3, "save"}, {5, "quit"}}));
  // Assigning the whole table is silent, unlike the single-slot calls below.
  EXPECT_EQ(panel_changes, 0);
  rec.set_shortcut_panel_slot(3, "save");
  EXPECT_EQ(panel_changes, 0);
  rec.set_shortcut_panel_slot(0, "delete");
  rec.erase_shortcut_panel_slot(5);
  rec.erase_shortcut_panel_slot(4);
  // One for filling slot 0 and one for clearing slot 5; clearing slot 4, which was already empty,
  // adds none.
  EXPECT_EQ(panel_changes, 2);
  EXPECT_EQ(rec.get_shortcut_panel_slot(0), "delete");
  EXPECT_EQ(rec.get_shortcut_panel_slot(5), "");
}

// --- recent folders ---

TEST_F(SaveDataTest, RecentFolders) {
  std::vector<std::string> dirs;
  // The folders have to exist on disk, because a missing one would not be added to the list.
  for (int i = 0; i < 6; ++i) {
    dirs.push_back(folder.path + "/d" + std::to_string(i));
    std::filesystem::create_directories(dirs.back());
  }
  // Each folder goes to the front, so counting down leaves d0 first and d4 last.
  for (int i = 4; i >= 0; --i) rec.add_recent_dir(dirs[i]);
  EXPECT_EQ(rec.get_recent_dirs(), (std::vector<std::string>{dirs[0], dirs[1], dirs[2], dirs[3], dirs[4]}));
  // Listed third: moves to the front, the others keep their order.
  rec.add_recent_dir(dirs[2]);
  EXPECT_EQ(rec.get_recent_dirs(), (std::vector<std::string>{dirs[2], dirs[0], dirs[1], dirs[3], dirs[4]}));
  // A sixth drops the oldest.
  rec.add_recent_dir(dirs[5]);
  EXPECT_EQ(rec.get_recent_dirs(), (std::vector<std::string>{dirs[5], dirs[2], dirs[0], dirs[1], dirs[3]}));
  // A folder that does not exist is left out.
  rec.add_recent_dir(folder.path + "/missing");
  EXPECT_EQ(rec.get_recent_dirs().front(), dirs[5]);
  EXPECT_EQ(rec.get_last_dir(), dirs[5]);
  // A first folder that disappears: the pictures folder.
  rec.set_recent_dirs({dirs[5], dirs[5]});
  EXPECT_EQ(rec.get_recent_dirs(), std::vector<std::string>{dirs[5]});
  std::filesystem::remove(dirs[5]);
  EXPECT_EQ(rec.get_last_dir(), SaveData::get_pictures_folder());
  // The vanished folder has left the list too; it is not merely skipped for this one answer.
  EXPECT_TRUE(rec.get_recent_dirs().empty());
}

// --- key-binding overrides ---

TEST_F(SaveDataTest, ShortcutOverridesAreStoredAppliedAndDroppedWhenDefault) {
  // The record drops an override that equals the default, so the defaults must be taken from the
  // action map before any binding is changed.
  configs.default_shortcuts.clear();
  for (const auto& a : ShortcutUtils::get_all_actions())
    configs.default_shortcuts[a] = ActionMap::main().action_get_events(a);
  int shortcut_changes = 0;
  configs.shortcuts_changed.connect([&] { ++shortcut_changes; });

  const auto defaults = configs.default_shortcuts["save"];
  const KeyBinding f9 = KeyBinding::plain(Key::F9);
  rec.action_modify_shortcuts("save", {f9});
  EXPECT_TRUE(rec.action_has_shortcuts("save"));
  // The override is stored and also applied to the action map at once.
  EXPECT_EQ(ActionMap::main().action_get_events("save"), std::vector<KeyBinding>{f9});
  EXPECT_EQ(shortcut_changes, 1);

  // Bound like another action: both lose the combination, and the table names both.
  rec.action_modify_shortcuts("export", {f9});
  EXPECT_FALSE(rec.is_shortcut_valid(f9));
  EXPECT_EQ(rec.get_actions_with_shortcut(f9), (std::vector<std::string>{"export", "save"}));
  // Giving export its default back removes its override, which leaves F9 with save alone and makes
  // the combination valid again.
  rec.action_modify_shortcuts("export", configs.default_shortcuts["export"]);
  EXPECT_FALSE(rec.action_has_shortcuts("export"));
  EXPECT_TRUE(rec.is_shortcut_valid(f9));

  // Back to the defaults: the override goes.
  rec.action_modify_shortcuts("save", defaults);
  EXPECT_FALSE(rec.action_has_shortcuts("save"));
  EXPECT_EQ(rec.action_get_shortcuts("save"), defaults);

  // Assigning stored overrides drops unknown and fixed actions.
  rec.set_shortcuts({{"save", {f9}}, {"no_such_action", {f9}}, {"quit", {f9}}});
  // Just the entry for save is kept: one of the others names an unknown action, and quit cannot be
  // rebound.
  EXPECT_EQ(rec.get_shortcuts().size(), 1u);
  EXPECT_EQ(ActionMap::main().action_get_events("save"), std::vector<KeyBinding>{f9});
  // An empty table removes the overrides and puts the default back into the action map, so later
  // users of the map do not see F9.
  rec.set_shortcuts({});
  EXPECT_EQ(ActionMap::main().action_get_events("save"), defaults);
}

// --- palettes ---

TEST_F(SaveDataTest, PaletteListKeepsItsTitleTable) {
  // Two equal titles and an empty one: a listed palette is valid only if its title is not empty
  // and no other palette in the list has it.
  rec.set_palettes({std::make_shared<Palette>("A"), std::make_shared<Palette>("A"), std::make_shared<Palette>("")});
  EXPECT_FALSE(rec.is_palette_valid(*rec.get_palette(0)));
  EXPECT_FALSE(rec.is_palette_valid(*rec.get_palette(1)));
  EXPECT_FALSE(rec.is_palette_valid(*rec.get_palette(2)));
  EXPECT_TRUE(rec.is_palette_valid(Palette("Outside")));
  rec.rename_palette(1, "B");
  // Renaming one palette also makes the other valid, so the title counts must be updated for the
  // old title as well as the new one.
  EXPECT_TRUE(rec.is_palette_valid(*rec.get_palette(0)));
  EXPECT_TRUE(rec.is_palette_valid(*rec.get_palette(1)));
  EXPECT_FALSE(rec.is_palette_title_unused("B"));
  EXPECT_TRUE(rec.is_palette_title_unused("C"));
  rec.move_palette_up(1);
  EXPECT_EQ(rec.get_palette(0)->get_title(), "B");
  // Moving the first palette up or the last one down does nothing, so the order stays B, A and the
  // untitled one.
  rec.move_palette_up(0);
  rec.move_palette_down(2);
  EXPECT_EQ(rec.get_palette(2)->get_title(), "");
  // An index past the end is ignored; of the two calls only the second removes a palette, which
  // leaves two of three.
  rec.delete_palette(7);
  rec.delete_palette(2);
  EXPECT_EQ(rec.get_palette_count(), 2);

  // An edit inside a palette reaches the record; a removed palette's do not.
  auto removed = rec.get_palette(0);
  rec.replace_palette(0, std::make_shared<Palette>("C"));
  int immediate = 0;
  rec.changed.connect([&] { ++immediate; });
  removed->add_new_color();
  EXPECT_EQ(immediate, 0);
  rec.get_palette(0)->add_new_color();
  EXPECT_EQ(immediate, 1);
}

// --- the settings file ---

TEST_F(SaveDataTest, EveryFieldReadsBackFromTheFile) {
  // Created first because add_recent_dir leaves out a folder that does not exist.
  std::filesystem::create_directories(folder.path + "/recent");
  rec.set_language("de");
  rec.set_by_name("highlighting_text_color", std::string("01020304"));
  rec.set_by_name("handle_size", 2.5);
  rec.set_by_name("snap", 12.0);
  rec.set_by_name("ui_scale", std::int64_t{4});
  rec.set_by_name("use_ctrl_for_zoom", false);
  rec.set_by_name("color_picker_slider_mode", std::int64_t{1});
  rec.set_by_name("shortcut_panel_layout", std::int64_t{2});
  rec.set_by_name("horizontal_splitter_offset", std::int64_t{-99});
  rec.add_recent_dir(folder.path + "/recent");
  rec.set_palettes({std::make_shared<Palette>("Pure", Palette::PURE), std::make_shared<Palette>("Gray", Palette::GRAYSCALE)});
  rec.editor_formatter().set(Formatter::XML_INDENTATION_SPACES, 7);
  // Validation gives the export formatter the compact preset, so a different one is needed to see
  // that the field is really read back.
  rec.export_formatter().set_preset(Formatter::PRETTY);
  rec.assign_shortcut_panel_slots({{4, "optimize"}});
  // Parts in their stored form: 1 is the code editor and 2 the inspector.
  rec.set_layout({{static_cast<std::int64_t>(LL::BOTTOM_LEFT), {1, 2}}});
  KeyBinding b = KeyBinding::ctrl_alt(Key::K);
  // Set by hand so that the comparison of the bindings further down also covers this member.
  b.unicode = U'k';
  rec.set_shortcuts({{"optimize", {b}}});
  rec.add_tab_with_path("/somewhere/picture.svg");
  rec.add_empty_tab();
  rec.set_active_tab_index(1);

  auto back = SaveData::from_text(rec.to_text(), configs);
  // Nothing is returned for unreadable text, so the test must stop here before using the pointer.
  ASSERT_TRUE(back);
  // Going through the table means that a scalar setting added later is compared as well. Fields of
  // other kinds are not covered by this loop and need their own check below.
  for (const auto& spec : SaveData::fields_table()) {
    if (SaveData::is_scalar(spec.kind)) {
      EXPECT_EQ(back->get_by_name(spec.name), rec.get_by_name(spec.name)) << spec.name;
    }
  }
  EXPECT_EQ(back->get_recent_dirs(), rec.get_recent_dirs());
  ASSERT_EQ(back->get_palette_count(), 2);
  EXPECT_TRUE(back->get_palette(1)->is_same_as_preset(Palette::GRAYSCALE));
  EXPECT_EQ(back->get_palette(1)->get_title(), "Gray");
  EXPECT_EQ(back->editor_formatter().xml_indentation_spaces(), 7);
  EXPECT_EQ(back->export_formatter().preset(), Formatter::PRETTY);
  EXPECT_EQ(back->get_shortcut_panel_slots(), rec.get_shortcut_panel_slots());
  EXPECT_EQ(back->get_layout(), rec.get_layout());
  ASSERT_EQ(back->get_shortcuts().size(), 1u);
  EXPECT_EQ(back->get_shortcuts().at("optimize"), std::vector<KeyBinding>{b});
  // Compared with the record and not with a fixed number, so the check does not depend on how many
  // tabs a validated record starts with.
  ASSERT_EQ(back->get_tab_count(), rec.get_tab_count());
  for (int i = 0; i < rec.get_tab_count(); ++i) {
    EXPECT_EQ(back->get_tab(i)->id(), rec.get_tab(i)->id());
    EXPECT_EQ(back->get_tab(i)->svg_file_path(), rec.get_tab(i)->svg_file_path());
  }
  EXPECT_EQ(back->get_active_tab_index(), rec.get_active_tab_index());
}

TEST_F(SaveDataTest, BadFieldsAreSkippedOneByOne) {
  // Nearly every field is wrong in its own way: wrong type, value out of range, number too large,
  // or a bad entry within a list. Usable values are mixed in to show that an error costs its own
  // field or entry and not those after it.
  const char* text = R"({
    "language": 5,
    "snap": 3,
    "handle_size": "huge",
    "grid_color": "not a colour",
    "basic_color_valid": "0f0",
    "horizontal_splitter_offset": 123456789012345,
    "left_vertical_splitter_offset": -17,
    "ui_scale": 99999999999999999999,
    "tab_mmb_close": false,
    "_recent_dirs": "nope",
    "_palettes": [ {"title": "P", "_colors": ["#fff", "bad", 3], "_color_names": ["w"]}, 7 ],
    "editor_formatter": {"preset": 1, "xml_shorthand_tags": 9, "xml_indentation_spaces": 40, "color_capital_hex": "yes"},
    "export_formatter": [],
    "_shortcut_panel_slots": {"1": "save", "x": "save", "2": 4},
    "_tabs": [ {"id": 2, "svg_file_path": "/a.svg"}, {"id": "3"}, {"id": 0}, {"id": 4294967297}, 5, {"id": 2, "svg_file_path": "/b.svg"}, {"id": 3} ],
    "_active_tab_index": 99999999999,
    "_layout": {"2": [1, "x", 2.5, 2]}
  })";
  auto r = SaveData::from_text(text, configs);
  ASSERT_TRUE(r);
  r->validate();
  EXPECT_EQ(r->language(), "");
  // The file has 3 without a decimal point; whole numbers are accepted for real settings.
  EXPECT_EQ(r->get_real(SaveData::SNAP), 3.0);
  EXPECT_EQ(r->get_real(SaveData::HANDLE_SIZE), 1.0);
  EXPECT_EQ(r->get_text(SaveData::GRID_COLOR), "808080");
  EXPECT_EQ(r->get_text(SaveData::BASIC_COLOR_VALID), "00ff00");
  // The number does not fit into 32 bits, so it is refused and the initial value stays.
  EXPECT_EQ(r->get_int(SaveData::HORIZONTAL_SPLITTER_OFFSET), -180);
  EXPECT_EQ(r->get_int(SaveData::LEFT_VERTICAL_SPLITTER_OFFSET), -17);
  EXPECT_EQ(r->get_int(SaveData::UI_SCALE), 0);
  EXPECT_FALSE(r->get_bool(SaveData::TAB_MMB_CLOSE));
  ASSERT_EQ(r->get_palette_count(), 1);
  // The unusable colour and the number 3 each become #000 instead of being dropped, so the list
  // keeps its length of three and the names are padded to match.
  EXPECT_EQ(r->get_palette(0)->get_colors(), (std::vector<std::string>{"#fff", "#000", "#000"}));
  EXPECT_EQ(r->get_palette(0)->get_color_names(), (std::vector<std::string>{"w", "", ""}));
  EXPECT_EQ(r->editor_formatter().preset(), Formatter::PRETTY);
  EXPECT_EQ(r->editor_formatter().xml_shorthand_tags(), Formatter::ShorthandTags::ALL_EXCEPT_CONTAINERS);
  // Clamped to the upper limit of 16, while the unknown choice 9 for the tags gives way to the
  // value above.
  EXPECT_EQ(r->editor_formatter().xml_indentation_spaces(), 16);
  EXPECT_EQ(r->export_formatter().preset(), Formatter::COMPACT);  // made by validation
  // A slot whose key is no number is dropped, and so is one whose action is no string.
  EXPECT_EQ(r->get_shortcut_panel_slots(), (std::map<int, std::string>{{1, "save"}}));
  // Later entries win an id; entries without a usable id are dropped.
  ASSERT_EQ(r->get_tab_count(), 2);
  EXPECT_EQ(r->get_tab(0)->id(), 2);
  // The second entry with id 2 replaces the path but keeps the place of the first. An id given as
  // a string, 0, and 4294967297, which cut to 32 bits would pass as 1, are not usable.
  EXPECT_EQ(r->get_tab(0)->svg_file_path(), "/b.svg");
  EXPECT_EQ(r->get_tab(1)->id(), 3);
  // An index far past the end becomes that of the last tab.
  EXPECT_EQ(r->get_active_tab_index(), 1);
  // The string and the fraction drop out of the list, and the remaining parts keep their order.
  EXPECT_EQ(r->get_layout_parts(LL::TOP_LEFT), (std::vector<LP>{LP::CODE_EDITOR, LP::INSPECTOR}));
}

TEST_F(SaveDataTest, TextThatIsNoRecordGivesNothing) {
  // Besides broken JSON, such as a trailing comma, these include well-formed text whose outermost
  // value is a list or a string; a record has to be an object.
  for (const char* text : {"", "{", "[1, 2]", "\"savedata\"", "{\"a\": 1,}", "\xff\xfe{}"})
    EXPECT_FALSE(SaveData::from_text(text, configs)) << text;
  // An object without fields is a record in which everything has its initial value.
  auto empty = SaveData::from_text("{}", configs);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->get_text(SaveData::HIGHLIGHTING_ERROR_COLOR), "ff866b");  // initial, not reset
}

TEST_F(SaveDataTest, PathsThatAreNotUtf8DoNotBreakTheWriter) {
  // These two bytes cannot occur in UTF-8, yet a path on some systems may contain them, while JSON
  // text has to be valid UTF-8.
  rec.add_tab_with_path("/tmp/\xff\xfe.svg");
  std::string text = rec.to_text();
  // Requires only that the text can be read again, not that the path comes back byte for byte.
  EXPECT_TRUE(SaveData::from_text(text, configs));
}

}  // namespace
}  // namespace skivra
