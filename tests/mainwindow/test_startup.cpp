// The real program starts headless, shows its main window and ends with exit
// code 0 when an exit button is clicked.
#include "app/application.h"
#include "audio/wavbytes.h"
#include "model/player.h"
#include "support/sandbox.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

int argc = 1;
char arg0[] = "test_startup";
char* argv[] = {arg0, nullptr};

TEST(Startup, ShowsTheMainWindowAndEndsOnExit) {
  for (const char* exitButton : {"Salir", "cmdSalir"}) {
    SCOPED_TRACE(exitButton);
    bw::test::DriveSandbox sb;
    QApplication qapp(argc, argv);
    bw::Application app;
    app.start();
    bw::Form1Window& w = app.mainWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("        Brindlewick v1.2"));
    ASSERT_NE(w.control(QStringLiteral("ListProyectos")), nullptr);
    EXPECT_TRUE(w.control(QStringLiteral("ListProyectos"))->isVisible());
    EXPECT_FALSE(w.control(QStringLiteral("ListVip"))->isVisible());

    QWidget* button = w.control(QString::fromLatin1(exitButton));
    ASSERT_NE(button, nullptr);
    QTimer::singleShot(0, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    QTimer::singleShot(bw::test::kLoadedMachineMs, [] { QCoreApplication::exit(99); });  // never hang the suite
    EXPECT_EQ(qapp.exec(), 0);
    EXPECT_TRUE(app.program().operations.quitting);
  }
}

// The application wires in what the main window and the model reach through
// hooks: the clean-up buttons open their windows, and the information on a
// WAV file comes from the file's own header.
TEST(Startup, TheCleanUpButtonsAndTheAudioInformationAreWiredIn) {
  using namespace bw::test;
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\Tomas\\voz.wav"), wave(chunk("fmt ", fmtBody(2, 48000, 24))));
  QApplication qapp(argc, argv);
  bw::Application app;
  bw::Form1Window& w = app.mainWindow();
  bw::Form1Model& m = app.program().form1;
  m.CommandBorrado.visible = m.RecuperaBorrados.visible = m.cmdPerdidos.visible = true;
  w.show();
  w.refresh();

  const std::pair<const char*, QStringList> cases[] = {
      {"CommandBorrado", {QStringLiteral("BacUp"), QStringLiteral("ParaBorrar")}},
      {"RecuperaBorrados", {QStringLiteral("Recuperar")}},
      {"cmdPerdidos", {QStringLiteral("Perdidos")}},
  };
  for (const auto& [button, windows] : cases) {
    SCOPED_TRACE(button);
    QWidget* b = w.control(QString::fromLatin1(button));
    ASSERT_TRUE(b && b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    app.cleanupWindows().sync();
    for (const QString& name : windows) {
      const QWidget* opened = app.cleanupWindows().window(name);
      EXPECT_TRUE(opened && opened->isVisible()) << qPrintable(name);
    }
  }

  bw::InfoAudioOf(app.program(), QStringLiteral("wav"), QStringLiteral("C:\\Tomas\\voz.wav"));
  EXPECT_EQ(app.program().windows.get<bw::ZoomModel>().InfoAudio.caption,
            QStringLiteral(" Tipo: Wav\r\n Canales: 2\r\n Frec: 48000\r\n Bits: 24\r\n No se reproduce sin tener el codec"));
}

}  // namespace
