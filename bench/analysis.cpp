// The analysis of a synthetic library (see genlibrary.cpp) against its floor.
//   analysis: decode all projects into list 2, disk scan, unused files (list 4), lost files
//   floor:    one walk of the same tree plus one read of every project file
// Each is run three times on a warm cache and the fastest run counts. Prints
//   analysis N=<n> analysis_s=<s> floor_s=<s> ratio=<r> peak_mb=<mb>
// Usage: bench_analysis <root> <N>   (<root> as written by bench_genlibrary)
#include "analysis/analysis.h"
#include "analysis/lostfiles.h"
#include "analysis/unusedfiles.h"
#include "analysis/usedfiles.h"
#include "model/satellites.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

class IdlePump final : public bw::platform::Pump {
 public:
  void pump() override {}
};

double floorRun(const QString& libHost) {
  QElapsedTimer t;
  t.start();
  qint64 bytes = 0;
  bw::platform::Walker().walk(QStringLiteral("C:\\Lib"), libHost, true, [&](const bw::platform::WalkFolder& folder) {
    for (const auto& e : folder.entries) {
      if (!e.isRegular || !e.name.endsWith(QStringLiteral(".vip"))) continue;
      QFile f(folder.hostPathOf(e));
      if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
    }
    return true;
  });
  if (bytes == 0) std::fprintf(stderr, "no project read\n");
  return double(t.nsecsElapsed()) / 1e9;
}

struct Counts {
  qsizetype used = 0, unused = 0, side = 0, lost = 0;
};

double analysisRun(int n, Counts& counts) {
  IdlePump pump;
  bw::platform::SteadyClock clock;
  bw::Program program(bw::Ports{&pump, &clock, nullptr, nullptr});
  auto& m = program.form1;
  m.DirVip = QStringLiteral("C:\\Lib\\");
  QStringList projects;
  for (int p = 1; p <= n; ++p) {
    const QString name = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
    projects.append(QStringLiteral("%1 --> C:\\Lib\\%2\\%2.vip").arg(p).arg(name));
  }
  m.ListProyectos.setItems(projects);

  QElapsedTimer t;
  t.start();
  bw::analysis::DescodificarYClasificar(program);
  const double s = double(t.nsecsElapsed()) / 1e9;
  counts.used = m.ListUtilizados.count();
  counts.unused = m.ListBorrar.count();
  counts.side = m.ListAsociados.count();
  counts.lost = program.windows.get<bw::PerdidosModel>().ListPerdidos.count();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <root> <N>\n", argv[0]);
    return 2;
  }
  const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int n = QString::fromLatin1(argv[2]).toInt();
  const QString map = root + QStringLiteral("/dosdevices");
  QDir().mkpath(map);
  QFile::remove(map + QStringLiteral("/c:"));
  QFile::link(root, map + QStringLiteral("/c:"));
  bw::platform::DriveMap::setInstance(std::make_shared<bw::platform::DriveMap>(map));

  const QString lib = root + QStringLiteral("/Lib");
  floorRun(lib);  // warms the cache
  double floorS = 1e9, analysisS = 1e9;
  Counts counts;
  for (int i = 0; i < 3; ++i) {
    floorS = std::min(floorS, floorRun(lib));
    analysisS = std::min(analysisS, analysisRun(n, counts));
  }
  std::fprintf(stderr, "N=%d list2=%lld list4=%lld side=%lld lost=%lld\n", n, (long long)counts.used,
               (long long)counts.unused, (long long)counts.side, (long long)counts.lost);
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("analysis N=%d analysis_s=%.3f floor_s=%.3f ratio=%.2f peak_mb=%.1f\n", n, analysisS, floorS,
              analysisS / floorS, double(ru.ru_maxrss) / 1024.0);
  return 0;
}
