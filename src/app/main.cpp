// Brindlewick: keeps the project folders of the Samplitude/Sequoia workstation tidy.
#include "mainwindow/form1window.h"
#include "mainwindow/qtports.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Docking places windows at absolute positions, which Wayland forbids.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Brindlewick"));

  bw::platform::EventLoopPump pump;
  bw::platform::SteadyClock clock;
  bw::QtDialogs dialogs;
  bw::QtTextMetrics metrics;
  bw::Program program(bw::Ports{&pump, &clock, &dialogs, &metrics});

  bw::Form1Window window(program);
  dialogs.setParent(&window);
  program.form1.windowVisible = true;
  window.show();
  return app.exec();
}
