// The missing-file search of a path update: many names searched on the ticked
// drives. Times the shared name index against one engine search per drive
// and name (the plain way), and against its floor, one plain walk of the
// drives with opendir/readdir.
#include "analysis/drivesearch.h"
#include "search/findfiles.h"
#include "support/sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Its pump() does nothing, so the searches below hand no time to an event loop while they run.
class NoPump final : public bw::platform::Pump {
 public:
  void pump() override {}
};

// Every dialog answers with nothing and every message box with Ok, so a search that asks never
// waits on a user.
class NoDialogs final : public bw::platform::Dialogs {
 public:
  bw::platform::MsgResult messageBox(const QString&, bw::platform::MsgButtons, bw::platform::MsgIcon,
                                     const QString&) override {
    return bw::platform::MsgResult::Ok;
  }
  std::optional<QString> openFile(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QStringList> openFiles(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const bw::platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&) override { return std::nullopt; }
};

// Folders of `perFolder` files, `width` subfolders per level, `depth` levels.
void makeTree(const QString& root, int depth, int width, int perFolder, int& files) {
  // mkpath makes the folder and any missing parents. Each file is opened write-only and left
  // empty; the QFile closes it when it goes out of scope.
  QDir().mkpath(root);
  for (int f = 0; f < perFolder; ++f) {
    // The running counter makes the first number unique across both drives; the second is the
    // file's place in its folder.
    QFile file(root + QStringLiteral("/toma %1-%2.wav").arg(files++).arg(f));
    file.open(QIODevice::WriteOnly);
  }
  if (depth == 0) return;
  for (int w = 0; w < width; ++w) makeTree(root + QStringLiteral("/carpeta %1").arg(w), depth - 1, width, perFolder, files);
}

// The floor: every entry of the tree seen once, with plain system calls.
long plainWalk(const std::string& dir) {
  long n = 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    // Skips "." and ".." only; other names that start with a dot are counted.
    if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
    const std::string p = dir + "/" + e->d_name;
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) continue;
    // Folders count as entries too, and each one's subtree is added by the recursive call.
    ++n;
    if (S_ISDIR(st.st_mode)) n += plainWalk(p);
  }
  ::closedir(d);
  return n;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  bw::test::DriveSandbox sb(QStringLiteral("DE"));
  int files = 0;
  // Per drive there are 1 + 8 + 64 + 512 = 585 folders of 20 files each, so 11700 files per drive
  // and 23400 in all.
  for (QChar l : {u'D', u'E'}) makeTree(sb.driveFolder(l) + QStringLiteral("/Audio"), 3, 8, 20, files);
  QStringList names;
  // Each folder takes 20 consecutive numbers starting at a multiple of 20, so the second number is
  // the first mod 20. Every name therefore matches exactly one file made above; for example, i=1
  // gives "toma 97-17.wav".
  for (int i = 0; i < 40; ++i) names << QStringLiteral("toma %1-%2.wav").arg(i * 97 % files).arg(i * 97 % files % 20);
  std::vector<bw::DriveBox> boxes(2);
  boxes[0].Tag = QStringLiteral("D:\\");
  boxes[1].Tag = QStringLiteral("E:\\");
  boxes[0].checked = boxes[1].checked = true;

  NoPump pump;
  bw::platform::SteadyClock clock;
  NoDialogs dialogs;
  std::printf("%d files in %d names searched on 2 drives\n", files, int(names.size()));

  QElapsedTimer t;
  t.start();
  const long entries = plainWalk(QFile::encodeName(sb.driveFolder(u'D')).toStdString()) +
                       plainWalk(QFile::encodeName(sb.driveFolder(u'E')).toStdString());
  const qint64 floorMs = t.elapsed();
  std::printf("floor, one plain walk of both drives (%ld entries): %lld ms\n", entries, floorMs);

  t.restart();
  bw::search::NameIndex index;
  bw::platform::Yielder y(pump, clock, nullptr, nullptr);
  long hits = 0;
  // One index serves all 40 names × 2 drives = 80 lookups.
  for (const QString& n : names)
    for (const bw::DriveBox& b : boxes) hits += index.find(b.Tag, n, y).size();
  const qint64 indexMs = t.elapsed();
  std::printf("shared name index: %lld ms (%ld hits)\n", indexMs, hits);

  t.restart();
  long plainHits = 0;
  for (const QString& n : names) {
    for (const bw::DriveBox& b : boxes) {
      // A fresh engine for each drive and name, so nothing carries over from one search to the
      // next.
      bw::search::cFindFiles engine(pump, clock, dialogs);
      engine.Find(b.Tag, n, QString(), 1);
      plainHits += engine.ColFiles().size();
    }
  }
  const qint64 separateMs = t.elapsed();
  std::printf("one engine search per drive and name: %lld ms (%ld hits)\n", separateMs, plainHits);
  // The exit status is 0 only when both ways find the same number of hits.
  return hits == plainHits ? 0 : 1;
}
