/*
 * Searches folder trees for files and reports them through events. Find checks the searched name,
 * resets counts and results, prepares the patterns and fires InitSearch. A Walker then hands each
 * listed folder to pvSearchDir, which filters its regular entries by pattern, size, attributes and
 * day bounds. It passes the files that remain to pvAddFile, which applies the name test, counts
 * the file, fires GetFile and collects the path. The stop flag and the quitting state are checked
 * around each folder, and a Yielder lets the event loop run during the walk, so handlers can call
 * StopSearch.
 */
#include "findfiles.h"

#include "platform/pathhelpers.h"
#include "platform/dirwalk.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/wildcard.h"

#include <QStorageInfo>

namespace bw::search {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The file time's local day lies outside the bounds (both inclusive; an
// invalid bound is no bound).
bool outsideDays(const QDateTime& t, const QDateTime& from, const QDateTime& to) {
  // Cutting to local midnight compares whole days: a file written at 17:40 becomes that day's
  // 00:00, so a To bound at that same midnight still keeps it.
  const QDateTime day(t.toLocalTime().date(), QTime(0, 0));
  return (from.isValid() && from > day) || (to.isValid() && to < day);
}

}  // namespace

// State of one running search.
struct cFindFiles::Walk {
  // Lives on Find's stack, so each search gets a fresh yielder.
  platform::Yielder yielder;
};

cFindFiles::cFindFiles(platform::Pump& pump, const platform::Clock& clock, platform::Dialogs& dialogs,
                       const platform::OperationState* state)
    : pump_(pump), clock_(clock), dialogs_(dialogs), state_(state), colDrives_(pvGetDrives()) {}

QString cFindFiles::programTitle() { return QStringLiteral("Brindlewick"); }

void cFindFiles::setMaxFileSize(qint64 v) {
  // Accepted unless it falls below a nonzero minimum. With a minimum of 100, setting 50 shows the
  // message and clears the maximum instead of keeping the old one.
  if (v >= minFileSize_ || minFileSize_ == 0 || v == 0) {
    maxFileSize_ = v;
    return;
  }
  dialogs_.messageBox(
      QStringLiteral("El valor máximo no puede ser menor al valor mínimo. cambie el valor de MinFileSize."),
      MsgButtons::Ok, MsgIcon::Exclamation, programTitle());
  maxFileSize_ = 0;
}

void cFindFiles::setMinFileSize(qint64 v) {
  // Mirrors setMaxFileSize: a refused minimum becomes 0, not its previous value.
  if (v <= maxFileSize_ || maxFileSize_ == 0 || v == 0) {
    minFileSize_ = v;
    return;
  }
  dialogs_.messageBox(
      QStringLiteral("El valor mínimo no puede ser mayor al valor máximo. Cambie el valor de MaxFileSize."),
      MsgButtons::Ok, MsgIcon::Exclamation, programTitle());
  minFileSize_ = 0;
}

QStringList cFindFiles::ColExtensions() const {
  QStringList out;
  for (const QString& p : patterns_)
    if (!p.isEmpty()) out.append(p);
  return out;
}

// "*.wav;*.aif" gains a ";" and splits into "*.wav", "*.aif" and "", and the empty tail is
// dropped. Each "*." is then removed, leaving "wav" and "aif". "*.wav" alone stays one wildcard
// pattern, and "" ends as "*.*".
void cFindFiles::preparePatterns(const QString& sPattern) {
  QString text = sPattern;
  if (!text.endsWith(u';')) text += u';';
  patterns_ = text.split(u';');
  if (patterns_.size() > 1 && patterns_.last().isEmpty()) patterns_.removeLast();
  if (patterns_.size() > 1) {
    // Several patterns are compared as bare extensions.
    for (QString& p : patterns_) p.remove(QStringLiteral("*."));
  } else if (patterns_.first().isEmpty()) {
    patterns_.first() = QStringLiteral("*.*");
  }
}

// A stop comes either from StopSearch or from the program quitting.
bool cFindFiles::stopRequested() const { return stop_ || (state_ && state_->quitting); }

void cFindFiles::Find(const QString& sDirPath, const QString& sPattern, const QString& sFileName,
                      qint32 lFindOption) {
  // A forbidden character returns before anything is reset, so the previous results remain, and
  // EndSearch fires without a matching InitSearch.
  for (QChar c : sFileName) {
    if (QStringView(u"*|><?:/\\").contains(c)) {
      dialogs_.messageBox(
          QStringLiteral("El nombre de archivo no puede contener ninguno de estos caracteres : / \\ * ? : | < > "),
          MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error en nombre de archivo"));
      if (EndSearch) EndSearch();
      return;
    }
  }

  filesCount_ = 0;
  dirCount_ = 0;
  totalSize_ = 0;
  stop_ = false;
  searchedName_ = sFileName;
  findOption_ = lFindOption;
  colFiles_ = QStringList();
  unlisted_ = QStringList();
  preparePatterns(sPattern);

  if (InitSearch) InitSearch();

  Walk walk{platform::Yielder(pump_, clock_, nullptr, state_)};
  platform::Walker walker;
  const auto searchRoot = [&](const QString& dir) {
    // Returning false ends the walk. The check is repeated after the folder because a GetFile
    // handler or the pumped event loop may have asked for a stop.
    walker.walk(dir, searchSubDirs_, [&](const platform::WalkFolder& folder) {
      if (stopRequested()) return false;
      walk.yielder.check();
      pvSearchDir(walk, folder);
      return !stopRequested();
    });
  };
  if (!sDirPath.isEmpty()) {
    searchRoot(sDirPath);
  } else {
    // These roots were read when the engine was built, so drives added since are not searched
    // until renewFind makes a new engine.
    for (const QString& root : colDrives_) {
      walk.yielder.check();
      searchRoot(root);
    }
  }
  unlisted_ = walker.unlisted();
  walk.yielder.check();
  if (EndSearch) EndSearch();
  // Cleared here as well as at the start, so a StopSearch that arrived during the last folder does
  // not carry over.
  stop_ = false;
}

void cFindFiles::StopSearch() {
  pump_.pump();
  stop_ = true;
}

void cFindFiles::pvSearchDir(Walk& walk, const platform::WalkFolder& folder) {
  // Subfolders are counted only when the search descends into them.
  if (searchSubDirs_)
    for (const platform::DirEntry& e : folder.entries)
      if (e.isWalkableDir()) ++dirCount_;  // linked folders are not entered, so link loops end

  const bool single = patterns_.size() == 1;
  // Computed once per folder so that entries with no day bounds skip the three time lookups.
  const bool dated = DateCreationFrom.isValid() || DateCreationTo.isValid() || DateLastModifiedFrom.isValid() ||
                     DateLastModifiedTo.isValid() || DateLastAccessFrom.isValid() || DateLastAccessTo.isValid();
  for (const platform::DirEntry& e : folder.entries) {
    walk.yielder.step();
    // Folders are never collected, whatever their names.
    if (!e.isRegular) continue;
    // Only a single pattern is a wildcard; several patterns are compared as extensions below.
    if (single && !platform::wildcardMatch(patterns_.first(), e.name)) continue;

    // The size is asked only when a bound or a found file needs it: asking
    // examines the file.
    if (minFileSize_ != 0 && e.size() < minFileSize_) continue;
    if (maxFileSize_ != 0 && e.size() > maxFileSize_) continue;

    // The whole attribute word must be equal: setAttributes(1) stores 33, and only files whose
    // word is exactly 33 pass.
    if (attributes_ != 0 && qint32(e.attributes()) != attributes_) continue;
    if (dated && (outsideDays(e.created(), DateCreationFrom, DateCreationTo) ||
                  outsideDays(e.modified(), DateLastModifiedFrom, DateLastModifiedTo) ||
                  outsideDays(e.accessed(), DateLastAccessFrom, DateLastAccessTo)))
      continue;

    if (single) {
      pvAddFile(folder.windowsPathOf(e), e);
    } else {
      // The first pattern equal to the lower-cased extension adds the file, and the break keeps it
      // from being added twice.
      const QString ext = GetExtension(e.name).toLower();
      for (const QString& p : patterns_) {
        if (ext == p.toLower()) {
          pvAddFile(folder.windowsPathOf(e), e);
          break;
        }
      }
    }
  }
}

// The stem is the name before its last dot. Searching "take": "Take.wav" matches under either
// option, while "Take 2.wav" matches only with option 1. An empty searched name matches every file
// under option 1, but under other options only files whose stem is blank.
bool cFindFiles::pvMatchFileName(const QString& path) const {
  QString name = GetFileName(path).toLower();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (findOption_ == 1) return name.contains(searchedName_.toLower());
  return name.trimmed() == searchedName_.toLower().trimmed();
}

void cFindFiles::pvAddFile(const QString& path, const platform::DirEntry& e) {
  if (!pvMatchFileName(path)) return;
  totalSize_ += double(e.size());
  ++filesCount_;
  if (GetFile) GetFile(path);
  colFiles_.append(path);
}

// The option modulo 3 picks the time and its range picks the form: option 4 gives the last write
// time as hours and minutes. Only the first matching entry is used, and a path without "\" yields
// no date.
QDateTime cFindFiles::GetFileDateTime(const QString& sPath, qint32 lOptionDate) const {
  if (lOptionDate < 0 || lOptionDate > 8) return {};
  const qsizetype cut = sPath.lastIndexOf(u'\\') + 1;
  if (cut == 0) return {};
  const QString pattern = sPath.mid(cut);
  const auto entries = platform::listWindowsFolder(sPath.left(cut));
  if (!entries || pattern.isEmpty()) return {};
  for (const platform::DirEntry& e : *entries) {
    if (!platform::wildcardMatch(pattern, e.name)) continue;
    const QDateTime t = lOptionDate % 3 == 0 ? e.created() : lOptionDate % 3 == 1 ? e.modified() : e.accessed();
    if (!t.isValid()) return {};
    const QDateTime local = t.toLocalTime();
    if (lOptionDate < 3) return QDateTime(local.date(), QTime(0, 0));
    if (lOptionDate < 6) return QDateTime(QDate(1899, 12, 30), QTime(local.time().hour(), local.time().minute()));
    const QTime s = local.time();
    return QDateTime(local.date(), QTime(s.hour(), s.minute(), s.second()));
  }
  return {};
}

QString cFindFiles::GetFileName(const QString& sPath) { return platform::GetFileName(sPath); }

QString cFindFiles::GetExtension(const QString& sPath) { return platform::GetExtension(sPath); }

// The host folder from the dialog must map back to a drive path; DriveMap decides which.
QString cFindFiles::BrowseForFolder(const QString& sTitle) {
  const auto host = dialogs_.chooseFolder(sTitle);
  if (!host) return {};
  const auto windows = platform::DriveMap::instance().toWindows(*host);
  if (!windows) {
    // Not a silent empty answer: the user chose something the program cannot name.
    dialogs_.messageBox(QStringLiteral("La carpeta elegida no está en ninguna unidad del programa:\r\n") + *host,
                        MsgButtons::Ok, MsgIcon::Exclamation, programTitle());
    return {};
  }
  return *windows;
}

// The serial number output is only ever set to 0. "E" and "E:" are completed to "E:\", and any
// other form must already be a letter, ":" and "\".
QString cFindFiles::GetDriveInfo(const QString& sDrive, qint32* lSerialNumber, QString* sLabel,
                                 QString* sFileSystem) {
  if (sLabel) sLabel->clear();
  if (sFileSystem) sFileSystem->clear();
  if (lSerialNumber) *lSerialNumber = 0;
  QString root = sDrive;
  if (root.size() == 1) root += QStringLiteral(":\\");
  else if (root.size() == 2) root += u'\\';
  if (root.size() != 3 || root[1] != u':' || root[2] != u'\\') return {};
  const auto drive = platform::DriveMap::instance().drive(root[0].toUpper());
  if (!drive || !platform::isExistingDirectoryHost(drive->target)) return {};
  if (sLabel) *sLabel = drive->label;
  if (sFileSystem) *sFileSystem = QString::fromUtf8(QStorageInfo(drive->target).fileSystemType());
  return drive->label;
}

// Roots come in DriveMap's order.
QStringList cFindFiles::pvGetDrives() {
  QStringList roots;
  for (const platform::Drive& d : platform::DriveMap::instance().drives()) roots.append(d.root());
  return roots;
}

bool cFindFiles::IsDirectory(const QString& sPath) { return platform::isDirectory(sPath); }

}  // namespace bw::search
