#pragma once
// `Zoom`: the playlist window's procedures over its model. The window
// (zoomwindow.h) turns user actions into these calls and shows the model.
#include "model/program.h"

#include <QList>
#include <QUrl>
#include <functional>

namespace bw {
struct ZoomModel;

// What the playlist and the zoomed list ask of the main window and of the
// drive search. The application fills them; tests record them. A missing
// service does nothing (a search finds nothing).
struct ListWindowServices {
  // `Form1.SituarPlayer(visible)`: shows and docks, or hides, the player group.
  std::function<void(Program&, bool)> SituarPlayer;
  // `BuscarEnTodasUnidades(file, ListFilesZoom)`: looks for a missing file on
  // the ticked drives; true with the place in `Buscado`. It yields.
  std::function<bool(Program&, const QString&)> BuscarEnTodasUnidades;
  // `Form1.ListProyectos_Decode(Index)`: decodes project `Index` of the
  // project list into list 1. It yields.
  std::function<void(Program&, int)> ListProyectos_Decode;
};

namespace zoom {

namespace text {
inline constexpr QStringView kNoReproducible = u" >>> AVISO <<<   Este archivo no es reproducible";
}

// The window, loading it (hidden) on first use.
ZoomModel& window(Program& program);
void Form_Load(Program& program, ZoomModel& z);

// The model's part of the layout, run once after a resize has settled: the
// help box goes and the list's scroll extent is set (not while minimised);
// the player comes to the front in every case.
void Form_Resize(Program& program, bool minimized);
void Form_LostFocus(Program& program);

void Play_Click(Program& program);
void Pause_Click(Program& program);

// A left click on the playlist's selected line.
void ListFilesZoom_Click(Program& program, const ListWindowServices& services);
// Button 2 (right) stops; other buttons do nothing.
void ListFilesZoom_MouseDown(Program& program, int button);
// Audio files dropped from the file manager, as file URLs.
void ListFilesZoom_OLEDragDrop(Program& program, const QList<QUrl>& urls);

void CheckAutoPlay_Click(Program& program);
void CheckToolTips_Click(Program& program);
void ClearList_Click(Program& program);
void SliderVol_Change(Program& program, int value);
void SliderTime_Change(Program& program, int value);
// x: pixels from the left end of the 200-pixel track.
void SliderTime_MouseDown(Program& program, double x);
void Info_Click(Program& program);
void InfoAudio_Click(Program& program);
void TextInfo_Click(Program& program);
void PlayerMaster_Click(Program& program);

}  // namespace zoom
}  // namespace bw
