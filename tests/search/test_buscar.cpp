// The project test of Buscar, its folder chooser and its search engine.
#include "search/buscar.h"
#include "support/fakes.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace bw::search {
namespace {

// Each test gets its own drive sandbox, pump, clock and scripted dialogs, and every Buscar in it
// is built on these four objects. Files written in one test therefore never reach another.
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

  // Each case sets what the reader answers, what Valido must return and whether the reader may be
  // asked at all. probeAsked is false wherever an earlier check must already refuse the path: the
  // FreezeData folder, no extension, a missing file, a folder, a hidden file or an unknown drive.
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
    // A new Buscar is built per case, so the reader lambda sees only this case's answer and
    // records only this case's calls.
    Buscar buscar(pump, clock, dialogs, [&](const QString& p) {
      asked.append(p);
      return c.probeAnswer;
    });
    EXPECT_EQ(buscar.Valido(QString::fromUtf8(c.path)), c.expected);
    // The reader is asked at most once, with exactly the path given, and only after every other
    // check has passed.
    EXPECT_EQ(asked, c.probeAsked ? QStringList{QString::fromUtf8(c.path)} : QStringList{});
    // Valido must leave List1 empty whatever it answers.
    EXPECT_EQ(buscar.List1.count(), 0);
  }
}

TEST_F(BuscarTest, ValidoWithoutReaderIsFalse) {
  sandbox.writeFile(QStringLiteral("D:\\Proj\\song.vip"), "x");
  // Built without a reader, Valido answers false even for an existing .vip file. It answers true
  // once setProbe supplies a reader that accepts it.
  Buscar buscar(pump, clock, dialogs);
  EXPECT_FALSE(buscar.Valido(QStringLiteral("D:\\Proj\\song.vip")));
  buscar.setProbe([](const QString&) { return true; });
  EXPECT_TRUE(buscar.Valido(QStringLiteral("D:\\Proj\\song.vip")));
}

TEST_F(BuscarTest, ElegirCarpetaGivesTheWindowsPathOfTheChosenFolder) {
  sandbox.makeFolder(QStringLiteral("D:\\Audio\\Proj"));
  // There are three scripted answers for the three calls below: the sandbox's host folder, a
  // cancel, and the host root "/", which lies outside every sandbox drive.
  dialogs.folders = {sandbox.host(QStringLiteral("D:\\Audio\\Proj")), std::nullopt, QStringLiteral("/")};
  Buscar buscar(pump, clock, dialogs);
  // The chosen host path is turned back into its Windows form, with no trailing backslash.
  EXPECT_EQ(buscar.ElegirCarpeta(), QStringLiteral("D:\\Audio\\Proj"));
  EXPECT_EQ(buscar.ElegirCarpeta(), QString());  // cancel
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(buscar.ElegirCarpeta(), QString());  // outside every drive: said so
  // Every call opens the folder dialog with the same title, whether it ends in a path, a cancel or
  // a refusal.
  EXPECT_EQ(dialogs.folderTitles, QStringList(3, QStringLiteral("Elegir unidad")));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("La carpeta elegida no está en ninguna unidad del programa:\r\n/"));
}

TEST_F(BuscarTest, HoldsAnEngineThatSearchesSubfolders) {
  Buscar buscar(pump, clock, dialogs);
  EXPECT_TRUE(buscar.cFind().SearchSubDirs());
  buscar.cFind().setSearchSubDirs(false);
  // renewFind replaces the engine in place. The returned reference is the one cFind gives, and the
  // new engine searches subfolders again although the old one had that switched off.
  cFindFiles& renewed = buscar.renewFind();
  EXPECT_EQ(&renewed, &buscar.cFind());
  EXPECT_TRUE(buscar.cFind().SearchSubDirs());
  EXPECT_EQ(buscar.cFind().ColDrives(), (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
}

}  // namespace
}  // namespace bw::search
