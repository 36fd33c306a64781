/*
 * Keeps one injector for the whole program and passes each action name to it, or logs an error and
 * drops the action when none is installed.
 */
#include "gui/frame/action_injector.h"

#include "base/log.h"

namespace skivra {

namespace {
ActionInjector::Injector& current() {
  static ActionInjector::Injector injector;
  return injector;
}
}  // namespace

void ActionInjector::throw_action_event(std::string_view action) {
  if (!current()) {
    Log::error("An action was injected with no dispatcher to receive it.");
    return;
  }
  current()(std::string(action));
}

// A caller can hand the returned injector back to this method to restore it.
ActionInjector::Injector ActionInjector::set(Injector injector) {
  Injector previous = std::move(current());
  current() = std::move(injector);
  return previous;
}

}  // namespace skivra
