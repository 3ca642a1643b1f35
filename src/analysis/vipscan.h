#pragma once
// The byte-level reading of ".vip" projects: the recorded own path, the end
// marker "LISTmdrl" and the drive paths of the scan region. It works over
// bytes handed over in chunks (the whole file at once, or pieces of a large
// one), so memory stays bounded whatever the file's size. Qt Core only: no
// file access, no yields. The reader (reader.h) drives it; the fuzz target
// runs it directly.
//
// Offsets here count from 0. The program's positions count from 1
// (position = offset + 1).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <functional>
#include <limits>

namespace bw::analysis::vip {

// Positions are 32-bit: bytes at or past this offset are never looked at.
inline constexpr qint64 kMaxLength = std::numeric_limits<qint32>::max();
// No Windows path is longer. A longer candidate is followed to its end, as any
// other, but never listed; the own path's text is cut at this length.
inline constexpr qsizetype kMaxPathBytes = 32767;
// Offset of the recorded own path (position 97).
inline constexpr qint64 kHeaderOffset = 96;
// How far past its range a consumer may look (the end marker needs 11 bytes,
// a path open at the scan end up to kTailBytes + 1).
inline constexpr qint64 kLookahead = 16;
// The bytes between the scan end E and the end marker, where a path open at E
// may still end.
inline constexpr qint64 kTailBytes = 4;

// A piece of the file. `bytes` holds the file's bytes from `offset` on. The
// consumer handles the offsets [begin, end) and may look at one byte before
// `begin` and kLookahead bytes past `end`: `bytes` must cover those that lie
// inside the file. A byte that `bytes` does not hold lies past the file's end.
struct Chunk {
  QByteArrayView bytes;
  qint64 offset = 0;
  qint64 begin = 0;
  qint64 end = 0;

  bool has(qint64 at) const { return at >= offset && at - offset < bytes.size(); }
  unsigned char byte(qint64 at) const { return static_cast<unsigned char>(bytes[at - offset]); }
  bool is(qint64 at, char c) const { return has(at) && bytes[at - offset] == c; }
};

// The smallest chunk of in-memory data for [begin, end): one byte before,
// kLookahead after. Used to test that no consumer reads outside its chunk.
Chunk tightChunk(QByteArrayView data, qint64 begin, qint64 end);

// The own path: the bytes from offset 96 up to the first NUL. The NUL is
// looked for at positions below the file's length (the last byte is never
// taken). Feed [kHeaderOffset, searchEnd()).
class HeaderScan {
 public:
  explicit HeaderScan(qint64 length);
  qint64 searchEnd() const { return searchEnd_; }
  // False once the NUL is found (nothing more to feed).
  bool feed(const Chunk& c);
  bool found() const { return start_ > 0; }
  // S, the position after the NUL; 0 when no NUL was found.
  qint64 start() const { return start_; }
  // The own path's bytes (cut at kMaxPathBytes).
  const QByteArray& text() const { return text_; }

 private:
  qint64 searchEnd_;
  qint64 next_ = kHeaderOffset;
  qint64 start_ = 0;
  QByteArray text_;
};

// The end marker: the first "LIST" at or after the first offset whose bytes
// 8 to 11 further on are "mdrl" (case-sensitive, all twelve bytes inside the
// file). After a failed candidate the search moves on by one byte. Feed
// [first, searchEnd()).
class MarkerSearch {
 public:
  MarkerSearch(qint64 length, qint64 first);
  qint64 first() const { return first_; }
  qint64 searchEnd() const { return searchEnd_; }
  // False once the marker is found.
  bool feed(const Chunk& c);
  // Offset of the marker's "L"; -1 when none.
  qint64 marker() const { return marker_; }
  // E: the marker's position - 5; 0 when there is none (or no room before it).
  qint64 scanEnd() const { return marker_ < 0 ? 0 : std::max<qint64>(marker_ + 1 - 5, 0); }

 private:
  qint64 first_;
  qint64 searchEnd_;
  qint64 next_;
  qint64 marker_ = -1;
};

// Whether a path's text ends in a recognised audio extension: its last four
// bytes, lower-cased, are ".mp3", ".wav", ".aif", ".ogg", ".wma", ".m4a" or
// ".fla", or its last five are ".fla" and one more byte other than "\" (so
// ".flac" is whole) or ".aiff". The "." lies after the path's ":\". Answers the offset
// of that "." within the text, or -1.
qsizetype audioExtensionDot(QByteArrayView path);

// The scan of a region for drive paths: a ":" followed by "\" starts one at
// the byte before the ":" (its drive letter, whatever that byte is).
//
// Paths: a path is the text from its drive letter to its end: the first byte
// below 32 (the NUL that ends it, or a control byte, which no Windows name
// holds), or the drive letter of a following ":\" (no name holds a ":"
// either; that one starts the next path). It is listed when its text ends in
// a recognised audio extension (audioExtensionDot). ":" is looked for at
// offsets first..last and a path's bytes up to `last`; a path still open past
// `last` ends within the next kTailBytes bytes (the room before the end
// marker) or after them, and is listed only when its extension's "." lies at
// `last` or before. The scan ends there. Scanning goes on after each path.
//
// Positions: for every ":" followed by "\" at offsets first..last, the
// position of the drive letter is reported; scanning goes on after the "\".
//
// Feed [first, last + 1) in order; the sink answers false to stop the scan.
class RegionScan {
 public:
  // The path's bytes and the offset of its last byte.
  using PathSink = std::function<bool(QByteArrayView path, qint64 endOffset)>;
  // The drive letter's position (counted from 1).
  using PositionSink = std::function<bool(qint64 letterPosition)>;

  RegionScan(qint64 first, qint64 last, PathSink sink);
  RegionScan(qint64 first, qint64 last, PositionSink sink);

  qint64 first() const { return first_; }
  qint64 feedEnd() const { return last_ + 1; }
  // False once the scan has ended (region done, sink stopped it).
  bool feed(const Chunk& c);
  bool done() const { return done_; }

 private:
  void seek(const Chunk& c, qint64& p, qint64 stop);
  void follow(const Chunk& c, qint64& p, qint64 stop);
  void finishPastLast(const Chunk& c);
  // Ends the open path with its byte at `end`; lists it when it is audio
  // (its extension's "." at the scan's last byte or before).
  void endPath(const Chunk& c, qint64 end);
  void startPath(qint64 letter);

  qint64 first_;
  qint64 last_;
  PathSink pathSink_;
  PositionSink positionSink_;
  qint64 pos_;
  bool done_ = false;
  // The open candidate.
  bool inPath_ = false;
  qint64 letter_ = 0;
  QByteArray carried_;     // its bytes from earlier chunks
  qint64 carriedTo_ = 0;   // offset after the last carried byte
  bool tooLong_ = false;
};

// The pointer file's scan: where each drive path lies between offset 96 and
// the scan end, every path counted (audio or not, control bytes and ":"
// inside it taken as any other byte). Lines are positions (from 1), in file
// order:
//  - a start: a "\" whose byte before is ":" (that byte may lie just before
//    the offset where the search began: offset 95 on the first round). The
//    line is the ":"'s offset, that is the position of the byte before it
//    (the drive letter, whatever that byte is). The "\" is looked for at
//    offsets up to fin - 1, and only while the search starts at least two
//    bytes before fin;
//  - its end: the first NUL after the "\" at offsets up to fin - 1; the line
//    is the NUL's offset (the position of the byte before it). The search for
//    the next start begins after the NUL.
// A start whose "\" lies at fin - 1, or whose NUL lies at fin or past it,
// ends the scan with its line alone. fin = min(finNombres, length).
//
// Feed [first(), feedEnd()) in order.
class PointerScan {
 public:
  PointerScan(qint64 length, qint64 finNombres);

  qint64 first() const { return kHeaderOffset; }
  qint64 feedEnd() const { return fin_; }
  // False once the scan has ended.
  bool feed(const Chunk& c);
  // A cancel seen between two chunks. It ends the scan while a start is
  // being looked for; while a path's end is, that end is found first (feed
  // on), and the scan ends after it, unless it ended there anyway.
  void cancel();
  bool done() const { return done_; }
  bool cancelled() const { return cancelled_; }
  // Start, end, start, end...
  const QList<qint32>& lines() const { return lines_; }

 private:
  void seek(const Chunk& c, qint64& p, qint64 stop);
  void follow(const Chunk& c, qint64& p, qint64 stop);

  qint64 fin_;
  qint64 pos_;  // the next offset to examine (a "\", or a byte for the NUL)
  bool inPath_ = false;
  bool done_;
  bool cancelled_ = false;
  bool cancelPending_ = false;
  QList<qint32> lines_;
};

}  // namespace bw::analysis::vip
