#include "pathhelpers.h"

namespace bw::platform {
namespace {

// Position just after the last separator of the path ("\" or "/"), 0 if none.
qsizetype lastComponentStart(const QString& p) {
  return std::max(p.lastIndexOf(u'\\'), p.lastIndexOf(u'/')) + 1;
}

}  // namespace

QString GetFileName(const QString& p) {
  // The title is what follows the last "\", "/" or ":" (as in "C:name").
  const qsizetype start = std::max(lastComponentStart(p), p.lastIndexOf(u':') + 1);
  const QString title = p.mid(start);
  if (title.isEmpty() || title.size() >= 255) return {};
  for (QChar c : title)
    if (c.unicode() < 32 || QStringView(u"*?\"<>|").contains(c)) return {};
  return title;
}

QString GetExtension(const QString& p) {
  const qsizetype start = lastComponentStart(p);
  const qsizetype dot = p.lastIndexOf(u'.');
  if (dot < start) return {};
  return p.mid(dot + 1);
}

QString Obtener_Nombre_Archivo(const QString& p) { return GetFileName(p); }

QString Obtener_Nombre_Path(const QString& p, bool slacht) {
  const QString s = p.left(p.lastIndexOf(u'\\') + 1);
  const qsizetype k = s.indexOf(u':') + 1;  // from 1; 0 = none
  // From the character before the first ":" (the drive letter) to the end.
  QString r = k <= 1 ? s : s.right(s.size() - k + 2);
  if (!slacht && !r.isEmpty()) r.chop(1);
  return r;
}

QString Obtener_VipPath(const QString& p) { return Obtener_Nombre_Path(p, true) + Obtener_Nombre_Archivo(p); }

QString Obtener_Extension(const QString& p) { return GetExtension(p); }

}  // namespace bw::platform
