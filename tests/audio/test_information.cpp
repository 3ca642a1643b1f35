// MP3 tags, WAV formats and the information texts built from them.
#include "audio/mp3tag.h"
#include "audio/playerinfo.h"
#include "audio/wavformat.h"
#include "audio/wavbytes.h"
#include "model/player.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/waits.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace bw {
namespace {

using test::chunk;
using test::fmtBody;
using test::id3v1;
using test::wave;

// leftJustified with truncation pads with spaces up to n and cuts anything longer. For example,
// "Toma 3" (6 characters) gains 24 spaces to fill the 30-character field.
QString padded(const QString& s, int n) { return s.leftJustified(n, u' ', true); }

TEST(Mp3Tag, Readings) {
  // 1000 bytes of 0xFF stand in for audio data ahead of the tag.
  const QByteArray filler(1000, char(0xFF));
  // The comment passed in has 30 characters, but the expected readings below keep only its first
  // 29, "Comentario de treinta letras!", which `padded` then fills out to 30.
  const QByteArray tag = id3v1("Toma 3", "Banda", "Disco", "2024", "Comentario de treinta letras!!");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool tooShort;
    // A nullptr field means the reading must equal the same field of a default-constructed
    // Mp3TagInfo.
    const char16_t *title, *artist, *album, *year, *comment;  // nullptr: the new record
  };
  // The "lower-case marker" case replaces the tag's first three bytes with "tag", so no tag is
  // found. The 257- and 256-byte cases show where the limit lies: 129 + 128 bytes is read, while
  // 128 + 128 is flagged too short. The "Windows-1252 and NUL" case expects the bytes shown as é
  // and €, and a NUL ends a field ("AB\0CD" reads "AB"). In the ID3v1.1 case the 28 letters are
  // read and the NUL and track byte after them are not.
  const Case cases[] = {
      {"tag", filler + tag, false, u"Toma 3", u"Banda", u"Disco", u"2024", u"Comentario de treinta letras!"},
      {"no tag", filler, false, nullptr, nullptr, nullptr, nullptr, nullptr},
      // The letters "tag" near the end of the audio data do not start a tag.
      {"stray tag letters", filler + "xxTaGyy" + QByteArray(60, 'z') + tag, false, u"Toma 3", u"Banda", u"Disco",
       u"2024", u"Comentario de treinta letras!"},
      {"stray letters only", filler + "tag" + QByteArray(200, 'q'), false, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"lower-case marker", filler + "tag" + tag.mid(3), false, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"ID3v1.1 track", filler + id3v1("T", "A", "L", "1999", QByteArray("Veintiocho letras de coment.") + '\0' + char(7)),
       false, u"T", u"A", u"L", u"1999", u"Veintiocho letras de coment."},
      {"Windows-1252 and NUL", filler + id3v1("Caf\xe9 \x80", QByteArray("AB\0CD", 5), "", "", ""), false,
       u"Café €", u"AB", u"", u"", u""},
      {"257 bytes", QByteArray(129, 'a') + tag, false, u"Toma 3", u"Banda", u"Disco", u"2024",
       u"Comentario de treinta letras!"},
      {"256 bytes", QByteArray(128, 'a') + tag, true, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"empty", QByteArray(), true, nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  test::DriveSandbox box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file.
    box.writeFile(QStringLiteral("C:\\m.mp3"), c.bytes);
    bool tooShort = false;
    const audio::Mp3TagInfo t = audio::GetMp3TagInfo(QStringLiteral("C:\\m.mp3"), &tooShort);
    EXPECT_EQ(tooShort, c.tooShort);
    // This is the default record that nullptr expectations compare against.
    const audio::Mp3TagInfo fresh;
    const auto expect = [](const char16_t* want, const QString& fresh, int n) {
      return want ? padded(QString::fromUtf16(want), n) : fresh;
    };
    EXPECT_EQ(t.Title, expect(c.title, fresh.Title, 30));
    EXPECT_EQ(t.Artist, expect(c.artist, fresh.Artist, 30));
    EXPECT_EQ(t.Album, expect(c.album, fresh.Album, 30));
    // The year field is four characters wide, not 30.
    EXPECT_EQ(t.Year, expect(c.year, fresh.Year, 4));
    EXPECT_EQ(t.Comment, expect(c.comment, fresh.Comment, 30));
  }
  // tooShort starts out true so that the check proves the call clears it for a missing file.
  bool tooShort = true;
  const audio::Mp3TagInfo missing = audio::GetMp3TagInfo(QStringLiteral("C:\\nada.mp3"), &tooShort);
  EXPECT_FALSE(tooShort);
  // A missing file is not too short, and its title is 30 NUL characters.
  EXPECT_EQ(missing.Title, QString(30, QChar(0)));
}

TEST(WavFormat, Readings) {
  // A 64-byte data chunk is shared by the cases that need audio after "fmt ".
  const QByteArray data = chunk("data", QByteArray(64, '\x11'));
  struct Case {
    const char* name;
    QByteArray bytes;
    int channels, rate, bits;
  };
  // Each broken case expects 0/0/0, not an empty result. "odd chunk padded" has a 3-byte chunk,
  // and under RIFF an odd-sized chunk is followed by a pad byte that must be stepped over. In
  // "lower-case f before" the LIST body ends in the letters "fmt", so a plain byte search would
  // land inside it. "size runs past the end" declares 5000 bytes but supplies 40. In RF64, wave's
  // second argument replaces the form ID.
  const Case cases[] = {
      {"plain", wave(chunk("fmt ", fmtBody(2, 44100, 16)) + data), 2, 44100, 16},
      // Broadcast Wave: a long "bext" chunk first puts "fmt " far beyond byte 255.
      {"broadcast wave", wave(chunk("bext", QByteArray(602, 'b')) + chunk("fmt ", fmtBody(1, 48000, 24)) + data), 1,
       48000, 24},
      {"odd chunk padded", wave(chunk("junk", "abc") + chunk("fmt ", fmtBody(2, 96000, 32)) + data), 2, 96000, 32},
      {"lower-case f before", wave(chunk("LIST", "fffmfmfmt") + chunk("fmt ", fmtBody(6, 22050, 8)) + data), 6, 22050, 8},
      {"RF64", wave(chunk("ds64", QByteArray(28, '\0')) + chunk("fmt ", fmtBody(2, 192000, 24)) + data, "RF64"), 2,
       192000, 24},
      {"size runs past the end", wave(QByteArray("bext") + test::le32(5000) + QByteArray(40, 'b') +
                                      chunk("fmt ", fmtBody(2, 44100, 16))),
       0, 0, 0},
      {"truncated fmt", wave(QByteArray("fmt ") + test::le32(16) + fmtBody(2, 44100, 16).left(6)), 0, 0, 0},
      {"not a WAVE file", QByteArray("ID3") + chunk("fmt ", fmtBody(2, 44100, 16)), 0, 0, 0},
      {"no fmt chunk", wave(data), 0, 0, 0},
      {"empty", QByteArray(), 0, 0, 0},
  };
  test::DriveSandbox box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.writeFile(QStringLiteral("C:\\w.wav"), c.bytes);
    const auto f = audio::readWavFormat(QStringLiteral("C:\\w.wav"));
    // Every file that exists gives a value, broken ones included. Only the missing file at the end
    // gives nullopt.
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->channels, c.channels);
    EXPECT_EQ(f->rate, c.rate);
    EXPECT_EQ(f->bits, c.bits);
  }
  EXPECT_FALSE(audio::readWavFormat(QStringLiteral("C:\\nada.wav")).has_value());
}

// Files written by outside encoders, so the readers are checked against
// files no one here wrote.
TEST(OutsideFiles, SoxWavAndLameTag) {
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
  // Unlike the engine test, this one skips when the tools are missing.
  if (sox.isEmpty() || lame.isEmpty()) GTEST_SKIP() << "sox and lame are installed by ./test.sh";
  test::DriveSandbox box;
  box.makeFolder(QStringLiteral("C:\\x"));
  const auto run = [](const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(bw::test::kLoadedMachineMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  struct WavCase {
    int channels, rate, bits;
  };
  // The three formats overwrite the same host path in turn, and each is read back straight after
  // sox writes it.
  for (const WavCase& c : {WavCase{1, 48000, 24}, WavCase{2, 44100, 16}, WavCase{2, 96000, 32}}) {
    const QString host = box.host(QStringLiteral("C:\\x\\s.wav"));
    ASSERT_TRUE(run(sox, {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(c.rate), QStringLiteral("-b"),
                          QString::number(c.bits), QStringLiteral("-c"), QString::number(c.channels), host,
                          QStringLiteral("synth"), QStringLiteral("0.05"), QStringLiteral("sine"), QStringLiteral("440")}));
    const auto f = audio::readWavFormat(QStringLiteral("C:\\x\\s.wav"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->channels, c.channels);
    EXPECT_EQ(f->rate, c.rate);
    EXPECT_EQ(f->bits, c.bits);
  }
  const QString wav = box.host(QStringLiteral("C:\\x\\s.wav"));
  const QString mp3 = box.host(QStringLiteral("C:\\x\\t.mp3"));
  ASSERT_TRUE(run(sox, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-b"),
                        QStringLiteral("16"), wav, QStringLiteral("synth"), QStringLiteral("0.5"), QStringLiteral("sine"),
                        QStringLiteral("440")}));
  // --id3v1-only makes lame write just the fixed-size tag that GetMp3TagInfo reads. Track 4 is
  // written as well but has no field to check.
  ASSERT_TRUE(run(lame, {QStringLiteral("--quiet"), QStringLiteral("--id3v1-only"), QStringLiteral("--tt"),
                         QStringLiteral("Primera toma"), QStringLiteral("--ta"), QStringLiteral("El grupo"),
                         QStringLiteral("--tl"), QStringLiteral("Maquetas"), QStringLiteral("--ty"), QStringLiteral("2021"),
                         QStringLiteral("--tc"), QStringLiteral("Sin mezclar"), QStringLiteral("--tn"), QStringLiteral("4"),
                         wav, mp3}));
  bool tooShort = true;
  const audio::Mp3TagInfo t = audio::GetMp3TagInfo(QStringLiteral("C:\\x\\t.mp3"), &tooShort);
  EXPECT_FALSE(tooShort);
  EXPECT_EQ(t.Title, padded(QStringLiteral("Primera toma"), 30));
  EXPECT_EQ(t.Artist, padded(QStringLiteral("El grupo"), 30));
  EXPECT_EQ(t.Album, padded(QStringLiteral("Maquetas"), 30));
  // "2021" already fills the four-character year, so it is compared without padding.
  EXPECT_EQ(t.Year, QStringLiteral("2021"));
  EXPECT_EQ(t.Comment, padded(QStringLiteral("Sin mezclar"), 30));
}

// Spaces and NULs are removed from the end only, even when they alternate. A leading space stays,
// and a string made only of NULs and spaces becomes empty.
TEST(Information, UnSpace) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("abc  "), QStringLiteral("abc")},
      {QStringLiteral("a b") + QChar(0) + QStringLiteral(" ") + QChar(0), QStringLiteral("a b")},
      {QStringLiteral(" x"), QStringLiteral(" x")},
      {QString(5, QChar(0)) + QStringLiteral("   "), QString()},
      {QString(), QString()},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(player::UnSpace(in), out);
}

// A fake program with player information installed and the player window loaded, in that order.
// info() and zoom() reach the windows that InfoAudio fills.
struct Info : test::FakeProgram {
  test::DriveSandbox box;
  Info() {
    audio::installPlayerInfo(program);
    player::window(program);
  }
  InfoFileModel& info() { return infofile::window(program); }
  ZoomModel& zoom() { return program.windows.get<ZoomModel>(); }
};

// The tag sits after 300 bytes, which keeps the file above the 256-byte limit seen in
// Mp3Tag.Readings.
TEST(Information, Mp3Text) {
  Info f;
  f.box.writeFile(QStringLiteral("C:\\m.mp3"),
                  QByteArray(300, 'x') + id3v1("Titulo largo", "Yo", "Album", "1987", "Nota"));
  f.program.form1.Buscado = QStringLiteral("C:\\m.mp3");
  f.program.form1.leftTwips = 100;
  f.program.form1.topTwips = 200;
  InfoAudio(f.program, QStringLiteral("mp3"));
  const QString text = QStringLiteral(
      "Album: Album   \r\nArtista: Yo   \r\nComentarios: Nota   \r\nTítulo: Titulo largo   \r\nAño: 1987   \r\n");
  EXPECT_EQ(f.info().TextInfo.caption, text);
  EXPECT_EQ(f.zoom().InfoAudio.caption, text);
  // The width is 6 per character of the longest line: "Título: Titulo largo" is 8 + 12 = 20
  // characters, so 20 × 6 = 120.
  EXPECT_EQ(f.zoom().InfoAudioWidth, 20 * 6);  // "Título: Titulo largo"
  // The hidden-player position is form1's left plus 4600 (100 → 4700) and its top plus 5600 (200 →
  // 5800).
  EXPECT_EQ(f.info().window.leftTwips, 4700);  // not docked: the player is hidden
  EXPECT_EQ(f.info().window.topTwips, 5800);
  EXPECT_FALSE(f.info().window.visible);
  EXPECT_TRUE(f.program.form1.AudioInfo.visible);

  // A short file: the message box and the bare labels.
  f.box.writeFile(QStringLiteral("C:\\s.mp3"), QByteArray(200, 'x'));
  f.program.form1.Buscado = QStringLiteral("C:\\s.mp3");
  // With the player visible, the information window is shown and docked to it.
  player::window(f.program).window.visible = true;
  InfoAudio(f.program, QStringLiteral("mp3"));
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error! en fichero"));
  EXPECT_EQ(f.dialogs.messages[0].title, QStringLiteral("MP3"));
  EXPECT_EQ(f.dialogs.messages[0].icon, platform::MsgIcon::Critical);
  // Empty values still get their three trailing spaces.
  EXPECT_EQ(f.info().TextInfo.caption,
            QStringLiteral("Album:    \r\nArtista:    \r\nComentarios:    \r\nTítulo:    \r\nAño:    \r\n"));
  EXPECT_TRUE(f.info().window.visible);
  EXPECT_EQ(f.info().window.leftTwips, 1700 + 3280);  // docked to the player
}

TEST(Information, WavText) {
  struct Case {
    int bits;
    bool playerVisible, saVisible;
    const char* zoomText;
    bool saVisibleAfter;
  };
  // When the player is visible, the extra text is added to the information window and to the
  // player's message, but never to the zoom caption. In that case the sa window also ends up
  // hidden even though it started visible. The 24-bit case adds a codec warning and leaves sa
  // hidden.
  const Case cases[] = {
      {16, false, true, " Tipo: Wav\r\n Canales: 2\r\n Frec: 44100\r\n Bits: 16\r\n", true},
      {24, false, false, " Tipo: Wav\r\n Canales: 2\r\n Frec: 44100\r\n Bits: 24\r\n No se reproduce sin tener el codec",
       false},
      {32, true, true, " Tipo: Wav\r\n Canales: 2\r\n Frec: 44100\r\n Bits: 32\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Info f;
    // The file has only a "fmt " chunk and no data, which is enough for the format reading.
    f.box.writeFile(QStringLiteral("C:\\w.wav"), wave(chunk("fmt ", fmtBody(2, 44100, quint16(c.bits)))));
    f.program.form1.Buscado = QStringLiteral("C:\\w.wav");
    player::window(f.program).window.visible = c.playerVisible;
    sa::window(f.program).window.visible = c.saVisible;
    InfoAudio(f.program, QStringLiteral("wav"));
    const QString zoomText = QString::fromUtf8(c.zoomText);
    EXPECT_EQ(f.zoom().InfoAudio.caption, zoomText);
    const QString extra = c.playerVisible ? QStringLiteral(
                                                "\r\n Si el contador de tiempo no se mueve\r\n este audio, está ocupado "
                                                "por otra aplicación")
                                          : QString();
    EXPECT_EQ(f.info().TextInfo.caption, zoomText + extra);
    EXPECT_EQ(player::window(f.program).msg, zoomText + extra);
    EXPECT_EQ(sa::window(f.program).window.visible, c.saVisibleAfter);
    // The information window ends up shown exactly when the player window is visible.
    EXPECT_EQ(f.info().window.visible, c.playerVisible);
  }
}

TEST(Information, MissingWavAndOtherTypesLeaveTheTextsAlone) {
  Info f;
  f.info().TextInfo.caption = QStringLiteral("antes");
  // Nothing changes the caption: neither a missing file nor a type other than the exact,
  // lower-case "wav" or "mp3".
  for (const auto& [file, t] : {std::pair{"C:\\nada.wav", "WAV"}, std::pair{"C:\\a.wma", "wma"},
                                std::pair{"C:\\nada.wav", "wav"}}) {
    f.program.form1.Buscado = QString::fromLatin1(file);
    InfoAudio(f.program, QString::fromLatin1(t));
    EXPECT_EQ(f.info().TextInfo.caption, QStringLiteral("antes"));
    // Only "wav" and "mp3" (exactly) show the information image.
    EXPECT_EQ(f.program.form1.AudioInfo.visible, QString::fromLatin1(t) == QStringLiteral("wav"));
  }
}

TEST(Information, PlayerButtonDescribesTheLoadedFile) {
  Info f;
  // Nothing loaded; a second press hides the window.
  player::Info_Click(f.program);
  EXPECT_EQ(f.info().TextInfo.caption, QStringLiteral("No hay nada a reproducir"));
  EXPECT_TRUE(f.info().window.visible);
  player::Info_Click(f.program);
  EXPECT_FALSE(f.info().window.visible);

  // The loaded WAV is described, not the MP3 the main window looked for last.
  f.box.writeFile(QStringLiteral("D:\\a.wav"), wave(chunk("fmt ", fmtBody(1, 8000, 8))));
  f.box.writeFile(QStringLiteral("D:\\b.mp3"), QByteArray(300, 'x') + id3v1("B", "", "", "", ""));
  f.program.form1.Buscado = QStringLiteral("D:\\b.mp3");
  // The engine is given a different file from form1.Buscado, to show that the button reads the
  // engine's URL.
  mediaEngine(f.program).setURL(QStringLiteral("D:\\a.wav"));
  player::Info_Click(f.program);
  EXPECT_EQ(f.info().TextInfo.caption, QStringLiteral(" Tipo: Wav\r\n Canales: 1\r\n Frec: 8000\r\n Bits: 8\r\n"));
  EXPECT_EQ(f.program.form1.Buscado, QStringLiteral("D:\\b.mp3"));
  player::Info_Click(f.program);
  EXPECT_FALSE(f.info().window.visible);

  // Deleted since it was loaded.
  QFile::remove(f.box.host(QStringLiteral("D:\\a.wav")));
  player::Info_Click(f.program);
  // The missing-file text frames a heading and a message with lines of 50 dashes, then gives the
  // path.
  const QString dashes(50, u'-');
  EXPECT_EQ(f.info().TextInfo.caption, QStringLiteral("Información de este archivo: \r\n") + dashes +
                                           QStringLiteral("\r\nEste archivo no existe en la ruta: \r\n") + dashes +
                                           QStringLiteral("\r\nD:\\a.wav"));
  EXPECT_TRUE(f.info().window.visible);
}

}  // namespace
}  // namespace bw
