// Renders every skinned window offscreen to <folder>/<window name>.png, at its
// skin's size, for review (tools/render-windows.sh). Outside the window's
// shape the picture is transparent.
#include "analysis/drivesearch.h"
#include "audio/listaszoomwindow.h"
#include "audio/playlistdrop.h"
#include "audio/zoom.h"
#include "audio/zoomwindow.h"
#include "cleanup/windows/windows.h"
#include "mainwindow/acercawindow.h"
#include "mainwindow/choosers.h"
#include "mainwindow/form1window.h"
#include "mainwindow/toolswindow.h"
#include "model/bacupmodel.h"
#include "model/carpetabackmodel.h"
#include "model/listaszoommodel.h"
#include "model/recuperarmodel.h"
#include "model/satellites.h"
#include "audio/windows/audiowindows.h"
#include "model/player.h"
#include "support/fakemedia.h"
#include "model/zoommodel.h"
#include "support/sandbox.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

namespace {

// Polishes the window, grabs it and writes a PNG. Failure is printed and returned rather than
// ended on, so the remaining windows still render.
bool render(QWidget& window, const QString& path) {
  window.ensurePolished();
  // Premultiplied ARGB gives an alpha channel, so the copy clipped by the mask below can leave
  // transparent pixels.
  QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (auto* skinned = qobject_cast<bw::skin::SkinnedWindow*>(&window)) {
    // The grab above is taken before this call, and the mask used below is read after it.
    skinned->makeTransparent();
    QImage cut(image.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter p(&cut);
    // Only pixels inside the window's shape are copied. Everything else keeps the transparent
    // fill.
    p.setClipRegion(window.mask());
    p.drawImage(0, 0, image);
    p.end();
    image = cut;
  }
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
  return true;
}

// The clean-up windows in the states a user sees them.
bool renderCleanup(const QString& folder) {
  using namespace bw;
  bool ok = true;
  // Builds "<folder>/<name>.png" for each clean-up picture.
  const auto out = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"); };
  // One Program serves all clean-up pictures. Model changes that are not undone, such as cmdHecho
  // hidden, carry into every later picture.
  Program program(Ports{});
  QStringList lines;
  // i % 3 spreads the 14 lines over sessions 1, 2 and 0. Adding the .ogg line makes 15, which
  // matches the LabelErase caption.
  for (int i = 1; i <= 14; ++i)
    lines << QStringLiteral("D:\\Audio\\Proyectos\\Sesión %1\\Descarte %2.wav").arg(i % 3).arg(i);
  lines << QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Toma vieja.ogg");
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  for (const QString& l : lines) {
    pb.ListBorrar.addItem(l, false);
    pb.ListStatus.addItem(l, true);
  }
  // Every line goes into both lists, and items 2 and 5 of ListStatus are then unticked.
  pb.ListStatus.setTicked(2, false);
  pb.ListStatus.setTicked(5, false);
  pb.ListBorrar.listIndex = 3;
  pb.LabelErase.caption = QStringLiteral("Archivos no utilizados: 15");
  {
    // A fresh window is built after each model change and destroyed at the end of its block,
    // before the next change.
    cleanup::ParaBorrarWindow w(program);
    ok &= render(w, out("ParaBorrar"));
  }
  {  // Previewing: the volume bar and the player's state, and a refused line.
    pb.CheckAudio.checked = true;
    pb.ShapeVol.visible = pb.LabelVol.visible = pb.ImagePlayPauSt[0].visible = true;
    pb.VuMe(40);
    pb.TextSound.visible = true;
    cleanup::ParaBorrarWindow w(program);
    ok &= render(w, out("ParaBorrar-escucha"));
    // The refusal text is hidden again after this picture, then shown once more in the "hecho"
    // state with its own caption.
    pb.TextSound.visible = false;
  }
  {
    pb.AvisoBorrado.visible = true;
    cleanup::ParaBorrarWindow w(program);
    ok &= render(w, out("ParaBorrar-ayuda"));
    pb.AvisoBorrado.visible = false;
  }
  {  // After a run: the exit button in place of the done button, a refusal shown.
    pb.cmdHecho.visible = false;
    pb.Salir.visible = true;
    pb.TextSound.caption = QStringLiteral("No borrado (solo lectura): D:\\Audio\\Proyectos\\Sesión 1\\Descarte 1.wav  (y 2 más)");
    pb.TextSound.visible = true;
    cleanup::ParaBorrarWindow w(program);
    ok &= render(w, out("ParaBorrar-hecho"));
  }
  BacUpModel& b = program.windows.get<BacUpModel>();
  {
    b.CheckBorrar.checked = b.CheckBackup.checked = true;
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp"));
  }
  {
    // Progress bar at (33,180), 6 of 14.
    b.XP_Bar.visible = true;
    b.XP_Bar.position = QPoint(33, 180);
    b.XP_Bar.max = 14;
    b.XP_Bar.value = 6;
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp-borrando"));
  }
  {
    b.XP_Bar.visible = false;
    b.cmdBorrar.visible = false;
    b.LabelInfo.visible = true;
    b.LabelInfo.caption = QString::fromUtf16(bacuptext::kTodoHecho) + QStringLiteral("\r\n") +
                          QString::fromUtf16(bacuptext::kCarpetaUsada) + QStringLiteral("E:\\Copias\\Limpieza 2026");
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp-hecho"));
  }
  {
    b.LabelInfo.caption = QStringLiteral("Borrados: 12   Conservados: 2   Fallidos: 1\r\n") +
                          QString::fromUtf16(bacuptext::kCarpetaUsada) +
                          QStringLiteral("E:\\CopiasDeSeguridad\\SesionesDelEstudio\\Limpieza de marzo 2026");
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp-cuentas"));
  }
  {
    // The path is "E:\", 14 copies of CarpetaDeGrabaciones joined by "\", then one more long
    // folder name.
    b.LabelInfo.caption = QStringLiteral("Borrados: 12   Conservados: 2   Fallidos: 1\r\n") +
                          QString::fromUtf16(bacuptext::kCarpetaUsada) + QStringLiteral("E:\\") +
                          QStringList(14, QStringLiteral("CarpetaDeGrabaciones")).join(u'\\') +
                          QStringLiteral("\\CopiaDeSeguridadDeLaSesionComp");
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp-ruta-larga"));
  }
  {
    b.AvisoAsociados.visible = true;
    cleanup::BacUpWindow w(program);
    ok &= render(w, out("BacUp-ayuda"));
  }
  CarpetaBackModel& c = program.windows.get<CarpetaBackModel>();
  // CarpetaBack starts on its help text. It then shows a typed name with its path and button, a
  // longer path, and finally an empty name with the warning on a light red background.
  c.Aviso.caption = QString::fromUtf16(carpetabacktext::kEscribirNombre);
  {
    cleanup::CarpetaBackWindow w(program);
    ok &= render(w, out("CarpetaBack-ayuda"));
  }
  {
    c.AvisoBack.visible = false;
    c.TextCarpeta.caption = QStringLiteral("Copia marzo");
    c.LabelRuta[0].visible = c.LabelRuta[1].visible = true;
    c.LabelRuta[1].caption = QStringLiteral("Ruta: E:\\CopiasDeSeguridad\\SesionesDelEstudio\\Copia marzo");
    c.cmdCarpeta.visible = true;
    cleanup::CarpetaBackWindow w(program);
    ok &= render(w, out("CarpetaBack"));
  }
  {
    c.LabelRuta[1].caption = QStringLiteral(
        "Ruta: E:\\CopiasDeSeguridadDelEstudio\\ArchivosBorrados2026\\LimpiezaDeLaSesionDeMezclaDelDia13");
    cleanup::CarpetaBackWindow w(program);
    ok &= render(w, out("CarpetaBack-ruta-larga"));
  }
  {
    c.TextCarpeta.caption.clear();
    c.LabelRuta[0].visible = c.LabelRuta[1].visible = c.cmdCarpeta.visible = false;
    c.Aviso.caption = QString::fromUtf16(carpetabacktext::kHayQueEscribir);
    c.Aviso.backColor = rgb(255, 128, 128);
    cleanup::CarpetaBackWindow w(program);
    ok &= render(w, out("CarpetaBack-sin-nombre"));
  }
  RecuperarModel& r = program.windows.get<RecuperarModel>();
  {
    cleanup::RecuperarWindow w(program);
    ok &= render(w, out("Recuperar"));
  }
  {
    // The first nine lines stand in the list of files to recover, with a caption giving their
    // count.
    r.ListRecuperar.setItems(lines.mid(0, 9));
    r.Label1.visible = true;
    r.Label1.caption = QStringLiteral("Hay: 9 Archivos borrados  14/03/2026 a las 09:26:53\r\nLíneas descartadas (ruta no válida): 1");
    r.Command1.visible = true;
    cleanup::RecuperarWindow w(program);
    ok &= render(w, out("Recuperar-log"));
  }
  {
    r.Label1.caption = QStringLiteral("Operación terminada\r\nRecuperados: 8   Omitidos: 1   Fallidos: 0");
    // In the finished state Command1 and cmdOpen are hidden, leaving only the result counts.
    r.Command1.visible = r.cmdOpen.visible = false;
    cleanup::RecuperarWindow w(program);
    ok &= render(w, out("Recuperar-hecho"));
  }
  PerdidosModel& p = program.windows.get<PerdidosModel>();
  // Each project line "n --> path" is followed by its files. A line of 100 dashes separates the
  // two projects.
  p.ListPerdidos.setItems({QStringLiteral("1 --> D:\\Audio\\Proyectos\\Mezcla final.vip"),
                           QStringLiteral("D:\\Audio\\Proyectos\\Voces\\coro 3.wav"), QString(100, u'-'),
                           QStringLiteral("2 --> D:\\Audio\\Proyectos\\Maqueta.vip"),
                           QStringLiteral("E:\\Muestras\\bombo.aif")});
  p.TextEncontrados.caption = QStringLiteral("Encontrados: 2 archivos perdidos o desubicados");
  {
    cleanup::PerdidosWindow w(program);
    ok &= render(w, out("Perdidos"));
  }
  return ok;
}

}  // namespace

// Needs the output folder as its argument and exits with 2 without it. It returns 0 when every
// picture was written and 1 otherwise.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The folder and any missing parents are created. If this fails, every save fails and the exit
  // code becomes 1.
  QDir().mkpath(folder);
  bool ok = true;

  {  // The main window as it starts.
    // Each window outside the clean-up set gets its own Program, so no model state passes between
    // them.
    bw::Program program(bw::Ports{});
    bw::Form1Window window(program);
    ok &= render(window, folder + QStringLiteral("/Form1.png"));
  }
  {  // The main window with every list, header and notice shown, to check the layout.
    bw::Program program(bw::Ports{});
    bw::Form1Model& m = program.form1;
    // fill makes a list visible and gives it n lines, "Sesión i%4\<what> i.wav".
    const auto fill = [](bw::ListBox& l, const QString& what, int n) {
      l.visible = true;
      QStringList items;
      for (int i = 1; i <= n; ++i) items << QStringLiteral("D:\\Audio\\Proyectos\\Sesión %1\\%2 %3.wav").arg(i % 4).arg(what).arg(i);
      l.setItems(items);
    };
    fill(m.ListVip, QStringLiteral("Toma"), 12);
    fill(m.ListUtilizados, QStringLiteral("Pista"), 30);
    fill(m.ListBorrar, QStringLiteral("Descarte"), 8);
    m.ListProyectos.setItems({QStringLiteral("1 --> D:\\Audio\\Proyectos\\Mezcla final.vip"),
                              QStringLiteral("2 --> D:\\Audio\\Proyectos\\Maqueta.VIP")});
    m.ListVip.listIndex = 2;
    // Each of the four label pairs shows a count in its first label and the project path in its
    // second.
    for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase}) {
      (*arr)[0].visible = (*arr)[1].visible = true;
      (*arr)[0].caption = QStringLiteral("Archivos: 12");
      (*arr)[1].caption = QStringLiteral("D:\\Audio\\Proyectos\\Mezcla final.vip");
    }
    m.ShowIco.visible = false;
    m.cmdPerdidos.visible = m.CommandBorrado.visible = m.cmdReset.visible = m.cmdCancelar.visible = true;
    m.cmdCancelar.enabled = true;
    m.TextDecode.visible = true;
    m.TextDecode.caption = QStringLiteral("Proyecto descodificado\r\n12 archivos de audio");
    m.TextDecode.geometry = QRect(456, 120, 328, 32);
    m.LabelD.visible = m.TimeDeco.visible = m.TextLapsoTotal.visible = true;
    m.TimeDeco.caption = QStringLiteral("1,25 seg");
    m.TextLapsoTotal.caption = QStringLiteral(" 2.5");
    m.XP_ProgressBar1.visible = true;
    m.XP_ProgressBar1.value = 60;
    m.ShapeVol.visible = m.LabelVol.visible = true;
    // The bar's bottom edge stays at y 525, so its top is 525 − 92 = 433.
    m.ShapeVol.geometry = QRect(394, 525 - 92, 12, 92);  // volume 40
    m.LabelVol.caption = QStringLiteral("-50 dB");
    m.AudioInfo.visible = true;
    m.ListPath.visible = m.ImageIcon.visible = true;
    m.ListPath.setItems({QStringLiteral("D:\\Audio\\Proyectos\\Mezcla final.vip")});
    bw::Form1Window window(program);
    ok &= render(window, folder + QStringLiteral("/Form1-lleno.png"));
  }
  {  // The drive chooser on a first run (advice highlighted), and with two drives ticked.
    // Drives C, D and E. D is labelled AUDIO through its label file, and refresh runs before the
    // drives are read.
    bw::test::DriveSandbox sb(QStringLiteral("CDE"));
    sb.writeFile(QStringLiteral("D:\\.windows-label"), "AUDIO");
    sb.refresh();
    bw::Program program(bw::Ports{});
    // The chooser model is filled from the sandbox drives before the window is built over it.
    bw::analysis::UnidadesDisponibles(program);
    bw::UnidadesBuscarModel& u = bw::analysis::unidadesBuscar(program);
    u.label2Opaque = true;
    bw::UnidadesBuscarWindow window(program);
    // The same window is refreshed after each model change and rendered twice: first with
    // label2Opaque on, then with two drives ticked.
    window.refresh();
    ok &= render(window, folder + QStringLiteral("/UnidadesBuscar.png"));
    u.label2Opaque = false;
    u.Check1[1].checked = u.Check1[2].checked = true;
    window.refresh();
    ok &= render(window, folder + QStringLiteral("/UnidadesBuscar-marcadas.png"));
  }
  {  // The path chooser with the copies of a missing file.
    bw::Program program(bw::Ports{});
    // The model is taken by reference, so the items set here appear in the window built
    // afterwards.
    auto& chooser = program.windows.get<bw::ElegirRutaModel>();
    chooser.ListElegirRuta.setItems({QStringLiteral("C:\\Backup\\2024\\perdido.wav"),
                                     QStringLiteral("D:\\Musica\\Proy\\Audio\\Viejo\\perdido.wav"),
                                     QStringLiteral("E:\\Copias\\perdido.wav")});
    bw::ElegirRutaWindow window(program);
    window.refresh();
    ok &= render(window, folder + QStringLiteral("/ElegirRuta.png"));
  }
  ok &= renderCleanup(folder);
  {  // The About window, its link as it rests and under the mouse.
    bw::Program program(bw::Ports{});
    bw::AcercaModel model;
    bw::AcercaWindow window(program);
    // The About model lives outside the program and is handed to each refresh. The second picture
    // only swaps in the hover link colour.
    window.refresh(model);
    ok &= render(window, folder + QStringLiteral("/Acerca.png"));
    model.linkColor = bw::kLinkHoverColor;
    window.refresh(model);
    ok &= render(window, folder + QStringLiteral("/Acerca-enlace.png"));
  }
  {  // The icon window as it opens, after the import started, and when it could not start.
    bw::Program program(bw::Ports{});
    bw::ToolsModel model;
    bw::ToolsWindow window(program);
    // One window takes three refreshes: as it opens, with Label2 shown and Aceptar hidden, and
    // with the failure text on kToolsFailedColor.
    window.refresh(model);
    ok &= render(window, folder + QStringLiteral("/Tools.png"));
    model.Label2.visible = true;
    model.Aceptar.visible = false;
    window.refresh(model);
    ok &= render(window, folder + QStringLiteral("/Tools-hecho.png"));
    model.Label2.caption = QString::fromUtf16(bw::toolstext::kFailedHeader) + QStringLiteral("\n") +
                           QString::fromUtf16(bw::toolstext::kNoPrefix);
    model.Label2.backColor = bw::kToolsFailedColor;
    window.refresh(model);
    ok &= render(window, folder + QStringLiteral("/Tools-error.png"));
  }
  {  // The playlist as it first shows (help box), and filled with an information box and counts.
    bw::Program program(bw::Ports{});
    // The list windows are installed on the program before the ZoomModel is taken.
    bw::installListWindows(program);
    const bw::ListWindowServices services;
    bw::ZoomModel& z = program.windows.get<bw::ZoomModel>();
    {
      bw::ZoomWindow window(program, services, z);
      // The first picture is at the default size with the help box. TextInfo is then hidden for
      // the filled picture.
      window.layoutNow();
      ok &= render(window, folder + QStringLiteral("/Zoom.png"));
    }
    z.TextInfo.visible = false;
    z.ListFilesZoom.setItems({QStringLiteral("1 --> D:\\Audio\\Proyectos\\Mezcla final.vip"),
                              QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Voz 1.wav"),
                              QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Bajo.wav"),
                              QStringLiteral("D:\\Audio\\Proyectos\\Sesión 2\\Guitarra acústica.mp3"),
                              QStringLiteral("-------------------------------------------------------")});
    z.ListFilesZoom.listIndex = 2;
    bw::audio::ContarFiles(z.ListFilesZoom, z.Files, z.LabelNvip);
    z.InfoAudio.visible = true;
    z.InfoAudio.caption = QStringLiteral(" Tipo: Wav\r\n Canales: 2\r\n Frec: 44100\r\n Bits: 24\r\n");
    z.Play.visible = false;
    z.Pause.visible = true;
    z.CheckAutoPlay.checked = true;
    z.SliderVol.value = 40;
    z.SliderTime.max = 180;
    z.SliderTime.value = 60;
    z.ImageIcono.visible = true;
    bw::ZoomWindow window(program, services, z);
    // The filled picture is resized to 560 by 340 before layout, not kept at the default size.
    window.resize(560, 340);
    window.layoutNow();
    ok &= render(window, folder + QStringLiteral("/Zoom-lleno.png"));
  }
  {  // The zoomed list showing list 2.
    bw::Program program(bw::Ports{});
    bw::installListWindows(program);
    const bw::ListWindowServices services;
    bw::ListasZoomModel& l = program.windows.get<bw::ListasZoomModel>();
    l.Tag = QStringLiteral("2");
    l.caption = QStringLiteral("Lista 2");
    l.LabelUp.caption = QStringLiteral("Archivos utilizados por todos los proyectos");
    l.LabelDwn.caption = QStringLiteral("4 archivos");
    l.ListZoom.setItems({QStringLiteral("1 --> D:\\Audio\\Proyectos\\Mezcla final.vip"),
                         QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Voz 1.wav"),
                         QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Bajo.wav"),
                         QStringLiteral("----------"),
                         QStringLiteral("2 --> D:\\Audio\\Proyectos\\Maqueta.VIP"),
                         QStringLiteral("D:\\Audio\\Proyectos\\Maqueta\\Caja.aif")});
    l.ListZoom.listIndex = 1;
    bw::ListasZoomWindow window(program, services, l);
    window.layoutNow();
    ok &= render(window, folder + QStringLiteral("/ListasZoom.png"));
  }
  {  // The player, the media window and the information window: a file loaded, then playing.
    bw::Program program(bw::Ports{});
    // The media engine port now yields the test support's RecordingMediaEngine, so the player
    // never opens a real engine.
    program.ports.mediaEngine = [] { return std::unique_ptr<bw::platform::MediaEngine>(new bw::test::RecordingMediaEngine); };
    bw::PlayerModel& pl = bw::player::window(program);
    bw::mediaEngine(program).setURL(QStringLiteral("D:\\Audio\\Proyectos\\Sesión 1\\Voz principal.mp3"));
    pl.LabelDisplay.caption = bw::player::displayText(program);
    // The first picture is taken after a stop with a file loaded, and the second after kPlay with
    // time, slider and bit-rate fields set.
    bw::player::Control_Click(program, bw::kStop);
    {
      bw::audio::PlayerWindow window(program);
      window.refresh();
      ok &= render(window, folder + QStringLiteral("/Player.png"));
    }
    bw::player::Control_Click(program, bw::kPlay);
    // The display text is placed 200 to the left for the playing picture.
    pl.LabelDisplayLeft = -200;
    pl.LabelTime.caption = QStringLiteral("01:05");
    pl.SliderTime.max = 200;
    pl.SliderTime.value = 65;
    pl.mp3Baud.visible = true;
    pl.mp3Baud.caption = QStringLiteral(" 192 Kbaud ");
    {
      bw::audio::PlayerWindow window(program);
      window.refresh();
      ok &= render(window, folder + QStringLiteral("/Player-reproduciendo.png"));
    }
    // The volume is set to 72 before the media window is drawn.
    bw::player::Vol(program, 72);
    bw::sa::window(program).LabelTime.caption = QStringLiteral("01:05");
    {
      bw::audio::SAWindow window(program);
      for (int i = 0; i < 6; ++i) window.refresh();
      ok &= render(window, folder + QStringLiteral("/SA.png"));
    }
    bw::infofile::window(program).TextInfo.caption = QStringLiteral(
        "Album: Maquetas   \r\nArtista: El grupo   \r\nComentarios: Sin mezclar   \r\nTítulo: Voz principal   \r\nAño: 2021   \r\n");
    {
      bw::audio::InfoFileWindow window(program);
      window.refresh();
      ok &= render(window, folder + QStringLiteral("/InfoFile.png"));
    }
  }
  // A single failed picture makes the whole run exit with 1.
  return ok ? 0 : 1;
}
