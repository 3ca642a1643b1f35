#pragma once
// The player, the media window and the information window on their skins,
// and the one object that shows them as their models say and runs the
// player's clock and title marquee.
#include "model/program.h"
#include "skin/follow.h"
#include "skin/modelwindow.h"

#include <QTimer>
#include <memory>

namespace bw {
struct PlayerModel;
struct SAModel;
struct InfoFileModel;
namespace skin { class Slider; }

namespace audio {

// The base of the three: a skinned window whose widgets show the window's
// model, with the program the window's procedures act on.
class ModelWindow : public skin::ModelWindow {
  Q_OBJECT
 public:
  ModelWindow(Program& program, const QString& name, const QString& skinName, quint32 key, const QString& caption,
              bool inTaskbar)
      : skin::ModelWindow(name, skinName, key, caption, skin::WindowOptions{false, inTaskbar}), program_(program) {}

  // Shows, minimises, places and raises the window as its model says.
  skin::WindowFollower& follower() { return follower_; }

 protected:
  Program& program_;

 private:
  skin::WindowFollower follower_;
};

class PlayerWindow final : public ModelWindow {
  Q_OBJECT
 public:
  explicit PlayerWindow(Program& program);
  bool refresh() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PlayerModel* model() const;
  void addDisplays();
  void addSliders();
  void addButtons();
  void followDrags();

  QWidget* marquee_ = nullptr;   // `PictureLD`, clips the title
  QLabel* title_ = nullptr;      // `LabelDisplay`
  skin::Slider* time_ = nullptr;
  skin::Slider* vol_ = nullptr;
  bool dragged_ = false;
};

// The engine's area: a level meter driven by the volume and the play state
// (Qt gives no samples to draw).
class LevelMeter;

class SAWindow final : public ModelWindow {
  Q_OBJECT
 public:
  explicit SAWindow(Program& program);
  bool refresh() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SAModel* model() const;
  LevelMeter* meter_ = nullptr;
};

class InfoFileWindow final : public ModelWindow {
  Q_OBJECT
 public:
  explicit InfoFileWindow(Program& program);
  bool refresh() override;

 private:
  InfoFileModel* model() const;
};

// Creates a window when its model is loaded and shown, deletes it when the
// model is unloaded, copies the models into the windows, and ticks the
// player's clock (25 ms) and title marquee (about 16 ms) while they are on.
class AudioWindows : public QObject {
  Q_OBJECT
 public:
  explicit AudioWindows(Program& program);
  ~AudioWindows() override;
  void sync();
  PlayerWindow* player() const { return player_.get(); }
  SAWindow* sa() const { return sa_.get(); }
  InfoFileWindow* info() const { return info_.get(); }

 private:
  void followModels();

  Program& program_;
  std::unique_ptr<PlayerWindow> player_;
  std::unique_ptr<SAWindow> sa_;
  std::unique_ptr<InfoFileWindow> info_;
  const void* playerModel_ = nullptr;
  const void* saModel_ = nullptr;
  const void* infoModel_ = nullptr;
  QTimer sync_, clock_, marquee_;
};

}  // namespace audio
}  // namespace bw
