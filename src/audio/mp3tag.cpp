/*
 * Reads the 128-byte ID3v1 block at the end of a file and splits it into fixed fields at offsets
 * 3, 33, 63, 93 and 97, each turned into blank-padded text.
 */
#include "mp3tag.h"

#include "platform/codepage.h"
#include "platform/fileops.h"

namespace bw::audio {

namespace {

QString field(QByteArrayView bytes, qsizetype length) {
  const qsizetype nul = bytes.indexOf('\0');
  QString text = platform::fromAnsi(nul < 0 ? bytes : bytes.first(nul));
  // Pads with blanks to the field's length and, since truncate is set, cuts anything longer; the
  // 29-byte comment therefore comes out as 30 characters.
  return text.leftJustified(length, u' ', true);
}

}  // namespace

Mp3TagInfo GetMp3TagInfo(const QString& file, bool* tooShort) {
  if (tooShort) *tooShort = false;
  if (!platform::normalFileExists(file)) return {};
  const auto failed = [tooShort] {
    if (tooShort) *tooShort = true;
    return Mp3TagInfo{};
  };
  auto f = platform::openForRead(file);
  if (!f) return failed();
  const qint64 length = f->size();
  // A missing file has already returned a plain new record without setting tooShort, and a block
  // not starting with TAG does the same below.
  if (length <= 256) return failed();
  if (!f->seek(length - 128)) return failed();
  const QByteArray tag = f->read(128);
  if (tag.size() != 128) return failed();
  if (!tag.startsWith("TAG")) return {};
  const QByteArrayView t(tag);
  Mp3TagInfo info;
  info.Title = field(t.sliced(3, 30), 30);
  info.Artist = field(t.sliced(33, 30), 30);
  info.Album = field(t.sliced(63, 30), 30);
  info.Year = field(t.sliced(93, 4), 4);
  info.Comment = field(t.sliced(97, 29), 30);
  return info;
}

}  // namespace bw::audio
