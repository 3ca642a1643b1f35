// The deletion run with its backup, at two sizes: N files of 4 KB spread
// over 100 folders, every one ticked, copied into a new backup folder,
// logged and deleted by the program's own run (plan and execution), against
// its floor, the same durable steps written here in plain system calls:
//   the backup folder made and its parent synced, the log created with its
//   header; then per file: the file read and written to a hidden temporary
//   name, fsync, rename onto its name, the folder synced, its log line
//   appended and fdatasync'd, the file unlinked.
// Each round makes two fresh libraries, syncs the disk, and times the floor
// and the run back to back; the ratio of each round is run / floor.
// Prints, per size, min/median of the rounds:
//   deletion N=<n> floor_s=<min>/<med> run_s=<min>/<med> ratio=<min>/<med> failed=<k>
// and then whether each target holds.
// Usage: bench_deletion [rounds] [small N] [large N] [floor|program]
// (a fourth argument times that road alone, once, on the large size: for a profiler)
#include "rounds.h"
#include "cleanup/deletion.h"
#include "cleanup/platformcopier.h"
#include "platform/fileops.h"
#include "support/sandbox.h"

#include <QDateTime>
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

constexpr int kFolders = 100;
constexpr int kBytes = 4096;

std::string enc(const QString& s) { return QFile::encodeName(s).toStdString(); }

QString fileName(int i) { return QStringLiteral("toma %1.wav").arg(i, 5, 10, QLatin1Char('0')); }
QString folderName(int i) { return QStringLiteral("F%1").arg(i % kFolders, 3, 10, QLatin1Char('0')); }

// Writes N files of 4 KB (bytes of their own) into 100 folders under a host folder.
void makeLibrary(const std::string& root, int n) {
  ::mkdir(root.c_str(), 0777);
  for (int f = 0; f < kFolders; ++f) ::mkdir((root + '/' + enc(folderName(f))).c_str(), 0777);
  std::vector<char> bytes(kBytes);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < kBytes; ++k) bytes[size_t(k)] = char((i * 31 + k * 7) & 0xff);
    const std::string path = root + '/' + enc(folderName(i)) + '/' + enc(fileName(i));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::exit(1);
    ::close(fd);
  }
}

void syncDir(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(fd);
  ::close(fd);
}

void appendLine(int log, const std::string& line) {
  const std::string text = line + "\r\n";
  if (::write(log, text.data(), text.size()) != ssize_t(text.size())) std::exit(1);
  ::fdatasync(log);
}

// The floor: the run's durable steps in plain system calls.
double floorRun(const std::string& lib, const std::string& backParent, const std::string& back, int n) {
  QElapsedTimer t;
  t.start();
  ::mkdir(back.c_str(), 0777);
  syncDir(backParent);
  const int log = ::open((back + "/Borrados.log").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  appendLine(log, "Archivos borrados");
  appendLine(log, "------");
  syncDir(back);
  char buffer[1 << 16];
  for (int i = 0; i < n; ++i) {
    const std::string name = enc(fileName(i));
    const std::string from = lib + '/' + enc(folderName(i)) + '/' + name;
    const std::string temp = back + "/." + name + ".00000000.part";
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    for (ssize_t k; (k = ::read(in, buffer, sizeof buffer)) > 0;)
      if (::write(out, buffer, size_t(k)) != k) std::exit(1);
    ::fsync(out);
    ::close(out);
    ::close(in);
    ::rename(temp.c_str(), (back + '/' + name).c_str());
    syncDir(back);
    appendLine(log, "C:\\Floor\\" + enc(folderName(i)) + '\\' + name);
    ::unlink(from.c_str());
  }
  ::close(log);
  return double(t.nsecsElapsed()) / 1e9;
}

// The program's run: every file ticked, with the identity the analysis saw.
double programRun(const QString& libWindows, const QString& backWindows, int n, int* failed) {
  bw::cleanup::DeletionRequest request;
  request.borrar = request.backup = true;
  request.carpeta = backWindows;
  request.carpetasProyecto = {libWindows};
  for (int i = 0; i < n; ++i) {
    const QString path = libWindows + u'\\' + folderName(i) + u'\\' + fileName(i);
    request.lines.append({path, true, bw::platform::fileIdentity(path)});
  }
  bw::cleanup::PlatformCopier copier;
  const QDateTime now = QDateTime::currentDateTime();
  QElapsedTimer t;
  t.start();
  const bw::cleanup::DeletionPlan plan = bw::cleanup::planDeletion(request);
  const bw::cleanup::DeletionOutcome out = bw::cleanup::runDeletion(plan, copier, now);
  const double s = double(t.nsecsElapsed()) / 1e9;
  *failed += n - out.borrados;
  if (!out.rechazo.isEmpty()) std::fprintf(stderr, "refused: %s\n", qPrintable(out.rechazo));
  return s;
}

Figures measure(bw::test::DriveSandbox& sb, int n, int rounds, int size) {
  std::vector<double> floors, runs, ratios;
  int failed = 0;
  for (int r = 0; r < rounds; ++r) {
    const QString tag = QStringLiteral("%1_%2").arg(size).arg(r);
    const std::string floorLib = enc(sb.host(QStringLiteral("C:\\Floor") + tag));
    const QString lib = QStringLiteral("C:\\Lib") + tag;
    makeLibrary(floorLib, n);
    makeLibrary(enc(sb.host(lib)), n);
    ::sync();
    const std::string backParent = enc(sb.driveFolder(u'D'));
    const double f = floorRun(floorLib, backParent, backParent + "/FloorBack" + enc(tag), n);
    const double p = programRun(lib, QStringLiteral("D:\\Back") + tag, n, &failed);
    floors.push_back(f);
    runs.push_back(p);
    ratios.push_back(p / f);
  }
  std::printf("deletion N=%d floor_s=%.3f/%.3f run_s=%.3f/%.3f ratio=%.2f/%.2f failed=%d\n", n, minimum(floors),
              median(floors), minimum(runs), median(runs), minimum(ratios), median(ratios), failed);
  std::fflush(stdout);
  return {minimum(ratios), median(ratios)};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 3;
  const int small = argc > 2 ? std::atoi(argv[2]) : 500;
  const int large = argc > 3 ? std::atoi(argv[3]) : 5000;
  bw::test::DriveSandbox sb(QStringLiteral("CD"));
  if (argc > 4) {
    const bool floor = std::strcmp(argv[4], "floor") == 0;
    const std::string lib = enc(sb.host(QStringLiteral("C:\\Lib")));
    makeLibrary(lib, large);
    ::sync();
    int failed = 0;
    const std::string backParent = enc(sb.driveFolder(u'D'));
    const double s = floor ? floorRun(lib, backParent, backParent + "/Back", large)
                           : programRun(QStringLiteral("C:\\Lib"), QStringLiteral("D:\\Back"), large, &failed);
    std::printf("%s N=%d s=%.3f failed=%d\n", argv[4], large, s, failed);
    return 0;
  }
  const Figures a = measure(sb, small, rounds, small);
  const Figures b = measure(sb, large, rounds, large);
  return printTargets(small, large, a, b);
}
