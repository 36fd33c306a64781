/*
 * Checks which kind of field the builder makes for an attribute and that the result is bound to
 * its element. The first test asks for the kind by name, with no document; the others create real
 * fields through the fixture and inspect their class, binding and value range. A field from make()
 * belongs to the fixture and lives until the next call, so each pointer is used before another
 * field is made.
 */
#include <gtest/gtest.h>

#include "../field_fixture.h"
#include "inspector/color/color_field.h"
#include "inspector/fields/attribute_field_builder.h"
#include "inspector/fields/enum_field.h"
#include "inspector/fields/name_field.h"
#include "inspector/fields/number_field.h"
#include "inspector/fields/number_field_with_slider.h"
#include "inspector/fields/transform_field.h"
#include "inspector/fields/unrecognized_field.h"

namespace skivra::testing {
namespace {

// The kind depends on the name and not on an element or value. Names without a field of their own,
// known to SVG or not, fall back to UNRECOGNIZED.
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
  AttributeField* a = make("d");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->attribute_name(), "d");
  EXPECT_EQ(a->element(), el);
  // Created without a parent, so the test owns it. Two fields for the same attribute must be
  // separate widgets with separate field objects.
  std::unique_ptr<QWidget> other(AttributeFieldBuilder::create("d", *el, *state));
  EXPECT_NE(other.get(), widget.get());
  EXPECT_NE(AttributeField::of(other.get()), a);
  // The lookup has to answer null both for a null widget and for a widget that carries no field.
  EXPECT_EQ(AttributeField::of(nullptr), nullptr);
  QWidget plain;
  EXPECT_EQ(AttributeField::of(&plain), nullptr);
}

TEST_F(AttributeFieldBuilderTest, MakesTheKindOfTheName) {
  // The three elements are reached as {0}, {1} and {2}. The last has an unknown tag, and its
  // fields must still follow the attribute name.
  open(R"(<rect/><path/><frobnicate/>)");
  struct Case {
    const char* name;
    XID xid;
    bool (*is_kind)(AttributeField*);
  };
  // The null pointer argument serves to deduce T and is never read. The inner lambda captures
  // nothing, so the plus sign can turn it into the plain function pointer that the table holds.
  auto is = []<typename T>(T*) { return +[](AttributeField* f) { return dynamic_cast<T*>(f) != nullptr; }; };
  const Case cases[] = {
      {"d", {0}, is((UnrecognizedField*)nullptr)},
      {"points", {1}, is((UnrecognizedField*)nullptr)},
      {"viewBox", {0}, is((UnrecognizedField*)nullptr)},
      {"no-such-attribute", {0}, is((UnrecognizedField*)nullptr)},
      {"x", {2}, is((NumberField*)nullptr)},
      {"fill", {2}, is((ColorField*)nullptr)},
      {"stop-color", {0}, is((ColorField*)nullptr)},
      {"transform", {0}, is((TransformField*)nullptr)},
      {"r", {0}, is((NumberField*)nullptr)},
      {"opacity", {0}, is((NumberFieldWithSlider*)nullptr)},
      {"stroke-linejoin", {1}, is((EnumField*)nullptr)},
      {"id", {2}, is((IdField*)nullptr)},
      {"href", {0}, is((HrefField*)nullptr)},
  };
  for (const auto& c : cases) {
    AttributeField* field = make(c.name, c.xid);
    ASSERT_NE(field, nullptr) << c.name;
    EXPECT_TRUE(c.is_kind(field)) << c.name;
    EXPECT_EQ(field->attribute_name(), c.name);
    // make() shows the widget, and showing is what starts the field.
    EXPECT_TRUE(field->is_started());
  }
  auto* x = dynamic_cast<NumberField*>(make("x", {2}));
  // A position has no lower limit, which shows here as a minimum below any practical number, while
  // a radius stops at 0.
  EXPECT_LT(x->cached_min_value(), -1e300);
  auto* r = dynamic_cast<NumberField*>(make("r"));
  EXPECT_EQ(r->cached_min_value(), 0.0);
}

}  // namespace
}  // namespace skivra::testing
