#include "dirwalk.h"

#include "codepage.h"
#include "drivemap.h"
#include "winpath.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace bw::platform {
namespace {

bool isSystemFolder(const QString& path) {
  for (const char* f : {"/proc", "/sys", "/dev"}) {
    const QString s = QString::fromLatin1(f);
    if (path == s || path.startsWith(s + u'/')) return true;
  }
  return false;
}

QDateTime fromTimespec(const struct timespec& ts) {
  return QDateTime::fromMSecsSinceEpoch(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

}  // namespace

std::optional<QList<DirEntry>> listFolder(const QString& hostFolder) {
  QString folder = hostFolder;
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  if (isSystemFolder(folder)) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()), ::closedir);
  if (!dir) return std::nullopt;
  const QString prefix = folder == QStringLiteral("/") ? folder : folder + u'/';

  QList<DirEntry> out;
  while (struct dirent* de = ::readdir(dir.get())) {
    const QString name = QFile::decodeName(de->d_name);
    if (name == u"." || name == u"..") continue;
    if (!isValidWindowsName(name) || !toAnsi(name)) continue;
    DirEntry e;
    e.name = name;
    e.hostPath = prefix + name;
    const QByteArray native = QFile::encodeName(e.hostPath);
    struct stat lst, st;
    if (::lstat(native.constData(), &lst) != 0) continue;  // vanished meanwhile
    e.isLink = S_ISLNK(lst.st_mode);
    const bool followed = e.isLink ? ::stat(native.constData(), &st) == 0 : (st = lst, true);
    if (followed) {
      e.isDir = S_ISDIR(st.st_mode);
      e.isRegular = S_ISREG(st.st_mode);
      e.size = e.isRegular ? static_cast<qint64>(st.st_size) : 0;
      e.modified = fromTimespec(st.st_mtim);
      e.accessed = fromTimespec(st.st_atim);
      e.created = fromTimespec(st.st_ctim);
    }
    e.attributes = e.isDir ? AttrDirectory : AttrArchive;
    if (name.startsWith(u'.')) e.attributes |= AttrHidden;
    if (followed && !(st.st_mode & S_IWUSR)) e.attributes |= AttrReadOnly;
    out.append(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out;
}

std::optional<QList<DirEntry>> listWindowsFolder(const QString& windowsFolder) {
  const auto host = DriveMap::instance().toHost(windowsFolder);
  if (!host) return std::nullopt;
  return listFolder(*host);
}

namespace {
bool walkFrom(const QString& folder,
              const std::function<bool(const QString&, const QList<DirEntry>&)>& visit) {
  const auto entries = listFolder(folder);
  if (!entries) return true;
  if (!visit(folder, *entries)) return false;
  for (const DirEntry& e : *entries)
    if (e.isWalkableDir() && !walkFrom(e.hostPath, visit)) return false;
  return true;
}
}  // namespace

void walkTree(const QString& hostRoot,
              const std::function<bool(const QString& folder, const QList<DirEntry>& entries)>& visit) {
  walkFrom(hostRoot, visit);
}

}  // namespace bw::platform
