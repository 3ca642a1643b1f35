#pragma once
// What the analysis asks of files, asked once per file: whether a normal file
// exists, its size, and a digest of its bytes for content comparisons. Keys
// ignore case, as the volumes the paths name do. The disk scan seeds it with
// what the folder walk already knows.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace bw::analysis {

class FileCache {
 public:
  // Records a file met by a folder walk.
  void seed(const QString& windowsPath, bool exists, qint64 size);

  bool exists(const QString& windowsPath);
  // Size of an existing normal file; -1 otherwise.
  qint64 size(const QString& windowsPath);
  // A 256-bit digest of the whole content; nullopt when it cannot be read to
  // its end. Equal bytes always give equal digests; a file that cannot be read
  // counts as possibly equal (the matching keeps it), so a read error or a
  // (practically impossible) collision can only keep a file off the deletion
  // list.
  std::optional<QByteArray> digest(const QString& windowsPath);

  void clear() { entries_.clear(); }

  // How the cache opens a file for its digest: by default the file itself.
  // Tests put a failing device in its place (permissions do not stop root).
  using Opener = std::function<std::unique_ptr<QIODevice>(const QString& windowsPath)>;
  static Opener& opener();
  qsizetype filesRead() const { return filesRead_; }

 private:
  struct Entry {
    bool known = false;
    bool exists = false;
    qint64 size = -1;
    bool digestTried = false;
    std::optional<QByteArray> digest;
  };
  Entry& entry(const QString& windowsPath);

  QHash<QString, Entry> entries_;
  qsizetype filesRead_ = 0;
};

}  // namespace bw::analysis
