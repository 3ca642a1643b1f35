#include "projectcheck.h"

#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"

#include <QFile>
#include <QSet>
#include <sys/stat.h>

namespace bw::cleanup {

QString proyectoCambiado(const OrigenLista& origen, const std::function<bool()>& step) {
  const auto& map = platform::DriveMap::instance();
  for (const ProyectoVisto& p : origen.proyectos) {
    // A project found by host path (no Windows form) is recorded by that path.
    const auto host = p.path.startsWith(u'/') ? std::optional<QString>(p.path) : map.toHost(p.path);
    struct stat st;
    if (!host || ::stat(QFile::encodeName(*host).constData(), &st) != 0) return p.path;
    const qint64 ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (qint64(st.st_size) != p.size || ns != p.modifiedNs) return p.path;
  }
  // Windows paths ignore case; host paths (of projects without a Windows form) do not.
  const auto key = [](const QString& path) { return path.startsWith(u'/') ? path : platform::foldCase(path); };
  QSet<QString> known;
  for (const QString& k : origen.archivosProyecto) known.insert(key(k));
  const auto isNew = [&](const QString& path) { return !known.contains(key(path)); };
  // The same projects the analysis looks for: the walk's own, then those by
  // host path and below linked folders.
  QString found;
  platform::Walker walker;
  platform::FolderIds entered;
  QList<std::shared_ptr<const platform::WalkFolder>> beyond;
  for (const QString& folder : origen.carpetas + origen.carpetasProteccion) {
    walker.walk(folder, true, [&](const platform::WalkFolder& f) {
      entered.insert({f.extras.device, f.extras.inode});
      for (const platform::DirEntry& e : f.entries) {
        if (e.isRegular && platform::endsWithIgnoreCase(e.name, u".vip") && isNew(f.windowsPathOf(e))) {
          found = f.windowsPathOf(e);
          return false;
        }
      }
      if (f.reachesBeyond()) beyond.append(f.shared_from_this());
      return true;
    });
    if (!found.isEmpty()) return found;
  }
  // A folder that cannot be listed now may hold a new project.
  if (!walker.unlisted().isEmpty()) return walker.unlisted().first();
  QList<platform::HostFile> more;
  QStringList unlisted;
  for (const auto& f : beyond) {
    // Stopped before the end (the program quits): what is left unseen may hold a new project.
    if (!platform::filesBeyondWalk(*f, [](QStringView n) { return platform::endsWithIgnoreCase(n, u".vip"); },
                                   entered, more, unlisted, step))
      return f->windowsPath;
  }
  for (const platform::HostFile& h : more) {
    const QString path = h.windowsPath.isEmpty() ? h.hostPath : h.windowsPath;
    if (isNew(path)) return path;
  }
  if (!unlisted.isEmpty()) return unlisted.first();
  return {};
}

}  // namespace bw::cleanup
