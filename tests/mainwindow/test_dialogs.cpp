// Dialogs and message boxes: their own dark look, whatever window they belong
// to, Spanish titles and buttons, the program's filters and folders.
#include "app/application.h"
#include "cleanup/platformcopier.h"
#include "cleanup/recuperar.h"
#include "cleanup/services.h"
#include "mainwindow/form1window.h"
#include "mainwindow/qtports.h"
#include "model/recuperarmodel.h"
#include "skin/tones.h"
#include "support/fakeprogram.h"
#include "support/offscreenscreen.h"
#include "support/sandbox.h"
#include "support/wrappedlines.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QWindow>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace bw {
namespace {

// Qt's file dialog keeps its state (side bar, columns, folders visited) in
// the user's configuration: each run of these tests starts from none and
// leaves the user's as it was.
struct OwnConfiguration : ::testing::Environment {
  QTemporaryDir dir;
  void SetUp() override { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path())); }
};
const auto* const kConfiguration = ::testing::AddGlobalTestEnvironment(new OwnConfiguration);

int argc = 1;
char arg0[] = "test_dialogs";
char* argv[] = {arg0, nullptr};

// Text against what lies behind it, for every label, button and input of a
// dialog, from the palettes the style gives them.
void expectReadable(QWidget& dialog) {
  dialog.ensurePolished();
  const QColor window = dialog.palette().color(QPalette::Window);
  int checked = 0;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    w->ensurePolished();
    if (!w->isVisibleTo(&dialog)) continue;
    const QPalette p = w->palette();
    SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())));
    if (qobject_cast<QLabel*>(w)) {
      EXPECT_GE(skin::contrastRatio(p.color(QPalette::WindowText), window), 4.5);
      ++checked;
    } else if (qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(skin::contrastRatio(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5);
      ++checked;
    } else if (qobject_cast<QComboBox*>(w) || w->inherits("QLineEdit") || w->inherits("QAbstractItemView")) {
      EXPECT_GE(skin::contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_LE(window.lightnessF(), 0.3) << "not the dark look";
}

struct DialogFixture : ::testing::Test {
  QApplication app{argc, argv};
  test::FakeProgram f;
  Form1Window window{f.program};  // the skinned window the dialogs belong to
  QtDialogs dialogs{&window};
};

using Dialogs = DialogFixture;

TEST_F(Dialogs, MessageBoxesReadWellOverTheSkinnedWindow) {
  struct Case {
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QStringList texts;
  };
  const Case cases[] = {
      {platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, {QStringLiteral("Aceptar")}},
      {platform::MsgButtons::OkCancel, platform::MsgIcon::Question, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}},
      {platform::MsgButtons::YesNo, platform::MsgIcon::Question, {QStringLiteral("Sí"), QStringLiteral("No")}},
      {platform::MsgButtons::YesNoCancel, platform::MsgIcon::Critical,
       {QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}},
  };
  for (const Case& c : cases) {
    QStringList shownButtons;
    dialogs.onMessageBox = [&](QMessageBox& box) {
      expectReadable(box);
      for (QAbstractButton* b : box.buttons()) shownButtons << b->text();
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Brindlewick"));
      QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::No); });
    };
    dialogs.messageBox(QStringLiteral("¿Actualizar los proyectos?"), c.buttons, c.icon, QStringLiteral("Brindlewick"));
    shownButtons.sort();
    QStringList want = c.texts;
    want.sort();
    EXPECT_EQ(shownButtons, want);
  }
}

// Escape, and the box's own close in its title bar, give the answer that
// changes nothing, whatever buttons the box has.
TEST_F(Dialogs, EscapeAndTheCloseBoxAnswerTheSafeButton) {
  using platform::MsgButtons;
  using platform::MsgResult;
  const struct {
    MsgButtons buttons;
    MsgResult safe;
  } cases[] = {
      {MsgButtons::Ok, MsgResult::Ok},
      {MsgButtons::OkCancel, MsgResult::Cancel},
      {MsgButtons::YesNo, MsgResult::No},
      {MsgButtons::YesNoCancel, MsgResult::Cancel},
      {MsgButtons::YesNoYesToAllNoToAll, MsgResult::No},
  };
  const struct {
    const char* name;
    std::function<void(QMessageBox&)> leave;
  } ways[] = {
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
      {"close box", [](QMessageBox& box) { box.windowHandle()->close(); }},
  };
  for (const auto& c : cases) {
    for (const auto& way : ways) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 on buttons %2").arg(QLatin1String(way.name)).arg(int(c.buttons))));
      bool answered = false;
      dialogs.onMessageBox = [&](QMessageBox& box) {
        QTimer::singleShot(0, &box, [&] {
          way.leave(box);
          answered = !box.isVisible();
          if (!answered) box.done(-1);  // it ignored the key: end it so the test goes on
        });
      };
      const MsgResult r = dialogs.messageBox(QStringLiteral("¿Reemplazar?"), c.buttons, platform::MsgIcon::Question, {});
      EXPECT_TRUE(answered) << "the box stayed open";
      if (answered) {
        EXPECT_EQ(r, c.safe);
      }
    }
  }
}

// The restore asks before it puts a copy over a file that is back in its
// place; Escape on that question keeps the file that is there.
TEST_F(Dialogs, EscapeOnTheRestoresReplaceQuestionKeepsTheFile) {
  test::DriveSandbox sb;
  f.program.ports.dialogs = &dialogs;
  cleanup::PlatformCopier copier;  // a "Sí" would put the copy back
  cleanup::services().copier = &copier;
  const auto reset = qScopeGuard([] { cleanup::services() = cleanup::Services{}; });
  sb.writeFile(QStringLiteral("D:\\Copia\\uno.wav"), "copia");
  sb.writeFile(QStringLiteral("D:\\Copia\\Archivos_Borrados.log"),
               "Archivos borrados  14/03/2026 a las 09:26:53\r\n" + QByteArray(61, '-') + "\r\nC:\\P\\uno.wav\r\n");
  sb.writeFile(QStringLiteral("C:\\P\\uno.wav"), "nuevo");
  cleanup::recuperar::Show(f.program);
  cleanup::recuperar::AbrirLog(f.program, QStringLiteral("D:\\Copia\\Archivos_Borrados.log"));
  int asked = 0;
  dialogs.onMessageBox = [&](QMessageBox& box) {
    ++asked;
    QTimer::singleShot(0, &box, [&box] {
      QTest::keyClick(&box, Qt::Key_Escape);
      if (box.isVisible()) box.done(QMessageBox::Yes);  // ignored: the worst answer, so the test fails
    });
  };
  cleanup::recuperar::Command1_Click(f.program);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sb.readFile(QStringLiteral("C:\\P\\uno.wav")), "nuevo");
  EXPECT_TRUE(f.program.windows.get<RecuperarModel>().Label1.caption.contains(QStringLiteral("Omitidos: 1")));
}

TEST_F(Dialogs, FileDialogsAreSpanishStartInTheProgramsFolderAndApplyTheFilterOnce) {
  QTemporaryDir last, drive;
  dialogs.setStartFolder([&] { return last.path(); });
  struct Case {
    const char* what;
    std::function<void()> run;
    QString title, accept, filter, folder, suffix;
    bool confirmOverwrite;
  };
  platform::FileDialogRequest open;
  open.filter = QStringLiteral("Proyectos (*.vip)|*.vip");
  platform::FileDialogRequest audio;
  audio.filter = QStringLiteral("Archivos (*.wav, *.aif, *.mp3, *.wma, *.m4a)|*.wav;*.aif;*.mp3;*.wma;*.m4a");
  audio.initialFolder = drive.path();
  platform::FileDialogRequest save;
  save.filter = QStringLiteral("Archivos log (*.log)|*.log");
  save.defaultSuffix = QStringLiteral("*.log");
  platform::FileDialogRequest saveNoAsk = save;
  saveNoAsk.confirmOverwrite = false;
  const Case cases[] = {
      {"open a project", [&] { dialogs.openFile(open); }, QStringLiteral("Abrir"), QStringLiteral("Abrir"),
       QStringLiteral("Proyectos (*.vip)"), last.path(), {}, true},
      {"open audio files", [&] { dialogs.openFiles(audio); }, QStringLiteral("Abrir"), QStringLiteral("Abrir"),
       QStringLiteral("Archivos (*.wav *.aif *.mp3 *.wma *.m4a)"), drive.path(), {}, true},
      {"save a log", [&] { dialogs.saveFile(save); }, QStringLiteral("Guardar"), QStringLiteral("Guardar"),
       QStringLiteral("Archivos log (*.log)"), last.path(), QStringLiteral("log"), true},
      {"save without the question", [&] { dialogs.saveFile(saveNoAsk); }, QStringLiteral("Guardar"),
       QStringLiteral("Guardar"), QStringLiteral("Archivos log (*.log)"), last.path(), QStringLiteral("log"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool shown = false;
    dialogs.onFileDialog = [&](QFileDialog& d) {
      shown = true;
      EXPECT_EQ(d.windowTitle(), c.title);
      EXPECT_EQ(d.labelText(QFileDialog::Accept), c.accept);
      EXPECT_EQ(d.nameFilters(), QStringList{c.filter});
      EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(c.folder).canonicalPath());
      EXPECT_EQ(d.defaultSuffix(), c.suffix);
      EXPECT_EQ(d.testOption(QFileDialog::DontConfirmOverwrite), !c.confirmOverwrite);
      EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
      expectReadable(d);
      // The name box's completer list is a window of its own, in the same look.
      const QList<QCompleter*> completers = d.findChildren<QCompleter*>();
      ASSERT_FALSE(completers.isEmpty());
      for (QCompleter* completer : completers) {
        QAbstractItemView* popup = completer->popup();
        popup->ensurePolished();
        const QPalette p = popup->palette();
        EXPECT_LE(p.color(QPalette::Base).lightnessF(), 0.3);
        EXPECT_GE(skin::contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);
      }
      QTimer::singleShot(0, &d, &QDialog::reject);
    };
    c.run();
    EXPECT_TRUE(shown);
  }
}

// A laptop's screen, 1280 by 800.
struct LongMessages : ::testing::Test {
  LongMessages() {
    platformArg = test::offscreenScreen(dir.path(), 1280, 800);
    args[2] = platformArg.data();
    app = std::make_unique<QApplication>(count, args);
  }
  QTemporaryDir dir;
  QByteArray platformArg;
  char a0[13] = "test_dialogs", a1[10] = "-platform";
  char* args[4] = {a0, a1, nullptr, nullptr};
  int count = 3;
  std::unique_ptr<QApplication> app;

  // Shows `text` in a message box, runs `check` on it once it is on the
  // screen, then closes it.
  void checkShown(const QString& text, platform::MsgIcon icon, const QString& title,
                  const std::function<void(QMessageBox&)>& check) {
    QtDialogs dialogs;
    bool shown = false;
    dialogs.onMessageBox = [&](QMessageBox& box) {
      QTimer::singleShot(0, &box, [&] {
        shown = true;
        check(box);
        box.done(QMessageBox::Ok);
      });
    };
    EXPECT_EQ(dialogs.messageBox(text, platform::MsgButtons::Ok, icon, title), platform::MsgResult::Ok);
    EXPECT_TRUE(shown);
  }
};

// A report taller than the screen (a path update of 200 projects) is shown
// whole on a 1280 x 800 screen: the box and its button on the screen, the
// same text, scrolled; a short message keeps the plain box.
TEST_F(LongMessages, FitTheScreen) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().height(), 800);

  QStringList report = {QStringLiteral("Los Vip's actualizados estan en la carpeta: D:\\Proy\\"),
                        QStringLiteral("Los Vip's originales estan en la carpeta: D:\\Proy\\Originales\\"), QString(),
                        QStringLiteral("Lista de Vip's actualizados: "), QString()};
  for (int i = 1; i <= 200; ++i) {
    report << QStringLiteral("D:\\Proy\\Tema %1.vip").arg(i)
           << QStringLiteral("   Copia original: D:\\Proy\\Originales\\Tema %1.vip").arg(i)
           << QStringLiteral("   Ruta actualizada: C:\\Audio viejo\\Sesión %1\\Voz.wav  ->  E:\\Audio\\Voz %1.wav").arg(i)
           << QString();
  }
  const struct {
    const char* name;
    QString text;
    bool scrolled;
  } cases[] = {{"200 projects", report.join(QStringLiteral("\r\n")), true},
               {"short", QStringLiteral("No existen archivos de punteros"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    checkShown(c.text, platform::MsgIcon::Information, QStringLiteral("Proyectos Vip actualizados a ubicación actual"),
               [&](QMessageBox& box) {
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().height();
        for (QAbstractButton* b : box.buttons())
          EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(test::withoutHints(label->text()), c.text);
        EXPECT_EQ(test::withoutHints(box.text()), c.text);
        auto* area = box.findChild<QScrollArea*>();
        EXPECT_EQ(area != nullptr, c.scrolled);
        if (area) {
          EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the rest of the text is a scroll away";
          EXPECT_GE(area->verticalScrollBar()->maximum() + area->viewport()->height(), label->height());
        }
        expectReadable(box);
      });
  }
}

// A message box wraps a long path after one of its backslashes, never right
// after the drive's ":", with the drive and each folder name whole; the text
// stays the program's, and what the user copies carries no invisible hints.
TEST_F(LongMessages, BreakLongPathsAfterABackslash) {
  const QString folders = QStringLiteral(
      "Grabaciones del estudio\\Sesiones de mezcla del verano 2024\\Proyecto del cliente principal\\"
      "Pistas separadas para la mezcla\\Voces\\Voz principal toma tres definitiva.wav");
  QStringList many;
  for (int i = 1; i <= 40; ++i)
    many << QStringLiteral("C:\\GrabacionesDelEstudioCentral\\SesionesDeMezcla2024\\ProyectoDelCliente%1\\"
                           "PistasSeparadas\\VozPrincipalTomaTres.wav")
                .arg(i);
  const struct {
    const char* name;
    QString text;
    bool scrolled;
  } cases[] = {
      {"path with blanks", QStringLiteral("No se encuentra el archivo C:\\") + folders, false},
      {"path without blanks",
       QStringLiteral("Ruta no valida:\r\nD:\\GrabacionesDelEstudioCentral\\SesionesDeMezclaDelVerano2024\\"
                      "ProyectoDelClientePrincipal\\PistasSeparadasParaLaMezcla\\VozPrincipalTomaTresDefinitiva.wav"),
       false},
      {"network path", QStringLiteral("No se encuentra \\\\ServidorDeAudio\\Compartido\\") + folders, false},
      {"taller than the screen", many.join(QStringLiteral("\r\n")), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    checkShown(c.text, platform::MsgIcon::Exclamation, QStringLiteral("Aviso"), [&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(box.findChild<QScrollArea*>() != nullptr, c.scrolled);
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()));
        test::expectPathsBrokenAtBackslashes(*label, c.text);
        // What the user selects and copies is the text without the hints.
        ASSERT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        QGuiApplication::clipboard()->clear();
        label->setSelection(0, label->findChild<QTextDocument*>()->characterCount() - 1);
        QTest::keySequence(label, QKeySequence::Copy);
        QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied, test::withoutHints(copied));
        EXPECT_EQ(copied.replace(u'\n', QStringLiteral("\r\n")), c.text);
      });
  }
}

// A dialog belongs to the window that asked for it (the active one, a window
// kept on top included) and opens in front of it, on top itself: another
// window of the program kept on top may overlap it. With no active window
// (a dialog just closed, the window manager has not yet given the keyboard
// back) it belongs to the window that was active last, while that is shown;
// else to the main window.
TEST_F(Dialogs, EachDialogOpensInFrontOfTheWindowThatAskedForIt) {
  window.show();
  QWidget onTop(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);  // like the backup options
  onTop.setObjectName(QStringLiteral("onTop"));
  onTop.resize(300, 300);
  onTop.show();
  QWidget plain(nullptr, Qt::FramelessWindowHint);  // like the restore window
  plain.setObjectName(QStringLiteral("plain"));
  plain.resize(300, 300);
  plain.show();
  const struct {
    const char* what;
    std::function<void()> run;
    bool fileDialog;
  } dialogsToOpen[] = {
      {"folder browser", [&] { dialogs.chooseFolder({}); }, true},
      {"open a file", [&] { dialogs.openFile({}); }, true},
      {"open files", [&] { dialogs.openFiles({}); }, true},
      {"save a file", [&] { dialogs.saveFile({}); }, true},
      {"message box",
       [&] { dialogs.messageBox(QStringLiteral("x"), platform::MsgButtons::Ok, platform::MsgIcon::None, {}); },
       false},
  };
  const struct {
    QWidget* asking;
    QWidget* owner;
    std::function<void()> before;
  } askers[] = {
      {&onTop, &onTop, [] {}},
      {&plain, &plain, [] {}},
      {nullptr, &plain, [] {}},
      {nullptr, &window, [&] { plain.hide(); }},
  };
  for (const auto& [asking, owner, before] : askers) {
    before();
    QApplication::setActiveWindow(asking);
    for (const auto& d : dialogsToOpen) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 from %2, owned by %3")
                                  .arg(QString::fromLatin1(d.what),
                                       asking ? asking->objectName() : QStringLiteral("none"),
                                       owner->objectName())));
      bool checked = false;
      const auto check = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), owner);
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTimer::singleShot(0, &dialog, [&] {
          // Shown: the window system keeps it over its owner.
          ASSERT_NE(dialog.windowHandle(), nullptr);
          EXPECT_EQ(dialog.windowHandle()->transientParent(), owner->windowHandle());
          checked = true;
          dialog.reject();
        });
      };
      dialogs.onFileDialog = [&](QFileDialog& dialog) { check(dialog); };
      dialogs.onMessageBox = [&](QMessageBox& box) { check(box); };
      d.run();
      EXPECT_TRUE(checked);
      QApplication::setActiveWindow(asking);
    }
  }
}

// A window that closes while its box is open (the backup folder's window when
// the deletion run it started ends) takes the box with it: a notice is then
// told again over the main window, a question goes unanswered.
TEST_F(Dialogs, ANoticeWhoseWindowClosesIsToldAgainOverTheMainWindow) {
  window.show();
  for (const platform::MsgButtons buttons : {platform::MsgButtons::Ok, platform::MsgButtons::YesNo}) {
    SCOPED_TRACE(buttons == platform::MsgButtons::Ok ? "notice" : "question");
    auto* closing = new QWidget(nullptr, Qt::FramelessWindowHint);
    closing->resize(200, 200);
    closing->show();
    QApplication::setActiveWindow(closing);
    QList<QWidget*> owners;
    dialogs.onMessageBox = [&](QMessageBox& box) {
      owners.append(box.parentWidget());
      if (owners.size() == 1)
        QTimer::singleShot(0, closing, [closing] { delete closing; });  // the window closes under its box
      else
        QTimer::singleShot(0, &box, [&box] { box.accept(); });
    };
    const platform::MsgResult r = dialogs.messageBox(QStringLiteral("Borrados: 1   Conservados: 1   Fallidos: 0"),
                                                     buttons, platform::MsgIcon::Exclamation, QStringLiteral("x"));
    if (buttons == platform::MsgButtons::Ok) {
      ASSERT_EQ(owners.size(), 2);
      EXPECT_EQ(owners[1], &window);
      EXPECT_EQ(r, platform::MsgResult::Ok);
    } else {
      EXPECT_EQ(owners.size(), 1);
      EXPECT_EQ(r, platform::MsgResult::Cancel);
    }
    dialogs.onMessageBox = nullptr;
  }
}

// The program speaks Spanish in Qt's own dialogs too: file types, dates and
// sizes in the file dialog's columns.
TEST(DialogLocale, FileDialogColumnsAreSpanish) {
  prepareEnvironment();
  QApplication app{argc, argv};
  installQtTexts(app);
  QTemporaryDir folder;
  QFile blob(folder.filePath(QStringLiteral("muestra.bin")));
  ASSERT_TRUE(blob.open(QIODevice::WriteOnly));
  QByteArray bytes(3000, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 256);  // no known kind of file
  blob.write(bytes);
  blob.close();
  const QDateTime when(QDate(2026, 12, 13), QTime(9, 5));
  ASSERT_TRUE(blob.open(QIODevice::ReadWrite));
  ASSERT_TRUE(blob.setFileTime(when, QFileDevice::FileModificationTime));
  blob.close();

  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  QtDialogs dialogs;
  platform::FileDialogRequest request;
  request.initialFolder = folder.path();
  QStringList row;
  QString folderKind;
  dialogs.onFileDialog = [&](QFileDialog& d) {
    auto* model = d.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QTimer::singleShot(0, &d, [&, model] {
      const bool read = QTest::qWaitFor([&] { return model->rowCount(model->index(folder.path())) >= 2; },
                                        bw::test::kLoadedMachineMs);
      EXPECT_TRUE(read) << "the dialog never read its folder";
      const QModelIndex file = model->index(folder.filePath(QStringLiteral("muestra.bin")));
      for (int c = 0; c < 4; ++c) row << model->index(file.row(), c, file.parent()).data().toString();
      const QModelIndex sub = model->index(folder.filePath(QStringLiteral("sub")));
      folderKind = model->index(sub.row(), 2, sub.parent()).data().toString();
      d.reject();
    });
  };
  dialogs.openFile(request);
  ASSERT_EQ(row.size(), 4);
  EXPECT_EQ(row[1], QStringLiteral("2,93 KiB"));
  EXPECT_EQ(row[2], QStringLiteral("desconocido"));
  EXPECT_EQ(row[3], QStringLiteral("13/12/26 9:05"));
  EXPECT_EQ(folderKind, QStringLiteral("Carpeta"));
}

// The file dialog as a user meets it on a machine whose drives are folders of
// the drive map: the side bar offers the drives by their letters, the dialog
// opens in the current folder reached through its drive, a file chosen there
// is the program's Windows path, the kind of file is shown whole, and a
// folder typed in the name box opens without the completer's list coming
// back over the type filter.
TEST(DialogDrives, SideBarDrivesStartFolderColumnsAndTypedFolders) {
  prepareEnvironment();
  QApplication app{argc, argv};
  installQtTexts(app);
  test::DriveSandbox sb(QStringLiteral("CDE"));
  // The whole machine, as the program's own drive map has it, and a drive
  // over the folder that holds the drive map, as a Wine prefix in a home
  // folder that is a drive has it.
  sb.addDrive(u'Z', QStringLiteral("/"));
  sb.addDrive(u'H', sb.root());
  const QString folder = QStringLiteral("D:\\Proyectos\\SesionConNombreLargo");
  sb.writeFile(folder + QStringLiteral("\\Tema.vip"), QByteArray(300, '\x01'));
  sb.makeFolder(folder + QStringLiteral("\\Audio"));
  sb.writeFile(folder + QStringLiteral("\\Audio\\voz.wav"), "RIFF");
  sb.makeFolder(folder + QStringLiteral("\\Audio\\Tomas"));
  const auto entry = [&](QChar letter) { return sb.mapFolder() + u'/' + letter.toLower() + u':'; };
  const auto same = [](const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); };

  QtDialogs dialogs;
  dialogs.setDrives([&] { return dialogDrives(sb.map()); });
  // The application gives the current project's folder as a host path.
  dialogs.setStartFolder([&] { return sb.host(folder); });
  platform::FileDialogRequest request;
  request.filter = QStringLiteral("Proyectos (*.vip)|*.vip");
  const int bound = bw::test::kLoadedMachineMs;
  bool checked = false;
  dialogs.onFileDialog = [&](QFileDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      checked = true;
      // The side bar: the drives, by their letters.
      QList<QUrl> drives;
      for (const QChar l : {u'C', u'D', u'E', u'H', u'Z'}) drives << QUrl::fromLocalFile(entry(l));
      EXPECT_EQ(d.sidebarUrls(), drives);
      auto* sidebar = d.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
      ASSERT_TRUE(sidebar);
      QStringList names;
      for (int r = 0; r < sidebar->model()->rowCount(); ++r) names << sidebar->model()->index(r, 0).data().toString();
      EXPECT_EQ(names, (QStringList{QStringLiteral("c:"), QStringLiteral("d:"), QStringLiteral("e:"),
                                    QStringLiteral("h:"), QStringLiteral("z:")}));
      // The current folder, through its drive: "Buscar en" names the drive.
      EXPECT_TRUE(same(d.directory().path(), entry(u'D') + QStringLiteral("/Proyectos/SesionConNombreLargo")))
          << d.directory().path().toStdString();
      auto* lookIn = d.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
      ASSERT_TRUE(lookIn);
      EXPECT_TRUE(lookIn->currentText().contains(QStringLiteral("/d:/Proyectos"))) << lookIn->currentText().toStdString();

      // The columns: every kind of file shown whole.
      auto* model = d.findChild<QFileSystemModel*>();
      auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_TRUE(model && tree);
      const QModelIndex root = model->index(d.directory().path());
      const auto typesKnown = [&] {
        if (model->rowCount(root) < 2) return false;
        for (int r = 0; r < model->rowCount(root); ++r)
          if (model->index(r, 2, root).data().toString().isEmpty()) return false;
        return true;
      };
      EXPECT_TRUE(QTest::qWaitFor(typesKnown, bound));
      QTest::qWait(0);
      QStringList types;
      for (int r = 0; r < model->rowCount(root); ++r) {
        const QString type = model->index(r, 2, root).data().toString();
        types << type;
        const int needed = tree->fontMetrics().horizontalAdvance(type);
        EXPECT_GE(tree->header()->sectionSize(2), needed) << type.toStdString();
      }
      EXPECT_EQ(types.size(), 2);  // the folder and the project; the filter leaves the notes out

      // A folder typed in the name box, then Enter: the folder opens, the
      // completer's list is gone and stays gone.
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name && name->completer());
      QAbstractItemView* popup = name->completer()->popup();
      name->setFocus();
      QTest::keyClicks(name, sb.host(folder + QStringLiteral("\\Audio")));
      QTest::keyClick(name, Qt::Key_Return);
      EXPECT_TRUE(QTest::qWaitFor([&] { return d.directory().dirName() == QStringLiteral("Audio"); }, bound));
      const QModelIndex audio = model->index(d.directory().path());
      EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(audio) == 1; }, bound));
      QTest::qWait(300);  // anything that would bring the list back has run by now
      EXPECT_FALSE(popup->isVisible()) << "the completer's list covers the type filter";
      d.reject();
    });
  };
  EXPECT_FALSE(dialogs.openFile(request).has_value());
  EXPECT_TRUE(checked);

  // A project chosen by its name in the folder the dialog opens in: the
  // program's Windows path of it.
  dialogs.onFileDialog = [&](QFileDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name);
      QTest::keyClicks(name, QStringLiteral("Tema.vip"));
      QTest::keyClick(name, Qt::Key_Return);
    });
  };
  const std::optional<QString> chosen = dialogs.openFile(request);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(platform::DriveMap::instance().toWindows(*chosen), folder + QStringLiteral("\\Tema.vip"))
      << chosen->toStdString();
}

// A path typed in a file dialog's name box in the program's own form is read
// through the drive map, whatever its case and separators; a drive the map
// lacks is told; anything else is left as typed.
TEST(TypedPaths, AreReadThroughTheDriveMap) {
  test::DriveSandbox sb(QStringLiteral("CD"));
  sb.writeFile(QStringLiteral("D:\\Proyectos\\Small\\a.vip"));
  const QList<DialogDrive> drives = dialogDrives(sb.map());
  const QString c = sb.mapFolder() + QStringLiteral("/c:");
  const QString d = sb.mapFolder() + QStringLiteral("/d:");
  const QString a = d + QStringLiteral("/Proyectos/Small/a.vip");
  const struct {
    const char* typed;
    QString read;  // empty when the drive is not mapped
    QChar unmapped;
  } cases[] = {
      {R"(D:\Proyectos\Small\a.vip)", a, {}},
      {R"(d:/proyectos/SMALL/A.VIP)", a, {}},
      {R"(d:\Proyectos/small\a.vip)", a, {}},
      {R"(D:\Proyectos\Small\)", d + QStringLiteral("/Proyectos/Small/"), {}},
      {R"(D:\)", d, {}},
      {R"(c:\Copias\perdidos.log)", c + QStringLiteral("/Copias/perdidos.log"), {}},  // not there yet
      {R"("D:\Proyectos\Small\a.vip" "b.vip")", u'"' + a + QStringLiteral("\" \"b.vip\""), {}},
      {R"(E:\perdidos.log)", {}, u'E'},
      {R"(e:\)", {}, u'E'},
      {R"("a.vip" "e:\b.vip")", {}, u'E'},
      {"a.vip", QStringLiteral("a.vip"), {}},
      {R"(Small\a.vip)", QStringLiteral("Small\\a.vip"), {}},
      {"/srv/audio/a.vip", QStringLiteral("/srv/audio/a.vip"), {}},
      {"D:a.vip", QStringLiteral("D:a.vip"), {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    const TypedNames read = readTypedNames(QString::fromUtf8(k.typed), sb.map(), drives);
    if (k.unmapped.isNull()) {
      EXPECT_FALSE(read.unmappedDrive.has_value());
      EXPECT_EQ(read.text, k.read);
    } else {
      EXPECT_EQ(read.unmappedDrive, std::optional<QChar>(k.unmapped));
    }
  }
}

// The program's own paths typed in each file dialog, with Enter or the
// accept button: the dialog answers the file or folder they name; a drive
// the map lacks is told over the dialog, which stays open and answers
// nothing; a save over a file there still asks first.
TEST(DialogDrives, WindowsPathsTypedInTheNameBox) {
  prepareEnvironment();
  QApplication app{argc, argv};
  installQtTexts(app);
  test::DriveSandbox sb(QStringLiteral("CD"));
  sb.writeFile(QStringLiteral("D:\\Proyectos\\Small\\a.vip"), "a");
  sb.writeFile(QStringLiteral("D:\\Proyectos\\Small\\b.vip"), "b");
  sb.makeFolder(QStringLiteral("C:\\Copias"));
  sb.makeFolder(QStringLiteral("C:\\Inicio"));
  QtDialogs dialogs;
  dialogs.setDrives([&] { return dialogDrives(sb.map()); });
  // The dialogs open elsewhere: the names typed are read as whole paths.
  dialogs.setStartFolder([&] { return sb.host(QStringLiteral("C:\\Inicio")); });
  platform::FileDialogRequest open;
  open.filter = QStringLiteral("Proyectos (*.vip)|*.vip");
  platform::FileDialogRequest save;
  save.filter = QStringLiteral("Archivos log (*.log)|*.log");
  save.defaultSuffix = QStringLiteral("log");
  const auto windows = [](const std::optional<QString>& host) {
    return host ? platform::DriveMap::instance().toWindows(*host).value_or(QStringLiteral("?") + *host) : QString();
  };
  enum Kind { Open, OpenSeveral, Save, Folder };
  const struct {
    const char* what;
    Kind kind;
    QString typed;
    bool button;          // the accept button, else Enter
    QStringList answer;   // empty: the dialog stays open and answers nothing
    QString toldDrive;    // the message over the dialog, naming the drive
    bool replaceAsked = false;
  } cases[] = {
      {"open", Open, QStringLiteral("D:\\Proyectos\\Small\\a.vip"), false,
       {QStringLiteral("D:\\Proyectos\\Small\\a.vip")}, {}},
      {"open, other case and slashes, by the button", Open, QStringLiteral("d:/proyectos/small/A.VIP"), true,
       {QStringLiteral("D:\\Proyectos\\Small\\a.vip")}, {}},
      {"open several", OpenSeveral, QStringLiteral(R"("D:\Proyectos\Small\a.vip" "d:\proyectos\small\b.vip")"), false,
       {QStringLiteral("D:\\Proyectos\\Small\\a.vip"), QStringLiteral("D:\\Proyectos\\Small\\b.vip")}, {}},
      {"save a new file", Save, QStringLiteral("c:\\copias\\perdidos"), false, {QStringLiteral("C:\\Copias\\perdidos.log")},
       {}},
      {"save over a file", Save, QStringLiteral("D:\\PROYECTOS\\Small\\a.vip"), true,
       {QStringLiteral("D:\\Proyectos\\Small\\a.vip")}, {}, true},
      {"folder", Folder, QStringLiteral("c:\\copias"), false, {QStringLiteral("C:\\Copias")}, {}},
      {"folder with a trailing backslash", Folder, QStringLiteral("C:\\Copias\\"), true, {QStringLiteral("C:\\Copias")},
       {}},
      {"drive root", Folder, QStringLiteral("d:\\"), false, {QStringLiteral("D:\\")}, {}},
      {"open on an unmapped drive", Open, QStringLiteral("E:\\Proyectos\\a.vip"), false, {}, QStringLiteral("E:")},
      {"save on an unmapped drive", Save, QStringLiteral("E:\\perdidos.log"), true, {}, QStringLiteral("E:")},
      {"unmapped drive root", Folder, QStringLiteral("e:\\"), false, {}, QStringLiteral("E:")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList told;
    bool toldOverTheDialog = false;
    bool stayedOpen = false;
    QString replaceQuestion;
    QStringList qtTold;
    dialogs.onMessageBox = [&](QMessageBox& box) {
      told << box.text();
      toldOverTheDialog = qobject_cast<QFileDialog*>(box.parentWidget()) != nullptr;
      expectReadable(box);
      QTimer::singleShot(0, &box, [&box] { box.accept(); });
    };
    dialogs.onFileDialog = [&](QFileDialog& d) {
      QTimer::singleShot(0, &d, [&] {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(buttons);
        QPushButton* accept = buttons->button(c.kind == Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        ASSERT_TRUE(accept);
        // Qt's own boxes over the dialog: the question before a file is
        // replaced is answered yes; any other ("not found") is closed.
        QTimer qtBoxes;
        qtBoxes.callOnTimeout([&] {
          for (QMessageBox* box : d.findChildren<QMessageBox*>()) {
            if (!box->isVisible() || told.contains(box->text())) continue;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
              replaceQuestion = box->text();
              yes->click();
            } else {
              qtTold << box->text();
              box->accept();
            }
          }
        });
        qtBoxes.start(20);
        name->setFocus();
        QTest::keyClicks(name, c.typed);
        if (c.button) {
          EXPECT_TRUE(accept->isEnabled());
          QTest::mouseClick(accept, Qt::LeftButton);
        } else {
          QTest::keyClick(name, Qt::Key_Return);
        }
        if (d.isVisible()) {
          stayedOpen = true;
          EXPECT_EQ(name->text(), c.typed) << "the name box keeps what was typed";
          d.reject();
        }
      });
    };
    std::optional<QStringList> answer;
    switch (c.kind) {
      case Open:
        if (auto one = dialogs.openFile(open)) answer = QStringList{windows(one)};
        break;
      case OpenSeveral:
        if (auto several = dialogs.openFiles(open)) {
          answer.emplace();
          for (const QString& p : *several) *answer << windows(p);
        }
        break;
      case Save:
        if (auto one = dialogs.saveFile(save)) answer = QStringList{windows(one)};
        break;
      case Folder:
        if (auto one = dialogs.chooseFolder({})) answer = QStringList{windows(one)};
        break;
    }
    if (c.answer.isEmpty()) {
      EXPECT_FALSE(answer.has_value());
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(told.size(), 1);
      const QString message = told.value(0);
      EXPECT_TRUE(message.contains(c.toldDrive) && message.contains(QStringLiteral("no está asignada")))
          << message.toStdString();
      EXPECT_TRUE(toldOverTheDialog);
    } else {
      EXPECT_EQ(answer.value_or(QStringList{}), c.answer);
      EXPECT_FALSE(stayedOpen);
      EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    }
    EXPECT_EQ(!replaceQuestion.isEmpty(), c.replaceAsked) << replaceQuestion.toStdString();
    EXPECT_TRUE(qtTold.isEmpty()) << qtTold.join(u'\n').toStdString();
    // Nothing was made anywhere: not in the folder the dialog opened in, nor
    // under a name made of the typed path.
    EXPECT_EQ(QDir(sb.host(QStringLiteral("C:\\Inicio"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
  }
}

// Each file dialog opens wide enough for its detail view's columns on a
// laptop's screen: the date column shows its Spanish header and the dates
// whole, beside a kind of file with a long name, and the dialog stays on
// the screen.
TEST(DialogColumns, TheDateColumnIsShownWhole) {
  prepareEnvironment();
  QTemporaryDir screenDir;
  QByteArray platformArg = test::offscreenScreen(screenDir.path(), 1280, 800);
  char a0[] = "test_dialogs", a1[] = "-platform";
  char* args[] = {a0, a1, platformArg.data(), nullptr};
  int count = 3;
  QApplication app(count, args);
  installQtTexts(app);
  QTemporaryDir folder;
  const QDateTime when(QDate(2026, 12, 28), QTime(23, 58));
  for (const char* name : {"notas.txt", "Sesion del sabado.vip"}) {
    QFile f(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("Texto de las notas de la sesion\n");
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Tomas")));
  QtDialogs dialogs;
  dialogs.setStartFolder([&] { return folder.path(); });
  const struct {
    const char* what;
    std::function<void()> run;
    int rows;  // what the folder shows
  } cases[] = {
      {"open", [&] { dialogs.openFile({}); }, 3},
      {"save", [&] { dialogs.saveFile({}); }, 3},
      {"folder", [&] { dialogs.chooseFolder({}); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool checked = false;
    dialogs.onFileDialog = [&](QFileDialog& d) {
      QTimer::singleShot(0, &d, [&] {
        auto* model = d.findChild<QFileSystemModel*>();
        auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(model && tree);
        const QModelIndex root = model->index(folder.path());
        const auto loaded = [&] {
          if (model->rowCount(root) < c.rows) return false;
          for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 2, root).data().toString().isEmpty()) return false;
          return true;
        };
        ASSERT_TRUE(QTest::qWaitFor(loaded, bw::test::kLoadedMachineMs));
        QTest::qWait(0);
        checked = true;
        EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
        const QHeaderView* header = tree->header();
        const int margin = tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QString title = model->headerData(3, Qt::Horizontal).toString();
        EXPECT_EQ(title, QStringLiteral("Última modificación"));
        EXPECT_GE(header->sectionSize(3), header->fontMetrics().horizontalAdvance(title) + 2 * margin);
        EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), tree->viewport()->width())
            << "the date column runs past the view";
        for (int r = 0; r < model->rowCount(root); ++r) {
          const QString date = model->index(r, 3, root).data().toString();
          EXPECT_GE(header->sectionSize(3), tree->fontMetrics().horizontalAdvance(date) + 2 * margin)
              << date.toStdString();
        }
        d.reject();
      });
    };
    c.run();
    EXPECT_TRUE(checked);
  }
}

TEST(DialogFilter, DescriptionKeepsItsPatternsOnce) {
  EXPECT_EQ(QtDialogs::toQtFilter(QStringLiteral("Proyectos (*.vip)|*.vip")), QStringLiteral("Proyectos (*.vip)"));
  EXPECT_EQ(QtDialogs::toQtFilter(QStringLiteral("Registro|*.log;*.txt")), QStringLiteral("Registro (*.log *.txt)"));
  EXPECT_EQ(QtDialogs::toQtFilter(QStringLiteral("A (*.a)|*.a|B|*.b")), QStringLiteral("A (*.a);;B (*.b)"));
}

}  // namespace
}  // namespace bw
