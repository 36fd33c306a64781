#include "canvas/drag_layers.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/basic_xnode.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/number_parser.h"
#include "model/svg_parser.h"

namespace skivra {

namespace {

using Fallback = DragLayers::Fallback;

constexpr std::array<std::string_view, 6> EFFECT_PROPERTIES{"opacity",        "filter",   "mask", "clip-path",
                                                            "mix-blend-mode", "isolation"};

// Elements that draw nothing where they stand: kept whole in a layer that leaves them out.
bool is_definition(std::string_view tag) {
  static constexpr std::array<std::string_view, 10> tags{"defs",    "style",  "linearGradient", "radialGradient",
                                                         "pattern", "clipPath", "mask",         "marker",
                                                         "symbol",  "filter"};
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool is_plain_group(std::string_view tag) { return tag == "g" || tag == "a" || tag == "svg"; }

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Calls fn(name, value) for each "name: value" of a declaration list (a style attribute or the
// inside of a style sheet block); names in lower case, both trimmed.
template <typename Fn>
void for_each_declaration(std::string_view text, Fn&& fn) {
  while (!text.empty()) {
    const size_t end = std::min(text.find(';'), text.size());
    const std::string_view declaration = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    fn(lowercase(trim(declaration.substr(0, colon))), trim(declaration.substr(colon + 1)));
  }
}

bool is_effect_property(std::string_view name) {
  return std::find(EFFECT_PROPERTIES.begin(), EFFECT_PROPERTIES.end(), name) != EFFECT_PROPERTIES.end();
}

// Whether a value of an effect property leaves the element drawn as it is.
bool is_no_effect(std::string_view name, std::string_view value) {
  value = trim(value);
  if (name == "opacity") return NumberParser::is_number_text(value) && NumberParser::number_text_value(value) >= 1;
  if (name == "mix-blend-mode") return value == "normal";
  if (name == "isolation") return value == "auto";
  return value.empty() || value == "none";
}

bool sets_effect(std::string_view style, std::string_view property) {
  bool found = false;
  for_each_declaration(style, [&](const std::string& name, std::string_view value) {
    if (name == property && !is_no_effect(name, value)) found = true;
  });
  return found;
}

bool blends(const Element& e) {
  const auto mode = e.find_attribute("mix-blend-mode");
  if (mode && !is_no_effect("mix-blend-mode", mode->get_value())) return true;
  const auto style = e.find_attribute("style");
  return style && sets_effect(style->get_value(), "mix-blend-mode");
}

// Whether a style sheet matches and draws the same in every layer: selectors that depend on no
// position or sibling (and no state), and no group effect set from it. Anything unusual counts as
// unsafe: at-rules, escapes, references. Each block's declarations go to `block_text`.
template <typename Fn>
bool is_layer_safe_sheet(std::string_view css, Fn&& block_text) {
  if (css.find_first_of("@\\&") != std::string_view::npos) return false;
  std::string plain;
  plain.reserve(css.size());
  for (size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      const size_t end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
      plain += ' ';
    } else {
      plain += css[i];
    }
  }
  std::string_view rest = plain;
  while (!rest.empty()) {
    const size_t open = rest.find('{');
    const std::string_view selectors = rest.substr(0, std::min(open, rest.size()));
    if (selectors.find_first_of(":+~}") != std::string_view::npos) return false;
    if (open == std::string_view::npos) return true;
    const size_t close = rest.find('}', open);
    if (close == std::string_view::npos) return false;
    const std::string_view block = rest.substr(open + 1, close - open - 1);
    if (block.find('{') != std::string_view::npos) return false;
    block_text(block);
    bool effect = false;
    for_each_declaration(block, [&](const std::string& name, std::string_view) {
      if (is_effect_property(name) || name.starts_with("mask")) effect = true;
    });
    if (effect) return false;
    rest.remove_prefix(close + 1);
  }
  return true;
}

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// What the whole document says about layering.
struct DocumentScan {
  std::unordered_set<std::string> referenced;
  // Elements with an id, and the style sheets.
  std::vector<std::pair<const Element*, std::string>> with_id;
  std::vector<const Element*> sheets;
  bool unsure = false;
  bool blending = false;
  bool unsafe_sheet = false;

  // Every "#name" counts as a reference to the name: hrefs, url(#...) and colours alike, which
  // only makes the plan more careful.
  void collect_references(std::string_view text) {
    if (text.find('&') != std::string_view::npos) unsure = true;
    for (size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at)) {
      const size_t start = ++at;
      while (at < text.size() && is_name_char(text[at])) ++at;
      if (at > start) referenced.emplace(text.substr(start, at - start));
    }
  }

  void visit(const Element& e) {
    for (const auto& a : e.attributes()) {
      collect_references(a->get_value());
      if (a->name == "id") with_id.emplace_back(&e, a->get_value());
    }
    if (blends(e)) blending = true;
    const std::string& tag = e.name();
    if (tag == "style") {
      sheets.push_back(&e);
      std::string css;
      for (const auto& child : e.children())
        if (child && !child->is_element()) css += static_cast<const BasicXNode&>(*child).get_text();
      // Selectors name ids without referring to them; declarations may refer (url(#...)).
      if (!is_layer_safe_sheet(css, [this](std::string_view block) { collect_references(block); }))
        unsafe_sheet = true;
    } else if (const size_t colon = tag.find(':'); colon != std::string::npos) {
      // A prefixed tag that could be an SVG element in disguise.
      const std::string_view local = std::string_view(tag).substr(colon + 1);
      if (is_definition(local) || is_plain_group(local)) unsure = true;
    }
  }

  explicit DocumentScan(const ElementRoot& root) {
    std::vector<const Element*> stack{&root};
    while (!stack.empty()) {
      const Element* e = stack.back();
      stack.pop_back();
      visit(*e);
      for (const auto& child : e->children())
        if (child && child->is_element()) stack.push_back(static_cast<const Element*>(child.get()));
    }
  }

  bool is_referenced(const Element& e) const {
    const auto id = e.find_attribute("id");
    return id && referenced.count(id->get_value()) != 0;
  }
};

// Whether a node can be left out of a layer: nothing in it is needed, or what is needed lies in
// definitions inside plain groups that draw nothing once emptied.
bool can_hide(const XNode& node, const DocumentScan& scan, const std::set<XID>& needed) {
  if (!node.is_element() || needed.count(node.xid) == 0) return true;
  const auto& e = static_cast<const Element&>(node);
  if (is_definition(e.name())) return true;
  if (scan.is_referenced(e) || !is_plain_group(e.name()) || DragLayers::has_group_effect(e)) return false;
  return std::all_of(e.children().begin(), e.children().end(),
                     [&](const auto& child) { return !child || can_hide(*child, scan, needed); });
}

// Writes what a layer that leaves the node out still needs of it (see can_hide).
void append_hidden(std::string& out, const XNode& node, const std::set<XID>& needed) {
  if (!node.is_element() || needed.count(node.xid) == 0) return;
  const auto& e = static_cast<const Element&>(node);
  if (is_definition(e.name())) {
    SVGParser::append_editor_text(out, e, true);
    return;
  }
  if (!SVGParser::append_cutout_start_tag(out, e)) return;
  for (const auto& child : e.children())
    if (child) append_hidden(out, *child, needed);
  out += "</";
  out += e.name();
  out += '>';
}

}  // namespace

bool DragLayers::has_group_effect(const Element& element) {
  for (std::string_view name : EFFECT_PROPERTIES) {
    const auto a = element.find_attribute(name);
    if (a && !is_no_effect(name, a->get_value())) return true;
  }
  const auto style = element.find_attribute("style");
  if (!style) return false;
  bool effect = false;
  for_each_declaration(style->get_value(), [&](const std::string& name, std::string_view value) {
    if (is_effect_property(name) && !is_no_effect(name, value)) effect = true;
  });
  return effect;
}

DragLayers DragLayers::plan(const ElementRoot& root, const XID& dragged) {
  DragLayers layers;
  const std::shared_ptr<Element> element = dragged.empty() ? nullptr : root.get_element(dragged);
  if (!element) return layers;

  const DocumentScan scan(root);
  auto refuse = [&layers](Fallback why) {
    layers._fallback = why;
    return layers;
  };
  if (root.name() != "svg" || scan.unsure) return refuse(Fallback::UNSURE);
  if (has_group_effect(root) || scan.blending) return refuse(Fallback::DOCUMENT_EFFECT);
  if (scan.unsafe_sheet) return refuse(Fallback::STYLE_SHEET);

  // Needed: referenced elements and style sheets, with their ancestors.
  auto need = [&layers](const Element& e) {
    for (auto node = e.shared_from_this(); node; node = node->get_parent())
      if (!layers._needed.insert(node->xid).second) break;
  };
  for (const auto& [e, id] : scan.with_id)
    if (scan.referenced.count(id)) need(*e);
  for (const Element* sheet : scan.sheets) need(*sheet);

  // The middle: the topmost ancestor with a group effect, else the element. Every ancestor is a
  // plain group, and none of them or of the middle's subtree is needed elsewhere.
  layers._middle = dragged;
  std::vector<std::shared_ptr<const Element>> chain{std::static_pointer_cast<const Element>(root.shared_from_this())};
  for (size_t depth = 1; depth < dragged.size(); ++depth) {
    auto ancestor = root.get_element(XID(dragged.begin(), dragged.begin() + static_cast<std::ptrdiff_t>(depth)));
    if (!ancestor || !is_plain_group(ancestor->name())) return refuse(Fallback::CONTAINER);
    if (layers._middle.size() == dragged.size() && has_group_effect(*ancestor)) layers._middle = ancestor->xid;
    chain.push_back(std::move(ancestor));
  }
  chain.resize(layers._middle.size());
  for (size_t depth = 1; depth < chain.size(); ++depth)
    if (scan.is_referenced(*chain[depth])) return refuse(Fallback::REFERENCED);
  if (layers._needed.count(layers._middle)) return refuse(Fallback::REFERENCED);

  // Whatever a layer leaves out beside the chain must be hideable.
  layers._needed_children.resize(chain.size());
  for (size_t depth = 0; depth < chain.size(); ++depth) {
    const auto& children = chain[depth]->children();
    const auto on_chain = static_cast<size_t>(layers._middle[depth]);
    for (size_t i = 0; i < children.size(); ++i) {
      if (i == on_chain || !children[i] || !layers._needed.count(children[i]->xid)) continue;
      if (!can_hide(*children[i], scan, layers._needed)) return refuse(Fallback::HIDDEN_NEEDED);
      layers._needed_children[depth].push_back(i);
    }
  }
  layers._fallback = Fallback::NONE;
  return layers;
}

bool DragLayers::lies_in(const XID& xid, const XID& top) {
  return xid.size() >= top.size() && std::equal(top.begin(), top.end(), xid.begin());
}

void DragLayers::_append(std::string& out, const XNode& node, Treat treat) const {
  switch (treat) {
    case Treat::VISIBLE: SVGParser::append_editor_text(out, node, true); break;
    case Treat::HIDDEN: append_hidden(out, node, _needed); break;
    case Treat::SKIPPED: break;
  }
}

void DragLayers::_append_side(std::string& out, const Element& parent, size_t depth, bool after,
                              Treat treat) const {
  const auto& children = parent.children();
  const auto at = static_cast<size_t>(_middle[depth]);
  if (treat == Treat::HIDDEN) {
    // Only needed children leave anything in the text.
    for (size_t i : _needed_children[depth])
      if ((i > at) == after && i < children.size() && children[i]) _append(out, *children[i], treat);
    return;
  }
  const size_t begin = after ? at + 1 : 0, end = after ? children.size() : std::min(at, children.size());
  for (size_t i = begin; i < end; ++i)
    if (children[i]) _append(out, *children[i], treat);
}

std::string DragLayers::text(Layer layer, const ElementRoot& root, double width, double height,
                             const Rect2& viewbox) const {
  if (!ok()) return {};
  // What comes before the chain, the middle itself, and what comes after.
  Treat before = Treat::HIDDEN, middle = Treat::VISIBLE, after = Treat::HIDDEN;
  if (layer == Layer::BELOW) {
    before = Treat::VISIBLE;
    middle = Treat::SKIPPED;
  } else if (layer == Layer::ABOVE) {
    middle = Treat::SKIPPED;
    after = Treat::VISIBLE;
  }

  std::string out;
  SVGParser::append_cutout_root_start(out, root, width, height, viewbox);
  if (out.empty()) return out;
  std::vector<const Element*> chain{&root};
  for (size_t depth = 0; depth < _middle.size(); ++depth) {
    const auto& children = chain.back()->children();
    const auto at = static_cast<size_t>(_middle[depth]);
    if (at >= children.size() || !children[at]) return {};
    _append_side(out, *chain.back(), depth, false, before);
    const XNode& node = *children[at];
    if (depth + 1 == _middle.size()) {
      _append(out, node, middle);
    } else {
      if (!node.is_element()) return {};
      const auto& group = static_cast<const Element&>(node);
      if (!SVGParser::append_cutout_start_tag(out, group)) return {};
      chain.push_back(&group);
    }
  }
  for (size_t depth = _middle.size(); depth-- > 0;) {
    _append_side(out, *chain[depth], depth, true, after);
    if (depth > 0) {
      out += "</";
      out += chain[depth]->name();
      out += '>';
    }
  }
  out += "</svg>";
  return out;
}

}  // namespace skivra
