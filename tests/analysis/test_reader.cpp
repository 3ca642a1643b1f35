// The project reader: the scan of a project's region for audio paths, its
// guards and modes, the header read, the end-marker search and the position log.
#include "analysis/projectfile.h"
#include "analysis/reader.h"
#include "support/fakes.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace bw;
using namespace bw::analysis;
using bw::test::DriveSandbox;
using bw::test::ManualClock;
using bw::test::ScriptedPump;
using bw::test::VipBuilder;

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace bw::analysis {
// Googletest finds a PrintTo overload by argument-dependent lookup, so this one has to sit in the
// namespace of ReadBlocks. That lets a failing parameterised instance print its three read
// settings instead of raw bytes.
inline void PrintTo(const ReadBlocks& b, std::ostream* os) {
  *os << "whole up to " << b.wholeFileLimit << ", blocks of " << b.blockSize << ", slices of " << b.sliceSize;
}
}  // namespace bw::analysis

namespace {

// Bytes of a literal, embedded NULs included.
template <size_t N>
QByteArray B(const char (&s)[N]) {
  // N counts the terminating NUL that the compiler appends to the literal, so N - 1 drops only
  // that byte. Passing an explicit length keeps embedded NULs, which a plain const char*
  // constructor would stop at. For example, B("a\0b") has N = 4 and gives 3 bytes.
  return QByteArray(s, qsizetype(N - 1));
}

// Default project path for write, listing and probing; a Windows-style path that the sandbox maps
// to a host file.
const QString kProject = QStringLiteral("C:\\Proy\\Tema.vip");

// Each test gets a new sandbox, pump, clock, program and list box. The program receives the pump
// and clock through Ports, so yields inside the reader call the scripted pump and read the manual
// clock. The pump and clock are declared before program, so they are constructed before it takes
// their addresses.
class ReaderTest : public ::testing::Test {
 protected:
  DriveSandbox sandbox;
  ScriptedPump pump;
  ManualClock clock;
  Program program{Ports{&pump, &clock, nullptr, nullptr}};
  ListBox list;

  // Builds the project bytes from the builder and stores them at the given Windows path inside the
  // sandbox.
  void write(const VipBuilder& vip, const QString& path = kProject) { sandbox.writeFile(path, vip.build()); }
  // Listing mode: the last argument true makes the reader add each found path to the list box and
  // to NumArchivos.
  ScanResult listing(const QString& f = kProject, const QString& titulo = {}) {
    return ExtraerNombres_Archivos(program, f, list, titulo, true);
  }
  // Probing mode, as RegionTable checks it: the reader reports found and positions but adds no
  // path to the list box and leaves NumArchivos where listing put it. A titulo is still added.
  ScanResult probing(const QString& f = kProject, const QString& titulo = {}) {
    return ExtraerNombres_Archivos(program, f, list, titulo, false);
  }
};

// ------------------------------------------------------------------ the region

struct RegionCase {
  // Text for SCOPED_TRACE, so a failure names the case inside the shared loop.
  const char* name;
  // Bytes placed in the scan region, between the header's own path and the end marker.
  QByteArray region;
  // Paths expected in the list box, in file order, with the stored text and case.
  QStringList listed;
};

// Turns UTF-8 source text into QString, so expected paths with accented letters compare against
// the reader's decoded Windows-1252 text.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// A 300-byte folder name is longer than the small block and slice sizes, so the path has to be
// joined across several reads.
const QByteArray kLong300 = "C:\\" + QByteArray(300, 'd') + "\\take.wav";
// A 40000-byte folder name is over the 32767-character limit of extended Windows paths; the case
// expects it dropped and the path after it still found.
const QByteArray kTooLong = "C:\\" + QByteArray(40000, 'd') + "\\take.wav";

const std::vector<RegionCase>& regionCases() {
  // As the table fixes it, a path starts at a drive letter with ":\" and runs to a NUL, a control
  // byte or the next drive path. It is listed only if it ends there in a known audio extension,
  // compared lower-cased. Network paths never count. ".fla" takes the byte after it, whatever it
  // is. Two cases cover the scan end: a dot at the region's last byte is completed, and a dot past
  // it is not.
  static const std::vector<RegionCase> cases = {
      {"each occurrence, in file order",
       B("C:\\P\\Audio\\Voz.wav\0\x01\x02" "C:\\P\\Audio\\Voz.wav\0"),
       {"C:\\P\\Audio\\Voz.wav", "C:\\P\\Audio\\Voz.wav"}},
      {"comparison lower-cased, text as stored", B("D:\\x\\Take.FLAC\0C:\\A.MP3\0"),
       {"D:\\x\\Take.FLAC", "C:\\A.MP3"}},
      {".fla without its NUL", B("D:\\x\\Old.fla\0"), {"D:\\x\\Old.fla"}},
      {".fla takes the next byte whatever it is", B("D:\\x\\Mix.flaz\0"), {"D:\\x\\Mix.flaz"}},
      {"every extension, .wma and .m4a included",
       B("C:\\a.mp3\0C:\\b.wav\0C:\\c.aif\0C:\\d.ogg\0C:\\e.wma\0C:\\f.M4A\0"),
       {"C:\\a.mp3", "C:\\b.wav", "C:\\c.aif", "C:\\d.ogg", "C:\\e.wma", "C:\\f.M4A"}},
      {"a failed group does not swallow the next dot", B("E:\\Song.1.wav\0D:\\x\\Voz.01.wav\0"),
       {"E:\\Song.1.wav", "D:\\x\\Voz.01.wav"}},
      {"a NUL in a failed group drops the candidate", B("C:\\a.w\0C:\\b.wav\0"), {"C:\\b.wav"}},
      {"an unrecognised path is dropped at its NUL", B("C:\\P\\Mix.hdp\0C:\\P\\Voz.wav\0"), {"C:\\P\\Voz.wav"}},
      {"a network path is never listed", B("\\\\srv\\audio\\a.wav\0"), {}},
      {"a folder named like an audio file",
       B("D:\\Audio\\Drums.wav\\kick.wav\0D:\\Loops.flac\\bar.mp3\0D:\\Old.fla\\k.ogg\0"),
       {"D:\\Audio\\Drums.wav\\kick.wav", "D:\\Loops.flac\\bar.mp3", "D:\\Old.fla\\k.ogg"}},
      {"a folder whose name starts with an extension", B("D:\\x.wave\\k.wav\0"), {"D:\\x.wave\\k.wav"}},
      {"a path runs to its NUL past other extensions",
       B("C:\\P\\Audio\\Intro.mp3.wav\0C:\\P\\Mix.wav_files\\kick.wav\0D:\\x\\Take.ogg.FLAC\0"),
       {"C:\\P\\Audio\\Intro.mp3.wav", "C:\\P\\Mix.wav_files\\kick.wav", "D:\\x\\Take.ogg.FLAC"}},
      {"a path that does not end in audio at its NUL is not listed",
       B("C:\\P\\Mix.wav_files\\notes.txt\0C:\\P\\Take.wav.bak\0C:\\P\\Old.fla\\\0"), {}},
      {"the next drive path ends a path", B("C:\\a.wavC:\\b.mp3\0"), {"C:\\a.wav", "C:\\b.mp3"}},
      {"a control byte ends a path", B("C:\\a.wav\x01\x02" "C:\\b\x1f" "C:\\c.mp3\x7f\0"), {"C:\\a.wav"}},
      {"a NUL at the scan end", B("C:\\P\\x.wav\0\x01\x01\x01\x01"), {"C:\\P\\x.wav"}},
      {"Windows-1252 text", B("C:\\M\xfa" "sica\\Ca\xf1" "a.wav\0"), {S("C:\\Música\\Caña.wav")}},
      {"noise around paths", B("\x01:\xff:C:\\a.aif\0:x\x00\xfe"), {"C:\\a.aif"}},
      {"no audio path", B("C:\\doc.txt\0\x00\x00:\\\0"), {}},
      {"a long path across reads", kLong300 + B("\0"), {QString::fromLatin1(kLong300)}},
      {"longer than any Windows path: not listed", kTooLong + B("\0C:\\ok.wav\0"), {"C:\\ok.wav"}},
      {"a path whose dot is at the scan end is completed", B("\x01\x01\x01\x01\x01\x01" "C:\\end.wav\0"),
       {"C:\\end.wav"}},
      {"a path whose dot lies past the scan end is not", B("C:\\ok.mp3\0C:\\late.wav"), {"C:\\ok.mp3"}},
      {".flac whose dot is at the scan end runs to the marker", B("\x01\x01\x01\x01\x01\x01" "C:\\e.flac"),
       {"C:\\e.flac"}},
      {".aiff is listed whole, any case", B("C:\\a.aiff\0C:\\B.AIFF\0C:\\c.aiffx\0"), {"C:\\a.aiff", "C:\\B.AIFF"}},
      {"a path still open at the marker is not listed", B("\x01\x01\x01\x01\x01\x01" "C:\\end.wavx"), {}},
  };
  // A function-local static is built on the first call and then shared by every parameter instance
  // of RegionTable.
  return cases;
}

// Every case runs with the file read at once and read in small blocks.
class RegionTable : public ReaderTest, public ::testing::WithParamInterface<ReadBlocks> {};

// Every case is written to the same file and read twice, first listing and then probing, under the
// block setting of the current instance.
TEST_P(RegionTable, ListsAndProbes) {
  // Holds the instance's block setting in readBlocks() while the loop runs, so the reader takes
  // its parameters from there.
  platform::ScopedValue<ReadBlocks> blocks(readBlocks(), GetParam());
  for (const RegionCase& c : regionCases()) {
    SCOPED_TRACE(c.name);
    VipBuilder vip;
    vip.bytes(c.region);
    write(vip);

    // The list and the counter are reset for each case because the fixture outlives the loop and
    // NumArchivos adds up across reads.
    list.clear();
    program.form1.NumArchivos = 0;
    const ScanResult listed = listing();
    EXPECT_EQ(list.items(), c.listed);
    // found is true exactly when at least one path was listed; a region with no audio path still
    // returns its bounds.
    EXPECT_EQ(listed.found, !c.listed.isEmpty());
    EXPECT_EQ(program.form1.NumArchivos, c.listed.size());
    // start and end come from the header and the marker alone, so they match the builder's bounds
    // whatever the region holds.
    EXPECT_EQ(listed.start, vip.scanStart());
    EXPECT_EQ(listed.end, vip.scanEnd());

    list.clear();
    const ScanResult probed = probing();
    EXPECT_EQ(probed.found, !c.listed.isEmpty());
    EXPECT_EQ(list.count(), 0);
    // Not reset after the listing, so this equality shows that probing added nothing to the
    // counter.
    EXPECT_EQ(program.form1.NumArchivos, c.listed.size());
  }
}

// The four settings are the default read and three block reads. Block size 1 splits every path
// byte by byte, and 7 with 3 splits paths at uneven places.
INSTANTIATE_TEST_SUITE_P(Reads, RegionTable,
                         ::testing::Values(ReadBlocks{}, ReadBlocks{0, 1, 1}, ReadBlocks{0, 7, 3},
                                           ReadBlocks{0, 4096, 512}),
                         [](const auto& info) {
                           // An instance is named Whole when its wholeFileLimit is positive,
                           // otherwise Blocks and its block size (for example Blocks7), so a
                           // failure shows which read setting broke.
                           return info.param.wholeFileLimit > 0 ? std::string("Whole")
                                                                : "Blocks" + std::to_string(info.param.blockSize);
                         });

// The own path in the header and a path after the end marker both look like audio, but only the
// path inside the region may be listed.
TEST_F(ReaderTest, OnlyTheRegionIsScanned) {
  VipBuilder vip;
  vip.ownPath = "C:\\Proy\\Own.wav";
  vip.path("D:\\in.wav");
  vip.tail = B("\0C:\\tail.wav\0");
  write(vip);
  listing();
  EXPECT_EQ(list.items(), QStringList{"D:\\in.wav"});
}

// ---------------------------------------------------------- guards and modes

TEST_F(ReaderTest, NotAReadableProjectGivesFalseAndAddsNothing) {
  // A well-formed project is copied under names and kinds that must each be refused: a wrong
  // extension and a name starting with a dot.
  VipBuilder good;
  good.path("C:\\a.wav");
  sandbox.writeFile("C:\\Proy\\Tema.txt", good.build());
  sandbox.writeFile("C:\\Proy\\.Oculto.vip", good.build());
  sandbox.writeFile("C:\\Proy\\Vacio.vip", {});
  sandbox.makeFolder("C:\\Proy\\Carpeta.vip");
  // A read open of a FIFO blocks until a writer appears, so this entry hangs the test unless the
  // reader refuses it before opening.
  ASSERT_EQ(::mkfifo(QFile::encodeName(sandbox.host("C:\\Proy\\Tubo.vip")).constData(), 0600), 0);

  // The remaining entries are a missing file, an empty file, a folder, the FIFO, an empty path and
  // a drive with no mapping in the sandbox.
  for (const char* f : {"C:\\Proy\\Tema.txt", "C:\\Proy\\Falta.vip", "C:\\Proy\\Vacio.vip", "C:\\Proy\\Carpeta.vip",
                        "C:\\Proy\\Tubo.vip", "C:\\Proy\\.Oculto.vip", "", "Q:\\Tema.vip"}) {
    SCOPED_TRACE(f);
    for (bool test : {true, false}) {
      // A titulo is passed, and the list still stays empty, so a refused file does not get even
      // its header line.
      const ScanResult r = ExtraerNombres_Archivos(program, QString::fromLatin1(f), list, "1 --> titulo", test);
      EXPECT_FALSE(r.found);
      EXPECT_EQ(list.count(), 0);
    }
  }
}

// A project-list line, with its number, arrow and extra spaces, is accepted in place of a bare
// path, and the file after the arrow is read.
TEST_F(ReaderTest, ProjectListLineIsAccepted) {
  VipBuilder vip;
  vip.path("C:\\a.wav");
  write(vip);
  EXPECT_TRUE(listing("12 -->   C:\\Proy\\Tema.vip").found);
  EXPECT_EQ(list.items(), QStringList{"C:\\a.wav"});
}

// When a titulo is given it goes in before the paths in listing mode and alone in probing mode.
TEST_F(ReaderTest, TituloComesFirstWhenGiven) {
  VipBuilder vip;
  vip.path("C:\\a.wav").path("C:\\b.wav");
  write(vip);
  listing(kProject, "1 --> C:\\Proy\\Tema.vip");
  EXPECT_EQ(list.items(), (QStringList{"1 --> C:\\Proy\\Tema.vip", "C:\\a.wav", "C:\\b.wav"}));

  list.clear();
  EXPECT_TRUE(probing(kProject, "1 --> C:\\Proy\\Tema.vip").found);
  EXPECT_EQ(list.items(), QStringList{"1 --> C:\\Proy\\Tema.vip"});
}

// Without the marker the region has no end, so end and FinNombres stay 0 while start is still
// found from the header.
TEST_F(ReaderTest, NoEndMarkerIsAProjectWithoutPaths) {
  VipBuilder vip;
  vip.path("C:\\a.wav");
  vip.marker = false;
  write(vip);
  const ScanResult r = listing(kProject, "2 --> C:\\Proy\\Tema.vip");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.start, vip.scanStart());
  EXPECT_EQ(r.end, 0);
  EXPECT_EQ(program.form1.FinNombres, 0);
  EXPECT_EQ(list.items(), QStringList{"2 --> C:\\Proy\\Tema.vip"});  // the header line stays, with no paths
}

// A project without its end marker that names audio after its own path was
// cut short; one that names none is a MIDI project. Both reads tell it.
TEST_F(ReaderTest, AProjectCutShortIsToldFromAMidiProject) {
  // One row per file shape; marker and damaged are the expected values of found and damaged.
  struct Case {
    const char* name;
    QByteArray region;
    bool marker;
    bool damaged;
  };
  // damaged is expected only without a marker and after a complete audio path following the own
  // path. "C:\a.wa" stops inside its name and is not damaged.
  const Case cases[] = {
      {"paths, no marker", B("\x01" "C:\\a.wav\0C:\\b.w"), false, true},
      {"the last path cut by the file's end after its extension", B("\x01" "C:\\x.doc\0C:\\a.wav"), false, true},
      {"a path cut inside its name", B("\x01" "C:\\a.wa"), false, false},
      {"a MIDI project", B("\x01\x02 MIDI \0C:\\doc.txt\0"), false, false},
      {"paths and the marker", B("C:\\a.wav\0"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VipBuilder vip;
    vip.bytes(c.region);
    vip.marker = c.marker;
    // Clearing the tail makes the file end right after the region when there is no marker.
    if (!c.marker) vip.tail.clear();
    write(vip);
    for (bool test : {true, false}) {
      list.clear();
      const ScanResult r = ExtraerNombres_Archivos(program, kProject, list, {}, test);
      EXPECT_EQ(r.damaged, c.damaged);
      EXPECT_EQ(r.found, c.marker);
      EXPECT_FALSE(r.readFailed);
      // Without a marker nothing is listed in either mode, even when audio paths were seen.
      if (!c.marker) { EXPECT_EQ(list.count(), 0); }
    }
    QStringList paths;
    // readProjectPaths takes a host path and fills a QStringList. It must reach the same damaged
    // verdict as both reader modes and return paths only when the marker exists.
    const ScanResult h = readProjectPaths(program, sandbox.host(kProject), paths);
    EXPECT_EQ(h.damaged, c.damaged);
    EXPECT_EQ(paths.isEmpty(), !c.marker);
  }
}

TEST_F(ReaderTest, PositionsCountersAndProgressBar) {
  VipBuilder vip;
  vip.path("C:\\a.wav").bytes(B("\x01\x02")).path("C:\\b.mp3").bytes(B("\x03\x03\x03\x03\x03"));
  write(vip);
  // Starting at 32766, two more paths give 32768, one past the largest signed 16-bit value.
  program.form1.NumArchivos = 32766;  // adds up over the reads of all projects, past 16 bits
  const ScanResult r = listing();
  EXPECT_EQ(r.start, vip.scanStart());
  EXPECT_EQ(r.end, vip.scanEnd());
  EXPECT_EQ(program.form1.InicioNombres, r.start);
  EXPECT_EQ(program.form1.FinNombres, r.end);
  EXPECT_EQ(program.form1.NumArchivos, 32768);
  EXPECT_EQ(program.form1.XP_ProgressBar1.min, 0);
  // The bar runs from 0 to the region's end position.
  EXPECT_EQ(program.form1.XP_ProgressBar1.max, r.end);
  // The value is left on the last byte of the last listed path, not on the region's end. That byte
  // is 9 bytes for "C:\a.wav" and its NUL, plus 2 filler bytes, plus 8 for "C:\b.mp3", minus 1,
  // which is offset 18.
  EXPECT_EQ(program.form1.XP_ProgressBar1.value, vip.regionPosition(9 + 2 + 8 - 1));  // last byte of "C:\b.mp3"
}

// A header without a NUL before the file's last byte leaves no scan region,
// whatever an earlier read found.
TEST_F(ReaderTest, NoNulAfterTheOwnPathGivesNoRegion) {
  VipBuilder good;
  good.path("C:\\a.wav");
  write(good);

  // The own path starts at 1-based position 97, so the first 107 bytes keep only 10 of its
  // characters and no NUL after it.
  QByteArray noNul = good.build().left(97 + 10);  // own path cut short
  QByteArray nulLast(97, 'x');
  nulLast[96] = '\0';  // the last byte is never taken as the NUL
  // Three headers without a usable NUL: one shorter than the header, one whose only NUL is the
  // last byte, and one whose own path is cut short.
  for (const QByteArray& bytes : {QByteArray(50, '\0'), nulLast, noNul}) {
    SCOPED_TRACE(bytes.size());
    // A good read just before each bad one sets InicioNombres, so the checks below show that the
    // bad read clears it instead of keeping the old value.
    ASSERT_TRUE(listing().found);
    sandbox.writeFile("C:\\Proy\\Corto.vip", bytes);
    for (bool test : {true, false}) {
      const ScanResult r = ExtraerNombres_Archivos(program, "C:\\Proy\\Corto.vip", list, {}, test);
      EXPECT_FALSE(r.found);
      EXPECT_EQ(r.start, 0);
      EXPECT_EQ(r.end, 0);
      EXPECT_FALSE(r.damaged);  // nothing after an own path that never ends
      EXPECT_EQ(program.form1.InicioNombres, 0);
    }
  }
}

// S and E belong to the read that found them, even when another read runs
// during one of its yields.
TEST_F(ReaderTest, ReadDuringAYieldDoesNotChangeThisRead) {
  // The two projects have own paths of different lengths, so their region starts differ and a
  // mix-up between the reads would show.
  VipBuilder a;
  a.path("C:\\a1.wav").path("C:\\a2.wav");
  write(a);
  VipBuilder b;
  b.ownPath = "D:\\Otra\\Carpeta\\Mas\\Larga\\B.vip";
  b.bytes(B("\x01\x01\x01")).path("D:\\b1.wav");
  write(b, "D:\\Otra\\B.vip");

  ListBox other;
  bool nested = false;
  // Each poll sees 50 ms pass, so the reader yields to the pump at every check.
  clock.stepMs = 50;  // every poll yields
  pump.onPump = [&](int) {
    // The nested read of the second project starts once, inside a yield of the outer listing after
    // its first path.
    if (!nested && list.count() == 1) {
      nested = true;
      const ScanResult rb = ExtraerNombres_Archivos(program, "D:\\Otra\\B.vip", other, {}, true);
      EXPECT_EQ(rb.start, b.scanStart());
    }
  };
  const ScanResult r = listing();
  ASSERT_TRUE(nested);
  EXPECT_EQ(r.start, a.scanStart());
  EXPECT_EQ(r.end, a.scanEnd());
  EXPECT_EQ(list.items(), (QStringList{"C:\\a1.wav", "C:\\a2.wav"}));
  EXPECT_EQ(other.items(), QStringList{"D:\\b1.wav"});
}

// Cancelling after the first path stops the scan, but the read still counts as found and keeps
// what it listed.
TEST_F(ReaderTest, CancelKeepsThePathsListedSoFar) {
  VipBuilder vip;
  vip.path("C:\\a.wav").path("C:\\b.wav").path("C:\\c.wav");
  write(vip);
  clock.stepMs = 50;
  pump.onPump = [&](int) {
    // Polled at every yield; the flag is set as soon as the list holds a path.
    if (list.count() >= 1) program.form1.cancelar = true;
  };
  const ScanResult r = listing();
  EXPECT_TRUE(r.found);
  EXPECT_EQ(list.items(), QStringList{"C:\\a.wav"});
  EXPECT_EQ(program.form1.NumArchivos, 1);
  EXPECT_GT(pump.count, 0);
}

// A file far larger than any project: read in blocks up to the 32-bit
// position range, with bounded memory; no marker, so no paths.
TEST_F(ReaderTest, MultiGigabyteFile) {
  VipBuilder vip;
  vip.marker = false;
  vip.path("C:\\a.wav");
  write(vip);
  {
    QFile f(sandbox.host(kProject));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 3 << 30 bytes is 3221225472, past the largest signed 32-bit position, 2147483647.
    ASSERT_TRUE(f.resize(3LL << 30));  // sparse: zeros
  }
  struct rusage before, after;
  ::getrusage(RUSAGE_SELF, &before);
  const ScanResult r = listing();
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.end, 0);
  EXPECT_TRUE(r.readFailed);  // what lies past the range was never read
  EXPECT_EQ(list.count(), 0);
  // The peak resident size may grow by less than 256 MiB while a 3 GiB file is read, so the file
  // is not loaded whole.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256L * 1024);  // kilobytes
}

// ------------------------------------------------------------- header read

TEST_F(ReaderTest, HeaderRead) {
  VipBuilder vip;
  // The own path is stored in Windows-1252 and must come back decoded as shown on the next line.
  vip.ownPath = B("C:\\Canci\xf3n\\Tema.vip");
  write(vip);
  qint32 start = -1;
  EXPECT_EQ(LeerCabeceraVip(program, kProject, &start), S("C:\\Canción\\Tema.vip"));
  EXPECT_EQ(start, vip.scanStart());
  EXPECT_EQ(program.form1.InicioNombres, vip.scanStart());

  // No NUL: the text up to the last byte, no start.
  sandbox.writeFile("C:\\Proy\\Corto.vip", QByteArray(96, '\0') + "C:\\x.vip");
  // Here the text starts at 1-based position 97 and has no NUL after it. It is read up to, but not
  // including, the file's last byte, which gives "C:\x.vi", and start is set to 0.
  EXPECT_EQ(LeerCabeceraVip(program, "C:\\Proy\\Corto.vip", &start), "C:\\x.vi");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(program.form1.InicioNombres, 0);

  // Nothing to read: empty text, the stored start untouched.
  program.form1.InicioNombres = 123;
  sandbox.writeFile("C:\\Proy\\Vacio.vip", {});
  // An empty path, an empty file and a missing file all give empty text and a start of 0. They
  // leave InicioNombres at 123, unlike the cut file above, which sets it to 0.
  for (const char* f : {"", "C:\\Proy\\Vacio.vip", "C:\\Proy\\Falta.vip"}) {
    EXPECT_EQ(LeerCabeceraVip(program, QString::fromLatin1(f), &start), QString());
    EXPECT_EQ(start, 0);
  }
  EXPECT_EQ(program.form1.InicioNombres, 123);
}

// ------------------------------------------------------- end-marker search

TEST(EndMarker, Search) {
  // The marker is 12 bytes: "LIST", four size bytes and "mdrl".
  const QByteArray marker = B("LIST\x04\x00\x00\x00mdrl");
  struct Case {
    const char* name;
    QByteArray data;
    qint32 inicio;
    qint32 expected;
  } cases[] = {
      {"marker at position 21", QByteArray(20, 'x') + marker, 1, 16},
      {"search from the marker itself", QByteArray(20, 'x') + marker, 21, 16},
      {"search from past the marker", QByteArray(20, 'x') + marker, 22, 0},
      {"an L just before LIST", QByteArray(20, 'x') + "L" + marker, 1, 17},
      {"LIST with another type, then the marker", QByteArray(20, 'x') + B("LIST\0\0\0\0INFO") + marker, 1, 28},
      {"the first of two", QByteArray(10, 'x') + marker + marker, 1, 6},
      {"case-sensitive", QByteArray(20, 'x') + B("list\0\0\0\0mdrl") + B("LIST\0\0\0\0MDRL"), 1, 0},
      {"cut short by the file's end", QByteArray(20, 'x') + marker.left(11), 1, 0},
      {"empty", QByteArray(), 1, 0},
  };
  // inicio and the result are 1-based, and the result is the marker's position minus 5, or 0 when
  // none is found. For example, after 20 filler bytes the marker starts at 21 and 21 - 5 = 16.
  // After a 12-byte LIST chunk of another type it starts at 33 and the result is 28.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuscarListMdrl(c.data, c.inicio), c.expected);
  }
}

TEST_F(ReaderTest, EndMarkerSearchInAFile) {
  VipBuilder vip;
  vip.path("C:\\a.wav");
  write(vip);
  // From position 97 the search finds the marker, and its result equals the builder's scan end.
  EXPECT_EQ(BuscarListMdrl(program, kProject, 97), vip.scanEnd());
  // scanEnd + 5 is the marker's first byte, so a search starting one byte later finds nothing.
  EXPECT_EQ(BuscarListMdrl(program, kProject, vip.scanEnd() + 6), 0);
  sandbox.writeFile("C:\\Proy\\Vacio.vip", {});
  // An empty file and a missing file both give 0, the same as "not found".
  EXPECT_EQ(BuscarListMdrl(program, "C:\\Proy\\Vacio.vip", 97), 0);
  EXPECT_EQ(BuscarListMdrl(program, "C:\\Proy\\Falta.vip", 97), 0);
}

// ------------------------------------------------------------ position log

TEST_F(ReaderTest, PositionLog) {
  // The folder name contains a dot, and the log still takes the name of Tema_vip.log, built from
  // the file name and placed in the project's folder.
  const QString project = QStringLiteral("C:\\Proy.v2\\Tema.vip");
  VipBuilder vip;
  vip.ownPath = "C:\\Proy.v2\\Tema.vip";       // its drive letter is at 97
  vip.path("D:\\a.wav").bytes(B("x:\\:y"));  // any ":\" counts, audio or not
  vip.tail = B("E:\\t\0");                    // the log runs to the file's end
  sandbox.writeFile(project, vip.build());
  sandbox.writeFile("C:\\Proy.v2\\Tema_vip.log", "old contents that must go\r\n");
  // With Actualizar set, the read writes the position log and lists no path, as the found and
  // count checks below show.
  program.form1.Actualizar = true;

  // Positions are 1-based. The first ":\" in the region belongs to "D:\a.wav" at s. "x:\" comes 9
  // bytes later, after "D:\a.wav" and its NUL.
  const qint32 s = vip.scanStart();
  // scanEnd + 5 is the marker's first byte, and the 12 marker bytes put "E:\t" right after it.
  const qint32 tail = vip.scanEnd() + 5 + 12;
  const ScanResult r = ExtraerNombres_Archivos(program, "1 --> C:\\Proy.v2\\Tema.vip", list, "titulo", true);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(list.count(), 0);
  // Each line is a position between spaces and ends in CR LF; the old contents are replaced, not
  // appended to.
  EXPECT_EQ(sandbox.readFile("C:\\Proy.v2\\Tema_vip.log"),
            QStringLiteral(" 97 \r\n %1 \r\n %2 \r\n %3 \r\n").arg(s).arg(s + 9).arg(tail).toLatin1());
}

TEST_F(ReaderTest, PositionLogThatCannotBeCreated) {
  VipBuilder vip;
  vip.path("C:\\a.wav");
  write(vip);
  // A folder in place of the log file makes the log impossible to create; the read still returns
  // without a path and lists nothing.
  sandbox.makeFolder("C:\\Proy\\Tema_vip.log");
  program.form1.Actualizar = true;
  EXPECT_FALSE(listing().found);
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
