// The drive chooser and the path chooser as real windows, the start-up's
// settings and first run, and the exit that writes the drive choices.
#include "analysis/drivesearch.h"
#include "app/application.h"
#include "mainwindow/choosers.h"
#include "skin/listview.h"
#include "model/docking.h"
#include "model/player.h"
#include "support/fakes.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"
#include "support/waits.h"

#include <QAbstractItemView>
#include <QMimeData>
#include <QUrl>

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

int argc = 1;
char arg0[] = "test_choosers";
char* argv[] = {arg0, nullptr};

const QString kSettings = QStringLiteral("C:\\Archivos de programa\\Brindlewick\\seting.ini");

TEST(StartUp, FirstRunShowsTheDriveChooserWithItsAdviceHighlighted) {
  // No settings file is written, so start() takes the first-run path; the three drives C, D and E
  // give three boxes, the third captioned for E.
  test::DriveSandbox sb(QStringLiteral("CDE"));
  QApplication qapp(argc, argv);
  Application app;
  app.start();
  // A reference into the live model: the checks after the click and the close read its state as it
  // is then.
  const UnidadesBuscarModel& u = analysis::unidadesBuscar(app.program());
  EXPECT_TRUE(app.mainWindow().isVisible());
  EXPECT_TRUE(u.visible);
  EXPECT_TRUE(u.label2Opaque);
  EXPECT_TRUE(app.unidadesBuscar().isVisible());
  ASSERT_EQ(u.Check1.size(), 3u);
  EXPECT_EQ(u.Check1[2].caption, QStringLiteral("Unidad: E:\\"));
  EXPECT_TRUE(app.program().form1.ListProyectosInfo.visible);  // the help box
  EXPECT_FALSE(app.program().form1.SalvaListados.visible);
  EXPECT_EQ(app.program().form1.leftTwips, 50);
  // The player exists from the start, hidden.
  ASSERT_TRUE(app.program().windows.isLoaded<PlayerModel>());
  EXPECT_FALSE(app.program().windows.peek<PlayerModel>()->window.visible);

  // A tick in the chooser: the model's box, and the advice's highlight goes.
  QCheckBox* e = app.unidadesBuscar().box(2);
  ASSERT_NE(e, nullptr);
  // The click lands six pixels in from the left edge, on the check box's indicator.
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(6, e->height() / 2));
  EXPECT_TRUE(u.Check1[2].checked);
  EXPECT_FALSE(u.label2Opaque);
  // Closing only hides it; shown again, the tick is still there.
  app.unidadesBuscar().close();
  EXPECT_FALSE(u.visible);
  EXPECT_FALSE(app.unidadesBuscar().isVisible());
  // Showing again goes through the model: the window only follows it once refresh() runs.
  analysis::unidadesBuscar(app.program()).visible = true;
  app.unidadesBuscar().refresh();
  EXPECT_TRUE(app.unidadesBuscar().isVisible());
  EXPECT_TRUE(app.unidadesBuscar().box(2)->isChecked());
}

// Counts the times a window is brought to the front.
struct FrontCount : QObject {
  // The number of ZOrderChange events seen; the test zeroes it just before F1, so only raises
  // caused by F1 are counted.
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::ZOrderChange;
    // Returning false lets the event still reach the chooser.
    return false;
  }
};

// F1 in the main window brings the drive chooser back normal and in front,
// whether it stood behind the main window or the user minimised it through
// the window manager, the chooser having looked at its model since or not.
TEST(DriveChooser, F1BringsItBackNormalAndInFront) {
  // minimise puts the chooser in the window manager's minimised state instead of behind the main
  // window; lookBeforeF1 runs a refresh first, so the chooser's model may already hold that state
  // when F1 comes.
  const struct {
    const char* what;
    bool minimise;
    bool lookBeforeF1;
  } cases[] = {
      {"behind the main window", false, true},
      {"minimised, F1 before the chooser's next look", true, false},
      {"minimised, seen minimised before F1", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::DriveSandbox sb(QStringLiteral("CD"));
    // The sandbox, QApplication and Application are built again for each case and destroyed at the
    // end of the loop body, so only one QApplication exists at a time.
    QApplication qapp(argc, argv);
    Application app;
    app.start();  // a first run: the chooser shows by itself
    UnidadesBuscarWindow& chooser = app.unidadesBuscar();
    ASSERT_TRUE(chooser.isVisible());
    FrontCount front;
    chooser.installEventFilter(&front);
    if (c.minimise) {
      chooser.showMinimized();
      ASSERT_TRUE(chooser.isMinimized());
    } else {
      app.mainWindow().raise();
    }
    if (c.lookBeforeF1) chooser.refresh();
    // Zeroed here so that the minimise or raise above does not count toward the F1 check.
    front.count = 0;
    // F1 goes straight to the program's key handler, not through a key event on the window.
    Form_KeyDown(app.program(), kKeyF1, 0);
    chooser.refresh();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(chooser.isMinimized());
    EXPECT_FALSE(chooser.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    EXPECT_GE(front.count, 1);
    EXPECT_FALSE(analysis::unidadesBuscar(app.program()).minimized);
    // A second look: the chooser must not go back to minimised from any state left over.
    chooser.refresh();
    EXPECT_FALSE(chooser.isMinimized()) << "it stays normal";
  }
}

TEST(StartUp, StoredChoicesAreRestoredByPositionAndWrittenAtExit) {
  for (const char* how : {"Salir", "cmdSalir", "window manager"}) {
    SCOPED_TRACE(how);
    test::DriveSandbox sb(QStringLiteral("CDE"));
    // Choices are read by line position: C unticked, D and E ticked. Unticking D below must turn
    // the file written at exit into " 0 \r\n 0 \r\n 1 \r\n".
    sb.writeFile(kSettings, " 0 \r\n 1 \r\n 1 \r\n");
    QApplication qapp(argc, argv);
    Application app;
    app.start();
    const UnidadesBuscarModel& u = analysis::unidadesBuscar(app.program());
    EXPECT_FALSE(u.visible);
    EXPECT_FALSE(app.unidadesBuscar().isVisible());
    EXPECT_FALSE(u.Check1[0].checked);
    EXPECT_TRUE(u.Check1[1].checked);
    EXPECT_TRUE(u.Check1[2].checked);
    analysis::driveBoxes(app.program())[1].checked = false;

    Form1Window& w = app.mainWindow();
    // Deferred with a zero timer so the click or close happens inside qapp.exec(); a clean exit
    // ends the loop with 0.
    QTimer::singleShot(0, [&w, how] {
      if (QString::fromLatin1(how) == QStringLiteral("window manager")) w.close();
      else QTest::mouseClick(w.control(QString::fromLatin1(how)), Qt::LeftButton);
    });
    // If the exit never comes, the loop ends with 99 and the check on exec() fails.
    QTimer::singleShot(bw::test::kLoadedMachineMs, [] { QCoreApplication::exit(99); });  // never hang the suite
    EXPECT_EQ(qapp.exec(), 0);
    EXPECT_EQ(sb.readFile(kSettings), QByteArray(" 0 \r\n 0 \r\n 1 \r\n"));
  }
}

TEST(Exit, DuringAnOperationTheLoopEndsFirstThenTheSettingsAreWritten) {
  test::DriveSandbox sb(QStringLiteral("C"));
  QApplication qapp(argc, argv);
  Application app;
  app.start();
  Program& program = app.program();
  bool settingsWhileRunning = true;
  bool loopEnded = false;
  // The operation and its yield loop run inside the event loop, as a long analysis would.
  QTimer::singleShot(0, [&] {
    auto op = program.startOperation(QStringLiteral("larga"));
    ASSERT_TRUE(op.has_value());
    // Salir is clicked 20 ms into the operation, while the yield loop is still turning.
    QTimer::singleShot(20, [&] { QTest::mouseClick(app.mainWindow().control(QStringLiteral("Salir")), Qt::LeftButton); });
    auto y = program.yielder(1);
    // The loop only stops once yieldNow() returns false after the exit is asked for.
    while (y.yieldNow()) {
    }
    // Read right after the loop ends: the file must still be empty, so the settings are written
    // only after the operation's loop is over.
    settingsWhileRunning = !sb.readFile(kSettings).isEmpty();
    loopEnded = true;
  });
  QTimer::singleShot(bw::test::kLoadedMachineMs, [] { QCoreApplication::exit(99); });  // never hang the suite
  EXPECT_EQ(qapp.exec(), 0);
  EXPECT_TRUE(loopEnded);
  EXPECT_FALSE(settingsWhileRunning);
  // One drive in the sandbox gives one settings line.
  EXPECT_EQ(sb.readFile(kSettings), QByteArray(" 0 \r\n"));
}

// A drop from the file manager, as the window system delivers it.
void dropOn(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // The drop is sent only after the enter event; the check expects the target to accept the enter
  // event.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

TEST(ProjectListDrop, FileUrlsAreDroppedProjectsAnythingElseResets) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  // With a settings file present, start() shows no chooser. C is ticked and D unticked.
  sb.writeFile(kSettings, " 1 \r\n 0 \r\n");
  test::VipBuilder vip;
  vip.ownPath = "D:\\P\\A.vip";
  vip.bytes("\x01").path("D:\\P\\a.wav").bytes(QByteArray(8, '\x01'));
  sb.writeFile(QStringLiteral("D:\\P\\A.vip"), vip.build());
  sb.writeFile(QStringLiteral("D:\\P\\a.wav"), "a");
  QApplication qapp(argc, argv);
  Application app;
  app.start();
  auto* list = qobject_cast<QAbstractItemView*>(app.mainWindow().control(QStringLiteral("ListProyectos")));
  ASSERT_NE(list, nullptr);
  const Form1Model& m = app.program().form1;

  dropOn(list->viewport(), {QUrl::fromLocalFile(sb.host(QStringLiteral("D:\\P\\A.vip")))});
  // A project line shows its number, then " --> ", then its Windows path.
  EXPECT_EQ(m.ListProyectos.items(), QStringList{QStringLiteral("1 --> D:\\P\\A.vip")});
  EXPECT_EQ(m.ListVip.items(), QStringList{QStringLiteral("D:\\P\\a.wav")});
  EXPECT_EQ(m.DirVip, QStringLiteral("D:\\P\\"));

  // A web address among the items: not a list of files.
  dropOn(list->viewport(), {QUrl::fromLocalFile(sb.host(QStringLiteral("D:\\P\\A.vip"))),
                            QUrl(QStringLiteral("https://example.org/A.vip"))});
  EXPECT_TRUE(m.ListProyectos.items().isEmpty());
  EXPECT_FALSE(m.ListVip.visible);

  // A double click on a project line decodes it into list 1.
  dropOn(list->viewport(), {QUrl::fromLocalFile(sb.host(QStringLiteral("D:\\P")))});
  ASSERT_EQ(m.ListProyectos.count(), 1);
  // refresh() brings the view's rows into step with the model. The two fields are then cleared, so
  // what they hold after the double click comes only from the double click.
  app.mainWindow().refresh();
  app.program().form1.B_listProyectos.clear();
  app.program().form1.ListVip.clear();
  const QRect row = list->visualRect(list->model()->index(0, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(m.B_listProyectos, QStringLiteral("D:\\P\\A.vip"));
  EXPECT_EQ(m.ListVip.items(), QStringList{QStringLiteral("D:\\P\\a.wav")});
}

TEST(PathChooser, AClickInTheWindowAnswersTheWaitingSearch) {
  test::DriveSandbox sb(QStringLiteral("CE"));
  sb.writeFile(QStringLiteral("C:\\a\\take1.wav"), "1");
  sb.writeFile(QStringLiteral("E:\\b\\take1.wav"), "2");
  QApplication qapp(argc, argv);
  platform::EventLoopPump pump;
  platform::SteadyClock clock;
  test::ScriptedDialogs dialogs;
  test::FakeTextMetrics metrics;
  // A Program is built straight from its ports, with no Application. Each of the two ticked drives
  // holds a take1.wav, so the search finds two places and the user has to choose between them.
  Program program(Ports{&pump, &clock, &dialogs, &metrics, nullptr});
  instalarElegirRuta(program);
  std::vector<DriveBox> boxes(2);
  boxes[0].Tag = QStringLiteral("C:\\");
  boxes[1].Tag = QStringLiteral("E:\\");
  boxes[0].checked = boxes[1].checked = true;
  program.form1.Actualizar = true;

  QString title;
  // The user clicks the second path once the chooser shows.
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* chooser = qobject_cast<ElegirRutaWindow*>(w);
      if (!chooser || !chooser->isVisible()) continue;
      look.stop();
      title = chooser->windowTitle();
      QListView* list = chooser->list();
      ASSERT_EQ(list->model()->rowCount(), 2);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
      return;
    }
  });
  look.start();
  // If the chooser is never answered, closing it after the time limit lets the search return.
  QTimer::singleShot(bw::test::kLoadedMachineMs, [&] { analysis::ElegirRuta_Close(program); });  // never hang the suite
  search::NameIndex index;
  const auto found = analysis::buscarArchivoPerdido(program, QStringLiteral("take1.wav"), boxes, index);
  EXPECT_EQ(title, QStringLiteral("Elegir ruta, clicando en un item"));
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<ElegirRutaWindow*>(w) && w->isVisible());  // gone once it has answered
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, QStringLiteral("E:\\b\\take1.wav"));
}

}  // namespace
}  // namespace bw
