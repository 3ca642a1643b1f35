#pragma once
// The real dialogs and text metrics, on Qt Widgets.
#include "platform/ports.h"
#include "skin/textwidths.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <functional>
#include <memory>

namespace bw::platform { class DriveMap; }

class QFileDialog;
class QMessageBox;
class QWidget;

namespace bw {

// The font a font of the program's windows names. "MS Sans Serif" and
// "Arial" are drawn in Liberation Sans, which has Arial's metrics.
QFont toQFont(const platform::FontSpec& font);

// A drive as the file dialogs offer it: the drive map's entry for it, the
// link named by its letter (".../dosdevices/d:"), and the folder it leads to.
struct DialogDrive {
  QString entry;
  QString folder;
};
// The present drives of a drive map, A to Z.
QList<DialogDrive> dialogDrives(const platform::DriveMap& map);

// What the name box of a file dialog holds, as the dialog is to read it. A
// path in the program's own form ("D:\Proyectos\a.vip", "d:/proyectos/a.vip",
// "E:\") is the host path it leads to, through its drive's entry when the
// dialog offers that drive, a trailing separator kept; a host path or a name
// in the dialog's folder stays as typed. Several names are typed in quotes
// ("a.vip" "D:\b.vip"), each read alike.
struct TypedNames {
  QString text;
  // The first drive typed that the map does not have (upper case); the
  // names then stand for nothing on this machine.
  std::optional<QChar> unmappedDrive;
};
TypedNames readTypedNames(const QString& typed, const platform::DriveMap& map, const QList<DialogDrive>& drives);

class QtFileDialog;

// Dialogs and message boxes in the program's dialog look (skin/tones.h), with
// Spanish titles and buttons.
class QtDialogs final : public platform::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr);
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;
  void setParent(QWidget* parent) { parent_ = parent; }
  // Where a file dialog opens when its caller names no folder (a host path;
  // empty = the dialog's choice): the application gives the folder of the
  // last project opened, else the first drive's folder.
  void setStartFolder(std::function<QString()> startFolder) { startFolder_ = std::move(startFolder); }
  // The drives the file dialogs offer in their side bar, by their letters. A
  // dialog opens in its folder as reached through the folder's drive, and
  // the paths it answers lead through the drives' folders again, as the
  // program's other host paths do.
  void setDrives(std::function<QList<DialogDrive>()> drives) { drives_ = std::move(drives); }

  platform::MsgResult messageBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                 const QString& title) override;
  std::optional<QString> openFile(const platform::FileDialogRequest& request) override;
  std::optional<QStringList> openFiles(const platform::FileDialogRequest& request) override;
  std::optional<QString> saveFile(const platform::FileDialogRequest& request) override;
  std::optional<QString> chooseFolder(const QString& title) override;

  // "Proyectos (*.vip)|*.vip" -> "Proyectos (*.vip)" for Qt's dialogs: the
  // description, with its patterns in brackets once.
  static QString toQtFilter(const QString& filter);

  // The dialogs as they are shown, for tests and pictures: each is called
  // with the dialog just before it runs (it may close it).
  std::function<void(QFileDialog&)> onFileDialog;
  std::function<void(QMessageBox&)> onMessageBox;

 private:
  // The dialogs, set up as shown.
  void setUpFileDialog(QtFileDialog& dialog, const platform::FileDialogRequest& request, bool save) const;
  // The user accepts a file dialog: what the name box holds is read as the
  // program's paths before the dialog takes it.
  void acceptTyped(QtFileDialog& dialog) const;
  static void setUpMessageBox(QMessageBox& box, const QString& text, platform::MsgButtons buttons,
                              platform::MsgIcon icon, const QString& title);
  QString startFolder(const QString& wanted) const;
  QList<DialogDrive> drives() const { return drives_ ? drives_() : QList<DialogDrive>{}; }
  // The dialog's answers, out of the drives' entries.
  std::optional<QString> answer(const QFileDialog& dialog) const;
  // The window a dialog belongs to: the program's active window, else the
  // window last active before a dialog, else the main window; one that is
  // shown and not minimised.
  QWidget* owner() const;

  QWidget* parent_;
  std::unique_ptr<QObject> watch_;  // lives while the dialogs watch the active window
  QPointer<QWidget> lastActive_;
  std::function<QString()> startFolder_;
  std::function<QList<DialogDrive>()> drives_;
};

class QtTextMetrics final : public platform::TextMetrics {
 public:
  int textWidth(const QString& text, const platform::FontSpec& font) override;
  QList<int> textWidths(const QStringList& texts, const platform::FontSpec& font) override;
  int textWidthAbove(const QString& text, const platform::FontSpec& font, int floor) override;
  int textHeight(const platform::FontSpec& font) override;

 private:
  // The widths in the font last asked for: callers measure many texts in one
  // font. They are shared with the list views, which measure the same lines.
  skin::TextWidths& widths(const platform::FontSpec& font);
  std::optional<platform::FontSpec> lastFont_;
  std::optional<skin::TextWidths> lastWidths_;
};

}  // namespace bw
