/*
 * Holds a replaceable cFindFiles built from the same pump, clock, dialogs and state, and decides
 * whether a file is a usable project by cheap path tests before the probe.
 */
#include "buscar.h"

#include "platform/fileops.h"

namespace bw::search {

Buscar::Buscar(platform::Pump& pump, const platform::Clock& clock, platform::Dialogs& dialogs,
               ProjectProbe probe, const platform::OperationState* state)
    : pump_(pump), clock_(clock), dialogs_(dialogs), state_(state), probe_(std::move(probe)) {
  // The engine must exist from construction on, since cFind and ElegirCarpeta dereference it
  // without a check.
  renewFind();
}

cFindFiles& Buscar::renewFind() {
  find_ = std::make_unique<cFindFiles>(pump_, clock_, dialogs_, state_);
  find_->setSearchSubDirs(true);
  return *find_;
}

QString Buscar::ElegirCarpeta() { return find_->BrowseForFolder(QStringLiteral("Elegir unidad")); }

bool Buscar::Valido(const QString& archivo) {
  if (archivo.contains(QStringLiteral("FreezeData"))) return false;
  if (!platform::normalFileExists(archivo)) return false;
  if (!archivo.contains(u'.')) return false;
  // With no probe set, every file is refused.
  return probe_ && probe_(archivo);
}

}  // namespace bw::search
