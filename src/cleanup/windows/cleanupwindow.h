#pragma once
// The base of the five clean-up windows: a skinned window whose widgets show
// the window's model, with the program the window's procedures act on.
#include "model/program.h"
#include "skin/modelwindow.h"

#include <QTimer>
#include <vector>


namespace bw {

namespace cleanup {

class CleanupWindow : public skin::ModelWindow {
  Q_OBJECT
 public:
  CleanupWindow(Program& program, const QString& name, const QString& skinName, quint32 key, const QString& caption,
                bool inTaskbar);

 protected:
  Program& program_;
};

// Shows and hides the clean-up windows as their models say, creating a
// window when its model is loaded and shown and deleting it when its model is
// unloaded.
class CleanupWindows : public QObject {
  Q_OBJECT
 public:
  explicit CleanupWindows(Program& program, QWidget* mainWindow = nullptr);
  ~CleanupWindows() override;
  void sync();
  // The window of a model, when it exists.
  CleanupWindow* window(const QString& name) const;

 private:
  struct Slot;
  Program& program_;
  QWidget* main_;
  std::vector<std::unique_ptr<Slot>> slots_;
  QTimer timer_;
  bool raisedModal_ = false;
};

}  // namespace cleanup
}  // namespace bw
