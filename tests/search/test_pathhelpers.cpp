// Path helpers and the project test of Buscar.
#include "search/buscar.h"
#include "search/pathhelpers.h"
#include "support/fakes.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace bw::search {
namespace {

// Each row holds the expected results of all seven helpers for one input. Helpers named together
// in a field comment must agree on that single value.
struct PathCase {
  const char* input;
  const char* folderWithSlash;   // Obtener_Nombre_Path(p, true)
  const char* folderNoSlash;     // Obtener_Nombre_Path(p, false)
  const char* vipPath;           // Obtener_VipPath
  const char* fileName;          // GetFileName / Obtener_Nombre_Archivo
  const char* extension;         // GetExtension / Obtener_Extension
};

// The last row shows the extension is read from the text even when the file title is refused:
// GetFileName gives nothing and Obtener_VipPath keeps only the folder, yet the extension is still
// "wav". In the UNC row there is no drive letter, so the folder part starts at the first
// character.
const PathCase kPathCases[] = {
    // A project-list line: number and " --> " are dropped.
    {"3 --> D:\\Audio\\Proj\\song.vip", "D:\\Audio\\Proj\\", "D:\\Audio\\Proj", "D:\\Audio\\Proj\\song.vip",
     "song.vip", "vip"},
    // The root loses its "\" without slacht.
    {"C:\\a.vip", "C:\\", "C:", "C:\\a.vip", "a.vip", "vip"},
    // The last component counts as a file name.
    {"D:\\Audio\\Proj", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\Proj", "Proj", ""},
    // No ":" at all: the whole folder part.
    {"\\\\server\\share\\x.wav", "\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share\\x.wav", "x.wav",
     "wav"},
    // Text before the drive letter is dropped.
    {"Toma D:\\Audio\\take.wav", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\take.wav", "take.wav", "wav"},
    // Extension as stored, from the last "." of the last component only.
    {"C:\\x\\take.01.WAV", "C:\\x\\", "C:\\x", "C:\\x\\take.01.WAV", "take.01.WAV", "WAV"},
    {"C:\\x.y\\file", "C:\\x.y\\", "C:\\x.y", "C:\\x.y\\file", "file", ""},
    {"C:\\a\\b.c.mp3", "C:\\a\\", "C:\\a", "C:\\a\\b.c.mp3", "b.c.mp3", "mp3"},
    // No "\" at all: no folder part.
    {"song.vip", "", "", "song.vip", "song.vip", "vip"},
    // A folder path: no file name.
    {"D:\\Audio\\", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\", "", ""},
    // A name a file cannot have gives no file title.
    {"D:\\Audio\\a?.wav", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\", "", "wav"},
};

// Each input goes through all seven helpers. Changing one helper of a pair without its partner
// breaks this test.
TEST(PathHelpers, TakesPathsApart) {
  for (const PathCase& c : kPathCases) {
    const QString p = QString::fromUtf8(c.input);
    SCOPED_TRACE(c.input);
    // true keeps the trailing backslash and false drops it, so the root "C:\" becomes "C:".
    EXPECT_EQ(Obtener_Nombre_Path(p, true), QString::fromUtf8(c.folderWithSlash));
    EXPECT_EQ(Obtener_Nombre_Path(p, false), QString::fromUtf8(c.folderNoSlash));
    EXPECT_EQ(Obtener_VipPath(p), QString::fromUtf8(c.vipPath));
    EXPECT_EQ(GetFileName(p), QString::fromUtf8(c.fileName));
    EXPECT_EQ(Obtener_Nombre_Archivo(p), QString::fromUtf8(c.fileName));
    EXPECT_EQ(GetExtension(p), QString::fromUtf8(c.extension));
    EXPECT_EQ(Obtener_Extension(p), QString::fromUtf8(c.extension));
  }
}

TEST(PathHelpers, FileTitleDoesNotFitItsBuffer) {
  // A name of 254 characters is returned whole, while one of 255 gives an empty string. The limit
  // lies between these two lengths.
  EXPECT_EQ(GetFileName(QStringLiteral("C:\\") + QString(254, u'a')), QString(254, u'a'));
  EXPECT_EQ(GetFileName(QStringLiteral("C:\\") + QString(255, u'a')), QString());
}

// This fixture matches the one in test_buscar.cpp. Each test gets fresh fakes and its own sandbox
// drives.
class BuscarTest : public ::testing::Test {
 protected:
  test::DriveSandbox sandbox;
  test::ScriptedPump pump;
  test::ManualClock clock;
  test::ScriptedDialogs dialogs;
};

TEST_F(BuscarTest, ValidoTestsInOrderAndAsksTheReaderLast) {
  sandbox.writeFile(QStringLiteral("D:\\Proj\\song.vip"), "x");
  sandbox.writeFile(QStringLiteral("D:\\Proj\\FreezeData\\frozen.vip"), "x");
  sandbox.writeFile(QStringLiteral("D:\\Proj\\noext"), "x");
  sandbox.writeFile(QStringLiteral("D:\\Proj\\.hidden.vip"), "x");
  sandbox.makeFolder(QStringLiteral("D:\\Proj\\folder.vip"));

  struct Case {
    const char* path;
    bool probeAnswer;
    bool expected;
    bool probeAsked;
  } cases[] = {
      {"D:\\Proj\\song.vip", true, true, true},
      {"D:\\Proj\\song.vip", false, false, true},   // records no audio path
      {"D:\\Proj\\FreezeData\\frozen.vip", true, false, false},
      {"D:\\Proj\\noext", true, false, false},
      {"D:\\Proj\\missing.vip", true, false, false},
      {"D:\\Proj\\folder.vip", true, false, false},
      {"D:\\Proj\\.hidden.vip", true, false, false},  // hidden: not a normal file
      {"Q:\\nodrive.vip", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    QStringList asked;
    Buscar buscar(pump, clock, dialogs, [&](const QString& p) {
      asked.append(p);
      return c.probeAnswer;
    });
    EXPECT_EQ(buscar.Valido(QString::fromUtf8(c.path)), c.expected);
    // The reader must see exactly this path once, or not be called at all.
    EXPECT_EQ(asked, c.probeAsked ? QStringList{QString::fromUtf8(c.path)} : QStringList{});
    EXPECT_EQ(buscar.List1.count(), 0);
  }
}

TEST_F(BuscarTest, ValidoWithoutReaderIsFalse) {
  sandbox.writeFile(QStringLiteral("D:\\Proj\\song.vip"), "x");
  // Without a reader even a valid file is refused, until setProbe adds one.
  Buscar buscar(pump, clock, dialogs);
  EXPECT_FALSE(buscar.Valido(QStringLiteral("D:\\Proj\\song.vip")));
  buscar.setProbe([](const QString&) { return true; });
  EXPECT_TRUE(buscar.Valido(QStringLiteral("D:\\Proj\\song.vip")));
}

TEST_F(BuscarTest, ElegirCarpetaGivesTheWindowsPathOfTheChosenFolder) {
  sandbox.makeFolder(QStringLiteral("D:\\Audio\\Proj"));
  // Three answers: a sandbox folder, a cancel with no message, and "/", which maps to no drive and
  // draws one message.
  dialogs.folders = {sandbox.host(QStringLiteral("D:\\Audio\\Proj")), std::nullopt, QStringLiteral("/")};
  Buscar buscar(pump, clock, dialogs);
  EXPECT_EQ(buscar.ElegirCarpeta(), QStringLiteral("D:\\Audio\\Proj"));
  EXPECT_EQ(buscar.ElegirCarpeta(), QString());  // cancel
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(buscar.ElegirCarpeta(), QString());  // outside every drive: said so
  EXPECT_EQ(dialogs.folderTitles, QStringList(3, QStringLiteral("Elegir unidad")));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("La carpeta elegida no está en ninguna unidad del programa:\r\n/"));
}

TEST_F(BuscarTest, HoldsAnEngineThatSearchesSubfolders) {
  Buscar buscar(pump, clock, dialogs);
  EXPECT_TRUE(buscar.cFind().SearchSubDirs());
  buscar.cFind().setSearchSubDirs(false);
  // renewFind rebuilds the engine behind the same reference, so the earlier
  // setSearchSubDirs(false) is lost.
  cFindFiles& renewed = buscar.renewFind();
  EXPECT_EQ(&renewed, &buscar.cFind());
  EXPECT_TRUE(buscar.cFind().SearchSubDirs());
  // The engine lists exactly the sandbox's drives C and D, in that order.
  EXPECT_EQ(buscar.cFind().ColDrives(), (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
}

}  // namespace
}  // namespace bw::search
