#pragma once
// Colours as the program stores them: 0x00BBGGRR, or a system colour when the
// high bit is set (0x8000000F is the button face).
#include <QColor>
#include <QtGlobal>

namespace bw::skin {

inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kWindowBackground = 0x80000005;

// The RGB value of a stored colour; system colours take the current palette's.
QColor oleColor(quint32 ole);

// 0x00BBGGRR of a colour.
constexpr quint32 toOle(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

}  // namespace bw::skin
