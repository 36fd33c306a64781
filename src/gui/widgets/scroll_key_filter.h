#pragma once
#include <QObject>

class QAbstractScrollArea;

namespace skivra {

// Lets the keys bound to the program's actions (Ctrl+Up, Delete, ...) go past a scroll area
// on to the window and its dispatcher, instead of the area scrolling with them; a key that
// reaches the area from a focused field inside it goes on the same way. Other keys scroll as
// usual.
class ScrollKeyFilter : public QObject {
public:
  static void install(QAbstractScrollArea* area);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using QObject::QObject;
};

}  // namespace skivra
