#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace skivra {

// A pull reader of XML text over a UTF-8 buffer. It decodes no character or entity reference:
// names, values and texts are views into the buffer, as written. The buffer must outlive the
// reader and every view it hands out.
class XMLReader {
public:
  enum class NodeKind { NONE, ELEMENT_START, ELEMENT_END, TEXT, COMMENT, CDATA, OTHER };

  struct Attribute {
    std::string_view name;
    std::string_view value;  // between the quotes, as written
    char quote = '"';
  };

  explicit XMLReader(std::string_view buffer) : _buf(buffer) {}

  // Advances to the next node. False at the end of the input or on malformed input; after a
  // failure every further call fails too.
  bool read();
  bool is_malformed() const { return _malformed; }
  bool is_at_end() const { return _pos >= _buf.size() && !_malformed; }

  NodeKind kind() const { return _kind; }
  // The tag of an element start or end; for the other kinds the same as text().
  std::string_view name() const { return _name; }
  // Text: its character data. Comment: between "<!--" and "-->". CDATA: between "<![CDATA["
  // and "]]>". Other markup (processing instructions, the XML declaration, DOCTYPE): the
  // complete markup, from "<" to the final ">".
  std::string_view text() const { return _kind == NodeKind::ELEMENT_START || _kind == NodeKind::ELEMENT_END ? std::string_view() : _name; }
  // The attributes of an element start in document order.
  const std::vector<Attribute>& attributes() const { return _attributes; }
  // Whether the element start ended with "/>".
  bool is_self_closing() const { return _self_closing; }
  // The byte offset of the node's first byte ("<" for markup) and the offset just past its last.
  std::size_t offset() const { return _offset; }
  std::size_t end_offset() const { return _pos; }

private:
  bool _fail();
  bool _read_markup();
  bool _read_element_start();
  bool _read_element_end();
  bool _read_comment();
  bool _read_cdata();
  bool _read_processing_instruction();
  bool _read_doctype();
  // Reads a name at _pos; empty when none starts there.
  std::string_view _read_name();
  void _skip_space();
  bool _has_duplicate_attribute() const;

  std::string_view _buf;
  std::size_t _pos = 0;
  bool _malformed = false;

  NodeKind _kind = NodeKind::NONE;
  std::string_view _name;
  std::vector<Attribute> _attributes;
  bool _self_closing = false;
  std::size_t _offset = 0;
};

}  // namespace skivra
