#pragma once
// An offscreen screen of a given size (the size the program is tried on
// desktops), for tests where windows must find the room they would have.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace bw::test {

// Writes the screen's description into `folder` and returns the platform
// name that puts the application on it ("offscreen:configfile=...").
inline QByteArray offscreenScreen(const QString& folder, int width, int height) {
  const QString config = QDir(folder).filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(width)
                .arg(height)
                .toUtf8());
  return QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(config);
}

}  // namespace bw::test
