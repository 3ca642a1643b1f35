#include "zoom.h"

#include "audio/playlistdrop.h"
#include "model/alerta.h"
#include "model/listextent.h"
#include "model/player.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

namespace bw {

namespace zoom {

namespace {

bool isPlayable(const QString& ext) {
  static const QStringList kPlayable{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("aif"),
                                     QStringLiteral("wma"), QStringLiteral("m4a")};
  return kPlayable.contains(ext);
}

bool hasInformation(const QString& ext) { return ext == u"mp3" || ext == u"wav"; }

QString lowerExtension(const QString& path) { return platform::Obtener_Extension(path).toLower(); }

void setListExtent(Program& program, ZoomModel& z) {
  if (program.ports.metrics) SetListHScroll(z.ListFilesZoom, *program.ports.metrics);
}

void playerToFront(Program& program) {
  if (PlayerModel* p = program.windows.peek<PlayerModel>()) p->window.bringToFront();
}

// The end of a list click that loaded a file: with auto play ticked the file
// plays at once; the playlist comes to the front either way.
void autoPlayAndFront(Program& program) {
  if (window(program).CheckAutoPlay.checked) {
    player::window(program).LabelDisplay.caption = player::displayText(program);
    player::Control_Click(program, kPlay);
    Play_Click(program);
  }
  window(program).window.bringToFront();
}

}  // namespace

ZoomModel& window(Program& program) { return program.windows.get<ZoomModel>(); }

void Form_Load(Program& program, ZoomModel& z) {
  setListExtent(program, z);
  z.window.topmost = true;
  // A playlist made again shows the volume the program plays at.
  z.SliderVol.setValue(program.volume);
}

void Form_Resize(Program& program, bool minimized) {
  if (!minimized) {
    ZoomModel& z = window(program);
    z.TextInfo.visible = false;
    setListExtent(program, z);
  }
  playerToFront(program);
}

void Form_LostFocus(Program& program) { playerToFront(program); }

void Play_Click(Program& program) {
  player::Control_Click(program, kPlay);
  ZoomModel& z = window(program);
  z.Play.visible = false;
  z.Pause.visible = true;
}

void Pause_Click(Program& program) {
  player::Control_Click(program, kPause);
  ZoomModel& z = window(program);
  z.Pause.visible = false;
  z.Play.visible = true;
}

namespace {

// Before a clicked line is loaded, the player stops and every piece of
// information about the last file goes.
void stopAndHideInformation(Program& program) {
  InfoFileModel& info = infofile::window(program);
  info.TextInfo.visible = false;
  program.form1.TextDecode.visible = false;
  window(program).ImageIcono.visible = false;
  info.window.visible = false;
  info.TextInfo.backColor = rgb(255, 224, 192);
  info.ImageInfo[0].visible = true;
  info.ImageInfo[1].visible = false;
  PlayerModel& p = player::window(program);
  p.TimerDisplay.enabled = false;
  p.LabelDisplay.caption.clear();
  player::Control_Click(program, kStop);
}

// A line the player cannot play: the player group hides (when the main
// window shows it); a project shows its icon, anything else is refused in
// the alert box.
void refuseUnplayable(Program& program, const ListWindowServices& services, const QString& ext) {
  if (program.form1.CheckPlayer.checked && services.SituarPlayer) services.SituarPlayer(program, false);
  if (ext == u"vip") {
    window(program).ImageIcono.visible = true;
  } else {
    Alerta(program, 3, text::kNoReproducible.toString(), true);
  }
}

// A file that lies where its line says: the player group shows, the file's
// information is read, and the file is loaded, stopped.
void loadPresentFile(Program& program, const ListWindowServices& services, const QString& ext) {
  if (program.form1.CheckPlayer.checked && services.SituarPlayer) services.SituarPlayer(program, true);
  InfoAudio(program, ext);
  if (!hasInformation(ext)) window(program).InfoAudio.visible = false;
  platform::MediaEngine& e = mediaEngine(program);
  e.setURL(program.form1.Buscado);
  player::Control_Click(program, kStop);
  program.form1.ImagePlayPauSt[0].visible = true;
  autoPlayAndFront(program);
}

// A file that is not where its line says: the drive search (which yields) may
// find it elsewhere; else the line's path from its drive letter on is loaded
// as it stands. A line with no drive letter loads nothing.
void loadMissingFile(Program& program, const ListWindowServices& services, const QString& line,
                     const QString& ext) {
  QString path = platform::Obtener_VipPath(line);
  // One operation at a time: while another runs, the file is not searched.
  const bool found = services.BuscarEnTodasUnidades && !program.operations.busy &&
                     services.BuscarEnTodasUnidades(program, line);
  // The playlist may have been closed or reset meanwhile.
  if (!program.windows.peek<ZoomModel>()) return;
  if (found) {
    path = program.form1.Buscado;
    if (hasInformation(ext)) InfoAudio(program, ext);
  } else if (path.isEmpty()) {
    window(program).window.bringToFront();
    return;
  }
  platform::MediaEngine& e = mediaEngine(program);
  e.setURL(QString());
  e.setURL(path);
  player::Control_Click(program, kStop);
  if (window(program).CheckAutoPlay.checked) mediaEngine(program).setURL(path);
  autoPlayAndFront(program);
}

}  // namespace

void ListFilesZoom_Click(Program& program, const ListWindowServices& services) {
  ZoomModel& z = window(program);
  const int index = z.ListFilesZoom.listIndex;
  if (index < 0 || index >= z.ListFilesZoom.count()) return;  // no line selected
  const QString line = z.ListFilesZoom.item(index);

  stopAndHideInformation(program);
  const QString ext = lowerExtension(line);
  if (!isPlayable(ext)) {
    refuseUnplayable(program, services, ext);
    return;
  }
  program.form1.Buscado = line;
  if (platform::normalFileExists(line)) loadPresentFile(program, services, ext);
  else loadMissingFile(program, services, line, ext);
}

void ListFilesZoom_MouseDown(Program& program, int button) {
  if (button != 2) return;
  mediaEngine(program).setURL(QString());
  Pause_Click(program);
}

void ListFilesZoom_OLEDragDrop(Program& program, const QList<QUrl>& urls) {
  ZoomModel& z = window(program);
  z.TextInfo.visible = false;
  const QStringList paths = audio::droppedAudioPaths(urls, platform::DriveMap::instance());
  audio::dropOnPlaylist(z.ListFilesZoom, z.Files, z.LabelNvip, paths);
  setListExtent(program, z);
}

void CheckAutoPlay_Click(Program& program) {
  if (!window(program).CheckAutoPlay.checked) {
    player::Control_Click(program, kStop);
    mediaEngine(program).setURL(QString());
    return;
  }
  const ListBox& list = window(program).ListFilesZoom;
  const int i = list.listIndex;
  mediaEngine(program).setURL(i >= 0 && i < list.count() ? list.item(i) : QString());
  player::Control_Click(program, kPlay);
  Pause_Click(program);
}

void CheckToolTips_Click(Program& program) {
  ZoomModel& z = window(program);
  z.ListFilesZoom.toolTip = z.CheckToolTips.checked ? QString::fromUtf16(zoomtext::kTipListaOn) : QString();
}

void ClearList_Click(Program& program) { window(program).ListFilesZoom.clear(); }

void SliderVol_Change(Program& program, int value) {
  player::Vol(program, value);
  player::window(program).SliderVol.setValue(value);
}

void SliderTime_Change(Program& program, int value) { mediaEngine(program).setCurrentPosition(value); }

void SliderTime_MouseDown(Program& program, double x) {
  platform::MediaEngine& e = mediaEngine(program);
  if (e.currentPosition() > 0 && !e.URL().isEmpty()) {
    const auto media = e.currentMedia();
    e.setCurrentPosition((media ? media->duration : 0.0) / 200.0 * x);
  }
}

void Info_Click(Program& program) {
  ZoomModel& z = window(program);
  z.InfoAudio.visible = !z.InfoAudio.visible;
  if (z.InfoAudio.visible && !hasInformation(lowerExtension(mediaEngine(program).URL())))
    window(program).InfoAudio.visible = false;
}

void InfoAudio_Click(Program& program) { window(program).InfoAudio.visible = false; }
void TextInfo_Click(Program& program) { window(program).TextInfo.visible = false; }

void PlayerMaster_Click(Program& program) {
  if (program.form1.Decoding) return;
  PlayerModel& p = player::window(program);
  if (p.window.minimized) p.window.minimized = false;
  p.window.visible = !p.window.visible;
  if (!p.window.visible) {
    if (InfoFileModel* i = program.windows.peek<InfoFileModel>()) i->window.visible = false;
    if (SAModel* s = program.windows.peek<SAModel>()) s->window.visible = false;
    return;
  }
  player::Form_DblClick(program);
  if (!mediaEngine(program).URL().isEmpty()) {
    PlayerModel& q = player::window(program);
    q.LabelDisplayLeft = 100;
    q.LabelDisplay.caption = player::displayText(program);
  }
  if (SAModel* s = program.windows.peek<SAModel>(); s && s->window.visible) {
    sa::Form_DblClick(program);
    s->window.bringToFront();
  }
  if (InfoFileModel* i = program.windows.peek<InfoFileModel>(); i && i->window.visible) {
    const PlayerModel& q = player::window(program);
    i->window.moveTo(q.window.leftTwips + 3280, q.window.topTwips + 2100);
    i->window.bringToFront();
  }
}

}  // namespace zoom
}  // namespace bw
