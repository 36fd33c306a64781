/*
 * Drives the number and dropdown widgets in a real, active window through simulated keys and
 * clicks. Each test builds a box, records what value_changed announces, types into the field and
 * ends the edit with Return, Escape or a click on another field, then compares value, shown text
 * and announcements. Boxes with a list are placed in a menu on the stack, because the list opens
 * as a popup there. A choice from the list takes effect only once the test steps the frame loop by
 * hand, so those tests check the state both before and after the step.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <memory>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/dropdown.h"
#include "gui/widgets/mini_number_field.h"
#include "gui/widgets/number_dropdown.h"
#include "gui/widgets/number_edit.h"
#include "gui/widgets/validity_color.h"

namespace skivra {
namespace {

// A shown, active window with the program's look and key bindings and its stacks; `menu` is a
// menu on the stack for widgets that open lists.
class NumberBoxEnv : public ::testing::Test {
protected:
  // The main action map is shared by the whole program, so it is copied before the default
  // bindings change it, and the destructor puts the copy back for later tests.
  NumberBoxEnv() : _saved_map(ActionMap::main()) {
    // A local static is initialised once per process, so the theme is generated for the first test
    // only.
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
    ShortcutUtils::install_default_bindings();
    window.resize(500, 400);
    window.setFocusPolicy(Qt::NoFocus);
    stack = std::make_unique<MenuStack>(&window);
    // A second field that can take the focus. Clicking it is how a test makes the box under test
    // lose its own.
    other = new BetterLineEdit(&window);
    other->setGeometry(10, 360, 100, 24);
  }
  // The stack goes first, and two frames then run what was put off while the window and the loop
  // are still alive.
  ~NumberBoxEnv() override {
    stack.reset();
    scoped.loop.step(2);
    ActionMap::main() = _saved_map;
  }

  // A failed ASSERT returns from this helper only: the test is marked as failed but its body goes
  // on.
  void show() {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // A menu on the stack holding the widget.
  void put_in_menu(QWidget* widget) {
    auto* menu = new QWidget;
    auto* layout = new QVBoxLayout(menu);
    // The layout makes the menu the widget's parent, which is why the tests create such widgets
    // without one.
    layout->addWidget(widget);
    menu->setMinimumWidth(240);
    stack->add_menu(menu);
  }
  // Focus from the keyboard (all text selected), type over it, end with `key`.
  static void type(QLineEdit* field, const QString& text, Qt::Key key = Qt::Key_Return) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
    if (key != Qt::Key_unknown) QTest::keyClick(field, key);
  }
  // The click goes to the native window at the mapped position, so Qt finds the target and moves
  // the focus as it does for a user's click. The native window must exist by then, so show() has
  // to come first.
  void click(QWidget* widget) {
    const QPoint pos = widget->mapTo(&window, widget->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos);
  }

  // Declared first and therefore destroyed last: the manual loop outlives the window and the
  // stack.
  ScopedManualFrameLoop scoped;
  QWidget window;
  std::unique_ptr<MenuStack> stack;
  BetterLineEdit* other = nullptr;

private:
  // A copy by value, so changes to the shared map don't reach it.
  ActionMap _saved_map;
};

// The widget version of the typed-text table. It adds what the bare logic can't show: Return gives
// up the focus, the field rewrites its text from the value, and a change is announced exactly
// once.
TEST_F(NumberBoxEnv, NumberEditTypedTextTable) {
  auto* edit = new NumberEdit(&window);
  edit->setGeometry(10, 10, 120, 24);
  edit->set_min_value(-1000);
  edit->set_max_value(1000);
  // Nothing sets a value before show(), so the box takes this 7 when it appears.
  edit->set_initial_value(7);
  std::vector<double> announced;
  QObject::connect(edit, &NumberEdit::value_changed, [&](double v) { announced.push_back(v); });
  show();
  EXPECT_EQ(edit->get_value(), 7);
  EXPECT_EQ(edit->text(), "7");
  struct Case {
    const char* typed;
    double value;  // NaN: no number, the value stays 7
    const char* shown;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"1,5", 1.5, "1.5"}, {"2*3", 6, "6"},     {" +4 ", 4, "4"},       {"1/0", nan, "7"},
      {"((((", nan, "7"},  {"abc", nan, "7"},   {"1;5", 1.5, "1.5"},    {"2/3", 2.0 / 3, "0.666667"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every row starts from 7 again; clearing the list afterwards leaves only what the typing
    // announces.
    edit->set_value(7, false);
    announced.clear();
    type(edit, c.typed);
    EXPECT_FALSE(edit->hasFocus());
    // Shown text and value differ in precision: for "2/3" the field shows "0.666667" while the
    // value keeps the full double. For a text without a number the old "7" comes back.
    EXPECT_EQ(edit->text(), c.shown);
    if (std::isnan(c.value)) {
      EXPECT_EQ(edit->get_value(), 7);
      EXPECT_TRUE(announced.empty());
    } else {
      EXPECT_DOUBLE_EQ(edit->get_value(), c.value);
      EXPECT_EQ(announced.size(), 1u);
    }
  }
}

// Walks through the ways an edit can end, with one running count of announcements. The steps build
// on each other: the value goes from 50 to 100 to 80, and the count from 0 to 2.
TEST_F(NumberBoxEnv, NumberEditEndsEveryEditByOneRule) {
  auto* edit = new NumberEdit(&window);
  edit->setGeometry(10, 10, 120, 24);
  edit->set_max_value(100);
  edit->set_allow_higher(false);
  edit->set_initial_value(50);
  int announcements = 0;
  QObject::connect(edit, &NumberEdit::value_changed, [&](double) { ++announcements; });
  show();
  // Escape restores the text and takes nothing.
  type(edit, "20", Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "50");
  EXPECT_EQ(edit->get_value(), 50);
  EXPECT_EQ(announcements, 0);
  // A click elsewhere commits; above the bound that does not allow it, the bound is taken.
  type(edit, "250", Qt::Key_unknown);
  // Losing the focus commits just as Return does: 250 is above the maximum and allow_higher is
  // off, so 100 is stored.
  click(other);
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_EQ(edit->get_value(), 100);
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(announcements, 1);
  // The same value again announces nothing, but a half-typed text is replaced.
  edit->setText("10");
  edit->set_value(100);
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(announcements, 1);
  // Moving the bound below the value pulls it down and announces it.
  edit->set_max_value(80);
  EXPECT_EQ(edit->get_value(), 80);
  EXPECT_EQ(edit->text(), "80");
  EXPECT_EQ(announcements, 2);
}

// Showing a box must not overwrite a value it was given earlier. The untouched box next to it
// reports NaN until it is shown and then takes its initial value.
TEST_F(NumberBoxEnv, NumberEditKeepsAValueSetBeforeItIsShown) {
  auto* early = new NumberEdit(&window);
  early->setGeometry(10, 10, 120, 24);
  early->set_max_value(10);
  early->set_value(5);
  auto* fresh = new NumberEdit(&window);
  fresh->setGeometry(10, 40, 120, 24);
  EXPECT_TRUE(std::isnan(fresh->get_value()));
  show();
  EXPECT_EQ(early->get_value(), 5);
  EXPECT_EQ(early->text(), "5");
  EXPECT_EQ(fresh->get_value(), 1.0);  // initial_value
  EXPECT_EQ(fresh->text(), "1");
}

// Goes through the modes on one field. The value carries over from step to step, and refused texts
// fall back to it.
TEST_F(NumberBoxEnv, MiniNumberFieldModesAndDefault) {
  auto* field = new MiniNumberField(&window);
  field->setGeometry(10, 10, 120, 24);
  std::vector<double> announced;
  QObject::connect(field, &MiniNumberField::value_changed, [&](double v) { announced.push_back(v); });
  show();
  // The second argument sets the value quietly: the text changes and nothing is announced.
  field->set_value(2, true);
  EXPECT_EQ(field->text(), "2");
  EXPECT_TRUE(announced.empty());

  field->set_mode(MiniNumberField::Mode::ONLY_POSITIVE);
  type(field, "-3");
  EXPECT_EQ(field->get_value(), 3);
  type(field, "0");
  EXPECT_EQ(field->text(), "0.000001");
  type(field, "abc");
  EXPECT_EQ(field->text(), "0.000001");
  // Two entries for three typed texts: "abc" gave no number, so it announced nothing.
  EXPECT_EQ(announced, (std::vector<double>{3, 1e-6}));

  field->set_mode(MiniNumberField::Mode::ANGLE);
  type(field, "-400");
  // One whole turn is removed and the sign kept: -400 + 360 = -40.
  EXPECT_EQ(field->get_value(), -40);
  // Without a default a blank submission is no number; with one it takes the default.
  type(field, "   ");
  EXPECT_EQ(field->get_value(), -40);
  EXPECT_EQ(field->text(), "-40");
  // The same blank text as before now yields 0, because a default exists.
  field->set_default_value(0);
  type(field, "   ");
  EXPECT_EQ(field->get_value(), 0);
  EXPECT_EQ(field->text(), "0");
}

// Covers a restricted box first, with typed text and then the list, and lifts the restriction at
// the end. The presets lie inside the bounds 1 to 20, so only the last step, typing 50, shows a
// bound at work.
TEST_F(NumberBoxEnv, NumberDropdownPresetsAndList) {
  auto* box = new NumberDropdown;
  box->set_values({4, 8, 12.5});
  box->set_min_value(1);
  box->set_max_value(20);
  put_in_menu(box);
  std::vector<QString> announced;
  QObject::connect(box, &NumberDropdown::value_changed, [&](const QString& v) { announced.push_back(v); });
  show();
  // Setting a value from code isn't held to the presets or the bounds: "0" is neither a preset nor
  // at least 1 and is still taken. The restriction applies to typed text.
  box->set_value("0");
  EXPECT_EQ(announced, (std::vector<QString>{"0"}));  // the first value, even 0 and no preset
  box->set_value("8");
  EXPECT_EQ(box->line_edit()->text(), "8");

  // Restricted: typed text that names no preset is coloured while typed and then refused.
  type(box->line_edit(), "9", Qt::Key_unknown);
  // The colour is checked before Return, while the wrong text still stands. After the refusal the
  // text is "8" again and the colour must be gone.
  EXPECT_EQ(box->line_edit()->palette().color(QPalette::Text),
            StyleBoxPainter::to_qcolor(ValidityColor::get(true)));
  QTest::keyClick(box->line_edit(), Qt::Key_Return);
  EXPECT_EQ(box->value(), "8");
  EXPECT_EQ(box->line_edit()->text(), "8");
  EXPECT_NE(box->line_edit()->palette().color(QPalette::Text),
            StyleBoxPainter::to_qcolor(ValidityColor::get(true)));
  // The leading number 12.5 names a preset; the rest of the text is ignored.
  type(box->line_edit(), "12.5mm");
  EXPECT_EQ(box->value(), "12.5");

  // The list: one entry per preset, the current one disabled; choosing runs at the frame's end.
  box->button()->click();
  // The cast gives null both when no list is open and when it is of another type, so the assertion
  // has to come before any use.
  auto* list = dynamic_cast<ContextPopup*>(box->open_list());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 3u);
  EXPECT_EQ(ContextPopup::entry_text(list->entries()[0]), "4");
  EXPECT_TRUE(list->entries()[0]->isEnabled());
  // The third preset, 12.5, is the current value and can't be chosen again.
  EXPECT_FALSE(list->entries()[2]->isEnabled());
  EXPECT_GE(list->width(), box->width());
  list->entries()[0]->click();
  // The click closes the popup at once, yet the value is still the old one. The choice waits for
  // the frame step below.
  EXPECT_EQ(stack->popup_count(), 0);
  EXPECT_EQ(box->value(), "12.5");
  scoped.loop.step();
  EXPECT_EQ(box->value(), "4");
  EXPECT_EQ(announced.back(), "4");

  // Not restricted: bounds for a number that is no preset.
  box->set_restricted(false);
  // 50 matches no preset and is now accepted, then clamped to the maximum of 20.
  type(box->line_edit(), "50");
  EXPECT_EQ(box->value(), "20");
}

// Tells apart three forms of one value: "jpg" is stored, "jpeg" may be typed for it, and "JPEG
// image" is shown.
TEST_F(NumberBoxEnv, DropdownOfTextsWithAliases) {
  auto* box = new Dropdown;
  box->set_values({FieldValue(std::string("png")), FieldValue(std::string("jpg")), FieldValue(std::string("webp"))});
  box->set_aliases({{"jpeg", FieldValue(std::string("jpg"))}});
  box->set_value_text_map({{FieldValue(std::string("jpg")), "JPEG image"}});
  box->set_editing_enabled(true);
  box->set_value(FieldValue(std::string("png")));
  put_in_menu(box);
  std::vector<FieldValue> announced;
  QObject::connect(box, &Dropdown::value_changed, [&](const FieldValue& v) { announced.push_back(v); });
  show();
  EXPECT_EQ(box->line_edit()->text(), "png");
  // The field fits the widest value written plainly, not its shown text.
  const QFontMetricsF metrics(box->line_edit()->font());
  // The widest plain value here is "webp". The longer "JPEG image" doesn't count, which the upper
  // limit on the next line confirms.
  EXPECT_GE(box->line_edit()->minimumWidth(), metrics.horizontalAdvance("webp") + 4);
  EXPECT_LT(box->line_edit()->minimumWidth(), metrics.horizontalAdvance("JPEG image") + 4);
  type(box->line_edit(), "jpeg");
  EXPECT_EQ(box->value(), FieldValue(std::string("jpg")));
  EXPECT_EQ(box->line_edit()->text(), "JPEG image");
  // Neither a value nor an alias, so the value stays and its shown text returns.
  type(box->line_edit(), "gif");
  EXPECT_EQ(box->value(), FieldValue(std::string("jpg")));
  EXPECT_EQ(box->line_edit()->text(), "JPEG image");
  type(box->line_edit(), "webp", Qt::Key_Escape);
  EXPECT_EQ(box->line_edit()->text(), "JPEG image");
  // Only the step from png to jpg is announced. The first value was set before the signal was
  // connected, and the refused and the cancelled edits add nothing.
  EXPECT_EQ(announced, (std::vector<FieldValue>{FieldValue(std::string("jpg"))}));
}

// Editing is not enabled here, so the field only displays and the list is the one way for the user
// to change the value.
TEST_F(NumberBoxEnv, DropdownOfNumbersTakesOnlyTheList) {
  auto* box = new Dropdown;
  box->set_values({FieldValue(std::int64_t{0}), FieldValue(std::int64_t{1}), FieldValue(std::int64_t{2})});
  box->set_disabled_values({FieldValue(std::int64_t{2})});
  box->set_value_text_map({{FieldValue(std::int64_t{0}), "None"}, {FieldValue(std::int64_t{1}), "One"}});
  box->set_align_left(true);
  put_in_menu(box);
  int announced = 0;
  QObject::connect(box, &Dropdown::value_changed, [&](const FieldValue&) { ++announced; });
  show();
  // Passing false sets the value without announcing it; the count is still 0 further down.
  box->set_value(FieldValue(std::int64_t{1}), false);
  EXPECT_EQ(box->line_edit()->text(), "One");
  EXPECT_FALSE(box->line_edit()->is_editable());
  // The read-only field still ends its edit by submitting its shown text, which changes nothing.
  box->line_edit()->setFocus(Qt::TabFocusReason);
  click(other);
  EXPECT_EQ(box->value(), FieldValue(std::int64_t{1}));
  EXPECT_EQ(box->line_edit()->text(), "One");
  EXPECT_EQ(announced, 0);

  box->button()->click();
  auto* list = dynamic_cast<ContextPopup*>(box->open_list());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 3u);
  EXPECT_EQ(ContextPopup::entry_text(list->entries()[0]), "None");
  EXPECT_TRUE(list->entries()[0]->isEnabled());
  EXPECT_FALSE(list->entries()[1]->isEnabled());  // current
  EXPECT_FALSE(list->entries()[2]->isEnabled());  // disabled value
  // As with the number box, the choice is applied by the frame step that follows.
  list->entries()[0]->click();
  scoped.loop.step();
  EXPECT_EQ(box->value(), FieldValue(std::int64_t{0}));
  EXPECT_EQ(box->line_edit()->text(), "None");
  EXPECT_EQ(announced, 1);
}

// This box sits directly in the window and not in a menu on the stack. The stack exists, but the
// box has no place there to open its list.
TEST_F(NumberBoxEnv, ListsNeedAPopupStack) {
  auto* box = new NumberDropdown(&window);
  box->set_values({1, 2});
  box->setGeometry(10, 10, 150, 26);
  show();
  box->button()->click();  // not on a menu: logged, nothing shown
  EXPECT_EQ(box->open_list(), nullptr);
  EXPECT_EQ(stack->popup_count(), 0);
}

}  // namespace
}  // namespace skivra
