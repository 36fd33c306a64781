/*
 * Opens the context menu for the current selection on a small SVG document and clicks through its
 * entries. The entries depend on what is selected and on where the menu was asked for, the
 * viewport or the inspector. A click closes the menu first and the action runs at the next frame
 * step, so the tests look at the document before and after step(). Some entries open a second
 * popup in place of the first: the conversions, or a picker that a factory must supply.
 */
#include "gui/widgets/selection_popup.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

#include "../../editor/state_fixture.h"
#include "base/log.h"
#include "editor/translation_utils.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

// [0] rect, [1] circle, [2] path of two commands, [3] polygon of two points.
const std::string DOC = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                        R"(<rect width="1" height="1"/><circle r="1"/><path d="M1 2 L3 4"/>)"
                        R"(<polygon points="1 2 3 4"/></svg>)";

using LP = Utils::LayoutPart;

// Loads the document afresh for each test. The window must be exposed before a test clicks,
// because the clicks go through its native window.
class SelectionPopupTest : public StateEnv {
public:
  void SetUp() override {
    boot();
    load(DOC);
    window.resize(800, 600);
    stack = std::make_unique<MenuStack>(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Buttons that earlier input left held would turn the next click into a drag.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QGuiApplication::mouseButtons() & button) QTest::mouseRelease(window.windowHandle(), button, {}, {799, 599});
  }
  void TearDown() override {
    // The factory is static and outlives a test, while the one set here refers to a test's local
    // variables. It must be cleared before another test could call it.
    SelectionPopup::set_picker_factory({});
    stack.reset();
    step();
  }

  // Returns null when the selection has no entries to offer.
  ContextPopup* open(LP part, const PopupPlace& place = PopupPlace::at_pos({20, 20})) {
    return SelectionPopup::popup_selection_context(*state, *stack, place, part);
  }
  static std::vector<std::string> texts(const ContextPopup* popup) {
    std::vector<std::string> list;
    for (auto* entry : popup->entries()) list.push_back(ContextPopup::entry_text(entry).toStdString());
    return list;
  }
  // Gives null when no entry has this text; click() uses its argument unchecked, so pass it only
  // texts known to be in the menu.
  static QAbstractButton* entry(const ContextPopup* popup, const std::string& text) {
    for (auto* e : popup->entries())
      if (ContextPopup::entry_text(e).toStdString() == text) return e;
    return nullptr;
  }
  void click(QAbstractButton* button) {
    const QPoint at = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
  }
  // The expected texts come from the same translation lookup, so they don't have to be spelled out
  // here.
  static std::string desc(const char* action) { return TranslationUtils::get_action_description(action, true); }

  QWidget window;
  std::unique_ptr<MenuStack> stack;
};

TEST_F(SelectionPopupTest, TheNodeMenuShowsItsEntriesWithTheirBindings) {
  state->normal_select({1});
  ContextPopup* popup = open(LP::VIEWPORT);
  ASSERT_TRUE(popup);
  EXPECT_EQ(stack->top_popup(), popup);
  EXPECT_EQ(texts(popup), (std::vector<std::string>{"View in Inspector", desc("duplicate"), "Convert To",
                                                    desc("move_up"), desc("move_down"), desc("delete")}));
  // The dim text is the key binding. "View in Inspector" and "Convert To" have none, so theirs is
  // empty.
  std::vector<std::string> dims;
  for (auto* e : popup->entries()) dims.push_back(ContextPopup::entry_dim_text(e).toStdString());
  EXPECT_EQ(dims, (std::vector<std::string>{"", "Ctrl+D", "", "Ctrl+Up", "Ctrl+Down", "Delete"}));
  stack->remove_all_popups();

  // In the inspector it starts with the first action; the first node offers no move up.
  state->normal_select({0});
  popup = open(LP::INSPECTOR);
  ASSERT_TRUE(popup);
  EXPECT_EQ(texts(popup),
            (std::vector<std::string>{desc("duplicate"), "Convert To", desc("move_down"), desc("delete")}));
}

// Runs an action twice: first directly on the state, then with run_action set. In the second case
// the callback receives the name and nothing else happens, so the child count stays at 5.
TEST_F(SelectionPopupTest, ActionEntriesRunOnTheStateAfterTheMenuClosed) {
  state->normal_select({1});
  ContextPopup* popup = open(LP::INSPECTOR);
  click(entry(popup, desc("duplicate")));
  EXPECT_EQ(stack->popup_count(), 0);
  // The menu is already closed but the document is untouched; the copy appears only after step().
  EXPECT_EQ(state->root_element->get_child_count(), 4);
  step();
  EXPECT_EQ(state->root_element->get_child_count(), 5);
  // The copy of node 1 is placed right after it and becomes the selection.
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{2}}));

  // Through the dispatcher when the program routes actions there.
  std::vector<std::pair<std::string, int>> routed;
  // Records the popup count at the moment of the call; the 0 expected below proves that the menu
  // was gone by then.
  state->run_action = [&](const std::string& action) { routed.emplace_back(action, stack->popup_count()); };
  popup = open(LP::INSPECTOR);
  click(entry(popup, desc("delete")));
  step();
  EXPECT_EQ(routed, (std::vector<std::pair<std::string, int>>{{"delete", 0}}));
  EXPECT_EQ(state->root_element->get_child_count(), 5);
}

TEST_F(SelectionPopupTest, ConvertToOpensTheConversionsInTheMenusPlace) {
  state->normal_select({0});
  const QRectF button(100, 100, 40, 20);
  ContextPopup* popup = open(LP::INSPECTOR, PopupPlace::under_rect_center(button));
  click(entry(popup, "Convert To"));
  step();
  ASSERT_EQ(stack->popup_count(), 1);
  auto* conversions = dynamic_cast<ContextPopup*>(stack->top_popup());
  ASSERT_TRUE(conversions);
  EXPECT_EQ(texts(conversions), (std::vector<std::string>{"circle", "ellipse", "polygon", "path"}));
  // The button's centre is x = 100 + 40 / 2 = 120 and its lower edge y = 100 + 20 = 120. The
  // second popup is centred there by its own width, just as the first menu was asked to be.
  EXPECT_EQ(conversions->pos(), QPoint(static_cast<int>(std::floor(120 - conversions->width() / 2.0)), 120));
  auto rect = element({0});
  for (auto* e : conversions->entries()) {
    const std::string tag = ContextPopup::entry_text(e).toStdString();
    // Conversions that the element can't make are listed but disabled.
    EXPECT_EQ(e->isEnabled(), rect->can_replace(tag)) << tag;
    EXPECT_EQ(e->font().family(), ThemeUtils::mono_font().family());
  }
  click(entry(conversions, "path"));
  step();
  EXPECT_EQ(element({0})->name(), "path");
  EXPECT_EQ(stack->popup_count(), 0);
}

TEST_F(SelectionPopupTest, ASelectionWithoutEntriesShowsNothing) {
  state->clear_all_selections();
  EXPECT_EQ(open(LP::VIEWPORT), nullptr);
  EXPECT_EQ(stack->popup_count(), 0);
}

// The second argument of normal_select() picks an inner part by index: here the path's second
// command, later the polygon's first point.
TEST_F(SelectionPopupTest, InnerSelectionsOpenThePickerOrInsertAPoint) {
  state->normal_select({2}, 1);
  ContextPopup* popup = open(LP::VIEWPORT);
  EXPECT_EQ(texts(popup), (std::vector<std::string>{"View in Inspector", "Insert After", "Convert To", desc("delete")}));

  // Without a picker nothing is shown.
  {
    // The missing picker is reported by one log entry, and no popup is left behind.
    LogCapture log;
    click(entry(popup, "Insert After"));
    step();
    EXPECT_EQ(stack->popup_count(), 0);
    EXPECT_EQ(log.count(), 1);
  }

  std::optional<PathCommandPickerSpec> made;
  QWidget* picker = nullptr;
  SelectionPopup::set_picker_factory([&](const PathCommandPickerSpec& spec) {
    made = spec;
    picker = new QWidget;
    picker->setMinimumSize(60, 40);
    return picker;
  });
  popup = open(LP::VIEWPORT, PopupPlace::at_pos({300, 200}));
  click(entry(popup, "Insert After"));
  step();
  // Checked before made is used: it stays empty if the factory was not called.
  ASSERT_TRUE(made);
  EXPECT_EQ(stack->top_popup(), picker);
  EXPECT_EQ(picker->pos(), QPoint(300, 200));
  // The selected command is L. S and T take a control point from a curve before them, and a line
  // has none to give.
  EXPECT_EQ(made->warned, (std::vector<char>{'S', 'T'}));
  // Stands in for the user's choice in the picker. The path then grows from two commands to three
  // after the step.
  made->picked('L');
  step();
  auto d = std::dynamic_pointer_cast<AttributePathdata>(element({2})->get_attribute("d"));
  EXPECT_EQ(d->get_command_count(), 3);

  // A polygon point: the entry inserts the point itself.
  stack->remove_all_popups();
  state->normal_select({3}, 0);
  popup = open(LP::INSPECTOR);
  click(entry(popup, "Insert After"));
  step();
  auto points = std::dynamic_pointer_cast<AttributeList>(element({3})->get_attribute("points"));
  ASSERT_TRUE(points);
  // The list holds single numbers, two per point: 4 before, 6 after one point is inserted.
  EXPECT_EQ(points->get_list_size(), 6u);
}

}  // namespace
}  // namespace skivra::testing
