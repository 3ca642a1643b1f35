#include "openproject.h"

#include "analysis/filecache.h"
#include "analysis/lostfiles.h"
#include "analysis/reader.h"
#include "analysis/unusedfiles.h"
#include "analysis/usedfiles.h"
#include "model/alerta.h"
#include "model/reset.h"
#include "model/satellites.h"
#include "platform/dirwalk.h"
#include "platform/fileops.h"
#include "platform/drivemap.h"
#include "platform/wildcard.h"
#include "model/listextent.h"

namespace bw::analysis {

namespace {

void scroll(Program& program, ListBox& list) {
  if (program.ports.metrics) SetListHScroll(list, *program.ports.metrics);
}

}  // namespace

search::Buscar& buscar(Program& program) {
  if (!program.windows.isLoaded<search::Buscar>()) {
    program.windows.setFactory<search::Buscar>([&program] {
      auto probe = [&program](const QString& path) {
        ListBox scratch;  // the probe adds nothing to it
        return ExtraerNombres_Archivos(program, path, scratch, {}, false).found;
      };
      return std::make_unique<search::Buscar>(*program.ports.pump, *program.ports.clock, *program.ports.dialogs,
                                              probe, &program.operations);
    });
  }
  return program.windows.get<search::Buscar>();
}

bool ListarVipsDeCarpeta(Program& program) {
  Form1Model& m = program.form1;
  auto y = program.yielder(1);
  m.List1.clear();
  QStringList candidates;
  if (const auto entries = platform::listWindowsFolder(m.DirVip)) {
    for (const platform::DirEntry& e : *entries) {
      if (!platform::wildcardMatch(u"*.vip", e.name)) continue;
      candidates.append(m.DirVip + e.name);
      if (!y.step()) return false;
    }
  }
  m.List1.setItems(candidates);
  m.ListProyectos.visible = false;
  search::Buscar& b = buscar(program);
  qint32 n = 0;
  for (const QString& path : candidates) {
    if ((m.CheckBAK.checked || !path.contains(QStringLiteral("_BAK"))) && b.Valido(path))
      m.ListProyectos.addItem(ItemProyecto(++n, path));
    if (!y.check()) return false;
  }
  scroll(program, m.ListProyectos);
  return true;
}

QList<QStringList> ListarSubcarpetas(Program& program) {
  Form1Model& m = program.form1;
  QList<QStringList> vips;
  platform::ScopedValue<bool> hourglass(m.waitCursor, true);
  program.yielder().yieldNow();
  m.List1.clear();
  QString root = m.DirVip.trimmed();
  while (root.size() > 3 && root.endsWith(u'\\')) root.chop(1);
  const auto host = platform::DriveMap::instance().toHost(root);
  if (!host || !platform::isExistingDirectoryHost(*host)) {
    program.ports.dialogs->messageBox(QStringLiteral("No se puede abrir la carpeta ") + root,
                                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                      QStringLiteral("Brindlewick"));
    return vips;
  }
  QStringList folders;
  QHash<QString, QString> windowsOf;
  windowsOf.insert(*host, root);
  platform::walkTree(*host, [&](const QString& hostFolder, const QList<platform::DirEntry>& entries) {
    const QString folder = windowsOf.take(hostFolder);
    const QString prefix = folder.endsWith(u'\\') ? folder : folder + u'\\';
    folders.append(folder);
    QStringList names;
    for (const platform::DirEntry& e : entries) {
      if (e.isWalkableDir()) windowsOf.insert(e.hostPath, prefix + e.name);
      else if (!e.isDir && e.name.right(3).toLower() == QStringLiteral("vip")) names.append(e.name);
    }
    vips.append(names);
    return true;
  });
  m.List1.setItems(folders);
  return vips;
}

qint32 ListarVipsDeCarpetas(Program& program, const QList<QStringList>& vipsPorCarpeta) {
  Form1Model& m = program.form1;
  auto y = program.yielder(1);
  m.ListProyectos.clear();
  search::Buscar& b = buscar(program);
  qint32 n = 0;
  const QStringList& folders = m.List1.items();
  for (qsizetype f = 0; f < folders.size() && f < vipsPorCarpeta.size(); ++f) {
    const QString prefix = folders[f].endsWith(u'\\') ? folders[f] : folders[f] + u'\\';
    for (const QString& name : vipsPorCarpeta[f]) {
      const QString path = prefix + name;
      if ((m.CheckBAK.checked || !name.contains(QStringLiteral("_BAK"))) && b.Valido(path)) {
        m.ListProyectos.addItem(ItemProyecto(++n, path));
        if (!y.check()) return -1;
      }
    }
    if (!y.check()) return -1;
  }
  scroll(program, m.ListProyectos);
  return n;
}

void AbrirFichero_Click(Program& program) {
  Form1Model& m = program.form1;
  // 1. Nothing while a decode (or any other operation) runs.
  if (m.Decoding) return;
  auto operation = program.startOperation(QStringLiteral("Abrir proyecto"));
  if (!operation) return;

  // 2-3.
  m.ZoomListas.visible = false;
  m.AudioInfo.visible = false;
  search::Buscar& b = buscar(program);
  m.LabelD.caption = QString::fromUtf16(alertatext::kTiempoDeco);
  m.LabelD.visible = false;
  m.TextDecode.visible = false;
  unloadAudioWindows(program, false);
  m.SalvaListados.visible = false;
  m.ActualizarVip.visible = false;

  // 4. The file dialog; the answer is a host path.
  platform::FileDialogRequest request;
  request.filter = QString::fromUtf16(roadtext::kFiltro);
  const auto chosen = program.ports.dialogs->openFile(request);
  if (!chosen || chosen->isEmpty()) return;
  const auto windowsPath = platform::DriveMap::instance().toWindows(*chosen);
  if (!windowsPath) {
    program.ports.dialogs->messageBox(QString::fromUtf16(roadtext::kFueraDeUnidad), platform::MsgButtons::Ok,
                                      platform::MsgIcon::Exclamation, QStringLiteral("Brindlewick"));
    return;
  }

  // 5. Empty state. Nothing of an earlier analysis stays offered for deletion.
  cmdReset_Click(program);
  retirarCandidatos(program);

  // 6.
  if (!b.Valido(*windowsPath)) {
    Alerta(program, 3, QString::fromUtf16(roadtext::kSinAudio), true);
    return;
  }

  // 7. Decoding is cleared on every way out, once the loops have ended.
  platform::ScopedValue<bool> decoding(m.Decoding, true);
  m.Path = *windowsPath;
  if (m.Path.isEmpty()) return;
  m.DirVip = getPath(m.Path, QStringLiteral("\\"));
  const QString captionPath = search::Obtener_VipPath(m.Path);

  // 8-9.
  m.cmdPerdidos.visible = false;
  m.CommandBorrado.visible = false;
  m.cmdCancelar.visible = true;
  m.cancelar = false;
  for (Control& c : m.TextNum1) c.visible = false;
  m.ShowIco.visible = false;
  m.LabelAviso.caption = QStringLiteral("Descodificando datos... esperar a que termine.");
  m.LabelAviso.visible = true;
  iniciarCrono(program);

  bool cancelled = false;
  const auto stopRequested = [&] { return m.cancelar || program.operations.quitting; };

  // 10. The project list.
  if (m.CheckSubPath.checked) {
    const auto vips = ListarSubcarpetas(program);
    if (ListarVipsDeCarpetas(program, vips) < 0) cancelled = true;
  } else {
    if (!ListarVipsDeCarpeta(program)) cancelled = true;
  }
  m.ListProyectos.visible = true;
  m.LabelCheck[0].caption =
      QStringLiteral("Encontrados ") + QString::number(m.ListProyectos.count()) + QStringLiteral(" proyectos en:");
  m.LabelCheck[1].caption = m.DirVip;

  // 11.
  if (captionPath.isEmpty() || m.Path.isEmpty()) return;
  m.LabelCheck[0].visible = true;
  m.LabelCheck[1].visible = true;

  // 12-13. List 1: the chosen project.
  m.PathVip = LeerCabeceraVip(program, m.Path);
  m.ListVip.clear();
  Alerta(program, 1, QStringLiteral("Descodificando: ") + m.Path, true);
  m.XP_ProgressBar1.visible = true;
  if (!cancelled && ExtraerNombres_Archivos(program, m.Path, m.ListVip, {}, true).found) {
    scroll(program, m.ListVip);
    m.ListVip.visible = true;
    m.LabelCount[0].caption =
        QString::number(m.ListVip.count()) + QStringLiteral(" Archivos utilizados en: ") + captionPath;
    m.B_listProyectos = captionPath;
    m.LabelCount[1].caption = m.DirVip;
    m.LabelCount[0].visible = true;
    m.LabelCount[1].visible = true;
  } else {
    m.LabelCount[0].caption = QString::fromUtf16(roadtext::kMidi);
    m.LabelCount[1].visible = false;
  }
  if (stopRequested()) cancelled = true;

  // 14-15. Lists 2 and 4, and the times.
  Alerta(program, 1, QStringLiteral(": "), false);
  FileCache files;
  DecodeOutcome decode;
  if (!cancelled) {
    decode = LlenarListUtilizados(program);
    if (decode.cancelled || stopRequested()) cancelled = true;
  }
  const bool usable = !cancelled && decode.complete();
  const UnusedOutcome unused = LlenarListBorrar(program, files, usable);
  if ((usable && unused.cancelled) || stopRequested()) cancelled = true;
  ShowLapsoDeco(program);
  ShowLapso(program);

  // 16.
  m.TextDecode.visible = false;
  m.XP_ProgressBar1.visible = false;
  m.LabelAviso.visible = false;
  if (cancelled || !decode.complete()) retirarCandidatos(program);
  m.CommandBorrado.visible = m.ListBorrar.count() >= 2;

  // 17.
  m.DragVip.clear();
  m.cancelar = false;
  m.cmdCancelar.visible = false;
  m.ShapeVol.visible = true;
  m.LabelVol.visible = true;
  m.SalvaListados.visible = true;
  m.ActualizarVip.visible = true;

  // 18.
  ListarPerdidos(program, &files);

  // 19. A cancel during the lost files empties the window again.
  m.cmdReset.visible = true;
  if (m.cancelar) {
    cmdReset_Click(program);
    cancelled = true;
  }
  if (cancelled) {
    retirarCandidatos(program);
    Alerta(program, 3, QString::fromUtf16(roadtext::kCancelado), true);
  } else if (!decode.unreadable.isEmpty()) {
    Alerta(program, 3,
           QString::fromUtf16(roadtext::kIncompleto) + decode.unreadable.first() +
               QString::fromUtf16(roadtext::kIncompletoFin),
           true);
  }

  // 20.
  m.ZoomListas.visible = true;
}

}  // namespace bw::analysis
