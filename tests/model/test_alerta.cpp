// The alert box, the time texts and the chronometers of the main window.
#include "model/alerta.h"
#include "support/fakeprogram.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace bw {
namespace {

using Fixture = test::FakeProgram;

// Each case runs on a fresh fixture. The box colour is preset to rgb(1, 2, 3), so a case whose
// expected colour is nullopt proves the box keeps its colour. Codes 1 to 4 each set their own
// colour; codes 5 and 0 leave the preset one in place.
TEST(Alerta, ColourCodesTextHeightAndVisibility) {
  struct Case {
    int code;
    QString text;
    bool visible;
    std::optional<Rgb> colour;  // nullopt: unchanged
    int height;
  };
  // Code 2 with two CRLF breaks is three lines, 3 × 16 = 48 pixels; every other case is one line
  // of 16. The code-3 case shows that the visible flag is applied as passed, not forced on.
  const Case cases[] = {
      {1, QStringLiteral("Descodificando: x"), true, rgb(255, 224, 192), 16},
      {2, QStringLiteral("a\r\nb\r\nc"), true, rgb(192, 255, 255), 48},
      {3, QStringLiteral("aviso"), false, rgb(238, 128, 128), 16},
      {4, QStringLiteral("busca"), true, rgb(255, 192, 192), 16},
      {5, QStringLiteral("otro"), true, std::nullopt, 16},
      {0, QStringLiteral("otro"), true, std::nullopt, 16},
      {1, QString(), false, rgb(255, 224, 192), 16},  // an empty box still shows one line
  };
  for (const Case& c : cases) {
    Fixture f;
    f.program.form1.TextDecode.backColor = rgb(1, 2, 3);
    Alerta(f.program, c.code, c.text, c.visible);
    const Control& box = f.program.form1.TextDecode;
    EXPECT_EQ(box.caption, c.text);
    EXPECT_EQ(box.visible, c.visible);
    EXPECT_EQ(box.backColor, c.colour.value_or(rgb(1, 2, 3))) << c.code;
    // ASSERT, not EXPECT, because the next line dereferences the optional geometry and must not
    // run when it is empty.
    ASSERT_TRUE(box.geometry);
    EXPECT_EQ(box.geometry->height(), c.height) << c.text.toStdString();
  }
}

TEST(Alerta, WrappedLinesCountAsDisplayed) {
  Fixture f;
  f.metrics.perChar = 10;  // the box holds 32 characters a line: four words of seven
  // Eight seven-letter words joined by single spaces are 63 characters. Four words and three
  // spaces take 31 of the 32 columns, and a fifth word would need 39, so the text wraps to two
  // lines: 2 × 16 = 32 pixels.
  const QString eight = QStringList(8, QStringLiteral("palabra")).join(u' ');
  Alerta(f.program, 1, eight, true);
  EXPECT_EQ(f.program.form1.TextDecode.geometry->height(), 2 * 16);
  // The ninth word cannot join the full second line and starts a third.
  Alerta(f.program, 1, eight + QStringLiteral(" otra"), true);
  EXPECT_EQ(f.program.form1.TextDecode.geometry->height(), 3 * 16);
  // The CRLF after the eighth word ends the second line, and "fin" alone takes a third.
  Alerta(f.program, 1, eight + QStringLiteral("\r\nfin"), true);
  EXPECT_EQ(f.program.form1.TextDecode.geometry->height(), 3 * 16);
  // A word wider than the box is broken between characters.
  Alerta(f.program, 1, QString(70, u'x'), true);
  // 70 characters break as 32 + 32 + 6, which is three lines.
  EXPECT_EQ(f.program.form1.TextDecode.geometry->height(), 3 * 16);
}

// The click only hides the box; its caption survives. The next Alerta shows the box again with its
// own text. Code 7 sets no colour, so the box keeps the one it already had, rgb(192, 255, 255).
TEST(Alerta, ClickHidesAndKeepsTextUntilTheNextAlert) {
  Fixture f;
  Alerta(f.program, 2, QStringLiteral("uno"), true);
  TextDecode_Click(f.program);
  EXPECT_FALSE(f.program.form1.TextDecode.visible);
  EXPECT_EQ(f.program.form1.TextDecode.caption, QStringLiteral("uno"));
  Alerta(f.program, 7, QStringLiteral("dos"), true);
  EXPECT_TRUE(f.program.form1.TextDecode.visible);
  EXPECT_EQ(f.program.form1.TextDecode.caption, QStringLiteral("dos"));
  EXPECT_EQ(f.program.form1.TextDecode.backColor, rgb(192, 255, 255));
}

TEST(TimeTexts, MinutesAboveFiftyNineSecondsElseTwoDecimals) {
  // formatLapso follows the process-wide default locale for its decimal mark: a comma under
  // Spanish, a point under English. The test restores the C locale at the end so later tests see
  // the usual default.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  // Exactly 59 still prints as seconds with two decimals, while 59.05 switches to minutes. Whole
  // seconds in the minute form round halves to even: 59.5 gives 60 ("1 min 0 seg"), 60.5 gives 60
  // and 61.5 gives 62 ("1 min 2 seg"). Minutes never carry into hours, so 3600 is "60 min 0 seg".
  const std::pair<double, const char*> cases[] = {
      {59, "59,00 seg"},        {0, "0,00 seg"},          {2.5, "2,50 seg"},
      {59.05, "0 min 59 seg"},  {59.5, "1 min 0 seg"},    {60.5, "1 min 0 seg"},
      {61.5, "1 min 2 seg"},    {125.3, "2 min 5 seg"},   {3600, "60 min 0 seg"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(formatLapso(t), QString::fromUtf8(text)) << t;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(formatLapso(59), QStringLiteral("59.00 seg"));
  QLocale::setDefault(QLocale::c());
}

TEST(TimeTexts, RunningDisplayInTenths) {
  // The running display always starts with a space and shows tenths. A zero whole part is dropped
  // (0.1 → " .1"), a zero tenth is dropped (1 → " 1"), and 0 alone is " 0".
  const std::pair<double, const char*> cases[] = {
      {0, " 0"}, {0.1, " .1"}, {0.2, " .2"}, {1, " 1"}, {1.1, " 1.1"}, {2.5, " 2.5"}, {62.34, " 62.3"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(formatTicks(t), QString::fromUtf8(text)) << t;
}

TEST(Chronometer, DecodeTimesComeFromTheClock) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  Fixture f;
  Form1Model& m = f.program.form1;
  // The clock is in milliseconds, as 2 500 later producing 2.5 shows. Setting it before
  // iniciarCrono makes 10 000 the start of every elapsed time below.
  f.clock.now = 10'000;
  iniciarCrono(f.program);
  EXPECT_EQ(m.TextLapsoTotal.caption, QStringLiteral(" 0"));
  EXPECT_TRUE(m.TextLapsoTotal.visible);
  EXPECT_TRUE(m.TimerLap.enabled);

  f.clock.now += 2'500;  // 25 ticks
  // One timer tick writes the running text and also stores the elapsed seconds in TiempoDeco.
  TimerLap_Timer(f.program);
  EXPECT_EQ(m.TextLapsoTotal.caption, QStringLiteral(" 2.5"));
  EXPECT_NEAR(m.TiempoDeco, 2.5, 1e-9);

  // The clock now stands 62.5 seconds after the start. With halves rounding to even that is 62
  // seconds, "1 min 2 seg".
  f.clock.now += 60'000;
  ShowLapsoDeco(f.program);
  EXPECT_EQ(m.TimeDeco.caption, QStringLiteral("1 min 2 seg"));
  EXPECT_TRUE(m.TimeDeco.visible && m.LabelD.visible);
  EXPECT_TRUE(m.TimerLap.enabled);
  // ShowLapsoDeco leaves TimerLap running; only ShowLapso disables it. ShowLapso also writes the
  // same total into TextLapsoTotal.
  ShowLapso(f.program);
  EXPECT_FALSE(m.TimerLap.enabled);
  EXPECT_EQ(m.TextLapsoTotal.caption, QStringLiteral("1 min 2 seg"));

  f.clock.now += 5'000;  // a stopped chronometer no longer counts
  TimerLap_Timer(f.program);
  ShowLapso(f.program);
  EXPECT_EQ(m.TextLapsoTotal.caption, QStringLiteral("1 min 2 seg"));
  QLocale::setDefault(QLocale::c());
}

// Unlike TextLapsoTotal, the update chronometer starts at "0" with no leading space. Its tick
// writes tenths, " 1.2". ShowTimeActualizar writes the seconds form, which has a point under the C
// locale the other tests leave as the default. Unlike ShowLapso, it leaves TimerActualizar
// enabled.
TEST(Chronometer, UpdateChronometerKeepsRunningAfterShowing) {
  Fixture f;
  Form1Model& m = f.program.form1;
  iniciarCronoActualizar(f.program);
  EXPECT_EQ(m.TimeDeco.caption, QStringLiteral("0"));
  EXPECT_TRUE(m.TimeDeco.visible && m.LabelD.visible);
  // 1 200 ms here and 800 more below make 2.00 seconds in all.
  f.clock.now += 1'200;
  TimerActualizar_Timer(f.program);
  EXPECT_EQ(m.TimeDeco.caption, QStringLiteral(" 1.2"));
  f.clock.now += 800;
  ShowTimeActualizar(f.program);
  EXPECT_EQ(m.TimeDeco.caption, QStringLiteral("2.00 seg"));
  EXPECT_TRUE(m.TimerActualizar.enabled);
}

}  // namespace
}  // namespace bw
