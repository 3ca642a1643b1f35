#pragma once
// A stand-in `wine` on PATH for the length of a test: a script that writes one
// line per start into a log (prefix, debug setting, where its output goes,
// then its arguments) and plays nothing.
#include "support/waits.h"

#include <QByteArray>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace bw::test {

class FakeWine {
 public:
  // `installed` false: PATH holds only an empty folder, so no wine is found.
  explicit FakeWine(bool installed = true) : savedPath_(qgetenv("PATH")) {
    const QString bin = dir_.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    if (installed) {
      QFile script(bin + QStringLiteral("/wine"));
      script.open(QIODevice::WriteOnly);
      script.write("#!/bin/sh\n"
                   "PATH=/usr/bin:/bin\n"
                   "out=$(readlink /proc/$$/fd/1)\n"
                   "printf '%s|%s|%s|%s|%s\\n' \"$WINEPREFIX\" \"$WINEDEBUG\" \"$out\" \"$1\" \"$2\" >> '" +
                   QFile::encodeName(log()) + "'\n"
                   "echo noise\n");
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(bin));
  }
  ~FakeWine() { qputenv("PATH", savedPath_); }
  FakeWine(const FakeWine&) = delete;
  FakeWine& operator=(const FakeWine&) = delete;

  QString log() const { return dir_.path() + QStringLiteral("/wine.log"); }

  // The logged starts, once `count` have arrived (the processes run detached)
  // or after a generous wait.
  QStringList starts(int count) const {
    QDeadlineTimer deadline(kLoadedMachineMs);
    QStringList lines;
    do {
      QFile f(log());
      lines.clear();
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
          if (!l.isEmpty()) lines << QString::fromUtf8(l);
      if (lines.size() >= count) break;
      QThread::msleep(20);
    } while (!deadline.hasExpired());
    return lines;
  }

 private:
  QTemporaryDir dir_;
  QByteArray savedPath_;
};

}  // namespace bw::test
