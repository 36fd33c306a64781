#pragma once
// The inspector panel over the real GUI frame, settings, tabs and document state in a
// temporary data folder, placed in a shown window and driven by a manual frame loop.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>

#include <memory>
#include <string>

#include "../../gui/gui_fixture.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/basic_xnode_frame.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/element_frame.h"
#include "inspector/frames/inspector.h"
#include "inspector/frames/xnode_frame_core.h"

namespace skivra::testing {

inline std::string doc(const std::string& content) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + content + "</svg>";
}

class InspectorEnv : public GuiEnv {
protected:
  ~InspectorEnv() override {
    delete inspector.data();
    step();
  }

  void open(const std::string& content, QSize size = {500, 700}) {
    boot_gui();
    load(doc(content));
    inspector = new Inspector(*state, *configs, window.get());
    inspector->setGeometry(QRect(QPoint(0, 0), size));
    inspector->show();
    settle();
  }
  // Runs the frame and lets the layouts settle.
  void settle() {
    step();
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, 0);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
  }

  ElementContainer& container() { return *inspector->container(); }
  QWidget* frame(const XID& xid) {
    const auto& frames = container().frames();
    if (xid.empty() || xid[0] >= static_cast<int>(frames.size())) return nullptr;
    QWidget* f = frames[static_cast<size_t>(xid[0])];
    for (size_t i = 1; i < xid.size() && f; ++i) {
      auto* ef = dynamic_cast<ElementFrame*>(f);
      f = ef ? ef->get_xnode_editor(xid[i]) : nullptr;
    }
    return f;
  }
  XNodeFrameCore* core(const XID& xid) {
    QWidget* f = frame(xid);
    if (auto* ef = dynamic_cast<ElementFrame*>(f)) return &ef->core();
    if (auto* nf = dynamic_cast<BasicXNodeFrame*>(f)) return &nf->core();
    return nullptr;
  }

  // A pointer event sent straight to a widget at a point of it.
  static void mouse(QWidget* to, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5},
                    Qt::KeyboardModifiers mods = {}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, mods);
    QCoreApplication::sendEvent(to, &e);
  }
  void click(const XID& xid, Qt::KeyboardModifiers mods = {}) {
    mouse(frame(xid), QEvent::MouseButtonPress, Qt::LeftButton, {5, 5}, mods);
    mouse(frame(xid), QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5}, mods);
  }

  // The attribute field of a name inside a widget, or null.
  static QWidget* field_in(QWidget* in, const std::string& name) {
    if (!in) return nullptr;
    for (QWidget* w : in->findChildren<QWidget*>()) {
      if (AttributeField* f = AttributeField::of(w); f && f->attribute_name() == name) return w;
    }
    return nullptr;
  }

  size_t steps() { return history_steps(active_tab()); }
  // The content height in the container of a point a fraction down the frame of xid.
  double height_in(const XID& xid, double offset) {
    const QRect r = container().get_xnode_editor_rect(xid);
    return r.top() + offset - container().scroll_area()->verticalScrollBar()->value();
  }

  QPointer<Inspector> inspector;
};

}  // namespace skivra::testing
