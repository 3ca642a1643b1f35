/*
 * Finds Wine's regedit for the drive map's prefix, checks that a registry file starts with
 * REGEDIT4, starts the import detached, and writes a file only where nothing stands. Each Windows
 * path is turned into a host path through the drive map before any file access.
 */
#include "regeditor.h"

#include "drivemap.h"
#include "fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace bw::platform {

RegistryEditorLookup findRegistryEditor(const DriveMap& map) {
  RegistryEditorLookup r;
  const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
  if (wine.isEmpty()) {
    r.missing = RegistryEditorMissing::NoWine;
    return r;
  }
  const QFileInfo folder(map.folder());
  // Symbolic links are resolved first, so a link to a prefix's dosdevices folder still counts; a
  // path that cannot be resolved gives an empty string.
  const QString canonical = folder.canonicalFilePath();
  const QFileInfo canonicalInfo(canonical);
  if (canonical.isEmpty() || canonicalInfo.fileName() != QStringLiteral("dosdevices")) {
    r.missing = RegistryEditorMissing::NotAWinePrefix;
    return r;
  }
  // The parent of dosdevices is taken as the prefix, and it must hold system.reg as a file.
  const QString prefix = canonicalInfo.path();
  if (!QFileInfo(prefix + QStringLiteral("/system.reg")).isFile()) {
    r.missing = RegistryEditorMissing::NotAWinePrefix;
    return r;
  }
  r.editor = RegistryEditor{wine, prefix};
  return r;
}

RegistryFileCheck checkRegistryFile(const QString& windowsPath) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host || !normalFileExistsHost(*host)) return RegistryFileCheck::Missing;
  QFile f(*host);
  if (!f.open(QIODevice::ReadOnly)) return RegistryFileCheck::Missing;
  // At most 64 bytes of the first line are read; the LF, and the CR of a CR LF file, are stripped
  // before the comparison.
  QByteArray first = f.readLine(64);
  while (first.endsWith('\n') || first.endsWith('\r')) first.chop(1);
  return first == "REGEDIT4" ? RegistryFileCheck::Ok : RegistryFileCheck::NotRegistryFile;
}

bool startRegistryImport(const RegistryEditor& editor, const QString& windowsFile) {
  QProcess process;
  process.setProgram(editor.wine);
  process.setArguments({QStringLiteral("regedit"), windowsFile});
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("WINEPREFIX"), editor.prefix);
  env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
  process.setProcessEnvironment(env);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

InstallResult installFileIfMissing(const QString& windowsPath, const QByteArray& bytes) {
  const auto host = DriveMap::instance().toHost(windowsPath);
  if (!host) return InstallResult::Failed;
  // A dangling symbolic link reports exists() as false, so isSymLink() is checked too; anything at
  // the path that is not a normal file gives Failed rather than AlreadyThere.
  if (QFileInfo(*host).exists() || QFileInfo(*host).isSymLink()) {
    return normalFileExistsHost(*host) ? InstallResult::AlreadyThere : InstallResult::Failed;
  }
  if (!QDir().mkpath(QFileInfo(*host).path())) return InstallResult::Failed;
  QFile f(*host);
  // NewOnly: fails rather than open a file that appeared in the meantime.
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return InstallResult::Failed;
  // A short write or failed flush removes the partial file, so nothing half-written stays behind
  // and a later call finds the name free again.
  if (f.write(bytes) != bytes.size() || !f.flush()) {
    f.close();
    f.remove();
    return InstallResult::Failed;
  }
  return InstallResult::Installed;
}

}  // namespace bw::platform
