// Pointer files: positions of the drive paths of a project, their file, name
// and the walk over the project list.
#include "analysis/pointers.h"
#include "analysis/reader.h"
#include "analysis/vipscan.h"
#include "platform/fileops.h"
#include "support/fakeprogram.h"
#include "support/plainvip.h"
#include "support/readerseeds.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <gtest/gtest.h>
#include <random>

using namespace bw;
using namespace bw::analysis;
using bw::test::DriveSandbox;
using bw::test::FakeProgram;
using bw::test::VipBuilder;
using bw::test::plainPointerLines;
using bw::test::plainScanEnd;

namespace {

QList<qint32> scan(FakeProgram& f, const QByteArray& data, ProgressBar* bar = nullptr) {
  platform::Yielder y = f.program.yielder();
  return punterosDe(data, BuscarListMdrl(data, 97), y, bar);
}

TEST(Pointers, OwnPathIsTheFirstPair) {
  FakeProgram f;
  VipBuilder vip;
  vip.ownPath = "D:\\Audio\\Tema.vip";
  vip.bytes(QByteArray(8, '\x01'));
  EXPECT_EQ(scan(f, vip.build()), (QList<qint32>{97, 113}));
}

struct ScanCase {
  const char* name;
  QList<QByteArray> region;
  // Expected lines after the own path's pair, as offsets into the region.
  QList<qint32> offsets;
};

class PointerScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PointerScan, Lines) {
  const ScanCase& c = GetParam();
  FakeProgram f;
  VipBuilder vip;  // own path C:\Proy\Tema.vip: 97 to 112
  vip.region = c.region;
  QList<qint32> expected{97, 112};
  for (qint32 o : c.offsets) expected.append(vip.regionPosition(o));
  EXPECT_EQ(scan(f, vip.build()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, PointerScan,
    ::testing::Values(
        // A drive root: start, start + 2.
        ScanCase{"DriveRoot", {QByteArray("\x01" "E:\\\0\x01\x01\x01\x01\x01\x01", 11)}, {1, 3}},
        // Two paths one NUL apart: the second starts at e + 2.
        ScanCase{"TwoPaths", {QByteArray("C:\\a.wav\0D:\\b.hdp\0\x01\x01\x01\x01\x01", 23)}, {0, 7, 9, 16}},
        // Any byte before ":\" counts as the letter.
        ScanCase{"DigitLetter", {QByteArray("\x01" "5:\\x\0\x01\x01\x01\x01\x01", 11)}, {1, 4}},
        // The NUL lies past the scan end: the start line stays alone.
        ScanCase{"UnendedPath", {QByteArray("\x01\x01" "C:\\abcdefgh\0", 14)}, {2}},
        // A ":" without "\" is no path; nor is "\" without ":".
        ScanCase{"NoPair", {QByteArray("a:b\\c\0\x01\x01\x01\x01\x01", 11)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- the scan against a plain reading

// The scanner fed at once (block 0) or in the smallest chunks of `block`
// bytes, as the reader's blocks hand them over.
QList<qint32> fed(const QByteArray& data, qint64 finNombres, qint64 block) {
  vip::PointerScan scan(data.size(), finNombres);
  const qint64 end = scan.feedEnd();
  for (qint64 b = scan.first(); b < end && !scan.done(); b += block ? block : end)
    scan.feed(block ? vip::tightChunk(data, b, std::min(b + block, end)) : vip::Chunk{data, 0, b, end});
  EXPECT_TRUE(scan.done());
  EXPECT_FALSE(scan.cancelled());
  return scan.lines();
}

void expectPlainLines(const QByteArray& data, qint64 finNombres) {
  const QList<qint32> expected = plainPointerLines(data, finNombres);
  for (const qint64 block : {0, 1, 2, 3, 7, 64}) EXPECT_EQ(fed(data, finNombres, block), expected) << "block " << block;
}

struct EdgeCase {
  const char* name;
  QByteArray fromPosition96;  // the bytes from position 96 on (positions 1 to 95 are filler)
  qint64 fin;                 // the scan end; -1: the file's length
  QList<qint32> lines;
};

class PointerScanEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PointerScanEdges, SameLinesAsThePlainReading) {
  const EdgeCase& c = GetParam();
  const QByteArray data = QByteArray(95, '\x01') + c.fromPosition96;
  const qint64 fin = c.fin < 0 ? data.size() : c.fin;
  EXPECT_EQ(plainPointerLines(data, fin), c.lines);
  expectPlainLines(data, fin);
}

template <size_t N>
QByteArray B(const char (&s)[N]) {
  return QByteArray(s, qsizetype(N - 1));
}
const QByteArray kPad(8, '\x01');

INSTANTIATE_TEST_SUITE_P(
    Pointers, PointerScanEdges,
    ::testing::Values(
        // ":" at position 96 and "\" at 97: a start at 95, the byte before the ":".
        EdgeCase{"ColonAt96", B(":\\ab\0") + kPad, -1, {95, 99}},
        EdgeCase{"ColonAt97", B("x:\\ab\0") + kPad, -1, {96, 100}},
        // A "\" at position 96 lies before the scanned range.
        EdgeCase{"BackslashAt96", B("\\x\0") + kPad, -1, {}},
        // The scan runs only while position 97 lies below the scan end.
        EdgeCase{"ScanEndAt97", B(":\\\0") + kPad, 97, {}},
        EdgeCase{"ScanEndAt98", B(":\\\0") + kPad, 98, {95, 97}},
        // Letter at 97, ":" 98, "\" 99, a 100, b 101, c 102, NUL 103.
        EdgeCase{"PathOpenAtTheScanEnd", B("\x01" "C:\\abc\0") + kPad, 102, {97}},
        EdgeCase{"NulExactlyAtTheScanEnd", B("\x01" "C:\\abc\0") + kPad, 103, {97, 102}},
        EdgeCase{"BackslashAtTheScanEnd", B("\x01" "C:\\abc\0") + kPad, 99, {97}},
        EdgeCase{"ScanEndPastTheFileOpen", B("\x01" "C:\\abc"), 5000, {97}},
        EdgeCase{"ScanEndPastTheFileEnded", B("\x01" "C:\\abc\0"), 5000, {97, 102}},
        // A drive root: its end is its "\".
        EdgeCase{"NulRightAfterTheBackslash", B("\x01" "C:\\\0") + kPad, -1, {97, 99}},
        EdgeCase{"NoScanEnd", B("\x01" "C:\\abc\0") + kPad, 0, {}},
        EdgeCase{"NoDrivePair", B("\x01" "a:b\\c\\:x:\0\\") + kPad, -1, {}},
        // Two ":" in a row: the second starts the path.
        EdgeCase{"ColonColonBackslash", B("\x01::\\a\0") + kPad, -1, {97, 100}},
        // Control bytes, ":" and another ":\" inside a path do not end it.
        EdgeCase{"EverythingUpToTheNul", B("\x01" "C:\\a\x01:b\x1f" "D:\\c\0E:\\\0") + kPad, -1, {97, 108, 110, 112}},
        // After a NUL the next path may start at once.
        EdgeCase{"PathsOneNulApart", B("\x01" "C:\\a\0D:\\b\0") + kPad, -1, {97, 100, 102, 105}}),
    [](const auto& info) { return std::string(info.param.name); });

// Projects of random pieces: paths, bytes the scan reacts to, noise; the
// scan end found in the project and others around it.
TEST(Pointers, GeneratedProjectsGiveThePlainLines) {
  std::mt19937 rng(23);
  const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  const char alphabet[] = {':', '\\', '\0', 'C', 'a', '.', '\x01', 'L'};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    VipBuilder vip;
    vip.filler = alphabet[pick(8)];
    if (pick(4) == 0) vip.ownPath = QByteArray(1 + pick(3), alphabet[pick(8)]) + ":\\x";
    for (int i = pick(12); i > 0; --i) {
      switch (pick(3)) {
        case 0:
          vip.path("C:\\P\\" + QByteArray(pick(20), 'a') + ".wav");
          break;
        case 1: {
          QByteArray b;
          for (int k = pick(12); k > 0; --k) b += alphabet[pick(8)];
          vip.bytes(b);
          break;
        }
        default:
          vip.bytes(QByteArray(pick(300), '\x07'));
      }
    }
    vip.marker = pick(6) != 0;
    const QByteArray data = vip.build();
    for (const qint64 fin : {plainScanEnd(data, 96), qint64(data.size()), qint64(pick(int(data.size()) + 10)),
                             qint64(data.size()) + 3})
      expectPlainLines(data, fin);
  }
}

TEST(Pointers, FuzzSeedsGiveThePlainLines) {
  for (const test::ReaderSeed& seed : test::readerSeeds()) {
    SCOPED_TRACE(seed.name.toStdString());
    expectPlainLines(seed.bytes, plainScanEnd(seed.bytes, 96));
    expectPlainLines(seed.bytes, seed.bytes.size());
  }
}

// The lines the scan finds in the bytes, and the pointer file the path update
// writes from them, are the plain reading's.
TEST(Pointers, TheScanAndThePointerFileGiveThePlainLines) {
  std::mt19937 rng(5);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    VipBuilder vip;
    vip.ownPath = "C:\\P\\a.vip";
    for (int i = 0; i < 6; ++i) {
      vip.bytes(QByteArray(int(rng() % 700), char(rng() % 2 ? '\x01' : ':')));
      vip.bytes(rng() % 3 ? "C:\\x\\" + QByteArray::number(i) + ".wav" + QByteArray(1, '\0') : QByteArray(":\\"));
    }
    vip.marker = rng() % 4 != 0;
    const QByteArray data = vip.build();
    const QList<qint32> expected = plainPointerLines(data, plainScanEnd(data, 96));

    FakeProgram f;
    EXPECT_EQ(scan(f, data), expected);

    DriveSandbox sb;
    sb.makeFolder("C:\\O");
    const Grabados g = GrabarPunteros(f.program, data, "C:\\O\\a_vip.ptr");
    EXPECT_TRUE(g.escrito);
    EXPECT_EQ(g.lineas, expected);
    EXPECT_EQ(leerPunteros("C:\\O\\a_vip.ptr"), expected);
    EXPECT_EQ(f.program.form1.FinNombres, plainScanEnd(data, 96));
  }
}

// Where every recorded path is a plain audio path ended by its NUL, the pairs
// after the own path lie where the reader finds the paths it lists.
TEST(Pointers, SamePositionsAsTheReader) {
  std::mt19937 rng(101);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    VipBuilder vip;
    for (int i = int(rng() % 8); i >= 0; --i) {
      QByteArray noise;
      for (int k = int(rng() % 200); k > 0; --k) {
        const char b = char(rng() % 256);
        noise += (b == ':' || b == 'L') ? '\x01' : b;
      }
      vip.bytes(noise);
      vip.path("D:\\Audio " + QByteArray::number(round) + "\\Toma " + QByteArray::number(i) +
               (rng() % 2 ? ".wav" : ".flac"));
    }
    vip.bytes(kPad);
    const QByteArray data = vip.build();

    QList<qint32> listed;
    vip::RegionScan reader(vip.scanStart() - 1, vip.scanEnd() - 1, [&](QByteArrayView path, qint64 endOffset) {
      listed << qint32(endOffset - path.size() + 2) << qint32(endOffset + 1);
      return true;
    });
    reader.feed(vip::Chunk{data, 0, reader.first(), reader.feedEnd()});

    FakeProgram f;
    const QList<qint32> lines = scan(f, data);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(2), listed);
    EXPECT_FALSE(listed.isEmpty());
  }
}

// A cancel while a path's end is looked for lets that end be found; the scan
// stops after it.
TEST(Pointers, CancelInsideAPathEndsAfterIt) {
  FakeProgram f;
  f.clock.stepMs = 50;
  f.pump.onPump = [&](int) { f.program.form1.cancelar = true; };
  VipBuilder vip;
  vip.ownPath = "C:\\P\\a.vip";
  vip.path("C:\\" + QByteArray(10000, 'x')).path("D:\\b.wav").bytes(kPad);
  const QByteArray data = vip.build();
  platform::Yielder y = f.program.yielder();
  bool cancelled = false;
  const QList<qint32> lines = punterosDe(data, vip.scanEnd(), y, nullptr, &cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(lines, (QList<qint32>{97, 106, vip.regionPosition(0), vip.regionPosition(10002)}));
}

TEST(Pointers, NoEndMarkerGivesNoLines) {
  FakeProgram f;
  VipBuilder vip;
  vip.path("C:\\a.wav").bytes("\x01\x01\x01\x01\x01");
  vip.marker = false;
  EXPECT_TRUE(scan(f, vip.build()).isEmpty());
}

// The bar moves 10 for every path written and starts again at 10 after
// showing 100: eleven paths show 10, 20, ..., 100, then 10. Paths far apart
// are each seen at a yield; paths close together leave the bar where the
// count puts it. Through the scan of bytes in memory, the path update's pass
// and the pointer file's writer.
TEST(Pointers, ProgressMovesTenPerPathAndStartsAgainAfterTen) {
  const QList<qint64> tenToHundredThenTen{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10};
  const struct {
    const char* name;
    int paths;  // the own path included
    int apart;  // filler bytes before each later path
    QList<qint64> seen;
    qint64 last;
  } cases[] = {
      {"ElevenApart", 11, 6000, tenToHundredThenTen, 10},
      {"ElevenTogether", 11, 0, {10}, 10},
      {"TenTogether", 10, 0, {100}, 100},
      {"OneInABigProject", 1, 0, {10}, 10},
  };
  enum class Road { Memory, Update, Written };
  for (const auto& c : cases) {
    VipBuilder vip;
    vip.ownPath = "C:\\P\\a.vip";
    for (int i = 1; i < c.paths; ++i) vip.bytes(QByteArray(c.apart, '\x01')).path("C:\\a" + QByteArray::number(i) + ".wav");
    vip.bytes(QByteArray(c.paths == 1 ? 60000 : 5, '\x01'));
    const QByteArray data = vip.build();
    for (const Road road : {Road::Memory, Road::Update, Road::Written}) {
      SCOPED_TRACE(std::string(c.name) + (road == Road::Memory ? " punterosDe" : road == Road::Update ? " pasarPunteros" : " GrabarPunteros"));
      FakeProgram f;
      DriveSandbox sb;
      f.clock.stepMs = 50;  // every look at the clock yields
      ProgressBar& bar = f.program.form1.XP_ProgressBar1;
      // What the window shows at each yield while the paths are counted.
      QList<qint64> seen;
      f.pump.onPump = [&](int) {
        if (bar.value > 0 && (seen.isEmpty() || seen.last() != bar.value)) seen.append(bar.value);
      };
      QList<qint32> lines;
      if (road == Road::Memory) {
        lines = scan(f, data, &bar);
      } else if (road == Road::Update) {
        const PasoPunteros paso = pasarPunteros(f.program, data);
        lines = paso.lineas;
        EXPECT_FALSE(paso.cancelled);
        EXPECT_EQ(paso.finNombres, plainScanEnd(data, 96));
        EXPECT_FALSE(bar.visible);
        EXPECT_FALSE(f.program.form1.LabelAviso.visible);
      } else {
        sb.makeFolder("C:\\O");
        const Grabados g = GrabarPunteros(f.program, data, "C:\\O\\a_vip.ptr");
        EXPECT_TRUE(g.escrito);
        lines = leerPunteros("C:\\O\\a_vip.ptr").value_or(QList<qint32>{});
        EXPECT_FALSE(bar.visible);
        EXPECT_FALSE(f.program.form1.LabelAviso.visible);
      }
      EXPECT_EQ(lines.size(), 2 * c.paths);
      EXPECT_EQ(bar.value, c.last);
      // The last step comes after the last yield; the bar keeps its value.
      if (seen.isEmpty() || seen.last() != bar.value) seen.append(bar.value);
      EXPECT_EQ(seen, c.seen);
    }
  }
}

TEST(Pointers, Names) {
  const struct {
    const char* item;
    const char* name;
  } cases[] = {{"3 --> D:\\Mis.Proyectos\\Mezcla.final.vip", "Mezcla_final_vip.ptr"},
               {"1 --> C:\\A.B\\c.d.vip", "c_d_vip.ptr"},
               {"C:\\x\\Tema.VIP", "Tema_VIP.ptr"}};
  for (const auto& c : cases) EXPECT_EQ(nombrePunteros(QString::fromUtf8(c.item)), QString::fromUtf8(c.name));
}

TEST(Pointers, FileFormatAndReadBack) {
  DriveSandbox sb;
  sb.makeFolder("C:\\O");
  ASSERT_TRUE(escribirPunteros("C:\\O\\t.ptr", {97, 113, 120}));
  EXPECT_EQ(sb.readFile("C:\\O\\t.ptr"), QByteArray(" 97 \r\n 113 \r\n 120 \r\n"));
  EXPECT_EQ(leerPunteros("C:\\O\\t.ptr"), (QList<qint32>{97, 113, 120}));
  sb.writeFile("C:\\O\\bad.ptr", " 97 \r\n x1 \r\n");
  EXPECT_FALSE(leerPunteros("C:\\O\\bad.ptr").has_value());
  EXPECT_FALSE(leerPunteros("C:\\O\\none.ptr").has_value());
}

// A pointer file edited by hand reads as the text it is: blanks around each
// number, any line end, a sign; anything else in a line refuses the file.
TEST(Pointers, HandEditedPointerFilesReadAsText) {
  DriveSandbox sb;
  const struct {
    QByteArray bytes;
    std::optional<QList<qint32>> numbers;
  } cases[] = {
      {"", QList<qint32>{}},
      {" 97 \r\n 113 ", QList<qint32>{97, 113}},                // no line end at the end
      {"97\n\t113\t\r-5\r\n+7\r\n", QList<qint32>{97, 113, -5, 7}},
      {"000000000097 \r\n", QList<qint32>{97}},                 // leading zeros
      {"\xA0" "97\xA0\r\n", QList<qint32>{97}},                 // no-break blanks around it
      {" 2147483647 \r\n -2147483648 \r\n", QList<qint32>{2147483647, -2147483647 - 1}},
      {" 2147483648 \r\n", std::nullopt},                        // past 32 bits
      {" 97 \r\n\r\n 113 \r\n", std::nullopt},                  // an empty line
      {" 9 7 \r\n", std::nullopt},
      {" 97x \r\n", std::nullopt},
      {" - \r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    sb.writeFile("C:\\O\\a.ptr", c.bytes);
    EXPECT_EQ(leerPunteros("C:\\O\\a.ptr"), c.numbers);
  }
}

}  // namespace
