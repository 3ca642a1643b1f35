#pragma once
// Taking Windows paths apart as text: file name, folder, the path cut out of a
// project-list line ("3 --> D:\Audio\Proj\song.vip"), extension. No file
// system access; the text given is never changed.
#include <QString>

namespace bw::platform {

// The file-name part of a path or project-list line (its last component, with
// its extension); empty when there is none or it cannot be a file name.
QString Obtener_Nombre_Archivo(const QString& p);

// The folder part, from the drive letter on: whatever stands before the
// letter is dropped. With `slacht` the final "\" is kept.
QString Obtener_Nombre_Path(const QString& p, bool slacht);

// The path from its drive letter on (folder with "\" plus file name).
QString Obtener_VipPath(const QString& p);

// The extension without the dot, as stored; empty when there is none.
QString Obtener_Extension(const QString& p);

// The last component of a path as the file-title service gives it; empty on
// failure (no component, a character a file name cannot hold, 255 characters
// or more). The extension is always kept.
QString GetFileName(const QString& p);

// The characters after the last "." of the last path component; empty when
// that component has no ".".
QString GetExtension(const QString& p);

}  // namespace bw::platform
