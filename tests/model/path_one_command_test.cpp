#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/attribute_pathdata.h"
#include "model/formatter.h"

namespace skivra {
namespace {

// A change of one command's numbers writes only its part of the text again: the text, the
// commands and the announcements must be what writing the whole path gives, under every way
// of writing path data.
class OneCommandRewrite : public ::testing::Test {
protected:
  struct Twin {
    std::shared_ptr<AttributePathdata> d;
    int changes = 0;
    explicit Twin(const std::string& text) : d(make_attribute<AttributePathdata>("d", text)) {
      d->value_changed.connect([this] { ++changes; });
    }
  };

  static void set_path_flags(Formatter& f, int flags) {
    f.set(Formatter::PATHDATA_COMPRESS_NUMBERS, flags & 1);
    f.set(Formatter::PATHDATA_MINIMIZE_SPACING, (flags >> 1) & 1);
    f.set(Formatter::PATHDATA_REMOVE_SPACING_AFTER_FLAGS, (flags >> 2) & 1);
    f.set(Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS, (flags >> 3) & 1);
  }

  // A relative outline like a map's, with three decimals.
  static std::string outline(int commands) {
    std::string s = "m 479.68275,331.6274";
    std::mt19937 random(7);
    for (int i = 0; i < commands; ++i)
      s += " " + std::to_string(static_cast<int>(random() % 2001) - 1000) + "e-3," +
           std::to_string(static_cast<int>(random() % 2001) - 1000) + "e-3";
    return s + " z";
  }

  // New values that move a number's text in the ways that change how it is joined to its
  // neighbours: decimals gained or lost, signs, leading zeros, changes below the written
  // precision, and values too large to be written back alike.
  static double new_value(std::mt19937& random, double old) {
    switch (random() % 9) {
      case 0: return old + 1;
      case 1: return std::round(old);
      case 2: return -old;
      case 3: return 0.5;
      case 4: return -0.25;
      case 5: return old + 1e-9;
      case 6: return static_cast<double>(random() % 1000) / 7;
      case 7: return random() % 20 == 0 ? 3e12 : 12;
      default: return 0;
    }
  }

  ScopedFormatters installed;
};

TEST_F(OneCommandRewrite, GivesWhatWritingTheWholePathGives) {
  const std::vector<std::string> paths{
      "M0 0 L1 1 Z L2 2 M3 3 L4 4",
      "m1 1 h2 v3 l1 1 z l1 1 z m5 5 Z",
      "M10 10 L20 20 L30 30 L40 40 L50 50z",
      "M0,0 C1,2 3,4 5,6 S7,8 9,10 Q1,1 2,2 T3,3 A5,5 30 1,0 10,10 a1 1 0 0 1 .5.5 z",
      "M.5.5-.5-.5l.25.25.25.25h.5.5v-.5-.5zzm1 1",
      outline(300),
  };
  std::mt19937 random(19);
  for (const Formatter::Preset preset : {Formatter::PRETTY, Formatter::COMPACT}) {
    for (int flags = 0; flags < 16; ++flags) {
      Formatter editor(preset), exported(Formatter::COMPACT);
      set_path_flags(editor, flags);
      Formatters::install(&editor, &exported);
      for (const std::string& path : paths) {
        Twin part(path), whole(path);
        ASSERT_EQ(part.d->get_value(), whole.d->get_value());
        const int count = part.d->get_command_count();
        for (int step = 0; step < 40; ++step) {
          if (step == 25) {
            // The way of writing changes halfway: both write under the new one from then on.
            set_path_flags(editor, flags ^ 3);
          }
          const int idx = static_cast<int>(random() % static_cast<unsigned>(count));
          const auto fields = part.d->get_command(idx).fields();
          if (fields.empty()) continue;
          const PathCommand::Field field = fields[random() % fields.size()];
          const double value = new_value(random, part.d->get_command(idx).get_field(field));
          part.d->edit_commands()[static_cast<size_t>(idx)].set_field(field, value);
          part.d->sync_after_command_change(idx);
          whole.d->edit_commands()[static_cast<size_t>(idx)].set_field(field, value);
          whole.d->sync_after_commands_change();
          const std::string where = path.substr(0, 40) + " preset " + std::to_string(preset) + " flags " +
                                    std::to_string(flags) + " step " + std::to_string(step);
          ASSERT_EQ(part.d->get_value(), whole.d->get_value()) << where;
          ASSERT_EQ(part.d->get_export_value(), whole.d->get_export_value()) << where;
          ASSERT_TRUE(part.d->get_commands() == whole.d->get_commands()) << where;
          ASSERT_EQ(part.changes, whole.changes) << where;
          ASSERT_EQ(part.d->get_subpath_start_indices(), whole.d->get_subpath_start_indices()) << where;
          ASSERT_EQ(part.d->get_end_point(count - 1), whole.d->get_end_point(count - 1)) << where;
        }
        // What the text says is what the commands are.
        EXPECT_EQ(AttributePathdata::path_commands_to_text(AttributePathdata::parse_pathdata(part.d->get_value())),
                  part.d->get_value());
      }
    }
  }
}

TEST_F(OneCommandRewrite, OtherEditsInBetweenAreWrittenWhole) {
  Twin part("M0 0 L1 1 L2 2 L3 3 Z"), whole("M0 0 L1 1 L2 2 L3 3 Z");
  auto other = [&](auto&& edit) {
    edit(*part.d);
    edit(*whole.d);
  };
  auto move = [&](int idx, double x) {
    for (Twin* t : {&part, &whole}) t->d->edit_commands()[static_cast<size_t>(idx)].x = x;
    part.d->sync_after_command_change(idx);
    whole.d->sync_after_commands_change();
    ASSERT_EQ(part.d->get_value(), whole.d->get_value());
    ASSERT_TRUE(part.d->get_commands() == whole.d->get_commands());
    ASSERT_EQ(part.changes, whole.changes);
  };
  move(1, 5);
  other([](AttributePathdata& d) { d.insert_command(2, 'L', {7, 7}); });
  move(3, 8.5);
  other([](AttributePathdata& d) { d.set_value("M1 1 L2 2 L3 3"); });
  move(2, -4);
  other([](AttributePathdata& d) { d.delete_commands({0}); });
  move(1, 0.125);
  other([](AttributePathdata& d) { d.toggle_relative_command(1); });
  move(1, 6);
  other([](AttributePathdata& d) { d.set_command_property(0, "x", 9); });
  move(1, 2);
  // An index out of range changes nothing.
  const std::string before = part.d->get_value();
  part.d->sync_after_command_change(99);
  EXPECT_EQ(part.d->get_value(), before);
}

}  // namespace
}  // namespace skivra
