#include "unprivileged.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace bw::test {

ChildRun runThisTestUnprivileged(const QProcessEnvironment& extra) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                                   QString::fromUtf8(test->name()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
  env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("/usr/bin/setpriv"),
              {QStringLiteral("--reuid=%1").arg(kNobody), QStringLiteral("--regid=%1").arg(kNobody),
               QStringLiteral("--clear-groups"), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), filter});
  ChildRun run;
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
  }
  run.output = child.readAll();
  if (child.exitStatus() == QProcess::NormalExit) run.exitCode = child.exitCode();
  return run;
}

}  // namespace bw::test
