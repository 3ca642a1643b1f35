// The path update at two sizes: N projects, each recording 91 audio paths of
// a place that is gone, whose files now lie beside the project. The
// program's own update (every project copied to "Originales", its paths
// checked and rewritten in place) against its floor, the same work written
// here in plain system calls, per project:
//   the project read; each recorded path and its new place looked at (stat);
//   its folder under "Originales" made and the parent synced; the copy
//   written to a hidden temporary name, fsync, renamed, the folder synced;
//   the rewritten bytes written to a hidden temporary name beside the
//   project, fsync, renamed over it, the project's folder synced.
// Each round makes two fresh libraries and times the floor and the program
// back to back, the disk synced before each; the ratio of each round is
// program / floor.
// Prints, per size, min/median of the rounds:
//   update N=<n> floor_s=<min>/<med> run_s=<min>/<med> ratio=<min>/<med> failed=<k> stats_per_project=<k>
// (stats_per_project: calls of the stat family, fstat included, per project
// in the program's last run, counted by wrappers in this program)
// and then whether each target holds.
// Usage: bench_update [rounds (5)] [small N] [large N] [floor|program]
// (a fourth argument times that road alone, once, on the large size: for a profiler)
#include "rounds.h"
#include "analysis/update.h"
#include "model/program.h"
#include "platform/operation.h"
#include "statcounter.h"
#include "support/sandbox.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPaths = 91;

std::string enc(const QString& s) { return QFile::encodeName(s).toStdString(); }

QString projectName(int p) { return QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0')); }
QString audioName(int p, int i) { return projectName(p) + QStringLiteral("_%1.wav").arg(i, 2, 10, QLatin1Char('0')); }

// One recorded path: where it lies in the project, what it says, where the file is now.
struct Recorded {
  size_t at;
  std::string oldHost, newHost;  // host paths, for the floor's looks
  std::string newBytes;          // the new path's bytes
  size_t oldSize;
};

struct Project {
  std::string host, folder;
  std::vector<Recorded> paths;
};

void writeWhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::exit(1);
  ::close(fd);
}

// Writes a library of N projects under `windowsRoot` (e.g. "C:\Lib"); the
// projects' recorded paths point under "C:\Grabaciones\Antiguas", which does
// not exist.
std::vector<Project> makeLibrary(bw::test::DriveSandbox& sb, const QString& windowsRoot, int n) {
  std::vector<Project> out;
  const std::string root = enc(sb.host(windowsRoot));
  const std::string gone = enc(sb.host(QStringLiteral("C:\\Grabaciones\\Antiguas")));
  ::mkdir(root.c_str(), 0777);
  for (int p = 1; p <= n; ++p) {
    const QString name = projectName(p);
    Project proj;
    proj.folder = root + '/' + enc(name);
    proj.host = proj.folder + '/' + enc(name) + ".vip";
    ::mkdir(proj.folder.c_str(), 0777);
    std::string vip(96, '\0');
    vip += enc(windowsRoot + u'\\' + name + u'\\' + name + QStringLiteral(".vip"));
    vip += '\0';
    for (int i = 0; i < kPaths; ++i) {
      vip += std::string(180 + (p * 7 + i * 13) % 120, char(0x05 + i % 3));
      const QString file = audioName(p, i);
      const std::string oldPath = enc(QStringLiteral("C:\\Grabaciones\\Antiguas\\") + name + QStringLiteral("\\Audio\\") + file);
      Recorded r;
      r.at = vip.size();
      r.oldSize = oldPath.size();
      r.oldHost = gone + '/' + enc(name) + "/Audio/" + enc(file);
      r.newHost = proj.folder + '/' + enc(file);
      r.newBytes = enc(windowsRoot + u'\\' + name + u'\\' + file);
      vip += oldPath;
      vip += '\0';
      writeWhole(r.newHost, std::string(64, char(i)));
      proj.paths.push_back(r);
    }
    vip += std::string(64, '\x05');
    vip += std::string("LIST\x10\x00\x00\x00mdrl", 12);
    vip += std::string(4096, '\x05');
    writeWhole(proj.host, vip);
    out.push_back(std::move(proj));
  }
  return out;
}

void syncDir(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(fd);
  ::close(fd);
}

std::string readAll(const std::string& path) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[1 << 16];
  for (ssize_t k; (k = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(k));
  ::close(fd);
  return out;
}

// A file written whole under a hidden temporary name, flushed and renamed onto `target`.
void writeDurably(const std::string& folder, const std::string& target, const std::string& bytes) {
  const std::string temp = folder + "/.floor.00000000.part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::exit(1);
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.c_str(), target.c_str());
  syncDir(folder);
}

double floorRun(const std::string& root, const std::vector<Project>& projects) {
  QElapsedTimer t;
  t.start();
  const std::string originales = root + "/Originales";
  ::mkdir(originales.c_str(), 0777);
  syncDir(root);
  for (const Project& p : projects) {
    std::string bytes = readAll(p.host);
    struct stat st;
    for (const Recorded& r : p.paths) {
      if (::stat(r.oldHost.c_str(), &st) == 0 || ::stat(r.newHost.c_str(), &st) != 0) std::exit(1);
      std::memcpy(bytes.data() + r.at, r.newBytes.data(), r.newBytes.size());
      std::memset(bytes.data() + r.at + r.newBytes.size(), 0, r.oldSize - r.newBytes.size());
    }
    const std::string name = p.folder.substr(p.folder.rfind('/') + 1);
    const std::string copyFolder = originales + '/' + name;
    ::mkdir(copyFolder.c_str(), 0777);
    syncDir(originales);
    writeDurably(copyFolder, copyFolder + '/' + name + ".vip", readAll(p.host));
    writeDurably(p.folder, p.host, bytes);
  }
  return double(t.nsecsElapsed()) / 1e9;
}

class IdlePump final : public bw::platform::Pump {
 public:
  void pump() override {}
};

// Yes to the question; the closing report is kept.
class Answers final : public bw::platform::Dialogs {
 public:
  QString last;
  bw::platform::MsgResult messageBox(const QString& text, bw::platform::MsgButtons, bw::platform::MsgIcon,
                                     const QString&) override {
    last = text;
    return bw::platform::MsgResult::Yes;
  }
  std::optional<QString> openFile(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QStringList> openFiles(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&) override { return std::nullopt; }
};

// Calls of the stat family per project in the program's last run.
double gStatsPerProject = 0;

double programRun(const QString& windowsRoot, const std::vector<Project>& projects, int* failed) {
  IdlePump pump;
  bw::platform::SteadyClock clock;
  Answers dialogs;
  bw::Ports ports;
  ports.pump = &pump;
  ports.clock = &clock;
  ports.dialogs = &dialogs;
  bw::Program program(ports);
  program.form1.DirVip = windowsRoot + u'\\';
  for (size_t p = 0; p < projects.size(); ++p)
    program.form1.ListProyectos.addItem(QStringLiteral("%1 --> %2\\%3\\%3.vip")
                                            .arg(p + 1)
                                            .arg(windowsRoot, projectName(int(p) + 1)));
  // No drive is searched: each file is found beside its project.
  const bw::analysis::FindMissing nowhere = [](const QString&) { return bw::analysis::FoundPlace{}; };
  const long long statsBefore = gStats.load();
  QElapsedTimer t;
  t.start();
  bw::analysis::ActualizarVip_Click(program, nowhere);
  const double s = double(t.nsecsElapsed()) / 1e9;
  gStatsPerProject = double(gStats.load() - statsBefore) / double(std::max<size_t>(projects.size(), 1));
  for (const Project& p : projects) {
    const std::string bytes = readAll(p.host);
    bool all = true;
    for (const Recorded& r : p.paths) all &= bytes.compare(r.at, r.newBytes.size() + 1, r.newBytes + '\0') == 0;
    if (!all) ++*failed;
  }
  return s;
}

Figures measure(bw::test::DriveSandbox& sb, int n, int rounds) {
  std::vector<double> floors, runs, ratios;
  int failed = 0;
  for (int r = 0; r < rounds; ++r) {
    const QString tag = QStringLiteral("%1_%2").arg(n).arg(r);
    const QString floorRoot = QStringLiteral("C:\\Floor") + tag;
    const QString lib = QStringLiteral("C:\\Lib") + tag;
    const auto floorProjects = makeLibrary(sb, floorRoot, n);
    const auto projects = makeLibrary(sb, lib, n);
    // Each road starts on a disk with nothing left to write: what one road
    // leaves for the kernel to write back does not slow the other.
    ::sync();
    const double f = floorRun(enc(sb.host(floorRoot)), floorProjects);
    ::sync();
    const double p = programRun(lib, projects, &failed);
    floors.push_back(f);
    runs.push_back(p);
    ratios.push_back(p / f);
  }
  std::printf("update N=%d floor_s=%.3f/%.3f run_s=%.3f/%.3f ratio=%.2f/%.2f failed=%d stats_per_project=%.0f\n", n,
              minimum(floors), median(floors), minimum(runs), median(runs), minimum(ratios), median(ratios), failed,
              gStatsPerProject);
  std::fflush(stdout);
  return {minimum(ratios), median(ratios)};
}

}  // namespace

int main(int argc, char** argv) {
  // Five rounds: on a shared disk one round in three can be far off.
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 5;
  const int small = argc > 2 ? std::atoi(argv[2]) : 250;
  const int large = argc > 3 ? std::atoi(argv[3]) : 1000;
  bw::test::DriveSandbox sb(QStringLiteral("C"));
  if (argc > 4) {
    const bool floor = std::strcmp(argv[4], "floor") == 0;
    const QString root = floor ? QStringLiteral("C:\\Floor") : QStringLiteral("C:\\Lib");
    const auto projects = makeLibrary(sb, root, large);
    ::sync();
    int failed = 0;
    const double s = floor ? floorRun(enc(sb.host(root)), projects) : programRun(root, projects, &failed);
    std::printf("%s N=%d s=%.3f failed=%d stats_per_project=%.0f\n", argv[4], large, s, failed, gStatsPerProject);
    return 0;
  }
  const Figures a = measure(sb, small, rounds);
  const Figures b = measure(sb, large, rounds);
  return printTargets(small, large, a, b);
}
