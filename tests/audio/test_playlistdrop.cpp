// Dropping audio files on the playlist: which URLs join, repeats, the
// separator line, project listings and the two count captions.
#include "audio/playlistdrop.h"
#include "platform/drivemap.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

using namespace bw;
using namespace bw::audio;
using bw::test::DriveSandbox;
using bw::test::paths;

namespace {

const QString kSep = playlisttext::kSeparator.toString();

// A count caption as the window starts: hidden, with its design caption.
Control hiddenCaption(const char* caption) {
  Control c;
  c.visible = false;
  c.caption = QString::fromUtf8(caption);
  return c;
}

// The playlist's repeat removal exactly as the window's designers wrote it:
// for every index i up to the count less two (the bound taken once), lines
// equal to line i are removed from the end down to i + 1. A line past the end
// reads as empty, as the list box gives it.
QStringList literalQuitarDuplicados(QStringList list) {
  const qsizetype bound = list.size() - 2;
  for (qsizetype i = 0; i <= bound; ++i) {
    const QString li = i < list.size() ? list[i] : QString();
    for (qsizetype j = list.size() - 1; j >= i + 1; --j)
      if (list[j] == li) list.removeAt(j);
  }
  return list;
}

TEST(PlaylistRepeats, SameResultAsTheLiteralLoopOnRandomLists) {
  QRandomGenerator rng(1234);
  const QStringList pool{QStringLiteral("C:\\a.wav"), QStringLiteral("C:\\A.wav"), QStringLiteral("C:\\b.mp3"),
                         kSep, QStringLiteral("1 --> C:\\p.vip"), QString(), QStringLiteral("C:\\a.wav ")};
  for (int round = 0; round < 400; ++round) {
    QStringList lines;
    const int n = rng.bounded(0, 14);
    for (int k = 0; k < n; ++k) lines << pool[rng.bounded(pool.size())];
    ListBox list;
    list.setItems(lines);
    QuitarDuplicados(list);
    ASSERT_EQ(list.items(), literalQuitarDuplicados(lines)) << lines.join(u'|').toStdString();
  }
}

TEST(PlaylistRepeats, KeepsFirstPlacesAndTheSelectionFollowsItsLine) {
  struct Case {
    QStringList lines;
    int selected;
    QStringList expected;
    int expectedSelected;
  };
  const Case cases[] = {
      // Exact comparison: case and blanks make different lines.
      {paths({"C:\\x.wav", "C:\\X.wav", "C:\\x.wav"}), 1, paths({"C:\\x.wav", "C:\\X.wav"}), 1},
      // The selection moves up with its line when earlier repeats go.
      {paths({"a", "a", "a", "b"}), 3, paths({"a", "b"}), 1},
      // A selected repeat is removed: nothing stays selected.
      {paths({"a", "b", "a"}), 2, paths({"a", "b"}), -1},
      // Nothing repeated: the list and its selection are untouched.
      {paths({"a", "b"}), 0, paths({"a", "b"}), 0},
      {{}, -1, {}, -1},
  };
  for (const Case& c : cases) {
    ListBox list;
    list.setItems(c.lines);
    list.listIndex = c.selected;
    QuitarDuplicados(list);
    EXPECT_EQ(list.items(), c.expected) << c.lines.join(u'|').toStdString();
    EXPECT_EQ(list.listIndex, c.expectedSelected) << c.lines.join(u'|').toStdString();
  }
}

TEST(PlaylistCounts, CaptionsShowOnlyCountsAboveZero) {
  struct Case {
    QStringList lines;
    const char* files;  // caption of Files, nullptr = left as it was (hidden "A")
    const char* nvip;   // caption of LabelNvip, nullptr = left as it was (hidden "V")
  };
  const Case cases[] = {
      {paths({"C:\\a.wav", "C:\\b.wav", "C:\\c.wav", "-------------------------------------------------------"}),
       "3 archivos de audio", nullptr},
      // Project lines: "->" counts a project; ">" alone is neither.
      {paths({"1 --> C:\\p.vip", "C:\\a.wav", "2 --> C:\\q.vip", "x > y"}), "1 archivos de audio",
       "2 Proyectos Vips"},
      // Ten dashes make a separator; nine do not.
      {paths({"----------", "---------"}), "1 archivos de audio", nullptr},
      {{}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ListBox list;
    list.setItems(c.lines);
    Control files = hiddenCaption("A");
    Control nvip = hiddenCaption("V");
    ContarFiles(list, files, nvip);
    EXPECT_EQ(files.caption, c.files ? QString::fromUtf8(c.files) : QStringLiteral("A"));
    EXPECT_EQ(files.visible, c.files != nullptr);
    EXPECT_EQ(nvip.caption, c.nvip ? QString::fromUtf8(c.nvip) : QStringLiteral("V"));
    EXPECT_EQ(nvip.visible, c.nvip != nullptr);
  }
}

TEST(PlaylistDrop, BatchesSeparatorsRepeatsAndProjectListings) {
  struct Step {
    QStringList dropped;
    QStringList expected;
    const char* files;
  };
  struct Case {
    const char* name;
    QStringList before;
    std::vector<Step> steps;
  };
  const QString a = QStringLiteral("C:\\T\\a.wav"), b = QStringLiteral("C:\\T\\b.wav"),
                c = QStringLiteral("C:\\T\\c.wav"), d = QStringLiteral("C:\\T\\d.mp3"),
                e = QStringLiteral("C:\\T\\e.WAV");
  const Case cases[] = {
      {"three then two", {},
       {{{a, b, c}, {a, b, c, kSep}, "3 archivos de audio"},
        {{d, e}, {a, b, c, kSep, d, e}, "5 archivos de audio"}}},
      {"a listed file keeps its first place", {},
       {{{a, b}, {a, b, kSep}, "2 archivos de audio"}, {{c, a}, {a, b, kSep, c}, "3 archivos de audio"}}},
      {"nothing accepted on a filled list", {a},
       {{{}, {a, kSep}, "1 archivos de audio"}, {{}, {a, kSep}, "1 archivos de audio"}}},
      {"nothing accepted on an empty list", {}, {{{}, {}, nullptr}}},
      {"a project listing is replaced", {QStringLiteral("1 --> C:\\P\\p.vip"), QStringLiteral("C:\\P\\x.wav")},
       {{{a}, {a, kSep}, "1 archivos de audio"}}},
  };
  for (const Case& cs : cases) {
    ListBox list;
    list.setItems(cs.before);
    Control files = hiddenCaption("A");
    Control nvip = hiddenCaption("V");
    for (const Step& s : cs.steps) {
      dropOnPlaylist(list, files, nvip, s.dropped);
      EXPECT_EQ(list.items(), s.expected) << cs.name;
      EXPECT_EQ(files.caption, s.files ? QString::fromUtf8(s.files) : QStringLiteral("A")) << cs.name;
    }
  }
}

TEST(PlaylistDrop, OnlyNormalAudioFilesInsideTheDrivesJoin) {
  DriveSandbox sb(QStringLiteral("CD"));
  sb.writeFile(QStringLiteral("C:\\Takes\\Voz 1.wav"), "RIFF");
  sb.writeFile(QStringLiteral("C:\\Takes\\Bajo.WAV"), "RIFF");
  sb.writeFile(QStringLiteral("D:\\Mix\\final.mp3"), "ID3");
  sb.writeFile(QStringLiteral("D:\\Mix\\final.m4a"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\final.wma"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\snare.aif"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\snare.aiff"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\loop.flac"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\loop.ogg"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\song.vip"), "x");
  sb.writeFile(QStringLiteral("D:\\Mix\\.hidden.wav"), "x");
  sb.makeFolder(QStringLiteral("D:\\Mix\\folder.wav"));
  QTemporaryDir outside;
  QFile f(outside.path() + QStringLiteral("/lejos.wav"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString fifo = sb.driveFolder(u'D') + QStringLiteral("/Mix/pipe.wav");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  auto url = [&](const char* windows) { return QUrl::fromLocalFile(sb.host(QString::fromUtf8(windows))); };
  const QList<QUrl> dropped{
      url("C:\\Takes\\Voz 1.wav"),
      url("D:\\Mix\\loop.flac"),
      url("D:\\Mix\\final.mp3"),
      url("C:\\Takes\\Bajo.WAV"),
      url("D:\\Mix\\final.m4a"),
      url("D:\\Mix\\final.wma"),
      url("D:\\Mix\\snare.aif"),
      url("D:\\Mix\\snare.aiff"),
      url("D:\\Mix\\loop.ogg"),
      url("D:\\Mix\\song.vip"),
      url("D:\\Mix\\.hidden.wav"),
      url("D:\\Mix\\folder.wav"),
      url("D:\\Mix\\pipe.wav"),
      url("D:\\Mix\\missing.wav"),
      QUrl::fromLocalFile(outside.path() + QStringLiteral("/lejos.wav")),
      QUrl(QStringLiteral("https://example.org/remote.wav")),
      QUrl(),
  };
  // Drive letters of the sandbox have no parent above both drives, so a file
  // outside them maps to nothing.
  EXPECT_EQ(droppedAudioPaths(dropped, sb.map()),
            paths({"C:\\Takes\\Voz 1.wav", "D:\\Mix\\final.mp3", "C:\\Takes\\Bajo.WAV", "D:\\Mix\\final.m4a",
                   "D:\\Mix\\final.wma", "D:\\Mix\\snare.aif"}));
}

TEST(PlaylistDrop, AcceptedNames) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {{"a.wav", true},   {"a.WAV", true},  {"a.Mp3", true},  {"a.aif", true},
                        {"a.wma", true},   {"a.m4a", true},  {"a.aiff", false}, {"a.flac", false},
                        {"a.ogg", false},  {"a.vip", false}, {"wav", false},    {"", false},
                        {"a.wav.txt", false}};
  for (const Case& c : cases)
    EXPECT_EQ(isDroppableAudioName(QString::fromUtf8(c.name)), c.accepted) << c.name;
}

}  // namespace
