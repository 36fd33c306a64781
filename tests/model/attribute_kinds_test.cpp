/*
 * Pins down how numbers, lists, keywords, ids and references turn text into a stored value. There
 * are two ways in: set_value brings text into the kind's canonical form or clears the attribute
 * when it is refused, while set_value_as_written keeps a text verbatim if the kind would refuse it
 * or alter its meaning. The stored value then has two faces, get_value for the editor and
 * get_export_value for the file, which differ by formatter. Notifications follow changes of the
 * stored text, and the tests count them to show which writes are silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "base/log.h"
#include "model/attribute_enum.h"
#include "model/attribute_href.h"
#include "model/attribute_id.h"
#include "model/attribute_list.h"
#include "model/attribute_numeric.h"
#include "model/formatter.h"

namespace skivra {
namespace {

using NVL = Attribute::NameValidityLevel;

// Editor PRETTY, export COMPACT; counts the notifications of one attribute.
class AttributeKinds : public ::testing::Test {
protected:
  // The counter belongs to the fixture, so attributes made in one test add to the same number;
  // check it before making a second one. The callback captures the fixture, which outlives
  // attributes held in a test body.
  template <typename T>
  std::shared_ptr<T> make(const char* name) {
    auto a = std::make_shared<T>(name);
    a->value_changed.connect([this] { ++changes; });
    return a;
  }
  ScopedFormatters formatters;
  int changes = 0;
};

TEST_F(AttributeKinds, NumericTextIsCanonical) {
  struct Case {
    const char *text, *editor, *exported;
  };
  // Blank text stays empty, but text without a number becomes 0. A unit is dropped, a percentage
  // keeps its sign. -0.0000001 rounds to zero at 6 decimals and loses its minus as well. The
  // export form drops the leading zero and takes an exponent where that is shorter: 1000 becomes
  // 1e3.
  const Case cases[] = {
      {"50%", "50%", "50%"},   {"%", "0%", "0%"},        {"5px", "5", "5"},      {"0.50", "0.5", ".5"},
      {"", "", ""},            {"   ", "", ""},          {"abc", "0", "0"},      {"  7  ", "7", "7"},
      {"1e3", "1000", "1e3"},  {"-0.0000001", "0", "0"}, {"12.5%", "12.5%", "12.5%"},
      {"0.05%", "0.05%", ".05%"}, {"+3", "3", "3"},
  };
  for (const Case& c : cases) {
    auto a = make<AttributeNumeric>("width");
    a->set_value(c.text);
    EXPECT_EQ(a->get_value(), c.editor) << c.text;
    EXPECT_EQ(a->get_export_value(), c.exported) << c.text;
  }
  // Out of range stays a finite number.
  auto big = make<AttributeNumeric>("width");
  // Beyond the range of a double, whose lowest value is about -1.797e308. The text begins with
  // "-1797" and not "-1.79", so it is written out in plain digits in both forms.
  big->set_value("-1e400");
  EXPECT_TRUE(std::isfinite(big->get_num()));
  EXPECT_EQ(big->get_value().substr(0, 5), "-1797");
  EXPECT_EQ(big->get_export_value().substr(0, 5), "-1797");
}

TEST_F(AttributeKinds, NumericReadingAndPercentages) {
  // NaN stands for "no number" and is given for blank text alone; unreadable text such as "x"
  // reads as 0. A percentage is returned as a fraction, 50% as 0.5.
  EXPECT_TRUE(std::isnan(AttributeNumeric::text_to_num("")));
  EXPECT_TRUE(std::isnan(AttributeNumeric::text_to_num(" \t")));
  EXPECT_DOUBLE_EQ(AttributeNumeric::text_to_num("50%"), 0.5);
  EXPECT_DOUBLE_EQ(AttributeNumeric::text_to_num("50% "), 0.5);
  EXPECT_DOUBLE_EQ(AttributeNumeric::text_to_num(" 5 "), 5);
  EXPECT_DOUBLE_EQ(AttributeNumeric::text_to_num("x"), 0);
  EXPECT_DOUBLE_EQ(AttributeNumeric::text_to_num("%"), 0);
  EXPECT_TRUE(AttributeNumeric::text_check_percentage("50% \n"));
  EXPECT_FALSE(AttributeNumeric::text_check_percentage("50%x"));
  EXPECT_FALSE(AttributeNumeric::text_check_percentage(""));

  auto a = make<AttributeNumeric>("x");
  EXPECT_TRUE(std::isnan(a->get_num()));
  EXPECT_FALSE(a->is_percentage());
  a->set_value("50%");
  EXPECT_DOUBLE_EQ(a->get_num(), 0.5);
  EXPECT_TRUE(a->is_percentage());
  // An empty text keeps the typed view.
  a->set_value("");
  EXPECT_EQ(a->get_value(), "");
  EXPECT_DOUBLE_EQ(a->get_num(), 0.5);
  EXPECT_TRUE(a->is_percentage());
  // set_num always writes the plain form.
  a->set_value("50%");
  a->set_num(0.25);
  EXPECT_EQ(a->get_value(), "0.25");
  EXPECT_FALSE(a->is_percentage());
}

TEST_F(AttributeKinds, NumericNotifiesOncePerChange) {
  // What counts is the canonical text, not the input: "0.50" is stored as "0.5", so it changes
  // nothing. As a result get_num may carry more digits than get_value shows, but only as long as
  // the text stays the same.
  auto a = make<AttributeNumeric>("x");
  a->set_value("0.5");
  a->set_value("0.5");
  a->set_value("0.50");
  EXPECT_EQ(changes, 1);
  a->set_num(0.5000001);  // the same text at 6 decimals
  EXPECT_EQ(changes, 1);
  a->set_num(1.23456789);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(a->get_value(), "1.234568");
  EXPECT_DOUBLE_EQ(a->get_num(), 1.234568);  // re-read from the new text
  a->set_num(1.2345681);                    // same text: the given number is kept
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(a->get_num(), 1.2345681);
  EXPECT_EQ(a->num_to_text(0.5), "0.5");
  EXPECT_EQ(a->num_to_text(0.5, formatters.exported), ".5");
}

TEST_F(AttributeKinds, ListReading) {
  struct Case {
    const char* text;
    std::vector<double> numbers;
  };
  // One comma, with or without blanks around it, separates two numbers; a second comma ends the
  // reading, so "1,,2" gives just 1. A sign or a second point starts a new number: "0-5" is 0 and
  // -5, ".5.5" is twice 0.5. In "1e-5-2" the first minus belongs to the exponent and the second
  // starts -2. A lone minus reads as 0, and a letter inside a number is passed over, which makes
  // "1a2" 12.
  const Case cases[] = {
      {"0 0 16 16", {0, 0, 16, 16}},
      {"1,2,3", {1, 2, 3}},
      {"1, 2, 3", {1, 2, 3}},
      {"1 ,2 ,3", {1, 2, 3}},
      {"1,,2", {1}},
      {"1, ,2", {1}},
      {"1,\n2", {1, 2}},
      {"0-5 10-5", {0, -5, 10, -5}},
      {".5.5", {0.5, 0.5}},
      {"1e-5-2", {0.00001, -2}},
      {",1 2,", {1, 2}},
      {"1 - 2", {1, 0, 2}},
      {"1a2", {12}},
      {",,1", {}},
      {"", {}},
      {"\t1\r2\n", {1, 2}},
      {"1e5.5", {100000}},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeList::text_to_list(c.text), c.numbers) << c.text;
}

TEST_F(AttributeKinds, ListEditsRewriteTheTextOnce) {
  auto a = make<AttributeList>("viewBox");
  a->set_value("0,0 , 10 10.50");
  EXPECT_EQ(a->get_value(), "0 0 10 10.5");
  EXPECT_EQ(changes, 1);
  a->set_value("0 0 10 10.5");
  EXPECT_EQ(changes, 1);
  // Reading past the end gives NaN instead of failing; the last valid index here is 3.
  EXPECT_TRUE(std::isnan(a->get_list_element(4)));
  EXPECT_DOUBLE_EQ(a->get_list_element(3), 10.5);

  a->set_list({1, 2, 3, 4, 5});
  EXPECT_EQ(a->get_value(), "1 2 3 4 5");
  // The indices refer to the list before the removal: without positions 0 and 2, 1 2 3 4 5 becomes
  // 2 4 5. Both removals together notify once.
  a->delete_elements({0, 2});
  EXPECT_EQ(a->get_list(), (std::vector<double>{2, 4, 5}));
  EXPECT_EQ(changes, 3);
  a->delete_elements({});
  EXPECT_EQ(changes, 3);
  // An index equal to the size appends, index 0 puts the number in front.
  a->insert_element(3, 6);
  a->insert_element(0, 0.5);
  EXPECT_EQ(a->get_value(), "0.5 2 4 5 6");
  a->set_list_element(1, 1.23456789);
  EXPECT_EQ(a->get_value(), "0.5 1.234568 4 5 6");
  // The element is read back from the rounded text, so the digits beyond the sixth decimal are
  // gone.
  EXPECT_DOUBLE_EQ(a->get_list_element(1), 1.234568);
  EXPECT_EQ(a->get_export_value(), ".5 1.234568 4 5 6");
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(a->list_to_text({1000, 0.0005}, formatters.exported), "1e3 5e-4");
}

TEST_F(AttributeKinds, ListIndicesOutOfRangeChangeNothing) {
  auto a = make<AttributeList>("points");
  a->set_value("1 2 3");
  // Created after the first set_value, so that it counts the messages of the three edits below.
  // Those give four, since the deletion brings two bad indices. Inserting at 3 would still append;
  // 4 is out of range.
  LogCapture log;
  a->set_list_element(3, 9);
  a->insert_element(4, 9);
  a->delete_elements({5, -1});
  EXPECT_EQ(a->get_value(), "1 2 3");
  EXPECT_EQ(log.count(), 4);
  // A repeated index removes one number.
  a->delete_elements({1, 1});
  EXPECT_EQ(a->get_value(), "1 3");
}

TEST_F(AttributeKinds, EnumKeepsOnlyCatalogueKeywords) {
  auto a = make<AttributeEnum>("stroke-linecap");
  a->set_value("round");
  EXPECT_EQ(a->get_value(), "round");
  a->set_value("Round");  // case matters
  EXPECT_EQ(a->get_value(), "");
  a->set_value("butt");
  a->set_value("inherit");
  EXPECT_EQ(a->get_value(), "");
  // Four changes: round, cleared by "Round", butt, cleared by "inherit". Writing "" to the empty
  // attribute adds none.
  EXPECT_EQ(changes, 4);
  a->set_value("");
  EXPECT_EQ(changes, 4);
  auto other = make<AttributeEnum>("spreadMethod");
  other->set_value("round");  // a keyword of another attribute
  EXPECT_EQ(other->get_value(), "");
}

TEST_F(AttributeKinds, IdValidity) {
  struct Case {
    const char* text;
    NVL level;
  };
  // INVALID outranks the name-token level wherever the offending character stands, so a scan may
  // not stop at the first non-name character. An ampersand is accepted only as the start of a
  // complete reference: &amp; &#38; and &#x26; pass with the warning level, while a missing
  // semicolon, missing digits or a wrong digit make the text invalid. Bytes of UTF-8 letters count
  // as name characters.
  const Case cases[] = {
      {"", NVL::INVALID},
      {"#a", NVL::INVALID},
      {"a b", NVL::INVALID},
      {"a\tb", NVL::INVALID},
      {"valid_id-1.x:y", NVL::VALID},
      {"\xC3\xA9t\xC3\xA9", NVL::VALID},  // été
      {"a/b", NVL::INVALID_XML_NAMETOKEN},
      {"a>b", NVL::INVALID_XML_NAMETOKEN},
      {"a/ b", NVL::INVALID},  // a blank after a non-name character
      // Characters that would break the markup.
      {"a\"b", NVL::INVALID},
      {"a'b", NVL::INVALID},
      {"a<b", NVL::INVALID},
      {"a&b", NVL::INVALID},
      {"a&amp", NVL::INVALID},
      {"a&#;", NVL::INVALID},
      {"a&#xg;", NVL::INVALID},
      {"a&;", NVL::INVALID},
      {"a\x01", NVL::INVALID},
      {"a&amp;b", NVL::INVALID_XML_NAMETOKEN},
      {"a&#38;b", NVL::INVALID_XML_NAMETOKEN},
      {"a&#x26;b", NVL::INVALID_XML_NAMETOKEN},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeID::get_validity(c.text), c.level) << c.text;
}

TEST_F(AttributeKinds, HrefValidity) {
  struct Case {
    const char* text;
    NVL level;
  };
  // The leading "#" is optional, and "#" alone is accepted. A second "#" counts as part of the
  // name, where it is no name character; the slashes of a full address lead to the same level.
  const Case cases[] = {
      {"", NVL::INVALID},
      {"#", NVL::VALID},
      {"#a", NVL::VALID},
      {"a", NVL::VALID},
      {"##a", NVL::INVALID_XML_NAMETOKEN},
      {"#a b", NVL::INVALID},
      {"https://example.org/a.svg", NVL::INVALID_XML_NAMETOKEN},
      {"#a\"", NVL::INVALID},
      {"#a'", NVL::INVALID},
      {"#a<", NVL::INVALID},
      {"#a&b", NVL::INVALID},
      {"#a&lt;b", NVL::INVALID_XML_NAMETOKEN},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeHref::get_validity(c.text), c.level) << c.text;
}

TEST_F(AttributeKinds, RefusedIdsAndReferencesClearTheAttribute) {
  auto id = make<AttributeID>("id");
  id->set_value("good");
  id->set_value("a b");
  EXPECT_EQ(id->get_value(), "");
  id->set_value("a&amp;b");  // accepted with a warning level, stored unchanged
  EXPECT_EQ(id->get_value(), "a&amp;b");
  id->set_value("#x");
  EXPECT_EQ(id->get_value(), "");
  // good, cleared, a&amp;b, cleared: a refusal notifies too when it empties a filled attribute.
  EXPECT_EQ(changes, 4);

  auto href = make<AttributeHref>("href");
  href->set_value("#target");
  EXPECT_EQ(href->get_value(), "#target");
  href->set_value("#a\"b");
  EXPECT_EQ(href->get_value(), "");
}

// Values read from a file: kept as written where the kind would refuse them or change what they
// mean; otherwise stored as set_value stores them.
TEST_F(AttributeKinds, ValuesReadFromAFileKeepTheirMeaning) {
  using Factory = std::function<std::shared_ptr<Attribute>()>;
  const Factory numeric = [] { return std::make_shared<AttributeNumeric>("width"); };
  const Factory list = [] { return std::make_shared<AttributeList>("viewBox"); };
  const Factory enumeration = [] { return std::make_shared<AttributeEnum>("stroke-linejoin"); };
  const Factory id = [] { return std::make_shared<AttributeID>("id"); };
  const Factory href = [] { return std::make_shared<AttributeHref>("href"); };
  struct Case {
    // Points to a factory rather than an attribute, so every case starts from a new, empty one.
    const Factory* kind;
    const char* text;
    const char* stored;
    bool kept;
    const char* exported;
  };
  // "px" can go without changing the size, but 210mm stored as 210 would be another length, so it
  // is kept, and exported without any formatting. Lists are kept when reading them would lose
  // something ("1,,2" would shrink to 1) and also for a trailing comma, which text_to_list itself
  // tolerates.
  const Case cases[] = {
      {&numeric, "210mm", "210mm", true, "210mm"},
      {&numeric, "2em", "2em", true, "2em"},
      {&numeric, "0.50in", "0.50in", true, "0.50in"},
      {&numeric, "5 px", "5 px", true, "5 px"},
      {&numeric, "abc", "abc", true, "abc"},
      {&numeric, "50%", "50%", false, "50%"},
      {&numeric, "5px", "5", false, "5"},
      {&numeric, " 0.50 ", "0.5", false, ".5"},
      {&numeric, "", "", false, ""},
      {&list, "0,0,10,10.50", "0 0 10 10.5", false, "0 0 10 10.5"},
      {&list, " 0 0-5 .5.5 ", "0 0 -5 0.5 0.5", false, "0 0 -5 .5 .5"},
      {&list, "0 0 10mm 10mm", "0 0 10mm 10mm", true, "0 0 10mm 10mm"},
      {&list, "1,,2", "1,,2", true, "1,,2"},
      {&list, "1 2,", "1 2,", true, "1 2,"},
      {&list, "1e5.5 2", "1e5.5 2", true, "1e5.5 2"},
      {&enumeration, "round", "round", false, "round"},
      {&enumeration, "inherit", "inherit", true, "inherit"},
      {&enumeration, "Round", "Round", true, "Round"},
      {&id, "main", "main", false, "main"},
      {&id, "a b", "a b", true, "a b"},
      {&href, "#main", "#main", false, "#main"},
      {&href, "#a b", "#a b", true, "#a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto a = (*c.kind)();
    int count = 0;
    a->value_changed.connect([&count] { ++count; });
    a->set_value_as_written(c.text);
    // The second identical write must stay silent, whether the first was kept or converted. Empty
    // text on a new attribute changes nothing, hence the expected 0.
    a->set_value_as_written(c.text);
    EXPECT_EQ(a->get_value(), c.stored);
    EXPECT_EQ(a->is_kept_as_written(), c.kept);
    EXPECT_EQ(a->get_export_value(), c.exported);
    EXPECT_EQ(count, *c.text ? 1 : 0);
  }
}

TEST_F(AttributeKinds, TypedValuesAfterAKeptValueAreValidatedAgain) {
  auto w = make<AttributeNumeric>("width");
  w->set_value_as_written("210mm");
  // A kept text still has a number, read without its unit.
  EXPECT_DOUBLE_EQ(w->get_num(), 210);
  // The text equals the stored one, yet it may not be skipped as unchanged: typed input is
  // validated, becomes 210 and gives the second notification.
  w->set_value("210mm");
  EXPECT_EQ(w->get_value(), "210");
  EXPECT_FALSE(w->is_kept_as_written());
  EXPECT_EQ(changes, 2);

  auto e = std::make_shared<AttributeEnum>("stroke-linecap");
  e->set_value_as_written("inherit");
  e->set_value("inherit");
  EXPECT_EQ(e->get_value(), "");
}

}  // namespace
}  // namespace skivra
