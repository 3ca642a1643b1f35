// Reset, cancel, getPath, the list headers' popup and the tooltips.
#include "model/headers.h"
#include "model/reset.h"
#include "support/fakeprogram.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using Fixture = test::FakeProgram;

// The window is first filled as an analysis would leave it, with each field set away from its
// fresh value. The one reset call must then clear most of them. The fields set from cmdReset on
// are left unchanged by the reset. ListProyectos differs from the other three lists: it is emptied
// but made visible.
TEST(Reset, ReturnsTheWindowToItsEmptyState) {
  Fixture f;
  Form1Model& m = f.program.form1;
  // A window after an analysis.
  for (ListBox* l : {&m.ListVip, &m.ListUtilizados, &m.ListProyectos, &m.ListBorrar}) {
    l->addItem(QStringLiteral("x"));
    l->visible = true;
  }
  m.ListAsociados.addItem(QStringLiteral("C:\\P\\a.hdp"));
  for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase})
    for (Control& c : *arr) c.visible = true;
  m.TextDecode = Control{true, true, QStringLiteral("texto"), {}, {}, {}};
  m.TimerLap.enabled = m.TimerActualizar.enabled = true;
  m.XP_ProgressBar1.visible = true;
  m.cmdCancelar.visible = m.cmdPerdidos.visible = m.CommandBorrado.visible = true;
  m.ListPath.visible = m.ImageIcon.visible = m.ShapeVol.visible = m.LabelVol.visible = true;
  // TextNum1 starts hidden, so the check after the reset proves the reset shows it rather than
  // leaving it as it was.
  for (Control& c : m.TextNum1) c.visible = false;
  m.TimeDeco.caption = m.TextLapsoTotal.caption = QStringLiteral("2,00 seg");
  m.TimeDeco.visible = true;
  // The update caption is set so the reset's return to the decoding caption can be seen; an empty
  // caption would not prove it.
  m.LabelD.caption = QStringLiteral("Tiempo actualización");
  m.TiempoDeco = 3;
  m.Decoding = m.Actualizar = true;
  m.SalvaListados.visible = m.ActualizarVip.visible = m.ZoomListas.visible = m.AudioInfo.visible = true;
  // ShowIco is hidden here so its return to visible is observable.
  m.ShowIco.visible = false;
  m.waitCursor = true;
  m.cmdReset.visible = true;
  m.DirVip = QStringLiteral("C:\\P\\");
  m.cancelar = true;
  m.CheckBAK.checked = true;

  // One call does the whole reset. No other handler runs between filling the window and checking
  // it.
  cmdReset_Click(f.program);

  for (const ListBox* l : {&m.ListVip, &m.ListUtilizados, &m.ListBorrar}) {
    EXPECT_EQ(l->count(), 0);
    EXPECT_FALSE(l->visible);
  }
  EXPECT_EQ(m.ListProyectos.count(), 0);
  EXPECT_TRUE(m.ListProyectos.visible);
  EXPECT_EQ(m.ListAsociados.count(), 0);
  for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase})
    for (const Control& c : *arr) EXPECT_FALSE(c.visible);
  EXPECT_TRUE(m.TextDecode.caption.isEmpty());
  EXPECT_FALSE(m.TextDecode.visible);
  EXPECT_FALSE(m.TimerLap.enabled || m.TimerActualizar.enabled || m.XP_ProgressBar1.visible);
  EXPECT_FALSE(m.cmdCancelar.visible || m.cmdPerdidos.visible || m.CommandBorrado.visible);
  EXPECT_FALSE(m.ListPath.visible || m.ImageIcon.visible || m.ShapeVol.visible || m.LabelVol.visible);
  for (const Control& c : m.TextNum1) EXPECT_TRUE(c.visible);
  EXPECT_TRUE(m.TimeDeco.caption.isEmpty() && m.TextLapsoTotal.caption.isEmpty());
  EXPECT_EQ(m.LabelD.caption, QStringLiteral("Tiempo descodificación"));
  EXPECT_EQ(m.TiempoDeco, 0);
  EXPECT_FALSE(m.Decoding || m.Actualizar);
  EXPECT_FALSE(m.SalvaListados.visible || m.ActualizarVip.visible || m.ZoomListas.visible || m.AudioInfo.visible);
  EXPECT_TRUE(m.ShowIco.visible);
  EXPECT_FALSE(m.waitCursor);
  // What the reset keeps.
  EXPECT_TRUE(m.cmdReset.visible);
  EXPECT_TRUE(m.TimeDeco.visible);
  EXPECT_EQ(m.DirVip, QStringLiteral("C:\\P\\"));
  EXPECT_TRUE(m.cancelar);
  EXPECT_TRUE(m.CheckBAK.checked);
}

// A fresh fixture has nothing to clear. The reset must still end with ListProyectos empty and
// visible, as after a full reset.
TEST(Reset, OnAFreshWindowIsHarmless) {
  Fixture f;
  cmdReset_Click(f.program);
  EXPECT_TRUE(f.program.form1.ListProyectos.visible);
  EXPECT_EQ(f.program.form1.ListProyectos.count(), 0);
}

// Cancel sets cancelar and shows cmdReset either way. It clears Decoding only when no operation is
// running. While op lives in the inner block, Decoding stays set; after the block ends, a second
// cancel clears it.
TEST(Cancel, ClearsDecodingOnlyWhenNothingRuns) {
  Fixture f;
  Form1Model& m = f.program.form1;
  m.Decoding = true;
  {
    // The ASSERT stops the test if no operation could be started, since the first cancel must see
    // one running.
    auto op = f.program.startOperation(QStringLiteral("decode"));
    ASSERT_TRUE(op);
    cmdCancelar_Click(f.program);
    EXPECT_TRUE(m.cancelar);
    EXPECT_TRUE(m.Decoding);  // the running loop clears it when it has ended
    EXPECT_TRUE(m.cmdReset.visible);
  }
  cmdCancelar_Click(f.program);
  EXPECT_FALSE(m.Decoding);
  EXPECT_TRUE(m.cancelar);
}

// getPath keeps everything up to and including the last occurrence of sep. It gives an empty
// string when sep is absent or empty. The separator may be any text. With sep "a" on "C:\a\b.vip",
// the last "a" sits at index 3, so the result is the first four characters, "C:\a".
TEST(GetPath, UpToAndIncludingTheLastSeparator) {
  const struct {
    const char *path, *sep, *result;
  } cases[] = {
      {"C:\\a\\b.vip", "\\", "C:\\a\\"}, {"b.vip", "\\", ""}, {"", "\\", ""},
      {"C:\\a\\b.vip", "", ""},          {"C:\\a\\b.vip", "a", "C:\\a"},
  };
  // Streaming c.path names the failing case in the test output.
  for (const auto& c : cases)
    EXPECT_EQ(getPath(QString::fromUtf8(c.path), QString::fromUtf8(c.sep)), QString::fromUtf8(c.result)) << c.path;
}

// A header click puts that header's caption as the only item of ListPath and shows it. Clicking
// the same header again hides it. A different header replaces the item and keeps the popup shown.
// After ListPath_Click hides the popup itself, the same header shows it again instead of treating
// it as still open.
TEST(Headers, SameTextTogglesOtherTextShows) {
  Fixture f;
  Form1Model& m = f.program.form1;
  m.LabelAdd[0].caption = QStringLiteral("12 Archivos en: 2 proyectos");
  m.LabelAdd[1].caption = QStringLiteral("C:\\Audio\\");
  LabelAdd_Click(f.program, 0);
  EXPECT_TRUE(m.ListPath.visible);
  ASSERT_EQ(m.ListPath.count(), 1);
  EXPECT_EQ(m.ListPath.item(0), m.LabelAdd[0].caption);
  EXPECT_EQ(m.ListPath.geometry->height(), 45);
  EXPECT_GT(m.ListPath.hScrollExtent, 0);
  LabelAdd_Click(f.program, 0);
  EXPECT_FALSE(m.ListPath.visible);
  LabelAdd_Click(f.program, 0);
  EXPECT_TRUE(m.ListPath.visible);
  LabelAdd_Click(f.program, 1);
  EXPECT_TRUE(m.ListPath.visible);
  EXPECT_EQ(m.ListPath.item(0), QStringLiteral("C:\\Audio\\"));
  // Hidden by its own click, the same header shows it again.
  ListPath_Click(f.program);
  EXPECT_FALSE(m.ListPath.visible);
  LabelAdd_Click(f.program, 1);
  EXPECT_TRUE(m.ListPath.visible);
}

// Each case gets a new fixture, so one case's icon cannot leak into the next. The extension must
// be all lower or all upper case, and a folder path shows no icon. The second click hides the icon
// whatever the first did.
TEST(Headers, ProjectIconOnlyForVipOrVIP) {
  const struct {
    const char* text;
    bool icon;
  } cases[] = {{"C:\\P\\tema.vip", true}, {"C:\\P\\TEMA.VIP", true}, {"C:\\P\\Tema.Vip", false}, {"C:\\P\\", false}};
  for (const auto& c : cases) {
    Fixture f;
    f.program.form1.LabelCheck[1].caption = QString::fromUtf8(c.text);
    LabelCheck_Click(f.program, 1);
    EXPECT_EQ(f.program.form1.ImageIcon.visible, c.icon) << c.text;
    LabelCheck_Click(f.program, 1);
    EXPECT_FALSE(f.program.form1.ImageIcon.visible) << c.text;
  }
}

// Only LabelCount index 0 is exercised; its click hides AudioInfo that was shown.
TEST(Headers, ListOneHeaderHidesTheAudioInformation) {
  Fixture f;
  f.program.form1.AudioInfo.visible = true;
  LabelCount_Click(f.program, 0);
  EXPECT_FALSE(f.program.form1.AudioInfo.visible);
}

// ImageInfoVip toggles the help box, and a click on the box itself hides it.
TEST(Headers, HelpBoxToggles) {
  Fixture f;
  Form1Model& m = f.program.form1;
  ImageInfoVip_Click(f.program);
  EXPECT_TRUE(m.ListProyectosInfo.visible);
  ImageInfoVip_Click(f.program);
  EXPECT_FALSE(m.ListProyectosInfo.visible);
  ImageInfoVip_Click(f.program);
  ListProyectosInfo_Click(f.program);
  EXPECT_FALSE(m.ListProyectosInfo.visible);
}

// Tooltips are loaded first so that switching off has something to clear. Switching on again gives
// ListVip, ListUtilizados and ListBorrar one shared text, and ListProyectos its own.
TEST(Tooltips, OffAndOnAgainGiveListFourTheSharedText) {
  Fixture f;
  Form1Model& m = f.program.form1;
  CargarTooltips(f.program);
  m.CheckToolTips.checked = false;
  CheckToolTips_Click(f.program);
  for (const ListBox* l : {&m.ListVip, &m.ListProyectos, &m.ListUtilizados, &m.ListBorrar})
    EXPECT_TRUE(l->toolTip.isEmpty());
  m.CheckToolTips.checked = true;
  CheckToolTips_Click(f.program);
  const QString files = QStringLiteral(
      "Clic bot.iqz. reproduce archivo clicado. Clic bot.dcho. carga todos los archivos en PlayList");
  EXPECT_EQ(m.ListVip.toolTip, files);
  EXPECT_EQ(m.ListUtilizados.toolTip, files);
  EXPECT_EQ(m.ListBorrar.toolTip, files);  // its stored tooltip wrote "botón dcho."
  EXPECT_EQ(m.ListProyectos.toolTip,
            QStringLiteral("Lista de proyectos en la Carpeta, doble clic en un item, descodifica ese proyecto"));
}

}  // namespace
}  // namespace bw
