#include "qtports.h"

#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>

namespace bw {

using namespace platform;

MsgResult QtDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  QMessageBox box(parent_);
  box.setText(text);
  box.setWindowTitle(title);
  switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNoYesToAllNoToAll:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll);
      box.setButtonText(QMessageBox::Yes, QStringLiteral("Sí"));
      box.setButtonText(QMessageBox::YesToAll, QStringLiteral("Sí a todo"));
      box.setButtonText(QMessageBox::No, QStringLiteral("No"));
      box.setButtonText(QMessageBox::NoToAll, QStringLiteral("No a todo"));
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::YesToAll: return MsgResult::YesToAll;
    case QMessageBox::NoToAll: return MsgResult::NoToAll;
    default: return MsgResult::Ok;
  }
}

QString QtDialogs::toQtFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return out.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& r) {
  const QString f = QFileDialog::getOpenFileName(parent_, r.title, r.initialFolder, toQtFilter(r.filter));
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QStringList> QtDialogs::openFiles(const FileDialogRequest& r) {
  const QStringList f = QFileDialog::getOpenFileNames(parent_, r.title, r.initialFolder, toQtFilter(r.filter));
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& r) {
  QString start = r.initialFolder;
  if (!r.defaultName.isEmpty()) start = start.isEmpty() ? r.defaultName : start + u'/' + r.defaultName;
  QFileDialog dialog(parent_, r.title, start, toQtFilter(r.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets the default one.
  if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString f = dialog.selectedFiles().constFirst();
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title) {
  const QString f = QFileDialog::getExistingDirectory(parent_, title);
  if (f.isEmpty()) return std::nullopt;
  return f;
}

namespace {
QFont toFont(const FontSpec& wanted) {
  QFont font(wanted.family);
  font.setPointSize(wanted.pointSize);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  return font;
}
}  // namespace

int QtTextMetrics::textWidth(const QString& text, const FontSpec& wanted) {
  return QFontMetrics(toFont(wanted)).horizontalAdvance(text);
}

int QtTextMetrics::textHeight(const FontSpec& wanted) { return QFontMetrics(toFont(wanted)).height(); }

}  // namespace bw
