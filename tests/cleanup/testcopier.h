#pragma once
// A plain copy for the clean-up tests, with failures on demand: it fails for
// chosen file names, or writes other bytes than the source's.
#include "cleanup/copier.h"
#include "platform/drivemap.h"
#include "platform/pathhelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace bw::test {

class TestCopier final : public cleanup::FileCopier {
 public:
  QString copy(const QString& source, const QString& target, bool replace) override {
    calls << source + QStringLiteral(" -> ") + target;
    const QString name = platform::Obtener_Nombre_Archivo(source);
    if (failFor.contains(name)) return QStringLiteral("fallo");
    const auto& map = platform::DriveMap::instance();
    const auto from = map.toHost(source);
    const auto to = map.toHost(target);
    if (!from || !to) return QStringLiteral("ruta");
    if (QFileInfo::exists(*to)) {
      if (!replace) return QStringLiteral("existe");
      QFile::remove(*to);
    }
    if (!QFile::copy(*from, *to)) return QStringLiteral("copia");
    if (corruptFor.contains(name)) {
      QFile f(*to);
      if (f.open(QIODevice::Append)) f.write("x");
    }
    return {};
  }
  QSet<QString> failFor, corruptFor;
  QStringList calls;
};

}  // namespace bw::test
