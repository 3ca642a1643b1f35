#pragma once
// The one palette table of the look. The program keeps the colours its
// windows were designed with (pastel fields, a lime volume bar, a red
// progress bar) as data; every window draws such a colour through this table
// as a tone of the dark theme with the same meaning: a warning red becomes a
// deep warm red field with light text, a light information colour a dark
// teal or amber-tinted field, a volume bar an amber meter.
//
// Also here: the one style of dialogs and message boxes, which are not
// skinned windows, and the contrast ratio the look is checked with.
#include <QColor>
#include <QString>

class QWidget;

namespace bw::skin {

struct Tone {
  QColor background;
  QColor text;
  QColor border;
};

// The tone of a colour that the program gives to a field (a text box, a
// label, a list, a time box, an alert colour code). A colour the table does
// not name gets a darkened field of its own hue with light text.
Tone fieldTone(QRgb designColour);

// The tone of a colour that the program gives to a bar (volume bar,
// progress bar): the fill, and a darker end for its gradient.
Tone barTone(QRgb designColour);

// The tone of a colour that the program gives to text on the dark surface
// (link texts, light labels).
QColor textTone(QRgb designColour);

// A style-sheet fragment for a field in its tone: background, text and
// border colours, e.g. for widget->setStyleSheet().
QString fieldStyle(const Tone& tone, int borderWidth = 1);

// The rules the windows' plain widgets share over the skin: transparent
// labels, tooltips, list rows, scroll bars and check boxes. A window adds its
// own rules (its lists' fields, its labels) to these.
QString plainWidgetRules();

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// The style of dialogs and message boxes: dark surfaces, light text, amber
// accents. applyDialogLook() gives a dialog this style and a matching
// palette, so no window's style sheet decides how it looks.
QString dialogStyleSheet();
void applyDialogLook(QWidget& dialog);

}  // namespace bw::skin
