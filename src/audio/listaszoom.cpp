/*
 * Procedures of the zoomed list window, working on its model and on the main window's and player's
 * models. A click plays the selected audio line through the media engine and sets every transport
 * picture to playing. A right-button press clears the engine's URL and sets them back to stopped.
 * A double click turns the line into a project-list index and decodes that project under a named
 * operation, with Decoding held true.
 */
#include "listaszoom.h"

#include "model/listextent.h"
#include "model/player.h"
#include "platform/pathhelpers.h"

namespace bw {

void installListWindows(Program& program) {
  program.windows.setLoad<ZoomModel>([&program](ZoomModel& z) { zoom::Form_Load(program, z); });
  program.windows.setLoad<ListasZoomModel>([&program](ListasZoomModel& z) { listaszoom::Form_Load(program, z); });
}

namespace listaszoom {

namespace {

// Gets the already lower-cased last three characters, so "x.WAV" plays while ".ogg" and ".flac"
// lines do not.
bool isPlayableEnding(const QString& ending) {
  static const QStringList kPlayable{QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("aif"),
                                     QStringLiteral("wma"), QStringLiteral("m4a")};
  return kPlayable.contains(ending);
}

// The transport pictures of the main window, the playlist and the player: 
// playing (pause offered) or stopped (play offered).
void showTransport(Program& program, bool playing) {
  ZoomModel& z = zoom::window(program);
  z.Pause.visible = playing;
  z.Play.visible = !playing;
  auto& img = program.form1.ImagePlayPauSt;
  img[0].visible = !playing;
  img[1].visible = playing;
  img[2].visible = false;
  PlayerModel& p = player::window(program);
  p.Control_[0].visible = !playing;
  p.Control_[1].visible = playing;
}

// Null when nothing is selected (a negative index) or the index lies past the list's end.
const QString* selectedLine(const ListasZoomModel& z) {
  const int i = z.ListZoom.listIndex;
  if (i < 0 || i >= z.ListZoom.count()) return nullptr;
  return &z.ListZoom.item(i);
}

}  // namespace

ListasZoomModel& window(Program& program) { return program.windows.get<ListasZoomModel>(); }

void Form_Load(Program& /*program*/, ListasZoomModel& z) { z.window.topmost = true; }

void Form_Resize(Program& program, bool minimized) {
  if (minimized) return;
  if (program.ports.metrics) SetListHScroll(window(program).ListZoom, *program.ports.metrics);
}

void ListZoom_Click(Program& program) {
  ListasZoomModel& z = window(program);
  z.ImageIcono.visible = false;
  const QString* selected = selectedLine(z);
  if (!selected) return;
  const QString line = *selected;
  // A line shorter than three characters yields itself whole; "D:\a.VIP" gives "vip".
  const QString ending = line.right(3).toLower();
  if (ending == u"vip") {
    z.ImageIcono.visible = true;
    return;
  }
  if (!isPlayableEnding(ending)) return;
  program.form1.Buscado = line;
  InfoAudio(program, ending);
  mediaEngine(program).setURL(line);
  showTransport(program, true);
}

void ListZoom_MouseDown(Program& program, int button) {
  if (button != 2) return;
  mediaEngine(program).setURL(QString());
  // peek does not load the info window, so it is hidden only if it already exists.
  if (InfoFileModel* i = program.windows.peek<InfoFileModel>()) i->window.visible = false;
  showTransport(program, false);
}

int projectToDecode(const QString& tag, int lineIndex, const QString& line, const ListBox& ListProyectos) {
  if (lineIndex < 0) return -1;
  // In the project list itself the index is used directly; e.g. index 2 of five projects gives 2,
  // index 7 gives -1.
  if (tag == u"3") return lineIndex < ListProyectos.count() ? lineIndex : -1;
  if (!line.contains(u'>')) return -1;
  const QString path = platform::Obtener_VipPath(line);
  if (path.isEmpty()) return -1;
  // Both sides go through Obtener_VipPath, so only the extracted paths must match; the first match
  // wins.
  for (qsizetype i = 0; i < ListProyectos.count(); ++i)
    if (platform::Obtener_VipPath(ListProyectos.item(i)) == path) return int(i);
  return -1;
}

void ListZoom_DblClick(Program& program, const ListWindowServices& services) {
  // A decode already running makes the double click do nothing.
  if (program.form1.Decoding) return;
  ListasZoomModel& z = window(program);
  const QString* selected = selectedLine(z);
  const int index = projectToDecode(z.Tag, z.ListZoom.listIndex, selected ? *selected : QString(),
                                    program.form1.ListProyectos);
  if (index < 0) return;
  auto operation = program.startOperation(QStringLiteral("Descodificar proyecto"));
  if (!operation) return;
  mediaEngine(program).setURL(QString());
  // Decoding stays set through the decode, so a double click arriving while it yields is refused.
  platform::ScopedValue<bool> decoding(program.form1.Decoding, true);
  if (services.ListProyectos_Decode) services.ListProyectos_Decode(program, index);
  // The decode yields: nothing of this window is touched after it.
}

void CheckToolTips_Click(Program& program) {
  ListasZoomModel& z = window(program);
  z.ListZoom.toolTip = z.CheckToolTips.checked ? text::kTipListZoomOn.toString() : QString();
}

}  // namespace listaszoom
}  // namespace bw
