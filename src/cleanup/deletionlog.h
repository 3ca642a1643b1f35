#pragma once
// The deletion log "Archivos_Borrados.log" in the backup folder: Windows-1252,
// CR LF, a header line with the date and time, 61 dashes, then one deleted
// path a line. Written line by line, each line on disk before the file it
// names is deleted; read back by the restore.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace bw::cleanup {

inline constexpr auto kLogName = u"Archivos_Borrados.log";
// A log holding no path is shorter than this many bytes.
inline constexpr qint64 kLogMinBytes = 110;

// "Archivos borrados  14/03/2026 a las 09:26:53" (always 44 characters).
QString logHeaderLine(const QDateTime& now);
QString logDashLine();

// Appends lines to a new log. The file is created new (never an existing
// file, never through a link); every line is flushed to the disk before
// writeLine() returns.
class LogWriter {
 public:
  LogWriter() = default;
  ~LogWriter();
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // Creates the file at a host path. False with error() on failure.
  bool create(const QString& hostPath);
  // Writes the text and CR LF, then syncs. False, with nothing written, when
  // the code page cannot hold the text; false when the write fails, and then
  // the part of the line that reached the file is cut off again.
  // `lastLineCut()` tells when even that failed.
  bool writeLine(const QString& text);
  bool close();
  bool isOpen() const { return fd_ >= 0; }
  QString error() const { return error_; }
  bool lastLineCut() const { return cut_; }

 private:
  int fd_ = -1;
  qint64 size_ = 0;  // bytes of whole lines written
  bool cut_ = false;
  QString error_;
};

// What a log holds, read as the restore reads it: the header line (the last
// line beginning with "Archivos borrados"), the paths, and the lines that do
// not name a usable path. The run ends every line it writes with CR LF and
// writes a line before it deletes the file: a last line without its line end
// (`lastLineWhole` false) was cut short while being written, so its file was
// never deleted; it is kept apart as `cortada`.
struct LogContents {
  QString header;
  QStringList paths;
  QStringList rejected;
  QString cortada;
};
LogContents readLogLines(const QStringList& lines, bool lastLineWhole = true);

// A path read from a log is restored only when its raw text is an absolute
// path on a drive of the program: a letter, ":\", a file name at the end, no
// "." or ".." component (the path parser would resolve them silently), no
// character the code page cannot hold, and a drive that is mapped.
bool isRestorablePath(const QString& raw);

}  // namespace bw::cleanup
