// The open road on a synthetic library (see genlibrary.cpp) against an honest
// floor.
//   floor:  plain POSIX calls written here, sharing nothing with the program:
//           one opendir/readdir walk with one lstat per entry, one read of
//           every project file, and one read of every file whose bytes the
//           matching must compare (every file that shares its name and its
//           size with another file of the library).
//   core:   the open button's road on the model (tree listing, list 1, the
//           analysis, lists 2 and 4, lost files), no window, no text metrics.
//   window: the same road through the real main window (offscreen), with its
//           controller, the event loop as the pump and real text metrics.
// Each is run three times on a warm cache and the fastest run counts.
// stats_per_entry: calls of the stat family (fstat included) made during one
// core run (counted by wrappers in this program) per entry of the library.
// Prints
//   analysis N=<n> floor_s=<s> core_s=<s> window_s=<s> core_ratio=<r> window_ratio=<r> peak_mb=<mb> stats_per_entry=<k>
// Usage: bench_analysis <root> <N> [core|window|floor]   (<root> as written by bench_genlibrary;
// the third argument runs that road alone, for a profiler, and prints its best time)
#include "analysis/openproject.h"
#include "mainwindow/form1controller.h"
#include "mainwindow/form1window.h"
#include "mainwindow/qtports.h"
#include "model/satellites.h"
#include "platform/drivemap.h"
#include "skin/textwidths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// ---- The stat counter ---------------------------------------------------------
// Calls of the stat family made from this program, its libraries and Qt are
// counted in gStats and passed on.
#include "statcounter.h"

namespace {

// ---- The floor ----------------------------------------------------------------

struct FloorFile {
  std::string path;
  long long size;
};

struct FloorWalk {
  long long entries = 0;
  std::vector<std::string> projects;
  std::map<std::pair<std::string, long long>, std::vector<std::string>> byNameAndSize;
};

void walkPlain(const std::string& dir, FloorWalk& w) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> subdirs;
  while (dirent* e = ::readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    ++w.entries;
    const std::string path = dir + '/' + e->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      subdirs.push_back(path);
    } else if (S_ISREG(st.st_mode)) {
      std::string lower = e->d_name;
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".vip") == 0) w.projects.push_back(path);
      w.byNameAndSize[{lower, (long long)st.st_size}].push_back(path);
    }
  }
  ::closedir(d);
  for (const std::string& s : subdirs) walkPlain(s, w);
}

long long readPlain(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  static char buffer[1 << 16];
  long long total = 0;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) total += n;
  ::close(fd);
  return total;
}

double floorRun(const std::string& lib, long long* entries) {
  QElapsedTimer t;
  t.start();
  FloorWalk w;
  walkPlain(lib, w);
  long long bytes = 0;
  for (const std::string& p : w.projects) bytes += readPlain(p);
  for (const auto& [key, paths] : w.byNameAndSize)
    if (paths.size() > 1)
      for (const std::string& p : paths) bytes += readPlain(p);
  if (bytes == 0) std::fprintf(stderr, "no project read\n");
  if (entries) *entries = w.entries;
  return double(t.nsecsElapsed()) / 1e9;
}

// ---- The roads ------------------------------------------------------------------

class IdlePump final : public bw::platform::Pump {
 public:
  void pump() override {}
};

// The file dialog answers with the library's root project; nothing else is asked.
class ChosenFile final : public bw::platform::Dialogs {
 public:
  explicit ChosenFile(QString host) : host_(std::move(host)) {}
  bw::platform::MsgResult messageBox(const QString& text, bw::platform::MsgButtons, bw::platform::MsgIcon,
                                     const QString&) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return bw::platform::MsgResult::Ok;
  }
  std::optional<QString> openFile(const bw::platform::FileDialogRequest&) override { return host_; }
  std::optional<QStringList> openFiles(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&) override { return std::nullopt; }

 private:
  QString host_;
};

struct Counts {
  qsizetype projects = 0, used = 0, unused = 0, side = 0, lost = 0;
};

Counts countsOf(bw::Program& program) {
  const auto& m = program.form1;
  Counts c;
  c.projects = m.ListProyectos.count();
  c.used = m.ListUtilizados.count();
  c.unused = m.ListBorrar.count();
  c.side = m.ListAsociados.count();
  if (const auto* p = program.windows.peek<bw::PerdidosModel>()) c.lost = p->ListPerdidos.count();
  return c;
}

double coreRun(const QString& chosen, Counts& counts) {
  IdlePump pump;
  bw::platform::SteadyClock clock;
  ChosenFile dialogs(chosen);
  bw::Program program(bw::Ports{&pump, &clock, &dialogs, nullptr});
  program.form1.CheckSubPath.checked = true;
  QElapsedTimer t;
  t.start();
  bw::analysis::AbrirFichero_Click(program);
  const double s = double(t.nsecsElapsed()) / 1e9;
  counts = countsOf(program);
  return s;
}

double windowRun(const QString& chosen, Counts& counts) {
  bw::platform::EventLoopPump pump;
  bw::platform::SteadyClock clock;
  ChosenFile dialogs(chosen);
  bw::QtTextMetrics metrics;
  bw::Program program(bw::Ports{&pump, &clock, &dialogs, &metrics});
  program.form1.CheckSubPath.checked = true;
  bw::Form1Window window(program);
  bw::Form1Controller controller(program, window);
  window.show();
  QCoreApplication::processEvents();
  QWidget* open = window.control(QStringLiteral("AbrirFichero"));
  // Every run measures its lines afresh, as the first open of a library does.
  bw::skin::TextWidths::forgetAll();
  QElapsedTimer t;
  t.start();
  // A click on the open button, as the user gives it, and the window shown
  // with every list up to date.
  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  QCoreApplication::processEvents();
  window.refresh();
  QCoreApplication::processEvents();
  const double s = double(t.nsecsElapsed()) / 1e9;
  counts = countsOf(program);
  return s;
}

void report(const char* road, const Counts& c) {
  std::fprintf(stderr, "%s: list3=%lld list2=%lld list4=%lld side=%lld lost=%lld\n", road, (long long)c.projects,
               (long long)c.used, (long long)c.unused, (long long)c.side, (long long)c.lost);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <root> <N> [core|window|floor]\n", argv[0]);
    return 2;
  }
  const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int n = QString::fromLatin1(argv[2]).toInt();
  const std::string only = argc > 3 ? argv[3] : "";
  const QString map = root + QStringLiteral("/dosdevices");
  QDir().mkpath(map);
  QFile::remove(map + QStringLiteral("/c:"));
  QFile::link(root, map + QStringLiteral("/c:"));
  bw::platform::DriveMap::setInstance(std::make_shared<bw::platform::DriveMap>(map));

  const std::string lib = QFile::encodeName(root + QStringLiteral("/Lib")).toStdString();
  const QString chosen = root + QStringLiteral("/Lib/Biblioteca.vip");
  long long entries = 0;
  floorRun(lib, &entries);  // warms the cache
  Counts counts;
  if (only == "floor") {
    double best = 1e9;
    for (int i = 0; i < 20; ++i) best = std::min(best, floorRun(lib, nullptr));
    std::printf("floor_s=%.3f\n", best);
    return 0;
  }
  if (only == "core" || only == "window") {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, (only == "core" ? coreRun : windowRun)(chosen, counts));
    report(only.c_str(), counts);
    std::printf("%s_s=%.3f\n", only.c_str(), best);
    return 0;
  }

  double floorS = 1e9, coreS = 1e9, windowS = 1e9;
  for (int i = 0; i < 3; ++i) {
    floorS = std::min(floorS, floorRun(lib, nullptr));
    coreS = std::min(coreS, coreRun(chosen, counts));
  }
  report("core", counts);
  const long long before = gStats.load();
  coreRun(chosen, counts);
  const double statsPerEntry = double(gStats.load() - before) / double(std::max(entries, 1LL));
  for (int i = 0; i < 3; ++i) windowS = std::min(windowS, windowRun(chosen, counts));
  report("window", counts);

  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf(
      "analysis N=%d floor_s=%.3f core_s=%.3f window_s=%.3f core_ratio=%.2f window_ratio=%.2f peak_mb=%.1f "
      "stats_per_entry=%.2f\n",
      n, floorS, coreS, windowS, coreS / floorS, windowS / floorS, double(ru.ru_maxrss) / 1024.0, statsPerEntry);
  std::fflush(stdout);
  return 0;
}
