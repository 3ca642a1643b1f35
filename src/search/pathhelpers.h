#pragma once
// The path helpers of the platform layer under the search's names, which the
// search and the analysis use.
#include "platform/pathhelpers.h"

namespace bw::search {

using platform::GetExtension;
using platform::GetFileName;
using platform::Obtener_Extension;
using platform::Obtener_Nombre_Archivo;
using platform::Obtener_Nombre_Path;
using platform::Obtener_VipPath;

}  // namespace bw::search
