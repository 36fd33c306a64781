#pragma once
#include "model/element.h"
#include "model/path_command.h"

namespace skivra {

class ElementRect : public Element {
public:
  ElementRect() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  bool can_replace(std::string_view tag) const override;
  std::shared_ptr<Element> get_replacement(std::string_view tag) override;
  void user_setup(const std::vector<double>& what) override;

  Rect2 get_bounding_box() const;
  // Effective corner radii: a missing radius takes the other one, each at most half its side.
  double get_rx() const;
  double get_ry() const;

private:
  // The outline as relative commands, corners rounded by the effective radii.
  std::vector<PathCommand> _path_commands() const;
};

}  // namespace skivra
