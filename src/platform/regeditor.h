#pragma once
// The registry editor of the Windows environment whose drives the program
// uses: Wine's `regedit`, when Wine is installed and the drive map is the
// `dosdevices` folder of a Wine prefix. With our own drive map, Wine's C: is
// another folder, so there is no editor for our files.
#include <QByteArray>
#include <QString>
#include <optional>

namespace bw::platform {

class DriveMap;

struct RegistryEditor {
  QString wine;    // the wine executable
  QString prefix;  // the prefix (WINEPREFIX) whose drive map we use
};

enum class RegistryEditorMissing { None, NoWine, NotAWinePrefix };

struct RegistryEditorLookup {
  std::optional<RegistryEditor> editor;
  RegistryEditorMissing missing = RegistryEditorMissing::None;
};

// Looks for `wine` on PATH and for the prefix around the map's folder (a
// folder named "dosdevices" beside the prefix's "system.reg").
RegistryEditorLookup findRegistryEditor(const DriveMap& map);

enum class RegistryFileCheck { Ok, Missing, NotRegistryFile };

// A registry file the editor can take: a normal file whose first line is
// "REGEDIT4". (Wine's regedit imports without asking and ends well even for a
// missing or malformed file, so this is checked before it starts.)
RegistryFileCheck checkRegistryFile(const QString& windowsPath);

// Starts `wine regedit <file>` without waiting for it: an argument list,
// WINEPREFIX set to the editor's prefix, WINEDEBUG=-all, and input and output
// not tied to ours (Wine's background services inherit them and can keep a
// pipe open for minutes). True when the process started.
bool startRegistryImport(const RegistryEditor& editor, const QString& windowsFile);

enum class InstallResult { Installed, AlreadyThere, Failed };

// Writes `bytes` as a new file at a Windows path, creating its folders, only
// when nothing is there yet: an existing file is never written over.
InstallResult installFileIfMissing(const QString& windowsPath, const QByteArray& bytes);

}  // namespace bw::platform
