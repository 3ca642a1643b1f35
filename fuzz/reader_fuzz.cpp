// Fuzz target of the project reader's byte scanning: the own path, the end
// marker, the region scan (paths, probing, position log) and the pointer
// file's scan over arbitrary bytes taken as a project file.
//
// Each input is read three ways (at once, in one-byte pieces and in pieces
// of a size taken from the input) and must give the same result each time,
// and the same as a plain byte-by-byte reading kept here for reference.
#include "analysis/reader.h"
#include "analysis/vipscan.h"
#include "support/plainvip.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace bw::analysis;
using namespace bw::analysis::vip;

namespace {

struct Outcome {
  QByteArray ownPath;
  qint64 start = 0;
  qint64 end = 0;
  QList<QByteArray> paths;
  QList<qint64> pathEnds;
  bool probed = false;
  // No end marker, yet an audio path from the scan start to the file's end.
  bool cutShort = false;
  QList<qint64> positions;
  // The pointer file's lines up to the end marker searched from position 97,
  // and up to the file's end.
  qint64 pointerEnd = 0;
  QList<QList<qint32>> pointers;

  bool operator==(const Outcome&) const = default;
};

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "reader_fuzz: %s\n", what);
    std::abort();
  }
}

// Hands [from, to) over as the reader does: at once (block 0) or in blocks
// that carry only their own bytes, one before and the look-ahead.
template <typename Fn>
void feed(QByteArrayView data, qint64 block, qint64 from, qint64 to, Fn&& fn) {
  if (from >= to) return;
  if (block == 0) {
    fn(Chunk{data, 0, from, to});
    return;
  }
  for (qint64 b = from; b < to; b += block)
    if (!fn(tightChunk(data, b, std::min(b + block, to)))) return;
}

Outcome scan(QByteArrayView data, qint64 block) {
  Outcome o;
  const qint64 length = data.size();
  HeaderScan header(length);
  feed(data, block, kHeaderOffset, header.searchEnd(), [&](const Chunk& c) { return header.feed(c); });
  o.ownPath = header.text();
  o.start = header.start();
  if (o.start > 0) {
    MarkerSearch marker(length, o.start - 1);
    feed(data, block, marker.first(), marker.searchEnd(), [&](const Chunk& c) { return marker.feed(c); });
    o.end = marker.scanEnd();
  }
  if (o.end > 0) {
    RegionScan paths(o.start - 1, o.end - 1, [&](QByteArrayView path, qint64 end) {
      o.paths.append(path.toByteArray());
      o.pathEnds.append(end);
      return true;
    });
    feed(data, block, paths.first(), paths.feedEnd(), [&](const Chunk& c) { return paths.feed(c); });
    RegionScan probe(o.start - 1, o.end - 1, [&](QByteArrayView, qint64) {
      o.probed = true;
      return false;
    });
    feed(data, block, probe.first(), probe.feedEnd(), [&](const Chunk& c) { return probe.feed(c); });
  }
  if (o.start > 0 && o.end == 0) {
    RegionScan rest(o.start - 1, length - 1, [&](QByteArrayView, qint64) {
      o.cutShort = true;
      return false;
    });
    feed(data, block, rest.first(), rest.feedEnd(), [&](const Chunk& c) { return rest.feed(c); });
  }
  RegionScan log(kHeaderOffset, length - 2, [&](qint64 position) {
    o.positions.append(position);
    return true;
  });
  feed(data, block, log.first(), log.feedEnd(), [&](const Chunk& c) { return log.feed(c); });

  MarkerSearch fromOwnPath(length, kHeaderOffset);
  feed(data, block, fromOwnPath.first(), fromOwnPath.searchEnd(), [&](const Chunk& c) { return fromOwnPath.feed(c); });
  o.pointerEnd = fromOwnPath.scanEnd();
  for (const qint64 fin : {o.pointerEnd, length}) {
    PointerScan pointers(length, fin);
    feed(data, block, pointers.first(), pointers.feedEnd(), [&](const Chunk& c) { return pointers.feed(c); });
    check(pointers.done() && !pointers.cancelled(), "the pointer scan did not end");
    o.pointers.append(pointers.lines());
  }
  return o;
}

// ----------------------------------------------------- plain reference reading

// The offset of the "." of the audio extension that ends d[letter..end], or -1.
qint64 audioDot(const unsigned char* d, qint64 letter, qint64 end) {
  const auto lower = [&](qint64 i) { return char(d[i] >= 'A' && d[i] <= 'Z' ? d[i] + 32 : d[i]); };
  const auto is = [&](qint64 dot) {
    if (dot < letter + 3 || d[dot] != '.') return false;
    const char e[3] = {lower(dot + 1), lower(dot + 2), lower(dot + 3)};
    for (const char* x : {"mp3", "wav", "aif", "ogg", "wma", "m4a", "fla"})
      if (std::memcmp(e, x, 3) == 0) return true;
    return false;
  };
  if (is(end - 3)) return end - 3;
  if (d[end] != '\\' && end - 4 >= letter + 3 && d[end - 4] == '.' && lower(end - 3) == 'f' &&
      lower(end - 2) == 'l' && lower(end - 1) == 'a')
    return end - 4;
  if (end - 4 >= letter + 3 && d[end - 4] == '.' && lower(end - 3) == 'a' && lower(end - 2) == 'i' &&
      lower(end - 1) == 'f' && lower(end) == 'f')
    return end - 4;
  return -1;
}

// The audio paths of the region first..last, read byte by byte.
void regionPaths(const unsigned char* d, qint64 length, qint64 first, qint64 last, QList<QByteArray>& paths,
                 QList<qint64>& ends) {
  const auto startsPath = [&](qint64 i) { return d[i] == ':' && i + 1 < length && d[i + 1] == '\\'; };
  const auto take = [&](qint64 letter, qint64 end) {
    const qint64 n = end - letter + 1;
    if (n < 7 || n > kMaxPathBytes) return;
    const qint64 dot = audioDot(d, letter, end);
    if (dot < 0 || dot > last) return;
    paths.append(QByteArray(reinterpret_cast<const char*>(d + letter), n));
    ends.append(end);
  };
  qint64 q = std::max<qint64>(first, 1);
  while (q <= last) {
    if (!startsPath(q)) {
      ++q;
      continue;
    }
    // A path runs from its drive letter to a byte below 32 or to the drive
    // letter of the next ":\".
    const qint64 letter = q - 1;
    qint64 r = q + 2;
    for (;;) {
      if (r > last) {
        // Open at the region's end: it ends within the next four bytes.
        qint64 t = r;
        while (t < last + 5 && t < length && d[t] >= 32 && !startsPath(t)) ++t;
        take(letter, t < last + 5 && t < length && startsPath(t) ? t - 2 : t - 1);
        return;
      }
      if (d[r] < 32) {
        take(letter, r - 1);
        q = r + 1;
        break;
      }
      if (startsPath(r)) {
        take(letter, r - 2);
        q = r;
        break;
      }
      ++r;
    }
  }
}

Outcome reference(QByteArrayView data) {
  Outcome o;
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const qint64 length = data.size();
  for (qint64 i = kHeaderOffset; i < length - 1; ++i) {
    if (d[i] == 0) {
      o.start = i + 2;
      break;
    }
    if (o.ownPath.size() < kMaxPathBytes) o.ownPath += char(d[i]);
  }
  if (o.start > 0) o.end = bw::test::plainScanEnd(data, o.start - 1);
  if (o.end > 0) {
    regionPaths(d, length, o.start - 1, o.end - 1, o.paths, o.pathEnds);
    o.probed = !o.paths.isEmpty();
  }
  if (o.start > 0 && o.end == 0) {
    QList<QByteArray> rest;
    QList<qint64> restEnds;
    regionPaths(d, length, o.start - 1, length - 1, rest, restEnds);
    o.cutShort = !rest.isEmpty();
  }
  for (qint64 q = kHeaderOffset; q <= length - 2;) {
    if (d[q] == ':' && d[q + 1] == '\\') {
      o.positions.append(q);
      q += 2;
    } else {
      ++q;
    }
  }
  o.pointerEnd = bw::test::plainScanEnd(data, kHeaderOffset);
  o.pointers = {bw::test::plainPointerLines(data, o.pointerEnd), bw::test::plainPointerLines(data, length)};
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const QByteArrayView data(reinterpret_cast<const char*>(bytes), qsizetype(size));
  const Outcome whole = scan(data, 0);
  check(whole == reference(data), "the scan differs from the plain reading");
  check(scan(data, 1) == whole, "one-byte pieces give another result");
  check(scan(data, 1 + qint64(size % 61)) == whole, "pieces give another result");

  for (qsizetype i = 0; i < whole.paths.size(); ++i) {
    const QByteArray& p = whole.paths[i];
    check(p.size() >= 7 && p[1] == ':' && p[2] == '\\', "a path without its drive");
    // The drive letter is whatever byte precedes the ":"; no byte below 32
    // after it.
    for (qsizetype k = 1; k < p.size(); ++k) check(static_cast<unsigned char>(p[k]) >= 32, "a control byte inside a path");
    check(whole.pathEnds[i] <= whole.end - 1 + kTailBytes, "a path ending past the room before the marker");
  }
  check(whole.start == 0 || whole.start >= 98, "a scan start inside the header");

  // The marker search over bytes in memory, from any position.
  const qint32 inicio = size > 0 ? qint32(bytes[0]) : 1;
  const qint32 expected = qint32(bw::test::plainScanEnd(data, std::max(inicio, 1) - 1));
  check(BuscarListMdrl(data, inicio) == expected, "BuscarListMdrl differs from the plain search");
  return 0;
}
