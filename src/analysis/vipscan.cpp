#include "vipscan.h"

#include "analysis/reader.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace bw::analysis {
namespace vip {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

// The first offset o in [from, to) with d[o] == a and d[o + gap] == b; `to`
// when there is none. Reads d[from] to d[to - 1 + gap]. Two bytes at once
// stop the search far less often than one: in a project's binary data a
// single byte value turns up every few hundred bytes, a pair of them at the
// right distance every few tens of thousands.
qint64 findPairBytewise(const char* d, qint64 from, qint64 to, char a, qint64 gap, char b) {
  for (qint64 o = from; o < to; ++o)
    if (d[o] == a && d[o + gap] == b) return o;
  return to;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Lanes of 32 bytes from d[o] that are a, each with b `gap` bytes on.
__attribute__((target("avx2"))) inline __m256i pairsAvx2(const char* d, qint64 o, qint64 gap, __m256i va,
                                                         __m256i vb) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + o));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + o + gap));
  return _mm256_and_si256(_mm256_cmpeq_epi8(x, va), _mm256_cmpeq_epi8(y, vb));
}

// 64 bytes a step, in the processor's widest vectors.
__attribute__((target("avx2"))) qint64 findPairAvx2(const char* d, qint64 from, qint64 to, char a, qint64 gap,
                                                    char b) {
  const __m256i va = _mm256_set1_epi8(a), vb = _mm256_set1_epi8(b);
  qint64 o = from;
  for (; o + 64 <= to; o += 64) {
    const __m256i lo = pairsAvx2(d, o, gap, va, vb), hi = pairsAvx2(d, o + 32, gap, va, vb);
    if (_mm256_testz_si256(_mm256_or_si256(lo, hi), _mm256_or_si256(lo, hi))) continue;
    const quint64 mask = quint32(_mm256_movemask_epi8(lo)) | (quint64(quint32(_mm256_movemask_epi8(hi))) << 32);
    return o + __builtin_ctzll(mask);
  }
  return findPairBytewise(d, o, to, a, gap, b);
}

// 16 bytes a step: every x86-64 processor has these.
qint64 findPairSse2(const char* d, qint64 from, qint64 to, char a, qint64 gap, char b) {
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  qint64 o = from;
  for (; o + 16 <= to; o += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + o));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + o + gap));
    const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(y, vb)));
    if (mask) return o + __builtin_ctz(unsigned(mask));
  }
  return findPairBytewise(d, o, to, a, gap, b);
}

qint64 findPair(const char* d, qint64 from, qint64 to, char a, qint64 gap, char b) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? findPairAvx2(d, from, to, a, gap, b) : findPairSse2(d, from, to, a, gap, b);
}
#else
qint64 findPair(const char* d, qint64 from, qint64 to, char a, qint64 gap, char b) {
  return findPairBytewise(d, from, to, a, gap, b);
}
#endif

}  // namespace

Chunk tightChunk(QByteArrayView data, qint64 begin, qint64 end) {
  const qint64 from = std::max<qint64>(begin - 1, 0);
  const qint64 to = std::min<qint64>(end + kLookahead, data.size());
  return Chunk{data.sliced(from, std::max<qint64>(to - from, 0)), from, begin, end};
}

// ---------------------------------------------------------------- own path

HeaderScan::HeaderScan(qint64 length) : searchEnd_(std::min(length, kMaxLength) - 1) {}

bool HeaderScan::feed(const Chunk& c) {
  if (start_ > 0) return false;
  const qint64 p = std::max(next_, c.begin);
  const qint64 stop = std::min(c.end, searchEnd_);
  if (p >= stop) return p < searchEnd_;
  const char* from = c.bytes.data() + (p - c.offset);
  const void* hit = std::memchr(from, 0, size_t(stop - p));
  const qint64 upto = hit ? p + (static_cast<const char*>(hit) - from) : stop;
  const qint64 room = kMaxPathBytes - text_.size();
  if (room > 0) text_.append(from, std::min(upto - p, room));
  if (hit) {
    start_ = upto + 2;  // the NUL's position + 1
    return false;
  }
  next_ = stop;
  return true;
}

// -------------------------------------------------------------- end marker

MarkerSearch::MarkerSearch(qint64 length, qint64 first)
    : first_(std::max<qint64>(first, 0)),
      searchEnd_(std::min(length, kMaxLength) - 11),
      next_(first_) {}

bool MarkerSearch::feed(const Chunk& c) {
  if (marker_ >= 0) return false;
  qint64 p = std::max(next_, c.begin);
  const qint64 stop = std::min(c.end, searchEnd_);
  const char* d = c.bytes.data() - c.offset;
  while (p < stop) {
    // An "L" before `stop` with the "m" of "mdrl" 8 bytes on, then the rest.
    const qint64 at = findPair(d, p, stop, 'L', 8, 'm');
    if (at == stop) {
      p = stop;
      break;
    }
    if (std::memcmp(d + at + 1, "IST", 3) == 0 && std::memcmp(d + at + 9, "drl", 3) == 0) {
      marker_ = at;
      return false;
    }
    p = at + 1;
  }
  next_ = std::max(next_, p);
  return next_ < searchEnd_;
}

// ------------------------------------------------------------ the region

qsizetype audioExtensionDot(QByteArrayView path) {
  const auto extensionAt = [&](qsizetype dot) {
    if (dot < 3 || path[dot] != '.') return false;
    const char e[3] = {lowerAscii(path[dot + 1]), lowerAscii(path[dot + 2]), lowerAscii(path[dot + 3])};
    static constexpr const char* kPlain[] = {"mp3", "wav", "aif", "ogg", "wma", "m4a", "fla"};
    for (const char* x : kPlain)
      if (std::memcmp(e, x, 3) == 0) return true;
    return false;
  };
  const qsizetype n = path.size();
  if (n >= 7 && extensionAt(n - 4)) return n - 4;
  // ".fla" and one more byte, ".flac" among them.
  if (n >= 8 && path[n - 1] != '\\' && path[n - 5] == '.' && lowerAscii(path[n - 4]) == 'f' &&
      lowerAscii(path[n - 3]) == 'l' && lowerAscii(path[n - 2]) == 'a')
    return n - 5;
  // ".aiff", the long form of ".aif".
  if (n >= 8 && path[n - 5] == '.' && lowerAscii(path[n - 4]) == 'a' && lowerAscii(path[n - 3]) == 'i' &&
      lowerAscii(path[n - 2]) == 'f' && lowerAscii(path[n - 1]) == 'f')
    return n - 5;
  return -1;
}

RegionScan::RegionScan(qint64 first, qint64 last, PathSink sink)
    : first_(std::max<qint64>(first, 1)), last_(std::min(last, kMaxLength - 1)),
      pathSink_(std::move(sink)), pos_(first_), done_(last_ < first_) {}

RegionScan::RegionScan(qint64 first, qint64 last, PositionSink sink)
    : first_(std::max<qint64>(first, 1)), last_(std::min(last, kMaxLength - 1)),
      positionSink_(std::move(sink)), pos_(first_), done_(last_ < first_) {}

bool RegionScan::feed(const Chunk& c) {
  if (done_) return false;
  qint64 p = std::max(pos_, c.begin);
  const qint64 stop = std::min(c.end, last_ + 1);
  while (!done_ && p < stop) {
    if (inPath_)
      follow(c, p, stop);
    else
      seek(c, p, stop);
  }
  if (!done_ && p > last_) {
    if (inPath_) finishPastLast(c);
    done_ = true;
  }
  if (done_) {
    inPath_ = false;
    carried_.clear();
  } else if (inPath_) {
    // Keep the open path's bytes of this chunk for the next one.
    if (!tooLong_) {
      const qint64 n = p - carriedTo_;
      if (carried_.size() + n > kMaxPathBytes) {
        tooLong_ = true;
        carried_.clear();
      } else {
        carried_.append(c.bytes.data() + (carriedTo_ - c.offset), n);
      }
    }
    carriedTo_ = p;
  }
  pos_ = p;
  return !done_;
}

void RegionScan::seek(const Chunk& c, qint64& p, qint64 stop) {
  const char* d = c.bytes.data();
  const void* hit = std::memchr(d + (p - c.offset), ':', size_t(stop - p));
  if (!hit) {
    p = stop;
    return;
  }
  const qint64 colon = c.offset + (static_cast<const char*>(hit) - d);
  if (!c.is(colon + 1, '\\')) {
    p = colon + 1;
    return;
  }
  if (positionSink_) {
    if (!positionSink_(colon)) done_ = true;  // the letter's offset is colon - 1
    p = colon + 2;
    return;
  }
  startPath(colon - 1);
  p = colon + 2;
}

void RegionScan::startPath(qint64 letter) {
  inPath_ = true;
  letter_ = letter;
  carried_.clear();
  carriedTo_ = letter_;
  tooLong_ = false;
}

// Bytes that end a path: below 32, and ":" (which may start the next one).
static bool endsPath(unsigned char b) { return b < 32 || b == ':'; }

void RegionScan::follow(const Chunk& c, qint64& p, qint64 stop) {
  const unsigned char* d = reinterpret_cast<const unsigned char*>(c.bytes.data()) - c.offset;
  while (p < stop) {
    const unsigned char b = d[p];
    if (!endsPath(b)) {
      ++p;
      continue;
    }
    if (b != ':') {
      ++p;
      endPath(c, p - 2);
      return;
    }
    if (!c.is(p + 1, '\\')) {  // a ":" alone is only a byte of the name
      ++p;
      continue;
    }
    // Another path starts at the byte before this ":".
    endPath(c, p - 2);
    if (done_) return;
    startPath(p - 1);
    p += 2;
    return;
  }
}

void RegionScan::finishPastLast(const Chunk& c) {
  // The path ends before a byte below 32, before the drive letter of a
  // following ":\", or with the room or the data.
  qint64 end = last_;
  for (qint64 q = last_ + 1; q <= last_ + kTailBytes && c.has(q); ++q) {
    if (c.byte(q) < 32) break;
    if (c.byte(q) == ':' && c.is(q + 1, '\\')) {
      end = q - 2;
      break;
    }
    end = q;
  }
  endPath(c, end);
}

void RegionScan::endPath(const Chunk& c, qint64 end) {
  inPath_ = false;
  const qint64 length = end - letter_ + 1;
  if (tooLong_ || length > kMaxPathBytes || length < 7) return;
  QByteArrayView text;
  if (letter_ >= c.offset) {
    text = c.bytes.sliced(letter_ - c.offset, length);
  } else if (end < carriedTo_) {
    text = QByteArrayView(carried_).first(length);
  } else {
    carried_.append(c.bytes.data() + (carriedTo_ - c.offset), end + 1 - carriedTo_);
    text = carried_;
  }
  const qsizetype dot = audioExtensionDot(text);
  const bool listed = dot >= 0 && letter_ + dot <= last_;
  bool more = true;
  if (listed) more = pathSink_(text, end);
  carried_.clear();
  if (!more) done_ = true;
}

// ------------------------------------------------------- pointer lines

PointerScan::PointerScan(qint64 length, qint64 finNombres)
    : fin_(std::max<qint64>(std::min({finNombres, length, kMaxLength}), 0)),
      pos_(kHeaderOffset),
      done_(kHeaderOffset + 1 >= fin_) {}

bool PointerScan::feed(const Chunk& c) {
  if (done_) return false;
  qint64 p = std::max(pos_, c.begin);
  const qint64 stop = std::min(c.end, fin_);
  while (!done_ && p < stop) {
    if (inPath_)
      follow(c, p, stop);
    else
      seek(c, p, stop);
  }
  // Every offset up to fin - 1 examined: nothing more can be found.
  if (p >= fin_) done_ = true;
  pos_ = p;
  return !done_;
}

void PointerScan::seek(const Chunk& c, qint64& p, qint64 stop) {
  // A "\" at offset o in [p, stop) with ":" at o - 1: the ":" is looked for
  // at [p - 1, stop - 1).
  const char* d = c.bytes.data() - c.offset;
  const qint64 colon = findPair(d, p - 1, stop - 1, ':', 1, '\\');
  if (colon == stop - 1) {
    p = stop;
    return;
  }
  lines_.append(qint32(colon));
  const qint64 backslash = colon + 1;
  if (backslash + 1 >= fin_) {  // no byte left for its end
    done_ = true;
    p = fin_;
    return;
  }
  inPath_ = true;
  p = backslash + 1;
}

void PointerScan::follow(const Chunk& c, qint64& p, qint64 stop) {
  const char* d = c.bytes.data() - c.offset;
  const void* hit = std::memchr(d + p, 0, size_t(stop - p));
  if (!hit) {
    p = stop;
    return;
  }
  const qint64 nul = static_cast<const char*>(hit) - d;
  lines_.append(qint32(nul));
  inPath_ = false;
  p = nul + 1;
  // The next start is looked for only while two bytes are left before fin.
  if (p + 1 >= fin_) {
    done_ = true;
    p = fin_;
  } else if (cancelPending_) {
    done_ = true;
    cancelled_ = true;
  }
}

void PointerScan::cancel() {
  if (done_) return;
  if (inPath_) {
    cancelPending_ = true;
    return;
  }
  done_ = true;
  cancelled_ = true;
}

}  // namespace vip

qint32 BuscarListMdrl(QByteArrayView data, qint32 inicio) {
  const qint64 length = std::min<qint64>(data.size(), vip::kMaxLength);
  vip::MarkerSearch search(length, qint64(inicio) - 1);
  if (search.first() < search.searchEnd())
    search.feed(vip::Chunk{data.first(length), 0, search.first(), search.searchEnd()});
  return qint32(search.scanEnd());
}

}  // namespace bw::analysis
