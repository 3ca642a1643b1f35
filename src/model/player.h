#pragma once
// The audio windows' procedures that touch only the program's state: the
// player's transport (`Control_Click`), volume (`Vol`), clock and title
// marquee, its buttons and keys, the audio information, the media and
// information windows' docking, and the main window's `VuMe` and `InfoAudio`.
// Every window that plays audio goes through these.
#include "infofilemodel.h"
#include "listaszoommodel.h"
#include "playermodel.h"
#include "program.h"
#include "samodel.h"
#include "zoommodel.h"

namespace bw {

// Installs the load side effects of the player, media and information windows.
void installAudioWindows(Program& program);

// The one media engine, on the media window (loading it when needed).
platform::MediaEngine& mediaEngine(Program& program);

// Key codes the audio windows' keys react to.
inline constexpr int kKeySpace = 32, kKeyEnd = 35, kKeyAdd = 107, kKeySubtract = 109;

namespace player {

// Where the media window docks, from the player's place (twips).
inline constexpr int kSaDockLeftTwips = 10;
inline constexpr int kSaDockTopTwips = -5100;

PlayerModel& window(Program& program);

void Form_Load(Program& program, PlayerModel& p);
// Docks the player to the main window (and the media and information windows to it).
void Form_DblClick(Program& program);
// After the user has dragged the player to a new place (already in the model).
void Form_Dragged(Program& program);
void Form_KeyDown(Program& program, int keyCode, int shift);

// 0 play, 1 pause, 2 stop; any other index and an empty URL do nothing.
void Control_Click(Program& program, int Index);
// Volume 0 to 90 to the engine and to every volume display.
void Vol(Program& program, qint32 Value);
QString volumeText(qint32 value);  // "-50 dB"

void SliderTime_Change(Program& program, int Value);
void SliderTime_MouseDown(Program& program, int button, int shift, double x, double y);
void SliderVol_Change(Program& program, int Value);

void TimerTime_Timer(Program& program);
// Keeps the transport on what the engine does, on every tick of the clock's
// timer whether the clock runs or not: a newly loaded file shows 00:00; a
// file the engine plays without a play command (a list click) shows as
// playing, with its clock; and when the engine no longer plays while the
// transport says it does (the file ended, the engine could not play it or it
// is missing, the media window that holds the engine was closed) every
// indicator shows the stop.
void FollowEngine(Program& program);
void SongTime(Program& program);
void TimerDisplay_Timer(Program& program);
// The clock's text for whole seconds: "00:07", "01:05", "125:07".
QString clockText(int seconds);
// "  >>>> name -- 00:10 <<<< " for the loaded media.
QString displayText(Program& program);

void Info_Click(Program& program);
void Open_Click(Program& program);
void PL_Click(Program& program);
void SAtoggle1_Click(Program& program);
void cmdMinimizar_Click(Program& program);
void Close_Click(Program& program);

}  // namespace player

namespace sa {
SAModel& window(Program& program);
void Form_Load(Program& program, SAModel& s);
void Form_DblClick(Program& program);
void Form_KeyDown(Program& program, int keyCode, int shift);
void cmdMinimizar_Click(Program& program);
// Unloads the window; the engine and what it plays end at once.
void Close_Click(Program& program);
}  // namespace sa

namespace infofile {
InfoFileModel& window(Program& program);
void Form_Load(Program& program, InfoFileModel& i);
void Form_DblClick(Program& program);
void cmdSalir_Click(Program& program);
}  // namespace infofile

// The main window's volume bar.
void VuMe(Program& program, int valor);
// "wav" and "mp3" information of the main window's current file `Buscado`
// (read by the audio code through `AudioInfoHooks`).
void InfoAudio(Program& program, const QString& t);
// The same for a given file.
void InfoAudioOf(Program& program, const QString& t, const QString& file);

}  // namespace bw
