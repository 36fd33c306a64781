#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace skivra {

// Widgets inject actions (popup entries, action buttons) without holding the GUI frame
// service: it installs its `throw_action_event` here; tests install a recorder.
class ActionInjector {
public:
  using Injector = std::function<void(const std::string&)>;
  ActionInjector() = delete;

  static void throw_action_event(std::string_view action);
  // Returns the previous injector.
  static Injector set(Injector injector);
};

}  // namespace skivra
