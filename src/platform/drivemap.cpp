/*
 * Builds and queries the mapping between Windows drive letters and host folders. refresh reads the
 * map folder's "x:" entries into present drives and absent removable ones, typing each from the
 * Wine prefix's registry when there is one and otherwise from where it points. toHost resolves a
 * Windows path component by component without regard to case, using FolderListings for the
 * case-insensitive lookup and knownFolders_ to avoid walking one folder's path again. toWindows
 * goes the other way through bestDrive, and roundTrips chains both. One shared map is made lazily
 * by instance() and can be replaced with setInstance.
 */
#include "drivemap.h"

#include "codepage.h"
#include "winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace bw::platform {
namespace {

// The one holder of the program's map: empty until instance() fills it or setInstance() sets it.
std::shared_ptr<DriveMap>& current() {
  static std::shared_ptr<DriveMap> map;
  return map;
}

// Uses lstat, so a final component that is a dangling symlink still counts as existing, and toHost
// keeps that name instead of searching for another spelling.
bool lexists(const QString& hostPath) {
  struct stat st;
  return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

QString readLabel(const QString& target) {
  QFile f(target + QStringLiteral("/.windows-label"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Only the first line is read, bounded, and trimmed; a missing or unreadable file gives an empty
  // label.
  return QString::fromUtf8(f.readLine(256)).trimmed();
}

bool isRemovableTarget(const QString& target) {
  for (const char* base : {"/media", "/run/media"}) {
    const QString b = QString::fromLatin1(base);
    // The slash check keeps look-alike siblings out: "/media" and "/media/usb" match, "/mediafoo"
    // does not.
    if (target == b || target.startsWith(b + u'/')) return true;
  }
  return false;
}

}  // namespace

QHash<QChar, DriveType> DriveMap::wineDriveTypes(const QString& mapFolder) {
  QHash<QChar, DriveType> types;
  const QFileInfo folder(mapFolder);
  // Only a folder named exactly "dosdevices" is taken as a prefix's; its parent folder
  // (absolutePath) holds system.reg.
  if (folder.fileName() != QStringLiteral("dosdevices")) return types;
  QFile reg(folder.absolutePath() + QStringLiteral("/system.reg"));
  if (!reg.open(QIODevice::ReadOnly)) return types;
  bool inDrives = false;
  while (!reg.atEnd()) {
    const QByteArray raw = reg.readLine(4096).trimmed();
    if (raw.startsWith('[')) {
      // Each section header ends the previous section; the doubled backslashes match how the
      // registry file escapes them.
      inDrives = raw.startsWith("[Software\\\\Wine\\\\Drives]");
      continue;
    }
    // Accepts only lines shaped like "h:"="cdrom": quote, one character, colon, quote and '=' in
    // the first five bytes, with the value from byte 5 on, quotes included.
    if (!inDrives || raw.size() < 8 || raw[0] != '"' || raw[2] != ':' || raw[3] != '"' || raw[4] != '=') continue;
    const QChar letter = QChar::fromLatin1(raw[1]).toLower();
    if (letter < u'a' || letter > u'z') continue;
    const QByteArray value = raw.mid(5).toLower();
    DriveType t = DriveType::Unknown;
    // A value outside these five still records the letter, as Unknown, so the folder-based guess
    // is not used for it.
    if (value == "\"hd\"") t = DriveType::Fixed;
    else if (value == "\"floppy\"") t = DriveType::Removable;
    else if (value == "\"cdrom\"") t = DriveType::CdRom;
    else if (value == "\"network\"") t = DriveType::Network;
    else if (value == "\"ramdisk\"") t = DriveType::RamDisk;
    types.insert(letter, t);
  }
  return types;
}

DriveMap::DriveMap(QString folder) : folder_(std::move(folder)) { refresh(); }

void DriveMap::refresh() {
  // Everything derived from the previous map is dropped, cached lookups and the shared folder
  // listings included, so nothing resolved before the refresh is reused.
  drives_.clear();
  absentRemovable_.clear();
  knownFolders_.clear();
  FolderListings::instance().forgetAll();
  QDir dir(folder_);
  // A missing map folder leaves a map with no drives, so every toHost gives nullopt.
  if (!dir.exists()) return;
  const QHash<QChar, DriveType> wine = wineDriveTypes(folder_);
  const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& e : entries) {
    const QString name = e.fileName();
    if (name.size() != 2 || name[1] != u':') continue;
    const QChar letter = name[0].toUpper();
    if (letter < u'A' || letter > u'Z') continue;
    const QString target = e.canonicalFilePath();  // empty when dangling
    bool duplicate = false;
    // On a case-sensitive host both "c:" and "C:" can exist; the first entry kept for a letter,
    // present or absent, wins.
    for (const Drive& d : drives_) duplicate |= d.letter == letter;
    for (const Drive& d : absentRemovable_) duplicate |= d.letter == letter;
    if (duplicate) continue;
    // The prefix's own record of the drive, else what its folder suggests.
    const auto driveTypeFor = [&](const QString& folder) {
      // Example: with no registry record, a link to "/run/media/u/stick" is Removable and one to
      // "/srv" is Fixed; a record such as "cdrom" overrides the folder.
      return wine.value(letter.toLower(), isRemovableTarget(folder) ? DriveType::Removable : DriveType::Fixed);
    };
    if (target.isEmpty() && e.isSymLink()) {
      // A removable drive without its medium.
      const QString link = e.symLinkTarget();
      // Only a dangling entry that comes out Removable is kept; a dangling cdrom-typed entry, for
      // example, is dropped like any other dangling link.
      if (driveTypeFor(link) == DriveType::Removable)
        absentRemovable_.append({letter, link, DriveType::Removable, QString()});
      continue;
    }
    // Links to regular files, and entries that are neither links nor folders, are not drives.
    if (target.isEmpty() || !QFileInfo(target).isDir()) continue;
    Drive d;
    d.letter = letter;
    d.target = target;
    d.type = driveTypeFor(target);
    d.label = readLabel(target);
    drives_.append(d);
  }
  const auto byLetter = [](const Drive& a, const Drive& b) { return a.letter < b.letter; };
  // Sorted so both lists run A to Z whatever the folder listing's order.
  std::sort(drives_.begin(), drives_.end(), byLetter);
  std::sort(absentRemovable_.begin(), absentRemovable_.end(), byLetter);
}

std::optional<Drive> DriveMap::drive(QChar letter) const {
  // Only present drives are searched: a letter in absentRemovable_ gives nullopt, so no path on it
  // maps.
  letter = letter.toUpper();
  for (const Drive& d : drives_)
    if (d.letter == letter) return d;
  return std::nullopt;
}

namespace {

// A host folder and, below it, the path's components from `from` on, as given.
QString withRest(QString hostFolder, const QStringList& parts, qsizetype from) {
  // Example: withRest("/h", {"a","B","c"}, 1) gives "/h/B/c"; the size is summed first so the
  // string grows once.
  qsizetype size = hostFolder.size();
  for (qsizetype j = from; j < parts.size(); ++j) size += 1 + parts[j].size();
  hostFolder.reserve(size);
  for (qsizetype j = from; j < parts.size(); ++j) {
    hostFolder += u'/';
    hostFolder += parts[j];
  }
  return hostFolder;
}

// The program's listing of a host folder ("" is the root).
const FolderNames* listingOf(const QString& hostFolder) {
  // A drive over "/" uses an empty base so joins do not double the slash, so the empty folder
  // stands for the root here.
  return FolderListings::instance().namesIn(hostFolder.isEmpty() ? QStringLiteral("/") : hostFolder);
}

}  // namespace

std::optional<QString> DriveMap::fromKnownFolder(const QString& key, const QStringList& parts) const {
  const auto it = knownFolders_.constFind(key);
  if (it == knownFolders_.cend()) return std::nullopt;
  const KnownFolder known = *it;
  const qsizetype n = parts.size();
  // exact == n-1 means every folder component existed as written under host, so only the last name
  // is looked up; a smaller exact means parts[exact] was missing from host, and while its listing
  // still lacks it the rest is kept as given.
  if (known.exact == n - 1) {
    const QString whole = known.host + u'/' + parts[n - 1];
    if (lexists(whole)) return whole;
    if (const FolderNames* names = listingOf(known.host)) {
      const QString found = names->find(parts[n - 1]);
      // A last name absent in every case is kept as written so it can be created.
      return found.isEmpty() ? whole : known.host + u'/' + found;
    }
  } else if (const FolderNames* names = listingOf(known.host);
             names && hasWindowsForm(parts[known.exact]) && names->find(parts[known.exact]).isEmpty()) {
    return withRest(known.host, parts, known.exact);
  }
  // Reached when the folder can no longer be listed or a missing component has appeared; the
  // record is dropped and toHost walks the path again.
  knownFolders_.remove(key);
  return std::nullopt;
}

std::optional<QString> DriveMap::toHost(QStringView windowsPath) const {
  const auto parsed = parseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  const auto d = drive(parsed->drive);
  if (!d) return std::nullopt;
  if (parsed->components.isEmpty()) return d->target;

  const QString base = d->target == QStringLiteral("/") ? QString() : d->target;
  const QStringList& parts = parsed->components;
  const qsizetype n = parts.size();

  // The key is the letter and every component but the last, as given, so all names in one folder
  // share a record: "C:\Users\Docs\a.txt" and "C:\Users\Docs\b.txt" both use "C:\Users\Docs".
  QString key;
  key.reserve(windowsPath.size());
  key += d->letter;
  key += u':';
  for (qsizetype i = 0; i + 1 < n; ++i) {
    key += u'\\';
    key += parts[i];
  }
  if (auto known = fromKnownFolder(key, parts)) return known;
  const auto remember = [&](const QString& host, qsizetype exact) {
    // The cache is bounded by clearing it whole once it passes 8192 records.
    if (knownFolders_.size() > 8192) knownFolders_.clear();
    knownFolders_.insert(key, {host, exact});
  };

  // Fast path: the path exists exactly as written.
  const QString whole = withRest(base, parts, 0);
  if (lexists(whole)) return whole;

  QString cur = base;
  bool asWritten = true;  // every component so far exists as written
  for (qsizetype i = 0; i < n; ++i) {
    const QString& comp = parts[i];
    const QString exact = cur + u'/' + comp;
    if (lexists(exact)) {
      cur = exact;
      continue;
    }
    const FolderNames* names = listingOf(cur);
    const QString found = names ? names->find(comp) : QString();
    // Only folders reached with every component as written are remembered, so the key, built from
    // the components as given, names that host folder. Example: "C:\Users\Docs\new.txt" with Users
    // and Docs present as written and new.txt absent stores the Docs folder with exact 2; a
    // missing folder component is stored only when it has a Windows form.
    if (asWritten && names && (i == n - 1 || (found.isEmpty() && hasWindowsForm(comp)))) remember(cur, i);
    // The rest does not exist: keep it as given.
    if (found.isEmpty()) return withRest(cur, parts, i);
    // Once a component is matched in another case the host spelling no longer matches the key, so
    // nothing past it is remembered.
    asWritten = false;
    cur += u'/' + found;
  }
  return cur;
}

const Drive* DriveMap::bestDrive(const QString& path) const {
  const Drive* best = nullptr;
  for (const Drive& d : drives_) {
    // A drive over "/" holds every path; its one-character target loses to any other drive that
    // holds the path. Example: with Z: on "/" and C: on "/w/drive_c", "/w/drive_c/x" goes to C:.
    const bool inside = d.target == QStringLiteral("/") || path == d.target || path.startsWith(d.target + u'/');
    // Strictly longer only: of two drives with the same target, the lower letter, met first, is
    // kept.
    if (inside && (!best || d.target.size() > best->target.size())) best = &d;
  }
  return best;
}

std::optional<QString> DriveMap::toWindows(const QString& hostPath) const {
  if (hostPath.isEmpty()) return std::nullopt;
  QFileInfo fi(hostPath);
  // The path as written first: a path through a linked folder inside a drive
  // keeps its way through the link. Only a path outside every drive as
  // written (or inside only a drive over "/") is looked at again with its
  // links resolved.
  const auto map = [&](const QString& path, const Drive* best) -> std::optional<QString> {
    if (!best) return std::nullopt;
    // The part below the target; for "/" only the leading slash is dropped.
    const QString rest = best->target == QStringLiteral("/") ? path.mid(1) : path.mid(best->target.size() + 1);
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parts)
      if (!hasWindowsForm(p)) return std::nullopt;
    return joinWindowsPath(best->letter, parts);
  };
  // Made absolute against the current folder and cleaned of "." and ".." textually, without
  // following links.
  const QString written = QDir::cleanPath(fi.absoluteFilePath());
  const Drive* asWritten = bestDrive(written);
  if (asWritten && asWritten->target != QStringLiteral("/")) return map(written, asWritten);
  // Example: with Z: on "/" and D: on "/srv", a link "/home/u/docs" to "/srv/docs" falls only
  // under Z: as written, so it is resolved and gives "D:\docs". A path that does not exist has no
  // canonical form and is mapped as written.
  QString canonical = fi.canonicalFilePath();
  if (canonical.isEmpty()) canonical = written;
  return map(canonical, bestDrive(canonical));
}

bool DriveMap::roundTrips(QStringView windowsPath) const {
  const auto host = toHost(windowsPath);
  if (!host) return false;
  const auto back = toWindows(*host);
  if (!back) return false;
  // Normalised the way toWindows writes paths, backslashes and no trailing separator, while a bare
  // root such as "C:\" keeps its own.
  QString given = windowsPath.toString();
  given.replace(u'/', u'\\');
  while (given.size() > 3 && given.endsWith(u'\\')) given.chop(1);
  if (!equalsIgnoreCase(*back, given)) return false;
  const auto again = toHost(*back);
  // The Windows form must lead back to the very same host path, not only to another spelling of
  // it.
  if (!again || *again != *host) return false;
  // A name that stands for two host names in its folder ("Twin" and "TWIN")
  // leads to only one of them: no such path round-trips.
  const auto d = drive(back->at(0));
  // back starts with the letter toWindows chose, the given path's own since the comparison above
  // passed.
  if (!d) return false;
  QString folder = d->target;
  const QString rest = d->target == QStringLiteral("/") ? host->mid(1) : host->mid(d->target.size() + 1);
  for (const QString& name : rest.split(u'/', Qt::SkipEmptyParts)) {
    const FolderNames* names = FolderListings::instance().namesIn(folder);
    if (!names) break;  // the rest is not there yet
    if (names->ambiguous(foldCase(name))) return false;
    // The root is joined without a separator so the next folder is "/name", not "//name".
    folder = folder == QStringLiteral("/") ? folder + name : folder + u'/' + name;
  }
  return true;
}

QString DriveMap::locateFolder(const QProcessEnvironment& env) {
  const QString own = env.value(QStringLiteral("BRINDLEWICK_DOSDEVICES"));
  if (!own.isEmpty()) return own;
  const QString prefix = env.value(QStringLiteral("WINEPREFIX"));
  if (!prefix.isEmpty() && QFileInfo(prefix + QStringLiteral("/dosdevices")).isDir())
    return prefix + QStringLiteral("/dosdevices");
  const QString home = env.value(QStringLiteral("HOME"), QDir::homePath());
  if (QFileInfo(home + QStringLiteral("/.wine/dosdevices")).isDir()) return home + QStringLiteral("/.wine/dosdevices");

  QString data = env.value(QStringLiteral("XDG_DATA_HOME"));
  if (data.isEmpty()) data = home + QStringLiteral("/.local/share");
  const QString base = data + QStringLiteral("/brindlewick");
  const QString folder = base + QStringLiteral("/dosdevices");
  if (!QFileInfo(folder).isDir()) {
    // Created only when the folder is missing: an existing folder is used as it stands, even with
    // no entries in it.
    QDir().mkpath(folder);
    QDir().mkpath(base + QStringLiteral("/drive_c"));
    // c: points at the drive_c folder beside dosdevices and z: at the host root.
    QFile::link(base + QStringLiteral("/drive_c"), folder + QStringLiteral("/c:"));
    QFile::link(QStringLiteral("/"), folder + QStringLiteral("/z:"));
  }
  return folder;
}

DriveMap& DriveMap::instance() {
  auto& map = current();
  // Located from the process environment on the first call, or after setInstance stored an empty
  // pointer.
  if (!map) map = std::make_shared<DriveMap>(locateFolder(QProcessEnvironment::systemEnvironment()));
  return *map;
}

// Replaces the map every later instance() returns; an empty pointer makes the next instance()
// locate one anew.
void DriveMap::setInstance(std::shared_ptr<DriveMap> map) { current() = std::move(map); }

}  // namespace bw::platform
