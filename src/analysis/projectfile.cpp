#include "projectfile.h"

#include "platform/fileops.h"

#include <vector>

namespace bw::analysis {

ReadBlocks& readBlocks() {
  static ReadBlocks blocks;
  return blocks;
}

namespace {

// Buffers of files read before, so that reading the next one neither asks
// the system for fresh memory nor gives it back.
std::vector<QByteArray>& pool() {
  static thread_local std::vector<QByteArray> buffers;
  return buffers;
}
constexpr qsizetype kPooledBuffers = 2;
constexpr qsizetype kPooledCapacity = 8 << 20;

QByteArray takeBuffer() {
  auto& p = pool();
  if (p.empty()) return {};
  QByteArray b = std::move(p.back());
  p.pop_back();
  return b;
}

// Reads exactly `size` bytes into `into` from the file's position; false
// when the file ends sooner or a read fails.
bool readExactly(QFile& file, char* into, qint64 size) {
  for (qint64 got = 0; got < size;) {
    const qint64 n = file.read(into + got, size - got);
    if (n <= 0) return false;
    got += n;
  }
  return true;
}

}  // namespace

ProjectFile::~ProjectFile() {
  auto& p = pool();
  if (qsizetype(p.size()) < kPooledBuffers && bytes_.capacity() <= kPooledCapacity && bytes_.isDetached())
    p.push_back(std::move(bytes_));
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
  p->size_ = size;
  p->bytes_ = takeBuffer();
  if (allowWhole && size <= p->blocks_.wholeFileLimit) {
    p->bytes_.resize(size);
    // A read error, or a file that changed its length while it was read.
    char extra;
    if (!readExactly(*file, p->bytes_.data(), size) || file->read(&extra, 1) != 0) return nullptr;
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
    if (!readExactly(*file_, bytes_.data(), bytes_.size())) return false;  // a read error, or the file shrank
    for (qint64 s = b; s < e; s += slice)
      if (!fn(vip::Chunk{bytes_, viewFrom, s, std::min(s + slice, e)})) return true;
    b = e;
  }
  return true;
}

}  // namespace bw::analysis
