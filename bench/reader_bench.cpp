// Speed of the project reader and of the path update's pointer pass on
// synthetic projects of 10 MB and 50 MB, each against the time of just
// reading the file's bytes with plain system calls (open, fstat, read into a
// fresh buffer, close). Per size, after a summary line:
//   reader size_mb=<n> scan_mb_s=<n> read_mb_s=<n> ratio=<read time / scan time>
//   pointers size_mb=<n> scan_mb_s=<n> read_mb_s=<n> ratio=<floor time / pass time>
// The pointer pass is the one the path update runs on the project's bytes
// once it has read them: `GrabarPunteros` (the end marker, the scan with its
// bar, and the pointer file written). Its floor does
// the same input and output with plain system calls: the project read, and
// the very bytes of the pointer file written the way the pass writes them (a
// new file beside the old one, written and renamed over it; a pointer file is
// scratch, read back at once and removed, and is not flushed to the disk).
#include "analysis/pointers.h"
#include "analysis/reader.h"
#include "platform/fileops.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace bw;

namespace {

class NoPump final : public platform::Pump {
 public:
  void pump() override {}
};

// A project of about `size` bytes: binary data (pseudo-random bytes, with
// every kind of byte the scan reacts to) and an audio path every 4 KiB.
test::VipBuilder syntheticProject(qint64 size) {
  test::VipBuilder vip;
  vip.ownPath = "D:\\Proyectos\\Sesion grande\\Tema.vip";
  quint64 state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  qint64 total = 0;
  for (int i = 0; total < size; ++i) {
    QByteArray noise(4096, Qt::Uninitialized);
    for (qsizetype j = 0; j < noise.size(); j += 8) {
      const quint64 r = next();
      std::memcpy(noise.data() + j, &r, 8);
    }
    vip.bytes(noise);
    const QByteArray path = "D:\\Audio\\Sesion grande\\Toma " + QByteArray::number(i) + (i % 3 ? ".wav" : ".flac");
    vip.path(path);
    total += noise.size() + path.size() + 1;
  }
  return vip;
}

// The floor: the whole file read into a buffer of its size with plain system
// calls. Answers the bytes read, -1 on failure.
qint64 plainRead(const QByteArray& hostPath) {
  const int fd = ::open(hostPath.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  char* buffer = static_cast<char*>(std::malloc(size_t(st.st_size) + 1));
  qint64 got = 0;
  while (buffer && got < st.st_size) {
    const ssize_t n = ::read(fd, buffer + got, size_t(st.st_size - got));
    if (n <= 0) break;
    got += n;
  }
  std::free(buffer);
  ::close(fd);
  return got;
}

// The floor's output: `bytes` written to a new file beside `hostPath` and
// renamed over it. False on failure.
bool plainReplace(const QByteArray& hostPath, const QByteArray& bytes) {
  const QByteArray temp = hostPath + ".floor";
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  qint64 put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + put, size_t(bytes.size() - put));
    if (n <= 0) break;
    put += n;
  }
  const bool ok = put == bytes.size();
  ::close(fd);
  return ok && ::rename(temp.constData(), hostPath.constData()) == 0;
}

// The whole of a file read with plain system calls, for the floor to write
// again; empty on failure.
QByteArray plainContents(const QByteArray& hostPath) {
  const int fd = ::open(hostPath.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray out;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(fd);
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times both passes on a project of about `size` bytes; false on a failure.
bool measure(qint64 size) {
  test::DriveSandbox sandbox;
  const QString project = QStringLiteral("D:\\Proyectos\\Tema.vip");
  const test::VipBuilder vip = syntheticProject(size);
  const QByteArray bytes = vip.build();
  sandbox.writeFile(project, bytes);
  const double mb = double(bytes.size()) / (1 << 20);

  const QByteArray hostPath = QFile::encodeName(sandbox.host(project));
  const QString folder = QStringLiteral("D:\\Proyectos\\Originales");
  sandbox.makeFolder(folder);
  const QString pointerFile = folder + QStringLiteral("\\Tema_vip.ptr");
  const QByteArray pointerHost = QFile::encodeName(sandbox.host(pointerFile));
  QByteArray pointerBytes;  // what the pass wrote last, for the floor to write again

  NoPump pump;
  platform::SteadyClock clock;
  Program program(Ports{&pump, &clock, nullptr, nullptr});
  ListBox list;

  constexpr int kRuns = 7;
  std::vector<double> readMs, scanMs, pointerReadMs, pointerMs;
  qsizetype listed = 0, pointerLines = 0;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the cache
    QElapsedTimer t;
    t.start();
    if (plainRead(hostPath) != bytes.size()) return false;
    const double r = t.nsecsElapsed() / 1e6;

    list.clear();
    t.restart();
    const auto result = analysis::ExtraerNombres_Archivos(program, project, list, {}, true);
    const double s = t.nsecsElapsed() / 1e6;
    if (!result.found) return false;
    listed = list.count();

    // The pointer pass on the bytes the update has read, timed against its
    // floor right before it: a plain read of the project and the same
    // pointer file written with plain calls (from run 1 on: run 0's pass
    // gives the bytes).
    t.restart();
    if (plainRead(hostPath) != bytes.size()) return false;
    if (run > 0 && !plainReplace(pointerHost, pointerBytes)) return false;
    const double pr = t.nsecsElapsed() / 1e6;
    t.restart();
    const analysis::Grabados paso = analysis::GrabarPunteros(program, bytes, pointerFile);
    if (paso.cancelled || !paso.escrito) return false;
    const double ps = t.nsecsElapsed() / 1e6;
    const auto lines = analysis::leerPunteros(pointerFile);
    if (!lines || lines->size() < 2 * listed) return false;
    pointerLines = lines->size();
    const QByteArray written = plainContents(pointerHost);
    if (written.isEmpty() || (run > 0 && written != pointerBytes)) return false;
    pointerBytes = written;
    if (run > 0) {
      readMs.push_back(r);
      scanMs.push_back(s);
      pointerReadMs.push_back(pr);
      pointerMs.push_back(ps);
    }
  }
  const double read = median(readMs), scan = median(scanMs);
  const double pointerRead = median(pointerReadMs), pass = median(pointerMs);
  std::printf("project %.1f MB, %lld paths listed, %lld pointer lines; median of %d runs: read %.2f ms, "
              "scan %.2f ms, read and pointer file written %.2f ms, pointer pass %.2f ms\n",
              mb, static_cast<long long>(listed), static_cast<long long>(pointerLines), kRuns, read, scan,
              pointerRead, pass);
  std::printf("reader size_mb=%.0f scan_mb_s=%.0f read_mb_s=%.0f ratio=%.2f\n", mb, mb / (scan / 1000),
              mb / (read / 1000), read / scan);
  std::printf("pointers size_mb=%.0f scan_mb_s=%.0f read_mb_s=%.0f ratio=%.2f\n", mb, mb / (pass / 1000),
              mb / (pointerRead / 1000), pointerRead / pass);
  return true;
}

}  // namespace

int main() {
  for (const qint64 size : {10LL << 20, 50LL << 20})
    if (!measure(size)) return 1;
  return 0;
}
