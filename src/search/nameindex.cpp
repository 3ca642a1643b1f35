#include "nameindex.h"

#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"

#include <algorithm>
#include <functional>

namespace bw::search {

namespace {

bool inside(const QString& path, const QString& folder) {
  return folder == QStringLiteral("/") || path == folder || path.startsWith(folder + u'/');
}

// The drive whose folder is exactly `host`, when it names a drive other than
// `current` ("" when none): the reverse mapping's longest prefix changes there.
const platform::Drive* driveAt(const QString& host) {
  for (const platform::Drive& d : platform::DriveMap::instance().drives())
    if (d.target == host) return &d;
  return nullptr;
}

}  // namespace

bool enPapelera(const QString& windowsPath) {
  if (windowsPath.contains(QStringLiteral("RECICLER"))) return true;
  const QStringList parts = windowsPath.split(u'\\', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {  // folders only, not the file's own name
    const QString& p = parts[i];
    if (platform::equalsIgnoreCase(p, u"RECYCLER") || platform::equalsIgnoreCase(p, u"$Recycle.Bin") ||
        platform::equalsIgnoreCase(p, u"Trash") || p.startsWith(QStringLiteral(".Trash")))
      return true;
  }
  return false;
}

bool nombreBuscable(const QString& name) {
  return !name.isEmpty() && !name.contains(u'*') && !name.contains(u'?');
}

bool NameIndex::covers(const QString& hostFolder) const {
  for (const QString& c : covered_)
    if (inside(hostFolder, c)) return true;
  return false;
}

bool NameIndex::index(const QString& hostRoot, platform::Yielder& yielder) {
  if (covers(hostRoot)) return true;
  // Gathered apart and kept only when the walk ends, so a stopped walk leaves nothing half-indexed.
  QList<Folder> folders;
  QList<File> found;
  bool stopped = false;
  // Folders already walked for another drive are not walked again.
  const QStringList skip = covered_;
  const qint32 base = qint32(folders_.size());
  // Each folder is entered once, however often it is reached (a folder
  // mounted inside itself), so the walk ends.
  platform::FolderIds entered;
  std::function<void(const QString&, const QString&)> walk = [&](const QString& host, const QString& windows) {
    if (stopped) return;
    platform::ListingBeyondEntries extras;
    const auto entries = platform::listFolder(host, &extras);
    ++foldersListed_;
    if (!entries) return;
    // The first folder's identity comes from its listing; the others' were marked before they were entered.
    entered.insert({extras.device, extras.inode});
    const QString prefix = windows.endsWith(u'\\') ? windows : windows + u'\\';
    const QString hostPrefix = host == QStringLiteral("/") ? host : host + u'/';
    const qint32 folder = base + qint32(folders.size());
    bool any = false;
    for (const platform::DirEntry& e : *entries) {
      if (!e.isRegular) continue;
      found.append({folder, e.name});
      any = true;
    }
    if (any) folders.append({hostPrefix, prefix});
    for (const platform::DirEntry& e : *entries) {
      if (!e.isWalkableDir()) continue;
      if (!yielder.check()) {
        stopped = true;
        return;
      }
      const QString child = hostPrefix + e.name;
      if (skip.contains(child) || entered.contains({e.device(), e.inode()})) continue;
      entered.insert({e.device(), e.inode()});
      const platform::Drive* d = driveAt(child);
      walk(child, d ? d->root() : prefix + e.name);
      if (stopped) return;
    }
  };
  const platform::Drive* d = driveAt(hostRoot);
  if (!d) return false;
  walk(hostRoot, d->root());
  if (stopped) return false;

  // Roots inside this one are now part of it.
  for (qsizetype i = covered_.size() - 1; i >= 0; --i)
    if (inside(covered_[i], hostRoot)) covered_.removeAt(i);
  covered_.append(hostRoot);
  folders_ += folders;
  for (File& f : found) {
    byName_[platform::foldCase(f.name)].append(files_.size());
    files_.append(std::move(f));
  }
  return true;
}

QList<NameIndex::Hit> NameIndex::find(const QString& root, const QString& name, platform::Yielder& yielder) {
  QList<Hit> hits;
  if (root.size() < 2 || !nombreBuscable(name)) return hits;
  const auto drive = platform::DriveMap::instance().drive(root[0]);
  if (!drive) return hits;
  if (!index(drive->target, yielder)) return hits;

  QList<qsizetype> positions = byName_.value(platform::foldCase(name));
  // The system's name matching lets "x.fla" stand for the long name "x.flac".
  if (name.size() >= 4 && platform::equalsIgnoreCase(name.right(4), u".fla"))
    positions += byName_.value(platform::foldCase(name + u'c'));
  std::sort(positions.begin(), positions.end());
  for (qsizetype p : positions) {
    const File& f = files_[p];
    const Folder& folder = folders_[f.folder];
    const QString host = folder.hostPrefix + f.name;
    if (inside(host, drive->target)) hits.append({host, folder.windowsPrefix + f.name});
  }
  return hits;
}

}  // namespace bw::search
