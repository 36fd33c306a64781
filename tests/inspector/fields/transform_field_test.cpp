/*
 * Drives a transform field and its popup on the first element of a small document, checking the
 * stored attribute, the widgets and two separate undo histories. The fixture helpers build on each
 * other: make_popup calls make_field, and the readers of entries, boxes and matrix texts need a
 * popup to exist. An edit in the popup changes the attribute at once and is recorded in
 * popup->undo_redo. The tab's history, counted by steps(), gains a single step only after the
 * popup closes, so tests call step() before comparing that count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "../field_fixture.h"
#include "gui/frame/menu_stack.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/mini_number_field.h"
#include "gui/widgets/number_edit.h"
#include "inspector/fields/transform_editor.h"
#include "inspector/fields/transform_field.h"
#include "inspector/fields/transform_popup.h"
#include "model/attribute_transform_list.h"
#include "model/element.h"

namespace skivra::testing {
namespace {

class TransformFieldTest : public FieldEnv {
protected:
  // The popup goes before the field that created it, and both go while the FieldEnv base is still
  // alive.
  ~TransformFieldTest() override {
    popup.reset();
    field.reset();
  }
  // Drops the popup and field of an earlier call before open() loads new content, so neither is
  // still bound to the previous element. This lets a table of cases call it once per row. The
  // fixture owns the returned field, and the pointer is dead after the next call.
  TransformField* make_field(const std::string& content, const std::string& attribute = "transform") {
    popup.reset();
    field.reset();
    open(content);
    el = element({0});
    field = std::make_unique<TransformField>(*state);
    field->set_attribute_name(attribute);
    field->set_element(*el);
    field->resize(160, 22);
    field->show();
    return field.get();
  }
  // Takes ownership of the popup that the field creates. It is shown directly, without a
  // MenuStack, so tests that need it closed call hide().
  TransformPopup* make_popup(const std::string& content) {
    make_field(content);
    popup.reset(field->create_transform_popup());
    popup->show();
    return popup.get();
  }
  // Reads the list behind the popup, not the boxes, so a test can tell a stored value from a
  // displayed one.
  const std::vector<Transform>& entries() { return popup->attribute_ref->get_transform_list(); }
  // Looks the box up on each call, because an insertion, deletion or undo can replace the editors.
  // A bad index throws from at() instead of reading out of range.
  MiniNumberField* box(int entry, int idx) { return popup->editors().at(entry)->fields().at(idx); }
  // Types into a value box and submits, as Enter does.
  void type(int entry, int idx, const QString& text) {
    MiniNumberField* b = box(entry, idx);
    b->setText(text);
    Q_EMIT b->text_submitted(text);
  }
  std::vector<std::string> matrix_texts() {
    std::vector<std::string> out;
    for (NumberEdit* b : popup->matrix_boxes()) out.push_back(b->text().toStdString());
    return out;
  }

  std::unique_ptr<TransformField> field;
  std::unique_ptr<TransformPopup> popup;
};

TEST_F(TransformFieldTest, TypedTextCommitsOnceAndUnreadableTextIsRefused) {
  struct Case {
    const char* start;
    const char* typed;
    const char* stored;  // the attribute afterwards, "" when absent
    // Tab steps expected on top of the count taken just before submitting: 0 for refused text and
    // for text that leaves the attribute as it was.
    int new_steps;
  };
  // The stored column holds the normalized text, not the typed one: rotate(30) gains its centre as
  // rotate(30 0 0) and the comma in translate(1,2) becomes a space. For the same reason the
  // refused rows expect scale(2 2) although the document says scale(2).
  const Case cases[] = {
      {"", "translate(5 6)", "translate(5 6)", 1},
      {"transform=\"scale(2)\"", "rotate(30) translate(1,2)", "rotate(30 0 0) translate(1 2)", 1},
      {"transform=\"scale(2)\"", "", "", 1},
      {"", "", "", 0},
      // A slip anywhere keeps the whole stored list.
      {"transform=\"scale(2)\"", "translate(7 5) foo", "scale(2 2)", 0},
      {"transform=\"scale(2)\"", "rotate(NaN)", "scale(2 2)", 0},
      {"transform=\"scale(2)\"", "garbage", "scale(2 2)", 0},
      {"transform=\"scale(2)\"", "rotate(", "scale(2 2)", 0},
      {"transform=\"scale(2)\"", "translate(1e400)", "scale(2 2)", 0},
      {"", "nonsense", "", 0},
  };
  for (const auto& c : cases) {
    make_field(std::string("<rect ") + c.start + "/>");
    // Counted after make_field, so that loading the row's document can't pass for a step of the
    // commit.
    const size_t before = steps();
    Q_EMIT field->text_submitted(c.typed);
    step();
    EXPECT_EQ(value("transform"), c.stored) << c.typed;
    EXPECT_EQ(steps(), before + c.new_steps) << c.typed;
    // After a refusal, too, the field must show the stored text and not the submitted one.
    EXPECT_EQ(field->text().toStdString(), value("transform")) << c.typed;
    EXPECT_EQ(field->use_mono_font(), !value("transform").empty()) << c.typed;
    EXPECT_EQ(field->font_color().a, 0.0f) << c.typed;  // the theme's colour again
    if (value("transform").empty()) {
      EXPECT_EQ(field->placeholder_text(), "No transforms");
    }
  }
}

TEST_F(TransformFieldTest, UnreadableTextShowsTheErrorColourWhileTyped) {
  make_field("<rect transform=\"scale(2)\"/>");
  const Color error = data().get_validity_color(true);
  // Only text_changed is sent, so nothing is submitted. The readable translate(7 5) at the front
  // doesn't count: the trailing word makes the whole text an error.
  Q_EMIT field->text_changed("translate(7 5) foo");
  EXPECT_EQ(field->font_color(), error);
  Q_EMIT field->text_changed("translate(7 5)");
  EXPECT_EQ(field->font_color().a, 0.0f);
}

TEST_F(TransformFieldTest, FieldFollowsTheElementAndShowsTheNameAsTooltip) {
  make_field("<rect transform=\"scale(2)\"/>");
  EXPECT_EQ(field->toolTip(), "transform");
  // Written straight to the element, bypassing the field, so the field can only know the new text
  // by following the element.
  el->set_attribute("transform", "translate(3 4)");
  EXPECT_EQ(field->text().toStdString(), value("transform"));
  el->set_attribute("transform", "");
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->use_mono_font());
}

TEST_F(TransformFieldTest, FirstInsertionGivesTheElementTheAttribute) {
  make_popup("<rect/>");
  // Opening the popup must not create the attribute; that is left to the first insertion.
  EXPECT_FALSE(el->has_attribute("transform"));
  EXPECT_TRUE(popup->editors().empty());
  EXPECT_FALSE(popup->entry_list()->isVisible());
  EXPECT_TRUE(popup->add_button()->isVisible());
  popup->insert_transform(0, "translate");
  ASSERT_TRUE(el->has_attribute("transform"));
  // The expected text comes from the same serializer the model uses, so the check covers the
  // values (0, 0) and not the number format.
  EXPECT_EQ(value("transform"), AttributeTransformList::transform_list_to_text({TransformTranslate(0, 0)}));
  EXPECT_EQ(field->text().toStdString(), value("transform"));
  ASSERT_EQ(popup->editors().size(), 1u);
  EXPECT_EQ(popup->editors()[0]->type(), "translate");
  // The list and the add button trade places: the button shows only while there are no entries.
  EXPECT_TRUE(popup->entry_list()->isVisible());
  EXPECT_FALSE(popup->add_button()->isVisible());
  EXPECT_EQ(popup->undo_redo.get_position(), 1u);
}

TEST_F(TransformFieldTest, ApplyMatrixCollapsesTheListAndUndoBringsItBack) {
  make_popup("<rect transform=\"translate(10 20) scale(2 2)\"/>");
  // The order is x1, x2, y1, y2, o1, o2. The translation comes first in the list, so the scale
  // doesn't touch it and the offset stays 10 20; with the two entries swapped it would be 20 40.
  EXPECT_EQ(matrix_texts(), (std::vector<std::string>{"2", "0", "0", "2", "10", "20"}));
  const std::string before = value("transform");
  popup->apply_matrix();
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0], Transform(TransformMatrix(2, 0, 0, 2, 10, 20)));
  ASSERT_EQ(popup->editors().size(), 1u);
  EXPECT_EQ(popup->editors()[0]->type(), "matrix");
  // Box 4 is o1, the horizontal offset.
  EXPECT_EQ(box(0, 4)->get_value(), 10.0);
  EXPECT_EQ(matrix_texts(), (std::vector<std::string>{"2", "0", "0", "2", "10", "20"}));
  // Undo must bring back the two separate entries, not just one matrix with the same effect.
  popup->undo_redo.undo();
  EXPECT_EQ(value("transform"), before);
  ASSERT_EQ(popup->editors().size(), 2u);
  EXPECT_EQ(popup->editors()[1]->type(), "scale");
}

TEST_F(TransformFieldTest, FinalMatrixIsPreciseAndShownWithSixDecimals) {
  make_popup("<rect transform=\"rotate(30) translate(1 0)\"/>");
  // rotate(30) turns the offset (1, 0) into (cos 30, sin 30), about (0.866025, 0.5), which is why
  // the last two boxes repeat the first two.
  const PreciseTransform m = popup->attribute_ref->get_final_precise_transform();
  // The tolerance is far below the resolution of a float, so this fails if the product passes
  // through single precision. The boxes round only for display.
  EXPECT_NEAR(m[0], 0.8660254037844387, 1e-15);
  EXPECT_EQ(matrix_texts(), (std::vector<std::string>{"0.866025", "0.5", "-0.5", "0.866025", "0.866025", "0.5"}));
}

TEST_F(TransformFieldTest, ApplyMatrixOnAnEmptyListLeavesAnIdentityMatrix) {
  make_popup("<rect/>");
  popup->apply_matrix();
  ASSERT_EQ(entries().size(), 1u);
  // The product of no transforms is the identity, so applying still adds one entry.
  EXPECT_EQ(entries()[0], Transform::neutral(Transform::Kind::MATRIX));
  EXPECT_TRUE(popup->editors()[0]->is_dimmed(nullptr));
}

TEST_F(TransformFieldTest, BlankBoxesTakeTheirDefaults) {
  make_popup("<rect transform=\"scale(3 5) translate(4 7) rotate(10 1 2)\"/>");
  type(0, 1, "");
  // A blank y of a scale takes the value of x, here 3, which makes the scale uniform; a blank y of
  // a translate takes 0.
  EXPECT_EQ(entries()[0].get_property("y"), 3.0);
  EXPECT_TRUE(popup->editors()[0]->is_dimmed(box(0, 1)));
  type(1, 1, "");
  EXPECT_EQ(entries()[1].get_property("y"), 0.0);
  EXPECT_TRUE(popup->editors()[1]->is_dimmed(box(1, 1)));
  // No default for rotate: the box shows its value again and nothing changes.
  const size_t position = popup->undo_redo.get_position();
  type(2, 1, "");
  // 1/0 has no finite result and abc is no expression; both are refused like the blank box,
  // without a step in the popup's history.
  type(2, 2, "1/0");
  type(2, 0, "abc");
  EXPECT_EQ(popup->undo_redo.get_position(), position);
  EXPECT_EQ(entries()[2], Transform(TransformRotate(10, 1, 2)));
  EXPECT_EQ(box(2, 1)->text(), "1");
  EXPECT_EQ(box(2, 2)->text(), "2");
  EXPECT_EQ(box(2, 0)->text(), "10");
  // An expression is evaluated.
  type(2, 0, "40+5");
  EXPECT_EQ(entries()[2].get_property("deg"), 45.0);
  EXPECT_EQ(popup->undo_redo.get_position(), position + 1);
}

TEST_F(TransformFieldTest, UndoAndRedoRestoreExactlyTheListsAroundAStep) {
  make_popup("<rect transform=\"translate(1 2)\"/>");
  const std::string first = value("transform");
  type(0, 0, "8.25");
  const std::string second = value("transform");
  EXPECT_NE(second, first);
  // The second round shows that replaying a step doesn't alter the lists it holds.
  for (int round = 0; round < 2; ++round) {
    popup->undo_redo.undo();
    EXPECT_EQ(value("transform"), first);
    EXPECT_EQ(box(0, 0)->get_value(), 1.0);
    popup->undo_redo.redo();
    EXPECT_EQ(value("transform"), second);
    EXPECT_EQ(box(0, 0)->get_value(), 8.25);
  }
  popup->undo_redo.undo();
  EXPECT_EQ(value("transform"), first);
}

TEST_F(TransformFieldTest, UndoAndRedoKeysActOnThePopupHistory) {
  make_popup("<rect transform=\"translate(1 2)\"/>");
  const std::string first = value("transform");
  type(0, 0, "5");
  const std::string second = value("transform");
  // The keys are sent to the popup itself, so its own history must answer them.
  popup->setFocus();
  QTest::keyClick(popup.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value("transform"), first);
  QTest::keyClick(popup.get(), Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
  EXPECT_EQ(value("transform"), first);
  // Redo still works after the extra undo, because an undo at the start of the history leaves the
  // later steps in place.
  QTest::keyClick(popup.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value("transform"), second);
}

TEST_F(TransformFieldTest, ClosingThePopupMakesOneTabStep) {
  make_popup("<rect transform=\"translate(1 2) scale(3)\"/>");
  const std::string before = value("transform");
  // The baseline is taken with the popup already open, so the three edits below are measured
  // alone.
  const size_t tab_steps = steps();
  type(0, 0, "4");
  type(0, 1, "5");
  type(1, 0, "6");
  step();
  // Even after step() has run, edits stay out of the tab's history while the popup is open.
  EXPECT_EQ(steps(), tab_steps);
  popup->hide();
  step();
  EXPECT_EQ(steps(), tab_steps + 1);
  active_tab().undo();
  step();
  // One tab undo reverts all three edits. The element is fetched again, so the check doesn't rely
  // on el surviving the undo.
  EXPECT_EQ(element({0})->get_attribute_value("transform"), before);
}

TEST_F(TransformFieldTest, OpeningAndClosingWithoutChangeMakesNoStep) {
  make_popup("<rect transform=\"translate(1 2)\"/>");
  const size_t tab_steps = steps();
  popup->hide();
  step();
  EXPECT_EQ(steps(), tab_steps);
}

TEST_F(TransformFieldTest, RebuildKeepsEditorsUpToTheFirstChangedKind) {
  make_popup("<rect transform=\"translate(1 2) scale(3)\"/>");
  // A copy of the pointers, used only to compare identity; they are not followed after a rebuild.
  const std::vector<TransformEditor*> old = popup->editors();
  type(1, 0, "7");
  // A new value leaves the kinds as translate, scale, so both editors are kept and only refreshed.
  EXPECT_EQ(popup->editors(), old);
  EXPECT_EQ(popup->editors()[1]->transform().get_property("x"), 7.0);
  // The kinds become rotate, translate, scale. They differ from the old list at index 0 already,
  // so no editor is reused, not even for the entries that merely moved.
  popup->insert_transform(0, "rotate");
  ASSERT_EQ(popup->editors().size(), 3u);
  EXPECT_NE(popup->editors()[0], old[0]);
  EXPECT_NE(popup->editors()[1], old[0]);
  EXPECT_NE(popup->editors()[2], old[1]);
  EXPECT_EQ(popup->editors()[0]->type(), "rotate");
  // The new editors' boxes are bound to their new indices.
  type(2, 0, "9");
  EXPECT_EQ(entries()[2].get_property("x"), 9.0);
  EXPECT_EQ(entries()[1].get_property("x"), 1.0);
}

TEST_F(TransformFieldTest, DeletingTheLastEntryDropsTheAttributeUntilTheNextInsertion) {
  make_popup("<rect transform=\"skewX(10)\"/>");
  popup->delete_transform(0);
  // An empty list removes the attribute instead of storing empty text.
  EXPECT_FALSE(el->has_attribute("transform"));
  EXPECT_TRUE(popup->editors().empty());
  EXPECT_TRUE(popup->add_button()->isVisible());
  EXPECT_EQ(field->text(), "");
  popup->undo_redo.undo();
  EXPECT_TRUE(el->has_attribute("transform"));
  ASSERT_EQ(popup->editors().size(), 1u);
  popup->delete_transform(0);
  // The insertion has to restore an attribute that the same popup has just dropped.
  popup->insert_transform(0, "skewY");
  EXPECT_TRUE(el->has_attribute("transform"));
  EXPECT_EQ(popup->editors().at(0)->type(), "skewY");
}

TEST_F(TransformFieldTest, KindButtonDimmedForIdentities) {
  make_popup("<rect transform=\"rotate(720) rotate(30) scale(2 2) translate(0 0) translate(1 0)\"/>");
  // rotate(720) is two full turns and so an identity, like translate(0 0). Passing nullptr to
  // is_dimmed asks about the kind button instead of a box.
  const bool dimmed[] = {true, false, false, true, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(popup->editors()[i]->is_dimmed(nullptr), dimmed[i]) << i;
  // A box is dimmed when it holds what a blank would give, even if its entry as a whole does
  // something.
  EXPECT_TRUE(popup->editors()[2]->is_dimmed(box(2, 1)));   // y equals x
  EXPECT_TRUE(popup->editors()[4]->is_dimmed(box(4, 1)));   // y is 0
  EXPECT_FALSE(popup->editors()[4]->is_dimmed(box(4, 0)));
}

TEST_F(TransformFieldTest, MatrixBoxesInTwoRowsAndMenus) {
  make_popup("<rect transform=\"matrix(1 2 3 4 5 6)\"/>");
  TransformEditor* editor = popup->editors()[0];
  // Layout is done through posted events; without delivering them here the positions compared
  // below might not be set yet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // x1, y1, o1 above x2, y2, o2.
  EXPECT_LT(box(0, 0)->y(), box(0, 1)->y());
  EXPECT_EQ(box(0, 0)->y(), box(0, 2)->y());
  EXPECT_LT(box(0, 0)->x(), box(0, 2)->x());
  EXPECT_EQ(box(0, 1)->toolTip(), "x2");
  EXPECT_EQ(editor->kind_button()->text(), "matrix");
  // The caller owns the menus made here. The argument is the index at which a chosen kind would be
  // inserted.
  std::unique_ptr<ContextPopup> menu(popup->create_new_transform_menu(1));
  std::vector<std::string> names;
  for (auto* entry : menu->entries()) names.push_back(ContextPopup::entry_text(entry).toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"matrix", "translate", "rotate", "scale", "skewX", "skewY"}));
  std::unique_ptr<ContextPopup> entry_menu(popup->create_entry_menu(0, editor->kind_button()));
  names.clear();
  for (auto* entry : entry_menu->entries()) names.push_back(ContextPopup::entry_text(entry).toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"Insert After", "Insert Before", "Delete"}));
  EXPECT_EQ(popup->apply_button()->toolTip(), "Apply the matrix");
}

TEST_F(TransformFieldTest, MenusOfThePopupInsertAndDeleteEntries) {
  // Builds its own field inside a menu, because the popup's menus open on a MenuStack, which
  // make_popup doesn't provide.
  open("<rect transform=\"translate(1 2)\"/>");
  el = element({0});
  auto window = std::make_unique<QWidget>();
  window->resize(500, 500);
  MenuStack stack(window.get());
  window->show();
  auto* holder = new QWidget;
  holder->setMinimumSize(200, 40);
  auto* own = new TransformField(*state, holder);
  own->set_attribute_name("transform");
  own->set_element(*el);
  own->setGeometry(10, 10, 160, 22);
  stack.add_menu(holder);
  step();
  const size_t tab_steps = steps();
  // Gives nullptr when the popup is no ContextPopup or has no entry with that text, so each result
  // is asserted before it is clicked.
  auto entry = [](QWidget* popup, const QString& text) -> QAbstractButton* {
    auto* menu = dynamic_cast<ContextPopup*>(popup);
    if (!menu) return nullptr;
    for (auto* e : menu->entries())
      if (ContextPopup::entry_text(e) == text) return e;
    return nullptr;
  };

  Q_EMIT own->pressed();
  auto* tp = dynamic_cast<TransformPopup*>(stack.top_popup());
  ASSERT_NE(tp, nullptr);
  ASSERT_EQ(tp->editors().size(), 1u);
  tp->editors()[0]->kind_button()->click();
  // The transform popup and the entry menu on top of it.
  ASSERT_EQ(stack.popup_count(), 2);
  QAbstractButton* after = entry(stack.top_popup(), "Insert After");
  ASSERT_NE(after, nullptr);
  after->click();
  step();
  // Still two: the entry menu has given way to the menu of kinds.
  ASSERT_EQ(stack.popup_count(), 2);
  QAbstractButton* scale = entry(stack.top_popup(), "scale");
  ASSERT_NE(scale, nullptr);
  scale->click();
  step();
  // Choosing a kind closes only its menu; the transform popup stays open for more edits.
  EXPECT_EQ(stack.popup_count(), 1);
  ASSERT_EQ(tp->editors().size(), 2u);
  EXPECT_EQ(tp->editors()[1]->type(), "scale");
  EXPECT_EQ(tp->attribute_ref->get_transform(1), Transform::neutral(Transform::Kind::SCALE));

  tp->editors()[0]->kind_button()->click();
  QAbstractButton* del = entry(stack.top_popup(), "Delete");
  ASSERT_NE(del, nullptr);
  del->click();
  step();
  ASSERT_EQ(tp->editors().size(), 1u);
  EXPECT_EQ(tp->editors()[0]->type(), "scale");
  // The insertion and the deletion are two steps here and none in the tab until the popups are
  // removed.
  EXPECT_EQ(tp->undo_redo.get_position(), 2u);
  EXPECT_EQ(steps(), tab_steps);

  stack.remove_all_popups();
  step();
  EXPECT_EQ(steps(), tab_steps + 1);
  stack.remove_all_menus();
  step();
  // The remaining scale(1 1) changes nothing visually but is still an entry, so the attribute
  // stays.
  EXPECT_EQ(el->get_attribute_value("transform"),
            AttributeTransformList::transform_list_to_text({TransformScale(1, 1)}));
}

}  // namespace
}  // namespace skivra::testing
