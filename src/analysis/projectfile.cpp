#include "projectfile.h"

#include "platform/fileops.h"

namespace bw::analysis {

ReadBlocks& readBlocks() {
  static ReadBlocks blocks;
  return blocks;
}

std::unique_ptr<ProjectFile> ProjectFile::open(const QString& windowsPath, bool allowWhole) {
  return from(platform::openForRead(windowsPath), allowWhole);
}

std::unique_ptr<ProjectFile> ProjectFile::openHost(const QString& hostPath, bool allowWhole) {
  auto file = std::make_unique<QFile>(hostPath);
  if (!file->open(QIODevice::ReadOnly)) return nullptr;
  return from(std::move(file), allowWhole);
}

std::unique_ptr<ProjectFile> ProjectFile::from(std::unique_ptr<QFile> file, bool allowWhole) {
  if (!file) return nullptr;
  std::unique_ptr<ProjectFile> p(new ProjectFile);
  p->blocks_ = readBlocks();
  p->blocks_.blockSize = std::max<qint64>(p->blocks_.blockSize, 1);
  p->blocks_.sliceSize = std::max<qint64>(p->blocks_.sliceSize, 1);
  const qint64 size = file->size();
  if (allowWhole && size <= p->blocks_.wholeFileLimit) {
    p->bytes_ = file->readAll();
    // A read error, or a file that changed its length while it was read.
    if (file->error() != QFileDevice::NoError || p->bytes_.size() != size) return nullptr;
    p->inMemory_ = true;
    p->length_ = std::min<qint64>(p->bytes_.size(), vip::kMaxLength);
  } else {
    p->length_ = std::min(size, vip::kMaxLength);
    p->file_ = std::move(file);
  }
  return p;
}

bool ProjectFile::forEach(qint64 from, qint64 to, const std::function<bool(const vip::Chunk&)>& fn) {
  from = std::max<qint64>(from, 0);
  to = std::min(to, length_);
  const qint64 slice = blocks_.sliceSize;
  if (inMemory_) {
    const QByteArrayView all = QByteArrayView(bytes_).first(length_);
    for (qint64 b = from; b < to; b += slice)
      if (!fn(vip::Chunk{all, 0, b, std::min(b + slice, to)})) return true;
    return true;
  }
  for (qint64 b = from; b < to;) {
    const qint64 e = std::min(b + blocks_.blockSize, to);
    // One byte before the block and the look-ahead after it come along.
    const qint64 viewFrom = std::max<qint64>(b - 1, 0);
    const qint64 viewTo = std::min(e + vip::kLookahead, length_);
    bytes_.resize(viewTo - viewFrom);
    if (blocks_.beforeBlock && !blocks_.beforeBlock(*file_, viewFrom)) return false;
    if (!file_->seek(viewFrom)) return false;
    for (qint64 got = 0; got < bytes_.size();) {
      const qint64 n = file_->read(bytes_.data() + got, bytes_.size() - got);
      if (n <= 0) return false;  // a read error, or the file shrank
      got += n;
    }
    for (qint64 s = b; s < e; s += slice)
      if (!fn(vip::Chunk{bytes_, viewFrom, s, std::min(s + slice, e)})) return true;
    b = e;
  }
  return true;
}

}  // namespace bw::analysis
