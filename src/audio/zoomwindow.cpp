/*
 * A Qt window that shows a playlist model and sends every user action to the zoom procedures. The
 * constructor builds the widgets in drawing order and registers each by name; refresh copies the
 * model into them and changes a widget only where it differs. layout places the controls from
 * zoomLayout, or asks for a snapped size first. An event filter on the list, the boxes and the
 * pictures routes drops, right presses, picture clicks and the dragging of the information box.
 * Every handler first checks alive(), because the program can drop or replace the model while this
 * window still exists.
 */
#include "zoomwindow.h"

#include "audio/zoomlayout.h"
#include "model/listboxmodel.h"
#include "model/zoommodel.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/listview.h"
#include "skin/olecolor.h"
#include "skin/tones.h"
#include "skin/slider.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>

namespace bw {

namespace {

// Keeps the aspect ratio, so a picture that is not square ends up smaller than size on one side.
QPixmap scaled(const char* name, int size) {
  return skin::picture(QLatin1String(name)).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The height is always 11, the height of both design slider rects; the two sliders share the thumb
// pictures and differ only in width and track.
void setupSlider(skin::Slider* s, int width, const char* track, const char* progress) {
  s->setPosition(1);  // horizontal
  s->resize(width, 11);
  s->setPictureBack(skin::picture(QLatin1String(track)));
  s->setPictureProgress(skin::picture(QLatin1String(progress)));
  s->setBar(skin::picture(QStringLiteral("slider-thumb")));
  s->setBarOver(skin::picture(QStringLiteral("slider-thumb-over")));
  s->setBarDown(skin::picture(QStringLiteral("slider-thumb-down")));
}

// The last text is kept in the bwText property so that an unchanged caption neither resets the
// document nor re-centres it; the blocker keeps setPlainText from emitting the box's signals.
void setBoxText(QTextEdit* box, const QString& text, bool centred) {
  if (box->property("bwText").toString() == text) return;
  box->setProperty("bwText", text);
  const QSignalBlocker block(box);
  box->setPlainText(text);
  if (centred) {
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
  }
}

// The sheet last applied is kept in bwStyle, so each refresh calls setStyleSheet only when the
// style has changed.
void setFieldStyle(QWidget* w, const QString& style) {
  if (w->property("bwStyle").toString() == style) return;
  w->setProperty("bwStyle", style);
  w->setStyleSheet(style);
}

// Only the top changes, and a widget already in place is not moved.
void moveTop(QWidget* w, int top) {
  if (w->y() != top) w->move(w->x(), top);
}

// The colour the window's surface was designed in.
constexpr Rgb kSurface = rgb(180, 172, 161);

}  // namespace

// Each widget is a child of the window, which owns it. An empty geometry, such as the zero-sized
// count labels or QRect() for the sliders, only sets the position, so the widget keeps its own
// size.
template <typename W>
W* ZoomWindow::add(const QString& name, const QRect& geometry) {
  auto* w = new W(this);
  w->setObjectName(name);
  if (!geometry.isEmpty()) w->setGeometry(geometry);
  else w->move(geometry.topLeft());
  widgets_.insert(name, w);
  return w;
}

// Siblings added later are drawn above earlier ones, so the order of the add calls below is also
// the stacking order.
ZoomWindow::ZoomWindow(Program& program, const ListWindowServices& services, ZoomModel& model, QWidget* parent)
    : ListWindowBase(model.window, parent),
      program_(program),
      services_(services),
      model_(model),
      list_(nullptr),
      listModel_(nullptr) {
  dress(QStringLiteral("Zoom"), kSurface, audio::zoomgeom::kDesignClient);
  addCounts();
  addPlaylist();
  addChecks();
  addButtons();
  addPictures();
  addSliders();
  // The boxes over the list come last, so they are drawn on top.
  addBoxes();
  followModel();
}

void ZoomWindow::addCounts() {
  using namespace audio::zoomgeom;
  labelNvip_ = add<QLabel>(QStringLiteral("LabelNvip"), kLabelNvip);
  files_ = add<QLabel>(QStringLiteral("Files"), kFiles);
  for (QLabel* l : {labelNvip_, files_}) l->setProperty("bwCount", true);
}

// The list of files: a click plays the line, files dropped on it join it.
void ZoomWindow::addPlaylist() {
  // 437 x 172 is what zoomLayout gives for the design client (262 - 90), so the list is in place
  // before the first layout.
  list_ = add<skin::ListView>(QStringLiteral("ListFilesZoom"),
                              QRect(5, 35, audio::zoomgeom::kDesignClient.width() - 10, 172));
  // A selection the user makes reaches the model at once. The window's model
  // may go before the window does.
  listModel_ = ListBoxModel::show(list_, [&p = program_, m = &model_]() -> ListBox* {
    // The list is handed out only while the program's current playlist model is still the one this
    // window was built on; a newer model is never bound to this view.
    return p.windows.peek<ZoomModel>() == m ? &m->ListFilesZoom : nullptr;
  });
  // An item view gets drag events on its viewport, so drops are allowed on both; the viewport's
  // filter sends them to takeDrop.
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  list_->viewport()->installEventFilter(this);
  connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    run([&] {
      // The row goes into the model first, because ListFilesZoom_Click reads listIndex and returns
      // when it is out of range.
      model_.ListFilesZoom.listIndex = index.row();
      zoom::ListFilesZoom_Click(program_, services_);
    });
  });
  imageIcono_ = add<QLabel>(QStringLiteral("ImageIcono"), audio::zoomgeom::kImageIcono);
  imageIcono_->setPixmap(skin::picture(QStringLiteral("img-project")));
}

// Auto play and tooltips: the tick goes to the model, then the click to the playlist.
void ZoomWindow::addChecks() {
  using namespace audio::zoomgeom;
  checkAutoPlay_ = add<QCheckBox>(QStringLiteral("CheckAutoPlay"), kCheckAutoPlay);
  checkToolTips_ = add<QCheckBox>(QStringLiteral("CheckToolTips"), kCheckToolTips);
  // clicked comes only from the user, never from setChecked, so a tick written from the model does
  // not come back as another click.
  connect(checkAutoPlay_, &QCheckBox::clicked, this, [this](bool on) {
    run([&] {
      model_.CheckAutoPlay.checked = on;
      zoom::CheckAutoPlay_Click(program_);
    });
  });
  connect(checkToolTips_, &QCheckBox::clicked, this, [this](bool on) {
    run([&] {
      model_.CheckToolTips.checked = on;
      zoom::CheckToolTips_Click(program_);
    });
  });
}

// Clear the list, and show or hide the player.
void ZoomWindow::addButtons() {
  using namespace audio::zoomgeom;
  clearList_ = add<skin::Button>(QStringLiteral("ClearList"), kClearList);
  playerMaster_ = add<skin::Button>(QStringLiteral("PlayerMaster"), kPlayerMaster);
  // Both small buttons get the medium pictures scaled down to kClearList's 18 x 18, which is also
  // the size of PlayerMaster.
  const std::pair<skin::Button*, const char*> buttons[] = {{clearList_, "delete"}, {playerMaster_, "player"}};
  for (const auto& [b, icon] : buttons) {
    // The medium pictures, drawn at the small buttons' size.
    const skin::ButtonPictures pics = skin::buttonPictures(QLatin1String(icon), 'm');
    const auto fit = [](const QPixmap& p) {
      return p.scaled(kClearList.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    b->setPictures(fit(pics.normal), fit(pics.over), fit(pics.down), fit(pics.disabled));
    // The pictures' rounded corners show the window's own surface.
    const QColor surface = skin::fieldTone(0xFF000000u | kSurface).background;
    b->setButtonColor(skin::toOle(surface.red(), surface.green(), surface.blue()));
  }
  connect(clearList_, &skin::Button::Click, this, [this] { run([&] { zoom::ClearList_Click(program_); }); });
  connect(playerMaster_, &skin::Button::Click, this, [this] { run([&] { zoom::PlayerMaster_Click(program_); }); });
}

// Play, pause and information are pictures that take clicks (eventFilter);
// the sliders' pictures say what each one sets.
void ZoomWindow::addPictures() {
  using namespace audio::zoomgeom;
  play_ = add<QLabel>(QStringLiteral("Play"), kPlay);
  // Play and Pause share one place; Play_Click and Pause_Click keep exactly one of them visible.
  pause_ = add<QLabel>(QStringLiteral("Pause"), kPlay);
  play_->setPixmap(scaled("ind-play", kPlay.width()));
  pause_->setPixmap(scaled("ind-pause", kPlay.width()));
  info_ = add<QLabel>(QStringLiteral("Info"), kInfo);
  info_->setPixmap(scaled("img-info", kInfo.width()));
  volIcon_ = add<QLabel>(QStringLiteral("SliderVolIcon"), kSliderVolIcon);
  volIcon_->setPixmap(skin::picture(QStringLiteral("img-volume")));
  volIcon_->setToolTip(QString::fromUtf16(zoomtext::kTipSliderVol));
  timeIcon_ = add<QLabel>(QStringLiteral("SliderTimeIcon"), kSliderTimeIcon);
  timeIcon_->setPixmap(skin::picture(QStringLiteral("img-time")));
  timeIcon_->setToolTip(QString::fromUtf16(zoomtext::kTipSliderTime));
  // These labels take no clicks of their own; eventFilter treats a left-button release on them as
  // a click.
  for (QLabel* l : {play_, pause_, info_}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
}

void ZoomWindow::addSliders() {
  using namespace audio::zoomgeom;
  // QRect() is empty, so add leaves the slider at (0, 0); setupSlider gives it its size and move
  // places it.
  sliderVol_ = add<skin::Slider>(QStringLiteral("SliderVol"), QRect());
  setupSlider(sliderVol_, kSliderVol.width(), "slider-vol-track", "slider-vol-progress");
  sliderVol_->move(kSliderVol.topLeft());
  // Only the volume gets its maximum here; the time slider's range comes from the model in
  // refresh.
  sliderVol_->setMaximum(model_.SliderVol.max);
  sliderTime_ = add<skin::Slider>(QStringLiteral("SliderTime"), QRect());
  setupSlider(sliderTime_, kSliderTime.width(), "slider-time-track", "slider-time-progress");
  sliderTime_->move(kSliderTime.topLeft());
  // The value a slider reports is the user's: the model takes it even while
  // the thumb is held.
  connect(sliderVol_, &skin::Slider::Change, this, [this](int v) {
    // The value reaches the model before the procedure runs, so that whatever SliderVol_Change
    // does sees the user's value.
    if (alive()) model_.SliderVol.takeUserValue(v);
    run([&] { zoom::SliderVol_Change(program_, v); });
  });
  connect(sliderTime_, &skin::Slider::Change, this, [this](int v) {
    if (alive()) model_.SliderTime.takeUserValue(v);
    run([&] { zoom::SliderTime_Change(program_, v); });
  });
  // This seek is connected before the held handler below, so it runs first. SliderTime_MouseDown
  // seeks to duration / 200 * x: on a 180-second file, x = 100 goes to 90 seconds.
  connect(sliderTime_, &skin::Slider::MouseDown, this, [this](int, int, float x, float) {
    run([&] { zoom::SliderTime_MouseDown(program_, x); });
  });
  for (skin::Slider* s : {sliderVol_, sliderTime_}) {
    // Held while the thumb is: a press on the track holds nothing.
    connect(s, &skin::Slider::MouseDown, this, [this, s](int, int, float, float) {
      // thumbHeld tells a press on the thumb from a press on the track.
      if (alive()) (s == sliderVol_ ? model_.SliderVol : model_.SliderTime).held = s->thumbHeld();
    });
    connect(s, &skin::Slider::MouseUp, this, [this, s](int, int, float, float) {
      if (alive()) (s == sliderVol_ ? model_.SliderVol : model_.SliderTime).held = false;
    });
  }
}

// The help box and the file's information box, read-only; their clicks,
// drops and drags go through eventFilter.
void ZoomWindow::addBoxes() {
  using namespace audio::zoomgeom;
  textInfo_ = add<QTextEdit>(QStringLiteral("TextInfo"), kTextInfo);
  infoAudio_ = add<QTextEdit>(QStringLiteral("InfoAudio"), kInfoAudio);
  // Both boxes only display text: no wrapping, no scroll bars, no selection. Mouse events reach
  // the viewport, so the filter is installed there.
  for (QTextEdit* t : {textInfo_, infoAudio_}) {
    t->setReadOnly(true);
    t->setLineWrapMode(QTextEdit::NoWrap);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setTextInteractionFlags(Qt::NoTextInteraction);
    t->viewport()->installEventFilter(this);
  }
  // The help box says files can be dragged here: it takes them for the list.
  textInfo_->setAcceptDrops(true);
  textInfo_->viewport()->setAcceptDrops(true);
  // The cursors hint at what the filter does: the information box can be dragged, and the help box
  // hides on a click.
  infoAudio_->viewport()->setCursor(Qt::SizeAllCursor);
  textInfo_->viewport()->setCursor(Qt::PointingHandCursor);
}

// Compares by address, so a model that the program has replaced with a new one counts as gone.
bool ZoomWindow::alive() const { return program_.windows.peek<ZoomModel>() == &model_; }

void ZoomWindow::refresh() {
  // With the model gone, the widgets stay as they were.
  if (!alive()) return;
  const ZoomModel& m = model_;
  if (windowTitle() != m.caption) setWindowTitle(m.caption);
  listModel_->sync();
  // A field with no colour of its own shows the default that is given here, not a stored one.
  setFieldStyle(list_, audio::fieldStyleFor(m.ListFilesZoom.backColor.value_or(rgb(248, 248, 248))));

  audio::showSizedCaption(files_, m.Files);
  audio::showSizedCaption(labelNvip_, m.LabelNvip);
  const std::pair<QWidget*, const Control*> plain[] = {{play_, &m.Play}, {pause_, &m.Pause}, {info_, &m.Info},
                                                       {imageIcono_, &m.ImageIcono}, {clearList_, &m.ClearList},
                                                       {playerMaster_, &m.PlayerMaster}};
  for (const auto& [w, c] : plain) audio::applyVisibility(w, *c);

  audio::showCheck(checkAutoPlay_, m.CheckAutoPlay);
  audio::showCheck(checkToolTips_, m.CheckToolTips);

  audio::applyVisibility(textInfo_, m.TextInfo);
  setFieldStyle(textInfo_, audio::fieldStyleFor(m.TextInfo.backColor.value_or(rgb(255, 224, 192))));
  setBoxText(textInfo_, m.TextInfo.caption, true);
  audio::applyVisibility(infoAudio_, m.InfoAudio);
  setFieldStyle(infoAudio_, audio::fieldStyleFor(m.InfoAudio.backColor.value_or(rgb(255, 224, 192))));
  setBoxText(infoAudio_, m.InfoAudio.caption, false);
  // The box takes the place stored by a drag, or its design place, and the model's width. While a
  // drag is under way it is left alone, so a refresh cannot pull it back under the cursor.
  QRect box = m.InfoAudio.geometry.value_or(audio::zoomgeom::kInfoAudio);
  box.setWidth(m.InfoAudioWidth);
  if (infoAudio_->geometry() != box && !dragging_) infoAudio_->setGeometry(box);

  const std::pair<skin::Slider*, const SliderModel*> sliders[] = {{sliderVol_, &m.SliderVol},
                                                                  {sliderTime_, &m.SliderTime}};
  for (const auto& [w, s] : sliders) {
    // isVisibleTo(this) ignores whether the window itself is shown, so a hidden window does not
    // make every slider look hidden and get set again.
    if (w->isVisibleTo(this) != s->visible) w->setVisible(s->visible);
    if (w->maximum() != s->max) w->setMaximum(s->max);
    if (w->minimum() != s->min) w->setMinimum(s->min);
    if (w->value() != s->value) w->setValue(s->value);
  }
  sliderVol_->setToolTip(QString::fromUtf16(zoomtext::kTipSliderVol));
  sliderTime_->setToolTip(QString::fromUtf16(zoomtext::kTipSliderTime));

  followState();
}

// When minimized, the widgets keep their places and only the bookkeeping and the call to the
// procedures below run.
void ZoomWindow::layout(QSize client, bool minimized) {
  if (!alive()) return;
  if (!minimized) {
    const audio::ZoomLayout l = audio::zoomLayout(client);
    if (l.snapTo) {
      resize(*l.snapTo);  // lays out again once this size has settled
      return;
    }
    list_->setGeometry(l.ListFilesZoom);
    moveTop(play_, l.playTop);
    moveTop(pause_, l.playTop);
    moveTop(checkAutoPlay_, l.checkAutoPlayTop);
    moveTop(checkToolTips_, l.checkToolTipsTop);
    moveTop(sliderVol_, l.sliderVolTop);
    moveTop(sliderTime_, l.sliderTimeTop);
    // The slider pictures sit one pixel above their sliders, as in the design (213 against 214).
    moveTop(volIcon_, l.sliderVolTop - 1);
    moveTop(timeIcon_, l.sliderTimeTop - 1);
    moveTop(clearList_, l.clearListTop);
    moveTop(playerMaster_, l.playerMasterTop);
    moveTop(info_, l.infoTop);
  }
  // The first layout, as the window first shows, is no resize of the user's:
  // the help box stays for the user to read.
  const bool first = !laidOut_;
  // A window that first lays out while minimized falls to the last branch and keeps laidOutSize_
  // as it was.
  laidOut_ = true;
  if (first && !minimized) {
    laidOutSize_ = client;
    zoom::Form_LostFocus(program_);  // the player to the front, as every layout does
  } else if (!minimized && client == laidOutSize_) {
    zoom::Form_LostFocus(program_);
  } else {
    // Form_Resize hides the help box and sets the list's scroll extent, unless the window is
    // minimized.
    laidOutSize_ = minimized ? laidOutSize_ : client;
    zoom::Form_Resize(program_, minimized);
  }
  // Runs in every case, so the widgets also show what the procedures above changed.
  refresh();
}

bool ZoomWindow::event(QEvent* event) {
  // Losing activation brings the player window to the front, as Form_LostFocus does.
  if (event->type() == QEvent::WindowDeactivate && alive()) run([&] { zoom::Form_LostFocus(program_); });
  return ListWindowBase::event(event);
}

bool ZoomWindow::eventFilter(QObject* watched, QEvent* event) {
  // Once the model is gone, every event gets its default handling.
  if (!alive()) return false;
  // The playlist: files dropped from the file manager, on the list or on the
  // help box that lies over it and invites the drop; a right button stops.
  const bool onList = watched == list_->viewport();
  // Drops are checked first, so a drag over the list never reaches the right-button check.
  if ((onList || watched == textInfo_->viewport()) && takeDrop(event)) return true;
  // Any other list event is left to the view, so a left click still selects and then arrives as
  // clicked.
  if (onList) return rightPressStops(event);
  // Picture clicks act on the left button's release.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      clickPicture(watched))
    return true;
  if (watched == infoAudio_->viewport()) return dragOrHideInformation(event);
  return false;
}

bool ZoomWindow::takeDrop(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDropEvent*>(event);
      // Anything that carries URLs is accepted as a copy; checking for audio is left to
      // droppedAudioPaths. Other data is ignored and the cursor shows the refusal.
      if (e->mimeData()->hasUrls()) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
      } else {
        e->ignore();
      }
      // Returning true keeps the view from also handling the drag.
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      // The URLs are copied out of the event before the procedure runs.
      const QList<QUrl> urls = e->mimeData()->urls();
      e->setDropAction(Qt::CopyAction);
      e->accept();
      run([&] { zoom::ListFilesZoom_OLEDragDrop(program_, urls); });
      return true;
    }
    default:
      return false;
  }
}

bool ZoomWindow::rightPressStops(QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
    return false;
  // 2 is the button number that ListFilesZoom_MouseDown treats as the right button.
  run([&] { zoom::ListFilesZoom_MouseDown(program_, 2); });
  return true;  // the right button does not select
}

// A click on the help box's viewport hides the help box; a watched object not listed here is not
// consumed.
bool ZoomWindow::clickPicture(QObject* watched) {
  if (watched == play_) run([&] { zoom::Play_Click(program_); });
  else if (watched == pause_) run([&] { zoom::Pause_Click(program_); });
  else if (watched == info_) run([&] { zoom::Info_Click(program_); });
  else if (watched == textInfo_->viewport()) run([&] { zoom::TextInfo_Click(program_); });
  else return false;
  return true;
}

// The information box: a click hides it, a press and move drags it inside the
// window, where the model keeps it.
bool ZoomWindow::dragOrHideInformation(QEvent* event) {
  const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                     event->type() == QEvent::MouseButtonRelease;
  // Only press, move and release are handled here; anything else gets its default handling.
  if (!mouse) return false;
  auto* e = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (e->button() != Qt::LeftButton) return false;
      // Global coordinates are used because the box moves under the cursor and its local
      // coordinates would move with it.
      dragStart_ = e->globalPosition().toPoint();
      dragOrigin_ = infoAudio_->pos();
      dragging_ = false;
      return true;
    case QEvent::MouseMove: {
      if (!(e->buttons() & Qt::LeftButton)) return false;
      const QPoint delta = e->globalPosition().toPoint() - dragStart_;
      // A move of less than 3 pixels (Manhattan length) is still a click; it is consumed so that
      // the box does not react to it.
      if (!dragging_ && delta.manhattanLength() < 3) return true;
      dragging_ = true;
      QPoint to = dragOrigin_ + delta;
      // std::max(0, ...) keeps the upper bound from falling below 0 when the box is wider or
      // taller than the window, since std::clamp needs lo not above hi.
      to.setX(std::clamp(to.x(), 0, std::max(0, width() - infoAudio_->width())));
      to.setY(std::clamp(to.y(), 0, std::max(0, height() - infoAudio_->height())));
      infoAudio_->move(to);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (e->button() != Qt::LeftButton) return false;
      if (dragging_) {
        dragging_ = false;
        // The new place is stored in the model, so refresh keeps the box where it was dropped.
        model_.InfoAudio.geometry = infoAudio_->geometry();
      } else {
        // A release without a drag is a click, and a click hides the box.
        run([&] { zoom::InfoAudio_Click(program_); });
      }
      return true;
    default:
      return false;
  }
}

}  // namespace bw
