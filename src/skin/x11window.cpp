#include "x11window.h"

#include <QWidget>

#ifdef BW_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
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

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The window's X11 id, only once it exists (never created here).
xcb_window_t windowOf(const QWidget& w) {
  return w.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(w.internalWinId()) : xcb_window_t(0);
}

}  // namespace
#endif

void declareUtilityWindow([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  xcb_connection_t* c = connection();
  const xcb_window_t window = windowOf(w);
  if (!c || !window) return;
  const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t utility = atom(c, "_NET_WM_WINDOW_TYPE_UTILITY");
  if (type == XCB_ATOM_NONE || utility == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> types{utility};
  xcb_get_property_reply_t* now =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, type, XCB_ATOM_ATOM, 0, 32), nullptr);
  if (now && now->format == 32) {
    const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(now));
    for (int i = 0; i < xcb_get_property_value_length(now) / 4; ++i)
      if (given[i] != utility) types.push_back(given[i]);
  }
  std::free(now);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32, uint32_t(types.size()),
                      types.data());
#endif
}

void leaveWindowGroup([[maybe_unused]] QWidget& w) {
#ifdef BW_XCB
  xcb_connection_t* c = connection();
  const xcb_window_t window = windowOf(w);
  if (!c || !window) return;
  // WM_HINTS: nine 32-bit fields, the flags first; the group's flag is 1 << 6.
  constexpr uint32_t kWindowGroupHint = 1u << 6;
  xcb_get_property_reply_t* hints = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
  if (hints && hints->format == 32 && hints->value_len >= 1) {
    auto* fields = static_cast<uint32_t*>(xcb_get_property_value(hints));
    if (fields[0] & kWindowGroupHint) {
      fields[0] &= ~kWindowGroupHint;
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                          hints->value_len, fields);
    }
  }
  std::free(hints);
#endif
}

void sendNow() {
#ifdef BW_XCB
  if (xcb_connection_t* c = connection()) xcb_flush(c);
#endif
}

}  // namespace bw::skin
