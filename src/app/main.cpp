// Brindlewick: keeps the project folders of the Samplitude/Sequoia workstation tidy.
#include "application.h"
#include "mainwindow/form1controller.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  bw::prepareEnvironment();
  QApplication qapp(argc, argv);
  qapp.setApplicationName(QStringLiteral("Brindlewick"));
  bw::Application app;
  bw::Form1Controller controller(app.program(), app.mainWindow());
  app.start();
  return qapp.exec();
}
