#include "restore.h"

#include "analysis/matching.h"
#include "model/recuperarmodel.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/pathhelpers.h"

#include <QDir>
#include <QFileInfo>

namespace bw::cleanup {
namespace {

// Whether an existing, different file may be replaced by its copy: the
// user's answer, or the answer given once for all of them.
bool mayReplace(const QString& path, std::optional<bool>& paraTodos,
                const std::function<Reemplazo(const QString&)>& preguntar) {
  if (paraTodos) return *paraTodos;
  const Reemplazo r = preguntar ? preguntar(path) : Reemplazo::No;
  const bool yes = r == Reemplazo::Si || r == Reemplazo::SiATodos;
  if (r == Reemplazo::SiATodos || r == Reemplazo::NoATodos) paraTodos = yes;
  return yes;
}

}  // namespace

RestoreOutcome restaurar(const QStringList& rutas, const QString& carpetaLog, FileCopier& copier,
                         const std::function<Reemplazo(const QString&)>& preguntar,
                         const std::function<void(int, int)>& progress) {
  RestoreOutcome out;
  std::optional<bool> paraTodos;
  int done = 0;
  using namespace recuperartext;
  const auto fail = [&](const QString& p, const char16_t* why, const QString& detail = {}) {
    ++out.fallidos;
    QString motivo = QString::fromUtf16(why);
    if (!detail.isEmpty()) motivo += QStringLiteral(": ") + detail;
    out.problemas.append({p, motivo});
  };
  for (const QString& p : rutas) {
    [&] {
      const QString name = platform::Obtener_Nombre_Archivo(p);
      if (name.isEmpty()) return fail(p, kMotivoRutaNoValida);
      // Written only where the path leads to one host file and back.
      if (!platform::DriveMap::instance().roundTrips(p)) return fail(p, kMotivoRutaAmbigua);
      const QString source = carpetaLog + name;
      if (!platform::normalFileExists(source)) {
        if (platform::normalFileExists(p)) {
          // Never deleted: the file is where the log says and nothing was copied.
          ++out.omitidos;
          out.sinBorrar.append(p);
          return;
        }
        return fail(p, kMotivoSinCopia);
      }
      const QString folder = p.left(p.size() - name.size());
      if (!platform::isDirectory(folder)) {
        const auto host = platform::DriveMap::instance().toHost(folder);
        if (!host || !QDir().mkpath(*host)) return fail(p, kMotivoCarpeta);
      }
      bool replace = false;
      if (platform::normalFileExists(p)) {
        if (analysis::ComparaFiles(source, p)) {
          ++out.omitidos;
          return;
        }
        if (!mayReplace(p, paraTodos, preguntar)) {
          ++out.omitidos;
          return;
        }
        replace = true;
      } else if (platform::DriveMap::instance().toHost(p).has_value() &&
                 QFileInfo::exists(*platform::DriveMap::instance().toHost(p))) {
        return fail(p, kMotivoOcupado);  // a folder or a hidden file of that name
      }
      const QString error = copier.copy(source, p, replace);
      if (!error.isEmpty()) return fail(p, kMotivoCopia, error);
      if (!analysis::ComparaFiles(source, p)) return fail(p, kMotivoDistinta);
      ++out.recuperados;
    }();
    if (progress) progress(++done, int(rutas.size()));
  }
  return out;
}

}  // namespace bw::cleanup
