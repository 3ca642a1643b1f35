#pragma once
// The clean-up's copies through the program's one file copy. It never asks:
// the deletion run copies with the never-replace policy, and the restore
// replaces a file only after its own question has been answered yes.
#include "cleanup/copier.h"

namespace bw::cleanup {

class PlatformCopier final : public FileCopier {
 public:
  QString copy(const QString& source, const QString& target, bool replace) override;
};

}  // namespace bw::cleanup
