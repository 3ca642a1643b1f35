/*
 * Matches a file name against a Windows-style pattern, ignoring case, by scanning forward and
 * retrying from the last "*" on a mismatch. When that fails, a pattern ending in ".fla" gets a
 * second try against a ".flac" name with its final "c" dropped.
 */
#include "wildcard.h"

#include "codepage.h"

namespace bw::platform {
namespace {

bool sameChar(QChar a, QChar b) { return a == b || a.toLower() == b.toLower(); }

// Iterative glob with backtracking to the last "*".
bool glob(QStringView p, QStringView s) {
  qsizetype pi = 0, si = 0, star = -1, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && sameChar(p[pi], s[si])))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == u'*') {
      star = pi++;
      mark = si;
    } else if (star >= 0) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'*') ++pi;
  return pi == p.size();
}

}  // namespace

bool wildcardMatch(QStringView pattern, QStringView name) {
  if (pattern == u"*.*" || pattern == u"*") return true;
  if (glob(pattern, name)) return true;
  // Short-name effect: "x.fla" stands for a long name "x.flac".
  if (pattern.size() >= 4 && equalsIgnoreCase(pattern.right(4), u".fla") && name.size() >= 5 &&
      equalsIgnoreCase(name.right(5), u".flac"))
    return glob(pattern, name.left(name.size() - 1));
  return false;
}

}  // namespace bw::platform
