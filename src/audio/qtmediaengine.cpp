/*
 * Plays one file at a time through a QMediaPlayer and reports position, duration, state and a
 * status text. setURL() maps the Windows path to a host file and reads an MP3's frame bit rate or
 * an AIFF's header duration. It then hands the file over and starts playing; play(), pause(),
 * stop() and the position calls do nothing until a file has been handed over. Two guards sit
 * around the player. An early end of media right after loading restarts the file once, and a load
 * that stays pending is restarted up to kLoadRetries times.
 */
#include "qtmediaengine.h"

#include "mp3frame.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QAudio>
#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <cmath>

namespace bw::audio {

namespace {

QString durationText(double seconds) {
  // Rounds to whole seconds and counts minutes without an hour field: 125.6 gives 02:06 and 3700
  // gives 61:40.
  const qint64 s = qint64(seconds + 0.5);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The file's name without its folder and its last extension.
QString baseName(const QString& windowsPath) {
  const QString file = windowsPath.section(u'\\', -1);
  const qsizetype dot = file.lastIndexOf(u'.');
  // A name that begins with its only dot, such as .mp3, is kept whole.
  return dot > 0 ? file.left(dot) : file;
}

// Seconds of an AIFF file from its "COMM" chunk (frames / rate); GStreamer's
// AIFF reader does not always report a duration.
std::optional<double> aiffDuration(const QString& hostPath) {
  QFile f(hostPath);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray head = f.read(12);
  if (head.size() < 12 || !head.startsWith("FORM") || (head.mid(8, 4) != "AIFF" && head.mid(8, 4) != "AIFC"))
    return std::nullopt;
  const qint64 length = f.size();
  qint64 at = 12;
  while (at + 8 <= length) {
    if (!f.seek(at)) return std::nullopt;
    const QByteArray h = f.read(8);
    if (h.size() < 8) return std::nullopt;
    // Chunk sizes are big-endian; an odd size is followed by one pad byte, which the step at the
    // end of the loop skips.
    const quint32 size = qFromBigEndian<quint32>(h.constData() + 4);
    if (h.startsWith("COMM")) {
      const QByteArray c = f.read(18);
      if (c.size() < 18) return std::nullopt;
      const quint32 frames = qFromBigEndian<quint32>(c.constData() + 2);
      const int exponent = qFromBigEndian<quint16>(c.constData() + 8) & 0x7FFF;
      const quint64 mantissa = qFromBigEndian<quint64>(c.constData() + 10);
      // The rate is an 80-bit extended float: a 15-bit exponent biased by 16383 and a 64-bit
      // mantissa with an explicit integer bit. For 44100 Hz the exponent is 16398 and the mantissa
      // is 0xAC44 shifted up 48 bits, so ldexp gives 44100, and 441000 frames last 10 seconds.
      const double rate = std::ldexp(double(mantissa), exponent - 16383 - 63);
      if (!(rate > 0) || !std::isfinite(rate)) return std::nullopt;
      return frames / rate;
    }
    at += 8 + qint64(size) + qint64(size & 1);
  }
  return std::nullopt;
}

}  // namespace

QtMediaEngine::QtMediaEngine()
    : player_(std::make_unique<QMediaPlayer>()), output_(std::make_unique<QAudioOutput>()) {
  player_->setAudioOutput(output_.get());
  output_->setVolume(outputLevel(volume_));
  // An end of media reported before the file just handed over has moved at
  // all is not that file's end: on a busy machine GStreamer now and then
  // reports one right after loading, when the file before was played to its
  // end. The file then starts again, once.
  QObject::connect(player_.get(), &QMediaPlayer::positionChanged, player_.get(), [this](qint64 ms) {
    // Leaving the starting phase needs a position past zero and more than 250 ms before the end,
    // so a report at the very end still counts as early.
    if (ms > 0 && ms < player_->duration() - 250) starting_ = false;
  });
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                   [this](QMediaPlayer::MediaStatus status) {
                     if (status != QMediaPlayer::EndOfMedia || !starting_) return;
                     starting_ = false;
                     // Restarts only the same source and only a file longer than one second;
                     // starting_ is cleared first, so this happens at most once per file.
                     if (player_->source() == source_ && player_->duration() > 1000) player_->play();
                   });
}

QtMediaEngine::~QtMediaEngine() {
  player_->stop();
  player_->setSource(QUrl());
}

float QtMediaEngine::outputLevel(int volume) {
  // Volumes 0 to 90 map onto 0 to 1 on a logarithmic scale, then convert to the linear gain the
  // output takes; values outside that range are clamped.
  const double v = std::clamp(volume, 0, 90) / 90.0;
  return float(QAudio::convertVolume(v, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

void QtMediaEngine::setURL(const QString& url) {
  url_ = url;
  // Each new URL starts from a clean state, and the player is stopped before anything about the
  // new file is known.
  handed_ = false;
  starting_ = false;
  frameBitRate_.reset();
  headerDuration_.reset();
  player_->stop();
  if (url.isEmpty()) {
    player_->setSource(QUrl());
    return;
  }
  // Only a normal file reaches the player: opening a FIFO or a device would
  // block the window's thread.
  const auto host = platform::DriveMap::instance().toHost(url);
  if (!host || !platform::normalFileExistsHost(*host)) {
    player_->setSource(QUrl());
    return;
  }
  // The type is whatever follows the last dot, lower-cased; a path without a dot gives the whole
  // path, which matches neither test.
  const QString type = url.section(u'.', -1).toLower();
  if (type == QStringLiteral("mp3")) frameBitRate_ = firstFrameBitRateOfFile(*host);
  if (type == QStringLiteral("aif") || type == QStringLiteral("aiff")) headerDuration_ = aiffDuration(*host);
  handed_ = true;
  source_ = QUrl::fromLocalFile(*host);
  player_->setSource(source_);
  // Set after setSource, so the early-end guard covers only this file's start.
  starting_ = true;
  player_->play();
  watchLoading(kLoadRetries);
}

// GStreamer now and then never finishes loading a file it can play (seen
// with AIFF files): a load that is still pending after a while is started
// once more.
void QtMediaEngine::watchLoading(int retries) {
  const QUrl source = source_;
  QTimer::singleShot(kLoadRetryMs, player_.get(), [this, source, retries] {
    // Gives up when another file was handed over meanwhile or the load has moved on.
    if (player_->source() != source || player_->mediaStatus() != QMediaPlayer::LoadingMedia) return;
    const bool playing = player_->playbackState() == QMediaPlayer::PlayingState;
    player_->setSource(QUrl());
    player_->setSource(source);
    if (playing) player_->play();
    // Each pass arms the next while retries remain, so there are at most kLoadRetries restarts,
    // each kLoadRetryMs apart.
    if (retries > 1) watchLoading(retries - 1);
  });
}

void QtMediaEngine::close() {
  url_.clear();
  handed_ = false;
  starting_ = false;
  frameBitRate_.reset();
  player_->stop();
  player_->setSource(QUrl());
}

void QtMediaEngine::play() {
  if (handed_) player_->play();
}

void QtMediaEngine::pause() {
  starting_ = false;
  if (handed_) player_->pause();
}

void QtMediaEngine::stop() {
  starting_ = false;
  if (handed_) player_->stop();
}

double QtMediaEngine::currentPosition() const { return handed_ ? player_->position() / 1000.0 : 0.0; }

void QtMediaEngine::setCurrentPosition(double seconds) {
  if (handed_ && std::isfinite(seconds)) player_->setPosition(qint64(std::max(0.0, seconds) * 1000.0));
}

void QtMediaEngine::setVolume(int volume) {
  volume_ = volume;
  output_->setVolume(outputLevel(volume));
}

std::optional<MediaInfo> QtMediaEngine::currentMedia() const {
  if (url_.isEmpty()) return std::nullopt;
  MediaInfo m;
  m.name = baseName(url_);
  m.duration = handed_ ? player_->duration() / 1000.0 : 0.0;
  // Falls back to the AIFF header only once the player has loaded the file but still reports no
  // duration.
  if (m.duration <= 0 && headerDuration_) {
    switch (player_->mediaStatus()) {
      case QMediaPlayer::LoadedMedia:
      case QMediaPlayer::BufferingMedia:
      case QMediaPlayer::BufferedMedia:
      case QMediaPlayer::EndOfMedia:
        m.duration = *headerDuration_;
        break;
      default:
        break;
    }
  }
  m.durationString = durationText(m.duration);
  m.sourceURL = url_;
  return m;
}

PlayState QtMediaEngine::playState() const {
  if (!handed_) return PlayState::Undefined;
  // A handed file that the player has no media for or rejects reports Undefined, like no file at
  // all.
  switch (player_->mediaStatus()) {
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::InvalidMedia:
      return PlayState::Undefined;
    default:
      break;
  }
  switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
      return PlayState::Playing;
    case QMediaPlayer::PausedState:
      return PlayState::Paused;
    case QMediaPlayer::StoppedState:
      break;
  }
  return PlayState::Stopped;
}

QString QtMediaEngine::status() const {
  if (url_.isEmpty()) return QStringLiteral("Listo");
  if (!handed_) return QStringLiteral("Error: el archivo no se puede abrir");
  if (player_->mediaStatus() == QMediaPlayer::InvalidMedia)
    return QStringLiteral("Error: ") + player_->errorString();
  switch (playState()) {
    case PlayState::Playing: {
      // The rate read from the MP3 header wins over the player's metadata.
      std::optional<int> kbps = frameBitRate_;
      if (!kbps) {
        const QVariant rate = player_->metaData().value(QMediaMetaData::AudioBitRate);
        // Metadata gives bits per second, rounded to the nearest kilobit: 127600 gives 128.
        if (rate.isValid() && rate.toInt() > 0) kbps = (rate.toInt() + 500) / 1000;
      }
      if (kbps) return QStringLiteral("Reproduciendo: %1K bits/segundo").arg(*kbps);
      return QStringLiteral("Cargando");
    }
    case PlayState::Paused:
      return QStringLiteral("En pausa");
    default:
      return QStringLiteral("Detenido");
  }
}

}  // namespace bw::audio
