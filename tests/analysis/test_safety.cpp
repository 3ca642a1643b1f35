// The rule every deletion rests on: a file that any project under the scanned
// folders uses is never offered for deletion, and an analysis that could not
// read such a project completely offers nothing. Checked against a plain
// reading of the project files written here, which shares nothing with the
// program's reader, over generated trees; and case by case for the ways a
// project can be missed or half read.
#include "analysis/droproad.h"
#include "analysis/filecache.h"
#include "analysis/openproject.h"
#include "analysis/projectfile.h"
#include "cleanup/deletion.h"
#include "cleanup/platformcopier.h"
#include "model/reset.h"
#include "platform/fileops.h"
#include "model/satellites.h"
#include "platform/dirwalk.h"
#include "roadfixture.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::analysis {
namespace {

using test::RoadFixture;
using test::VipBuilder;

// ---- The reference reading -------------------------------------------------

// Every path a project file names: past the recorded own path (from byte 96
// to its NUL) and before the first "LIST....mdrl" (or the end of the file),
// every NUL-ended string that holds ":\", taken from the byte before the ":". More than the program
// recognises is fine here: it only makes the check stricter.
QStringList namedBy(const QByteArray& bytes) {
  QStringList named;
  if (bytes.size() <= 96) return named;
  const qsizetype ownEnd = bytes.indexOf('\0', 96);
  if (ownEnd < 0) return named;
  // A project cut short (no end marker) may name files up to its last byte.
  qsizetype end = bytes.size();
  for (qsizetype at = bytes.indexOf("LIST", ownEnd); at >= 0; at = bytes.indexOf("LIST", at + 1))
    if (bytes.mid(at + 8, 4) == "mdrl") {
      end = at;
      break;
    }
  const QList<QByteArray> pieces = bytes.mid(ownEnd + 1, end - ownEnd - 1).split('\0');
  for (const QByteArray& piece : pieces) {
    const qsizetype colon = piece.indexOf(":\\");
    if (colon >= 1) named.append(QString::fromLatin1(piece.mid(colon - 1)).toLower());
  }
  return named;
}

QString lowerName(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1).toLower(); }

using FileId = QPair<quint64, quint64>;

std::optional<FileId> fileId(const QString& host) {
  struct stat st;
  if (::stat(QFile::encodeName(host).constData(), &st) != 0) return std::nullopt;
  return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

// Every project file (".vip", any case, hidden ones too) under a host folder,
// links followed, each folder once.
void projectsUnder(const QString& folder, QSet<FileId>& seen, QStringList& out) {
  const auto id = fileId(folder);
  if (!id || seen.contains(*id)) return;
  seen.insert(*id);
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& e : entries) {
    if (e.isDir())
      projectsUnder(e.filePath(), seen, out);
    else if (e.isFile() && e.fileName().toLower().endsWith(QStringLiteral(".vip")))
      out.append(e.filePath());
  }
}

// The host files a Windows path may stand for: from the drive's folder, each
// name matched without regard to case, also with the dots and blanks Windows
// drops from its end; every match counts.
QSet<FileId> hostFilesOf(const RoadFixture& f, const QString& path) {
  QSet<FileId> ids;
  if (path.size() < 3 || path[1] != u':') return ids;
  QStringList level{f.sandbox.driveFolder(path[0].toUpper())};
  for (const QString& name : path.mid(3).split(u'\\', Qt::SkipEmptyParts)) {
    QString trimmed = name;
    while (trimmed.endsWith(u'.') || trimmed.endsWith(u' ')) trimmed.chop(1);
    QStringList next;
    for (const QString& folder : level)
      for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (e.toLower() == name.toLower() || e.toLower() == trimmed.toLower()) next.append(folder + u'/' + e);
    level = next;
  }
  for (const QString& h : level)
    if (const auto id = fileId(h)) ids.insert(*id);
  return ids;
}

struct Named {
  QSet<QString> paths;  // lower-cased, as the projects write them
  QSet<FileId> files;   // the host files they stand for
};

// What every non-backup project under the folders of the listed projects
// names, read straight from the disk.
Named namedUnderScannedFolders(const RoadFixture& f, const QStringList& projectLines, bool withBackups) {
  QSet<QString> folders;
  for (const QString& line : projectLines) {
    const QString path = line.mid(line.indexOf(u'>') + 2);
    folders.insert(f.sandbox.host(path.left(path.lastIndexOf(u'\\'))));
  }
  Named named;
  for (const QString& folder : folders) {
    QSet<FileId> seen;
    QStringList projects;
    projectsUnder(folder, seen, projects);
    for (const QString& host : projects) {
      if (!withBackups && QFileInfo(host).fileName().contains(QStringLiteral("_BAK"))) continue;
      QFile file(host);
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (const QString& p : namedBy(file.readAll())) {
        named.paths.insert(p);
        named.files.unite(hostFilesOf(f, p));
      }
    }
  }
  return named;
}

// Everything the window offers for deletion: list 4, the to-delete window and
// the side files.
QStringList offered(Program& program) {
  QStringList out = program.form1.ListBorrar.items() + program.form1.ListAsociados.items();
  if (const auto* pb = program.windows.peek<ParaBorrarModel>()) out += pb->ListBorrar.items() + pb->ListStatus.items();
  return out;
}

// ---- Seams -----------------------------------------------------------------

// A file that opens but whose every read fails.
class FailingDevice final : public QIODevice {
 public:
  FailingDevice() { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64) override { return -1; }
};

// Files with these names (any case) cannot be read for a comparison.
struct UnreadableCopies {
  explicit UnreadableCopies(QSet<QString> names) {
    FileCache::opener() = [names](const QString& windowsPath) -> std::unique_ptr<QIODevice> {
      if (names.contains(lowerName(windowsPath))) return std::make_unique<FailingDevice>();
      auto file = platform::openForRead(windowsPath);
      return file ? std::unique_ptr<QIODevice>(std::move(file)) : nullptr;
    };
  }
  ~UnreadableCopies() { FileCache::opener() = nullptr; }
};

// Project files larger than `whole` bytes are read in small blocks, and
// `beforeBlock` sees each block read.
struct SmallBlocks {
  SmallBlocks(qint64 whole, std::function<bool(QFile&, qint64)> beforeBlock) : saved(readBlocks()) {
    readBlocks().wholeFileLimit = whole;
    readBlocks().blockSize = 64;
    readBlocks().sliceSize = 32;
    readBlocks().beforeBlock = std::move(beforeBlock);
  }
  ~SmallBlocks() { readBlocks() = saved; }
  ReadBlocks saved;
};

// ---- Generated trees ---------------------------------------------------------

// With look-alikes of "A" that Windows would read as "A" (a trailing blank or
// dot) and a folder of dots alone.
const QStringList kFolders = {"C:\\L\\",           "C:\\L\\A\\",       "C:\\L\\A\\Sub\\", "C:\\L\\Mix_BAK\\",
                              "C:\\L\\Mix_BAK\\d\\", "C:\\L\\Toma.1\\", "C:\\L\\FreezeData\\", "C:\\L\\A \\",
                              "C:\\L\\A.\\",         "C:\\L\\...\\",     "C:\\L\\Mix.wav_files\\"};
// Audio a project may name (the reader's extensions), with dotted names and
// names with two extensions.
const QStringList kAudio = {"a.wav", "Voz.1.wav", "c.MP3", "d.ogg", "e.aif", "t.flac", "r.wav", "b.b.wav",
                            "Intro.mp3.wav", "Intro.mp3"};
// Lying about unnamed: other kinds of candidates and side files.
const QStringList kOther = {"z.wma", "y.m4a", "a.hdp", "x.cue", "u.wav"};
// With names that have no Windows form (outside the code page, decomposed).
const QStringList kProjectNames = {"p.vip", "Tema.VIP", "q_BAK.vip", "x.y.vip", ".oculto.vip", "Звук.vip",
                                   "Cancio\u0301n.vip"};

struct Tree {
  QString chosen;
  int unnamedAudio = 0;
  bool closed = false;  // a folder under the scanned ones cannot be listed
  bool cut = false;     // a project was cut short
};

// Folders with these host paths cannot be listed while it lives.
struct ClosedFolders {
  explicit ClosedFolders(QStringList hosts) {
    platform::listingGate() = [hosts](const QString& host) {
      return !hosts.contains(QFileInfo(host).canonicalFilePath());
    };
  }
  ~ClosedFolders() { platform::listingGate() = nullptr; }
};

Tree generate(RoadFixture& f, QRandomGenerator& rng) {
  Tree tree;
  QStringList present;
  const QList<QByteArray> contents = {"1111", "2222", "33"};
  for (const QString& folder : kFolders) {
    for (const QString& name : kAudio + kOther) {
      if (rng.bounded(3) == 0) continue;
      // The unreadable copies all have one size, so only their bytes could tell them apart.
      const QByteArray bytes = name == u"r.wav" ? QByteArray(rng.bounded(2) ? "RRRR" : "RRRS")
                                                : contents[rng.bounded(contents.size())];
      f.audio(folder + name, bytes);
      if (kAudio.contains(name)) present.append(folder + name);
    }
  }
  const auto someAudio = [&] {
    QString u = present.isEmpty() || rng.bounded(6) == 0 ? kFolders[rng.bounded(kFolders.size())] + kAudio[rng.bounded(kAudio.size())]
                                                         : present[rng.bounded(present.size())];
    const int casing = rng.bounded(3);
    return casing == 0 ? u.toUpper() : casing == 1 ? u.toLower() : u;
  };
  // The chosen project, always with audio.
  tree.chosen = QStringLiteral("C:\\L\\p.vip");
  f.project(tree.chosen, {someAudio().toLatin1(), someAudio().toLatin1()});
  const int more = rng.bounded(2, 7);
  for (int i = 0; i < more; ++i) {
    const QString path = kFolders[rng.bounded(kFolders.size())] + kProjectNames[rng.bounded(kProjectNames.size())];
    if (path == tree.chosen) continue;
    QList<QByteArray> audio;
    const int n = rng.bounded(0, 5);
    for (int k = 0; k < n; ++k) audio.append(someAudio().toLatin1());
    f.project(path, audio, rng.bounded(6) != 0);  // now and then a MIDI project
  }
  // A project reached only through a linked folder, and a link that loops.
  if (rng.bounded(2)) {
    f.project(QStringLiteral("C:\\Fuera\\f.vip"), {someAudio().toLatin1(), someAudio().toLatin1()});
    QFile::link(f.sandbox.host(QStringLiteral("C:\\Fuera")), f.sandbox.host(QStringLiteral("C:\\L\\Enlace")));
  }
  // A used file reached through a link: from a folder of the tree or from a
  // library outside it, the link named by a project of the tree.
  if (!present.isEmpty() && rng.bounded(2)) {
    const QString target = f.sandbox.host(present[rng.bounded(present.size())]);
    const QString at = rng.bounded(2) ? QStringLiteral("C:\\L\\A\\enlace.wav") : QStringLiteral("C:\\Libreria\\enlace.wav");
    QDir().mkpath(QFileInfo(f.sandbox.host(at)).path());
    if (!QFileInfo(f.sandbox.host(at)).exists() && QFile::link(target, f.sandbox.host(at)))
      f.project(QStringLiteral("C:\\L\\A\\enlazado.vip"), {at.toLatin1()});
  }
  if (rng.bounded(2)) {
    QDir().mkpath(f.sandbox.host(QStringLiteral("C:\\L\\A")));
    QFile::link(f.sandbox.host(QStringLiteral("C:\\L")), f.sandbox.host(QStringLiteral("C:\\L\\A\\Vuelta")));
  }
  // Now and then a project cut short: audio paths, no end marker.
  if (rng.bounded(5) == 0) {
    VipBuilder vip;
    vip.ownPath = "C:\\L\\A\\corto.vip";
    vip.bytes("\x01\x02").path(someAudio().toLatin1()).bytes("\x01\x02").path(someAudio().toLatin1());
    vip.marker = false;
    f.sandbox.writeFile(QStringLiteral("C:\\L\\A\\corto.vip"), vip.build());
    tree.cut = true;
  }
  // Now and then a folder that cannot be listed, holding a project.
  if (rng.bounded(4) == 0) {
    f.project(QStringLiteral("C:\\L\\Cerrada\\c.vip"), {someAudio().toLatin1()});
    tree.closed = true;
  }
  return tree;
}

TEST(Safety, NoFileANonBackupProjectNamesIsEverOffered) {
  UnreadableCopies unreadable({QStringLiteral("r.wav")});
  QRandomGenerator rng(2024);
  int offeredAtAll = 0, runs = 0;
  for (int round = 0; round < 12; ++round) {
    for (const bool subfolders : {false, true}) {
      for (const bool backups : {false, true}) {
        RoadFixture f;
        QRandomGenerator local(rng.generate());
        const Tree tree = generate(f, local);
        ClosedFolders closed(tree.closed ? QStringList{QFileInfo(f.sandbox.host(QStringLiteral("C:\\L\\Cerrada")))
                                                           .canonicalFilePath()}
                                         : QStringList{});
        Program& p = *f.program;
        p.form1.CheckSubPath.checked = subfolders;
        p.form1.CheckBAK.checked = backups;
        f.choose(tree.chosen);
        AbrirFichero_Click(p);
        ++runs;
        ASSERT_GT(p.form1.ListProyectos.count(), 0);

        const Named named = namedUnderScannedFolders(f, p.form1.ListProyectos.items(), backups);
        QSet<QString> namedNames;
        for (const QString& n : named.paths)
          if (!n.contains(QStringLiteral("freezedata"))) namedNames.insert(lowerName(n));
        const QStringList out = offered(p);
        offeredAtAll += out.size();
        if (tree.closed) {
          EXPECT_TRUE(out.isEmpty()) << "a folder could not be listed, round " << round;
          EXPECT_TRUE(p.form1.TextDecode.caption.contains(QStringLiteral("Cerrada"))) << round;
        } else if (tree.cut) {
          EXPECT_TRUE(out.isEmpty()) << "a project was cut short, round " << round;
          EXPECT_TRUE(p.form1.TextDecode.caption.contains(QStringLiteral("corto.vip"))) << round;
        }
        for (const QString& d : out) {
          const std::string where = " round " + std::to_string(round) + " subfolders " + std::to_string(subfolders) +
                                    " backups " + std::to_string(backups);
          EXPECT_FALSE(named.paths.contains(d.toLower())) << "offered although named: " << d.toStdString() << where;
          // The file the deletion run would remove is no file a project names,
          // whatever name the project reaches it by (removing a link removes
          // no file's bytes).
          const auto host = f.sandbox.map().toHost(d);
          ASSERT_TRUE(host.has_value()) << d.toStdString();
          const auto id = fileId(*host);
          EXPECT_TRUE(id.has_value()) << "offered but not there: " << d.toStdString() << where;
          struct stat own;
          const bool isLink = ::lstat(QFile::encodeName(*host).constData(), &own) == 0 && S_ISLNK(own.st_mode);
          if (id && !isLink) {
            EXPECT_FALSE(named.files.contains(*id)) << "is a named file: " << d.toStdString() << where;
          }
          // Every r.wav has one size: a copy of a named one cannot be compared, so it stays.
          if (lowerName(d) == u"r.wav") {
            EXPECT_FALSE(namedNames.contains(QStringLiteral("r.wav"))) << d.toStdString();
          }
        }
      }
    }
  }
  EXPECT_GT(offeredAtAll, runs);  // the trees do offer files: the check is not empty
}

// ---- The ways a project can be missed ----------------------------------------

struct MissedCase {
  const char* what;
  bool subfolders, backups;
  const char* project;  // besides C:\P\p.vip, which names C:\P\a.wav
  bool marker;
  QStringList kept, offered;
};

TEST(Safety, ProjectsOfTheScannedFoldersProtectTheirFiles) {
  const MissedCase cases[] = {
      {"a project in a subfolder the listing leaves out", false, false, "C:\\P\\Sub\\s.vip", true,
       {"C:\\P\\Sub\\s.wav"}, {"C:\\P\\Sub\\u.wav"}},
      {"a project in a folder named _BAK", true, false, "C:\\P\\Mix_BAK\\d.vip", true, {"C:\\P\\Sub\\s.wav"},
       {"C:\\P\\Sub\\u.wav"}},
      {"a project in a folder named _BAK, one-folder listing", false, false, "C:\\P\\Mix_BAK\\d.vip", true,
       {"C:\\P\\Sub\\s.wav"}, {"C:\\P\\Sub\\u.wav"}},
      {"a backup project, backups not included", true, false, "C:\\P\\Sub\\s_BAK.vip", true, {},
       {"C:\\P\\Sub\\s.wav", "C:\\P\\Sub\\u.wav"}},
      {"a backup project, backups included", true, true, "C:\\P\\Sub\\s_BAK.vip", true, {"C:\\P\\Sub\\s.wav"},
       {"C:\\P\\Sub\\u.wav"}},
      {"a hidden project file", false, false, "C:\\P\\Sub\\.s.vip", true, {"C:\\P\\Sub\\s.wav"},
       {"C:\\P\\Sub\\u.wav"}},
      {"a project file of another case", false, false, "C:\\P\\Sub\\S.VIP", true, {"C:\\P\\Sub\\s.wav"},
       {"C:\\P\\Sub\\u.wav"}},
      {"a MIDI project protects nothing", false, false, "C:\\P\\Sub\\m.vip", false, {},
       {"C:\\P\\Sub\\s.wav", "C:\\P\\Sub\\u.wav"}},
  };
  for (const MissedCase& c : cases) {
    RoadFixture f;
    f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
    f.project(QString::fromUtf8(c.project), {"C:\\P\\Sub\\s.wav"}, c.marker);
    f.audio("C:\\P\\a.wav");
    f.audio("C:\\P\\Sub\\s.wav");
    f.audio("C:\\P\\Sub\\u.wav");
    Program& p = *f.program;
    p.form1.CheckSubPath.checked = c.subfolders;
    p.form1.CheckBAK.checked = c.backups;
    f.choose("C:\\P\\p.vip");
    AbrirFichero_Click(p);
    QStringList expected = c.offered;
    expected.sort(Qt::CaseInsensitive);
    QStringList list4 = p.form1.ListBorrar.items();
    list4.sort(Qt::CaseInsensitive);
    EXPECT_EQ(list4, expected) << c.what;
    for (const QString& k : c.kept) EXPECT_FALSE(offered(p).contains(k)) << c.what;
    EXPECT_FALSE(p.form1.ListBorrar.items().contains(QStringLiteral("C:\\P\\a.wav"))) << c.what;
    EXPECT_FALSE(p.form1.TextDecode.caption.contains(QStringLiteral("incompleto"))) << c.what;
  }
}

// A project in a "_BAK" folder is an ordinary project: listed by the tree
// listing and decoded into list 2.
TEST(Safety, AFolderNamedBakHoldsOrdinaryProjects) {
  RoadFixture f;
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\Mix_BAK\\d.vip", {"C:\\P\\Mix_BAK\\m.wav"});
  f.audio("C:\\P\\a.wav");
  f.audio("C:\\P\\Mix_BAK\\m.wav");
  Program& p = *f.program;
  p.form1.CheckSubPath.checked = true;
  f.choose("C:\\P\\p.vip");
  AbrirFichero_Click(p);
  EXPECT_EQ(p.form1.ListProyectos.items(), (QStringList{"1 --> C:\\P\\p.vip", "2 --> C:\\P\\Mix_BAK\\d.vip"}));
  EXPECT_EQ(p.form1.ListUtilizados.items(), (QStringList{"1 --> C:\\P\\p.vip", "C:\\P\\a.wav",
                                                         "2 --> C:\\P\\Mix_BAK\\d.vip", "C:\\P\\Mix_BAK\\m.wav"}));
  EXPECT_EQ(p.form1.LabelAdd[0].caption, QStringLiteral("2 Archivos en: 2 proyectos, 0 duplicados; Total: 2"));
  EXPECT_EQ(p.form1.ListBorrar.count(), 0);
}

// ---- Names, links and folders around a used file -------------------------------

// The deletion run over everything list 4 offers, every line ticked, with a
// backup when asked.
void deleteEverythingOffered(Program& p, const QString& projectFolder, bool backup) {
  const auto* pb = p.windows.peek<ParaBorrarModel>();
  if (!pb || pb->ListBorrar.count() == 0) return;
  cleanup::DeletionRequest r;
  r.borrar = true;
  r.backup = backup;
  r.carpeta = QStringLiteral("D:\\Copia");
  for (const QString& line : pb->ListBorrar.items()) r.lines.append({line, true});
  r.carpetasProyecto = {projectFolder};
  cleanup::PlatformCopier copier;
  cleanup::runDeletion(cleanup::planDeletion(r), copier, QDateTime::currentDateTime());
}

TEST(Safety, UsedFilesBehindOddNamesLinksAndClosedFoldersAreNeitherOfferedNorDeleted) {
  struct Case {
    const char* what;
    std::function<void(RoadFixture&)> setup;
    bool subfolders;
    QStringList offered;   // list 4, sorted
    const char* alert;     // in the alert box; nullptr: no alert of an incomplete analysis
  };
  // Every case but the first has C:\P\Sub\s.wav used by one project only.
  const auto namesS = [](const char* project) {
    return [project](RoadFixture& f) { f.project(QString::fromUtf8(project), {"C:\\P\\Sub\\s.wav"}); };
  };
  const Case cases[] = {
      {"look-alike folders beside the used file's",
       [](RoadFixture& f) {
         f.project("C:\\P\\Sub\\q.vip", {"C:\\P\\Sub\\s.wav"});
         for (const char* folder : {"C:\\P\\Sub \\", "C:\\P\\Sub.\\", "C:\\P\\Sub. \\", "C:\\P\\...\\"})
           f.audio(QString::fromUtf8(folder) + QStringLiteral("s.wav"), "otro");
       },
       true, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project name outside the code page", namesS("C:\\P\\Sub\\Звук.vip"), false, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a decomposed project name", namesS("C:\\P\\Sub\\Cancio\u0301n.vip"), false, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project name with a character Windows forbids", namesS("C:\\P\\Sub\\¿qué?.vip"), true,
       {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project in a folder without a Windows name", namesS("C:\\P\\Копия\\q.vip"), true,
       {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project in a folder whose name exists twice when case is folded",
       [](RoadFixture& f) {
         f.project("C:\\P\\Mix\\q.vip", {"C:\\P\\Sub\\s.wav"});
         f.sandbox.makeFolder("C:\\P\\MIX");
       },
       true, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"two projects without a Windows form whose names differ only in case",
       [](RoadFixture& f) {
         f.project("C:\\P\\Копия\\Q.vip", {"C:\\P\\a.wav"});
         f.project("C:\\P\\Копия\\q.vip", {"C:\\P\\Sub\\s.wav"});
       },
       false, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project behind a linked folder",
       [](RoadFixture& f) {
         f.project("C:\\Fuera\\q.vip", {"C:\\P\\Sub\\s.wav"});
         QFile::link(f.sandbox.host("C:\\Fuera"), f.sandbox.host("C:\\P\\Enlace"));
         QFile::link(f.sandbox.host("C:\\P"), f.sandbox.host("C:\\Fuera\\Vuelta"));  // a loop
       },
       false, {"C:\\P\\Sub\\u.wav"}, nullptr},
      {"a project in a folder that cannot be listed", namesS("C:\\P\\Cerrada\\q.vip"), true, {},
       "Análisis incompleto: no se ha podido leer la carpeta C:\\P\\Cerrada\\; no se ofrece ningún archivo para borrar."},
  };
  for (const Case& c : cases) {
    for (const bool backup : {false, true}) {
      RoadFixture f;
      f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
      f.audio("C:\\P\\a.wav", "a");
      f.audio("C:\\P\\Sub\\s.wav", "usado");
      f.audio("C:\\P\\Sub\\u.wav", "sobra");
      f.sandbox.makeFolder("D:\\");
      c.setup(f);
      ClosedFolders closed({QFileInfo(f.sandbox.host("C:\\P\\Cerrada")).canonicalFilePath()});
      Program& p = *f.program;
      p.form1.CheckSubPath.checked = c.subfolders;
      f.choose("C:\\P\\p.vip");
      AbrirFichero_Click(p);
      QStringList list4 = p.form1.ListBorrar.items();
      list4.sort(Qt::CaseInsensitive);
      EXPECT_EQ(list4, c.offered) << c.what;
      if (c.alert)
        EXPECT_TRUE(p.form1.TextDecode.caption.contains(QString::fromUtf8(c.alert)))
            << c.what << ": " << p.form1.TextDecode.caption.toStdString();
      else
        EXPECT_FALSE(p.form1.TextDecode.caption.contains(QStringLiteral("incompleto"))) << c.what;

      deleteEverythingOffered(p, QStringLiteral("C:\\P\\"), backup);
      EXPECT_EQ(f.sandbox.readFile("C:\\P\\Sub\\s.wav"), "usado") << c.what << " backup " << backup;
      EXPECT_EQ(f.sandbox.readFile("C:\\P\\a.wav"), "a") << c.what << " backup " << backup;
      EXPECT_EQ(QFile::exists(f.sandbox.host("C:\\P\\Sub\\u.wav")), c.offered.isEmpty()) << c.what;
    }
  }
}

// Two names of one folder that differ only in case: neither is offered (one
// Windows path would stand for either), and the one a project names is
// still there, not lost.
TEST(Safety, NamesThatDifferOnlyInCaseAreNeitherOfferedNorLost) {
  RoadFixture f;
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.audio("C:\\P\\a.wav", "usado");
  f.audio("C:\\P\\A.WAV", "otro");
  f.audio("C:\\P\\u.wav", "sobra");
  Program& p = *f.program;
  f.choose("C:\\P\\p.vip");
  AbrirFichero_Click(p);
  EXPECT_EQ(p.form1.ListBorrar.items(), QStringList{"C:\\P\\u.wav"});
  const auto* lost = p.windows.peek<PerdidosModel>();
  ASSERT_TRUE(lost);
  EXPECT_TRUE(lost->ListPerdidos.items().filter(QStringLiteral("a.wav"), Qt::CaseInsensitive).isEmpty())
      << lost->ListPerdidos.items().join(u' ').toStdString();
}

// A folder the user may not read, by its real permissions: nothing is offered
// and the alert box names it. Root reads every folder, so as root the test
// runs itself again as an unprivileged user.
TEST(Safety, AFolderTheUserMayNotReadOffersNothing) {
  if (::geteuid() == 0) {
    const test::ChildRun child = test::runThisTestUnprivileged();
    EXPECT_TRUE(child.passed()) << child.output.toStdString();
    return;
  }
  RoadFixture f;
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\Cerrada\\q.vip", {"C:\\P\\Sub\\s.wav"});
  f.audio("C:\\P\\a.wav", "a");
  f.audio("C:\\P\\Sub\\s.wav", "usado");
  f.audio("C:\\P\\Sub\\u.wav", "sobra");
  const QByteArray closed = QFile::encodeName(f.sandbox.host("C:\\P\\Cerrada"));
  ASSERT_EQ(::chmod(closed.constData(), 0), 0);
  Program& p = *f.program;
  p.form1.CheckSubPath.checked = true;
  f.choose("C:\\P\\p.vip");
  AbrirFichero_Click(p);
  ::chmod(closed.constData(), 0700);
  EXPECT_TRUE(offered(p).isEmpty()) << offered(p).join(u' ').toStdString();
  EXPECT_TRUE(p.form1.TextDecode.caption.contains(QStringLiteral("la carpeta C:\\P\\Cerrada\\")))
      << p.form1.TextDecode.caption.toStdString();
}

// With "Incluir subcarpetas" clear, a project in a folder that cannot be
// listed finds no project, and the alert box says why.
TEST(Safety, TheOneFolderListingNamesAFolderItCannotList) {
  RoadFixture f;
  f.project("C:\\Q\\p.vip", {"C:\\Q\\a.wav"});
  f.audio("C:\\Q\\a.wav");
  f.audio("C:\\Q\\u.wav");
  ClosedFolders closed({QFileInfo(f.sandbox.host("C:\\Q")).canonicalFilePath()});
  Program& p = *f.program;
  f.choose("C:\\Q\\p.vip");
  AbrirFichero_Click(p);
  EXPECT_EQ(p.form1.LabelCheck[0].caption, QStringLiteral("Encontrados 0 proyectos en:"));
  EXPECT_TRUE(offered(p).isEmpty());
  EXPECT_TRUE(p.form1.TextDecode.visible);
  EXPECT_EQ(p.form1.TextDecode.caption,
            QStringLiteral(" >>> AVISO <<<   Análisis incompleto: no se ha podido leer la carpeta C:\\Q\\; no se "
                           "ofrece ningún archivo para borrar."));
}

// A folder the open road's listing cannot list makes the analysis stop before
// matching, as any incomplete one does: list 1 keeps the whole scan, used
// files included. The chosen project is a backup left out of the list, so
// the folders scanned for audio lie beside the closed one, not above it.
TEST(Safety, AFolderTheListingCannotListLeavesTheWholeScanInListOne) {
  RoadFixture f;
  f.project("C:\\P\\p_BAK.vip", {"C:\\P\\Sub\\a.wav"});
  f.project("C:\\P\\Sub\\r.vip", {"C:\\P\\Sub\\a.wav"});
  f.project("C:\\P\\Cerrada\\q.vip", {"C:\\P\\Sub\\s.wav"});
  f.audio("C:\\P\\Sub\\a.wav");
  f.audio("C:\\P\\Sub\\s.wav");
  f.audio("C:\\P\\Sub\\u.wav");
  ClosedFolders closed({QFileInfo(f.sandbox.host("C:\\P\\Cerrada")).canonicalFilePath()});
  Program& p = *f.program;
  p.form1.CheckSubPath.checked = true;
  p.form1.CheckBAK.checked = false;
  f.choose("C:\\P\\p_BAK.vip");
  AbrirFichero_Click(p);
  ASSERT_EQ(p.form1.ListProyectos.items(), QStringList{"1 --> C:\\P\\Sub\\r.vip"});
  EXPECT_TRUE(offered(p).isEmpty());
  EXPECT_TRUE(p.form1.TextDecode.caption.contains(QStringLiteral("la carpeta C:\\P\\Cerrada\\")))
      << p.form1.TextDecode.caption.toStdString();
  QStringList list1 = p.form1.List1.items();
  list1.sort(Qt::CaseInsensitive);
  EXPECT_EQ(list1, QStringList({"C:\\P\\Sub\\a.wav", "C:\\P\\Sub\\s.wav", "C:\\P\\Sub\\u.wav"}));
}

// The drop road: a dropped tree in which a folder cannot be listed hides the
// projects in it, and the files only they use. Nothing is offered and the
// alert box names the folder, as on the open road.
TEST(Safety, ADroppedTreeWithAFolderThatCannotBeListedOffersNothing) {
  struct Case {
    const char* what;
    QStringList dropped;  // Windows paths, in drop order
    const char* closed;   // the folder that cannot be listed; nullptr: none
    QStringList offered;  // list 4, sorted
  };
  const Case cases[] = {
      {"every folder readable", {"C:\\Lib"}, nullptr, {"C:\\Lib\\A\\u.wav"}},
      {"a closed subfolder", {"C:\\Lib"}, "C:\\Lib\\B\\", {}},
      {"a closed folder further down", {"C:\\Lib"}, "C:\\Lib\\B\\Mas\\", {}},
      {"a project file and a closed folder", {"C:\\Lib\\A\\p.vip", "C:\\Lib\\B"}, "C:\\Lib\\B\\", {}},
      {"a closed folder, then a readable one", {"C:\\Lib\\B", "C:\\Lib\\A"}, "C:\\Lib\\B\\", {}},
  };
  for (const Case& c : cases) {
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (backup ? ", with a backup" : ""));
      RoadFixture f;
      f.project("C:\\Lib\\A\\p.vip", {"C:\\Lib\\A\\a.wav"});
      // The only project that uses s.wav.
      f.project("C:\\Lib\\B\\Mas\\q.vip", {"C:\\Lib\\A\\s.wav"});
      f.audio("C:\\Lib\\A\\a.wav", "a");
      f.audio("C:\\Lib\\A\\s.wav", "usado");
      f.audio("C:\\Lib\\A\\u.wav", "sobra");
      f.sandbox.makeFolder("D:\\");
      ClosedFolders closed(c.closed ? QStringList{QFileInfo(f.sandbox.host(QString::fromUtf8(c.closed)))
                                                      .canonicalFilePath()}
                                    : QStringList{});
      QStringList hosts;
      for (const QString& d : c.dropped) hosts.append(f.sandbox.host(d));
      Program& p = *f.program;
      ListProyectos_OLEDragDrop(p, hosts);

      QStringList list4 = p.form1.ListBorrar.items();
      list4.sort(Qt::CaseInsensitive);
      EXPECT_EQ(list4, c.offered);
      if (c.closed) {
        EXPECT_TRUE(offered(p).isEmpty()) << offered(p).join(u' ').toStdString();
        EXPECT_FALSE(p.form1.CommandBorrado.visible);
        EXPECT_TRUE(p.form1.TextDecode.caption.contains(
            QStringLiteral(" >>> AVISO <<<   Análisis incompleto: no se ha podido leer la carpeta ") +
            QString::fromUtf8(c.closed) + QStringLiteral("; no se ofrece ningún archivo para borrar.")))
            << p.form1.TextDecode.caption.toStdString();
        EXPECT_TRUE(p.form1.List1.items().contains(QStringLiteral("C:\\Lib\\A\\a.wav")));
      } else {
        EXPECT_FALSE(p.form1.TextDecode.caption.contains(QStringLiteral("incompleto")));
      }

      deleteEverythingOffered(p, QStringLiteral("C:\\Lib\\A\\"), backup);
      EXPECT_EQ(f.sandbox.readFile("C:\\Lib\\A\\s.wav"), "usado");
      EXPECT_EQ(f.sandbox.readFile("C:\\Lib\\A\\a.wav"), "a");
      EXPECT_EQ(QFile::exists(f.sandbox.host("C:\\Lib\\A\\u.wav")), c.offered.isEmpty());
    }
  }
}

// The drop road: the projects below a dropped folder that its listing does
// not show (behind a linked folder, in a folder without a Windows name) still
// protect the files they name; a plain sibling folder is the control.
TEST(Safety, ProjectsTheDropListingDoesNotShowProtectTheirFiles) {
  struct Case {
    const char* what;
    std::function<void(RoadFixture&)> setup;  // the only project naming s.wav
  };
  const Case cases[] = {
      {"a project behind a linked folder",
       [](RoadFixture& f) {
         f.project("C:\\Fuera\\q.vip", {"C:\\Lib\\A\\s.wav"});
         QFile::link(f.sandbox.host("C:\\Fuera"), f.sandbox.host("C:\\Lib\\L"));
         QFile::link(f.sandbox.host("C:\\Lib"), f.sandbox.host("C:\\Fuera\\Vuelta"));  // a loop
       }},
      {"a project in a folder without a Windows name",
       [](RoadFixture& f) { f.project("C:\\Lib\\Лето\\q.vip", {"C:\\Lib\\A\\s.wav"}); }},
      {"a project in a plain sibling folder",
       [](RoadFixture& f) { f.project("C:\\Lib\\B\\q.vip", {"C:\\Lib\\A\\s.wav"}); }},
  };
  for (const Case& c : cases) {
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (backup ? ", with a backup" : ""));
      RoadFixture f;
      f.project("C:\\Lib\\A\\p.vip", {"C:\\Lib\\A\\a.wav"});
      f.audio("C:\\Lib\\A\\a.wav", "a");
      f.audio("C:\\Lib\\A\\s.wav", "usado");
      f.audio("C:\\Lib\\A\\u.wav", "sobra");
      f.sandbox.makeFolder("D:\\");
      c.setup(f);
      Program& p = *f.program;
      ListProyectos_OLEDragDrop(p, QStringList{f.sandbox.host("C:\\Lib")});

      EXPECT_EQ(p.form1.ListBorrar.items(), QStringList{"C:\\Lib\\A\\u.wav"});
      EXPECT_FALSE(p.form1.TextDecode.caption.contains(QStringLiteral("incompleto")));

      deleteEverythingOffered(p, QStringLiteral("C:\\Lib\\A\\"), backup);
      EXPECT_EQ(f.sandbox.readFile("C:\\Lib\\A\\s.wav"), "usado");
      EXPECT_EQ(f.sandbox.readFile("C:\\Lib\\A\\a.wav"), "a");
      EXPECT_FALSE(QFile::exists(f.sandbox.host("C:\\Lib\\A\\u.wav")));
    }
  }
}

// ---- Reads that fail part-way -------------------------------------------------

TEST(Safety, AProjectReadOnlyInPartOffersNothing) {
  enum class Fault { FailingBlock, ShrinksBetweenBlocks };
  struct Case {
    const char* what;
    const char* project;
    bool listed;
    Fault fault;
  };
  const Case cases[] = {
      {"listed, a block read fails", "C:\\P\\b.vip", true, Fault::FailingBlock},
      {"listed, shrinks between blocks", "C:\\P\\b.vip", true, Fault::ShrinksBetweenBlocks},
      {"unlisted, a block read fails", "C:\\P\\Sub\\b.vip", false, Fault::FailingBlock},
      {"unlisted, shrinks between blocks", "C:\\P\\Sub\\b.vip", false, Fault::ShrinksBetweenBlocks},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    const QString big = QString::fromUtf8(c.project);
    f.project("C:\\P\\a.vip", {"C:\\P\\a.wav"});
    // The project under test is the only one large enough to be read in blocks;
    // it names a file in its first block (so the listing takes it) and one
    // past the failing block.
    VipBuilder vip;
    vip.ownPath = big.toLatin1();
    vip.path("C:\\P\\a.wav").bytes(QByteArray(600, '\x01')).path("C:\\P\\b.wav").bytes(QByteArray(8, '\x01'));
    f.sandbox.writeFile(big, vip.build());
    f.audio("C:\\P\\a.wav");
    f.audio("C:\\P\\b.wav");
    f.audio("C:\\P\\nadie.wav");
    const QString host = f.sandbox.host(big);
    Program& p = *f.program;
    // The fault strikes past offset 400 from the second pass over the file on
    // (the reader looks for the end marker first, then reads the paths): a
    // listed project is then listed by its first path, and neither its
    // listing's read nor the decode reads it whole; an unlisted one is read by
    // the analysis alone.
    int blocks = 0, passes = 0;
    qint64 lastOffset = -1;
    SmallBlocks small(512, [&](QFile& file, qint64 offset) {
      if (file.fileName() != host) return true;
      ++blocks;
      if (offset < lastOffset) ++passes;
      lastOffset = offset;
      if (passes < 1 || offset < 400) return true;
      if (c.fault == Fault::FailingBlock) return false;
      QFile::resize(host, 300);
      return true;
    });
    p.form1.CheckSubPath.checked = c.listed;
    f.choose("C:\\P\\a.vip");
    AbrirFichero_Click(p);
    EXPECT_GE(blocks, 3) << c.what;
    EXPECT_EQ(p.form1.ListProyectos.items().contains(QStringLiteral("2 --> ") + big), c.listed) << c.what;
    EXPECT_TRUE(offered(p).isEmpty()) << c.what << ": " << offered(p).join(u' ').toStdString();
    EXPECT_FALSE(p.form1.CommandBorrado.visible) << c.what;
    EXPECT_TRUE(p.form1.TextDecode.visible) << c.what;
    EXPECT_TRUE(p.form1.TextDecode.caption.contains(QStringLiteral("Análisis incompleto"))) << c.what;
    EXPECT_TRUE(p.form1.TextDecode.caption.contains(big)) << c.what << ": " << p.form1.TextDecode.caption.toStdString();
  }
}

// ---- Reset ---------------------------------------------------------------------

TEST(Safety, ResetLeavesNothingOffered) {
  RoadFixture f;
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.audio("C:\\P\\a.wav");
  f.audio("C:\\P\\u1.wav");
  f.audio("C:\\P\\u2.wav");
  f.audio("C:\\P\\u.hdp");
  Program& p = *f.program;
  f.choose("C:\\P\\p.vip");
  AbrirFichero_Click(p);
  ASSERT_EQ(p.form1.ListBorrar.count(), 2);
  ASSERT_EQ(p.form1.ListAsociados.items(), QStringList{"C:\\P\\u.hdp"});
  ASSERT_EQ(p.windows.peek<ParaBorrarModel>()->ListStatus.count(), 2);
  cmdReset_Click(p);
  EXPECT_TRUE(offered(p).isEmpty());
  EXPECT_EQ(p.windows.peek<ParaBorrarModel>()->LabelErase.caption, QStringLiteral("Archivos no utilizados: 0"));
}

}  // namespace
}  // namespace bw::analysis
