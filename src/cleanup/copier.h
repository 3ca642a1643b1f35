#pragma once
// The one file copy the clean-up uses, as a port: the deletion run copies
// into the backup folder through it, the restore copies back.
#include <QString>

namespace bw::cleanup {

class FileCopier {
 public:
  virtual ~FileCopier() = default;
  // Copies the file `source` to the file `target` (Windows paths). An
  // existing target is never replaced unless `replace`. Empty on success,
  // otherwise what went wrong, for the user.
  virtual QString copy(const QString& source, const QString& target, bool replace) = 0;
  // True when a copy that succeeds has its entry in the target's folder on
  // the disk already (the folder synced): the caller need not sync it again.
  virtual bool syncsTargetFolder() const { return false; }
};

}  // namespace bw::cleanup
