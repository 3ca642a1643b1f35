#pragma once
// The player's information texts on MP3 and WAV files, from the readers of
// their tags and formats: into the information window and the playlist's
// information box. The model asks for them through its `AudioInfoHooks`.
#include "model/program.h"

namespace bw {

namespace audio {
// Installs `InfoMp3` and `InfoWav` as the program's `AudioInfoHooks`.
void installPlayerInfo(Program& program);
}  // namespace audio

namespace player {
// The text of a tag field without its trailing blanks and NUL characters.
QString UnSpace(const QString& exp);
void InfoMp3(Program& program, const QString& file);
void InfoWav(Program& program, const QString& file);
}  // namespace player

}  // namespace bw
