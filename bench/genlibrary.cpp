// Writes a synthetic library of N projects for the analysis benchmark:
//   <root>/Lib/P0001/P0001.vip  naming 100 audio files:
//     88 files of its own in Audio\, 10 with names every project shares
//     ("Toma 00.wav"...; other sizes and bytes in each project) and 2 that are
//     missing;
//   <root>/Lib/Biblioteca.vip, the project the benchmark opens, naming one
//   file of P0001;
//   10 unused audio files, 6 side files (".hdp", ".h2", ".cue"), 3 same-name
//   copies of used files with the same bytes and 3 with other bytes of the
//   same length.
// Usage: bench_genlibrary <root> <N>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <cstdio>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  f.write(bytes);
}

QByteArray audioBytes(QRandomGenerator& rng, int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char(rng.bounded(256));
  return b;
}

// Filler between paths: bytes that never form ":\".
QByteArray filler(QRandomGenerator& rng, int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) {
    char c = char(rng.bounded(256));
    if (c == ':' || c == '\\' || c == 'L') c = 'x';
    b[i] = c;
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <root> <N>\n", argv[0]);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  const int n = QString::fromLatin1(argv[2]).toInt();
  QRandomGenerator rng(20240601u + n);
  for (int p = 1; p <= n; ++p) {
    const QString name = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
    const QString host = root + QStringLiteral("/Lib/") + name;
    const QString win = QStringLiteral("C:\\Lib\\") + name + u'\\';
    QList<QByteArray> used;
    QList<QString> usedHost;
    for (int i = 0; i < 88; ++i) {
      const QString file = QStringLiteral("%1_%2.wav").arg(name).arg(i, 2, 10, QLatin1Char('0'));
      used.append((win + QStringLiteral("Audio\\") + file).toLatin1());
      usedHost.append(host + QStringLiteral("/Audio/") + file);
      writeFile(usedHost.last(), audioBytes(rng, 200 + rng.bounded(1800)));
    }
    for (int i = 0; i < 10; ++i) {
      const QString file = QStringLiteral("Toma %1.wav").arg(i, 2, 10, QLatin1Char('0'));
      used.append((win + QStringLiteral("Tomas\\") + file).toLatin1());
      writeFile(host + QStringLiteral("/Tomas/") + file, audioBytes(rng, 300 + p + i));
    }
    for (int i = 0; i < 2; ++i)
      used.append((win + QStringLiteral("Audio\\%1_falta%2.wav").arg(name).arg(i)).toLatin1());
    for (int i = 0; i < 10; ++i)
      writeFile(host + QStringLiteral("/Sobra/Sobra %1.wav").arg(i, 2, 10, QLatin1Char('0')), audioBytes(rng, 100 + rng.bounded(900)));
    for (int i = 0; i < 2; ++i) {
      writeFile(host + QStringLiteral("/Audio/%1_%2.hdp").arg(name).arg(i), audioBytes(rng, 64));
      writeFile(host + QStringLiteral("/Audio/%1_%2.h2").arg(name).arg(i), audioBytes(rng, 64));
      writeFile(host + QStringLiteral("/%1_%2.cue").arg(name).arg(i), audioBytes(rng, 64));
    }
    for (int i = 0; i < 3; ++i) {
      QFile src(usedHost[i]);
      src.open(QIODevice::ReadOnly);
      const QByteArray same = src.readAll();
      const QString file = QFileInfo(usedHost[i]).fileName();
      writeFile(host + QStringLiteral("/Copias/") + file, same);
      QByteArray other = same;
      other[other.size() - 1] = char(other[other.size() - 1] ^ 0x55);
      writeFile(host + QStringLiteral("/Copias/Otras/") + file, other);
    }
    // The project: 96 bytes, own path, NUL, the paths among filler, the end marker.
    QByteArray vip(96, '\0');
    vip += (win + name + QStringLiteral(".vip")).toLatin1();
    vip += '\0';
    for (const QByteArray& u : used) {
      vip += filler(rng, 150 + rng.bounded(200));
      vip += u;
      vip += '\0';
    }
    vip += filler(rng, 64);
    vip += QByteArray("LIST\x10\x00\x00\x00mdrl", 12);
    vip += filler(rng, 4096);
    writeFile(host + u'/' + name + QStringLiteral(".vip"), vip);
  }
  // The project the user opens, at the library's root: it names one file of
  // the first project, so "Incluir subcarpetas" lists every project.
  QByteArray vip(96, '\0');
  vip += "C:\\Lib\\Biblioteca.vip";
  vip += '\0';
  vip += filler(rng, 200);
  vip += "C:\\Lib\\P0001\\Audio\\P0001_00.wav";
  vip += '\0';
  vip += filler(rng, 64);
  vip += QByteArray("LIST\x10\x00\x00\x00mdrl", 12);
  vip += filler(rng, 64);
  writeFile(root + QStringLiteral("/Lib/Biblioteca.vip"), vip);
  return 0;
}
