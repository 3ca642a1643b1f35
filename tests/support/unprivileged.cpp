/*
 * Starts a child of this test program that runs only the current test. The child gets the system
 * environment plus the given entries, uses /tmp as its home, temporary and working folder, and
 * merges its output and errors. It runs either through setpriv as user and group 65534, or under a
 * given command prefix.
 */
#include "unprivileged.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::test {

namespace {

// The build folder may be closed to other users: the child runs a link to
// this test program (a copy across file systems) in a folder under /tmp that
// every user can reach.
QString reachableProgram(const QTemporaryDir& dir) {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString target = dir.filePath(QFileInfo(self).fileName());
  const QByteArray from = QFile::encodeName(self), to = QFile::encodeName(target);
  // A hard link is tried first and a copy second; if both fail, the child runs the original path.
  if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(self, target)) return self;
  ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
  ::chmod(to.constData(), 0755);
  return target;
}

}  // namespace

namespace {

ChildRun runThisTest(const QString& command, const QStringList& arguments, const QProcessEnvironment& extra) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // E.g. "--gtest_filter=Suite.Name": the child runs only this one test, which is the "1 test"
  // that passed() looks for.
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                                   QString::fromUtf8(test->name()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
  env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(QStringLiteral("/tmp"));
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(command, QStringList(arguments) << filter);
  ChildRun run;
  // After 120 s the child is killed; its exit is then not normal, so exitCode stays -1.
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
  }
  run.output = child.readAll();
  if (child.exitStatus() == QProcess::NormalExit) run.exitCode = child.exitCode();
  return run;
}

}  // namespace

ChildRun runThisTestUnprivileged(const QProcessEnvironment& env) {
  // The folder and the program placed in it last until the child has ended, because runThisTest
  // returns before the folder goes out of scope.
  QTemporaryDir dir(QStringLiteral("/tmp/bw-child-XXXXXX"));
  return runThisTest(QStringLiteral("/usr/bin/setpriv"),
                     {QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
                      QStringLiteral("--clear-groups"), reachableProgram(dir)},
                     env);
}

ChildRun runThisTestUnder(const QStringList& prefix, const QProcessEnvironment& env) {
  // The prefix must hold at least a command; the program runs from its own path, not from a copy.
  return runThisTest(prefix.first(),
                     prefix.mid(1) << QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), env);
}

}  // namespace bw::test
