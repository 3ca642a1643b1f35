// Brindlewick: keeps the project folders of the Samplitude/Sequoia workstation tidy.
#include "application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  bw::prepareEnvironment();
  QApplication qapp(argc, argv);
  qapp.setApplicationName(QStringLiteral("Brindlewick"));
  bw::installQtTexts(qapp);
  bw::Application app;
  app.start();
  return qapp.exec();
}
