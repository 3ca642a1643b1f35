/*
 * Fakes a media engine that logs each command as a string and keeps a small state of URL, loaded
 * media, play state, position, volume and balance. A non-empty setURL makes up ten-second media
 * named after the file and starts it Playing; an empty URL or close unloads it. Play, pause and
 * stop change the state only while media is loaded. Tests steer duration, state and status
 * directly, without logging.
 */
#pragma once
// A media engine that records what it was asked and plays nothing.
#include "platform/mediaengine.h"

#include <QStringList>
#include <memory>

namespace bw::test {

class RecordingMediaEngine final : public platform::MediaEngine {
 public:
  void setURL(const QString& url) override {
    record(QStringLiteral("URL=") + url);
    url_ = url;
    if (url.isEmpty()) {
      media_.reset();
      state_ = platform::PlayState::Undefined;
    } else {
      // "C:\Audio\Toma 01.wav" gives file "Toma 01.wav" with its dot at 7, so the title is "Toma
      // 01"; a name starting with its only dot keeps the dot.
      const QString file = url.section(u'\\', -1);
      const qsizetype dot = file.lastIndexOf(u'.');
      media_ = platform::MediaInfo{dot > 0 ? file.left(dot) : file, QStringLiteral("00:10"), 10.0, url};
      state_ = platform::PlayState::Playing;
    }
    position_ = 0;
  }
  QString URL() const override { return url_; }
  void close() override { record(QStringLiteral("close")); media_.reset(); url_.clear(); state_ = platform::PlayState::Undefined; }
  void play() override { record(QStringLiteral("play")); if (media_) state_ = platform::PlayState::Playing; }
  void pause() override { record(QStringLiteral("pause")); if (media_) state_ = platform::PlayState::Paused; }
  // The position returns to 0 even with nothing loaded.
  void stop() override { record(QStringLiteral("stop")); if (media_) state_ = platform::PlayState::Stopped; position_ = 0; }
  double currentPosition() const override { return position_; }
  void setCurrentPosition(double s) override { record(QStringLiteral("seek=%1").arg(s)); position_ = s; }
  int volume() const override { return volume_; }
  void setVolume(int v) override { record(QStringLiteral("volume=%1").arg(v)); volume_ = v; }
  int balance() const override { return balance_; }
  void setBalance(int b) override { record(QStringLiteral("balance=%1").arg(b)); balance_ = b; }
  std::optional<platform::MediaInfo> currentMedia() const override { return media_; }
  platform::PlayState playState() const override { return state_; }
  QString status() const override { return status_; }

  // Scripts what the engine reports.
  void setDuration(double seconds) {
    if (media_) media_->duration = seconds;
  }
  // Sets the state even with no media and logs nothing.
  void setPlayState(platform::PlayState s) { state_ = s; }

  QStringList calls;
  QString status_;
  // Also receives every call, and outlives the engine.
  std::shared_ptr<QStringList> journal;

 private:
  // calls belongs to this engine alone; the shared journal gathers the calls of every engine in
  // order.
  void record(const QString& call) {
    calls << call;
    if (journal) *journal << call;
  }
  QString url_;
  std::optional<platform::MediaInfo> media_;
  platform::PlayState state_ = platform::PlayState::Undefined;
  double position_ = 0;
  int volume_ = 50;
  int balance_ = 0;
};

}  // namespace bw::test
