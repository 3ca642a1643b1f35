#pragma once
// Where the pointer is, as the hover timers of the skinned controls ask it.
#include <QWidget>
#include <functional>

namespace bw::skin {

// The widget under the pointer (nullptr over no window of the program).
QWidget* widgetUnderPointer();

// Replaces the question for tests; an empty function restores the real one.
void setPointerProbe(std::function<QWidget*()> probe);

// Mouse buttons and shift state as the controls report them: buttons 1 left,
// 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
int buttonCode(Qt::MouseButton button);
int shiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace bw::skin
