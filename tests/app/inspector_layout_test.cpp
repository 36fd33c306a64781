#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>

#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/element_frame.h"
#include "inspector/frames/root_element_editor.h"
#include "inspector/path/path_field.h"
#include "model/element.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

// The frames of the fixture's elements: a linear gradient with two stops, a rect, a circle
// and a path.
class InspectorLayoutTest : public ProgramEnv {
protected:
  // Gives the inspector column a width by its splitter, as the user drags it; it stops at the
  // inspector's minimum width.
  void set_inspector_width(int width) {
    QSplitter* split = nullptr;
    QWidget* column = &inspector();
    for (QWidget* w = &inspector(); w && !split; w = w->parentWidget()) {
      split = qobject_cast<QSplitter*>(w->parentWidget());
      if (split && split->orientation() != Qt::Horizontal) split = nullptr;
      column = w;
    }
    ASSERT_TRUE(split);
    // The column holds the inspector with its margins.
    const int margins = column->width() - inspector().width();
    const int first = width + margins;
    split->setSizes({first, split->width() - first - split->handleWidth()});
    settle();
    // It stops at its own minimum width and at the left column's.
    ASSERT_EQ(inspector().width(),
              std::max({width, inspector().minimumSizeHint().width(), column->minimumWidth() - margins}));
  }
  QWidget* frame(const XID& xid) {
    const auto& frames = inspector().container()->frames();
    QWidget* f = xid.empty() || xid[0] >= static_cast<int>(frames.size()) ? nullptr : frames[size_t(xid[0])];
    for (size_t i = 1; i < xid.size() && f; ++i) {
      auto* ef = dynamic_cast<ElementFrame*>(f);
      f = ef ? ef->get_xnode_editor(xid[i]) : nullptr;
    }
    return f;
  }
  // The attribute fields and inner editors of a widget, with their names.
  static std::vector<std::pair<std::string, QWidget*>> fields_of(QWidget* in) {
    std::vector<std::pair<std::string, QWidget*>> found;
    for (QWidget* w : in->findChildren<QWidget*>()) {
      if (AttributeField* f = AttributeField::of(w)) found.emplace_back(f->attribute_name(), w);
      if (dynamic_cast<PathField*>(w)) found.emplace_back("d (path editor)", w);
    }
    return found;
  }
};

TEST_F(InspectorLayoutTest, EveryFieldLiesInsideItsFrameAndTheVisibleWidth) {
  struct Kind {
    const char* tag;
    XID xid;
    size_t min_fields;
  };
  const Kind kinds[] = {
      {"rect", {1}, 6}, {"circle", {2}, 3}, {"path", {3}, 2}, {"stop", {0, 0}, 3}, {"stop", {0, 1}, 3},
      {"linearGradient", {0}, 4},
  };
  using S = SaveData::ScalingApproach;
  const struct {
    QSize window;
    int width;
    S scale;
  } sizes[] = {// The narrowest the left column allows at scale 1.
               {{1280, 800}, 402, S::CONSTANT_100},
               {{1920, 1080}, 1000, S::CONSTANT_100},
               // At scale 2 the inspector stops at its minimum width, above 360 px.
               {{1920, 1080}, 360, S::CONSTANT_200}};
  for (const auto& [window_size, width, scale] : sizes) {
    start({fixture_path("shapes_and_gradient.svg")}, window_size, scale);
    set_inspector_width(width);
    if (scale == S::CONSTANT_100) {
      EXPECT_EQ(inspector().width(), width);
    }
    QWidget* viewport = inspector().container()->scroll_area()->viewport();
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(::testing::Message() << kind.tag << " at " << width << " px, scale " << UiScale::get());
      QWidget* f = frame(kind.xid);
      ASSERT_TRUE(f);
      auto* element_frame = dynamic_cast<ElementFrame*>(f);
      ASSERT_TRUE(element_frame);
      EXPECT_EQ(element_frame->element()->name(), kind.tag);
      const QRect in_view(f->mapTo(viewport, QPoint(0, 0)), f->size());
      EXPECT_GE(in_view.left(), 0);
      EXPECT_LE(in_view.right(), viewport->width() - 1);
      const auto fields = fields_of(f);
      EXPECT_GE(fields.size(), kind.min_fields);
      for (const auto& [name, field] : fields) {
        if (!field->isVisibleTo(f)) continue;
        const QRect r(field->mapTo(f, QPoint(0, 0)), field->size());
        EXPECT_TRUE(f->rect().contains(r)) << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                           << r.height() << " outside the frame of " << f->width() << "x"
                                           << f->height();
        const int left = field->mapTo(viewport, QPoint(0, 0)).x();
        EXPECT_GE(left, 0) << name;
        EXPECT_LE(left + field->width(), viewport->width()) << name;
      }
    }
    // The root editor's fields lie inside the inspector too.
    RootElementEditor* root = nullptr;
    for (QWidget* w : inspector().findChildren<QWidget*>())
      if (!root) root = dynamic_cast<RootElementEditor*>(w);
    ASSERT_TRUE(root);
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
      if (!edit->isVisibleTo(root)) continue;
      const QRect r(edit->mapTo(&inspector(), QPoint(0, 0)), edit->size());
      EXPECT_TRUE(inspector().rect().contains(r)) << "root field at " << width << " px";
    }
    program.reset();
    settle();
  }
}

}  // namespace
}  // namespace skivra::testing
