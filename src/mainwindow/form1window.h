#pragma once
// The main window: drawn from its skin, it shows the model of the main window
// and turns user actions into calls on the program. It holds no state of its own.
#include "model/program.h"
#include "skin/shaping.h"

#include <QHash>
#include <QTimer>
#include <functional>
#include <vector>

class QCheckBox;
class QListWidget;
class QProgressBar;

namespace bw {
namespace skin { class Button; }

class Form1Window : public skin::SkinnedWindow {
  Q_OBJECT
 public:
  explicit Form1Window(Program& program, QWidget* parent = nullptr);

  // Copies the model into the widgets (also run every few milliseconds).
  void refresh();

  // Widgets by the name of the control they show, for tests and layout checks.
  // Lists are QListWidget, buttons skin::Button, check boxes QCheckBox.
  QWidget* control(const QString& name) const { return widgets_.value(name); }

 signals:
  void exitRequested();
  // A button, link label, image, header label or text box of the window was
  // clicked (by its control name, e.g. "AbrirFichero", "LabelCount(1)").
  void controlClicked(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Binding {
    QWidget* widget;
    std::function<const Control&()> control;
  };
  struct ListBinding {
    QListWidget* widget;
    const ListBox* model;
    quint64 shownRevision = ~0ULL;
    quint64 shownRewrite = ~0ULL;
  };

  template <typename W>
  W* add(const QString& name, const QRect& geometry, std::function<const Control&()> control);
  QListWidget* addList(const QString& name, const QRect& geometry, const ListBox& model);
  QCheckBox* addCheck(const QString& name, const QRect& geometry, CheckBox& model);
  skin::Button* addButton(const QString& name, const QRect& geometry, const Control& model, const char* icon,
                          char size);
  QWidget* addClickable(QWidget* widget);
  void exit();

  Program& program_;
  std::vector<Binding> bindings_;
  std::vector<ListBinding> lists_;
  std::vector<std::pair<QCheckBox*, CheckBox*>> checks_;
  QHash<QString, QWidget*> widgets_;
  QHash<QObject*, QString> clickables_;  // widget (or its viewport) -> control name
  QProgressBar* progress_ = nullptr;
  QTimer refreshTimer_;
};

}  // namespace bw
