#pragma once
// The main window's links to its secondary windows: the About and icon
// windows on screen for their models and the links that show them; the
// window's keys (seen before the focused control, never consumed), its drag
// and double click that dock the player group, and the player toggles.
#include "model/acercamodel.h"
#include "model/program.h"
#include "model/toolsmodel.h"
#include "mainwindow/acercawindow.h"
#include "mainwindow/satelliteview.h"
#include "mainwindow/toolswindow.h"

#include <QHash>
#include <QObject>
#include <QTimer>

namespace bw {

class Form1Window;

class Form1Interaction : public QObject {
  Q_OBJECT
 public:
  Form1Interaction(Program& program, Form1Window& window);

  // Brings the secondary windows in line with their models (also run every
  // few milliseconds).
  void syncWindows();

  // The satellite views now shown, or null; for tests.
  AcercaWindow* acercaWindow() const { return acerca_.window(); }
  ToolsWindow* toolsWindow() const { return tools_.window(); }

 private:
  void clicked(const QString& name);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mainWindowMoved();
  void keyPressed(QObject* receiver, class QKeyEvent* event);

  Program& program_;
  Form1Window& window_;
  SatelliteView<AcercaModel, AcercaWindow> acerca_;
  SatelliteView<ToolsModel, ToolsWindow> tools_;
  QHash<QObject*, void (*)(Program&, int, int)> presses_;  // list viewport -> press handler
  QTimer syncTimer_;
};

}  // namespace bw
