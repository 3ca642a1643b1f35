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

// "C:\a\b" from a parsed path (no trailing separator except for the root).
QString joinWindowsPath(QChar drive, const QStringList& components);

// True when name can be a Windows file name component (no \ / : * ? " < > |,
// no control characters, not empty).
bool isValidWindowsName(QStringView name);

}  // namespace bw::platform
