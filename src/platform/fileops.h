#pragma once
// File questions and plain file access by Windows path, through the drive map.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace bw::platform {

// "A normal file exists": a regular file (after following links) whose name
// does not start with "." (shown as hidden). Folders, FIFOs and devices never count.
bool normalFileExists(const QString& windowsPath);
bool normalFileExistsHost(const QString& hostPath);

// An existing folder (links to folders included).
bool isDirectory(const QString& windowsPath);
bool isExistingDirectoryHost(const QString& hostPath);

// Size of a normal file; nullopt when there is none.
std::optional<qint64> fileSize(const QString& windowsPath);

// Which file a path leads to (after following links), hidden names included,
// and its size, last-write and last-change times; nullopt when there is no
// regular file. Two stamps that differ tell that the file changed between
// them: the change time moves with every write, rename or new link, and no
// user can set it back (a copy that keeps times, or `touch -r`, sets only the
// write time), and a file put in another's place has another inode.
struct FileStamp {
  qint64 size = -1;
  qint64 modifiedNs = 0;  // nanoseconds since 1970-01-01 UTC
  qint64 changedNs = 0;   // the same
  quint64 device = 0, inode = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> fileStampHost(const QString& hostPath);

// Which file a path leads to, and in what state: the host file's device and
// inode (after following links), its size and its modification time. Two
// looks that give the same identity saw the same file, unchanged.
struct FileIdentity {
  quint64 device = 0, inode = 0;
  qint64 size = -1;
  qint64 modifiedNs = 0;  // nanoseconds since 1970-01-01 UTC
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// Of a regular file; nullopt for anything else, or when it cannot be examined.
std::optional<FileIdentity> fileIdentityHost(const QString& hostPath);
std::optional<FileIdentity> fileIdentity(const QString& windowsPath);

// Opens a normal file for reading; nullptr when it is not one or cannot be opened.
std::unique_ptr<QFile> openForRead(const QString& windowsPath);

// The whole content of a normal file, up to maxBytes; nullopt on failure or
// when the file is larger than maxBytes.
std::optional<QByteArray> readWholeFile(const QString& windowsPath, qint64 maxBytes = 256LL << 20);

// The host path of the file or folder a host path leads to, every link on
// the way resolved; nullopt when it leads nowhere.
std::optional<QString> realHostPath(const QString& hostPath);

// Writes all of `size` bytes to an open file, going on after an interrupted
// write. False, with errno set, when a write fails.
bool writeAll(int fd, const char* data, qint64 size);

// Makes a host folder's entries (files made, renamed or removed in it) durable.
// A file system that cannot sync a folder (it answers EINVAL or ENOTSUP) keeps
// its entries its own way, and counts as synced. False when the folder cannot
// be opened or the sync fails.
bool syncFolder(const QString& hostFolder);

}  // namespace bw::platform
