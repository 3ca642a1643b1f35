#include "form1window.h"

#include "model/form1layout.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/olecolor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace bw {
namespace {

// The look of the plain widgets over the skin. Colours that the program sets
// on a control (alert box, popup, notice, volume bar) go into the control's
// own style and win over these.
const char* const kStyle = R"(
QWidget { font-family: "Liberation Sans"; font-size: 11px; color: #e4e6ea; }
QLabel { background: transparent; }
QToolTip { color: #e4e6ea; background: #2b2f36; border: 1px solid #f0a030; padding: 3px; }
QListWidget {
  background: #111316; color: #e4e6ea; border: none; outline: none;
  selection-background-color: #7a5418; selection-color: #ffffff; }
QListWidget::item:hover { background: #1d2126; }
QListWidget::item:selected { background: #7a5418; color: #ffffff; }
QListWidget#ListPath { color: #1f2227; border: 1px solid #f0a030; }
QScrollBar:vertical { background: #15171a; width: 10px; margin: 0; }
QScrollBar:horizontal { background: #15171a; height: 10px; margin: 0; }
QScrollBar::handle { background: #3a3f48; border-radius: 4px; min-height: 20px; min-width: 20px; }
QScrollBar::handle:hover { background: #f0a030; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QPlainTextEdit { color: #1f2227; border: 1px solid #0b0c0e; font-weight: bold; }
QPlainTextEdit#TextDecode { font-weight: normal; }
QCheckBox { spacing: 6px; background: transparent; }
QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #4a505a; border-radius: 3px; background: #111316; }
QCheckBox::indicator:hover { border-color: #f0a030; }
QCheckBox::indicator:checked { background: #f0a030; border-color: #f0a030; image: none; }
QLabel[bwLink="true"] { color: #3cc8c8; text-decoration: underline; }
QLabel[bwLink="true"]:hover { color: #f0a030; }
QLabel[bwHeader="true"] { color: #c8ccd2; }
QLabel#LabelD { color: #9aa0aa; }
QLabel#Label1 { color: #9aa0aa; font-size: 10px; qproperty-alignment: AlignCenter; }
QLabel#TimeDeco, QLabel#TextLapsoTotal {
  color: #3cc8c8; font-weight: bold; qproperty-alignment: AlignCenter; }
QLabel#LabelVol {
  color: #e4e6ea; font-weight: bold; border: 1px solid #4a505a; qproperty-alignment: AlignCenter; }
QLabel#LabelAviso { color: #1f2227; font-size: 18pt; font-weight: bold; border: 2px solid #1f2227;
  qproperty-alignment: AlignCenter; }
QLabel[bwBadge="true"] { color: #f0a030; font-family: "Liberation Sans"; font-size: 48pt; font-weight: bold;
  qproperty-alignment: AlignCenter; }
QProgressBar { background: #0d0f11; border: none; border-radius: 2px; color: transparent; }
QProgressBar::chunk { background: #c00000; border-radius: 2px; }
)";

QString colorStyle(const std::optional<Rgb>& c) {
  return c ? QStringLiteral("background-color: #%1;").arg(*c, 6, 16, QLatin1Char('0')) : QString();
}

void applyControl(QWidget* w, const Control& c, const QRect& designGeometry) {
  if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  if (w->toolTip() != c.toolTip) w->setToolTip(c.toolTip);
  const QRect g = c.geometry.value_or(designGeometry);
  if (w->geometry() != g) w->setGeometry(g);
  const QString style = colorStyle(c.backColor);
  if (w->property("bwStyle").toString() != style) {
    w->setProperty("bwStyle", style);
    w->setStyleSheet(style);
  }
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->pixmap().isNull() && l->text() != c.caption) l->setText(c.caption);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    if (t->toPlainText() != c.caption) t->setPlainText(c.caption);
  }
}

QLabel* asImage(QLabel* label, const char* picture) {
  label->setPixmap(skin::picture(QLatin1String(picture)));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

template <typename W>
W* Form1Window::add(const QString& name, const QRect& geometry, std::function<const Control&()> control) {
  auto* w = new W(this);
  w->setObjectName(name);
  w->setGeometry(geometry);
  w->setProperty("bwDesign", geometry);
  widgets_.insert(name, w);
  bindings_.push_back({w, std::move(control)});
  return w;
}

QWidget* Form1Window::addClickable(QWidget* w) {
  QObject* target = w;
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) target = text->viewport();
  clickables_.insert(target, w->objectName());
  target->installEventFilter(this);
  return w;
}

QListWidget* Form1Window::addList(const QString& name, const QRect& geometry, const ListBox& model) {
  auto* w = add<QListWidget>(name, geometry, [&model]() -> const Control& { return model; });
  w->setUniformItemSizes(true);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lists_.push_back({w, &model});
  return w;
}

QCheckBox* Form1Window::addCheck(const QString& name, const QRect& geometry, CheckBox& model) {
  auto* w = add<QCheckBox>(name, geometry, [&model]() -> const Control& { return model; });
  w->setText(model.caption);
  checks_.emplace_back(w, &model);
  connect(w, &QCheckBox::toggled, this, [&model](bool on) { model.checked = on; });
  return w;
}

skin::Button* Form1Window::addButton(const QString& name, const QRect& geometry, const Control& model,
                                     const char* icon, char size) {
  auto* b = add<skin::Button>(name, geometry, [&model]() -> const Control& { return model; });
  b->setPictureBack(skin().copy(geometry));  // the skin shows around the face
  const skin::ButtonPictures pics = skin::buttonPictures(QLatin1String(icon), size);
  b->setPictures(pics.normal, pics.over, pics.down, pics.disabled);
  connect(b, &skin::Button::Click, this, [this, name] { emit controlClicked(name); });
  return b;
}

Form1Window::Form1Window(Program& program, QWidget* parent)
    : SkinnedWindow(QStringLiteral("form1"), skin::toOle(255, 0, 0), skin::WindowOptions{}, parent),
      program_(program) {
  Form1Model& m = program_.form1;
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(m.windowCaption);
  setWindowIcon(QIcon(skin::picture(QStringLiteral("app-icon"))));
  setStyleSheet(QLatin1String(kStyle));

  using namespace form1layout;
  for (int i = 0; i < 2; ++i)
    asImage(add<QLabel>(QStringLiteral("ImageC(%1)").arg(i), kImageC[i],
                        [&m, i]() -> const Control& { return m.ImageC[i]; }),
            i == 0 ? "img-mark" : "img-wave");
  addClickable(asImage(add<QLabel>(QStringLiteral("ShowIco"), kShowIco, [&m]() -> const Control& { return m.ShowIco; }),
                       "logo"));

  addList(QStringLiteral("ListProyectos"), kListProyectos, m.ListProyectos);
  addList(QStringLiteral("ListVip"), kListVip, m.ListVip);
  addList(QStringLiteral("ListBorrar"), kListBorrar, m.ListBorrar);
  addList(QStringLiteral("ListUtilizados"), kListUtilizados, m.ListUtilizados);

  for (int i = 0; i < 4; ++i) {
    auto* badge = add<QLabel>(QStringLiteral("TextNum1(%1)").arg(i), kTextNum1[i],
                              [&m, i]() -> const Control& { return m.TextNum1[i]; });
    badge->setProperty("bwBadge", true);
    addClickable(badge);
  }
  const std::pair<const char*, std::array<Control, 2>*> headers[] = {
      {"LabelCount", &m.LabelCount}, {"LabelAdd", &m.LabelAdd}, {"LabelCheck", &m.LabelCheck}, {"LabelErase", &m.LabelErase}};
  for (int h = 0; h < 4; ++h)
    for (int i = 0; i < 2; ++i) {
      auto* arr = headers[h].second;
      auto* label = add<QLabel>(QStringLiteral("%1(%2)").arg(QLatin1String(headers[h].first)).arg(i), kHeaders[h][i],
                                [arr, i]() -> const Control& { return (*arr)[i]; });
      label->setProperty("bwHeader", true);
      addClickable(label);
    }
  addClickable(asImage(add<QLabel>(QStringLiteral("ImageInfoVip"), kImageInfoVip,
                                   [&m]() -> const Control& { return m.ImageInfoVip; }),
                       "img-info"))
      ->setCursor(Qt::PointingHandCursor);

  addCheck(QStringLiteral("ZoomListas"), kZoomListas, m.ZoomListas);
  addCheck(QStringLiteral("CheckSubPath"), kCheckSubPath, m.CheckSubPath);
  addCheck(QStringLiteral("CheckBAK"), kCheckBAK, m.CheckBAK);
  addCheck(QStringLiteral("CheckToolTips"), kCheckToolTips, m.CheckToolTips);
  addCheck(QStringLiteral("CheckPlayer"), kCheckPlayer, m.CheckPlayer);

  const std::pair<const char*, Control*> links[] = {{"Label2", &m.Label2}, {"About", &m.About},
                                                     {"SalvaListados", &m.SalvaListados},
                                                     {"ActualizarVip", &m.ActualizarVip},
                                                     {"RecuperaBorrados", &m.RecuperaBorrados}};
  const QRect linkPlaces[] = {kLabel2, kAbout, kSalvaListados, kActualizarVip, kRecuperaBorrados};
  for (int i = 0; i < 5; ++i) {
    Control* c = links[i].second;
    auto* link = add<QLabel>(QLatin1String(links[i].first), linkPlaces[i], [c]() -> const Control& { return *c; });
    link->setProperty("bwLink", true);
    link->setCursor(Qt::PointingHandCursor);
    addClickable(link);
  }

  addButton(QStringLiteral("AbrirFichero"), kAbrirFichero, m.AbrirFichero, "open", 'l');
  addButton(QStringLiteral("cmdPlayer"), kCmdPlayer, m.cmdPlayer, "player", 'l');
  addButton(QStringLiteral("cmdPerdidos"), kCmdPerdidos, m.cmdPerdidos, "lost", 'l');
  addButton(QStringLiteral("CommandBorrado"), kCommandBorrado, m.CommandBorrado, "delete", 'l');
  addButton(QStringLiteral("cmdReset"), kCmdReset, m.cmdReset, "reset", 'l');
  addButton(QStringLiteral("cmdCancelar"), kCmdCancelar, m.cmdCancelar, "cancel", 'l');
  auto* salir = addButton(QStringLiteral("Salir"), kSalir, m.Salir, "exit", 'l');
  auto* minimizar = addButton(QStringLiteral("cmdMinimizar"), kCmdMinimizar, m.cmdMinimizar, "minimize", 's');
  auto* cmdSalir = addButton(QStringLiteral("cmdSalir"), kCmdSalir, m.cmdSalir, "close", 's');
  connect(salir, &skin::Button::Click, this, &Form1Window::exit);
  connect(cmdSalir, &skin::Button::Click, this, &Form1Window::exit);
  connect(minimizar, &skin::Button::Click, this, &QWidget::showMinimized);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("XP_ProgressBar1"));
  progress_->setGeometry(kProgressBar);
  progress_->setTextVisible(false);
  widgets_.insert(progress_->objectName(), progress_);

  add<QLabel>(QStringLiteral("LabelD"), kLabelD, [&m]() -> const Control& { return m.LabelD; });
  add<QLabel>(QStringLiteral("TimeDeco"), kTimeDeco, [&m]() -> const Control& { return m.TimeDeco; });
  add<QLabel>(QStringLiteral("TextLapsoTotal"), kTextLapsoTotal, [&m]() -> const Control& { return m.TextLapsoTotal; });
  addClickable(asImage(add<QLabel>(QStringLiteral("AudioInfo"), kAudioInfo, [&m]() -> const Control& { return m.AudioInfo; }),
                       "img-audioinfo"))
      ->setCursor(Qt::PointingHandCursor);
  const char* const indicators[] = {"ind-play", "ind-pause", "ind-stop"};
  for (int i = 0; i < 3; ++i)
    asImage(add<QLabel>(QStringLiteral("ImagePlayPauSt(%1)").arg(i), kImagePlayPauSt,
                        [&m, i]() -> const Control& { return m.ImagePlayPauSt[i]; }),
            indicators[i]);
  add<QLabel>(QStringLiteral("Label1"), kLabel1, [&m]() -> const Control& { return m.Label1; });
  add<QLabel>(QStringLiteral("ShapeVol"), kShapeVol, [&m]() -> const Control& { return m.ShapeVol; })
      ->setFrameStyle(QFrame::Box | QFrame::Plain);
  add<QLabel>(QStringLiteral("LabelVol"), kLabelVol, [&m]() -> const Control& { return m.LabelVol; });

  // Boxes that lie over the lists come last, so they are drawn on top.
  auto* info = add<QPlainTextEdit>(QStringLiteral("ListProyectosInfo"), kListProyectosInfo,
                                   [&m]() -> const Control& { return m.ListProyectosInfo; });
  info->setReadOnly(true);
  info->setLineWrapMode(QPlainTextEdit::NoWrap);
  info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  addClickable(info);
  auto* alert = add<QPlainTextEdit>(QStringLiteral("TextDecode"), kTextDecode,
                                    [&m]() -> const Control& { return m.TextDecode; });
  alert->setReadOnly(true);
  alert->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  alert->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  alert->document()->setDocumentMargin(0);
  addClickable(alert);
  addClickable(add<QLabel>(QStringLiteral("LabelAviso"), kLabelAviso, [&m]() -> const Control& { return m.LabelAviso; }));
  asImage(add<QLabel>(QStringLiteral("ImageIcon"), kImageIcon, [&m]() -> const Control& { return m.ImageIcon; }),
          "img-project");
  addList(QStringLiteral("ListPath"), kListPath, m.ListPath);

  refresh();
  connect(&refreshTimer_, &QTimer::timeout, this, &Form1Window::refresh);
  refreshTimer_.start(40);
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  // Labels, images and text boxes report a click (press and release over
  // them) by their control name, as buttons do.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto it = clickables_.constFind(watched);
    auto* e = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (it != clickables_.cend() && e->button() == Qt::LeftButton && w && w->rect().contains(e->position().toPoint())) {
      emit controlClicked(*it);
      return false;
    }
  }
  if (event->type() == QEvent::MouseButtonPress && clickables_.contains(watched)) {
    // A press on a label belongs to the label, not to the window's drag.
    if (qobject_cast<QLabel*>(watched)) {
      event->accept();
      return true;
    }
  }
  return SkinnedWindow::eventFilter(watched, event);
}

void Form1Window::refresh() {
  const Form1Model& m = program_.form1;
  if (windowTitle() != m.windowCaption) setWindowTitle(m.windowCaption);
  for (const Binding& b : bindings_)
    applyControl(b.widget, b.control(), b.widget->property("bwDesign").toRect());
  for (ListBinding& l : lists_) {
    if (l.shownRevision != l.model->revision()) {
      const QStringList& items = l.model->items();
      const int shown = l.widget->count();
      if (l.shownRewrite == l.model->rewriteRevision() && items.size() >= shown) {
        // Only added at the end since the last look: add the new lines.
        l.widget->addItems(items.mid(shown));
      } else {
        l.widget->clear();
        l.widget->addItems(items);
      }
      l.shownRevision = l.model->revision();
      l.shownRewrite = l.model->rewriteRevision();
    }
    if (l.widget->currentRow() != l.model->listIndex) l.widget->setCurrentRow(l.model->listIndex);
  }
  for (auto& [w, c] : checks_)
    if (w->isChecked() != c->checked) w->setChecked(c->checked);
  const ProgressBar& p = m.XP_ProgressBar1;
  progress_->setVisible(p.visible);
  const auto clampInt = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
  progress_->setRange(clampInt(p.min), clampInt(std::max(p.min, p.max)));
  progress_->setValue(clampInt(std::clamp(p.value, p.min, std::max(p.min, p.max))));
  if (m.waitCursor != testAttribute(Qt::WA_SetCursor)) {
    if (m.waitCursor) setCursor(Qt::WaitCursor); else unsetCursor();
  }
}

void Form1Window::exit() {
  // Running loops end at their next yield; the controller ends the program
  // once no operation runs any more.
  program_.operations.quitting = true;
  emit exitRequested();
}

void Form1Window::closeEvent(QCloseEvent* event) {
  // Closed by the window manager: the program's own exit.
  event->ignore();
  exit();
}

}  // namespace bw
