#pragma once
// Where every control of the main window lies on its 800 x 600 skin, in pixels
// (the skin's fields are drawn for these places).
#include <QRect>
#include <QSize>
#include <array>

namespace bw::form1layout {

inline constexpr QSize kWindowSize{800, 600};

// Left column: list 3 (projects), list 1 (files of one project) and list 4
// (unused files); right column: list 2 (all used files), then the options.
inline constexpr QRect kListProyectos{56, 86, 328, 112};
inline constexpr QRect kListVip{56, 240, 328, 130};
inline constexpr QRect kListBorrar{56, 412, 328, 96};
inline constexpr QRect kListUtilizados{456, 86, 328, 318};

// The one-line full-path popup (45 pixels high when shown) and the project
// icon left of it.
inline constexpr QRect kListPath{52, 46, 732, 45};
inline constexpr QRect kImageIcon{16, 46, 32, 32};

// Number badges of lists 1, 2, 3 and 4.
inline constexpr std::array<QRect, 4> kTextNum1{{
    {16, 240, 36, 56}, {416, 86, 36, 56}, {16, 86, 36, 56}, {16, 412, 36, 56}}};

// Two-line headers of lists 1, 2, 3 and 4 (LabelCount, LabelAdd, LabelCheck, LabelErase).
inline constexpr std::array<std::array<QRect, 2>, 4> kHeaders{{
    {{{62, 204, 320, 16}, {62, 220, 320, 16}}},
    {{{462, 50, 320, 16}, {462, 66, 320, 16}}},
    {{{62, 50, 320, 16}, {62, 66, 320, 16}}},
    {{{62, 376, 320, 16}, {62, 392, 320, 16}}},
}};

inline constexpr QRect kImageInfoVip{20, 150, 28, 28};
// Over the project list; the help text's thirteen lines fit.
inline constexpr QRect kListProyectosInfo{56, 86, 300, 240};
// The alert box: its height is 16 pixels per displayed line.
inline constexpr QRect kTextDecode{456, 120, 328, 16};
inline constexpr QRect kShowIco{364, 200, 421, 204};
inline constexpr QRect kLabelAviso{150, 276, 500, 40};

// Options and links.
// "Zoom Listas 1,2,3,4" comes and goes with the result lists: it sits last in
// its column, so that hiding it leaves no gap between the other options.
inline constexpr QRect kCheckSubPath{426, 418, 170, 18};
inline constexpr QRect kCheckBAK{426, 438, 170, 18};
inline constexpr QRect kZoomListas{426, 458, 170, 18};
inline constexpr QRect kCheckToolTips{608, 418, 170, 18};
inline constexpr QRect kCheckPlayer{608, 438, 170, 18};
inline constexpr QRect kLabel2{608, 460, 56, 16};
inline constexpr QRect kAbout{672, 460, 100, 16};
inline constexpr QRect kSalvaListados{428, 488, 104, 16};
inline constexpr QRect kActualizarVip{538, 488, 104, 16};
inline constexpr QRect kRecuperaBorrados{650, 488, 128, 16};

// Volume bar between the columns: it grows upwards from its bottom edge at
// y = 525, 2.3 pixels per volume step, at most 207 pixels (volume 90). Until a
// volume is set it is empty (volume 0, "-90 dB").
inline constexpr QRect kShapeVol{394, 525, 12, 0};
inline constexpr int kShapeVolMaxHeight = 207;
inline constexpr int kShapeVolBottom = 525;
inline constexpr QRect kLabelVol{370, 536, 60, 20};

// Bottom strip: buttons, times, progress and the player's state.
inline constexpr QRect kAbrirFichero{20, 532, 46, 46};
inline constexpr QRect kCmdPlayer{70, 532, 46, 46};
inline constexpr QRect kCmdPerdidos{120, 532, 46, 46};
inline constexpr QRect kCommandBorrado{170, 532, 46, 46};
inline constexpr QRect kCmdReset{220, 532, 46, 46};
inline constexpr QRect kCmdCancelar{270, 532, 46, 46};
inline constexpr QRect kSalir{320, 532, 46, 46};
inline constexpr QRect kCmdMinimizar{744, 20, 20, 20};
inline constexpr QRect kCmdSalir{768, 20, 20, 20};

inline constexpr QRect kProgressBar{444, 524, 336, 6};
inline constexpr QRect kLabelD{444, 538, 200, 16};
inline constexpr QRect kTimeDeco{444, 556, 110, 20};
inline constexpr QRect kTextLapsoTotal{560, 556, 96, 20};
inline constexpr QRect kAudioInfo{670, 546, 28, 28};
inline constexpr QRect kImagePlayPauSt{706, 536, 32, 32};
inline constexpr QRect kLabel1{664, 572, 118, 14};

// Decoration: the program's mark in the title tab and a wave at the end of it.
inline constexpr std::array<QRect, 2> kImageC{{{14, 11, 24, 24}, {300, 15, 16, 16}}};

}  // namespace bw::form1layout
