/*
 * Turns one line of SVG text into a column-ordered list of colour changes. The two public entry
 * points differ only in how they count columns: each reduces the line to one ASCII byte per
 * column, so the shared scanner can use byte offsets as columns. That scanner lets XMLReader walk
 * the markup and paints a colour at the start of each node. Where the reader stops on a tag it
 * cannot read, the scanner colours that tag itself and, if the tag still closes, starts a new
 * reader behind it. Attributes of start tags go through one state machine in both cases.
 */
#include "editor/svg_highlighter.h"

#include <map>
#include <string>

#include "model/db.h"
#include "model/xml_reader.h"

namespace skivra {

namespace {

// Red sits in the top byte and alpha in the lowest: 0xcdcfd280 gives red 0xcd, green 0xcf, blue
// 0xd2 and alpha 0x80.
Color hex(unsigned rgba) {
  return Color::from_rgba8(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                           static_cast<int>((rgba >> 8) & 0xff), static_cast<int>(rgba & 0xff));
}

Color faint(Color c) {
  c.a = c.a * 2.0f / 3.0f;
  return c;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_name_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Returns 0 when `at` is past the end or no name starts there, which callers take as "no name".
// For "</g>" with `at` 2 the result is 1.
std::size_t name_length(std::string_view s, std::size_t at) {
  if (at >= s.size() || !is_name_start(s[at])) return 0;
  std::size_t end = at + 1;
  while (end < s.size() && is_name_char(s[end])) ++end;
  return end - at;
}

// Builds the column-to-colour mapping; a later write to a column replaces an earlier one.
class Painter {
public:
  void put(std::size_t column, Color c) { _spans[static_cast<int>(column)] = c; }
  // The map iterates by ascending column, so the spans come out sorted whatever the order of the
  // writes.
  std::vector<ColorSpan> spans() const {
    std::vector<ColorSpan> out;
    out.reserve(_spans.size());
    for (const auto& [column, color] : _spans) out.push_back({column, color});
    return out;
  }

private:
  std::map<int, Color> _spans;
};

}  // namespace

HighlighterColors HighlighterColors::defaults() {
  // The values are matched to the struct's fields by position: symbol, element, attribute, string,
  // comment, text, cdata, error. Reordering the fields would silently swap colours.
  return {hex(0xabc9ffff), hex(0xff8cccff), hex(0xbce0ffff), hex(0xa1ffe0ff),
          hex(0xcdcfd280), hex(0xcdcfeaac), hex(0xffeda1ac), hex(0xff5555ff)};
}

SVGHighlighter::SVGHighlighter(const HighlighterColors& c)
    : symbol_color(c.symbol),
      string_color(c.string),
      comment_color(c.comment),
      text_color(c.text),
      cdata_color(c.cdata),
      error_color(c.error) {
  // Goes through the setters so that the fainter colours for unrecognised names are filled in too.
  set_element_color(c.element);
  set_attribute_color(c.attribute);
}

void SVGHighlighter::set_element_color(Color c) {
  element_color = c;
  unrecognized_element_color = faint(c);
}

void SVGHighlighter::set_attribute_color(Color c) {
  attribute_color = c;
  unrecognized_attribute_color = faint(c);
}

Color SVGHighlighter::get_element_color(std::string_view tag) const {
  return DB::is_element_recognized(tag) ? element_color : unrecognized_element_color;
}

Color SVGHighlighter::get_attribute_color(std::string_view tag, std::string_view attribute) const {
  return DB::is_attribute_recognized(tag, attribute) ? attribute_color : unrecognized_attribute_color;
}

std::vector<ColorSpan> SVGHighlighter::highlight_line(std::string_view line) const {
  // One ASCII byte per code point; invalid bytes count one column each.
  std::string ascii;
  ascii.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      ascii += static_cast<char>(b);
      ++i;
      continue;
    }
    // The lead byte tells the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte such as 0xA9 matches none of the patterns and counts as one.
    std::size_t len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // Only continuation bytes that are really there are consumed, so a cut-off sequence cannot
    // swallow the '<' after it and shift the markup.
    std::size_t n = 1;
    while (n < len && i + n < line.size() && (static_cast<unsigned char>(line[i + n]) >> 6) == 2) ++n;
    // A letter stands in because it is valid inside a name; a non-ASCII character therefore
    // doesn't end the name it is in.
    ascii += 'a';
    i += n;
  }
  return _highlight_ascii(ascii);
}

std::vector<ColorSpan> SVGHighlighter::highlight_line_utf16(std::u16string_view line) const {
  // Written in place, so that a long line converts in one tight pass.
  std::string ascii(line.size(), '\0');
  // A surrogate pair becomes "aa", two columns, so the character after it keeps its UTF-16 index.
  for (std::size_t i = 0; i < line.size(); ++i) ascii[i] = line[i] < 0x80 ? static_cast<char>(line[i]) : 'a';
  return _highlight_ascii(ascii);
}

std::vector<ColorSpan> SVGHighlighter::_highlight_ascii(std::string_view s) const {
  Painter paint;
  if (s.empty()) return {};

  enum class Scan { TAG_ENDED, LINE_DONE };
  // The attribute part of a start tag from `pos`; on TAG_ENDED, `pos` is past the tag.
  auto scan_tag = [&](std::string_view tag, std::size_t& pos) {
    enum class State { AFTER, IN_NAME, EXPECT_EQUALS, EXPECT_VALUE };
    State state = State::AFTER;
    // True once whitespace has followed the tag name or the last value. An attribute may start
    // only then: in `<g id="a"x="b">` the x is an error.
    bool separated = false;
    std::size_t name_start = 0;
    // The colour depends on the whole name, so it is painted back at the name's first column once
    // its end is known.
    auto paint_name = [&](std::size_t end) {
      paint.put(name_start, get_attribute_color(tag, s.substr(name_start, end - name_start)));
    };
    for (std::size_t i = pos; i < s.size(); ++i) {
      const char c = s[i];
      switch (state) {
        case State::AFTER:
          if (is_space(c)) {
            separated = true;
          } else if (c == '>' || (c == '/' && i + 1 < s.size() && s[i + 1] == '>')) {
            // One span covers both characters of "/>". For "<g/>" it starts at column 2 and `pos`
            // becomes 4.
            paint.put(i, symbol_color);
            pos = i + (c == '>' ? 1 : 2);
            return Scan::TAG_ENDED;
          } else if (!separated) {
            // Scanning stops at an error, so the error colour holds to the end of the line.
            paint.put(i, error_color);
            return Scan::LINE_DONE;
          } else {
            name_start = i;
            separated = false;
            state = State::IN_NAME;
          }
          break;
        case State::IN_NAME:
          if (is_space(c)) {
            paint_name(i);
            state = State::EXPECT_EQUALS;
          } else if (c == '/' || c == '>') {
            paint_name(i);
            paint.put(i, error_color);
            return Scan::LINE_DONE;
          } else if (c == '=') {
            paint_name(i);
            paint.put(i, symbol_color);
            state = State::EXPECT_VALUE;
          }
          break;
        case State::EXPECT_EQUALS:
          if (c == '=') {
            paint.put(i, symbol_color);
            state = State::EXPECT_VALUE;
          } else if (!is_space(c)) {
            paint.put(i, error_color);
            return Scan::LINE_DONE;
          }
          break;
        case State::EXPECT_VALUE:
          if (c == '"' || c == '\'') {
            paint.put(i, string_color);
            std::size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos) return Scan::LINE_DONE;  // the string runs on
            // Jumps to the matching quote, so a '>' or the other kind of quote inside the value is
            // plain string. The loop's increment then steps past the quote.
            i = close;
            separated = false;
            state = State::AFTER;
          } else if (!is_space(c)) {
            paint.put(i, error_color);
            return Scan::LINE_DONE;
          }
          break;
      }
    }
    // The line ended inside a name; what is typed so far is looked up as it stands.
    if (state == State::IN_NAME) paint_name(s.size());
    return Scan::LINE_DONE;
  };

  // A start tag at p whose name has length len: symbol, name, attributes.
  auto start_tag = [&](std::size_t p, std::size_t len, std::size_t& pos) {
    paint.put(p, symbol_color);
    if (len == 0) {
      if (p + 1 < s.size()) paint.put(p + 1, error_color);
      return Scan::LINE_DONE;
    }
    std::string_view tag = s.substr(p + 1, len);
    paint.put(p + 1, get_element_color(tag));
    pos = p + 1 + len;
    return scan_tag(tag, pos);
  };

  std::size_t pos = 0;
  while (pos < s.size()) {
    XMLReader reader(s.substr(pos));
    while (reader.read()) {
      // The reader sees only the tail from `pos`, so its offsets are shifted back to columns of
      // the whole line.
      const std::size_t o = pos + reader.offset();
      switch (reader.kind()) {
        case XMLReader::NodeKind::ELEMENT_START: {
          std::size_t p = s.find('<', o);
          std::size_t after = 0;
          // `after` is not used here, since the reader moves past the tag by itself.
          if (start_tag(p, reader.name().size(), after) == Scan::LINE_DONE) return paint.spans();
          break;
        }
        case XMLReader::NodeKind::ELEMENT_END: {
          std::size_t p = s.find('<', o);
          paint.put(p, symbol_color);
          paint.put(p + 2, get_element_color(reader.name()));
          // For "</svg>" at column 0 the three writes land on 0, 2 and 5.
          paint.put(p + 2 + reader.name().size(), symbol_color);
          break;
        }
        case XMLReader::NodeKind::TEXT: paint.put(o, text_color); break;
        case XMLReader::NodeKind::CDATA: paint.put(o, cdata_color); break;
        default: paint.put(o, comment_color); break;
      }
    }
    if (reader.is_at_end() || !reader.is_malformed()) break;

    // The reader stopped at markup it cannot read (the line breaks off inside a tag, or the
    // tag is malformed): colour it as far as it goes, then read on after it.
    const std::size_t p = pos + reader.offset();
    if (p >= s.size() || s[p] != '<') break;
    std::string_view rest = s.substr(p);
    // CDATA also begins with "<!", so it has to be excluded here to reach its own branch.
    if (rest.starts_with("<!--") || rest.starts_with("<?") || (rest.starts_with("<!") && !rest.starts_with("<![CDATA["))) {
      paint.put(p, comment_color);
      break;
    }
    if (rest.starts_with("<![CDATA[")) {
      paint.put(p, cdata_color);
      break;
    }
    if (rest.starts_with("</")) {
      paint.put(p, symbol_color);
      std::size_t len = name_length(s, p + 2);
      if (len == 0) {
        if (p + 2 < s.size()) paint.put(p + 2, error_color);
        break;
      }
      paint.put(p + 2, get_element_color(s.substr(p + 2, len)));
      std::size_t q = p + 2 + len;
      while (q < s.size() && is_space(s[q])) ++q;
      // In "</g x>" q skips the space and stops at column 4, where x is painted as an error. If
      // the line ends first, nothing more is painted.
      if (q < s.size()) paint.put(q, s[q] == '>' ? symbol_color : error_color);
      break;
    }
    std::size_t next = 0;
    if (start_tag(p, name_length(s, p + 1), next) == Scan::LINE_DONE) break;
    // `next` lies beyond the closed tag, so each round of the outer loop makes progress.
    pos = next;
  }
  return paint.spans();
}

}  // namespace skivra
