/*
 * Checks ordering, ancestry and filtering of XIDs, which are lists of child indices: {0, 3} is a
 * child of {0}.
 */
#include "model/xid_utils.h"

#include <gtest/gtest.h>

namespace skivra {

// At the first differing index the smaller goes first, so {0} precedes {1, 0}; if one list is a
// prefix of the other, the longer goes first. Equal XIDs give false, as a strict ordering needs.
TEST(XIDUtils, CompareOrdersChildrenBeforeParentsAndSmallerIndicesFirst) {
  struct Case {
    XID a, b;
    bool expected;
  };
  const Case cases[] = {
      {{0, 1}, {0}, true},  {{0}, {1, 0}, true}, {{0}, {0}, false},
      {{0}, {0, 1}, false}, {{2}, {1, 5}, false}, {{}, {0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(XIDUtils::compare(c.a, c.b), c.expected) << ::testing::PrintToString(c.a);
}

TEST(XIDUtils, AncestryAndSiblings) {
  // The empty XID is not a parent of {0}, and even the or-self form rejects it.
  EXPECT_FALSE(XIDUtils::is_parent({}, {0}));
  EXPECT_FALSE(XIDUtils::is_parent_or_self({}, {}));
  EXPECT_TRUE(XIDUtils::is_parent({0}, {0, 3}));
  EXPECT_FALSE(XIDUtils::is_parent({0}, {0}));
  EXPECT_TRUE(XIDUtils::is_parent_or_self({0}, {0}));
  EXPECT_FALSE(XIDUtils::is_parent({1}, {0, 1}));
  EXPECT_TRUE(XIDUtils::are_siblings_or_same({3}, {7}));
  EXPECT_TRUE(XIDUtils::are_siblings_or_same({}, {}));
  EXPECT_FALSE(XIDUtils::are_siblings_or_same({0, 1}, {1, 1}));
  EXPECT_EQ(XIDUtils::get_parent_xid({2, 4}), (XID{2}));
}

TEST(XIDUtils, FilterDescendantsKeepsTopmostInReverseDocumentOrder) {
  // {0, 1} drops out because {0} is listed, and the repeated {2} is kept once.
  EXPECT_EQ(XIDUtils::filter_descendants({{0}, {0, 1}, {2}, {2}}), (std::vector<XID>{{2}, {0}}));
  // {0, 2} and {0, 1} both stay because their parent {0} is not listed.
  EXPECT_EQ(XIDUtils::filter_descendants({{0, 2}, {1}, {0, 1}, {0, 2, 0}}),
            (std::vector<XID>{{1}, {0, 2}, {0, 1}}));
  EXPECT_TRUE(XIDUtils::filter_descendants({}).empty());
}

TEST(XIDUtils, XidListsCompareAsSets) {
  EXPECT_TRUE(XIDUtils::are_xid_lists_same({{1}, {1}}, {{1}, {2}}));
  EXPECT_TRUE(XIDUtils::are_xid_lists_same({{1}, {2}}, {{2}, {1}}));
  EXPECT_FALSE(XIDUtils::are_xid_lists_same({{1}}, {{1}, {2}}));
}

}  // namespace skivra
