#pragma once
// Whether the projects behind an analysis are still as the analysis read them.
#include "model/satellites.h"

#include <functional>

namespace bw::cleanup {

// Empty when every project read is unchanged (the same host file, with the
// same size, modification and change times) and no project file (".vip", any case) lies in the scanned folders or
// below them that the analysis did not see; otherwise the first project that
// changed, vanished or appeared. `step`, when given, is called before each
// folder is listed behind links and names without a Windows form (a link may
// lead far); when it answers false the check stops and names the folder it
// was searching.
QString proyectoCambiado(const OrigenLista& origen, const std::function<bool()>& step = {});

}  // namespace bw::cleanup
