#pragma once
// The About window `Acerca`: the program's credits and a link to the forum
// page where the idea for the program came from.
#include "controls.h"
#include "windowstate.h"

#include <QUrl>
#include <map>

namespace bw {

namespace acercatext {
// The forum page the link opens. Its site's address follows "Lin: " in the
// link's caption.
inline constexpr auto kForumPage = u"https://www.example.org/foro/";
inline constexpr auto kCaption = u"Acerca de...";
inline constexpr auto kLinkPrefix = u"Lin: ";
inline constexpr auto kLinkTip = u"Link al foro de donde partió la idea";
inline constexpr auto kCloseTip = u"Cerrar";
inline constexpr auto kLabel0 = u"Diseñado y programado por: Tobrin";
inline constexpr auto kLabel2 = u"Versión: 1.4";
inline constexpr auto kLabel3 = u"Aplicación para la limpieza de proyectos";
inline constexpr auto kLabel4 = u"Para Samplitude/Sequoia";
}  // namespace acercatext

// Link colours: light yellow while the mouse is elsewhere, cyan over the link.
inline constexpr Rgb kLinkIdleColor = rgb(255, 255, 192);
inline constexpr Rgb kLinkHoverColor = rgb(0, 255, 255);
inline constexpr Rgb kAcercaTextColor = rgb(237, 246, 246);

struct AcercaModel {
  AcercaModel() {
    using namespace acercatext;
    LabelLink.caption = QString::fromUtf16(kLinkPrefix) + QUrl(QString::fromUtf16(kForumPage)).host();
    LabelLink.toolTip = QString::fromUtf16(kLinkTip);
    cmdSalir.toolTip = QString::fromUtf16(kCloseTip);
    const std::pair<int, const char16_t*> labels[] = {{0, kLabel0}, {2, kLabel2}, {3, kLabel3}, {4, kLabel4}};
    for (const auto& [index, text] : labels) Label2[index].caption = QString::fromUtf16(text);
    window.topmost = true;
  }

  // Hidden until the main window's link shows it; kept above all other
  // windows while loaded; not in the task bar.
  WindowState window;
  QString caption = QString::fromUtf16(acercatext::kCaption);
  Control LabelLink;
  Rgb linkColor = kLinkIdleColor;
  std::map<int, Control> Label2;  // indices 0, 2, 3 and 4
  Control cmdSalir;
};

}  // namespace bw
