#pragma once
// A plain reading of a project's bytes, one byte at a time, kept apart from
// the program's scanners so that the tests and the fuzz target can check
// them against it. Qt Core only.
#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <cstring>

namespace bw::test {

// The scan end: the first "LIST" at or after `fromOffset` with "mdrl" eight
// bytes on, all twelve bytes inside the data; its position - 5, or 0.
inline qint64 plainScanEnd(QByteArrayView data, qint64 fromOffset) {
  for (qint64 p = std::max<qint64>(fromOffset, 0); p + 11 < data.size(); ++p)
    if (std::memcmp(data.data() + p, "LIST", 4) == 0 && std::memcmp(data.data() + p + 8, "mdrl", 4) == 0)
      return std::max<qint64>(p + 1 - 5, 0);
  return 0;
}

// The pointer file's lines, position by position: a "\" whose byte before is
// ":" starts a path (line: the byte before the ":"); the first NUL after it,
// up to the scan end, ends it (line: the byte before the NUL).
inline QList<qint32> plainPointerLines(QByteArrayView data, qint64 finNombres) {
  QList<qint32> lines;
  const qint64 size = data.size();
  const auto at = [&](qint64 pos) -> char { return pos >= 1 && pos <= size ? data[pos - 1] : '\0'; };
  const qint64 fin = std::min(finNombres, size);
  qint64 p = 97;
  while (p < fin) {
    qint64 q = p;
    while (!(at(q) == '\\' && at(q - 1) == ':'))
      if (++q > fin) return lines;
    lines.append(qint32(q - 2));
    qint64 z = q + 1;
    while (z <= fin && at(z) != '\0') ++z;
    if (z > fin) return lines;
    lines.append(qint32(z - 1));
    p = z + 1;
  }
  return lines;
}

}  // namespace bw::test
