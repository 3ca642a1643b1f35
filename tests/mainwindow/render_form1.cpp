// Renders the main window as a user sees it, by running the real program on a
// small library of projects that it builds: at rest, with the open dialog
// over it, during an analysis, after an analysis (lists and popup), after a
// cancel, with a message box over it, after a drop of a folder, after the
// listings export and with the drive chooser over it. One PNG per state, named after it
// (tools/render-windows.sh).
//
//   bw_render_form1 <folder>            renders the states into <folder>
//   bw_render_form1 --library <folder>  only builds the library, for a run of
//                                       the program by hand:
//     BRINDLEWICK_DOSDEVICES=<folder>/dosdevices brindlewick
//
// Each state is one entry of kScenes, in the order they run; a scene drives the
// program through its real controls and dialogs and returns the pictures it
// took. Satellite windows add a scene of their own the same way.
#include "app/application.h"
#include "support/vipbuilder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>

namespace {

using bw::Application;

// The library: drive C: with two project folders, their audio, unused takes
// and a missing file; the settings file so no first-run chooser comes up.
struct Library {
  QString root;
  QString drive() const { return root + QStringLiteral("/drive_c"); }
  QString host(const QString& windowsPath) const {
    QString p = windowsPath.mid(2);
    p.replace(u'\\', u'/');
    return drive() + p;
  }
  QString project() const { return host(QStringLiteral("C:\\Musica\\Banda\\Mezcla final.vip")); }

  void write(const QString& windowsPath, const QByteArray& bytes) const {
    const QString h = host(windowsPath);
    QDir().mkpath(QFileInfo(h).absolutePath());
    QFile f(h);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

  bool build() const {
    QDir().mkpath(drive());
    QDir().mkpath(root + QStringLiteral("/dosdevices"));
    QFile::remove(root + QStringLiteral("/dosdevices/c:"));
    if (!QFile::link(drive(), root + QStringLiteral("/dosdevices/c:"))) return false;
    write(QStringLiteral("C:\\Archivos de programa\\Brindlewick\\seting.ini"), "1\r\n");
    // Enough projects and files that an analysis runs for a moment.
    const QString folders[] = {QStringLiteral("C:\\Musica\\Banda\\"), QStringLiteral("C:\\Musica\\Banda\\Sesiones 2026\\"),
                               QStringLiteral("C:\\Musica\\Banda\\Sesiones 2025\\")};
    int n = 0;
    for (const QString& folder : folders) {
      for (int p = 0; p < 40; ++p) {
        const QString name = p == 0 && folder.endsWith(QLatin1String("Banda\\")) ? QStringLiteral("Mezcla final")
                                                                                 : QStringLiteral("Tema %1").arg(++n);
        bw::test::VipBuilder vip;
        vip.ownPath = (folder + name + QStringLiteral(".vip")).toLatin1();
        for (int t = 1; t <= 150; ++t) {
          const QString audio = folder + QStringLiteral("Audio\\%1 pista %2 - toma definitiva de la sesión.wav").arg(name).arg(t);
          vip.bytes("\x01").path(audio.toLatin1());
          write(audio, QByteArray(64, 'a'));
        }
        vip.bytes("\x01").path((folder + QStringLiteral("Audio\\%1 coros perdidos.wav").arg(name)).toLatin1());
        vip.bytes(QByteArray(8, '\x01'));
        write(folder + name + QStringLiteral(".vip"), vip.build());
      }
      for (int u = 1; u <= 25; ++u)
        write(folder + QStringLiteral("Descartes\\Toma descartada número %1 del ensayo general de la banda.wav").arg(u),
              QByteArray(32, 'u'));
    }
    return true;
  }
};

// The window as drawn, cut by its shape, with a dialog (if any) centred over it.
QImage picture(bw::Form1Window& window, QWidget* over = nullptr) {
  window.refresh();
  QCoreApplication::processEvents();
  const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage image(drawn.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setClipRegion(window.mask().isEmpty() ? QRegion(window.rect()) : window.mask());
  p.drawImage(0, 0, drawn);
  p.setClipping(false);
  if (over) {
    const QImage d = over->grab().toImage();
    const QPoint at((image.width() - d.width()) / 2, (image.height() - d.height()) / 2);
    p.fillRect(QRect(at + QPoint(3, 4), d.size()), QColor(0, 0, 0, 110));  // a soft shadow
    p.drawImage(at, d);
  }
  return image;
}

struct Shots {
  QString folder;
  QStringList written;
  bool ok = true;
  void save(const QString& state, const QImage& image) {
    const QString path = folder + u'/' + state + QStringLiteral(".png");
    if (image.save(path, "PNG")) {
      written << path;
      std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  }
};

struct Context {
  Application& app;
  Library& library;
  Shots& shots;
  bw::QtDialogs& dialogs;
};

// Chooses a file in the dialog as a user does: its name typed, then "Abrir".
void choose(QFileDialog& d, const QString& hostPath) {
  d.setDirectory(QFileInfo(hostPath).absolutePath());
  if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QFileInfo(hostPath).fileName());
  QMetaObject::invokeMethod(&d, "accept");
}

void click(bw::Form1Window& w, const char* control) {
  QWidget* c = w.control(QLatin1String(control));
  if (c && c->isVisible()) QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
}

// Scenes, in the order they run.
void atRest(Context& c) {
  QTest::qWait(300);
  c.shots.save(QStringLiteral("Form1-reposo"), picture(c.app.mainWindow()));
}

// The open button: the dialog over the window, then the analysis of the chosen
// project, caught while it runs, and its result with the full-path popup.
void openAndAnalyse(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  c.dialogs.onFileDialog = [&](QFileDialog& d) {
    d.resize(620, 400);
    QTimer::singleShot(500, &d, [&] {
      // The project's folder as the user reaches it, through drive C in the side bar.
      const QString folder = QFileInfo(c.library.project()).absolutePath();
      d.setDirectory(c.library.root + QStringLiteral("/dosdevices/c:/") + QDir(c.library.drive()).relativeFilePath(folder));
      d.selectFile(QFileInfo(c.library.project()).fileName());
      QTest::qWait(300);
      c.shots.save(QStringLiteral("Form1-abrir"), picture(w, &d));
      choose(d, c.library.project());
    });
  };
  bool caught = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const bw::Form1Model& m = c.app.program().form1;
    if (!caught && m.Decoding && m.LabelAviso.visible && m.TextDecode.visible) {
      caught = true;
      c.shots.save(QStringLiteral("Form1-analizando"), picture(w));
    }
  });
  watch.start(0);  // every pass of the event loop: each yield of the analysis
  click(w, "AbrirFichero");
  watch.stop();
  if (!caught) std::fprintf(stderr, "the analysis ended before it could be caught running\n");
  QTest::qWait(200);
  click(w, "LabelAdd(1)");  // the full path of list 2's header
  c.shots.save(QStringLiteral("Form1-resultado"), picture(w));
}

// The open button again, cancelled as soon as the analysis runs.
void cancelled(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  c.dialogs.onFileDialog = [&](QFileDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      choose(d, c.library.project());
    });
  };
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (c.app.program().form1.Decoding && c.app.program().form1.cmdCancelar.visible) {
      watch.stop();
      c.app.mainWindow().refresh();
      click(w, "cmdCancelar");
    }
  });
  watch.start(5);
  click(w, "AbrirFichero");
  watch.stop();
  QTest::qWait(200);
  c.shots.save(QStringLiteral("Form1-cancelado"), picture(w));
}

// A project chosen outside every drive: the program's message box over the window.
void messageBox(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  QTemporaryDir outside;
  const QString stray = outside.path() + QStringLiteral("/Fuera.vip");
  QFile(stray).open(QIODevice::WriteOnly);
  c.dialogs.onFileDialog = [&](QFileDialog& d) {
    QTimer::singleShot(0, &d, [&] {
      choose(d, stray);
    });
  };
  c.dialogs.onMessageBox = [&](QMessageBox& box) {
    QTimer::singleShot(400, &box, [&] {
      c.shots.save(QStringLiteral("Form1-mensaje"), picture(w, &box));
      box.accept();
    });
  };
  click(w, "AbrirFichero");
  c.dialogs.onMessageBox = nullptr;
  c.dialogs.onFileDialog = nullptr;
}

// A folder of projects dropped from the file manager on the project list.
void dropped(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  auto* list = qobject_cast<QAbstractItemView*>(w.control(QStringLiteral("ListProyectos")));
  if (!list) return;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(c.library.host(QStringLiteral("C:\\Musica\\Banda\\Sesiones 2026")))});
  QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &enter);
  QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &drop);
  QTest::qWait(200);
  c.shots.save(QStringLiteral("Form1-soltado"), picture(w));
}

// "Salvar listados": the listings written, said in the alert box.
void listings(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  click(w, "SalvaListados");
  QTest::qWait(200);
  c.shots.save(QStringLiteral("Form1-listados"), picture(w));
}

// F1: the drive chooser over the main window.
void driveChooser(Context& c) {
  bw::Form1Window& w = c.app.mainWindow();
  QTest::keyClick(&w, Qt::Key_F1);
  QTest::qWait(200);
  bw::UnidadesBuscarWindow& chooser = c.app.unidadesBuscar();
  c.shots.save(QStringLiteral("Form1-unidades"), picture(w, &chooser));
  chooser.close();
}

const std::pair<const char*, void (*)(Context&)> kScenes[] = {
    {"at rest", atRest},
    {"open, analyse, result", openAndAnalyse},
    {"cancelled", cancelled},
    {"message box", messageBox},
    {"dropped folder", dropped},
    {"listings", listings},
    {"drive chooser", driveChooser},
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && QByteArray(argv[1]) == "--library") {
    QCoreApplication core(argc, argv);
    Library library{QDir(QString::fromLocal8Bit(argv[2])).absolutePath()};
    if (!library.build()) return 1;
    std::printf("BRINDLEWICK_DOSDEVICES=%s/dosdevices\n", qPrintable(library.root));
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --library <folder>\n", argv[0]);
    return 2;
  }
  QTemporaryDir home;
  Library library{home.path()};
  if (!library.build()) return 1;
  qputenv("BRINDLEWICK_DOSDEVICES", (library.root + QStringLiteral("/dosdevices")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  QApplication qapp(argc, argv);
  bw::installQtTexts(qapp);
  Shots shots{QDir(QString::fromLocal8Bit(argv[1])).absolutePath()};
  QDir().mkpath(shots.folder);
  {
    Application app;
    app.start();
    Context context{app, library, shots, app.dialogs()};
    for (const auto& [name, scene] : kScenes) {
      std::printf("-- %s\n", name);
      scene(context);
    }
  }
  return shots.ok ? 0 : 1;
}
