/*
 * Reads a WAV file's format by seeking from chunk header to chunk header, starting after the
 * 12-byte RIFF header, until it reaches "fmt ", then decodes that chunk's little-endian fields.
 */
#include "wavformat.h"

#include "platform/fileops.h"

#include <QtEndian>

namespace bw::audio {

std::optional<WavFormat> readWavFormat(const QString& file) {
  auto f = platform::openForRead(file);
  if (!f) return std::nullopt;
  WavFormat format;
  const qint64 length = f->size();
  const QByteArray head = f->read(12);
  if (head.size() < 12) return format;
  const QByteArray riff = head.first(4);
  if ((riff != "RIFF" && riff != "RF64" && riff != "BW64") || head.sliced(8, 4) != "WAVE") return format;
  qint64 at = 12;
  while (at + 8 <= length) {
    if (!f->seek(at)) return format;
    const QByteArray header = f->read(8);
    if (header.size() < 8) return format;
    const quint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
    const qint64 body = at + 8;
    if (qint64(size) > length - body) return format;  // runs past the end
    if (header.first(4) == "fmt ") {
      // A chunk shorter than 16 bytes fills only the fields it fully covers; the rest stay 0.
      const QByteArray fmt = f->read(qint64(std::min<quint64>(size, 16)));
      if (fmt.size() >= 4) format.channels = qFromLittleEndian<qint16>(fmt.constData() + 2);
      if (fmt.size() >= 8) format.rate = qFromLittleEndian<qint32>(fmt.constData() + 4);
      if (fmt.size() >= 16) format.bits = qFromLittleEndian<qint16>(fmt.constData() + 14);
      return format;
    }
    // An odd-sized chunk carries one pad byte: a 5-byte chunk at 12 puts the next header at
    // 12+8+5+1=26.
    at = body + qint64(size) + qint64(size & 1);
  }
  return format;
}

}  // namespace bw::audio
