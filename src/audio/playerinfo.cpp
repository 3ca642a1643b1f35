/*
 * Turns an MP3's ID3v1 tag or a WAV's format into text for the zoom window's information box and
 * the information-file window. installPlayerInfo() fills the AudioInfoHooks through that model's
 * load callback, so the model reaches InfoMp3 and InfoWav only through those hooks.
 */
#include "playerinfo.h"

#include "audio/mp3tag.h"
#include "audio/wavformat.h"
#include "model/audioinfohooks.h"
#include "model/player.h"
#include "platform/fileops.h"

#include <algorithm>

namespace bw {

namespace audio {

void installPlayerInfo(Program& program) {
  program.windows.setLoad<AudioInfoHooks>([&program](AudioInfoHooks& h) {
    h.InfoMp3 = [&program](const QString& file) { player::InfoMp3(program, file); };
    h.InfoWav = [&program](const QString& file) { player::InfoWav(program, file); };
  });
}

}  // namespace audio

namespace player {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString UnSpace(const QString& exp) {
  qsizetype n = exp.size();
  while (n > 0 && (exp[n - 1] == u' ' || exp[n - 1] == QChar(0))) --n;
  return exp.left(n);
}

void InfoMp3(Program& program, const QString& file) {
  window(program);
  bool tooShort = false;
  const audio::Mp3TagInfo t = audio::GetMp3TagInfo(file, &tooShort);
  using namespace playertext;
  // The warning shows only when a dialog port exists; the text is then built from the new record
  // anyway, whose fields trim to empty.
  if (tooShort && program.ports.dialogs) {
    program.ports.dialogs->messageBox(QString::fromUtf16(kErrorFichero), platform::MsgButtons::Ok,
                                      platform::MsgIcon::Critical, QString::fromUtf16(kErrorFicheroTitle));
  }
  const std::pair<const char16_t*, QString> lines[] = {{kAlbum, UnSpace(t.Album)},
                                                       {kArtista, UnSpace(t.Artist)},
                                                       {kComentarios, UnSpace(t.Comment)},
                                                       {kTitulo, UnSpace(t.Title)},
                                                       {kAnio, UnSpace(t.Year)}};
  QString text;
  qsizetype w = 0;
  for (int k = 0; k < 5; ++k) {
    const QString line = QString::fromUtf16(lines[k].first) + lines[k].second;
    text += line + QStringLiteral("   ") + kCrLf;
    // The year line is left out of the width; if the longest other line has 20 characters,
    // InfoAudioWidth becomes 120.
    if (k < 4) w = std::max(w, line.size());
  }
  ZoomModel& z = program.windows.get<ZoomModel>();
  z.InfoAudio.caption = text;
  z.InfoAudioWidth = int(w) * 6;
  InfoFileModel& i = infofile::window(program);
  i.TextInfo.caption = text;
  // Places the window at a fixed offset from form1's top-left corner, in the same twips as the
  // form's own place.
  i.window.moveTo(program.form1.leftTwips + 4600, program.form1.topTwips + 5600);
  i.TextInfo.visible = true;
  infofile::Form_DblClick(program);
}

void InfoWav(Program& program, const QString& file) {
  PlayerModel& p = window(program);
  if (!platform::normalFileExists(file)) return;
  const auto format = audio::readWavFormat(file);
  if (!format) return;
  using namespace playertext;
  QString msg = QString::fromUtf16(kTipoWav) + kCrLf + QString::fromUtf16(kCanales) + QString::number(format->channels) +
                kCrLf + QString::fromUtf16(kFrec) + QString::number(format->rate) + kCrLf +
                QString::fromUtf16(kBits) + QString::number(format->bits) + kCrLf;
  // A 24-bit file gets one more line after the four format lines.
  if (format->bits == 24) msg += QString::fromUtf16(kSinCodec);
  p.msg = msg;
  SAModel& s = sa::window(program);
  if (s.window.visible && format->bits == 32) s.window.visible = false;
  // The zoom box takes the text before the busy lines below are appended, so it does not show
  // them.
  program.windows.get<ZoomModel>().InfoAudio.caption = msg;
  PlayerModel& q = window(program);
  // These lines are appended only while the player window is visible.
  if (q.window.visible) q.msg += kCrLf + QString::fromUtf16(kContadorNoSeMueve) + kCrLf + QString::fromUtf16(kOcupado);
  InfoFileModel& i = infofile::window(program);
  i.TextInfo.caption = window(program).msg;
  i.TextInfo.visible = true;
  i.window.moveTo(program.form1.leftTwips + 2600, program.form1.topTwips + 7600);
}

}  // namespace player

}  // namespace bw
