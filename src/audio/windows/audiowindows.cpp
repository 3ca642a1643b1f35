#include "audiowindows.h"

#include "model/player.h"
#include "model/twips.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/slider.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <optional>

namespace bw::audio {

namespace {

constexpr quint32 kBlueKey = 0x00FF0000;   // stored colours (0x00BBGGRR)
constexpr quint32 kWhiteKey = 0x00FFFFFF;

// Key codes of the audio windows' keys as the program knows them; 0 for others.
int programKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? kKeyAdd : 0;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? kKeySubtract : 0;
    default: return 0;
  }
}

// The nearest pixel, as every other window of the program places itself.
QPoint pixels(const WindowState& s) { return {twipsToPixels(s.leftTwips), twipsToPixels(s.topTwips)}; }

// A window the program places (a dock) is kept on the screen: where its
// place lies partly off the screen, it goes below, right or left of the
// window it docks to, or beside that window and the others shown with it,
// whichever first fits on the screen clear of those others; else as near its
// place as the screen allows. The model takes the place shown. A place the
// user dragged the window to is left alone.
struct Dock {
  QRect anchor;         // the window it docks to
  QList<QRect> others;  // the anchor and the other satellites shown
};

void keepOnScreen(const QWidget& w, WindowState& s, const std::optional<Dock>& dock) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  if (!screen || !s.visible) return;
  const QRect area = screen->availableGeometry();
  const QRect placed(pixels(s), w.size());
  if (area.isEmpty() || area.contains(placed)) return;
  QRect chosen;
  if (dock) {
    const QSize size = w.size();
    QRect group = dock->anchor;
    for (const QRect& r : dock->others) group |= r;
    const QRect& a = dock->anchor;
    const QPoint tries[] = {{placed.x(), a.bottom() + 1},          {a.right() + 1, a.top()},
                            {group.right() + 1, a.top()},          {a.left() - size.width(), a.top()},
                            {group.left() - size.width(), a.top()}, {placed.x(), group.bottom() + 1}};
    for (const QPoint& at : tries) {
      const QRect r(at, size);
      if (!area.contains(r)) continue;
      if (std::any_of(dock->others.cbegin(), dock->others.cend(), [&](const QRect& o) { return o.intersects(r); }))
        continue;
      chosen = r;
      break;
    }
  }
  if (chosen.isNull()) {
    chosen = placed;
    chosen.moveLeft(std::max(area.left(), std::min(chosen.left(), area.right() + 1 - chosen.width())));
    chosen.moveTop(std::max(area.top(), std::min(chosen.top(), area.bottom() + 1 - chosen.height())));
  }
  s.moveTo(chosen.x() * kTwipsPerPixel, chosen.y() * kTwipsPerPixel);
}

// Shows, hides, places and raises a window as its model says.
void applyWindow(skin::SkinnedWindow& w, WindowState& s, quint64& raised,
                 const std::optional<Dock>& dock = std::nullopt) {
  if (w.pos() != pixels(s)) keepOnScreen(w, s, dock);
  if (w.pos() != pixels(s)) w.move(pixels(s));
  const bool wasMinimized = w.property("bwMinimized").toBool();
  if (s.minimized && !wasMinimized) {
    w.setProperty("bwMinimized", true);
    if (s.visible) w.showMinimized();
  } else if (!s.minimized && wasMinimized) {
    w.setProperty("bwMinimized", false);
    if (s.visible) w.showNormal();
  } else if (wasMinimized && s.visible && !w.isMinimized() && w.isVisible()) {
    s.minimized = false;  // restored by the user from the task bar
    w.setProperty("bwMinimized", false);
  }
  if (s.visible != w.isVisible()) {
    if (s.visible) s.minimized ? w.showMinimized() : w.show();
    else w.hide();
  }
  if (s.raised != raised) {
    raised = s.raised;
    if (s.visible) {
      w.update();
      w.raise();
    }
  }
}

// Where a window of the player group is on the screen, while it is shown.
template <typename Model>
std::optional<QRect> shownRect(Program& program, const char* skinName) {
  const Model* m = program.windows.peek<Model>();
  const skin::WindowSkin* art = skin::windowSkin(QLatin1String(skinName));
  if (!m || !m->window.visible || !art) return std::nullopt;
  return QRect(pixels(m->window), art->size);
}

// The player docks the media and information windows; each keeps clear of
// the other when the screen moves it.
template <typename Other>
std::optional<Dock> dockOnPlayer(Program& program, const char* other) {
  const auto player = shownRect<PlayerModel>(program, "Player");
  if (!player) return std::nullopt;
  Dock d{*player, {*player}};
  if (const auto o = shownRect<Other>(program, other)) d.others << *o;
  return d;
}

// The user moved the window: the model follows (program moves are already there).
void followMove(skin::SkinnedWindow& w, WindowState* s) {
  if (s && pixels(*s) != w.pos()) s->moveTo(w.x() * kTwipsPerPixel, w.y() * kTwipsPerPixel);
}

skin::Slider* makeSlider(QWidget* parent, const QString& name, const QRect& r, const char* kind) {
  auto* s = new skin::Slider(parent);
  s->setObjectName(name);
  s->setPosition(1);
  s->setPictureBack(skin::picture(QStringLiteral("slider-%1-track").arg(QLatin1String(kind))));
  s->setPictureProgress(skin::picture(QStringLiteral("slider-%1-progress").arg(QLatin1String(kind))));
  s->setBar(skin::picture(QStringLiteral("slider-thumb")));
  s->setBarOver(skin::picture(QStringLiteral("slider-thumb-over")));
  s->setBarDown(skin::picture(QStringLiteral("slider-thumb-down")));
  s->setGeometry(r);
  return s;
}

void showSlider(skin::Slider& w, const SliderModel& m) {
  if (w.maximum() != m.max) w.setMaximum(m.max);
  if (!w.thumbHeld() && w.value() != m.value) w.setValue(m.value);
}

}  // namespace

// ---------------------------------------------------------------- level meter

class LevelMeter : public QWidget {
 public:
  explicit LevelMeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    levels_.fill(0.0, kBars);
  }
  // Volume 0 to 90 and whether the engine plays.
  void show(int volume, bool playing) {
    const double top = std::clamp(volume, 0, 90) / 90.0;
    auto* rnd = QRandomGenerator::global();
    for (double& l : levels_) {
      const double target = playing ? top * (0.35 + 0.65 * rnd->generateDouble()) : 0.0;
      l = target > l ? target : l * 0.8;  // quick rise, slow fall
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const double w = double(width()) / kBars;
    const int h = height();
    const QColor amber(0xf0, 0xa0, 0x30), teal(0x3c, 0xc8, 0xc8), off(0x1d, 0x21, 0x26);
    for (int i = 0; i < kBars; ++i) {
      const int lit = int(std::round(levels_[i] * kSegments));
      for (int s = 0; s < kSegments; ++s) {
        const QRectF seg(i * w + 1.5, h - (s + 1) * (double(h) / kSegments) + 1, w - 3, double(h) / kSegments - 2);
        p.fillRect(seg, s < lit ? (s >= kSegments * 3 / 4 ? amber : teal) : off);
      }
    }
  }

 private:
  static constexpr int kBars = 24;
  static constexpr int kSegments = 30;
  QList<double> levels_;
};

// ---------------------------------------------------------------- Player

PlayerWindow::PlayerWindow(Program& program)
    : ModelWindow(program, QStringLiteral("Player"), QStringLiteral("player"), kBlueKey,
                  QString::fromUtf16(playertext::kCaption), true) {
  auto m = [this] { return model(); };
  auto ctl = [m](auto member) {
    return [m, member]() -> const Control* { auto* p = m(); return p ? &(p->*member) : nullptr; };
  };
  Program& p = program_;
  QLabel* time = label(QStringLiteral("LabelTime"), QRect(51, 42, 38, 23), ctl(&PlayerModel::LabelTime));
  time->setAlignment(Qt::AlignCenter);
  QLabel* vol = label(QStringLiteral("LabelVol"), QRect(235, 40, 60, 25), ctl(&PlayerModel::LabelVol));
  vol->setAlignment(Qt::AlignCenter);
  QLabel* baud = label(QStringLiteral("mp3Baud"), QRect(301, 42, 66, 21), ctl(&PlayerModel::mp3Baud));
  baud->setAlignment(Qt::AlignCenter);
  for (QLabel* l : {time, vol, baud}) l->setStyleSheet(QStringLiteral("color: #3cc8c8; font-weight: bold;"));

  marquee_ = new QWidget(this);
  marquee_->setObjectName(QStringLiteral("PictureLD"));
  marquee_->setGeometry(99, 42, 99, 23);
  title_ = new QLabel(marquee_);
  title_->setObjectName(QStringLiteral("LabelDisplay"));
  title_->setStyleSheet(QStringLiteral("color: #f0a030; font-weight: bold;"));

  time_ = makeSlider(this, QStringLiteral("SliderTime"), QRect(24, 93, 200, 11), "time");
  vol_ = makeSlider(this, QStringLiteral("SliderVol"), QRect(256, 93, 100, 11), "vol");
  // The value a slider reports is the user's: the model takes it even while
  // the thumb is held.
  connect(time_, &skin::Slider::Change, this, [&p](int v) {
    player::window(p).SliderTime.takeUserValue(v);
    player::SliderTime_Change(p, v);
  });
  connect(time_, &skin::Slider::MouseDown, this,
          [&p](int b, int s, float x, float y) { player::SliderTime_MouseDown(p, b, s, x, y); });
  connect(vol_, &skin::Slider::Change, this, [&p](int v) {
    player::window(p).SliderVol.takeUserValue(v);
    player::SliderVol_Change(p, v);
  });

  const auto transport = [&p](int i) { return [&p, i] { player::Control_Click(p, i); }; };
  const auto ctlAt = [m](int i) {
    return [m, i]() -> const Control* { auto* q = m(); return q ? &q->Control_[i] : nullptr; };
  };
  button(QStringLiteral("Control(0)"), QRect(24, 140, 32, 32), "play", 'm', ctlAt(0), transport(kPlay));
  button(QStringLiteral("Control(1)"), QRect(24, 140, 32, 32), "pause", 'm', ctlAt(1), transport(kPause));
  button(QStringLiteral("Control(2)"), QRect(62, 140, 32, 32), "stop", 'm', ctlAt(2), transport(kStop));
  button(QStringLiteral("Open"), QRect(110, 140, 32, 32), "openfile", 'm', ctl(&PlayerModel::Open),
         [&p] { player::Open_Click(p); });
  button(QStringLiteral("PL"), QRect(148, 140, 32, 32), "playlist", 'm', ctl(&PlayerModel::PL),
         [&p] { player::PL_Click(p); });
  button(QStringLiteral("SAtoggle1"), QRect(186, 140, 32, 32), "spectrum", 'm', ctl(&PlayerModel::SAtoggle1),
         [&p] { player::SAtoggle1_Click(p); });
  button(QStringLiteral("Info"), QRect(224, 140, 32, 32), "info", 'm', ctl(&PlayerModel::Info),
         [&p] { player::Info_Click(p); });
  button(QStringLiteral("cmdMinimizar"), QRect(327, 17, 20, 20), "minimize", 's', ctl(&PlayerModel::cmdMinimizar),
         [&p] { player::cmdMinimizar_Click(p); });
  closeWith(button(QStringLiteral("Close"), QRect(351, 17, 20, 20), "close", 's', ctl(&PlayerModel::Close),
                   [&p] { player::Close_Click(p); }));

  // Play and pause lie at one place; with both shown, play is the one offered.
  control(QStringLiteral("Control(0)"))->raise();
  connect(this, &skin::SkinnedWindow::backgroundDoubleClicked, this, [&p] { player::Form_DblClick(p); });
  connect(this, &skin::SkinnedWindow::backgroundPressed, this, [this](Qt::MouseButton) { dragged_ = true; });
  // A drag docks the satellites where the player now stands: under a window
  // manager the release comes before the window has moved, or never.
  connect(this, &skin::SkinnedWindow::moved, this, [this] {
    PlayerModel* q = model();
    if (!q || !isVisible() || pixels(q->window) == pos()) return;  // a move the program made
    followMove(*this, &q->window);
    player::Form_Dragged(program_);
  });
  setFocusPolicy(Qt::StrongFocus);
}

PlayerModel* PlayerWindow::model() const { return program_.windows.peek<PlayerModel>(); }

bool PlayerWindow::refresh() {
  PlayerModel* m = model();
  if (!m) return false;
  setTopmost(m->window.topmost);
  applyAll();
  if (title_->text() != m->LabelDisplay.caption) {
    title_->setText(m->LabelDisplay.caption);
    title_->adjustSize();
  }
  title_->setToolTip(m->LabelDisplay.toolTip);
  // The title's place is kept in twips; only its drawing is rounded.
  const int x = int(std::floor(m->LabelDisplayLeft / double(kTwipsPerPixel)));
  if (title_->x() != x || title_->y() != 4) title_->move(x, 4);
  marquee_->setToolTip(m->PictureLD.toolTip);
  m->SliderTime.held = time_->thumbHeld();
  m->SliderVol.held = vol_->thumbHeld();
  showSlider(*time_, m->SliderTime);
  showSlider(*vol_, m->SliderVol);
  time_->setToolTip(QString::fromUtf16(playertext::kTipSliderTime));
  vol_->setToolTip(QString::fromUtf16(playertext::kTipSliderVol));
  applyWindow(*this, m->window, raised_);
  return true;
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  if (const int key = programKey(event)) player::Form_KeyDown(program_, key, 0);
  event->accept();
}

void PlayerWindow::mouseReleaseEvent(QMouseEvent* event) {
  ModelWindow::mouseReleaseEvent(event);
  if (dragged_) {
    dragged_ = false;
    if (auto* m = model()) {
      followMove(*this, &m->window);
      player::Form_Dragged(program_);
    }
  }
}

// ---------------------------------------------------------------- SA

SAWindow::SAWindow(Program& program)
    : ModelWindow(program, QStringLiteral("SA"), QStringLiteral("sa"), kWhiteKey, QString::fromUtf16(satext::kCaption),
                  true) {
  auto m = [this] { return model(); };
  auto ctl = [m](auto member) {
    return [m, member]() -> const Control* { auto* p = m(); return p ? &(p->*member) : nullptr; };
  };
  Program& p = program_;
  meter_ = new LevelMeter(this);
  meter_->setObjectName(QStringLiteral("WindowsMediaPlayer"));
  meter_->setGeometry(24, 60, 292, 222);
  meter_->setToolTip(QString::fromUtf16(satext::kTipEngine));
  QLabel* shape = label(QStringLiteral("ShapeVol"), QRect(341, kSAShapeVolBottom, 18, 0), ctl(&SAModel::ShapeVol));
  placeBy(shape, [m]() -> std::optional<QRect> {
    const SAModel* s = m();
    if (!s) return std::nullopt;
    return QRect(341, s->ShapeVolTop, 18, s->ShapeVolHeight);
  });
  QLabel* title = label(QStringLiteral("Label1"), QRect(24, 300, 150, 20), ctl(&SAModel::Label1));
  title->setStyleSheet(QStringLiteral("color: #3cc8c8; font-weight: bold;"));
  QLabel* time = label(QStringLiteral("LabelTime"), QRect(244, 299, 76, 22), ctl(&SAModel::LabelTime));
  time->setAlignment(Qt::AlignCenter);
  time->setStyleSheet(QStringLiteral("color: #f0a030; font-weight: bold; font-size: 13px;"));
  button(QStringLiteral("cmdMinimizar"), QRect(326, 17, 20, 20), "minimize", 's', ctl(&SAModel::cmdMinimizar),
         [&p] { sa::cmdMinimizar_Click(p); });
  closeWith(button(QStringLiteral("Close"), QRect(350, 17, 20, 20), "close", 's', ctl(&SAModel::Close),
                   [&p] { sa::Close_Click(p); }));
  connect(this, &skin::SkinnedWindow::backgroundDoubleClicked, this, [&p] { sa::Form_DblClick(p); });
  connect(this, &skin::SkinnedWindow::moved, this, [this] {
    if (auto* s = model()) followMove(*this, &s->window);
  });
  setFocusPolicy(Qt::StrongFocus);
}

SAModel* SAWindow::model() const { return program_.windows.peek<SAModel>(); }

bool SAWindow::refresh() {
  SAModel* m = model();
  if (!m) return false;
  setTopmost(m->window.topmost);
  applyAll();
  const bool playing = m->WindowsMediaPlayer && m->WindowsMediaPlayer->playState() == platform::PlayState::Playing;
  meter_->show(m->WindowsMediaPlayer ? m->WindowsMediaPlayer->volume() : 0, playing);
  applyWindow(*this, m->window, raised_, dockOnPlayer<InfoFileModel>(program_, "InfoFile"));
  return true;
}

void SAWindow::keyPressEvent(QKeyEvent* event) {
  if (const int key = programKey(event)) sa::Form_KeyDown(program_, key, 0);
  event->accept();
}

// ---------------------------------------------------------------- InfoFile

InfoFileWindow::InfoFileWindow(Program& program)
    : ModelWindow(program, QStringLiteral("InfoFile"), QStringLiteral("infofile"), kBlueKey,
                  QString::fromUtf16(infofiletext::kCaption), false) {
  auto m = [this] { return model(); };
  Program& p = program_;
  textBox(QStringLiteral("TextInfo"), QRect(20, 60, 223, 114),
          [m]() -> const Control* { auto* i = m(); return i ? &i->TextInfo : nullptr; }, {});
  image(QStringLiteral("ImageInfo(0)"), QRect(76, 8, 28, 28), "img-info",
        [m]() -> const Control* { auto* i = m(); return i ? &i->ImageInfo[0] : nullptr; }, {});
  image(QStringLiteral("ImageInfo(1)"), QRect(76, 8, 28, 28), "img-audioinfo",
        [m]() -> const Control* { auto* i = m(); return i ? &i->ImageInfo[1] : nullptr; }, {});
  closeWith(button(QStringLiteral("cmdSalir"), QRect(230, 15, 20, 20), "close", 's',
                   [m]() -> const Control* { auto* i = m(); return i ? &i->cmdSalir : nullptr; },
                   [&p] { infofile::cmdSalir_Click(p); }));
  connect(this, &skin::SkinnedWindow::backgroundDoubleClicked, this, [&p] { infofile::Form_DblClick(p); });
  connect(this, &skin::SkinnedWindow::moved, this, [this] {
    if (auto* i = model()) followMove(*this, &i->window);
  });
}

InfoFileModel* InfoFileWindow::model() const { return program_.windows.peek<InfoFileModel>(); }

bool InfoFileWindow::refresh() {
  InfoFileModel* m = model();
  if (!m) return false;
  setTopmost(m->window.topmost);
  applyAll();
  applyWindow(*this, m->window, raised_, dockOnPlayer<SAModel>(program_, "SA"));
  return true;
}

// ---------------------------------------------------------------- the three together

AudioWindows::AudioWindows(Program& program) : program_(program) {
  connect(&sync_, &QTimer::timeout, this, &AudioWindows::sync);
  sync_.start(40);
  connect(&clock_, &QTimer::timeout, this, [this] {
    player::FollowEngine(program_);
    if (const PlayerModel* p = program_.windows.peek<PlayerModel>(); p && p->TimerTime.enabled)
      player::TimerTime_Timer(program_);
  });
  clock_.start(PlayerModel().TimerTime.intervalMs);
  connect(&marquee_, &QTimer::timeout, this, [this] {
    if (const PlayerModel* p = program_.windows.peek<PlayerModel>(); p && p->TimerDisplay.enabled)
      player::TimerDisplay_Timer(program_);
  });
  marquee_.start(PlayerModel().TimerDisplay.intervalMs);
}

AudioWindows::~AudioWindows() = default;

namespace {

// One window kind: made when its model is shown, dropped with its model.
template <typename Model, typename Window>
void syncOne(Program& program, std::unique_ptr<Window>& window, const void*& shownModel) {
  Model* m = program.windows.peek<Model>();
  if (window && m != shownModel) window.reset();  // unloaded, or loaded afresh
  shownModel = m;
  if (!m) return;
  if (!window && m->window.visible) window = std::make_unique<Window>(program);
  if (window) window->refresh();
}

}  // namespace

void AudioWindows::sync() {
  syncOne<PlayerModel>(program_, player_, playerModel_);
  syncOne<SAModel>(program_, sa_, saModel_);
  syncOne<InfoFileModel>(program_, info_, infoModel_);
}

}  // namespace bw::audio
