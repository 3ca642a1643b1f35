#include "winpath.h"

#include "codepage.h"

namespace bw::platform {

bool isValidWindowsName(QStringView name) {
  if (name.isEmpty()) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F) return false;
    switch (u) {
      case u'\\': case u'/': case u':': case u'*': case u'?':
      case u'"': case u'<': case u'>': case u'|':
        return false;
      default:
        break;
    }
  }
  return true;
}

bool hasWindowsForm(QStringView name) {
  if (!isValidWindowsName(name)) return false;
  if (name.back() == u'.' || name.back() == u' ') return false;
  bool ascii = true;
  for (QChar c : name) ascii &= c.unicode() < 0x80;
  if (ascii) return true;
  // The code page has no combining marks, so a decomposed name fails here too.
  return toAnsi(name).has_value();
}

std::optional<ParsedWindowsPath> parseWindowsPath(QStringView path) {
  if (path.size() < 2 || path[1] != u':') return std::nullopt;
  const QChar letter = path[0].toUpper();
  if (letter < u'A' || letter > u'Z') return std::nullopt;
  for (QChar c : path)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return std::nullopt;

  ParsedWindowsPath out;
  out.drive = letter;
  QStringView rest = path.mid(2);
  if (!rest.isEmpty() && rest[0] != u'\\' && rest[0] != u'/') return std::nullopt;  // "C:foo"
  out.trailingSeparator = !rest.isEmpty() && (rest.back() == u'\\' || rest.back() == u'/');
  qsizetype start = 0;
  for (qsizetype i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] != u'\\' && rest[i] != u'/') continue;
    QStringView comp = rest.mid(start, i - start);
    start = i + 1;
    if (comp.isEmpty() || comp == u".") continue;
    if (comp == u"..") {
      if (!out.components.isEmpty()) out.components.removeLast();
      continue;
    }
    // Windows drops the trailing dots and blanks of a component ("windows."
    // names "windows"); a component of dots and blanks alone names nothing
    // more. Other names are kept as given; what no Windows name can hold is refused.
    while (!comp.isEmpty() && (comp.back() == u'.' || comp.back() == u' ')) comp.chop(1);
    if (comp.isEmpty()) continue;
    if (!isValidWindowsName(comp)) return std::nullopt;
    out.components.append(comp.toString());
  }
  return out;
}

QString joinWindowsPath(QChar drive, const QStringList& components) {
  QString s = QString(drive) + QStringLiteral(":\\");
  s += components.join(u'\\');
  return s;
}

}  // namespace bw::platform
