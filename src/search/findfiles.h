#pragma once
// cFindFiles: the program's file-search engine. It walks a folder tree, or
// every drive, depth first; keeps the files that pass its filters (patterns, a
// searched name, size bounds, three date ranges, an exact attribute word);
// collects their Windows paths in order; counts and sums them; and reports the
// start, each accepted file and the end of a search through its events. It runs
// on the UI thread and yields to the event loop by time while it walks.
//
// It also carries the drive and path utilities the program uses (file name,
// extension, folder browser, volume label, drive roots, directory test).
#include "platform/dirwalk.h"
#include "platform/operation.h"
#include "platform/ports.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace bw::search {

class cFindFiles {
 public:
  // `state` (optional): a search ends at its next folder when the program quits.
  cFindFiles(platform::Pump& pump, const platform::Clock& clock, platform::Dialogs& dialogs,
             const platform::OperationState* state = nullptr);
  cFindFiles(const cFindFiles&) = delete;
  cFindFiles& operator=(const cFindFiles&) = delete;

  // Events. Handlers run inside the search; they may call StopSearch.
  std::function<void(const QString& path)> GetFile;
  std::function<void()> InitSearch;
  std::function<void()> EndSearch;

  // Runs one search and returns when it is over. `sDirPath`: the Windows
  // folder to search, empty = every drive of ColDrives. `sPattern`: one
  // pattern or several separated by ";", empty = all files. `sFileName`: the
  // searched name. `lFindOption` 1 = the name contains the searched name, any
  // other value = the names are equal.
  void Find(const QString& sDirPath = {}, const QString& sPattern = {}, const QString& sFileName = {},
            qint32 lFindOption = 0);
  // Yields once, then asks the running search to stop before its next folder.
  void StopSearch();

  // A time of the first entry matching `sPath` (wildcards allowed in its last
  // component): options 0-2 the local date of creation, last write, last
  // access; 3-5 their local time of day in hours and minutes (on the zero date
  // 1899-12-30); 6-8 local date and time to the second. Invalid (no date) when
  // nothing matches or the option is outside 0 to 8.
  QDateTime GetFileDateTime(const QString& sPath, qint32 lOptionDate) const;

  // Drive, path and folder utilities.
  static QString GetFileName(const QString& sPath);
  static QString GetExtension(const QString& sPath);
  // The folder browser, titled `sTitle`; the chosen folder as a Windows path,
  // empty on cancel, or, after a message, when the folder lies outside every drive.
  QString BrowseForFolder(const QString& sTitle);
  // The volume label of a drive ("E", "E:" or "E:\"); empty when the drive is
  // not present. The optional outputs receive the serial number and the file
  // system's name (empty on failure).
  static QString GetDriveInfo(const QString& sDrive, qint32* lSerialNumber = nullptr,
                              QString* sLabel = nullptr, QString* sFileSystem = nullptr);
  // The present drive roots ("C:\"), A to Z.
  static QStringList pvGetDrives();
  static bool IsDirectory(const QString& sPath);

  // Results of the last search.
  const QStringList& ColFiles() const { return colFiles_; }
  const QStringList& ColDrives() const { return colDrives_; }
  // The folders (Windows paths, final "\") the last search met that exist
  // but could not be listed: what they hold was not searched.
  const QStringList& UnlistedFolders() const { return unlisted_; }
  // The non-empty prepared patterns of the last search.
  QStringList ColExtensions() const;
  qint64 FilesCount() const { return filesCount_; }
  qint64 DirCount() const { return dirCount_; }
  double TotalSize() const { return totalSize_; }

  // Filters; they persist from one search to the next.
  bool SearchSubDirs() const { return searchSubDirs_; }
  void setSearchSubDirs(bool v) { searchSubDirs_ = v; }
  // Size bounds in bytes, 0 = none. A bound that contradicts the other one is
  // refused with a message and becomes 0.
  qint64 MaxFileSize() const { return maxFileSize_; }
  void setMaxFileSize(qint64 v);
  qint64 MinFileSize() const { return minFileSize_; }
  void setMinFileSize(qint64 v);
  // Required attribute word; setting stores the value plus 32 (archive).
  // 0 = no attribute filter.
  qint32 Attributes() const { return attributes_; }
  void setAttributes(qint32 v) { attributes_ = v + 32; }
  // Day bounds on the three file times, inclusive; invalid = no bound.
  QDateTime DateCreationFrom, DateCreationTo;
  QDateTime DateLastModifiedFrom, DateLastModifiedTo;
  QDateTime DateLastAccessFrom, DateLastAccessTo;

  // The title of the program's message boxes.
  static QString programTitle();

 private:
  struct Walk;
  void preparePatterns(const QString& sPattern);
  void pvSearchDir(Walk& walk, const platform::WalkFolder& folder);
  bool pvMatchFileName(const QString& name) const;
  void pvAddFile(const QString& path, const platform::DirEntry& e);
  bool stopRequested() const;

  platform::Pump& pump_;
  const platform::Clock& clock_;
  platform::Dialogs& dialogs_;
  const platform::OperationState* state_;

  qint64 filesCount_ = 0;
  qint64 dirCount_ = 0;
  double totalSize_ = 0;
  QStringList colFiles_;
  QStringList colDrives_;
  QStringList unlisted_;
  bool searchSubDirs_ = true;
  qint64 maxFileSize_ = 0;
  qint64 minFileSize_ = 0;
  bool stop_ = false;
  qint32 attributes_ = 0;
  qint32 findOption_ = 0;
  QStringList patterns_;
  QString searchedName_;
};

}  // namespace bw::search
