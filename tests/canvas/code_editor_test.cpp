/*
 * Drives a code editor panel with real focus, key, cursor and popup events and compares it with
 * the document's state, the tab's undo history and the error bar. The fixture puts the editor and
 * a plain line edit in one active window, so editing starts and ends by moving the focus between
 * the two. Typing goes from the field to the document, and attribute edits go from the document to
 * the field, with step() run between an action and its check. The last test checks
 * TextReplacement::between alone, which the splice test also uses as its reference for caret
 * positions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../editor/state_fixture.h"
#include "canvas/code_editor.h"
#include "canvas/svg_syntax_highlighter.h"
#include "canvas/text_replacement.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/menu_stack.h"
#include "gui/widgets/better_text_edit.h"
#include "gui/widgets/context_popup.h"
#include "model/element.h"

namespace skivra {
namespace {

// Elements are addressed by their index path: {0} is the rect and {1} the circle. The piece r="2"
// occurs once, so the tests can replace it by searching for it.
const std::string DOC =
    "<svg width=\"16\" height=\"16\" xmlns=\"http://www.w3.org/2000/svg\"><rect x=\"1\" y=\"2\" width=\"3\" "
    "height=\"4\"/><circle cx=\"8\" cy=\"8\" r=\"2\"/></svg>";
// Shares no shape with DOC, so the field cannot pass for showing one document while it holds the
// other.
const std::string OTHER_DOC = "<svg width=\"32\" height=\"32\" xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>";

class CodeEditorTest : public testing::StateEnv {
protected:
  // A second tab with another document; the first tab is active again.
  void open_second_tab() {
    // The new tab becomes the active one, so the load fills that tab and leaves the first as it
    // was.
    data().add_empty_tab();
    step();
    load(OTHER_DOC);
    data().set_active_tab_index(0);
    step();
  }
  void SetUp() override {
    boot();
    load(DOC);
    window = std::make_unique<QWidget>();
    window->resize(500, 400);
    auto* layout = new QVBoxLayout(window.get());
    menus = std::make_unique<MenuStack>(window.get());
    // The window is the Qt parent of the editor and the line edit and deletes them, which is why
    // the fixture keeps plain pointers to both.
    editor = new CodeEditor(*state, menus.get(), window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(editor);
    layout->addWidget(other);
    // The focus starts outside the field, so each test decides itself when editing begins.
    other->setFocus();
    window->show();
    window->activateWindow();
    // A widget has the focus only in an active window. Without this wait the later focus changes
    // would send no focus events and the commit tests would check nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(other->hasFocus());
    parses = 0;
    // Connected after the load, so the parse of the loaded text is not counted.
    parse_counter = state->parsing_finished.connect([this](ParseError) { ++parses; });
  }
  void TearDown() override {
    // The handler captures this fixture and the state is held by the base class, so the connection
    // is cut before the members go.
    parse_counter.disconnect();
    window.reset();
    menus.reset();
  }

  BetterTextEdit* field() const { return editor->text_edit(); }
  std::string field_text() const { return editor->field_text().toStdString(); }
  void focus() {
    field()->setFocus(Qt::MouseFocusReason);
    step();
  }
  // Moves the focus with a mouse reason, as a click on another widget does. The reason matters: a
  // focus loss with the window or popup reason leaves the editing open.
  void blur() {
    other->setFocus(Qt::MouseFocusReason);
    step();
  }
  // Replaces a piece of the field's text as typing would.
  void type_replace(const std::string& old_piece, const std::string& new_piece) {
    // Positions are UTF-16 units, so the length of the old piece is taken after its conversion to
    // QString; its UTF-8 size would be too long for characters beyond ASCII. Only the first
    // occurrence is replaced. A piece that is not found fails the check and returns from this
    // helper, but the calling test goes on.
    const QString text = editor->field_text();
    const int at = static_cast<int>(text.indexOf(QString::fromStdString(old_piece)));
    ASSERT_GE(at, 0) << old_piece;
    QTextCursor cursor(field()->document());
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(QString::fromStdString(old_piece).size()), QTextCursor::KeepAnchor);
    // Inserting over a selection removes and inserts as one undo step, so a single Ctrl+Z takes
    // back the whole replacement.
    cursor.insertText(QString::fromStdString(new_piece));
  }
  // Counts in whichever tab is active at the call, so tests that compare across a switch call
  // history_steps on a certain tab instead.
  size_t steps() { return history_steps(active_tab()); }
  // isHidden tells whether the bar itself was hidden, whatever the visibility of its parents.
  bool bar_shown() const { return !editor->error_bar()->isHidden(); }
  std::string bar_text() const { return editor->error_label()->text().toStdString(); }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<MenuStack> menus;
  CodeEditor* editor = nullptr;
  QLineEdit* other = nullptr;
  int parses = 0;
  sigc::connection parse_counter;
};

TEST_F(CodeEditorTest, ShowsTheDocumentTextAndColoursIt) {
  EXPECT_EQ(field_text(), state->svg_text);
  EXPECT_FALSE(bar_shown());
  EXPECT_FALSE(field()->document()->isUndoAvailable());
  const QTextBlock first = field()->document()->firstBlock();
  // The highlighter's colours lie in the block's layout and not in the character formats of the
  // text, so the layout is where they are looked for.
  EXPECT_FALSE(first.layout()->formats().isEmpty());
}

class CodeEditorStartTest : public testing::StateEnv {};

TEST_F(CodeEditorStartTest, APanelMadeBeforeTheDocumentLoadsHasNoUndoOfTheFirstText) {
  // Builds its own configs and state in place of boot(), because the editor has to exist before
  // start() brings in the first document.
  configs = std::make_unique<Configs>();
  state = std::make_unique<State>(*configs);
  auto editor = std::make_unique<CodeEditor>(*state);
  configs->start();
  state->start();
  step(2);
  ASSERT_FALSE(state->svg_text.empty());
  EXPECT_EQ(editor->field_text().toStdString(), state->svg_text);
  // Had the first text been inserted as an ordinary edit, one undo would leave the field empty.
  EXPECT_FALSE(editor->text_edit()->document()->isUndoAvailable());
  // The editor was given a reference to the state, so it goes before the base class releases that.
  editor.reset();
}

TEST_F(CodeEditorTest, TypingAppliesLiveAndLeavingTheFieldCommitsOneStep) {
  focus();
  const size_t before = steps();
  type_replace("r=\"2\"", "r=\"5\"");
  step();
  EXPECT_EQ(element({1})->get_attribute_value("r"), "5");
  // The trailing spaces lie inside the tag and change nothing in the document. They only tell the
  // typed text from the document's own form, which takes its place when the field is left.
  type_replace("r=\"5\"", "r=\"6\"   ");
  step();
  EXPECT_EQ(element({1})->get_attribute_value("r"), "6");
  // The typed form stays while the field has focus.
  EXPECT_NE(field_text().find("r=\"6\"   "), std::string::npos);
  EXPECT_EQ(steps(), before);

  blur();
  // Two edits were applied live, from 2 to 5 and from 5 to 6, yet leaving the field adds a single
  // step for both.
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(active_tab().get_svg_text(), state->svg_text);
  EXPECT_EQ(field_text(), state->svg_text);
  EXPECT_EQ(field_text().find("r=\"6\"   "), std::string::npos);

  // In and out again without a change: no step.
  focus();
  blur();
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(CodeEditorTest, FocusingTheFieldClearsTheSelection) {
  state->normal_select({0});
  ASSERT_FALSE(state->selected_xids.empty());
  focus();
  EXPECT_TRUE(state->selected_xids.empty());
}

TEST_F(CodeEditorTest, ErrorBarShowsTheParseErrorAndHidesWhenTheTextParses) {
  focus();
  const size_t before = steps();
  const std::string valid = state->svg_text;
  // The added g is never closed, so the end tag of the svg meets an open g and the nesting is
  // wrong.
  type_replace("<circle", "<g><circle");
  step();
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), "Improper nesting.");
  EXPECT_EQ(state->svg_text, valid);  // the document keeps its last valid text

  // From one error straight to another.
  type_replace(editor->field_text().toStdString(), "plain words");
  step();
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), "Doesn\u2019t describe an SVG.");

  // The text parses again and the document follows it, but the history does not grow because the
  // field still has the focus.
  type_replace("plain words", OTHER_DOC);
  step();
  EXPECT_FALSE(bar_shown());
  EXPECT_EQ(steps(), before);
}

TEST_F(CodeEditorTest, DocumentUpdatesKeepCaretAndSelectionAndAreNotParsed) {
  state->normal_select({1});
  const QString text = editor->field_text();
  const int rect_at = static_cast<int>(text.indexOf("<rect"));
  const int circle_at = static_cast<int>(text.indexOf("<circle"));
  ASSERT_GT(circle_at, rect_at);
  QTextCursor selection(field()->document());
  selection.setPosition(circle_at);
  // Seven is the length of "<circle", the piece that must still be selected after the edit in
  // front of it.
  selection.setPosition(circle_at + 7, QTextCursor::KeepAnchor);
  field()->setTextCursor(selection);

  element({0})->set_attribute("width", "12345");
  step();
  ASSERT_NE(field_text().find("width=\"12345\""), std::string::npos);
  EXPECT_EQ(field_text(), state->svg_text);
  // The field's own change signal must not send the document's text back through the parser as if
  // it had been typed.
  EXPECT_EQ(parses, 0);
  EXPECT_EQ(state->selected_xids, std::vector<XID>{XID{1}});
  // The selection moved with the text in front of it.
  EXPECT_EQ(field()->textCursor().selectedText(), "<circle");
  // The width goes from "3" to "12345", four characters more, and the circle lies behind it.
  EXPECT_EQ(field()->textCursor().selectionStart(), circle_at + 4);
  EXPECT_EQ(steps(), history_steps(active_tab()));
}

TEST_F(CodeEditorTest, DocumentUpdatesAreTheSmallestReplacement) {
  // A large document: an attribute change recolours a line or two, not the whole text.
  std::string big = "<svg width=\"16\" height=\"16\" xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 400; ++i) big += "<rect x=\"" + std::to_string(i) + "\" width=\"3\" height=\"4\"/>";
  big += "</svg>";
  load(big);
  ASSERT_EQ(field_text(), state->svg_text);
  const int blocks = field()->document()->blockCount();
  // The source has no line breaks, so this also makes sure that the loaded text is spread over
  // many lines; on a single line the limit on coloured lines would prove nothing.
  ASSERT_GT(blocks, 300);
  QTextCursor caret(field()->document());
  caret.setPosition(editor->field_text().size() - 3);
  field()->setTextCursor(caret);
  // Measured from the end, because "200" becoming "7777" makes the text one character longer in
  // front of the caret. Its position from the start moves by one while this distance stays.
  const int caret_from_end = static_cast<int>(editor->field_text().size()) - field()->textCursor().position();

  const long long coloured = editor->highlighter()->coloured_lines();
  element({200})->set_attribute("x", "7777");
  step();
  EXPECT_EQ(field_text(), state->svg_text);
  EXPECT_LE(editor->highlighter()->coloured_lines() - coloured, 2);
  EXPECT_EQ(static_cast<int>(editor->field_text().size()) - field()->textCursor().position(), caret_from_end);
}

// Attribute edits reach the field as the document's own splices: the field must end as the
// whole text would leave it, with every caret where the smallest replacement puts it, counted
// in UTF-16 past characters beyond ASCII.
TEST_F(CodeEditorTest, SplicedDocumentEditsLeaveTextCaretsAndUndoAsTheWholeTextWould) {
  const QString before_the_run = editor->field_text();
  // Holds characters of two and four bytes in UTF-8 that take one and two units in UTF-16. A
  // splice position counted in bytes would land too far right for everything behind them.
  load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"><text>caf\xC3\xA9 \xF0\x9F\x98\x80</text>"
       "<rect x=\"1\" data-n=\"\xC3\xA9\"/><circle r=\"2\"/></svg>");
  const QString start = editor->field_text();
  ASSERT_EQ(start.toStdString(), state->svg_text);
  bool spliced = false;
  auto watch = state->svg_changed.connect([&] { spliced = state->svg_text_spliced(); });
  // The same carets in the field and in a copy that is given each whole new text.
  QTextDocument copy;
  copy.setPlainText(start);
  std::vector<QTextCursor> carets, copy_carets;
  // A caret at every third unit covers places before, inside and behind the edited values.
  for (int at = 0; at <= start.size(); at += 3) {
    carets.emplace_back(field()->document());
    carets.back().setPosition(at);
    copy_carets.emplace_back(&copy);
    copy_carets.back().setPosition(at);
  }
  struct Edit {
    XID xid;
    std::string name;
    std::string value;
  };
  // The values grow, shrink, become empty and change their number of units. The order counts: the
  // last data-n replaces a pair by another with the same high half, where a plain comparison would
  // cut between the halves.
  const std::vector<Edit> edits = {{{1}, "x", "123"},       {{1}, "data-n", "\xF0\x9F\x98\x81\xC3\xA8"},
                                   {{1}, "x", ""},          {{2}, "r", "2.5"},
                                   {{}, "width", "160"},    {{1}, "data-n", "\xF0\x9F\x98\x80"}};
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name + "=" + e.value);
    const QString before = editor->field_text();
    element(e.xid)->set_attribute(e.name, e.value);
    // Cleared after the attribute is set, so only a change signalled during the step can set it
    // again.
    spliced = false;
    step();
    ASSERT_TRUE(spliced);
    ASSERT_EQ(field_text(), state->svg_text);
    const QString after = QString::fromStdString(state->svg_text);
    // The reference is worked out from the two whole texts, independently of the splices, and
    // applied to the copy as one replacement. Qt then moves the copy's carets by its usual rules,
    // and those of the field must agree.
    const TextReplacement change = TextReplacement::between(
        {reinterpret_cast<const char16_t*>(before.utf16()), static_cast<std::size_t>(before.size())},
        {reinterpret_cast<const char16_t*>(after.utf16()), static_cast<std::size_t>(after.size())});
    QTextCursor replace(&copy);
    replace.setPosition(static_cast<int>(change.start));
    replace.setPosition(static_cast<int>(change.start + change.removed), QTextCursor::KeepAnchor);
    replace.insertText(after.mid(static_cast<qsizetype>(change.start), static_cast<qsizetype>(change.inserted)));
    for (std::size_t i = 0; i < carets.size(); ++i) EXPECT_EQ(carets[i].position(), copy_carets[i].position()) << i;
  }
  // Document edits in a row, the loading included, are one step of the field's history.
  field()->document()->undo();
  EXPECT_EQ(editor->field_text(), before_the_run);
  // The handler refers to a local variable, so it must not outlive the test body.
  watch.disconnect();
}

// Every coloured range of the field: block, start, length and colour.
std::vector<std::tuple<int, int, int, QRgb>> colours_of(const BetterTextEdit& field) {
  std::vector<std::tuple<int, int, int, QRgb>> out;
  for (QTextBlock block = field.document()->firstBlock(); block.isValid(); block = block.next())
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      out.emplace_back(block.blockNumber(), range.start, range.length, range.format.foreground().color().rgba());
  return out;
}

// A panel hidden in the shown window (the inspector's page shown instead) is left as it is
// through a drag's frames; shown again, it shows the text and colours of a panel made anew,
// and goes on with the document's edits.
TEST_F(CodeEditorTest, AHiddenPanelShowsWhatAFreshPanelShowsOnceShownAgain) {
  // The XML comment counts as an element here: the rect is {1}, the text {2} and the circle {3}.
  load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"><!-- a note --><rect x=\"1\" y=\"2\"/>"
       "<text x=\"3\">caf\xC3\xA9</text><circle r=\"2\"/></svg>");
  editor->hide();
  step();
  const QString hidden_text = editor->field_text();
  for (int i = 1; i <= 6; ++i) {
    element({1})->set_attribute("x", std::to_string(i * 7));
    element({3})->set_attribute("r", std::to_string(i) + ".5");
    step();
  }
  element({})->set_attribute("width", "160");
  step();
  // Thirteen attribute changes over seven steps have left the hidden field untouched.
  EXPECT_EQ(editor->field_text(), hidden_text);

  editor->show();
  // Checked with no step after show(), so the text has to be brought up to date by the showing
  // itself.
  EXPECT_EQ(field_text(), state->svg_text);
  auto* fresh = new CodeEditor(*state, menus.get(), window.get());
  window->layout()->addWidget(fresh);
  step();
  EXPECT_EQ(fresh->field_text(), editor->field_text());
  EXPECT_EQ(colours_of(*field()), colours_of(*fresh->text_edit()));
  delete fresh;

  element({1})->set_attribute("y", "9");
  step();
  EXPECT_EQ(field_text(), state->svg_text);
}

// Typing makes the field's text its own: the next document edit is applied whole, and the
// splices after it again.
TEST_F(CodeEditorTest, DocumentEditsAfterTypingShowTheDocumentText) {
  focus();
  type_replace("r=\"2\"", "r=\"5\"  ");
  step();
  // The document changes while the field still holds the typed spaces, so the text in the field is
  // not the one a splice would be counted from.
  element({0})->set_attribute("x", "9");
  step();
  blur();
  ASSERT_EQ(field_text(), state->svg_text);
  for (const char* x : {"10", "7"}) {
    element({0})->set_attribute("x", x);
    // Two elements change before one step, so a single update has to carry both places. The values
    // first get longer, from one digit to "10", and then shorter again.
    element({1})->set_attribute("cx", x);
    step();
    ASSERT_EQ(field_text(), state->svg_text);
  }
}

TEST_F(CodeEditorTest, UnparsableTextLeftBehindStaysShownAndUndoBringsItBack) {
  focus();
  const size_t before = steps();
  const std::string valid = state->svg_text;
  type_replace("<circle", "<g><circle");
  step();
  const std::string broken = field_text();
  ASSERT_TRUE(bar_shown());

  blur();
  // Leaving the field puts the valid text back, but the bar stays to tell why the typing is gone.
  EXPECT_EQ(field_text(), valid);
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), "Improper nesting.");
  EXPECT_EQ(steps(), before);  // nothing valid changed

  focus();
  QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
  step();
  // Putting the valid text back was itself an undoable edit, so one Ctrl+Z returns the typing. It
  // is parsed again and refused again, and the document stays as it was.
  EXPECT_EQ(field_text(), broken);
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(state->svg_text, valid);
  blur();
}

TEST_F(CodeEditorTest, WindowSwitchesAndPopupsDoNotEndTheEditing) {
  focus();
  const size_t before = steps();
  type_replace("r=\"2\"", "r=\"3\"");
  step();

  // Sent straight to the field, so it sees a window switch while the real focus never moves.
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field(), &away);
  step();
  EXPECT_TRUE(editor->is_editing());
  EXPECT_EQ(steps(), before);
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field(), &back);

  // A popup with a field of its own takes the focus for a while.
  auto* popup = new QWidget();
  auto* popup_field = new QLineEdit(popup);
  popup->resize(100, 30);
  // Focus taken by a popup of this menu stack counts as a pause in the editing, unlike focus taken
  // by the line edit.
  menus->add_popup(popup);
  popup_field->setFocus(Qt::MouseFocusReason);
  step();
  EXPECT_TRUE(editor->is_editing());
  EXPECT_EQ(steps(), before);
  // Closing it hands the focus back to the field.
  menus->remove_all_popups();
  step(2);
  EXPECT_TRUE(field()->hasFocus());
  EXPECT_TRUE(editor->is_editing());
  EXPECT_EQ(steps(), before);

  blur();
  EXPECT_FALSE(editor->is_editing());
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(CodeEditorTest, EscapeWhileAPopupIsOpenCommitsOnceThePopupCloses) {
  focus();
  const size_t before = steps();
  type_replace("r=\"2\"", "r=\"4\"");
  step();
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_button("Entry", [] {})});
  menus->add_popup(popup);
  QTest::keyClick(field(), Qt::Key_Escape);
  // Escape gives up the focus at once, but the commit waits while the popup is open, so the
  // editing and the step count are checked apart from the focus.
  EXPECT_FALSE(field()->hasFocus());
  step();
  EXPECT_TRUE(editor->is_editing());
  EXPECT_EQ(steps(), before);
  menus->remove_all_popups();
  step(2);
  EXPECT_FALSE(editor->is_editing());
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(field_text(), state->svg_text);
}

TEST_F(CodeEditorTest, ACommitBelongsToTheTabItWasTypedIn) {
  data().add_empty_tab();
  step();
  load(OTHER_DOC);
  data().set_active_tab_index(0);
  step();
  ASSERT_EQ(field_text(), state->svg_text);
  TabData& first = *data().get_tab(0);
  TabData& second = *data().get_tab(1);
  const size_t first_steps = history_steps(first);
  const size_t second_steps = history_steps(second);
  // Kept to show at the end that neither the switch nor the undo key wrote anything into the
  // second tab.
  const std::string second_text = second.get_true_svg_text();

  focus();
  type_replace("r=\"2\"", "r=\"9\"");
  step();
  data().set_active_tab_index(1);
  step();
  // No blur came before the switch. The change of tab itself has to commit, and to the tab that
  // was typed in, although another is active by then.
  EXPECT_EQ(history_steps(first), first_steps + 1);
  EXPECT_NE(first.get_true_svg_text().find("r=\"9\""), std::string::npos);
  EXPECT_EQ(field_text(), state->svg_text);
  EXPECT_EQ(field_text().find("r=\"9\""), std::string::npos);
  // The field's history does not reach back into the other tab.
  QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
  step();
  EXPECT_EQ(field_text(), state->svg_text);

  blur();
  EXPECT_EQ(history_steps(second), second_steps);
  EXPECT_EQ(second.get_true_svg_text(), second_text);
}

TEST_F(CodeEditorTest, ATabWhoseTextDoesNotParseShowsItWithItsError) {
  // The g is still open when the svg ends, which gives the same nesting error as the typed cases.
  const std::string broken = "<svg xmlns=\"http://www.w3.org/2000/svg\"><g></svg>";
  data().add_empty_tab();
  step();
  load(OTHER_DOC);
  const std::string second_copy = active_tab().get_edited_file_path();
  data().set_active_tab_index(0);
  step();
  // Written while the other tab is active, so the switch below finds the broken text in the tab's
  // file.
  testing::write_file(second_copy, broken);

  data().set_active_tab_index(1);
  step();
  EXPECT_EQ(field_text(), broken);
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), "Improper nesting.");
  // In and out without typing: the text and its error stay.
  focus();
  blur();
  EXPECT_EQ(field_text(), broken);
  EXPECT_TRUE(bar_shown());

  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(field_text(), state->svg_text);
  EXPECT_FALSE(bar_shown());
}

// A keyboard switch leaves the focus in the field: typing that does not parse goes with its
// tab and comes back, with its error, when the tab does.
TEST_F(CodeEditorTest, TypingThatDoesNotParseComesBackWithItsTab) {
  open_second_tab();
  const std::string valid = state->svg_text;
  const size_t before = steps();

  focus();
  type_replace("<circle", "<g><circle");
  step();
  const std::string typed = field_text();
  ASSERT_TRUE(bar_shown());
  data().set_active_tab_index(1);
  step();
  EXPECT_EQ(field_text(), state->svg_text);
  // The error belongs to the tab with the typing, so the bar is hidden over the second document.
  EXPECT_FALSE(bar_shown());
  blur();

  data().set_active_tab_index(0);
  step(2);
  EXPECT_EQ(field_text(), typed);
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), "Improper nesting.");
  EXPECT_EQ(state->svg_text, valid);
  EXPECT_EQ(steps(), before);

  // Mended where it was left off.
  focus();
  // Takes out just the added tag, so the field equals the valid text again and leaving it has
  // nothing to commit.
  type_replace("<g><circle", "<circle");
  step();
  EXPECT_FALSE(bar_shown());
  blur();
  EXPECT_EQ(field_text(), valid);
  EXPECT_EQ(steps(), before);
}

// Typing after the root's end tag is unparsable typing like any other: reported, kept with its
// tab across a keyboard switch, and, when the field is left, one undo away with its error shown.
TEST_F(CodeEditorTest, TypingAfterTheRootIsReportedAndKept) {
  open_second_tab();
  const std::string valid = state->svg_text;
  const size_t before = steps();

  focus();
  QTextCursor end(field()->document());
  end.movePosition(QTextCursor::End);
  field()->setTextCursor(end);
  // Real key events, so the typing passes through the widget's own key handling, unlike
  // type_replace, which edits the text directly.
  QTest::keyClicks(field(), "<rect/>");
  step();
  const std::string typed = field_text();
  ASSERT_EQ(typed, valid + "<rect/>");
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), SVGParser::get_error_string(ParseError::ERR_CONTENT_AFTER_ROOT));
  EXPECT_EQ(state->svg_text, valid);

  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step(2);
  EXPECT_EQ(field_text(), typed);
  EXPECT_TRUE(bar_shown());

  blur();
  EXPECT_EQ(field_text(), valid);
  EXPECT_TRUE(bar_shown());
  EXPECT_EQ(bar_text(), SVGParser::get_error_string(ParseError::ERR_CONTENT_AFTER_ROOT));
  EXPECT_EQ(steps(), before);
  focus();
  QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
  step();
  EXPECT_EQ(field_text(), typed);
  blur();
}

// The probe: a file opened, edited, undone back to its opening text; entering and leaving the
// code editor there must not cost the redo.
TEST_F(CodeEditorTest, EnteringAndLeavingTheFieldAtTheOpeningTextKeepsRedo) {
  const std::string file_text =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>\n  <rect width='3' height='4'/>\n</svg>\n";
  data().add_empty_tab();
  step();
  active_tab().setup_svg_text(file_text);
  state->sync_elements();
  step();
  element({0})->set_attribute("width", 7.0);
  // Makes the attribute change a history step, so the undo below has something to take back and
  // leaves a redo.
  state->queue_svg_save();
  step();
  active_tab().undo();
  step();
  ASSERT_EQ(field_text(), state->svg_text);
  focus();
  blur();
  // Any new step would drop the redo, so this fails if leaving the field commits a text that
  // nobody changed.
  EXPECT_TRUE(active_tab().undo_redo()->has_redo());
  active_tab().redo();
  step();
  EXPECT_NE(field_text().find("width=\"7\""), std::string::npos);
}

TEST_F(CodeEditorTest, HighlightingColourChangesRecolourTheText) {
  const long long coloured = editor->highlighter()->coloured_lines();
  data().set_color(SaveData::HIGHLIGHTING_ELEMENT_COLOR, Color{1, 0, 0, 1});
  step();
  EXPECT_GT(editor->highlighter()->coloured_lines(), coloured);
  EXPECT_EQ(editor->highlighter()->colouring().element_color, (Color{1, 0, 0, 1}));
}

TEST_F(CodeEditorTest, OptionsMenuOffersCopyingAllText) {
  std::vector<std::string> thrown;
  // The injector is shared by the whole process. Actions are recorded here instead of being
  // carried out, and the previous handler is put back at the end for the tests that follow.
  auto previous = ActionInjector::set([&](const std::string& action) { thrown.push_back(action); });
  QTest::mouseClick(editor->options_button(), Qt::LeftButton);
  ASSERT_TRUE(menus->has_popups());
  auto* popup = dynamic_cast<ContextPopup*>(menus->top_popup());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->entries().size(), 1u);
  EXPECT_EQ(ContextPopup::entry_text(popup->entries()[0]), "Copy all text");
  popup->entries()[0]->click();
  step();
  EXPECT_FALSE(menus->has_popups());
  EXPECT_EQ(thrown, std::vector<std::string>{"copy_svg_text"});
  ActionInjector::set(std::move(previous));
}

TEST(TextReplacementTest, KeepsTheLongestPrefixAndSuffix) {
  struct Case {
    std::u16string old_text, new_text;
    // Start, removed and inserted, in UTF-16 units. From width="10" to width="125" the first 8
    // units agree and so does the closing quote, so one unit, the 0, gives way to two, the 25.
    TextReplacement expected;
  };
  // Where two pairs share their high half, the plain prefix would be 2 units, x and that half. It
  // steps back to 1, so both halves are removed and inserted together. In the last case the pair
  // fills units 511 and 512, with its halves on either side of a power of two.
  const std::vector<Case> cases = {
      {u"", u"", {0, 0, 0}},
      {u"abc", u"abc", {3, 0, 0}},
      {u"", u"abc", {0, 0, 3}},
      {u"abc", u"", {0, 3, 0}},
      {u"width=\"10\"", u"width=\"125\"", {8, 1, 2}},
      // A repeated letter: the suffix never overlaps the prefix.
      {u"aaa", u"aaaa", {3, 0, 1}},
      {u"aaaa", u"aa", {2, 2, 0}},
      // Pairs that share a high half are never split.
      {u"x\U0001F600y", u"x\U0001F601y", {1, 2, 2}},
      // Pairs that share a low half neither.
      {u"x\U0001F600y", u"x\U0002F600y", {1, 2, 2}},
      // Long texts, compared block by block.
      {std::u16string(1000, u'a') + u"X" + std::u16string(700, u'b'),
       std::u16string(1000, u'a') + u"YZ" + std::u16string(700, u'b'), {1000, 1, 2}},
      {std::u16string(600, u'a'), std::u16string(1200, u'a'), {600, 0, 600}},
      {std::u16string(511, u'a') + u"\U0001F600" + std::u16string(300, u'c'),
       std::u16string(511, u'a') + u"\U0001F601" + std::u16string(300, u'c'), {511, 2, 2}},
  };
  for (const auto& c : cases) {
    const TextReplacement got = TextReplacement::between(c.old_text, c.new_text);
    EXPECT_EQ(got, c.expected) << std::string(c.old_text.begin(), c.old_text.end()).size();
    // Applying it gives the new text.
    std::u16string applied = c.old_text;
    // The inserted piece is read from the new text at the same start, since both texts agree up to
    // there.
    applied.replace(got.start, got.removed, c.new_text.substr(got.start, got.inserted));
    EXPECT_EQ(applied, c.new_text);
  }
}

}  // namespace
}  // namespace skivra
