#pragma once
// The running program: its ports, its shared state and its main window.
#include "audio/listwindows.h"
#include "audio/windows/audiowindows.h"
#include "mainwindow/choosers.h"
#include "mainwindow/form1controller.h"
#include "mainwindow/form1interaction.h"
#include "mainwindow/form1window.h"
#include "cleanup/platformcopier.h"
#include "cleanup/windows/cleanupwindow.h"
#include "mainwindow/qtports.h"
#include "mainwindow/qtwebbrowser.h"

#include <memory>

namespace bw {

// Sets the platform choices that must precede the application object
// (X11 for absolute window placement, GStreamer for audio, Spanish dates and
// sizes in Qt's own dialogs).
void prepareEnvironment();
// Qt's own texts (the file dialog's columns and menus) in Spanish, as the
// program's, when the translations are installed; the program's locale is
// Spanish, so Qt writes file types, dates and sizes in Spanish.
void installQtTexts(QCoreApplication& app);
// Installs the audio code and the clean-up into the hooks through which the
// model and the main window reach them.
// The application does this for its program; a test that builds a main
// window on a program of its own does the same.
void installSubsystemHooks(Program& program);

class Application {
 public:
  Application();
  ~Application();
  // Shows the main window; the event loop is the caller's.
  void start();

  Program& program() { return program_; }
  Form1Window& mainWindow() { return *window_; }
  UnidadesBuscarWindow& unidadesBuscar() { return *unidades_; }
  cleanup::CleanupWindows& cleanupWindows() { return *cleanupWindows_; }
  Form1Interaction& interaction() { return *interaction_; }
  QtDialogs& dialogs() { return dialogs_; }
  ListWindows& listWindows() { return *listWindows_; }
  audio::AudioWindows& audioWindows() { return *audioWindows_; }

 private:
  platform::EventLoopPump pump_;
  platform::SteadyClock clock_;
  platform::SystemWallClock wallClock_;
  QtDialogs dialogs_;
  QtTextMetrics metrics_;
  QtWebBrowser browser_;
  Program program_;
  std::unique_ptr<Form1Window> window_;
  std::unique_ptr<Form1Controller> controller_;
  std::unique_ptr<UnidadesBuscarWindow> unidades_;
  cleanup::PlatformCopier copier_;
  std::unique_ptr<cleanup::CleanupWindows> cleanupWindows_;
  std::unique_ptr<Form1Interaction> interaction_;
  std::unique_ptr<ListWindows> listWindows_;
  std::unique_ptr<audio::AudioWindows> audioWindows_;
};

}  // namespace bw
