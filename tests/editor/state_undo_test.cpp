// An undo or a redo of a step that changed attributes only changes those elements in place;
// any other step reads the whole text. Either way the tree, the editor text and the export text
// must be what reading the tab's text as a whole gives, on real files too.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "../real_file_corpus.h"
#include "model/attribute_pathdata.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element.h"
#include "model/formatter.h"
#include "model/same_tree.h"
#include "state_fixture.h"

namespace skivra {
namespace {

class StateUndoTest : public testing::StateEnv {
protected:
  void SetUp() override {
    boot();
    watch = state->svg_unknown_change.connect([this] { ++whole_reads; });
  }
  void TearDown() override { watch.disconnect(); }

  // Opens a file's text in a tab of its own, as an import does.
  void open(const std::string& text) {
    data().add_empty_tab();
    if (data().get_tab_count() > 1) data().remove_tab(0);
    step();
    reopen(text);
  }
  // Puts a text in the active tab without a step, as reading its file again does.
  void reopen(const std::string& text) {
    active_tab().setup_svg_text(text);
    state->sync_elements();
    step();
  }
  // A drag or a field edit: the change is committed at the end of the frame.
  void commit() {
    state->queue_svg_save();
    step();
  }
  // Undoes or redoes one step; whether the whole text was read for it.
  bool move(bool forward) {
    const int before = whole_reads;
    forward ? active_tab().redo() : active_tab().undo();
    step();
    return whole_reads != before;
  }

  // Undoes (false) or redoes (true) in turn: each move reads the whole text, after which the
  // document is what the tab's text reads as.
  void each_move_reads_whole(std::initializer_list<bool> forwards) {
    for (bool forward : forwards) {
      SCOPED_TRACE(forward ? "redo" : "undo");
      EXPECT_TRUE(move(forward));
      ASSERT_TRUE(reads_as_tab_text());
    }
  }

  // The document is what reading the tab's text as a whole gives.
  ::testing::AssertionResult reads_as_tab_text() {
    auto parsed = SVGParser::text_to_root(active_tab().get_svg_text());
    if (!parsed.svg) return ::testing::AssertionFailure() << "the tab's text does not parse";
    if (state->svg_text != SVGParser::root_to_editor_text(parsed.svg))
      return ::testing::AssertionFailure() << "the editor text differs";
    if (state->get_export_text() != SVGParser::root_to_export_text(parsed.svg))
      return ::testing::AssertionFailure() << "the export text differs";
    if (!same_tree(*state->root_element, *parsed.svg)) return ::testing::AssertionFailure() << "the tree differs";
    return ::testing::AssertionSuccess();
  }

  sigc::connection watch;
  int whole_reads = 0;
};

const std::string DOC =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">\n"
    "  <g transform=\"translate(1 2)\"><rect x=\"1\" y=\"2\" width=\"10\" height=\"10\" fill=\"red\"/>\n"
    "  <path d=\"M 0,0 L 10,10 C 1 2 3 4 5 6 z\"/></g>\n"
    "  <!-- a comment --><text x=\"3\">a &amp; b</text><foo/>\n"
    "</svg>\n";

// Edits of the kinds a user makes: a number, a colour, a path point dragged, a transform, an
// attribute added and one removed, a value with references and other scripts.
void random_edit(Element& e, std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  switch (pick(6)) {
    case 0: e.set_attribute("opacity", 0.125 * (1 + pick(7))); break;
    case 1: e.set_attribute("fill", pick(2) ? "#3a6" : "rgb(10, 20, 30)"); break;
    case 2: {
      auto d = std::dynamic_pointer_cast<AttributePathdata>(e.find_attribute("d"));
      if (d && d->get_command_count() > 0) {
        d->set_command_property(0, "x", d->get_command(0).get_field(PathCommand::Field::X) + 1.5 + pick(9));
      } else {
        e.set_attribute("transform", "translate(" + std::to_string(pick(50)) + " 3)");
      }
      break;
    }
    case 3:
      if (!e.attributes().empty()) {
        const std::string name = e.attributes()[pick(static_cast<int>(e.attributes().size()))]->name;
        if (name != "xml:space" && !name.starts_with("xmlns")) e.set_attribute(name, std::string_view());
      }
      break;
    case 4: e.set_attribute("data-note", "caf\xC3\xA9 \xF0\x9F\x98\x80 " + std::to_string(pick(100))); break;
    default: e.set_attribute("stroke-width", static_cast<double>(pick(5))); break;
  }
}

TEST_F(StateUndoTest, AttributeStepsOfRealFilesAreUndoneAndRedoneInPlaceAsAWholeReadWould) {
  const auto files = testing::real_file_corpus();
  ASSERT_FALSE(files.empty());
  std::mt19937 rng(19);
  int files_done = 0;
  int moves = 0;
  int in_place = 0;
  auto moved = [&](bool forward) {
    ++moves;
    if (!move(forward)) ++in_place;
  };
  std::size_t index = 0;
  for (const auto& path : files) {
    // Every fixture and a spread of the other files.
    const bool fixture = path.string().starts_with(SKIVRA_FIXTURES);
    if (!fixture && index++ % 12 != 0) continue;
    SCOPED_TRACE(path.string());
    open(testing::read_corpus_file(path));
    if (!state->root_element || state->root_element->get_child_count() == 0) continue;
    // Elements the catalogue knows: those of others are stored as written, which a value set
    // from outside is not (a case of its own below).
    std::vector<std::shared_ptr<Element>> elements = {state->root_element};
    for (const auto& e : state->root_element->get_all_element_descendants())
      if (DB::is_element_recognized(e->name())) elements.push_back(e);
    constexpr int STEPS = 3;
    for (int s = 0; s < STEPS; ++s) {
      // One or two elements per step, as a drag or a move of a selection changes them.
      for (int k = 0; k <= s % 2; ++k) random_edit(*elements[rng() % elements.size()], rng);
      step();
      random_edit(*elements[rng() % elements.size()], rng);
      commit();
    }
    const std::size_t steps = history_steps(active_tab());
    for (std::size_t s = 0; s < steps; ++s) {
      moved(false);
      ASSERT_TRUE(reads_as_tab_text());
    }
    for (std::size_t s = 0; s < steps; ++s) {
      moved(true);
      ASSERT_TRUE(reads_as_tab_text());
    }
    // An edit after an undo drops what could be redone, as a new step of its own.
    moved(false);
    state->root_element->set_attribute("data-after-undo", std::to_string(files_done));
    commit();
    EXPECT_EQ(history_steps(active_tab()), steps);
    EXPECT_FALSE(active_tab().undo_redo()->has_redo());
    moved(false);
    ASSERT_TRUE(reads_as_tab_text());
    ++files_done;
  }
  EXPECT_GT(files_done, 30);
  // Only files whose tree a read of its own text would change are read whole.
  EXPECT_GT(in_place, moves * 9 / 10);
}

TEST_F(StateUndoTest, AnUndoInPlaceUpdatesTheEditorTextByASpliceAndKeepsTheSelection) {
  open(DOC);
  std::vector<bool> spliced;
  auto c = state->svg_changed.connect([&] { spliced.push_back(state->svg_text_spliced()); });
  element({0, 0})->set_attribute("x", "7");
  commit();
  state->normal_select({0, 0});
  spliced.clear();
  EXPECT_FALSE(move(false));
  EXPECT_EQ(spliced, std::vector<bool>{true});
  EXPECT_EQ(element({0, 0})->get_attribute_value("x"), "1");
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{XID{0, 0}}));
  // The undo is no edit of its own: nothing is committed for it.
  EXPECT_EQ(history_steps(active_tab()), 0u);
  EXPECT_TRUE(active_tab().undo_redo()->has_redo());
  c.disconnect();
}

// Steps that change more than attributes, or whose texts the editor no longer writes alike, are
// read whole, and so is the step over them.
struct WholeCase {
  const char* name;
  std::function<void(State&)> edit;
};

TEST_F(StateUndoTest, OtherStepsAreReadWholeAndStillMatch) {
  const std::vector<WholeCase> cases = {
      {"an element deleted", [](State& s) { s.root_element->delete_xnodes({{0, 1}}); }},
      {"a comment changed",
       [](State& s) {
         std::static_pointer_cast<BasicXNode>(s.root_element->get_xnode({1}))->set_text(" another ");
       }},
      {"a text changed",
       [](State& s) {
         std::static_pointer_cast<BasicXNode>(s.root_element->get_xnode({2, 0}))->set_text("c");
       }},
      {"an attribute typed in the code editor",
       [](State& s) {
         std::string text = s.svg_text;
         text.insert(text.find("x=\"1\""), "id=\"r\" ");
         s.apply_svg_text(text);
       }},
      {"xml:space set", [](State& s) { s.root_element->get_element({2})->set_attribute("xml:space", "preserve"); }},
      {"a value stored otherwise than a read of its text stores it",
       [](State& s) { s.root_element->get_element({0, 0})->set_attribute("data-note", "\"<&"); }},
      {"a value set on an element the catalogue does not know",
       [](State& s) { s.root_element->get_element({3})->set_attribute("opacity", 0.5); }},
      {"a namespace declared",
       [](State& s) { s.root_element->set_attribute("xmlns:x", "http://example.com/x"); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(DOC);
    c.edit(*state);
    step();
    commit();
    ASSERT_EQ(history_steps(active_tab()), 1u);
    ASSERT_NO_FATAL_FAILURE(each_move_reads_whole({false, true}));
  }
}

TEST_F(StateUndoTest, AStepRecordedUnderOtherEditorSettingsIsReadWhole) {
  open(DOC);
  element({0, 1})->set_attribute("d", "M 0.5,0 L 10,10");
  commit();
  element({0, 0})->set_attribute("x", "0.25");
  commit();
  data().editor_formatter().set(Formatter::NUMBER_REMOVE_LEADING_ZERO, 1);
  step(2);
  ASSERT_NO_FATAL_FAILURE(each_move_reads_whole({false, false, true}));
}

TEST_F(StateUndoTest, ATextPutInTheTabWithoutAStepIsReadWholeOnTheNextUndo) {
  open(DOC);
  element({0, 0})->set_attribute("x", "5");
  commit();
  // The tab's text replaced (the file read again) while the history stays.
  reopen(DOC);
  ASSERT_EQ(history_steps(active_tab()), 1u);
  EXPECT_TRUE(move(false));
  ASSERT_TRUE(reads_as_tab_text());
}

TEST_F(StateUndoTest, TheUnsavedMarkOfABoundTabFollowsUndoAndRedo) {
  const std::string path = folder.path + "/bound.svg";
  testing::write_file(path, DOC);
  open(DOC);
  active_tab().set_svg_file_path(path);
  step();
  EXPECT_FALSE(active_tab().marked_unsaved());
  element({0, 0})->set_attribute("x", "9");
  commit();
  EXPECT_TRUE(active_tab().marked_unsaved());
  move(false);
  EXPECT_FALSE(active_tab().marked_unsaved());
  move(true);
  EXPECT_TRUE(active_tab().marked_unsaved());
  // The file changed outside to what the tab holds, in another layout; then back.
  testing::write_file(path, "\n" + state->svg_text);
  active_tab().queue_sync();
  step();
  EXPECT_FALSE(active_tab().marked_unsaved());
  testing::write_file(path, DOC);
  active_tab().queue_sync();
  step();
  EXPECT_TRUE(active_tab().marked_unsaved());
}

TEST_F(StateUndoTest, ATabShownAgainFromItsKeptDocumentStillUndoesInPlace) {
  open(DOC);
  element({0, 0})->set_attribute("x", "9");
  commit();
  data().add_empty_tab();
  step();
  data().set_active_tab_index(0);
  step();
  // The other tab's document is kept in its place: this one came back from where it was kept.
  ASSERT_EQ(state->kept_document().tab_id(), data().get_tab(1)->id());
  EXPECT_FALSE(move(false));
  ASSERT_TRUE(reads_as_tab_text());
  EXPECT_EQ(element({0, 0})->get_attribute_value("x"), "1");
  EXPECT_FALSE(move(true));
  ASSERT_TRUE(reads_as_tab_text());
}

TEST_F(StateUndoTest, AnAttributeStepAfterAStructuralOneUndoesInPlace) {
  open(DOC);
  state->root_element->delete_xnodes({{1}});
  commit();
  element({0, 0})->set_attribute("x", "8");
  commit();
  EXPECT_FALSE(move(false));
  ASSERT_TRUE(reads_as_tab_text());
  EXPECT_TRUE(move(false));
  ASSERT_TRUE(reads_as_tab_text());
  EXPECT_TRUE(move(true));
  EXPECT_FALSE(move(true));
  ASSERT_TRUE(reads_as_tab_text());
  EXPECT_EQ(element({0, 0})->get_attribute_value("x"), "8");
}

}  // namespace
}  // namespace skivra
