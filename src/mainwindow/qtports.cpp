#include "qtports.h"

#include "platform/drivemap.h"
#include "platform/winpath.h"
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
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QLineEdit>
#include <QTreeView>
#include <QWindow>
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

// The name box's text with each name it holds put through `read`: the text
// itself, or each name written in quotes ("a.vip" "b.vip"), which is how Qt's
// file dialog takes several names.
QString eachTypedName(const QString& text, const std::function<QString(const QString&)>& read) {
  if (!text.contains(u'"')) return read(text);
  QStringList tokens = text.split(u'"');
  for (qsizetype i = 1; i < tokens.size(); i += 2) tokens[i] = read(tokens[i]);
  return tokens.join(u'"');
}

// Whether a name the name box holds is in the program's own form ("D:\...").
bool holdsWindowsPath(const QString& text) {
  bool found = false;
  eachTypedName(text, [&found](const QString& name) {
    found |= isWindowsPath(name);
    return name;
  });
  return found;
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

TypedNames readTypedNames(const QString& typed, const DriveMap& map, const QList<DialogDrive>& drives) {
  TypedNames out;
  out.text = eachTypedName(typed, [&](const QString& name) {
    const auto parsed = parseWindowsPath(name);
    if (!parsed) return name;
    const auto host = map.drive(parsed->drive) ? map.toHost(name) : std::nullopt;
    if (!host) {
      if (!out.unmappedDrive) out.unmappedDrive = parsed->drive;
      return name;
    }
    QString path = throughDrive(*host, drives);
    if (parsed->trailingSeparator && !parsed->components.isEmpty()) path += u'/';
    return path;
  });
  return out;
}

// Qt's file dialog, with the program's say when the user accepts it: what the
// name box holds is read as the program's paths first (QtDialogs::acceptTyped),
// and it opens wide enough for the columns of its detail view.
class QtFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  std::function<void()> onAccept;
  void accept() override {
    if (onAccept) onAccept();
    else QFileDialog::accept();
  }
  // Qt's own taking of what the name box holds.
  void acceptAsQtDoes() { QFileDialog::accept(); }

  // Qt's dialog lets its accept button be pressed only for a name it finds
  // in its folders; a path in the program's form is the program's to read,
  // so the button stays pressable while the name box holds one.
  void keepAcceptButtonForWindowsPaths() {
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    nameBox_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!buttons || !nameBox_) return;
    for (const auto which : {QDialogButtonBox::Open, QDialogButtonBox::Save})
      if (QPushButton* b = buttons->button(which)) b->installEventFilter(this);
    QObject::connect(nameBox_, &QLineEdit::textChanged, this, [this, buttons] {
      for (const auto which : {QDialogButtonBox::Open, QDialogButtonBox::Save})
        if (QPushButton* b = buttons->button(which); b && !b->isEnabled()) enableForWindowsPath(*b);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      if (auto* button = qobject_cast<QPushButton*>(watched); button && !button->isEnabled())
        enableForWindowsPath(*button);
    return QFileDialog::eventFilter(watched, event);
  }

  void showEvent(QShowEvent* event) override {
    if (!sized_) {
      sized_ = true;
      fitColumns();
    }
    QFileDialog::showEvent(event);
  }

 private:
  void enableForWindowsPath(QPushButton& button) const {
    if (nameBox_ && holdsWindowsPath(nameBox_->text())) button.setEnabled(true);
  }

  // As wide as the detail view's columns need (name, size, kind and date,
  // each its header's text and a value of the usual length in the list's
  // font), within the screen; it keeps its place centred where it was put.
  void fitColumns() {
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* views = findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QScreen* shownOn = screen();
    if (!tree || !views || !shownOn || tree->header()->count() < 4) return;
    QHeaderView* header = tree->header();
    const QFontMetrics metrics = tree->fontMetrics();
    const QStyle* style = tree->style();
    // A cell's text keeps the focus frame's margin and a little air each side.
    const int cellMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 3);
    const QLocale locale = QLocale::system();
    const QString usual[4] = {
        QString(),  // the name column keeps the width it has
        locale.formattedDataSize(qint64(999.99 * 1024 * 1024)),
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
        locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
    };
    int columns = 0;
    for (int c = 0; c < 4; ++c) {
      int need = header->sectionSizeHint(c);
      if (c == 0) need = std::max(need, header->sectionSize(0));
      if (!usual[c].isEmpty()) need = std::max(need, metrics.horizontalAdvance(usual[c]) + cellMargins);
      // The date's column is as wide as its header and a date.
      if (c == 3 && header->sectionSize(3) < need) header->resizeSection(3, need);
      columns += need;
    }
    // The rest of the dialog beside the view: side bar, margins, the view's
    // frame and its scroll bar.
    const int beside = width() - views->width() + 2 * tree->frameWidth() +
                       style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    const QRect room = shownOn->availableGeometry();
    const int wanted = std::min(beside + columns, room.width());
    if (wanted <= width()) return;
    const QRect was = geometry();
    QRect now(was.topLeft(), QSize(wanted, std::min(was.height(), room.height())));
    now.moveCenter(QPoint(was.center().x(), now.center().y()));
    now.moveLeft(std::clamp(now.left(), room.left(), room.right() + 1 - now.width()));
    setGeometry(now);
  }

  QLineEdit* nameBox_ = nullptr;
  bool sized_ = false;
};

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
      box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
      box.button(QMessageBox::YesToAll)->setText(QStringLiteral("Sí a todo"));
      box.button(QMessageBox::No)->setText(QStringLiteral("No"));
      box.button(QMessageBox::NoToAll)->setText(QStringLiteral("No a todo"));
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
// It stays on top: the window it opens over, and any other window of the
// program that may overlap it, may be kept on top themselves, and a dialog
// only transient for a window lies under the program's other windows kept
// on top.
template <typename Dialog>
Dialog* newDialog(QWidget* owner) {
  auto* dialog = new Dialog(owner);
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  return dialog;
}

template <typename Dialog>
struct OwnedDialog {
  explicit OwnedDialog(QWidget* owner) : dialog(newDialog<Dialog>(owner)) {}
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
static bool accepted(OwnedDialog<QtFileDialog>& owned, const std::function<void(QFileDialog&)>& shown) {
  if (shown) shown(*owned);
  return owned->exec() == QDialog::Accepted && !owned.gone();
}

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent), watch_(std::make_unique<QObject>()) {
  // The window the user works in: the active one, but a dialog or a popup
  // (a name box's completion list). A dialog that just closed leaves no
  // active window until the window manager gives the keyboard back, and the
  // next box still belongs to that window.
  if (!qGuiApp) return;
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch_.get(), [this](QWindow* focus) {
    if (!focus) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == focus && w->windowType() == Qt::Window) lastActive_ = w;
  });
}

QtDialogs::~QtDialogs() = default;

QWidget* QtDialogs::owner() const {
  // The window the user just worked in asked for the dialog: the dialog
  // belongs to it, so the window manager keeps it in front of that window
  // and gives that window back its place when the dialog closes.
  const auto shown = [](const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); };
  if (QWidget* active = QApplication::activeWindow(); shown(active)) return active;
  if (shown(lastActive_.data())) return lastActive_.data();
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
    box.dialog = newDialog<QMessageBox>(parent);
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

void QtDialogs::setUpFileDialog(QtFileDialog& d, const FileDialogRequest& r, bool save) const {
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
  d.onAccept = [this, &d] { acceptTyped(d); };
  d.keepAcceptButtonForWindowsPaths();
}

void QtDialogs::acceptTyped(QtFileDialog& d) const {
  auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString typed = name ? name->text() : QString();
  if (!holdsWindowsPath(typed)) {
    d.acceptAsQtDoes();
    return;
  }
  const TypedNames read = readTypedNames(typed, DriveMap::instance(), drives());
  if (read.unmappedDrive) {
    // Nothing on this machine answers to that drive: the user is told, over
    // the dialog, and the dialog stays for another name.
    OwnedDialog<QMessageBox> box(&d);
    setUpMessageBox(*box,
                    QStringLiteral("La unidad %1: no está asignada a ninguna carpeta de este equipo.")
                        .arg(*read.unmappedDrive),
                    MsgButtons::Ok, MsgIcon::Exclamation, d.windowTitle());
    if (onMessageBox) onMessageBox(*box);
    box->exec();
    return;
  }
  // Qt's dialog takes the host path as if it had been typed (what typing left
  // selected in its list is no answer); when it does not close on it (a file
  // it cannot find, a folder it opens), the name box shows what the user
  // typed again, unless the dialog put something else there.
  const QPointer<QtFileDialog> alive(&d);
  if (auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView")); list && list->selectionModel())
    list->selectionModel()->clearSelection();
  name->setText(read.text);
  d.acceptAsQtDoes();
  if (alive && d.result() != QDialog::Accepted && name->text() == read.text) name->setText(typed);
}

std::optional<QString> QtDialogs::answer(const QFileDialog& d) const {
  const QStringList chosen = d.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return outOfDrives(chosen.constFirst(), drives());
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& r) {
  OwnedDialog<QtFileDialog> owned(owner());
  QtFileDialog& d = *owned;
  setUpFileDialog(d, r, false);
  d.setFileMode(QFileDialog::ExistingFile);
  if (!accepted(owned, onFileDialog)) return std::nullopt;
  return answer(d);
}

std::optional<QStringList> QtDialogs::openFiles(const FileDialogRequest& r) {
  OwnedDialog<QtFileDialog> owned(owner());
  QtFileDialog& d = *owned;
  setUpFileDialog(d, r, false);
  d.setFileMode(QFileDialog::ExistingFiles);
  if (!accepted(owned, onFileDialog) || d.selectedFiles().isEmpty()) return std::nullopt;
  QStringList chosen;
  const QList<DialogDrive> offered = drives();
  for (const QString& path : d.selectedFiles()) chosen << outOfDrives(path, offered);
  return chosen;
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& r) {
  OwnedDialog<QtFileDialog> owned(owner());
  QtFileDialog& d = *owned;
  setUpFileDialog(d, r, true);
  if (!accepted(owned, onFileDialog)) return std::nullopt;
  return answer(d);
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title) {
  OwnedDialog<QtFileDialog> owned(owner());
  QtFileDialog& d = *owned;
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
