#pragma once
// The icon-registration window: an ordinary bordered window showing the icons
// that will be set, the import button and the result.
#include "model/program.h"
#include "model/toolsmodel.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;

namespace bw {
namespace skin { class Button; }

class ToolsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ToolsWindow(Program& program, QWidget* parent = nullptr);
  void refresh(const ToolsModel& model);

  // The two buttons, for tests, which click them as a user would.
  skin::Button* acceptButton() const { return aceptar_; }
  skin::Button* exitButton() const { return salida_; }
  QLabel* result() const { return label2_; }

 signals:
  void moved();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  QLabel* label1_ = nullptr;
  std::array<QGroupBox*, 3> frames_{};
  QLabel* label2_ = nullptr;
  skin::Button* aceptar_ = nullptr;
  skin::Button* salida_ = nullptr;
};

}  // namespace bw
