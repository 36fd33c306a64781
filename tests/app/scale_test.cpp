#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cmath>

#include "canvas/code_editor.h"
#include "editor/tab_data.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/widgets/better_text_edit.h"
#include "gui/widgets/context_entry_button.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "model/element.h"
#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

using S = SaveData::ScalingApproach;

class ScaleTest : public ProgramEnv {
protected:
  BetterTextEdit& code_field() { return *program->code_editor()->text_edit(); }
  // What an entry's label needs: its icon, the type's space and the text's whole width.
  static int needed_width(const ContextEntryButton& entry) {
    const int text = static_cast<int>(std::ceil(QFontMetricsF(entry.font()).horizontalAdvance(entry.text())));
    if (entry.icon().isNull()) return text;
    const int spacing = entry.text().isEmpty()
                            ? 0
                            : ui_round(Theme::program_default().get_constant("ContextButton", ThemeSlots::H_SEPARATION).value_or(0));
    return entry.iconSize().width() + spacing + text;
  }
  void expect_entries_whole(const char* menu) {
    QWidget* popup = gui().menu_stack().top_popup();
    ASSERT_TRUE(popup) << menu;
    int checked = 0;
    for (ContextEntryButton* entry : popup->findChildren<ContextEntryButton*>()) {
      if (entry->layout() || entry->text().isEmpty() || !entry->isVisible()) continue;
      ++checked;
      EXPECT_GE(entry->label_rect().width(), needed_width(*entry))
          << menu << ": \"" << entry->text().toStdString() << "\" at scale " << UiScale::get();
      EXPECT_LE(entry->label_rect().right(), entry->width()) << menu << ": " << entry->text().toStdString();
    }
    EXPECT_GT(checked, 3) << menu;
    gui().remove_all_popups();
    settle();
  }
};

TEST_F(ScaleTest, TheCodeEditorsFontAndIconsGrowWithTheInterfaceScale) {
  start({fixture_path("shapes_and_gradient.svg")}, {1920, 1080}, S::CONSTANT_100);
  const int font_at_1 = code_field().font().pixelSize();
  QPushButton* gear = program->code_editor()->options_button();
  ASSERT_TRUE(gear && !gear->icon().isNull());
  const QSize icon_at_1 = gear->iconSize();
  set_scale(S::CONSTANT_200);
  ASSERT_DOUBLE_EQ(UiScale::get(), 2.0);
  EXPECT_EQ(code_field().font().pixelSize(), 2 * font_at_1);
  // The frame may have been built anew for the new scale.
  gear = program->code_editor()->options_button();
  EXPECT_EQ(gear->iconSize(), 2 * icon_at_1);
  // The icon made at scale 1 draws at its new size, not at the size it was first drawn.
  EXPECT_EQ(gear->icon().pixmap(gear->iconSize()).size(), gear->iconSize());
  set_scale(S::CONSTANT_150);
  EXPECT_EQ(code_field().font().pixelSize(), static_cast<int>(std::lround(1.5 * font_at_1)));
}

TEST_F(ScaleTest, NoPopupEntryIsCutAtAnyScale) {
  start({fixture_path("shapes_and_gradient.svg")}, {1920, 1080}, S::CONSTANT_100);
  for (S scale : {S::CONSTANT_100, S::CONSTANT_150, S::CONSTANT_200}) {
    set_scale(scale);
    // The add menu: tags with icons, left-aligned.
    inspector().open_add_menu();
    settle();
    expect_entries_whole("add element");
    // The code editor's menu: actions with icons and their keys.
    QWidget* viewport = code_field().viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(10, 10));
    settle();
    expect_entries_whole("code editor");
  }
}

TEST_F(ScaleTest, FilesDroppedOnTheCodeEditorOrAFieldAreImported) {
  start({fixture_path("shapes_and_gradient.svg")});
  const std::string text = code_field().toPlainText().toStdString();
  QWidget* field = nullptr;
  for (QWidget* w : inspector().container()->frames().at(1)->findChildren<QWidget*>())
    if (AttributeField* f = AttributeField::of(w); f && f->attribute_name() == "x") field = w;
  ASSERT_TRUE(field);
  const std::string field_text = AttributeField::of(field)->element()->get_attribute_value("x");
  // The import the window's drop starts (its check and new tab are the file flows' own).
  std::vector<std::vector<std::string>> imported;
  program->configs().hooks.apply_svgs_from_paths = [&imported](const std::vector<std::string>& paths) {
    imported.push_back(paths);
  };
  for (QWidget* target : {static_cast<QWidget*>(code_field().viewport()), field}) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(fixture_path("gradients.svg")))});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    settle();
  }
  EXPECT_EQ(imported, (std::vector<std::vector<std::string>>(2, {fixture_path("gradients.svg")})));
  EXPECT_EQ(code_field().toPlainText().toStdString(), text);
  EXPECT_EQ(state().root_element->get_element({1})->get_attribute_value("x"), field_text);
}

}  // namespace
}  // namespace skivra::testing
