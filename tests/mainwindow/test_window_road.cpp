// The real main window, in process: the open button, a scripted dialog
// answer, and the four lists shown with what the analysis found.
#include "app/application.h"
#include "mainwindow/form1controller.h"
#include "mainwindow/form1window.h"
#include "support/fakes.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <QApplication>
#include <QListView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

// QApplication keeps references to argc and argv for its whole life, so they live at file scope
// rather than on the test's stack.
int argc = 1;
char arg0[] = "test_window_road";
char* argv[] = {arg0, nullptr};

// Reads column 0 of every row of the named control's model as text. A missing control, one that is
// not a QListView, or a hidden list all give an empty list, so the emptiness checks below also
// pass when a list is hidden.
QStringList shown(Form1Window& w, const char* name) {
  auto* list = qobject_cast<QListView*>(w.control(QString::fromLatin1(name)));
  if (!list || !list->isVisible()) return {};
  QStringList items;
  for (int i = 0; i < list->model()->rowCount(); ++i) items.append(list->model()->index(i, 0).data().toString());
  return items;
}

TEST(MainWindowRoad, OpenButtonFillsTheFourLists) {
  QApplication qapp(argc, argv);
  test::DriveSandbox sb;
  test::VipBuilder vip;
  vip.ownPath = "C:\\P\\Tema.vip";
  // The project names two audio files, but only voz.wav is written to the drive, so falta.wav is
  // listed without existing. The two files under Sobra are on the drive but not named by the
  // project, and the test expects them in ListBorrar.
  vip.bytes("\x01").path("C:\\P\\voz.wav").bytes("\x01").path("C:\\P\\falta.wav").bytes(QByteArray(8, '\x01'));
  sb.writeFile("C:\\P\\Tema.vip", vip.build());
  sb.writeFile("C:\\P\\voz.wav", "voz");
  sb.writeFile("C:\\P\\Sobra\\uno.wav", "1");
  sb.writeFile("C:\\P\\Sobra\\dos.mp3", "2");

  platform::EventLoopPump pump;
  platform::SteadyClock clock;
  test::ScriptedDialogs dialogs;
  test::FakeTextMetrics metrics;
  Program program(Ports{&pump, &clock, &dialogs, &metrics});
  installSubsystemHooks(program);
  Form1Window window(program);
  Form1Controller controller(program, window);
  window.show();
  // The scripted dialog answers the next file request with the project's host path. It is queued
  // before the click so it is ready when the open button asks for a file.
  dialogs.files.push_back(sb.host("C:\\P\\Tema.vip"));

  QWidget* open = window.control(QStringLiteral("AbrirFichero"));
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  // The lists are read only after refresh, which brings the window up to date with the model the
  // click changed.
  window.refresh();

  ASSERT_EQ(dialogs.requests.size(), 1);
  EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Proyectos (*.vip)|*.vip"));
  EXPECT_EQ(shown(window, "ListProyectos"), QStringList{"1 --> C:\\P\\Tema.vip"});
  EXPECT_EQ(shown(window, "ListVip"), (QStringList{"C:\\P\\voz.wav", "C:\\P\\falta.wav"}));
  // ListUtilizados holds the project line followed by every file the project names, the absent
  // falta.wav included.
  EXPECT_EQ(shown(window, "ListUtilizados"),
            (QStringList{"1 --> C:\\P\\Tema.vip", "C:\\P\\voz.wav", "C:\\P\\falta.wav"}));
  EXPECT_EQ(shown(window, "ListBorrar"), (QStringList{"C:\\P\\Sobra\\uno.wav", "C:\\P\\Sobra\\dos.mp3"}));
  EXPECT_TRUE(window.control(QStringLiteral("CommandBorrado"))->isVisible());
  EXPECT_TRUE(window.control(QStringLiteral("cmdPerdidos"))->isVisible());
  EXPECT_FALSE(program.form1.Decoding);

  // Reset from its button empties the lists again.
  QWidget* reset = window.control(QStringLiteral("cmdReset"));
  ASSERT_TRUE(reset && reset->isVisible());
  QTest::mouseClick(reset, Qt::LeftButton, {}, reset->rect().center());
  window.refresh();
  EXPECT_TRUE(shown(window, "ListVip").isEmpty());
  EXPECT_TRUE(shown(window, "ListBorrar").isEmpty());
  EXPECT_TRUE(shown(window, "ListProyectos").isEmpty());
}

}  // namespace
}  // namespace bw
