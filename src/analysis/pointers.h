#pragma once
// Pointer files (".ptr"): where each drive path lies inside a project, written
// before the path update rewrites it. Two lines per path, in file order: the
// position (from 1) of its drive letter, then of its last byte before the NUL
// that ends it; each number alone on a line (" 97 "). A path whose NUL lies
// past the scan end leaves its start line alone at the end of the file.
//
// The scanned range runs from position 97 to the scan end, the end-marker
// search's E from position 97; a project without the marker gives an empty file.
#include "model/program.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace bw::analysis {

// The pointer file's name for a project path or project-list line: its file
// name with every "." as "_", and ".ptr" ("Mezcla.final.vip" -> "Mezcla_final_vip.ptr").
QString nombrePunteros(const QString& proyecto);

// The lines of a pointer file for a project's bytes: start, end, start, end...
// `finNombres` is the scan end (0: nothing). Yields through `yielder` by
// time, every few kilobytes; a cancel seen while looking for a path start
// ends the scan (`*cancelled` set) with the lines found so far. The progress
// bar, when given, moves 10 for every path whose end line is found and,
// after showing 100, starts again at 10 (ten paths a full bar).
QList<qint32> punterosDe(QByteArrayView data, qint32 finNombres, platform::Yielder& yielder,
                         ProgressBar* bar = nullptr, bool* cancelled = nullptr);

// The path update's pointer pass over the bytes of a project it has read:
// the scan end (left in `FinNombres`), then the lines, with the notice
// "Grabando punteros..." and the progress bar shown while they are found,
// and both hidden again at the end of the pass.
struct PasoPunteros {
  QList<qint32> lineas;
  qint32 finNombres = 0;
  bool cancelled = false;
};
PasoPunteros pasarPunteros(Program& program, QByteArrayView data);

// Writes the lines as a pointer file (created anew). False with *error on failure.
bool escribirPunteros(const QString& archivoPunteros, const QList<qint32>& lineas, QString* error = nullptr);

// Reads a pointer file back: one number per line, blanks around it ignored.
// nullopt when it cannot be read or a line is not a number.
std::optional<QList<qint32>> leerPunteros(const QString& archivoPunteros);

// `GrabarPunteros`: the pointer file of a project the path update has read,
// from its bytes: the pointer pass (pasarPunteros), then, unless it was
// cancelled, the file written anew. `escrito` false with `error` when it
// could not be written.
struct Grabados : PasoPunteros {
  bool escrito = false;
  QString error;
};
Grabados GrabarPunteros(Program& program, QByteArrayView proyecto, const QString& archivoPunteros);

namespace punterostext {
inline constexpr auto kGrabando = u"Grabando punteros para actualizar... esperar a que termine.";
}

}  // namespace bw::analysis
