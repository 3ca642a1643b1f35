#pragma once
// Text files of the program (listings, logs, pointer files, settings): Windows-1252,
// lines ended by CR LF. Paths are Windows paths, reached through the drive map.
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace bw::platform {

// A number written alone on a line: one blank before, one after (" 97 ").
QString numberLine(qint64 n);

class TextFileWriter {
 public:
  TextFileWriter();
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Creates the file anew (or truncates it). False with errorString() on failure.
  bool create(const QString& windowsPath);
  // Writes the text and CR LF. False, with nothing written, when the code page
  // cannot hold the text or the write fails.
  bool writeLine(QStringView text);
  // Flushes and closes; false when the data could not be written.
  bool close();
  bool isOpen() const;
  QString errorString() const { return error_; }

 private:
  std::unique_ptr<QFile> file_;
  QString error_;
};

// Writes a whole text file: the lines go to a temporary file in the same
// folder, whose name starts with "." (no listing or scan picks it up), which
// then replaces the target by a rename. An existing file is never truncated in
// place, a symbolic link at the target is replaced rather than written
// through, and on any failure the old file stays as it was and the temporary
// file is removed. False with *error set on failure.
bool writeTextLines(const QString& windowsPath, const QStringList& lines, QString* error = nullptr);
// The same for numbers alone on their lines (numberLine), written without
// building a text per line, and not flushed to the disk: it writes the
// pointer files of the path update, which are read back at once and removed
// (a pointer file a power cut may leave is written anew before any use). A
// name that is free is written at once, without a temporary file; one that
// is taken is replaced as above.
bool writeNumberLines(const QString& windowsPath, const QList<qint32>& numbers, QString* error = nullptr);

// Reads a text file's lines. CR LF, LF and CR all end a line; a final line
// end does not make an empty last line. nullopt when the file cannot be read.
std::optional<QStringList> readTextLines(const QString& windowsPath);

// Splits text the same way (for data already in memory).
QStringList splitLines(QStringView text);

}  // namespace bw::platform
