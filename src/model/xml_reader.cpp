/*
 * Splits an XML buffer into nodes, one for each call of read(), by moving a single position
 * forward over the text. read() clears what the last node left, takes everything up to the next
 * "<" as text, and hands markup to the method its first bytes select. On success that method
 * leaves _pos just past the node, where the next call goes on. A syntax error ends in _fail(),
 * which is final. End tags are not matched with start tags here.
 */
#include "model/xml_reader.h"
#include "model/xml_chars.h"

#include <algorithm>
#include <cstring>

namespace skivra {

namespace {

using xml_chars::is_name_char;
using xml_chars::is_name_start;
using xml_chars::is_space;

}  // namespace

// Gives false in every case, so that a caller can fail and return in one statement. Clearing the
// attributes matters because a start tag may fail after some of them were stored.
bool XMLReader::_fail() {
  _malformed = true;
  _kind = NodeKind::NONE;
  _name = {};
  _attributes.clear();
  _self_closing = false;
  return false;
}

void XMLReader::_skip_space() {
  while (_pos < _buf.size() && is_space(_buf[_pos])) ++_pos;
}

// A name whose non-ASCII characters are refused also comes back empty, but with _pos already past
// its bytes. The callers therefore treat an empty name as an error and do not try something else
// at _pos.
std::string_view XMLReader::_read_name() {
  const std::size_t start = _pos;
  if (_pos >= _buf.size() || !is_name_start(_buf[_pos])) return {};
  bool ascii = static_cast<unsigned char>(_buf[_pos]) < 0x80;
  ++_pos;
  while (_pos < _buf.size() && is_name_char(_buf[_pos])) ascii &= static_cast<unsigned char>(_buf[_pos++]) < 0x80;
  const std::string_view name = _buf.substr(start, _pos - start);
  // Non-ASCII bytes are accepted above; the characters they encode must be name characters.
  if (!ascii && !xml_chars::is_name(name)) return {};
  return name;
}

bool XMLReader::read() {
  if (_malformed) return false;
  _attributes.clear();
  _self_closing = false;
  _name = {};
  if (_pos >= _buf.size()) {
    _kind = NodeKind::NONE;
    return false;
  }
  _offset = _pos;
  if (_buf[_pos] != '<') {
    // The byte at _pos is not "<", so a text node holds at least one byte. In "ab<c>" read from 0,
    // the text is "ab" and _pos becomes 2.
    const std::size_t lt = _buf.find('<', _pos);
    const std::size_t end = lt == std::string_view::npos ? _buf.size() : lt;
    _kind = NodeKind::TEXT;
    _name = _buf.substr(_pos, end - _pos);
    _pos = end;
    return true;
  }
  return _read_markup();
}

bool XMLReader::_read_markup() {
  const std::string_view rest = _buf.substr(_pos);
  // A lone "<" at the end of the buffer fails here, which keeps rest[1] in range.
  if (rest.size() < 2) return _fail();
  const char c = rest[1];
  if (c == '/') return _read_element_end();
  if (c == '?') return _read_processing_instruction();
  if (c == '!') {
    if (rest.starts_with("<!--")) return _read_comment();
    if (rest.starts_with("<![CDATA[")) return _read_cdata();
    if (rest.starts_with("<!DOCTYPE")) return _read_doctype();
    return _fail();
  }
  return _read_element_start();
}

bool XMLReader::_read_element_start() {
  ++_pos;  // '<'
  const std::string_view tag = _read_name();
  if (tag.empty()) return _fail();
  while (true) {
    // Compared with _pos after the spaces are skipped: in a="1"b="2" nothing is skipped before b,
    // so the tag fails. ">" and "/>" are tested first because they need no space before them.
    const std::size_t before_space = _pos;
    _skip_space();
    if (_pos >= _buf.size()) return _fail();
    const char c = _buf[_pos];
    if (c == '>') {
      ++_pos;
      break;
    }
    if (c == '/') {
      if (_pos + 1 >= _buf.size() || _buf[_pos + 1] != '>') return _fail();
      _pos += 2;
      _self_closing = true;
      break;
    }
    // An attribute must be separated from what precedes it by white space.
    if (_pos == before_space) return _fail();
    Attribute attribute;
    attribute.name = _read_name();
    if (attribute.name.empty()) return _fail();
    _skip_space();
    if (_pos >= _buf.size() || _buf[_pos] != '=') return _fail();
    ++_pos;
    _skip_space();
    if (_pos >= _buf.size() || (_buf[_pos] != '"' && _buf[_pos] != '\'')) return _fail();
    attribute.quote = _buf[_pos];
    ++_pos;
    // Only the same kind of quote closes the value, so the other kind and ">" may stand inside it.
    const std::size_t close = _buf.find(attribute.quote, _pos);
    if (close == std::string_view::npos) return _fail();
    attribute.value = _buf.substr(_pos, close - _pos);
    _pos = close + 1;
    _attributes.push_back(attribute);
  }
  if (_has_duplicate_attribute()) return _fail();
  _kind = NodeKind::ELEMENT_START;
  _name = tag;
  return true;
}

bool XMLReader::_has_duplicate_attribute() const {
  const std::size_t n = _attributes.size();
  if (n < 2) return false;
  // Up to 16 attributes, comparing pairs takes at most 120 comparisons and no allocation. Above
  // that, sorting brings equal names together, so a tag with very many attributes does not cost
  // quadratic time.
  if (n <= 16) {
    for (std::size_t i = 1; i < n; ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (_attributes[i].name == _attributes[j].name) return true;
      }
    }
    return false;
  }
  std::vector<std::string_view> names;
  names.reserve(n);
  for (const Attribute& a : _attributes) names.push_back(a.name);
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// White space may follow the name but not precede it: "</a >" is read, "</ a>" fails.
bool XMLReader::_read_element_end() {
  _pos += 2;  // "</"
  const std::string_view tag = _read_name();
  if (tag.empty()) return _fail();
  _skip_space();
  if (_pos >= _buf.size() || _buf[_pos] != '>') return _fail();
  ++_pos;
  _kind = NodeKind::ELEMENT_END;
  _name = tag;
  return true;
}

bool XMLReader::_read_comment() {
  // The search starts past the opening four bytes, so the dashes of "<!-->" cannot also close the
  // comment.
  const std::size_t start = _pos + 4;
  const std::size_t close = _buf.find("-->", start);
  if (close == std::string_view::npos) return _fail();
  _kind = NodeKind::COMMENT;
  _name = _buf.substr(start, close - start);
  _pos = close + 3;
  return true;
}

bool XMLReader::_read_cdata() {
  const std::size_t start = _pos + 9;
  // The first "]]>" ends the section, so "<![CDATA[a]]]>" gives "a]".
  const std::size_t close = _buf.find("]]>", start);
  if (close == std::string_view::npos) return _fail();
  _kind = NodeKind::CDATA;
  _name = _buf.substr(start, close - start);
  _pos = close + 3;
  return true;
}

bool XMLReader::_read_processing_instruction() {
  const std::size_t start = _pos;
  _pos += 2;  // "<?"
  if (_read_name().empty()) return _fail();
  // Searched from the end of the target, so in "<?a?>" close equals _pos. A match also proves that
  // _pos is inside the buffer for the test that follows.
  const std::size_t close = _buf.find("?>", _pos);
  if (close == std::string_view::npos) return _fail();
  // The target must be followed by white space or the end of the instruction.
  if (_pos != close && !is_space(_buf[_pos])) return _fail();
  _pos = close + 2;
  _kind = NodeKind::OTHER;
  _name = _buf.substr(start, _pos - start);
  return true;
}

// Finds the end of the declaration without checking its grammar in full. A ">" ends it only
// outside the subset and outside quotes, so <!DOCTYPE a [<!ENTITY b "]>">]> is read to its last
// byte.
bool XMLReader::_read_doctype() {
  const std::size_t start = _pos;
  _pos += 9;  // "<!DOCTYPE"
  if (_pos >= _buf.size() || !is_space(_buf[_pos])) return _fail();
  _skip_space();
  if (_read_name().empty()) return _fail();
  // Skips a quoted literal starting at _pos.
  auto skip_literal = [this]() {
    const std::size_t close = _buf.find(_buf[_pos], _pos + 1);
    if (close == std::string_view::npos) return false;
    _pos = close + 1;
    return true;
  };
  bool in_subset = false;
  // Once the subset has closed, only white space and the final ">" are accepted.
  bool subset_done = false;
  while (true) {
    if (_pos >= _buf.size()) return _fail();
    const char c = _buf[_pos];
    if (!in_subset) {
      if (c == '>') {
        ++_pos;
        break;
      }
      if (c == '"' || c == '\'') {
        if (subset_done || !skip_literal()) return _fail();
      } else if (c == '[') {
        if (subset_done) return _fail();
        in_subset = true;
        ++_pos;
      } else if (c == '<' || (subset_done && !is_space(c))) {
        return _fail();
      } else {
        ++_pos;
      }
      continue;
    }
    // Internal subset: declarations, comments, processing instructions, parameter entities.
    if (c == ']') {
      in_subset = false;
      subset_done = true;
      ++_pos;
    } else if (c == '"' || c == '\'') {
      if (!skip_literal()) return _fail();
    } else if (c == '<') {
      const std::string_view rest = _buf.substr(_pos);
      if (rest.starts_with("<!--")) {
        // Comments are skipped whole, since an apostrophe in one would otherwise open a literal.
        const std::size_t close = _buf.find("-->", _pos + 4);
        if (close == std::string_view::npos) return _fail();
        _pos = close + 3;
      } else if (rest.starts_with("<?")) {
        const std::size_t close = _buf.find("?>", _pos + 2);
        if (close == std::string_view::npos) return _fail();
        _pos = close + 2;
      } else if (rest.starts_with("<!")) {
        // A markup declaration: up to its ">", past quoted literals.
        _pos += 2;
        while (true) {
          if (_pos >= _buf.size()) return _fail();
          const char d = _buf[_pos];
          if (d == '>') {
            ++_pos;
            break;
          }
          // Declarations do not nest, so a "<" outside quotes means that this one was not closed.
          if (d == '<') return _fail();
          if (d == '"' || d == '\'') {
            if (!skip_literal()) return _fail();
          } else {
            ++_pos;
          }
        }
      } else {
        return _fail();
      }
    } else {
      ++_pos;
    }
  }
  // The whole markup is kept, which is the form XMLEntities::add_declarations takes.
  _kind = NodeKind::OTHER;
  _name = _buf.substr(start, _pos - start);
  return true;
}

}  // namespace skivra
