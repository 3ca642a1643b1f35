/*
 * Form1Window places each control at its rectangle here when it builds it, keeps that as the
 * control's design place, and returns to it whenever the model gives the control no geometry of
 * its own; the alert box also takes its width from kTextDecode then.
 */
#pragma once
// Where every control of the main window lies on its 800 x 600 skin, in pixels.
#include <QRect>
#include <QSize>
#include <array>

namespace bw::form1layout {

inline constexpr QSize kWindowSize{800, 600};

// Lists: 3 (projects) and 1 (files of one project) on the left, 2 (all used
// files) on the right, 4 (unused files) along the bottom left.
inline constexpr QRect kListProyectos{70, 52, 330, 118};
inline constexpr QRect kListVip{70, 214, 330, 150};
// As tall as list 1 reaches: 52 + 312 = 364 = 214 + 150.
inline constexpr QRect kListUtilizados{446, 52, 330, 312};
inline constexpr QRect kListBorrar{70, 408, 330, 100};
inline constexpr QRect kListPath{70, 6, 600, 18};

// Number badges beside lists 1, 2, 3 and 4.
inline constexpr std::array<QRect, 4> kTextNum1{{
    {14, 214, 50, 60}, {412, 52, 34, 60}, {14, 52, 50, 60}, {14, 408, 50, 60}}};

// Two-line headers of lists 1, 2, 3 and 4 (LabelCount, LabelAdd, LabelCheck, LabelErase).
inline constexpr std::array<std::array<QRect, 2>, 4> kHeaders{{
    {{{70, 178, 330, 16}, {70, 194, 330, 16}}},
    {{{446, 16, 330, 16}, {446, 32, 330, 16}}},
    {{{70, 16, 330, 16}, {70, 32, 330, 16}}},
    {{{70, 372, 330, 16}, {70, 388, 330, 16}}},
}};

inline constexpr QRect kShowIco{190, 170, 421, 204};
inline constexpr QRect kTextDecode{446, 380, 330, 16};
// Same origin and width as list 2 but shorter, so it covers the list's top part.
inline constexpr QRect kListProyectosInfo{446, 52, 330, 260};
// Centred across the window: 150 + 500 / 2 = 400.
inline constexpr QRect kLabelAviso{150, 270, 500, 40};
inline constexpr QRect kLabelD{446, 520, 150, 16};
inline constexpr QRect kTimeDeco{446, 538, 150, 20};
inline constexpr QRect kTextLapsoTotal{606, 538, 150, 20};
inline constexpr QRect kProgressBar{70, 516, 330, 14};

inline constexpr QRect kZoomListas{446, 420, 170, 18};
inline constexpr QRect kCheckSubPath{446, 440, 170, 18};
inline constexpr QRect kCheckBAK{446, 460, 170, 18};
inline constexpr QRect kCheckToolTips{620, 420, 170, 18};
inline constexpr QRect kCheckPlayer{620, 440, 170, 18};

// The seven large buttons are 48 wide, one every 56 pixels from x = 14, so the last one ends at
// 350 + 48 = 398.
inline constexpr QRect kAbrirFichero{14, 540, 48, 48};
inline constexpr QRect kCmdPlayer{70, 540, 48, 48};
inline constexpr QRect kCmdPerdidos{126, 540, 48, 48};
inline constexpr QRect kCommandBorrado{182, 540, 48, 48};
inline constexpr QRect kCmdReset{238, 540, 48, 48};
inline constexpr QRect kCmdCancelar{294, 540, 48, 48};
inline constexpr QRect kSalir{350, 540, 48, 48};
// Ends at 794, six pixels from the right edge; minimise sits four pixels to its left.
inline constexpr QRect kCmdSalir{772, 4, 22, 22};
inline constexpr QRect kCmdMinimizar{746, 4, 22, 22};

inline constexpr QRect kSalvaListados{620, 462, 150, 16};
inline constexpr QRect kActualizarVip{620, 480, 150, 16};
inline constexpr QRect kRecuperaBorrados{620, 498, 150, 16};
inline constexpr QRect kLabel2{446, 498, 80, 16};
inline constexpr QRect kAbout{530, 498, 80, 16};

inline constexpr QRect kImageIcon{30, 2, 32, 32};
inline constexpr QRect kAudioInfo{410, 516, 28, 28};
inline constexpr QRect kImageInfoVip{410, 120, 28, 28};
// The top-left and bottom-left corners: 580 + 16 = 596.
inline constexpr std::array<QRect, 2> kImageC{{{4, 4, 16, 16}, {4, 580, 16, 16}}};
// The play, pause and stop indicators all share this one rectangle.
inline constexpr QRect kImagePlayPauSt{410, 560, 28, 28};
inline constexpr QRect kLabel1{446, 480, 120, 16};
inline constexpr QRect kShapeVol{410, 445, 14, 80};  // bottom at y = 525
inline constexpr QRect kLabelVol{430, 566, 60, 20};

}  // namespace bw::form1layout
