// The clean-up windows on screen (offscreen platform): they follow their
// models, and what the user does in them reaches the models.
#include "analysis/result.h"
#include "analysis/unusedfiles.h"
#include "cleanup/bacup.h"
#include "cleanup/carpetaback.h"
#include "cleanup/cleanup.h"
#include "cleanup/perdidos.h"
#include "cleanup/recuperar.h"
#include "model/carpetabackmodel.h"
#include "model/recuperarmodel.h"
#include "cleanup/windows/windows.h"
#include "model/bacupmodel.h"
#include "model/satellites.h"
#include "skin/button.h"
#include "support/waits.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/windowmanager.h"
#include "support/wrappedlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace bw::cleanup {
namespace {

int argc = 1;
char arg0[] = "test_cleanupwindows";
char* argv[] = {arg0, nullptr};

TEST(CleanupWindowsOnScreen, FollowTheirModelsAndReportTheUser) {
  QApplication app(argc, argv);
  test::DriveSandbox sb;
  test::FakeProgram fp;
  Program& program = fp.program;
  analysis::AnalysisResult r;
  r.projects = {QStringLiteral("1 --> C:\\P\\Tema.vip")};
  r.used = {QStringLiteral("1 --> C:\\P\\Tema.vip"), QStringLiteral("C:\\P\\voz.wav")};
  r.candidates = {QStringLiteral("C:\\P\\a.wav"), QStringLiteral("C:\\P\\b.wav"), QStringLiteral("C:\\P\\c.wav")};
  analysis::LlenarListBorrar(program, r);
  CleanupWindows host(program);

  CommandBorrado_Click(program);
  host.sync();
  CleanupWindow* bacup = host.window(QStringLiteral("BacUp"));
  CleanupWindow* paraBorrar = host.window(QStringLiteral("ParaBorrar"));
  ASSERT_TRUE(bacup && paraBorrar);
  EXPECT_TRUE(bacup->isVisible());
  EXPECT_TRUE(paraBorrar->isVisible());
  EXPECT_EQ(paraBorrar->windowTitle(), QStringLiteral("Archivos que se borraran"));

  auto* list = qobject_cast<QListView*>(paraBorrar->control(QStringLiteral("ListBorrar")));
  ASSERT_TRUE(list);
  const auto tick = [list](int row) { return list->model()->index(row, 0).data(Qt::CheckStateRole); };
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(tick(1), Qt::Checked);
  // the user unticks line 2
  list->model()->setData(list->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  EXPECT_FALSE(pb.ListStatus.ticked(1));
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(pb.ListBorrar.listIndex, 0);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(pb.ListBorrar.items(), (QStringList{QStringLiteral("C:\\P\\b.wav"), QStringLiteral("C:\\P\\c.wav")}));
  EXPECT_FALSE(pb.ListStatus.ticked(0));
  host.sync();
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(tick(0), Qt::Unchecked);
  EXPECT_EQ(list->currentIndex().row(), pb.ListBorrar.listIndex);  // the selection follows the model's
  const bool second = pb.ListStatus.ticked(1);
  pb.ListStatus.setTicked(1, !second);  // a tick the program changes
  host.sync();
  EXPECT_EQ(tick(1), second ? Qt::Unchecked : Qt::Checked);

  auto* borrar = qobject_cast<QCheckBox*>(bacup->control(QStringLiteral("CheckBorrar")));
  ASSERT_TRUE(borrar);
  EXPECT_EQ(borrar->text(), QStringLiteral("Borrar lista 4 \"Archivos no utilizados\""));
  QTest::mouseClick(borrar, Qt::LeftButton, {}, QPoint(6, borrar->height() / 2));
  EXPECT_TRUE(program.windows.get<BacUpModel>().CheckBorrar.checked);

  // Closing the options closes both windows; the lines stay for the next opening.
  auto* salir = bacup->control(QStringLiteral("Salir"));
  ASSERT_TRUE(salir);
  QTest::mouseClick(salir, Qt::LeftButton, {}, salir->rect().center());
  host.sync();
  EXPECT_EQ(host.window(QStringLiteral("BacUp")), nullptr);
  EXPECT_FALSE(paraBorrar->isVisible());
  CommandBorrado_Click(program);
  host.sync();
  ASSERT_TRUE(host.window(QStringLiteral("ParaBorrar")));
  EXPECT_EQ(qobject_cast<QListView*>(host.window(QStringLiteral("ParaBorrar"))->control(QStringLiteral("ListBorrar")))
                ->model()
                ->rowCount(),
            2);
  EXPECT_FALSE(qobject_cast<QCheckBox*>(host.window(QStringLiteral("BacUp"))->control(QStringLiteral("CheckBorrar")))
                   ->isChecked());  // a new load starts with every option unticked

  RecuperaBorrados_Click(program);
  host.sync();
  ASSERT_TRUE(host.window(QStringLiteral("Recuperar")));
  EXPECT_TRUE(host.window(QStringLiteral("Recuperar"))->isVisible());
}


// A minimise button minimises through the model, so the program's own steps
// that restore a minimised window (the lost-files button) act on it; a
// minimise or restore made through the window manager reaches the model too.
TEST(CleanupWindowsOnScreen, MinimisingGoesThroughTheModel) {
  QApplication app(argc, argv);
  test::DriveSandbox sb;
  test::FakeProgram fp;
  Program& program = fp.program;
  CleanupWindows host(program);
  CommandBorrado_Click(program);
  perdidos::cmdPerdidos_Click(program);
  host.sync();
  const struct {
    const char* window;
    const char* button;
    std::function<WindowState&()> state;
  } cases[] = {
      {"ParaBorrar", "cmdMinimizar", [&]() -> WindowState& { return program.windows.get<ParaBorrarModel>().window; }},
      {"BacUp", "cmdMinimizar", [&]() -> WindowState& { return program.windows.get<BacUpModel>().window; }},
      {"Perdidos", "Button2", [&]() -> WindowState& { return program.windows.get<PerdidosModel>().window; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    CleanupWindow* w = host.window(QString::fromLatin1(c.window));
    ASSERT_TRUE(w && w->isVisible());
    QWidget* button = w->control(QString::fromLatin1(c.button));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(c.state().minimized);
    host.sync();
    EXPECT_TRUE(w->isMinimized());
    w->showNormal();  // the user restores it from the task bar
    host.sync();
    EXPECT_FALSE(c.state().minimized);
    EXPECT_FALSE(w->isMinimized());
    host.sync();
    EXPECT_FALSE(w->isMinimized()) << "a restore by the user holds";
  }

  // The lost-files button restores a minimised lost-files window before it
  // turns it off; the next press shows it normal again.
  CleanupWindow* perdidos = host.window(QStringLiteral("Perdidos"));
  QWidget* minimizar = perdidos->control(QStringLiteral("Button2"));
  QTest::mouseClick(minimizar, Qt::LeftButton, {}, minimizar->rect().center());
  host.sync();
  ASSERT_TRUE(perdidos->isMinimized());
  perdidos::cmdPerdidos_Click(program);
  host.sync();
  EXPECT_FALSE(perdidos->isVisible());
  perdidos::cmdPerdidos_Click(program);
  host.sync();
  EXPECT_TRUE(perdidos->isVisible());
  EXPECT_FALSE(perdidos->isMinimized());
}

// The backup options are dragged by their panel as by their title strip: a
// press on the panel, below the options or beside an option's text, moves
// the window with the pointer and ticks nothing.
TEST(CleanupWindowsOnScreen, TheBackupOptionsAreDraggedByTheirPanel) {
  QApplication app(argc, argv);
  test::DriveSandbox sb;
  test::FakeProgram fp;
  CleanupWindows host(fp.program);
  CommandBorrado_Click(fp.program);
  host.sync();
  CleanupWindow* options = host.window(QStringLiteral("BacUp"));
  ASSERT_TRUE(options && QTest::qWaitForWindowExposed(options, bw::test::kLoadedMachineMs));
  const BacUpModel& m = fp.program.windows.get<BacUpModel>();
  for (const QPoint at : {QPoint(145, 30), QPoint(145, 200), QPoint(262, 70), QPoint(262, 118)}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    const QPoint before = options->pos();
    test::drag(options, at, QPoint(60, -40));
    host.sync();
    EXPECT_EQ(options->pos(), before + QPoint(60, -40));
    EXPECT_FALSE(m.CheckBorrar.checked || m.CheckBackup.checked || m.CheckRuta.checked || m.CheckBorraAsociados.checked);
  }
}

// The window manager's close (Alt+F4, its menu) closes a clean-up window as
// the window's own close button does: the models end in the same state, and
// the next looks at them leave the window closed.
TEST(CleanupWindowsOnScreen, TheWindowManagersCloseIsTheWindowsOwnClose) {
  QApplication app(argc, argv);
  const struct {
    const char* window;
    const char* button;
    std::function<void(Program&)> open;
  } cases[] = {
      {"ParaBorrar", "cmdSalir", [](Program& p) { CommandBorrado_Click(p); }},
      {"BacUp", "cmdSalir", [](Program& p) { CommandBorrado_Click(p); }},
      {"CarpetaBack", "cmdSalir", [](Program& p) { CommandBorrado_Click(p); carpetaback::Show(p); }},
      {"Recuperar", "Salir", [](Program& p) { recuperar::Show(p); }},
      {"Perdidos", "Salir", [](Program& p) { perdidos::cmdPerdidos_Click(p); }},
  };
  // What the clean-up's models say of their windows.
  const auto states = [](Program& p) {
    QStringList out;
    const auto add = [&out](const char* name, const WindowState* s) {
      out << QStringLiteral("%1 %2").arg(QLatin1String(name), !s ? QStringLiteral("unloaded")
                                                               : s->visible ? QStringLiteral("shown")
                                                                            : QStringLiteral("hidden"));
    };
    const auto state = [](auto* m) { return m ? &m->window : nullptr; };
    add("ParaBorrar", state(p.windows.peek<ParaBorrarModel>()));
    add("BacUp", state(p.windows.peek<BacUpModel>()));
    add("CarpetaBack", state(p.windows.peek<CarpetaBackModel>()));
    add("Recuperar", state(p.windows.peek<RecuperarModel>()));
    add("Perdidos", state(p.windows.peek<PerdidosModel>()));
    return out.join(QStringLiteral("; ")).toStdString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const QString name = QString::fromLatin1(c.window);
    std::string after[2];
    for (const bool byWindowManager : {false, true}) {
      SCOPED_TRACE(byWindowManager ? "window manager" : "close button");
      test::DriveSandbox sb;
      test::FakeProgram fp;
      CleanupWindows host(fp.program);
      c.open(fp.program);
      host.sync();
      CleanupWindow* w = host.window(name);
      ASSERT_TRUE(w && w->isVisible());
      if (byWindowManager) {
        w->windowHandle()->close();
      } else {
        QWidget* button = w->control(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      }
      for (int i = 0; i < 3; ++i) {
        host.sync();
        QCoreApplication::processEvents();
        CleanupWindow* now = host.window(name);
        EXPECT_FALSE(now && now->isVisible()) << "shown again after look " << i;
      }
      after[byWindowManager] = states(fp.program);
    }
    EXPECT_EQ(after[1], after[0]);
  }
}

// One unused file offered, and the delete button pressed: the to-delete
// list and the backup options open over it.
struct OneCandidateOffered {
  test::DriveSandbox sb;
  test::FakeProgram fp;
  bool listed = offer(fp.program);
  CleanupWindows host{fp.program};
  OneCandidateOffered() { CommandBorrado_Click(fp.program); }

  static bool offer(Program& program) {
    analysis::AnalysisResult r;
    r.projects = {QStringLiteral("1 --> C:\\P\\Tema.vip")};
    r.candidates = {QStringLiteral("C:\\P\\a.wav")};
    analysis::LlenarListBorrar(program, r);
    return true;
  }
};

// A wrapped label breaks a long path after one of its backslashes, with the
// drive and each folder name whole; the model keeps the program's text.
TEST(CleanupWindowsOnScreen, WrappedLabelsBreakLongPathsAfterABackslash) {
  QApplication app(argc, argv);
  OneCandidateOffered offered;
  Program& program = offered.fp.program;
  CleanupWindows& host = offered.host;
  host.sync();
  const struct {
    const char* window;
    const char* label;
    Control* control;
    QString text;
  } cases[] = {
      {"ParaBorrar", "Label1", &program.windows.get<ParaBorrarModel>().Label1,
       QStringLiteral("C:\\GrabacionesDelEstudio\\SesionesDeMezcla2024\\ProyectoDelCliente\\VozPrincipal.wav")},
      {"BacUp", "LabelInfo", &program.windows.get<BacUpModel>().LabelInfo,
       QStringLiteral(" >> Se han efectuado todas las operaciones << \r\nCopia de seguridad en: "
                      "E:\\CopiasDeSeguridad\\ArchivosBorrados2026\\LimpiezaDel13\\")},
      {"BacUp", "LabelInfo", &program.windows.get<BacUpModel>().LabelInfo,
       QStringLiteral("Copia de seguridad en: \\\\ServidorDeAudio\\Copias\\ArchivosBorrados2026\\")},
      {"BacUp", "LabelInfo", &program.windows.get<BacUpModel>().LabelInfo,
       QStringLiteral("Copia de seguridad en: E:\\CopiasDeSeguridadDelEstudio\\Limpieza\\")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.text));
    c.control->caption = c.text;
    c.control->visible = true;
    host.sync();
    CleanupWindow* window = host.window(QLatin1String(c.window));
    ASSERT_TRUE(window);
    auto* label = qobject_cast<QLabel*>(window->control(QLatin1String(c.label)));
    ASSERT_TRUE(label);
    test::expectPathsBrokenAtBackslashes(*label, c.text);
    EXPECT_EQ(c.control->caption, c.text);
  }
}

// The backup path, chosen as a user does (a name typed, the drive button,
// a folder in the browser), shows whole: a long folder and name that wrap
// to three lines get the label's full height, drawn above the start button;
// a path as long as Windows allows fits too, in a smaller font if it must.
TEST(CleanupWindowsOnScreen, TheBackupPathShowsWhole) {
  QApplication app(argc, argv);
  const struct {
    const char* what;
    QString folder, name;
    int lines;  // at least
  } cases[] = {
      {"short", QStringLiteral("E:\\Copias"), QStringLiteral("Copia"), 1},
      {"three lines", QStringLiteral("E:\\CopiasDeSeguridadDelEstudio\\ArchivosBorrados2026"),
       QStringLiteral("LimpiezaDeLaSesionDeMezclaDelDia13"), 3},
      {"as long as Windows allows", QStringLiteral("E:\\") + QStringList(10, QStringLiteral("CarpetaDeGrabaciones")).join(u'\\'),
       QStringLiteral("CopiaDeSeguridadDeLaSesionCompleta"), 5},
      {"longer than Windows allows (327 characters)",
       QStringLiteral("E:\\") + QStringList(14, QStringLiteral("CarpetaDeGrabaciones")).join(u'\\'),
       QStringLiteral("CopiaDeSeguridadDeLaSesionComp"), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::DriveSandbox sb(QStringLiteral("CE"));
    test::FakeProgram fp;
    Program& program = fp.program;
    sb.makeFolder(c.folder);
    fp.dialogs.folders.push_back(sb.host(c.folder));
    CleanupWindows host(program);
    carpetaback::Show(program);
    host.sync();
    CleanupWindow* w = host.window(QStringLiteral("CarpetaBack"));
    ASSERT_TRUE(w && w->isVisible());
    auto* name = qobject_cast<QLineEdit*>(w->control(QStringLiteral("TextCarpeta")));
    QWidget* drive = w->control(QStringLiteral("New"));
    ASSERT_TRUE(name && drive);
    QTest::keyClicks(name, c.name);
    QTest::mouseClick(drive, Qt::LeftButton, {}, drive->rect().center());
    host.sync();
    auto* label = qobject_cast<QLabel*>(w->control(QStringLiteral("LabelRuta(1)")));
    ASSERT_TRUE(label && label->isVisible());
    const QString path = QStringLiteral("Ruta: ") + c.folder + u'\\' + c.name;
    EXPECT_EQ(program.windows.get<CarpetaBackModel>().LabelRuta[1].caption, path);
    test::expectPathsBrokenAtBackslashes(*label, path);
    const test::WrappedLines shown = test::wrappedLines(*label);
    EXPECT_GE(int(shown.lines.size()), c.lines);
    // Qt's own layout of the label's text in its width: every line fits.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(label->height(), 34);
    const int lineHeight = QFontMetrics(label->font()).lineSpacing();
    EXPECT_GE(label->contentsRect().height(), int(shown.lines.size()) * lineHeight - 2);
    // Above the start button, inside the window.
    QWidget* start = w->control(QStringLiteral("cmdCarpeta"));
    ASSERT_TRUE(start && start->isVisible());
    EXPECT_LE(label->geometry().bottom(), start->geometry().top());
    EXPECT_TRUE(w->rect().contains(label->geometry()));
  }
}

// The closing line of a backup run names the backup folder whole: after the
// run's message or its counts, a long folder gets a taller label, or a
// smaller font when the label would reach the window's buttons.
TEST(CleanupWindowsOnScreen, TheBackupFolderOfARunShowsWhole) {
  QApplication app(argc, argv);
  using namespace bacuptext;
  const QString done = QString::fromUtf16(kTodoHecho) + QStringLiteral("\r\n") + QString::fromUtf16(kCarpetaUsada);
  const QString counts = QString::fromUtf16(kCuentaBorrados) + u'3' + QString::fromUtf16(kCuentaConservados) + u'1' +
                         QString::fromUtf16(kCuentaFallidos) + QStringLiteral("1\r\n") +
                         QString::fromUtf16(kCarpetaUsada);
  const struct {
    const char* what;
    QString text;
    int lines;  // at least
  } cases[] = {
      {"short", done + QStringLiteral("E:\\Copias\\Copia"), 2},
      {"a folder of two lines, in a taller label",
       done + QStringLiteral("E:\\CopiasDeSeguridadDelEstudio\\ArchivosBorrados2026\\Limpieza"), 4},
      {"a long folder after the counts",
       counts + QStringLiteral("E:\\CopiasDeSeguridadDelEstudio\\ArchivosBorrados2026\\"
                               "LimpiezaDeLaSesionDeMezclaDelDia13"),
       4},
      {"a deep folder, in a smaller font",
       done + QStringLiteral("E:\\") + QStringList(6, QStringLiteral("CarpetaDeGrabaciones")).join(u'\\') +
           QStringLiteral("\\CopiaDeSeguridadDeLaSesionCompleta"),
       5},
      // The longest path of the backup-folder window's cases, over the options.
      {"a folder of 327 characters after the counts",
       counts + QStringLiteral("E:\\") + QStringList(14, QStringLiteral("CarpetaDeGrabaciones")).join(u'\\') +
           QStringLiteral("\\CopiaDeSeguridadDeLaSesionComp"),
       6},
  };
  OneCandidateOffered offered;
  Program& program = offered.fp.program;
  CleanupWindows& host = offered.host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BacUpModel& b = program.windows.get<BacUpModel>();
    b.LabelInfo.caption = c.text;
    b.LabelInfo.visible = true;
    host.sync();
    CleanupWindow* w = host.window(QStringLiteral("BacUp"));
    ASSERT_TRUE(w && w->isVisible());
    auto* label = qobject_cast<QLabel*>(w->control(QStringLiteral("LabelInfo")));
    ASSERT_TRUE(label && label->isVisible());
    test::expectPathsBrokenAtBackslashes(*label, c.text);
    const test::WrappedLines shown = test::wrappedLines(*label);
    EXPECT_GE(int(shown.lines.size()), c.lines);
    // Qt's own layout of the label's text in its width: every line fits.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(label->height(), 52);
    const int lineHeight = QFontMetrics(label->font()).lineSpacing();
    EXPECT_GE(label->contentsRect().height(), int(shown.lines.size()) * lineHeight - 2);
    // Above the buttons, inside the window.
    for (const char* name : {"cmdBorrar", "Salir"}) {
      QWidget* button = w->control(QLatin1String(name));
      ASSERT_TRUE(button && button->isVisible()) << name;
      EXPECT_LT(label->geometry().bottom(), button->geometry().top()) << name;
    }
    EXPECT_TRUE(w->rect().contains(label->geometry()));
  }
}

}  // namespace
}  // namespace bw::cleanup
