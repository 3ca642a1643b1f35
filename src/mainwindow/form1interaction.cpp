#include "form1interaction.h"

#include "mainwindow/form1window.h"
#include "model/acerca.h"

namespace bw {

Form1Interaction::Form1Interaction(Program& program, Form1Window& window)
    : program_(program),
      window_(window),
      acerca_(program, [](Program& p) { return new AcercaWindow(p); }),
      tools_(program, [](Program& p) { return new ToolsWindow(p); }, false) {
  connect(&window, &Form1Window::controlClicked, this, &Form1Interaction::clicked);
  connect(&syncTimer_, &QTimer::timeout, this, &Form1Interaction::syncWindows);
  syncTimer_.start(40);
}

void Form1Interaction::syncWindows() {
  acerca_.sync();
  tools_.sync();
}

void Form1Interaction::clicked(const QString& name) {
  if (name == QStringLiteral("About")) About_Click(program_);
  else if (name == QStringLiteral("Label2")) Label2_Click(program_);
  else return;
  syncWindows();
}

}  // namespace bw
