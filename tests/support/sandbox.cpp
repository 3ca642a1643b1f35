/*
 * Backs each drive letter with a folder of a temporary directory, reached through a link in a
 * dosdevices folder named by the lower-case letter and ":". A drive map over those links is
 * installed as the program's instance, and destruction clears it. Windows paths become host paths
 * through the folder each link resolves to.
 */
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace bw::test {

DriveSandbox::DriveSandbox(const QString& letters) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
  QDir().mkpath(mapFolder());
  for (QChar l : letters) {
    const QString folder = dir_.path() + QStringLiteral("/drive_") + l.toLower();
    QDir().mkpath(folder);
    QFile::link(folder, mapFolder() + u'/' + l.toLower() + u':');
  }
  map_ = std::make_shared<platform::DriveMap>(mapFolder());
  platform::DriveMap::setInstance(map_);
}

DriveSandbox::~DriveSandbox() { platform::DriveMap::setInstance(nullptr); }

QString DriveSandbox::driveFolder(QChar letter) const {
  // Resolves the link, so the result is the real folder; it is empty when no such link exists.
  return QFileInfo(mapFolder() + u'/' + letter.toLower() + u':').canonicalFilePath();
}

QString DriveSandbox::host(const QString& windowsPath) const {
  // "C:\\Proy\\Tema.vip" keeps "\\Proy\\Tema.vip", which becomes "/Proy/Tema.vip" and is appended
  // to drive C's folder; trailing separators are dropped first.
  QString rest = windowsPath.mid(2);
  rest.replace(u'\\', u'/');
  while (rest.endsWith(u'/')) rest.chop(1);
  return driveFolder(windowsPath[0]) + rest;
}

void DriveSandbox::writeFile(const QString& windowsPath, const QByteArray& bytes) const {
  const QString h = host(windowsPath);
  QDir().mkpath(QFileInfo(h).path());
  QFile f(h);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write fixture file");
  f.write(bytes);
}

void DriveSandbox::makeFolder(const QString& windowsPath) const { QDir().mkpath(host(windowsPath)); }

QByteArray DriveSandbox::readFile(const QString& windowsPath) const {
  QFile f(host(windowsPath));
  // A missing file and an empty one both give empty bytes.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void DriveSandbox::addDrive(QChar letter, const QString& hostFolder) {
  QDir().mkpath(hostFolder);
  QFile::link(hostFolder, mapFolder() + u'/' + letter.toLower() + u':');
  refresh();
}

void DriveSandbox::refresh() { map_->refresh(); }

}  // namespace bw::test
