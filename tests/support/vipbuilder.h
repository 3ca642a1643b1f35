#pragma once
// Builds the bytes of synthetic ".vip" projects, laid out as the reader
// expects them:
//
//   96 filler bytes | own path | NUL | region pieces... | "LIST" | 4 size bytes | "mdrl" | tail
//
// Positions count from 1: the own path starts at 97, the scan start S is the
// byte after its NUL, and the scan end E lies 5 bytes before "LIST" (so the
// last four bytes of the region lie past E).
//
//   VipBuilder vip;
//   vip.path("C:\\Audio\\Voz.wav").bytes("\x01\x02");
//   sandbox.writeFile("C:\\Proy\\Tema.vip", vip.build());
#include <QByteArray>
#include <QList>

namespace bw::test {

class VipBuilder {
 public:
  // The recorded own path (Windows-1252 bytes).
  QByteArray ownPath = "C:\\Proy\\Tema.vip";
  // The region, piece after piece.
  QList<QByteArray> region;
  // Bytes after the end marker.
  QByteArray tail = QByteArray("\x10\x00\x00\x00", 4);
  // False: no end marker at all (the region is followed by the tail).
  bool marker = true;
  // The byte that fills positions 1 to 96.
  char filler = 0;

  // Adds bytes to the region as they stand.
  VipBuilder& bytes(const QByteArray& piece);
  // Adds a path followed by its NUL.
  VipBuilder& path(const QByteArray& windowsPath);

  QByteArray build() const;
  // S: position of the region's first byte.
  qint32 scanStart() const;
  // E: position of "LIST" - 5; 0 without a marker.
  qint32 scanEnd() const;
  // Position (from 1) of the region's byte at `offsetInRegion`.
  qint32 regionPosition(qsizetype offsetInRegion) const { return scanStart() + qint32(offsetInRegion); }
};

}  // namespace bw::test
