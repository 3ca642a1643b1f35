#pragma once
// The program's own skin pictures, compiled into the program.
//
// Window skins:  "form1", "acerca", "paraborrar", "bacup", "carpetaback",
//                "recuperar", "perdidos", "sa", "player", "infofile".
// Push buttons:  "btn-<icon>-<size>-<state>", size "l" (46 px), "m" (32 px) or
//                "s" (20 px); state "normal", "over", "down" or "disabled".
//                Icons: see kButtonIcons.
// Slider parts:  "slider-time-track", "slider-time-progress" (200 x 11),
//                "slider-vol-track", "slider-vol-progress" (100 x 11),
//                "slider-thumb", "slider-thumb-over", "slider-thumb-down" (9 x 11).
// Images:        "ind-play", "ind-pause", "ind-stop" (player state, 32 x 32),
//                "img-info", "img-audioinfo" (28 x 28), "img-project" (32 x 32),
//                "img-mark" (24 x 24), "img-wave" (16 x 16), "img-volume" and
//                "img-time" (slider labels, 12 x 12), "logo" (421 x 204),
//                "app-icon" (256 x 256), "app-icon-32".
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>

namespace bw::skin {

// A picture by name; a null pixmap when there is none of that name.
QPixmap picture(const QString& name);

// The four state pictures of a push button with the given icon and size.
struct ButtonPictures {
  QPixmap normal, over, down, disabled;
};
ButtonPictures buttonPictures(const QString& icon, char size);

inline constexpr std::array<const char*, 22> kButtonIcons{
    "open",  "player", "lost",     "delete",   "reset", "cancel", "exit",  "close",
    "minimize", "play", "pause",   "stop",     "openfile", "playlist", "spectrum", "info",
    "save",  "drive",  "start",    "restore",  "accept", "back"};

// The ten shaped windows: skin name, size and key colour.
struct WindowSkin {
  const char* window;  // the window's name in the program
  const char* skin;    // picture name
  QSize size;
  QRgb key;
};
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr std::array<WindowSkin, 10> kWindowSkins{{
    {"Form1", "form1", {800, 600}, kRed},
    {"Acerca", "acerca", {267, 150}, kWhite},
    {"ParaBorrar", "paraborrar", {447, 570}, kRed},
    {"BacUp", "bacup", {295, 290}, kRed},
    {"CarpetaBack", "carpetaback", {295, 290}, kBlue},
    {"Recuperar", "recuperar", {447, 562}, kRed},
    {"Perdidos", "perdidos", {447, 562}, kRed},
    {"SA", "sa", {383, 377}, kWhite},
    {"Player", "player", {384, 194}, kBlue},
    {"InfoFile", "infofile", {263, 193}, kBlue},
}};

// The look's colours, for widgets drawn over the skins.
namespace palette {
inline constexpr QRgb kSurface = 0xFF1F2227;
inline constexpr QRgb kPanel = 0xFF2B2F36;
inline constexpr QRgb kField = 0xFF111316;     // result lists
inline constexpr QRgb kEdge = 0xFF3A3F48;
inline constexpr QRgb kText = 0xFFE4E6EA;
inline constexpr QRgb kTextDim = 0xFF9AA0AA;
inline constexpr QRgb kAmber = 0xFFF0A030;
inline constexpr QRgb kTeal = 0xFF3CC8C8;
inline constexpr QRgb kSelection = 0xFF7A5418;  // amber, darkened for selected rows
}  // namespace palette

}  // namespace bw::skin
