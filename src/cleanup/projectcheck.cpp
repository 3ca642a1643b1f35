#include "projectcheck.h"

#include "analysis/projectsearch.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QSet>

namespace bw::cleanup {

QString proyectoCambiado(const OrigenLista& origen, const std::function<bool()>& step) {
  const auto& map = platform::DriveMap::instance();
  for (const ProyectoVisto& p : origen.proyectos) {
    // A project found by host path (no Windows form) is recorded by that path.
    const auto host = p.path.startsWith(u'/') ? std::optional<QString>(p.path) : map.toHost(p.path);
    if (!host || platform::fileStampHost(*host) != p.stamp) return p.path;
  }
  QSet<QString> known;
  for (const QString& k : origen.archivosProyecto) known.insert(analysis::projectKey(k));
  // The same search the analysis made, in the same folders.
  analysis::ProjectSearch search;
  search.scanned = origen.carpetas;
  search.protection = origen.carpetasProteccion;
  search.step = step;
  platform::Walker walker;
  analysis::ProjectsFound found;
  // Stopped before the end (the program quits): what is left unseen may hold a new project.
  if (!analysis::buscarProyectos(search, walker, found)) return found.stoppedIn;
  for (const QString& path : found.projects)
    if (!known.contains(analysis::projectKey(path))) return path;
  // A folder that cannot be listed now may hold a new project.
  if (!found.unlisted.isEmpty()) return found.unlisted.first();
  return {};
}

}  // namespace bw::cleanup
