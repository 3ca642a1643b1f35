#pragma once
// The lines a word-wrapped label shows, read from the label's own document
// when it has one (selectable text), or laid out as Qt paints a plain wrapped
// text: the label's font, its contents' width, breaks at word boundaries
// only, "\n" starting a new line.
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>

namespace bw::test {

struct WrappedLine {
  QString text;
  qreal width = 0;          // drawn width of the line
  bool afterNewline = false;  // starts a paragraph of its own
};

struct WrappedLines {
  qreal room = 0;  // the width the lines have
  std::vector<WrappedLine> lines;
};

inline WrappedLines wrappedLines(const QLabel& label) {
  WrappedLines out;
  if (const auto* doc = label.findChild<QTextDocument*>()) {
    out.room = doc->textWidth();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        out.lines.push_back({b.text().mid(line.textStart(), line.textLength()), line.naturalTextWidth(), i == 0});
      }
    }
    return out;
  }
  QString text = label.text();
  text.replace(u'\r', u' ');
  text.replace(u'\n', QChar::LineSeparator);
  out.room = label.contentsRect().width() - 2 * label.margin();
  QTextLayout layout(text, label.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(out.room);
    const QString shown = text.mid(line.textStart(), line.textLength());
    const bool afterNewline = line.textStart() == 0 || text[line.textStart() - 1] == QChar::LineSeparator;
    out.lines.push_back({shown, line.naturalTextWidth(), afterNewline});
  }
  layout.endLayout();
  return out;
}

// A text without the invisible break hints (zero-width spaces, word joiners),
// taken out here on their own, apart from the program's code that adds them.
inline QString withoutHints(QString text) {
  text.remove(QChar(0x200B));
  text.remove(QChar(0x2060));
  return text;
}

// A label showing `given`, a text with long paths, as it should: its text is
// `given` plus only invisible break hints (zero-width spaces, word joiners);
// every line fits the label and each wrapped line ends right after a "\" or
// at a blank, so no path is split inside a name or after a drive's ":".
inline void expectPathsBrokenAtBackslashes(const QLabel& label, const QString& given) {
  EXPECT_EQ(withoutHints(label.text()), given);
  const WrappedLines wrapped = wrappedLines(label);
  QStringList shown;
  for (const WrappedLine& l : wrapped.lines) shown << QStringLiteral("[%1] %2").arg(l.width).arg(l.text);
  SCOPED_TRACE(qPrintable(QStringLiteral("room %1:\n").arg(wrapped.room) + shown.join(u'\n')));
  for (size_t i = 0; i < wrapped.lines.size(); ++i) {
    EXPECT_LE(wrapped.lines[i].width, wrapped.room + 0.5) << "line " << i << " overflows";
    if (i == 0 || wrapped.lines[i].afterNewline) continue;
    const QString before = withoutHints(wrapped.lines[i - 1].text);
    ASSERT_FALSE(before.isEmpty());
    const QChar last = before.back();
    EXPECT_TRUE(last == u'\\' || last.isSpace()) << "line " << i - 1 << " ends inside a word";
    EXPECT_FALSE(before.endsWith(u':')) << "a drive split from its \\";
  }
}

}  // namespace bw::test
