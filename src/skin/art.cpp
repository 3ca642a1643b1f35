#include "art.h"

#include <QFile>
#include <mutex>

// The compiled-in pictures live in a resource file of this library; a static
// library must register it by hand.
static void bwInitSkinResources() { Q_INIT_RESOURCE(skin); }

namespace bw::skin {

QPixmap picture(const QString& name) {
  static std::once_flag once;
  std::call_once(once, bwInitSkinResources);
  QPixmap p;
  p.load(QStringLiteral(":/skin/%1.png").arg(name), "PNG");
  return p;
}

ButtonPictures buttonPictures(const QString& icon, char size) {
  const QString base = QStringLiteral("btn-%1-%2-").arg(icon).arg(QLatin1Char(size));
  return {picture(base + QStringLiteral("normal")), picture(base + QStringLiteral("over")),
          picture(base + QStringLiteral("down")), picture(base + QStringLiteral("disabled"))};
}

}  // namespace bw::skin
