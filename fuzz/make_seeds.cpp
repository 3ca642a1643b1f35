// Writes the seed corpus of the reader's fuzz target: small projects made
// with the tests' .vip builder, one file per case, into the folder given.
#include "support/readerseeds.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  for (const bw::test::ReaderSeed& seed : bw::test::readerSeeds()) {
    QFile f(folder + u'/' + seed.name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(seed.bytes) < 0) return 1;
  }
  return 0;
}
