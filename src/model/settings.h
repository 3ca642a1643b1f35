#pragma once
// The settings file "seting.ini": the drive chooser's ticks, one line per box
// in box order, each " 0 " or " 1 " (CR LF, Windows-1252), nothing else. Read
// at start, written at exit.
#include "unidadesbuscarmodel.h"

#include <vector>

namespace bw {

inline constexpr auto kSettingsPath = u"C:\\Archivos de programa\\Brindlewick\\seting.ini";

enum class SettingsRead { Read, Missing };

// Reads the ticks into the boxes. A box whose line is missing or holds
// anything but 0 or 1 keeps its state; lines beyond the boxes are ignored; an
// unreadable file changes nothing. Missing: there is no settings file (a first run).
SettingsRead leerSettings(std::vector<DriveBox>& boxes, const QString& windowsPath = QString::fromUtf16(kSettingsPath));

// Writes the ticks, creating the folder when it is missing. The old file is
// replaced whole or stays as it was. False with *error on failure.
bool escribirSettings(const std::vector<DriveBox>& boxes, QString* error = nullptr,
                      const QString& windowsPath = QString::fromUtf16(kSettingsPath));

}  // namespace bw
