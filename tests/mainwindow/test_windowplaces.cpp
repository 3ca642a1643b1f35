// Where the program puts its windows on a desktop of the size it is tried on
// (1280 x 800): the main window with its buttons, the player group opened in
// each order through the real buttons, the clean-up windows; and what a drag
// of the main window carries.
#include "audio/windows/audiowindows.h"
#include "cleanup/cleanup.h"
#include "cleanup/windows/windows.h"
#include "mainwindow/form1interaction.h"
#include "mainwindow/form1window.h"
#include "model/player.h"
#include "model/satellites.h"
#include "model/twips.h"
#include "skin/button.h"
#include "support/waits.h"
#include "support/fakeprogram.h"
#include "support/offscreenscreen.h"
#include "support/sandbox.h"
#include "support/windowmanager.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace bw {
namespace {

int argc = 1;
char arg0[] = "test_windowplaces";
char* argv[] = {arg0, nullptr};

// The application on an offscreen screen of 1280 x 800.
struct Screen {
  Screen() : old(qgetenv("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", test::offscreenScreen(folder.path(), 1280, 800));
    app = std::make_unique<QApplication>(argc, argv);
  }
  ~Screen() {
    app.reset();
    qputenv("QT_QPA_PLATFORM", old);
  }
  QTemporaryDir folder;
  QByteArray old;
  std::unique_ptr<QApplication> app;
};

// The main window after an analysis (its lost-files, delete and reset buttons
// shown) with the satellite windows' hosts, as the program runs them.
struct Desktop : test::FakeProgram {
  explicit Desktop(QPoint at) : main(program), interaction(program, main), audio(program), cleanup(program, &main) {
    player::window(program);  // the start-up load
    for (Control* c : {&program.form1.cmdPerdidos, &program.form1.CommandBorrado, &program.form1.cmdReset})
      c->visible = true;
    program.form1.leftTwips = pixelsToTwips(at.x());
    program.form1.topTwips = pixelsToTwips(at.y());
    main.show();
    sync();
  }
  void sync() {
    main.refresh();
    interaction.syncWindows();
    audio.sync();
    cleanup.sync();
  }
  void click(QWidget* w) {
    ASSERT_TRUE(w && w->isVisible()) << (w ? w->objectName().toStdString() : "none");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    sync();
  }
  QWidget* playerButton(const char* name) {
    return audio.player() ? audio.player()->control(QLatin1String(name)) : nullptr;
  }
  test::DriveSandbox sandbox;
  Form1Window main;
  Form1Interaction interaction;
  audio::AudioWindows audio;
  cleanup::CleanupWindows cleanup;
};

// The region of the screen a shown window covers.
QRegion covered(const QWidget& w) {
  const QRegion shape = w.mask().isEmpty() ? QRegion(w.rect()) : w.mask();
  return shape.translated(w.pos());
}

// Each docked window lies on the screen and covers no push button of any
// other window shown.
void expectClear(Desktop& d) {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized()) shown << w;
  const QList<QWidget*> docked{d.audio.player(), d.audio.sa(), d.audio.info()};
  for (QWidget* over : docked) {
    if (!over || !over->isVisible()) continue;
    EXPECT_TRUE(over->screen()->availableGeometry().contains(over->geometry())) << over->objectName().toStdString();
    for (QWidget* under : shown) {
      if (under == over) continue;
      for (skin::Button* b : under->findChildren<skin::Button*>()) {
        if (!b->isVisible()) continue;
        EXPECT_FALSE(covered(*over).intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            << over->objectName().toStdString() << " at " << over->x() << "," << over->y() << " covers "
            << under->objectName().toStdString() << " " << b->objectName().toStdString();
      }
    }
  }
}

const QPoint kMainPlaces[] = {{0, 0}, {240, 100}, {480, 200}};

TEST(WindowPlaces, DockedWindowsCoverNoButtonsInAnyOrderOfOpening) {
  Screen screen;
  using Step = std::function<void(Desktop&)>;
  const Step player = [](Desktop& d) { d.click(d.main.control(QStringLiteral("cmdPlayer"))); };
  const Step media = [](Desktop& d) { d.click(d.playerButton("SAtoggle1")); };
  const Step info = [](Desktop& d) { d.click(d.playerButton("Info")); };
  const Step audioInfo = [](Desktop& d) {  // the main window's audio-information image
    mediaEngine(d.program).setURL(QStringLiteral("C:\\Audio\\Toma.wav"));
    d.program.form1.AudioInfo.visible = true;
    d.sync();
    d.click(d.main.control(QStringLiteral("AudioInfo")));
  };
  const Step automatic = [](Desktop& d) {  // "Player automático" with a project listed
    d.program.form1.ListVip.setItems({QStringLiteral("C:\\Audio\\Toma.wav")});
    d.click(d.main.control(QStringLiteral("CheckPlayer")));
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } orders[] = {
      {"player, media, information", {player, media, info}},
      {"player, information, media", {player, info, media}},
      {"information from the main window, player, media", {audioInfo, player, media}},
      {"automatic player, information, media", {automatic, info, media}},
  };
  for (const QPoint at : kMainPlaces) {
    for (const auto& order : orders) {
      SCOPED_TRACE(testing::Message() << order.what << ", main window at " << at.x() << "," << at.y());
      Desktop d(at);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.main, bw::test::kLoadedMachineMs));
      ASSERT_EQ(d.main.pos(), at);
      for (std::size_t i = 0; i < order.steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "after step " << i + 1);
        order.steps[i](d);
        expectClear(d);
      }
      for (QWidget* w : {static_cast<QWidget*>(d.audio.player()), static_cast<QWidget*>(d.audio.sa()),
                         static_cast<QWidget*>(d.audio.info())})
        EXPECT_TRUE(w && w->isVisible());
    }
  }
}

// The backup options open beside the list of files to delete, never over it
// (its count, its instructions and its simulate tick stay in view), nor over
// a button of the main window, on the screen.
TEST(WindowPlaces, TheBackupOptionsOpenBesideTheListOfFilesToDelete) {
  Screen screen;
  // Also with the main window dragged partly off the screen's left edge: the
  // list then lies about the screen's middle.
  for (const QPoint at : {kMainPlaces[0], kMainPlaces[1], kMainPlaces[2], QPoint(-300, 0)}) {
    SCOPED_TRACE(testing::Message() << "main window at " << at.x() << "," << at.y());
    Desktop d(at);
    cleanup::CommandBorrado_Click(d.program);
    d.sync();
    cleanup::CleanupWindow* options = d.cleanup.window(QStringLiteral("BacUp"));
    cleanup::CleanupWindow* list = d.cleanup.window(QStringLiteral("ParaBorrar"));
    ASSERT_TRUE(options && list && options->isVisible() && list->isVisible());
    ASSERT_EQ(d.main.pos(), at);
    const QRect area = options->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(options->geometry()));
    EXPECT_TRUE(area.contains(list->geometry()));
    for (const char* name : {"LabelErase", "Label1", "CheckBorrado", "ListBorrar"}) {
      QWidget* c = list->control(QLatin1String(name));
      ASSERT_TRUE(c);
      EXPECT_FALSE(covered(*options).intersects(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()))) << name;
    }
    EXPECT_FALSE(covered(*options).intersects(covered(*list)));
    for (skin::Button* b : d.main.findChildren<skin::Button*>()) {
      if (b->isVisible()) {
        EXPECT_FALSE(covered(*options).intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            << b->objectName().toStdString();
      }
    }
  }
}

// A drag of the main window brings the player and the information window
// along, docked at the main window's new place (the information window off
// the main window's check boxes, which its docked place covers); the media
// window stays where it stands.
TEST(WindowPlaces, ADragOfTheMainWindowCarriesThePlayerAndTheInformationWindow) {
  Screen screen;
  Desktop d({0, 0});
  d.click(d.main.control(QStringLiteral("cmdPlayer")));
  d.click(d.playerButton("Info"));
  d.click(d.playerButton("SAtoggle1"));
  QWidget* media = d.audio.sa();
  ASSERT_TRUE(media && media->isVisible() && QTest::qWaitForWindowExposed(media, bw::test::kLoadedMachineMs));
  test::drag(media, test::backgroundPoint(*media), QPoint(850, 400) - media->pos());  // the user puts it aside
  d.sync();
  ASSERT_EQ(media->pos(), QPoint(850, 400));
  const QPoint mediaAt = media->pos();

  test::drag(&d.main, test::backgroundPoint(d.main), QPoint(120, 80));
  d.sync();
  ASSERT_EQ(d.main.pos(), QPoint(120, 80));
  const QPoint main(d.program.form1.leftTwips, d.program.form1.topTwips);
  EXPECT_EQ(main, QPoint(120, 80) * kTwipsPerPixel);
  const auto pixelsOf = [](QPoint twips) { return QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y())); };
  EXPECT_EQ(d.audio.player()->pos(), pixelsOf(main + QPoint(1700, 1800)));
  QWidget* info = d.audio.info();
  const QRect docked(pixelsOf(main + QPoint(1700 + 3260, 1800 + 2025)), info->size());
  for (const char* name : {"CheckSubPath", "CheckBAK"}) {
    const QWidget* box = d.main.control(QLatin1String(name));
    ASSERT_TRUE(box && box->isVisible()) << name;
    const QRect boxAt(box->mapToGlobal(QPoint(0, 0)), box->size());
    EXPECT_TRUE(docked.intersects(boxAt)) << name << ": the docked place covers it";
    EXPECT_FALSE(covered(*info).intersects(boxAt)) << name;
  }
  EXPECT_TRUE(info->screen()->availableGeometry().contains(info->geometry()));
  EXPECT_EQ(media->pos(), mediaAt);
  EXPECT_EQ(QPoint(sa::window(d.program).window.leftTwips, sa::window(d.program).window.topTwips),
            mediaAt * kTwipsPerPixel);
}

}  // namespace
}  // namespace bw
