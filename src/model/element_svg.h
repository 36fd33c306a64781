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

  // A nested svg element's mapping of its content into its parent's user space, as renderers
  // draw it: translated to (x, y), its viewBox fitted into its viewport by
  // preserveAspectRatio. A missing width or height is 100%; percentages refer to the parent's
  // viewport. The identity for the root and outside a document.
  PreciseTransform get_viewport_precise_transform() const;
  // The size of the viewport that the content's user units fill: the viewBox size when there
  // is a usable one, else the viewport's own size.
  DVec2 get_user_viewport_size() const;

  std::string _get_own_default(std::string_view name) const override;

protected:
  void _on_own_attribute_changed_early(const std::string& name) override;
  void _on_ancestor_attribute_changed_early(const std::string& name) override;

private:
  // The viewport's size in the parent's user units (the resolved size for the root).
  DVec2 _get_viewport_size() const;
  // The first four numbers of the viewBox when it has them and a positive size.
  bool _get_usable_viewbox(double& vx, double& vy, double& vw, double& vh) const;

  PreciseTransform _canvas_precise_transform = IDENTITY_PRECISE;
  Transform2D _canvas_transform;
};

}  // namespace skivra
