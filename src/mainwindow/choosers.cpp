#include "choosers.h"

#include "analysis/drivesearch.h"
#include "model/elegirrutamodel.h"
#include "model/listboxmodel.h"
#include "model/unidadesbuscarmodel.h"
#include "skin/listview.h"
#include "skin/x11window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace bw {
namespace {

constexpr int kTwipsPerPixel = 15;
QRect toPixels(const QRect& twips) {
  return QRect(twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
               twips.height() / kTwipsPerPixel);
}

}  // namespace

QString chooserStyle() {
  return QStringLiteral(R"(
QWidget { background: #2b2f36; color: #e4e6ea; font-family: "Liberation Sans"; font-size: 11px; }
QLabel#Label1 { font-weight: bold; color: #e4e6ea; }
QLabel#Label2 { color: #c8ccd2; border: 1px solid #3a3f48; padding: 4px; font-size: 10px; }
QLabel#Label2[opaque="true"] { background: #7a2323; color: #ffffff; border-color: #f0a030; }
QCheckBox { spacing: 6px; }
QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #4a505a; border-radius: 3px; background: #111316; }
QCheckBox::indicator:hover { border-color: #f0a030; }
QCheckBox::indicator:checked { background: #f0a030; border-color: #f0a030; }
QListView { background: #111316; color: #e4e6ea; border: 1px solid #3a3f48; outline: none; }
QListView::item:hover { background: #1d2126; }
QListView::item:selected { background: #7a5418; color: #ffffff; }
)");
}

UnidadesBuscarWindow::UnidadesBuscarWindow(Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      program_(program) {
  setObjectName(QStringLiteral("UnidadesBuscar"));
  setWindowTitle(QString::fromUtf16(unidadestext::kCaption));
  setStyleSheet(chooserStyle());
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("Label1"));
  advice_ = new QLabel(this);
  advice_->setObjectName(QStringLiteral("Label2"));
  advice_->setWordWrap(true);
  advice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A title and a close button but no minimise or maximise button: Qt asks
  // for that through the Motif hints, which some window managers (openbox,
  // KWin) do not follow for the minimise button; a utility window most give
  // none, and every one of them frames it with its title and close button
  // and lets it move. Out of the program's window group, so that it is not
  // kept above the program's other windows. Read when the window is first
  // mapped; its flags never change.
  winId();
  skin::declareUtilityWindow(*this);
  skin::leaveWindowGroup(*this);
  refresh();
  connect(&refreshTimer_, &QTimer::timeout, this, &UnidadesBuscarWindow::refresh);
  refreshTimer_.start(40);
}

void UnidadesBuscarWindow::refresh() {
  UnidadesBuscarModel& u = analysis::unidadesBuscar(program_);
  heading_->setText(u.Label1.caption);
  heading_->adjustSize();
  heading_->move(450 / kTwipsPerPixel, 120 / kTwipsPerPixel);
  advice_->setText(u.Label2.caption);
  // The advice keeps its place and width; its height follows its text in this font.
  QRect advice = toPixels(*u.Label2.geometry);
  advice.setHeight(std::max(advice.height(), advice_->heightForWidth(advice.width())));
  advice_->setGeometry(advice);
  if (advice_->property("opaque").toBool() != u.label2Opaque) {
    advice_->setProperty("opaque", u.label2Opaque);
    advice_->setStyleSheet(QString());  // re-polish with the new property
    advice_->style()->unpolish(advice_);
    advice_->style()->polish(advice_);
  }
  while (boxes_.size() < u.Check1.size()) {
    const int index = int(boxes_.size());
    auto* b = new QCheckBox(this);
    b->setObjectName(QStringLiteral("Check1(%1)").arg(index));
    connect(b, &QCheckBox::clicked, this, [this, index](bool on) {
      auto& boxes = analysis::driveBoxes(program_);
      if (std::size_t(index) < boxes.size()) boxes[std::size_t(index)].checked = on;
      analysis::Check1_Click(program_, index);
      refresh();
    });
    boxes_.push_back(b);
  }
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const DriveBox& m = u.Check1[i];
    QCheckBox* b = boxes_[i];
    if (b->text() != m.caption) b->setText(m.caption);
    if (b->isChecked() != m.checked) b->setChecked(m.checked);
    if (m.geometry) b->setGeometry(toPixels(*m.geometry).adjusted(0, -2, 0, 2));
    b->setVisible(m.visible);
  }
  const QSize size(unidadeslayout::kClientWidth / kTwipsPerPixel,
                   std::max({u.heightTwips / kTwipsPerPixel, unidadeslayout::kClientHeight / kTwipsPerPixel,
                             advice.bottom() + 12}));
  if (this->size() != size) setFixedSize(size);
  if (u.visible && !isVisible() && !u.shownOnce) {
    u.shownOnce = true;
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  }
  // Shown, hidden, minimised and brought to the front as the model asks, and
  // the active window each time it is shown or asked to the front (F1); it
  // stands where the user leaves it.
  skin::WindowRequest r{u.visible, u.minimized, std::nullopt, u.raised, true};
  follower_.follow(*this, r);
  u.minimized = r.minimized;
}

void UnidadesBuscarWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides: the boxes keep their ticks until the program ends.
  event->ignore();
  analysis::UnidadesBuscar_Close(program_);
  hide();
}

ElegirRutaWindow::ElegirRutaWindow(Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), program_(program) {
  setObjectName(QStringLiteral("ElegirRuta"));
  setWindowTitle(QString::fromUtf16(elegirrutatext::kCaption));
  setStyleSheet(chooserStyle());
  using namespace elegirrutalayout;
  setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
  list_ = new skin::ListView(this);
  list_->setObjectName(QStringLiteral("ListElegirRuta"));
  list_->setGeometry(toPixels(QRect(kListLeft, kListTop, kListWidth, kListHeight)));
  // The chooser's model goes when the search has its answer, maybe before this window.
  listModel_ = ListBoxModel::show(list_, [&p = program_]() -> ListBox* {
    auto* m = p.windows.peek<ElegirRutaModel>();
    return m ? &m->ListElegirRuta : nullptr;
  });
  connect(list_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { analysis::ListElegirRuta_Click(program_, index.row()); });
  refresh();
  connect(&refreshTimer_, &QTimer::timeout, this, &ElegirRutaWindow::refresh);
  refreshTimer_.start(40);
}

void ElegirRutaWindow::refresh() {
  if (!program_.windows.peek<ElegirRutaModel>()) return;
  listModel_->sync();
}

void ElegirRutaWindow::closeEvent(QCloseEvent* event) {
  analysis::ElegirRuta_Close(program_);
  QWidget::closeEvent(event);
}

void instalarElegirRuta(Program& program) {
  program.windows.setFactory<ElegirRutaModel>([&program] {
    auto model = std::make_unique<ElegirRutaModel>();
    auto window = std::make_shared<QPointer<ElegirRutaWindow>>();
    model->onShow = [&program, window](ElegirRutaModel&) {
      if (!*window) *window = new ElegirRutaWindow(program);
      (*window)->refresh();
      (*window)->show();
      (*window)->raise();
      (*window)->activateWindow();
    };
    model->onHide = [window] {
      // Gone at once, even while a message box of the caller holds the event loop.
      if (*window) {
        (*window)->hide();
        (*window)->deleteLater();
      }
    };
    return model;
  });
}

}  // namespace bw
