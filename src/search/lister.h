#pragma once
// The plain recursive lister of the disk scan: every file of a folder tree
// that matches one pattern, as full Windows paths, with no events, no yielding
// and no cancel.
#include <QString>
#include <QStringList>

namespace bw::search {

// Lists the files of `carpeta` matching `patron`, then those of its
// subfolders, depth first, appending them to `lista`. `carpeta` gets its final
// "\" (the caller's text is changed). `numArchivos` grows by the files listed,
// `numCarpetas` by the subfolders met; neither is reset. Folders are never
// listed as files, even when their names match. Returns the total size in bytes.
double RecorrerArchivos(QString& carpeta, const QString& patron, qint64& numArchivos,
                        qint64& numCarpetas, QStringList& lista);

// Cuts `s` before its first NUL (the caller's text is changed) and returns it.
QString QuitarNulos(QString& s);

}  // namespace bw::search
