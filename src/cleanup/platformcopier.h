#pragma once
// The clean-up's copies through the program's one file copy. It never asks:
// the deletion run copies with the never-replace policy, and the restore
// replaces a file only after its own question has been answered yes.
#include "cleanup/copier.h"

namespace bw::cleanup {

class PlatformCopier final : public FileCopier {
 public:
  // A copy whose folder could not be synced is an error.
  QString copy(const QString& source, const QString& target, bool replace) override;
  bool syncsTargetFolder() const override { return true; }
};

}  // namespace bw::cleanup
