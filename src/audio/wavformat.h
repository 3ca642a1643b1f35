#pragma once
// Channels, sample rate and bits per sample of a WAV file.
#include <QString>
#include <optional>

namespace bw::audio {

struct WavFormat {
  qint16 channels = 0;
  qint32 rate = 0;
  qint16 bits = 0;
};

// Walks the chunks of a RIFF, RF64 or BW64 WAVE file (odd sizes padded) to its
// "fmt " chunk. Whatever cannot be found (no such chunk, a chunk size that runs
// past the end of the file, not a WAVE file) stays 0. nullopt when the file at
// the Windows path cannot be opened.
std::optional<WavFormat> readWavFormat(const QString& file);

}  // namespace bw::audio
