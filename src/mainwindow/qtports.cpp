#include "qtports.h"

#include "platform/drivemap.h"
#include "skin/pathbreaks.h"
#include "skin/tones.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace bw {

using namespace platform;

namespace text {
constexpr auto kAbrir = u"Abrir";
constexpr auto kGuardar = u"Guardar";
constexpr auto kCancelar = u"Cancelar";
constexpr auto kAceptar = u"Aceptar";
constexpr auto kSi = u"Sí";
constexpr auto kNo = u"No";
constexpr auto kBuscarEn = u"Buscar en:";
constexpr auto kNombre = u"Nombre:";
constexpr auto kTipo = u"Tipo:";
constexpr auto kCarpeta = u"Elegir carpeta";
}  // namespace text

QFont toQFont(const FontSpec& wanted) {
  QString family = wanted.family;
  if (family.isEmpty() || family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
    family = QStringLiteral("Liberation Sans");
  QFont font(family);
  font.setPointSize(wanted.pointSize > 0 ? wanted.pointSize : 8);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  return font;
}

QList<DialogDrive> dialogDrives(const DriveMap& map) {
  // The entries by their own names ("d:" as Wine writes them, whatever the case).
  const QDir folder(map.folder());
  QHash<QChar, QString> entries;
  for (const QString& name : folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (name.size() == 2 && name[1] == u':' && name[0].isLetter()) entries.insert(name[0].toUpper(), name);
  QList<DialogDrive> out;
  for (const Drive& drive : map.drives())
    if (const auto it = entries.constFind(drive.letter); it != entries.cend())
      out.append({folder.filePath(*it), drive.target});
  return out;
}

namespace {

// `path` inside `folder` (the folder itself included): the rest after it,
// from its "/" on ("" for the folder itself); nullopt when outside.
std::optional<QString> inside(const QString& path, const QString& folder) {
  const QString base = folder.endsWith(u'/') ? folder.chopped(1) : folder;
  if (path == base || (base.isEmpty() && path == QStringLiteral("/"))) return QString();
  if (path.startsWith(base + u'/')) return path.mid(base.size());
  return std::nullopt;
}

// A host path as reached through the drive whose folder holds it (the
// deepest such folder): ".../drive_d/Proyectos" as ".../dosdevices/d:/Proyectos".
QString throughDrive(const QString& path, const QList<DialogDrive>& drives) {
  const DialogDrive* best = nullptr;
  QString rest;
  for (const DialogDrive& d : drives) {
    const auto r = inside(path, d.folder);
    if (r && (!best || d.folder.size() > best->folder.size())) {
      best = &d;
      rest = *r;
    }
  }
  return best ? best->entry + rest : path;
}

// A path through a drive's entry as the path into the drive's folder, as the
// program's host paths are; others unchanged.
QString outOfDrives(QString path, const QList<DialogDrive>& drives) {
  for (int round = 0; round < 8; ++round) {  // an entry reached through another drive
    bool changed = false;
    for (const DialogDrive& d : drives) {
      if (const auto r = inside(path, d.entry)) {
        path = (d.folder == QStringLiteral("/") ? QString() : d.folder) + *r;
        if (path.isEmpty()) path = QStringLiteral("/");
        changed = true;
        break;
      }
    }
    if (!changed) break;
  }
  return path;
}

// A message box whose text is taller than its screen (the report of a long
// path update) shows the text in a scroll area sized to the screen, so the
// whole box and its buttons stay on the screen. The text stays the same.
void fitToScreen(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  QScreen* screen = box.screen();
  if (!label || !grid || !screen) return;
  box.ensurePolished();
  label->ensurePolished();
  const QRect room = screen->availableGeometry();
  // What the box keeps beside its text: the window's frame and title, its
  // margins, the icon and the row of buttons.
  constexpr int kAround = 200;
  constexpr int kBeside = 140;
  // As wide as a message box may be on this screen.
  const int boxWidth = room.width() <= 1024 ? room.width() : std::min(room.width() - 480, 1000);
  const int textWidth = std::max(200, boxWidth - kBeside);
  const int textHeight = std::max(100, room.height() - kAround);
  const QFontMetrics metrics(label->font());
  const QRect needed = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 24),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
  if (needed.height() <= textHeight) return;

  auto* area = new QScrollArea(&box);
  area->setObjectName(QStringLiteral("bw_msgbox_scroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->viewport()->setAutoFillBackground(false);
  delete grid->replaceWidget(label, area);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
  area->setWidget(label);
  label->setAutoFillBackground(false);
  const int bar = area->verticalScrollBar()->sizeHint().width();
  area->setFixedSize(std::min(textWidth, needed.width() + bar + 8), textHeight);
}

// The user may select the box's text and copy it (keys, menu or the
// selection itself): what lands on the clipboard is the program's text,
// without the hints that let its paths wrap.
void keepCopiesClean(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!label || !clipboard) return;
  QObject::connect(clipboard, &QClipboard::changed, label, [label, clipboard](QClipboard::Mode mode) {
    const QString copied = clipboard->text(mode);
    const auto lines = [](QString t) {
      t.replace(QChar::ParagraphSeparator, u'\n');
      t.replace(QChar::LineSeparator, u'\n');
      return t;
    };
    // Only a copy of this label's selection, not what another program put there.
    if (!label->hasSelectedText() || lines(copied) != lines(label->selectedText())) return;
    const QString clean = skin::withoutPathBreaks(copied);
    if (clean != copied) clipboard->setText(clean, mode);
  });
}

}  // namespace

void QtDialogs::setUpMessageBox(QMessageBox& box, const QString& text, MsgButtons buttons, MsgIcon icon,
                                const QString& title) {
  // A long path wraps after one of its backslashes.
  box.setText(skin::withPathBreaks(text));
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
      // Two buttons say no: Escape, and the box's own close, answer the plain one.
      box.setEscapeButton(QMessageBox::No);
      break;
  }
  const std::pair<QMessageBox::StandardButton, const char16_t*> names[] = {
      {QMessageBox::Ok, text::kAceptar}, {QMessageBox::Cancel, text::kCancelar},
      {QMessageBox::Yes, text::kSi}, {QMessageBox::No, text::kNo}};
  for (const auto& [which, name] : names)
    if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf16(name));
  skin::applyDialogLook(box);
  fitToScreen(box);
  keepCopiesClean(box);
}

// A dialog belongs to the window that asked for it, which the program may
// close (and so delete) while the dialog is open: the dialog lives on the
// heap, goes with that window if it goes, and is deleted here otherwise.
template <typename Dialog>
struct OwnedDialog {
  explicit OwnedDialog(QWidget* owner) : dialog(new Dialog(owner)) {}
  ~OwnedDialog() { delete dialog.data(); }
  OwnedDialog(const OwnedDialog&) = delete;
  OwnedDialog& operator=(const OwnedDialog&) = delete;
  Dialog& operator*() const { return *dialog; }
  Dialog* operator->() const { return dialog.data(); }
  bool gone() const { return dialog.isNull(); }
  QPointer<Dialog> dialog;
};

// Shows a file dialog its caller has set up and waits for it: true when the
// user accepted it and nothing closed it from outside meanwhile.
static bool accepted(OwnedDialog<QFileDialog>& owned, const std::function<void(QFileDialog&)>& shown) {
  if (shown) shown(*owned);
  return owned->exec() == QDialog::Accepted && !owned.gone();
}

QWidget* QtDialogs::owner() const {
  // The window the user just worked in asked for the dialog: the dialog
  // belongs to it, so the window manager keeps it in front of that window
  // (a window kept on top included) and gives that window back its place
  // when the dialog closes.
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible() && !active->isMinimized())
    return active;
  return parent_;
}

MsgResult QtDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
  QWidget* parent = owner();
  OwnedDialog<QMessageBox> box(parent);
  setUpMessageBox(*box, text, buttons, icon, title);
  if (onMessageBox) onMessageBox(*box);
  int answer = box->exec();
  // A window closed by the very step that reports (the backup folder's window
  // when the deletion run ends) takes its box with it. A question goes
  // unanswered with it; a notice is told again over the main window, so
  // nothing the user must read is lost.
  while (box.gone() && buttons == MsgButtons::Ok && parent != parent_ && parent_) {
    parent = parent_;
    box.dialog = new QMessageBox(parent);
    setUpMessageBox(*box, text, buttons, icon, title);
    if (onMessageBox) onMessageBox(*box);
    answer = box->exec();
  }
  if (box.gone()) return MsgResult::Cancel;
  switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::YesToAll: return MsgResult::YesToAll;
    case QMessageBox::NoToAll: return MsgResult::NoToAll;
    default: return MsgResult::Ok;
  }
}

QString QtDialogs::toQtFilter(const QString& filter) {
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(trailingPatterns);
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << QStringLiteral("%1 (%2)").arg(description, patterns.simplified());
  }
  return out.join(QStringLiteral(";;"));
}

QString QtDialogs::startFolder(const QString& wanted) const {
  if (!wanted.isEmpty()) return wanted;
  return startFolder_ ? startFolder_() : QString();
}

void QtDialogs::setUpFileDialog(QFileDialog& d, const FileDialogRequest& r, bool save) const {
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setWindowTitle(!r.title.isEmpty() ? r.title : QString::fromUtf16(save ? text::kGuardar : text::kAbrir));
  const QList<DialogDrive> offered = drives();
  if (!offered.isEmpty()) {
    QList<QUrl> side;
    for (const DialogDrive& drive : offered) side << QUrl::fromLocalFile(drive.entry);
    d.setSidebarUrls(side);
  }
  const QString folder = startFolder(r.initialFolder);
  if (!folder.isEmpty()) d.setDirectory(throughDrive(QDir::cleanPath(folder), offered));
  if (!r.filter.isEmpty()) d.setNameFilter(toQtFilter(r.filter));
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    d.setFileMode(QFileDialog::AnyFile);
    QString suffix = r.defaultSuffix;
    suffix.remove(QRegularExpression(QStringLiteral("^\\*?\\.")));
    if (!suffix.isEmpty()) d.setDefaultSuffix(suffix);
    d.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    if (!r.defaultName.isEmpty()) d.selectFile(r.defaultName);
  }
  d.setLabelText(QFileDialog::LookIn, QString::fromUtf16(text::kBuscarEn));
  d.setLabelText(QFileDialog::FileName, QString::fromUtf16(text::kNombre));
  d.setLabelText(QFileDialog::FileType, QString::fromUtf16(text::kTipo));
  d.setLabelText(QFileDialog::Accept, QString::fromUtf16(save ? text::kGuardar : text::kAbrir));
  d.setLabelText(QFileDialog::Reject, QString::fromUtf16(text::kCancelar));
  skin::applyDialogLook(d);
  // The name box's completer pops up a list window of its own.
  for (QCompleter* completer : d.findChildren<QCompleter*>())
    if (QAbstractItemView* popup = completer->popup()) skin::applyDialogLook(*popup);
  // The kinds of file are names of any length ("documento de texto sin
  // formato"): their column takes the width of the longest shown, as does
  // the size's.
  if (auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = tree->header();
    for (const int column : {1, 2})
      if (column < header->count()) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  // A folder typed in the name box opens with Enter, and the name box is
  // emptied; the completer's list then comes back by itself, for the folder
  // just opened, once the dialog has read that folder, and covers the type
  // filter. The list belongs to what the user types: with the name box empty
  // it goes at once, before it is drawn.
  auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* model = d.findChild<QFileSystemModel*>();
  if (name && name->completer() && model) {
    QCompleter* completer = name->completer();
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &d, [name, completer] {
      QAbstractItemView* popup = completer->popup();
      if (popup && popup->isVisible() && name->text().isEmpty()) popup->hide();
    });
  }
}

std::optional<QString> QtDialogs::answer(const QFileDialog& d) const {
  const QStringList chosen = d.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return outOfDrives(chosen.constFirst(), drives());
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& r) {
  OwnedDialog<QFileDialog> owned(owner());
  QFileDialog& d = *owned;
  setUpFileDialog(d, r, false);
  d.setFileMode(QFileDialog::ExistingFile);
  if (!accepted(owned, onFileDialog)) return std::nullopt;
  return answer(d);
}

std::optional<QStringList> QtDialogs::openFiles(const FileDialogRequest& r) {
  OwnedDialog<QFileDialog> owned(owner());
  QFileDialog& d = *owned;
  setUpFileDialog(d, r, false);
  d.setFileMode(QFileDialog::ExistingFiles);
  if (!accepted(owned, onFileDialog) || d.selectedFiles().isEmpty()) return std::nullopt;
  QStringList chosen;
  const QList<DialogDrive> offered = drives();
  for (const QString& path : d.selectedFiles()) chosen << outOfDrives(path, offered);
  return chosen;
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& r) {
  OwnedDialog<QFileDialog> owned(owner());
  QFileDialog& d = *owned;
  setUpFileDialog(d, r, true);
  if (!accepted(owned, onFileDialog)) return std::nullopt;
  return answer(d);
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title) {
  OwnedDialog<QFileDialog> owned(owner());
  QFileDialog& d = *owned;
  FileDialogRequest r;
  r.title = !title.isEmpty() ? title : QString::fromUtf16(text::kCarpeta);
  setUpFileDialog(d, r, false);
  d.setFileMode(QFileDialog::Directory);
  d.setOption(QFileDialog::ShowDirsOnly);
  d.setLabelText(QFileDialog::Accept, QString::fromUtf16(text::kAceptar));
  if (!accepted(owned, onFileDialog)) return std::nullopt;
  return answer(d);
}

skin::TextWidths& QtTextMetrics::widths(const FontSpec& f) {
  const bool same = lastFont_ && lastFont_->family == f.family && lastFont_->pointSize == f.pointSize &&
                    lastFont_->bold == f.bold && lastFont_->italic == f.italic && lastFont_->underline == f.underline;
  if (!same) {
    lastFont_ = f;
    lastWidths_.emplace(toQFont(f));
  }
  return *lastWidths_;
}

int QtTextMetrics::textWidth(const QString& text, const FontSpec& wanted) { return widths(wanted).advance(text); }

QList<int> QtTextMetrics::textWidths(const QStringList& texts, const FontSpec& wanted) {
  return widths(wanted).advances(texts);
}

int QtTextMetrics::textWidthAbove(const QString& text, const FontSpec& wanted, int floor) {
  return widths(wanted).advanceAbove(text, floor);
}

int QtTextMetrics::textHeight(const FontSpec& wanted) { return widths(wanted).metrics().height(); }

}  // namespace bw
