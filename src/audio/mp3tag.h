#pragma once
// The ID3v1 tag at the end of an MP3 file.
#include <QString>

namespace bw::audio {

// Five fixed-length fields in tag order. A new record holds NUL characters;
// fields taken from a tag are padded with blanks.
struct Mp3TagInfo {
  QString Title = QString(30, QChar(0));
  QString Artist = QString(30, QChar(0));
  QString Album = QString(30, QChar(0));
  QString Year = QString(4, QChar(0));
  QString Comment = QString(30, QChar(0));
};

// Reads the tag of the file at a Windows path. A file that does not exist or
// whose last 128 bytes do not begin with "TAG" gives a new record. Fields are
// Windows-1252 text cut at their first NUL; the comment keeps 29 characters,
// so an ID3v1.1 track number never shows. `tooShort` is set (and a new record
// returned) for an existing file of 256 bytes or less, or one that cannot be read.
Mp3TagInfo GetMp3TagInfo(const QString& file, bool* tooShort = nullptr);

}  // namespace bw::audio
