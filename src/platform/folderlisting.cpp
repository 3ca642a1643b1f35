/*
 * Caches each host folder's entries indexed by case-folded name, for lookups that ignore case.
 * namesIn compares the folder's stat stamp with the cached one and rereads the folder when they
 * differ, and a listing read within 200 ms of the folder's last change is reread once that change
 * is older. OwnChange lets the program's own edits patch a trusted listing in place instead of
 * dropping it: it is built before the folder changes, and its destructor applies the recorded
 * changes and takes the new stamp.
 */
#include "folderlisting.h"

#include "codepage.h"
#include "hosttime.h"
#include "winpath.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

namespace bw::platform {

bool listingSettled(qint64 changeNs) {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A change newer than 200 ms could share a timestamp with a later change the stamp comparison
  // cannot see; older changes count as settled.
  return nanoseconds(now) - changeNs > 200'000'000;
}

QString FolderNames::find(const QString& name) const {
  const auto it = byFolded_.constFind(foldCase(name));
  // Names that fold alike are kept sorted, so the first is the lowest by code unit: of "Twin" and
  // "TWIN", find gives "TWIN".
  return it == byFolded_.cend() ? QString() : it->constFirst();
}

QString FolderNames::findAsWritten(const QString& name) const {
  const auto it = byFolded_.constFind(foldCase(name));
  if (it == byFolded_.cend()) return {};
  return it->contains(name) ? name : it->constFirst();
}

bool FolderNames::ambiguous(const QString& foldedName) const {
  const auto it = byFolded_.constFind(foldedName);
  return it != byFolded_.cend() && it->size() > 1;
}

void FolderNames::add(const QString& name) {
  // Hidden names are recorded even without a Windows form; only Windows-form names are indexed for
  // lookup.
  if (name.startsWith(u'.')) hidden_.insert(name);
  if (!hasWindowsForm(name)) return;
  QStringList& same = byFolded_[foldCase(name)];
  const auto at = std::lower_bound(same.begin(), same.end(), name);
  // lower_bound keeps each group sorted and free of duplicates.
  if (at == same.end() || *at != name) same.insert(at, name);
}

void FolderNames::remove(const QString& name) {
  hidden_.remove(name);
  const QString key = foldCase(name);
  const auto it = byFolded_.find(key);
  if (it == byFolded_.end()) return;
  it->removeOne(name);
  // An empty group is erased so find and ambiguous treat the name as gone.
  if (it->isEmpty()) byFolded_.erase(it);
}

FolderListings& FolderListings::instance() {
  static FolderListings listings;
  return listings;
}

bool FolderListings::stampOf(const QString& hostFolder, Stamp& stamp) {
  struct stat st;
  if (::stat(QFile::encodeName(hostFolder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp.device = quint64(st.st_dev);
  stamp.inode = quint64(st.st_ino);
  stamp.modifiedNs = nanoseconds(st.st_mtim);
  stamp.changedNs = nanoseconds(st.st_ctim);
  return true;
}

FolderListings::Entry* FolderListings::trusted(const QString& hostFolder, const Stamp& now) {
  const auto it = entries_.find(hostFolder);
  if (it == entries_.end()) return nullptr;
  // A stale or now-settled entry is dropped, so namesIn rereads the folder.
  if (it->stamp != now || (it->unsettledChangeNs >= 0 && listingSettled(it->unsettledChangeNs))) {
    entries_.erase(it);
    return nullptr;
  }
  return &*it;
}

const FolderNames* FolderListings::namesIn(const QString& hostFolder) {
  Stamp now;
  if (!stampOf(hostFolder, now)) {
    entries_.remove(hostFolder);
    return nullptr;
  }
  if (Entry* known = trusted(hostFolder, now)) return &known->names;
  DIR* dir = ::opendir(QFile::encodeName(hostFolder).constData());
  if (!dir) return nullptr;
  Entry entry;
  entry.stamp = now;
  if (!listingSettled(now.latest())) entry.unsettledChangeNs = now.latest();
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
    entry.names.add(QFile::decodeName(e->d_name));
  }
  ::closedir(dir);
  // Bounded by dropping the whole cache past 4096 folders.
  if (entries_.size() > 4096) entries_.clear();
  // The pointer is into entries_, so a later namesIn that inserts or clears can invalidate it;
  // callers use it before asking again.
  return &entries_.insert(hostFolder, std::move(entry))->names;
}

OwnChange::OwnChange(QString hostFolder) : folder_(std::move(hostFolder)) {
  FolderListings& cache = FolderListings::instance();
  FolderListings::Stamp now;
  // known_ records whether a trusted listing existed before the change; only then does the
  // destructor patch it.
  if (FolderListings::stampOf(folder_, now)) known_ = cache.trusted(folder_, now) != nullptr;
  else cache.entries_.remove(folder_);
}

OwnChange::~OwnChange() {
  if (!known_) return;
  FolderListings& cache = FolderListings::instance();
  const auto it = cache.entries_.find(folder_);
  if (it == cache.entries_.end()) return;
  FolderListings::Stamp now;
  if (!FolderListings::stampOf(folder_, now)) {
    cache.entries_.erase(it);
    return;
  }
  // Applies the recorded additions and removals in order, then adopts the folder's new stamp so
  // the program's own change does not force a reread.
  for (const auto& [add, name] : changes_) add ? it->names.add(name) : it->names.remove(name);
  it->stamp = now;
  // Whatever else changed the folder since the change began shows at the
  // latest once this instant has settled.
  if (it->unsettledChangeNs < 0 && !listingSettled(now.latest())) it->unsettledChangeNs = now.latest();
}

}  // namespace bw::platform
