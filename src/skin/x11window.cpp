#include "x11window.h"

#include <QWidget>

#ifdef BW_XCB
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace bw::skin {

#ifdef BW_XCB
namespace {

// The connection to the X server, when the program runs on one.
xcb_connection_t* connection() {
  // Only on the X11 platform itself: others (offscreen) may answer for X11
  // without a connection of their own.
  if (QGuiApplication::platformName() != u"xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// An atom by name (callers keep the ones they use: one connection a run).
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// A window property of 32-bit values, up to `length` of them; null when the
// window has none of that type.
Reply property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t length) {
  Reply r(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), nullptr), &std::free);
  if (r && (r->format != 32 || r->value_len == 0)) r.reset();
  return r;
}

// The connection and the window's X11 id, once the window exists (it is
// never created here); nothing on another platform.
struct Target {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = 0;
  explicit operator bool() const { return c && window; }
};
Target targetOf(const QWidget& w) {
  if (!w.testAttribute(Qt::WA_WState_Created)) return {};
  return {connection(), xcb_window_t(w.internalWinId())};
}

// WM_HINTS: nine 32-bit fields, the flags first. `change` edits them (all 0
// when the window has none) and answers whether they are to be written.
template <typename Change>
void changeWmHints(const Target& t, Change change) {
  uint32_t fields[9] = {};
  if (const Reply hints = property32(t.c, t.window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9); hints && hints->value_len == 9)
    std::memcpy(fields, xcb_get_property_value(hints.get()), sizeof fields);
  if (change(fields))
    xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, fields);
}

// A window property that lists atoms (its types, its states); empty when
// the window has none.
std::vector<xcb_atom_t> atomList(const Target& t, xcb_atom_t name) {
  std::vector<xcb_atom_t> atoms;
  if (const Reply now = property32(t.c, t.window, name, XCB_ATOM_ATOM, 64)) {
    const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(now.get()));
    atoms.assign(given, given + now->value_len);
  }
  return atoms;
}

}  // namespace
#endif

void declareUtilityWindow([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  const Target t = targetOf(w);
  if (!t) return;
  static const xcb_atom_t type = atom(t.c, "_NET_WM_WINDOW_TYPE");
  static const xcb_atom_t utility = atom(t.c, "_NET_WM_WINDOW_TYPE_UTILITY");
  if (type == XCB_ATOM_NONE || utility == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> types{utility};
  for (const xcb_atom_t given : atomList(t, type))
    if (given != utility) types.push_back(given);
  xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, type, XCB_ATOM_ATOM, 32, uint32_t(types.size()),
                      types.data());
#endif
}

void leaveWindowGroup([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  const Target t = targetOf(w);
  if (!t) return;
  // The group's flag is 1 << 6.
  changeWmHints(t, [](uint32_t* fields) {
    constexpr uint32_t kWindowGroupHint = 1u << 6;
    if (!(fields[0] & kWindowGroupHint)) return false;
    fields[0] &= ~kWindowGroupHint;
    return true;
  });
#endif
}

#ifdef BW_XCB
namespace {

// The _NET_WM_STATE atoms of the on-top state, as Qt writes them.
struct AboveAtoms {
  xcb_atom_t state = XCB_ATOM_NONE, above = XCB_ATOM_NONE, staysOnTop = XCB_ATOM_NONE, hidden = XCB_ATOM_NONE;
};
const AboveAtoms& aboveAtoms(xcb_connection_t* c) {
  static const AboveAtoms a{atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_STATE_ABOVE"),
                            atom(c, "_NET_WM_STATE_STAYS_ON_TOP"), atom(c, "_NET_WM_STATE_HIDDEN")};
  return a;
}

bool wantsAbove(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace
#endif

void prepareNormalMap([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  const Target t = targetOf(w);
  if (!t) return;
  // The state's flag is 1 << 1, the state the third field (1 normal, 3 iconic).
  changeWmHints(t, [](uint32_t* fields) {
    constexpr uint32_t kStateHint = 1u << 1;
    constexpr uint32_t kNormalState = 1;
    fields[0] |= kStateHint;
    fields[2] = kNormalState;
    return true;
  });
  // A window that is not to take the keyboard says so with a user time of
  // 0 (on the window its user-time window names, where it has one); what
  // the last click in it left there would make it the active window.
  if (w.testAttribute(Qt::WA_ShowWithoutActivating)) {
    static const xcb_atom_t userTime = atom(t.c, "_NET_WM_USER_TIME");
    static const xcb_atom_t userTimeWindow = atom(t.c, "_NET_WM_USER_TIME_WINDOW");
    xcb_window_t holder = t.window;
    if (const Reply named = property32(t.c, t.window, userTimeWindow, XCB_ATOM_WINDOW, 1))
      holder = *static_cast<const xcb_window_t*>(xcb_get_property_value(named.get()));
    const uint32_t never = 0;
    if (userTime != XCB_ATOM_NONE)
      xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, holder, userTime, XCB_ATOM_CARDINAL, 32, 1, &never);
  }
  // A withdrawn window gives its state as a property, read when it is mapped.
  const AboveAtoms& a = aboveAtoms(t.c);
  if (a.state == XCB_ATOM_NONE || a.above == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> states;
  for (const xcb_atom_t s : atomList(t, a.state))
    if (s != a.above && s != a.staysOnTop && s != a.hidden) states.push_back(s);
  if (wantsAbove(w)) {
    states.push_back(a.above);
    if (a.staysOnTop != XCB_ATOM_NONE) states.push_back(a.staysOnTop);
  }
  xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, a.state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                      states.data());
#endif
}

void settleOnTop([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  const Target t = targetOf(w);
  if (!t) return;
  const AboveAtoms& a = aboveAtoms(t.c);
  if (a.state == XCB_ATOM_NONE || a.above == XCB_ATOM_NONE) return;
  const std::vector<xcb_atom_t> states = atomList(t, a.state);
  const bool above = std::find(states.begin(), states.end(), a.above) != states.end();
  if (above == wantsAbove(w)) return;
  // A managed window asks the window manager to change its state (EWMH):
  // 1 adds, 0 removes; source 1, an application.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(t.c)).data;
  if (!screen) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = t.window;
  event.type = a.state;
  event.data.data32[0] = wantsAbove(w) ? 1 : 0;
  event.data.data32[1] = a.above;
  event.data.data32[2] = a.staysOnTop;
  event.data.data32[3] = 1;
  xcb_send_event(t.c, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
#endif
}

void sendNow() {
#ifdef BW_XCB
  if (xcb_connection_t* c = connection()) xcb_flush(c);
#endif
}

}  // namespace bw::skin
