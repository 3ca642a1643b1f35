// The real program starts headless, shows its main window and ends with exit
// code 0 when an exit button is clicked.
#include "app/application.h"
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

}  // namespace
