#pragma once
// A media engine that records what it was asked and plays nothing.
#include "audio/mediaengine.h"

#include <QStringList>

namespace bw::test {

class RecordingMediaEngine final : public audio::MediaEngine {
 public:
  void setURL(const QString& url) override {
    calls << QStringLiteral("URL=") + url;
    url_ = url;
    if (url.isEmpty()) {
      media_.reset();
      state_ = audio::PlayState::Undefined;
    } else {
      media_ = audio::MediaInfo{url.section(u'\\', -1), QStringLiteral("00:10"), 10.0, url};
      state_ = audio::PlayState::Playing;
    }
    position_ = 0;
  }
  QString URL() const override { return url_; }
  void close() override { calls << QStringLiteral("close"); media_.reset(); url_.clear(); state_ = audio::PlayState::Undefined; }
  void play() override { calls << QStringLiteral("play"); if (media_) state_ = audio::PlayState::Playing; }
  void pause() override { calls << QStringLiteral("pause"); if (media_) state_ = audio::PlayState::Paused; }
  void stop() override { calls << QStringLiteral("stop"); if (media_) state_ = audio::PlayState::Stopped; position_ = 0; }
  double currentPosition() const override { return position_; }
  void setCurrentPosition(double s) override { calls << QStringLiteral("seek=%1").arg(s); position_ = s; }
  int volume() const override { return volume_; }
  void setVolume(int v) override { calls << QStringLiteral("volume=%1").arg(v); volume_ = v; }
  int balance() const override { return balance_; }
  void setBalance(int b) override { calls << QStringLiteral("balance=%1").arg(b); balance_ = b; }
  std::optional<audio::MediaInfo> currentMedia() const override { return media_; }
  audio::PlayState playState() const override { return state_; }
  QString status() const override { return status_; }

  QStringList calls;
  QString status_;

 private:
  QString url_;
  std::optional<audio::MediaInfo> media_;
  audio::PlayState state_ = audio::PlayState::Undefined;
  double position_ = 0;
  int volume_ = 50;
  int balance_ = 0;
};

}  // namespace bw::test
