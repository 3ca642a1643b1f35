#include "lister.h"

#include "platform/dirwalk.h"
#include "platform/wildcard.h"

namespace bw::search {

double RecorrerArchivos(QString& carpeta, const QString& patron, qint64& numArchivos,
                        qint64& numCarpetas, QStringList& lista) {
  if (!carpeta.endsWith(u'\\')) carpeta += u'\\';
  double total = 0;
  // A folder's matching files first, then its subfolders, depth first.
  platform::Walker().walk(carpeta, true, [&](const platform::WalkFolder& folder) {
    for (const platform::DirEntry& e : folder.entries) {
      if (e.isWalkableDir()) ++numCarpetas;
      // Only files are listed; a folder named like "Takes.wav" is never a file.
      if (!e.isRegular || !platform::wildcardMatch(patron, e.name)) continue;
      total += double(e.size());
      ++numArchivos;
      lista.append(folder.windowsPathOf(e));
    }
    return true;
  });
  return total;
}

QString QuitarNulos(QString& s) {
  const qsizetype nul = s.indexOf(QChar(0));
  if (nul >= 0) s.truncate(nul);
  return s;
}

}  // namespace bw::search
