#pragma once
// The windows of the drive chooser `UnidadesBuscar` and of the path chooser
// `ElegirRuta`. They show their models and turn clicks into the program's
// procedures; they hold no state of their own.
#include "model/program.h"
#include "skin/follow.h"

#include <QTimer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;

namespace bw {
class ListBoxModel;
namespace skin { class ListView; }

class UnidadesBuscarWindow : public QWidget {
  Q_OBJECT
 public:
  explicit UnidadesBuscarWindow(Program& program, QWidget* parent = nullptr);
  void refresh();
  QCheckBox* box(int index) const { return index >= 0 && std::size_t(index) < boxes_.size() ? boxes_[std::size_t(index)] : nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  QLabel* heading_;
  QLabel* advice_;
  std::vector<QCheckBox*> boxes_;
  skin::WindowFollower follower_;
  QTimer refreshTimer_;
};

class ElegirRutaWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ElegirRutaWindow(Program& program, QWidget* parent = nullptr);
  skin::ListView* list() const { return list_; }
  void refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  skin::ListView* list_;
  ListBoxModel* listModel_;
  QTimer refreshTimer_;
};

// Installs the path chooser's window: it appears when a search fills the
// chooser and goes when the search is over.
void instalarElegirRuta(Program& program);

// One dark style for the two small windows.
QString chooserStyle();

}  // namespace bw
