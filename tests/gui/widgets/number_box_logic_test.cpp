/*
 * Checks the number and dropdown boxes' logic objects directly, with no window or widget involved.
 * Most tests walk a small table, build a fresh object per row, feed it a typed text or a value,
 * and compare both the value left behind and the bool that says whether anything changed. A first
 * table runs the same texts through three number boxes that start at 7, so their different
 * readings of one text stand side by side. The remaining tests take the boxes one by one: bounds,
 * modes, blank input, presets, aliases and the entries offered in a list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/widgets/dropdown_logic.h"
#include "gui/widgets/mini_number_field_logic.h"
#include "gui/widgets/number_dropdown_logic.h"
#include "gui/widgets/number_edit_logic.h"

namespace skivra {
namespace {

// In the tables NaN stands for "no number comes out". It is unequal even to itself, so the tests
// must ask std::isnan and cannot compare with ==.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Typed texts and what each box makes of them, starting from the value 7.
struct TypedCase {
  const char* text;
  double edit;      // NumberEdit (arithmetic), NaN: keeps 7
  // The dropdown reads a number from the front and stops: "2*3" gives 2, "1/0" gives 1, and a text
  // with no leading number, such as "abc", gives 0 where the arithmetic boxes refuse it.
  double dropdown;  // NumberDropdown, not restricted (no arithmetic: the leading number)
};
const TypedCase TYPED[] = {
    {"1,5", 1.5, 1},  {"2*3", 6, 2},  {" +4 ", 4, 4}, {"1/0", NaN, 1},
    {"((((", NaN, 0}, {"abc", NaN, 0}, {"1;5", 1.5, 1}, {"-2.5e1", -25, -25},
};

// No row expects 7 from any box. That matters because the starting value is 7: a row that produced
// 7 would count as unchanged, and the "changed" expectations below would no longer match.
TEST(NumberBoxLogic, TypedTextTable) {
  for (const TypedCase& c : TYPED) {
    SCOPED_TRACE(c.text);
    NumberEditLogic edit;
    // The bounds enclose the whole table, from -25 up to 7, so clamping can't disguise a wrong
    // reading of the text.
    edit.set_max_value(1000);
    edit.set_min_value(-1000);
    ASSERT_TRUE(edit.set_value(7));
    const bool changed = edit.submit(c.text);
    // submit() returns whether the value changed, so a text that gives no number returns false and
    // leaves 7 in place.
    EXPECT_EQ(changed, !std::isnan(c.edit));
    EXPECT_DOUBLE_EQ(edit.get_value(), std::isnan(c.edit) ? 7 : c.edit);

    MiniNumberFieldLogic mini;
    mini.set_value(7);
    // Reading and storing are two steps here: submitted_value() yields the number or NaN, and
    // set_value() then refuses the NaN and keeps 7.
    const double submitted = mini.submitted_value(c.text);
    EXPECT_EQ(std::isnan(submitted), std::isnan(c.edit));
    EXPECT_EQ(mini.set_value(submitted), !std::isnan(c.edit));
    EXPECT_DOUBLE_EQ(mini.get_value(), std::isnan(c.edit) ? 7 : c.edit);

    NumberDropdownLogic dropdown;
    dropdown.restricted = false;
    // This box takes and returns its value as text. Expected numbers therefore go through to_str()
    // before the comparison, so -25 is compared as "-25".
    dropdown.set_value("7");
    EXPECT_TRUE(dropdown.accepts_submission(c.text));
    EXPECT_EQ(dropdown.set_value(c.text), c.dropdown != 7);
    EXPECT_EQ(dropdown.value(), dropdown.to_str(c.dropdown));
  }
}

// Each flag lifts one bound for values that are set: 250 stays 250 with allow_higher, but becomes
// 100 without it. A value exactly on the bound, 100, passes unchanged even with both flags off.
TEST(NumberEditLogic, BoundsAndFlags) {
  struct Case {
    bool allow_lower, allow_higher;
    double typed;
    double expected;
  };
  // Bounds 0 ... 100, starting from 50.
  const Case cases[] = {
      {true, true, 250, 250},   {true, false, 250, 100}, {false, true, -5, 0},
      {true, true, -5, -5},     {false, false, 30, 30},  {false, false, 100, 100},
      {false, false, 1e9, 100}, {true, false, -1e9, -1e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allow_lower << c.allow_higher << " " << c.typed);
    NumberEditLogic edit;
    // The lower bound isn't set here; the 0 expected for -5 rests on the bound a new object starts
    // with.
    edit.set_max_value(100);
    edit.allow_lower = c.allow_lower;
    edit.allow_higher = c.allow_higher;
    // Starting from 50, inside the bounds, makes the second set_value() the one that meets a
    // bound.
    edit.set_value(50);
    edit.set_value(c.typed);
    EXPECT_DOUBLE_EQ(edit.get_value(), c.expected);
  }
}

// Follows a value from "none yet" through entering, setting and formatting. Until something is set
// there is no value and the text is empty; enter() fills in initial_value, but only when nothing
// was set before.
TEST(NumberEditLogic, ValueLifecycle) {
  NumberEditLogic edit;
  EXPECT_FALSE(edit.has_value());
  EXPECT_EQ(edit.text(), "");
  edit.initial_value = 0.25;
  edit.enter();
  EXPECT_DOUBLE_EQ(edit.get_value(), 0.25);
  // A value set before entering is kept.
  NumberEditLogic early;
  EXPECT_TRUE(early.set_value(0.5));
  early.enter();
  EXPECT_DOUBLE_EQ(early.get_value(), 0.5);
  // The same value again and non-finite values change nothing.
  EXPECT_FALSE(early.set_value(0.5));
  // The refusal shows twice: in the false result and in the 0.5 that is still there afterwards.
  EXPECT_FALSE(early.set_value(NaN));
  EXPECT_FALSE(early.set_value(std::numeric_limits<double>::infinity()));
  EXPECT_DOUBLE_EQ(early.get_value(), 0.5);
  // Text: 6 decimals, never "-0".
  early.set_value(1.23456789);
  EXPECT_EQ(early.text(), "1.234568");
  // At six decimals this rounds to zero, and plain formatting of a tiny negative number would
  // print a minus sign in front of it.
  early.set_value(-0.0000001);
  EXPECT_EQ(early.text(), "0");
}

// Setting a bound works on the value already held, and the result tells whether that value moved.
TEST(NumberEditLogic, MovingABoundPullsTheValue) {
  NumberEditLogic edit;
  edit.set_max_value(100);
  edit.set_value(250);  // allowed above
  // 250 lies above the new maximum of 200, so it is pulled down to it, although the same 250 was
  // accepted above the old maximum.
  EXPECT_TRUE(edit.set_max_value(200));
  EXPECT_DOUBLE_EQ(edit.get_value(), 200);
  // Raising the maximum moves nothing. The earlier 250 isn't remembered, so the value stays 200.
  EXPECT_FALSE(edit.set_max_value(300));
  EXPECT_DOUBLE_EQ(edit.get_value(), 200);
  EXPECT_TRUE(edit.set_min_value(250));  // whatever allow_lower says
  EXPECT_DOUBLE_EQ(edit.get_value(), 250);
  // The value already sits on this bound, so setting it again moves nothing and returns false.
  EXPECT_FALSE(edit.set_min_value(250));
  // No value yet: nothing to pull.
  NumberEditLogic empty;
  EXPECT_FALSE(empty.set_min_value(5));
  EXPECT_FALSE(empty.has_value());
}

// Each mode reshapes the evaluated number, after the arithmetic: "90*3" is first 270, then 270 -
// 180 = 90. ANGLE removes whole turns of 360 and keeps the sign, so -400 becomes -40 and 725
// becomes 5; HALF_ANGLE does the same with 180. ONLY_POSITIVE drops the sign and turns 0 into
// 1e-6. Text that gives no number stays NaN in every mode.
TEST(MiniNumberFieldLogic, Modes) {
  using Mode = MiniNumberFieldLogic::Mode;
  struct Case {
    Mode mode;
    const char* text;
    double expected;  // NaN: no number
  };
  const Case cases[] = {
      {Mode::DEFAULT, "-3", -3},           {Mode::ONLY_POSITIVE, "-3", 3},
      {Mode::ONLY_POSITIVE, "0", 1e-6},    {Mode::ONLY_POSITIVE, "1-1", 1e-6},
      {Mode::ANGLE, "-400", -40},          {Mode::ANGLE, "725", 5},
      {Mode::ANGLE, "360", 0},             {Mode::HALF_ANGLE, "200", 20},
      {Mode::HALF_ANGLE, "-190", -10},     {Mode::HALF_ANGLE, "90*3", 90},
      {Mode::DEFAULT, "abc", NaN},         {Mode::ONLY_POSITIVE, "abc", NaN},
      {Mode::ANGLE, "1/0", NaN},           {Mode::HALF_ANGLE, "((((", NaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MiniNumberFieldLogic mini;
    mini.mode = c.mode;
    const double v = mini.evaluate_after_input(c.text);
    // NaN has to be split off first, since EXPECT_DOUBLE_EQ fails on two NaNs.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(v));
    } else {
      EXPECT_DOUBLE_EQ(v, c.expected);
    }
  }
  MiniNumberFieldLogic positive;
  positive.mode = Mode::ONLY_POSITIVE;
  // 1e-6 is the smallest step that six decimals can show, so the replacement for 0 still reads as
  // a number above zero.
  positive.set_value(positive.evaluate_after_input("0"));
  EXPECT_EQ(positive.text(), "0.000001");
}

// Blank means nothing but white space, including the empty text. With default_value set it yields
// that default, whatever the current value is; without one it counts as no number and the current
// value survives.
TEST(MiniNumberFieldLogic, BlankSubmissionTakesTheDefault) {
  MiniNumberFieldLogic with_default;
  with_default.default_value = 0;
  with_default.set_value(5);
  for (const char* blank : {"", "  ", "\t \n"}) {
    EXPECT_DOUBLE_EQ(with_default.submitted_value(blank), 0) << '"' << blank << '"';
  }
  // White space around a number doesn't make the text blank: " 2 " still reads as 2.
  EXPECT_DOUBLE_EQ(with_default.submitted_value(" 2 "), 2);
  MiniNumberFieldLogic without;
  without.set_value(5);
  EXPECT_TRUE(std::isnan(without.submitted_value("  ")));
  EXPECT_FALSE(without.set_value(without.submitted_value("  ")));
  EXPECT_DOUBLE_EQ(without.get_value(), 5);
}

// Shows the order of the rules for an integer box: a preset is taken as it is, other numbers are
// rounded first and clamped second. The lower bound 0.5 isn't an integer, so clamping lands on 1:
// "-2.5" goes to -3, then to 1.
TEST(NumberDropdownLogic, IntegersPresetsAndBounds) {
  NumberDropdownLogic box;
  box.is_integer = true;
  box.restricted = false;
  box.min_value = 0.5;
  box.max_value = 4;
  box.values = {1, 2, 10};
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"2.5", "3"}, {"-2.5", "1"},  // rounded away from zero; -3 is clamped to the lowest integer in bounds
      {"10", "10"},                 // a preset is never clamped
      {"12", "4"},  {"3.4", "3"}, {"0.4", "1"},  // 0.4 rounds to 0, below the bounds
  };
  for (const Case& c : cases) {
    box.set_value(c.text);
    EXPECT_EQ(box.value(), c.expected) << c.text;
  }
  // Without bounds the rounding shows by itself. "-0.2" rounds to zero and must not be written
  // with a minus sign.
  NumberDropdownLogic unbounded;
  unbounded.is_integer = true;
  unbounded.restricted = false;
  unbounded.set_value("-2.5");
  EXPECT_EQ(unbounded.value(), "-3");
  unbounded.set_value("-0.2");
  EXPECT_EQ(unbounded.value(), "0");
}

// set_value() returns true when the written text of the value differs from the last one. Numbers
// that differ only beyond six decimals therefore count as equal: 0.0000001 is written "0".
TEST(NumberDropdownLogic, AnnouncesFirstAndChangedValuesOnly) {
  NumberDropdownLogic box;
  box.restricted = false;
  EXPECT_TRUE(box.set_value("0"));  // the first value, even 0
  EXPECT_EQ(box.value(), "0");
  EXPECT_FALSE(box.set_value("0.0000001"));  // written the same
  EXPECT_FALSE(box.set_value("abc"));        // reads as 0
  EXPECT_TRUE(box.set_value("12px"));
  EXPECT_EQ(box.value(), "12");
  EXPECT_TRUE(box.set_value("1.23456789"));
  EXPECT_EQ(box.value(), "1.234568");
}

// When restricted, the leading number of the typed text has to equal a preset, so "0.5abc" passes
// as 0.5 and "3" is refused. The bounds play no part: 2 passes although max_value is 1.
TEST(NumberDropdownLogic, RestrictedTakesOnlyPresets) {
  NumberDropdownLogic box;
  box.values = {0.5, 1, 2};
  box.min_value = 0;
  box.max_value = 1;
  box.set_value("1");
  EXPECT_TRUE(box.accepts_submission("2"));
  EXPECT_TRUE(box.accepts_submission("0.5abc"));
  EXPECT_FALSE(box.accepts_submission("3"));
  EXPECT_FALSE(box.shows_error("2"));
  EXPECT_TRUE(box.shows_error("1.5"));
  // Restricted: a preset outside the bounds is not clamped.
  box.set_value("2");
  EXPECT_EQ(box.value(), "2");
  const auto entries = box.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "0.5");
  EXPECT_FALSE(entries[0].disabled);
  EXPECT_TRUE(entries[2].disabled);  // the current value
  NumberDropdownLogic free;
  free.restricted = false;
  // Without the restriction no text is marked as wrong, not even one without a number.
  EXPECT_FALSE(free.shows_error("anything"));
}

// Typed text is looked up among the values and then the aliases, an alias standing for the value
// it names. With no match the result is nullopt when restricted; otherwise the text itself becomes
// the value, as "gif" does.
TEST(DropdownLogic, TypedTextAliasesAndKinds) {
  DropdownLogic texts;
  texts.values = {FieldValue(std::string("png")), FieldValue(std::string("jpg")), FieldValue(std::string("webp"))};
  texts.aliases = {{"jpeg", FieldValue(std::string("jpg"))}};
  texts.set_value(FieldValue(std::string("png")));
  EXPECT_EQ(texts.submission("webp"), FieldValue(std::string("webp")));
  EXPECT_EQ(texts.submission("jpeg"), FieldValue(std::string("jpg")));
  EXPECT_EQ(texts.submission("gif"), std::nullopt);
  EXPECT_TRUE(texts.shows_error("gif"));
  EXPECT_FALSE(texts.shows_error("jpeg"));
  texts.restricted = false;
  EXPECT_EQ(texts.submission("gif"), FieldValue(std::string("gif")));
  EXPECT_FALSE(texts.shows_error("gif"));

  // Values that are no texts never match typed text, even when written the same.
  DropdownLogic numbers;
  numbers.values = {FieldValue(std::int64_t{1}), FieldValue(std::int64_t{2})};
  numbers.value_text_map = {{FieldValue(std::int64_t{2}), "Two"}};
  numbers.set_value(FieldValue(std::int64_t{1}));
  // Neither the plain form "1" nor the mapped name "Two" picks an integer value; the map serves
  // display only.
  EXPECT_EQ(numbers.submission("1"), std::nullopt);
  EXPECT_EQ(numbers.submission("Two"), std::nullopt);
  EXPECT_EQ(numbers.text(), "1");
  EXPECT_EQ(numbers.text_of(FieldValue(std::int64_t{2})), "Two");
  // plain_text() is static and so knows no value_text_map: it writes the bare value, and an empty
  // text for an empty FieldValue.
  EXPECT_EQ(DropdownLogic::plain_text(FieldValue(2.5)), "2.5");
  EXPECT_EQ(DropdownLogic::plain_text(FieldValue(true)), "true");
  EXPECT_EQ(DropdownLogic::plain_text(FieldValue()), "");
}

// An entry is disabled for either of two reasons: it is the current value, or it is in
// disabled_values. Entries keep the order of the values and carry the value beside the shown text.
TEST(DropdownLogic, ListEntries) {
  DropdownLogic list;
  list.values = {FieldValue(std::int64_t{0}), FieldValue(std::int64_t{1}), FieldValue(std::int64_t{2})};
  list.disabled_values = {FieldValue(std::int64_t{2})};
  list.value_text_map = {{FieldValue(std::int64_t{0}), "None"}};
  EXPECT_TRUE(list.set_value(FieldValue(std::int64_t{1})));
  EXPECT_FALSE(list.set_value(FieldValue(std::int64_t{1})));
  const auto entries = list.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "None");
  EXPECT_FALSE(entries[0].disabled);
  EXPECT_TRUE(entries[1].disabled);  // current
  EXPECT_TRUE(entries[2].disabled);  // listed as disabled
  EXPECT_EQ(entries[2].value, FieldValue(std::int64_t{2}));
}

}  // namespace
}  // namespace skivra
