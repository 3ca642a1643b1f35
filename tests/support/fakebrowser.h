#pragma once
// A web browser that records the pages it is asked to open.
#include "platform/webbrowser.h"

#include <QStringList>

namespace bw::test {

class RecordingBrowser final : public platform::WebBrowser {
 public:
  bool openUrl(const QString& url) override {
    opened << url;
    return true;
  }
  QStringList opened;
};

}  // namespace bw::test
