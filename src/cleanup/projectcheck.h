#pragma once
// Whether the projects behind an analysis are still as the analysis read them.
#include "model/satellites.h"

namespace bw::cleanup {

// Empty when every project read is unchanged (same size and modification
// time) and no project file (".vip", any case) lies in the scanned folders or
// below them that the analysis did not see; otherwise the first project that
// changed, vanished or appeared.
QString proyectoCambiado(const OrigenLista& origen);

}  // namespace bw::cleanup
