#pragma once
// The media engine port: the one engine every window of the program previews
// audio through. Setting a URL starts playback at once; an empty URL ends it
// and releases the file. The Qt Multimedia implementation lives with the audio
// code, and the program hands it to the model through `Ports`.
#include <QString>
#include <optional>

namespace bw::platform {

enum class PlayState : qint32 { Undefined = 0, Stopped = 1, Paused = 2, Playing = 3, Ready = 10 };

struct MediaInfo {
  QString name;            // title shown by the player
  QString durationString;  // "mm:ss"
  double duration = 0;     // seconds
  QString sourceURL;       // path of the loaded file
};

class MediaEngine {
 public:
  virtual ~MediaEngine() = default;

  // A full Windows path of an audio file, or empty to stop and release.
  virtual void setURL(const QString& url) = 0;
  virtual QString URL() const = 0;
  virtual void close() = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;  // the file stays loaded
  virtual double currentPosition() const = 0;
  virtual void setCurrentPosition(double seconds) = 0;

  virtual int volume() const = 0;  // 0 to 90
  virtual void setVolume(int volume) = 0;
  virtual int balance() const = 0;
  virtual void setBalance(int balance) = 0;

  // Nothing loaded: nullopt.
  virtual std::optional<MediaInfo> currentMedia() const = 0;
  virtual PlayState playState() const = 0;
  // Status text; while an MP3 plays it carries the bit rate after its first ":".
  virtual QString status() const = 0;
};

}  // namespace bw::platform
