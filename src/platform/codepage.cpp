#include "codepage.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>

namespace bw::platform {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QChar ansiToChar(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return QChar(kHigh[byte - 0x80]);
  return QChar(char16_t(byte));
}

int charToAnsi(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

QString fromAnsi(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = ansiToChar(static_cast<unsigned char>(bytes[i]));
  return out;
}

std::optional<QByteArray> toAnsi(QStringView text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = charToAnsi(text[i]);
    if (b < 0) return std::nullopt;
    out[i] = static_cast<char>(b);
  }
  return out;
}

namespace {
inline char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
// One character folded: Latin-1 letters fold to lower case; the few
// Windows-1252 extras too.
inline char16_t folded(char16_t c) { return c < 0x80 ? asciiLower(c) : QChar(c).toLower().unicode(); }
}  // namespace

QString foldCase(QStringView text) {
  QString out(text.size(), Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  const char16_t* p = text.utf16();
  for (qsizetype i = 0; i < text.size(); ++i) d[i] = folded(p[i]);
  return out;
}

bool equalsIgnoreCase(QStringView a, QStringView b) noexcept {
  if (a.size() != b.size()) return false;
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  for (qsizetype i = 0; i < a.size(); ++i)
    if (x[i] != y[i] && folded(x[i]) != folded(y[i])) return false;
  return true;
}

size_t hashIgnoreCase(QStringView text, size_t seed) noexcept {
  // Folded in slices on the stack and hashed with Qt's own byte hash.
  constexpr qsizetype kSlice = 128;
  char16_t slice[kSlice];
  size_t h = seed ^ size_t(text.size());
  const char16_t* p = text.utf16();
  for (qsizetype at = 0; at < text.size(); at += kSlice) {
    const qsizetype n = std::min(kSlice, text.size() - at);
    for (qsizetype k = 0; k < n; ++k) slice[k] = folded(p[at + k]);
    h = qHashBits(slice, size_t(n) * sizeof(char16_t), h);
  }
  return h;
}

int compareIgnoreCase(QStringView a, QStringView b) noexcept {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  qsizetype i = 0;
  for (;;) {
    // Equal code units, four at a time.
    while (i + 4 <= n && std::memcmp(x + i, y + i, 4 * sizeof(char16_t)) == 0) i += 4;
    while (i < n && x[i] == y[i]) ++i;
    if (i == n) return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    const char16_t p = x[i], q = y[i];
    if ((p | q) >= 0x80) {
      // Past an equal prefix, Qt's comparison of the rest is the comparison
      // of the whole: it folds character by character, so the rest only has
      // to start with a whole character, never inside a surrogate pair.
      const qsizetype from = i > 0 && QChar::isHighSurrogate(x[i - 1]) ? i - 1 : i;
      return a.mid(from).compare(b.mid(from), Qt::CaseInsensitive);
    }
    const int d = int(asciiLower(p)) - int(asciiLower(q));
    if (d != 0) return d;
    ++i;
  }
}

bool endsWithIgnoreCase(QStringView text, QStringView suffix) noexcept {
  return text.size() >= suffix.size() && compareIgnoreCase(text.right(suffix.size()), suffix) == 0;
}

bool containsIgnoreCase(QStringView text, QStringView needle) noexcept {
  for (QChar c : text)
    if (c.unicode() >= 0x80) return text.contains(needle, Qt::CaseInsensitive);
  for (QChar c : needle)
    if (c.unicode() >= 0x80) return text.contains(needle, Qt::CaseInsensitive);
  if (needle.isEmpty()) return true;
  const char16_t first = asciiLower(needle[0].unicode());
  for (qsizetype i = 0; i + needle.size() <= text.size(); ++i) {
    if (asciiLower(text[i].unicode()) != first) continue;
    qsizetype k = 1;
    while (k < needle.size() && asciiLower(text[i + k].unicode()) == asciiLower(needle[k].unicode())) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

}  // namespace bw::platform
