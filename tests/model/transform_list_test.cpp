/*
 * Exercises transform lists from text to numbers and back. The reader tests turn text into
 * Transform entries, the writer tests format entries under chosen options, and the matrix tests
 * multiply entries into a PreciseTransform and check products, inverses and mapped points against
 * values worked out by hand. The last group runs AttributeTransformList as a whole, where each
 * edit goes through formatted text, so stored numbers are rounded ones and a change is announced
 * just when the text differs. Writer tests pass their own Formatter, whereas attribute tests rely
 * on the shared ones set up by ScopedFormatters.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/attribute_transform_list.h"
#include "model/formatter.h"
#include "model/transform.h"
#include "model/utils_64_bit.h"

namespace skivra {
namespace {

// Without a format argument, to_chars gives the shortest text that reads back to the same double,
// so comparing these strings compares exact values. It writes no terminating zero, hence the
// string is built from the returned end pointer.
std::string num(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Entries with their exact field values: "translate(1,2) scale(2,2)"; "!" for an invalid text.
std::string dump(std::string_view text) {
  // An exact-size copy, so that a read past the input is caught by the address sanitizer.
  auto bytes = std::make_unique<char[]>(text.size() + 1);
  std::copy_n(text.data(), text.size(), bytes.get());
  std::vector<Transform> list;
  // A refused text gives "!" and a valid text without entries gives "", so the tables can tell the
  // two apart. On refusal the list must be empty, even when entries before the error were fine.
  if (!AttributeTransformList::read_transform_list(std::string_view(bytes.get(), text.size()), list)) {
    EXPECT_TRUE(list.empty());
    return "!";
  }
  std::string out;
  for (const Transform& t : list) {
    if (!out.empty()) out += ' ';
    out += std::string(t.get_name()) + "(";
    for (int i = 0; i < t.get_field_count(); ++i) out += (i ? "," : "") + num(t.get_field(i));
    out += ")";
  }
  return out;
}

struct ReadCase {
  const char* text;
  const char* entries;
};

TEST(TransformListReader, ReadsTheGrammar) {
  // Omitted parameters are filled in by kind: the y of translate with 0, the y of scale with its
  // x, the centre of rotate with 0,0. Numbers need no separator where a new one must begin: "1-2"
  // splits at the sign, ".5.5" at the second point, and "1e2.5" at the point because an exponent
  // is an integer. A value too small for a double, 1e-400, becomes 0 instead of an error.
  const ReadCase cases[] = {
      {"", ""},
      {"   ", ""},
      {"translate(5)", "translate(5,0)"},
      {"scale(2)", "scale(2,2)"},
      {"scale(2 3)", "scale(2,3)"},
      {"rotate(30)", "rotate(30,0,0)"},
      {"rotate(30 1 2)", "rotate(30,1,2)"},
      {"skewX(10)", "skewX(10)"},
      {"skewY(-10)", "skewY(-10)"},
      {"matrix(1 2 3 4 5 6)", "matrix(1,2,3,4,5,6)"},
      // Separators inside an entry.
      {"translate(1,2)", "translate(1,2)"},
      {"translate(1, 2)", "translate(1,2)"},
      {"translate(1 , 2)", "translate(1,2)"},
      {"translate(1 2", "translate(1,2)"},
      {"translate(1,)", "translate(1,0)"},
      {"translate(\n1\r\n2\t)", "translate(1,2)"},
      {"\t translate (1) \n", "translate(1,0)"},
      // Separators between entries: blanks, one comma, or nothing.
      {"translate(1) scale(2)", "translate(1,0) scale(2,2)"},
      {"translate(10,10), rotate(45)", "translate(10,10) rotate(45,0,0)"},
      {"translate(1),scale(2)", "translate(1,0) scale(2,2)"},
      {"translate(1) , scale(2)", "translate(1,0) scale(2,2)"},
      {"translate(1)scale(2)", "translate(1,0) scale(2,2)"},
      {"translate(1))", "translate(1,0)"},
      // Number tokens.
      {"translate(1e2 3)", "translate(100,3)"},
      {"translate(1E+2)", "translate(100,0)"},
      {"translate(+5 -.5)", "translate(5,-0.5)"},
      {"translate(1-2)", "translate(1,-2)"},
      {"translate(.5.5)", "translate(0.5,0.5)"},
      {"translate(1e-2-3)", "translate(0.01,-3)"},
      {"translate(5. 2)", "translate(5,2)"},
      {"translate(1e2.5)", "translate(100,0.5)"},
      {"translate(1e-400)", "translate(0,0)"},
      {"matrix(1-2-3.5.5 0 1e1)", "matrix(1,-2,-3.5,0.5,0,10)"},
  };
  for (const auto& c : cases) EXPECT_EQ(dump(c.text), c.entries) << c.text;
}

TEST(TransformListReader, RefusesWholeListOnAnyError) {
  // The parameter counts are strict: rotate takes one or three, matrix exactly six. A comma
  // between entries needs an entry on both sides, although inside the parentheses a trailing comma
  // is accepted. 1e400 is too large for a double and is refused, so no infinity gets into an
  // entry.
  const char* cases[] = {
      "rotate(30 1)", "translate(1 2 3)", "scale(1 2 3)", "skewX(1 2)", "skewY()", "translate()",
      "matrix(1 2 3 4 5)", "matrix(1 2 3 4 5 6 7)",
      // Names compare with case; a name is required.
      "skewx(10)", "Translate(1)", "(1)", "foo(1)",
      // Commas.
      "translate(1,,2)", "translate(1, ,2)", "translate(,5)", "translate(1),,scale(2)", "translate(1), ,scale(2)",
      ", translate(1)", "translate(1),", "translate(1) ,",
      // Stray text and parentheses.
      "translate(1) foo", "translate(1)x", "translate 1)", "translate((1))", "translate(1 scale(2)",
      "translate(1px)", "translate(1\x01 2)",
      // Tokens that are no numbers.
      "translate(--5)", "translate(.)", "translate(1e)", "translate(+)", "translate(1e2e3)", "translate(e5)",
      "translate(1e+)", "translate(1e400)", "translate(-1e400)",
      // An error after valid entries leaves nothing.
      "translate(1) rotate(30 1)", "translate(1) scale(2) skewX(",
  };
  for (const char* c : cases) EXPECT_EQ(dump(c), "!") << c;
  // This call reports an error as an empty list, just as it returns an empty but valid text. A
  // caller that must know the difference needs the result of read_transform_list.
  EXPECT_TRUE(AttributeTransformList::text_to_transform_list("translate(1) rotate(30 1)").empty());
}

TEST(TransformEntry, RedundancyIsExact) {
  struct Case {
    const char* text;
    bool redundant;
  };
  // An entry is redundant when it maps every point to itself, with no tolerance: -720 degrees is
  // two full turns and counts, 359.9999 does not. The centre plays no part once the turn is whole,
  // as rotate(0 3 4) shows.
  const Case cases[] = {
      {"rotate(360)", true},        {"rotate(-720 5 5)", true},   {"rotate(0 3 4)", true},
      {"rotate(359.9999)", false},  {"rotate(180)", false},       {"matrix(1 0 0 1 0 0)", true},
      {"matrix(1 0 0 1 0 1)", false}, {"scale(1)", true},          {"scale(1 2)", false},
      {"translate(0)", true},       {"translate(0 1e-7)", false}, {"skewX(0)", true},
      {"skewY(0.0001)", false},
  };
  for (const auto& c : cases) {
    auto list = AttributeTransformList::text_to_transform_list(c.text);
    // Must stop the test on failure: a text that does not read gives an empty list, and list[0]
    // would then be out of range.
    ASSERT_EQ(list.size(), 1u) << c.text;
    EXPECT_EQ(list[0].is_redundant(), c.redundant) << c.text;
  }
}

TEST(TransformEntry, FieldsByName) {
  Transform m = TransformMatrix(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(m.compute_precise_transform(), (PreciseTransform{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m.get_property("y1"), 3);
  EXPECT_EQ(m.get_property("o2"), 6);
  // A name the kind does not have yields NaN. That needs isnan, because NaN compares unequal even
  // to itself.
  EXPECT_TRUE(std::isnan(m.get_property("x")));
  Transform r = TransformRotate(30, 1, 2);
  EXPECT_TRUE(r.set_property("deg", 45));
  // An unknown name is answered with false and leaves the entry alone; the comparison below finds
  // just the new angle.
  EXPECT_FALSE(r.set_property("x1", 7));
  EXPECT_EQ(r, TransformRotate(45, 1, 2));
  EXPECT_TRUE(r.is_angle_field(0));
  EXPECT_FALSE(r.is_angle_field(1));
  // The numbers are the same, so equality has to look at the kind as well.
  EXPECT_FALSE(TransformTranslate(1, 2) == TransformScale(1, 2));
}

// ---- Writer ----

class TransformListWriter : public ::testing::Test {
protected:
  // Handed to the writer explicitly, so these tests do not depend on the shared editor and export
  // formatters.
  Formatter formatter{Formatter::PRETTY};
  void options(bool compress, bool minimize, bool short_form) {
    formatter.set(Formatter::TRANSFORM_LIST_COMPRESS_NUMBERS, compress);
    formatter.set(Formatter::TRANSFORM_LIST_MINIMIZE_SPACING, minimize);
    formatter.set(Formatter::TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS, short_form);
  }
  std::string write(const std::vector<Transform>& list) {
    return AttributeTransformList::transform_list_to_text(list, formatter);
  }
};

TEST_F(TransformListWriter, EachOption) {
  // The three lists aim at different options: mixed has parameters that can be left out, matrix
  // has negative fractions in a row, and points has an integer in front of a fraction, where a
  // space cannot be saved.
  const std::vector<Transform> mixed = {TransformTranslate(10, 0), TransformRotate(33.333333, 0, 0),
                                        TransformScale(2, 2)};
  const std::vector<Transform> matrix = {TransformMatrix(0.5, 0.5, -0.5, 0.5, 0, 0)};
  const std::vector<Transform> points = {TransformMatrix(1.5, 0.5, 1, 0.5, -0.25, 0.75)};
  struct Case {
    bool compress, minimize, short_form;
    const char *mixed, *matrix, *points;
  };
  // Compression drops the zero before the point, and minimizing drops spaces where the reader
  // splits anyway. A minus sign can always follow directly; a point can do so only if the number
  // before already has one. So 1.5 and .5 join to "1.5.5", but 1 and .5 keep their space, since
  // "1.5" would read as one number.
  const Case cases[] = {
      {false, false, false, "translate(10 0) rotate(33.3333 0 0) scale(2 2)", "matrix(0.5 0.5 -0.5 0.5 0 0)",
       "matrix(1.5 0.5 1 0.5 -0.25 0.75)"},
      {true, false, false, "translate(10 0) rotate(33.3333 0 0) scale(2 2)", "matrix(.5 .5 -.5 .5 0 0)",
       "matrix(1.5 .5 1 .5 -.25 .75)"},
      {false, true, false, "translate(10 0) rotate(33.3333 0 0) scale(2 2)", "matrix(0.5 0.5-0.5 0.5 0 0)",
       "matrix(1.5 0.5 1 0.5-0.25 0.75)"},
      {false, false, true, "translate(10) rotate(33.3333) scale(2)", "matrix(0.5 0.5 -0.5 0.5 0 0)",
       "matrix(1.5 0.5 1 0.5 -0.25 0.75)"},
      {true, true, true, "translate(10) rotate(33.3333) scale(2)", "matrix(.5.5-.5.5 0 0)",
       "matrix(1.5.5 1 .5-.25.75)"},
  };
  for (const auto& c : cases) {
    options(c.compress, c.minimize, c.short_form);
    SCOPED_TRACE(testing::Message() << c.compress << c.minimize << c.short_form);
    EXPECT_EQ(write(mixed), c.mixed);
    EXPECT_EQ(write(matrix), c.matrix);
    EXPECT_EQ(write(points), c.points);
  }
}

TEST_F(TransformListWriter, PrecisionAndSigns) {
  options(false, false, false);
  // Angles are rounded to four decimals and other parameters to six, which is why 12.34567 and
  // 1.2345678 end differently.
  EXPECT_EQ(write({TransformRotate(12.34567, 1.2345678, 0)}), "rotate(12.3457 1.234568 0)");
  // A negative value that rounds to zero must not leave a "-0" behind, and neither must a negative
  // zero itself, as the next check shows.
  EXPECT_EQ(write({TransformSkewX(-0.00001), TransformSkewY(-0.0000001)}), "skewX(0) skewY(0)");
  EXPECT_EQ(write({TransformTranslate(-0.0000001, -0.0)}), "translate(0 0)");
  // Large values are written out in full, here 22 digits, and not with an exponent.
  EXPECT_EQ(write({TransformTranslate(1e21, 0)}), "translate(1000000000000000000000 0)");
  EXPECT_EQ(write({}), "");
}

TEST_F(TransformListWriter, ShortFormsCompareExactValues) {
  options(false, false, true);
  // The short form is chosen by the exact value before rounding: 0.0000001 prints as 0 but is not
  // zero, so the parameter stays. Negative zero equals zero and can go.
  EXPECT_EQ(write({TransformTranslate(3, 0.0000001)}), "translate(3 0)");
  EXPECT_EQ(write({TransformTranslate(3, -0.0)}), "translate(3)");
  EXPECT_EQ(write({TransformScale(2, 2.0000001)}), "scale(2 2)");
  EXPECT_EQ(write({TransformRotate(45, 0, 0.0000001)}), "rotate(45 0 0)");
  EXPECT_EQ(write({TransformRotate(45, 1, 0)}), "rotate(45 1 0)");
  // Short forms drop parameters, never entries: transforms that do nothing are still written.
  EXPECT_EQ(write({TransformSkewX(0), TransformMatrix(1, 0, 0, 1, 0, 0)}), "skewX(0) matrix(1 0 0 1 0 0)");
}

TEST_F(TransformListWriter, NonFiniteNeverReachesText) {
  LogCapture log;
  options(true, true, true);
  // One bad number empties the whole text, the valid translate included, because a list without
  // its broken entry would be a different transform. The count below expects one message per
  // refused list.
  EXPECT_EQ(write({TransformTranslate(1, 2), TransformRotate(NAN, 0, 0)}), "");
  EXPECT_EQ(write({TransformScale(INFINITY, 1)}), "");
  EXPECT_EQ(log.count(), 2);
}

// What the writer gives under any options reads back as the same numbers.
TEST_F(TransformListWriter, ReadsBackUnderEveryOption) {
  // Angles here need no more than four decimals and other values no more than six, so rounding
  // leaves them alone and the lists can be compared exactly.
  const std::vector<std::vector<Transform>> lists = {
      {TransformMatrix(1.5, 0.5, 1, 0.5, -0.25, 0.75)},
      {TransformMatrix(-0.5, -0.5, 0, -0.5, 10, -20), TransformTranslate(0.5, 0.25)},
      {TransformRotate(-0.5, 0.5, -0.5), TransformScale(-1, -1), TransformSkewX(0.5), TransformSkewY(-0.5)},
      {TransformTranslate(100, 0), TransformScale(0.5, 0.5), TransformRotate(1.5, 0, 0)},
  };
  // Runs through all eight combinations, one bit per option. With bits at 7, the first list is
  // written as "matrix(1.5.5 1 .5-.25.75)" and has to split into the same six numbers.
  for (int bits = 0; bits < 8; ++bits) {
    options(bits & 1, bits & 2, bits & 4);
    for (const auto& list : lists) {
      std::string text = write(list);
      EXPECT_EQ(AttributeTransformList::text_to_transform_list(text), list) << text << " options " << bits;
    }
  }
}

// ---- Precise transforms ----

void expect_near(const PreciseTransform& got, const PreciseTransform& want, const std::string& what) {
  // Sine and cosine of angles such as 90 degrees are not exact in floating point, so a zero may
  // come out as a tiny number; the tolerance absorbs that.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " index " << i;
}

TEST(PreciseTransform, ProductOfTheList) {
  struct Case {
    const char* text;
    PreciseTransform product;
  };
  // The six numbers a b c d e f map a point to x' = a*x + c*y + e and y' = b*x + d*y + f. For the
  // first matrix pair, the leading value is 1*6 + 3*5 = 21 and the fifth is 1*2 + 3*1 + 5 = 10.
  // The same pair in reverse order gives other numbers, so a swapped multiplication would be
  // noticed.
  const Case cases[] = {
      {"", IDENTITY_PRECISE},
      {"translate(10 0) scale(2)", {2, 0, 0, 2, 10, 0}},
      {"scale(2 3)", {2, 0, 0, 3, 0, 0}},
      // The first entry is the outermost one: b applied first, then a.
      {"matrix(1 2 3 4 5 6) matrix(6 5 4 3 2 1)", {21, 32, 13, 20, 10, 14}},
      {"matrix(6 5 4 3 2 1) matrix(1 2 3 4 5 6)", {14, 11, 34, 27, 56, 44}},
      {"translate(5 7) rotate(90)", {0, 1, -1, 0, 5, 7}},
      {"rotate(90 10 0)", {0, 1, -1, 0, 10, -10}},
      {"skewX(45)", {1, 0, 1, 1, 0, 0}},
      {"skewY(45)", {1, 1, 0, 1, 0, 0}},
      {"translate(10,10), rotate(180)", {-1, 0, 0, -1, 10, 10}},
  };
  for (const auto& c : cases)
    expect_near(AttributeTransformList::compute_final_precise_transform(
                    AttributeTransformList::text_to_transform_list(c.text)),
                c.product, c.text);
}

TEST(PreciseTransform, MapsPointsInSvgOrder) {
  auto product = [](const char* text) {
    return AttributeTransformList::compute_final_precise_transform(
        AttributeTransformList::text_to_transform_list(text));
  };
  // The scale acts first: (1,1) goes to (2,2) and then to (12,2). The other order would give
  // (22,2).
  DVec2 p = Utils64Bit::transform_vector_mult(product("translate(10 0) scale(2)"), {1, 1});
  EXPECT_EQ(p, (DVec2{12, 2}));
  // The point lies 10 to the right of the centre (10,0). A quarter turn puts it 10 below in SVG's
  // downward y axis, at (10,10).
  p = Utils64Bit::transform_vector_mult(product("rotate(90 10 0)"), {20, 0});
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 10, 1e-12);
  p = Utils64Bit::transform_vector_mult(product("translate(10) rotate(90)"), {1, 0});
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
}

TEST(PreciseTransform, Inverse) {
  const PreciseTransform t{1, 2, 3, 4, 5, 6};
  // 1*4 - 2*3 = -2. The inverse below divides by this, and its offset (1,-2) undoes (5,6) after
  // the linear part has been inverted.
  EXPECT_EQ(Utils64Bit::get_transform_determinant(t), -2);
  const PreciseTransform inv = Utils64Bit::get_transform_affine_inverse(t);
  expect_near(inv, {-2, 1, 1.5, -0.5, 1, -2}, "inverse");
  expect_near(Utils64Bit::transforms_mult(t, inv), IDENTITY_PRECISE, "t * inverse");
  expect_near(Utils64Bit::transforms_mult(inv, t), IDENTITY_PRECISE, "inverse * t");
  expect_near(Utils64Bit::get_transform_affine_inverse({2, 0, 0, 2, 10, 0}), {0.5, 0, 0, 0.5, -5, 0}, "scale");

  // A zero scale on one axis makes the determinant 0, so no inverse exists. That is reported by
  // six NaN values, which then pass on into any point mapped with them.
  const PreciseTransform singular = AttributeTransformList::compute_final_precise_transform(
      AttributeTransformList::text_to_transform_list("scale(0 2)"));
  for (double v : Utils64Bit::get_transform_affine_inverse(singular)) EXPECT_TRUE(std::isnan(v));
  DVec2 p = Utils64Bit::transform_vector_mult(Utils64Bit::get_transform_affine_inverse(singular), {1, 1});
  EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
}

TEST(PreciseTransform, SinglePrecisionCopy) {
  Transform2D t = Utils64Bit::get_transform({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(t, (Transform2D{1, 2, 3, 4, 5, 6}));
}

// ---- The attribute ----

class TransformListAttribute : public ::testing::Test {
protected:
  TransformListAttribute() : attr(std::make_shared<AttributeTransformList>("transform")) {
    // Counts the announcements so that tests can tell a real change from an edit that ends in the
    // same text. The counter has its initial value by now, as members are initialized before the
    // constructor body runs.
    attr->value_changed.connect([this] { ++changes; });
  }
  // By default the editor writes all parameters, as in scale(2 2); with this option, it writes
  // scale(2). It takes effect on values set after the call.
  void short_form_editor() { formatters.editor.set(Formatter::TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS, 1); }
  // Declared ahead of attr, so the formatters are in place before the attribute is created and are
  // destroyed after it.
  ScopedFormatters formatters;  // editor PRETTY, export COMPACT
  std::shared_ptr<AttributeTransformList> attr;
  int changes = 0;
};

TEST_F(TransformListAttribute, StartsEmptyWithIdentity) {
  EXPECT_EQ(attr->get_type(), AttributeType::TRANSFORM_LIST);
  EXPECT_EQ(attr->get_value(), "");
  EXPECT_EQ(attr->get_transform_count(), 0);
  EXPECT_EQ(attr->get_final_precise_transform(), IDENTITY_PRECISE);
}

TEST_F(TransformListAttribute, StoresEditorFormAndExportsUnderExportFormatter) {
  attr->set_value("translate(10,10), rotate(45)  scale(2)");
  EXPECT_EQ(attr->get_value(), "translate(10 10) rotate(45 0 0) scale(2 2)");
  EXPECT_EQ(attr->get_export_value(), "translate(10 10) rotate(45) scale(2)");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(attr->get_transform_count(), 3);
  // Scaling by 2 and turning by 45 degrees gives 2*cos(45°) = √2 in the linear part, and the
  // leading translation goes through unchanged as the offset.
  expect_near(attr->get_final_precise_transform(),
              {std::sqrt(2.0), std::sqrt(2.0), -std::sqrt(2.0), std::sqrt(2.0), 10, 10}, "product");

  // The same list written otherwise formats to the stored text: nothing is announced.
  attr->set_value("translate(10 10)rotate(45,0,0)scale(2)");
  EXPECT_EQ(changes, 1);
}

TEST_F(TransformListAttribute, InvalidTextEmptiesIt) {
  attr->set_value("translate(5)");
  attr->set_value("translate(5) rotate(30 1)");
  // The valid first entry is lost too, since the reader refuses the list as a whole. Going from a
  // value to empty counts as a change, hence two announcements.
  EXPECT_EQ(attr->get_value(), "");
  EXPECT_EQ(attr->get_transform_count(), 0);
  EXPECT_EQ(attr->get_final_precise_transform(), IDENTITY_PRECISE);
  EXPECT_EQ(changes, 2);
}

TEST_F(TransformListAttribute, StoredTextIsAFixedPoint) {
  short_form_editor();
  // A single writing would not settle these: 0.0000001 is not zero, so the first pass gives
  // "translate(3 0)", and only when that text is read again is y exactly 0 and left out. The
  // stored text has to be the settled form; otherwise formatting it later would change it with no
  // edit made.
  const char* texts[] = {"translate(3 0.0000001)", "scale(2 2.0000004)", "rotate(10 0.0000004 -0.0000002)",
                         "translate(1.23456789 -0.00000049)"};
  const char* stored[] = {"translate(3)", "scale(2)", "rotate(10)", "translate(1.234568)"};
  for (int i = 0; i < 4; ++i) {
    attr->set_value(texts[i]);
    EXPECT_EQ(attr->get_value(), stored[i]);
    EXPECT_EQ(attr->format(attr->get_value()), attr->get_value());
    EXPECT_EQ(attr->get_export_value(), attr->format(attr->get_export_value()));
  }
}

TEST_F(TransformListAttribute, InsertNeutralEntries) {
  // A new entry starts as the identity of its kind, so inserting it leaves the picture unchanged:
  // zeros for translate, rotate and the skews, ones for scale.
  const std::pair<const char*, const char*> kinds[] = {
      {"matrix", "matrix(1 0 0 1 0 0)"}, {"translate", "translate(0 0)"}, {"rotate", "rotate(0 0 0)"},
      {"scale", "scale(1 1)"},           {"skewX", "skewX(0)"},           {"skewY", "skewY(0)"},
  };
  for (const auto& [kind, text] : kinds) {
    auto a = std::make_shared<AttributeTransformList>("transform");
    a->insert_transform(0, kind);
    EXPECT_EQ(a->get_value(), text);
  }
  attr->set_value("translate(1)");
  // The index may equal the current count, which appends; index 0 puts the entry in front of the
  // others.
  attr->insert_transform(1, "scale");
  attr->insert_transform(0, "skewX");
  EXPECT_EQ(attr->get_value(), "skewX(0) translate(1 0) scale(1 1)");

  short_form_editor();
  auto a = std::make_shared<AttributeTransformList>("transform");
  a->insert_transform(0, "scale");
  EXPECT_EQ(a->get_value(), "scale(1)");
}

TEST_F(TransformListAttribute, EntryOperations) {
  attr->set_value("translate(1 2) rotate(30)");
  // set_value has already been announced once, so the counter is cleared to count the edits alone.
  changes = 0;
  attr->set_transform_property(1, "deg", 90);
  EXPECT_EQ(attr->get_value(), "translate(1 2) rotate(90 0 0)");
  expect_near(attr->get_final_precise_transform(), {0, 1, -1, 0, 1, 2}, "after property");
  // Setting the value already present gives the same text, so the count stays at 1.
  attr->set_transform_property(1, "deg", 90);
  EXPECT_EQ(changes, 1);

  // Entries are rebuilt from the text as written.
  attr->set_transform_property(0, "x", 1.23456789);
  EXPECT_EQ(attr->get_value(), "translate(1.234568 2) rotate(90 0 0)");
  // The entry holds the rounded number from the text, not the 1.23456789 passed in, so entries and
  // text cannot drift apart.
  EXPECT_EQ(attr->get_transform(0).get_property("x"), 1.234568);

  attr->delete_transform(0);
  EXPECT_EQ(attr->get_value(), "rotate(90 0 0)");
  attr->set_transform_list({TransformScale(2, 3), TransformSkewY(12.345678)});
  EXPECT_EQ(attr->get_value(), "scale(2 3) skewY(12.3457)");
  EXPECT_EQ(attr->get_transform(1).get_field(0), 12.3457);
  // The four changes are the angle, the x value, the deletion and the new list; the repeated angle
  // did not count.
  EXPECT_EQ(changes, 4);

  attr->delete_transform(1);
  attr->delete_transform(0);
  EXPECT_EQ(attr->get_value(), "");
  EXPECT_EQ(attr->get_final_precise_transform(), IDENTITY_PRECISE);
}

TEST_F(TransformListAttribute, RefusedOperationsChangeNothing) {
  attr->set_value("translate(1 2)");
  changes = 0;
  LogCapture log;
  attr->set_transform_property(0, "deg", 5);        // translate has no angle
  attr->set_transform_property(0, "x", NAN);
  attr->set_transform_property(1, "x", 5);          // index past the end
  attr->set_transform_list({TransformTranslate(INFINITY, 0)});
  attr->insert_transform(2, "scale");
  attr->insert_transform(0, "shear");
  attr->delete_transform(-1);
  // An index out of range gives the neutral matrix, so a caller always receives a usable entry.
  // The call is logged like the seven refused edits before it, which makes eight messages.
  EXPECT_EQ(attr->get_transform(3), Transform::neutral(Transform::Kind::MATRIX));
  EXPECT_EQ(log.count(), 8);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(attr->get_value(), "translate(1 2)");
  ASSERT_EQ(attr->get_transform_count(), 1);
  EXPECT_EQ(attr->get_transform(0), TransformTranslate(1, 2));
}

TEST_F(TransformListAttribute, TextFromAFileThatDoesNotReadIsKeptAsWritten) {
  // set_value would turn this into an empty text. Here the unreadable text is kept and exported
  // unchanged, while the transform behind it stays the identity with no entries.
  attr->set_value_as_written("rotate(45deg)");
  EXPECT_TRUE(attr->is_kept_as_written());
  EXPECT_EQ(attr->get_value(), "rotate(45deg)");
  EXPECT_EQ(attr->get_export_value(), "rotate(45deg)");
  EXPECT_EQ(attr->get_transform_count(), 0);
  EXPECT_EQ(attr->get_final_precise_transform(), IDENTITY_PRECISE);

  // Text that does read is normalized as usual, commas and short forms included, and the kept
  // state ends.
  attr->set_value_as_written("translate(1,2), scale(3)");
  EXPECT_FALSE(attr->is_kept_as_written());
  EXPECT_EQ(attr->get_value(), "translate(1 2) scale(3 3)");

  // An edit replaces a kept text.
  attr->set_value_as_written("skewX(1 2)");
  // A kept text has no entries, so 0 is the one valid index, and the result holds the new entry
  // alone with nothing left of the old text.
  attr->insert_transform(0, "translate");
  EXPECT_FALSE(attr->is_kept_as_written());
  EXPECT_EQ(attr->get_value(), "translate(0 0)");
}

}  // namespace
}  // namespace skivra
