// Coming back to a tab shows its document as reading its text anew would, whether the tree
// kept from when it was left is shown again or the text is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../real_file_corpus.h"
#include "model/formatter.h"
#include "state_fixture.h"

namespace skivra::testing {
namespace {

const std::string DOC_B =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="1" cy="2" r="3"/></svg>)";
const std::string DOC_C =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><ellipse rx="4" ry="2"/></svg>)";

class KeptDocumentTest : public StateEnv {
protected:
  // Tab 0 holds a real file as read (not in the editor's form), tab 1 a small document; tab 0
  // is active and settled.
  void open_two_tabs() {
    boot();
    first_text = read_corpus_file(std::filesystem::path(SKIVRA_FIXTURES) / "svg" / "shapes_and_gradient.svg");
    ASSERT_NE(first_text, editor_text(first_text));
    // As an import does: the text set without a history step, then read.
    active_tab().setup_svg_text(first_text);
    state->sync_elements();
    step();
    add_tab(DOC_B);
    data().set_active_tab_index(0);
    step();
  }
  // A new tab, active, holding the document.
  void add_tab(const std::string& text) {
    data().add_empty_tab();
    step();
    load(text);
  }
  TabData& tab(int index) { return *data().get_tab(index); }
  // What the active tab shows, against what reading its text in a fresh frame gives.
  void expect_as_read() {
    step();
    const std::string text = active_tab().get_true_svg_text();
    EXPECT_EQ(state->svg_text, editor_text(text));
    EXPECT_EQ(SVGParser::root_to_editor_text(*state->root_element), state->svg_text);
    EXPECT_TRUE(state->unstable_svg_text.empty());
  }
  void edit_width(double width) {
    state->root_element->set_attribute("width", width);
    state->queue_svg_save();
  }

  std::string first_text;
};

// Between leaving tab 0 and coming back, in every way its text can or cannot change.
TEST_F(KeptDocumentTest, ComingBackShowsWhatReadingTheTabsTextShows) {
  struct Case {
    const char* name;
    std::function<void()> before_leaving;  // in tab 0
    std::function<void()> while_away;      // in tab 1
    bool tree_kept;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {}, {}, true},
      {"an edit in the other tab", {}, [this] { edit_width(30); }, true},
      {"an edit committed in the frame of the switch", [this] { edit_width(40); }, {}, true},
      {"an edit not committed yet",
       [this] { state->root_element->set_attribute("height", 50.0); }, {}, true},
      {"its copy rewritten meanwhile", {},
       [this] { write_file(tab(0).get_edited_file_path(), DOC_C); }, false},
      {"its history stepped while inactive", [this] { edit_width(60); },
       [this] { tab(0).undo(); }, false},
      {"the editor's formatter changed", {},
       [this] { data().editor_formatter().set(Formatter::COLOR_CAPITAL_HEX, 1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_two_tabs();
    if (c.before_leaving) c.before_leaving();
    const auto left_root = state->root_element;
    const size_t steps = history_steps(tab(0));
    data().set_active_tab_index(1);
    step();
    if (c.while_away) c.while_away();
    step();
    data().set_active_tab_index(0);
    expect_as_read();
    EXPECT_EQ(state->root_element == left_root, c.tree_kept);
    if (c.tree_kept) {
      EXPECT_EQ(history_steps(tab(0)), steps + (c.before_leaving ? 1 : 0));
    }

    // The other tab comes back as it was left too, its own edits included.
    data().set_active_tab_index(1);
    expect_as_read();
    stop();
    std::filesystem::remove_all(folder.path + "/edited");
    std::filesystem::remove(settings_path());
  }
}

TEST_F(KeptDocumentTest, EditsAfterComingBackAreWrittenAndCommittedFromTheKeptText) {
  open_two_tabs();
  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step();
  // One attribute: spliced into the kept text; then a structural change: written whole.
  edit_width(77);
  step();
  EXPECT_EQ(tab(0).get_true_svg_text(), state->svg_text);
  EXPECT_NE(state->svg_text.find("width=\"77\""), std::string::npos);
  expect_as_read();
  state->root_element->delete_xnodes({{0}});
  state->queue_svg_save();
  step();
  expect_as_read();
  tab(0).undo();
  step();
  expect_as_read();
  EXPECT_NE(state->svg_text.find("width=\"77\""), std::string::npos);
}

TEST_F(KeptDocumentTest, APreviewOverTheTabGivesItsTreeBack) {
  open_two_tabs();
  const auto root = state->root_element;
  state->set_transient_tab_path("/somewhere/preview.svg");
  step();
  state->set_transient_tab_path("");
  EXPECT_EQ(state->root_element, root);
  expect_as_read();
}

TEST_F(KeptDocumentTest, OnlyTheTabLeftLastIsKeptAndAClosedTabsDocumentGoes) {
  open_two_tabs();
  add_tab(DOC_C);
  // Left: tab 0, then tab 2.
  data().set_active_tab_index(1);
  step();
  EXPECT_EQ(state->kept_document().tab_id(), tab(2).id());
  data().set_active_tab_index(0);
  expect_as_read();
  EXPECT_EQ(state->kept_document().tab_id(), tab(1).id());

  data().remove_tab(1);
  step();
  EXPECT_FALSE(state->kept_document().holds());
  // A new tab that gets the closed tab's id starts from its own text.
  data().add_empty_tab();
  step();
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
}

TEST_F(KeptDocumentTest, TypingThatDoesNotParseComesBackOverTheKeptTree) {
  open_two_tabs();
  const std::string broken = "<svg xmlns=\"http://www.w3.org/2000/svg\"><g></svg>";
  state->apply_svg_text(broken, false);
  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(state->unstable_svg_text, broken);
  EXPECT_EQ(state->svg_text, editor_text(first_text));
  EXPECT_EQ(SVGParser::root_to_editor_text(*state->root_element), state->svg_text);
}

}  // namespace
}  // namespace skivra::testing
