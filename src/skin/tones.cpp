/*
 * Maps the colours the skin was designed with onto the program's dark look, and builds the style
 * sheets and palette that give dialogs and plain widgets that look. Each lookup compares the
 * design colour, made opaque, with the exact matches of one of three tables and, when none
 * matches, derives a tone from the colour's hue. fieldStyle() turns a field tone into style-sheet
 * rules, and contrastRatio() measures how well two colours read against each other.
 */
#include "tones.h"

#include "art.h"

#include <QPalette>
#include <QWidget>
#include <array>
#include <cmath>

namespace bw::skin {

namespace {

// A fully opaque ARGB value, so table designs compare equal with colours passed through opaque().
constexpr QRgb rgbOf(int r, int g, int b) { return 0xFF000000u | QRgb(r << 16) | QRgb(g << 8) | QRgb(b); }

// design is the colour looked up; background, text and border are what a field of that colour
// shows instead.
struct FieldEntry {
  QRgb design;
  const char* meaning;
  QRgb background, text, border;
};

// Field colours of the windows, by the meaning they carry.
constexpr std::array<FieldEntry, 12> kFields{{
    // Alert code 1 (progress), the help boxes, the audio information: warm information.
    {rgbOf(255, 224, 192), "information, warm", 0xFF33291C, 0xFFF3E6D2, 0xFF8A6428},
    // Alert code 2 (results): cool information.
    {rgbOf(192, 255, 255), "result", 0xFF15363A, 0xFFDDF4F4, 0xFF2F8F92},
    // Alert code 3 (warnings).
    {rgbOf(238, 128, 128), "warning", 0xFF6A1E1B, 0xFFFFE8E4, 0xFFB8483C},
    // Alert code 4 (search running), the path-update chronometers, the associated-files help.
    {rgbOf(255, 192, 192), "search running", 0xFF42232C, 0xFFF6E1E6, 0xFF9A5064},
    // The decode notice, a running search's chronometer, refusals and missing input.
    {rgbOf(255, 128, 128), "attention", 0xFF5E1D1A, 0xFFFFEDE8, 0xFFE07848},
    // The full-path popup.
    {rgbOf(255, 192, 128), "full path", 0xFF3A2A14, 0xFFFFEBCC, 0xFFF0A030},
    // A result label of a finished task.
    {rgbOf(192, 255, 192), "done", 0xFF1C3A24, 0xFFDDF5E2, 0xFF4E9A60},
    {rgbOf(0, 255, 0), "done, strong", 0xFF1E4A26, 0xFFE2F8E6, 0xFF5CC870},
    // Grey-blue read-outs of the player.
    {rgbOf(161, 184, 190), "read-out", 0xFF232C31, 0xFFD8E2E6, 0xFF4A5A62},
    // Light grey window and list backgrounds.
    {rgbOf(238, 238, 238), "window", palette::kPanel, palette::kText, palette::kEdge},
    {rgbOf(248, 248, 248), "list", palette::kField, palette::kText, palette::kEdge},
    {rgbOf(180, 172, 161), "window, warm", palette::kSurface, palette::kText, palette::kEdge},
}};

struct BarEntry {
  QRgb design;
  QRgb fill, end;
};

// Bar fill and the darker colour at its end, by the bar's design colour.
constexpr std::array<BarEntry, 3> kBars{{
    {rgbOf(128, 255, 128), palette::kAmber, 0xFF9A5C14},  // volume bars: an amber meter
    {rgbOf(192, 0, 0), palette::kAmber, 0xFFB86E1C},      // progress bars: progress, not an error
    {rgbOf(0, 255, 0), palette::kTeal, 0xFF1F7C7C},
}};

struct TextEntry {
  QRgb design, shown;
};

// Both black and the near-white design map to the same kText.
constexpr std::array<TextEntry, 4> kTexts{{
    {rgbOf(255, 255, 192), 0xFFF0D890},  // light yellow link
    {rgbOf(0, 255, 255), palette::kTeal},
    {rgbOf(237, 246, 246), palette::kText},
    {rgbOf(0, 0, 0), palette::kText},
}};

// Setting the alpha bits lets a design colour with any alpha match the opaque table entries.
QRgb opaque(QRgb c) { return c | 0xFF000000u; }

}  // namespace

// The first entry whose design equals the colour wins. In the fallback a grey has hue -1, taken as
// 0; saturation is capped at 110 of 255, with lightness 40 for the background and 90 for the
// border. Pure blue, hue 240, gives HSL(240, 110, 40) with an HSL(240, 110, 90) border.
Tone fieldTone(QRgb design) {
  for (const FieldEntry& e : kFields)
    if (e.design == opaque(design)) return {QColor::fromRgb(e.background), QColor::fromRgb(e.text), QColor::fromRgb(e.border)};
  // Any other colour: its hue, dark and muted, with light text.
  const QColor c = QColor::fromRgb(opaque(design));
  const int hue = c.hslHue() < 0 ? 0 : c.hslHue();
  const int sat = std::min(c.hslSaturation(), 110);
  return {QColor::fromHsl(hue, sat, 40), QColor::fromRgb(palette::kText), QColor::fromHsl(hue, sat, 90)};
}

// Text is always kText; an unknown bar colour gets the amber fill with the volume entry's dark
// end.
Tone barTone(QRgb design) {
  for (const BarEntry& e : kBars)
    if (e.design == opaque(design)) return {QColor::fromRgb(e.fill), QColor::fromRgb(palette::kText), QColor::fromRgb(e.end)};
  return {QColor::fromRgb(palette::kAmber), QColor::fromRgb(palette::kText), QColor::fromRgb(0xFF9A5C14)};
}

// Lightness 200 of 255 and saturation at most 160: pure blue becomes HSL(240, 160, 200).
QColor textTone(QRgb design) {
  for (const TextEntry& e : kTexts)
    if (e.design == opaque(design)) return QColor::fromRgb(e.shown);
  // Any other colour: its hue, light enough to read on the dark surface.
  const QColor c = QColor::fromRgb(opaque(design));
  return QColor::fromHsl(c.hslHue() < 0 ? 0 : c.hslHue(), std::min(c.hslSaturation(), 160), 200);
}

// The two-colour arg() fills %1 and %2, then each later arg() fills the lowest marker left: %3 the
// width, %4 the border. name() gives #rrggbb and drops alpha, so the warm information tone at
// width 1 gives background-color: #33291c; color: #f3e6d2; border: 1px solid #8a6428;
QString fieldStyle(const Tone& t, int borderWidth) {
  return QStringLiteral("background-color: %1; color: %2; border: %3px solid %4;")
      .arg(t.background.name(), t.text.name())
      .arg(borderWidth)
      .arg(t.border.name());
}

// Relative luminance of each colour from linearised sRGB channels, then the lighter plus 0.05 over
// the darker plus 0.05; the order of a and b does not matter, and the result runs from 1 for equal
// colours to 21 for black against white.
double contrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {
// Thin scroll bars of the dark look, `thickness` pixels across.
QString scrollBarRules(int thickness) {
  // %1 sets both the vertical bar's width and the horizontal bar's height; zero-sized add and sub
  // lines remove the arrow buttons, and the pages show the bar's background.
  return QStringLiteral(R"(
QScrollBar:vertical { background: #15171a; width: %1px; margin: 0; }
QScrollBar:horizontal { background: #15171a; height: %1px; margin: 0; }
QScrollBar::handle { background: #3a3f48; border-radius: 4px; min-height: 20px; min-width: 20px; }
QScrollBar::handle:hover { background: #f0a030; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
      .arg(thickness);
}
}  // namespace

// The scroll-bar rules sit between the widget rules and the tool-tip rule, at 11 pixels, one more
// than plainWidgetRules() uses.
QString dialogStyleSheet() {
  return QStringLiteral(R"(
* { font-family: "Liberation Sans"; font-size: 12px; color: #e4e6ea; }
QDialog, QMessageBox, QFileDialog { background: #1f2227; }
QWidget { background-color: #1f2227; color: #e4e6ea; selection-background-color: #7a5418; selection-color: #ffffff; }
QLabel { background: transparent; color: #e4e6ea; }
QLabel:disabled, QAbstractButton:disabled { color: #a9afb9; }
QLineEdit, QComboBox, QAbstractSpinBox {
  background: #111316; color: #e4e6ea; border: 1px solid #4a505a; border-radius: 3px; padding: 3px 5px; }
QLineEdit:focus, QComboBox:focus { border-color: #f0a030; }
QComboBox QAbstractItemView { background: #111316; color: #e4e6ea; border: 1px solid #4a505a; }
QAbstractItemView {
  background: #111316; alternate-background-color: #16191d; color: #e4e6ea; border: 1px solid #3a3f48;
  selection-background-color: #7a5418; selection-color: #ffffff; }
QHeaderView::section { background: #2b2f36; color: #c8ccd2; border: none; border-right: 1px solid #3a3f48; padding: 3px 6px; }
QPushButton {
  background: #2f343c; color: #e4e6ea; border: 1px solid #4a505a; border-radius: 4px; padding: 5px 16px; min-width: 64px; }
QPushButton:hover { border-color: #f0a030; }
QPushButton:pressed { background: #3a2c16; }
QPushButton:default { border-color: #f0a030; }
QPushButton:disabled, QToolButton:disabled { background: #262a30; border-color: #363b43; }
QToolButton { background: #2f343c; border: 1px solid #4a505a; border-radius: 3px; padding: 2px; }
QToolButton:hover { border-color: #f0a030; }
QCheckBox, QRadioButton { background: transparent; color: #e4e6ea; }
)") + scrollBarRules(11) + QStringLiteral(R"(
QToolTip { color: #e4e6ea; background: #2b2f36; border: 1px solid #f0a030; padding: 3px; }
)");
}

// Active and Inactive get the same colours, so a dialog looks the same with or without focus; in
// the Disabled group only the three text roles change, the rest stay as the dialog's palette had
// them.
void applyDialogLook(QWidget& dialog) {
  QPalette p = dialog.palette();
  const QColor surface = QColor::fromRgb(palette::kSurface), field = QColor::fromRgb(palette::kField);
  const QColor text = QColor::fromRgb(palette::kText), panel = QColor::fromRgb(palette::kPanel);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, surface);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, field);
    p.setColor(group, QPalette::AlternateBase, QColor(0x16, 0x19, 0x1d));
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, panel);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Highlight, QColor::fromRgb(palette::kSelection));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::ToolTipBase, panel);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, QColor::fromRgb(palette::kTextDim));
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa9, 0xaf, 0xb9));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xa9, 0xaf, 0xb9));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa9, 0xaf, 0xb9));
  dialog.setPalette(p);
  dialog.setStyleSheet(dialogStyleSheet());
}

// No widget-wide background here: only labels, tool tips, list items, scroll bars and check boxes
// are styled, and a checked box shows a filled indicator with no mark image.
QString plainWidgetRules() {
  return QStringLiteral(R"(
QLabel { background: transparent; }
QToolTip { color: #e4e6ea; background: #2b2f36; border: 1px solid #f0a030; padding: 3px; }
QListView::item:hover { background: #1d2126; }
QListView::item:selected { background: #7a5418; color: #ffffff; }
)") + scrollBarRules(10) + QStringLiteral(R"(
QCheckBox { spacing: 6px; background: transparent; }
QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #4a505a; border-radius: 3px; background: #111316; }
QCheckBox::indicator:hover { border-color: #f0a030; }
QCheckBox::indicator:checked { background: #f0a030; border-color: #f0a030; image: none; }
)");
}

}  // namespace bw::skin
