#include "pointers.h"

#include "analysis/reader.h"
#include "analysis/vipscan.h"
#include "platform/codepage.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/pathhelpers.h"

#include <limits>

namespace bw::analysis {

QString nombrePunteros(const QString& proyecto) {
  QString name = platform::Obtener_Nombre_Archivo(proyecto);
  name.replace(u'.', u'_');
  return name + QStringLiteral(".ptr");
}

namespace {

// How many bytes the scan takes between two looks at the clock and the cancel
// flag.
constexpr qint64 kStepBytes = 4096;

// The bar of one project's pass: 10 more for every path whose end is written,
// and after 100 has been shown it starts again at 10 (ten paths a full bar).
struct PathProgress {
  ProgressBar* bar;
  qsizetype pairs = 0;
  qint64 counter = 0;

  void follow(const vip::PointerScan& scan) {
    for (const qsizetype now = scan.lines().size() / 2; pairs < now; ++pairs) {
      counter += 10;
      if (bar) bar->value = counter;
      if (counter >= 100) counter = 0;
    }
  }
};

// Feeds [c.begin, c.end) to the scan in steps: a cancel already set before a
// step reaches the scan first; after each step the bar counts the paths ended
// in it and the event loop runs when its time has come. False once the scan
// has ended.
bool feedInSteps(vip::PointerScan& scan, const vip::Chunk& c, platform::Yielder& yielder, PathProgress& progress) {
  for (qint64 b = c.begin; b < c.end; b += kStepBytes) {
    if (yielder.stopRequested()) scan.cancel();
    if (scan.done()) break;
    const qint64 e = std::min(b + kStepBytes, c.end);
    const bool more = scan.feed(vip::Chunk{c.bytes, c.offset, b, e});
    progress.follow(scan);
    if (!more) break;
    yielder.check();
  }
  return !scan.done();
}


}  // namespace

QList<qint32> punterosDe(QByteArrayView data, qint32 finNombres, platform::Yielder& yielder, ProgressBar* bar,
                         bool* cancelled) {
  vip::PointerScan scan(data.size(), finNombres);
  PathProgress progress{bar};
  if (!scan.done()) feedInSteps(scan, vip::Chunk{data, 0, scan.first(), scan.feedEnd()}, yielder, progress);
  if (cancelled) *cancelled = scan.cancelled();
  return scan.lines();
}

PasoPunteros pasarPunteros(Program& program, QByteArrayView data) {
  Form1Model& m = program.form1;
  PasoPunteros paso;
  paso.finNombres = BuscarListMdrl(data, 97);
  m.FinNombres = paso.finNombres;
  ProgressBar& bar = m.XP_ProgressBar1;
  bar.visible = true;
  bar.min = 0;
  bar.max = 100;
  bar.value = 0;
  m.LabelAviso.caption = QString::fromUtf16(punterostext::kGrabando);
  m.LabelAviso.visible = true;
  platform::Yielder yielder = program.yielder();
  paso.lineas = punterosDe(data, paso.finNombres, yielder, &bar, &paso.cancelled);
  bar.visible = false;
  m.LabelAviso.visible = false;
  return paso;
}

bool escribirPunteros(const QString& archivoPunteros, const QList<qint32>& lineas, QString* error) {
  return platform::writeNumberLines(archivoPunteros, lineas, error);
}

namespace {

// The lines of a pointer file as this program writes them (blanks, an
// optional sign, at most ten digits, each line ended by CR LF, LF or CR), read
// straight from the bytes; nullopt for anything else, which is then read as
// text.
std::optional<QList<qint32>> numbersAsWritten(QByteArrayView bytes) {
  QList<qint32> out;
  out.reserve(bytes.size() / 6);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    qint64 value = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && digits < 11; ++p, ++digits) value = value * 10 + (*p - '0');
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (digits == 0 || digits > 10) return std::nullopt;
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return std::nullopt;
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
    else if (p < end && p[-1] != '\r') return std::nullopt;
    out.append(qint32(value));
  }
  return out;
}

}  // namespace

std::optional<QList<qint32>> leerPunteros(const QString& archivoPunteros) {
  const auto bytes = platform::readWholeFile(archivoPunteros);
  if (!bytes) return std::nullopt;
  if (auto plain = numbersAsWritten(*bytes)) return plain;
  const QStringList lines = platform::splitLines(platform::fromAnsi(*bytes));
  QList<qint32> out;
  out.reserve(lines.size());
  for (const QString& line : lines) {
    bool ok = false;
    const qint32 n = line.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    out.append(n);
  }
  return out;
}

Grabados GrabarPunteros(Program& program, QByteArrayView proyecto, const QString& archivoPunteros) {
  Grabados g;
  static_cast<PasoPunteros&>(g) = pasarPunteros(program, proyecto);
  if (!g.cancelled) g.escrito = escribirPunteros(archivoPunteros, g.lineas, &g.error);
  return g;
}

}  // namespace bw::analysis
