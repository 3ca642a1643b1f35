#pragma once
// What the project list's handlers and the drop road do to the audio windows
// and the zoomed list. Their own code installs these; until it does they do
// nothing. Reached through program.windows.get<PreviewHooks>().
#include <QStringList>
#include <functional>

namespace bw {

struct PreviewHooks {
  std::function<void()> stop;            // the media engine's controls.stop
  std::function<void()> clearURL;        // the media engine's URL := "" (the preview ends)
  std::function<void()> hideInfoFile;    // `InfoFile` hidden (created hidden when missing)
  std::function<void()> unloadPlayer;    // `Player` unloaded
  std::function<void()> unloadSA;        // the media window `SA` unloaded
  std::function<void()> unloadInfoFile;  // `InfoFile` unloaded
  // The zoomed list `ListasZoom` is visible and shows list 3 (its Tag is "3").
  std::function<bool()> zoomShowsProjects;
  // Fills the zoomed list with the project list and shows it: its caption,
  // `LabelUp`, `LabelDwn`, the lines, and its Tag becomes "3".
  std::function<void(const QString& caption, const QString& up, const QString& down, const QStringList& lines)>
      showZoomProjects;
};

inline void call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace bw
