/*
 * Builds the disk scan of the project folders and turns it into the deletion candidates shown to
 * the user. listarArchivos derives the folders from the project lines and walks them through the
 * project search. It sorts matching files into one bucket per pattern, flushed after each folder's
 * walk. BuscarNoUtilizados takes away what used paths and their links account for, and
 * LlenarListBorrar publishes the candidates only from a complete result.
 */
#include "unusedfiles.h"

#include "analysis/matching.h"
#include "analysis/projectsearch.h"
#include "model/alerta.h"
#include "model/satellites.h"
#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"
#include "model/listextent.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace bw::analysis {

namespace {

// Number of disk patterns; kExtensions and patronesDisco hold them in the same order, so an index
// from patternOf names the pattern at that place.
constexpr int kPatterns = 19;

// Pattern index of a listed file by its extension (any case); "*.fla" also
// takes ".flac" (the short-name effect of the system's file search). -1 for
// none. Looked up without reading the name: the scan asks it of every file.
int patternOf(const platform::DirEntry& e) {
  using platform::DirEntry;
  static constexpr quint32 kExtensions[] = {
      DirEntry::packExtension("wav"), DirEntry::packExtension("h2"),  DirEntry::packExtension("hdp"),
      DirEntry::packExtension("mp3"), DirEntry::packExtension("hm2"), DirEntry::packExtension("hmp"),
      DirEntry::packExtension("aif"), DirEntry::packExtension("ha2"), DirEntry::packExtension("hap"),
      DirEntry::packExtension("ogg"), DirEntry::packExtension("hg2"), DirEntry::packExtension("hgp"),
      DirEntry::packExtension("fla"), DirEntry::packExtension("hf2"), DirEntry::packExtension("hfp"),
      DirEntry::packExtension("cue"), DirEntry::packExtension("hz"),  DirEntry::packExtension("wma"),
      DirEntry::packExtension("m4a")};
  static_assert(std::size(kExtensions) == kPatterns);
  if (e.extension == 0) return -1;
  for (int k = 0; k < kPatterns; ++k)
    if (e.extension == kExtensions[k]) return k;
  // Index 12 is "fla": "Take.FLAC" lands in the "*.fla" bucket, while any other extension outside
  // the table gives -1.
  return e.extension == DirEntry::packExtension("flac") ? 12 : -1;
}

}  // namespace

const QStringList& patronesDisco() {
  static const QStringList p = {
      QStringLiteral("*.wav"), QStringLiteral("*.h2"),  QStringLiteral("*.hdp"), QStringLiteral("*.mp3"),
      QStringLiteral("*.hm2"), QStringLiteral("*.hmp"), QStringLiteral("*.aif"), QStringLiteral("*.ha2"),
      QStringLiteral("*.hap"), QStringLiteral("*.ogg"), QStringLiteral("*.hg2"), QStringLiteral("*.hgp"),
      QStringLiteral("*.fla"), QStringLiteral("*.hf2"), QStringLiteral("*.hfp"), QStringLiteral("*.cue"),
      QStringLiteral("*.hz"),  QStringLiteral("*.wma"), QStringLiteral("*.m4a")};
  return p;
}

QString carpetaProyecto(const QString& line) {
  // The drive letter sits just before the first colon: "3 --> C:\Proy\Tema.vip" gives "C:\Proy\";
  // a colon at position 0, or none, gives an empty folder.
  const qsizetype colon = line.indexOf(u':');
  if (colon < 1) return {};
  const QString path = line.mid(colon - 1);
  if (!platform::normalFileExists(path)) return {};  // nothing is found under a missing project
  return path.left(path.lastIndexOf(u'\\') + 1);
}

bool listarArchivos(Program& program, AnalysisResult& result, platform::Walker& walker, FileCache& files,
                    DiskScan& scan, QStringList* projectHosts, const QStringList& protectionFolders) {
  // Folders are kept once each, compared with case folded, in the order their projects are listed.
  QSet<QString> seen;
  for (const QString& line : result.projects) {
    const QString folder = carpetaProyecto(line);
    if (folder.isEmpty()) continue;
    const QString key = platform::foldCase(folder);
    if (seen.contains(key)) continue;
    seen.insert(key);
    result.folders.append(folder);
  }

  auto y = program.yielder();
  // Where each listed file first went into the scan (-1: not yet), by folder
  // and place in its listing: a file under two nested project folders goes in
  // twice, the second time as the same text.
  QHash<const platform::WalkFolder*, QList<qsizetype>> placed;
  // The last folder met and its place list, so consecutive files of one folder look up placed
  // once; the pointer is reassigned at every insertion into placed.
  const platform::WalkFolder* lastFolder = nullptr;
  QList<qsizetype>* lastPlaces = nullptr;
  struct Found {
    const platform::WalkFolder* folder;
    const platform::DirEntry* entry;
  };
  // One walk of a project folder gives what one lister pass per pattern
  // would: per pattern, the folder's own files first, then its subfolders'
  // depth first.
  std::array<QList<Found>, kPatterns> byPattern;

  ProjectSearch search;
  search.scanned = result.folders;
  // Protection folders get a final "\" too; their walks only add projects, as visit and
  // scannedDone serve scanned folders only.
  for (const QString& folder : protectionFolders) search.protection.append(platform::withFinalBackslash(folder));
  search.step = [&] { return y.step(); };
  search.visit = [&](const platform::WalkFolder& f) {
    // Only regular files with a pattern enter a bucket; the step after each one lets a cancel stop
    // the walk mid-folder.
    files.seedFolder(f.shared_from_this());
    for (const platform::DirEntry& e : f.entries) {
      if (!e.isRegular) continue;
      const int k = patternOf(e);
      if (k < 0) continue;
      byPattern[k].append({&f, &e});
      if (!y.step()) return false;
    }
    return true;
  };
  search.scannedDone = [&](qsizetype) {
    // Flushed after each scanned folder's walk, in pattern order: one root's "*.wav" files, then
    // its "*.h2" files, and so on, each in walk order; buckets are emptied for the next root.
    for (QList<Found>& l : byPattern) {
      for (const Found& found : l) {
        if (found.folder != lastFolder) {
          lastFolder = found.folder;
          lastPlaces = &placed[lastFolder];
          if (lastPlaces->isEmpty()) lastPlaces->fill(-1, lastFolder->entries.size());
        }
        // The entry's offset from the start of its folder's entries is its index in that listing;
        // a folder's place list starts as -1 in every slot.
        qsizetype& place = (*lastPlaces)[found.entry - lastFolder->entries.constData()];
        const qsizetype first = place;
        // The first appearance records the file's index in scan.files and passes -1 as first; a
        // later appearance passes that recorded index.
        if (place < 0) place = scan.files.size();
        scan.append({found.folder, found.entry}, first);
      }
      l.clear();
    }
  };
  ProjectsFound found;
  // A stopped search answers false, keeping in scan what was flushed before the stop but adding no
  // project files or unlisted folders.
  if (!buscarProyectos(search, walker, found)) return false;
  result.projectFiles += found.projects;
  if (projectHosts) *projectHosts += found.hosts;
  for (const QString& u : found.unlisted)
    if (!result.unreadableFolders.contains(u)) result.unreadableFolders.append(u);
  return true;
}

bool ListarArchivosCarpetas(Program& program, AnalysisResult& result, platform::Walker& walker, FileCache& files,
                            QStringList* projectHosts, QList<qsizetype>* firstOf,
                            const QStringList& protectionFolders) {
  DiskScan scan;
  // The scan's paths and first-occurrence indices are kept even when the walk stopped; only the
  // answer tells a partial scan.
  const bool whole = listarArchivos(program, result, walker, files, scan, projectHosts, protectionFolders);
  result.scan += scan.paths();
  if (firstOf)
    for (qsizetype i = 0; i < scan.files.size(); ++i) firstOf->append(scan.firstOfAt(i));
  return whole;
}

bool retirarCandidatos(Program& program) {
  Form1Model& m = program.form1;
  // A list of files was on show: a header alone ("No se han encontrado
  // archivos no utilizados") withdraws nothing.
  const ParaBorrarModel* shownPb = program.windows.peek<ParaBorrarModel>();
  // Both lists are looked at before they are cleared; a missing deletion window counts as an empty
  // list.
  const bool shown = m.ListBorrar.count() > 0 || (shownPb && shownPb->ListBorrar.count() > 0);
  m.ListBorrar.clear();
  m.ListAsociados.clear();
  m.CommandBorrado.visible = false;
  m.NumNoUtilizados = 0;
  // The list's header spoke of the candidates withdrawn.
  for (Control& c : m.LabelErase) c.visible = false;
  if (auto* pb = program.windows.peek<ParaBorrarModel>()) {
    pb->ListBorrar.clear();
    pb->ListStatus.clear();
    // The origin is reset, so the withdrawn list no longer carries the projects and identities it
    // was taken from.
    pb->origen = OrigenLista{};
    pb->LabelErase.caption = QStringLiteral("Archivos no utilizados: 0");
  }
  return shown;
}

void CopiarListBorrados(Program& program) {
  Form1Model& m = program.form1;
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  pb.ListBorrar.clear();
  pb.ListStatus.clear();
  for (const QString& line : m.ListBorrar.items()) {
    pb.ListBorrar.addItem(line, false);
    pb.ListStatus.addItem(line, true);
  }
  if (program.ports.metrics) {
    // The two lists hold the same lines in the same font: one measurement.
    SetListHScroll(pb.ListBorrar, *program.ports.metrics);
    pb.ListStatus.hScrollExtent = pb.ListBorrar.hScrollExtent;
  }
  pb.LabelErase.caption = QStringLiteral("Archivos no utilizados: ") + QString::number(pb.ListBorrar.count());
}

bool BuscarNoUtilizados(Program& program, AnalysisResult& result, const DiskScan& scan,
                        const QStringList& protectedPaths, FileCache& files) {
  Form1Model& m = program.form1;
  // With no used paths every scanned file stays unmatched and nothing is offered; the answer is
  // still true.
  if (result.used.isEmpty()) {
    result.unmatched = scan.paths();
    return true;
  }
  Alerta(program, 2, QStringLiteral("Buscando archivos no utilizados "), true);
  ProgressBar& bar = m.XP_ProgressBar1;
  bar.min = 0;
  bar.max = scan.files.size();
  bar.value = 0;

  auto y = program.yielder();
  qint64 examined = 0;
  const QStringList used = result.used + protectedPaths;
  auto remaining = quitarUtilizados(used, scan, files, [&] {
    ++examined;
    // The bar moves every 1024 files examined (1024, 2048...) and is set to its maximum once
    // matching ends.
    if ((examined & 1023) == 0) bar.value = examined;
    return y.step();
  });
  // A cancel during matching, or one that came in since, answers false and leaves unmatched and
  // the candidates untouched.
  if (!remaining || !y.check()) return false;
  bar.value = bar.max;
  result.unmatched = *remaining;

  QStringList offerable;
  // Only files that could be offered, candidates or side files, go through the link check; the
  // rest stay only in unmatched.
  for (const QString& d : *remaining)
    if (esCandidato(d) || esAsociado(d)) offerable.append(d);
  // What a used path leads to through links is used too, whatever its name.
  const auto unlinked = quitarEnlazados(used, offerable, files, [&] { return y.step(); });
  if (!unlinked || !y.check()) return false;
  QStringList candidates, side;
  // What survives the link check is split: a candidate when esCandidato holds, otherwise a side
  // file, since nothing else entered offerable.
  for (const QString& d : *unlinked) {
    if (esCandidato(d))
      candidates.append(d);
    else
      side.append(d);
  }
  // Counted before repeats go: ten found with two repeats shows "Total: 8" in the list header.
  result.candidatesFound = qint32(candidates.size());
  QString last;
  result.candidateDuplicates = quitarDuplicados(candidates, &last);
  if (result.candidateDuplicates > 0) Alerta(program, 1, QStringLiteral("Eliminando duplicado: ") + last, true);
  quitarDuplicados(side);
  result.candidates = std::move(candidates);
  result.sideFiles = std::move(side);
  // What the deletion run checks each file against before it touches it.
  for (const QString& c : result.candidates)
    if (const auto id = files.identity(c)) result.candidateIdentities.insert(c, *id);
  for (const QString& s : result.sideFiles)
    if (const auto id = files.identity(s)) result.sideFileIdentities.insert(s, *id);
  return true;
}

void LlenarListBorrar(Program& program, const AnalysisResult& result) {
  Form1Model& m = program.form1;
  // Earlier candidates are withdrawn first, so a result that offers nothing leaves the candidate
  // lists empty instead of showing old ones; List1 shows the unmatched files either way.
  retirarCandidatos(program);
  m.List1.setItems(result.unmatched);
  // Nothing is offered from an incomplete result, nor when no used path was found.
  const bool offer = result.complete() && !result.used.isEmpty();
  if (offer) {
    m.NumNoUtilizados = result.candidatesFound;
    m.ListBorrar.setItems(result.candidates);
    m.ListAsociados.setItems(result.sideFiles);
    if (m.ListBorrar.count() > 0) {
      m.LabelErase[0].visible = false;
      m.LabelErase[1].caption = QStringLiteral("Archivos no utilizados: ") + QString::number(result.candidatesFound) +
                                QStringLiteral("     Duplicados: ") + QString::number(result.candidateDuplicates) +
                                QStringLiteral("    Total: ") +
                                QString::number(result.candidatesFound - result.candidateDuplicates);
      m.LabelErase[1].visible = true;
    } else {
      m.LabelErase[0].caption = QStringLiteral("No se han encontrado archivos no utilizados");
      m.LabelErase[0].visible = true;
      m.LabelErase[1].caption = QStringLiteral("Archivos no utilizados: ") + QString::number(result.candidatesFound);
      m.LabelErase[1].visible = false;
    }
    CopiarListBorrados(program);
    // Taken from the projects as they are now: no longer stale.
    program.analysis.analysisTaken();
    // What the clean-up checks before it deletes anything.
    OrigenLista& origen = program.windows.get<ParaBorrarModel>().origen;
    origen.valid = true;
    origen.proyectos.clear();
    for (const ProjectStamp& p : result.projectsRead) origen.proyectos.append({p.path, p.stamp});
    origen.carpetas = result.folders;
    origen.carpetasProteccion = result.protectionFolders;
    origen.archivosProyecto = result.projectFiles;
    origen.identidades = result.candidateIdentities;
    origen.identidadesAsociados = result.sideFileIdentities;
  }
  if (program.ports.metrics) SetListHScroll(m.ListBorrar, *program.ports.metrics);
  m.ListBorrar.visible = true;
  // The delete button needs at least two listed candidates and shows only for an offered result.
  m.CommandBorrado.visible = offer && m.ListBorrar.count() >= 2;
}

}  // namespace bw::analysis
