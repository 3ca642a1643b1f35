/*
 * Builds the zoomed-list window's widgets over a ListasZoomModel and keeps the two in step in both
 * directions. A click, double click, right press or tick change first writes the row or the tick
 * into the model. It then calls the matching listaszoom procedure through run(), which refreshes
 * the view afterwards. refresh() copies the captions, the visibility, the list and the window
 * state back from the model, and followModel() also drives it every 40 ms. Each entry point first
 * checks alive(), so a view whose model has been unloaded or replaced does nothing.
 */
#include "listaszoomwindow.h"

#include "audio/zoomlayout.h"
#include "model/listaszoommodel.h"
#include "model/listboxmodel.h"
#include "skin/art.h"
#include "skin/listview.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace bw {

ListasZoomWindow::ListasZoomWindow(Program& program, const ListWindowServices& services, ListasZoomModel& model,
                                   QWidget* parent)
    : ListWindowBase(model.window, parent),
      program_(program),
      services_(services),
      model_(model),
      list_(nullptr),
      listModel_(nullptr) {
  using namespace audio::listaszoomgeom;
  dress(QStringLiteral("ListasZoom"), rgb(238, 238, 238), kDesignClient);

  // Names, places and registers a widget in widgets_, so control(name) finds it by the same object
  // name; the widget is returned with its own type.
  auto add = [this](auto* w, const QString& name, QPoint at) {
    w->setObjectName(name);
    w->move(at);
    widgets_.insert(name, w);
    return w;
  };
  labelUp_ = add(new QLabel(this), QStringLiteral("LabelUp"), kLabelUp.topLeft());
  labelDwn_ = add(new QLabel(this), QStringLiteral("LabelDwn"), kLabelDwn.topLeft());
  // The property matches the QLabel[bwCount="true"] rule of listWindowStyle(), which colours both
  // count labels.
  for (QLabel* l : {labelUp_, labelDwn_}) l->setProperty("bwCount", true);
  imageIcono_ = add(new QLabel(this), QStringLiteral("ImageIcono"), kImageIcono.topLeft());
  imageIcono_->setPixmap(skin::picture(QStringLiteral("img-project")));
  imageIcono_->resize(kImageIcono.size());

  list_ = add(new skin::ListView(this), QStringLiteral("ListZoom"), QPoint(5, 35));
  // A selection the user makes reaches the model at once. The window's model
  // may go before the window does.
  listModel_ = ListBoxModel::show(list_, [&p = program_, m = &model_]() -> ListBox* {
    // Compares addresses: once the registry holds no ListasZoomModel, or a different one, the list
    // gets null instead of the list box of a model that is gone.
    return p.windows.peek<ListasZoomModel>() == m ? &m->ListZoom : nullptr;
  });
  // The list starts 35 pixels down, keeps a 5-pixel margin on each side and leaves 20 pixels below
  // it in the design client; layout() resizes it later.
  list_->resize(kDesignClient.width() - 10, kDesignClient.height() - 55);
  list_->setStyleSheet(audio::fieldStyleFor(rgb(248, 248, 248)));
  list_->viewport()->installEventFilter(this);
  connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    run([&] {
      // The row is stored before the procedure runs, so the procedure sees the clicked line as the
      // selection.
      model_.ListZoom.listIndex = index.row();
      listaszoom::ListZoom_Click(program_);
    });
  });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    run([&] {
      model_.ListZoom.listIndex = index.row();
      listaszoom::ListZoom_DblClick(program_, services_);
    });
  });

  checkToolTips_ = add(new QCheckBox(this), QStringLiteral("CheckToolTips"), kCheckToolTips.topLeft());
  checkToolTips_->resize(kCheckToolTips.size());
  connect(checkToolTips_, &QCheckBox::clicked, this, [this](bool on) {
    run([&] {
      model_.CheckToolTips.checked = on;
      listaszoom::CheckToolTips_Click(program_);
    });
  });

  // Runs last, once every widget exists, because its first refresh() touches all of them.
  followModel();
}

bool ListasZoomWindow::alive() const { return program_.windows.peek<ListasZoomModel>() == &model_; }

void ListasZoomWindow::refresh() {
  if (!alive()) return;
  const ListasZoomModel& m = model_;
  if (windowTitle() != m.caption) setWindowTitle(m.caption);
  listModel_->sync();
  audio::showSizedCaption(labelUp_, m.LabelUp);
  audio::showSizedCaption(labelDwn_, m.LabelDwn);
  audio::applyVisibility(imageIcono_, m.ImageIcono);
  audio::showCheck(checkToolTips_, m.CheckToolTips);
  followState();
}

void ListasZoomWindow::layout(QSize client, bool minimized) {
  if (!alive()) return;
  if (!minimized) {
    const audio::ListasZoomLayout l = audio::listasZoomLayout(client);
    // When the layout asks for another window size, the window is resized instead. That resize
    // schedules another layout() at the snapped size, so this pass lays nothing out.
    if (l.snapTo) {
      resize(*l.snapTo);
      return;
    }
    list_->setGeometry(l.ListZoom);
    checkToolTips_->move(checkToolTips_->x(), l.checkToolTipsTop);
  }
  // Form_Resize runs even while the window is minimised, when no geometry is changed.
  listaszoom::Form_Resize(program_, minimized);
  refresh();
}

bool ListasZoomWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress && alive()) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      run([&] { listaszoom::ListZoom_MouseDown(program_, 2); });
      // Consumes the press, so the list view neither selects nor takes focus on a right click;
      // only the procedure, given 2 for the right button, reacts.
      return true;
    }
  }
  return false;
}

}  // namespace bw
