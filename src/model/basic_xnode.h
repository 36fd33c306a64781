#pragma once
#include <sigc++/signal.h>

#include <string>
#include <vector>

#include "model/xnode.h"

namespace skivra {

enum class NodeType { COMMENT, TEXT, CDATA, UNKNOWN };

// A node that is not an element: a comment, text, CDATA or other markup.
class BasicXNode : public XNode {
public:
  BasicXNode(NodeType kind, std::string text);

  sigc::signal<void()> text_changed;
  sigc::signal<void()> rendered_text_changed;

  bool is_element() const override { return false; }
  bool is_text_xnode() const override { return _type == NodeType::TEXT; }
  bool is_non_text_xnode() const override { return _type != NodeType::TEXT; }

  NodeType get_type() const { return _type; }
  const std::string& get_text() const { return _text; }
  // Stores a changed text and announces it to the node and the root.
  void set_text(const std::string& text);

  std::shared_ptr<BasicXNode> duplicate() const;
  std::shared_ptr<BasicXNode> get_replacement(NodeType kind) const;
  std::vector<NodeType> get_possible_conversions() const;
  bool check_text_validity(std::string_view text) const;
  static bool check_text_validity_for(NodeType kind, std::string_view text);
  static std::string get_type_string(NodeType kind);

private:
  const NodeType _type;
  std::string _text;
};

}  // namespace skivra
