// Thousands of files copied into one flat folder, as the deletion run fills
// its backup folder: the program's copy against its floor, the same steps
// (temporary name, write, fsync, rename, folder sync) in plain system calls.
// Each copy looks for what a killed copy onto its target left; the folder
// must not be listed again for every copy.
#include "platform/copyfile.h"
#include "support/sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

void plainCopy(const std::string& from, const std::string& folder, const std::string& name) {
  const std::string temp = folder + "/." + name + ".00000000.part";
  char buffer[1 << 16];
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ssize_t n;
  while ((n = ::read(in, buffer, sizeof buffer)) > 0)
    if (::write(out, buffer, size_t(n)) != n) break;
  ::fsync(out);
  ::close(out);
  ::close(in);
  ::rename(temp.c_str(), (folder + "/" + name).c_str());
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 3000;
  bw::test::DriveSandbox sb(QStringLiteral("CD"));
  const QByteArray bytes(4096, 'a');
  for (int i = 0; i < n; ++i) sb.writeFile(QStringLiteral("C:\\Sobra\\toma %1.wav").arg(i), bytes);
  sb.makeFolder(QStringLiteral("D:\\Plain"));
  sb.makeFolder(QStringLiteral("D:\\Copia"));

  const std::string source = QFile::encodeName(sb.host(QStringLiteral("C:\\Sobra"))).toStdString();
  const std::string plain = QFile::encodeName(sb.host(QStringLiteral("D:\\Plain"))).toStdString();
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < n; ++i) {
    const std::string name = "toma " + std::to_string(i) + ".wav";
    plainCopy(source + "/" + name, plain, name);
  }
  const double floor = t.nsecsElapsed() / 1e9;

  t.restart();
  int failed = 0;
  for (int i = 0; i < n; ++i)
    if (!bw::platform::CopiarArchivo(QStringLiteral("C:\\Sobra\\toma %1.wav").arg(i), QStringLiteral("D:\\Copia")).ok())
      ++failed;
  const double copy = t.nsecsElapsed() / 1e9;
  std::printf("flatcopy N=%d floor_s=%.3f copy_s=%.3f ratio=%.2f failed=%d\n", n, floor, copy, copy / floor, failed);
  return failed == 0 ? 0 : 1;
}
