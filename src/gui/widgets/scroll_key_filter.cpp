/*
 * Keeps a scroll area from acting on a key press or release that matches one of the program's
 * bound actions. The event filter consumes such an event but leaves it unaccepted, so Qt offers it
 * to the parent widgets.
 */
#include "gui/widgets/scroll_key_filter.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>

#include "base/action_map.h"
#include "gui/frame/key_event_adapter.h"

namespace skivra {

void ScrollKeyFilter::install(QAbstractScrollArea* area) {
  if (!area) return;
  // The area is the filter's parent, so the filter is deleted together with it.
  area->installEventFilter(new ScrollKeyFilter(area));
}

bool ScrollKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event));
  if (!input) return false;
  for (const auto& [action, bindings] : ActionMap::main().actions()) {
    if (!ActionMap::main().event_is_action(*input, action)) continue;
    // Not taken here: the event goes on to the area's parents.
    event->ignore();
    return true;
  }
  return false;
}

}  // namespace skivra
