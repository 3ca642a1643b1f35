// What a window asks of the window system when the program shows, hides,
// restores or brings it to the front, and when its on-top state changes
// (offscreen platform; what the X11 requests do is tried on real window
// managers).
#include "skin/follow.h"
#include "skin/olecolor.h"
#include "skin/shaping.h"
#include "skintest.h"
#include "support/waits.h"

#include <QEvent>
#include <QTest>
#include <QWindow>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw::skin {
namespace {

using test::qtApp;

// The requests the follower makes of the window system, and the window's own
// state changes and showings, in the order they happen.
struct Journal : WindowSystem, QObject {
  std::vector<std::string> lines;
  void prepareNormalMap(QWidget&) override { lines.emplace_back("prepare"); }
  void settleOnTop(QWidget&) override { lines.emplace_back("settle"); }
  void activate(QWidget&) override { lines.emplace_back("activate"); }
  void sendNow() override {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) lines.emplace_back("show");
    if (e->type() == QEvent::Hide) lines.emplace_back("hide");
    return false;
  }
  std::size_t at(const std::string& line) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return i;
    return lines.size();
  }
  bool has(const std::string& line) const { return at(line) < lines.size(); }
};

// A skinned window kept on top, as the player and the lost-files window are.
struct Followed {
  Journal journal;
  SkinnedWindow window{QStringLiteral("player"), toOle(0, 0, 255), {.topmost = true, .inTaskbar = false}};
  WindowFollower follower{&journal};
  WindowRequest request;
  Followed() {
    qtApp();
    window.installEventFilter(&journal);
  }
  // One look of the program at the window, and what the platform answers.
  void look() {
    follower.follow(window, request);
    QCoreApplication::processEvents();
  }
  // Looks until the window is on the screen, and once more.
  void settle() {
    look();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.windowHandle() && window.windowHandle()->isExposed(); },
                                test::kLoadedMachineMs))
        << "the window never came on the screen";
    look();
  }
};

struct RestoreCase {
  const char* what;
  // Brings the shown window into the state the program restores it from.
  std::function<void(Followed&)> before;
};

class Restore : public ::testing::TestWithParam<RestoreCase> {};

// However the window went out of sight, the program's restore makes it ready
// to be mapped as a normal window before Qt maps it, shows it normal, on top,
// and settles its on-top state once it is on the screen.
TEST_P(Restore, ComesBackNormalAndOnTop) {
  Followed f;
  f.request.visible = true;
  f.settle();
  ASSERT_TRUE(f.window.isVisible());
  GetParam().before(f);
  f.journal.lines.clear();

  f.request.visible = true;
  f.request.minimized = false;
  f.settle();
  EXPECT_TRUE(f.window.isVisible());
  EXPECT_FALSE(f.window.isMinimized());
  EXPECT_TRUE(f.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(f.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_TRUE(f.journal.has("prepare")) << GetParam().what;
  EXPECT_LT(f.journal.at("prepare"), f.journal.at("show")) << GetParam().what;
  EXPECT_TRUE(f.journal.has("settle")) << GetParam().what;
  EXPECT_FALSE(f.journal.has("activate")) << "a window that follows another leaves the keyboard alone";

  // Its own minimise works at once.
  f.request.minimized = true;
  f.look();
  EXPECT_TRUE(f.window.isMinimized());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Restore,
    ::testing::Values(
        RestoreCase{"minimised, then asked normal",
                    [](Followed& f) {
                      f.request.minimized = true;
                      f.look();
                      ASSERT_TRUE(f.window.isMinimized());
                    }},
        RestoreCase{"minimised, hidden, then shown normal",
                    [](Followed& f) {
                      f.request.minimized = true;
                      f.look();
                      f.request.visible = false;
                      f.look();
                      ASSERT_FALSE(f.window.isVisible());
                    }},
        // The user restored it through the window manager after the program
        // minimised it: what Qt kept for the next mapping still says iconic.
        RestoreCase{"minimised, restored by the user, hidden, then shown",
                    [](Followed& f) {
                      f.request.minimized = true;
                      f.look();
                      f.window.setWindowState(Qt::WindowNoState);
                      f.look();
                      ASSERT_FALSE(f.request.minimized) << "the user's restore goes into the request";
                      f.request.visible = false;
                      f.look();
                    }},
        RestoreCase{"hidden, then shown",
                    [](Followed& f) {
                      f.request.visible = false;
                      f.look();
                    }}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A window the user opens takes the keyboard each time it is shown or asked
// to the front, once it is on the screen; a window that follows another
// never does.
TEST(WindowFollower, AWindowTheUserOpensBecomesActive) {
  for (const bool activates : {true, false}) {
    SCOPED_TRACE(activates ? "opened by the user" : "following another window");
    Followed f;
    f.request.activates = activates;
    f.request.visible = true;
    f.settle();
    EXPECT_EQ(f.journal.has("activate"), activates);
    EXPECT_EQ(f.window.testAttribute(Qt::WA_ShowWithoutActivating), !activates) << "what the window asks when mapped";
    if (activates) {
      EXPECT_LT(f.journal.at("show"), f.journal.at("activate"));
    }

    f.journal.lines.clear();
    f.look();
    EXPECT_FALSE(f.journal.has("activate")) << "a look that asks nothing new activates nothing";

    ++f.request.raised;
    f.settle();
    EXPECT_EQ(f.journal.has("activate"), activates) << "a front request";
  }
}

// A window shown minimised is not activated when it comes back by itself.
TEST(WindowFollower, AMinimisedWindowIsNotActivated) {
  Followed f;
  f.request.activates = true;
  f.request.visible = true;
  f.request.minimized = true;
  f.look();
  f.look();
  EXPECT_FALSE(f.journal.has("activate"));
  EXPECT_FALSE(f.journal.has("settle"));
}

// A dialog may be transient for the window while its on-top state changes
// (the lost-files window stops being on top while its save dialog is open):
// the window keeps its native window, shown, and the new state reaches it.
TEST(SkinnedWindow, ChangingItsOnTopStateKeepsItsNativeWindow) {
  qtApp();
  SkinnedWindow w(QStringLiteral("player"), toOle(0, 0, 255), {.topmost = true, .inTaskbar = false});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, test::kLoadedMachineMs));
  Journal journal;  // the window is never hidden meanwhile
  w.installEventFilter(&journal);
  QWindow* native = w.windowHandle();
  const QPlatformWindow* platformWindow = native->handle();
  const WId id = native->winId();
  for (const bool on : {false, true, false}) {
    w.setTopmost(on);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.windowHandle(), native);
    EXPECT_EQ(native->handle(), platformWindow);
    EXPECT_EQ(native->winId(), id);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(journal.has("hide"));
    EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on);
  }

  // Before it has a native window, the state waits for its first showing.
  SkinnedWindow hidden(QStringLiteral("player"), toOle(0, 0, 255), {.topmost = false, .inTaskbar = false});
  hidden.setTopmost(true);
  hidden.show();
  ASSERT_NE(hidden.windowHandle(), nullptr);
  EXPECT_TRUE(hidden.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace bw::skin
