// A word-wrapped label showing a text with its path break hints: a long path
// wraps after one of its backslashes, a drive ("C:\") stays whole even when
// only "C:" would fit at the end of a line, and the text reads as given.
#include "skin/pathbreaks.h"
#include "support/wrappedlines.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(PathBreaks, WrappedLabelBreaksLongPathsAfterABackslash) {
  const struct {
    QString text;
    QString firstLine;  // the label is as wide as this and one pixel more
  } cases[] = {
      // "E:" ends the line exactly: the drive moves down whole.
      {QStringLiteral("Copia de seguridad en: E:\\CopiasDeSeguridad\\Limpieza\\"),
       QStringLiteral("Copia de seguridad en: E:")},
      {QStringLiteral("No se encuentra C:\\Grabaciones\\VozPrincipal.wav"), QStringLiteral("No se encuentra C:")},
      // One name per line, the drive with the first.
      {QStringLiteral("C:\\Grabaciones\\Sesiones\\ProyectoDelCliente\\Voz.wav"),
       QStringLiteral("ProyectoDelCliente\\")},
      {QStringLiteral("\\\\Servidor\\Compartido\\Sesiones\\Voz.wav"), QStringLiteral("Compartido\\")},
      // Blanks inside names break as words do; a trailing "\" stays.
      {QStringLiteral("Copia en: D:\\Mis copias\\De la sesion\\\r\nTodo hecho"), QStringLiteral("De la sesion\\")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.text));
    QLabel label;
    label.setWordWrap(true);
    label.setFixedWidth(QFontMetrics(label.font()).horizontalAdvance(c.firstLine) + 1);
    label.setText(skin::withPathBreaks(c.text));
    test::expectPathsBrokenAtBackslashes(label, c.text);
    EXPECT_EQ(skin::withoutPathBreaks(label.text()), c.text);
  }
}

}  // namespace
}  // namespace bw
