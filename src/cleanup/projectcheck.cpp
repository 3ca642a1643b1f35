#include "projectcheck.h"

#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"

#include <QFile>
#include <QSet>
#include <sys/stat.h>

namespace bw::cleanup {

QString proyectoCambiado(const OrigenLista& origen) {
  const auto& map = platform::DriveMap::instance();
  for (const ProyectoVisto& p : origen.proyectos) {
    const auto host = map.toHost(p.path);
    struct stat st;
    if (!host || ::stat(QFile::encodeName(*host).constData(), &st) != 0) return p.path;
    const qint64 ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (qint64(st.st_size) != p.size || ns != p.modifiedNs) return p.path;
  }
  QSet<QString> known;
  for (const QString& k : origen.archivosProyecto) known.insert(platform::foldCase(k));
  QString found;
  platform::Walker walker;
  for (const QString& folder : origen.carpetas) {
    walker.walk(folder, true, [&](const platform::WalkFolder& f) {
      for (const platform::DirEntry& e : f.entries) {
        if (e.isRegular && e.name.endsWith(QStringLiteral(".vip"), Qt::CaseInsensitive) &&
            !known.contains(platform::foldCase(f.windowsPathOf(e)))) {
          found = f.windowsPathOf(e);
          return false;
        }
      }
      return true;
    });
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace bw::cleanup
