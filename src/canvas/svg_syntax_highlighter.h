#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTextLayout>

#include <memory>

#include "editor/svg_highlighter.h"

class QTextBlock;
class QTextDocument;

namespace skivra {

// Puts the line colouring of SVG text on a text document: each line's colours are set on its
// layout as a few ranges, one per run of a colour. An edit recolours only the lines it touched,
// and a line whose ranges come out as they were is left alone; lines carry no state into the
// next.
class SvgSyntaxHighlighter : public QObject {
public:
  // Colours the document at once and every later edit of it.
  explicit SvgSyntaxHighlighter(QTextDocument* document, std::unique_ptr<SVGHighlighter> colouring = nullptr);

  // Takes a new colouring and recolours the whole document.
  void set_colouring(std::unique_ptr<SVGHighlighter> colouring);
  const SVGHighlighter& colouring() const { return *_colouring; }
  // Lines coloured since it was made (a count for tests and measurements).
  long long coloured_lines() const { return _coloured_lines; }

  // The ranges of one line's colours, in order, runs of one colour merged.
  static QList<QTextLayout::FormatRange> line_ranges(const SVGHighlighter& colouring, QStringView line);

private:
  void _on_contents_change(int from, int removed, int added);
  // Colours the lines from the one holding `from` to the one holding `to`.
  void _colour_lines(int from, int to);
  void _colour_line(const QTextBlock& block);
  void _colour_all();

  QPointer<QTextDocument> _document;
  std::unique_ptr<SVGHighlighter> _colouring;
  long long _coloured_lines = 0;
  // Setting a line's colours reports a change of its contents: not an edit to colour again.
  bool _colouring_now = false;
};

}  // namespace skivra
