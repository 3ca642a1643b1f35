#pragma once
// The playlist window `Zoom`: a framed, resizable, topmost window over the
// playlist's model. It turns user actions into the playlist's procedures and
// holds no state of its own.
#include "audio/listwindowview.h"
#include "audio/zoom.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QTextEdit;

namespace bw {
class ListBoxModel;
struct ZoomModel;
namespace skin {
class Button;
class ListView;
class Slider;
}  // namespace skin

class ZoomWindow : public audio::ListWindowBase {
  Q_OBJECT
 public:
  // Shows `model`, which must stay loaded while the window exists.
  ZoomWindow(Program& program, const ListWindowServices& services, ZoomModel& model, QWidget* parent = nullptr);

  const ZoomModel& model() const { return model_; }
  void refresh() override;

  // Widgets by the name of the control they show, for tests.
  QWidget* control(const QString& name) const { return widgets_.value(name); }

 protected:
  void layout(QSize client, bool minimized) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  template <typename W>
  W* add(const QString& name, const QRect& geometry);
  bool alive() const override;

  // The window's controls, made in the order they are drawn.
  void addCounts();
  void addPlaylist();
  void addChecks();
  void addButtons();
  void addPictures();
  void addSliders();
  void addBoxes();

  // What eventFilter does with the events of the list, the help box, the
  // pictures and the information box; each is true when it took the event.
  bool takeDrop(QEvent* event);
  bool rightPressStops(QEvent* event);
  bool clickPicture(QObject* watched);
  bool dragOrHideInformation(QEvent* event);

  Program& program_;
  const ListWindowServices& services_;
  ZoomModel& model_;
  QHash<QString, QWidget*> widgets_;
  skin::ListView* list_;
  ListBoxModel* listModel_;
  QLabel *files_, *labelNvip_, *play_, *pause_, *info_, *imageIcono_, *volIcon_, *timeIcon_;
  QTextEdit *textInfo_, *infoAudio_;
  QCheckBox *checkAutoPlay_, *checkToolTips_;
  skin::Slider *sliderVol_, *sliderTime_;
  skin::Button *clearList_, *playerMaster_;
  bool laidOut_ = false;       // the first layout (at showing) keeps the help box
  QSize laidOutSize_;
  QPoint dragStart_;           // pressing the information box
  QPoint dragOrigin_;
  bool dragging_ = false;
};

}  // namespace bw
