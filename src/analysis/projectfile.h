#pragma once
// A project file as the reader reads it: a file up to `wholeFileLimit` bytes
// is read at once and kept in memory; a larger one is read in blocks, so
// memory stays bounded whatever the file's size. The memory is reused from
// one project to the next. Bytes past the 32-bit
// position range are never read.
#include "analysis/vipscan.h"

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace bw::analysis {

struct ReadBlocks {
  qint64 wholeFileLimit = 4LL << 20;
  qint64 blockSize = 4LL << 20;
  qint64 sliceSize = 256LL << 10;  // the reader yields and polls between slices
  // Called before each block is read from the file (not for files read
  // whole); answering false makes that read fail. Tests use it to fail a read
  // part-way, or to shrink the file between two blocks.
  std::function<bool(QFile& file, qint64 offset)> beforeBlock{};
};
// The sizes in use (tests make them small to exercise the block reading).
ReadBlocks& readBlocks();

class ProjectFile {
 public:
  // Opens a normal file by Windows path; nullptr when it cannot be opened or
  // read. `allowWhole` false always reads in blocks (for reads that stop early).
  static std::unique_ptr<ProjectFile> open(const QString& windowsPath, bool allowWhole = true);
  // The same for a regular file given by its host path (hidden names too).
  static std::unique_ptr<ProjectFile> openHost(const QString& hostPath, bool allowWhole = true);

  ~ProjectFile();
  qint64 length() const { return length_; }
  // The file goes on past the bytes a reader may look at (the 32-bit
  // position range): a search that found nothing up to length() has not
  // seen the whole file.
  bool longerThanRead() const { return size_ > length_; }
  // Hands the offsets [from, to) to fn in order, in chunks of at most one
  // slice, until fn answers false. False when the file could not be read
  // (a read error, or the file shrank while it was read).
  bool forEach(qint64 from, qint64 to, const std::function<bool(const vip::Chunk&)>& fn);

 private:
  ProjectFile() = default;
  static std::unique_ptr<ProjectFile> from(std::unique_ptr<QFile> file, bool allowWhole);

  std::unique_ptr<QFile> file_;
  qint64 length_ = 0;
  qint64 size_ = 0;  // the file's own length
  bool inMemory_ = false;
  QByteArray bytes_;  // the whole file, or the current block
  ReadBlocks blocks_;
};

}  // namespace bw::analysis
