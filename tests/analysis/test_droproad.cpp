// The drop road: dropped projects or folders become the project list and run
// the open road's analysis; bad drops reset; a cancel offers nothing.
#include "analysis/droproad.h"
#include "analysis/usedfiles.h"
#include "model/searchhooks.h"
#include "roadfixture.h"

#include <gtest/gtest.h>

namespace bw::analysis {
namespace {

using test::paths;
using test::RoadFixture;

// Fixture for the drop tests: five project files and five audio files in the sandbox's drive D. A
// folder drop lists A, B and Sub\C_BAK, leaving out midi.vip and the project under FreezeData.
struct DropFixture : RoadFixture {
  DropFixture() {
    project("D:\\Proj\\A.vip", {"D:\\Proj\\a.wav"});
    project("D:\\Proj\\B.vip", {"D:\\Proj\\b.wav", "D:\\Proj\\falta.wav"});
    // Registered with no audio and false as the third argument; the bad-drop cases treat it as a
    // MIDI project, which a drop never lists.
    project("D:\\Proj\\midi.vip", {}, false);
    project("D:\\Proj\\Sub\\C_BAK.vip", {"D:\\Proj\\Sub\\c.wav"});
    project("D:\\Proj\\FreezeData\\F.vip", {"D:\\Proj\\f.wav"});
    audio("D:\\Proj\\a.wav");
    audio("D:\\Proj\\b.wav");
    audio("D:\\Proj\\Sub\\c.wav");
    // Used by no project, so a completed analysis must offer it in ListBorrar; otro.wav in Sub is
    // unused as well.
    audio("D:\\Proj\\suelto.wav");
    audio("D:\\Proj\\Sub\\otro.wav");
  }
  // Maps each Windows-style path to its host path through the sandbox. It always returns a list,
  // so the not-a-file-list case builds std::nullopt itself.
  std::optional<QStringList> drop(std::initializer_list<const char*> windowsPaths) {
    QStringList out;
    for (const char* p : windowsPaths) out.append(sandbox.host(QString::fromUtf8(p)));
    return out;
  }
  Form1Model& m() { return program->form1; }
};

TEST(DropRoad, DroppedProjectFilesBecomeTheProjectList) {
  DropFixture f;
  f.m().DirVip = QStringLiteral("C:\\Antes\\");  // left by an earlier open
  // midi.vip sits between the two real projects, yet numbering stays consecutive (1, 2) because
  // skipped projects take no number.
  ListProyectos_OLEDragDrop(*f.program, f.drop({"D:\\Proj\\A.vip", "D:\\Proj\\midi.vip", "D:\\Proj\\B.vip"}));
  EXPECT_EQ(f.m().ListProyectos.items(), paths({"1 --> D:\\Proj\\A.vip", "2 --> D:\\Proj\\B.vip"}));
  // List 1 shows the files of the first listed project, A.vip.
  EXPECT_EQ(f.m().ListVip.items(), paths({"D:\\Proj\\a.wav"}));
  EXPECT_EQ(f.m().DragVip, QStringLiteral("D:\\Proj\\A.vip"));
  // The folder of the first listed project, never the project file or an earlier folder.
  EXPECT_EQ(f.m().DirVip, QStringLiteral("D:\\Proj\\"));
  EXPECT_EQ(f.m().LabelCheck[0].caption, QStringLiteral("Encontrados 2 proyectos en:"));
  // Each numbered project line is followed by its own used files, falta.wav included even though
  // the fixture never creates it.
  EXPECT_EQ(f.m().ListUtilizados.items(),
            paths({"1 --> D:\\Proj\\A.vip", "D:\\Proj\\a.wav", "2 --> D:\\Proj\\B.vip", "D:\\Proj\\b.wav",
                   "D:\\Proj\\falta.wav"}));
  EXPECT_TRUE(f.m().ListBorrar.items().contains(QStringLiteral("D:\\Proj\\suelto.wav")));
  EXPECT_FALSE(f.m().ListBorrar.items().contains(QStringLiteral("D:\\Proj\\a.wav")));
  EXPECT_FALSE(f.m().TextDecode.visible);  // the progress notices are gone
  EXPECT_TRUE(f.m().SalvaListados.visible);
  EXPECT_TRUE(f.m().ActualizarVip.visible);
  EXPECT_FALSE(f.m().Decoding);
  EXPECT_FALSE(f.program->operations.busy);
}

// The dropped projects are analysed whatever else the drop holds, before or
// after them: an audio file or a folder without projects adds nothing.
TEST(DropRoad, ProjectsAmongOtherItemsAreAnalysedInAnyOrder) {
  // Only the fourth drop has three items, which is how withB picks the longer expected list.
  const std::initializer_list<const char*> drops[] = {
      {"D:\\Proj\\A.vip", "D:\\Proj\\a.wav"},
      {"D:\\Proj\\a.wav", "D:\\Proj\\A.vip"},
      {"D:\\Proj\\A.vip", "D:\\Vacia"},
      {"D:\\Proj\\A.vip", "D:\\Proj\\a.wav", "D:\\Proj\\B.vip"},
  };
  for (const auto& items : drops) {
    SCOPED_TRACE(*items.begin());
    DropFixture f;
    // Made in every run, but only the third drop uses this empty folder.
    f.sandbox.makeFolder(QStringLiteral("D:\\Vacia"));
    ListProyectos_OLEDragDrop(*f.program, f.drop(items));
    const bool withB = items.size() == 3;
    EXPECT_EQ(f.m().ListProyectos.items(),
              withB ? paths({"1 --> D:\\Proj\\A.vip", "2 --> D:\\Proj\\B.vip"}) : paths({"1 --> D:\\Proj\\A.vip"}));
    EXPECT_EQ(f.m().ListVip.items(), paths({"D:\\Proj\\a.wav"}));
    EXPECT_TRUE(f.m().ListBorrar.items().contains(QStringLiteral("D:\\Proj\\suelto.wav")));
    EXPECT_TRUE(f.m().ListBorrar.visible);
  }
}

TEST(DropRoad, ADroppedFolderListsItsWholeTreeBackupsIncluded) {
  DropFixture f;
  f.m().DirVip = QStringLiteral("C:\\Antes\\");
  // Dropping the folder walks its subfolders, so the backup Sub\C_BAK.vip is listed third.
  ListProyectos_OLEDragDrop(*f.program, f.drop({"D:\\Proj"}));
  EXPECT_EQ(f.m().ListProyectos.items(),
            paths({"1 --> D:\\Proj\\A.vip", "2 --> D:\\Proj\\B.vip", "3 --> D:\\Proj\\Sub\\C_BAK.vip"}));
  EXPECT_EQ(f.m().DragVip, QStringLiteral("D:\\Proj\\A.vip"));
  EXPECT_EQ(f.m().DirVip, QStringLiteral("D:\\Proj\\"));
  EXPECT_EQ(f.m().LabelCheck[1].caption, QStringLiteral("D:\\Proj\\"));
  EXPECT_EQ(f.m().ListVip.items(), paths({"D:\\Proj\\a.wav"}));
}

TEST(DropRoad, AProjectFileThenAFolderKeepsTheFileAsListOne) {
  DropFixture f;
  // Maps drive E to a host folder under the sandbox root so X.vip can live on another drive.
  f.sandbox.addDrive(u'E', f.sandbox.root() + QStringLiteral("/drive_e"));
  f.project("E:\\Otra\\X.vip", {"E:\\Otra\\x.wav"});
  ListProyectos_OLEDragDrop(*f.program, f.drop({"E:\\Otra\\X.vip", "D:\\Proj\\Sub"}));
  // The project list holds only the folder's project, while list 1 shows the audio of the dropped
  // file X.vip.
  EXPECT_EQ(f.m().ListProyectos.items(), paths({"1 --> D:\\Proj\\Sub\\C_BAK.vip"}));
  EXPECT_EQ(f.m().ListVip.items(), paths({"E:\\Otra\\x.wav"}));
}

TEST(DropRoad, BadDropsResetTheWindow) {
  const struct {
    const char* name;
    // A function of the fixture, because drop() needs that fixture's sandbox to build host paths.
    std::function<std::optional<QStringList>(DropFixture&)> items;
    int messages;
  } cases[] = {
      {"not a list of files", [](DropFixture&) { return std::nullopt; }, 0},
      {"a wav file", [](DropFixture& f) { return f.drop({"D:\\Proj\\a.wav"}); }, 0},
      {"a midi project", [](DropFixture& f) { return f.drop({"D:\\Proj\\midi.vip"}); }, 0},
      {"a frozen project", [](DropFixture& f) { return f.drop({"D:\\Proj\\FreezeData\\F.vip"}); }, 0},
      {"outside every drive", [](DropFixture&) { return std::optional<QStringList>(QStringList{QStringLiteral("/")}); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DropFixture f;
    // Both lists start non-empty, so the empty checks below prove the bad drop cleared them.
    f.m().ListProyectos.setItems({QStringLiteral("1 --> D:\\Proj\\A.vip")});
    f.m().ListBorrar.setItems({QStringLiteral("D:\\Proj\\suelto.wav")});
    // "/" lies under no drive of the sandbox.
    ListProyectos_OLEDragDrop(*f.program, c.items(f));
    EXPECT_TRUE(f.m().ListProyectos.items().isEmpty());
    EXPECT_TRUE(f.m().ListBorrar.items().isEmpty());
    // Only the "/" case raises a message; the other rejected drops reset the window silently.
    EXPECT_EQ(f.dialogs.messages.size(), c.messages);
  }
}

TEST(DropRoad, RefusedWhileAnotherOperationRuns) {
  DropFixture f;
  f.m().ListProyectos.setItems({QStringLiteral("1 --> D:\\Proj\\A.vip")});
  // The returned operation is kept in running for the rest of the test, so it is still in progress
  // when the drop arrives.
  auto running = f.program->startOperation(QStringLiteral("Abrir proyecto"));
  ListProyectos_OLEDragDrop(*f.program, f.drop({"D:\\Proj\\B.vip"}));
  EXPECT_EQ(f.m().ListProyectos.items(), paths({"1 --> D:\\Proj\\A.vip"}));
}

TEST(DropRoad, ACancelAtAnyYieldOffersNothing) {
  // Find the number of yields of a whole drop, then cancel at each one.
  int total = 0;
  {
    DropFixture f;
    // Advances the fake clock 50 ms per poll so the analysis yields and the pump callback runs.
    f.clock.stepMs = 50;
    // Each yield passes its running count, so total ends as the number of the last yield.
    f.pump.onPump = [&](int n) { total = n; };
    ListProyectos_OLEDragDrop(*f.program, f.drop({"D:\\Proj"}));
    ASSERT_FALSE(f.m().ListBorrar.items().isEmpty());
  }
  // More than two yields are needed for the loop to cancel at the start, the middle and the end.
  ASSERT_GT(total, 2);
  for (int at = 1; at <= total; ++at) {
    SCOPED_TRACE(at);
    DropFixture f;
    f.clock.stepMs = 50;
    f.m().cancelar = true;  // an old cancel is not this drop's
    f.pump.onPump = [&](int n) {
      if (n == at) f.m().cancelar = true;
    };
    // Outcome rule: either the whole analysis finished, with three projects and a clear cancel
    // flag, or the project list is empty and nothing is offered for deletion.
    ListProyectos_OLEDragDrop(*f.program, f.drop({"D:\\Proj"}));
    // What is offered for deletion comes only from a complete analysis.
    if (!f.m().ListBorrar.items().isEmpty()) {
      EXPECT_FALSE(f.m().cancelar);
      EXPECT_EQ(f.m().ListProyectos.count(), 3);
    } else {
      EXPECT_TRUE(f.m().ListProyectos.items().isEmpty());
    }
    // The operation and decode flags must be released on both the cancelled and the completed
    // paths.
    EXPECT_FALSE(f.program->operations.busy);
    EXPECT_FALSE(f.m().Decoding);
  }
}

}  // namespace
}  // namespace bw::analysis
