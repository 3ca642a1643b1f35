#pragma once
// Where the controls of the two resizable list windows go for a client size:
// the playlist `Zoom` and the zoomed list `ListasZoom`. Pure functions over
// pixels of the client area; the windows run them once, queued after a
// resize.
//
// The windows' minimum sizes are kept as their designers gave them: in twips
// for the whole window (frame and title bar included). A framed window of the
// program has 8 pixels of frame across and 34 pixels of title bar and frame
// down; the client minimums below are those sizes less the frame.
#include <QRect>
#include <QSize>
#include <optional>

namespace bw::audio {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kFrameWidthTwips = 120;
inline constexpr int kFrameHeightTwips = 510;

// The client size the window must be given instead of `client`, or nullopt
// when it may stay. A window narrower than `minWidthTwips` becomes exactly
// that wide; one lower than `minHeightTwips` becomes `snapHeightTwips` high
// (higher than the threshold, as the designers had it).
std::optional<QSize> snappedClient(QSize client, int minWidthTwips, int minHeightTwips, int snapHeightTwips);

namespace zoomgeom {
// The playlist: client area 6705 x 3930 twips at design time.
inline constexpr QSize kDesignClient{447, 262};
inline constexpr int kMinWidthTwips = 6825;
inline constexpr int kMinHeightTwips = 4300;
inline constexpr int kSnapHeightTwips = 4440;

// Fixed places (pixels). Their tops are set by the layout; these are the
// design places for a list 160 pixels high.
inline constexpr QRect kFiles{10, 20, 0, 0};       // sizes itself to its text
inline constexpr QRect kLabelNvip{10, 5, 0, 0};
inline constexpr QRect kTextInfo{34, 57, 389, 110};
inline constexpr QRect kInfoAudio{79, 13, 198, 75};
inline constexpr QRect kImageIcono{410, 2, 32, 32};
inline constexpr QRect kCheckAutoPlay{8, 202, 104, 17};
inline constexpr QRect kCheckToolTips{8, 220, 104, 17};
// The two small buttons end above the window's bottom edge.
inline constexpr QRect kClearList{120, 205, 18, 18};
inline constexpr QRect kPlayerMaster{120, 230, 18, 18};
inline constexpr QRect kPlay{195, 210, 22, 22};  // Play and Pause
// The sliders start at one left, each after its picture (volume, time).
inline constexpr QRect kSliderVol{236, 214, 100, 11};
inline constexpr QRect kSliderTime{236, 235, 200, 11};
inline constexpr QRect kSliderVolIcon{221, 213, 12, 12};
inline constexpr QRect kSliderTimeIcon{221, 234, 12, 12};
inline constexpr QRect kInfo{414, 210, 24, 24};  // clear of the time slider below it
}  // namespace zoomgeom

struct ZoomLayout {
  std::optional<QSize> snapTo;  // the window must be resized first
  QRect ListFilesZoom;
  int playTop = 0;  // Play and Pause
  int checkAutoPlayTop = 0;
  int checkToolTipsTop = 0;
  int sliderVolTop = 0;
  int sliderTimeTop = 0;
  int clearListTop = 0;
  int playerMasterTop = 0;
  int infoTop = 0;
};
// The playlist laid out in a client area: the list from (5, 35) to 5 pixels
// from the sides and 55 from the bottom; with H its height, the controls
// below at H + 50 (play, volume, information), H + 42 (auto play), H + 60
// (tooltips), H + 75 (time), H + 45 (clear) and H + 70 (player switch).
ZoomLayout zoomLayout(QSize client);

namespace listaszoomgeom {
// The zoomed list: client area 6450 x 3735 twips at design time.
inline constexpr QSize kDesignClient{430, 249};
inline constexpr int kMinWidthTwips = 6200;
inline constexpr int kMinHeightTwips = 4300;
inline constexpr int kSnapHeightTwips = 4440;

inline constexpr QRect kLabelUp{12, 5, 0, 0};
inline constexpr QRect kLabelDwn{12, 20, 0, 0};
inline constexpr QRect kImageIcono{393, 2, 32, 32};
// 15 high, not the playlist's 17: its top is 15 pixels above the client
// area's bottom, and the box shows whole.
inline constexpr QRect kCheckToolTips{11, 230, 104, 15};
}  // namespace listaszoomgeom

struct ListasZoomLayout {
  std::optional<QSize> snapTo;
  QRect ListZoom;  // (5, 35), 5 pixels from the sides, 20 from the bottom
  int checkToolTipsTop = 0;  // the list's height + 40
};
ListasZoomLayout listasZoomLayout(QSize client);

}  // namespace bw::audio
