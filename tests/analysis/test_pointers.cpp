// Pointer files: positions of the drive paths of a project, their file, name
// and the walk over the project list.
#include "analysis/pointers.h"
#include "analysis/reader.h"
#include "platform/fileops.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <gtest/gtest.h>

using namespace bw;
using namespace bw::analysis;
using bw::test::DriveSandbox;
using bw::test::FakeProgram;
using bw::test::VipBuilder;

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

TEST(Pointers, NoEndMarkerGivesNoLines) {
  FakeProgram f;
  VipBuilder vip;
  vip.path("C:\\a.wav").bytes("\x01\x01\x01\x01\x01");
  vip.marker = false;
  EXPECT_TRUE(scan(f, vip.build()).isEmpty());
}

TEST(Pointers, ProgressMovesByTenAndStartsAgainAfterTen) {
  FakeProgram f;
  for (const int paths : {10, 11}) {
    VipBuilder vip;
    for (int i = 0; i < paths - 1; ++i) vip.path("C:\\a.wav");  // plus the own path
    vip.bytes("\x01\x01\x01\x01\x01");
    ProgressBar bar;
    EXPECT_EQ(scan(f, vip.build(), &bar).size(), 2 * paths);
    EXPECT_EQ(bar.value, paths == 10 ? 100 : 10);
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

TEST(Pointers, WriterForEveryListedProject) {
  FakeProgram f;
  DriveSandbox sb;
  VipBuilder a;
  a.ownPath = "C:\\P\\a.vip";
  a.path("C:\\x.wav").bytes("\x01\x01\x01\x01\x01");
  sb.writeFile("C:\\P\\a.vip", a.build());
  sb.writeFile("C:\\P\\vacio.vip", {});
  sb.makeFolder("C:\\P\\Originales");
  auto& list = f.program.form1.ListProyectos;
  list.addItem("1 --> C:\\P\\a.vip");
  list.addItem("2 --> C:\\P\\vacio.vip");
  list.addItem("3 --> C:\\P\\falta.vip");
  list.addItem("4 --> C:\\P\\notas.txt");
  for (const char* folder : {"C:\\P\\Originales", "C:\\P\\Originales\\"}) {
    GrabarPunterosTodos(f.program, QString::fromUtf8(folder));
    EXPECT_EQ(leerPunteros("C:\\P\\Originales\\a_vip.ptr"),
              (QList<qint32>{97, 106, a.regionPosition(0), a.regionPosition(7)}));
    EXPECT_FALSE(platform::fileSize("C:\\P\\Originales\\vacio_vip.ptr").has_value());
    EXPECT_FALSE(platform::fileSize("C:\\P\\Originales\\falta_vip.ptr").has_value());
    EXPECT_FALSE(platform::fileSize("C:\\P\\Originales\\notas_txt.ptr").has_value());
  }
  EXPECT_FALSE(f.program.form1.XP_ProgressBar1.visible);
  EXPECT_FALSE(f.program.form1.LabelAviso.visible);
  EXPECT_EQ(f.program.form1.FinNombres, a.scanEnd());
}

TEST(Pointers, CancelShortensTheCurrentFileAndEmptiesTheLaterOnes) {
  FakeProgram f;
  DriveSandbox sb;
  f.clock.stepMs = 50;  // every time check yields
  f.pump.onPump = [&](int) { f.program.form1.cancelar = true; };
  VipBuilder big;
  big.ownPath = "C:\\P\\a.vip";
  big.path("C:\\uno.wav").bytes(QByteArray(10000, '\x01')).path("C:\\dos.wav").bytes("\x01\x01\x01\x01\x01");
  sb.writeFile("C:\\P\\a.vip", big.build());
  for (const char* p : {"C:\\P\\b.vip", "C:\\P\\c.vip"}) {
    VipBuilder v;
    v.ownPath = p;
    v.path("C:\\tres.wav").bytes("\x01\x01\x01\x01\x01");
    sb.writeFile(QString::fromUtf8(p), v.build());
  }
  sb.makeFolder("C:\\O");
  for (const char* line : {"1 --> C:\\P\\a.vip", "2 --> C:\\P\\b.vip", "3 --> C:\\P\\c.vip"})
    f.program.form1.ListProyectos.addItem(QString::fromUtf8(line));
  GrabarPunterosTodos(f.program, "C:\\O");
  EXPECT_EQ(leerPunteros("C:\\O\\a_vip.ptr"), (QList<qint32>{97, 106, big.regionPosition(0), big.regionPosition(9)}));
  EXPECT_EQ(leerPunteros("C:\\O\\b_vip.ptr"), QList<qint32>{});
  EXPECT_EQ(leerPunteros("C:\\O\\c_vip.ptr"), QList<qint32>{});
}

}  // namespace
