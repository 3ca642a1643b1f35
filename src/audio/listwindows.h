#pragma once
// The views of the playlist and of the zoomed list follow their models in
// the window registry: a view is made when its window loads and goes when it
// is unloaded; closing a view ends its window.
#include "audio/listaszoomwindow.h"
#include "audio/zoom.h"
#include "audio/zoomwindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace bw {

class ListWindows : public QObject {
  Q_OBJECT
 public:
  ListWindows(Program& program, ListWindowServices services);
  ~ListWindows() override;

  // Makes or drops views now (also run every few milliseconds).
  void follow();

  // The views now shown, or null; for tests, which click them as a user would.
  ZoomWindow* zoomWindow() const { return zoom_; }
  ListasZoomWindow* listasZoomWindow() const { return listas_; }

 private:
  Program& program_;
  ListWindowServices services_;
  QPointer<ZoomWindow> zoom_;
  QPointer<ListasZoomWindow> listas_;
  QTimer timer_;
};

}  // namespace bw
