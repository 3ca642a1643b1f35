// Which disk files match a used file, ComparaFiles, and the indexed rewrites
// of the duplicate removal and of the matching against plain, literal loops.
#include "analysis/matching.h"
#include "analysis/unusedfiles.h"
#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "roadfixture.h"
#include "search/lister.h"
#include "platform/pathhelpers.h"

#include <QFile>
#include <algorithm>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::analysis {
namespace {

using test::DriveSandbox;

// The duplicate pass as the program first wrote it: for each line, every
// later equal line is removed, from the last one up.
qint32 literalQuitarDuplicados(QStringList& list) {
  qint32 removed = 0;
  const qsizetype bound = list.size() - 1;
  for (qsizetype i = 0; i < bound; ++i) {
    const QString li = i < list.size() ? list[i] : QString();
    for (qsizetype j = list.size() - 1; j >= i + 1; --j) {
      if (list[j] == li && !li.contains(u'>') && !li.contains(QStringLiteral("----------"))) {
        list.removeAt(j);
        ++removed;
      }
    }
  }
  return removed;
}

// The matching pass as the program first wrote it, pair by pair, with names
// and paths compared ignoring case.
QStringList literalQuitarUtilizados(const QStringList& used, QStringList list1) {
  for (const QString& u : used) {
    if (u.contains(u'>') || u.contains(QStringLiteral("freezedata"), Qt::CaseInsensitive)) continue;
    qsizetype i = 0;
    while (i < list1.size()) {
      const QString& d = list1[i];
      bool match = false;
      if (platform::equalsIgnoreCase(platform::Obtener_Nombre_Archivo(u), platform::Obtener_Nombre_Archivo(d))) {
        const bool eu = platform::normalFileExists(u), ed = platform::normalFileExists(d);
        if (eu && ed && ComparaFiles(u, d)) match = true;
        if (!eu || !ed) match = true;
      }
      if (platform::equalsIgnoreCase(d, u)) match = true;
      if (match) list1.removeAt(i);
      else ++i;
    }
  }
  return list1;
}

// A project line and up to seven used paths drawn from the folders and
// names, some in upper case, some on a drive where they are missing.
QStringList randomUsed(QRandomGenerator& rng, const QStringList& folders, const QStringList& names) {
  QStringList used = {"1 --> C:\\P\\x.vip"};
  const int n = rng.bounded(0, 8);
  for (int i = 0; i < n; ++i) {
    QString u = folders[rng.bounded(folders.size())] + names[rng.bounded(names.size())];
    if (rng.bounded(4) == 0) u = u.toUpper();
    if (rng.bounded(6) == 0) u.replace(QStringLiteral("C:\\"), QStringLiteral("D:\\"));  // missing
    used.append(u);
  }
  return used;
}

// What used paths reach through links, examined the plain way: every used
// path followed to its host file, every disk file looked at itself (a link
// is no file of its own).
QStringList literalQuitarEnlazados(const QStringList& used, const QStringList& disk) {
  QSet<QPair<quint64, quint64>> reached;
  for (const QString& u : used) {
    if (u.contains(u'>')) continue;
    const auto host = platform::DriveMap::instance().toHost(u);
    struct stat st;
    if (host && ::stat(QFile::encodeName(*host).constData(), &st) == 0 && S_ISREG(st.st_mode))
      reached.insert({quint64(st.st_dev), quint64(st.st_ino)});
  }
  QStringList remaining;
  for (const QString& d : disk) {
    const auto host = platform::DriveMap::instance().toHost(d);
    struct stat st;
    const bool itself = host && ::lstat(QFile::encodeName(*host).constData(), &st) == 0 && S_ISREG(st.st_mode);
    if (!itself || !reached.contains({quint64(st.st_dev), quint64(st.st_ino)})) remaining.append(d);
  }
  return remaining;
}

TEST(ComparaFiles, SameLengthAndSameBytes) {
  DriveSandbox sb;
  QByteArray big(20000, 'a');
  QByteArray bigOtherEnd = big;
  bigOtherEnd[19999] = 'b';
  QByteArray odd(25003, 'z');
  QByteArray oddOtherRest = odd;
  oddOtherRest[25001] = 'y';
  QByteArray oddOtherBlock = odd;
  oddOtherBlock[12345] = 'y';
  sb.writeFile("C:\\e1", {});
  sb.writeFile("C:\\e2", {});
  sb.writeFile("C:\\a", "abc");
  sb.writeFile("C:\\b", "abd");
  sb.writeFile("C:\\c", "abcd");
  sb.writeFile("C:\\big1", big);
  sb.writeFile("C:\\big2", big);
  sb.writeFile("C:\\big3", bigOtherEnd);
  sb.writeFile("C:\\odd1", odd);
  sb.writeFile("C:\\odd2", oddOtherRest);
  sb.writeFile("C:\\odd3", oddOtherBlock);
  sb.writeFile("C:\\odd4", odd);
  sb.makeFolder("C:\\dir");
  const struct {
    const char *f1, *f2;
    bool equal;
  } cases[] = {
      {"C:\\e1", "C:\\e2", true},       {"C:\\a", "C:\\a", true},         {"C:\\a", "C:\\b", false},
      {"C:\\a", "C:\\c", false},        {"C:\\big1", "C:\\big2", true},   {"C:\\big1", "C:\\big3", false},
      {"C:\\odd1", "C:\\odd4", true},   {"C:\\odd1", "C:\\odd2", false},  {"C:\\odd1", "C:\\odd3", false},
      {"", "C:\\a", false},             {"C:\\a", "", false},             {"C:\\a", "C:\\falta", false},
      {"C:\\dir", "C:\\dir", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComparaFiles(QString::fromUtf8(c.f1), QString::fromUtf8(c.f2)), c.equal) << c.f1 << " " << c.f2;
}

TEST(Duplicates, FirstKeptHeadersAndSeparatorsNeverRemoved) {
  QStringList l = {"1 --> C:\\P\\a.vip", "C:\\A\\x.wav", "C:\\A\\x.wav", "2 --> C:\\P\\b.vip", "C:\\A\\x.wav",
                   "C:\\A\\X.wav",       QString(100, u'-'), QString(100, u'-'), "1 --> C:\\P\\a.vip"};
  QString last;
  EXPECT_EQ(quitarDuplicados(l, &last), 2);
  EXPECT_EQ(last, QStringLiteral("C:\\A\\x.wav"));
  EXPECT_EQ(l, (QStringList{"1 --> C:\\P\\a.vip", "C:\\A\\x.wav", "2 --> C:\\P\\b.vip", "C:\\A\\X.wav",
                            QString(100, u'-'), QString(100, u'-'), "1 --> C:\\P\\a.vip"}));
}

TEST(Duplicates, SameResultAsTheLiteralPass) {
  QRandomGenerator rng(1234);
  const QStringList pool = {"C:\\a.wav", "C:\\b.wav", "C:\\B.wav", "1 --> C:\\p.vip", "x>y", QString(12, u'-'), ""};
  for (int round = 0; round < 500; ++round) {
    QStringList l;
    const int n = rng.bounded(0, 30);
    for (int i = 0; i < n; ++i) l.append(pool[rng.bounded(pool.size())]);
    QStringList a = l, b = l;
    const qint32 ra = quitarDuplicados(a);
    const qint32 rb = literalQuitarDuplicados(b);
    ASSERT_EQ(a, b) << l.join(u'|').toStdString();
    ASSERT_EQ(ra, rb);
  }
}

// One tree with the cases that decide a match.
TEST(Matching, TableOfDiskFilesAgainstUsedFiles) {
  DriveSandbox sb;
  sb.writeFile("C:\\P\\Audio\\a.wav", "AAAA");          // used, at its place
  sb.writeFile("C:\\P\\Copia\\a.wav", "AAAA");          // same name, same bytes
  sb.writeFile("C:\\P\\Otra\\a.wav", "AAAB");           // same name, other bytes
  sb.writeFile("C:\\P\\Otra\\Corto\\a.wav", "AAA");     // same name, other length
  sb.writeFile("C:\\P\\Sub\\perdido.wav", "x");         // the used one is missing
  sb.writeFile("C:\\P\\Sub\\PERDIDO.WAV.bak", "x");     // not the same name
  sb.writeFile("C:\\P\\Caso\\Voz.WAV", "VVVV");         // same name in other case, same bytes
  sb.writeFile("C:\\P\\Caso\\Otra\\VOZ.wav", "VVVX");   // same name in other case, other bytes
  sb.writeFile("C:\\P\\Audio\\voz.wav", "VVVV");        // used (named in other case below)
  sb.writeFile("C:\\P\\suelto.wav", "s");               // no project uses it
  sb.writeFile("C:\\P\\FreezeData\\f.wav", "f");        // used only under FreezeData
  sb.writeFile("C:\\P\\FreezeData\\a.wav", "AAAA");  // a same-bytes copy there too
  const QStringList used = {"1 --> C:\\P\\a.vip",     "C:\\P\\Audio\\a.wav", "D:\\Lejos\\perdido.wav",
                            "C:\\p\\audio\\VOZ.wav",  "C:\\P\\freezedata\\f.wav"};
  const struct {
    const char* disk;
    bool matched;
  } cases[] = {
      {"C:\\P\\Audio\\a.wav", true},          {"C:\\P\\Copia\\a.wav", true},
      {"C:\\P\\Otra\\a.wav", false},          {"C:\\P\\Otra\\Corto\\a.wav", false},
      {"C:\\P\\Sub\\perdido.wav", true},      {"C:\\P\\Sub\\PERDIDO.WAV.bak", false},
      {"C:\\P\\Caso\\Voz.WAV", true},         {"C:\\P\\Caso\\Otra\\VOZ.wav", false},
      {"C:\\P\\Audio\\voz.wav", true},        {"C:\\P\\suelto.wav", false},
      {"C:\\P\\FreezeData\\f.wav", false},    {"C:\\P\\FreezeData\\a.wav", true},
      {"C:\\P\\Audio\\a.wav", true},  // listed twice: both taken off
      {"C:\\P\\Oculto\\a.wav", true},  // no such file: a same-name file that does not exist
  };
  QStringList disk;
  for (const auto& c : cases) disk.append(QString::fromUtf8(c.disk));
  FileCache files;
  const auto remaining = quitarUtilizados(used, disk, files);
  ASSERT_TRUE(remaining);
  for (const auto& c : cases)
    EXPECT_EQ(!remaining->contains(QString::fromUtf8(c.disk)), c.matched) << c.disk;
  EXPECT_EQ(*remaining, literalQuitarUtilizados(used, disk));
}

TEST(Matching, CandidatesAndSideFiles) {
  const struct {
    const char* path;
    bool candidate, side;
  } cases[] = {
      {"C:\\P\\a.wav", true, false},           {"C:\\P\\a.WAV", true, false},
      {"C:\\P\\a.aif", true, false},           {"C:\\P\\a.mp3", true, false},
      {"C:\\P\\a.ogg", true, false},           {"C:\\P\\Take.FLAC", true, false},
      {"C:\\P\\Take.fla", false, false},       {"C:\\P\\a.wma", true, false},
      {"C:\\P\\a.m4a", true, false},           {"C:\\P\\FreezeData\\a.wav", false, false},
      {"C:\\P\\freezedata\\a.wav", false, false}, {"C:\\P\\a.hdp", false, true},
      {"C:\\P\\a.H2", false, true},            {"C:\\P\\a.cue", false, true},
      {"C:\\P\\a.hz", false, true},            {"C:\\P\\a.hfp", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(esCandidato(QString::fromUtf8(c.path)), c.candidate) << c.path;
    EXPECT_EQ(esAsociado(QString::fromUtf8(c.path)), c.side) << c.path;
  }
}

// Contents of one length that differ in one byte, at the start, the middle or
// the end.
QByteArray filled(qsizetype length, qsizetype changedAt = -1) {
  QByteArray b(length, 'a');
  for (qsizetype i = 0; i < length; ++i) b[i] = char('a' + i % 23);
  if (changedAt >= 0) b[changedAt] = '#';
  return b;
}

// A same-name copy of a used file is taken off the list only when every byte
// is equal, whatever its length: small files are compared by their bytes,
// larger ones by a hash read in blocks. Both ways of finding the files (one by
// one, and from the listings of a walk) are asked.
TEST(Matching, CopiesAreComparedByEveryByte) {
  const struct {
    qsizetype length;
    qsizetype changedAt;  // -1: the copy has the same bytes
  } cases[] = {
      {0, -1},         {1, -1},          {1, 0},           {32, -1},         {32, 31},
      {33, -1},        {33, 0},          {33, 32},         {4095, 4094},     {4096, -1},
      {4096, 0},       {4096, 4095},     {4097, -1},       {4097, 4096},     {65536, -1},
      {65536, 65535},  {65536, 32768},   {65537, 65536},   {200000, -1},     {200000, 65536 * 2 + 7},
      {200000, 199999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " bytes, changed at " << c.changedAt);
    DriveSandbox sb;
    sb.writeFile("C:\\P\\Audio\\a.wav", filled(c.length));
    sb.writeFile("C:\\P\\Copia\\a.wav", filled(c.length, c.changedAt));
    const QStringList used = {"1 --> C:\\P\\a.vip", "C:\\P\\Audio\\a.wav"};
    const QStringList disk = {"C:\\P\\Audio\\a.wav", "C:\\P\\Copia\\a.wav"};
    const QStringList expected = c.changedAt < 0 ? QStringList{} : QStringList{disk[1]};
    FileCache files;
    EXPECT_EQ(quitarUtilizados(used, disk, files), expected);
    FileCache listed;
    platform::Walker walker;
    walker.walk(QStringLiteral("C:\\"), true, [&](const platform::WalkFolder& f) {
      listed.seedFolder(f.shared_from_this());
      return true;
    });
    EXPECT_EQ(quitarUtilizados(used, disk, listed), expected);
  }
}

// Small random trees: names from a small pool in a few folders, contents from
// a small pool (so equal and different copies occur; lengths around the point
// where a file stops being compared by its bytes and is hashed, and around the
// read block), used lists with present, missing, re-cased and FreezeData
// paths. The files are looked up both one by one and from the folder
// listings of a walk, as the analysis does.
TEST(Matching, SameResultAsTheLiteralPassOnRandomTrees) {
  QRandomGenerator rng(99);
  const QStringList folders = {"C:\\P\\", "C:\\P\\Audio\\", "C:\\P\\Audio\\Viejo\\", "C:\\P\\FreezeData\\",
                               "C:\\Q\\"};
  const QStringList names = {"a.wav", "b.wav", "c.mp3", "d.hdp", "e.FLAC", "Voz.wav", "f.fla"};
  const QList<QByteArray> contents = {"",
                                      "1",
                                      "12",
                                      "13",
                                      "123456",
                                      filled(32),
                                      filled(32, 31),
                                      filled(33),
                                      filled(33, 0),
                                      filled(4096),
                                      filled(4096, 4095),
                                      filled(4097),
                                      filled(4097, 0),
                                      filled(65536),
                                      filled(65536, 65535),
                                      filled(65537 + 4096),
                                      filled(65537 + 4096, 65536 + 100)};
  for (int round = 0; round < 60; ++round) {
    DriveSandbox sb;
    QStringList disk;
    for (const QString& folder : folders)
      for (const QString& name : names)
        if (rng.bounded(3) == 0) {
          sb.writeFile(folder + name, contents[rng.bounded(contents.size())]);
          disk.append(folder + name);
        }
    const QStringList used = randomUsed(rng, folders, names);
    // Some disk entries twice, as when two project folders nest.
    for (int i = 0; i < 3 && !disk.isEmpty(); ++i) disk.append(disk[rng.bounded(disk.size())]);
    const QStringList literal = literalQuitarUtilizados(used, disk);
    FileCache files;
    const auto fast = quitarUtilizados(used, disk, files);
    ASSERT_TRUE(fast);
    ASSERT_EQ(*fast, literal) << used.join(u'|').toStdString();
    FileCache listed;
    platform::Walker walker;
    walker.walk(QStringLiteral("C:\\"), true, [&](const platform::WalkFolder& f) {
      listed.seedFolder(f.shared_from_this());
      return true;
    });
    const auto fromListings = quitarUtilizados(used, disk, listed);
    ASSERT_TRUE(fromListings);
    ASSERT_EQ(*fromListings, literal) << used.join(u'|').toStdString();
  }
}

// The matching over the scan as listing entries (the analysis's own road):
// random trees as above, nested folders walked so that files go in twice,
// names that differ from the used ones only in case; the result must be the
// literal pass over the same paths as text.
TEST(Matching, TheScanAsListingEntriesGivesTheLiteralResult) {
  QRandomGenerator rng(1234);
  const QStringList folders = {"C:\\P\\", "C:\\P\\Audio\\", "C:\\P\\Audio\\Viejo\\", "C:\\P\\FreezeData\\",
                               "C:\\Q\\"};
  const QStringList names = {"a.wav", "B.wav", "c.mp3", "d.hdp", "Voz.wav", "v\u00f1.wav"};
  const QList<QByteArray> contents = {"", "1", "12", "13", filled(33), filled(33, 0), filled(65537 + 4096),
                                      filled(65537 + 4096, 65536 + 100)};
  for (int round = 0; round < 60; ++round) {
    DriveSandbox sb;
    for (const QString& folder : folders)
      for (const QString& name : names)
        if (rng.bounded(3) == 0) sb.writeFile(folder + name, contents[rng.bounded(contents.size())]);
    const QStringList used = randomUsed(rng, folders, names);
    // The whole tree, then a folder inside it again, as nested project
    // folders are scanned: its files go in a second time.
    FileCache listed;
    platform::Walker walker(true);
    DiskScan scan;
    QHash<const platform::DirEntry*, qsizetype> first;
    for (const QString& root : {QStringLiteral("C:\\"), folders[rng.bounded(folders.size())]})
      walker.walk(root, true, [&](const platform::WalkFolder& f) {
        listed.seedFolder(f.shared_from_this());
        for (const platform::DirEntry& e : f.entries) {
          if (!e.isRegular) continue;
          const auto it = first.constFind(&e);
          const qsizetype firstAt = it != first.cend() ? *it : -1;
          if (firstAt < 0) first.insert(&e, scan.files.size());
          scan.append({&f, &e}, firstAt);
        }
        return true;
      });
    const QStringList disk = scan.paths();
    ASSERT_EQ(disk.size(), scan.files.size());
    const QStringList literal = literalQuitarUtilizados(used, disk);
    const auto fromScan = quitarUtilizados(used, scan, listed);
    ASSERT_TRUE(fromScan);
    ASSERT_EQ(*fromScan, literal) << used.join(u'|').toStdString();
  }
}

// Many used files of one name and one length with different bytes (takes of
// one name in several sessions): a copy of any of them is taken off the list,
// a copy of none stays, whichever order the used files and the copies come in.
TEST(Matching, ACopyOfAnyOfManySameNameSameLengthFilesIsFound) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    DriveSandbox sb;
    QStringList used = {"1 --> C:\\P\\a.vip"};
    QStringList disk;
    for (int i = 0; i < 9; ++i) {
      const QString session = QStringLiteral("C:\\P\\S%1\\").arg(i);
      sb.writeFile(session + "toma.wav", filled(100, i));
      sb.writeFile(session + "Copia\\toma.wav", filled(100, i));
      used.append(session + "toma.wav");
      disk.append(session + "Copia\\toma.wav");
    }
    sb.writeFile("C:\\P\\Otra\\toma.wav", filled(100, 50));
    disk.append("C:\\P\\Otra\\toma.wav");
    if (reversed) {
      std::reverse(used.begin() + 1, used.end());
      std::reverse(disk.begin(), disk.end());
    }
    FileCache files;
    EXPECT_EQ(quitarUtilizados(used, disk, files), QStringList{"C:\\P\\Otra\\toma.wav"});
  }
}

// Small random trees with links to files (from inside and outside the
// scanned folder, and dangling), a linked folder, and second names of one
// file (hard links, inside and outside); used lists that name files through
// all of them, missing files and other cases. The disk files are those of a
// walk of the scanned folder; the files are looked up both one by one and from
// the walk's listings.
TEST(Matching, FilesReachedThroughLinksAsThePlainPassFindsThem) {
  QRandomGenerator rng(7);
  const QStringList files = {"C:\\P\\a.wav", "C:\\P\\A\\b.wav", "C:\\P\\B\\c.wav", "C:\\P\\A\\d.hdp",
                             "C:\\Q\\q.wav", "D:\\r.wav"};
  const QStringList inside = files.mid(0, 4);
  const QStringList pool = files + QStringList{"C:\\P\\L\\b.wav", "C:\\P\\L\\d.hdp", "C:\\Q\\lq.wav",
                                               "C:\\P\\B\\l1.wav", "C:\\P\\B\\h.wav", "C:\\Q\\hq.wav",
                                               "C:\\P\\A\\falta.wav", "C:\\P\\B\\roto.wav", "C:\\P\\A"};
  for (int round = 0; round < 80; ++round) {
    DriveSandbox sb;
    for (const QString& f : files) sb.writeFile(f, f.toUtf8());
    const auto pick = [&](const QStringList& l) { return sb.host(l[rng.bounded(l.size())]); };
    if (rng.bounded(2)) QFile::link(pick(files), sb.host("C:\\P\\B\\l1.wav"));
    if (rng.bounded(2)) QFile::link(sb.host("C:\\P\\A"), sb.host("C:\\P\\L"));
    if (rng.bounded(2)) QFile::link(pick(inside), sb.host("C:\\Q\\lq.wav"));
    if (rng.bounded(2)) ::link(QFile::encodeName(pick(inside)).constData(), QFile::encodeName(sb.host("C:\\P\\B\\h.wav")).constData());
    if (rng.bounded(2)) ::link(QFile::encodeName(pick(inside)).constData(), QFile::encodeName(sb.host("C:\\Q\\hq.wav")).constData());
    if (rng.bounded(2)) QFile::link(sb.host("C:\\P\\nada.wav"), sb.host("C:\\P\\B\\roto.wav"));

    QStringList used = {"1 --> C:\\P\\x.vip"};
    const int n = rng.bounded(0, 6);
    for (int i = 0; i < n; ++i) {
      QString u = pool[rng.bounded(pool.size())];
      if (rng.bounded(4) == 0) u = u.toUpper();
      used.append(u);
    }
    FileCache listed;
    QStringList disk;
    platform::Walker walker;
    walker.walk(QStringLiteral("C:\\P\\"), true, [&](const platform::WalkFolder& f) {
      listed.seedFolder(f.shared_from_this());
      for (const platform::DirEntry& e : f.entries)
        if (e.isRegular) disk.append(f.windowsPathOf(e));
      return true;
    });
    const QStringList literal = literalQuitarEnlazados(used, disk);
    const auto fromListings = quitarEnlazados(used, disk, listed);
    ASSERT_TRUE(fromListings);
    ASSERT_EQ(*fromListings, literal) << used.join(u'|').toStdString();
    FileCache files1;
    const auto oneByOne = quitarEnlazados(used, disk, files1);
    ASSERT_TRUE(oneByOne);
    ASSERT_EQ(*oneByOne, literal) << used.join(u'|').toStdString();
  }
}

TEST(DiskScan, OneWalkGivesWhatOneListerPassPerPatternGives) {
  test::RoadFixture f;
  const QStringList files = {
      "C:\\P\\a.wav",         "C:\\P\\b.hdp",        "C:\\P\\Take.FLAC",      "C:\\P\\Take.fla",
      "C:\\P\\x.txt",         "C:\\P\\c.MP3",        "C:\\P\\Sub\\a.wav",     "C:\\P\\Sub\\z.cue",
      "C:\\P\\Sub\\Deep\\q.hz", "C:\\P\\B\\y.m4a",   "C:\\P\\B\\y.wma",       "C:\\P\\B\\.oculto.wav",
      "C:\\P\\Otro\\o.ogg",   "C:\\P\\Otro\\o.aif",  "C:\\P\\Otro\\o.wav.txt", "C:\\P\\Ñu.WaV",
      "C:\\P\\b.Hz",          "C:\\P\\largo.wavx",   "C:\\P\\e.vip.wav",      "C:\\P\\sin",
      "C:\\P\\punto.",        "C:\\P\\w.wäv",        "C:\\P\\.wav",           "C:\\P\\f.flaC"};
  for (const QString& p : files) f.audio(p);
  f.project("C:\\P\\Otro\\M.VIP", {"C:\\P\\a.wav"});
  f.audio("C:\\P\\Otro\\nota.vipx");
  f.sandbox.makeFolder("C:\\P\\Takes.wav");
  f.sandbox.writeFile("C:\\P\\Takes.wav\\t.wav", "t");
  f.project("C:\\P\\p.vip", {"C:\\P\\a.wav"});
  f.project("C:\\P\\Sub\\s.vip", {"C:\\P\\a.wav"});
  AnalysisResult result;
  result.projects = {"1 --> C:\\P\\p.vip", "2 --> C:\\P\\Sub\\s.vip", "3 --> C:\\P\\no.vip", "4 --> c:\\p\\P.VIP"};
  FileCache cache;
  platform::Walker walker(true);
  QStringList hosts;
  QList<qsizetype> firstOf;
  ASSERT_TRUE(ListarArchivosCarpetas(*f.program, result, walker, cache, &hosts, &firstOf));

  QStringList expected;
  for (QString folder : {QStringLiteral("C:\\P\\"), QStringLiteral("C:\\P\\Sub\\")})
    for (const QString& pattern : patronesDisco()) {
      qint64 nf = 0, nd = 0;
      search::RecorrerArchivos(folder, pattern, nf, nd, expected);
    }
  EXPECT_EQ(result.scan, expected);
  EXPECT_EQ(result.folders, (QStringList{"C:\\P\\", "C:\\P\\Sub\\"}));
  // Every project file of the scanned folders, once, however they nest.
  EXPECT_EQ(result.projectFiles, (QStringList{"C:\\P\\p.vip", "C:\\P\\Otro\\M.VIP", "C:\\P\\Sub\\s.vip"}));
  EXPECT_EQ(hosts, (QStringList{f.sandbox.host("C:\\P\\p.vip"), f.sandbox.host("C:\\P\\Otro\\M.VIP"),
                                f.sandbox.host("C:\\P\\Sub\\s.vip")}));
  EXPECT_TRUE(expected.contains(QStringLiteral("C:\\P\\Sub\\a.wav")));
  EXPECT_EQ(expected.count(QStringLiteral("C:\\P\\Sub\\a.wav")), 2);  // under two project folders
  // The second time a file goes in, it points back at the first.
  ASSERT_EQ(firstOf.size(), result.scan.size());
  for (qsizetype i = 0; i < firstOf.size(); ++i) {
    const qsizetype first = result.scan.indexOf(result.scan[i]);
    EXPECT_EQ(firstOf[i], first == i ? -1 : first) << result.scan[i].toStdString();
  }
}

TEST(ProjectFolder, OfAProjectLine) {
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Proj\\song.vip", "x");
  const struct {
    const char *line, *folder;
  } cases[] = {
      {"3 --> C:\\Audio\\Proj\\song.vip", "C:\\Audio\\Proj\\"},
      {"C:\\Audio\\Proj\\song.vip", "C:\\Audio\\Proj\\"},
      {"1 --> C:\\Audio\\Proj\\falta.vip", ""},
      {"sin unidad", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(carpetaProyecto(QString::fromUtf8(c.line)), QString::fromUtf8(c.folder)) << c.line;
}

}  // namespace
}  // namespace bw::analysis
