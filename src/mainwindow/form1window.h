#pragma once
// The main window: shows the model of the main window and turns user actions
// into calls on the program. It holds no state of its own.
#include "mainwindow/model/program.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;

namespace bw {

class Form1Window : public QWidget {
  Q_OBJECT
 public:
  explicit Form1Window(Program& program, QWidget* parent = nullptr);

  // Copies the model into the widgets (also run every few milliseconds).
  void refresh();

  // Widgets by the name of the control they show, for tests and layout checks.
  QWidget* control(const QString& name) const { return widgets_.value(name); }

 signals:
  void exitRequested();
  // A button or link label of the window was clicked (by its control name).
  void controlClicked(const QString& name);

 private:
  struct Binding {
    QWidget* widget;
    std::function<const Control&()> control;
  };
  struct ListBinding {
    QListWidget* widget;
    const ListBox* model;
    quint64 shownRevision = ~0ULL;
  };

  template <typename W>
  W* add(const QString& name, const QRect& geometry, std::function<const Control&()> control);
  QListWidget* addList(const QString& name, const QRect& geometry, const ListBox& model);
  QCheckBox* addCheck(const QString& name, const QRect& geometry, CheckBox& model);
  QAbstractButton* addButton(const QString& name, const QRect& geometry, const Control& model, const QString& text);
  void exit();

  Program& program_;
  std::vector<Binding> bindings_;
  std::vector<ListBinding> lists_;
  std::vector<std::pair<QCheckBox*, CheckBox*>> checks_;
  QHash<QString, QWidget*> widgets_;
  QProgressBar* progress_ = nullptr;
  QTimer refreshTimer_;
};

}  // namespace bw
