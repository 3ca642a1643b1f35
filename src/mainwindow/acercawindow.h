#pragma once
// The About window: credits and the forum link on its skin, kept above the
// other windows and dragged by its background.
#include "model/acercamodel.h"
#include "model/program.h"
#include "skin/shaping.h"

#include <map>

class QLabel;

namespace bw {
namespace skin { class Button; }

class AcercaWindow : public skin::SkinnedWindow {
  Q_OBJECT
 public:
  explicit AcercaWindow(Program& program, QWidget* parent = nullptr);
  void refresh(const AcercaModel& model);

  // The window's widgets, for tests, which point at and click them as a user would.
  QLabel* link() const { return link_; }
  QLabel* label(int index) const { return labels_.at(index); }
  skin::Button* closeButton() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void changed();

  Program& program_;
  QLabel* link_ = nullptr;
  std::map<int, QLabel*> labels_;
  skin::Button* close_ = nullptr;
};

}  // namespace bw
