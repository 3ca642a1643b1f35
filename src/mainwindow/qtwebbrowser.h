#pragma once
// Opens web pages with the desktop's default browser.
#include "platform/webbrowser.h"

namespace bw {

class QtWebBrowser final : public platform::WebBrowser {
 public:
  bool openUrl(const QString& url) override;
};

}  // namespace bw
