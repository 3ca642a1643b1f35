#pragma once
// The project list's own events on the main window: a click, a double click
// and a drop of files or folders from the file manager. Each goes to the
// controller, which runs the program's procedure for it.
#include "model/program.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QMimeData;
class QWidget;

namespace bw {

class ProjectListEvents : public QObject {
  Q_OBJECT
 public:
  // `clicked` gets "ListProyectos" for a click and "ListProyectos.DblClick"
  // for a double click; `dropped` the dropped items.
  ProjectListEvents(Program& program, QAbstractItemView* list, std::function<void(const QString&)> clicked,
                    std::function<void(const std::optional<QStringList>&)> dropped);

  // The host paths of dropped data: every URL must be a local file (file://);
  // anything else is not a list of files (nullopt).
  static std::optional<QStringList> rutasSoltadas(const QMimeData* data);
  // Another widget over the list (the drag-and-drop help box) takes drops too.
  void addDropTarget(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Program& program_;
  QAbstractItemView* list_;
  std::function<void(const QString&)> clicked_;
  std::function<void(const std::optional<QStringList>&)> dropped_;
  bool afterDoubleClick_ = false;  // the next release ends a double click
};

}  // namespace bw
