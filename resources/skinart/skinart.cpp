// Draws every picture of the program's skin: the ten window skins, the push
// button faces, the slider parts, the indicator images, the logo and the
// program icon. Run through generate.sh; the pictures it writes to
// resources/skin/ are committed, so building the program needs nothing of this.
//
// Window skins are drawn with antialiasing on a transparent canvas and then
// laid on the key colour with a hard alpha threshold, so the key colour never
// blends into an edge and appears only outside the shape.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

QString g_out;

// The look: dark graphite, amber and teal accents, light grey text.
const QColor kSurface(0x1f, 0x22, 0x27);
const QColor kSurfaceTop(0x2a, 0x2e, 0x35);
const QColor kPanel(0x2b, 0x2f, 0x36);
const QColor kPanelTop(0x33, 0x38, 0x40);
const QColor kField(0x11, 0x13, 0x16);
const QColor kEdge(0x3a, 0x3f, 0x48);
const QColor kEdgeLight(0x4a, 0x50, 0x5a);
const QColor kShadow(0x0b, 0x0c, 0x0e);
const QColor kText(0xe4, 0xe6, 0xea);
const QColor kTextDim(0x9a, 0xa0, 0xaa);
const QColor kAmber(0xf0, 0xa0, 0x30);
const QColor kAmberDeep(0xb8, 0x72, 0x18);
const QColor kTeal(0x3c, 0xc8, 0xc8);
const QColor kTealDeep(0x23, 0x7e, 0x80);

void save(const QImage& image, const QString& name) {
  const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!image.save(path, "PNG")) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QFont font(int pixelSize, bool bold = false, qreal spacing = 0) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QPainterPath rounded(const QRectF& r, qreal radius) {
  QPainterPath p;
  p.addRoundedRect(r, radius, radius);
  return p;
}

// ---- window skins -------------------------------------------------------

// A shape given as a function of an inset, so that edges can be drawn as
// nested fills.
using Shape = std::function<QPainterPath(qreal inset)>;

// The usual window: a body with rounded corners and a title tab rising above
// it at the top left.
Shape tabbedShape(QSize size, int tabWidth, int tabRise = 10, qreal radius = 14) {
  return [=](qreal i) {
    const QPainterPath body = rounded(QRectF(i, tabRise + i, size.width() - 2 * i, size.height() - tabRise - 2 * i),
                                      std::max<qreal>(2, radius - i));
    const QPainterPath tab = rounded(QRectF(i, i, tabWidth - 2 * i, 48), std::max<qreal>(2, radius - i));
    return body.united(tab).simplified();
  };
}

void drawBody(QPainter& p, const Shape& shape, int height) {
  p.fillPath(shape(0), kShadow);
  p.fillPath(shape(1), kEdgeLight);
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0, kSurfaceTop);
  g.setColorAt(0.35, kSurface);
  g.setColorAt(1, QColor(0x1a, 0x1c, 0x20));
  p.fillPath(shape(2), g);
}

// A recessed field (behind lists and read-outs).
void well(QPainter& p, const QRectF& r, qreal radius = 5, QColor fill = kField) {
  p.fillPath(rounded(r.adjusted(-3, -3, 3, 3), radius + 3), kShadow);
  p.fillPath(rounded(r.adjusted(-2, -2, 2, 3), radius + 2), kEdge);
  p.fillPath(rounded(r.adjusted(-2, -2, 2, 2), radius + 2), QColor(0x08, 0x09, 0x0b));
  p.fillPath(rounded(r.adjusted(-1, -1, 1, 1), radius + 1), fill);
}

// A raised panel.
void panel(QPainter& p, const QRectF& r, qreal radius = 8) {
  p.fillPath(rounded(r.adjusted(-1, -1, 1, 2), radius + 1), kShadow);
  p.fillPath(rounded(r, radius), kEdge);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, kPanelTop);
  g.setColorAt(1, kPanel);
  p.fillPath(rounded(r.adjusted(1, 1, -1, -1), radius - 1), g);
}

// The bay behind the small buttons at the top right.
void buttonBay(QPainter& p, const QRectF& r) { well(p, r, 7, QColor(0x17, 0x19, 0x1d)); }

void text(QPainter& p, const QPointF& baseline, const QString& s, const QFont& f, const QColor& c) {
  p.setFont(f);
  p.setPen(c);
  p.drawText(baseline, s);
}

// The title of a window in its tab, with the amber accent under it. A long
// title is drawn in a smaller font (`pixels`) to end inside its tab.
void titleTab(QPainter& p, const QString& title, int tabWidth, bool mark = true, bool compact = false,
              int pixels = 14) {
  const qreal lift = compact ? 6 : 0;  // a compact title leaves room for fields from y = 36 on
  p.translate(0, -lift);
  int x = 16;
  if (mark) {
    // A small mark: an amber ring with a teal wave.
    p.setPen(QPen(kAmber, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(15, 13, 18, 18));
    QPainterPath wave;
    wave.moveTo(18, 22);
    wave.cubicTo(21, 14, 24, 30, 27, 22);
    wave.lineTo(30, 22);
    p.setPen(QPen(kTeal, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
    x = 40;
  }
  text(p, QPointF(x, 28), title, font(pixels, true, 0.3), kText);
  p.fillRect(QRectF(16, 38, tabWidth - 44, 2), kAmber);
  p.fillRect(QRectF(16, 40, tabWidth - 44, 1), kAmberDeep);
  p.translate(0, lift);
}

// Faint tick marks on the right of a vertical meter.
void meterTicks(QPainter& p, const QRectF& well, int bottom, double stepPx, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const qreal y = bottom - i * stepPx;
    const QColor c = (i % 3 == 0) ? kTextDim : kEdgeLight;
    p.fillRect(QRectF(well.right() + 3, y, i % 3 == 0 ? 5 : 3, 1), c);
  }
}

// Lays the drawing on the key colour: pixels at least half covered become
// opaque (blended over the body's outer edge colour), the others the key.
QImage keyed(const QImage& drawing, QRgb key) {
  QImage out(drawing.size(), QImage::Format_RGB32);
  const QRgb edge = kShadow.rgb();
  for (int y = 0; y < drawing.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < drawing.width(); ++x) {
      const QRgb s = src[x];  // premultiplied
      const int a = qAlpha(s);
      if (a < 128) {
        dst[x] = key;
        continue;
      }
      const auto over = [&](int cs, int ce) { return std::min(255, cs + ce * (255 - a) / 255); };
      QRgb c = qRgb(over(qRed(s), qRed(edge)), over(qGreen(s), qGreen(edge)), over(qBlue(s), qBlue(edge)));
      if ((c | 0xFF000000u) == (key | 0xFF000000u)) c ^= 0x000001u;  // never the key inside the shape
      dst[x] = c | 0xFF000000u;
    }
  }
  return out;
}

struct Canvas {
  explicit Canvas(QSize size) : image(size, QImage::Format_ARGB32_Premultiplied) {
    image.fill(Qt::transparent);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
  }
  QImage finish(QRgb key) {
    p.end();
    return keyed(image, key);
  }
  QImage image;
  QPainter p;
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);

// Header strip of a list: two lines of text go over it.
void listHeader(QPainter& p, const QRectF& r, const QColor& accent) {
  p.fillPath(rounded(r, 4), QColor(0x2c, 0x30, 0x37));
  p.fillRect(QRectF(r.left(), r.top() + 3, 2, r.height() - 6), accent);
}

// The number tile beside a list.
void badge(QPainter& p, const QRectF& r) {
  p.fillPath(rounded(r.adjusted(-1, -1, 1, 2), 7), kShadow);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0x34, 0x38, 0x40));
  g.setColorAt(1, QColor(0x24, 0x27, 0x2d));
  p.fillPath(rounded(r, 6), g);
  p.fillRect(QRectF(r.left() + 6, r.bottom() - 3, r.width() - 12, 2), kAmberDeep);
}

void form1() {
  const QSize size(800, 600);
  Canvas c(size);
  QPainter& p = c.p;
  const Shape shape = tabbedShape(size, 340, 12, 16);
  drawBody(p, shape, size.height());
  titleTab(p, QString(), 340, false);
  // The title (the mark itself is the image ImageC(0) at 14, 11).
  text(p, QPointF(46, 30), QStringLiteral("Brindlewick"), font(19, true, 0.4), kText);
  text(p, QPointF(172, 30), QStringLiteral("limpieza de proyectos"), font(11, false, 0.2), kTextDim);
  buttonBay(p, QRectF(738, 16, 56, 28));

  // Left column: lists 3, 1 and 4; right column: list 2, then the options.
  const QColor amber = kAmber, teal = kTeal;
  struct ListArt { QRectF header, list, badge; QColor accent; };
  const ListArt lists[] = {
      {{56, 50, 328, 33}, {56, 86, 328, 112}, {16, 86, 36, 56}, amber},   // 3: projects
      {{56, 204, 328, 33}, {56, 240, 328, 130}, {16, 240, 36, 56}, teal},  // 1: one project
      {{56, 376, 328, 33}, {56, 412, 328, 96}, {16, 412, 36, 56}, amber},  // 4: unused
      {{456, 50, 328, 33}, {456, 86, 328, 318}, {416, 86, 36, 56}, teal},  // 2: used
  };
  for (const ListArt& l : lists) {
    listHeader(p, l.header, l.accent);
    well(p, l.list, 4);
    badge(p, l.badge);
  }
  // The help icon's seat under badge 3.
  p.fillPath(rounded(QRectF(18, 148, 32, 32), 8), QColor(0x26, 0x2a, 0x30));

  // Volume meter between the columns: the bar stands on y = 525 and is at
  // most 90 x 2.3 = 207 pixels high.
  const QRectF meter(392, 316, 16, 211);
  well(p, meter, 3, QColor(0x0d, 0x0f, 0x11));
  meterTicks(p, meter, 525, 23, 9);

  // Options and links.
  panel(p, QRectF(416, 412, 368, 98));
  p.fillRect(QRectF(600, 420, 1, 58), kEdge);
  p.fillRect(QRectF(426, 481, 348, 1), kEdge);

  // Bottom strip: buttons, volume read-out, times, progress, player state.
  panel(p, QRectF(12, 518, 776, 74), 10);
  p.fillPath(rounded(QRectF(16, 528, 352, 54), 9), QColor(0x22, 0x25, 0x2b));
  well(p, QRectF(370, 536, 60, 20), 3, QColor(0x0d, 0x0f, 0x11));  // LabelVol
  well(p, QRectF(444, 524, 336, 6), 2, QColor(0x0d, 0x0f, 0x11));  // progress bar
  well(p, QRectF(444, 556, 110, 20), 3, QColor(0x0d, 0x0f, 0x11));  // TimeDeco
  well(p, QRectF(560, 556, 96, 20), 3, QColor(0x0d, 0x0f, 0x11));   // TextLapsoTotal
  p.fillPath(rounded(QRectF(664, 534, 118, 52), 8), QColor(0x22, 0x25, 0x2b));
  save(c.finish(kRed), QStringLiteral("form1"));
}

// The other shaped windows share one pattern: a tabbed body, a title, a bay
// for the small buttons at the top right and the fields their controls need.
struct WindowArt {
  const char* name;
  QSize size;
  QRgb key;
  const char* title;  // the window's caption
  int tabWidth;
  std::function<void(QPainter&)> fields;
  bool compactTitle = false;
  // Rows at the bottom left as key colour: a window docked over another one
  // leaves the other's controls under those rows visible and clickable.
  int clearBottom = 0;
  // The title's font size: smaller for a caption too long for the tab that
  // ends clear of the window's own buttons.
  int titlePixels = 14;
};

void window(const WindowArt& w) {
  Canvas c(w.size);
  QPainter& p = c.p;
  const Shape shape = tabbedShape(QSize(w.size.width(), w.size.height() - w.clearBottom), w.tabWidth);
  drawBody(p, shape, w.size.height() - w.clearBottom);
  titleTab(p, QString::fromUtf8(w.title), w.tabWidth, true, w.compactTitle, w.titlePixels);
  buttonBay(p, QRectF(w.size.width() - 62, 14, 54, 26));
  if (w.fields) w.fields(p);
  save(c.finish(w.key), QString::fromLatin1(w.name));
}

// The player: the information window docks over its lower right corner,
// which is left as key colour beside the buttons, so the information
// window's title tab shows whichever of the two is in front.
void player() {
  const QSize size(384, 194);
  const int notchX = 280, notchY = 136;
  Canvas c(size);
  QPainter& p = c.p;
  const Shape shape = [=](qreal i) {
    const qreal r = std::max<qreal>(2, 14 - i);
    const QPainterPath tab = rounded(QRectF(i, i, 150 - 2 * i, 48), r);
    const QPainterPath top = rounded(QRectF(i, 10 + i, size.width() - 2 * i, notchY - 10 - 2 * i), r);
    const QPainterPath lower = rounded(QRectF(i, 60 + i, notchX - 2 * i, size.height() - 60 - 2 * i), r);
    return tab.united(top).united(lower).simplified();
  };
  drawBody(p, shape, size.height());
  titleTab(p, QStringLiteral("Player"), 150, true, true);
  buttonBay(p, QRectF(size.width() - 62, 14, 54, 26));
  const QColor lcd(0x16, 0x1c, 0x1e);
  well(p, QRectF(51, 42, 38, 23), 3, lcd);    // elapsed time
  well(p, QRectF(96, 42, 105, 23), 3, lcd);   // title marquee
  well(p, QRectF(235, 40, 60, 25), 3, lcd);   // volume
  panel(p, QRectF(12, 76, 360, 46));
  panel(p, QRectF(12, 130, notchX - 24, 52));
  save(c.finish(kBlue), QStringLiteral("player"));
}

// The information window docks over the player's lower right corner: its
// top left corner is left as key colour, clear of the player's media-window
// and information buttons, and its title sits in a tab to the right of it,
// the information picture standing at the tab's left.
void infoFile() {
  const QSize size(263, 193);
  const int notchW = 66, notchH = 44;  // the corner left to the player
  Canvas c(size);
  QPainter& p = c.p;
  const Shape shape = [=](qreal i) {
    const QPainterPath tab = rounded(QRectF(notchW + i, i, size.width() - notchW - 2 * i, notchH + 24 - 2 * i),
                                     std::max<qreal>(2, 14 - i));
    const QPainterPath body =
        rounded(QRectF(i, notchH + i, size.width() - 2 * i, size.height() - notchH - 2 * i), std::max<qreal>(2, 14 - i));
    return body.united(tab).simplified();
  };
  drawBody(p, shape, size.height());
  // The picture (28 x 28) goes at (76, 8); the title follows it.
  text(p, QPointF(108, 27), QStringLiteral("Información"), font(13, true, 0.2), kText);
  p.fillRect(QRectF(76, 40, 114, 2), kAmber);
  p.fillRect(QRectF(76, 42, 114, 1), kAmberDeep);
  buttonBay(p, QRectF(size.width() - 62, 12, 54, 26));
  well(p, QRectF(16, 56, 231, 122), 4);
  save(c.finish(kBlue), QStringLiteral("infofile"));
}

void otherWindows() {
  const WindowArt windows[] = {
      {"acerca", {267, 150}, kWhite, "Acerca de...", 170,
       [](QPainter& p) {
         panel(p, QRectF(10, 50, 247, 90));
         p.fillRect(QRectF(20, 114, 227, 1), kEdge);
       }},
      {"paraborrar", {447, 570}, kRed, "Archivos que se borraran", 280,
       [](QPainter& p) {
         well(p, QRectF(39, 46, 371, 424), 3);
         // Volume bar: stands on y = 460, at most 90 x 3 = 270 pixels high.
         const QRectF meter(418, 188, 14, 274);
         well(p, meter, 3, QColor(0x0d, 0x0f, 0x11));
         meterTicks(p, meter, 460, 30, 9);
         panel(p, QRectF(12, 480, 423, 78));
       }},
      {"bacup", {295, 290}, kRed, "Opciones de copia de seguridad", 230,
       [](QPainter& p) {
         panel(p, QRectF(12, 52, 271, 180));
         panel(p, QRectF(12, 240, 271, 38));
       },
       false, 0, 11},
      {"carpetaback", {295, 290}, kBlue, "Ruta para copia de seguridad", 230,
       [](QPainter& p) {
         panel(p, QRectF(12, 52, 271, 226));
         well(p, QRectF(24, 96, 200, 22), 3);
       },
       false, 0, 12},
      {"recuperar", {447, 562}, kRed, "Recuperar", 200,
       [](QPainter& p) {
         panel(p, QRectF(12, 52, 423, 52));
         well(p, QRectF(20, 116, 407, 370), 3);
         panel(p, QRectF(12, 498, 423, 52));
       }},
      {"perdidos", {447, 562}, kRed, "Ficheros perdidos", 220,
       [](QPainter& p) {
         panel(p, QRectF(12, 52, 423, 36));
         well(p, QRectF(20, 98, 407, 390), 3);
         panel(p, QRectF(12, 498, 423, 52));
       }},
      // The media window docks over the player's top strip: its bottom rows
      // are key colour, so the player's title and buttons stay in view.
      {"sa", {383, 377}, kWhite, "Espectrómetro", 200,
       [](QPainter& p) {
         well(p, QRectF(20, 56, 300, 230), 4, QColor(0x0a, 0x0c, 0x0e));
         // Volume bar: stands on y = 320, at most 270 pixels high.
         const QRectF meter(338, 48, 24, 274);
         well(p, meter, 3, QColor(0x0d, 0x0f, 0x11));
         meterTicks(p, meter, 320, 30, 9);
         panel(p, QRectF(12, 294, 314, 32));
       },
       false, 38},
  };
  for (const WindowArt& w : windows) window(w);
  player();
  infoFile();
}

// ---- push buttons ---------------------------------------------------------

enum class State { Normal, Over, Down, Disabled };

// Icons are line drawings on a 24-unit grid.
void drawIcon(QPainter& p, const QString& icon, const QColor& ink) {
  QPen pen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const auto fill = [&](const QPainterPath& path) { p.fillPath(path, ink); };
  if (icon == QLatin1String("open")) {
    QPainterPath f;
    f.moveTo(3, 19); f.lineTo(3, 6); f.lineTo(9, 6); f.lineTo(11, 8); f.lineTo(19, 8); f.lineTo(19, 11);
    p.drawPath(f);
    QPainterPath flap;
    flap.moveTo(3, 19); flap.lineTo(7, 11); flap.lineTo(22, 11); flap.lineTo(18, 19); flap.closeSubpath();
    p.drawPath(flap);
  } else if (icon == QLatin1String("player")) {
    p.drawEllipse(QRectF(3, 3, 18, 18));
    QPainterPath t; t.moveTo(10, 8); t.lineTo(16.5, 12); t.lineTo(10, 16); t.closeSubpath();
    fill(t);
  } else if (icon == QLatin1String("lost")) {
    p.drawEllipse(QRectF(4, 4, 11, 11));
    p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
    p.setFont(font(9, true));
    p.drawText(QRectF(4, 4, 11, 11), Qt::AlignCenter, QStringLiteral("?"));
  } else if (icon == QLatin1String("delete")) {
    p.drawLine(QPointF(4, 7), QPointF(20, 7));
    p.drawPolyline(QPolygonF({QPointF(9, 7), QPointF(9, 4), QPointF(15, 4), QPointF(15, 7)}));
    p.drawPolyline(QPolygonF({QPointF(6, 7), QPointF(7, 20), QPointF(17, 20), QPointF(18, 7)}));
    p.drawLine(QPointF(10, 10), QPointF(10, 17));
    p.drawLine(QPointF(14, 10), QPointF(14, 17));
  } else if (icon == QLatin1String("reset")) {
    p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 290 * 16);
    QPainterPath a; a.moveTo(9, 2); a.lineTo(13.5, 4.2); a.lineTo(9.5, 7.5); a.closeSubpath();
    fill(a);
  } else if (icon == QLatin1String("cancel")) {
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
  } else if (icon == QLatin1String("exit")) {
    p.drawArc(QRectF(4, 5, 16, 16), 120 * 16, 300 * 16);
    p.drawLine(QPointF(12, 3), QPointF(12, 12));
  } else if (icon == QLatin1String("close")) {
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
  } else if (icon == QLatin1String("minimize")) {
    p.drawLine(QPointF(6, 17), QPointF(18, 17));
  } else if (icon == QLatin1String("play")) {
    QPainterPath t; t.moveTo(8, 5); t.lineTo(19, 12); t.lineTo(8, 19); t.closeSubpath();
    fill(t);
  } else if (icon == QLatin1String("pause")) {
    fill(rounded(QRectF(7, 5, 3.5, 14), 1));
    fill(rounded(QRectF(13.5, 5, 3.5, 14), 1));
  } else if (icon == QLatin1String("stop")) {
    fill(rounded(QRectF(6.5, 6.5, 11, 11), 1.5));
  } else if (icon == QLatin1String("openfile")) {
    p.drawLine(QPointF(10, 17), QPointF(10, 5));
    p.drawLine(QPointF(10, 5), QPointF(17, 3.5));
    p.drawLine(QPointF(17, 3.5), QPointF(17, 15));
    p.setBrush(ink);
    p.drawEllipse(QRectF(5.5, 15, 5, 4));
    p.drawEllipse(QRectF(12.5, 13, 5, 4));
    p.setBrush(Qt::NoBrush);
  } else if (icon == QLatin1String("playlist")) {
    p.drawLine(QPointF(4, 6), QPointF(20, 6));
    p.drawLine(QPointF(4, 11), QPointF(20, 11));
    p.drawLine(QPointF(4, 16), QPointF(12, 16));
    QPainterPath t; t.moveTo(15, 14); t.lineTo(20, 17); t.lineTo(15, 20); t.closeSubpath();
    fill(t);
  } else if (icon == QLatin1String("spectrum")) {
    const double h[] = {6, 12, 16, 9, 13, 5};
    for (int i = 0; i < 6; ++i) fill(rounded(QRectF(3.5 + i * 3, 20 - h[i], 2, h[i]), 0.8));
  } else if (icon == QLatin1String("info")) {
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.drawLine(QPointF(12, 11), QPointF(12, 17));
    p.setBrush(ink);
    p.drawEllipse(QRectF(11, 6.5, 2, 2));
    p.setBrush(Qt::NoBrush);
  } else if (icon == QLatin1String("save")) {
    QPainterPath f;
    f.moveTo(4, 4); f.lineTo(17, 4); f.lineTo(20, 7); f.lineTo(20, 20); f.lineTo(4, 20); f.closeSubpath();
    p.drawPath(f);
    p.drawRect(QRectF(8, 4, 7, 5));
    p.drawRect(QRectF(7, 13, 10, 7));
  } else if (icon == QLatin1String("drive")) {
    p.drawRoundedRect(QRectF(3, 7, 18, 10), 2, 2);
    p.drawLine(QPointF(6, 14), QPointF(12, 14));
    p.setBrush(ink);
    p.drawEllipse(QRectF(16, 11.5, 2.5, 2.5));
    p.setBrush(Qt::NoBrush);
  } else if (icon == QLatin1String("start") || icon == QLatin1String("accept")) {
    if (icon == QLatin1String("start")) p.drawEllipse(QRectF(3, 3, 18, 18));
    p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 8.5)}));
  } else if (icon == QLatin1String("restore")) {
    p.drawPolyline(QPolygonF({QPointF(4, 14), QPointF(4, 20), QPointF(20, 20), QPointF(20, 14)}));
    p.drawLine(QPointF(12, 16), QPointF(12, 4));
    p.drawPolyline(QPolygonF({QPointF(8, 8), QPointF(12, 4), QPointF(16, 8)}));
  } else if (icon == QLatin1String("back")) {
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
    p.drawPolyline(QPolygonF({QPointF(10, 7), QPointF(5, 12), QPointF(10, 17)}));
  }
}

QImage buttonFace(const QString& icon, int size, State state) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal radius = size >= 40 ? 9 : size >= 30 ? 7 : 5;
  const QRectF r(0.5, 0.5, size - 1, size - 1);
  QColor top, bottom, border, ink;
  switch (state) {
    case State::Normal: top = QColor(0x3e, 0x43, 0x4c); bottom = QColor(0x2a, 0x2e, 0x35);
      border = QColor(0x12, 0x14, 0x17); ink = kText; break;
    case State::Over: top = QColor(0x46, 0x4b, 0x55); bottom = QColor(0x30, 0x34, 0x3b);
      border = kAmber; ink = kAmber; break;
    case State::Down: top = QColor(0x1a, 0x1c, 0x20); bottom = QColor(0x27, 0x2a, 0x30);
      border = kAmberDeep; ink = QColor(0xff, 0xc0, 0x60); break;
    case State::Disabled: top = QColor(0x29, 0x2c, 0x31); bottom = QColor(0x25, 0x28, 0x2d);
      border = QColor(0x1a, 0x1c, 0x1f); ink = QColor(0x5c, 0x62, 0x6c); break;
  }
  p.fillPath(rounded(r, radius), border);
  QLinearGradient g(0, 0, 0, size);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillPath(rounded(r.adjusted(1, 1, -1, -1), radius - 1), g);
  if (state == State::Normal || state == State::Over)  // a thin top light
    p.fillRect(QRectF(radius, 1.5, size - 2 * radius, 1), QColor(255, 255, 255, 28));
  const qreal iconSize = size >= 40 ? 26 : size >= 30 ? 19 : 12;
  const qreal off = (size - iconSize) / 2 + (state == State::Down ? 1 : 0);
  p.translate(off, off);
  p.scale(iconSize / 24.0, iconSize / 24.0);
  drawIcon(p, icon, ink);
  return img;
}

void buttons() {
  const char* all[] = {"open", "player", "lost", "delete", "reset", "cancel", "exit", "close",
                       "minimize", "play", "pause", "stop", "openfile", "playlist", "spectrum", "info",
                       "save", "drive", "start", "restore", "accept", "back"};
  const char* large[] = {"open", "player", "lost", "delete", "reset", "cancel", "exit"};
  const char* small[] = {"close", "minimize"};
  const std::pair<State, const char*> states[] = {
      {State::Normal, "normal"}, {State::Over, "over"}, {State::Down, "down"}, {State::Disabled, "disabled"}};
  const auto make = [&](const char* icon, char size, int px) {
    for (const auto& [st, name] : states)
      save(buttonFace(QLatin1String(icon), px, st), QStringLiteral("btn-%1-%2-%3")
                                                          .arg(QLatin1String(icon)).arg(QLatin1Char(size))
                                                          .arg(QLatin1String(name)));
  };
  for (const char* i : all) make(i, 'm', 32);
  for (const char* i : large) make(i, 'l', 46);
  for (const char* i : small) make(i, 's', 20);
}

// ---- sliders --------------------------------------------------------------

QImage sliderTrack(int width, bool progress) {
  const int h = 11;
  QImage img(width, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(kPanel);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF groove(1, 3.5, width - 2, 4);
  p.fillPath(rounded(groove.adjusted(-0.5, -0.5, 0.5, 0.5), 2.5), kShadow);
  if (progress) {
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, kTealDeep);
    g.setColorAt(1, kTeal);
    p.fillPath(rounded(groove, 2), g);
  } else {
    p.fillPath(rounded(groove, 2), kField);
  }
  return img;
}

QImage sliderThumb(State s) {
  QImage img(9, 11, QImage::Format_ARGB32_Premultiplied);
  img.fill(kPanel);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor face = s == State::Normal ? QColor(0xc8, 0xcc, 0xd2) : s == State::Over ? kAmber : QColor(0xff, 0xc0, 0x60);
  p.fillPath(rounded(QRectF(0.5, 0.5, 8, 10), 2.5), kShadow);
  p.fillPath(rounded(QRectF(1, 1, 7, 9), 2), face);
  p.fillRect(QRectF(4, 3, 1, 5), s == State::Normal ? QColor(0x6a, 0x70, 0x78) : kAmberDeep);
  return img;
}

void sliders() {
  save(sliderTrack(200, false), QStringLiteral("slider-time-track"));
  save(sliderTrack(200, true), QStringLiteral("slider-time-progress"));
  save(sliderTrack(100, false), QStringLiteral("slider-vol-track"));
  save(sliderTrack(100, true), QStringLiteral("slider-vol-progress"));
  save(sliderThumb(State::Normal), QStringLiteral("slider-thumb"));
  save(sliderThumb(State::Over), QStringLiteral("slider-thumb-over"));
  save(sliderThumb(State::Down), QStringLiteral("slider-thumb-down"));
}

// ---- images ---------------------------------------------------------------

QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QPainterPath wavePath(const QRectF& r, int cycles, double phase = 0) {
  QPainterPath path;
  const int steps = int(r.width());
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double env = std::sin(t * M_PI);
    const double y = r.center().y() - env * r.height() / 2 * std::sin(t * cycles * 2 * M_PI + phase);
    if (i == 0) path.moveTo(r.left() + i, y); else path.lineTo(r.left() + i, y);
  }
  return path;
}

void indicator(const QString& name, const QString& icon, const QColor& glow) {
  QImage img = blank(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(rounded(QRectF(0.5, 0.5, 31, 31), 8), kShadow);
  p.fillPath(rounded(QRectF(1.5, 1.5, 29, 29), 7), QColor(0x17, 0x19, 0x1d));
  QRadialGradient g(16, 16, 14);
  QColor soft = glow;
  soft.setAlpha(70);
  g.setColorAt(0, soft);
  g.setColorAt(1, Qt::transparent);
  p.fillRect(QRectF(2, 2, 28, 28), g);
  p.translate(4, 4);
  drawIcon(p, icon, glow);
  save(img, name);
}

void images() {
  indicator(QStringLiteral("ind-play"), QStringLiteral("play"), kTeal);
  indicator(QStringLiteral("ind-pause"), QStringLiteral("pause"), kAmber);
  indicator(QStringLiteral("ind-stop"), QStringLiteral("stop"), QColor(0xc8, 0xcc, 0xd2));

  {  // help / information toggles
    QImage img = blank(28, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(2, 2);
    drawIcon(p, QStringLiteral("info"), kTeal);
    save(img, QStringLiteral("img-info"));
  }
  {
    QImage img = blank(28, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(rounded(QRectF(0.5, 0.5, 27, 27), 7), QColor(0x17, 0x19, 0x1d));
    p.setPen(QPen(kTeal, 1.2));
    p.drawPath(rounded(QRectF(0.5, 0.5, 27, 27), 7));
    p.setPen(QPen(kTeal, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wavePath(QRectF(4, 7, 20, 14), 3));
    save(img, QStringLiteral("img-audioinfo"));
  }
  {  // a project file
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath doc;
    doc.moveTo(6, 2); doc.lineTo(20, 2); doc.lineTo(27, 9); doc.lineTo(27, 30); doc.lineTo(6, 30); doc.closeSubpath();
    p.fillPath(doc, QColor(0x2e, 0x32, 0x3a));
    p.setPen(QPen(kText, 1.2));
    p.drawPath(doc);
    QPainterPath ear; ear.moveTo(20, 2); ear.lineTo(20, 9); ear.lineTo(27, 9);
    p.drawPath(ear);
    p.setPen(QPen(kAmber, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wavePath(QRectF(9, 12, 15, 9), 2));
    p.setFont(font(7, true));
    p.setPen(kTeal);
    p.drawText(QRectF(6, 22, 21, 8), Qt::AlignCenter, QStringLiteral("VIP"));
    save(img, QStringLiteral("img-project"));
  }
  const auto mark = [](int size) {
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 24.0;
    p.scale(s, s);
    p.setPen(QPen(kAmber, 2));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(kTeal, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wavePath(QRectF(5, 6, 14, 12), 2));
    return img;
  };
  save(mark(24), QStringLiteral("img-mark"));
  {
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTeal, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wavePath(QRectF(1, 3, 14, 10), 2));
    save(img, QStringLiteral("img-wave"));
  }
  {  // the playlist's slider labels: a speaker for the volume, a clock for the time
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTextDim, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath speaker;
    speaker.moveTo(1.5, 4.5); speaker.lineTo(3.5, 4.5); speaker.lineTo(6.5, 1.5); speaker.lineTo(6.5, 10.5);
    speaker.lineTo(3.5, 7.5); speaker.lineTo(1.5, 7.5); speaker.closeSubpath();
    p.drawPath(speaker);
    p.drawArc(QRectF(5.5, 3.5, 5, 5), -60 * 16, 120 * 16);
    save(img, QStringLiteral("img-volume"));
  }
  {
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTextDim, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawEllipse(QRectF(1, 1, 10, 10));
    p.drawLine(QPointF(6, 3.5), QPointF(6, 6));
    p.drawLine(QPointF(6, 6), QPointF(8, 7.5));
    save(img, QStringLiteral("img-time"));
  }

  {  // the logo card
    QImage img = blank(421, 204);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0.5, 0.5, 420, 203);
    p.fillPath(rounded(r, 14), kShadow);
    QLinearGradient bg(0, 0, 0, 204);
    bg.setColorAt(0, QColor(0x26, 0x2a, 0x31));
    bg.setColorAt(1, QColor(0x18, 0x1a, 0x1e));
    p.fillPath(rounded(r.adjusted(1, 1, -1, -1), 13), bg);
    // A waveform: teal body, amber core.
    const QRectF band(24, 22, 373, 82);
    for (int i = 0; i < 62; ++i) {
      const double t = i / 61.0;
      const double env = 0.25 + 0.75 * std::pow(std::sin(t * M_PI), 1.5) * (0.6 + 0.4 * std::sin(t * 23.0));
      const double h = band.height() * env;
      const double x = band.left() + i * 6;
      QLinearGradient g(0, band.center().y() - h / 2, 0, band.center().y() + h / 2);
      g.setColorAt(0, kTeal);
      g.setColorAt(0.5, i > 24 && i < 40 ? kAmber : kTealDeep.lighter(130));
      g.setColorAt(1, kTeal);
      p.fillPath(rounded(QRectF(x, band.center().y() - h / 2, 3, h), 1.5), g);
    }
    p.setFont(font(40, true, 0.5));
    p.setPen(kText);
    p.drawText(QRectF(0, 112, 421, 50), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Brindlewick"));
    p.setFont(font(13, false, 0.6));
    p.setPen(kTeal);
    p.drawText(QRectF(0, 160, 421, 22), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Limpieza de proyectos para Samplitude / Sequoia"));
    p.fillRect(QRectF(160, 186, 101, 2), kAmber);
    save(img, QStringLiteral("logo"));
  }

  const auto appIcon = [](int size) {
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 64.0;
    p.scale(s, s);
    p.fillPath(rounded(QRectF(1, 1, 62, 62), 14), kShadow);
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0, QColor(0x34, 0x38, 0x41));
    bg.setColorAt(1, QColor(0x1c, 0x1f, 0x23));
    p.fillPath(rounded(QRectF(2, 2, 60, 60), 13), bg);
    p.setPen(QPen(kAmber, 4));
    p.drawEllipse(QRectF(10, 10, 44, 44));
    p.setPen(QPen(kTeal, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wavePath(QRectF(16, 18, 32, 28), 2));
    return img;
  };
  save(appIcon(256), QStringLiteral("app-icon"));
  save(appIcon(32), QStringLiteral("app-icon-32"));
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  g_out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_out);
  form1();
  otherWindows();
  buttons();
  sliders();
  images();
  return 0;
}
