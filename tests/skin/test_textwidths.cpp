// Remembered text widths read back exactly what the font would measure, per
// font: a width remembered in one font is never given for another. A fitting
// label shrinks its font in the font's own unit before it elides.
#include "mainwindow/qtports.h"
#include "model/listextent.h"
#include "skin/fitlabel.h"
#include "skin/textwidths.h"
#include "skintest.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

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

// Lines in many scripts, each made distinct many times over: enough texts
// for a batch to be shared among threads, with some repeated and the empty
// text among them.
QStringList manyLines() {
  const QString kinds[] = {
      QStringLiteral("C:\\Audio\\Proyectos\\Sesión de cuerdas\\Toma %1.wav"),
      QStringLiteral("D:\\ÁÉÍÓÚ ÑÜ çàèœ ß\\Grabación %1 (ensayo general).wav"),
      QStringLiteral("تسجيل الصوت النهائي %1 للفرقة"),
      QStringLiteral("संगीत रिकॉर्डिंग %1 अंतिम"),
      QStringLiteral("录音文件 %1 音楽の録音 녹음 파일"),
      QStringLiteral("🎵🎸 toma %1 👍🏽 👨‍👩‍👧"),
      QStringLiteral("e\u0301a\u0300o\u0308 n\u0303 %1 a\u0323\u0302"),
      QStringLiteral("a\tb\t\t%1\tfin"),
      QStringLiteral("mezcla %1: Toma تسجيل संगीत 录音 🎵 e\u0301"),
  };
  QStringList lines{QString()};
  for (int i = 0; i < 600; ++i)
    for (const QString& kind : kinds) lines.append(kind.arg(i));
  // Repeats, within the batch and of the first line.
  for (int i = 0; i < 50; ++i) lines.append(lines[i * 7]);
  lines.append(QString());
  return lines;
}

TEST(TextWidths, ABatchOfManyTextsMeasuresAsTheFontDoesOnThisThread) {
  // The lists' font, and others.
  const QFont fonts[] = {toQFont(platform::FontSpec{}), font(13, true), font(20, false, true)};
  const QStringList lines = manyLines();
  ASSERT_GE(lines.size(), skin::TextWidths::kParallelFrom);
  for (const QFont& f : fonts) {
    SCOPED_TRACE(qPrintable(f.key()));
    skin::TextWidths::forgetAll();
    skin::TextWidths widths(f);
    // A few already remembered: the batch reads those and measures the rest.
    for (int i = 0; i < 40; ++i) widths.advance(lines[i * 11]);
    const QList<int> got = widths.advances(lines);
    ASSERT_EQ(got.size(), lines.size());
    const QFontMetrics here(f);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const int want = here.horizontalAdvance(lines[i]);
      ASSERT_EQ(got[i], want) << "line " << i << ": " << qPrintable(lines[i]);
      // Remembered on this thread as measured.
      ASSERT_EQ(widths.advance(lines[i]), want) << "line " << i;
    }
  }
}

TEST(TextWidths, TheProgramsMeasurerMeasuresABatchInTheFontAskedFor) {
  const platform::FontSpec fonts[] = {platform::FontSpec{}, platform::FontSpec{QString(), 10, true}};
  const QStringList lines = manyLines();
  for (const platform::FontSpec& font : fonts) {
    skin::TextWidths::forgetAll();
    QtTextMetrics metrics;
    const QList<int> batch = metrics.textWidths(lines, font);
    const QFontMetrics here(toQFont(font));
    ASSERT_EQ(batch.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(batch[i], here.horizontalAdvance(lines[i])) << "line " << i << ": " << qPrintable(lines[i]);
    }
  }
}


// Paths and other lines in Latin-1, with kerned pairs ("AV", "To", "Wa"...),
// ligature candidates ("fi", "ffl"), accents, blanks, and near neighbours
// that differ by one character; and the lines in many scripts.
QStringList variedLines() {
  QStringList lines;
  const QStringList scripts = manyLines();
  for (qsizetype i = 0; i < scripts.size(); i += 13) lines.append(scripts[i]);
  const QString pieces[] = {
      QStringLiteral("C:\\"), QStringLiteral("Audio\\"), QStringLiteral("AVATAR "), QStringLiteral("Toma "),
      QStringLiteral("Wave"), QStringLiteral("LT-Yy"), QStringLiteral("fi"), QStringLiteral("ffl"),
      QStringLiteral("office "), QStringLiteral("Sesión "), QStringLiteral("ÆØÅ æøå "), QStringLiteral("ÿ¿¡ "),
      QStringLiteral("  "), QStringLiteral("1234567890"), QStringLiteral(".wav"), QStringLiteral("(copia) "),
      QStringLiteral("W"), QStringLiteral("i"), QStringLiteral("l."), QStringLiteral("r,"), QStringLiteral("«»"),
  };
  QRandomGenerator rng(20240611u);
  for (int i = 0; i < 2000; ++i) {
    QString line;
    const int n = int(rng.bounded(30));
    for (int k = 0; k < n; ++k) line += pieces[rng.bounded(int(std::size(pieces)))];
    lines.append(line);
    // A neighbour one character wider or narrower.
    if (i % 5 == 0 && !line.isEmpty()) lines.append(line.chopped(1) + QChar(u'A' + int(rng.bounded(26))));
  }
  // Every Latin-1 character, alone and between kerned letters.
  for (char16_t c = 0x20; c <= 0xff; ++c) {
    lines.append(QString(QChar(c)));
    lines.append(QStringLiteral("AV") + QChar(c) + QStringLiteral("To") + QChar(c) + QChar(c));
  }
  return lines;
}

// The widest line, the extent of a list and each line measured against a
// floor give exactly what measuring every line in full gives, in fonts with
// and without kerning and spacing.
TEST(TextWidths, WhatMeasuringOnlyTheLinesThatMatterGivesIsWhatMeasuringEveryLineGives) {
  QFont spaced = font(12);
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  QFont unkerned = font(15);
  unkerned.setKerning(false);
  // The first two through the program's measurer too, as the main window's lists are measured.
  const platform::FontSpec listFonts[] = {platform::FontSpec{}, platform::FontSpec{QString(), 10, true}};
  const QFont fonts[] = {toQFont(listFonts[0]), toQFont(listFonts[1]), font(20, false, true), spaced, unkerned, font(7)};
  const QStringList lines = variedLines();
  std::mt19937 rng(7u);
  for (const QFont& f : fonts) {
    SCOPED_TRACE(qPrintable(f.key()));
    const QFontMetrics plain(f);
    QHash<QString, int> exact;
    for (const QString& line : lines) exact.insert(line, plain.horizontalAdvance(line));

    skin::TextWidths::forgetAll();
    skin::TextWidths widths(f);
    for (const QString& line : lines) {
      const int w = exact.value(line);
      const int b = widths.bound(line);
      if (b >= 0) { ASSERT_GE(b, w) << qPrintable(line); }
      for (const int floor : {w - 1, w, w + 3}) {
        const int got = widths.advanceAbove(line, floor);
        if (w > floor) ASSERT_EQ(got, w) << "floor " << floor << ": " << qPrintable(line);
        else ASSERT_LE(got, floor) << "floor " << floor << ": " << qPrintable(line);
      }
    }

    // The widest line and the list's extent (the plain loop over every
    // line's full width), with the lines in several orders.
    const auto byWidth = [&](const QString& a, const QString& b) { return exact.value(a) < exact.value(b); };
    QStringList narrowFirst = lines;
    std::stable_sort(narrowFirst.begin(), narrowFirst.end(), byWidth);
    QStringList shuffled = lines;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    const QStringList orders[] = {lines, narrowFirst, shuffled, lines.mid(lines.size() - 300), {}};
    for (const QStringList& order : orders) {
      skin::TextWidths::forgetAll();
      const int widest = order.isEmpty() ? 0 : exact.value(*std::max_element(order.begin(), order.end(), byWidth));
      EXPECT_EQ(skin::TextWidths(f).widest(order), widest);
    }
    for (const platform::FontSpec& listFont : listFonts) {
      if (toQFont(listFont) != f) continue;
      for (const QStringList& order : orders) {
        int width = plain.horizontalAdvance(order.value(0)) + 10;
        int m = width;
        for (const QString& l : order) {
          width = exact.value(l) + 10;
          if (width > m) m = width + 10;
        }
        skin::TextWidths::forgetAll();
        QtTextMetrics metrics;
        ListBox list;
        for (const QString& l : order) list.addItem(l);
        SetListHScroll(list, metrics, listFont);
        EXPECT_EQ(list.hScrollExtent, m);
      }
    }
  }
}

// A fitting label shrinks its font, in the unit the font is set in, only as
// far as the text needs and no further than its smallest size; past that it
// elides. A smallest size in the other unit leaves the font as it is.
TEST(FitLabel, ShrinksInTheFontsOwnUnitThenElides) {
  enum class Expect { Fits, ElidedAtSmallest, ElidedUnchanged };
  struct Case {
    const char* name;
    bool pixels;       // the font set in pixels, else in points
    qreal start;       // the font's size
    qreal minPoints;   // setMinimumPointSize, 0: not set
    int minPixels;     // setMinimumPixelSize, 0: not set
    qreal fitsAt;      // the box is as wide as the text at this size
    Expect expect;
  };
  const Case cases[] = {
      {"points shrink to fit", false, 14, 8, 0, 11, Expect::Fits},
      {"pixels shrink to fit", true, 20, 0, 10, 15, Expect::Fits},
      {"points stop at the smallest", false, 14, 8, 0, 4, Expect::ElidedAtSmallest},
      {"pixels stop at the smallest", true, 20, 0, 10, 5, Expect::ElidedAtSmallest},
      {"a point minimum leaves a pixel font", true, 20, 8, 0, 10, Expect::ElidedUnchanged},
      {"a pixel minimum leaves a point font", false, 14, 0, 10, 7, Expect::ElidedUnchanged},
  };
  const QString text = QStringLiteral("Sesión de cuerdas 01.wav");
  const auto sized = [](bool pixels, qreal size) {
    QFont f(QStringLiteral("Liberation Sans"));
    if (pixels) f.setPixelSize(qRound(size));
    else f.setPointSizeF(size);
    return f;
  };
  const auto sizeOf = [](const QFont& f, bool pixels) { return pixels ? qreal(f.pixelSize()) : f.pointSizeF(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = QFontMetrics(sized(c.pixels, c.fitsAt)).horizontalAdvance(text);
    skin::FitLabel label;
    label.setFont(sized(c.pixels, c.start));
    if (c.minPoints > 0) label.setMinimumPointSize(c.minPoints);
    if (c.minPixels > 0) label.setMinimumPixelSize(c.minPixels);
    label.resize(width, 40);
    label.setText(text);

    const skin::FitLabel::Fitted got = label.fitted();
    ASSERT_GT(sizeOf(got.font, c.pixels), 0) << "the font changed its unit";
    const qreal size = sizeOf(got.font, c.pixels);
    ASSERT_EQ(got.lines.size(), 1);
    const QString& line = got.lines.first();
    EXPECT_LE(QFontMetrics(got.font).horizontalAdvance(line), width);
    switch (c.expect) {
      case Expect::Fits: {
        EXPECT_EQ(line, text) << "elided although a smaller size fits";
        EXPECT_LT(size, c.start);
        const qreal step = c.pixels ? 1 : 0.5;
        EXPECT_GT(QFontMetrics(sized(c.pixels, size + step)).horizontalAdvance(text), width)
            << "shrunk further than the text needs";
        break;
      }
      case Expect::ElidedAtSmallest:
        EXPECT_EQ(size, c.pixels ? qreal(c.minPixels) : c.minPoints);
        EXPECT_TRUE(line.endsWith(u'…')) << line.toStdString();
        break;
      case Expect::ElidedUnchanged:
        EXPECT_EQ(size, c.start);
        EXPECT_TRUE(line.endsWith(u'…')) << line.toStdString();
        break;
    }
  }
}

}  // namespace
}  // namespace bw
