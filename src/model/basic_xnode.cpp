/*
 * Holds the text of a node such as a comment, plain text or CDATA, reports changes to it and
 * builds copies or converted nodes. A change is announced on the node first and then on its root.
 * set_text does not check the text, so callers test it with check_text_validity; conversion runs
 * the same test itself and leaves this node unchanged.
 */
#include "model/basic_xnode.h"

#include "base/translator.h"
#include "model/element_root.h"
#include "model/formatter.h"

namespace skivra {

BasicXNode::BasicXNode(NodeType kind, std::string text) : _type(kind), _text(std::move(text)) {}

void BasicXNode::set_text(const std::string& text) {
  if (text == _text) return;
  _text = text;
  // Taken before any signal goes out, so handlers that move the node do not change which root is
  // told.
  auto r = get_root();
  text_changed.emit();
  if (r) r->basic_xnode_text_changed.emit();
  if (_type != NodeType::COMMENT) {
    rendered_text_changed.emit();
    if (r) r->basic_xnode_rendered_text_changed.emit();
  }
}

std::shared_ptr<BasicXNode> BasicXNode::duplicate() const { return std::make_shared<BasicXNode>(_type, _text); }

std::shared_ptr<BasicXNode> BasicXNode::get_replacement(NodeType kind) const {
  // A text that would become live markup in the other kind is refused.
  if (!check_text_validity_for(kind, _text)) return nullptr;
  return std::make_shared<BasicXNode>(kind, _text);
}

// Looks at the kind and the formatter, not the text, so get_replacement may still return null for
// a kind listed here.
std::vector<NodeType> BasicXNode::get_possible_conversions() const {
  std::vector<NodeType> out;
  if ((_type == NodeType::TEXT || _type == NodeType::CDATA) && Formatters::editor().xml_keep_comments())
    out.push_back(NodeType::COMMENT);
  if (_type == NodeType::COMMENT || _type == NodeType::CDATA) out.push_back(NodeType::TEXT);
  if (_type == NodeType::COMMENT || _type == NodeType::TEXT) out.push_back(NodeType::CDATA);
  return out;
}

bool BasicXNode::check_text_validity_for(NodeType kind, std::string_view text) {
  switch (kind) {
    case NodeType::COMMENT:
      // XML allows no "--" inside a comment, and a final hyphen would run into the closing mark.
      return text.find("--") == std::string_view::npos && !text.ends_with('-');
    case NodeType::CDATA:
      // The first "]]>" would end the section early.
      return text.find("]]>") == std::string_view::npos;
    case NodeType::TEXT:
      return text.find("]]>") == std::string_view::npos && text.find('<') == std::string_view::npos &&
             text.find('&') == std::string_view::npos;
    default:
      return true;
  }
}

bool BasicXNode::check_text_validity(std::string_view text) const { return check_text_validity_for(_type, text); }

std::string BasicXNode::get_type_string(NodeType kind) {
  switch (kind) {
    case NodeType::COMMENT: return tr("Comment");
    case NodeType::TEXT: return tr("Text");
    case NodeType::CDATA: return "CDATA";
    default: return {};
  }
}

}  // namespace skivra
