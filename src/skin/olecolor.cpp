/*
 * Turns a stored colour into a QColor. With the high bit clear, the low byte is red, the next is
 * green and the third is blue, e.g. 0x00336699 gives red 0x99, green 0x66, blue 0x33. With it set,
 * only the low byte picks a role of the application palette, and an index that is not listed gives
 * the window colour.
 */
#include "olecolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace bw::skin {

QColor oleColor(quint32 ole) {
  if (!(ole & 0x80000000u)) return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
  const QPalette pal = QGuiApplication::palette();
  switch (ole & 0xFF) {
    case 0x01: return pal.color(QPalette::Dark);             // desktop
    case 0x02: case 0x0D: return pal.color(QPalette::Highlight);  // active caption, highlight
    case 0x05: return pal.color(QPalette::Base);             // window background
    case 0x06: return pal.color(QPalette::Shadow);           // window frame
    case 0x08: return pal.color(QPalette::Text);             // window text
    case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x0F: return pal.color(QPalette::Button);           // button face
    case 0x10: return pal.color(QPalette::Mid);              // button shadow
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x14: return pal.color(QPalette::Light);            // button highlight
    case 0x15: return pal.color(QPalette::Shadow);           // 3D dark shadow
    case 0x16: return pal.color(QPalette::Midlight);         // 3D light
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
  }
}

}  // namespace bw::skin
