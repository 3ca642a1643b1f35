#include "restore.h"

#include "analysis/matching.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

#include <QDir>
#include <QFileInfo>

namespace bw::cleanup {

RestoreOutcome restaurar(const QStringList& rutas, const QString& carpetaLog, FileCopier& copier,
                         const std::function<Reemplazo(const QString&)>& preguntar,
                         const std::function<void(int, int)>& progress) {
  RestoreOutcome out;
  std::optional<bool> paraTodos;
  int done = 0;
  const auto fail = [&](const QString& p) {
    ++out.fallidos;
    out.problemas.append(p);
  };
  for (const QString& p : rutas) {
    [&] {
      const QString name = platform::Obtener_Nombre_Archivo(p);
      if (name.isEmpty()) return fail(p);
      // Written only where the path leads to one host file and back.
      if (!platform::DriveMap::instance().roundTrips(p)) return fail(p);
      const QString source = carpetaLog + name;
      if (!platform::normalFileExists(source)) return fail(p);
      const QString folder = p.left(p.size() - name.size());
      if (!platform::isDirectory(folder)) {
        const auto host = platform::DriveMap::instance().toHost(folder);
        if (!host || !QDir().mkpath(*host)) return fail(p);
      }
      bool replace = false;
      if (platform::normalFileExists(p)) {
        if (analysis::ComparaFiles(source, p)) {
          ++out.omitidos;
          return;
        }
        bool yes = false;
        if (paraTodos) {
          yes = *paraTodos;
        } else {
          const Reemplazo r = preguntar ? preguntar(p) : Reemplazo::No;
          yes = r == Reemplazo::Si || r == Reemplazo::SiATodos;
          if (r == Reemplazo::SiATodos || r == Reemplazo::NoATodos) paraTodos = yes;
        }
        if (!yes) {
          ++out.omitidos;
          return;
        }
        replace = true;
      } else if (platform::DriveMap::instance().toHost(p).has_value() &&
                 QFileInfo::exists(*platform::DriveMap::instance().toHost(p))) {
        return fail(p);  // a folder or a hidden file of that name
      }
      if (!copier.copy(source, p, replace).isEmpty() || !analysis::ComparaFiles(source, p)) return fail(p);
      ++out.recuperados;
    }();
    if (progress) progress(++done, int(rutas.size()));
  }
  return out;
}

}  // namespace bw::cleanup
