// The real program starts headless, shows its main window and ends with exit
// code 0 when an exit button is clicked.
#include "app/application.h"
#include "audio/wavbytes.h"
#include "model/player.h"
#include "support/sandbox.h"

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
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // never hang the suite
    EXPECT_EQ(qapp.exec(), 0);
    EXPECT_TRUE(app.program().operations.quitting);
  }
}

// The application wires in what the model reaches through hooks: the
// information on a WAV file comes from the file's own header.
TEST(Startup, TheAudioInformationIsWiredIn) {
  using namespace bw::test;
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\Tomas\\voz.wav"), wave(chunk("fmt ", fmtBody(2, 48000, 24))));
  QApplication qapp(argc, argv);
  bw::Application app;
  bw::InfoAudioOf(app.program(), QStringLiteral("wav"), QStringLiteral("C:\\Tomas\\voz.wav"));
  EXPECT_EQ(app.program().windows.get<bw::ZoomModel>().InfoAudio.caption,
            QStringLiteral(" Tipo: Wav\r\n Canales: 2\r\n Frec: 48000\r\n Bits: 24\r\n No se reproduce sin tener el codec"));
}

}  // namespace
