#pragma once
// Lexical handling of Windows paths ("D:\Audio\x.wav"): no file system access.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace bw::platform {

struct ParsedWindowsPath {
  QChar drive;            // upper-case letter
  QStringList components; // after "." and ".." are resolved; ".." stops at the root
  bool trailingSeparator = false;
};

// Parses an absolute drive path ("C:", "C:\", "C:\a\b", "/" accepted as a
// separator too). nullopt for anything else: relative or network paths,
// control characters or NUL, a component with characters Windows forbids.
std::optional<ParsedWindowsPath> parseWindowsPath(QStringView path);
// Whether parseWindowsPath takes the path, without building its parts.
bool isWindowsPath(QStringView path);

// "C:\a\b" from a parsed path (no trailing separator except for the root).
QString joinWindowsPath(QChar drive, const QStringList& components);

// True when name can be a Windows file name component (no \ / : * ? " < > |,
// no control characters, not empty).
bool isValidWindowsName(QStringView name);

// True when a host name is, as written, the name a Windows path would reach:
// a valid Windows name, every character in the code page, in composed form,
// and neither ending in a dot or a blank nor made of dots alone (Windows drops
// those, so "Audio " would be read as "Audio"). A host name without a Windows
// form is never turned into a Windows path. (A name that exists twice in its
// folder when case is folded has no Windows form either; that needs the
// folder, see listFolder and DriveMap::roundTrips.)
bool hasWindowsForm(QStringView hostName);

}  // namespace bw::platform
