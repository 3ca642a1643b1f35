/*
 * Hands a URL to the desktop's default handler and reports whether it opened.
 */
#include "qtwebbrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace bw {

bool QtWebBrowser::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

}  // namespace bw
