#pragma once
#include <QStringView>

namespace bw::platform {

// Windows wildcard matching of a file name: case-insensitive, "*" any run of
// characters, "?" one character, "*.*" every name. The one short-name effect
// the program relies on: a pattern ending in ".fla" also matches ".flac".
bool wildcardMatch(QStringView pattern, QStringView name);

}  // namespace bw::platform
