/*
 * Boots a GUI and feeds it synthetic key, mouse and drop events, then checks what the commands did
 * to tabs, document text, settings and menus. A key sent to a widget climbs to the window if the
 * widget does not accept it, while throw_action_event takes an action past the focused widget
 * unless it is a text-editing one. Tests swap callbacks in gui->slots to record a call or hand in
 * a plain widget as a menu. boot_gui() must come before any use of gui or state. step() ends a
 * frame, which is when bare actions run, waiting commits reach the file and removed menus are
 * freed.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "gui/dialogs/confirm_dialog.h"
#include "gui/frame/system_opener.h"
#include "model/attribute_pathdata.h"
#include "../gui_fixture.h"

namespace skivra {
namespace {

using testing::GuiEnv;
using testing::read_file;

// The two documents differ in their one child element, so the text alone tells which of them is
// active. Checks compare with editor_text() of the literal, the form the state's text is held in.
constexpr const char* DOC_A = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="3"/></svg>)";
constexpr const char* DOC_B = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle r="4"/></svg>)";

constexpr Qt::KeyboardModifiers CTRL = Qt::ControlModifier;
const Qt::KeyboardModifiers CTRL_SHIFT = Qt::ControlModifier | Qt::ShiftModifier;

// Takes every key press it gets, as a focused text field takes its typing.
class KeyEater : public QWidget {
public:
  explicit KeyEater(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  int presses = 0;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Modifier keys are left out of the count, so a shortcut such as Ctrl+N adds one press even if
    // Ctrl arrives as a key of its own first.
    if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift && event->key() != Qt::Key_Alt) ++presses;
    // An accepted key stops here; an ignored one would be passed by Qt to the parent and so reach
    // the window. The base handler is not called because QWidget ignores keys it has no use for.
    event->accept();
  }
};

class HandlerGuiTest : public GuiEnv {
protected:
  // A focusable child that takes no keys: they go on to the window.
  QWidget* focused_child() {
    auto* child = new QWidget(window.get());
    child->setFocusPolicy(Qt::StrongFocus);
    // Shown before it gets the focus, since a hidden widget cannot take it at once. The window is
    // the parent and deletes the child.
    child->show();
    child->setFocus();
    return child;
  }
  int tab_count() { return data().get_tab_count(); }
};

TEST_F(HandlerGuiTest, UndoAndRedoKeysStepTheActiveTabsHistory) {
  boot_gui();
  load(DOC_A);
  load(DOC_B);
  // The history now runs DOC_A, DOC_B, so one undo brings DOC_A back and one redo returns to
  // DOC_B.
  key(Qt::Key_Z, CTRL);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  key(Qt::Key_Z, CTRL_SHIFT);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  // The second binding of redo does the same.
  key(Qt::Key_Z, CTRL);
  // No step() lies between the two keys: undo and redo have to work one after the other within a
  // single frame.
  key(Qt::Key_Y, CTRL);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
}

TEST_F(HandlerGuiTest, KeysFromTheMainWindowsCentralAreaReachTheCommands) {
  boot_gui(true);
  // The canvas is looked up by its object name, and findChild gives null when nothing matches, so
  // the check stands before the focus call.
  auto* canvas = window->findChild<QWidget*>("canvas");
  ASSERT_TRUE(canvas);
  canvas->setFocus();
  load(DOC_A);
  load(DOC_B);
  key(Qt::Key_Z, CTRL, canvas);
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  key(Qt::Key_Z, CTRL_SHIFT, canvas);
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  key(Qt::Key_N, CTRL, canvas);
  EXPECT_EQ(tab_count(), 2);
  // With this slot empty the real ConfirmDialog goes on the menu stack, so its button can be
  // clicked here instead of going through the fixture's confirmation record.
  gui->slots.show_confirmation = nullptr;
  key(Qt::Key_Q, CTRL, canvas);
  auto* dialog = dynamic_cast<ConfirmDialog*>(gui->menu_stack().top_menu());
  ASSERT_TRUE(dialog);
  dialog->action_button()->click();
  EXPECT_EQ(ended, 1);
}

TEST_F(HandlerGuiTest, KeysReachTheDispatcherOnlyWhenNoWidgetTookThem) {
  boot_gui();
  auto* eater = new KeyEater(window.get());
  eater->show();
  eater->setFocus();
  key(Qt::Key_N, CTRL, eater);
  // The eater accepted Ctrl+N, so the window never got it and the single tab from booting is still
  // alone. The same key sent to a child that ignores it opens the second tab at index 1.
  EXPECT_EQ(eater->presses, 1);
  EXPECT_EQ(tab_count(), 1);

  QWidget* child = focused_child();
  key(Qt::Key_N, CTRL, child);
  EXPECT_EQ(tab_count(), 2);
  EXPECT_EQ(data().get_active_tab_index(), 1);
}

TEST_F(HandlerGuiTest, KeyRepeatsAndReleasesRunNothing) {
  boot_gui();
  // The last argument marks the press as an auto-repeat. Both events go straight to the window, so
  // no focused widget can be the reason that nothing runs.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_N, CTRL, QString(), true);
  QCoreApplication::sendEvent(window.get(), &repeat);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, CTRL);
  QCoreApplication::sendEvent(window.get(), &release);
  EXPECT_EQ(tab_count(), 1);
}

TEST_F(HandlerGuiTest, InjectedActionsReachTheCommandPastTheFocusedWidget) {
  boot_gui();
  focused_child();
  gui->throw_action_event("new_tab");
  // Injected as its key at once.
  EXPECT_EQ(tab_count(), 2);

  // A focused widget that would take the key (as a field takes Ctrl+Up) does not see it.
  auto* eater = new KeyEater(window.get());
  eater->show();
  eater->setFocus();
  gui->throw_action_event("new_tab");
  EXPECT_EQ(eater->presses, 0);
  EXPECT_EQ(tab_count(), 3);
  // The text-editing actions are the focused field's own, as typed.
  gui->throw_action_event("select_all");
  EXPECT_EQ(eater->presses, 1);
}

TEST_F(HandlerGuiTest, ActionWithoutValidBindingRunsAsBareActionAtTheEndOfTheFrame) {
  boot_gui();
  auto* eater = new KeyEater(window.get());
  eater->show();
  eater->setFocus();
  // Without a binding there is no key to inject, so the action itself is queued. That is why the
  // tab count stays at 1 until step() and the eater sees no press.
  ActionMap::main().action_erase_events("new_tab");
  gui->throw_action_event("new_tab");
  EXPECT_EQ(tab_count(), 1);
  step();
  EXPECT_EQ(tab_count(), 2);
  EXPECT_EQ(eater->presses, 0);
}

TEST_F(HandlerGuiTest, WidgetsInjectThroughTheInjector) {
  boot_gui();
  ActionMap::main().action_erase_events("new_tab");
  ActionInjector::throw_action_event("new_tab");
  step();
  EXPECT_EQ(tab_count(), 2);
  // The selection menu's entries too.
  state->run_action("new_tab");
  step();
  EXPECT_EQ(tab_count(), 3);
}

TEST_F(HandlerGuiTest, TabSwitchingWrapsAround) {
  boot_gui();
  // With one tab the next tab is the tab itself, so the index stays 0.
  key(Qt::Key_Tab, CTRL);
  EXPECT_EQ(data().get_active_tab_index(), 0);
  data().add_empty_tab();
  data().add_empty_tab();
  data().set_active_tab_index(0);
  step();
  // Three tabs have the indices 0 to 2. Going back from 0 wraps to 2, forward from 2 wraps to 0,
  // and back again gives 2.
  key(Qt::Key_Tab, CTRL_SHIFT);
  EXPECT_EQ(data().get_active_tab_index(), 2);
  key(Qt::Key_PageDown, CTRL);
  EXPECT_EQ(data().get_active_tab_index(), 0);
  key(Qt::Key_PageUp, CTRL);
  EXPECT_EQ(data().get_active_tab_index(), 2);
}

TEST_F(HandlerGuiTest, CancelClosesTopPopupThenTopMenuThenClearsTheSelection) {
  boot_gui();
  load(DOC_A);
  state->normal_select(XID{0});
  gui->add_menu(new QWidget);
  gui->add_popup(new QWidget);
  // Each Escape undoes one layer: the first takes the popup, the second the menu. The selection
  // must outlive both, since it goes when no layer is left above it.
  key(Qt::Key_Escape);
  EXPECT_EQ(gui->menu_stack().popup_count(), 0);
  EXPECT_EQ(gui->menu_stack().menu_count(), 1);
  EXPECT_TRUE(state->is_selected(XID{0}));
  key(Qt::Key_Escape);
  EXPECT_EQ(gui->menu_stack().menu_count(), 0);
  EXPECT_TRUE(state->is_selected(XID{0}));
  step();

  // While something is dragged the selection stays.
  gui->drag_manager().force_drag(window.get(), DragData{"test", {}});
  key(Qt::Key_Escape);
  EXPECT_TRUE(state->is_selected(XID{0}));
  gui->drag_manager().cancel();
  key(Qt::Key_Escape);
  EXPECT_FALSE(state->is_selected(XID{0}));
}

TEST_F(HandlerGuiTest, UndoWaitsWhileADragIsInProgress) {
  boot_gui();
  load(DOC_A);
  load(DOC_B);
  gui->drag_manager().force_drag(window.get(), DragData{"test", {}});
  // This undo is dropped and not saved for later: after the drag is cancelled, one more Ctrl+Z
  // leads to DOC_A.
  key(Qt::Key_Z, CTRL);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  gui->drag_manager().cancel();
  key(Qt::Key_Z, CTRL);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

TEST_F(HandlerGuiTest, PushingAMenuEndsADrag) {
  boot_gui();
  int ended_drags = 0;
  // Starts as true so that the final check for false proves the signal delivered that value.
  bool dropped = true;
  QObject::connect(&gui->drag_manager(), &DragManager::drag_ended, [&](bool d) {
    ++ended_drags;
    dropped = d;
  });
  gui->drag_manager().force_drag(window.get(), DragData{"test", {}});
  gui->add_dialog(new QWidget);
  EXPECT_FALSE(gui->drag_manager().is_dragging());
  EXPECT_EQ(ended_drags, 1);
  EXPECT_FALSE(dropped);
}

TEST_F(HandlerGuiTest, ViewTogglesWorkOverPopupsButNotInsideMenus) {
  boot_gui();
  int saves = 0;
  gui->slots.save_svg = [&] { ++saves; };
  const bool grid = state->show_grid;
  gui->add_popup(new QWidget);
  key(Qt::Key_G, CTRL_SHIFT);
  EXPECT_EQ(state->show_grid, !grid);
  // Unlike the grid toggle, saving is held back by an open popup. The same key saves once the
  // popup is gone.
  key(Qt::Key_S, CTRL);
  EXPECT_EQ(saves, 0);
  gui->remove_all_popups();
  key(Qt::Key_S, CTRL);
  EXPECT_EQ(saves, 1);
  gui->add_menu(new QWidget);
  key(Qt::Key_G, CTRL_SHIFT);
  // The value is still the one from the first toggle; a toggle that ran under the menu would have
  // put it back to grid.
  EXPECT_EQ(state->show_grid, !grid);
}

TEST_F(HandlerGuiTest, ZoomActionsReachTheCanvasUnlessAMenuIsOpen) {
  boot_gui();
  std::vector<std::string> zooms;
  gui->slots.zoom_in = [&] { zooms.push_back("in"); };
  gui->slots.zoom_out = [&] { zooms.push_back("out"); };
  gui->slots.zoom_reset = [&] { zooms.push_back("reset"); };
  key(Qt::Key_Equal, CTRL);
  key(Qt::Key_Minus, CTRL);
  key(Qt::Key_0, CTRL);
  EXPECT_EQ(zooms, (std::vector<std::string>{"in", "out", "reset"}));
  // Menu buttons inject the bare action when it has no key.
  ActionMap::main().action_erase_events("zoom_reset");
  // The list already ends in "reset" from the key press, so the last entry alone proves nothing.
  // The size going from 3 to 4 shows that the bare action arrived.
  gui->throw_action_event("zoom_reset");
  step();
  EXPECT_EQ(zooms.back(), "reset");
  EXPECT_EQ(zooms.size(), 4u);
  gui->add_menu(new QWidget);
  key(Qt::Key_Equal, CTRL);
  EXPECT_EQ(zooms.size(), 4u);
}

TEST_F(HandlerGuiTest, ToggleSnapFlipsTheSignOfTheStep) {
  boot_gui();
  const double snap = data().get_real(SaveData::SNAP);
  key(Qt::Key_M, CTRL_SHIFT);
  // The step keeps its magnitude and changes its sign, so the size of the step is not lost while
  // snapping is toggled.
  EXPECT_DOUBLE_EQ(data().get_real(SaveData::SNAP), -snap);
}

TEST_F(HandlerGuiTest, PathCommandLettersAreTypedIntoTheSelectedPath) {
  boot_gui();
  load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><path d="M1 1 L4 4"/></svg>)");
  state->normal_select(XID{0});
  // The path starts with commands 0 (M) and 1 (L), so the typed ones land at 2 and 3, and each new
  // command becomes the inner selection. Shift decides the letter's case: in SVG, L takes absolute
  // coordinates and l relative ones.
  key(Qt::Key_L, Qt::ShiftModifier);
  EXPECT_EQ(state->semi_selected_xid, XID{0});
  EXPECT_EQ(state->inner_selections, std::vector<int>{2});
  key(Qt::Key_L);
  EXPECT_EQ(state->inner_selections, std::vector<int>{3});
  auto d = std::dynamic_pointer_cast<AttributePathdata>(element(XID{0})->get_attribute("d"));
  ASSERT_TRUE(d);
  // The count is asserted first because the next lines read commands 2 and 3.
  ASSERT_EQ(d->get_command_count(), 4);
  EXPECT_EQ(d->get_command(2).get_command_char(), 'L');
  EXPECT_EQ(d->get_command(3).get_command_char(), 'l');
}

TEST_F(HandlerGuiTest, QuitInsideTheSettingsMenuReplacesItByTheConfirmation) {
  boot_gui();
  // A QPointer turns null when its widget is deleted, which lets the test see when the replaced
  // menu is freed.
  QPointer<QWidget> settings;
  gui->slots.create_settings_menu = [&] {
    settings = new QWidget;
    return settings.data();
  };
  key(Qt::Key_Comma, CTRL);
  ASSERT_TRUE(settings);
  EXPECT_EQ(gui->menu_stack().top_menu(), settings.data());
  key(Qt::Key_Q, CTRL);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_EQ(confirmations[0].title, "Quit Skivra");
  EXPECT_EQ(confirmations[0].message, "Do you want to quit Skivra?");
  EXPECT_EQ(confirmations[0].action_text, "Quit");
  // The count of 1 shows that the confirmation took the place of the settings menu and was not
  // stacked on it. The old widget lives on until step() ends the frame.
  EXPECT_EQ(gui->menu_stack().menu_count(), 1);
  EXPECT_EQ(gui->menu_stack().top_menu()->objectName(), "confirmation");
  step();
  EXPECT_FALSE(settings);
  // Cancelling leaves no menu open and the program running.
  key(Qt::Key_Escape);
  EXPECT_EQ(gui->menu_stack().menu_count(), 0);
  EXPECT_EQ(ended, 0);
}

TEST_F(HandlerGuiTest, QuitRunsTheEndOfFrameWorkFirst) {
  boot_gui();
  load(DOC_A);
  // A commit and a settings change wait for the end of the frame.
  state->apply_svg_text(DOC_B);
  data().set(SaveData::USE_FILENAME_FOR_WINDOW_TITLE, false);
  const std::string copy = active_tab().get_edited_file_path();
  // No step() has run since the commit, so the file must still hold the first document. Otherwise
  // the later check for DOC_B could not show that quitting did the write.
  ASSERT_EQ(read_file(copy), editor_text(DOC_A));

  key(Qt::Key_Q, CTRL);
  // Kept in a variable before confirming, to show that the key alone ends nothing and the
  // confirmation does.
  int ended_at_confirmation = ended;
  confirm_last();
  EXPECT_EQ(ended_at_confirmation, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(read_file(copy), editor_text(DOC_B));
  auto settings = read_file(settings_path());
  // read_file gives a result that may be empty, so it is tested before it is dereferenced.
  ASSERT_TRUE(settings);
  EXPECT_NE(settings->find("\"use_filename_for_window_title\": false"), std::string::npos) << *settings;
}

TEST_F(HandlerGuiTest, QuitAsksThroughTheStandardConfirmation) {
  boot_gui();
  gui->slots.show_confirmation = nullptr;
  key(Qt::Key_Q, CTRL);
  auto* dialog = dynamic_cast<ConfirmDialog*>(gui->menu_stack().top_menu());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->action_button()->text(), "Quit");
  EXPECT_EQ(ended, 0);
  dialog->action_button()->click();
  EXPECT_EQ(ended, 1);
  // The confirmed dialog is gone from the stack after the frame, although the program has been
  // told to end.
  step();
  EXPECT_EQ(gui->menu_stack().menu_count(), 0);
}

TEST_F(HandlerGuiTest, UpdateCheckConfirmsThenOpensTheUpdateMenu) {
  boot_gui();
  int update_menus = 0;
  gui->slots.create_update_menu = [&] {
    ++update_menus;
    auto* menu = new QWidget;
    menu->setObjectName("update");
    return menu;
  };
  gui->throw_action_event("check_updates");
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_EQ(confirmations[0].title, "Check for updates?");
  EXPECT_NE(confirmations[0].message.find("api.github.com"), std::string::npos);
  EXPECT_NE(confirmations[0].message.find("No other data is collected or transmitted."), std::string::npos);
  // The menu is built on confirmation and not in advance, so its factory has not been called yet.
  // Afterwards the update menu is alone on the stack, with the confirmation gone.
  EXPECT_EQ(update_menus, 0);
  confirm_last();
  EXPECT_EQ(update_menus, 1);
  EXPECT_EQ(gui->menu_stack().menu_count(), 1);
  EXPECT_EQ(gui->menu_stack().top_menu()->objectName(), "update");
}

TEST_F(HandlerGuiTest, ExportPreCheckByTheDocumentsSize) {
  // When menu is true, message is null and must not be read: building a std::string from null is
  // undefined, so the loop touches it in the other branch alone. The rows pin the limit from both
  // sides: 1 by 16384 opens the menu, 1 by 16385 offers SVG only, and a width of 0 counts as no
  // defined size.
  struct Case {
    const char* size;
    bool menu;
    const char* message;
  };
  const Case cases[] = {
      {R"(width="16" height="16")", true, nullptr},
      {R"(width="1" height="16384")", true, nullptr},
      {R"(width="1" height="16385")", false, "The graphic can be exported only as SVG because its proportions are too extreme."},
      {R"(width="0" height="10")", false, "The graphic can be exported only as SVG because its size is not defined."},
  };
  boot_gui();
  int export_menus = 0;
  int svg_exports = 0;
  gui->slots.create_export_menu = [&] {
    ++export_menus;
    return new QWidget;
  };
  gui->slots.open_svg_export_dialog = [&] { ++svg_exports; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    load(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.size + "/>");
    // Records are reset in each round so that the counts of 1 and the index 0 below refer to this
    // case.
    confirmations.clear();
    export_menus = 0;
    svg_exports = 0;
    key(Qt::Key_E, CTRL);
    if (c.menu) {
      EXPECT_EQ(export_menus, 1);
      EXPECT_TRUE(confirmations.empty());
    } else {
      EXPECT_EQ(export_menus, 0);
      ASSERT_EQ(confirmations.size(), 1u);
      EXPECT_EQ(confirmations[0].title, "Export SVG");
      EXPECT_EQ(confirmations[0].message, std::string(c.message) + "\n\nDo you want to proceed?");
      EXPECT_EQ(confirmations[0].action_text, "Export");
      confirm_last();
      EXPECT_EQ(svg_exports, 1);
    }
    // Takes away the menu this case may have opened, and ends the frame, so that the next case
    // starts with an empty stack.
    gui->remove_all_menus();
    step();
  }
}

TEST_F(HandlerGuiTest, CloseTabWithoutFileFlowsClosesOnlyWhatLosesNothing) {
  boot_gui();
  // The first tab is empty; a second one gets a document that is in no file.
  data().add_empty_tab();
  step();
  load(DOC_A);
  ASSERT_EQ(tab_count(), 2);
  // The active tab's document is in no file and closing would lose it, so the key is refused. The
  // empty tab at index 0 has nothing to lose and closes.
  key(Qt::Key_W, CTRL);
  EXPECT_EQ(tab_count(), 2);
  data().set_active_tab_index(0);
  step();
  key(Qt::Key_W, CTRL);
  EXPECT_EQ(tab_count(), 1);

  // With the file flows present they decide.
  std::vector<std::pair<int, TabCloseMode>> asked;
  gui->slots.close_tabs = [&](int idx, TabCloseMode mode) { asked.emplace_back(idx, mode); };
  key(Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(asked.size(), 1u);
  // One tab is left, so the active index handed to the slot is 0. Alt added to Ctrl+W selects the
  // mode for all other tabs.
  EXPECT_EQ(asked[0].first, 0);
  EXPECT_EQ(asked[0].second, TabCloseMode::ALL_OTHERS);
}

TEST_F(HandlerGuiTest, OpenExternallyAndInFolderNeedABoundFile) {
  boot_gui();
  std::vector<QUrl> opened;
  std::vector<QStringList> started;
  // The backend is replaced through a static call, so the old one is kept and put back at the end.
  // These lambdas refer to local vectors and must not be called once the test has returned.
  auto previous = SystemOpener::set_backend({[&](const QUrl& url) {
                                               opened.push_back(url);
                                               return true;
                                             },
                                             [&](const QString&, const QStringList& args) {
                                               started.push_back(args);
                                               return true;
                                             }});
  key(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(started.empty());

  // A space, a semicolon and $(x) in the name show that the path arrives whole as one file URL,
  // neither split nor expanded.
  const std::string path = folder.path + "/odd name; $(x).svg";
  active_tab().set_svg_file_path(path);
  key(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(path)));
  key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  // Showing the folder may open a URL or start a program. Adding both counts accepts either way:
  // one for the open before, one for this.
  EXPECT_EQ(opened.size() + started.size(), 2u);
  SystemOpener::set_backend(std::move(previous));
}

TEST_F(HandlerGuiTest, DroppedFilesAreImportedUnlessAMenuIsOpen) {
  boot_gui();
  std::vector<std::vector<std::string>> dropped;
  configs->hooks.apply_svgs_from_paths = [&](const std::vector<std::string>& paths) { dropped.push_back(paths); };
  // Sends an enter event before the drop, in the order a real drag has. The mime data may be local
  // because sendEvent delivers before it returns.
  auto drop = [&] {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.svg"), QUrl::fromLocalFile("/tmp/b c.svg")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &event);
  };
  drop();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0], (std::vector<std::string>{"/tmp/a.svg", "/tmp/b c.svg"}));
  // A popup does not block a drop, so the count goes to 2, while the dialog keeps it there.
  gui->add_popup(new QWidget);
  drop();
  EXPECT_EQ(dropped.size(), 2u);
  gui->add_dialog(new QWidget);
  drop();
  EXPECT_EQ(dropped.size(), 2u);
}

TEST_F(HandlerGuiTest, ReleaseEndingADoubleClickIsMarked) {
  boot_gui();
  QWidget* child = focused_child();
  child->setGeometry(0, 0, 50, 50);
  bool marked_at_release = false;
  struct Probe : QObject {
    HandlerGUI* gui;
    bool* marked;
    // The filter sees the release before the child does, so it reads the mark at the moment of
    // delivery. Returning false lets the event go on to the child.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonRelease) *marked = gui->is_double_click_release();
      return false;
    }
  } probe;
  probe.gui = gui.get();
  probe.marked = &marked_at_release;
  child->installEventFilter(&probe);
  auto send = [&](QEvent::Type type) {
    QMouseEvent e(type, QPointF(5, 5), child->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child, &e);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  EXPECT_FALSE(marked_at_release);
  // Qt sends a double-click event in place of the second press, so the release that follows is the
  // one to be marked.
  send(QEvent::MouseButtonDblClick);
  EXPECT_TRUE(gui->last_mouse_click_double());
  send(QEvent::MouseButtonRelease);
  EXPECT_TRUE(marked_at_release);
  // The double-click state ends with that release, and the next plain click must come out
  // unmarked.
  EXPECT_FALSE(gui->last_mouse_click_double());
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  EXPECT_FALSE(marked_at_release);
  child->removeEventFilter(&probe);
}

}  // namespace
}  // namespace skivra
