// The About and icon windows on screen: shown from the main window's links,
// placed from their models, their link and buttons reaching the program.
#include "mainwindow/form1interaction.h"
#include "mainwindow/form1window.h"
#include "skin/button.h"
#include "support/fakebrowser.h"
#include "support/fakeprogram.h"
#include "support/fakewine.h"
#include "support/sandbox.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

int argc = 1;
char arg0[] = "test_acercawindow";
char* argv[] = {arg0, nullptr};

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

TEST(AcercaWindow, FollowsItsModelAndReachesTheProgram) {
  QApplication app(argc, argv);
  test::FakeProgram f;
  test::RecordingBrowser browser;
  f.program.ports.browser = &browser;
  Form1Window main(f.program);
  Form1Interaction interaction(f.program, main);
  f.program.form1.leftTwips = 750;
  f.program.form1.topTwips = -150;

  click(main.control(QStringLiteral("About")));
  AcercaWindow* w = interaction.acercaWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->pos(), QPoint(383, 323));  // (5750, 4850) twips
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->size(), QSize(267, 150));
  EXPECT_EQ(w->label(2)->text(), QStringLiteral("Versión: 1.4"));

  // The link lights up under the mouse and opens the forum page.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(w->link(), &enter);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->linkColor, kLinkHoverColor);
  const QString hoverRule = w->link()->styleSheet();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w->link(), &leave);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->linkColor, kLinkIdleColor);
  EXPECT_NE(w->link()->styleSheet(), hoverRule);
  // Moving over the link keeps it lit; moving over the background does not.
  const auto moveOver = [](QWidget* target) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  };
  moveOver(w->link());
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->linkColor, kLinkHoverColor);
  EXPECT_EQ(w->link()->styleSheet(), hoverRule);
  moveOver(w);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->linkColor, kLinkIdleColor);
  click(w->link());
  EXPECT_EQ(browser.opened, QStringList{QString::fromUtf16(acercatext::kForumPage)});
  EXPECT_TRUE(w->isVisible());  // a click on the link is not a drag

  // Moved by the user: the model learns the new place.
  w->move(100, -20);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->window.leftTwips, 1500);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>()->window.topTwips, -300);

  // The link again hides it; its close button unloads it.
  click(main.control(QStringLiteral("About")));
  EXPECT_FALSE(interaction.acercaWindow()->isVisible());
  click(main.control(QStringLiteral("About")));
  ASSERT_TRUE(interaction.acercaWindow()->isVisible());
  click(interaction.acercaWindow()->closeButton());
  EXPECT_EQ(f.program.windows.peek<AcercaModel>(), nullptr);
  interaction.syncWindows();
  EXPECT_EQ(interaction.acercaWindow(), nullptr);

  // The window manager's close (Alt+F4) unloads it as its close button does.
  click(main.control(QStringLiteral("About")));
  ASSERT_TRUE(interaction.acercaWindow() && interaction.acercaWindow()->isVisible());
  interaction.acercaWindow()->windowHandle()->close();
  EXPECT_EQ(f.program.windows.peek<AcercaModel>(), nullptr);
  interaction.syncWindows();
  EXPECT_EQ(interaction.acercaWindow(), nullptr);
}

TEST(ToolsWindow, OffersTheImportOncePerOpening) {
  QApplication app(argc, argv);
  test::DriveSandbox sb;
  test::FakeWine noWine(false);
  test::FakeProgram f;
  Form1Window main(f.program);
  Form1Interaction interaction(f.program, main);

  click(main.control(QStringLiteral("Label2")));
  ToolsWindow* w = interaction.toolsWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Iconos de archivos de SAM"));
  EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(w->result()->isVisible());
  EXPECT_TRUE(w->acceptButton()->isVisible());

  click(w->acceptButton());
  EXPECT_TRUE(w->result()->isVisible());
  EXPECT_TRUE(w->result()->text().contains(QStringLiteral("Wine no está instalado")));
  EXPECT_FALSE(w->acceptButton()->isVisible());

  // The title bar's close box unloads it like its exit button.
  w->close();
  EXPECT_EQ(f.program.windows.peek<ToolsModel>(), nullptr);
  interaction.syncWindows();
  EXPECT_EQ(interaction.toolsWindow(), nullptr);

  click(main.control(QStringLiteral("Label2")));
  ASSERT_NE(interaction.toolsWindow(), nullptr);
  EXPECT_TRUE(interaction.toolsWindow()->acceptButton()->isVisible());
  EXPECT_FALSE(interaction.toolsWindow()->result()->isVisible());
  click(interaction.toolsWindow()->exitButton());
  interaction.syncWindows();
  EXPECT_EQ(interaction.toolsWindow(), nullptr);
}

}  // namespace
}  // namespace bw
