/*
 * Compares SvgSyntaxHighlighter with a plain QSyntaxHighlighter that uses the same line colouring.
 * A pair of documents holds the same text, receives the same edits and is compared line by line
 * through the formats kept in each block's layout. The tests cover the first colouring of the
 * fixture drawings, random edits to them, and the number of lines an edit recolours.
 */
#include "canvas/svg_syntax_highlighter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <random>
#include <string>

#include "gui/theme/style_box_painter.h"

namespace skivra {
namespace {

// The toolkit's own way of colouring a document line by line, character by character, with
// the same line colouring: what the field must show.
class ReferenceHighlighter : public QSyntaxHighlighter {
public:
  explicit ReferenceHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

protected:
  // No block state is set, so the toolkit has no reason to carry a recolouring on to the following
  // lines.
  void highlightBlock(const QString& text) override {
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    const std::vector<ColorSpan> spans = _colouring.highlight_line_utf16(line);
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const int from = spans[i].column;
      // A span carries only its start, so it runs to the start of the next one, and the last to
      // the end of the line. Spans at 0 and 5 in a line of 12 units give 0 to 5 and 5 to 12.
      // Columns count UTF-16 units, as QString positions do.
      const int to = i + 1 < spans.size() ? spans[i + 1].column : static_cast<int>(text.size());
      if (to <= from) continue;
      QTextCharFormat format;
      format.setForeground(StyleBoxPainter::to_qcolor(spans[i].color));
      setFormat(from, to - from, format);
    }
  }

private:
  SVGHighlighter _colouring;
};

// One text in two documents, one coloured by the highlighter and one by the reference.
struct Pair {
  explicit Pair(const QString& text) {
    for (QTextDocument* d : {&ours, &theirs}) {
      d->setDocumentLayout(new QPlainTextDocumentLayout(d));
      d->setPlainText(text);
    }
    highlighter = std::make_unique<SvgSyntaxHighlighter>(&ours);
    reference = std::make_unique<ReferenceHighlighter>(&theirs);
    // QSyntaxHighlighter puts off its first colouring until the event loop runs, so it is forced
    // here. The other highlighter gets no such call and must have coloured its document by the
    // time the constructor returns.
    reference->rehighlight();
  }

  void edit(int at, int removed, const QString& inserted) {
    for (QTextDocument* d : {&ours, &theirs}) {
      QTextCursor cursor(d);
      cursor.setPosition(at);
      cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
      // Inserting replaces the selection, so an empty string with a selection is a plain deletion.
      cursor.insertText(inserted);
    }
  }

  // The first line whose colours differ, or -1.
  int first_difference() const {
    if (ours.blockCount() != theirs.blockCount()) return 0;
    QTextBlock a = ours.begin(), b = theirs.begin();
    // Start, length and format must all match: the same colours cut into different ranges count as
    // a difference. The equal block counts checked above keep b valid as long as a is.
    for (int line = 0; a.isValid(); a = a.next(), b = b.next(), ++line)
      if (a.layout()->formats() != b.layout()->formats()) return line;
    return -1;
  }

  // The documents are declared first so that they are destroyed last. The reference is a QObject
  // child of its document, and its unique_ptr must delete it before the document would do so too.
  QTextDocument ours, theirs;
  std::unique_ptr<SvgSyntaxHighlighter> highlighter;
  std::unique_ptr<ReferenceHighlighter> reference;
};

QStringList fixture_texts() {
  QStringList texts;
  QDir dir(QStringLiteral(SKIVRA_FIXTURES "/svg"));
  for (const QString& name : dir.entryList({"*.svg"}, QDir::Files)) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(file.readAll());
  }
  return texts;
}

TEST(SvgSyntaxHighlighter, ColoursEveryLineAsTheToolkitsLineByLineColouring) {
  const QStringList texts = fixture_texts();
  ASSERT_FALSE(texts.isEmpty());
  for (const QString& text : texts) {
    Pair pair(text);
    EXPECT_EQ(pair.first_difference(), -1) << text.left(80).toStdString();
  }
  // Runs of one colour are one range: a long attribute value is one range however long.
  const QString line = "<path d=\"" + QString("M0 0 ").repeated(2000) + "\" fill=\"red\"/>";
  // The value is 10000 characters long, so a range for each number in it would give thousands.
  const auto ranges = SvgSyntaxHighlighter::line_ranges(SVGHighlighter(), line);
  EXPECT_LE(ranges.size(), 10);
  Pair long_line(line);
  EXPECT_EQ(long_line.first_difference(), -1);
}

TEST(SvgSyntaxHighlighter, EditsLeaveTheColoursAWholeColouringGives) {
  // Random edits of real drawings with pieces that open and close tags, strings, comments
  // and lines, as typing and document updates make them.
  const QStringList pieces{"<",  ">",   "\"", "'",      "\n",    "/>", "<!--", "-->", " ",
                           "x=", "g",   "é",  "\xF0\x9F\x98\x80", "",   "<![CDATA[", "]]>"};
  // The fixed seed repeats the same edits on each run, so a reported step can be reproduced.
  std::mt19937 random(19);
  for (const QString& text : fixture_texts()) {
    Pair pair(text);
    for (int step = 0; step < 60; ++step) {
      // characterCount includes the final block separator; without it, size is the last valid
      // cursor position, and an edit there appends. With size 10 and at 8, at most 2 characters
      // are removed.
      const int size = pair.ours.characterCount() - 1;
      const int at = static_cast<int>(random() % static_cast<unsigned>(size + 1));
      const int removed = std::min(static_cast<int>(random() % 6), size - at);
      const QString inserted = pieces[static_cast<int>(random() % pieces.size())];
      // Never split a surrogate pair.
      QTextCursor probe(&pair.ours);
      probe.setPosition(at);
      probe.setPosition(at + removed, QTextCursor::KeepAnchor);
      if (probe.selectionStart() != at || probe.selectionEnd() != at + removed) continue;
      pair.edit(at, removed, inserted);
      ASSERT_EQ(pair.ours.toPlainText(), pair.theirs.toPlainText());
      ASSERT_EQ(pair.first_difference(), -1) << "after step " << step << " of " << text.left(60).toStdString();
    }
  }
}

TEST(SvgSyntaxHighlighter, AnEditRecoloursOnlyTheLinesItTouches) {
  QString text;
  for (int i = 0; i < 200; ++i) text += "<rect x=\"" + QString::number(i) + "\"/>\n";
  Pair pair(text);
  // The counter is cumulative, so the first colouring is taken off as a baseline.
  const long long before = pair.highlighter->coloured_lines();
  // The text before the number is 9 characters long, so this is the first digit of 100 in the line
  // numbered 100, and the first edit turns it into 7700.
  const int at = pair.ours.findBlockByNumber(100).position() + 9;
  pair.edit(at, 1, "77");
  EXPECT_EQ(pair.highlighter->coloured_lines() - before, 1);
  // This splits the line in two, and both halves are recoloured: 1 + 2 = 3.
  pair.edit(at, 0, "\"/>\n<circle r=\"");
  EXPECT_EQ(pair.highlighter->coloured_lines() - before, 3);
  EXPECT_EQ(pair.first_difference(), -1);
  // A new colouring recolours every line.
  pair.highlighter->set_colouring(std::make_unique<SVGHighlighter>());
  EXPECT_EQ(pair.highlighter->coloured_lines() - before, 3 + pair.ours.blockCount());
}

}  // namespace
}  // namespace skivra
