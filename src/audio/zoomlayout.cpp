/*
 * Computes, from a client size in pixels, whether a list window must first be resized to its
 * designed minimum and, if not, where its list and the controls below the list go.
 */
#include "zoomlayout.h"

namespace bw::audio {

namespace {
// Client pixels from whole-window twips (rounded up, so the snapped size
// itself is never below the threshold again).
int clientPixels(int windowTwips, int frameTwips) {
  const int twips = windowTwips - frameTwips;
  // Rounds up. For example, a 6200-twip minimum less the 120-twip frame is 6080 twips, so (6080 +
  // 14) / 15 = 406 pixels, and 406 * 15 + 120 = 6210 is not below 6200.
  return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel;
}
}  // namespace

std::optional<QSize> snappedClient(QSize client, int minWidthTwips, int minHeightTwips, int snapHeightTwips) {
  QSize to = client;
  // For the playlist, width * 15 + 120 < 6825 holds for widths up to 446, which snap to 447;
  // heights up to 252 fail 4300 and snap to (4440 - 510) / 15 = 262.
  if (client.width() * kTwipsPerPixel + kFrameWidthTwips < minWidthTwips)
    to.setWidth(clientPixels(minWidthTwips, kFrameWidthTwips));
  if (client.height() * kTwipsPerPixel + kFrameHeightTwips < minHeightTwips)
    to.setHeight(clientPixels(snapHeightTwips, kFrameHeightTwips));
  // An unchanged size means no resize, so a window already at or above its minimums is laid out at
  // once.
  if (to == client) return std::nullopt;
  return to;
}

ZoomLayout zoomLayout(QSize client) {
  ZoomLayout l;
  l.snapTo = snappedClient(client, zoomgeom::kMinWidthTwips, zoomgeom::kMinHeightTwips, zoomgeom::kSnapHeightTwips);
  // At the design size 447 x 262 the list is 437 x 172, so Play comes to 222 and the time slider
  // to 247.
  l.ListFilesZoom = QRect(5, 35, client.width() - 10, client.height() - 90);
  const int h = l.ListFilesZoom.height();
  l.playTop = h + 50;
  l.checkAutoPlayTop = h + 42;
  l.checkToolTipsTop = h + 60;
  l.sliderVolTop = h + 50;
  l.sliderTimeTop = h + 75;
  l.clearListTop = h + 45;
  l.playerMasterTop = h + 70;
  l.infoTop = h + 50;
  return l;
}

ListasZoomLayout listasZoomLayout(QSize client) {
  ListasZoomLayout l;
  l.snapTo = snappedClient(client, listaszoomgeom::kMinWidthTwips, listaszoomgeom::kMinHeightTwips,
                           listaszoomgeom::kSnapHeightTwips);
  // The list ends 20 pixels above the client's bottom (35 + height - 55), so the tooltip box at H
  // + 40 ends exactly at that bottom.
  l.ListZoom = QRect(5, 35, client.width() - 10, client.height() - 55);
  l.checkToolTipsTop = l.ListZoom.height() + 40;
  return l;
}

}  // namespace bw::audio
