/*
 * Finds the first MPEG audio frame header after any ID3v2 tag and looks up its bit-rate index in
 * kRates. id3v2Size() gives the offset to start from, and scan() walks byte by byte to the first
 * header whose fields are all valid.
 */
#include "mp3frame.h"

#include <QFile>
#include <array>

namespace bw::audio {

namespace {

// Tables by MPEG version (1, or 2 and 2.5) and layer (I, II, III); index 1 to 14.
constexpr std::array<std::array<int, 15>, 5> kRates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layers II, III
}};

qint64 id3v2Size(const QByteArray& b) {
  if (b.size() < 10 || !b.startsWith("ID3")) return 0;
  qint64 size = 0;
  for (int i = 6; i < 10; ++i) {
    const auto c = quint8(b[i]);
    if (c & 0x80) return 0;
    // The tag size is a syncsafe integer with seven bits per byte, so bytes 00 00 02 01 give 2·128
    // + 1 = 257, or 267 with the ten-byte header.
    size = (size << 7) | c;
  }
  const bool footer = quint8(b[5]) & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

std::optional<int> scan(const QByteArray& b, qint64 from) {
  for (qint64 i = from; i + 3 < b.size(); ++i) {
    if (quint8(b[i]) != 0xFF) continue;
    const quint8 h1 = quint8(b[i + 1]), h2 = quint8(b[i + 2]);
    if ((h1 & 0xE0) != 0xE0) continue;
    const int version = (h1 >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (h1 >> 1) & 3;    // 3: I, 2: II, 1: III
    const int index = (h2 >> 4) & 15;
    // Skips reserved values: version 1, layer 0, bit-rate indexes 0 and 15, and sampling-rate
    // field 3.
    if (version == 1 || layer == 0 || index == 0 || index == 15 || ((h2 >> 2) & 3) == 3) continue;
    // For h1 0xFB and h2 0x90 the version is 3 and the layer 1, so the table is 3 − 1 = 2 (MPEG-1
    // layer III), and index 9 gives 128.
    const int table = version == 3 ? 3 - layer : (layer == 3 ? 3 : 4);
    return kRates[table][index];
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> firstFrameBitRate(const QByteArray& bytes) { return scan(bytes, id3v2Size(bytes)); }

std::optional<int> firstFrameBitRateOfFile(const QString& hostPath) {
  QFile f(hostPath);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray head = f.read(10);
  const qint64 skip = id3v2Size(head);
  if (!f.seek(skip)) return std::nullopt;
  return scan(f.read(64 * 1024), 0);
}

}  // namespace bw::audio
