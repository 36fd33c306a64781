#pragma once
#include <QSyntaxHighlighter>

#include <memory>

#include "editor/svg_highlighter.h"

namespace skivra {

// Puts the line colouring of SVG text on a text document. The toolkit recolours only the
// lines an edit touched; lines carry no state into the next.
class SvgSyntaxHighlighter : public QSyntaxHighlighter {
public:
  explicit SvgSyntaxHighlighter(QTextDocument* document, std::unique_ptr<SVGHighlighter> colouring = nullptr);

  // Takes a new colouring and recolours the whole document.
  void set_colouring(std::unique_ptr<SVGHighlighter> colouring);
  const SVGHighlighter& colouring() const { return *_colouring; }
  // Lines coloured since it was made (a count for tests and measurements).
  long long coloured_lines() const { return _coloured_lines; }

protected:
  void highlightBlock(const QString& text) override;

private:
  std::unique_ptr<SVGHighlighter> _colouring;
  long long _coloured_lines = 0;
};

}  // namespace skivra
