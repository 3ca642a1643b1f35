/*
 * Adds and removes invisible break hints in paths. For example, "C:\a\b" becomes "C:", a joiner,
 * "\", a break, "a\", a break, "b"; a trailing backslash gets no break.
 */
#include "pathbreaks.h"

namespace bw::skin {

QString withPathBreaks(const QString& text) {
  if (!text.contains(u'\\')) return text;
  QString out;
  // The extra quarter is only a capacity guess for the added hints.
  out.reserve(text.size() + text.size() / 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    out += c;
    if (c == u':' && next == u'\\' && i > 0 && text[i - 1].isLetter())
      out += kWordJoiner;  // "C:" and its "\" stay together
    else if (c == u'\\' && !next.isNull() && !next.isSpace() && next != u'\\')
      out += kPathBreak;   // "\\server" keeps its two backslashes together
  }
  return out;
}

QString withoutPathBreaks(const QString& text) {
  QString out = text;
  out.remove(kPathBreak);
  out.remove(kWordJoiner);
  return out;
}

}  // namespace bw::skin
