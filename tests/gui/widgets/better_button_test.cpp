/*
 * Tests the action button in a real widget window: clicks and key presses go in through the event
 * system, and the tests read back what was injected, which keys the window logged and what was
 * painted. The fixture closes the loop by turning each injected action into a key event, so a
 * click on an action button comes back as that action's shortcut. Time moves through the fixture's
 * loop, which lets the tests tell one frame from the next and measure the flash. Bindings and the
 * validity query are state shared beyond one button, so tests that change them set them up again
 * per case.
 */
#include "gui/widgets/better_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "editor/translation_utils.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "widget_fixture.h"

namespace skivra {
namespace {

using widget_test::WidgetEnv;

class BetterButtonTest : public WidgetEnv {
protected:
  // The injector captures this fixture, so it may run only while the fixture is alive.
  BetterButtonTest() {
    // As the dispatcher injects: the first valid binding pressed and released on the focused
    // widget (else the window), so it travels through the interface like a real key.
    ActionInjector::set([this](const std::string& action) {
      // Recorded before the binding is looked up, so an action with no valid shortcut still shows
      // up in the list although no key follows.
      injected.push_back(action);
      const auto binding = ShortcutUtils::get_action_first_valid_shortcut(action);
      if (!binding) return;
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
      for (bool pressed : {true, false}) {
        auto key = KeyEventAdapter::to_qt_event(*binding, pressed);
        // sendEvent delivers at once and does not take ownership, so the event can be freed at the
        // end of each round.
        QApplication::sendEvent(target, key.get());
      }
    });
  }
  // The query outlives a single test, so it is cleared here; otherwise a filter set by one test
  // would decide the valid shortcuts in the next.
  ~BetterButtonTest() override { ShortcutUtils::set_validity_query(nullptr); }

  BetterButton* make_button(const std::string& action, bool toggle = false) {
    auto* button = new BetterButton(QStringLiteral("Go"), &window);
    button->set_action(action);
    button->setCheckable(toggle);
    // The new button is already a child of the window when the children are counted, hence the
    // minus one: the first gets y = 10, the second y = 50. With a height of 30 they never overlap,
    // so a click hits just one.
    button->setGeometry(10, 10 + 40 * static_cast<int>(window.findChildren<BetterButton*>().size() - 1), 80, 30);
    return button;
  }
  void press_save_key() { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }
  double now() const { return scoped.loop.now(); }
};

// The click injects "save", whose Ctrl+S then passes through the window while the button is still
// marked as just pressed. That is the key that would normally flash it, so the missing highlight
// shows that a button does not answer its own click. The mark lasts until the next frame.
TEST_F(BetterButtonTest, ClickRunsTheActionOnceWithoutAFlash) {
  BetterButton* button = make_button("save");
  show();
  click(button);
  EXPECT_EQ(injected, (std::vector<std::string>{"save"}));
  EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_S})) << "the injected key goes on to the dispatcher";
  EXPECT_FALSE(button->is_highlighted());
  EXPECT_TRUE(button->just_pressed());
  step();
  EXPECT_FALSE(button->just_pressed());
  // The same key pressed by the user in a later frame flashes it.
  press_save_key();
  EXPECT_TRUE(button->is_highlighted());
}

TEST_F(BetterButtonTest, TheActionKeyFlashesForTheHighlightTimeWithoutRestarting) {
  BetterButton* button = make_button("save");
  show();
  const double start = now();
  press_save_key();
  EXPECT_TRUE(button->is_highlighted());
  EXPECT_TRUE(injected.empty()) << "the flash runs nothing itself";
  EXPECT_EQ(window.keys.size(), 1u) << "the key is not consumed";
  // Puts the second press inside the running flash. A restart would move the end 0.1 s later, well
  // beyond the tolerance of 2/60 (about 0.033 s) checked below.
  scoped.loop.advance(0.1);
  press_save_key();  // a second press neither restarts nor lengthens the flash
  while (button->is_highlighted() && now() < start + 1.0) step();
  // The loop above also stops after one second, so a flash that never ends fails here instead of
  // hanging the test.
  EXPECT_NEAR(now() - start, BetterButton::HIGHLIGHT_TIME, 2.0 / 60.0);
}

TEST_F(BetterButtonTest, AKeyConsumedByAFocusedFieldNeverReachesTheButtons) {
  BetterButton* button = make_button("delete");
  auto* field = new BetterLineEdit(QStringLiteral("abc"), &window);
  field->setGeometry(10, 200, 100, 24);
  show();
  field->setFocus(Qt::OtherFocusReason);
  // Moves the cursor to the end without a selection, so Backspace removes just the "c" and not a
  // selected text.
  field->end(false);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_FALSE(button->is_highlighted());
  EXPECT_TRUE(window.keys.empty());
  // Unfocused, the same key is the program's.
  field->clearFocus();
  QTest::keyClick(&window, Qt::Key_Backspace);
  EXPECT_TRUE(button->is_highlighted());
}

// Two ways of being no action button: one has no action, the other has one but is checkable. The
// toggle still names its shortcut in the tooltip, though neither its click nor the key sets off
// the action behaviour.
TEST_F(BetterButtonTest, PlainAndToggleButtonsNeitherInjectNorFlash) {
  BetterButton* plain = make_button("");
  BetterButton* toggle = make_button("save", true);
  int plain_clicks = 0;
  QObject::connect(plain, &QAbstractButton::clicked, plain, [&plain_clicks] { ++plain_clicks; });
  show();
  click(plain);
  click(toggle);
  EXPECT_EQ(plain_clicks, 1) << "the pressed notification stays the users'";
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_TRUE(injected.empty());
  press_save_key();
  EXPECT_FALSE(toggle->is_highlighted());
  EXPECT_FALSE(plain->is_highlighted());
  EXPECT_TRUE(plain->action_tooltip().isEmpty()) << "a plain button keeps the ordinary tooltip";
  EXPECT_TRUE(toggle->action_tooltip().contains("(Ctrl+S)"));
}

TEST_F(BetterButtonTest, TooltipNamesTheActionAndItsFirstValidShortcut) {
  struct Case {
    const char* name;
    int setup;  // 0: default bindings, 1: bindings erased, 2: every binding invalid, 3: first invalid
    const char* shortcut;  // "" for none
  };
  const Case cases[] = {
      {"default", 0, "(Ctrl+S)"}, {"no binding", 1, ""}, {"all invalid", 2, ""}, {"first invalid", 3, "(Ctrl+T)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases may have erased bindings or installed a filter, so both are put back before
    // each case.
    ShortcutUtils::install_default_bindings();
    ShortcutUtils::set_validity_query(nullptr);
    std::string action = "save";
    if (c.setup == 1) ActionMap::main().action_erase_events(action);
    if (c.setup == 2) ShortcutUtils::set_validity_query([](const KeyBinding&) { return false; });
    if (c.setup == 3) {
      action = "new_tab";  // Ctrl+N, Ctrl+T
      // Rejects Ctrl+N, the first binding, so the tooltip has to pass over it and show Ctrl+T.
      ShortcutUtils::set_validity_query([](const KeyBinding& b) { return b.key != Key::N; });
    }
    BetterButton button;
    button.set_action(action);
    const QString html = button.action_tooltip();
    const QString description =
        QString::fromStdString(TranslationUtils::get_action_description(action, true)).toHtmlEscaped();
    EXPECT_TRUE(html.contains(description)) << html.toStdString();
    if (*c.shortcut) {
      EXPECT_TRUE(html.contains(c.shortcut)) << html.toStdString();
    } else {
      // Looks for any opening parenthesis, so the check also relies on the description of "save"
      // having none.
      EXPECT_FALSE(html.contains("(")) << html.toStdString();
    }
  }
}

TEST_F(BetterButtonTest, HoverPressedBoxAndFlashLookAreDrawn) {
  BetterButton* toggle = make_button("", true);
  BetterButton* action = make_button("save");
  StyleBox red = StyleBox::flat(Color{1, 0, 0, 1});
  toggle->set_hover_pressed_stylebox(red);
  toggle->setChecked(true);
  show();
  // Centred only across the width: it samples two pixels below the top edge, at (40, 2) for these
  // buttons, to read the box fill and not the text.
  auto centre = [](BetterButton* b) { return b->grab().toImage().pixelColor(b->width() / 2, 2); };
  EXPECT_NE(centre(toggle), QColor(Qt::red));
  // Parks the pointer away from the button first, so the next move is a real change of position
  // and is not dropped.
  QTest::mouseMove(handle(), QPoint(399, 299));
  QTest::mouseMove(handle(), at(toggle, QPoint(40, 15)));
  ASSERT_TRUE(toggle->is_hovered());
  EXPECT_EQ(centre(toggle), QColor(Qt::red));
  toggle->setChecked(false);
  EXPECT_NE(centre(toggle), QColor(Qt::red)) << "hovered but not pressed";

  const QColor rest = centre(action);
  press_save_key();
  ASSERT_TRUE(action->is_highlighted());
  const QColor pressed_fill = StyleBoxPainter::to_qcolor(ThemeUtils::common_button_inner_color_pressed);
  // rgb() leaves out alpha and compares 8-bit channels, which is the precision a grabbed image
  // has.
  EXPECT_EQ(centre(action).rgb(), pressed_fill.rgb()) << "flash shows the pressed look";
  // Ends the flash by hand, without waiting for its time, and the resting colour must return
  // exactly.
  action->end_highlight();
  EXPECT_EQ(centre(action), rest);
}

TEST_F(BetterButtonTest, HoverPressedFontColourTintsTheTextWhileHovered) {
  BetterButton* button = make_button("");
  button->setText("WWWW");
  button->set_hover_pressed_font_color(Color{1, 0, 0, 1});
  show();
  auto red_pixels = [button] {
    const QImage image = button->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Loose limits, so that antialiased edge pixels of the letters count as red as well.
        if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++count;
      }
    return count;
  };
  EXPECT_EQ(red_pixels(), 0);
  QTest::mouseMove(handle(), QPoint(399, 299));
  QTest::mouseMove(handle(), at(button, QPoint(40, 15)));
  ASSERT_TRUE(button->is_hovered());
  EXPECT_GT(red_pixels(), 0);
  // Set from code, so the pointer stays where it is and the button is pressed and hovered
  // together.
  button->setDown(true);
  EXPECT_GT(red_pixels(), 0) << "pressed and hovered too";
  button->setDown(false);
  button->setEnabled(false);
  EXPECT_EQ(red_pixels(), 0) << "a disabled button keeps its colours";
}

TEST_F(BetterButtonTest, BlendLaysAColourOverAnother) {
  const Color base{0, 0, 1, 1};
  EXPECT_EQ(BetterButton::blend(Color{1, 0, 0, 0}, base), base);
  EXPECT_EQ(BetterButton::blend(Color{1, 0, 0, 1}, base), (Color{1, 0, 0, 1}));
  // Half of red over opaque blue: r = 1 * 0.5 + 0 * 0.5 = 0.5 and b = 0 * 0.5 + 1 * 0.5 = 0.5,
  // while alpha stays 1 because the base is opaque. At alpha 0 and 1 the result must equal one of
  // the inputs exactly.
  const Color half = BetterButton::blend(Color{1, 0, 0, 0.5f}, base);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 1.0f);
}

}  // namespace
}  // namespace skivra
