/*
 * Tests the text fields for ids and references and the keyword field, from typed text to stored
 * attribute. Submitted text is either stored, refused with the old text put back, or, when empty,
 * removes the attribute. Colours give feedback during typing, before anything is stored. Tests
 * emit the submit signal themselves to check commits and send real key events to check colours.
 * Changes made straight on the element must show up in the field as well.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "../field_fixture.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "inspector/fields/enum_field.h"
#include "inspector/fields/name_field.h"

namespace skivra::testing {
namespace {

class NameFieldTest : public FieldEnv {
protected:
  // The field's widget is itself the line edit, so the cast works on the widget that make()
  // stored.
  BetterLineEdit* edit() { return qobject_cast<BetterLineEdit*>(widget.get()); }
  QColor text_color() { return edit()->palette().color(QPalette::Text); }
  // Expected colours come from the save data and not from constants, so they match whatever
  // validity colours are configured.
  QColor validity(bool error, bool warning = false) {
    return StyleBoxPainter::to_qcolor(data().get_validity_color(error, warning));
  }
};

TEST_F(NameFieldTest, IdCommits) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: removed
    bool step;
  };
  // A hash sign or a space makes an id invalid, so "old" stays. "a%b" is stored although typing a
  // percent sign draws a warning. Submitting "old" again is no change and takes no step.
  const Case cases[] = {
      {"#a", "old", false}, {"a b", "old", false}, {"a%b", "a%b", true}, {"new", "new", true},
      {"old", "old", false}, {"", nullptr, true},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh document, so the step count and the stored id do not depend on
    // the case before.
    open(R"(<rect id="old"/>)");
    AttributeField* field = make("id");
    ASSERT_NE(dynamic_cast<IdField*>(field), nullptr);
    EXPECT_EQ(field->attribute_name(), "id");
    const size_t before = steps();
    Q_EMIT edit()->text_submitted(QString::fromUtf8(c.typed));
    step();
    if (c.stored) {
      EXPECT_EQ(value("id"), c.stored) << c.typed;
      // After a refusal the edit must show the stored id again and not the rejected text.
      EXPECT_EQ(edit()->text().toStdString(), c.stored) << c.typed;
    } else {
      EXPECT_FALSE(el->has_attribute("id")) << c.typed;
    }
    EXPECT_EQ(steps(), before + (c.step ? 1 : 0)) << c.typed;
    // The field is bound to the element and the state, so it goes before the state is stopped.
    widget.reset();
    stop();
  }
}

TEST_F(NameFieldTest, TypingColours) {
  open(R"(<rect id="old"/>)");
  make("id");
  struct Case {
    const char* typed;
    bool error;
    bool warning;
  };
  for (const Case& c : {Case{"a b", true, false}, Case{"a%", false, true}, Case{"ok", false, false},
                        Case{"#x", true, false}}) {
    // Key events are needed here because the colour follows typing. Clearing first keeps the text
    // of the last case out of this one.
    edit()->clear();
    QTest::keyClicks(edit(), QString::fromUtf8(c.typed));
    EXPECT_EQ(text_color(), validity(c.error, c.warning)) << c.typed;
  }
  // Sync removes the colour.
  const QColor before_typing = validity(false);
  // Cancelling puts the stored text back and must drop the error colour left by "#x".
  Q_EMIT edit()->text_change_canceled();
  EXPECT_EQ(edit()->text(), "old");
  EXPECT_NE(text_color(), validity(true));
  (void)before_typing;
}

TEST_F(NameFieldTest, HrefAcceptsHashedNameAndFollowsOutsideChanges) {
  open(R"(<use href="#a"/>)");
  AttributeField* field = make("href");
  ASSERT_NE(dynamic_cast<HrefField*>(field), nullptr);
  EXPECT_EQ(edit()->text(), "#a");
  Q_EMIT edit()->text_submitted("#name");
  EXPECT_EQ(value("href"), "#name");
  // The change bypasses the field, which has to follow the element by itself.
  el->set_attribute("href", "#other");
  EXPECT_EQ(edit()->text(), "#other");
  Q_EMIT edit()->text_submitted("a b");
  EXPECT_EQ(value("href"), "#other");
}

class EnumFieldTest : public FieldEnv {
protected:
  EnumField* enum_field(const std::string& content) {
    open(content);
    auto* field = dynamic_cast<EnumField*>(make("stroke-linecap"));
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_NE(field, nullptr);
    return field;
  }
  QColor validity(bool error, bool warning = false) {
    return StyleBoxPainter::to_qcolor(data().get_validity_color(error, warning));
  }
};

TEST_F(EnumFieldTest, KeywordsAreCaseSensitive) {
  EnumField* field = enum_field(R"(<line stroke-linecap="square"/>)");
  const size_t before = steps();
  Q_EMIT field->text_submitted("Round");
  step();
  EXPECT_EQ(value("stroke-linecap"), "square");
  EXPECT_EQ(field->text(), "square");
  EXPECT_EQ(steps(), before);
  Q_EMIT field->text_submitted("round");
  step();
  EXPECT_EQ(value("stroke-linecap"), "round");
  EXPECT_EQ(steps(), before + 1);
  // Empty text removes the attribute, and the placeholder then shows the default keyword.
  Q_EMIT field->text_submitted("");
  EXPECT_FALSE(el->has_attribute("stroke-linecap"));
  EXPECT_EQ(field->placeholder_text(), "butt");
}

TEST_F(EnumFieldTest, OutsideChangesAndRedundancy) {
  EnumField* field = enum_field(R"(<line stroke-linecap="butt"/>)");
  // "butt" is the default, so storing it is redundant and is shown in the warning colour. Once
  // "round" is stored, an alpha of 0 stands for no special colour.
  EXPECT_EQ(StyleBoxPainter::to_qcolor(field->font_color()), validity(false, true));
  el->set_attribute("stroke-linecap", "round");
  EXPECT_EQ(field->text(), "round");
  EXPECT_EQ(field->font_color().a, 0.0f);
}

TEST_F(EnumFieldTest, TypingColour) {
  EnumField* field = enum_field(R"(<line/>)");
  // The line edit exists only while the field is in use. Sending the focus event directly creates
  // it without relying on the window system to grant focus.
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(field, &focus);
  ASSERT_NE(field->temp_line_edit(), nullptr);
  for (auto [typed, error] : {std::pair{"Round", true}, std::pair{"round", false}}) {
    field->temp_line_edit()->clear();
    QTest::keyClicks(field->temp_line_edit(), typed);
    EXPECT_EQ(StyleBoxPainter::to_qcolor(field->font_color()), validity(error)) << typed;
  }
  field->temp_line_edit()->clear();
  QTest::keyClicks(field->temp_line_edit(), "r");
  // Typing and deleting a letter leaves an empty text that came from editing, and that is coloured
  // as an error, although submitting an empty text is allowed.
  QTest::keyClick(field->temp_line_edit(), Qt::Key_Backspace);
  EXPECT_EQ(field->temp_line_edit()->text(), "");
  EXPECT_EQ(StyleBoxPainter::to_qcolor(field->font_color()), validity(true));
}

TEST_F(EnumFieldTest, KeywordPopup) {
  EnumField* field = enum_field(R"(<line/>)");
  std::unique_ptr<ContextPopup> popup(field->create_keyword_popup());
  const auto& entries = popup->entries();
  // One entry for resetting plus the three keywords. The default keyword is set in bold.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_FALSE(entries[0]->isEnabled());  // nothing to reset
  EXPECT_EQ(ContextPopup::entry_text(entries[1]), "butt");
  EXPECT_TRUE(entries[1]->isEnabled());
  EXPECT_EQ(entries[1]->font().bold(), ThemeUtils::bold_font().bold());
  EXPECT_EQ(entries[1]->font(), ThemeUtils::bold_font());

  el->set_attribute("stroke-linecap", "round");
  // Entries take their state when the popup is created, so a new popup is needed to see the
  // changed attribute.
  popup.reset(field->create_keyword_popup());
  EXPECT_TRUE(popup->entries()[0]->isEnabled());
  EXPECT_FALSE(popup->entries()[2]->isEnabled());  // the stored keyword
  EXPECT_NE(popup->entries()[2]->font(), ThemeUtils::bold_font());

  // Choosing runs at the end of the frame and commits once.
  const size_t before = steps();
  popup->entries()[3]->click();
  // The click does not write at once; the frames let the delayed choice run and its step be
  // recorded.
  step(2);
  EXPECT_EQ(value("stroke-linecap"), "square");
  EXPECT_EQ(steps(), before + 1);
}

}  // namespace
}  // namespace skivra::testing
