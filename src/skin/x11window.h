#pragma once
// What a window asks of an X11 window manager beyond what Qt asks for it.
// Each call does nothing on another platform (offscreen, Wayland) or for a
// window not created yet.
class QWidget;

namespace bw::skin {

// Declares the window a utility window, before the window types Qt gave it:
// no task-bar button, and with most window managers no minimise button. It
// stays a window of the program's own, transient for none of them, so that a
// window manager that hides the utility windows of an inactive program (KWin)
// shows it whichever of the program's windows is active. Read when the window
// is mapped: called before each showing.
void declareUtilityWindow(QWidget& window);

// Takes the window out of the program's window group, before its first
// showing: a window manager that keeps a group's utility windows above the
// group's other windows stacks it as any window.
void leaveWindowGroup(QWidget& window);

// Before a withdrawn window is mapped again as a normal window: its hints ask
// for the normal state (not the iconic one a minimise left in them), its
// window-manager state holds the on-top state its flags ask for, and a window
// shown without activation asks for no keyboard. Qt writes none of these
// when it maps a window out of a minimised state.
void prepareNormalMap(QWidget& window);

// Once the window is managed: the window manager holds the on-top state its
// flags ask for. A window manager that withdrew the window just before it was
// mapped again may have dropped the state given with the map.
void settleOnTop(QWidget& window);

// Sends the requests made so far to the X server. A request made from a
// timer would otherwise wait for the next event the program receives.
void sendNow();

}  // namespace bw::skin
