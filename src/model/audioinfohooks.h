#pragma once
// The player's information on an MP3 or a WAV file, which reads the file's own
// tag or format. The audio code installs these; until it does, such a file
// shows no information. Reached through program.windows.get<AudioInfoHooks>().
#include <QString>
#include <functional>

namespace bw {

struct AudioInfoHooks {
  // `Player.InfoMp3`: the ID3v1 tag of the file at a Windows path.
  std::function<void(const QString& file)> InfoMp3;
  // `Player.InfoWav`: channels, rate and bits of the WAV file at a Windows path.
  std::function<void(const QString& file)> InfoWav;
};

}  // namespace bw
