#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace skivra {

struct PopupSpec;

// One entry of a popup menu as plain data; the interface layers draw it.
struct MenuEntrySpec {
  enum class Kind {
    BUTTON,  // a plain entry running `callback`
    ACTION   // a catalogue action, run through the dispatcher; shown with its description
  };
  Kind kind = Kind::BUTTON;
  // ACTION: the catalogue action. BUTTON: what the entry does ("view_in_inspector",
  // "convert_to", "insert_after", "convert_to_tag", "convert_to_xnode").
  std::string action;
  // The shown text of a plain entry, translated where it is prose; ACTION entries leave it to
  // the action's description.
  std::string text;
  std::string icon;
  bool disabled = false;
  bool monospace = false;
  std::function<void()> callback;
  // What choosing the entry shows, as it stands when the menu is built.
  std::shared_ptr<const PopupSpec> submenu;
};

struct ContextMenuSpec {
  std::vector<MenuEntrySpec> entries;
  bool align_left = true;
};

// The path command picker's set-up: its relativity, the letters it marks and what a pick does.
struct PathCommandPickerSpec {
  // Set: the toggle is hidden and the letters take this case (true: relative).
  std::optional<bool> forced_relativity;
  std::vector<char> warned;
  std::vector<char> disabled;
  std::function<void(char)> picked;
};

struct PopupSpec {
  std::variant<ContextMenuSpec, PathCommandPickerSpec> content;
};

// Shows a popup at the place the caller bound it to (under the pointer, under a button).
using PopupShower = std::function<void(const PopupSpec&)>;

}  // namespace skivra
