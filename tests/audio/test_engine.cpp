// The media engine's contract, on the recording fake and on the Qt Multimedia
// engine, and real playback of the seven formats the player offers.
#include "audio/mp3frame.h"
#include "audio/qtmediaengine.h"
#include "support/fakemedia.h"
#include "support/sandbox.h"
#include "support/waits.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace bw {
namespace {

using platform::MediaEngine;
using platform::PlayState;

// Starts the program and waits at most kLoadedMachineMs for it. The result is true only when it
// finishes within that time, exits normally and returns code 0, so a timeout, a crash or a nonzero
// exit all count as failure.
bool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(bw::test::kLoadedMachineMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A tone of `seconds` at a host path, written by sox.
bool soxTone(const QString& host, double seconds) {
  // An empty result means sox is not on the PATH, and the function then returns false without
  // starting anything. Otherwise it asks for a 440 Hz sine at 44100 Hz, 2 channels and 16 bits.
  // sox picks the file type from the host path's extension, which is how the same call writes the
  // .aif, .ogg and .flac files further down.
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  return !sox.isEmpty() && run(sox, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                     QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"),
                                     host, QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                                     QStringLiteral("440")});
}

// QTest::qWaitFor keeps processing events while it polls `done`, so engine signals still arrive
// during the wait. The result is whether `done` became true before `ms` ran out.
bool waitFor(const std::function<bool()>& done, int ms = bw::test::kLoadedMachineMs) { return QTest::qWaitFor(done, ms); }

// `name` becomes the suffix of each instantiated test's name, and `make` builds a fresh engine for
// every test.
struct EngineKind {
  const char* name;
  std::function<std::unique_ptr<MediaEngine>()> make;
};

// Runs the same test body once for each engine listed in INSTANTIATE_TEST_SUITE_P.
class Contract : public ::testing::TestWithParam<EngineKind> {
 protected:
  // Order matters here: the folder has to exist before sox writes into it, and the engine is only
  // made once the file is on disk.
  void SetUp() override {
    box.makeFolder(QStringLiteral("D:\\Audio"));
    // The file is written as "Toma 1.wav", but the test later loads it as "D:\AUDIO\toma 1.WAV"
    // and still expects Playing, so the engines must accept a path that differs only in letter
    // case.
    ASSERT_TRUE(soxTone(box.host(QStringLiteral("D:\\Audio\\Toma 1.wav")), 1.0)) << "sox is installed by ./test.sh";
    engine = GetParam().make();
  }
  test::DriveSandbox box;
  std::unique_ptr<MediaEngine> engine;
};

// The same meaning on both engines, call by call.
TEST_P(Contract, UrlTransportStatesVolume) {
  // These are the expectations before any URL is set: nothing loaded, Undefined state and volume
  // 50.
  MediaEngine& e = *engine;
  EXPECT_TRUE(e.URL().isEmpty());
  EXPECT_FALSE(e.currentMedia().has_value());
  EXPECT_EQ(e.playState(), PlayState::Undefined);
  EXPECT_EQ(e.volume(), 50);

  // The URL reads back exactly as set, and playing starts at once.
  const QString url = QStringLiteral("D:\\AUDIO\\toma 1.WAV");
  e.setURL(url);
  EXPECT_EQ(e.URL(), url);
  // The name is the URL's base name without its extension, taken exactly as it was written ("toma
  // 1"). It is not the name of the file on disk ("Toma 1").
  auto media = e.currentMedia();
  ASSERT_TRUE(media.has_value());
  EXPECT_EQ(media->name, QStringLiteral("toma 1"));
  EXPECT_EQ(media->sourceURL, url);
  // setURL alone starts playback; no play() call comes before this check.
  EXPECT_EQ(e.playState(), PlayState::Playing);

  e.pause();
  EXPECT_EQ(e.playState(), PlayState::Paused);
  e.play();
  EXPECT_EQ(e.playState(), PlayState::Playing);
  e.stop();
  // stop() also rewinds, as the position check right after shows.
  EXPECT_EQ(e.playState(), PlayState::Stopped);
  EXPECT_EQ(e.currentPosition(), 0.0);
  EXPECT_EQ(e.URL(), url);  // stop keeps the file loaded
  e.play();
  EXPECT_EQ(e.playState(), PlayState::Playing);

  // The bounds 0 and 90 are included, and every value must read back unchanged.
  for (int v : {0, 1, 40, 89, 90}) {
    e.setVolume(v);
    EXPECT_EQ(e.volume(), v);
  }
  e.setBalance(-20);
  EXPECT_EQ(e.balance(), -20);
  e.setBalance(0);
  EXPECT_EQ(e.balance(), 0);

  // An empty URL unloads the medium, just as close() does further on: the state goes back to
  // Undefined and there is no media record.
  e.setURL(QString());
  EXPECT_TRUE(e.URL().isEmpty());
  EXPECT_FALSE(e.currentMedia().has_value());
  EXPECT_EQ(e.playState(), PlayState::Undefined);

  e.setURL(url);
  e.close();
  EXPECT_TRUE(e.URL().isEmpty());
  EXPECT_FALSE(e.currentMedia().has_value());
  EXPECT_EQ(e.playState(), PlayState::Undefined);
  // Transport without a medium does nothing.
  e.play();
  EXPECT_EQ(e.playState(), PlayState::Undefined);
}

// The name generator turns the tests into ".../fake" and ".../qt". Each lambda creates a new
// engine on every call, so no state passes from one test to the next.
INSTANTIATE_TEST_SUITE_P(
    Engines, Contract,
    ::testing::Values(EngineKind{"fake", [] { return std::unique_ptr<MediaEngine>(new test::RecordingMediaEngine); }},
                      EngineKind{"qt", [] { return std::unique_ptr<MediaEngine>(new audio::QtMediaEngine); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Members are destroyed in reverse order, so the engine goes before the sandbox that holds its
// files.
struct Real : ::testing::Test {
  test::DriveSandbox box;
  audio::QtMediaEngine e;
  void SetUp() override { box.makeFolder(QStringLiteral("D:\\x")); }
};

TEST_F(Real, DurationOfAOneSecondWav) {
  ASSERT_TRUE(soxTone(box.host(QStringLiteral("D:\\x\\uno.wav")), 1.0));
  e.setURL(QStringLiteral("D:\\x\\uno.wav"));
  // Straight after setURL the duration is still 0 and shows as "00:00". The wait below polls until
  // the real value arrives, and for one second that value shows as "00:01".
  EXPECT_EQ(e.currentMedia()->duration, 0.0);  // not known yet
  EXPECT_EQ(e.currentMedia()->durationString, QStringLiteral("00:00"));
  ASSERT_TRUE(waitFor([&] { return e.currentMedia()->duration > 0; }));
  EXPECT_NEAR(e.currentMedia()->duration, 1.0, 0.1);
  EXPECT_EQ(e.currentMedia()->durationString, QStringLiteral("00:01"));
}

// Nothing that is not a normal file reaches the player: a FIFO would block it.
TEST_F(Real, NotANormalFilePlaysNothingAndReturnsAtOnce) {
  // Mode 0600 gives the FIFO read and write permission for its owner only.
  const QString fifo = box.host(QStringLiteral("D:\\x\\x.wav"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  box.makeFolder(QStringLiteral("D:\\x\\carpeta.wav"));
  // There are four non-files: a FIFO, a folder whose name ends in .wav, a file that does not
  // exist, and a path on Q:, a drive nothing in the fixture creates.
  for (const char* path : {"D:\\x\\x.wav", "D:\\x\\carpeta.wav", "D:\\x\\falta.wav", "Q:\\sin unidad.wav"}) {
    SCOPED_TRACE(path);
    QElapsedTimer t;
    t.start();
    e.setURL(QString::fromLatin1(path));
    e.play();
    // The bound is half the loaded-machine limit.
    EXPECT_LT(t.elapsed(), bw::test::kLoadedMachineMs / 2);  // a FIFO opened for reading would block for good
    // Even when nothing plays, the URL still reads back exactly as it was set.
    EXPECT_EQ(e.URL(), QString::fromLatin1(path));
    EXPECT_EQ(e.playState(), PlayState::Undefined);
    // The short wait lets any queued engine events arrive. The state has to stay Undefined
    // afterwards, not turn into something else later.
    QTest::qWait(50);
    EXPECT_EQ(e.playState(), PlayState::Undefined);
    EXPECT_EQ(e.currentPosition(), 0.0);
  }
}

// Qt keeps "playing" after a medium it cannot play; the engine says 0.
TEST_F(Real, InvalidMediumGivesStateZero) {
  // There are three unplayable media: text repeated 200 times, an empty file, and a 16-byte
  // header. That header's explicit length keeps its embedded NUL bytes, which a plain C-string
  // constructor would stop at.
  for (const auto& [name, bytes] : {std::pair{"D:\\x\\texto.wav", QByteArray("esto no es audio\n").repeated(200)},
                                    std::pair{"D:\\x\\vacio.mp3", QByteArray()},
                                    std::pair{"D:\\x\\corto.wav", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16)}}) {
    SCOPED_TRACE(name);
    box.writeFile(QString::fromLatin1(name), bytes);
    e.setURL(QString::fromLatin1(name));
    // The engine has to report Undefined even though, as the test's comment says, Qt keeps
    // playing.
    EXPECT_TRUE(waitFor([&] { return e.playState() == PlayState::Undefined; }));
    // Statuses that start with "Repr" are the playing messages, like the "Reproduciendo: ..." text
    // checked for MP3 below. An invalid medium must not show one.
    EXPECT_FALSE(e.status().startsWith(QStringLiteral("Repr")));
  }
}

TEST(Mp3Frame, BitRateOfTheFirstFrame) {
  // Builds a four-byte candidate frame header from 0xFF, the two given bytes and a zero byte.
  const auto frame = [](quint8 b1, quint8 b2) { return QByteArray("\xFF", 1) + char(b1) + char(b2) + '\0'; };
  // This is a 10-byte tag header plus five 0xFF bytes. The explicit length keeps the NUL bytes
  // inside the literal.
  QByteArray id3v2 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x05", 10) + QByteArray(5, '\xFF');
  const std::pair<QByteArray, std::optional<int>> cases[] = {
      {frame(0xFB, 0x90), 128},                      // MPEG-1 layer III
      {frame(0xFB, 0xE0), 320},
      {frame(0xF3, 0x40), 32},                       // MPEG-2 layer III
      {frame(0xFD, 0x90), 160},                      // MPEG-1 layer II
      {id3v2 + frame(0xFB, 0x90), 128},              // the tag's 0xFF bytes are skipped
      {QByteArray("xx") + frame(0xFB, 0xF0), std::nullopt},  // bad index
      {frame(0xEB, 0x90), std::nullopt},             // reserved version
      {QByteArray("no audio"), std::nullopt},
  };
  // firstFrameBitRate gives nullopt when it finds no usable frame. On a failure the input is
  // printed in hex to show which case broke.
  for (const auto& [bytes, rate] : cases) EXPECT_EQ(audio::firstFrameBitRate(bytes), rate) << bytes.toHex().toStdString();
}

// Ten seconds of each format the player offers, made by outside encoders:
// duration, position, pause, a seek near the end and the stop there. Long
// enough that a busy machine does not reach the end before the pause.
TEST_F(Real, PlaysTheSevenFormats) {
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
  const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
  // The test asserts that the three tools are present, so it does not skip without them.
  ASSERT_FALSE(sox.isEmpty() || lame.isEmpty() || gst.isEmpty()) << "sox, lame and gst-launch-1.0 come with ./test.sh";
  const QString wav = box.host(QStringLiteral("D:\\x\\dos.wav"));
  constexpr double kSeconds = 10.0;
  ASSERT_TRUE(soxTone(wav, kSeconds));
  ASSERT_TRUE(soxTone(box.host(QStringLiteral("D:\\x\\dos.aif")), kSeconds));
  ASSERT_TRUE(soxTone(box.host(QStringLiteral("D:\\x\\dos.ogg")), kSeconds));
  ASSERT_TRUE(soxTone(box.host(QStringLiteral("D:\\x\\dos.flac")), kSeconds));
  // The MP3 is encoded from the WAV at 192 kbps, and that is where the "192K" in the status check
  // below comes from.
  ASSERT_TRUE(run(lame, {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("192"), wav,
                         box.host(QStringLiteral("D:\\x\\dos.mp3"))}));
  // audiotestsrc sends num-buffers=10 buffers of 44100 samples each at 44100 Hz, which makes 10
  // buffers × 1 s = kSeconds of audio. The encoder string is split on spaces so that it can carry
  // its own properties.
  const auto gstFile = [&](const QString& encoder, const QString& mux, const QString& out) {
    QStringList args = {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=%1").arg(int(kSeconds)),
                        QStringLiteral("samplesperbuffer=44100"), QStringLiteral("!"),
                        QStringLiteral("audio/x-raw,rate=44100,channels=2"), QStringLiteral("!"),
                        QStringLiteral("audioconvert"), QStringLiteral("!")};
    args << encoder.split(u' ') << QStringLiteral("!") << mux << QStringLiteral("!") << QStringLiteral("filesink")
         << QStringLiteral("location=") + out;
    return run(gst, args);
  };
  ASSERT_TRUE(gstFile(QStringLiteral("avenc_wmav2"), QStringLiteral("asfmux"), box.host(QStringLiteral("D:\\x\\dos.wma"))));
  ASSERT_TRUE(gstFile(QStringLiteral("avenc_aac"), QStringLiteral("mp4mux"), box.host(QStringLiteral("D:\\x\\dos.m4a"))));

  // Every file plays at volume 0.
  e.setVolume(0);
  for (const char* ext : {"wav", "aif", "mp3", "ogg", "flac", "wma", "m4a"}) {
    SCOPED_TRACE(ext);
    const QString url = QStringLiteral("D:\\x\\dos.") + QString::fromLatin1(ext);
    e.setURL(url);
    // If the duration never arrives, the failure message prints the status, the position and the
    // state.
    ASSERT_TRUE(waitFor([&] { return e.currentMedia()->duration > 0; }))
        << e.status().toStdString() << " at " << e.currentPosition() << " state " << int(e.playState());
    EXPECT_NEAR(e.currentMedia()->duration, kSeconds, 0.1);
    // A position past 0.3 s shows that playback is really advancing, not just flagged as Playing.
    ASSERT_TRUE(waitFor([&] { return e.currentPosition() > 0.3; })) << e.status().toStdString();
    EXPECT_EQ(e.playState(), PlayState::Playing);
    if (QString::fromLatin1(ext) == QStringLiteral("mp3")) {
      EXPECT_EQ(e.status(), QStringLiteral("Reproduciendo: 192K bits/segundo"));
    }
    e.pause();
    EXPECT_EQ(e.playState(), PlayState::Paused);
    // While paused, the position may drift by no more than 0.05 s over 200 ms.
    const double held = e.currentPosition();
    QTest::qWait(200);
    EXPECT_NEAR(e.currentPosition(), held, 0.05);
    // This seeks to 9.5 s and waits until the position is within 0.1 s of that point, so the
    // play() that follows has about half a second left to reach the end.
    e.setCurrentPosition(kSeconds - 0.5);
    EXPECT_TRUE(waitFor([&] { return std::abs(e.currentPosition() - (kSeconds - 0.5)) < 0.1; }));
    e.play();
    // Played to its end: stopped, the file still loaded.
    EXPECT_TRUE(waitFor([&] { return e.playState() == PlayState::Stopped; }));
    EXPECT_EQ(e.URL(), url);
    // A play() after the end has been reached starts playback again, because the file is still
    // loaded.
    e.play();
    EXPECT_EQ(e.playState(), PlayState::Playing);
    e.stop();
    EXPECT_EQ(e.playState(), PlayState::Stopped);
  }
}

}  // namespace
}  // namespace bw
