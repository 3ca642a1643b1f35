/*
 * Tells the pointer's widget, either from a test probe set through `setPointerProbe` or from Qt's
 * widget at the cursor. It also turns buttons and modifiers into bit codes, e.g. Shift with Alt
 * gives 5.
 */
#include "pointer.h"

#include <QApplication>
#include <QCursor>

namespace bw::skin {
namespace {
std::function<QWidget*()>& probe() {
  // A function-local static, so the probe exists on first use.
  static std::function<QWidget*()> p;
  return p;
}
}  // namespace

QWidget* widgetUnderPointer() {
  if (probe()) return probe()();
  return QApplication::widgetAt(QCursor::pos());
}

void setPointerProbe(std::function<QWidget*()> p) { probe() = std::move(p); }

int buttonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int shiftCode(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace bw::skin
