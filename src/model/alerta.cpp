#include "alerta.h"

#include "model/form1layout.h"

#include <QLocale>
#include <cmath>

namespace bw {

namespace {

constexpr int kLineHeight = 16;
constexpr int kEditMargins = 8;  // the edit control's inner margins, both sides

const platform::FontSpec& alertFont() {
  static const platform::FontSpec font{QStringLiteral("MS Sans Serif"), 8, false, false, false};
  return font;
}

QRect alertGeometry(const Form1Model& m) { return m.TextDecode.geometry.value_or(form1layout::kTextDecode); }

// The lines one hard line is displayed on when wrapped at `width` pixels: at
// blanks, and inside a word that is wider than a line.
void wrapLine(platform::TextMetrics& metrics, const QString& line, int width, QStringList& out) {
  const auto w = [&](const QString& t) { return metrics.textWidth(t, alertFont()); };
  if (line.isEmpty() || width <= 0 || w(line) <= width) {
    out << line;
    return;
  }
  QString current;
  const QStringList words = line.split(u' ');
  for (qsizetype i = 0; i < words.size(); ++i) {
    QString word = words[i];
    const QString candidate = current.isEmpty() ? word : current + u' ' + word;
    if (w(candidate) <= width) {
      current = candidate;
      continue;
    }
    if (!current.isEmpty()) {
      out << current;
      current.clear();
    }
    // A word wider than a line (a long path) is broken after its last
    // backslash that fits, so a drive ("C:\") or a folder name stays whole;
    // with none, between characters.
    while (w(word) > width && word.size() > 1) {
      qsizetype fit = 1;
      while (fit < word.size() && w(word.left(fit + 1)) <= width) ++fit;
      const qsizetype slash = word.left(fit).lastIndexOf(u'\\');
      if (slash >= 2) fit = slash + 1;
      out << word.left(fit);
      word = word.mid(fit);
    }
    current = word;
  }
  out << current;
}

// A number of tenths as the running time box shows it: a leading blank for the sign, no zero
// before the decimal point.
QString strTenths(qint64 tenths) {
  const qint64 whole = tenths / 10, frac = tenths % 10;
  QString s = QStringLiteral(" ");
  if (whole != 0) s += QString::number(whole);
  if (frac != 0) s += u'.' + QString::number(frac);
  if (whole == 0 && frac == 0) s += u'0';
  return s;
}

double elapsedSeconds(const Program& program, const Timer& timer) {
  if (!program.ports.clock) return 0;
  return double(program.ports.clock->nowMs() - timer.startedMs) / 1000.0;
}

qint64 nowMs(const Program& program) { return program.ports.clock ? program.ports.clock->nowMs() : 0; }

}  // namespace

std::optional<Rgb> alertaColor(int code) {
  switch (code) {
    case 1: return rgb(255, 224, 192);
    case 2: return rgb(192, 255, 255);
    case 3: return rgb(238, 128, 128);
    case 4: return rgb(255, 192, 192);
    default: return std::nullopt;
  }
}

const platform::FontSpec& alertaFont() { return alertFont(); }

QStringList alertaLines(Program& program, const QString& texto) {
  // An empty edit control shows one line; CR LF, CR or LF end a line.
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  const QStringList hard = t.split(u'\n');
  if (!program.ports.metrics) return hard;
  const int width = alertGeometry(program.form1).width() - kEditMargins;
  QStringList lines;
  for (const QString& line : hard) wrapLine(*program.ports.metrics, line, width, lines);
  return lines;
}

int alertaLineCount(Program& program, const QString& texto) { return int(alertaLines(program, texto).size()); }

void Alerta(Program& program, int color, const QString& texto, bool visible) {
  Form1Model& m = program.form1;
  if (const auto c = alertaColor(color)) m.TextDecode.backColor = *c;
  m.TextDecode.caption = texto;
  // The height is a 16-bit number of pixels: 2047 lines at most.
  const int lines = std::min(alertaLineCount(program, texto), 2047);
  QRect g = alertGeometry(m);
  g.setHeight(lines * kLineHeight);
  m.TextDecode.geometry = g;
  m.TextDecode.visible = visible;
}

void TextDecode_Click(Program& program) { program.form1.TextDecode.visible = false; }

QString formatLapso(double t) {
  if (t > 59) {
    const qint64 n = qint64(std::nearbyint(t));  // the default rounding is to the even neighbour
    return QString::number(n / 60) + QStringLiteral(" min ") + QString::number(n % 60) + QStringLiteral(" seg");
  }
  return QLocale().toString(t, 'f', 2) + QStringLiteral(" seg");
}

QString formatTicks(double seconds) { return strTenths(qint64(std::floor(seconds * 10 + 1e-6))); }

void iniciarCrono(Program& program) {
  Form1Model& m = program.form1;
  m.TextLapsoTotal.caption = QStringLiteral(" 0");
  m.TextLapsoTotal.visible = true;
  m.TimerLap.enabled = true;
  m.TimerLap.startedMs = nowMs(program);
  m.TiempoDeco = 0;
}

namespace {

// One 100 ms tick of a chronometer: the seconds in tenths, and the running
// display in its box.
void tick(Program& program, const Timer& timer, double& seconds, Control& box) {
  if (!timer.enabled) return;
  const double t = elapsedSeconds(program, timer);
  seconds = std::floor(t * 10 + 1e-6) / 10;
  box.caption = formatTicks(t);
}

}  // namespace

void TimerLap_Timer(Program& program) {
  Form1Model& m = program.form1;
  tick(program, m.TimerLap, m.TiempoDeco, m.TextLapsoTotal);
}

void ShowLapsoDeco(Program& program) {
  Form1Model& m = program.form1;
  if (m.TimerLap.enabled) m.TiempoDeco = elapsedSeconds(program, m.TimerLap);
  m.TimeDeco.caption = formatLapso(m.TiempoDeco);
  m.TimeDeco.visible = true;
  m.LabelD.visible = true;
}

void ShowLapso(Program& program) {
  Form1Model& m = program.form1;
  if (m.TimerLap.enabled) m.TiempoDeco = elapsedSeconds(program, m.TimerLap);
  m.TimerLap.enabled = false;
  m.TextLapsoTotal.caption = formatLapso(m.TiempoDeco);
}

void iniciarCronoActualizar(Program& program) {
  Form1Model& m = program.form1;
  m.TimerActualizar.enabled = true;
  m.TimerActualizar.startedMs = nowMs(program);
  m.TimeDeco.caption = QStringLiteral("0");
  m.TiempoActualizar = 0;
  m.TimeDeco.visible = true;
  m.LabelD.visible = true;
}

void TimerActualizar_Timer(Program& program) {
  Form1Model& m = program.form1;
  tick(program, m.TimerActualizar, m.TiempoActualizar, m.TimeDeco);
}

void ShowTimeActualizar(Program& program) {
  Form1Model& m = program.form1;
  if (m.TimerActualizar.enabled) m.TiempoActualizar = elapsedSeconds(program, m.TimerActualizar);
  m.TimeDeco.caption = formatLapso(m.TiempoActualizar);
  m.TimeDeco.visible = true;
  m.LabelD.visible = true;
}

}  // namespace bw
