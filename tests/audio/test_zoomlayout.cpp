// The layout rules of the playlist and of the zoomed list at a few sizes.
#include "audio/zoomlayout.h"

#include <gtest/gtest.h>

using namespace bw::audio;

namespace {

TEST(ZoomLayout, SnapsBelowTheMinimumAndPlacesTheControlsUnderTheList) {
  struct Case {
    QSize client;
    std::optional<QSize> snapTo;
    QRect list;
  };
  const Case cases[] = {
      // The design size: nothing snaps.
      {{447, 262}, std::nullopt, {5, 35, 437, 172}},
      {{800, 600}, std::nullopt, {5, 35, 790, 510}},
      // Narrower than 6825 twips for the whole window: exactly that wide.
      {{446, 400}, QSize(447, 400), {5, 35, 436, 310}},
      // Lower than 4300 twips: 4440 twips (higher than the threshold).
      {{600, 252}, QSize(600, 262), {5, 35, 590, 162}},
      {{600, 253}, std::nullopt, {5, 35, 590, 163}},
      {{100, 50}, QSize(447, 262), {5, 35, 90, -40}},
  };
  for (const Case& c : cases) {
    const ZoomLayout l = zoomLayout(c.client);
    EXPECT_EQ(l.snapTo, c.snapTo) << c.client.width() << "x" << c.client.height();
    EXPECT_EQ(l.ListFilesZoom, c.list) << c.client.width() << "x" << c.client.height();
    const int h = c.list.height();
    EXPECT_EQ(l.playTop, h + 50);
    EXPECT_EQ(l.checkAutoPlayTop, h + 42);
    EXPECT_EQ(l.checkToolTipsTop, h + 60);
    EXPECT_EQ(l.sliderVolTop, h + 50);
    EXPECT_EQ(l.sliderTimeTop, h + 75);
    EXPECT_EQ(l.clearListTop, h + 45);
    EXPECT_EQ(l.playerMasterTop, h + 70);
    EXPECT_EQ(l.infoTop, h + 50);
  }
}

TEST(ZoomLayout, ASnappedSizeIsStable) {
  for (QSize start : {QSize(1, 1), QSize(300, 200), QSize(446, 252)}) {
    const auto to = zoomLayout(start).snapTo;
    ASSERT_TRUE(to);
    EXPECT_FALSE(zoomLayout(*to).snapTo);
    const auto to2 = listasZoomLayout(start).snapTo;
    ASSERT_TRUE(to2);
    EXPECT_FALSE(listasZoomLayout(*to2).snapTo);
  }
}

TEST(ListasZoomLayout, ListMarginsAndTheTooltipBox) {
  struct Case {
    QSize client;
    std::optional<QSize> snapTo;
  };
  const Case cases[] = {
      {{430, 262}, std::nullopt},
      {{406, 253}, std::nullopt},
      {{405, 300}, QSize(406, 300)},  // below 6200 twips
      {{500, 252}, QSize(500, 262)},  // below 4300 twips: 4440
      {{1000, 700}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ListasZoomLayout l = listasZoomLayout(c.client);
    EXPECT_EQ(l.snapTo, c.snapTo) << c.client.width() << "x" << c.client.height();
    // 5 pixels left and right, 35 from the top, 20 above the bottom.
    EXPECT_EQ(l.ListZoom, QRect(5, 35, c.client.width() - 10, c.client.height() - 55));
    // The check box: the list's height plus 40, that is 15 above the bottom.
    EXPECT_EQ(l.checkToolTipsTop, c.client.height() - 15);
  }
}

// The tooltip box shows whole, its foot not cut by the client area's bottom,
// at the snapped height and above it.
TEST(ListasZoomLayout, TheTooltipBoxLiesInsideTheClientArea) {
  for (QSize client : {QSize(406, 262), QSize(430, 262), QSize(500, 263), QSize(1000, 700)}) {
    const ListasZoomLayout l = listasZoomLayout(client);
    ASSERT_FALSE(l.snapTo);
    const QRect box(listaszoomgeom::kCheckToolTips.left(), l.checkToolTipsTop, listaszoomgeom::kCheckToolTips.width(),
                    listaszoomgeom::kCheckToolTips.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(box)) << client.width() << "x" << client.height();
  }
}

}  // namespace
