/*
 * Implements `FileCopier::copy` on top of `platform::CopiarArchivo`, returning an empty string on
 * success and a message on failure. When replacing is allowed, the copy's replace question is
 * answered by `AlreadyAnsweredYes` instead of a real dialog. A copy counts as done only once its
 * folder has been synced.
 */
#include "platformcopier.h"

#include "platform/copyfile.h"

namespace bw::cleanup {
namespace {

// Answers the copy's replace question with the yes the user already gave.
class AlreadyAnsweredYes final : public platform::Dialogs {
 public:
  // Every question is answered Yes, and every file or folder dialog returns nothing.
  platform::MsgResult messageBox(const QString&, platform::MsgButtons, platform::MsgIcon, const QString&) override {
    return platform::MsgResult::Yes;
  }
  std::optional<QString> openFile(const platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QStringList> openFiles(const platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&) override { return std::nullopt; }
};

}  // namespace

QString PlatformCopier::copy(const QString& source, const QString& target, bool replace) {
  AlreadyAnsweredYes yes;
  QStringList errors;
  platform::CopyOptions options;
  options.replace = replace ? platform::ReplacePolicy::Ask : platform::ReplacePolicy::Never;
  // Without `replace`, the policy is Never and no dialogs are given, so an existing target is not
  // overwritten.
  options.dialogs = replace ? &yes : nullptr;
  options.errors = &errors;
  const platform::CopyResult r = platform::CopiarArchivo(source, target, options);
  if (r.ok() && r.folderSynced) return {};
  // The bytes were copied, but the folder entry was not synced, so this is reported as a failure
  // with the target path.
  if (r.ok()) return QStringLiteral("La copia no se pudo asegurar en el disco: ") + r.target;
  if (!r.error.isEmpty()) return r.error;
  if (!errors.isEmpty()) return errors.join(u' ');
  // When no error text was given, the copy is taken to have stopped because the target already
  // existed.
  return QStringLiteral("El archivo ya existe: ") + r.target;
}

}  // namespace bw::cleanup
