/*
 * Builds each seed as a VipBuilder whose region gets the listed pieces in order, changes the
 * marker, tail or own path of some builders after adding them, then turns every builder into a
 * numbered file and adds one bare 97-byte file.
 */
#pragma once
// The small projects that seed the reader's fuzz target (fuzz/make_seeds.cpp
// writes them as files); the tests read them too. Each is a file name and its
// bytes.
#include "support/vipbuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace bw::test {

struct ReaderSeed {
  QString name;
  QByteArray bytes;
};

namespace seeddetail {
// Drops only the literal's terminating NUL, so NULs written inside the literal stay in the bytes.
template <size_t N>
QByteArray B(const char (&s)[N]) {
  return QByteArray(s, qsizetype(N - 1));
}
}  // namespace seeddetail

inline QList<ReaderSeed> readerSeeds() {
  using seeddetail::B;
  QList<VipBuilder> seeds;
  // Returns a reference into the list, which a later append may move; each caller below finishes
  // changing its builder before the next add.
  auto add = [&](std::initializer_list<QByteArray> pieces) -> VipBuilder& {
    VipBuilder v;
    for (const QByteArray& p : pieces) v.bytes(p);
    seeds.append(v);
    return seeds.last();
  };
  add({B("C:\\P\\Audio\\Voz.wav\0"), B("\x01\x02"), B("C:\\P\\Audio\\Voz.wav\0")});
  add({B("D:\\x\\Take.FLAC\0D:\\x\\Old.fla\0D:\\x\\Mix.flaz\0")});
  add({B("E:\\Song.1.wav\0D:\\x\\Voz.01.wav\0C:\\P\\Mix.hdp\0C:\\P\\Voz.wav\0")});
  add({B("\\\\srv\\audio\\a.wav\0D:\\Audio\\Drums.wav\\kick.wav\0D:\\Old.fla\\k.ogg\0")});
  // Adjacent literals stop a hex escape from taking the next letter: the "a" after "\xf1" is a hex
  // digit.
  add({B("C:\\a.mp3\0C:\\b.aif\0C:\\c.OGG\0C:\\d.wma\0C:\\e.m4a\0C:\\M\xfa" "sica\\Ca\xf1" "a.wav\0")});
  add({B("C:\\a.w\0C:\\b.wavC:\\c.mp3\0D:\\x.wave\\k.wav\0C:\\late.wav")});
  add({B("LLIST\x01\x02\x03\x04mdrx:\\\0C:\\z.wav\0")});
  add({B("C:\\P\\Intro.mp3.wav\0C:\\P\\Mix.wav_files\\kick.wav\0C:\\a.wav\x01" "C:\\b.flac")});
  VipBuilder& noMarker = add({B("C:\\a.wav\0")});
  noMarker.marker = false;
  VipBuilder& cutAtTheEnd = add({B("C:\\x.doc\0C:\\P\\b.wav")});
  cutAtTheEnd.marker = false;
  cutAtTheEnd.tail.clear();
  VipBuilder& ownOnly = add({});
  ownOnly.ownPath = "C:\\Proy\\Sin\\Region.vip";
  VipBuilder& tail = add({B("\x00\x01:\\\x02")});
  tail.tail = B("\0E:\\t.wav\0LIST\0\0\0\0mdrl");

  QList<ReaderSeed> out;
  int n = 0;
  // Width 2 padded with '0' names the twelve builders seed01.vip to seed12.vip.
  for (const VipBuilder& v : seeds)
    out.append({QStringLiteral("seed%1.vip").arg(++n, 2, 10, QChar(u'0')), v.build()});
  out.append({QStringLiteral("short.vip"), QByteArray(97, '\0')});
  return out;
}

}  // namespace bw::test
