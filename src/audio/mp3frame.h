#pragma once
// The bit rate of an MP3 file from its first frame header.
#include <QByteArray>
#include <QString>
#include <optional>

namespace bw::audio {

// Kilobits per second of the first MPEG audio frame in `bytes` (the start of a
// file), after an ID3v2 tag when there is one; nullopt when no valid frame
// header is found. The program reads files through the function below; this
// one, over bytes in memory, lets tests check the headers and tables.
std::optional<int> firstFrameBitRate(const QByteArray& bytes);

// The same for the file at a host path (only its first 64 KiB after the tag are read).
std::optional<int> firstFrameBitRateOfFile(const QString& hostPath);

}  // namespace bw::audio
