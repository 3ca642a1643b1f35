/*
 * Filters dropped URLs down to the Windows paths of existing audio files and applies a drop to the
 * playlist's ListBox. dropOnPlaylist() chains the helpers in a fixed order: clear a project
 * listing, append the paths, add a separator, drop repeats, recount. Lines are compared as exact
 * strings throughout, so the same path written in different case stays twice.
 */
#include "playlistdrop.h"

#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QSet>

namespace bw::audio {

bool isDroppableAudioName(const QString& name) {
  static const QStringList kAccepted{QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".aif"),
                                     QStringLiteral(".wma"), QStringLiteral(".m4a")};
  // Only the last four characters count, so song.MP3 is taken and a.aiff is not.
  return kAccepted.contains(name.right(4).toLower());
}

QStringList droppedAudioPaths(const QList<QUrl>& urls, const platform::DriveMap& map) {
  QStringList paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString host = url.toLocalFile();
    if (host.isEmpty() || !platform::normalFileExistsHost(host)) continue;
    const std::optional<QString> windows = map.toWindows(host);
    if (!windows) continue;
    if (!isDroppableAudioName(*windows)) continue;
    paths << *windows;
  }
  return paths;
}

void LimpiarSiProyectos(ListBox& list) {
  for (const QString& line : list.items()) {
    if (line.contains(u'>')) {
      list.clear();
      return;
    }
  }
}

namespace {
// Which lines stay: the first of every run of equal lines.
QList<bool> firstOccurrences(const QStringList& lines) {
  QList<bool> keep(lines.size(), false);
  QSet<QString> seen;
  seen.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Equal lines anywhere in the list count, not only neighbours: for a, b, a only the first a is
    // kept.
    if (seen.contains(lines[i])) continue;
    seen.insert(lines[i]);
    keep[i] = true;
  }
  return keep;
}
}  // namespace

QStringList withoutRepeats(const QStringList& lines) {
  const QList<bool> keep = firstOccurrences(lines);
  QStringList kept;
  kept.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (keep[i]) kept << lines[i];
  return kept;
}

void QuitarDuplicados(ListBox& list) {
  const QStringList& lines = list.items();
  const QList<bool> keep = firstOccurrences(lines);
  // When nothing is repeated, the list and its selection stay untouched.
  if (!keep.contains(false)) return;
  // The selection follows its line; a removed selected line leaves none.
  const int selected = list.listIndex;
  int newSelected = -1;
  QStringList kept;
  kept.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!keep[i]) continue;
    if (i == selected) newSelected = int(kept.size());
    kept << lines[i];
  }
  list.setItems(std::move(kept));
  list.listIndex = newSelected;
}

PlaylistCounts countPlaylist(const QStringList& lines) {
  PlaylistCounts c;
  for (const QString& line : lines) {
    // A project line holding "->" also holds '>', so it counts as a project and never as audio.
    if (!line.contains(u'>') && !line.contains(playlisttext::kSeparatorMark)) ++c.audio;
    if (line.contains(u"->")) ++c.projects;
  }
  return c;
}

void ContarFiles(const ListBox& list, Control& Files, Control& LabelNvip) {
  const PlaylistCounts c = countPlaylist(list.items());
  if (c.audio > 0) {
    Files.caption = QString::number(c.audio).append(playlisttext::kArchivosDeAudio);
    Files.visible = true;
  }
  if (c.projects > 0) {
    LabelNvip.caption = QString::number(c.projects).append(playlisttext::kProyectosVips);
    LabelNvip.visible = true;
  }
}

void dropOnPlaylist(ListBox& list, Control& Files, Control& LabelNvip, const QStringList& paths) {
  LimpiarSiProyectos(list);
  for (const QString& p : paths) list.addItem(p);
  // Every separator is the same line, so the repeat removal that follows keeps only the first one
  // in the list.
  if (list.count() > 0) list.addItem(playlisttext::kSeparator.toString());
  QuitarDuplicados(list);
  ContarFiles(list, Files, LabelNvip);
}

}  // namespace bw::audio
