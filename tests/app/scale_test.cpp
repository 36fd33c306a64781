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
#include "gui/widgets/mini_number_field.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "inspector/path/flag_field.h"
#include "inspector/path/path_field.h"
#include "model/attribute_pathdata.h"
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

// The path editor's rows as the inspector shows them, at the window sizes of scale 1 and 2.
class PathRowsScaleTest : public ScaleTest {
protected:
  void open_arc(QSize size, S scale) {
    start({}, size, scale);
    state().apply_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                           R"(<path d="M10 10 A5 6 30 1 0 40 40 L90 10"/></svg>)",
                           true);
    settle();
  }
  PathField* path_field() {
    for (QWidget* w : inspector().findChildren<QWidget*>())
      if (auto* field = dynamic_cast<PathField*>(w)) return field;
    return nullptr;
  }
  std::string d() { return state().root_element->get_element(XID{0})->get_attribute_value("d"); }
  // The pointer moves through the window to a point of the strip area, as a user moves it.
  QPoint to_window(QPoint in_area) { return path_field()->strip_area()->mapTo(&window(), in_area); }
  void move_to(QPoint in_area) {
    QTest::mouseMove(window().windowHandle(), to_window(in_area) + QPoint(-3, 0));
    QTest::mouseMove(window().windowHandle(), to_window(in_area));
    settle();
  }
  void click_at(QPoint in_area) {
    move_to(in_area);
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, to_window(in_area));
    settle();
  }
  struct Geometry {
    int area_height = 0, area_width = 0;
    QRect letter, menu;
    std::vector<QRect> boxes;
    int letter_font = 0, number_font = 0;
  };
  // The real controls of the arc's row, with the pointer on its letter box.
  Geometry arc_row() {
    Geometry g;
    PathField* field = path_field();
    if (!field) return g;
    move_to(QPoint(ui_round(10), ui_round(22 + 11)));
    const PathField::Strip* strip = field->hovered_strip();
    if (!strip || strip->idx != 1) return g;
    g.area_height = field->strip_area()->minimumHeight();
    g.area_width = field->strip_area()->width();
    g.letter = strip->letter_box->geometry();
    g.menu = strip->menu_button->geometry();
    g.letter_font = strip->letter_box->font().pixelSize();
    for (QWidget* box : strip->value_boxes) g.boxes.push_back(box->geometry());
    g.number_font = strip->value_boxes.at(0)->font().pixelSize();
    return g;
  }
};

TEST_F(PathRowsScaleTest, RowsBoxesAndFontsDoubleAtScaleTwo) {
  open_arc({1280, 800}, S::CONSTANT_100);
  const Geometry one = arc_row();
  ASSERT_EQ(one.boxes.size(), 7u);
  // The rows as they have always been at scale 1.
  EXPECT_EQ(one.area_height, 3 * 22);
  EXPECT_EQ(one.letter, QRect(3, 24, 18, 18));
  EXPECT_EQ(one.boxes[0], QRect(25, 24, 44, 18));
  EXPECT_EQ(one.boxes[3], QRect(168, 24, 19, 18));
  EXPECT_EQ(one.menu, QRect(one.area_width - 21, 24, 18, 18));
  program.reset();

  open_arc({2560, 1600}, S::CONSTANT_200);
  ASSERT_DOUBLE_EQ(UiScale::get(), 2.0);
  const Geometry two = arc_row();
  ASSERT_EQ(two.boxes.size(), one.boxes.size());
  auto twice = [](const QRect& r) { return QRect(2 * r.x(), 2 * r.y(), 2 * r.width(), 2 * r.height()); };
  EXPECT_EQ(two.area_height, 2 * one.area_height);
  EXPECT_EQ(two.letter, twice(one.letter));
  for (size_t i = 0; i < one.boxes.size(); ++i) EXPECT_EQ(two.boxes[i], twice(one.boxes[i])) << "box " << i;
  // The menu button keeps to the right end of the (wider) area.
  EXPECT_EQ(two.menu.translated(-two.area_width, 0), twice(one.menu.translated(-one.area_width, 0)));
  EXPECT_EQ(two.letter_font, 2 * one.letter_font);
  EXPECT_EQ(two.number_font, 2 * one.number_font);
  // The row rectangle that scrolling brings into view matches the drawn row.
  EXPECT_EQ(path_field()->get_inner_rect(2).height(), 44);
}

TEST_F(PathRowsScaleTest, AClickOnADrawnBoxEditsThatBoxAtEitherScale) {
  const struct {
    QSize window;
    S scale;
    double factor;
  } cases[] = {{{1280, 800}, S::CONSTANT_100, 1.0},
               // Lengths that round: 33-pixel rows, 3-pixel gaps above 27-pixel boxes.
               {{1920, 1200}, S::CONSTANT_150, 1.5},
               {{2560, 1600}, S::CONSTANT_200, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    open_arc(c.window, c.scale);
    ASSERT_DOUBLE_EQ(UiScale::get(), c.factor);
    PathField* field = path_field();
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->strip_area()->isVisible());
    // Nothing hovered: every row is drawn, none has real controls.
    ASSERT_EQ(field->hovered_strip(), nullptr);
    // The centre of a drawn box, from its place in units.
    auto centre = [](int row, int x, int width) {
      return QPoint(ui_round(x + width / 2.0), ui_round(22 * row + 2 + 9));
    };

    // The large-arc flag of the arc's row.
    click_at(centre(1, 168, 19));
    EXPECT_EQ(d(), "M10 10A5 6 30 0 0 40 40L90 10");

    // The x of the last row's line: it takes the keyboard, and what is typed lands in that box.
    click_at(centre(2, 25, 44));
    auto* box = qobject_cast<MiniNumberField*>(QApplication::focusWidget());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->toolTip(), "x");
    ASSERT_TRUE(field->focused_strip());
    EXPECT_EQ(field->focused_strip()->idx, 2);
    box->selectAll();
    for (char key : {'7', '7'}) QTest::keyClick(window().windowHandle(), key);
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    settle();
    EXPECT_EQ(d(), "M10 10A5 6 30 0 0 40 40L77 10");
    program.reset();
  }
}

}  // namespace
}  // namespace skivra::testing
