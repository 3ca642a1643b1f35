/*
 * Writes text listings of the file lists into a "Listados" folder beside the projects. It writes
 * one listing per project of list 3, each built after decoding that project again into list 1, and
 * then the totals of lists 2 and 4. lineasListado lays out the lines, SalvarListados writes them,
 * and SalvaListados_Click runs the whole as an operation. Afterwards it shows the earlier project
 * again and reports what could not be written.
 */
#include "listings.h"

#include "analysis/projectlist.h"
#include "model/alerta.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "search/findfiles.h"
#include "platform/pathhelpers.h"

#include <QDir>
#include <QSet>

namespace bw::analysis {

using namespace listingtext;

namespace {

QString t(const char16_t* s) { return QString::fromUtf16(s); }
// The separator line, 66 dashes wide.
const QString kDashes(66, u'-');

// Project lines are told apart from file lines by a '>' they contain.
bool esProyecto(const QString& line) { return line.contains(u'>'); }

}  // namespace

// Layout: a date and time line, a blank, the two titles, dashes, a blank, then the items. Dashes
// go before every project line except the first item, and a blank goes after each project line.
// Example: items "a>b", "x", "c>d" give a>b, blank, x, dashes, c>d, blank.
QStringList lineasListado(const QStringList& items, const QString& tituloA, const QString& tituloB,
                          const QDateTime& ahora) {
  QStringList out;
  out << t(kFecha) + ahora.toString(QStringLiteral("dd/MM/yyyy")) + t(kHora) + ahora.toString(QStringLiteral("HH:mm:ss"));
  out << QStringLiteral(" ") << tituloA << tituloB << kDashes << QStringLiteral(" ");
  for (qsizetype i = 0; i < items.size(); ++i) {
    out << items[i];
    if (i + 1 < items.size() && esProyecto(items[i + 1])) out << kDashes;
    if (esProyecto(items[i])) out << QStringLiteral(" ");
  }
  return out;
}

bool SalvarListados(Program& program, const QString& file, const ListBox& list, const QString& tituloA,
                    const QString& tituloB, QString* error) {
  // An empty file name writes nothing and still counts as success.
  if (file.isEmpty()) return true;
  // The program's clock port is used when present, else the system clock.
  const QDateTime now = program.ports.wallClock ? program.ports.wallClock->localNow() : QDateTime::currentDateTime();
  return platform::writeTextLines(file, lineasListado(list.items(), tituloA, tituloB, now), error);
}

QString carpetaListados(const QString& dirVip) {
  QString folder = dirVip;
  // A project file (as a drop of files leaves it): its folder.
  if (folder.endsWith(QStringLiteral(".vip"), Qt::CaseInsensitive) || platform::normalFileExists(folder))
    folder = platform::Obtener_Nombre_Path(folder, true);
  // The trailing backslash lets the folder name be appended directly.
  if (!folder.endsWith(u'\\')) folder += u'\\';
  return folder + t(kListados);
}

namespace {

// One listing per project of list 3, each decoded again into list 1 and
// written from it; two projects of the same name keep both. False when a
// cancel (or the program's end) stopped it.
bool salvarListadosDeProyectos(Program& program, const QString& folder, QStringList& failures) {
  Form1Model& m = program.form1;
  const auto stopped = [&] { return m.cancelar || program.operations.quitting; };
  QSet<QString> names;
  for (int i = 0; i < m.ListProyectos.count(); ++i) {
    const QString line = m.ListProyectos.item(i);
    // The decode fills list 1 with project i's files; a start or end of 0 marks the project as
    // unreadable.
    const ScanResult read = ListProyectos_Decode(program, i);
    if (stopped()) return false;
    const QString project = platform::Obtener_Nombre_Archivo(line);
    QString name = t(kArchivosDe) + project + QStringLiteral(".log");
    // Names are compared lowercased, so a second project "Demo" gets a file whose name ends in
    // "Demo (2).log".
    for (int n = 2; names.contains(name.toLower()); ++n)
      name = t(kArchivosDe) + project + QStringLiteral(" (%1).log").arg(n);
    names.insert(name.toLower());
    // An unreadable project's first title names it as illegible, with its path, in place of the
    // count.
    const bool unreadable = read.start == 0 || read.end == 0;
    QString error;
    if (!SalvarListados(program, folder + name, m.ListVip,
                        unreadable ? t(kIlegible) + platform::Obtener_VipPath(line) : m.LabelCount[0].caption,
                        m.LabelCount[1].caption, &error))
      failures << name + QStringLiteral(": ") + error;
  }
  return true;
}

// List 1 shows again the project it showed before the listings (`before`),
// else the first one.
void volverAlProyecto(Program& program, const QString& before) {
  Form1Model& m = program.form1;
  int again = -1;
  for (int i = 0; i < m.ListProyectos.count(); ++i)
    if (!before.isEmpty() && m.ListProyectos.item(i).contains(before)) again = i;
  if (again < 0 && m.ListProyectos.count() > 0) again = 0;
  if (again >= 0) {
    // cancelar is held false during this decode, so a cancel that stopped the listings does not
    // also stop the restoring decode.
    platform::ScopedValue<bool> uncancelled(m.cancelar, false);
    ListProyectos_Decode(program, again);
  }
}

}  // namespace

void SalvaListados_Click(Program& program) {
  Form1Model& m = program.form1;
  if (m.DirVip.isEmpty()) return;
  auto operation = program.startOperation(QStringLiteral("Salvar listados"));
  // Nothing happens when no operation can start.
  if (!operation) return;

  // The "Listados" folder of the project folder, made when missing.
  const QString folder = carpetaListados(m.DirVip);
  const auto host = platform::DriveMap::instance().toHost(folder);
  // A path with no host mapping, or a folder that cannot be made, is reported, and nothing is
  // written.
  if (!host || (!QFileInfo(*host).isDir() && !QDir().mkpath(*host))) {
    program.ports.dialogs->messageBox(t(kSinCarpeta) + folder, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      search::cFindFiles::programTitle());
    return;
  }

  QStringList failures;
  const QString before = m.B_listProyectos;
  // List 3 stays hidden while its projects are decoded one by one.
  m.ListProyectos.visible = false;
  const bool whole = salvarListadosDeProyectos(program, folder, failures);
  // The earlier project is restored even after a cancel.
  volverAlProyecto(program, before);
  m.ListProyectos.visible = true;

  // A cancel writes no totals; otherwise lists 2 and 4 get their listings,
  // and what could not be written is said.
  if (!whole) {
    Alerta(program, 3, t(kCancelada), true);
    return;
  }
  const auto save = [&](const QString& name, const ListBox& list, const QString& a, const QString& b) {
    QString error;
    if (!SalvarListados(program, folder + name, list, a, b, &error)) failures << name + QStringLiteral(": ") + error;
  };
  save(t(kTotales), m.ListUtilizados, m.LabelAdd[0].caption, m.LabelAdd[1].caption);
  // The listing of list 4 has an empty first title.
  save(t(kABorrar), m.ListBorrar, QString(), m.LabelErase[1].caption);
  if (!failures.isEmpty()) {
    program.ports.dialogs->messageBox(t(kErrores) + QStringLiteral("\r\n") + failures.join(QStringLiteral("\r\n")),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      search::cFindFiles::programTitle());
  } else {
    Alerta(program, 2, t(kHecho) + folder, true);
  }
}

}  // namespace bw::analysis
