/*
 * Checks edits on path data: inserting, converting, toggling, deleting and setting single values
 * of commands by index. Each edit works on the command list, writes the attribute text anew and
 * brings start points and subpaths up to date. The tests therefore compare the written text, the
 * positions derived from it and the number of value_changed signals. An edit that leaves the text
 * as it was sends no signal, and bad arguments are logged without changing the path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "model/attribute_pathdata.h"
#include "model/formatter.h"

namespace skivra {
namespace {

// A d attribute under the default editor formatter (PRETTY), counting its announcements.
class PathEditing : public ::testing::Test {
protected:
  // Every load makes a new attribute and connects after it has been built, so the counter shows
  // only the edits that follow. A test can load several paths in turn.
  void load(std::string_view text) {
    d = make_attribute<AttributePathdata>("d", text);
    changes = 0;
    d->value_changed.connect([this] { ++changes; });
  }
  // Every command's absolute end point.
  std::vector<DVec2> end_points() const {
    std::vector<DVec2> out;
    for (int i = 0; i < d->get_command_count(); ++i) out.push_back(d->get_end_point(i));
    return out;
  }

  ScopedFormatters formatters;
  std::shared_ptr<AttributePathdata> d;
  int changes = 0;
};

// The tolerance takes up the rounding from adding and subtracting start points in doubles.
void expect_near(DVec2 a, DVec2 b, const std::string& where) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << where;
  EXPECT_NEAR(a.y, b.y, 1e-9) << where;
}

TEST_F(PathEditing, StartPointsAndSubpaths) {
  // Z returns to (0, 0), and the L after it opens a subpath without an M, so subpaths begin at 0,
  // 3 and 4. The pairs from get_subpath hold the first and last index, both included.
  load("M0 0 L1 1 Z L2 2 M3 3 L4 4");
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 3, 4}));
  EXPECT_EQ(d->get_subpath(1), (std::pair{0, 2}));
  EXPECT_EQ(d->get_subpath(3), (std::pair{3, 3}));
  EXPECT_EQ(d->get_subpath(5), (std::pair{4, 5}));
  const DVec2 starts[] = {{0, 0}, {0, 0}, {1, 1}, {0, 0}, {2, 2}, {3, 3}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d->get_command(i).get_start(), starts[i]) << i;

  // Relative moves, H and V along one axis, a subpath after Z without M keeps the old start.
  load("m1 1 h2 v3 l1 1 z l1 1 z m5 5 Z");
  // Traced: m1 1 ends at (1, 1), h2 at (3, 1), v3 at (3, 4) and l1 1 at (4, 5). The z goes back to
  // (1, 1), from where the next l reaches (2, 2). After the second z, m5 5 counts from (1, 1) and
  // lands on (6, 6).
  const DVec2 rel_starts[] = {{0, 0}, {1, 1}, {3, 1}, {3, 4}, {4, 5}, {1, 1}, {2, 2}, {1, 1}, {6, 6}};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(d->get_command(i).get_start(), rel_starts[i]) << i;
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 5, 7}));
  EXPECT_EQ(d->get_end_point(8), (DVec2{6, 6}));

  // Numbers written with fewer decimals than read: the points are those of the written text.
  load("m0.1234567 1 l1.00000049 -0.0000004 L5.5 6");
  // Writing rounds to six decimals, so 1.00000049 becomes 1 and -0.0000004 becomes 0. Positions
  // use these written numbers, which keeps them equal to what a reader of the text would compute.
  EXPECT_EQ(d->get_value(), "m.123457 1 1 0L5.5 6");
  EXPECT_EQ(d->get_command(1).get_start(), (DVec2{0.123457, 1}));
  EXPECT_EQ(d->get_command(2).get_start(), (DVec2{0.123457 + 1, 1}));
  EXPECT_EQ(d->get_end_point(2), (DVec2{5.5, 6}));

  // A path that does not begin with M.
  load("L1 1 L2 2 M3 3 L4 4");
  // Ahead of the first M, each of the two commands forms a subpath of its own.
  EXPECT_EQ(d->get_subpath(0), (std::pair{0, 0}));
  EXPECT_EQ(d->get_subpath(1), (std::pair{1, 1}));
  EXPECT_EQ(d->get_subpath(3), (std::pair{2, 3}));
}

TEST_F(PathEditing, SubpathsStayCorrectAfterEdits) {
  load("M0 0 L1 1 Z L2 2 M3 3 L4 4");
  // Without its M, the last line joins the subpath that the line after Z began.
  d->delete_commands({4});
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(d->get_subpath(4), (std::pair{3, 4}));
  d->insert_command(1, 'M', {7, 7});
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 1, 4}));
  EXPECT_EQ(d->get_command(2).get_start(), (DVec2{7, 7}));
  EXPECT_EQ(d->get_command(4).get_start(), (DVec2{7, 7}));  // after Z: back to the subpath start
  d->convert_command(3, 'L');  // Z becomes a line: no subpath begins after it any more
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(d->get_subpath(5), (std::pair{1, 5}));
}

// The implied point mirrors the second control point of the curve before across the start: (20,
// 10) across (30, 10) gives (40, 10).
TEST_F(PathEditing, ImpliedSControl) {
  load("M0 0 C10 0 20 10 30 10 S50 10 60 0");
  EXPECT_EQ(d->get_implied_S_control(2), (Vec2{40, 10}));
  load("M0 0 c10 0 20 10 30 10 s20 0 30 -10 s5 5 10 10");
  EXPECT_EQ(d->get_implied_S_control(2), (Vec2{10, 0}));  // relative to its start (30, 10)
  // The next s mirrors the absolute second control point of the s before: (50, 10).
  EXPECT_EQ(d->get_implied_S_control(3), (Vec2{10, -10}));
  load("S1 2 3 4");
  // Without a cubic curve before it, the implied point is the command's own start: absolute (6, 6)
  // for S, but (0, 0) for the relative s.
  EXPECT_EQ(d->get_implied_S_control(0), (Vec2{0, 0}));
  load("M5 5 L6 6 S1 2 3 4 s1 1 2 2");
  EXPECT_EQ(d->get_implied_S_control(2), (Vec2{6, 6}));
  load("M5 5 L6 6 s1 1 2 2");
  EXPECT_EQ(d->get_implied_S_control(2), (Vec2{0, 0}));
}

// Each T mirrors the control point before it, which may be implied itself: (10, 20) across (20, 0)
// gives (30, -20), and that across (40, 0) gives (50, 20).
TEST_F(PathEditing, ImpliedTControl) {
  load("M0 0 Q10 20 20 0 T40 0 T60 0");
  EXPECT_EQ(d->get_implied_T_control(2), (Vec2{30, -20}));
  EXPECT_EQ(d->get_implied_T_control(3), (Vec2{50, 20}));
  load("M0 0 q10 20 20 0 t20 0 t20 0");
  EXPECT_EQ(d->get_implied_T_control(2), (Vec2{10, -20}));
  EXPECT_EQ(d->get_implied_T_control(3), (Vec2{10, 20}));
  load("M0 0 h10 T20 0");
  // The h has no control point to mirror, so the start of the T is used; after a Z that is the
  // start of the subpath.
  EXPECT_EQ(d->get_implied_T_control(2), (Vec2{10, 0}));
  load("M5 5 L10 10 Z T1 1");
  EXPECT_EQ(d->get_implied_T_control(3), (Vec2{5, 5}));
  load("T1 1 T2 2");
  // With no command before the first T there is no point at all, and the second T mirrors that
  // missing point, so both are NaN.
  for (int i : {0, 1}) {
    Vec2 v = d->get_implied_T_control(i);
    EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y)) << i;
  }
}

// Missing values are filled in along the straight line to the end point. Q takes the middle, (20,
// 10) between (10, 10) and (30, 10). C takes the thirds, and S two thirds of the way: 10 + 30 * 2
// / 3 is 30. H uses only x, V only y and Z neither. A relative letter reads the given point as an
// offset from the start.
TEST_F(PathEditing, InsertCommand) {
  struct Case {
    const char* before;
    int idx;
    char letter;
    DVec2 vec;
    const char* after;
  };
  const Case cases[] = {
      {"M0 0", 1, 'L', {10, 10}, "M0 0 10 10"},
      {"M10 10", 1, 'Q', {30, 10}, "M10 10Q20 10 30 10"},
      {"M10 10", 1, 'c', {30, 0}, "M10 10c10 0 20 0 30 0"},
      {"M10 10", 1, 'C', {20, 10}, "M10 10C13.333333 10 16.666667 10 20 10"},
      {"M10 10", 1, 'S', {40, 40}, "M10 10S30 30 40 40"},
      {"M10 10", 1, 'A', {20, 20}, "M10 10A1 1 0 0 0 20 20"},
      {"M10 10", 1, 't', {0, 0}, "M10 10t0 0"},
      {"M10 10", 1, 'v', {99, 5}, "M10 10v5"},
      {"M10 10", 1, 'z', {5, 5}, "M10 10z"},
      {"M10 10 L20 20", 1, 'H', {5, 99}, "M10 10H5L20 20"},
      {"M10 10", 0, 'M', {3, 4}, "M3 4M10 10"},
      {"", 0, 'M', {0, 0}, "M0 0"},
      {"M10 10", 1, 'L', {0, 0}, "M10 10 0 0"},  // absolute: ends at the origin
      {"M10 10", 1, 'l', {0, 0}, "M10 10l0 0"},  // relative: ends at its start
  };
  for (const Case& c : cases) {
    load(c.before);
    d->insert_command(c.idx, c.letter, c.vec);
    EXPECT_EQ(d->get_value(), c.after) << c.before << " + " << c.letter;
    // One insertion sends one signal, although the start points of later commands may change too.
    EXPECT_EQ(changes, 1) << c.before << " + " << c.letter;
  }
}

TEST_F(PathEditing, InsertCommandRefusesBadArguments) {
  load("M10 10");
  // Must exist before the calls it counts. They fail on an index past the end, a negative index,
  // an unknown letter and a NaN coordinate; index 1 itself would be valid, as it appends.
  LogCapture log;
  d->insert_command(2, 'L');
  d->insert_command(-1, 'L');
  d->insert_command(1, 'B');
  d->insert_command(1, 'L', {std::nan(""), 0});
  EXPECT_EQ(log.count(), 4);
  EXPECT_EQ(d->get_value(), "M10 10");
  EXPECT_EQ(changes, 0);
}

// The end point stays as far as the new letter can hold it: H keeps x, V keeps y. S and T turn
// their implied control point into a written one, such as (40, 10) or (30, -20). From C to S the
// second control point is kept, while C to Q drops both and takes the middle. In the row with many
// decimals, 2 * 1234.567 - 1000.123 gives 1469.011.
TEST_F(PathEditing, ConvertCommand) {
  struct Case {
    const char* before;
    int idx;
    char letter;
    const char* after;
  };
  const Case cases[] = {
      {"M0 0 L30 30", 1, 'C', "M0 0C10 10 20 20 30 30"},
      {"M0 0 L30 30", 1, 'H', "M0 0H30"},
      {"M0 0 L30 30", 1, 'V', "M0 0V30"},
      {"M10 20 V30", 1, 'L', "M10 20 10 30"},
      {"M10 20 H30", 1, 'L', "M10 20 30 20"},
      {"M10 20 v30", 1, 'l', "M10 20l0 30"},
      {"M10 20 L5 5 Z", 2, 'L', "M10 20 5 5 5 5"},  // a close command turned into a line ends at its start
      {"M0 0 C10 0 20 10 30 10 S50 10 60 0", 2, 'C', "M0 0C10 0 20 10 30 10 40 10 50 10 60 0"},
      {"M0 0 c10 0 20 10 30 10 s20 0 30 -10", 2, 'c', "M0 0c10 0 20 10 30 10 10 0 20 0 30-10"},
      // Computed in doubles: a float would leave noise in the sixth decimal.
      {"M0 0 C1000.123 0 1000.123 2000.456 1234.567 2000.123 S1 1 2 2", 2, 'C',
       "M0 0C1000.123 0 1000.123 2000.456 1234.567 2000.123 1469.011 1999.79 1 1 2 2"},
      {"M0 0 C10 0 20 10 30 10", 1, 'S', "M0 0S20 10 30 10"},
      {"M0 0 L30 30", 1, 'S', "M0 0S20 20 30 30"},
      {"M0 0 Q10 20 20 0 T40 0", 2, 'Q', "M0 0Q10 20 20 0 30-20 40 0"},
      {"M0 0 q10 20 20 0 t20 0", 2, 'q', "M0 0q10 20 20 0 10-20 20 0"},
      {"M0 0 L30 30", 1, 'Q', "M0 0Q15 15 30 30"},
      {"M0 0 C1 2 3 4 30 30", 1, 'Q', "M0 0Q15 15 30 30"},
      {"M0 0 C1 2 3 4 30 30", 1, 'A', "M0 0A1 1 0 0 0 30 30"},
      {"M0 0 A5 5 30 1 1 30 30", 1, 'L', "M0 0 30 30"},
      {"M0 0 L30 30", 1, 'T', "M0 0T30 30"},
      {"M0 0 L30 30", 1, 'Z', "M0 0Z"},
      {"T10 10", 0, 'Q', "Q5 5 10 10"},  // no implied point: the midpoint
  };
  for (const Case& c : cases) {
    load(c.before);
    EXPECT_TRUE(d->convert_command(c.idx, c.letter)) << c.before << " -> " << c.letter;
    EXPECT_EQ(d->get_value(), c.after) << c.before << " -> " << c.letter;
    EXPECT_EQ(changes, 1) << c.before << " -> " << c.letter;
  }
}

TEST_F(PathEditing, ConvertCommandWithoutConversion) {
  load("M0 0 L30 30");
  // Asking for the letter the command already has is no error, so it happens before the log is
  // captured. The three calls below are logged: wrong case, unknown letter and an index past the
  // end.
  EXPECT_FALSE(d->convert_command(1, 'L'));
  LogCapture log;
  EXPECT_FALSE(d->convert_command(1, 'c'));  // the case must match
  EXPECT_FALSE(d->convert_command(1, 'X'));
  EXPECT_FALSE(d->convert_command(2, 'C'));
  EXPECT_EQ(log.count(), 3);
  EXPECT_EQ(d->get_value(), "M0 0 30 30");
  EXPECT_EQ(changes, 0);
}

TEST_F(PathEditing, ConvertCommandsOptimizedRewritesOnceWithFreshStartPoints) {
  load("M0 0 l0 5 L10 5 L10 20");
  // All conversions go into one rewrite and one signal.
  d->convert_commands_optimized({1, 2, 3}, {'v', 'H', 'V'});
  EXPECT_EQ(d->get_value(), "M0 0v5H10V20");
  EXPECT_EQ(changes, 1);

  // The H moves the end of command 1, so the C's control points start from (10, 0).
  load("M0 0 L10 10 L20 20");
  d->convert_commands_optimized({1, 2}, {'H', 'C'});
  // From (10, 0) to (20, 20), a third of the way is 10 + 10 / 3 and 20 / 3. The old start (10, 10)
  // would have given 13.333333 for both coordinates.
  EXPECT_EQ(d->get_value(), "M0 0H10C13.333333 6.666667 16.666667 13.333333 20 20");
  EXPECT_EQ(changes, 1);

  d->convert_commands_optimized({1, 2}, {'H', 'C'});  // nothing to convert
  EXPECT_EQ(changes, 1);
  LogCapture log;
  // Two indices with one letter do not pair up, so the call is logged and nothing is converted.
  d->convert_commands_optimized({1, 2}, {'L'});
  EXPECT_EQ(log.count(), 1);
  EXPECT_EQ(changes, 1);
}

// The relative form is the end minus the start, 20 - 10 on both axes, and toggling again adds the
// start back.
TEST_F(PathEditing, ToggleRelativeCommand) {
  load("M10 10 L20 20");
  d->toggle_relative_command(1);
  EXPECT_EQ(d->get_value(), "M10 10l10 10");
  d->toggle_relative_command(1);
  EXPECT_EQ(d->get_value(), "M10 10 20 20");
  EXPECT_EQ(changes, 2);
}

// Toggling any command keeps where every command ends and every control point lies.
TEST_F(PathEditing, TogglingKeepsTheAbsoluteGeometryIdentical) {
  const char* path =
      "M10.5 10.25 L20 20 h5 V40 a5 5 30 0 1 10 10 Q60 60 70 70 t10 0 T95 75 C100 100 110 110 120 120 "
      "s10 10 20 20 S150 150 160 160 z m5 5 l1 1 Z L3 3 q1 2 3 4 c1 1 2 2 3 3 H.5 v-.75";
  load(path);
  // Taken from the attribute and not from the source string, because loading already rewrites the
  // text in the formatter's style.
  const std::string original = d->get_value();
  const std::vector<DVec2> ends = end_points();
  auto implied = [&] {
    std::vector<DVec2> out;
    for (int i = 0; i < d->get_command_count(); ++i) {
      const PathCommand& c = d->get_command(i);
      // Implied points of relative commands are offsets from their start. Adding the start makes
      // them absolute, so they can be compared before and after a toggle.
      DVec2 frame = c.is_relative() ? c.get_start() : DVec2{};
      if (c.get_kind() == 'S') out.push_back(d->get_implied_S_control_precise(i) + frame);
      if (c.get_kind() == 'T') out.push_back(d->get_implied_T_control_precise(i) + frame);
    }
    return out;
  };
  const std::vector<DVec2> controls = implied();
  const int n = d->get_command_count();
  // Toggles add up: after round i, commands 0 to i have switched and the rest have not, so mixed
  // paths are checked too.
  for (int i = 0; i < n; ++i) {
    d->toggle_relative_command(i);
    std::vector<DVec2> now = end_points();
    for (int k = 0; k < n; ++k) expect_near(now[k], ends[k], "end " + std::to_string(k) + " after toggling " + std::to_string(i));
    std::vector<DVec2> now_controls = implied();
    for (size_t k = 0; k < controls.size(); ++k) expect_near(now_controls[k], controls[k], "implied " + std::to_string(k));
  }
  EXPECT_EQ(changes, n);
  // The source is parsed afresh to show that each command has switched exactly once.
  for (int i = 0; i < n; ++i) EXPECT_NE(d->get_command(i).is_relative(), PathdataParser::parse_pathdata(path)[i].is_relative());
  for (int i = n - 1; i >= 0; --i) d->toggle_relative_command(i);
  EXPECT_EQ(d->get_value(), original);
}

// The two moves add up to 2e308, past the largest double, so the line's absolute end cannot be
// written as a number. The toggle is dropped as a whole and the command stays relative.
TEST_F(PathEditing, ToggleThatWouldOverflowChangesNothing) {
  load("M1e308 0 m1e308 0 l1 1");
  const std::string before = d->get_value();
  d->toggle_relative_command(2);  // its start is beyond the largest double
  EXPECT_EQ(d->get_value(), before);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(d->get_command(2).is_relative());
}

TEST_F(PathEditing, DeleteCommands) {
  load("M0 0 L1 1 L2 2 L3 3");
  d->delete_commands({});
  EXPECT_EQ(changes, 0);
  // Indices refer to the list before any deletion: dropping 0 and 2 leaves the lines to (1, 1) and
  // (3, 3).
  d->delete_commands({0, 2});
  EXPECT_EQ(d->get_value(), "L1 1 3 3");
  EXPECT_EQ(changes, 1);

  load("M0 0 L1 1 L2 2 L3 3");
  // Order and repeats do not matter; index 3 is named twice but deleted once.
  d->delete_commands({3, 1, 3});
  EXPECT_EQ(d->get_value(), "M0 0 2 2");
  EXPECT_EQ(changes, 1);

  LogCapture log;
  // The path has two commands by now, so 5 is logged and passed over while 1 is still deleted.
  d->delete_commands({5, 1});
  EXPECT_EQ(log.count(), 1);
  EXPECT_EQ(d->get_value(), "M0 0");
  EXPECT_EQ(changes, 2);
}

TEST_F(PathEditing, SetCommandProperty) {
  load("M0 0 L1 1 L2 2 A5 5 0 0 0 9 9");
  d->set_command_property(1, "x", 5);
  EXPECT_EQ(d->get_value(), "M0 0 5 1 2 2A5 5 0 0 0 9 9");
  // The command after the edited one starts at the new end point, so a change reaches past its own
  // command.
  EXPECT_EQ(d->get_command(2).get_start(), (DVec2{5, 1}));
  EXPECT_EQ(changes, 1);

  d->set_command_property(1, "x", 5);  // already held
  EXPECT_EQ(changes, 1);
  // The command takes the new number, but it prints as 5 like before. The text does not change, so
  // there is no signal and the fine value stays in the command.
  d->set_command_property(1, "x", 5.0000001);  // below the written precision
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d->get_command(1).x, 5.0000001);
  EXPECT_EQ(d->get_value(), "M0 0 5 1 2 2A5 5 0 0 0 9 9");

  d->set_command_property(1, "y", 1.23456789);  // rounded, and the command rebuilt from the text
  EXPECT_EQ(d->get_value(), "M0 0 5 1.234568 2 2A5 5 0 0 0 9 9");
  EXPECT_EQ(d->get_command(1).y, 1.234568);
  // The rebuild from the text also brings x back from 5.0000001 to 5.
  EXPECT_EQ(d->get_command(1).x, 5);
  EXPECT_EQ(changes, 2);

  d->set_command_property(3, "rot", 12.345678);
  // The rotation keeps four decimals where coordinates keep six.
  EXPECT_EQ(d->get_command(3).rot, 12.3457);
  d->set_command_property(3, "sweep_flag", 1);
  EXPECT_EQ(d->get_command(3).sweep_flag, 1);
  EXPECT_EQ(d->get_value(), "M0 0 5 1.234568 2 2A5 5 12.3457 0 1 9 9");
  EXPECT_EQ(changes, 4);

  LogCapture log;
  // A line has no x1, so a name that other commands know is refused like an unknown one. A NaN and
  // an index past the end are logged too.
  d->set_command_property(1, "x1", 3);
  d->set_command_property(1, "bogus", 3);
  d->set_command_property(1, "x", std::nan(""));
  d->set_command_property(9, "x", 1);
  EXPECT_EQ(log.count(), 4);
  EXPECT_EQ(changes, 4);
}

TEST_F(PathEditing, SetCommandsAndDirectChanges) {
  load("");
  std::vector<PathCommand> cmds{PathCommand::move_command(1, 1), PathCommand::line_command(2, 2, true),
                                PathCommand::close_command(), PathCommand::line_command(0.5, 0.5)};
  cmds[1].start_x = 99;  // wrong start points are replaced
  d->set_commands(cmds);
  EXPECT_EQ(d->get_value(), "M1 1l2 2ZL.5.5");
  EXPECT_EQ(d->get_command(1).get_start(), (DVec2{1, 1}));
  // The line after the close command starts where the subpath began.
  EXPECT_EQ(d->get_command(3).get_start(), (DVec2{1, 1}));
  EXPECT_EQ(d->get_subpath_start_indices(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(changes, 1);

  // A change made directly on the commands leaves text and start points behind until the sync
  // call, which also sends the signal.
  d->edit_commands()[0].x = 7;
  d->sync_after_commands_change();
  EXPECT_EQ(d->get_value(), "M7 1l2 2ZL.5.5");
  EXPECT_EQ(d->get_command(1).get_start(), (DVec2{7, 1}));
  EXPECT_EQ(changes, 2);

  // A second sync finds the text unchanged and sends nothing.
  d->sync_after_commands_change();
  EXPECT_EQ(changes, 2);
}

TEST_F(PathEditing, InvalidIndicesAreReportedNotFollowed) {
  load("M0 0");
  LogCapture log;
  // An invalid index is logged and answered with a close command, so the caller still gets a valid
  // object. The toggle and the implied point below are logged as well, which makes three.
  EXPECT_EQ(d->get_command(3).get_kind(), 'Z');
  d->toggle_relative_command(-1);
  Vec2 s = d->get_implied_S_control(4);
  EXPECT_TRUE(std::isnan(s.x));
  EXPECT_EQ(log.count(), 3);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace skivra
