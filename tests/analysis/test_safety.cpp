// The rule every deletion rests on: a file that any project under the scanned
// folders uses is never offered for deletion, and an analysis that could not
// read such a project completely offers nothing. Checked against a plain
// reading of the project files written here, which shares nothing with the
// program's reader, over generated trees; and case by case for the ways a
// project can be missed or half read.
#include "analysis/filecache.h"
#include "analysis/openproject.h"
#include "analysis/projectfile.h"
#include "model/reset.h"
#include "platform/fileops.h"
#include "model/satellites.h"
#include "roadfixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace bw::analysis {
namespace {

using test::RoadFixture;
using test::VipBuilder;

// ---- The reference reading -------------------------------------------------

// Every path a project file names: past the recorded own path (from byte 96
// to its NUL) and before the first "LIST....mdrl", every NUL-ended string that
// holds ":\", taken from the byte before the ":". More than the program
// recognises is fine here: it only makes the check stricter.
QStringList namedBy(const QByteArray& bytes) {
  QStringList named;
  if (bytes.size() <= 96) return named;
  const qsizetype ownEnd = bytes.indexOf('\0', 96);
  if (ownEnd < 0) return named;
  qsizetype end = -1;
  for (qsizetype at = bytes.indexOf("LIST", ownEnd); at >= 0; at = bytes.indexOf("LIST", at + 1))
    if (bytes.mid(at + 8, 4) == "mdrl") {
      end = at;
      break;
    }
  if (end < 0) return named;
  const QList<QByteArray> pieces = bytes.mid(ownEnd + 1, end - ownEnd - 1).split('\0');
  for (const QByteArray& piece : pieces) {
    const qsizetype colon = piece.indexOf(":\\");
    if (colon >= 1) named.append(QString::fromLatin1(piece.mid(colon - 1)).toLower());
  }
  return named;
}

QString lowerName(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1).toLower(); }

// What every non-backup project under the folders of the listed projects
// names, lower-cased, read straight from the disk.
QSet<QString> namedUnderScannedFolders(const RoadFixture& f, const QStringList& projectLines, bool withBackups) {
  QSet<QString> folders;
  for (const QString& line : projectLines) {
    const QString path = line.mid(line.indexOf(u'>') + 2);
    folders.insert(f.sandbox.host(path.left(path.lastIndexOf(u'\\'))));
  }
  QSet<QString> named;
  for (const QString& folder : folders) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString host = it.next();
      const QString name = it.fileName();
      if (!name.toLower().endsWith(QStringLiteral(".vip"))) continue;
      if (!withBackups && name.contains(QStringLiteral("_BAK"))) continue;
      QFile file(host);
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (const QString& p : namedBy(file.readAll())) named.insert(p);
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

const QStringList kFolders = {"C:\\L\\",           "C:\\L\\A\\",       "C:\\L\\A\\Sub\\", "C:\\L\\Mix_BAK\\",
                              "C:\\L\\Mix_BAK\\d\\", "C:\\L\\Toma.1\\", "C:\\L\\FreezeData\\"};
// Audio a project may name (the reader's extensions), with dotted names.
const QStringList kAudio = {"a.wav", "Voz.1.wav", "c.MP3", "d.ogg", "e.aif", "t.flac", "r.wav", "b.b.wav"};
// Lying about unnamed: other kinds of candidates and side files.
const QStringList kOther = {"z.wma", "y.m4a", "a.hdp", "x.cue", "u.wav"};
const QStringList kProjectNames = {"p.vip", "Tema.VIP", "q_BAK.vip", "x.y.vip", ".oculto.vip"};

struct Tree {
  QString chosen;
  int unnamedAudio = 0;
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
        Program& p = *f.program;
        p.form1.CheckSubPath.checked = subfolders;
        p.form1.CheckBAK.checked = backups;
        f.choose(tree.chosen);
        AbrirFichero_Click(p);
        ++runs;
        ASSERT_GT(p.form1.ListProyectos.count(), 0);

        const QSet<QString> named = namedUnderScannedFolders(f, p.form1.ListProyectos.items(), backups);
        QSet<QString> namedNames;
        for (const QString& n : named)
          if (!n.contains(QStringLiteral("freezedata"))) namedNames.insert(lowerName(n));
        const QStringList out = offered(p);
        offeredAtAll += out.size();
        for (const QString& d : out) {
          EXPECT_FALSE(named.contains(d.toLower())) << "offered although named: " << d.toStdString() << " round "
                                                    << round << " subfolders " << subfolders << " backups " << backups;
          // Every r.wav has one size: a copy of a named one cannot be compared, so it stays.
          if (lowerName(d) == u"r.wav") EXPECT_FALSE(namedNames.contains(QStringLiteral("r.wav"))) << d.toStdString();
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
