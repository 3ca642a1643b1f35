#pragma once
// The program's one file copy, in place of the shell's: one file per call,
// Windows paths through the drive map.
//
// The copy goes to a temporary name in the target folder (starting with ".",
// so no listing or scan sees it), is flushed to disk, gets the source's
// modification time and permissions, and is then renamed onto its name: an
// interruption leaves either no copy or a whole one, never half a file. A
// failed copy removes its temporary file; one that a killed run left behind
// (".<name>.<8 hex digits>.part") is removed the next time the same target is
// written, by a copy or a replacement.
//
// Every call answers with an outcome the caller must check.
#include "platform/ports.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bw::platform {

enum class ReplacePolicy {
  Ask,    // an existing file is replaced only when the user answers Yes
  Never,  // an existing file is never replaced: the copy is declined
};

enum class CopyOutcome {
  Copied,    // the target now holds the source's bytes
  Declined,  // the target exists and was not replaced (answer No, or policy Never)
  Failed,    // nothing was copied (see CopyResult::error); an existing target is untouched
};

struct CopyOptions {
  ReplacePolicy replace = ReplacePolicy::Ask;
  // Asks the replace question and shows errors. Without it the question
  // counts as answered No and errors are only returned.
  Dialogs* dialogs = nullptr;
  // When set, error messages are appended here instead of shown one box each.
  QStringList* errors = nullptr;
  // The source's bytes as the caller has just read them: the copy is written
  // from them instead of from a second read of the source (which must still
  // be there: its permissions and times go to the copy).
  std::optional<QByteArrayView> bytes = std::nullopt;
};

struct CopyResult {
  CopyOutcome outcome = CopyOutcome::Failed;
  QString target;  // the Windows path of the copy (also when declined or failed)
  QString error;   // why it failed; empty otherwise
  bool folderSynced = false;  // copied, and the target's folder synced to the disk after the rename
  bool ok() const { return outcome == CopyOutcome::Copied; }
};

// Copies `source` (a Windows path; a bare file name is taken from the current
// folder) into `destination`: an existing folder, or a path ending with "\"
// (the file keeps its name there), or a full file path. A file is never
// copied onto itself.
CopyResult CopiarArchivo(const QString& source, const QString& destination, const CopyOptions& options = {});

// The texts of the copy's own boxes.
namespace copytext {
inline constexpr auto kReplaceTitle = u"Confirmar el reemplazo de archivos";
// %1: the existing file.
inline constexpr auto kReplaceText = u"El archivo %1 ya existe.\r\n\r\n¿Desea reemplazarlo?";
inline constexpr auto kErrorTitle = u"Error al copiar el archivo";
}  // namespace copytext

// True when both files exist and hold the same bytes (same size first).
bool sameFileBytes(const QString& windowsPathA, const QString& windowsPathB);
// True when the file exists and holds exactly `bytes`.
bool fileHoldsBytes(const QString& windowsPath, QByteArrayView bytes);

// Replaces a file's content in one step. The new bytes go to a hidden
// temporary file in the same folder (a link is followed to the real file),
// are flushed, take the file's owner, group and permissions, and are renamed
// over it: an interruption leaves either the old or the new content. When
// the owner or group cannot be kept, nothing is replaced. Just before the
// rename the file is compared with `expected` (the bytes the caller read);
// when they differ the file is left alone. After the rename the folder is
// synced: `folderSynced` false says the file was replaced but its folder's
// entry may not have reached the disk.
enum class ReplaceOutcome {
  Replaced,
  Changed,  // the file on disk no longer holds `expected`: nothing written
  Failed,   // see the error; the file is untouched
};
struct ReplaceResult {
  ReplaceOutcome outcome = ReplaceOutcome::Failed;
  QString error;
  bool folderSynced = false;  // replaced, and the file's folder synced to the disk after the rename
};
// `beforeRename` (for tests) runs once the temporary file is complete; false
// makes the replacement fail there.
ReplaceResult replaceFileBytes(const QString& windowsPath, QByteArrayView expected, QByteArrayView bytes,
                               const std::function<bool()>& beforeRename = {});

}  // namespace bw::platform
