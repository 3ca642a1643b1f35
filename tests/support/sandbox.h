#pragma once
// A temporary drive map for tests: drives backed by folders of a temporary
// directory, installed as the program's drive map for the test's lifetime.
#include "platform/drivemap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <QTemporaryDir>
#include <memory>

namespace bw::test {

// A list of paths written as plain literals in a test.
inline QStringList paths(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* p : list) out.append(QString::fromUtf8(p));
  return out;
}

class DriveSandbox {
 public:
  // Drives named by their letters, e.g. "CD".
  explicit DriveSandbox(const QString& letters = QStringLiteral("CD"));
  ~DriveSandbox();

  QString root() const { return dir_.path(); }
  QString mapFolder() const { return dir_.path() + QStringLiteral("/dosdevices"); }
  // Host folder of a drive.
  QString driveFolder(QChar letter) const;
  // Host path of a Windows path under a sandbox drive (as written, no lookup).
  QString host(const QString& windowsPath) const;

  // Creates a file (and its folders) at a Windows path with the given bytes.
  void writeFile(const QString& windowsPath, const QByteArray& bytes = {}) const;
  void makeFolder(const QString& windowsPath) const;
  QByteArray readFile(const QString& windowsPath) const;
  // Adds a drive entry pointing to a host folder (created when missing).
  void addDrive(QChar letter, const QString& hostFolder);
  // Re-reads the map after entries were changed.
  void refresh();

  platform::DriveMap& map() { return *map_; }

 private:
  QTemporaryDir dir_;
  std::shared_ptr<platform::DriveMap> map_;
};

}  // namespace bw::test
