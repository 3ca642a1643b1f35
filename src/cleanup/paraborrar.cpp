/*
 * Handles the events of the to-delete window against its model and the player. Every handler gets
 * the model through `load`, which makes the window topmost only when it first creates it.
 * `ListBorrar` holds the paths, and `ListStatus` holds the ticks at the same indexes, so removing
 * a line removes both. Playing a line means setting the media engine's URL to that path and then
 * driving the player through `player::Control_Click`. Closing the window or pressing `cmdHecho`
 * stops the player and clears the URL.
 */
#include "paraborrar.h"

#include "cleanup/carpetaback.h"
#include "model/player.h"
#include "model/listextent.h"
#include "model/satellites.h"

namespace bw::cleanup::paraborrar {
namespace {

ParaBorrarModel& load(Program& program) {
  // `fresh` is read before `get`, so only a model that was not loaded yet is made topmost.
  const bool fresh = !program.windows.isLoaded<ParaBorrarModel>();
  ParaBorrarModel& m = program.windows.get<ParaBorrarModel>();
  if (fresh) m.window.topmost = true;
  return m;
}

QString currentLine(const ParaBorrarModel& m) {
  const int i = m.ListBorrar.listIndex;
  // An index outside the list gives an empty string, and callers take that to mean there is no
  // current line.
  return i >= 0 && i < m.ListBorrar.count() ? m.ListBorrar.item(i) : QString();
}

}  // namespace

void Show(Program& program) {
  ParaBorrarModel& m = load(program);
  // Topmost is set again only when the window was hidden, so a window that is already shown keeps
  // its current stacking.
  if (!m.window.visible) m.window.topmost = true;
  m.window.visible = true;
}

void Toggle(Program& program) {
  ParaBorrarModel& m = load(program);
  if (m.window.visible) m.window.visible = false;
  else Show(program);
}

bool KeyDown(Program& program, int key) {
  const platform::PlayState state = mediaEngine(program).playState();
  ParaBorrarModel& m = load(program);
  if (key == kKeySpace) {
    // Space passes 0 to `Control_Click` when the engine is ready, stopped or paused, and 1 when it
    // is playing. Any other state does nothing, yet the key is still reported as consumed.
    switch (state) {
      case platform::PlayState::Ready:
      case platform::PlayState::Stopped:
      case platform::PlayState::Paused:
        player::Control_Click(program, 0);
        return true;
      case platform::PlayState::Playing:
        player::Control_Click(program, 1);
        return true;
      default:
        break;
    }
  } else if (key == kKeyPlus || key == kKeyMinus) {
    PlayerModel& p = player::window(program);
    p.SliderVol.setValue(p.SliderVol.value + (key == kKeyPlus ? 1 : -1));
    // The value is read back after `setValue`, so the volume applied is whatever the slider kept.
    player::Vol(program, player::window(program).SliderVol.value);
  } else if (key == kKeyDelete && m.ListBorrar.count() > 0) {
    m.TextAviso.visible = false;
    mediaEngine(program).setURL(QString());
    const int p = m.ListBorrar.listIndex;
    if (p < 0 || p >= m.ListBorrar.count()) return true;  // no current line: nothing to remove
    m.ListBorrar.removeItem(p);
    // When the removed line was the last one, the tick column is cleared whole and the handler
    // returns before the caption is updated.
    if (m.ListBorrar.count() == 0) {
      m.ListStatus.clear();
      return true;
    }
    m.ListStatus.removeItem(p);
    // For example, with three lines and the third removed, the index becomes min(2, 1) = 1, which
    // is the new last line.
    m.ListBorrar.listIndex = std::min<int>(p, int(m.ListBorrar.count()) - 1);
    m.LabelErase.caption = QString::fromUtf16(paraborrartext::kArchivosABorrar) + QString::number(m.ListBorrar.count());
    if (program.ports.metrics) SetListHScroll(m.ListBorrar, *program.ports.metrics);
  }
  return true;
}

void ListStatus_Tick(Program& program, int i, bool on) { load(program).ListStatus.setTicked(i, on); }

void ListBorrar_Select(Program& program, int i) {
  ParaBorrarModel& m = load(program);
  // Any out-of-range index is stored as -1, meaning no current line.
  m.ListBorrar.listIndex = (i >= 0 && i < m.ListBorrar.count()) ? i : -1;
}

void ListBorrar_MouseDown(Program& program, int button) {
  mediaEngine(program).setURL(QString());
  player::Control_Click(program, 0);
  ParaBorrarModel& m = load(program);
  // Only a left click with `CheckAudio` ticked goes on to play. Every other button has already
  // cleared the URL and called the player.
  if (button != 1 || !m.CheckAudio.checked) return;
  const QString line = currentLine(m);
  // Only the last four characters are compared, lowercased: "Song.MP3" gives ".mp3" and plays,
  // while "a.flac" gives "flac" and shows the cannot-play text.
  const QString tail = line.right(4).toLower();
  if (line.isEmpty() || !(tail == u".mp3" || tail == u".wav" || tail == u".aif" || tail == u".wma" || tail == u".m4a")) {
    m.TextSound.caption = QString::fromUtf16(paraborrartext::kNoReproducir);
    m.TextSound.visible = true;
  } else {
    mediaEngine(program).setURL(line);
    m.TextSound.visible = false;
  }
  player::Control_Click(program, 0);
}

void CheckAudio_Click(Program& program, bool ticked) {
  ParaBorrarModel& m = load(program);
  m.CheckAudio.checked = ticked;
  if (!ticked) {
    player::Control_Click(program, 2);
    mediaEngine(program).setURL(QString());
    // The model is fetched again after the player calls rather than reusing `m`.
    ParaBorrarModel& after = load(program);
    after.ShapeVol.visible = after.LabelVol.visible = false;
    for (Control& c : after.ImagePlayPauSt) c.visible = false;
    return;
  }
  // No current line: nothing to play.
  const QString line = currentLine(m);
  if (!line.isEmpty()) mediaEngine(program).setURL(line);
  player::Control_Click(program, 0);
  ParaBorrarModel& after = load(program);
  after.ShapeVol.visible = after.LabelVol.visible = true;
  VuMe(program, qint16(player::window(program).SliderVol.value));
}

void CheckBorrado_Click(Program& program, bool ticked) { load(program).CheckBorrado.checked = ticked; }

void cmdHecho_Click(Program& program) {
  ParaBorrarModel& m = load(program);
  m.TextAviso.visible = false;
  player::Control_Click(program, 2);
  mediaEngine(program).setURL(QString());
  carpetaback::Show(program);
}

void Salir_Click(Program& program) {
  player::Control_Click(program, 2);
  mediaEngine(program).setURL(QString());
  // `peek` does not load the window, so a window that was never opened is not created just to be
  // unloaded.
  if (auto* m = program.windows.peek<ParaBorrarModel>()) m->unloadWindow();
}

void Label1_Click(Program& program) {
  ParaBorrarModel& m = load(program);
  m.LabelErase.caption = QString::number(m.ListBorrar.count());
}

void ImageInfoSound_Click(Program& program) {
  ParaBorrarModel& m = load(program);
  m.AvisoSound.visible = !m.AvisoSound.visible;
}

void ImageInfoVip_Click(Program& program) {
  ParaBorrarModel& m = load(program);
  m.AvisoBorrado.visible = !m.AvisoBorrado.visible;
}

void Aviso_Click(Program& program, const QString& name) {
  ParaBorrarModel& m = load(program);
  if (name == u"AvisoSound") m.AvisoSound.visible = false;
  else if (name == u"AvisoBorrado") m.AvisoBorrado.visible = false;
  else if (name == u"TextAviso") m.TextAviso.visible = false;
}

void VuMe(Program& program, qint16 valor) { load(program).VuMe(valor); }

}  // namespace bw::cleanup::paraborrar
