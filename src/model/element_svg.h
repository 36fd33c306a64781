#pragma once
#include "model/element.h"

namespace skivra {

// An svg element: its resolved frame size and the mapping of its viewBox onto that frame.
class ElementSVG : public Element {
public:
  ElementSVG() = default;
  const std::string& name() const override;
  bool is_svg() const override { return true; }

  double width = 0;
  double height = 0;
  double normalized_diagonal = 0;
  Rect2 viewbox;
  const PreciseTransform& canvas_precise_transform() const { return _canvas_precise_transform; }
  const Transform2D& canvas_transform() const { return _canvas_transform; }
  void set_canvas_precise_transform(const PreciseTransform& t);

  // Recomputes size, viewbox, diagonal and canvas transform.
  void update_cache();

  Vec2 canvas_to_world(Vec2 point) const { return _canvas_transform.apply(point); }
  Vec2 world_to_canvas(Vec2 point) const { return _canvas_transform.inverse().apply(point); }
  DVec2 world_to_canvas_64_bit(DVec2 point) const;
  Vec2 get_size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

  std::string _get_own_default(std::string_view name) const override;

protected:
  void _on_own_attribute_changed_early(const std::string& name) override;
  void _on_ancestor_attribute_changed_early(const std::string& name) override;

private:
  PreciseTransform _canvas_precise_transform = IDENTITY_PRECISE;
  Transform2D _canvas_transform;
};

}  // namespace skivra
