/*
 * Lays out a project from the builder's fields and derives the scan positions that the reader
 * should find in it.
 */
#include "vipbuilder.h"

namespace bw::test {

VipBuilder& VipBuilder::bytes(const QByteArray& piece) {
  region.append(piece);
  return *this;
}

VipBuilder& VipBuilder::path(const QByteArray& windowsPath) {
  region.append(windowsPath + QByteArray(1, '\0'));
  return *this;
}

QByteArray VipBuilder::build() const {
  QByteArray out(96, filler);
  out += ownPath;
  out += '\0';
  for (const QByteArray& piece : region) out += piece;
  if (marker) {
    // Written little-endian and counting "mdrl" plus the tail: the default 4-byte tail gives 08 00
    // 00 00.
    const quint32 size = quint32(4 + tail.size());
    out += "LIST";
    for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xFF);
    out += "mdrl";
  }
  out += tail;
  return out;
}

// With the default 16-byte own path: 96 + 16 + 1 + 1 = 114.
qint32 VipBuilder::scanStart() const { return qint32(96 + ownPath.size() + 1 + 1); }

qint32 VipBuilder::scanEnd() const {
  if (!marker) return 0;
  qsizetype regionSize = 0;
  for (const QByteArray& piece : region) regionSize += piece.size();
  return qint32(scanStart() + regionSize - 5);
}

}  // namespace bw::test
