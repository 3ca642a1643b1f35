// Code page, text files, the normal-file test, wildcards and folder listings.
#include "platform/codepage.h"
#include "platform/dirwalk.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/wildcard.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bw::platform;
using bw::test::DriveSandbox;

using namespace Qt::StringLiterals;

namespace {

TEST(CodePage, EveryByteRoundTrips) {
  QByteArray all(256, 0);
  // Bytes 0 to 255 in order, so text[i] is the character that byte i converts to.
  for (int i = 0; i < 256; ++i) all[i] = char(i);
  const QString text = fromAnsi(all);
  // Exactly one character per byte, so the 256 bytes give 256 characters.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(toAnsi(text), all);
  EXPECT_EQ(text[0xF1], QChar(u'ñ'));
  EXPECT_EQ(text[0x80], QChar(u'€'));
  EXPECT_EQ(text[0x81], QChar(char16_t(0x81)));  // undefined bytes keep their value
  EXPECT_EQ(text[0x9F], QChar(u'Ÿ'));
}

TEST(CodePage, TextOutsideTheCodePageIsRefused) {
  // toAnsi gives an empty optional as soon as any character has no byte in the code page, here "♫"
  // and "Ω".
  EXPECT_FALSE(toAnsi(QStringLiteral("canción ♫")).has_value());
  EXPECT_FALSE(toAnsi(QStringLiteral("Ω")).has_value());
  // The literal is split after "\xF1" because a hex escape would otherwise swallow the following
  // 'a', which is a hex digit. The expected bytes are ñ as 0xF1 and € as 0x80.
  EXPECT_EQ(toAnsi(QStringLiteral("Señal €")), QByteArray("Se\xF1" "al \x80"));
}

TEST(CodePage, CaseFolding) {
  // Folding covers letters outside ASCII, Ñ/ñ and Š/š, Ž/ž, Ÿ/ÿ. A length difference alone makes
  // the equality false.
  EXPECT_TRUE(equalsIgnoreCase(u"D:\\Audio\\TOMA Ñ.WAV", u"d:\\audio\\toma ñ.wav"));
  EXPECT_TRUE(equalsIgnoreCase(u"ŠŽŸ", u"šžÿ"));
  EXPECT_FALSE(equalsIgnoreCase(u"a.wav", u"a.wave"));
  // foldCase lowers every letter, including Á, and leaves the backslash as it is.
  EXPECT_EQ(foldCase(u"FreezeData\\ÁB"), QStringLiteral("freezedata\\áb"));
}

// The quick comparisons must answer exactly as Qt's case-insensitive ones:
// listings are sorted and searched with them, and a different order would
// make a binary search miss a file that is there.
TEST(CodePage, QuickCaseInsensitiveComparisonsAnswerAsQtDoes) {
  // The words probe where hand-written folding could part from Qt. '_' and '[' lie between 'Z' and
  // 'a' in code order. There are the Kelvin sign and long s beside plain k and s, ß beside SS,
  // dotted and dotless i, and characters beyond U+FFFF stored as surrogate pairs.
  const QStringList words = {
      u""_s,          u"a"_s,          u"A"_s,          u"b"_s,          u"_"_s,         u"["_s,
      u"Z"_s,         u"z"_s,          u"toma 1.wav"_s, u"Toma 1.WAV"_s, u"toma 10.wav"_s,
      u"toma_1.wav"_s, u"ToMa.vip"_s,  u"Ñandú.wav"_s,  u"ñANDÚ.WAV"_s,  u"nandu.wav"_s,
      u"straße"_s,    u"STRASSE"_s,    u"\u212Aelvin"_s, u"kelvin"_s,    u"KELVIN"_s,
      u"\u017Fun"_s,  u"sun"_s,        u"\U0001D400x"_s, u"\U0001D401x"_s, u"a\U0001D400"_s,
      u"x\U00010428"_s, u"x\U00010400"_s, u"FreezeData"_s, u"freezedata\\a"_s, u"İstanbul"_s,
      u"istanbul"_s,  u"ıstanbul"_s,   u".vip"_s,       u"X.VIP"_s,      u"x.vıp"_s,     u"\u00C9t\u00E9"_s};
  // Reduces a comparison to -1, 0 or 1, since only the order must agree, not its size: 5 gives 1
  // and -3 gives -1.
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  // Every ordered pair is checked, each word with itself too: 37 words give 1369 pairs.
  for (const QString& a : words) {
    for (const QString& b : words) {
      SCOPED_TRACE(qPrintable(a + u" | "_s + b));
      EXPECT_EQ(sign(compareIgnoreCase(a, b)), sign(QStringView(a).compare(b, Qt::CaseInsensitive)));
      EXPECT_EQ(endsWithIgnoreCase(a, b), QStringView(a).endsWith(b, Qt::CaseInsensitive));
      EXPECT_EQ(containsIgnoreCase(a, b), QStringView(a).contains(b, Qt::CaseInsensitive));
      const QString path = u"C:\\Audio\\"_s + a + u"\\"_s + b;
      // "FreezeData" and "freezedata\\a" make this search succeed for some pairs, so both answers
      // are exercised.
      EXPECT_EQ(containsIgnoreCase(path, u"freezedata"), path.contains(u"freezedata"_s, Qt::CaseInsensitive));
    }
  }
}

TEST(TextFiles, WritesCrLfInTheCodePageAndReadsBack) {
  DriveSandbox sb;
  const QString path = QStringLiteral("C:\\Listados\\x.log");
  sb.makeFolder(QStringLiteral("C:\\Listados"));
  // numberLine(97) gives " 97 ", a blank on each side, as the expected bytes show.
  const QStringList lines{QStringLiteral("1 --> C:\\Año\\a.vip"), numberLine(97), QString(), QStringLiteral("fin")};
  QString error;
  ASSERT_TRUE(writeTextLines(path, lines, &error)) << error.toStdString();
  // Each line is written in the code page and ends in CR LF. "Año" becomes the byte 0xF1, and the
  // empty line becomes a bare CR LF.
  EXPECT_EQ(sb.readFile(path), QByteArray("1 --> C:\\A\xF1o\\a.vip\r\n 97 \r\n\r\nfin\r\n"));
  // Reading back gives the same four lines, so the final CR LF adds no empty fifth line.
  EXPECT_EQ(readTextLines(path), lines);
}

// Numbers written straight to bytes give the file their lines as text give.
TEST(TextFiles, NumberLinesAreTheTextLinesOfTheNumbers) {
  DriveSandbox sb;
  sb.makeFolder(QStringLiteral("C:\\Listados"));
  // The numbers cross from two to three digits (99, 100) and reach both qint32 limits. The minimum
  // is written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so negating
  // it would not give an int.
  const QList<qint32> numbers{0, 7, 97, -1, 10, 99, 100, 123456789, -2147483647 - 1, 2147483647};
  QStringList lines;
  for (const qint32 n : numbers) lines.append(numberLine(n));
  ASSERT_TRUE(writeTextLines(QStringLiteral("C:\\Listados\\texto.ptr"), lines));
  QString error;
  ASSERT_TRUE(writeNumberLines(QStringLiteral("C:\\Listados\\numeros.ptr"), numbers, &error)) << error.toStdString();
  // The file written straight from numbers must hold exactly the bytes of the same numbers written
  // as text lines.
  EXPECT_EQ(sb.readFile(QStringLiteral("C:\\Listados\\numeros.ptr")),
            sb.readFile(QStringLiteral("C:\\Listados\\texto.ptr")));
  // An empty list writes an empty file, not a lone CR LF.
  ASSERT_TRUE(writeNumberLines(QStringLiteral("C:\\Listados\\vacio.ptr"), {}));
  EXPECT_EQ(sb.readFile(QStringLiteral("C:\\Listados\\vacio.ptr")), QByteArray());
  EXPECT_FALSE(writeNumberLines(QStringLiteral("C:\\Falta\\n.ptr"), numbers, &error));  // no such folder
  EXPECT_FALSE(error.isEmpty());
}

// A pointer file is made at its name when the name is free, and otherwise
// replaced as any text file: never written through what is already there.
TEST(TextFiles, NumberFilesNeverWriteThroughWhatIsThere) {
  DriveSandbox sb;
  sb.makeFolder(QStringLiteral("C:\\P"));
  sb.writeFile(QStringLiteral("D:\\ajeno.txt"), "ajeno");
  const QString folder = sb.host(QStringLiteral("C:\\P"));
  const QString other = sb.host(QStringLiteral("D:\\ajeno.txt"));
  const QList<qint32> numbers{97, 118};
  // Two lines in numberLine's form, a blank on each side, each ended by CR LF.
  const QByteArray written(" 97 \r\n 118 \r\n");
  const struct {
    const char* what;
    std::function<void(const QString& host)> make;  // what lies at the name before
    bool ok;
  } cases[] = {
      {"free name", [](const QString&) {}, true},
      {"a file", [&](const QString&) { sb.writeFile(QStringLiteral("C:\\P\\p.ptr"), "viejo"); }, true},
      {"a file with a second name",
       [&](const QString&) { ASSERT_EQ(::link(QFile::encodeName(other).constData(),
                                              QFile::encodeName(folder + QStringLiteral("/p.ptr")).constData()), 0); },
       true},
      {"a link to another file", [&](const QString& h) { ASSERT_TRUE(QFile::link(other, h)); }, true},
      {"a folder", [&](const QString& h) { ASSERT_TRUE(QDir().mkpath(h)); }, false},
  };
  // All cases reuse the name p.ptr; the last line of the loop clears it for the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString host = folder + QStringLiteral("/p.ptr");
    c.make(host);
    QString error;
    // Only the folder case fails: the other four either create the file or replace what is there.
    EXPECT_EQ(writeNumberLines(QStringLiteral("C:\\P\\p.ptr"), numbers, &error), c.ok);
    // The unrelated file stays "ajeno" in every case, whether p.ptr was its second name or a link
    // to it.
    EXPECT_EQ(sb.readFile(QStringLiteral("D:\\ajeno.txt")), QByteArray("ajeno"));
    if (c.ok) {
      // On success p.ptr is an ordinary file, even where a symbolic link stood before.
      EXPECT_FALSE(QFileInfo(host).isSymLink());
      EXPECT_EQ(sb.readFile(QStringLiteral("C:\\P\\p.ptr")), written);
    } else {
      // A folder at the name makes the write fail with an error message and stay a folder.
      EXPECT_FALSE(error.isEmpty());
      EXPECT_TRUE(QFileInfo(host).isDir());
    }
    // Nothing else in the folder: no temporary file left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("p.ptr")});
    QFileInfo(host).isDir() ? QDir(host).removeRecursively() : QFile::remove(host);
  }
}

TEST(TextFiles, LineEndsOfEveryKind) {
  // CR LF, lone LF and lone CR all end a line.
  EXPECT_EQ(splitLines(u"a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  // A trailing terminator adds no line, but the blank line between two terminators is kept:
  // "a\r\n\r\n" gives "a" and "".
  EXPECT_EQ(splitLines(u"a\r\n\r\n"), (QStringList{"a", ""}));
  EXPECT_EQ(splitLines(u""), QStringList{});
}

TEST(TextFiles, ErrorsAreReportedNotHidden) {
  DriveSandbox sb;
  TextFileWriter w;
  ASSERT_TRUE(w.create(QStringLiteral("C:\\a.log")));
  // A line with a character outside the code page makes writeLine return false with an error
  // string. None of that line reaches the file, and the writer stays usable for the next line.
  EXPECT_FALSE(w.writeLine(QStringLiteral("nota ♫")));  // never a silent "?"
  EXPECT_FALSE(w.errorString().isEmpty());
  EXPECT_TRUE(w.writeLine(QStringLiteral("bien")));
  EXPECT_TRUE(w.close());
  EXPECT_EQ(sb.readFile(QStringLiteral("C:\\a.log")), QByteArray("bien\r\n"));

  QString error;
  // The sandbox maps no drive Q, so the path cannot be resolved and the error is filled in.
  EXPECT_FALSE(writeTextLines(QStringLiteral("Q:\\a.log"), {QStringLiteral("x")}, &error));  // no such drive
  EXPECT_FALSE(error.isEmpty());
  // A folder at the target name makes the write fail.
  sb.makeFolder(QStringLiteral("C:\\dir.log"));
  EXPECT_FALSE(writeTextLines(QStringLiteral("C:\\dir.log"), {QStringLiteral("x")}, &error));
  EXPECT_FALSE(readTextLines(QStringLiteral("C:\\missing.log")).has_value());
}

TEST(TextFiles, WholeFilesAreReplacedByARenameNeverInPlace) {
  DriveSandbox sb;
  const QString path = QStringLiteral("C:\\Listados\\x.log");
  sb.writeFile(path, "viejo\r\n");
  const QString host = sb.host(path);
  // A second name for the old file sees it unchanged: the new text is a new file.
  ASSERT_EQ(::link(QFile::encodeName(host).constData(), QFile::encodeName(host + QStringLiteral("2")).constData()), 0);
  ASSERT_TRUE(writeTextLines(path, {QStringLiteral("nuevo")}));
  EXPECT_EQ(sb.readFile(path), QByteArray("nuevo\r\n"));
  EXPECT_EQ(sb.readFile(path + QStringLiteral("2")), QByteArray("viejo\r\n"));

  // A failed write leaves the old file whole and no temporary file behind.
  EXPECT_FALSE(writeTextLines(path, {QStringLiteral("a"), QStringLiteral("nota ♫")}));
  EXPECT_EQ(sb.readFile(path), QByteArray("nuevo\r\n"));
  // Hidden is included so a dot-named temporary file would be counted too. Exactly x.log and
  // x.log2 must remain.
  EXPECT_EQ(QDir(QFileInfo(host).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

  // A link at the target is replaced, not written through.
  sb.writeFile(QStringLiteral("D:\\ajeno.txt"), "ajeno");
  const QString linked = sb.host(QStringLiteral("C:\\Listados\\enlace.log"));
  // enlace.log is a symbolic link to ajeno.txt. After the write, ajeno.txt is unchanged and
  // enlace.log is an ordinary file holding the new text.
  ASSERT_TRUE(QFile::link(sb.host(QStringLiteral("D:\\ajeno.txt")), linked));
  ASSERT_TRUE(writeTextLines(QStringLiteral("C:\\Listados\\enlace.log"), {QStringLiteral("mio")}));
  EXPECT_EQ(sb.readFile(QStringLiteral("D:\\ajeno.txt")), QByteArray("ajeno"));
  EXPECT_FALSE(QFileInfo(linked).isSymLink());
  EXPECT_EQ(sb.readFile(QStringLiteral("C:\\Listados\\enlace.log")), QByteArray("mio\r\n"));
}

TEST(NormalFiles, OnlyRegularVisibleFilesCount) {
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\a\\take.wav"), "abc");
  sb.writeFile(QStringLiteral("C:\\a\\.hidden.wav"), "abc");
  sb.makeFolder(QStringLiteral("C:\\a\\Takes.wav"));
  // A named pipe. Opening one for reading without O_NONBLOCK waits for a writer, so every check
  // below that touches it must answer without opening it that way.
  ASSERT_EQ(::mkfifo(QFile::encodeName(sb.host(QStringLiteral("C:\\a\\pipe.vip"))).constData(), 0600), 0);
  QFile::link(sb.host(QStringLiteral("C:\\a\\take.wav")), sb.host(QStringLiteral("C:\\a\\link.wav")));
  QFile::link(sb.host(QStringLiteral("C:\\a\\gone.wav")), sb.host(QStringLiteral("C:\\a\\dangling.wav")));

  const struct {
    const char* path;
    bool exists;
  } cases[] = {
      {"C:\\a\\take.wav", true},      {"c:\\A\\TAKE.WAV", true},  {"C:\\a\\link.wav", true},
      {"C:\\a\\.hidden.wav", false},  {"C:\\a\\Takes.wav", false}, {"C:\\a\\pipe.vip", false},
      {"C:\\a\\dangling.wav", false}, {"C:\\a\\none.wav", false},  {"X:\\a\\take.wav", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(normalFileExists(QString::fromUtf8(c.path)), c.exists);
    // Read whole only when it is one, and never waiting on a FIFO.
    EXPECT_EQ(readWholeFile(QString::fromUtf8(c.path)), c.exists ? std::optional<QByteArray>("abc") : std::nullopt);
  }
  // The second argument is a size limit, and it is inclusive: the 3-byte file gives nothing under
  // a limit of 2 and all of it under 3.
  EXPECT_FALSE(readWholeFile(QStringLiteral("C:\\a\\take.wav"), 2).has_value());  // larger than asked for
  EXPECT_EQ(readWholeFile(QStringLiteral("C:\\a\\take.wav"), 3), QByteArray("abc"));
  sb.writeFile(QStringLiteral("C:\\a\\empty.wav"), "");
  // An empty file gives an empty byte array, not an empty optional, so an empty file is not taken
  // for a failure.
  EXPECT_EQ(readWholeFile(QStringLiteral("C:\\a\\empty.wav")), QByteArray());
  EXPECT_EQ(fileSize(QStringLiteral("C:\\a\\take.wav")), 3);
  // A folder has no file size.
  EXPECT_FALSE(fileSize(QStringLiteral("C:\\a\\Takes.wav")).has_value());
  EXPECT_EQ(openForRead(QStringLiteral("C:\\a\\pipe.vip")), nullptr);  // never blocks on a FIFO
  // isDirectory resolves the path without regard to case.
  EXPECT_TRUE(isDirectory(QStringLiteral("C:\\A\\takes.WAV")));
}

// The real path behind links: of a file, through a linked folder and a chain
// of links; none for a link to nothing.
TEST(NormalFiles, RealPathsFollowEveryLink) {
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\a\\take.wav"), "abc");
  const auto host = [&](const char* p) { return sb.host(QString::fromUtf8(p)); };
  QFile::link(host("C:\\a\\take.wav"), host("C:\\link.wav"));
  QFile::link(host("C:\\link.wav"), host("C:\\link2.wav"));
  QFile::link(host("C:\\a"), host("C:\\b"));
  QFile::link(host("C:\\a\\gone.wav"), host("C:\\dangling.wav"));
  const QString real = QFileInfo(host("C:\\a\\take.wav")).canonicalFilePath();
  // Direct, through one link, through a chain of two, through a linked folder, and with ".." after
  // the linked folder. All must give the same canonical file.
  for (const char* p : {"C:\\a\\take.wav", "C:\\link.wav", "C:\\link2.wav", "C:\\b\\take.wav", "C:\\b\\..\\a\\take.wav"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(realHostPath(host(p)), real);
  }
  // A link to a folder resolves to the canonical folder it points at.
  EXPECT_EQ(realHostPath(host("C:\\b")), QFileInfo(host("C:\\a")).canonicalFilePath());
  // Both a dangling link and a path to nothing give an empty optional.
  EXPECT_FALSE(realHostPath(host("C:\\dangling.wav")).has_value());
  EXPECT_FALSE(realHostPath(host("C:\\none.wav")).has_value());
}

TEST(Wildcards, WindowsRules) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.wav", "a.wav", true},       {"*.wav", "A.WAV", true},        {"*.wav", "a.wave", false},
      {"*.wav", "wav", false},        {"*.*", "noext", true},          {"*.*", "a.b.c", true},
      {"*", "x", true},               {"?.mp3", "a.mp3", true},        {"?.mp3", "ab.mp3", false},
      {"*.fla", "take.fla", true},    {"*.fla", "take.FLAC", true},    {"*.fla", "take.flacc", false},
      {"*.h2", "mix.H2", true},       {"*.h2", "mix.h2x", false},      {"take*", "Take 01.wav", true},
      {"*.vip", "x.vip", true},       {"Song.vip", "song.VIP", true},  {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},       {"*.hdp", ".hdp", true},
  };
  for (const auto& c : cases) {
    // The pattern and name are attached to any failure, since every case shares the assertion
    // below.
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match);
  }
}

TEST(FolderListing, SortedCaseInsensitivelyWithoutFollowingLinks) {
  DriveSandbox sb;
  for (const char* n : {"b.wav", "A.wav", "c.WAV", "_x.wav", "Zeta"})
    sb.writeFile(QStringLiteral("C:\\p\\") + QString::fromUtf8(n), "1");
  sb.makeFolder(QStringLiteral("C:\\p\\sub\\deeper"));
  sb.writeFile(QStringLiteral("C:\\p\\sub\\deeper\\d.wav"), "12");
  // A loop: p/sub/back -> p
  QFile::link(sb.host(QStringLiteral("C:\\p")), sb.host(QStringLiteral("C:\\p\\sub\\back")));
  // A name Windows cannot show is skipped.
  sb.writeFile(QStringLiteral("C:\\p\\ok.wav"), "1");
  // Created through the host path because the mapper refuses a Windows path with ':' in a name.
  QFile bad(sb.host(QStringLiteral("C:\\p")) + QStringLiteral("/a:b.wav"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.close();

  // Asked as "C:\\P", the listing finds folder p without regard to case.
  const auto entries = listWindowsFolder(QStringLiteral("C:\\P"));
  ASSERT_TRUE(entries.has_value());
  QStringList names;
  for (const auto& e : *entries) names << e.name;
  // The order is case-insensitive: '_' (0x5F) sorts below 'a' (0x61), so "_x.wav" comes first and
  // "Zeta" sorts after "sub". The name "a:b.wav" is left out.
  EXPECT_EQ(names, (QStringList{"_x.wav", "A.wav", "b.wav", "c.WAV", "ok.wav", "sub", "Zeta"}));

  QStringList visited, hosts;
  // The visitor returns true to let the walk go on.
  Walker().walk(QStringLiteral("C:\\p"), true, [&](const WalkFolder& folder) {
    visited << folder.windowsPath;
    hosts << folder.hostPath;
    for (const auto& e : folder.entries)
      if (e.name == u"back") {
        EXPECT_TRUE(e.isDir);
        EXPECT_TRUE(e.isLink);
        // A link to a folder is reported as both a folder and a link, but not as walkable. The
        // walk therefore does not go through back, and the loop ends.
        EXPECT_FALSE(e.isWalkableDir());
      }
    return true;
  });
  // Each visited folder's Windows path ends in a backslash.
  EXPECT_EQ(visited, (QStringList{"C:\\p\\", "C:\\p\\sub\\", "C:\\p\\sub\\deeper\\"}));  // the loop ends
  // The host path of the deepest folder equals the sandbox's host path for it.
  EXPECT_EQ(hosts.last(), sb.host(QStringLiteral("C:\\p\\sub\\deeper")));
}

TEST(FolderListing, UnlistableFoldersGiveNothing) {
  DriveSandbox sb;
  EXPECT_FALSE(listWindowsFolder(QStringLiteral("C:\\missing")).has_value());
  EXPECT_FALSE(listFolder(QStringLiteral("/proc")).has_value());
  EXPECT_FALSE(listFolder(QStringLiteral("/sys/kernel")).has_value());
  sb.writeFile(QStringLiteral("C:\\file.txt"), "x");
  EXPECT_FALSE(listWindowsFolder(QStringLiteral("C:\\file.txt")).has_value());
  if (::geteuid() != 0) {  // root reads every folder
    sb.makeFolder(QStringLiteral("C:\\locked\\in"));
    ::chmod(QFile::encodeName(sb.host(QStringLiteral("C:\\locked"))).constData(), 0);
    EXPECT_FALSE(listWindowsFolder(QStringLiteral("C:\\locked")).has_value());
    QStringList visited;
    Walker().walk(QStringLiteral("C:\\"), true, [&](const WalkFolder& f) {
      visited << f.windowsPath;
      return true;
    });
    // The walk from the root visits only "C:\\": the locked folder cannot be listed and is
    // skipped.
    EXPECT_EQ(visited.size(), 1);
    ::chmod(QFile::encodeName(sb.host(QStringLiteral("C:\\locked"))).constData(), 0700);
  }
}

}  // namespace

namespace {

// Sizes, times and attributes come from one examination of each entry, made
// when first asked.
TEST(FolderListing, TimesAndAttributesOfAnEntry) {
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\p\\w.wav"), "1");
  sb.writeFile(QStringLiteral("C:\\p\\.h.wav"), "1");
  sb.writeFile(QStringLiteral("C:\\p\\ro.wav"), "12");
  sb.makeFolder(QStringLiteral("C:\\p\\dir"));
  ::chmod(QFile::encodeName(sb.host(QStringLiteral("C:\\p\\ro.wav"))).constData(), 0444);
  // The dot sorts below letters, so the listing order is ".h.wav", "dir", "ro.wav", "w.wav",
  // matching the cases below.
  const auto entries = listWindowsFolder(QStringLiteral("C:\\p"));
  ASSERT_TRUE(entries.has_value());
  const struct {
    const char* name;
    quint32 attributes;
    qint64 size;
  } cases[] = {
      {".h.wav", AttrArchive | AttrHidden, 1},
      {"dir", AttrDirectory, 0},
      {"ro.wav", AttrArchive | AttrReadOnly, 2},
      {"w.wav", AttrArchive, 1},
  };
  ASSERT_EQ(entries->size(), 4);
  for (int i = 0; i < 4; ++i) {
    const DirEntry& e = (*entries)[i];
    EXPECT_EQ(e.name, QString::fromUtf8(cases[i].name));
    EXPECT_EQ(e.attributes(), cases[i].attributes) << cases[i].name;
    EXPECT_EQ(e.size(), cases[i].size) << cases[i].name;
    const QFileInfo info(sb.host(QStringLiteral("C:\\p\\") + e.name));
    EXPECT_EQ(e.modified(), info.lastModified()) << cases[i].name;
    // Times are reported in local time.
    EXPECT_EQ(e.modified().timeSpec(), Qt::LocalTime);
  }

  // A file is examined when first asked: one gone by then is listed, but
  // nothing more is known of it.
  sb.writeFile(QStringLiteral("C:\\q\\gone.wav"), "123");
  // The file exists when the folder is listed, and is removed before anything more is asked of it.
  const auto later = listWindowsFolder(QStringLiteral("C:\\q"));
  ASSERT_TRUE(later.has_value());
  ASSERT_EQ(later->size(), 1);
  QFile::remove(sb.host(QStringLiteral("C:\\q\\gone.wav")));
  const DirEntry& gone = later->first();
  // It is still marked regular, but the late examination finds nothing. followed() is false, the
  // size is 0, the time is invalid and only AttrArchive remains.
  EXPECT_TRUE(gone.isRegular);
  EXPECT_FALSE(gone.followed());
  EXPECT_EQ(gone.size(), 0);
  EXPECT_FALSE(gone.modified().isValid());
  EXPECT_EQ(gone.attributes(), AttrArchive);
}

// A walker that keeps its listings reads each folder once: a nested walk, or
// a second one, sees the folder as first listed; the host path of a subfolder
// comes from its parent's.
TEST(FolderWalker, KeptListingsAreReadOnce) {
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\Lib\\A\\x.wav"), "1");
  sb.writeFile(QStringLiteral("C:\\Lib\\A\\Sub\\y.wav"), "1");
  // The true argument makes this walker keep its listings between walks, as the second walk below
  // shows.
  Walker walker(true);
  QStringList first;
  walker.walk(QStringLiteral("c:\\lib"), true, [&](const WalkFolder& f) {
    first << f.windowsPath;
    EXPECT_TRUE(QFileInfo(f.hostPath).isDir()) << f.hostPath.toStdString();
    return true;
  });
  // The start is spelled as given, "c:\\lib". The names below come from disk, "A" and "Sub".
  EXPECT_EQ(first, (QStringList{"c:\\lib\\", "c:\\lib\\A\\", "c:\\lib\\A\\Sub\\"}));
  // y.wav is removed from disk after the first walk has listed it.
  QFile::remove(sb.host(QStringLiteral("C:\\Lib\\A\\Sub\\y.wav")));
  QStringList again;
  walker.walk(QStringLiteral("C:\\LIB\\a\\"), true, [&](const WalkFolder& f) {
    for (const DirEntry& e : f.entries) again << f.windowsPathOf(e);
    return true;
  });
  // The second walk, started in other case, finds the kept listing. Paths keep the first spelling,
  // and y.wav still appears, so the folder was not read again. A folder's entries come before
  // those of its subfolders.
  EXPECT_EQ(again, (QStringList{"c:\\lib\\A\\Sub", "c:\\lib\\A\\x.wav", "c:\\lib\\A\\Sub\\y.wav"}));
  // A fresh walker sees the disk as it is now; a visitor that answers false stops it.
  QStringList fresh;
  EXPECT_FALSE(Walker().walk(QStringLiteral("C:\\Lib"), true, [&](const WalkFolder& f) {
    fresh << f.windowsPath;
    // On the second folder the visitor returns false, since 2 < 2 is false. The walk stops there,
    // leaves Sub unvisited and returns false.
    return fresh.size() < 2;
  }));
  EXPECT_EQ(fresh, (QStringList{"C:\\Lib\\", "C:\\Lib\\A\\"}));
  int visits = 0;
  // A missing start folder is not a failure: the walk returns true without visiting anything. The
  // comma operator counts a visit, then returns true.
  EXPECT_TRUE(Walker().walk(QStringLiteral("C:\\Lib\\missing"), true, [&](const WalkFolder&) { return ++visits, true; }));
  EXPECT_EQ(visits, 0);
}

}  // namespace

namespace {

// A folder that goes away while the walk is under way contributes nothing;
// the walk goes on with the others.
TEST(FolderWalker, AFolderThatVanishesMidWalkIsSkipped) {
  DriveSandbox sb;
  sb.writeFile(QStringLiteral("C:\\W\\a\\x.wav"), "1");
  sb.writeFile(QStringLiteral("C:\\W\\b\\y.wav"), "1");
  sb.writeFile(QStringLiteral("C:\\W\\c\\z.wav"), "1");
  QStringList visited;
  Walker().walk(QStringLiteral("C:\\W"), true, [&](const WalkFolder& f) {
    visited << f.windowsPath;
    // While folder a is visited, b is deleted, before the walk reaches it. Its listing then fails
    // and it is skipped, while c is still visited.
    if (f.windowsPath == u"C:\\W\\a\\") QDir(sb.host(QStringLiteral("C:\\W\\b"))).removeRecursively();
    return true;
  });
  EXPECT_EQ(visited, (QStringList{"C:\\W\\", "C:\\W\\a\\", "C:\\W\\c\\"}));
}

}  // namespace
