#pragma once
// Audio files dropped on the playlist from the file manager, and the
// playlist's housekeeping: emptying a playlist that came from a project
// listing, removing repeated lines and counting files and projects.
#include "model/controls.h"

#include <QList>
#include <QStringList>
#include <QStringView>
#include <QUrl>

namespace bw::platform { class DriveMap; }

namespace bw::audio {

namespace playlisttext {
// Closes every dropped batch (55 dashes).
inline constexpr QStringView kSeparator = u"-------------------------------------------------------";
// A line counts as a separator when it holds this (10 dashes).
inline constexpr QStringView kSeparatorMark = u"----------";
inline constexpr QStringView kArchivosDeAudio = u" archivos de audio";
inline constexpr QStringView kProyectosVips = u" Proyectos Vips";
}  // namespace playlisttext

// The name ends in ".mp3", ".wav", ".aif", ".wma" or ".m4a", in any case
// (the last four characters only: ".aiff", ".flac" and ".ogg" are not taken).
bool isDroppableAudioName(const QString& name);

// The Windows paths of the dropped entries that join the playlist, in the
// order given. Entries that are not local files, lie outside every drive of
// the map, are not normal files (folders, hidden or missing files, devices)
// or are not audio are left out without a word.
QStringList droppedAudioPaths(const QList<QUrl>& urls, const platform::DriveMap& map);

// Empties the list when any of its lines holds ">" (a project listing).
void LimpiarSiProyectos(ListBox& list);

// Removes repeated lines: the first of equal lines (compared exactly, case
// included) stays where it is and the order does not change.
void QuitarDuplicados(ListBox& list);
QStringList withoutRepeats(const QStringList& lines);

struct PlaylistCounts {
  int audio = 0;     // lines with neither ">" nor ten dashes
  int projects = 0;  // lines with "->"
};
PlaylistCounts countPlaylist(const QStringList& lines);

// The two count captions: a count above 0 writes its caption and shows it; a
// count of 0 leaves caption and visibility as they were.
void ContarFiles(const ListBox& list, Control& Files, Control& LabelNvip);

// The drop itself, on the list and its captions (the help box is the
// caller's): empties a project listing, appends the accepted paths, closes the
// batch with the separator when the list holds any line, removes repeats and
// refreshes the counts. The caller sets the list's scroll extent.
void dropOnPlaylist(ListBox& list, Control& Files, Control& LabelNvip, const QStringList& paths);

}  // namespace bw::audio
