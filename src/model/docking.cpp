#include "docking.h"

#include "headers.h"
#include "player.h"
#include "unidadesbuscarmodel.h"

namespace bw {
namespace {

void placeFrom(WindowState& w, const WindowState& anchor, int dx, int dy) {
  w.moveTo(anchor.leftTwips + dx, anchor.topTwips + dy);
}

void placeFromMain(Program& program, WindowState& w, int dx, int dy) {
  w.moveTo(program.form1.leftTwips + dx, program.form1.topTwips + dy);
}

// Docks the information window, and the player group when the player shows,
// to the main window where it stands now: after a double click has put the
// main window at the screen's corner, a press on it, or a move.
// Whether the player is visible is asked without creating it: a player that
// is not loaded is not visible (loading it would set the volume back to 40).
void dockToMain(Program& program) {
  placeFromMain(program, infofile::window(program).window, 2600, 7600);
  PlayerModel* p = program.windows.peek<PlayerModel>();
  if (!p || !p->window.visible) return;
  // The media window stays where it is: the player's own drag, its dock and
  // its media button bring it to the player. The player comes to the front,
  // so that a media window it now lies under covers none of its buttons.
  placeFromMain(program, p->window, p->PosX, p->PosY);
  p->window.bringToFront();
  InfoFileModel& i = infofile::window(program);
  if (i.window.visible) {
    placeFrom(i.window, player::window(program).window, 3260, 2025);
    i.window.bringToFront();
  }
}

void yieldOnce(Program& program) {
  if (program.ports.pump) program.ports.pump->pump();
}

void volumeStep(Program& program, int step) {
  PlayerModel& p = player::window(program);
  p.SliderVol.setValue(p.SliderVol.value + step);
  player::Vol(program, player::window(program).SliderVol.value);
}

}  // namespace

void Form_KeyDown(Program& program, int keyCode, int /*shift*/) {
  const platform::PlayState state = mediaEngine(program).playState();
  ListPath_Click(program);  // the full-path popup and its icon hide
  if (keyCode == kKeySpace) {
    program.form1.EspacioTratado = 1;
    using platform::PlayState;
    if (state == PlayState::Playing) {
      player::Control_Click(program, kPause);
      return;
    }
    if (state == PlayState::Stopped || state == PlayState::Paused || state == PlayState::Ready) {
      player::Control_Click(program, kPlay);
      return;
    }
  }
  if (keyCode == kKeyAdd) volumeStep(program, +1);
  if (keyCode == kKeySubtract) volumeStep(program, -1);
  if (keyCode == kKeyF1) {
    // The drive chooser comes back in front, also when it was shown already,
    // behind another window or minimised.
    UnidadesBuscarModel& u = program.windows.get<UnidadesBuscarModel>();
    u.visible = true;
    u.minimized = false;
    ++u.raised;
  }
  yieldOnce(program);
}

void Form_DblClick(Program& program) {
  program.form1.leftTwips = 0;
  program.form1.topTwips = 0;
  dockToMain(program);
}

void Form_MouseDown(Program& program, int /*button*/, int /*shift*/) {
  if (PlayerModel* p = program.windows.peek<PlayerModel>(); p && p->window.minimized) p->window.minimized = false;
  dockToMain(program);
}

void Form_Moved(Program& program) { dockToMain(program); }

void SituarPlayer(Program& program, bool visible) {
  if (visible) {
    if (PlayerModel* p = program.windows.peek<PlayerModel>(); p && p->window.visible) return;
  }
  ZoomModel& z = program.windows.get<ZoomModel>();
  // Only when the player is being shown: hiding it never starts playback.
  if (visible && z.ListFilesZoom.count() >= 1) {
    platform::MediaEngine& e = mediaEngine(program);
    if (e.URL().isEmpty()) e.setURL(program.windows.get<ZoomModel>().ListFilesZoom.item(0));
    player::window(program).LabelDisplay.caption = player::displayText(program);
    player::Control_Click(program, kPlay);
  }
  PlayerModel& p = player::window(program);
  placeFromMain(program, p.window, p.PosX, p.PosY);
  p.window.visible = visible;
  if (!visible) {
    if (InfoFileModel* i = program.windows.peek<InfoFileModel>()) i->window.visible = false;
    if (SAModel* s = program.windows.peek<SAModel>()) s->window.visible = false;
    return;
  }
  placeFrom(infofile::window(program).window, player::window(program).window, 3260, 2025);
  placeFrom(sa::window(program).window, player::window(program).window, player::kSaDockLeftTwips,
            player::kSaDockTopTwips);
}

void cmdPlayer_Click(Program& program) {
  if (program.form1.Decoding) return;
  PlayerModel& p = player::window(program);
  if (p.window.minimized) p.window.minimized = false;
  p.window.visible = !p.window.visible;
  if (p.window.visible) {
    player::Form_DblClick(program);
    if (!mediaEngine(program).URL().isEmpty()) {
      PlayerModel& q = player::window(program);
      q.LabelDisplayLeft = 100;
      q.LabelDisplay.caption = player::displayText(program);
      player::Control_Click(program, kPlay);
    }
    if (SAModel* s = program.windows.peek<SAModel>(); s && s->window.visible) {
      sa::Form_DblClick(program);
      sa::window(program).window.bringToFront();
    }
    if (InfoFileModel* i = program.windows.peek<InfoFileModel>(); i && i->window.visible) {
      placeFrom(i->window, player::window(program).window, 3280, 2100);
      i->window.bringToFront();
    }
  } else {
    p.window.visible = false;
    if (InfoFileModel* i = program.windows.peek<InfoFileModel>()) i->window.visible = false;
    if (SAModel* s = program.windows.peek<SAModel>()) s->window.visible = false;
  }
}

void CheckPlayer_Click(Program& program) {
  if (program.form1.ListVip.count() >= 1) SituarPlayer(program, program.form1.CheckPlayer.checked);
}

void AudioInfo_Click(Program& program) {
  if (mediaEngine(program).URL().isEmpty()) return;
  InfoFileModel& i = infofile::window(program);
  i.window.visible = !i.window.visible;
  placeFromMain(program, i.window, 2600, 4600);
}

void TeclasPlayer(Program& program, int keyCode) {
  ListPath_Click(program);
  if (keyCode == kKeySpace) {
    program.form1.EspacioTratado = 0;
    return;
  }
  // The volume keys have had their one step in the main window's handler.
  yieldOnce(program);
  // The main window repaints itself from the model.
}

void ListUtilizados_KeyDown(Program& program, int keyCode, int /*shift*/) {
  if (!program.form1.Decoding) TeclasPlayer(program, keyCode);
}

void ListBorrar_KeyDown(Program& program, int keyCode, int /*shift*/) { TeclasPlayer(program, keyCode); }

}  // namespace bw
