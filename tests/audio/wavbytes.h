#pragma once
// Small WAV and MP3 files built byte by byte for the readers' tests.
#include <QByteArray>
#include <QtEndian>

namespace bw::test {

inline QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
inline QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
inline QByteArray chunk(const QByteArray& id, const QByteArray& body, bool pad = true) {
  QByteArray c = id + le32(quint32(body.size())) + body;
  if (pad && body.size() % 2) c += '\0';
  return c;
}
// The body of a PCM "fmt " chunk.
inline QByteArray fmtBody(quint16 channels, quint32 rate, quint16 bits) {
  const quint16 align = quint16(channels * ((bits + 7) / 8));
  return le16(1) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}
// A WAVE file of the given chunks; the RIFF size is worked out.
inline QByteArray wave(const QByteArray& chunks, const QByteArray& riff = "RIFF") {
  return riff + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks;
}
// A 128-byte ID3v1 tag.
inline QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                        const QByteArray& year, const QByteArray& comment, char genre = 12) {
  auto field = [](QByteArray f, int n) {
    f.truncate(n);
    return f + QByteArray(n - f.size(), '\0');
  };
  return "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field(comment, 30) +
         QByteArray(1, genre);
}

}  // namespace bw::test
