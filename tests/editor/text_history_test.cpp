#include "editor/text_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "editor/text_change.h"

namespace skivra {
namespace {

TEST(TextChange, TurnsOneTextIntoTheOtherAndBack) {
  struct Case {
    const char* old_text;
    const char* new_text;
    size_t start;
    const char* removed;
    const char* inserted;
  };
  const std::vector<Case> cases = {
      {"", "", 0, "", ""},
      {"", "<svg/>", 0, "", "<svg/>"},
      {"<svg/>", "", 0, "<svg/>", ""},
      {"<rect x=\"1\"/>", "<rect x=\"15\"/>", 10, "", "5"},
      {"<rect x=\"15\"/>", "<rect x=\"1\"/>", 10, "5", ""},
      // Prefix and suffix never overlap in a repeated run.
      {"aaaa", "aa", 2, "aa", ""},
      {"abcabc", "abc", 3, "abc", ""},
      // Bytes, not characters: the change may cut through a character and still restores it.
      {"x=\"\xc3\xa9\"", "x=\"\xc3\xa8\"", 4, "\xa9", "\xa8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.old_text) + " -> " + c.new_text);
    const TextChange change = TextChange::between(c.old_text, c.new_text);
    EXPECT_EQ(change.start, c.start);
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.inserted, c.inserted);
    std::string text = c.old_text;
    change.apply(text);
    EXPECT_EQ(text, c.new_text);
    change.revert(text);
    EXPECT_EQ(text, c.old_text);
  }
}

// A document of about 1 MB with numbered slots spread over it and one large block. Step k
// writes k into slot k mod SLOTS and, where blocks change, fills the block with a letter.
class LargeDocument {
public:
  static constexpr size_t SLOTS = 64;
  static constexpr size_t BLOCK = 300 * 1024;

  LargeDocument() {
    text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n";
    while (text.size() < 1024 * 1024 - BLOCK) {
      text += "  <rect x=\"";
      if (slots.size() < SLOTS && text.size() > slots.size() * (700 * 1024 / SLOTS)) {
        slots.push_back(text.size());
        text += "0000000";
      } else {
        text += "1";
      }
      text += "\" y=\"2\" width=\"3\" height=\"4\" fill=\"#abcdef\"/>\n";
    }
    block_at = text.size() + 6;
    text += "<desc>" + std::string(BLOCK, 'a') + "</desc></svg>";
  }

  // Moves the text from step k - 1 to step k (forward) or back from step k to step k - 1.
  void step(size_t k, bool forward, bool block_changes) {
    const size_t value = forward ? k : (k > SLOTS ? k - SLOTS : 0);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07zu", value);
    text.replace(slots[k % SLOTS], 7, digits);
    if (block_changes)
      std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(block_at), BLOCK,
                  static_cast<char>('a' + (forward ? k : k - 1) % 26));
  }

  std::string text;
  std::vector<size_t> slots;
  size_t block_at = 0;
};

// 1,000 steps on a 1 MB document: the history never holds more than its budget, and every
// step it kept gives back the exact text, undone and redone.
TEST(TextHistory, StaysWithinItsBudgetAndGivesBackExactTexts) {
  constexpr size_t STEPS = 1000;
  constexpr size_t MB = 1024 * 1024;
  struct Case {
    const char* name;
    bool block_changes;
    size_t budget;
  };
  const std::vector<Case> cases = {
      // Small changes: every step fits, and the history is a small part of the text itself.
      {"small changes", false, 64 * MB},
      // Each step rewrites 300 kB or more: only the newest steps fit into 8 MB.
      {"large changes", true, 8 * MB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LargeDocument doc;
    ASSERT_GE(doc.text.size(), 1000u * 1024);
    ASSERT_EQ(doc.slots.size(), LargeDocument::SLOTS);
    // The history's own text, as handed over (no copy of 1 MB per step).
    const std::string* shown = nullptr;
    TextHistory history([&](const std::string& text, const StartTagEdits&, bool) { shown = &text; });
    size_t most = 0;
    std::string before;
    for (size_t k = 1; k <= STEPS; ++k) {
      before = doc.text;
      doc.step(k, true, c.block_changes);
      history.commit(before, doc.text, c.budget);
      ASSERT_TRUE(shown && *shown == doc.text) << k;
      most = std::max(most, history.get_memory_usage());
    }
    EXPECT_LE(most, c.budget);

    size_t undone = 0;
    while (history.undo()) {
      doc.step(STEPS - undone, false, c.block_changes);
      ++undone;
      ASSERT_TRUE(shown && *shown == doc.text) << undone;
    }
    if (c.block_changes) {
      EXPECT_GE(undone, 4u);
      EXPECT_LT(undone, 25u);
    } else {
      EXPECT_EQ(undone, STEPS);
      EXPECT_LT(most, doc.text.size() + STEPS * 1024);
    }
    for (size_t k = STEPS - undone + 1; k <= STEPS; ++k) {
      ASSERT_TRUE(history.redo());
      doc.step(k, true, c.block_changes);
      ASSERT_TRUE(shown && *shown == doc.text) << k;
    }
    EXPECT_FALSE(history.redo());
  }
}

}  // namespace
// A step hands its start tags to every move over it; a step from a text the history does not
// stand at (put in place without a step) cannot tell how its texts differ, and has none.
TEST(TextHistory, AStepsStartTagsComeWithEveryMoveOverItWhenItBuildsOnItsOldText) {
  struct Move {
    std::string text;
    std::size_t tags;
    bool undone;
  };
  std::vector<Move> moves;
  TextHistory history([&](const std::string& text, const StartTagEdits& edits, bool undone) {
    moves.push_back({text, edits.tags.size(), undone});
  });
  StartTagEdits edits;
  edits.tags.push_back({{0}, TextChange::between("<a x=\"1\"", "<a x=\"2\""), 1, 2});
  history.commit("<a x=\"1\"/>", "<a x=\"2\"/>", 1 << 20, edits);
  // The tab's text was replaced without a step: the history stands at its own text still.
  history.commit("<a  x=\"2\"/>", "<a x=\"3\"/>", 1 << 20, edits);
  ASSERT_TRUE(history.undo());
  ASSERT_TRUE(history.undo());
  ASSERT_TRUE(history.redo());
  const std::vector<std::tuple<std::string, std::size_t, bool>> expected = {
      {"<a x=\"2\"/>", 1, false}, {"<a x=\"3\"/>", 0, false}, {"<a x=\"2\"/>", 0, true},
      {"<a x=\"1\"/>", 1, true},  {"<a x=\"2\"/>", 1, false}};
  ASSERT_EQ(moves.size(), expected.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moves[i].text, std::get<0>(expected[i]));
    EXPECT_EQ(moves[i].tags, std::get<1>(expected[i]));
    EXPECT_EQ(moves[i].undone, std::get<2>(expected[i]));
  }
}

}  // namespace skivra
