// The palette table: every colour the windows were designed with is drawn as
// a dark tone with the same meaning and readable text.
#include "skin/tones.h"

#include <QColor>
#include <gtest/gtest.h>

namespace bw {
namespace {

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

// Accepts a hue range that may wrap past 360: with from 345 and to 15, hues 350 and 5 pass while
// 180 fails; with from 20 and to 50 it is a plain inclusive range.
bool hueIn(const QColor& c, int from, int to) {
  const int h = c.hslHue();
  return from <= to ? (h >= from && h <= to) : (h >= from || h <= to);
}

TEST(Tones, FieldColoursBecomeDarkFieldsWithReadableTextAndTheirMeaning) {
  struct Case {
    const char* what;
    QRgb design;
    // A hueFrom of -1 skips the hue check below, as for the grey-blue case whose meaning lies in
    // no hue.
    int hueFrom, hueTo;  // the meaning's hue range; -1 for any
  };
  const Case cases[] = {
      {"alert 1, progress (light orange)", rgb(255, 224, 192), 20, 50},
      {"alert 2, results (light cyan)", rgb(192, 255, 255), 160, 200},
      {"alert 3, warning (salmon)", rgb(238, 128, 128), 345, 15},
      {"alert 4, search running (light pink)", rgb(255, 192, 192), 320, 20},
      {"decode notice (salmon)", rgb(255, 128, 128), 345, 20},
      {"full-path popup (light orange)", rgb(255, 192, 128), 20, 50},
      {"done (light green)", rgb(192, 255, 192), 100, 150},
      {"player read-out (grey blue)", rgb(161, 184, 190), -1, -1},
      {"a colour no window uses (yellow)", rgb(250, 250, 100), 50, 70},
      {"another (lavender)", rgb(200, 180, 255), 240, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const skin::Tone t = skin::fieldTone(c.design);
    // Every pastel must come out as a dark field, at most 0.3 in HSL lightness, whatever its hue.
    EXPECT_LE(t.background.lightnessF(), 0.3) << "pastel on graphite";
    // 4.5 is the least contrast ratio accepted between a field's text and its background.
    EXPECT_GE(skin::contrastRatio(t.text, t.background), 4.5);
    if (c.hueFrom >= 0) {
      EXPECT_TRUE(hueIn(t.background, c.hueFrom, c.hueTo)) << "hue " << t.background.hslHue();
    }
  }
  // The four alert codes stay four different fields.
  QList<QRgb> backgrounds;
  // Each alert's background is compared with the ones before it, so any two alerts mapping to the
  // same RGB fail.
  for (QRgb c : {rgb(255, 224, 192), rgb(192, 255, 255), rgb(238, 128, 128), rgb(255, 192, 192)}) {
    const QRgb b = skin::fieldTone(c).background.rgb();
    EXPECT_FALSE(backgrounds.contains(b));
    backgrounds << b;
  }
}

TEST(Tones, BarsAreAmberAndTextsReadOnTheSurface) {
  for (QRgb bar : {rgb(128, 255, 128), rgb(192, 0, 0)}) {
    const QColor fill = skin::barTone(bar).background;
    // Both a light green and a dark red bar colour must come out amber: hue 25 to 45 and lighter
    // than 0.4.
    EXPECT_TRUE(hueIn(fill, 25, 45)) << fill.name().toStdString();
    EXPECT_GT(fill.lightnessF(), 0.4);
  }
  const QColor surface(0x1f, 0x22, 0x27);
  for (QRgb text : {rgb(255, 255, 192), rgb(0, 255, 255), rgb(237, 246, 246), rgb(0, 0, 0), rgb(40, 0, 120)})
    EXPECT_GE(skin::contrastRatio(skin::textTone(text), surface), 4.5) << std::hex << text;
}

// Black on white gives the ratio's maximum of 21 and a colour against itself gives 1; grey
// 0x777777 on white lands near 4.48, just under the 4.5 threshold used above.
TEST(Tones, ContrastRatioMatchesKnownValues) {
  EXPECT_NEAR(skin::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
  EXPECT_NEAR(skin::contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
  EXPECT_NEAR(skin::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.02);
}

}  // namespace
}  // namespace bw
