#include "canvas/svg_syntax_highlighter.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <utility>

#include "gui/theme/style_box_painter.h"

namespace skivra {

SvgSyntaxHighlighter::SvgSyntaxHighlighter(QTextDocument* document, std::unique_ptr<SVGHighlighter> colouring)
    : QObject(nullptr),
      _document(document),
      _colouring(colouring ? std::move(colouring) : std::make_unique<SVGHighlighter>()) {
  if (!document) return;
  connect(document, &QTextDocument::contentsChange, this,
          [this](int from, int removed, int added) { _on_contents_change(from, removed, added); });
  _colour_all();
}

void SvgSyntaxHighlighter::set_colouring(std::unique_ptr<SVGHighlighter> colouring) {
  if (!colouring) return;
  _colouring = std::move(colouring);
  _colour_all();
}

QList<QTextLayout::FormatRange> SvgSyntaxHighlighter::line_ranges(const SVGHighlighter& colouring, QStringView line) {
  QList<QTextLayout::FormatRange> ranges;
  if (line.isEmpty()) return ranges;
  const std::u16string_view text(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<std::size_t>(line.size()));
  const std::vector<ColorSpan> spans = colouring.highlight_line_utf16(text);
  const int size = static_cast<int>(line.size());
  QColor last;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int from = spans[i].column;
    const int to = std::min(i + 1 < spans.size() ? spans[i + 1].column : size, size);
    if (to <= from || from < 0) continue;
    const QColor color = StyleBoxPainter::to_qcolor(spans[i].color);
    if (!ranges.isEmpty() && ranges.back().start + ranges.back().length == from && color == last) {
      // A run of the colour before it goes on.
      ranges.back().length = to - ranges.back().start;
      continue;
    }
    QTextLayout::FormatRange range;
    range.start = from;
    range.length = to - from;
    range.format.setForeground(color);
    ranges.push_back(std::move(range));
    last = color;
  }
  return ranges;
}

void SvgSyntaxHighlighter::_on_contents_change(int from, int removed, int added) {
  if (_colouring_now || !_document) return;
  // A removal may join the line after the change to the one it ends in.
  _colouring_now = true;
  _colour_lines(from, from + added + (removed > 0 ? 1 : 0));
  _colouring_now = false;
}

void SvgSyntaxHighlighter::_colour_lines(int from, int to) {
  QTextBlock block = _document->findBlock(from);
  if (!block.isValid()) return;
  const QTextBlock last = _document->findBlock(to);
  const int end = last.isValid() ? last.position() + last.length() : _document->characterCount();
  for (; block.isValid() && block.position() < end; block = block.next()) _colour_line(block);
}

void SvgSyntaxHighlighter::_colour_line(const QTextBlock& block) {
  ++_coloured_lines;
  QTextLayout* layout = block.layout();
  if (!layout) return;
  QList<QTextLayout::FormatRange> ranges = line_ranges(*_colouring, block.text());
  // Text being composed by an input method shows inside the line with formats of its own:
  // those stay, and the colours after it move past it.
  const int preedit_at = layout->preeditAreaPosition();
  const int preedit_length = static_cast<int>(layout->preeditAreaText().size());
  if (preedit_length > 0) {
    for (QTextLayout::FormatRange& range : ranges) {
      if (range.start >= preedit_at)
        range.start += preedit_length;
      else if (range.start + range.length >= preedit_at)
        range.length += preedit_length;
    }
    QList<QTextLayout::FormatRange> kept;
    for (const QTextLayout::FormatRange& range : layout->formats())
      if (range.start >= preedit_at && range.start + range.length <= preedit_at + preedit_length) kept.push_back(range);
    ranges = kept + ranges;
  }
  if (ranges != layout->formats()) layout->setFormats(ranges);
  // Marked with its line end, the whole line is laid out again when it is next shown or
  // measured, not at once: a long line far from the view costs nothing per edit.
  _document->markContentsDirty(block.position(), block.length());
}

void SvgSyntaxHighlighter::_colour_all() {
  if (!_document || _document->isEmpty()) return;
  // One change of the layout for all lines.
  _colouring_now = true;
  QTextCursor cursor(_document);
  cursor.beginEditBlock();
  _colour_lines(0, _document->characterCount());
  cursor.endEditBlock();
  _colouring_now = false;
}

}  // namespace skivra
