#include "application.h"

#include "analysis/drivesearch.h"
#include "analysis/projectlist.h"
#include "model/docking.h"
#include "audio/playerinfo.h"
#include "audio/qtmediaengine.h"
#include "mainwindow/projectlistevents.h"
#include "mainwindow/startup.h"
#include "cleanup/cleanup.h"
#include "cleanup/services.h"
#include "platform/drivemap.h"

#include <QDir>
#include <clocale>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileInfo>

#include <QAbstractItemView>

namespace bw {

namespace {

// The kinds of entry Qt's file dialog names itself, which its Spanish
// translation leaves in English.
class FileKindTexts final : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !sourceText) return {};
    static const std::pair<const char*, const char*> kinds[] = {
        {"Folder", "Carpeta"}, {"Drive", "Unidad"}, {"Shortcut", "Acceso directo"}, {"File", "Archivo"}};
    for (const auto& [english, spanish] : kinds)
      if (qstrcmp(sourceText, english) == 0) return QString::fromUtf8(spanish);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void installQtTexts(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  // The C library keeps reading and writing numbers with a point, whatever
  // the variables set below made the application object choose.
  std::setlocale(LC_NUMERIC, "C");
  static QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtTexts);
  static FileKindTexts fileKinds;
  app.installTranslator(&fileKinds);
}

void installSubsystemHooks(Program& program) {
  audio::installPlayerInfo(program);
  cleanup::installCleanupHooks(program);
}

void prepareEnvironment() {
  // Docking places windows at absolute positions, which Wayland forbids.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  // Qt writes the file dialog's dates and sizes in the system locale, which
  // it reads from these variables; a user's LC_ALL stays in force.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) {
    qputenv("LC_TIME", "es_ES.UTF-8");
    qputenv("LC_NUMERIC", "es_ES.UTF-8");
  }
}

Application::Application() : program_(Ports{&pump_, &clock_, &dialogs_, &metrics_, &wallClock_}) {
  program_.ports.browser = &browser_;
  installSubsystemHooks(program_);
  program_.ports.mediaEngine = []() -> std::unique_ptr<platform::MediaEngine> {
    return std::make_unique<audio::QtMediaEngine>();
  };
  window_ = std::make_unique<Form1Window>(program_);
  controller_ = std::make_unique<Form1Controller>(program_, *window_);
  if (auto* projects = qobject_cast<QAbstractItemView*>(window_->control(QStringLiteral("ListProyectos")))) {
    auto* events = new ProjectListEvents(
        program_, projects, [this](const QString& name) { controller_->clicked(name); },
        [this](const std::optional<QStringList>& items) { controller_->dropped(items); });
    events->addDropTarget(window_->control(QStringLiteral("ListProyectosInfo")));
  }
  interaction_ = std::make_unique<Form1Interaction>(program_, *window_);
  dialogs_.setParent(window_.get());
  cleanup::services().copier = &copier_;
  cleanupWindows_ = std::make_unique<cleanup::CleanupWindows>(program_, window_.get());
  dialogs_.setDrives([] { return dialogDrives(platform::DriveMap::instance()); });
  dialogs_.setStartFolder([this]() -> QString {
    // The folder of the last project opened, else the first drive's folder.
    const platform::DriveMap& drives = platform::DriveMap::instance();
    if (!program_.form1.DirVip.isEmpty()) {
      const auto host = drives.toHost(program_.form1.DirVip);
      if (host && QFileInfo(*host).isDir()) return *host;
      if (host && QFileInfo(*host).absoluteDir().exists()) return QFileInfo(*host).absolutePath();
    }
    if (!drives.drives().isEmpty()) return drives.drives().constFirst().target;
    return {};
  });
  ListWindowServices services;
  services.BuscarEnTodasUnidades = [](Program& p, const QString& file) {
    return analysis::BuscarEnTodasUnidades(p, file, analysis::driveBoxes(p), analysis::ListaBuscada::Playlist);
  };
  services.SituarPlayer = [](Program& p, bool visible) { SituarPlayer(p, visible); };
  services.ListProyectos_Decode = [](Program& p, int index) { analysis::ListProyectos_Decode(p, index); };
  listWindows_ = std::make_unique<ListWindows>(program_, std::move(services));
  audioWindows_ = std::make_unique<audio::AudioWindows>(program_);
}

Application::~Application() {
  audioWindows_.reset();
  listWindows_.reset();
  unidades_.reset();
  cleanupWindows_.reset();
  cleanup::services().copier = nullptr;
  interaction_.reset();
  controller_.reset();  // before the window it listens to
}

void Application::start() {
  instalarElegirRuta(program_);
  Form_Load(program_);
  window_->show();
  // The drive chooser stands in front of the main window on a first run.
  unidades_ = std::make_unique<UnidadesBuscarWindow>(program_);
}

}  // namespace bw
