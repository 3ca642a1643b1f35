#include "cleanup.h"

#include "cleanup/bacup.h"
#include "cleanup/paraborrar.h"
#include "cleanup/perdidos.h"
#include "cleanup/recuperar.h"
#include "cleanup/services.h"
#include "model/bacupmodel.h"
#include "model/cleanuphooks.h"
#include "model/satellites.h"

namespace bw::cleanup {

Services& services() {
  static Services s;
  return s;
}

void CommandBorrado_Click(Program& program) {
  // Each window is inverted on its own. The first click loads `BacUp`, whose
  // load shows the to-delete window: both are then shown.
  const bool fresh = !program.windows.isLoaded<BacUpModel>();
  bacup::Toggle(program);
  if (!fresh) paraborrar::Toggle(program);
}

void RecuperaBorrados_Click(Program& program) { recuperar::Show(program); }

void installCleanupHooks(Program& program) {
  program.windows.setLoad<CleanupHooks>([&program](CleanupHooks& h) {
    h.CommandBorrado_Click = [&program] { CommandBorrado_Click(program); };
    h.RecuperaBorrados_Click = [&program] { RecuperaBorrados_Click(program); };
    h.cmdPerdidos_Click = [&program] { perdidos::cmdPerdidos_Click(program); };
  });
}

}  // namespace bw::cleanup
