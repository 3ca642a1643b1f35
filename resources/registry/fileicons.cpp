// Draws the three file-type icons that the registry files name (vip.ico,
// onda.ico, sesion.ico) as Windows icon files holding 16, 32, 48 and 256
// pixel images (PNG-compressed entries). Run through generate.sh; the icons
// are committed, so building the program needs nothing of this.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kSurface(0x1f, 0x22, 0x27);
const QColor kPanel(0x2b, 0x2f, 0x36);
const QColor kEdge(0x4a, 0x50, 0x5a);
const QColor kText(0xe4, 0xe6, 0xea);
const QColor kAmber(0xf0, 0xa0, 0x30);
const QColor kTeal(0x3c, 0xc8, 0xc8);

using Drawing = std::function<void(QPainter&)>;  // on a 48-unit square

// A file page with a folded corner, the base of every icon.
void page(QPainter& p) {
  // The outline cuts the top-right corner diagonally from (31,3) to (41,13), leaving a 10-unit
  // bevel for the fold.
  QPainterPath sheet;
  sheet.moveTo(8, 3);
  sheet.lineTo(31, 3);
  sheet.lineTo(41, 13);
  sheet.lineTo(41, 45);
  sheet.lineTo(8, 45);
  sheet.closeSubpath();
  p.fillPath(sheet, kPanel);
  p.setPen(QPen(kEdge, 1.6));
  p.drawPath(sheet);
  // The fold is an open path stroked with the same pen: down from the cut and across to the right
  // edge, closing the triangle.
  QPainterPath fold;
  fold.moveTo(31, 3);
  fold.lineTo(31, 13);
  fold.lineTo(41, 13);
  p.drawPath(fold);
}

// Traces 65 points across r: a sine of `cycles` full periods scaled by the envelope sin(t·π), so
// it starts and ends on r's centre line and swings widest in the middle. For r of height 24, the
// middle peak is 12 units from centre.
QPainterPath wave(const QRectF& r, int cycles) {
  QPainterPath w;
  const int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double env = std::sin(t * M_PI);
    const double y = r.center().y() - std::sin(t * cycles * 2 * M_PI) * env * r.height() / 2;
    const QPointF pt(r.left() + t * r.width(), y);
    if (i == 0) w.moveTo(pt); else w.lineTo(pt);
  }
  return w;
}

// Four bars, 6 units apart, alternate teal and amber with uneven widths (25, 18, 22, 14) to
// suggest lines of text.
void vip(QPainter& p) {
  page(p);
  p.fillRect(QRectF(12, 18, 25, 3), kTeal);
  p.fillRect(QRectF(12, 24, 18, 3), kAmber);
  p.fillRect(QRectF(12, 30, 22, 3), kTeal);
  p.fillRect(QRectF(12, 36, 14, 3), kAmber);
}

void onda(QPainter& p) {
  page(p);
  p.setPen(QPen(kTeal, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(wave(QRectF(11, 17, 27, 24), 3));
}

// Draws a rounded panel instead of the page. Each of three dark lanes is 8 units below the last,
// holding a coloured bar inset 1 unit vertically. Each bar starts 5 units further right and is 3
// units shorter: at i=2, x 21 and width 12.
void sesion(QPainter& p) {
  p.setPen(QPen(kEdge, 1.6));
  p.setBrush(kPanel);
  p.drawRoundedRect(QRectF(4, 8, 40, 32), 5, 5);
  const QColor lanes[] = {kAmber, kTeal, kText};
  for (int i = 0; i < 3; ++i) {
    p.fillRect(QRectF(9, 13 + i * 8, 30, 6), kSurface);
    p.fillRect(QRectF(11 + i * 5, 14 + i * 8, 18 - i * 3, 4), lanes[i]);
  }
}

// The transparent fill leaves undrawn pixels at alpha 0. The scale maps the 48-unit square onto
// the image, so at size 16 each unit is a third of a pixel.
QImage render(const Drawing& d, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 48.0, size / 48.0);
  d(p);
  p.end();
  return image;
}

// The icon file is laid out as a 6-byte header, then one 16-byte entry per image, then the PNG
// data. With four images the first PNG begins at 6 + 64 = 70.
bool writeIco(const QString& path, const Drawing& d) {
  const int sizes[] = {16, 32, 48, 256};
  QList<QByteArray> pngs;
  for (int s : sizes) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    render(d, s).save(&buffer, "PNG");
    pngs << bytes;
  }
  QByteArray out;
  const auto u16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
  const auto u32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
  u16(0);  // reserved
  u16(1);  // icon
  u16(quint16(pngs.size()));
  quint32 offset = 6 + 16 * quint32(pngs.size());
  for (int i = 0; i < pngs.size(); ++i) {
    const int s = sizes[i];
    // Width and height take one byte each, so 256 is written as 0.
    out.append(char(s >= 256 ? 0 : s));
    out.append(char(s >= 256 ? 0 : s));
    out.append(char(0));  // no palette
    out.append(char(0));
    u16(1);   // planes
    u16(32);  // bits per pixel
    // Each offset advances by the previous PNG's size, so the images follow one another in the
    // same order as their entries.
    u32(quint32(pngs[i].size()));
    u32(offset);
    offset += quint32(pngs[i].size());
  }
  for (const QByteArray& png : pngs) out.append(png);
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // `&=` still writes every icon when an earlier one fails. The exit status is 1 if any write
  // failed.
  bool ok = true;
  ok &= writeIco(folder + QStringLiteral("/vip.ico"), vip);
  ok &= writeIco(folder + QStringLiteral("/onda.ico"), onda);
  ok &= writeIco(folder + QStringLiteral("/sesion.ico"), sesion);
  return ok ? 0 : 1;
}
