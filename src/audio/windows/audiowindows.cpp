#include "audiowindows.h"

#include "model/form1layout.h"
#include "model/player.h"
#include "model/twips.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/placing.h"
#include "skin/slider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

// A place the program docks a window to is kept on the screen and clear of
// the other windows: where the window would lie partly off the screen, cover
// a control the user clicks on another shown window, or have one of its own
// covered by a window that stays on top, it goes below, right or left of the
// window it docks to, or beside that window and the others shown with it, whichever
// first is clear; else to the clear place nearest to its own; else as near
// its place as the screen allows. The model takes the place shown. A place
// the user dragged the window to is left alone.
void keepClear(const skin::SkinnedWindow& w, WindowState& s, const std::optional<QRect>& anchor, const QRect& group,
               const QList<skin::Obstacle>& others) {
  const QRect area = skin::screenArea(w);
  if (area.isEmpty()) return;
  const QPoint placed = pixels(s);
  const QSize size = w.size();
  QList<QPoint> tries;
  if (anchor) {
    const QRect& a = *anchor;
    tries = {{placed.x(), a.bottom() + 1},          {a.right() + 1, a.top()},
             {group.right() + 1, a.top()},          {a.left() - size.width(), a.top()},
             {group.left() - size.width(), a.top()}, {placed.x(), group.bottom() + 1}};
  }
  const QPoint at = skin::clearPlace(skin::footprintOf(w), placed, tries, area, others)
                       .value_or(skin::insideArea(placed, size, area));
  if (at != placed) s.moveTo(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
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

// What a widget shows: the control `pick` chooses (a member, or a function of
// the model) of the model `model` answers, or none once the model is gone.
template <typename ModelOf, typename Pick>
auto controlOf(ModelOf model, Pick pick) {
  return [model, pick]() -> const Control* {
    const auto* m = model();
    return m ? &std::invoke(pick, *m) : nullptr;
  };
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
  addDisplays();
  addSliders();
  addButtons();
  connect(this, &skin::SkinnedWindow::backgroundDoubleClicked, this, [&p = program_] { player::Form_DblClick(p); });
  followDrags();
  setFocusPolicy(Qt::StrongFocus);
}

// The clock, the volume, the bit rate and the title that runs across its strip.
void PlayerWindow::addDisplays() {
  const auto m = [this] { return model(); };
  QLabel* time = label(QStringLiteral("LabelTime"), QRect(51, 42, 38, 23), controlOf(m, &PlayerModel::LabelTime));
  time->setAlignment(Qt::AlignCenter);
  QLabel* vol = label(QStringLiteral("LabelVol"), QRect(235, 40, 60, 25), controlOf(m, &PlayerModel::LabelVol));
  vol->setAlignment(Qt::AlignCenter);
  QLabel* baud = label(QStringLiteral("mp3Baud"), QRect(301, 42, 66, 21), controlOf(m, &PlayerModel::mp3Baud));
  baud->setAlignment(Qt::AlignCenter);
  for (QLabel* l : {time, vol, baud}) l->setStyleSheet(QStringLiteral("color: #3cc8c8; font-weight: bold;"));

  marquee_ = new QWidget(this);
  marquee_->setObjectName(QStringLiteral("PictureLD"));
  marquee_->setGeometry(99, 42, 99, 23);
  title_ = new QLabel(marquee_);
  title_->setObjectName(QStringLiteral("LabelDisplay"));
  title_->setStyleSheet(QStringLiteral("color: #f0a030; font-weight: bold;"));
}

void PlayerWindow::addSliders() {
  Program& p = program_;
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
}

// The transport, the file, playlist, media and information buttons, and the
// window's own minimise and close.
void PlayerWindow::addButtons() {
  Program& p = program_;
  const auto m = [this] { return model(); };
  const auto transport = [&p](int i) { return [&p, i] { player::Control_Click(p, i); }; };
  const auto transportButton = [m](int i) {
    return controlOf(m, [i](const PlayerModel& q) -> const Control& { return q.Control_[i]; });
  };
  button(QStringLiteral("Control(0)"), QRect(24, 140, 32, 32), "play", 'm', transportButton(0), transport(kPlay));
  button(QStringLiteral("Control(1)"), QRect(24, 140, 32, 32), "pause", 'm', transportButton(1), transport(kPause));
  button(QStringLiteral("Control(2)"), QRect(62, 140, 32, 32), "stop", 'm', transportButton(2), transport(kStop));
  button(QStringLiteral("Open"), QRect(110, 140, 32, 32), "openfile", 'm', controlOf(m, &PlayerModel::Open),
         [&p] { player::Open_Click(p); });
  button(QStringLiteral("PL"), QRect(148, 140, 32, 32), "playlist", 'm', controlOf(m, &PlayerModel::PL),
         [&p] { player::PL_Click(p); });
  button(QStringLiteral("SAtoggle1"), QRect(186, 140, 32, 32), "spectrum", 'm', controlOf(m, &PlayerModel::SAtoggle1),
         [&p] { player::SAtoggle1_Click(p); });
  button(QStringLiteral("Info"), QRect(224, 140, 32, 32), "info", 'm', controlOf(m, &PlayerModel::Info),
         [&p] { player::Info_Click(p); });
  button(QStringLiteral("cmdMinimizar"), QRect(327, 17, 20, 20), "minimize", 's',
         controlOf(m, &PlayerModel::cmdMinimizar), [&p] { player::cmdMinimizar_Click(p); });
  closeWith(button(QStringLiteral("Close"), QRect(351, 17, 20, 20), "close", 's', controlOf(m, &PlayerModel::Close),
                   [&p] { player::Close_Click(p); }));
  // Play and pause lie at one place; with both shown, play is the one offered.
  control(QStringLiteral("Control(0)"))->raise();
}

// A drag docks the satellites where the player now stands: under a window
// manager the release comes before the window has moved, or never.
void PlayerWindow::followDrags() {
  connect(this, &skin::SkinnedWindow::backgroundPressed, this, [this](Qt::MouseButton) { dragged_ = true; });
  connect(this, &skin::SkinnedWindow::moved, this, [this] {
    PlayerModel* q = model();
    if (!q || !isVisible() || pixels(q->window) == pos()) return;  // a move the program made
    followMove(*this, &q->window);
    player::Form_Dragged(program_);
  });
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
  const auto m = [this] { return model(); };
  Program& p = program_;
  meter_ = new LevelMeter(this);
  meter_->setObjectName(QStringLiteral("WindowsMediaPlayer"));
  meter_->setGeometry(24, 60, 292, 222);
  meter_->setToolTip(QString::fromUtf16(satext::kTipEngine));
  QLabel* shape =
      label(QStringLiteral("ShapeVol"), QRect(341, kSAShapeVolBottom, 18, 0), controlOf(m, &SAModel::ShapeVol));
  placeBy(shape, [m]() -> std::optional<QRect> {
    const SAModel* s = m();
    if (!s) return std::nullopt;
    return QRect(341, s->ShapeVolTop, 18, s->ShapeVolHeight);
  });
  QLabel* title = label(QStringLiteral("Label1"), QRect(24, 300, 150, 20), controlOf(m, &SAModel::Label1));
  title->setStyleSheet(QStringLiteral("color: #3cc8c8; font-weight: bold;"));
  QLabel* time = label(QStringLiteral("LabelTime"), QRect(244, 299, 76, 22), controlOf(m, &SAModel::LabelTime));
  time->setAlignment(Qt::AlignCenter);
  time->setStyleSheet(QStringLiteral("color: #f0a030; font-weight: bold; font-size: 13px;"));
  button(QStringLiteral("cmdMinimizar"), QRect(326, 17, 20, 20), "minimize", 's', controlOf(m, &SAModel::cmdMinimizar),
         [&p] { sa::cmdMinimizar_Click(p); });
  closeWith(button(QStringLiteral("Close"), QRect(350, 17, 20, 20), "close", 's', controlOf(m, &SAModel::Close),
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
  const auto picture = [m](int i) {
    return controlOf(m, [i](const InfoFileModel& f) -> const Control& { return f.ImageInfo[i]; });
  };
  textBox(QStringLiteral("TextInfo"), QRect(20, 60, 223, 114), controlOf(m, &InfoFileModel::TextInfo), {});
  image(QStringLiteral("ImageInfo(0)"), QRect(76, 8, 28, 28), "img-info", picture(0), {});
  image(QStringLiteral("ImageInfo(1)"), QRect(76, 8, 28, 28), "img-audioinfo", picture(1), {});
  closeWith(button(QStringLiteral("cmdSalir"), QRect(230, 15, 20, 20), "close", 's',
                   controlOf(m, &InfoFileModel::cmdSalir), [&p] { infofile::cmdSalir_Click(p); }));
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
  followModels();
}

void AudioWindows::followModels() {
  PlayerModel* p = program_.windows.peek<PlayerModel>();
  SAModel* s = program_.windows.peek<SAModel>();
  InfoFileModel* i = program_.windows.peek<InfoFileModel>();
  struct Member {
    ModelWindow* window;
    WindowState* state;
  };
  // The player first: the media and information windows dock to it.
  const std::array<Member, 3> members{{{player_.get(), p ? &p->window : nullptr},
                                       {sa_.get(), s ? &s->window : nullptr},
                                       {info_.get(), i ? &i->window : nullptr}}};
  const auto shownAt = [](const Member& m) -> std::optional<QRect> {
    if (!m.window || !m.state || !m.state->visible || m.state->minimized) return std::nullopt;
    return QRect(pixels(*m.state), m.window->size());
  };
  for (const Member& m : members) {
    if (!m.window || !m.state) continue;
    WindowState& state = *m.state;
    if (state.visible && !state.minimized && (!m.window->isVisible() || m.window->pos() != pixels(state))) {
      // The other windows of the group where their models put them, the
      // program's other windows where they stand. The player's satellites
      // make room for the player, not the player for them.
      const bool isPlayer = m.window == player_.get();
      QList<skin::Obstacle> others;
      QRect group;
      for (const Member& o : members) {
        if (o.window == m.window || isPlayer) continue;
        if (const auto r = shownAt(o)) {
          others << skin::obstacleAt(*o.window, r->topLeft());
          group |= *r;
        }
      }
      for (const QWidget* w : QApplication::topLevelWidgets()) {
        const bool ofGroup =
            std::any_of(members.cbegin(), members.cend(), [w](const Member& o) { return o.window == w; });
        if (!ofGroup && skin::shownProgramWindow(*w)) others << skin::obstacleAt(*w, w->pos());
      }
      const std::optional<QRect> anchor =
          isPlayer
              ? std::optional<QRect>(QRect(QPoint(twipsToPixels(program_.form1.leftTwips),
                                                  twipsToPixels(program_.form1.topTwips)),
                                           form1layout::kWindowSize))
              : shownAt(members[0]);
      if (anchor) group |= *anchor;
      keepClear(*m.window, state, anchor, group, others);
    }
    skin::WindowRequest r{state.visible, state.minimized, pixels(state), state.raised};
    m.window->follower().follow(*m.window, r);
    state.minimized = r.minimized;
  }
}

}  // namespace bw::audio
