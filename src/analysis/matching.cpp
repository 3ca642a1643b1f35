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
  QList<qsizetype> used;
  int anyMissing = -1;  // -1: not asked yet
  bool bySizeBuilt = false;
  QList<QPair<qint64, qsizetype>> bySize;  // (size, used index), by size, then in used order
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

template <typename Disk>
std::optional<QStringList> quitarUtilizadosDe(const QStringList& used, const Disk& disk, FileCache& files,
                                              const std::function<bool()>& step) {
  // Index of the used files by whole path (views into `used`).
  QSet<Folded> usedPaths;
  usedPaths.reserve(used.size());
  QList<qsizetype> comparable;
  comparable.reserve(used.size());
  for (qsizetype i = 0; i < used.size(); ++i) {
    const QString& u = used[i];
    if (!usadoComparable(u)) continue;
    const qsizetype before = usedPaths.size();
    usedPaths.insert(Folded{u});
    if (usedPaths.size() != before) comparable.append(i);
  }

  // The disk files that are no used file themselves, and their names: only
  // used files of those names need a group.
  const qsizetype n = disk.size();
  QList<bool> matched(n, false);
  QList<qsizetype> pending;
  QSet<Folded> pendingNames;
  bool repeats = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (disk.firstOfAt(i) >= 0) {
      repeats = true;
      continue;
    }
    if (disk.isUsed(i, usedPaths)) {
      matched[i] = true;
    } else {
      pending.append(i);
      pendingNames.insert(Folded{disk.name(i)});
    }
  }
  QHash<Folded, qsizetype> groupOf;
  QList<NameGroup> groups;
  for (const qsizetype i : comparable) {
    const Folded name{nameOf(used[i])};
    if (!pendingNames.contains(name)) continue;
    auto it = groupOf.find(name);
    if (it == groupOf.end()) {
      it = groupOf.insert(name, groups.size());
      groups.append(NameGroup{});
    }
    groups[*it].used.append(i);
  }
  pendingNames = {};

  const auto matches = [&](const QStringView name, const QString& d) {
    const auto it = groupOf.constFind(Folded{name});
    if (it == groupOf.cend()) return false;
    NameGroup& g = groups[*it];
    if (!files.exists(d)) return true;  // a same-name entry that is no normal file
    if (g.anyMissing < 0) {
      g.anyMissing = 0;
      for (const qsizetype u : g.used)
        if (!files.exists(used[u])) {
          g.anyMissing = 1;
          break;
        }
    }
    if (g.anyMissing) return true;  // a used file is missing from its recorded place
    if (!g.bySizeBuilt) {
      g.bySizeBuilt = true;
      g.bySize.reserve(g.used.size());
      for (const qsizetype u : g.used) g.bySize.append({files.size(used[u]), u});
      std::stable_sort(g.bySize.begin(), g.bySize.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const qint64 size = files.size(d);
    const auto sameSize = std::equal_range(g.bySize.cbegin(), g.bySize.cend(), QPair<qint64, qsizetype>{size, 0},
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
    if (sameSize.first == sameSize.second) return false;  // sizes differ: no need to read
    auto digests = std::lower_bound(g.digestsBySize.begin(), g.digestsBySize.end(), size,
                                    [](const NameGroup::Digests& x, qint64 s) { return x.size < s; });
    if (digests == g.digestsBySize.end() || digests->size != size) {
      NameGroup::Digests made;
      made.size = size;
      for (auto u = sameSize.first; u != sameSize.second; ++u) {
        if (const auto du = files.digest(used[u->second]))
          made.digests.append(*du);
        else
          made.unreadable = true;
      }
      std::sort(made.digests.begin(), made.digests.end());
      made.digests.erase(std::unique(made.digests.begin(), made.digests.end()), made.digests.end());
      made.digests.squeeze();
      digests = g.digestsBySize.insert(digests, std::move(made));
    }
    // A copy whose bytes cannot be compared with a used file of its name and
    // size may be that file: it is kept.
    if (digests->unreadable) return true;
    const auto dd = files.digest(d);
    return !dd || std::binary_search(digests->digests.cbegin(), digests->digests.cend(), *dd);
  };

  for (const qsizetype i : pending) {
    const QString d = disk.path(i);
    matched[i] = matches(disk.name(i), d);
    if (step && !step()) return std::nullopt;
  }
  pending = {};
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
