// Speed of the project reader on a 50 MB synthetic project: the time of a
// listing scan against the time of just reading the file's bytes.
// The last line printed:
//   reader scan_mb_s=<n> read_mb_s=<n> ratio=<read time / scan time>
#include "analysis/reader.h"
#include "platform/fileops.h"
#include "support/sandbox.h"
#include "support/vipbuilder.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  test::DriveSandbox sandbox;
  const QString project = QStringLiteral("D:\\Proyectos\\Tema.vip");
  const test::VipBuilder vip = syntheticProject(50LL << 20);
  const QByteArray bytes = vip.build();
  sandbox.writeFile(project, bytes);
  const double mb = double(bytes.size()) / (1 << 20);

  NoPump pump;
  platform::SteadyClock clock;
  Program program(Ports{&pump, &clock, nullptr, nullptr});
  ListBox list;

  constexpr int kRuns = 7;
  std::vector<double> readMs, scanMs;
  qsizetype listed = 0;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the cache
    QElapsedTimer t;
    t.start();
    const auto data = platform::readWholeFile(project);
    const double r = t.nsecsElapsed() / 1e6;
    if (!data || data->size() != bytes.size()) return 1;

    list.clear();
    t.restart();
    const auto result = analysis::ExtraerNombres_Archivos(program, project, list, {}, true);
    const double s = t.nsecsElapsed() / 1e6;
    if (!result.found) return 1;
    listed = list.count();
    if (run > 0) {
      readMs.push_back(r);
      scanMs.push_back(s);
    }
  }
  const double read = median(readMs), scan = median(scanMs);
  std::printf("project %.1f MB, %lld paths listed; median of %d runs: read %.2f ms, scan %.2f ms\n", mb,
              static_cast<long long>(listed), kRuns, read, scan);
  std::printf("reader scan_mb_s=%.0f read_mb_s=%.0f ratio=%.2f\n", mb / (scan / 1000), mb / (read / 1000),
              read / scan);
  return 0;
}
