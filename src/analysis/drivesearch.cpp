#include "drivesearch.h"

#include "analysis/openproject.h"
#include "model/alerta.h"
#include "model/listextent.h"
#include "model/reset.h"
#include "model/searchhooks.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

#include <QCoreApplication>
#include <algorithm>
#include <QSet>

namespace bw::analysis {

using namespace buscartext;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString t(const char16_t* s) { return QString::fromUtf16(s); }

void scroll(Program& program, ListBox& list) {
  if (program.ports.metrics) SetListHScroll(list, *program.ports.metrics);
}

// A reset asked for while an operation runs waits until it has ended.
void pedirReset(Program& program) {
  if (program.operations.busy) program.windows.get<PendingActions>().reset = true;
  else cmdReset_Click(program);
}

// A drive box that names a drive root.
bool tieneUnidad(const DriveBox& box) { return box.Tag.size() == 3 && box.Tag.endsWith(QStringLiteral(":\\")); }

}  // namespace

UnidadesBuscarModel& unidadesBuscar(Program& program) { return program.windows.get<UnidadesBuscarModel>(); }
std::vector<DriveBox>& driveBoxes(Program& program) { return unidadesBuscar(program).Check1; }

void CrearCheckBox(UnidadesBuscarModel& u, int cantidad, const QString& s) {
  using namespace unidadeslayout;
  if (cantidad < 1) return;
  if (std::size_t(cantidad) >= u.Check1.size()) u.Check1.resize(std::size_t(cantidad) + 1);
  DriveBox& box = u.Check1[std::size_t(cantidad)];
  box.caption = s;
  const QRect first = u.Check1[0].geometry.value_or(QRect(kCheckLeft, kCheckTop, kCheckWidth, kCheckHeight));
  box.geometry = QRect(first.left(), first.top() + cantidad * kCheckStep, first.width(), first.height());
  box.backColor = rgb(238, 238, 238);
  QRect label = u.Label2.geometry.value_or(QRect(kLabel2Left, kLabel2Top, kLabel2Width, kLabel2Height));
  label.moveTop(box.geometry->top() + kCheckStep);
  u.Label2.geometry = label;
  u.heightTwips = label.top() + label.height() + cantidad * kCheckStep;
  box.visible = true;
}

void UnidadesDisponibles(Program& program) {
  UnidadesBuscarModel& u = unidadesBuscar(program);
  if (u.built) return;
  u.built = true;
  // The drives present and the removable ones without their medium, by
  // letter: the ticks stored by box position stay with their drives whether
  // a medium is in or not.
  const platform::DriveMap& map = platform::DriveMap::instance();
  QList<platform::Drive> drives = map.drives();
  drives.append(map.absentRemovable());
  std::stable_sort(drives.begin(), drives.end(),
                   [](const platform::Drive& a, const platform::Drive& b) { return a.letter < b.letter; });
  int k = 0;
  for (const platform::Drive& drive : drives) {
    const QString root = drive.root();
    if (root == QStringLiteral("A:\\")) continue;
    if (drive.type != platform::DriveType::Fixed && drive.type != platform::DriveType::Removable) continue;
    const QString label = search::cFindFiles::GetDriveInfo(root);  // none without a medium
    if (k == 0) {
      u.Check1[0].caption += root + label;
      u.Check1[0].Tag = root;
    } else {
      CrearCheckBox(u, k, t(unidadestext::kUnidad) + root + label);
      u.Check1[std::size_t(k)].Tag = root;
    }
    ++k;
  }
  // No drive to offer: the design box would stand for none.
  if (k == 0) u.Check1[0].visible = false;
  u.label2Opaque = false;
}

void Check1_Click(Program& program, int /*index*/) { unidadesBuscar(program).label2Opaque = false; }

void UnidadesBuscar_Close(Program& program) { unidadesBuscar(program).visible = false; }

void ListElegirRuta_Click(Program& program, int row) {
  ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>();
  if (!ch || row < 0 || row >= ch->ListElegirRuta.count()) return;
  ch->ListElegirRuta.listIndex = row;
  program.form1.Buscado = ch->ListElegirRuta.item(row);
  ch->vale = true;
  ch->wake();
}

void ElegirRuta_Close(Program& program) {
  ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>();
  if (!ch) return;
  ch->closed = true;
  ch->visible = false;
  ch->wake();
}

void despertarEspera(Program& program) {
  if (ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>()) ch->wake();
}

void cFind_InitSearch(Program& program) {
  program.form1.waitCursor = true;
  iniciarCrono(program);
}

void cFind_EndSearch(Program& program, const QStringList& colFiles) {
  search::Buscar& b = buscar(program);
  bool resetAsked = false;
  for (const QString& path : colFiles) {
    if (!search::enPapelera(path)) b.List2.append(path);
    if (program.form1.cancelar && !resetAsked) {
      pedirReset(program);
      resetAsked = true;
    }
  }
}

bool BuscarVips(Program& program) {
  Form1Model& m = program.form1;
  search::Buscar& b = buscar(program);
  search::cFindFiles& f = b.renewFind();
  f.setSearchSubDirs(true);
  QString folder = b.Text1;
  if (folder.endsWith(u'\\')) folder.chop(1);
  b.List2.clear();
  m.List1.clear();
  // An empty folder would mean every drive: there is nothing to search.
  if (folder.isEmpty()) return false;
  f.InitSearch = [&program] { cFind_InitSearch(program); };
  f.EndSearch = [&program, &f] { cFind_EndSearch(program, f.ColFiles()); };
  f.Find(folder, QStringLiteral("*.vip"), QString(), 1);
  m.waitCursor = false;
  bool any = false;
  const QStringList found = b.List2;
  for (const QString& path : found) {
    if (b.Valido(path)) {
      m.List1.addItem(path);
      any = true;
    }
    if (m.cancelar || program.operations.quitting) break;
  }
  scroll(program, m.ListProyectos);
  return any;
}

bool hayUnidadMarcada(const std::vector<DriveBox>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [](const DriveBox& b) { return b.checked && tieneUnidad(b); });
}

bool BuscarOtraLetra(Program& program, const QString& f, const std::vector<DriveBox>& boxes) {
  // Only a full path has a root to replace.
  if (f.size() < 4 || f[1] != u':' || f[2] != u'\\' || !f[0].isLetter()) return false;
  bool found = false;
  for (const DriveBox& box : boxes) {
    if (!box.checked || !tieneUnidad(box)) continue;
    Alerta(program, 4, t(kBuscando) + f + kCrLf + t(kEnLa) + box.caption + kCrLf + t(kEsperar), true);
    const QString candidate = box.Tag + f.mid(3);
    if (platform::normalFileExists(candidate)) {
      found = true;
      program.form1.Buscado = candidate;
    }
  }
  return found;
}

namespace {

// Waits for the path chooser's answer: a click (True), or a close, a cancel or
// the exit (False). Blocks on events; never spins.
bool esperarEleccion(Program& program) {
  const auto over = [&program] {
    const ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>();
    return !ch || ch->vale || ch->closed || program.form1.cancelar || program.operations.quitting;
  };
  while (!over()) {
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) break;  // nobody could answer
    QEventLoop loop;
    program.windows.get<ElegirRutaModel>().waiting = &loop;
    loop.exec();
    if (ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>()) ch->waiting = nullptr;
  }
  const ElegirRutaModel* ch = program.windows.peek<ElegirRutaModel>();
  return ch && ch->vale && !program.operations.quitting;
}

// The name search, drive by drive: every box is named in the alert box and
// restarts the chronometer; only the ticked drives are searched, and what
// they find goes to the library window's list 2. A host file reached through
// two drives is one file. False when a cancel or the program's end stopped it.
bool buscarNombreEnUnidades(Program& program, const QString& name, const std::vector<DriveBox>& boxes,
                            search::NameIndex& index) {
  Form1Model& m = program.form1;
  platform::Yielder yielder(*program.ports.pump, *program.ports.clock, nullptr, &program.operations);
  QSet<QString> seen;
  for (const DriveBox& box : boxes) {
    Alerta(program, 4, t(kBuscando) + name + kCrLf + t(kEnLa) + box.caption + kCrLf + t(kEsperar), true);
    cFind_InitSearch(program);
    yielder.yieldNow();
    if (box.checked && tieneUnidad(box)) {
      QStringList paths;
      for (const search::NameIndex::Hit& hit : index.find(box.Tag, name, yielder)) {
        if (seen.contains(hit.hostPath)) continue;
        seen.insert(hit.hostPath);
        paths.append(hit.windowsPath);
      }
      cFind_EndSearch(program, paths);
    }
    if (m.cancelar || program.operations.quitting) return false;
  }
  return true;
}

// One copy found: it is the file looked for. A search of its own says where
// it is, and a playlist line takes its new path.
void tomarLaCopia(Program& program, const QString& file, const QString& found, ListaBuscada mlist, bool batch) {
  program.form1.Buscado = found;
  if (batch) return;
  Alerta(program, 2, t(u"El archivo: ") + file + kCrLf + t(kEncontradoEn) + kCrLf + found + kCrLf, true);
  const PlaylistHooks& hooks = program.windows.get<PlaylistHooks>();
  if (mlist == ListaBuscada::Playlist && hooks.selectedRow && hooks.setRow) {
    const int row = hooks.selectedRow();
    if (row >= 0) hooks.setRow(row, found);
  }
}

// Several copies found. Inside a path update (or a batch) the user picks one
// in the path chooser, and the answer is whether one was picked; a search of
// its own lists them in the alert box and the playlist's copies.
bool elegirEntreCopias(Program& program, const QString& file, const QStringList& found, bool batch) {
  program.form1.Buscado = found.first();
  if (!batch) {
    QString text =
        t(u"El archivo: ") + file + kCrLf + t(kEncontradoOtra) + QString::number(found.size()) + t(kUnidades) + kCrLf;
    for (const QString& p : found) text += p + kCrLf;
    Alerta(program, 2, text, true);
    const PlaylistHooks& hooks = program.windows.get<PlaylistHooks>();
    if (hooks.showCopies) hooks.showCopies(found);
    return true;
  }
  ElegirRutaModel& ch = program.windows.get<ElegirRutaModel>();
  ch.ListElegirRuta.setItems(found);
  scroll(program, ch.ListElegirRuta);
  ch.vale = false;
  ch.closed = false;
  ch.visible = true;
  // Without a window nobody could choose: the search answers as if it were closed.
  if (ch.onShow) ch.onShow(ch);
  else ch.closed = true;
  const bool chosen = esperarEleccion(program);
  if (ElegirRutaModel* open = program.windows.peek<ElegirRutaModel>()) {
    open->visible = false;
    if (open->onHide) open->onHide();
  }
  program.windows.unload<ElegirRutaModel>();
  return chosen;
}

bool buscarEnUnidades(Program& program, const QString& file, const std::vector<DriveBox>& boxes, ListaBuscada mlist,
                      search::NameIndex* shared, bool batch) {
  Form1Model& m = program.form1;
  // The file's name is what is looked for.
  const QString name = file.contains(u':') ? platform::Obtener_Nombre_Archivo(file) : file;
  if (name.isEmpty()) return false;

  // A search of its own when no operation runs (a path update searches inside its own).
  const bool inside = program.operations.busy;
  std::optional<platform::Operation> own =
      inside ? std::optional<platform::Operation>() : program.startOperation(QStringLiteral("Buscar archivo"));
  if (!inside && !own) return false;
  search::NameIndex local;
  search::NameIndex& index = shared ? *shared : local;

  // The library window's lists start empty; a search of its own shows its
  // running time on a red field until it ends.
  search::Buscar& b = buscar(program);
  b.List1.clear();
  b.List2.clear();
  if (!batch) {
    m.TextLapsoTotal.backColor = rgb(255, 128, 128);
    iniciarCrono(program);
  }
  bool result = false;
  const auto end = [&] {
    if (!batch) {
      m.TextLapsoTotal.backColor.reset();
      ShowLapso(program);
    }
    return result;
  };
  const QString noCopy = t(u"El archivo: ") + kCrLf + file + kCrLf + t(kNoExiste) + kCrLf + t(kEnNinguna);

  // The same path on the other drives first.
  if (BuscarOtraLetra(program, file, boxes)) {
    Alerta(program, 2, t(u"El archivo: ") + file + kCrLf + t(kEncontradoOtra) + kCrLf + m.Buscado, true);
    result = true;
    return end();
  }

  // No drive ticked: nothing to search. Both chronometers stop, the path
  // update's too when it runs the search.
  if (!hayUnidadMarcada(boxes)) {
    Alerta(program, 3, t(kAviso), true);
    m.TimerActualizar.enabled = false;
    m.TimerLap.enabled = false;
    m.TextLapsoTotal.backColor.reset();
    return false;
  }

  // A name with a wildcard would match other files.
  if (!search::nombreBuscable(name)) {
    Alerta(program, 3, noCopy, true);
    return end();
  }

  const bool whole = buscarNombreEnUnidades(program, name, boxes, index);
  m.waitCursor = false;
  if (!whole) return end();

  const QStringList found = b.List2;
  if (found.isEmpty()) {
    Alerta(program, 3, noCopy, true);
  } else if (found.size() == 1) {
    tomarLaCopia(program, file, found.first(), mlist, batch);
    result = true;
  } else {
    result = elegirEntreCopias(program, file, found, batch);
  }
  return end();
}

}  // namespace

bool BuscarEnTodasUnidades(Program& program, const QString& file, const std::vector<DriveBox>& boxes,
                           ListaBuscada mlist, search::NameIndex* index) {
  return buscarEnUnidades(program, file, boxes, mlist, index, program.form1.Actualizar);
}

std::optional<QString> buscarArchivoPerdido(Program& program, const QString& file,
                                            const std::vector<DriveBox>& boxes, search::NameIndex& index) {
  if (!buscarEnUnidades(program, file, boxes, ListaBuscada::Playlist, &index, true)) return std::nullopt;
  return program.form1.Buscado;
}

}  // namespace bw::analysis
