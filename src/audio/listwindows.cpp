/*
 * Keeps at most one ZoomWindow and one ListasZoomWindow, each matching the model of its kind that
 * the window registry holds; follow() runs at start and every 40 ms. A view whose model is gone or
 * replaced is hidden and deleted later. A loaded model without a view gets a new one, whose close
 * unloads the model and runs follow() again.
 */
#include "listwindows.h"

#include "audio/listaszoomwindow.h"
#include "audio/zoomwindow.h"
#include "model/listaszoommodel.h"
#include "model/zoommodel.h"

namespace bw {

ListWindows::ListWindows(Program& program, ListWindowServices services)
    : program_(program), services_(std::move(services)) {
  installListWindows(program_);
  connect(&timer_, &QTimer::timeout, this, &ListWindows::follow);
  timer_.start(40);
  follow();
}

ListWindows::~ListWindows() {
  // QPointer gives null for a view already deleted, so deleting its data is then a no-op.
  delete zoom_.data();
  delete listas_.data();
}

void ListWindows::follow() {
  ZoomModel* z = program_.windows.peek<ZoomModel>();
  if (zoom_ && (!z || &zoom_->model() != z)) {
    zoom_->hide();
    zoom_->deleteLater();
    zoom_ = nullptr;
  }
  if (z && !zoom_) {
    zoom_ = new ZoomWindow(program_, services_, *z);
    connect(zoom_, &audio::ListWindowBase::closed, this, [this] {
      program_.windows.unload<ZoomModel>();
      follow();
    });
  }
  ListasZoomModel* l = program_.windows.peek<ListasZoomModel>();
  if (listas_ && (!l || &listas_->model() != l)) {
    listas_->hide();
    listas_->deleteLater();
    listas_ = nullptr;
  }
  if (l && !listas_) {
    listas_ = new ListasZoomWindow(program_, services_, *l);
    connect(listas_, &audio::ListWindowBase::closed, this, [this] {
      program_.windows.unload<ListasZoomModel>();
      follow();
    });
  }
}

}  // namespace bw
