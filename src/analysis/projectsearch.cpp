/*
 * Finds every ".vip" file below the scanned folders, then below the protection folders, walking
 * each root whole through one walker before the next. Search::take adds each folder's projects
 * under a key that drops repeats. It also keeps, once per device and inode, the folders that reach
 * beyond the walk. After the walks those folders are read for the projects they hide, and the
 * folders that could not be listed are gathered.
 */
#include "projectsearch.h"

#include "platform/codepage.h"

#include <QSet>

namespace bw::analysis {

// Host paths keep their case, so "/a/X.vip" and "/a/x.vip" stay two projects, while "C:\A.VIP" and
// "c:\a.vip" share one key.
QString projectKey(const QString& path) { return path.startsWith(u'/') ? path : platform::foldCase(path); }

namespace {

bool isProject(QStringView name) { return platform::endsWithIgnoreCase(name, u".vip"); }

struct Search {
  const ProjectSearch& search;
  ProjectsFound& found;
  QSet<QString> keys;
  // Folders the walks entered, and those of them that hold more than a
  // Windows walk shows.
  platform::FolderIds entered;
  QList<std::shared_ptr<const platform::WalkFolder>> beyond;

  void add(QString path, const QString& host) {
    QString key = projectKey(path);
    if (keys.contains(key)) return;
    keys.insert(std::move(key));
    found.projects.append(std::move(path));
    found.hosts.append(host);
  }

  // A folder of a walk: its projects, and whether it reaches beyond.
  void take(const platform::WalkFolder& f) {
    const QPair<quint64, quint64> id{f.extras.device, f.extras.inode};
    if (!entered.contains(id)) {
      entered.insert(id);
      if (f.reachesBeyond()) beyond.append(f.shared_from_this());
    }
    for (const platform::DirEntry& e : f.entries)
      if (e.isRegular && isProject(e.name)) add(f.windowsPathOf(e), f.hostPathOf(e));
  }

  // Records where the search stopped and answers false, for a walk callback to return as it is.
  bool stop(const QString& where) {
    found.stoppedIn = where;
    return false;
  }
};

}  // namespace

bool buscarProyectos(const ProjectSearch& search, platform::Walker& walker, ProjectsFound& found) {
  Search s{search, found, {}, {}, {}};
  QStringList roots;
  // One index spans both lists: with two scanned folders, index 2 is protection[0], whose walk
  // gets neither visit nor scannedDone.
  for (qsizetype i = 0; i < search.scanned.size() + search.protection.size(); ++i) {
    const bool scanned = i < search.scanned.size();
    const QString root =
        platform::withFinalBackslash(scanned ? search.scanned[i] : search.protection[i - search.scanned.size()]);
    roots.append(root);
    const bool whole = walker.walk(root, true, [&](const platform::WalkFolder& f) {
      s.take(f);
      if (scanned && search.visit && !search.visit(f)) return s.stop(f.windowsPath);
      if (search.step && !search.step()) return s.stop(f.windowsPath);
      return true;
    });
    if (!whole) return false;
    if (scanned && search.scannedDone) search.scannedDone(i);
  }

  QList<platform::HostFile> more;
  QStringList unlisted;
  for (const auto& f : s.beyond)
    if (!platform::filesBeyondWalk(*f, isProject, s.entered, more, unlisted, search.step)) return s.stop(f->windowsPath);
  for (const platform::HostFile& h : more) s.add(h.windowsPath.isEmpty() ? h.hostPath : h.windowsPath, h.hostPath);

  // A walker that kept the listings of earlier walks knows of folders
  // elsewhere: only those below the searched folders count here.
  const auto under = [&](const QString& path) {
    // Each root ends in "\", so the folded prefix test for "C:\A\" does not take "C:\AB\x\".
    for (const QString& root : roots)
      if (platform::foldCase(path).startsWith(platform::foldCase(root))) return true;
    return false;
  };
  for (const QString& u : walker.unlisted())
    if (under(u) && !found.unlisted.contains(u)) found.unlisted.append(u);
  for (const QString& u : unlisted)
    if (!found.unlisted.contains(u)) found.unlisted.append(u);
  return true;
}

}  // namespace bw::analysis
