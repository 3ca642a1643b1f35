// Runs the program with its playlist and zoomed list open, for looking at
// them on a display: the files given are dropped on the playlist as the file
// manager drops them, and the zoomed list shows list 2 as it would be filled.
//   bw_listwindows_driver <audio file>...
#include "app/application.h"
#include "model/player.h"

#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

int main(int argc, char* argv[]) {
  bw::prepareEnvironment();
  QApplication qapp(argc, argv);
  bw::Application app;
  app.start();
  bw::Program& program = app.program();
  bw::player::window(program);  // as at start-up: the playlist loads hidden

  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) urls << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));

  QTimer::singleShot(300, [&] {
    bw::ZoomModel& z = program.windows.get<bw::ZoomModel>();
    z.window.moveTo(820 * bw::kTwipsPerPixel, 40 * bw::kTwipsPerPixel);
    z.window.visible = true;
    app.listWindows().follow();
    bw::ZoomWindow* zw = app.listWindows().zoomWindow();
    zw->refresh();
    auto* viewport = static_cast<QListView*>(zw->control(QStringLiteral("ListFilesZoom")))->viewport();
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);

    bw::ListasZoomModel& l = program.windows.get<bw::ListasZoomModel>();
    l.Tag = QStringLiteral("2");
    l.caption = QStringLiteral("Lista 2");
    l.LabelUp.caption = QStringLiteral("Archivos de todos los proyectos");
    l.LabelDwn.caption = QStringLiteral("3 archivos");
    l.ListZoom.setItems({QStringLiteral("1 --> C:\\Proyectos\\Tema.vip"), QStringLiteral("C:\\Takes\\Voz 1.wav"),
                         QStringLiteral("C:\\Takes\\Bajo.wav"), QStringLiteral("C:\\Takes\\loop.flac"),
                         QStringLiteral("----------")});
    l.window.moveTo(820 * bw::kTwipsPerPixel, 400 * bw::kTwipsPerPixel);
    l.window.visible = true;
  });
  return qapp.exec();
}
