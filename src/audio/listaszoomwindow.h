#pragma once
// The zoomed list `ListasZoom`: a framed, resizable, topmost window over the
// zoomed list's model. A left click plays, a right click stops, a double
// click decodes; the window holds no state of its own.
#include "audio/listaszoom.h"
#include "audio/listwindowview.h"

#include <QHash>

class QCheckBox;
class QLabel;

namespace bw {
class ListBoxModel;
struct ListasZoomModel;
namespace skin { class ListView; }

class ListasZoomWindow : public audio::ListWindowBase {
  Q_OBJECT
 public:
  ListasZoomWindow(Program& program, const ListWindowServices& services, ListasZoomModel& model,
                   QWidget* parent = nullptr);

  const ListasZoomModel& model() const { return model_; }
  void refresh() override;
  QWidget* control(const QString& name) const { return widgets_.value(name); }

 protected:
  void layout(QSize client, bool minimized) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool alive() const override;

  Program& program_;
  const ListWindowServices& services_;
  ListasZoomModel& model_;
  QHash<QString, QWidget*> widgets_;
  skin::ListView* list_;
  ListBoxModel* listModel_;
  QLabel *labelUp_, *labelDwn_, *imageIcono_;
  QCheckBox* checkToolTips_;
};

}  // namespace bw
