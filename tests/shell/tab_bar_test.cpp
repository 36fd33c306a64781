#include "shell/tab_bar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../gui/gui_fixture.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "shell/preview_rect.h"
#include "shell/tab_preview_tooltip.h"
#include <QLabel>

namespace skivra::testing {
namespace {

// The strip 500 pixels wide at the top of a shown window, over real settings and tabs.
class TabBarTest : public GuiEnv {
protected:
  TabBarTest() {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
    boot_gui();
    if (UiScale::get() != 1.0) ThemeUtils::apply_ui_scale(1.0);
    bar = new TabBar(*gui, window.get());
    bar->setGeometry(0, 0, 500, bar->height());
    bar->show();
    step();
  }
  ~TabBarTest() override {
    if (gui) gui->remove_all_popups();
    step();
    delete bar.data();
    step();
  }

  // Adds unbound tabs until there are `count`.
  void make_tabs(int count) {
    while (data().get_tab_count() < count) data().add_empty_tab();
    step();
  }
  std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& tab : data().get_tabs()) out.push_back(tab->id());
    return out;
  }
  QPoint tab_center(int i) {
    const auto box = bar->logic().tab_rect(i);
    EXPECT_TRUE(box) << i;
    return box ? QPoint(static_cast<int>(box->x + box->width / 2), static_cast<int>(box->height / 2)) : QPoint();
  }
  // A pointer event sent to the strip, at a point of the strip.
  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPoint global = bar->mapToGlobal(at);
    QMouseEvent e(type, QPointF(at), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &e);
  }
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, at, button, button);
  }
  void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    press(at, button);
    release(at, button);
  }
  void drag_move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }

  ContextPopup* top_popup() { return dynamic_cast<ContextPopup*>(gui->menu_stack().top_popup()); }
  static std::vector<std::pair<std::string, bool>> entries(ContextPopup* popup) {
    std::vector<std::pair<std::string, bool>> out;
    for (QAbstractButton* entry : popup->entries())
      out.emplace_back(ContextPopup::entry_text(entry).toStdString(), entry->isEnabled());
    return out;
  }
  int separators(ContextPopup* popup) {
    int count = 0;
    QLayout* list = popup->scroll_area()->widget()->layout();
    for (int i = 0; i < list->count(); ++i) {
      QWidget* w = list->itemAt(i)->widget();
      if (w && w->property(ProxyStyle::VARIATION_PROPERTY).toString() == "SmallHSeparator") ++count;
    }
    return count;
  }

  QPointer<TabBar> bar;
};

TEST_F(TabBarTest, FollowsTheTabCountAndScrollsTheActiveTabIntoView) {
  const double h = bar->height();
  EXPECT_EQ(bar->logic().get_proper_tab_count(), 1);
  EXPECT_DOUBLE_EQ(bar->logic().tab_width(), TabBarLogic::DEFAULT_TAB_WIDTH);
  make_tabs(3);
  EXPECT_EQ(bar->logic().get_proper_tab_count(), 3);
  EXPECT_FALSE(bar->logic().has_scroll_areas());
  EXPECT_EQ(bar->logic().add_rect().x, 420);

  // Twenty tabs do not fit: minimum width, scroll areas, the new last tab scrolled into view.
  make_tabs(20);
  ASSERT_TRUE(bar->logic().has_scroll_areas());
  EXPECT_DOUBLE_EQ(bar->logic().tab_width(), TabBarLogic::MIN_TAB_WIDTH);
  EXPECT_EQ(data().get_active_tab_index(), 19);
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), bar->logic().get_scroll_limit());
  ASSERT_TRUE(bar->logic().tab_rect(19));
  EXPECT_DOUBLE_EQ(bar->logic().tab_rect(19)->end(), bar->logic().tab_area_end());
  EXPECT_EQ(bar->logic().add_rect().x, 500 - h);

  // Switching to the first tab scrolls back just far enough to show its left end.
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(bar->logic().current_scroll(), 0.0);

  // A narrower strip keeps the active tab in view.
  data().set_active_tab_index(5);
  step();
  bar->resize(300, bar->height());
  ASSERT_TRUE(bar->logic().tab_rect(5));
  EXPECT_LE(bar->logic().tab_rect(5)->end(), bar->logic().tab_area_end());
  EXPECT_DOUBLE_EQ(bar->logic().tab_rect(5)->width, TabBarLogic::MIN_TAB_WIDTH);
}

TEST_F(TabBarTest, WheelAndHeldScrollAreasScroll) {
  make_tabs(12);
  data().set_active_tab_index(0);
  step();
  ASSERT_EQ(bar->logic().current_scroll(), 0.0);

  QWheelEvent down(QPointF(100, 5), QPointF(bar->mapToGlobal(QPoint(100, 5))), QPoint(), QPoint(0, -240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(bar, &down);
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), 20);
  QWheelEvent up(QPointF(100, 5), QPointF(bar->mapToGlobal(QPoint(100, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(bar, &up);
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), 10);

  // Holding the forwards area scrolls 10 pixels a frame until the button is released.
  const auto fwd = *bar->logic().forwards_area();
  const QPoint on_fwd(static_cast<int>(fwd.x + fwd.width / 2), 5);
  QPoint pointer = on_fwd;
  bar->set_pointer_source([&pointer] { return pointer; });
  press(on_fwd);
  EXPECT_TRUE(bar->is_continuous_scrolling());
  step(3);
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), 40);
  pointer = QPoint(200, 5);  // moved off the areas: no scrolling, still on
  step();
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), 40);
  release(pointer);
  EXPECT_FALSE(bar->is_continuous_scrolling());
  pointer = on_fwd;
  step();
  EXPECT_DOUBLE_EQ(bar->logic().current_scroll(), 40);

  // A disabled area starts nothing.
  bar->set_scroll(0);
  press(QPoint(2, 5));
  EXPECT_FALSE(bar->is_continuous_scrolling());
  release(QPoint(2, 5));
}

TEST_F(TabBarTest, PressesSwitchTabsAtTheEndOfTheFrame) {
  make_tabs(3);
  ASSERT_EQ(data().get_active_tab_index(), 2);
  click(tab_center(0));
  EXPECT_EQ(data().get_active_tab_index(), 2);
  step();
  EXPECT_EQ(data().get_active_tab_index(), 0);
  // The close button follows the active tab.
  ASSERT_TRUE(bar->close_button());
  const auto square = *bar->logic().close_rect();
  EXPECT_EQ(bar->close_button()->geometry(), QRectF(square.x, square.y, square.width, square.height).toAlignedRect());
  EXPECT_LT(square.x, 140);

  // With middle-click closing off, a middle click switches too.
  data().set(SaveData::TAB_MMB_CLOSE, false);
  click(tab_center(1), Qt::MiddleButton);
  step();
  EXPECT_EQ(data().get_tab_count(), 3);
  EXPECT_EQ(data().get_active_tab_index(), 1);
}

TEST_F(TabBarTest, ClosingGoesThroughTheCloseCommands) {
  std::vector<std::pair<int, TabCloseMode>> closes;
  gui->slots.close_tabs = [&closes](int idx, TabCloseMode mode) { closes.emplace_back(idx, mode); };
  make_tabs(3);
  data().set_active_tab_index(1);
  step();

  // The middle button closes the tab under it (on release), whichever is active.
  press(tab_center(2), Qt::MiddleButton);
  EXPECT_TRUE(closes.empty());
  release(tab_center(2), Qt::MiddleButton);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], std::make_pair(2, TabCloseMode::SINGLE));
  // Released over no tab: nothing.
  click(QPoint(490, 5), Qt::MiddleButton);
  EXPECT_EQ(closes.size(), 1u);

  // The close button closes the active tab.
  ASSERT_TRUE(bar->close_button());
  QTest::mouseClick(bar->close_button(), Qt::LeftButton);
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[1], std::make_pair(1, TabCloseMode::SINGLE));

  // Without the file flows, the dispatcher's fallback closes a tab that loses nothing.
  gui->slots.close_tabs = nullptr;
  const std::vector<int> before = ids();
  QTest::mouseClick(bar->close_button(), Qt::LeftButton);
  step();
  EXPECT_EQ(data().get_tab_count(), 2);
  EXPECT_EQ(ids(), (std::vector<int>{before[0], before[2]}));
  // ... and so does a middle click on a tab that is not the active one.
  ASSERT_NE(data().get_active_tab_index(), 0);
  click(tab_center(0), Qt::MiddleButton);
  step();
  EXPECT_EQ(ids(), (std::vector<int>{before[2]}));
}

TEST_F(TabBarTest, PlusButtonCreatesATab) {
  make_tabs(2);
  ASSERT_TRUE(bar->add_button());
  EXPECT_EQ(bar->add_button()->toolTip().toStdString(), "Create a new tab");
  EXPECT_EQ(bar->add_button()->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(bar->add_button(), Qt::LeftButton);
  EXPECT_EQ(data().get_tab_count(), 3);
  EXPECT_EQ(data().get_active_tab_index(), 2);
  step();
  // The buttons are made again at the new squares.
  ASSERT_TRUE(bar->add_button());
  EXPECT_EQ(bar->add_button()->x(), 420);
  QTest::mouseClick(bar->add_button(), Qt::LeftButton);
  step();
  EXPECT_EQ(data().get_tab_count(), 4);
}

TEST_F(TabBarTest, DraggingATabReordersTheTabs) {
  make_tabs(3);
  data().set_active_tab_index(0);
  step();
  const std::vector<int> before = ids();
  DragManager& drag = gui->drag_manager();

  press(tab_center(0));
  drag_move(tab_center(0) + QPoint(30, 0));  // past the threshold, still before tab 1's middle
  ASSERT_TRUE(drag.is_dragging());
  ASSERT_TRUE(drag.preview());
  EXPECT_EQ(drag.preview()->width(), 140);
  EXPECT_TRUE(bar->is_continuous_scrolling());
  EXPECT_EQ(bar->proposed_drop_idx(), -1);  // just after itself: not offered
  drag_move(QPoint(250, 5));
  EXPECT_EQ(bar->proposed_drop_idx(), 2);
  drag_move(QPoint(400, 5));
  EXPECT_EQ(bar->proposed_drop_idx(), 3);
  release(QPoint(400, 5));
  EXPECT_FALSE(drag.is_dragging());
  EXPECT_TRUE(drag.is_drag_successful());
  EXPECT_FALSE(bar->is_continuous_scrolling());
  EXPECT_EQ(bar->proposed_drop_idx(), -1);
  EXPECT_EQ(ids(), (std::vector<int>{before[1], before[2], before[0]}));
  EXPECT_EQ(data().get_active_tab_index(), 2);

  // Dropped on its own place: not offered, nothing moves.
  press(tab_center(2));
  drag_move(tab_center(2) + QPoint(-20, 0));
  ASSERT_TRUE(drag.is_dragging());
  release(tab_center(2) + QPoint(-20, 0));
  EXPECT_FALSE(drag.is_drag_successful());
  EXPECT_EQ(ids(), (std::vector<int>{before[1], before[2], before[0]}));

  // A drag that is cancelled clears the marker and the scrolling.
  press(tab_center(0));
  drag_move(QPoint(400, 5));
  EXPECT_EQ(bar->proposed_drop_idx(), 3);
  drag.cancel();
  EXPECT_EQ(bar->proposed_drop_idx(), -1);
  EXPECT_FALSE(bar->is_continuous_scrolling());
  EXPECT_EQ(ids(), (std::vector<int>{before[1], before[2], before[0]}));
}

TEST_F(TabBarTest, TransientTabIsShownActiveButNeverHit) {
  make_tabs(2);
  state->set_transient_tab_path(folder.path + "/incoming/picture.svg");
  step();
  EXPECT_EQ(bar->logic().get_proper_tab_count(), 3);
  EXPECT_EQ(bar->logic().shown_active_index(), 2);
  EXPECT_EQ(bar->tab_name(2), "picture.svg");
  const QPoint on_transient = tab_center(2);
  EXPECT_EQ(bar->logic().get_tab_index_at(on_transient.x(), on_transient.y()), -1);
  EXPECT_FALSE(bar->close_button());
  EXPECT_EQ(bar->logic().add_rect().x, 420);
  // Its press activates nothing.
  click(on_transient);
  step();
  EXPECT_EQ(data().get_active_tab_index(), 1);

  state->set_transient_tab_path("");
  step();
  EXPECT_EQ(bar->logic().get_proper_tab_count(), 2);
  EXPECT_TRUE(bar->close_button());
}

TEST_F(TabBarTest, UnsavedBoundTabsCarryAMark) {
  TabData& tab = active_tab();
  EXPECT_EQ(bar->tab_name(0), "[ Empty ]");
  const std::string file = folder.path + "/pictures/drawing.svg";
  tab.set_svg_file_path(file);
  step();
  ASSERT_TRUE(tab.marked_unsaved());  // the file does not exist yet
  EXPECT_EQ(bar->tab_name(0), "* drawing.svg");
  write_file(file, "");
  ASSERT_TRUE(tab.save_to_bound_path());
  step();
  EXPECT_EQ(bar->tab_name(0), "drawing.svg");
}

TEST_F(TabBarTest, TooltipTexts) {
  make_tabs(2);
  const std::string file = folder.path + "/pictures/drawing.svg";
  data().get_tab(0)->set_svg_file_path(file);
  step();
  const int first_id = data().get_tab(0)->id();
  EXPECT_EQ(bar->get_tooltip_text(tab_center(0)),
            data().get_tab(0)->get_presented_svg_file_path() + "*" + std::to_string(first_id));
  EXPECT_EQ(bar->get_tooltip_text(tab_center(1)), "*active");
  EXPECT_EQ(bar->get_tooltip_text(QPoint(490, 5)), "");

  make_tabs(12);
  data().set_active_tab_index(11);
  step();
  EXPECT_EQ(bar->get_tooltip_text(QPoint(2, 5)), "Scroll backwards");
  const auto fwd = *bar->logic().forwards_area();
  EXPECT_EQ(bar->get_tooltip_text(QPoint(static_cast<int>(fwd.x + 2), 5)), "Scroll forwards");
}

TEST_F(TabBarTest, TabMenuEntries) {
  make_tabs(3);
  data().get_tab(0)->set_svg_file_path(folder.path + "/absent.svg");
  const std::string present = folder.path + "/present.svg";
  write_file(present, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  data().get_tab(1)->set_svg_file_path(present);
  step();

  struct Case {
    int tab;
    std::vector<bool> enabled;
  };
  // Close, all others, left, right, empty, saved, open externally, show in file manager.
  const Case cases[] = {
      {0, {true, true, false, true, true, true, false, false}},
      {1, {true, true, true, true, true, true, true, true}},
      {2, {true, true, true, false, true, true, false, false}},
  };
  const std::vector<std::string> texts = {"Close tab",          "Close all other tabs", "Close tabs to the left",
                                          "Close tabs to the right", "Close empty tabs", "Close saved tabs",
                                          "Open externally",    "Show in File Manager"};
  for (const Case& c : cases) {
    press(tab_center(c.tab), Qt::RightButton);
    release(tab_center(c.tab), Qt::RightButton);
    ContextPopup* popup = top_popup();
    ASSERT_TRUE(popup) << c.tab;
    const auto got = entries(popup);
    ASSERT_EQ(got.size(), 8u);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, texts[i]) << c.tab << " " << i;
      EXPECT_EQ(got[i].second, c.enabled[i]) << c.tab << " " << i;
    }
    EXPECT_EQ(separators(popup), 1);
    // Placed under the tab.
    EXPECT_EQ(popup->y(), bar->height());
    // The press made the tab active, so the entries act on it.
    step();
    EXPECT_EQ(data().get_active_tab_index(), c.tab);
    gui->remove_all_popups();
    step();
  }

  // An entry fires its action through the dispatcher: "Close tab" closes the tab.
  std::vector<std::pair<int, TabCloseMode>> closes;
  gui->slots.close_tabs = [&closes](int idx, TabCloseMode mode) { closes.emplace_back(idx, mode); };
  press(tab_center(2), Qt::RightButton);
  release(tab_center(2), Qt::RightButton);
  step();
  ASSERT_TRUE(top_popup());
  QAbstractButton* close_entry = top_popup()->entries()[0];
  QTest::mouseClick(close_entry, Qt::LeftButton);
  step(3);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], std::make_pair(2, TabCloseMode::SINGLE));
}

TEST_F(TabBarTest, RightPressesAwayFromTabs) {
  make_tabs(2);
  data().set_active_tab_index(0);
  step();
  // On the active tab's close square, or on empty space: the one-entry menu.
  const auto square = *bar->logic().close_rect();
  const QPoint on_close(static_cast<int>(square.x + square.width / 2), static_cast<int>(square.y + 4));
  for (QPoint at : {on_close, QPoint(490, 5)}) {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, bar->mapTo(window.get(), at));
    ContextPopup* popup = top_popup();
    ASSERT_TRUE(popup) << at.x();
    const auto got = entries(popup);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "Create tab");
    gui->remove_all_popups();
    step();
    EXPECT_EQ(data().get_active_tab_index(), 0);
  }
  // On the "+" square: no menu.
  const auto add = bar->logic().add_rect();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                    bar->mapTo(window.get(), QPoint(static_cast<int>(add.x + add.width / 2), 5)));
  EXPECT_FALSE(gui->menu_stack().has_popups());
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(TabBarTest, DrawsTheDropMarkerInTheValidColour) {
  make_tabs(3);
  bar->set_proposed_drop_idx(2);
  const QImage image = bar->grab().toImage();
  const QColor marker = image.pixelColor(static_cast<int>(280 * image.devicePixelRatio()), 12);
  EXPECT_EQ(marker.rgb(), QColor(0x99, 0xff, 0x99).rgb());
  bar->set_proposed_drop_idx(-1);
  const QImage cleared = bar->grab().toImage();
  EXPECT_NE(cleared.pixelColor(static_cast<int>(280 * cleared.devicePixelRatio()), 12).rgb(), marker.rgb());

  // Many tabs, scrolled, with the pointer over a tab: drawn without fault, every tab shaped
  // only when it has an area.
  make_tabs(30);
  data().set_active_tab_index(14);
  step();
  QMouseEvent move(QEvent::MouseMove, QPointF(200, 5), QPointF(bar->mapToGlobal(QPoint(200, 5))), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  EXPECT_FALSE(bar->grab().isNull());
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(TabBarTest, TooltipsShowThePathOrTheUnboundNote) {
  make_tabs(3);
  const std::string file = folder.path + "/a<b>.svg";
  data().get_tab(0)->set_svg_file_path(file);
  step();
  auto tooltip_at = [this](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QCoreApplication::sendEvent(bar, &help);
    // Beside a preview when the tab has a document of its own.
    return bar->preview_tooltip() ? bar->preview_tooltip()->label()->text() : QToolTip::text();
  };
  // A bound tab: its path, escaped, in the monospace face.
  const QString bound = tooltip_at(tab_center(0));
  EXPECT_TRUE(bound.contains(QString::fromStdString(folder.path + "/a&lt;b&gt;.svg"))) << bound.toStdString();
  EXPECT_TRUE(bound.contains(ThemeUtils::mono_font().family().toHtmlEscaped())) << bound.toStdString();
  // An unbound tab, active or not: the note.
  EXPECT_TRUE(tooltip_at(tab_center(1)).contains("This SVG is not bound to a file location yet."));
  EXPECT_TRUE(tooltip_at(tab_center(2)).contains("This SVG is not bound to a file location yet."));
  QToolTip::hideText();
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(TabBarTest, OutlivesTheServices) {
  make_tabs(2);
  gui.reset();
  data().add_empty_tab();
  step();
  EXPECT_EQ(bar->logic().get_proper_tab_count(), 2);
  bar->resize(300, bar->height());
  EXPECT_FALSE(bar->grab().isNull());
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(TabBarTest, TooltipsOfOtherTabsPreviewTheirEditedCopies) {
  make_tabs(4);
  data().get_tab(0)->setup_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="red"/></svg>)");
  data().get_tab(1)->setup_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="400"><circle r="5"/></svg>)");
  data().set_active_tab_index(3);
  step();
  auto help_at = [this](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QCoreApplication::sendEvent(bar, &help);
    return bar->preview_tooltip();
  };
  // Fitted into 96 x 96, then as small as the drawn image, never below 16.
  const struct {
    int tab;
    QSize image, shown;
  } cases[] = {{0, {96, 48}, {96, 48}}, {1, {2, 96}, {16, 96}}};
  for (const auto& c : cases) {
    TabPreviewTooltip* tooltip = help_at(tab_center(c.tab));
    ASSERT_TRUE(tooltip) << c.tab;
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_EQ(tooltip->preview()->image().size(), c.image) << c.tab;
    EXPECT_EQ(tooltip->preview()->size(), c.shown) << c.tab;
    EXPECT_TRUE(tooltip->label()->text().contains("This SVG is not bound to a file location yet."));
  }
  EXPECT_EQ(QColor(help_at(tab_center(0))->preview()->image().pixel(48, 24)), QColor(Qt::red));
  // Leaving the strip hides it.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(bar, &leave);
  EXPECT_FALSE(bar->preview_tooltip());
  // An empty tab, the active tab and an edited copy that does not parse show the label alone.
  EXPECT_FALSE(help_at(tab_center(2)));
  EXPECT_FALSE(help_at(tab_center(3)));
  write_file(TabData::get_edited_file_path_for_id(data().get_tab(0)->id()), "<svg");
  EXPECT_FALSE(help_at(tab_center(0)));
  EXPECT_TRUE(QToolTip::text().contains("This SVG is not bound to a file location yet."));
  QToolTip::hideText();
}

}  // namespace
}  // namespace skivra::testing
