#pragma once
#include <QString>

namespace skivra {

// The rich text of a tooltip label: regular or monospace face at size 12, wrapped at word
// boundaries, as wide as the text plus 4 units and at most 192.
QString wrapped_tooltip_html(const QString& label, bool mono);

}  // namespace skivra
