#pragma once
#include <functional>
#include <optional>

#include "inspector/fields/side_button_field.h"
#include "model/gradient_ramp.h"

namespace skivra {

// The field of a colour attribute; its side button shows the colour (or the referenced
// gradient) as a swatch.
class ColorFieldPopup;

class ColorField : public SideButtonField {
  Q_OBJECT

public:
  explicit ColorField(State& state, QWidget* parent = nullptr);

  // Also caches which keywords and references the attribute accepts.
  void set_attribute_name(std::string name) override;

  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;
  void setup_placeholder();

  // A typed text, with "#" before a bare hex, is a colour the attribute accepts.
  bool is_valid(std::string_view text) const;

  bool cached_allow_url() const { return _cached_allow_url; }
  bool cached_allow_none() const { return _cached_allow_none; }
  bool cached_allow_current_color() const { return _cached_allow_current_color; }
  const std::optional<GradientTexture>& gradient_texture() const { return _gradient_texture; }

  // The popup for the current value, not shown; its choices write into the field, the
  // final one with a history step.
  ColorFieldPopup* create_color_popup();
  // Replaces what a press of the side button opens (the palette popup by default).
  static void set_popup_opener(std::function<void(ColorField&)> opener);

protected:
  void _start() override;
  void _on_ancestor_attribute_changed() override;
  void _on_typed(const QString& text) override;
  void _on_submitted(const QString& text) override;
  void _draw(QPainter& painter) override;

private:
  void _update_gradient_texture();
  void _on_document_changed();
  void _open_popup();

  bool _cached_allow_url = false;
  bool _cached_allow_none = false;
  bool _cached_allow_current_color = false;
  std::optional<GradientTexture> _gradient_texture;
};

}  // namespace skivra
