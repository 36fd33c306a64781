#include "canvas/svg_syntax_highlighter.h"

#include <QTextCharFormat>

#include <string_view>

#include "gui/theme/style_box_painter.h"

namespace skivra {

SvgSyntaxHighlighter::SvgSyntaxHighlighter(QTextDocument* document, std::unique_ptr<SVGHighlighter> colouring)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)),
      _colouring(colouring ? std::move(colouring) : std::make_unique<SVGHighlighter>()) {
  // Attached only once the colouring exists: attaching colours the document at once.
  setDocument(document);
}

void SvgSyntaxHighlighter::set_colouring(std::unique_ptr<SVGHighlighter> colouring) {
  if (!colouring) return;
  _colouring = std::move(colouring);
  rehighlight();
}

void SvgSyntaxHighlighter::highlightBlock(const QString& text) {
  ++_coloured_lines;
  if (text.isEmpty()) return;
  const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  const std::vector<ColorSpan> spans = _colouring->highlight_line_utf16(line);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int from = spans[i].column;
    const int to = i + 1 < spans.size() ? spans[i + 1].column : static_cast<int>(text.size());
    if (to <= from) continue;
    QTextCharFormat format;
    format.setForeground(StyleBoxPainter::to_qcolor(spans[i].color));
    setFormat(from, to - from, format);
  }
}

}  // namespace skivra
