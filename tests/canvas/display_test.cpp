/*
 * Exercises the canvas frame from outside: clicks, key presses and direct calls change State,
 * SaveData or the active tab, and the tests read the result back from widgets, the reference layer
 * or grabbed pixels. DisplayTest boots the GUI, loads a 100 x 100 document and builds one Display
 * for each test; its helpers open the way to menu entries and to the canvas image. Popups have to
 * be gone before the Display is deleted, and calls to step() run frames between an action and the
 * checks that depend on it. The last three tests need no window and check event descriptions and
 * the input log directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "../gui/gui_fixture.h"
#include "../gui/ui_scale_guard.h"
#include "base/translator.h"
#include "canvas/canvas_view.h"
#include "canvas/debug_input_log.h"
#include "canvas/debug_overlay.h"
#include "canvas/display.h"
#include "canvas/reference_image.h"
#include "canvas/reference_layer.h"
#include "canvas/viewport_widget.h"
#include "canvas/zoom_menu_widget.h"
#include "canvas_fixture.h"
#include "editor/save_data.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_button.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/number_edit.h"

namespace skivra::testing {
namespace {

QImage solid(QColor color, int w = 20, int h = 20) {
  // QImage allocates its pixels without initialising them, so the fill is what gives the image
  // defined content.
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// The canvas frame in the program's window, over the real GUI frame service and dispatcher.
class DisplayTest : public GuiEnv {
protected:
  // The document is loaded before the Display is built, so the frame's first layout and rendering
  // already have a tab with content to work on.
  void SetUp() override {
    boot_gui();
    load(canvas_doc(100, 100));
    make_display();
  }
  // Popups opened from the frame are removed while it still exists. The step after the delete runs
  // a frame without it, so deferred work doesn't carry over into the next test.
  void TearDown() override {
    gui->menu_stack().remove_all_popups();
    delete display;
    display = nullptr;
    step();
  }
  void make_display() {
    // Overwrites the pointer without deleting what it held, so a test that wants a second frame
    // has to delete the first itself. TearDown then deletes the newer one.
    display = new Display(*state, *configs, window.get());
    display->setGeometry(0, 0, window->width(), window->height());
    display->show();
    // Delivers the pending show and resize events first, so that the frames stepped next work with
    // the final geometry.
    QApplication::processEvents();
    step(3);
  }

  // One signed number holds two facts: the sign says whether snapping is on, the magnitude is the
  // size. For example, -0.5 is a size of 0.5 switched off.
  double snap() { return data().get_real(SaveData::SNAP); }
  ReferenceLayer& layer() { return display->reference_layer(); }
  // Toggles a check entry of a menu as a click does, and lets the action run.
  void toggle(ContextPopup* popup, int index) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
    ASSERT_TRUE(popup);
    ASSERT_LT(index, static_cast<int>(popup->entries().size()));
    popup->entries()[static_cast<size_t>(index)]->click();
    step(2);
  }
  static bool checked(ContextPopup* popup, int index) {
    QAbstractButton* entry = popup->entries()[static_cast<size_t>(index)];
    // An entry may be a wrapper around the button that holds the check state, so a child with this
    // object name is preferred and the entry itself is the fallback. Popup and index aren't
    // checked here; callers do that first.
    auto* inner = entry->findChild<QAbstractButton*>("context_entry_inner");
    return (inner ? inner : entry)->isChecked();
  }
  QImage grab() {
    // Frames run first so that changed state reaches the canvas, then Qt's queue is emptied, and
    // the widget is drawn into an image after both.
    step(2);
    QApplication::processEvents();
    return display->canvas_view()->viewport_widget()->grab().toImage();
  }
  QColor centre_pixel() {
    // World (50, 50) is the middle of the 100 x 100 documents used here. Mapping it through the
    // view's own context keeps the probe right whatever zoom and scroll the canvas started with.
    const Vec2 s = display->canvas_view()->viewport_widget()->context().world_to_screen({50, 50});
    return grab().pixelColor(QPoint(static_cast<int>(s.x), static_cast<int>(s.y)));
  }

  Display* display = nullptr;
};

TEST_F(DisplayTest, TheToolbarHoldsTheZoomButtonsAndTheCanvasStarts) {
  ZoomMenuWidget* zoom = display->canvas_view()->zoom_menu_widget();
  EXPECT_EQ(zoom->parentWidget(), display);
  EXPECT_LE(zoom->geometry().bottom(), display->canvas_view()->geometry().top());
  EXPECT_GT(zoom->x(), display->snap_size_edit()->geometry().right());
  EXPECT_GT(display->canvas_view()->zoom_menu().get_zoom(), 0.0f);
  EXPECT_EQ(display->visuals_button()->toolTip(), QStringLiteral("Visuals"));
  EXPECT_EQ(display->snap_size_edit()->toolTip(), QStringLiteral("Snap size"));
  EXPECT_TRUE(display->snap_button()->isCheckable());
}

TEST_F(DisplayTest, TheToolbarTextsFollowTheLanguage) {
  // The literal is split before the last letter because a hex escape takes in as many hex digits
  // as follow: unsplit, the e would be read as part of \x9f.
  Translator::add_catalogue("xx", {{"Visuals", "Ansicht"}, {"Snap size", "Rastergr\xc3\xb6\xc3\x9f" "e"}});
  data().set_language("xx");
  step(2);
  EXPECT_EQ(display->visuals_button()->toolTip(), QStringLiteral("Ansicht"));
  EXPECT_EQ(display->snap_size_edit()->toolTip().toStdString(), "Rastergr\xc3\xb6\xc3\x9f" "e");
  data().set_language("en");
  step(2);
  // Catalogues and locale are static state of Translator and outlive this test, so both are put
  // back for the tests that follow.
  Translator::clear_catalogues();
  Translator::set_locale("en");
  EXPECT_EQ(display->visuals_button()->toolTip(), QStringLiteral("Visuals"));
}

TEST_F(DisplayTest, TheVisualsMenuFlipsTheViewToggles) {
  // Pairs a menu position with the State flag it should flip, so one loop body covers the three
  // toggles.
  struct Case {
    int entry;
    bool State::*value;
  };
  for (const Case& c : {Case{0, &State::show_grid}, Case{1, &State::show_handles}, Case{2, &State::view_rasterized}}) {
    SCOPED_TRACE(c.entry);
    // Read at run time, so the test holds whichever default the flag has.
    const bool before = (*state).*c.value;
    ContextPopup* popup = display->open_visuals_menu();
    ASSERT_TRUE(popup);
    EXPECT_EQ(checked(popup, c.entry), before);
    toggle(popup, c.entry);
    EXPECT_EQ((*state).*c.value, !before);
    EXPECT_EQ(checked(popup, c.entry), !before);
    // The menu stays open for the next toggle.
    EXPECT_EQ(gui->menu_stack().popup_count(), 1);
    gui->menu_stack().remove_all_popups();
    step();
    // A freshly opened menu has to show the new value too, which proves that it comes from the
    // state and not from the click on the earlier popup.
    EXPECT_EQ(checked(display->open_visuals_menu(), c.entry), !before);
    gui->menu_stack().remove_all_popups();
    step();
  }
}

TEST_F(DisplayTest, TheReferenceMenuFlipsShowAndOverlay) {
  ContextPopup* popup = display->open_reference_menu();
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->entries().size(), 4u);
  EXPECT_EQ(ContextPopup::entry_text(popup->entries()[1]), QStringLiteral("Paste reference image"));
  EXPECT_FALSE(checked(popup, 2));
  EXPECT_FALSE(checked(popup, 3));
  toggle(popup, 2);
  EXPECT_TRUE(state->show_reference);
  // No image has been applied in this test: the layer's visible flag follows the toggle even with
  // nothing to draw.
  EXPECT_TRUE(layer().visible);
  toggle(popup, 3);
  EXPECT_TRUE(state->overlay_reference);
  EXPECT_TRUE(layer().is_overlay());
  toggle(popup, 3);
  EXPECT_FALSE(state->overlay_reference);
  EXPECT_FALSE(layer().is_overlay());
}

TEST_F(DisplayTest, PastingNeedsAnImageInTheClipboardAndGivesTheActiveTabItsReference) {
  // Replaces whatever the clipboard held, so the paste entry is known to have no image to offer.
  QGuiApplication::clipboard()->setText("not an image");
  ContextPopup* popup = display->open_reference_menu();
  EXPECT_FALSE(popup->entries()[1]->isEnabled());
  gui->menu_stack().remove_all_popups();
  step();

  QGuiApplication::clipboard()->setImage(solid(Qt::blue));
  // Some platforms' clipboards can't hold an image. The skip leaves the test here, and TearDown
  // still runs.
  if (!Display::has_clipboard_image_web_safe()) GTEST_SKIP() << "no image clipboard on this platform";
  popup = display->open_reference_menu();
  EXPECT_TRUE(popup->entries()[1]->isEnabled());
  popup->entries()[1]->click();
  step(2);
  ASSERT_TRUE(active_tab().reference_image());
  EXPECT_EQ(active_tab().reference_image()->image().pixelColor(3, 3), QColor(Qt::blue));
  EXPECT_TRUE(layer().visible);
  // Compares the reference objects themselves: the layer shows the very one the tab holds, not a
  // second decoding.
  EXPECT_EQ(layer().image(), active_tab().reference_image());
  // The clipboard is shared by the whole process, so the image is taken out again for later tests.
  QGuiApplication::clipboard()->clear();
}

TEST_F(DisplayTest, SnapToggleAndSizeWriteTheSignedSetting) {
  ASSERT_DOUBLE_EQ(snap(), -0.5);
  EXPECT_FALSE(display->snap_button()->isChecked());
  EXPECT_DOUBLE_EQ(display->snap_size_edit()->get_value(), 0.5);
  EXPECT_EQ(display->snap_size_edit()->text(), QStringLiteral("0.5"));
  EXPECT_FALSE(display->snap_size_edit()->is_editable());

  // The click flips the sign and keeps the size: -0.5 becomes 0.5, and the size field becomes
  // editable with it.
  display->snap_button()->click();
  EXPECT_DOUBLE_EQ(snap(), 0.5);
  EXPECT_TRUE(display->snap_button()->isChecked());
  EXPECT_TRUE(display->snap_size_edit()->is_editable());

  // Typed as an expression and submitted with Enter.
  NumberEdit* edit = display->snap_size_edit();
  edit->setFocus();
  // With the old text selected, typing replaces it. Otherwise the keys would be inserted into
  // "0.5" and give another expression.
  edit->selectAll();
  QTest::keyClicks(edit, "1+1");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(snap(), 2.0);

  // Takes the route of a shortcut instead of the button. The setting goes from 2 to -2, while the
  // field goes on showing the magnitude, 2.
  ActionInjector::throw_action_event("toggle_snap");
  step(2);
  EXPECT_DOUBLE_EQ(snap(), -2.0);
  EXPECT_FALSE(display->snap_button()->isChecked());
  EXPECT_FALSE(display->snap_size_edit()->is_editable());
  EXPECT_DOUBLE_EQ(display->snap_size_edit()->get_value(), 2.0);

  // The field keeps the size above 0.
  display->snap_button()->click();
  // Zero has no sign and couldn't say that snapping is on, so the field raises it to the minimum.
  display->snap_size_edit()->set_value(0.0);
  EXPECT_DOUBLE_EQ(snap(), Display::MIN_SNAP_SIZE);
}

TEST_F(DisplayTest, ASnapOfZeroCanStillBeSwitchedOn) {
  // Flipping the sign of 0 gives 0 again, so switching on has to store the minimum size for the
  // button to become checked.
  data().set(SaveData::SNAP, 0.0);
  EXPECT_FALSE(display->snap_button()->isChecked());
  display->snap_button()->click();
  EXPECT_DOUBLE_EQ(snap(), Display::MIN_SNAP_SIZE);
  EXPECT_TRUE(display->snap_button()->isChecked());
}

TEST_F(DisplayTest, TheReferenceLayerFollowsTheActiveTabAndTheShowToggle) {
  EXPECT_FALSE(layer().visible);
  EXPECT_FALSE(layer().has_image());
  // Loading an image while show_reference is off shows it.
  ReferenceImage::apply_to_tab(active_tab(), solid(Qt::green));
  EXPECT_TRUE(layer().visible);
  EXPECT_TRUE(layer().has_image());
  ContextPopup* popup = display->open_reference_menu();
  // The entry is checked although nothing toggled it: it reflects the layer being shown by the
  // loading.
  EXPECT_TRUE(checked(popup, 2));
  gui->menu_stack().remove_all_popups();
  step();

  data().add_empty_tab();
  step(2);
  ASSERT_EQ(data().get_active_tab_index(), 1);
  // The new tab became active and has no reference, so the layer lets go of the first tab's image.
  // Going back to tab 0 below restores it without applying it again.
  EXPECT_FALSE(layer().visible);
  EXPECT_FALSE(layer().has_image());

  data().set_active_tab_index(0);
  step(2);
  EXPECT_TRUE(layer().visible);
  EXPECT_TRUE(layer().has_image());

  // show_reference flips from off to on: the layer follows it, and so on back.
  state->toggle_show_reference();
  // The layer was already visible from the loading, so this first toggle only brings the flag into
  // line; the second one hides the layer.
  EXPECT_TRUE(layer().visible);
  state->toggle_show_reference();
  EXPECT_FALSE(layer().visible);

  // An image that can't be decoded leaves the tab without one.
  ReferenceImage::apply_to_tab(active_tab(), QImage());
  // The tab still held the green image until now, so a null image removes the existing reference
  // instead of being ignored.
  EXPECT_FALSE(active_tab().reference_image());
  EXPECT_FALSE(layer().has_image());
}

TEST_F(DisplayTest, ANewFrameStartsWithTheLayerHiddenAndInTheStateOrder) {
  ReferenceImage::apply_to_tab(active_tab(), solid(Qt::green));
  state->toggle_overlay_reference();
  // State and tab outlive the frame. The new frame takes its image from the tab and its order from
  // the state, but visibility starts off and isn't derived from the tab having an image.
  delete display;
  make_display();
  EXPECT_TRUE(layer().has_image());
  EXPECT_FALSE(layer().visible);
  EXPECT_TRUE(layer().is_overlay());
}

TEST_F(DisplayTest, TheReferenceImageIsDrawnBelowOrAboveTheDocument) {
  load(canvas_doc(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"));
  ReferenceImage::apply_to_tab(active_tab(), solid(QColor(0, 0, 255)));
  ASSERT_TRUE(layer().visible);
  // The red rectangle covers the whole document, so the centre is red with the reference beneath
  // and blue with it on top. The limits of 240 and 15 leave room for rounding in the drawing.
  const QColor below = centre_pixel();
  EXPECT_GT(below.red(), 240);
  EXPECT_LT(below.blue(), 15);

  state->toggle_overlay_reference();
  const QColor above = centre_pixel();
  EXPECT_LT(above.red(), 15);
  EXPECT_GT(above.blue(), 240);

  // Beneath an empty document the image shows through the translucent checkerboard.
  state->toggle_overlay_reference();
  load(canvas_doc(100, 100));
  const QColor through = centre_pixel();
  EXPECT_GT(through.blue(), through.red());

  // Two toggles are needed to hide the layer: loading the image showed it with the flag still off,
  // so the first turns the flag on and the second turns it off.
  state->toggle_show_reference();
  state->toggle_show_reference();
  ASSERT_FALSE(layer().visible);
  const QColor hidden = centre_pixel();
  // Measures the excess of blue over red, so a tint of the checkerboard itself doesn't count. If
  // the hidden canvas had an excess of 5, the visible one would need more than 45.
  EXPECT_GT(through.blue() - through.red(), hidden.blue() - hidden.red() + 40)
      << through.name().toStdString() << " " << hidden.name().toStdString();
}

TEST_F(DisplayTest, ADocumentThatCannotBeRenderedSaysSoOverTheLastImage) {
  load(canvas_doc(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"));
  ViewportWidget* canvas = display->canvas_view()->viewport_widget();
  const QImage good = grab();
  EXPECT_TRUE(canvas->failure_message().isEmpty());

  // Text the editor keeps but the renderer refuses: one attribute named twice through two
  // prefixes of one namespace.
  load(canvas_doc(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\" xmlns:p=\"urn:x\" "
                            "xmlns:q=\"urn:x\" p:b=\"1\" q:b=\"2\"/>"));
  const QImage failed = grab();
  EXPECT_FALSE(canvas->failure_message().isEmpty());
  EXPECT_GT(centre_pixel().red(), 240);  // the last image stays beneath the note
  // The note sits at the top of the canvas, centred.
  const QPoint note(failed.width() / 2, 20);
  EXPECT_NE(failed.pixelColor(note), good.pixelColor(note));

  load(canvas_doc(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#00ff00\"/>"));
  // The drawing is now green instead of red, yet this pixel has to match the first grab. That
  // works because the probe lies on the canvas background, outside the document.
  EXPECT_EQ(grab().pixelColor(note), good.pixelColor(note));
  EXPECT_TRUE(canvas->failure_message().isEmpty());
}

// The note's border is one interface unit wide: at scale 2 it covers twice the pixels.
TEST_F(DisplayTest, TheNoteOfAFailedRenderingHasItsBorderAtTheInterfaceScale) {
  UiScaleGuard scale_guard;
  const QColor border = StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_border_color);
  const QColor inner = StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_inner_color);
  // How much of the border colour the rows above and below the note's top edge show, in rows:
  // above the edge each row would show the canvas as before, below it the note's inside.
  auto border_rows = [&](double scale) {
    scale_guard.set(scale);
    // A document that renders clears the failure left by the previous call, so each scale starts
    // without a note.
    load(canvas_doc(100, 100));
    // The view settles at the new scale first.
    grab();
    const QImage good = grab();
    load(canvas_doc(100, 100, "<rect xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:b=\"1\" q:b=\"2\"/>"));
    const QImage failed = grab();
    // The note's top edge is expected 8 interface units down: row 8 at scale 1, row 16 at scale 2.
    // The column runs through the middle, away from the note's corners.
    const int x = failed.width() / 2, top = static_cast<int>(8 * scale);
    double rows = 0;
    for (int y = 0; y < top + static_cast<int>(3 * scale); ++y) {
      // e is the colour expected without a border: the earlier grab above the edge, the note's
      // inside from the edge on.
      const QColor p = failed.pixelColor(x, y), e = y < top ? good.pixelColor(x, y) : inner;
      const double d[3] = {border.redF() - e.redF(), border.greenF() - e.greenF(), border.blueF() - e.blueF()};
      const double q[3] = {p.redF() - e.redF(), p.greenF() - e.greenF(), p.blueF() - e.blueF()};
      const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      // Projects the change seen (q) onto the full change to the border colour (d): 0 means no
      // border, 1 a full row of it. An antialiased border spread over two rows as 0.4 and 0.6
      // still sums to 1. Rows whose expected colour nearly equals the border's are left out, as
      // the division would blow up there.
      if (length > 0.001) rows += (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / length;
    }
    return rows;
  };
  const double one = border_rows(1.0);
  EXPECT_NEAR(one, 1.0, 0.2);
  EXPECT_NEAR(border_rows(2.0), 2 * one, 0.3);
}

TEST_F(DisplayTest, TheDebugOverlayShowsStatisticsAndPressesWhileOn) {
  DebugOverlay* overlay = display->debug_overlay();
  EXPECT_TRUE(overlay->isHidden());
  state->toggle_show_debug();
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_TRUE(overlay->is_refreshing());
  const QString stats = overlay->stats_label()->text();
  const QStringList lines = stats.split('\n');
  // Five statistics that each end in a newline split into six parts, the last one empty.
  ASSERT_EQ(lines.size(), 6) << stats.toStdString();
  const char* prefixes[] = {"FPS: ", "Static Mem: ", "Nodes: ", "Stray nodes: ", "Objects: "};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(lines[i].startsWith(prefixes[i])) << lines[i].toStdString();
  EXPECT_TRUE(lines[5].isEmpty());

  // Refreshed once a second from the frames counted meanwhile.
  scoped.loop.advance(1.0);
  EXPECT_TRUE(overlay->stats_label()->text().startsWith("FPS: 60\n")) << overlay->stats_label()->text().toStdString();

  // Keys and clicks are sent to the native window, not to the overlay, so this also checks that
  // the overlay sees input meant for other widgets.
  QWindow* handle = window->windowHandle();
  for (int i = 0; i < 3; ++i) QTest::keyClick(handle, Qt::Key_F7);
  ASSERT_EQ(overlay->input_log().lines().size(), 1u);
  EXPECT_EQ(overlay->input_log().lines()[0], "Key F7 pressed (3)");
  QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
  ASSERT_EQ(overlay->input_log().lines().size(), 2u);
  EXPECT_EQ(overlay->input_log().lines()[1], "Mouse Left pressed at (40, 30)");
  EXPECT_EQ(overlay->input_label()->text().toStdString(), overlay->input_log().text());

  state->toggle_show_debug();
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_FALSE(overlay->is_refreshing());
  const QString frozen = overlay->stats_label()->text();
  // Runs at 30 frames a second on purpose: a refresh still going would change the text from 60 to
  // 30, whereas at the earlier rate it could go unnoticed.
  scoped.loop.advance(2.0, 1.0 / 30.0);
  EXPECT_EQ(overlay->stats_label()->text(), frozen);
  QTest::keyClick(handle, Qt::Key_F7);
  // Presses made while the overlay is hidden aren't recorded, so the two earlier lines are still
  // all there is.
  EXPECT_EQ(overlay->input_log().lines().size(), 2u);

  // Shown again: an empty input list.
  state->toggle_show_debug();
  EXPECT_TRUE(overlay->input_log().lines().empty());
  EXPECT_TRUE(overlay->input_label()->text().isEmpty());
  state->toggle_show_debug();
}

TEST(DebugOverlayEvents, PressesAreDescribedAsText) {
  // The fraction checks that positions are written as whole numbers: 12.4 appears as 12.
  const QPointF at(12.4, 30);
  const QKeyEvent ctrl_s(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
  // The last argument marks the event as an auto-repeat, which the description shows as (echo).
  const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A", true);
  const QKeyEvent meta(QEvent::KeyPress, Qt::Key_Q, Qt::MetaModifier);
  const QMouseEvent left(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  const QMouseEvent twice(QEvent::MouseButtonDblClick, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  const std::pair<const QEvent*, const char*> cases[] = {
      {&ctrl_s, "Key Ctrl+S pressed"},
      {&repeat, "Key Shift+A pressed (echo)"},
      // No binding names a Meta key: the platform's name stands in.
      {&meta, "Key Meta+Q pressed"},
      {&left, "Mouse Left pressed at (12, 30)"},
      {&twice, "Mouse Right double-clicked at (12, 30)"},
  };
  for (const auto& [event, text] : cases) EXPECT_EQ(DebugOverlay::describe_event(*event), text);
}

TEST(DebugInputLog, FoldsRepeatsAndKeepsTheLastFiveLines) {
  DebugInputLog log;
  for (int i = 0; i < 3; ++i) log.add("key A");
  EXPECT_EQ(log.text(), "key A (3)");
  log.add("key B");
  log.add("key A");
  // Repeats fold into the last line alone. With key B in between, the fourth key A starts a line
  // of its own and the count of 3 stays as it was.
  EXPECT_EQ(log.text(), "key A (3)\nkey B\nkey A");
  for (const char* t : {"1", "2", "3"}) log.add(t);
  ASSERT_EQ(log.lines().size(), 5u);
  // Three more lines make six, one above the limit, so the oldest, "key A (3)", has dropped out
  // and "key B" leads.
  EXPECT_EQ(log.lines().front(), "key B");
  // A repeat changes the last line in place, so a full log drops nothing.
  log.add("3");
  EXPECT_EQ(log.lines().back(), "3 (2)");
  EXPECT_EQ(log.lines().size(), 5u);
  log.clear();
  // Clearing also forgets what the last line was: the same text starts anew without a count.
  log.add("3");
  EXPECT_EQ(log.text(), "3");
}

TEST(DebugInputLog, WritesHumanReadableSizes) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  // 1023 is the last value written in bytes, 1536 / 1024 gives 1.5, and 12 MiB plus 256 KiB gives
  // 12.25; whole results carry no decimals. The ull suffix is needed because 3 << 30 is
  // 3221225472, too large for a 32-bit int.
  for (const Case& c : {Case{0, "0 B"}, Case{1023, "1023 B"}, Case{1536, "1.5 KiB"},
                        Case{12u * 1024 * 1024 + 256 * 1024, "12.25 MiB"}, Case{3ull << 30, "3 GiB"}})
    EXPECT_EQ(DebugInputLog::human_size(c.bytes), c.text);
}

}  // namespace
}  // namespace skivra::testing
