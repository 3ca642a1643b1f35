#pragma once
// Opens a web page with the desktop's default browser. The windows provide
// the real one; tests record what was opened.
#include <QString>

namespace bw::platform {

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Asks the desktop to open the page; false when it could not be handed on.
  virtual bool openUrl(const QString& url) = 0;
};

}  // namespace bw::platform
