/*
 * Turns the backup-folder window's model into a backup path and a start signal: a name typed in
 * the box plus a folder picked in the browser become the `BacUp` window's `ruta`, and the start
 * button either checks that path or, once `back` is set, hands over to the `BacUp` deletion run.
 * Every handler goes through load, which sets the first-time state only when the model was not
 * loaded, so any handler can reopen an unloaded window.
 */
#include "carpetaback.h"

#include "cleanup/bacup.h"
#include "model/bacupmodel.h"
#include "model/carpetabackmodel.h"
#include "platform/fileops.h"
#include "search/buscar.h"

namespace bw::cleanup::carpetaback {
namespace {

using namespace carpetabacktext;

CarpetaBackModel& load(Program& program) {
  const bool fresh = !program.windows.isLoaded<CarpetaBackModel>();
  CarpetaBackModel& m = program.windows.get<CarpetaBackModel>();
  if (fresh) {
    m.window.visible = true;
    m.window.topmost = true;
    m.back = false;
    m.Aviso.backColor.reset();
    m.Aviso.caption = QString::fromUtf16(kEscribirNombre);
    m.cmdCarpeta.visible = false;
    m.AvisoBack.visible = true;
  }
  return m;
}

}  // namespace

void Show(Program& program) { load(program).window.visible = true; }

void Unload(Program& program) { program.windows.unload<CarpetaBackModel>(); }

void TextCarpeta_Change(Program& program, const QString& text) { load(program).TextCarpeta.caption = text; }

bool HayCarpeta(Program& program) {
  CarpetaBackModel& m = load(program);
  // An empty name leaves `back` false and hides the start button, so cmdCarpeta_Click cannot start
  // a run until a name is typed.
  if (m.TextCarpeta.caption.isEmpty()) {
    m.Aviso.backColor = rgb(255, 128, 128);
    m.Aviso.caption = QString::fromUtf16(kHayQueEscribir);
    m.back = false;
    m.focusTextCarpeta = true;
    m.cmdCarpeta.visible = false;
    return false;
  }
  m.Aviso.backColor.reset();
  m.cmdCarpeta.visible = true;
  return true;
}

void New_Click(Program& program) {
  CarpetaBackModel& m = load(program);
  m.LabelRuta[0].visible = m.LabelRuta[1].visible = false;
  // The folder browser: the Windows path of the chosen folder, empty when it
  // was cancelled; a folder outside every drive of the program is refused
  // there with a message that says so.
  QString folder;
  if (program.ports.dialogs && program.ports.pump && program.ports.clock)
    folder = search::Buscar(*program.ports.pump, *program.ports.clock, *program.ports.dialogs).ElegirCarpeta();
  // Set whether or not a folder was chosen, so cmdCarpeta_Click's check passes after any visit to
  // the browser.
  m.HayHDseleccionado = true;
  if (HayCarpeta(program)) {
    // Fetched again after the browser, which is given the event pump, instead of reusing `m`.
    CarpetaBackModel& again = load(program);
    BacUpModel& b = program.windows.get<BacUpModel>();
    // For example, folder D:\Music and name Old give D:\Music\Old.
    b.ruta = folder + u'\\' + again.TextCarpeta.caption;
    again.LabelRuta[1].caption = QString::fromUtf16(kRuta) + b.ruta;
    again.LabelRuta[0].visible = again.LabelRuta[1].visible = true;
    again.back = true;
    again.cmdCarpeta.visible = true;
  }
}

void cmdCarpeta_Click(Program& program) {
  CarpetaBackModel& m = load(program);
  // Set by New_Click or by an earlier click that found the path free; the deletion run checks the
  // folder again itself.
  if (m.back) {
    bacup::BorrarSeleccionados(program);
    return;
  }
  if (!(m.HayHDseleccionado && HayCarpeta(program))) return;
  const QString ruta = program.windows.get<BacUpModel>().ruta;
  // An existing folder clears the name and leaves `back` false, so another name is needed; a free
  // path only sets `back`, and the run makes the folder.
  if (platform::isDirectory(ruta)) {
    m.Aviso.caption = QString::fromUtf16(kLaCarpeta) + ruta + QString::fromUtf16(kYaExiste);
    m.TextCarpeta.caption.clear();
    m.back = false;
    m.Existe = true;
  } else {
    m.Aviso.caption = QString::fromUtf16(kCreada) + ruta;
    m.back = true;
    m.Existe = false;
  }
}

void ImageInfoVip_Click(Program& program) {
  CarpetaBackModel& m = load(program);
  m.AvisoBack.visible = !m.AvisoBack.visible;
}

void AvisoBack_Click(Program& program) { load(program).AvisoBack.visible = false; }

void cmdSalir_Click(Program& program) { Unload(program); }

}  // namespace bw::cleanup::carpetaback
