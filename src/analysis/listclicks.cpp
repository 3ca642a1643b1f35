/*
 * Handles left clicks and right presses on lists 1, 2 and 4 of the main form, each public handler
 * passing a ListTraits to the shared click or mouseDown. A click first tries the zoomed copy of
 * the list; failing that it previews the selected line. A playable file goes to the player, and a
 * missing one is searched for on the ticked drives before playing. A project line of list 2 shows
 * its icon, and any other line raises an alert. A right press fills the zoom window's playlist
 * with the list's playable and project lines, and shows it with the list's counts.
 */
#include "listclicks.h"

#include "drivesearch.h"
#include "model/alerta.h"
#include "model/docking.h"
#include "model/headers.h"
#include "model/listextent.h"
#include "model/player.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

namespace bw::analysis {
namespace {

// The list's number (1, 2 or 4), which picks captions, the zoom tag and the alert, and the member
// of Form1Model that holds its ListBox.
struct ListTraits {
  int number;
  ListBox Form1Model::*list;
};
constexpr ListTraits kList1{1, &Form1Model::ListVip};
constexpr ListTraits kList2{2, &Form1Model::ListUtilizados};
constexpr ListTraits kList4{4, &Form1Model::ListBorrar};

// Compared exactly, so callers pass extensions lowercased through lowerExtension.
bool playable(const QString& ext) {
  for (const char* e : {"wav", "mp3", "aif", "wma", "m4a"})
    if (ext == QLatin1String(e)) return true;
  return false;
}

// A right press also lists vip and flac lines in the playlist, though a click on them does not
// play them.
bool forPlaylist(const QString& ext) {
  for (const char* e : {"wav", "mp3", "aif", "vip", "flac", "wma", "m4a"})
    if (ext == QLatin1String(e)) return true;
  return false;
}

QString lowerExtension(const QString& line) { return platform::Obtener_Extension(line).toLower(); }

// The zoomed copy of list n, shown; false when the click goes on to the preview.
bool zoomRoad(Program& program, const ListTraits& t) {
  Form1Model& m = program.form1;
  if (!m.ZoomListas.checked) return false;
  const QString tag = QString::number(t.number);
  ListasZoomModel& z = program.windows.get<ListasZoomModel>();
  // The zoom window already showing this list (its Tag is the list number as text) lets the click
  // go on to the preview instead of refilling it.
  if (z.window.visible && z.Tag == tag) return false;
  using namespace listclicktext;
  switch (t.number) {
    case 1:
      z.caption = QString::fromUtf16(kZoomVip) + m.LabelCount[1].caption;
      z.LabelUp.caption = m.LabelCount[0].caption;
      z.LabelDwn.caption = m.LabelCount[1].caption;
      break;
    case 2:
      z.caption = QString::fromUtf16(kZoomUtilizados);
      z.LabelUp.caption = m.LabelAdd[0].caption;
      z.LabelDwn.caption = m.LabelAdd[1].caption;
      break;
    default:
      z.caption = QString::fromUtf16(kZoomBorrar);
      z.LabelUp.visible = false;
      z.LabelDwn.caption = m.LabelErase[1].caption;
      break;
  }
  // The zoomed copy gets every line of the list, not only the playable ones.
  z.ListZoom.setItems((m.*t.list).items());
  z.Tag = tag;
  z.window.visible = true;
  return true;
}

void click(Program& program, const ListTraits& t) {
  Form1Model& m = program.form1;
  // A click on list 2 hides the project icon and the audio details of the last one.
  if (t.number == 2) m.ImageIcon.visible = m.AudioInfo.visible = false;
  if (zoomRoad(program, t)) return;
  // Nothing previews during a decode, nor while a search or another
  // operation runs (its result must not be overwritten).
  if (m.Decoding || program.operations.busy) return;
  const ListBox& list = m.*t.list;
  // listIndex is -1 when nothing is selected.
  if (list.listIndex < 0 || list.listIndex >= list.count()) return;
  const QString line = list.item(list.listIndex);
  // The line's full path shows, and whatever played stops.
  if (InfoFileModel* i = program.windows.peek<InfoFileModel>()) i->window.visible = false;
  m.TextDecode.visible = false;
  MostrarPath(program, line);
  // An empty URL stops the media engine before anything new loads.
  mediaEngine(program).setURL(QString());
  const QString ext = lowerExtension(line);
  if (playable(ext)) {
    // The player takes the file; a missing one is looked for on the ticked drives first.
    player::window(program).sFile = line;
    m.Buscado = line;
    if (platform::normalFileExists(line)) {
      if (m.CheckPlayer.checked) SituarPlayer(program, true);
      // Only a click on list 1 replaces the playlist with the clicked file alone.
      if (t.number == 1) program.windows.get<ZoomModel>().ListFilesZoom.setItems({line});
      InfoAudio(program, ext);
      mediaEngine(program).setURL(m.Buscado);
      m.ImagePlayPauSt[0].visible = true;
      return;
    }
    ListBox& playlist = program.windows.get<ZoomModel>().ListFilesZoom;
    // A missing file joins the playlist only when the playlist is empty.
    if (playlist.count() == 0) playlist.addItem(line);
    const QString name = platform::Obtener_Nombre_Archivo(line);
    player::window(program).sFile = name;
    // The search yields: windows are fetched again after it, never kept.
    const bool found =
        BuscarEnTodasUnidades(program, name, driveBoxes(program), ListaBuscada::Principal);
    // Nothing plays when the file was not found, or when the program began to quit during the
    // search.
    if (!found || program.operations.quitting) return;
    InfoAudio(program, ext);
    mediaEngine(program).setURL(program.form1.Buscado);
    if (program.form1.CheckPlayer.checked) SituarPlayer(program, true);
    return;
  }
  // Not playable: a project line of list 2 shows its icon; anything else is said so.
  if (m.CheckPlayer.checked) SituarPlayer(program, false);
  if (t.number == 2 && ext == QStringLiteral("vip")) {
    m.ImageIcon.visible = true;
    return;
  }
  // A line of list 2 without an extension is ignored silently.
  if (t.number == 2 && ext.isEmpty()) return;
  Alerta(program, t.number == 2 ? 2 : 3, QString::fromUtf16(listclicktext::kNoReproducible), true);
}

void mouseDown(Program& program, const ListTraits& t, int button) {
  Form1Model& m = program.form1;
  // Only list 1 ignores presses while decoding; TextDecode is hidden on any other press, whatever
  // the button.
  if (t.number == 1 && m.Decoding) return;
  m.TextDecode.visible = false;
  const ListBox& list = m.*t.list;
  // Only a right press (2) on a non-empty list goes on to fill the playlist.
  if (button != 2 || list.count() < 1) return;
  // A right press on list 1 leaves the current playback running.
  if (t.number != 1) mediaEngine(program).setURL(QString());
  ZoomModel& z = program.windows.get<ZoomModel>();
  z.ListFilesZoom.clear();
  for (const QString& line : list.items())
    if (forPlaylist(lowerExtension(line))) z.ListFilesZoom.addItem(line);
  if (program.ports.metrics) SetListHScroll(z.ListFilesZoom, *program.ports.metrics);
  switch (t.number) {
    case 1:
      z.LabelNvip.caption = m.LabelCount[0].caption;
      z.Files.caption = m.LabelCount[1].caption;
      z.LabelNvip.visible = z.Files.visible = true;
      break;
    case 2:
      z.LabelNvip.caption = m.LabelAdd[0].caption;
      z.Files.caption = m.LabelAdd[1].caption;
      z.LabelNvip.visible = z.Files.visible = true;
      break;
    default: {
      z.LabelNvip.caption.clear();
      z.Files.caption = m.LabelErase[1].caption;
      const WindowState& p = player::window(program).window;
      // The window for list 4 is placed relative to the player: 825 twips left of it and 1440
      // twips (one inch) below its top.
      program.windows.get<ZoomModel>().window.moveTo(p.leftTwips - 825, p.topTwips + 1440);
      break;
    }
  }
  program.windows.get<ZoomModel>().window.visible = true;
}

}  // namespace

void ListVip_Click(Program& program) { click(program, kList1); }
void ListUtilizados_Click(Program& program) { click(program, kList2); }
void ListBorrar_Click(Program& program) { click(program, kList4); }

void ListVip_MouseDown(Program& program, int button, int) { mouseDown(program, kList1, button); }
void ListUtilizados_MouseDown(Program& program, int button, int) { mouseDown(program, kList2, button); }
void ListBorrar_MouseDown(Program& program, int button, int) { mouseDown(program, kList4, button); }

}  // namespace bw::analysis
