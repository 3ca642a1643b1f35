#include "matching.h"

#include "platform/codepage.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

#include <algorithm>

#include <QSet>

namespace bw::analysis {

bool esCabecera(const QString& line) {
  return line.contains(u'>') || line.contains(QStringLiteral("----------"));
}

qint32 quitarDuplicados(QStringList& lines, QString* lastRemoved) {
  QSet<QString> seen;
  seen.reserve(lines.size());
  QStringList kept;
  kept.reserve(lines.size());
  qint32 removed = 0;
  for (QString& line : lines) {
    if (esCabecera(line)) {
      kept.append(std::move(line));
      continue;
    }
    if (seen.contains(line)) {
      ++removed;
      if (lastRemoved) *lastRemoved = line;
      continue;
    }
    seen.insert(line);
    kept.append(std::move(line));
  }
  lines = std::move(kept);
  return removed;
}

bool enFreezeData(const QString& path) { return platform::containsIgnoreCase(path, u"freezedata"); }

bool usadoComparable(const QString& line) { return !line.contains(u'>') && !enFreezeData(line); }

namespace {

// A path looked up without regard to case, as the program's folding has it
// (platform::foldCase), without building a folded copy.
struct Folded {
  QStringView text;
  friend bool operator==(Folded a, Folded b) { return platform::equalsIgnoreCase(a.text, b.text); }
};
size_t qHash(Folded k, size_t seed = 0) { return platform::hashIgnoreCase(k.text, seed); }

// The file name of a path as `Obtener_Nombre_Archivo` gives it, as a view.
// One backward pass: the text after the last '\\', '/' or ':'.
QStringView nameOf(QStringView p) {
  qsizetype start = p.size();
  while (start > 0) {
    const char16_t c = p[start - 1].unicode();
    if (c == u'\\' || c == u'/' || c == u':') break;
    --start;
  }
  const QStringView title = p.mid(start);
  if (title.isEmpty() || title.size() >= 255) return {};
  for (QChar c : title) {
    switch (c.unicode()) {
      case u'*': case u'?': case u'"': case u'<': case u'>': case u'|': return {};
      default:
        if (c.unicode() < 32) return {};
    }
  }
  return title;
}

// The used files of one name (indexes into the used list). What the matching
// needs of them is worked out once, when a disk file of that name first asks.
// Most groups hold one or two files and are asked of a few sizes: sorted
// lists, not hash tables, keep them small.
struct NameGroup {
  using Sized = QPair<qint64, qsizetype>;  // (size, used index)
  QList<qsizetype> used;
  int anyMissing = -1;  // -1: not asked yet
  bool bySizeBuilt = false;
  QList<Sized> bySize;  // by size, then in used order
  struct Digests {
    qint64 size = 0;
    QList<QByteArray> digests;  // sorted, each once
    bool unreadable = false;    // a used file of this size could not be read
  };
  QList<Digests> digestsBySize;  // by size
};

// A disk list as plain text.
struct TextDisk {
  const QStringList& paths;
  const QList<qsizetype>* firstOf;
  qsizetype size() const { return paths.size(); }
  qsizetype firstOfAt(qsizetype i) const { return firstOf ? (*firstOf)[i] : -1; }
  bool isUsed(qsizetype i, const QSet<Folded>& usedPaths) const { return usedPaths.contains(Folded{paths[i]}); }
  QStringView name(qsizetype i) const { return nameOf(paths[i]); }
  QString path(qsizetype i) const { return paths[i]; }
};

// The disk scan as listing entries: a path is built when needed.
struct ScanDisk {
  const DiskScan& scan;
  mutable QString buffer;  // the path asked last, reused
  qsizetype size() const { return scan.files.size(); }
  qsizetype firstOfAt(qsizetype i) const { return scan.firstOfAt(i); }
  bool isUsed(qsizetype i, const QSet<Folded>& usedPaths) const {
    const ScanFile& f = scan.files[i];
    buffer.resize(0);
    buffer.append(f.folder->windowsPath);
    buffer.append(f.entry->name);
    return usedPaths.contains(Folded{buffer});
  }
  // The folder ends in "\\": the name of the whole path is the entry's.
  QStringView name(qsizetype i) const { return nameOf(scan.files[i].entry->name); }
  QString path(qsizetype i) const { return scan.files[i].path(); }
};

// The used files that take part in the matching, each whole path once.
struct UsedIndex {
  QSet<Folded> paths;           // views into the used list
  QList<qsizetype> comparable;  // the first line of each path, in used order
};

UsedIndex indexarUtilizados(const QStringList& used) {
  UsedIndex index;
  index.paths.reserve(used.size());
  index.comparable.reserve(used.size());
  for (qsizetype i = 0; i < used.size(); ++i) {
    const QString& u = used[i];
    if (!usadoComparable(u)) continue;
    const qsizetype before = index.paths.size();
    index.paths.insert(Folded{u});
    if (index.paths.size() != before) index.comparable.append(i);
  }
  return index;
}

// The disk files sorted out before anything is read: a file that is a used
// file itself is matched; the others wait for the comparison by name.
struct DiskSplit {
  QList<bool> matched;        // one per disk file
  QList<qsizetype> pending;   // in disk order
  QSet<Folded> pendingNames;  // only used files of these names need a group
  bool repeats = false;       // some disk file is a repeat of an earlier one
};

// Repeats are left out: they take their first occurrence's answer.
template <typename Disk>
DiskSplit repartirDisco(const Disk& disk, const QSet<Folded>& usedPaths) {
  const qsizetype n = disk.size();
  DiskSplit split;
  split.matched.fill(false, n);
  for (qsizetype i = 0; i < n; ++i) {
    if (disk.firstOfAt(i) >= 0) {
      split.repeats = true;
      continue;
    }
    if (disk.isUsed(i, usedPaths)) {
      split.matched[i] = true;
    } else {
      split.pending.append(i);
      split.pendingNames.insert(Folded{disk.name(i)});
    }
  }
  return split;
}

// The used files grouped by name, and whether a disk file matches one of the
// group of its name. The files are asked only what the answer needs, in the
// order of the checks: the disk file exists, every used file of the group
// exists, the sizes, then the contents of the same-size ones.
class NameGroups {
 public:
  // Only the comparable used files whose name is one of `names`.
  NameGroups(const QStringList& used, const QList<qsizetype>& comparable, const QSet<Folded>& names, FileCache& files);
  bool matches(QStringView name, const QString& d);

 private:
  using SizeRun = std::pair<QList<NameGroup::Sized>::const_iterator, QList<NameGroup::Sized>::const_iterator>;
  bool anyMissing(NameGroup& g);
  const QList<NameGroup::Sized>& bySize(NameGroup& g);
  const NameGroup::Digests& digestsOfSize(NameGroup& g, qint64 size, SizeRun sameSize);

  const QStringList& used_;
  FileCache& files_;
  QHash<Folded, qsizetype> groupOf_;
  QList<NameGroup> groups_;
};

constexpr auto kBySize = [](const NameGroup::Sized& a, const NameGroup::Sized& b) { return a.first < b.first; };

NameGroups::NameGroups(const QStringList& used, const QList<qsizetype>& comparable, const QSet<Folded>& names,
                       FileCache& files)
    : used_(used), files_(files) {
  for (const qsizetype i : comparable) {
    const Folded name{nameOf(used[i])};
    if (!names.contains(name)) continue;
    auto it = groupOf_.find(name);
    if (it == groupOf_.end()) {
      it = groupOf_.insert(name, groups_.size());
      groups_.append(NameGroup{});
    }
    groups_[*it].used.append(i);
  }
}

bool NameGroups::matches(const QStringView name, const QString& d) {
  const auto it = groupOf_.constFind(Folded{name});
  if (it == groupOf_.cend()) return false;
  NameGroup& g = groups_[*it];
  if (!files_.exists(d)) return true;  // a same-name entry that is no normal file
  if (anyMissing(g)) return true;      // a used file is missing from its recorded place
  const QList<NameGroup::Sized>& sizes = bySize(g);
  const qint64 size = files_.size(d);
  const SizeRun sameSize = std::equal_range(sizes.cbegin(), sizes.cend(), NameGroup::Sized{size, 0}, kBySize);
  if (sameSize.first == sameSize.second) return false;  // sizes differ: no need to read
  const NameGroup::Digests& digests = digestsOfSize(g, size, sameSize);
  // A copy whose bytes cannot be compared with a used file of its name and
  // size may be that file: it is kept.
  if (digests.unreadable) return true;
  const auto dd = files_.digest(d);
  return !dd || std::binary_search(digests.digests.cbegin(), digests.digests.cend(), *dd);
}

// Asked once per group; the first missing file ends the asking.
bool NameGroups::anyMissing(NameGroup& g) {
  if (g.anyMissing < 0)
    g.anyMissing = std::any_of(g.used.cbegin(), g.used.cend(), [&](qsizetype u) { return !files_.exists(used_[u]); });
  return g.anyMissing;
}

// The sizes of all the group's files, asked once per group.
const QList<NameGroup::Sized>& NameGroups::bySize(NameGroup& g) {
  if (!g.bySizeBuilt) {
    g.bySizeBuilt = true;
    g.bySize.reserve(g.used.size());
    for (const qsizetype u : g.used) g.bySize.append({files_.size(used_[u]), u});
    std::stable_sort(g.bySize.begin(), g.bySize.end(), kBySize);
  }
  return g.bySize;
}

// The digests of the group's files of `size` (`sameSize`, their run in
// bySize), read when a disk file of that size first asks.
const NameGroup::Digests& NameGroups::digestsOfSize(NameGroup& g, const qint64 size, const SizeRun sameSize) {
  const auto at = std::lower_bound(g.digestsBySize.begin(), g.digestsBySize.end(), size,
                                   [](const NameGroup::Digests& x, qint64 s) { return x.size < s; });
  if (at != g.digestsBySize.end() && at->size == size) return *at;
  NameGroup::Digests made;
  made.size = size;
  for (auto u = sameSize.first; u != sameSize.second; ++u) {
    if (const auto du = files_.digest(used_[u->second]))
      made.digests.append(*du);
    else
      made.unreadable = true;
  }
  std::sort(made.digests.begin(), made.digests.end());
  made.digests.erase(std::unique(made.digests.begin(), made.digests.end()), made.digests.end());
  made.digests.squeeze();
  return *g.digestsBySize.insert(at, std::move(made));
}

// The paths of the disk files no used file matched, in disk order. A repeat
// takes its first occurrence's answer and, when kept, shares its text.
template <typename Disk>
QStringList reunirRestantes(const Disk& disk, QList<bool> matched, const bool repeats) {
  const qsizetype n = disk.size();
  QStringList remaining;
  // Where the text of a first occurrence went, for its repeats to share it.
  QHash<qsizetype, qsizetype> placeOfFirst;
  if (repeats)
    for (qsizetype i = 0; i < n; ++i)
      if (const qsizetype f = disk.firstOfAt(i); f >= 0) placeOfFirst.insert(f, -1);
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype first = disk.firstOfAt(i);
    if (first >= 0) matched[i] = matched[first];
    if (matched[i]) continue;
    if (first >= 0 && placeOfFirst.value(first, -1) >= 0) {
      remaining.append(remaining[placeOfFirst.value(first)]);
      continue;
    }
    if (const auto it = placeOfFirst.find(i); it != placeOfFirst.end()) *it = remaining.size();
    remaining.append(disk.path(i));
  }
  return remaining;
}

// quitarUtilizados over either kind of disk list.
template <typename Disk>
std::optional<QStringList> quitarUtilizadosDe(const QStringList& used, const Disk& disk, FileCache& files,
                                              const std::function<bool()>& step) {
  const UsedIndex usedIndex = indexarUtilizados(used);
  DiskSplit split = repartirDisco(disk, usedIndex.paths);
  NameGroups groups(used, usedIndex.comparable, split.pendingNames, files);
  split.pendingNames = {};
  for (const qsizetype i : split.pending) {
    const QString d = disk.path(i);
    split.matched[i] = groups.matches(disk.name(i), d);
    if (step && !step()) return std::nullopt;
  }
  split.pending = {};
  return reunirRestantes(disk, std::move(split.matched), split.repeats);
}

}  // namespace

std::optional<QStringList> quitarUtilizados(const QStringList& used, const QStringList& disk, FileCache& files,
                                            const QList<qsizetype>* firstOf, const std::function<bool()>& step) {
  const bool repeats = firstOf && firstOf->size() == disk.size();
  return quitarUtilizadosDe(used, TextDisk{disk, repeats ? firstOf : nullptr}, files, step);
}

std::optional<QStringList> quitarUtilizados(const QStringList& used, const DiskScan& disk, FileCache& files,
                                            const std::function<bool()>& step) {
  return quitarUtilizadosDe(used, ScanDisk{disk, {}}, files, step);
}

QStringList DiskScan::paths() const {
  QStringList out;
  out.reserve(files.size());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const qsizetype first = firstOfAt(i);
    out.append(first >= 0 ? out[first] : files[i].path());
  }
  return out;
}

namespace {

// Each used path followed to its host file and each disk file examined by
// its host path: what any file cache can answer.
std::optional<QStringList> enlazadosExaminando(const QStringList& used, const QStringList& disk, FileCache& files,
                                               const std::function<bool()>& step) {
  QSet<Folded> asked;
  QSet<FileCache::HostFile> reached;
  for (const QString& u : used) {
    if (esCabecera(u) || asked.contains(Folded{u})) continue;
    asked.insert(Folded{u});
    if (const auto file = files.fileReached(u)) reached.insert(*file);
    if (step && !step()) return std::nullopt;
  }
  QStringList remaining;
  remaining.reserve(disk.size());
  for (const QString& d : disk) {
    const auto file = files.fileItself(d);
    if (!file || !reached.contains(*file)) remaining.append(d);
  }
  return remaining;
}

}  // namespace

std::optional<QStringList> quitarEnlazados(const QStringList& used, const QStringList& disk, FileCache& files,
                                           const std::function<bool()>& step) {
  if (disk.isEmpty()) return disk;
  // Where every disk file lies in the folder listings. A file that is no link
  // is, on its folder's device, the inode its listing gives, so used files
  // of listed folders that are no links are told apart from the disk files
  // without examining either (two names of one file share that inode). Where
  // a disk file is not in the listings, or something is mounted inside them,
  // every path is examined instead.
  QList<FileCache::Place> places;
  places.reserve(disk.size());
  for (const QString& d : disk) {
    const auto p = files.placeOf(d);
    if (!p) return enlazadosExaminando(used, disk, files, step);
    places.append(*p);
  }
  if (files.mountsInsideListings()) return enlazadosExaminando(used, disk, files, step);

  // The files named as they are listed, and, examined, what used links and
  // used paths outside the listings lead to.
  QSet<FileCache::HostFile> listed, followed;
  const platform::DirEntry* lastEntry = nullptr;
  for (const QString& u : used) {
    if (esCabecera(u)) continue;
    const auto p = files.placeOf(u);
    if (!p) {
      if (const auto file = files.fileReached(u)) followed.insert(*file);
    } else if (p->entry && p->entry->isRegular) {
      // The same entry named again (in another case, or by another project)
      // adds nothing.
      if (p->entry == lastEntry) continue;
      lastEntry = p->entry;
      if (!p->entry->isLink)
        listed.insert(FileCache::listedFile(*p));
      else if (p->entry->followed())
        followed.insert({p->entry->device(), p->entry->inode()});
    }
    if (step && !step()) return std::nullopt;
  }
  QStringList remaining;
  remaining.reserve(disk.size());
  for (qsizetype i = 0; i < disk.size(); ++i) {
    const FileCache::Place& p = places[i];
    const platform::DirEntry* e = p.entry;
    // A link's removal removes no bytes; what is no regular file is no one's.
    const bool reached = e && !e->isLink && e->isRegular &&
                         (listed.contains(FileCache::listedFile(p)) ||
                          (!followed.isEmpty() && e->followed() && followed.contains({e->device(), e->inode()})));
    if (!reached) remaining.append(disk[i]);
  }
  return remaining;
}

bool esCandidato(const QString& path) {
  static const QStringList kEndings = {QStringLiteral(".wav"), QStringLiteral(".aif"), QStringLiteral(".mp3"),
                                       QStringLiteral(".ogg"), QStringLiteral("flac"), QStringLiteral(".wma"),
                                       QStringLiteral(".m4a")};
  const QString end = path.right(4).toLower();
  return kEndings.contains(end) && !enFreezeData(path);
}

bool esAsociado(const QString& path) {
  static const QSet<QString> kSide = {QStringLiteral("h2"),  QStringLiteral("hdp"), QStringLiteral("hm2"),
                                      QStringLiteral("hmp"), QStringLiteral("ha2"), QStringLiteral("hap"),
                                      QStringLiteral("hg2"), QStringLiteral("hgp"), QStringLiteral("hf2"),
                                      QStringLiteral("hfp"), QStringLiteral("cue"), QStringLiteral("hz")};
  return kSide.contains(platform::Obtener_Extension(path).toLower());
}

bool ComparaFiles(const QString& file1, const QString& file2) {
  if (file1.isEmpty() || file2.isEmpty()) return false;
  const auto a = platform::openForRead(file1);
  const auto b = platform::openForRead(file2);
  if (!a || !b) return false;
  const qint64 length = a->size();
  if (length != b->size()) return false;
  constexpr qint64 kBlock = 10000;
  const qint64 n = length / kBlock, r = length % kBlock;
  for (qint64 i = 0; i < n; ++i) {
    const QByteArray x = a->read(kBlock), y = b->read(kBlock);
    if (x.size() != kBlock || y.size() != kBlock) return false;
    if (x != y) return false;
  }
  const QByteArray x = a->read(r), y = b->read(r);
  if (x.size() != r || y.size() != r) return false;
  return x == y;
}

}  // namespace bw::analysis
