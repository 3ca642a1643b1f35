#include "pointers.h"

#include "analysis/projectfile.h"
#include "analysis/reader.h"
#include "analysis/vipscan.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/pathhelpers.h"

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
bool feedSteps(vip::PointerScan& scan, const vip::Chunk& c, platform::Yielder& yielder, PathProgress& progress) {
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

QList<qint32> finish(const vip::PointerScan& scan, bool* cancelled) {
  if (cancelled) *cancelled = scan.cancelled();
  return scan.lines();
}

}  // namespace

QList<qint32> punterosDe(QByteArrayView data, qint32 finNombres, platform::Yielder& yielder, ProgressBar* bar,
                         bool* cancelled) {
  vip::PointerScan scan(data.size(), finNombres);
  PathProgress progress{bar};
  if (!scan.done()) feedSteps(scan, vip::Chunk{data, 0, scan.first(), scan.feedEnd()}, yielder, progress);
  return finish(scan, cancelled);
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
  m.LabelAviso.visible = false;
  return paso;
}

bool escribirPunteros(const QString& archivoPunteros, const QList<qint32>& lineas, QString* error) {
  return platform::writeNumberLines(archivoPunteros, lineas, error);
}

std::optional<QList<qint32>> leerPunteros(const QString& archivoPunteros) {
  const auto lines = platform::readTextLines(archivoPunteros);
  if (!lines) return std::nullopt;
  QList<qint32> out;
  out.reserve(lines->size());
  for (const QString& line : *lines) {
    bool ok = false;
    const qint32 n = line.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    out.append(n);
  }
  return out;
}

void GrabarPunteros(Program& program, const QString& item, const QString& carpeta) {
  Form1Model& m = program.form1;
  // 1.
  QString folder = carpeta;
  if (!folder.endsWith(u'\\')) folder += u'\\';
  const QString archivoPunteros = folder + nombrePunteros(item);
  // 2-3.
  if (!item.toLower().contains(QStringLiteral(".vip"))) return;
  const qsizetype gt = item.indexOf(u'>');
  QString path = gt < 0 ? item : item.mid(gt + 1);
  while (path.startsWith(u' ')) path.remove(0, 1);
  // 5.
  const auto size = platform::fileSize(path);
  if (!size || *size == 0) return;
  // 7.
  ProgressBar& bar = m.XP_ProgressBar1;
  bar.visible = true;
  bar.min = 0;
  bar.max = 100;
  bar.value = 0;
  m.LabelAviso.caption = QString::fromUtf16(punterostext::kGrabando);
  m.LabelAviso.visible = true;
  // 8-9. The project is read in pieces; memory stays bounded whatever its size.
  if (auto file = ProjectFile::open(path)) {
    bool readOk = true;
    m.FinNombres = BuscarListMdrl(program, *file, 97, &readOk);
    if (readOk) {
      platform::Yielder yielder = program.yielder(1);
      vip::PointerScan scan(file->length(), m.FinNombres);
      PathProgress progress{&bar};
      readOk = scan.done() || file->forEach(scan.first(), scan.feedEnd(), [&](const vip::Chunk& c) {
        return feedSteps(scan, c, yielder, progress);
      });
      // A project that could not be read to the scan end gets no pointer file.
      if (readOk) escribirPunteros(archivoPunteros, finish(scan, nullptr));
    }
  }
  // 10.
  bar.visible = false;
  m.LabelAviso.visible = false;
}

void GrabarPunterosTodos(Program& program, const QString& carpeta) {
  // The list may change during the yields: each line is read when its turn comes.
  for (qsizetype i = 0; i < program.form1.ListProyectos.count(); ++i)
    GrabarPunteros(program, program.form1.ListProyectos.item(i), carpeta);
}

}  // namespace bw::analysis
