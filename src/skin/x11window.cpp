#include "x11window.h"

#include <QWidget>

#ifdef BW_XCB
#include <QGuiApplication>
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
  if (const Reply now = property32(t.c, t.window, type, XCB_ATOM_ATOM, 32)) {
    const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(now.get()));
    for (uint32_t i = 0; i < now->value_len; ++i)
      if (given[i] != utility) types.push_back(given[i]);
  }
  xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, type, XCB_ATOM_ATOM, 32, uint32_t(types.size()),
                      types.data());
#endif
}

void leaveWindowGroup([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  const Target t = targetOf(w);
  if (!t) return;
  // WM_HINTS: nine 32-bit fields, the flags first; the group's flag is 1 << 6.
  constexpr uint32_t kWindowGroupHint = 1u << 6;
  const Reply hints = property32(t.c, t.window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
  if (!hints) return;
  auto* fields = static_cast<uint32_t*>(xcb_get_property_value(hints.get()));
  if (!(fields[0] & kWindowGroupHint)) return;
  fields[0] &= ~kWindowGroupHint;
  xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      hints->value_len, fields);
#endif
}

void sendNow() {
#ifdef BW_XCB
  if (xcb_connection_t* c = connection()) xcb_flush(c);
#endif
}

}  // namespace bw::skin
