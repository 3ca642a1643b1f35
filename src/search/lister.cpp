#include "lister.h"

#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/wildcard.h"

namespace bw::search {
namespace {

struct Scan {
  const QString& patron;
  qint64& numArchivos;
  qint64& numCarpetas;
  QStringList& lista;
};

// One folder: its matching files first, then its subfolders in listing order.
// `carpeta` ends with "\"; `hostFolder` is the same folder on the host.
double scanFolder(Scan& scan, const QString& carpeta, const QString& hostFolder) {
  const auto entries = platform::listFolder(hostFolder);
  if (!entries) return 0;  // missing, unreadable: contributes nothing
  double total = 0;
  for (const platform::DirEntry& e : *entries) {
    if (e.isWalkableDir()) ++scan.numCarpetas;
    // Only files are listed; a folder named like "Takes.wav" is never a file.
    if (!e.isRegular || !platform::wildcardMatch(scan.patron, e.name)) continue;
    total += double(e.size);
    ++scan.numArchivos;
    scan.lista.append(carpeta + e.name);
  }
  for (const platform::DirEntry& e : *entries)
    if (e.isWalkableDir()) total += scanFolder(scan, carpeta + e.name + u'\\', e.hostPath);
  return total;
}

}  // namespace

double RecorrerArchivos(QString& carpeta, const QString& patron, qint64& numArchivos,
                        qint64& numCarpetas, QStringList& lista) {
  if (!carpeta.endsWith(u'\\')) carpeta += u'\\';
  const auto host = platform::DriveMap::instance().toHost(carpeta);
  if (!host) return 0;
  Scan scan{patron, numArchivos, numCarpetas, lista};
  return scanFolder(scan, carpeta, *host);
}

QString QuitarNulos(QString& s) {
  const qsizetype nul = s.indexOf(QChar(0));
  if (nul >= 0) s.truncate(nul);
  return s;
}

}  // namespace bw::search
