#pragma once
// A test that needs a process of its own runs itself again in a child: as an
// unprivileged user (root reads and writes every file, so a test of
// permissions run as root needs one), or under another command.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <sys/types.h>

namespace bw::test {

inline constexpr uid_t kNobody = 65534;

struct ChildRun {
  int exitCode = -1;   // -1 when the child did not end by itself
  QByteArray output;   // its standard output and error, together
  bool passed() const { return exitCode == 0 && output.contains("[  PASSED  ] 1 test"); }
};

// Runs the test now running again as user and group 65534 with no other
// groups, with `env` added to this process's environment; HOME and TMPDIR are
// /tmp, where that user can write.
ChildRun runThisTestUnprivileged(const QProcessEnvironment& env = {});

// Runs the test now running again under `prefix`, a command and its
// arguments that run the rest (e.g. a mount namespace of its own), with `env`
// added as above.
ChildRun runThisTestUnder(const QStringList& prefix, const QProcessEnvironment& env = {});

}  // namespace bw::test
