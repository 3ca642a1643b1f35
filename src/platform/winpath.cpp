#include "winpath.h"

#include "codepage.h"

namespace bw::platform {

namespace {

// A character no Windows name may hold, the separators aside.
bool forbiddenInName(char16_t u) {
  if (u < 0x20 || u == 0x7F) return true;
  switch (u) {
    case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool isValidWindowsName(QStringView name) {
  if (name.isEmpty()) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'/' || forbiddenInName(u)) return false;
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

bool isWindowsPath(QStringView path) {
  if (path.size() < 2 || path[1] != u':') return false;
  const QChar letter = path[0].toUpper();
  if (letter < u'A' || letter > u'Z') return false;
  if (path.size() > 2 && path[2] != u'\\' && path[2] != u'/') return false;  // "C:foo"
  // Past the drive, every character is a separator or one a name may hold.
  for (qsizetype i = 2; i < path.size(); ++i)
    if (forbiddenInName(path[i].unicode())) return false;
  return true;
}

std::optional<ParsedWindowsPath> parseWindowsPath(QStringView path) {
  if (!isWindowsPath(path)) return std::nullopt;
  ParsedWindowsPath out;
  out.drive = path[0].toUpper();
  QStringView rest = path.mid(2);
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
    // more. Other names are kept as given (isWindowsPath refused what no
    // Windows name can hold).
    while (!comp.isEmpty() && (comp.back() == u'.' || comp.back() == u' ')) comp.chop(1);
    if (comp.isEmpty()) continue;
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
