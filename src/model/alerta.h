#pragma once
// The alert box of the main window (`TextDecode`) and its two chronometers.
#include "program.h"

namespace bw {

// Background colours of the alert box by code (1 to 4); nullopt for any other code.
std::optional<Rgb> alertaColor(int code);

// Shows `texto` in the alert box, or hides the box. Codes 1 to 4 set the
// background colour, any other code keeps it. The box is 16 pixels high per
// line as displayed, wrapped lines included.
void Alerta(Program& program, int color, const QString& texto, bool visible);

// The lines the alert box displays for a text, wrapped at the box's width in
// the alert box's font (the window draws exactly these lines), and their number.
QStringList alertaLines(Program& program, const QString& texto);
int alertaLineCount(Program& program, const QString& texto);
// The font the alert box is measured and drawn in.
const platform::FontSpec& alertaFont();

// Click on the alert box: hides it; text and colour stay.
void TextDecode_Click(Program& program);

// Time texts of the time boxes: above 59 seconds "m min s seg" (rounded to a
// whole second, a half to the even one), else two decimals in the user's
// number format and " seg".
QString formatLapso(double seconds);

// The running display of a chronometer: tenths of a second with a leading
// blank for the sign and no zero before the point (" 0", " .1", " 2.5").
QString formatTicks(double seconds);

// Decode chronometer.
void iniciarCrono(Program& program);
void TimerLap_Timer(Program& program);
void ShowLapsoDeco(Program& program);
void ShowLapso(Program& program);

// Path-update chronometer.
void iniciarCronoActualizar(Program& program);
void TimerActualizar_Timer(Program& program);
void ShowTimeActualizar(Program& program);

namespace alertatext {
inline constexpr auto kTiempoDeco = u"Tiempo descodificación";
}

}  // namespace bw
