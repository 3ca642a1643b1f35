/*
 * Declares five clean-up windows, each a final CleanupWindow built from the Program and overriding
 * refresh(), which returns a bool. Each window reaches its own model type through a private
 * model() accessor. ParaBorrarWindow is the largest: it builds its list, options and buttons,
 * meter and notices in separate steps, and it also takes key presses and filters events. The other
 * four each keep a single widget or list model.
 */
#pragma once
// The five clean-up windows.
#include "cleanup/windows/cleanupwindow.h"

class QLineEdit;
class QProgressBar;

namespace bw {
class ListBoxModel;
namespace skin { class ListView; }
struct ParaBorrarModel;
struct BacUpModel;
struct CarpetaBackModel;
struct RecuperarModel;
struct PerdidosModel;

namespace cleanup {

class ParaBorrarWindow final : public CleanupWindow {
  Q_OBJECT
 public:
  explicit ParaBorrarWindow(Program& program);
  bool refresh() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void addList();
  void addOptionsAndButtons();
  void addMeter();
  void addNotices();
  ParaBorrarModel* model() const;
  // The list widget that ParaBorrarWindow builds in addList().
  skin::ListView* list_;
  // The list model that feeds list_.
  ListBoxModel* listModel_;
};

class BacUpWindow final : public CleanupWindow {
  Q_OBJECT
 public:
  explicit BacUpWindow(Program& program);
  bool refresh() override;

 private:
  BacUpModel* model() const;
  // The progress bar that BacUpWindow shows.
  QProgressBar* bar_;
};

class CarpetaBackWindow final : public CleanupWindow {
  Q_OBJECT
 public:
  explicit CarpetaBackWindow(Program& program);
  bool refresh() override;

 private:
  CarpetaBackModel* model() const;
  QLineEdit* name_;
};

class RecuperarWindow final : public CleanupWindow {
  Q_OBJECT
 public:
  explicit RecuperarWindow(Program& program);
  bool refresh() override;

 private:
  RecuperarModel* model() const;
  ListBoxModel* listModel_;
};

class PerdidosWindow final : public CleanupWindow {
  Q_OBJECT
 public:
  explicit PerdidosWindow(Program& program);
  bool refresh() override;

 private:
  PerdidosModel* model() const;
  ListBoxModel* listModel_;
};

}  // namespace cleanup
}  // namespace bw
