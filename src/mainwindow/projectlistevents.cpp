/*
 * Routes the project list's mouse and drag events to the controller's callbacks. The constructor
 * filters both the list and its viewport, and addDropTarget filters other widgets the same way.
 * Drags are taken as copies, and a drop passes its local paths, or nullopt, to `dropped`. A left
 * click or double click on a row stores that row in the model's listIndex and then calls
 * `clicked`.
 */
#include "projectlistevents.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <utility>

namespace bw {

// The filter is parented to the list, so it is deleted with it.
ProjectListEvents::ProjectListEvents(Program& program, QAbstractItemView* list,
                                     std::function<void(const QString&)> clicked,
                                     std::function<void(const std::optional<QStringList>&)> dropped)
    : QObject(list), program_(program), list_(list), clicked_(std::move(clicked)), dropped_(std::move(dropped)) {
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  // Mouse and drop events go to the viewport, so the filter has to sit there as well as on the
  // view.
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
}

void ProjectListEvents::addDropTarget(QWidget* widget) {
  if (!widget) return;
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->setAcceptDrops(true);
    area->viewport()->installEventFilter(this);
  }
}

std::optional<QStringList> ProjectListEvents::rutasSoltadas(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  QStringList out;
  for (const QUrl& url : data->urls()) {
    // One URL that is not a local file rejects the whole drop: a file dropped together with an
    // http link gives nullopt, not the one file.
    if (!url.isLocalFile() || url.scheme() != QStringLiteral("file")) return std::nullopt;
    out.append(url.toLocalFile());
  }
  if (out.isEmpty()) return std::nullopt;
  return out;
}

bool ProjectListEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDropEvent*>(event);
      // Any drop is taken: what is not a list of files resets the window.
      e->setDropAction(Qt::CopyAction);
      e->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      e->setDropAction(Qt::CopyAction);
      e->accept();
      const auto items = rutasSoltadas(e->mimeData());
      dropped_(items);
      return true;
    }
    case QEvent::MouseButtonPress:
      // A press starts a new click, so a flag left over from an earlier double click cannot
      // swallow this click's release.
      if (watched == list_->viewport()) afterDoubleClick_ = false;
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      if (watched != list_->viewport()) break;
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      // The release that ends a double click is no click of its own: its
      // first click has run already, and the double click after it.
      if (event->type() == QEvent::MouseButtonRelease && std::exchange(afterDoubleClick_, false)) break;
      if (event->type() == QEvent::MouseButtonDblClick) afterDoubleClick_ = true;
      const QModelIndex index = list_->indexAt(e->position().toPoint());
      if (!index.isValid()) break;
      // The row is stored before the callback runs, so the controller reads the clicked row from
      // the model.
      program_.form1.ListProyectos.listIndex = index.row();
      clicked_(event->type() == QEvent::MouseButtonDblClick ? QStringLiteral("ListProyectos.DblClick")
                                                            : QStringLiteral("ListProyectos"));
      break;
    }
    default:
      break;
  }
  // Clicks fall through to the view, so it still selects the row itself.
  return QObject::eventFilter(watched, event);
}

}  // namespace bw
