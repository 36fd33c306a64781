#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/attribute_transform_list.h"
#include "model/number_parser.h"

namespace skivra {
namespace {

struct Case {
  const char* text;
  bool reads;
};

void expect_reads(const Attribute& attribute, std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(attribute.reads_completely(c.text), c.reads) << attribute.name << ": " << c.text;
}

TEST(ReadsCompletely, PathData) {
  expect_reads(AttributePathdata("d"), {
                                           {"", true},
                                           {"  ", true},
                                           {"M0 0 L10 10", true},
                                           {"m1,2 3,4 z m5 6", true},
                                           {"M0 0 A5 5 0 1 0 10 10", true},
                                           {"M0 0 A5 5 0 10 10 10", true},  // flags need no blank
                                           {"M0 0 L 10 10 Q 5 x 20 20 L 30 30", false},
                                           {"hello", false},
                                           {"M0 0 L", false},              // a command cut short
                                           {"M0 0 L10 10 ?", false},
                                           {"5 M0 0", false},              // numbers before any command
                                           {"M0 0 Z 5", false},
                                           {"M0,,0", false},
                                           {"M 1e400 0", false},           // too large for a double
                                           {"M 1e-400 0", true},           // too small reads as 0
                                       });
}

TEST(ReadsCompletely, TransformList) {
  expect_reads(AttributeTransformList("transform"), {
                                                        {"", true},
                                                        {"translate(7 5)", true},
                                                        {"rotate(30) , scale(2)", true},
                                                        {"translate(7 5) foo", false},
                                                        {"rotate(NaN)", false},
                                                        {"garbage", false},
                                                        {"translate(1e400)", false},
                                                    });
}

TEST(ReadsCompletely, NumberList) {
  expect_reads(AttributeList("points"), {
                                            {"", true},
                                            {"1 2 3 4", true},
                                            {"1,2 3,4", true},
                                            {"1 2 x 4 5 6", false},
                                            {"1e400 2", false},
                                            {"-1e400", false},
                                            {"1e-400 2", true},
                                            {"1,,2", false},
                                            {"1 2,", false},
                                        });
}

TEST(ReadsCompletely, NumberFitsADouble) {
  EXPECT_TRUE(NumberParser::fits_double("1.7976931348623157e308"));
  EXPECT_FALSE(NumberParser::fits_double("1e309"));
  EXPECT_FALSE(NumberParser::fits_double("-1e400"));
  EXPECT_TRUE(NumberParser::fits_double("+1e-400"));
  EXPECT_TRUE(NumberParser::fits_double("0.0e999999"));
}

}  // namespace
}  // namespace skivra
