/*
 * Implements the procedures of the player, media and information windows against the shared
 * `Program` state. The one media engine lives on the media window's model: `mediaEngine` reaches
 * it and loads that window when needed, and falls back to an engine that plays nothing. Transport
 * commands go through `Control_Click`, which drives the engine and then updates the indicators of
 * every window through `showPlaying`, `showPaused` and `showStopped`. `FollowEngine`, called on
 * the clock's ticks, brings those indicators back into line when the engine changes state on its
 * own. `Vol` sends one volume value to the engine and to every volume display.
 * `installAudioWindows` must run before these windows are first loaded, so that loading them runs
 * their `Form_Load` and fills the preview and playlist hooks.
 */
#include "player.h"

#include "audioinfohooks.h"
#include "form1layout.h"
#include "listextent.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "previewhooks.h"
#include "satellites.h"
#include "searchhooks.h"
#include "platform/pathhelpers.h"

#include <cmath>
#include <limits>

namespace bw {

namespace {

// An engine for a program that has none: it keeps what it is told and plays nothing.
class SilentEngine final : public platform::MediaEngine {
 public:
  void setURL(const QString& url) override { url_ = url; }
  QString URL() const override { return url_; }
  void close() override { url_.clear(); }
  void play() override {}
  void pause() override {}
  void stop() override {}
  double currentPosition() const override { return 0; }
  void setCurrentPosition(double) override {}
  int volume() const override { return volume_; }
  void setVolume(int v) override { volume_ = v; }
  int balance() const override { return balance_; }
  void setBalance(int b) override { balance_ = b; }
  std::optional<platform::MediaInfo> currentMedia() const override { return std::nullopt; }
  platform::PlayState playState() const override { return platform::PlayState::Undefined; }
  QString status() const override { return {}; }

 private:
  QString url_;
  // Returned until `setVolume` is called. `sa::Form_Load` sets it at once to `program.volume`.
  int volume_ = 50;
  int balance_ = 0;
};

// Nearest whole number, a half going to the even one.
double roundEven(double v) { return std::nearbyint(v); }

// A whole number of seconds that fits 16 bits; nullopt when it does not.
std::optional<qint16> seconds16(double v) {
  // NaN and infinite durations or positions give nullopt, so callers end the tick instead of
  // converting an undefined value.
  if (!std::isfinite(v)) return std::nullopt;
  const double r = roundEven(v);
  // Range check after rounding: 32767.4 gives 32767, while 32767.6 rounds to 32768 and gives
  // nullopt, so media longer than 32767 seconds never set the clock.
  if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return std::nullopt;
  return qint16(r);
}

int toInt(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamps before converting because a double outside the int range has no defined conversion:
  // 1e12 gives INT_MAX, and NaN gives 0 through the check above.
  return int(std::clamp(roundEven(v), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The file type taken from the URL's last three characters: "Song.MP3" gives "mp3". A string
// shorter than three characters is returned whole.
QString last3Lower(const QString& s) { return s.right(3).toLower(); }

const QString kCrLf = QStringLiteral("\r\n");

// The font the marquee text's width is measured in when deciding when it has scrolled out of
// sight.
platform::FontSpec displayFont() { return {QStringLiteral("MS Sans Serif"), 8, true}; }

// The keys shared by the player and the media window.
void transportKeys(Program& program, int keyCode, platform::PlayState state) {
  using platform::PlayState;
  // Space plays from the stopped, paused or ready states and pauses while playing. In any other
  // state, such as Undefined, it does nothing.
  if (keyCode == kKeySpace) {
    if (state == PlayState::Stopped || state == PlayState::Paused || state == PlayState::Ready) {
      player::Control_Click(program, kPlay);
      return;
    }
    if (state == PlayState::Playing) {
      player::Control_Click(program, kPause);
      return;
    }
  }
  if (keyCode == kKeyEnd) player::Control_Click(program, kStop);
  if (keyCode == kKeyAdd || keyCode == kKeySubtract) {
    PlayerModel& p = player::window(program);
    // Steps the slider by one, then passes `Vol` the value the slider now holds rather than the
    // requested one.
    p.SliderVol.setValue(p.SliderVol.value + (keyCode == kKeyAdd ? 1 : -1));
    player::Vol(program, player::window(program).SliderVol.value);
  }
  // The pump port runs after every key when it is set, whether or not the key did anything.
  if (program.ports.pump) program.ports.pump->pump();
}

void showOnly(std::array<Image, 3>& images, int shown) {
  // Exactly one image is visible when `shown` is 0 to 2. Any other index hides all three.
  for (int i = 0; i < 3; ++i) images[i].visible = i == shown;
}

// The clock of the player, the media window and the playlist at `seconds`.
void showClock(Program& program, PlayerModel& p, int seconds) {
  const QString text = player::clockText(seconds);
  p.LabelTime.caption = text;
  p.SliderTime.setValue(seconds);
  // `peek` never creates a window. The media window's label changes only while it shows, but the
  // playlist's slider follows whenever the playlist exists.
  if (SAModel* s = program.windows.peek<SAModel>(); s && s->window.visible) s->LabelTime.caption = text;
  if (ZoomModel* z = program.windows.peek<ZoomModel>()) z->SliderTime.setValue(seconds);
}

// The transport's pictures in every window that shows them: the player's
// play and pause buttons, the indicators of the main window and of the
// to-delete window, the playlist's play and pause. The to-delete window and
// the playlist follow only while they show.
enum class Transport { Playing, Paused, Stopped };

void showTransport(Program& program, PlayerModel& p, Transport t) {
  const bool playing = t == Transport::Playing;
  // Only the play and pause buttons swap. The stop button's visibility is never touched here.
  p.Control_[1].visible = playing;
  p.Control_[0].visible = !playing;
  // While playing the main window shows the pause bars and the to-delete
  // window the play triangle; while paused, the other way round.
  showOnly(program.form1.ImagePlayPauSt, playing ? 1 : t == Transport::Paused ? 0 : 2);
  // Both windows are looked at with `peek`, so an absent or hidden window keeps its old pictures
  // until it is next updated while visible.
  if (ParaBorrarModel* b = program.windows.peek<ParaBorrarModel>(); b && b->window.visible)
    showOnly(b->ImagePlayPauSt, playing ? 0 : t == Transport::Paused ? 1 : 2);
  if (ZoomModel* z = program.windows.peek<ZoomModel>(); z && z->window.visible) {
    // The playlist shows its pause button while playing and its play button when paused or
    // stopped.
    z->Pause.visible = playing;
    z->Play.visible = !playing;
  }
}

// Every indicator as after a play command.
void showPlaying(Program& program, PlayerModel& p) {
  p.TimerTime.enabled = true;
  p.TimerDisplay.enabled = true;
  // Starts the marquee again from its left position of 100 twips.
  p.LabelDisplayLeft = 100;
  showTransport(program, p, Transport::Playing);
}

// Every indicator as after a pause: the clock stops, the title keeps moving.
void showPaused(Program& program, PlayerModel& p) {
  p.TimerTime.enabled = false;
  // `TimerDisplay` stays enabled, which keeps the title scrolling during the pause.
  showTransport(program, p, Transport::Paused);
}

// Every indicator as after a stop, the file (if any) back at its start.
void showStopped(Program& program, PlayerModel& p) {
  p.TimerTime.enabled = false;
  p.TimerDisplay.enabled = false;
  p.LabelDisplayLeft = 100;
  showTransport(program, p, Transport::Stopped);
  // Also puts the player's and the playlist's time sliders back to 0.
  showClock(program, p, 0);
}

void placeAt(WindowState& w, const WindowState& anchor, int dx, int dy) {
  // The offsets are in twips from the anchor's top-left corner: `kSaDockTopTwips` of -5100 puts
  // the media window 5100 twips above the player.
  w.moveTo(anchor.leftTwips + dx, anchor.topTwips + dy);
}

}  // namespace

void installAudioWindows(Program& program) {
  // Each callback runs when `program.windows` first creates that model. The lambdas capture
  // `program` by reference, so the `Program` must outlive the window registry.
  program.windows.setLoad<PlayerModel>([&program](PlayerModel& p) { player::Form_Load(program, p); });
  program.windows.setLoad<SAModel>([&program](SAModel& s) { sa::Form_Load(program, s); });
  program.windows.setLoad<InfoFileModel>([&program](InfoFileModel& i) { infofile::Form_Load(program, i); });

  // What the analysis and the searches do to the audio windows.
  program.windows.setLoad<PreviewHooks>([&program](PreviewHooks& h) {
    // These hooks go through `mediaEngine`, which loads the media window if it is absent.
    h.stop = [&program] { mediaEngine(program).stop(); };
    h.clearURL = [&program] { mediaEngine(program).setURL(QString()); };
    h.hideInfoFile = [&program] { infofile::window(program).window.visible = false; };
    h.unloadPlayer = [&program] { program.windows.unload<PlayerModel>(); };
    // Goes through `sa::Close_Click` rather than a plain unload, so the engine is closed and the
    // transport shows the stop.
    h.unloadSA = [&program] { sa::Close_Click(program); };
    h.unloadInfoFile = [&program] { program.windows.unload<InfoFileModel>(); };
    h.zoomShowsProjects = [&program] {
      const ListasZoomModel& z = program.windows.get<ListasZoomModel>();
      // A `Tag` of "3" marks the zoom list as showing projects. `showZoomProjects` sets it.
      return z.window.visible && z.Tag == QStringLiteral("3");
    };
    h.showZoomProjects = [&program](const QString& caption, const QString& up, const QString& down,
                                    const QStringList& lines) {
      ListasZoomModel& z = program.windows.get<ListasZoomModel>();
      z.caption = caption;
      z.LabelUp.caption = up;
      z.LabelDwn.caption = down;
      z.ListZoom.setItems(lines);
      z.Tag = QStringLiteral("3");
      z.window.visible = true;
    };
  });
  program.windows.setLoad<PlaylistHooks>([&program](PlaylistHooks& h) {
    h.selectedRow = [&program] { return program.windows.get<ZoomModel>().ListFilesZoom.listIndex; };
    h.setRow = [&program](int row, const QString& path) {
      ListBox& list = program.windows.get<ZoomModel>().ListFilesZoom;
      // A row outside the list is ignored instead of growing the list.
      if (row >= 0 && row < list.count()) list.setItem(row, path);
    };
    h.showCopies = [&program](const QStringList& paths) {
      ZoomModel& z = program.windows.get<ZoomModel>();
      z.ListFilesZoom.clear();
      // The caption counts `paths.size()`, including any empty paths that are still added below.
      z.Files.caption = QString::fromUtf16(zoomtext::kHay) + QString::number(paths.size()) +
                        QString::fromUtf16(zoomtext::kArchivosDuplicados);
      z.Files.visible = true;
      z.window.visible = true;
      for (const QString& p : paths) z.ListFilesZoom.addItem(p);
    };
  });
}

platform::MediaEngine& mediaEngine(Program& program) {
  SAModel& s = sa::window(program);
  // `sa::window` loads the media window, whose `Form_Load` normally installs the engine. The
  // fallback here still applies if the window was made without that load, so the returned
  // reference is never null.
  if (!s.WindowsMediaPlayer) s.WindowsMediaPlayer = std::make_unique<SilentEngine>();
  return *s.WindowsMediaPlayer;
}

// ---------------------------------------------------------------- player

namespace player {

PlayerModel& window(Program& program) { return program.windows.get<PlayerModel>(); }

void Form_Load(Program& program, PlayerModel& p) {
  p.TimerTime.enabled = false;
  p.Control_[0].visible = true;
  // The slider is set before `Vol` so the player, playlist, main window and volume bars all start
  // at 40, which shows as "-50 dB".
  p.SliderVol.setValue(40);
  Vol(program, p.SliderVol.value);
  p.TimerDisplay.enabled = false;
  // The default offset from the main window that `Form_DblClick` docks the player to.
  p.PosX = 1700;
  p.PosY = 1800;
  p.window.topmost = true;
  p.window.moveTo(p.PosX, p.PosY);
}

void Form_DblClick(Program& program) {
  Form1Model& m = program.form1;
  if (m.windowMinimized) m.windowMinimized = false;
  PlayerModel& p = window(program);
  // Docks the player at the main window's position plus `PosX`/`PosY`, then puts the media window
  // above it and the information window 3280 twips right and 2100 twips below.
  if (p.window.visible) p.window.moveTo(m.leftTwips + p.PosX, m.topTwips + p.PosY);
  SAModel& s = sa::window(program);
  if (s.window.visible) placeAt(s.window, window(program).window, kSaDockLeftTwips, kSaDockTopTwips);
  InfoFileModel& i = infofile::window(program);
  if (i.window.visible) {
    placeAt(i.window, window(program).window, 3280, 2100);
    i.window.bringToFront();
  }
}

void Form_Dragged(Program& program) {
  SAModel& s = sa::window(program);
  if (s.window.minimized) s.window.minimized = false;
  if (s.window.visible) {
    placeAt(s.window, window(program).window, kSaDockLeftTwips, kSaDockTopTwips);
    s.window.bringToFront();
  }
  ZoomModel& z = program.windows.get<ZoomModel>();
  if (z.window.visible) z.window.bringToFront();
  InfoFileModel& i = infofile::window(program);
  if (i.window.visible) {
    placeAt(i.window, window(program).window, 3280, 2100);
    i.window.bringToFront();
  }
  PlayerModel& p = window(program);
  // Resets the offsets to the defaults, so the next double-click docks the player at the default
  // place rather than where it was dragged.
  p.PosX = 1700;
  p.PosY = 1800;
  p.window.bringToFront();
}

void Form_KeyDown(Program& program, int keyCode, int /*shift*/) {
  transportKeys(program, keyCode, mediaEngine(program).playState());
}

void Control_Click(Program& program, int Index) {
  PlayerModel& p = window(program);
  platform::MediaEngine& e = mediaEngine(program);
  // With nothing loaded, no index changes the engine or any indicator.
  if (e.URL().isEmpty()) return;
  // The player's own play and pause load the to-delete window and the
  // playlist where they are not loaded, as they set their indicators.
  if (Index == kPlay || Index == kPause) {
    program.windows.get<ParaBorrarModel>();
    program.windows.get<ZoomModel>();
  }
  switch (Index) {
    case kPlay:
      e.play();
      showPlaying(program, p);
      break;
    case kPause:
      e.pause();
      showPaused(program, p);
      break;
    case kStop:
      e.stop();
      showStopped(program, p);  // the clock back at the start too
      break;
    default:
      break;
  }
}

// Shows the slider's 0 to 90 as decibels below full: 0 gives "-90 dB", 40 gives "-50 dB", 90 gives
// "0 dB".
QString volumeText(qint32 value) { return QString::number(value - 90) + QString::fromUtf16(playertext::kDbSuffix); }

void Vol(Program& program, qint32 Value) {
  PlayerModel& p = window(program);
  // Kept on the program so that a media window created again after an unload restores this volume
  // in `sa::Form_Load`.
  program.volume = Value;
  mediaEngine(program).setVolume(Value);
  const QString text = volumeText(Value);
  p.LabelVol.caption = text;
  // `get` loads the playlist, media and to-delete windows if they are absent, so every later
  // display already shows this value.
  program.windows.get<ZoomModel>().SliderVol.setValue(Value);
  sa::window(program).VuSA(Value);
  program.windows.get<ParaBorrarModel>().VuMe(Value);
  VuMe(program, Value);
  program.form1.LabelVol.caption = text;
}

// `Value` is in seconds, because `TimerTime_Timer` sets the slider's maximum to the media's
// duration in seconds.
void SliderTime_Change(Program& program, int Value) { mediaEngine(program).setCurrentPosition(Value); }

void SliderTime_MouseDown(Program& program, int /*button*/, int /*shift*/, double x, double /*y*/) {
  platform::MediaEngine& e = mediaEngine(program);
  // Seeks only after playback has moved past 0 with a URL loaded. Without media information the
  // click does nothing. A duration of 200 s and an `x` of 50 give 50 s.
  if (e.currentPosition() > 0 && !e.URL().isEmpty()) {
    const auto media = e.currentMedia();
    if (media) e.setCurrentPosition(media->duration / 200 * x);
  }
}

void SliderVol_Change(Program& program, int Value) { Vol(program, Value); }

QString clockText(int s) {
  // Minutes are never capped at 59 or wrapped into hours: 7525 seconds gives "125:25".
  if (s < 60) return QStringLiteral("00:") + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void TimerTime_Timer(Program& program) {
  window(program);
  platform::MediaEngine& e = mediaEngine(program);
  const int position = toInt(e.currentPosition());
  // The sliders move before any check, so they follow the position even when the media information
  // or its duration is missing.
  window(program).SliderTime.setValue(position);
  program.windows.get<ZoomModel>().SliderTime.setValue(position);
  const auto media = e.currentMedia();
  if (!media) return;  // nothing loaded: the tick ends
  const auto m = seconds16(media->duration);
  if (!m) return;  // beyond the clock's 16-bit seconds: the tick ends
  SongTime(program);
  // A zero duration leaves the old maximum, which is 100 when the model is built.
  if (*m != 0) {
    window(program).SliderTime.max = *m;
    program.windows.get<ZoomModel>().SliderTime.max = *m;
  }
  // The position is converted separately from the duration, so a position beyond 16 bits leaves
  // both clock labels as they were.
  const auto s = seconds16(e.currentPosition());
  if (!s) return;
  const QString text = clockText(*s);
  SAModel& sam = sa::window(program);
  if (sam.window.visible) sam.LabelTime.caption = text;
  window(program).LabelTime.caption = text;
}

void FollowEngine(Program& program) {
  // Only looks with `peek`: without a loaded player nothing happens and no window is created.
  PlayerModel* p = program.windows.peek<PlayerModel>();
  if (!p) return;
  // The engine lives in the media window; closing that window ends it.
  SAModel* s = program.windows.peek<SAModel>();
  platform::MediaEngine* e = s ? s->WindowsMediaPlayer.get() : nullptr;
  const QString url = e ? e->URL() : QString();
  // A changed URL, including the media window being closed, resets every clock to 00:00 once.
  if (url != p->clockURL) {
    p->clockURL = url;
    showClock(program, *p, 0);
  }
  const platform::PlayState state = e ? e->playState() : platform::PlayState::Undefined;
  if (!p->TimerTime.enabled) {
    // A file that plays without the transport having started it (a list
    // click loads and plays it at once): the transport shows it playing.
    if (state == platform::PlayState::Playing) showPlaying(program, *p);
    return;
  }
  if (state == platform::PlayState::Playing || state == platform::PlayState::Paused) return;
  // Stopping the engine puts the file back at its start. `showStopped` disables `TimerTime`, so
  // later ticks take the branch above until something plays again.
  if (e && !url.isEmpty()) e->stop();  // an ended file plays again from its start
  showStopped(program, *p);
}

void SongTime(Program& program) {
  PlayerModel& p = window(program);
  // Runs only while the clock runs.
  if (!p.TimerTime.enabled) return;
  const platform::MediaEngine& e = mediaEngine(program);
  const QString type = last3Lower(e.URL());
  if (!p.mp3Baud.visible && type == QStringLiteral("mp3")) {
    const QString status = e.status();
    if (status.startsWith(QStringLiteral("Play")) || status.startsWith(QStringLiteral("Repr"))) {
      // Three characters starting two after the first ":" (counted from 1;
      // without a ":" from the second character).
      const qsizetype colon = status.indexOf(u':') + 1;
      const QString rate = status.mid(colon + 1, 3);
      p.mp3Baud.caption = QStringLiteral(" ") + rate + QString::fromUtf16(playertext::kKbaud);
      p.mp3Baud.visible = true;
    }
  }
  // The rate is read only while the label is hidden. A second mp3 loaded straight after another
  // keeps the first one's rate until a non-mp3 hides the label.
  if (p.mp3Baud.visible && type != QStringLiteral("mp3")) p.mp3Baud.visible = false;
}

QString displayText(Program& program) {
  const auto media = mediaEngine(program).currentMedia();
  using namespace playertext;
  // Without media information, the name and duration are empty but the frame markers still show.
  return QString::fromUtf16(kMarqueeOpen) + (media ? media->name : QString()) + QString::fromUtf16(kMarqueeSep) +
         (media ? media->durationString : QString()) + QString::fromUtf16(kMarqueeClose);
}

void TimerDisplay_Timer(Program& program) {
  PlayerModel& p = window(program);
  const platform::MediaEngine& e = mediaEngine(program);
  const QString url = e.URL();
  if (url.isEmpty()) return;
  const auto media = e.currentMedia();
  using namespace playertext;
  // Rebuilt on every tick so a name or duration the engine reports later appears without
  // reloading. This text includes the type taken from the URL, which `displayText` does not.
  p.LabelDisplay.caption = QString::fromUtf16(kMarqueeOpen) + (media ? media->name : QString()) + QStringLiteral(".") +
                           last3Lower(url) + QString::fromUtf16(kMarqueeSep) +
                           (media ? media->durationString : QString()) + QString::fromUtf16(kMarqueeClose);
  p.LabelDisplayLeft -= 10;
  int width = 0;
  if (program.ports.metrics) width = std::max(0, program.ports.metrics->textWidth(p.LabelDisplay.caption, displayFont()));
  // Restarts at 100 once the right end is 20 twips past the left edge. Without a metrics port the
  // width is 0, so starting from 100 it wraps on the 13th tick, at -30.
  if (p.LabelDisplayLeft + width * kTwipsPerPixel + 20 < 0) p.LabelDisplayLeft = 100;
}

void Info_Click(Program& program) {
  window(program);
  InfoFileModel& i = infofile::window(program);
  // The button toggles: a visible information window is hidden and nothing is read.
  if (i.window.visible) {
    i.window.visible = false;
    return;
  }
  const auto media = mediaEngine(program).currentMedia();
  using namespace playertext;
  if (!media) {
    infofile::window(program).TextInfo.caption = QString::fromUtf16(kNadaAReproducir);
    infofile::window(program).window.visible = true;
    infofile::Form_DblClick(program);
    return;
  }
  const QString f = media->sourceURL;
  if (!platform::normalFileExists(f)) {
    // A line of 50 dashes frames the message above and below.
    const QString dashes(50, u'-');
    infofile::window(program).TextInfo.caption = QString::fromUtf16(kInfoDeEsteArchivo) + kCrLf + dashes + kCrLf +
                                                 QString::fromUtf16(kNoExisteEnRuta) + kCrLf + dashes + kCrLf + f;
    infofile::window(program).window.visible = true;
    infofile::Form_DblClick(program);
    return;
  }
  // The file loaded in the player, whatever the main window last looked for.
  InfoAudioOf(program, platform::Obtener_Extension(f).toLower(), f);
}

void Open_Click(Program& program) {
  // The engine is closed and both windows are hidden before the dialog, so a cancelled dialog
  // leaves an empty playlist and a hidden player.
  mediaEngine(program).close();
  program.windows.get<ZoomModel>().window.visible = false;
  window(program).window.visible = false;

  std::optional<QStringList> chosen;
  if (program.ports.dialogs) {
    platform::FileDialogRequest request;
    request.filter = QString::fromUtf16(playertext::kOpenFilter);
    chosen = program.ports.dialogs->openFiles(request);
  }
  ZoomModel& z = program.windows.get<ZoomModel>();
  z.ListFilesZoom.clear();
  if (!chosen || chosen->isEmpty()) return;

  int count = 0;
  QString first;
  QStringList outside;
  for (const QString& host : *chosen) {
    if (host.isEmpty()) continue;
    // Paths that no program drive maps are collected and reported together after the loop, not
    // loaded.
    const auto path = platform::DriveMap::instance().toWindows(host);
    if (!path) {
      outside << host;
      continue;
    }
    z.ListFilesZoom.addItem(*path);
    ++count;
    if (first.isEmpty()) first = *path;
  }
  if (program.ports.metrics) SetListHScroll(z.ListFilesZoom, *program.ports.metrics);
  using namespace playertext;
  z.Files.caption = QString::fromUtf16(kCargados) + QString::number(count) + QString::fromUtf16(kArchivosDeAudio);
  z.Files.visible = true;
  window(program).mp3Baud.visible = false;
  if (!outside.isEmpty() && program.ports.dialogs) {
    program.ports.dialogs->messageBox(QString::fromUtf16(kFueraDeUnidad) + kCrLf + outside.join(kCrLf),
                                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      QString::fromUtf16(kCaption));
  }
  if (first.isEmpty()) return;

  window(program).window.visible = true;
  mediaEngine(program).setURL(first);
  program.form1.ImagePlayPauSt[0].visible = true;
  window(program).LabelDisplay.caption = displayText(program);
  window(program).Control_[0].visible = true;
  // Every successful open resets the volume to 40, whatever it was before.
  window(program).SliderVol.setValue(40);
  Vol(program, 40);
  // Loaded but stopped: `TimerTime` stays off until a play command or `FollowEngine` starts it.
  // Only the marquee timer is started here.
  mediaEngine(program).stop();
  showClock(program, window(program), 0);
  SAModel& s = sa::window(program);
  if (s.window.visible) {
    placeAt(s.window, window(program).window, kSaDockLeftTwips, kSaDockTopTwips);
    s.window.bringToFront();
  }
  window(program).TimerDisplay.enabled = true;
}

void PL_Click(Program& program) {
  window(program);
  ZoomModel& z = program.windows.get<ZoomModel>();
  // A minimized playlist is restored and shown. Otherwise the button toggles its visibility.
  if (z.window.minimized) {
    z.window.minimized = false;
    z.window.visible = true;
  } else {
    z.window.visible = !z.window.visible;
  }
  if (program.windows.get<ZoomModel>().window.visible) {
    // Pushes the current volume again so the newly shown playlist's slider matches the player's.
    Vol(program, window(program).SliderVol.value);
    window(program).window.bringToFront();
  }
}

void SAtoggle1_Click(Program& program) {
  window(program);
  SAModel& s = sa::window(program);
  if (s.window.minimized) s.window.minimized = false;
  // A minimized media window is restored first, then toggled, so the click can hide it at once.
  s.window.visible = !s.window.visible;
  if (!s.window.visible) return;
  Vol(program, window(program).SliderVol.value);
  placeAt(sa::window(program).window, window(program).window, kSaDockLeftTwips, kSaDockTopTwips);
  window(program).window.bringToFront();
}

void cmdMinimizar_Click(Program& program) { window(program).window.minimized = true; }

void Close_Click(Program& program) { program.windows.unload<PlayerModel>(); }

}  // namespace player

// ---------------------------------------------------------------- media window

namespace sa {

SAModel& window(Program& program) { return program.windows.get<SAModel>(); }

void Form_Load(Program& program, SAModel& s) {
  s.window.topmost = true;
  // A zero height with its top at the bottom shows an empty volume bar.
  s.ShapeVolHeight = 0;
  s.ShapeVolTop = kSAShapeVolBottom;
  // The port's factory may return null, and the fallback below covers that.
  if (program.ports.mediaEngine) s.WindowsMediaPlayer = program.ports.mediaEngine();
  if (!s.WindowsMediaPlayer) s.WindowsMediaPlayer = std::make_unique<SilentEngine>();
  // A media window made again after an unload plays at the volume the
  // displays show.
  s.WindowsMediaPlayer->setVolume(program.volume);
}

void Form_DblClick(Program& program) {
  PlayerModel& p = player::window(program);
  if (p.window.visible) placeAt(window(program).window, p.window, player::kSaDockLeftTwips, player::kSaDockTopTwips);
  // Docks above a visible player and always centres the balance.
  mediaEngine(program).setBalance(0);
}

void Form_KeyDown(Program& program, int keyCode, int /*shift*/) {
  const platform::PlayState state = mediaEngine(program).playState();
  // Stores the play state as its integer value.
  window(program).State = qint32(state);
  transportKeys(program, keyCode, state);
}

void cmdMinimizar_Click(Program& program) { window(program).window.minimized = true; }

void Close_Click(Program& program) {
  if (SAModel* s = program.windows.peek<SAModel>()) {
    // Closes the engine before the unload destroys the model holding it. `peek` avoids creating
    // the window just to close it.
    if (s->WindowsMediaPlayer) s->WindowsMediaPlayer->close();
  }
  program.windows.unload<SAModel>();
  // Nothing plays any more, whatever the transport showed.
  if (PlayerModel* p = program.windows.peek<PlayerModel>()) showStopped(program, *p);
}

}  // namespace sa

// ---------------------------------------------------------------- information window

namespace infofile {

InfoFileModel& window(Program& program) { return program.windows.get<InfoFileModel>(); }

void Form_Load(Program& /*program*/, InfoFileModel& i) { i.window.topmost = true; }

void Form_DblClick(Program& program) {
  PlayerModel& p = player::window(program);
  if (p.window.visible) placeAt(window(program).window, p.window, 3280, 2100);
}

void cmdSalir_Click(Program& program) { program.windows.unload<InfoFileModel>(); }

}  // namespace infofile

// ---------------------------------------------------------------- main window

void VuMe(Program& program, int valor) {
  // Height is `valor` × 2.3, rounded: 40 gives 92 and 90 gives 207. The bar keeps its x and width
  // and grows upward from `kShapeVolBottom`.
  const int height = toInt(valor * 2.3);
  const QRect bar = form1layout::kShapeVol;
  program.form1.ShapeVol.geometry = QRect(bar.x(), form1layout::kShapeVolBottom - height, bar.width(), height);
}

void InfoAudio(Program& program, const QString& t) { InfoAudioOf(program, t, program.form1.Buscado); }

void InfoAudioOf(Program& program, const QString& t, const QString& file) {
  // Only exactly "wav" or "mp3" go on. Any other type, including upper case, returns with nothing
  // changed.
  const bool wav = t == QStringLiteral("wav");
  if (!wav && t != QStringLiteral("mp3")) return;
  const AudioInfoHooks& hooks = program.windows.get<AudioInfoHooks>();
  // An empty hook is skipped, but the information windows below are still shown.
  if (const auto& info = wav ? hooks.InfoWav : hooks.InfoMp3) info(file);
  // The information window is docked and shown only while the player shows. The main window's
  // `AudioInfo` is shown in either case.
  if (player::window(program).window.visible) {
    infofile::Form_DblClick(program);
    infofile::window(program).window.visible = true;
  }
  program.form1.AudioInfo.visible = true;
}

}  // namespace bw
