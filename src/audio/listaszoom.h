#pragma once
// `ListasZoom`: the zoomed list's procedures over its model. The window
// (listaszoomwindow.h) turns user actions into these calls.
#include "audio/zoom.h"

namespace bw {
struct ListasZoomModel;

// Installs the load side effects of the playlist and the zoomed list.
void installListWindows(Program& program);

namespace listaszoom {

namespace text {
inline constexpr QStringView kTipListZoomOn = u"Click botón izquierdo Play, botón derecho Stop";
}

// The window, loading it (hidden) on first use.
ListasZoomModel& window(Program& program);
void Form_Load(Program& program, ListasZoomModel& z);
// The model's part of the layout, once a resize has settled (not while minimised).
void Form_Resize(Program& program, bool minimized);

// A left click on the selected line: an audio line plays at once, a project
// line shows the project icon.
void ListZoom_Click(Program& program);
// Button 2 (right) stops and puts every indicator to the stopped look.
void ListZoom_MouseDown(Program& program, int button);
// Decodes the project of the selected line into list 1, as an operation.
void ListZoom_DblClick(Program& program, const ListWindowServices& services);
void CheckToolTips_Click(Program& program);

// The index in the project list of the project a double click on `line`
// decodes, or -1 for none: in the project list itself (`Tag` "3") the line's
// own index; on a project line of another list ("n --> path") the project
// listed with that path; on any other line none.
int projectToDecode(const QString& tag, int lineIndex, const QString& line, const ListBox& ListProyectos);

}  // namespace listaszoom
}  // namespace bw
