/*
 * Builds the clean-up windows' shared base, passing the taskbar choice to the skinned window and
 * keeping the program.
 */
#include "cleanupwindow.h"

namespace bw::cleanup {

CleanupWindow::CleanupWindow(Program& program, const QString& name, const QString& skinName, quint32 key,
                             const QString& caption, bool inTaskbar)
    : ModelWindow(name, skinName, key, caption, skin::WindowOptions{false, inTaskbar}), program_(program) {}

}  // namespace bw::cleanup
