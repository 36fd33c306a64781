/*
 * Checks the palette, a titled list of colours with a parallel list of names, and its XML form.
 * The first tests edit palettes directly and use a Counter to see which of the two notifications
 * each edit raises. The PaletteXml tests then write palettes to text and read them back, and feed
 * the reader text that the writer would not produce. Throughout, the two lists must stay equally
 * long, because a colour and its name are matched by index alone.
 */
#include "editor/palette.h"

#include <gtest/gtest.h>

#include "base/log.h"

namespace skivra {
namespace {

using Strings = std::vector<std::string>;

// Counts the palette's two notifications.
struct Counter {
  // The handlers capture this, so a Counter must stay where it was built. Declaring it after its
  // palette means it is destroyed first, with no edits in between.
  explicit Counter(Palette& p) {
    p.changed.connect([this] { ++changed; });
    p.layout_changed.connect([this] { ++layout; });
  }
  int changed = 0;
  int layout = 0;
};

TEST(Palette, PresetsAndConstruction) {
  Palette pure("Pure", Palette::PURE);
  EXPECT_EQ(pure.get_title(), "Pure");
  EXPECT_EQ(pure.get_color_count(), 8);
  EXPECT_EQ(pure.get_color(2), "#f00");
  EXPECT_EQ(pure.get_color_name(7), "Cyan");
  // The title plays no part in the comparison; only the colours and names of the preset have to
  // match.
  EXPECT_TRUE(pure.is_same_as_preset(Palette::PURE));
  EXPECT_FALSE(pure.is_same_as_preset(Palette::GRAYSCALE));

  Palette gray("G", Palette::GRAYSCALE);
  EXPECT_EQ(gray.get_color_count(), 11);
  EXPECT_EQ(gray.get_color_name(5), "50% Gray");
  EXPECT_EQ(Palette().get_color_count(), 0);
  EXPECT_TRUE(Palette().is_same_as_preset(Palette::EMPTY));

  Counter n(pure);
  pure.apply_preset(Palette::PURE);  // already equal: nothing
  // Neither count ever goes down, so a zero sum proves that both are zero.
  EXPECT_EQ(n.changed + n.layout, 0);
  pure.apply_preset(Palette::EMPTY);
  EXPECT_EQ(n.changed, 1);
  EXPECT_EQ(n.layout, 1);
  EXPECT_EQ(pure.get_color_count(), 0);
}

TEST(Palette, ListsAreValidatedAndKeptParallel) {
  Palette p("P");
  Counter n(p);
  // The colours set the length: three colours cut the five names down to three. A string that is
  // no colour becomes #000 instead of being removed, which would shift the names after it.
  p.setup({"#fff", "rgb(1, 2, 3)", "nonsense"}, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(p.get_colors(), (Strings{"#fff", "rgb(1, 2, 3)", "#000"}));
  EXPECT_EQ(p.get_color_names(), (Strings{"a", "b", "c"}));
  // Valid paint is not enough: none and a hexadecimal colour with alpha are replaced as well. Here
  // the names are too few and are filled up with empty ones.
  p.setup({"red", "none", "#ff000080"}, {"x"});
  EXPECT_EQ(p.get_colors(), (Strings{"red", "#000", "#000"}));  // plain colours only
  EXPECT_EQ(p.get_color_names(), (Strings{"x", "", ""}));
  EXPECT_EQ(n.changed, 2);
  EXPECT_EQ(n.layout, 0);

  // Field assignment in file order: title, colours, names.
  Palette q;
  EXPECT_TRUE(q.set_by_name("title", std::string("Q")));
  // The names are padded as soon as the colours arrive, so the lists match even before the names
  // are assigned.
  EXPECT_TRUE(q.set_by_name("_colors", Strings{"#abc", "currentColor"}));
  EXPECT_EQ(q.get_color_names(), (Strings{"", ""}));
  EXPECT_TRUE(q.set_by_name("_color_names", Strings{"one"}));
  EXPECT_EQ(q.get_colors(), (Strings{"#abc", "#000"}));
  EXPECT_EQ(q.get_color_names(), (Strings{"one", ""}));
  // A value of the wrong type is refused, and so is an unknown field; the return value is how the
  // caller learns of it.
  EXPECT_FALSE(q.set_by_name("_colors", std::string("#fff")));
  EXPECT_FALSE(q.set_by_name("unknown", std::string("x")));
  EXPECT_FALSE(q.get_by_name("unknown").has_value());
  EXPECT_EQ(std::get<std::string>(*q.get_by_name("title")), "Q");
}

TEST(Palette, EditingOperations) {
  Palette p("P");
  p.setup({"#100", "#200", "#300"}, {"a", "b", "c"});
  Counter n(p);

  // The target is a gap, not an index: gap 2 lies between #200 and #300, and taking out index 0
  // shifts it down by one.
  p.move_color(0, 2);  // gaps before the move: lands at index 1
  EXPECT_EQ(p.get_colors(), (Strings{"#200", "#100", "#300"}));
  EXPECT_EQ(p.get_color_names(), (Strings{"b", "a", "c"}));
  p.move_color(1, 0);
  p.move_color(0, 1);  // no change in order
  EXPECT_EQ(p.get_colors(), (Strings{"#100", "#200", "#300"}));
  p.move_color(2, 2);  // nothing
  p.move_color(2, 0);
  EXPECT_EQ(p.get_colors(), (Strings{"#300", "#100", "#200"}));
  // With three colours there are four gaps, so 3 is valid and means the end of the list.
  p.move_color(0, 3);
  EXPECT_EQ(p.get_colors(), (Strings{"#100", "#200", "#300"}));
  // Six moves but five notifications: moving to the gap in front of the colour itself, as in (2,
  // 2), is silent, while (0, 1) still counts.
  EXPECT_EQ(n.layout, 5);

  // Unlike setup, inserting keeps the string as given, so a palette can hold text that is no
  // colour.
  p.insert_color(1, "bogus", "kept");  // unvalidated
  p.add_new_color();
  EXPECT_EQ(p.get_colors(), (Strings{"#100", "bogus", "#200", "#300", "black"}));
  EXPECT_EQ(p.get_color_names(), (Strings{"a", "kept", "b", "c", ""}));
  p.remove_color(1);
  EXPECT_EQ(p.get_color_count(), 4);
  int layout_before = n.layout;
  p.modify_color(0, "#fff");
  p.modify_color_name(0, "white");
  // Changing a colour or a name in place leaves the number and order of entries alone, so the
  // layout count must not rise.
  EXPECT_EQ(n.layout, layout_before);
  EXPECT_EQ(p.get_color(0), "#fff");
  EXPECT_EQ(p.get_color_name(0), "white");

  // Created after the valid edits, so that the count covers just the bad indices below.
  LogCapture log;
  int changed_before = n.changed;
  p.remove_color(4);
  p.insert_color(-1, "#fff", "");
  p.move_color(0, 9);
  p.modify_color(7, "#fff");
  EXPECT_EQ(p.get_color(-1), "");
  EXPECT_EQ(p.get_color_count(), 4);
  EXPECT_EQ(n.changed, changed_before);
  // Four refused edits and the refused read of index -1 log one message each. The palette has four
  // colours at this point, so removing index 4 is already out of range.
  EXPECT_EQ(log.count(), 5);
}

TEST(Palette, UniqueDefinitions) {
  struct Case {
    Strings colors, names;
    bool unique;
  };
  // An entry repeats another only if name and colour both match, and colours are compared by
  // value: #fff equals white, and #ff0000 equals rgb(255, 0, 0). The same colour under two names
  // is fine.
  const Case cases[] = {
      {{"#fff", "white"}, {"White", "White"}, false},
      {{"#fff", "#fff"}, {"A", "B"}, true},
      {{"#ff0000", "rgb(255, 0, 0)"}, {"", ""}, false},
      {{"#f00", "#0f0"}, {"", ""}, true},
      {{}, {}, true},
  };
  for (const auto& c : cases) {
    Palette p;
    p.setup(c.colors, c.names);
    EXPECT_EQ(p.has_unique_definitions(), c.unique) << ::testing::PrintToString(c.colors);
  }
}

TEST(PaletteXml, WritesPureByteForByte) {
  Palette pure("Pure", Palette::PURE);
  const std::string expected =
      "<palette title=\"Pure\">\n"
      "\t<color value=\"#fff\" name=\"White\"/>\n"
      "\t<color value=\"#000\" name=\"Black\"/>\n"
      "\t<color value=\"#f00\" name=\"Red\"/>\n"
      "\t<color value=\"#0f0\" name=\"Green\"/>\n"
      "\t<color value=\"#00f\" name=\"Blue\"/>\n"
      "\t<color value=\"#ff0\" name=\"Yellow\"/>\n"
      "\t<color value=\"#f0f\" name=\"Magenta\"/>\n"
      "\t<color value=\"#0ff\" name=\"Cyan\"/>\n"
      "</palette>";
  EXPECT_EQ(pure.to_text(), expected);
  EXPECT_TRUE(Palette::is_valid_palette(expected));
  auto back = Palette::text_to_palettes(expected);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->get_title(), "Pure");
  EXPECT_TRUE(back[0]->is_same_as_preset(Palette::PURE));

  // An empty palette still gets separate opening and closing tags; the reader returns nothing for
  // a self-closing one.
  EXPECT_EQ(Palette("Empty").to_text(), "<palette title=\"Empty\">\n</palette>");
  Palette unnamed("U");
  unnamed.setup({"#123"}, {""});
  // An empty name is left out of the element and comes back as an empty name.
  EXPECT_EQ(unnamed.to_text(), "<palette title=\"U\">\n\t<color value=\"#123\"/>\n</palette>");
  auto u = Palette::text_to_palettes(unnamed.to_text());
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0]->get_color_names(), (Strings{""}));
}

TEST(PaletteXml, EscapesAndRoundTripsHostileNames) {
  Palette p("Tom & \"Jerry\" <3>");
  // The second name holds a literal &amp;, so its ampersand has to be escaped again; otherwise it
  // would read back as a bare &.
  p.setup({"#fff", "#000"}, {"a\"b", "x&amp;y\t<z>"});
  std::string text = p.to_text();
  EXPECT_NE(text.find("title=\"Tom &amp; &quot;Jerry&quot; &lt;3&gt;\""), std::string::npos);
  EXPECT_EQ(text.find("\t<z>"), std::string::npos);
  auto back = Palette::text_to_palettes(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->get_title(), p.get_title());
  EXPECT_EQ(back[0]->get_color_names(), p.get_color_names());
  EXPECT_EQ(back[0]->get_colors(), p.get_colors());
}

TEST(PaletteXml, ReaderAcceptsMoreThanTheWriter) {
  // A color element ahead of any palette is kept for the palette that closes next, so early
  // becomes the first entry of First. Titles, values and names are trimmed. The entry with an
  // unusable value goes together with its name, which leaves #111, #222 and one nameless #000.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!-- two palettes -->\n"
      "<color value=\"#111\" name=\"early\"/>"
      "<palette  title = ' First ' >"
      "<color name=' n ' value=\" #222 \"/>"
      "<color value=\"no colour\" name=\"dropped\"/>"
      "<color value=\"none\"/>"
      "<color/>"
      "text<!-- c --></palette>"
      "<palette title=\"Second\"><group><color value=\"rgb(0,0,255)\" name=\"&#x42;lue\"/></group></palette>"
      "<palette title=\"self-closing\"/>";
  auto palettes = Palette::text_to_palettes(text);
  ASSERT_EQ(palettes.size(), 2u);
  EXPECT_EQ(palettes[0]->get_title(), "First");
  EXPECT_EQ(palettes[0]->get_colors(), (Strings{"#111", "#222", "#000"}));
  EXPECT_EQ(palettes[0]->get_color_names(), (Strings{"early", "n", ""}));
  EXPECT_EQ(palettes[1]->get_title(), "Second");
  // Elements in between, such as group, do not hide the colours inside them, and character
  // references are resolved: &#x42; is B.
  EXPECT_EQ(palettes[1]->get_colors(), (Strings{"rgb(0,0,255)"}));
  EXPECT_EQ(palettes[1]->get_color_names(), (Strings{"Blue"}));
  EXPECT_TRUE(Palette::text_to_palettes("<palette title=\"x\"/>").empty());
}

TEST(PaletteXml, MalformedInputKeepsCompletedPalettes) {
  // A palette counts once its closing tag is reached, so an error later in the text costs only
  // what is still open. Nested palettes are completed one by one, which makes three in the last
  // row.
  const std::pair<std::string, size_t> cases[] = {
      {"<palette title=\"A\"></palette><palette title=\"B\"><color value=\"#fff\"", 1},
      {"<palette title=\"A\"><color value=\"#fff\"/></palette><palette title=\"a\"b\">", 1},
      {"<palette title=\"A\" title=\"B\"></palette>", 0},
      {"<palette", 0},
      {"<", 0},
      {"", 0},
      {std::string("<palette title=\"\0\">\0</palette>", 30), 1},
      {"<palette title=\"&#0;&#xFFFFFFFFF;&#xD800;&bogus;&\"></palette>", 1},
      {std::string(10000, '<'), 0},
      {"<palette><palette><palette></palette></palette></palette>", 3},
  };
  for (const auto& [text, count] : cases) {
    // Shortened because one of the inputs is 10000 characters long.
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(Palette::text_to_palettes(text).size(), count);
  }
  // Invalid references stay as written.
  auto p = Palette::text_to_palettes("<palette title=\"&#0;&bogus;&\"></palette>");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]->get_title(), "&#0;&bogus;&");
}

TEST(PaletteXml, ValidityTest) {
  // Only the first element matters, after any declaration, comments and text: it must open with
  // exactly the name palette. It need not be closed, so valid text can still yield no palettes.
  const std::pair<const char*, bool> cases[] = {
      {"<palette title=\"A\"></palette>", true},
      {"<?xml version=\"1.0\"?><palette/>", true},
      {"  <!-- x --> text <palette>", true},
      {"", false},
      {"<color value=\"#fff\"/>", false},
      {"just words", false},
      {"<!-- only a comment -->", false},
      {"<![CDATA[x]]><palette/>", false},
      {"</palette>", false},
      {"<palettes/>", false},
  };
  for (auto [text, valid] : cases) EXPECT_EQ(Palette::is_valid_palette(text), valid) << text;
}

}  // namespace
}  // namespace skivra
