// The main window shows what its model holds, however the lists changed, and
// what the user does in it reaches the model and the controller.
#include "app/application.h"
#include "mainwindow/form1controller.h"
#include "mainwindow/form1window.h"
#include "mainwindow/qtports.h"
#include "model/alerta.h"
#include "model/form1layout.h"
#include "model/headers.h"
#include "model/listextent.h"
#include "model/reset.h"
#include "skin/fitlabel.h"
#include "skin/listview.h"
#include "support/fakeprogram.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace bw {
namespace {

// QApplication keeps references to argc and argv for as long as it lives, so they are held at
// namespace scope, where they outlive every fixture's application.
int argc = 1;
char arg0[] = "test_form1window";
char* argv[] = {arg0, nullptr};

// Reads the view's model row by row, taking column 0's display text. A widget that is not a
// QListView gives one marker line, so the comparison with the model's items fails with a readable
// value instead of dereferencing null.
QStringList shownItems(QWidget* w) {
  auto* view = qobject_cast<QListView*>(w);
  if (!view) return {QStringLiteral("<not a list view>")};
  QStringList out;
  for (int i = 0; i < view->model()->rowCount(); ++i) out << view->model()->index(i, 0).data().toString();
  return out;
}

// The real window on a program with fake ports, shown offscreen, wired as
// the application wires its program.
struct WindowFixture : ::testing::Test {
  // Members are built in declaration order. The application comes first, so it exists before any
  // widget and is destroyed after the window; f comes before window because the window is built on
  // f.program.
  QApplication app{argc, argv};
  test::FakeProgram f;
  Form1Model& m = f.program.form1;
  Form1Window window{f.program};
  // The hooks are installed in the constructor body, after the window already exists.
  WindowFixture() { installSubsystemHooks(f.program); }
  QWidget* control(const QString& name) {
    QWidget* w = window.control(name);
    // A non-fatal expectation is used so the helper can still return a value. A missing control is
    // reported under its name, and the null is handed back to the caller.
    EXPECT_NE(w, nullptr) << qPrintable(name);
    return w;
  }
  // The refresh pushes the model into the widgets. processEvents then runs the events this queued,
  // so the assertions see the widgets as they would be drawn.
  void settle() {
    window.refresh();
    QCoreApplication::processEvents();
  }
};

using Form1Window_ = WindowFixture;

TEST_F(Form1Window_, ListsFollowTheModelThroughEveryKindOfChange) {
  window.show();
  ListBox& list = m.ListUtilizados;
  QWidget* widget = control(QStringLiteral("ListUtilizados"));

  // Each step changes the list in a different way, and the shown rows are compared after each
  // step, so the window must follow single edits, mixed edits and bulk edits. "remove and insert"
  // leaves the count unchanged, so a view that only compared counts would miss it.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"add", [&] { list.addItem(QStringLiteral("1 --> C:\\P\\a.vip")); list.addItem(QStringLiteral("C:\\P\\a.wav")); }},
      {"add more", [&] { list.addItem(QStringLiteral("C:\\P\\b.wav")); }},
      {"replace a line", [&] { list.setItem(1, QStringLiteral("C:\\P\\z.wav")); }},
      {"replace and add", [&] { list.setItem(0, QStringLiteral("x")); list.addItem(QStringLiteral("y")); }},
      {"remove", [&] { list.removeItem(0); }},
      {"remove and insert (same count)", [&] { list.removeItem(0); list.insertItem(1, QStringLiteral("m")); }},
      {"fewer lines", [&] { list.setItems({QStringLiteral("solo")}); }},
      {"clear and add", [&] { list.clear(); list.addItem(QStringLiteral("nuevo")); list.addItem(QStringLiteral("otro")); }},
      {"insert", [&] { list.insertItem(0, QStringLiteral("primero")); }},
      {"many appends between two looks",
       [&] { for (int i = 0; i < 5000; ++i) list.addItem(QStringLiteral("C:\\P\\toma %1.wav").arg(i)); }},
      {"many removals", [&] { for (int i = 0; i < 2000; ++i) list.removeItem(i); }},
      {"reset", [&] { cmdReset_Click(f.program); }},
      {"appends after the reset", [&] { for (int i = 0; i < 300; ++i) list.addItem(QString::number(i)); }},
  };
  // SCOPED_TRACE tags any failure with the step's name. The steps run in order on the same list,
  // so each step starts from the state the previous one left.
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    change();
    settle();
    EXPECT_EQ(shownItems(widget), list.items());
  }
}

TEST_F(Form1Window_, ListExtentReachesTheWidestLineInTheListsFont) {
  window.show();
  m.ListBorrar.visible = true;
  m.ListBorrar.clear();
  auto* view = qobject_cast<skin::ListView*>(control(QStringLiteral("ListBorrar")));
  ASSERT_NE(view, nullptr);
  const QString wide = QStringLiteral("D:\\Audio\\Proyectos 2026\\Sesión de cuerdas\\Violines\\Toma 14 - segunda mitad (bueno).wav");
  for (int i = 0; i < 50; ++i) m.ListBorrar.addItem(QStringLiteral("D:\\Audio\\%1.wav").arg(i));
  m.ListBorrar.addItem(wide);
  settle();
  // The width needed is measured in the view's own font, the font the line is drawn in.
  const int need = QFontMetrics(view->font()).horizontalAdvance(wide);
  EXPECT_GE(view->extent(), need);
  // Row 50 is the wide line, added after the 50 short ones; its cell must be at least as wide as
  // the text.
  EXPECT_GE(view->visualRect(view->model()->index(50, 0)).width(), need) << "the line is cut or elided";
  // The scroll range plus the visible width must reach the line's end, so the user can scroll to
  // the whole line.
  EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), need);
  EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
  // A list whose lines fit shows no horizontal scroll bar.
  m.ListProyectos.setItems({QStringLiteral("1 --> C:\\P\\a.vip")});
  settle();
  // A horizontal maximum of 0 means the list cannot scroll sideways at all.
  EXPECT_EQ(qobject_cast<QListView*>(control(QStringLiteral("ListProyectos")))->horizontalScrollBar()->maximum(), 0);
  // The extent the program set for a list is applied.
  m.ListProyectos.hScrollExtent = 900;
  settle();
  EXPECT_EQ(qobject_cast<skin::ListView*>(control(QStringLiteral("ListProyectos")))->extent(), 900);
}

// The extent the program measures for a list through the real text metrics
// covers every line as the list draws it.
TEST_F(Form1Window_, TheProgramsListExtentCoversTheLinesAsDrawn) {
  // The program measures lines with real Qt metrics here, so its computed extent can be checked
  // against the widths the view draws.
  QtTextMetrics metrics;
  window.show();
  struct Case {
    const char* list;
    ListBox* box;
    QStringList lines;
  };
  // The W line and the i line have nearly the same length but very different widths, and the
  // accented path adds non-ASCII glyphs. A character count alone does not give these widths.
  const Case cases[] = {
      {"ListUtilizados", &m.ListUtilizados,
       {QStringLiteral("D:\\A.wav"),
        QStringLiteral("D:\\Audio\\Proyectos 2026\\Sesión de cuerdas\\Violines\\Toma 14 - segunda mitad (bueno).wav"),
        QStringLiteral("D:\\Audio\\x.wav")}},
      {"ListBorrar", &m.ListBorrar,
       {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.wav"),
        QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.wav")}},
      {"ListProyectos", &m.ListProyectos,
       {QStringLiteral("1 --> C:\\P\\a.vip"),
        QStringLiteral("2 --> C:\\ÁÉÍÓÚ ÑÜ çàè\\Grabación de la orquesta completa, ensayo general.vip")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    c.box->visible = true;
    c.box->setItems(c.lines);
    // SetListHScroll computes the model's hScrollExtent from the metrics. Both that model value
    // and the view's applied extent must cover every line.
    SetListHScroll(*c.box, metrics);
    settle();
    auto* view = qobject_cast<skin::ListView*>(control(QString::fromLatin1(c.list)));
    ASSERT_NE(view, nullptr);
    const QFontMetrics drawn(view->font());
    for (const QString& line : c.lines) {
      EXPECT_GE(c.box->hScrollExtent, drawn.horizontalAdvance(line)) << qPrintable(line);
      EXPECT_GE(view->extent(), drawn.horizontalAdvance(line)) << qPrintable(line);
    }
  }
}

TEST_F(Form1Window_, ASelectionReachesTheModelAndSurvivesARefresh) {
  window.show();
  m.ListVip.visible = true;
  m.ListVip.setItems({QStringLiteral("C:\\a.wav"), QStringLiteral("C:\\b.wav"), QStringLiteral("C:\\c.wav")});
  settle();
  auto* view = qobject_cast<QListView*>(control(QStringLiteral("ListVip")));
  const QRect row1 = view->visualRect(view->model()->index(1, 0));
  // A real click on row 1 must set the model's listIndex, not only the view's current row.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row1.center());
  EXPECT_EQ(m.ListVip.listIndex, 1);
  // Two refreshes in a row: the model must already hold the user's choice, so neither refresh puts
  // the old selection back.
  settle();
  settle();
  EXPECT_EQ(view->currentIndex().row(), 1) << "the refresh undid the user's selection";
  // Lines added keep the selection; the model's own choice reaches the view.
  m.ListVip.addItem(QStringLiteral("C:\\d.wav"));
  settle();
  EXPECT_EQ(view->currentIndex().row(), 1);
  // A selection set in the model moves the view's current row to match.
  m.ListVip.listIndex = 2;
  settle();
  EXPECT_EQ(view->currentIndex().row(), 2);
  // Clearing the list leaves the view with no current row and the model at -1.
  m.ListVip.clear();
  settle();
  EXPECT_FALSE(view->currentIndex().isValid());
  EXPECT_EQ(m.ListVip.listIndex, -1);
}

// Every clickable control of the window reaches the controller's handler of
// its name: each is clicked as a user would, with a recorder as its handler.
TEST_F(Form1Window_, EveryClickableControlReachesItsHandler) {
  Form1Controller controller(f.program, window);
  // Everything shown, so that every control can be clicked.
  for (ListBox* l : {&m.ListVip, &m.ListUtilizados, &m.ListBorrar, &m.ListPath}) l->visible = true;
  m.ListPath.setItems({QStringLiteral("C:\\P\\a.vip")});
  for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase})
    for (Control& c : *arr) c.visible = true;
  for (Control* c : std::initializer_list<Control*>{
           &m.cmdPerdidos, &m.CommandBorrado, &m.cmdReset, &m.cmdCancelar, &m.SalvaListados, &m.ActualizarVip,
           &m.TextDecode, &m.ListProyectosInfo, &m.LabelAviso, &m.AudioInfo, &m.ZoomListas})
    c->visible = true;
  window.show();
  settle();

  QStringList reached;
  const QStringList names = window.clickableControls();
  // Each reported name gets a handler that only records that name, so the clicks below show which
  // handler a widget reaches.
  for (const QString& name : names) controller.on(name, [&reached, name] { reached << name; });
  // These names must be among those reported. The reported list may hold more names, and every
  // reported name is clicked below.
  for (const char* expected : {"AbrirFichero", "cmdReset", "cmdCancelar", "cmdPlayer", "cmdPerdidos", "CommandBorrado",
                               "ZoomListas", "CheckSubPath", "CheckBAK", "CheckToolTips", "CheckPlayer", "TextDecode",
                               "ListPath", "ImageInfoVip", "ListProyectosInfo", "LabelCount(0)", "LabelErase(1)",
                               "SalvaListados", "ActualizarVip", "RecuperaBorrados", "Label2", "About", "AudioInfo"})
    EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected << " is not reported";

  for (const QString& name : names) {
    SCOPED_TRACE(qPrintable(name));
    QWidget* w = control(name);
    ASSERT_TRUE(w->isVisible());
    QWidget* target = w;
    // Scroll areas receive mouse input on their viewport, so the click goes there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    QPoint at = target->rect().center();
    // A check box is clicked at x = 7, halfway down, which is on the box itself rather than its
    // caption.
    if (auto* check = qobject_cast<QCheckBox*>(w)) at = QPoint(7, check->height() / 2);  // the box itself
    reached.clear();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // Exactly one entry is expected, the control's own name, so a click that fires twice or also
    // reaches another handler fails.
    EXPECT_EQ(reached, QStringList{name});
  }
}

// The handlers themselves, through the real window: what each click changes.
TEST_F(Form1Window_, ClicksDoWhatTheirControlsSay) {
  Form1Controller controller(f.program, window);
  window.show();
  settle();
  // A null point means the target's centre. Every click is followed by a settle, so the next check
  // sees the refreshed window.
  const auto click = [&](const QString& name, QPoint at = {}) {
    QWidget* w = control(name);
    QWidget* target = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
    settle();
  };

  // Unticking "Ver tooltips de listas" takes the lists' tooltips away; ticking puts them back.
  CargarTooltips(f.program);  // as the start-up does
  // The start-up tooltips must be loaded, or the unticking below would prove nothing.
  ASSERT_FALSE(m.ListProyectos.toolTip.isEmpty());
  click(QStringLiteral("CheckToolTips"), QPoint(7, 9));
  EXPECT_FALSE(m.CheckToolTips.checked);
  EXPECT_TRUE(m.ListProyectos.toolTip.isEmpty());
  EXPECT_TRUE(control(QStringLiteral("ListProyectos"))->toolTip().isEmpty());
  click(QStringLiteral("CheckToolTips"), QPoint(7, 9));
  EXPECT_TRUE(m.CheckToolTips.checked);
  // Ticking again restores the exact tip text from form1text, not just any non-empty text.
  EXPECT_EQ(control(QStringLiteral("ListProyectos"))->toolTip(), QString::fromUtf16(form1text::kTipList3));

  // The options reach the model that the open road reads.
  click(QStringLiteral("CheckSubPath"), QPoint(7, 9));
  click(QStringLiteral("CheckBAK"), QPoint(7, 9));
  EXPECT_TRUE(m.CheckSubPath.checked);
  EXPECT_TRUE(m.CheckBAK.checked);

  // The help box: its icon toggles it, a click on it hides it.
  click(QStringLiteral("ImageInfoVip"));
  EXPECT_TRUE(control(QStringLiteral("ListProyectosInfo"))->isVisible());
  click(QStringLiteral("ListProyectosInfo"));
  EXPECT_FALSE(control(QStringLiteral("ListProyectosInfo"))->isVisible());

  // A header shows the popup at its place with its icon; a click on the popup hides both.
  m.LabelCheck[1].caption = QStringLiteral("C:\\Audio\\Proyectos\\Mezcla final.vip");
  m.LabelCheck[1].visible = true;
  settle();
  click(QStringLiteral("LabelCheck(1)"));
  QWidget* popup = control(QStringLiteral("ListPath"));
  QWidget* icon = control(QStringLiteral("ImageIcon"));
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->geometry(), form1layout::kListPath);
  EXPECT_TRUE(icon->isVisible());
  // QRect::right() is the last pixel column, so right() + 1 is the first column past the icon. The
  // popup must start 4 pixels after that.
  EXPECT_EQ(icon->geometry().right() + 1 + 4, popup->geometry().left()) << "the icon stands beside the popup";
  EXPECT_EQ(icon->geometry().top(), popup->geometry().top());
  // The window's mask must contain the whole popup rectangle; otherwise part of the popup would
  // not be drawn.
  EXPECT_TRUE(window.mask().contains(popup->geometry())) << "the window's shape cuts the popup";
  // The popup lists the header's full path as its only line.
  EXPECT_EQ(shownItems(popup), QStringList{m.LabelCheck[1].caption});
  click(QStringLiteral("ListPath"));
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FALSE(icon->isVisible());

  // The alert box hides on a click.
  Alerta(f.program, 2, QStringLiteral("Hecho"), true);
  settle();
  // The alert box shown by Alerta hides on a click on it.
  click(QStringLiteral("TextDecode"));
  EXPECT_FALSE(control(QStringLiteral("TextDecode"))->isVisible());
}

TEST_F(Form1Window_, AResetAskedForDuringAnyOperationFollowsItsEnd) {
  Form1Controller controller(f.program, window);
  m.cmdReset.visible = true;
  m.ListBorrar.setItems({QStringLiteral("C:\\x.wav")});
  m.ListBorrar.visible = true;
  window.show();
  settle();
  {
    // An operation other than the open road, e.g. a path update, runs.
    auto operation = f.program.startOperation(QStringLiteral("Actualizar Vip's"));
    ASSERT_TRUE(operation);
    // The click lands at (23, 23) inside the reset button.
    QTest::mouseClick(control(QStringLiteral("cmdReset")), Qt::LeftButton, {}, QPoint(23, 23));
    // While another operation runs, reset only raises the cancel flag and leaves the data
    // untouched.
    EXPECT_TRUE(m.cancelar) << "the running operation is asked to stop";
    EXPECT_EQ(m.ListBorrar.count(), 1) << "no reset under a running operation";
  }
  // qWaitFor keeps processing events until the list empties or the time runs out, so the reset has
  // to follow the operation's end by itself.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m.ListBorrar.count() == 0; }, bw::test::kLoadedMachineMs))
      << "the reset did not follow the operation's end";
  EXPECT_FALSE(m.ListBorrar.visible);
}

// Texts fit their boxes in every state, measured in the font they are drawn in.
TEST_F(Form1Window_, TextsFitTheirBoxes) {
  window.show();
  const QString longPath = QStringLiteral("D:\\Audio\\Proyectos de la banda\\Grabaciones 2026\\Sesión de cuerdas y vientos\\Mezcla final.vip");
  struct State {
    const char* name;
    std::function<void()> set;
  };
  // List 4's counts with five digits, and list 2's with six.
  const QString counts4 = QStringLiteral("Archivos no utilizados: 26000     Duplicados: 13000    Total: 13000");
  const QString counts2 = QStringLiteral("604000 Archivos en: 4000 proyectos, 100000 duplicados; Total: 504000");
  // Each state is added on top of the previous ones, so the last check sees all the long texts at
  // once.
  const State states[] = {
      {"decode notice", [&] { m.LabelAviso.visible = true; }},
      {"long counts",
       [&] {
         m.LabelErase[1].caption = counts4;
         m.LabelAdd[0].caption = counts2;
         m.LabelErase[1].visible = m.LabelAdd[0].visible = true;
       }},
      {"long headers",
       [&] {
         for (auto* arr : {&m.LabelCount, &m.LabelAdd, &m.LabelCheck, &m.LabelErase}) {
           (*arr)[0].caption = QStringLiteral("Total: 2602 archivos utilizados en 140 proyectos: ") + longPath;
           (*arr)[1].caption = longPath;
           (*arr)[0].visible = (*arr)[1].visible = true;
         }
       }},
      {"long times", [&] {
         m.TimeDeco.caption = formatLapso(3599);
         m.TextLapsoTotal.caption = formatLapso(3599);
         m.LabelD.caption = QStringLiteral("Tiempo actualización");
         m.TimeDeco.visible = m.TextLapsoTotal.visible = m.LabelD.visible = true;
       }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    settle();
    // Counts are shown whole, their font shrunk to fit.
    for (const char* name : {"LabelErase(1)", "LabelAdd(0)"}) {
      auto* label = qobject_cast<skin::FitLabel*>(control(QLatin1String(name)));
      ASSERT_NE(label, nullptr) << name;
      // Whenever a count label holds one of the long count strings, it must be fitted as that
      // single whole line, with only its font shrunk.
      if (label->text() == counts4 || label->text() == counts2) {
        EXPECT_EQ(label->fitted().lines, QStringList{label->text()}) << name;
      }
    }
    // Every visible, non-empty FitLabel is checked in the font it was fitted to, not its nominal
    // font.
    for (QWidget* w : window.findChildren<skin::FitLabel*>()) {
      auto* label = static_cast<skin::FitLabel*>(w);
      if (!label->isVisible() || label->text().isEmpty()) continue;
      const skin::FitLabel::Fitted fit = label->fitted();
      const QFontMetrics metrics(fit.font);
      for (const QString& line : fit.lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
            << qPrintable(label->objectName()) << ": " << qPrintable(line);
        // A fitted line is accepted if it is the whole text, one of the text's own lines, or
        // carries an ellipsis (U+2026). A line cut any other way fails.
        EXPECT_TRUE(line == label->text() || line.contains(QChar(0x2026)) || label->text().split(u'\n').contains(line))
            << qPrintable(label->objectName()) << " cut without an ellipsis: " << qPrintable(line);
      }
      // All fitted lines together must fit the label's height, with 2 pixels of leeway.
      EXPECT_LE(fit.lines.size() * metrics.height(), label->contentsRect().height() + 2)
          << qPrintable(label->objectName());
    }
  }
  // The notice is shown whole, its font shrunk to fit.
  auto* aviso = qobject_cast<skin::FitLabel*>(control(QStringLiteral("LabelAviso")));
  EXPECT_EQ(aviso->fitted().lines, QStringList{m.LabelAviso.caption});
}

// The alert box is measured in the font it is drawn in: with the real text
// metrics its height holds exactly the lines it shows.
TEST_F(Form1Window_, TheAlertBoxHoldsTheLinesItDraws) {
  QtTextMetrics metrics;
  // With the real metrics in the program's ports, the program sizes the box with the same
  // measurements Qt uses to draw it.
  f.program.ports.metrics = &metrics;
  window.show();
  auto* box = qobject_cast<QLabel*>(control(QStringLiteral("TextDecode")));
  ASSERT_NE(box, nullptr);
  // The box must be drawn in the alert font, the same font the program measures with.
  EXPECT_EQ(box->font(), toQFont(alertaFont()));
  const QString texts[] = {
      QStringLiteral("Hecho"),
      QStringLiteral("Descodificando: C:\\Audio\\Proyectos de la banda\\Grabaciones 2026\\Sesión de cuerdas\\Mezcla.vip"),
      QStringLiteral("Encontrados 12 proyectos\r\nDescodificados 11\r\nSin audio: 1"),
      QStringLiteral("C:\\UnaCarpetaConUnNombreMuyLargoSinBlancosQueNoCabeEnLaCajaDeAvisosDeLaVentana\\a.vip"),
  };
  for (const QString& t : texts) {
    SCOPED_TRACE(qPrintable(t));
    Alerta(f.program, 1, t, true);
    settle();
    const QStringList lines = box->text().split(u'\n');
    // The box is 16 pixels per shown line, so three shown lines give 48.
    EXPECT_EQ(box->height(), 16 * lines.size());
    const QFontMetrics fm(box->font());
    for (const QString& line : lines) {
      EXPECT_LE(fm.horizontalAdvance(line), box->contentsRect().width()) << qPrintable(line);
      // No line may end in "C:" or "C", so a drive letter always stays on the same line as the
      // rest of its path.
      EXPECT_FALSE(line.endsWith(QLatin1String("C:")) || line.endsWith(u'C')) << "a drive is split: " << qPrintable(line);
    }
    // Once CRLFs and spaces are removed, the joined lines equal the original text. Wrapping may
    // only split lines and move spaces, never drop or reorder other characters.
    EXPECT_EQ(lines.join(QString()).remove(u' '), QString(t).remove(QStringLiteral("\r\n")).remove(u' '));
  }
}

}  // namespace
}  // namespace bw
