#pragma once
// The media engine on Qt Multimedia (QMediaPlayer with an audio output). The
// URL is kept exactly as set (a Windows path); a path that is a normal file
// on a mapped drive is handed to Qt as its host file, anything else (a
// folder, a FIFO, a device, a missing file) plays nothing and is never opened.
// Qt loads media asynchronously: nothing here waits for it.
#include "platform/mediaengine.h"

#include <QUrl>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace bw::audio {

using platform::MediaEngine;
using platform::MediaInfo;
using platform::PlayState;

class QtMediaEngine final : public MediaEngine {
 public:
  QtMediaEngine();
  ~QtMediaEngine() override;

  void setURL(const QString& url) override;
  QString URL() const override { return url_; }
  void close() override;
  void play() override;
  void pause() override;
  void stop() override;
  double currentPosition() const override;
  void setCurrentPosition(double seconds) override;
  int volume() const override { return volume_; }
  // 0 to 90 on a logarithmic scale of loudness (90 is full level).
  void setVolume(int volume) override;
  int balance() const override { return balance_; }
  void setBalance(int balance) override { balance_ = balance; }
  std::optional<MediaInfo> currentMedia() const override;
  PlayState playState() const override;
  // "Reproduciendo: 128K bits/segundo" once the bit rate is known while
  // playing; "Cargando" before; "En pausa", "Detenido", "Listo" and
  // "Error: ..." otherwise.
  QString status() const override;

  // The output level Qt is given for a volume of 0 to 90 (0 to 1).
  static float outputLevel(int volume);

 private:
  static constexpr int kLoadRetryMs = 1500;
  static constexpr int kLoadRetries = 3;
  void watchLoading(int retries);

  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> output_;
  QString url_;
  QUrl source_;
  bool handed_ = false;  // a normal file was given to Qt
  int volume_ = 50;
  int balance_ = 0;
  std::optional<int> frameBitRate_;     // kbit/s from the first MP3 frame
  std::optional<double> headerDuration_;  // seconds, from an AIFF header
  // The file handed over is to start playing and has not been heard to move.
  bool starting_ = false;
};

}  // namespace bw::audio
