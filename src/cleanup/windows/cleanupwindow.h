#pragma once
// The base of the five clean-up windows: a shaped window on its skin whose
// widgets show the window's model. Widgets hold no state: each refresh copies
// the model into them, and what the user does goes to the window's
// procedures at once.
#include "model/program.h"
#include "skin/shaping.h"

#include <QTimer>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QTextEdit;
class QLineEdit;
class QProgressBar;

namespace bw {
namespace skin { class Button; }

namespace cleanup {

class CleanupWindow : public skin::SkinnedWindow {
  Q_OBJECT
 public:
  CleanupWindow(Program& program, const QString& name, const QString& skinName, quint32 key, const QString& caption,
                bool inTaskbar);

  // Copies the model into the widgets. False when the model is gone.
  virtual bool refresh() = 0;
  // A widget by the name of the control it shows (tests, screenshots).
  QWidget* control(const QString& name) const;

 signals:
  void controlClicked(const QString& name);

 protected:
  using ControlRef = std::function<const Control*()>;
  QLabel* label(const QString& name, const QRect& r, ControlRef c, bool wrap = false);
  QLabel* image(const QString& name, const QRect& r, const char* picture, ControlRef c, std::function<void()> click);
  skin::Button* button(const QString& name, const QRect& r, const char* icon, char size, ControlRef c,
                       std::function<void()> click);
  QCheckBox* check(const QString& name, const QRect& r, std::function<const CheckBox*()> c,
                   std::function<void(bool)> click);
  QTextEdit* textBox(const QString& name, const QRect& r, ControlRef c, std::function<void()> click);
  // The widget's place comes from the model when `place` answers one.
  void placeBy(QWidget* widget, std::function<std::optional<QRect>()> place);
  void applyAll();
  bool eventFilter(QObject* watched, QEvent* event) override;

  Program& program_;

 private:
  struct Binding {
    QWidget* widget;
    ControlRef control;
    QRect design;
    std::function<std::optional<QRect>()> place;
  };
  std::vector<Binding> bindings_;
  std::vector<std::pair<QCheckBox*, std::function<const CheckBox*()>>> checks_;
  QHash<QObject*, std::function<void()>> clicks_;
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

// Applies the model's colour through the look's palette.
QString paletteStyle(const std::optional<Rgb>& color);

}  // namespace cleanup
}  // namespace bw
