// Remembered text widths read back exactly what the font would measure, per
// font: a width remembered in one font is never given for another.
#include "skin/textwidths.h"
#include "skintest.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

QFont font(int pixels, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

TEST(TextWidths, EveryTextInEveryFontReadsBackItsOwnWidth) {
  const QFont fonts[] = {font(11), font(11, true), font(11, false, true), font(33), font(8)};
  const QString texts[] = {
      QString(),
      QStringLiteral("a"),
      QStringLiteral("C:\\Audio\\Proyectos\\Sesión de cuerdas\\Toma 01.wav"),
      QStringLiteral("C:\\AUDIO\\PROYECTOS\\SESIÓN DE CUERDAS\\TOMA 01.WAV"),
      QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
      QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
      QStringLiteral("  espacios  al  final  "),
  };
  // Twice over, so that the second pass reads only remembered widths, with
  // the fonts interleaved as the program and the lists measure them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const QString& t : texts) {
      for (const QFont& f : fonts) {
        SCOPED_TRACE(qPrintable(QStringLiteral("pass %1, %2, \"%3\"").arg(pass).arg(f.key(), t)));
        skin::TextWidths widths(f);
        EXPECT_EQ(widths.advance(t), QFontMetrics(f).horizontalAdvance(t));
        EXPECT_EQ(widths.advance(t), QFontMetrics(f).horizontalAdvance(t));
      }
    }
  }
}

TEST(TextWidths, AFullTableIsEmptiedAndStillMeasuresRight) {
  const QFont f = font(12);
  skin::TextWidths widths(f);
  const QFontMetrics m(f);
  const QString wide = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
  const int wideWidth = widths.advance(wide);
  // More distinct texts than a table keeps; each still measures as the font does.
  for (qsizetype i = 0; i <= skin::TextWidths::kMaxTexts; i += 997) {
    const QString t = QString::number(i);
    ASSERT_EQ(widths.advance(t), m.horizontalAdvance(t)) << qPrintable(t);
  }
  for (qsizetype i = 0; i <= skin::TextWidths::kMaxTexts + 10; ++i) widths.advance(QString::number(i));
  EXPECT_EQ(widths.advance(wide), wideWidth);
  EXPECT_EQ(widths.advance(QStringLiteral("1")), m.horizontalAdvance(QStringLiteral("1")));
}

TEST(TextWidths, ForgettingLeavesEveryMeasurerWorking) {
  const QFont f = font(14);
  skin::TextWidths before(f);
  const QString t = QStringLiteral("C:\\Audio\\Toma larga.wav");
  const int w = before.advance(t);
  skin::TextWidths::forgetAll();
  EXPECT_EQ(before.advance(t), w);
  EXPECT_EQ(skin::TextWidths(f).advance(t), QFontMetrics(f).horizontalAdvance(t));
}

}  // namespace
}  // namespace bw
