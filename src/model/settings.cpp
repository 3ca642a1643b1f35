/*
 * Reads and writes the drive chooser's ticks; every path is a Windows path that the drive map
 * turns into a host path before any file check.
 */
#include "settings.h"

#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace bw {

SettingsRead leerSettings(std::vector<DriveBox>& boxes, const QString& windowsPath) {
  const auto host = platform::DriveMap::instance().toHost(windowsPath);
  // No host mapping and no file both count as Missing, the first-run case.
  if (!host || !QFileInfo::exists(*host)) return SettingsRead::Missing;
  // A settings file is a few bytes; anything large is not ours.
  const auto bytes = platform::readWholeFile(windowsPath, 64 * 1024);
  // An existing but unreadable file still reports Read, with every box as it was.
  if (!bytes) return SettingsRead::Read;
  QStringList lines = platform::splitLines(QString::fromLatin1(*bytes));
  for (std::size_t i = 0; i < boxes.size() && qsizetype(i) < lines.size(); ++i) {
    // Trimming turns a written " 0 " into "0".
    const QString v = lines[qsizetype(i)].trimmed();
    if (v == u"0") boxes[i].checked = false;
    else if (v == u"1") boxes[i].checked = true;
  }
  return SettingsRead::Read;
}

bool escribirSettings(const std::vector<DriveBox>& boxes, QString* error, const QString& windowsPath) {
  const qsizetype cut = windowsPath.lastIndexOf(u'\\');
  // cut > 2 skips a folder that is only a drive: in "C:\seting.ini" the cut is 2.
  if (cut > 2) {
    const auto folder = platform::DriveMap::instance().toHost(windowsPath.left(cut));
    if (folder && !QFileInfo(*folder).isDir() && !QDir().mkpath(*folder)) {
      if (error) *error = QStringLiteral("No se puede crear la carpeta %1").arg(windowsPath.left(cut));
      return false;
    }
  }
  QStringList lines;
  for (const DriveBox& b : boxes) lines.append(platform::numberLine(b.checked ? 1 : 0));
  return platform::writeTextLines(windowsPath, lines, error);
}

}  // namespace bw
