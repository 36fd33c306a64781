/*
 * Checks that AttributeFieldBuilder picks the kind of field from the attribute's name and builds a
 * separate widget on each call. AttributeField::of leads from a widget back to its field, which is
 * how the tests tell two results apart.
 */
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "inspector/attribute_field_builder.h"

namespace skivra::testing {
namespace {

TEST(AttributeFieldBuilderKind, ChoosesByNameAlone) {
  struct Case {
    const char* name;
    AttributeFieldKind kind;
  };
  const Case cases[] = {
      {"id", AttributeFieldKind::ID},
      {"href", AttributeFieldKind::HREF},
      {"transform", AttributeFieldKind::TRANSFORM},
      {"gradientTransform", AttributeFieldKind::TRANSFORM},
      {"fill", AttributeFieldKind::COLOR},
      {"stroke-linecap", AttributeFieldKind::ENUM},
      {"opacity", AttributeFieldKind::NUMBER_WITH_SLIDER},
      {"stop-opacity", AttributeFieldKind::NUMBER_WITH_SLIDER},
      {"x", AttributeFieldKind::NUMBER},
      {"r", AttributeFieldKind::NUMBER},
      {"d", AttributeFieldKind::UNRECOGNIZED},
      {"points", AttributeFieldKind::UNRECOGNIZED},
      {"viewBox", AttributeFieldKind::UNRECOGNIZED},
      {"no-such-attribute", AttributeFieldKind::UNRECOGNIZED},
  };
  for (const auto& c : cases) EXPECT_EQ(AttributeFieldBuilder::kind_for(c.name), c.kind) << c.name;
}

class AttributeFieldBuilderTest : public FieldEnv {};

TEST_F(AttributeFieldBuilderTest, FieldIsBoundAndIndependent) {
  open(R"(<rect d="M0 0" width="3"/>)");
  // The name "d" maps to the unrecognized kind, which must still yield a field and not null.
  AttributeField* a = make("d");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->attribute_name(), "d");
  EXPECT_EQ(a->element(), el);
  // create returns a raw pointer and the test takes ownership. Same attribute, same element, yet
  // it must be a second object.
  std::unique_ptr<QWidget> other(AttributeFieldBuilder::create("d", *el, *state));
  EXPECT_NE(other.get(), widget.get());
  EXPECT_NE(AttributeField::of(other.get()), a);
  EXPECT_EQ(AttributeField::of(nullptr), nullptr);
  QWidget plain;
  // Widgets without a field give null, as a null pointer does.
  EXPECT_EQ(AttributeField::of(&plain), nullptr);
}

}  // namespace
}  // namespace skivra::testing
