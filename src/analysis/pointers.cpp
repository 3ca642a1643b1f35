#include "pointers.h"

#include "analysis/reader.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/pathhelpers.h"

namespace bw::analysis {

QString nombrePunteros(const QString& proyecto) {
  QString name = platform::Obtener_Nombre_Archivo(proyecto);
  name.replace(u'.', u'_');
  return name + QStringLiteral(".ptr");
}

QList<qint32> punterosDe(QByteArrayView data, qint32 finNombres, platform::Yielder& yielder, ProgressBar* bar,
                         bool* cancelled) {
  QList<qint32> lines;
  if (cancelled) *cancelled = false;
  const qint64 size = data.size();
  // The byte at a position counted from 1; past either end it reads as NUL.
  const auto at = [&](qint64 pos) -> char { return pos >= 1 && pos <= size ? data[pos - 1] : '\0'; };
  qint64 fin = std::min<qint64>(finNombres, size);
  int counter = 0;
  qint64 p = 97;
  while (p < fin) {
    // Start: a "\" whose byte before is ":"; the path starts at the byte before that.
    qint64 q = p;
    while (!(at(q) == '\\' && at(q - 1) == ':')) {
      if (++q > fin) return lines;
      if (!yielder.step()) {
        if (cancelled) *cancelled = true;
        return lines;
      }
    }
    lines.append(qint32(q - 2));
    // End: the byte before the first NUL after the "\".
    qint64 z = q + 1;
    if (z > fin) return lines;
    const qint64 nul = data.sliced(z - 1, fin - z + 1).indexOf('\0');
    if (nul < 0) return lines;
    z += nul;
    lines.append(qint32(z - 1));
    if (bar) {
      counter += 10;
      bar->value = counter;
      if (counter >= 100) counter = 0;
    }
    p = z + 1;
  }
  return lines;
}

bool escribirPunteros(const QString& archivoPunteros, const QList<qint32>& lineas, QString* error) {
  QStringList text;
  text.reserve(lineas.size());
  for (const qint32 n : lineas) text.append(platform::numberLine(n));
  return platform::writeTextLines(archivoPunteros, text, error);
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
  // 8-9. One read of the project: the end-marker search and the scan use the same bytes.
  if (const auto data = platform::readWholeFile(path)) {
    m.FinNombres = BuscarListMdrl(*data, 97);
    platform::Yielder yielder = program.yielder();
    const QList<qint32> lines = punterosDe(*data, m.FinNombres, yielder, &bar);
    escribirPunteros(archivoPunteros, lines);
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
