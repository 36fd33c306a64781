// A frame in which only attributes changed splices the changed start tags into the editor
// text; the text must be the one a whole write gives, on real files too. Anything else writes
// the whole text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../real_file_corpus.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element.h"
#include "state_fixture.h"

namespace skivra {
namespace {

class StateSpliceTest : public testing::StateEnv {
protected:
  void SetUp() override {
    boot();
    watch = state->svg_changed.connect([this] {
      ++changes;
      spliced = state->svg_text_spliced();
      splices = state->svg_text_splices().size();
    });
  }
  void TearDown() override { watch.disconnect(); }

  // Runs the frame; the text must be what a whole write of the tree gives.
  void settle() {
    spliced = false;
    step();
    ASSERT_EQ(state->svg_text, SVGParser::root_to_editor_text(state->root_element));
  }

  sigc::connection watch;
  int changes = 0;
  bool spliced = false;
  std::size_t splices = 0;
};

const std::string DOC =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><g><rect x=\"1\"/><circle r=\"2\"/></g>"
    "<text>a<tspan/></text><path d=\"M0 0L1 1\"/></svg>";

TEST_F(StateSpliceTest, AttributeEditsOfRealFilesAreSplicedAndMatchAWholeWrite) {
  const auto files = testing::real_file_corpus();
  ASSERT_FALSE(files.empty());
  int edited = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    load(testing::read_corpus_file(path));
    const auto elements = state->root_element->get_all_element_descendants();
    std::vector<std::shared_ptr<Element>> targets = {state->root_element};
    if (!elements.empty()) targets.insert(targets.end(), {elements.front(), elements[elements.size() / 2], elements.back()});
    for (const auto& e : targets) {
      // A value that grows, one that shrinks, a number, an existing attribute and a removal.
      e->set_attribute("data-splice", "caf\xC3\xA9 \"<&\xF0\x9F\x98\x80'");
      ASSERT_NO_FATAL_FAILURE(settle());
      ASSERT_TRUE(spliced);
      e->set_attribute("data-splice", "1");
      e->set_attribute("opacity", 0.25);
      ASSERT_NO_FATAL_FAILURE(settle());
      ASSERT_TRUE(spliced);
      if (!e->attributes().empty()) {
        const std::string name = e->attributes().front()->name;
        if (name != "xml:space") e->set_attribute(name, e->get_attribute_value(name) + " ");
      }
      e->set_attribute("data-splice", "");
      ASSERT_NO_FATAL_FAILURE(settle());
      ASSERT_TRUE(spliced);
    }
    ++edited;
  }
  EXPECT_GT(edited, 10);
}

TEST_F(StateSpliceTest, SeveralElementsInOneFrameAreOneSpliceEach) {
  load(DOC);
  element({0, 0})->set_attribute("x", "5");
  element({2})->set_attribute("d", "M0 0L2 2");
  element({0, 0})->set_attribute("y", "6");
  element({})->set_attribute("width", "32");
  const int before = changes;
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(changes, before + 1);
  EXPECT_TRUE(spliced);
  EXPECT_EQ(splices, 3u);
}

TEST_F(StateSpliceTest, AnythingButAttributesWritesTheWholeText) {
  struct Case {
    const char* what;
    std::function<void(ElementRoot&)> change;
  };
  const std::vector<Case> cases = {
      {"an element deleted", [](ElementRoot& r) { r.delete_xnodes({{0, 1}}); }},
      {"elements moved", [](ElementRoot& r) { r.move_xnodes_in_parent({{0, 1}}, false); }},
      {"an element added", [](ElementRoot& r) { r.add_xnode(DB::element("rect"), {3}); }},
      {"text changed", [](ElementRoot& r) {
         std::static_pointer_cast<BasicXNode>(r.get_xnode({1, 0}))->set_text("b");
       }},
      {"white space kept in a group", [](ElementRoot& r) { r.get_element({0})->set_attribute("xml:space", "preserve"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(DOC);
    element({0, 0})->set_attribute("x", "5");
    c.change(*state->root_element);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_FALSE(spliced);
    // The next attribute edit splices into the text just written.
    element({0, 0})->set_attribute("x", "6");
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(spliced);
  }
}

TEST_F(StateSpliceTest, ChangesOfManyElementsInOneFrameWriteTheWholeText) {
  std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 100; ++i) doc += "<rect x=\"" + std::to_string(i) + "\"/>";
  load(doc + "</svg>");
  for (int i = 0; i < 100; ++i) element({i})->set_attribute("x", static_cast<double>(i + 1));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_FALSE(spliced);
  for (int i = 0; i < 10; ++i) element({i * 10})->set_attribute("y", 3.0);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(spliced);
  EXPECT_EQ(splices, 10u);
}

TEST_F(StateSpliceTest, TextFromTheHistoryOrTypingIsNeverSplicedInto) {
  load(DOC);
  element({0, 0})->set_attribute("x", "5");
  state->queue_svg_save();
  step();
  // The history brings back the text before; its start tags lie elsewhere.
  active_tab().undo();
  step();
  element({2})->set_attribute("d", "M0 0L3 3");
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_NE(state->svg_text.find("x=\"1\""), std::string::npos);

  // Typed text that parses replaces the document; typed text that does not keeps the tree.
  state->apply_svg_text(DOC + "<!--", false);
  step();
  state->apply_svg_text("<svg xmlns=\"http://www.w3.org/2000/svg\">\n\n  <rect x=\"0\"/></svg>", false);
  step();
  element({0})->set_attribute("x", "4");
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_NE(state->svg_text.find("x=\"4\""), std::string::npos);
}

}  // namespace
}  // namespace skivra
