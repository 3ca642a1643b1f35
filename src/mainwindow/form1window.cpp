#include "form1window.h"

#include "form1layout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace bw {
namespace {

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
    if (l->text() != c.caption) l->setText(c.caption);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    if (t->toPlainText() != c.caption) t->setPlainText(c.caption);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!c.caption.isEmpty() && b->text() != c.caption) b->setText(c.caption);
  }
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

QListWidget* Form1Window::addList(const QString& name, const QRect& geometry, const ListBox& model) {
  auto* w = add<QListWidget>(name, geometry, [&model]() -> const Control& { return model; });
  w->setUniformItemSizes(true);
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

QAbstractButton* Form1Window::addButton(const QString& name, const QRect& geometry, const Control& model,
                                        const QString& text) {
  auto* w = add<QPushButton>(name, geometry, [&model]() -> const Control& { return model; });
  w->setText(text);
  connect(w, &QAbstractButton::clicked, this, [this, name] { emit controlClicked(name); });
  return w;
}

Form1Window::Form1Window(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
  Form1Model& m = program_.form1;
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(form1layout::kWindowSize);
  setWindowTitle(m.windowCaption);

  using namespace form1layout;
  addList(QStringLiteral("ListVip"), kListVip, m.ListVip);
  addList(QStringLiteral("ListUtilizados"), kListUtilizados, m.ListUtilizados);
  addList(QStringLiteral("ListProyectos"), kListProyectos, m.ListProyectos);
  addList(QStringLiteral("ListBorrar"), kListBorrar, m.ListBorrar);
  addList(QStringLiteral("ListPath"), kListPath, m.ListPath);

  for (int i = 0; i < 4; ++i)
    add<QLabel>(QStringLiteral("TextNum1(%1)").arg(i), kTextNum1[i], [&m, i]() -> const Control& { return m.TextNum1[i]; });
  const std::pair<const char*, std::array<Control, 2>*> headers[] = {
      {"LabelCount", &m.LabelCount}, {"LabelAdd", &m.LabelAdd}, {"LabelCheck", &m.LabelCheck}, {"LabelErase", &m.LabelErase}};
  for (int h = 0; h < 4; ++h)
    for (int i = 0; i < 2; ++i) {
      auto* arr = headers[h].second;
      add<QLabel>(QStringLiteral("%1(%2)").arg(QLatin1String(headers[h].first)).arg(i), kHeaders[h][i],
                  [arr, i]() -> const Control& { return (*arr)[i]; });
    }
  add<QPlainTextEdit>(QStringLiteral("TextDecode"), kTextDecode, [&m]() -> const Control& { return m.TextDecode; })
      ->setReadOnly(true);
  add<QPlainTextEdit>(QStringLiteral("ListProyectosInfo"), kListProyectosInfo,
                      [&m]() -> const Control& { return m.ListProyectosInfo; })
      ->setReadOnly(true);
  add<QLabel>(QStringLiteral("LabelAviso"), kLabelAviso, [&m]() -> const Control& { return m.LabelAviso; });
  add<QLabel>(QStringLiteral("LabelD"), kLabelD, [&m]() -> const Control& { return m.LabelD; });
  add<QLabel>(QStringLiteral("TimeDeco"), kTimeDeco, [&m]() -> const Control& { return m.TimeDeco; });
  add<QLabel>(QStringLiteral("TextLapsoTotal"), kTextLapsoTotal, [&m]() -> const Control& { return m.TextLapsoTotal; });

  addCheck(QStringLiteral("ZoomListas"), kZoomListas, m.ZoomListas);
  addCheck(QStringLiteral("CheckSubPath"), kCheckSubPath, m.CheckSubPath);
  addCheck(QStringLiteral("CheckBAK"), kCheckBAK, m.CheckBAK);
  addCheck(QStringLiteral("CheckToolTips"), kCheckToolTips, m.CheckToolTips);
  addCheck(QStringLiteral("CheckPlayer"), kCheckPlayer, m.CheckPlayer);

  addButton(QStringLiteral("AbrirFichero"), kAbrirFichero, m.AbrirFichero, QStringLiteral("Abrir"));
  addButton(QStringLiteral("cmdPlayer"), kCmdPlayer, m.cmdPlayer, QStringLiteral("Player"));
  addButton(QStringLiteral("cmdPerdidos"), kCmdPerdidos, m.cmdPerdidos, QStringLiteral("Perdidos"));
  addButton(QStringLiteral("CommandBorrado"), kCommandBorrado, m.CommandBorrado, QStringLiteral("Borrar"));
  addButton(QStringLiteral("cmdReset"), kCmdReset, m.cmdReset, QStringLiteral("Reset"));
  addButton(QStringLiteral("cmdCancelar"), kCmdCancelar, m.cmdCancelar, QStringLiteral("Cancelar"));
  auto* salir = addButton(QStringLiteral("Salir"), kSalir, m.Salir, QStringLiteral("Salir"));
  auto* cmdSalir = addButton(QStringLiteral("cmdSalir"), kCmdSalir, m.cmdSalir, QStringLiteral("x"));
  auto* minimizar = addButton(QStringLiteral("cmdMinimizar"), kCmdMinimizar, m.cmdMinimizar, QStringLiteral("_"));
  connect(salir, &QAbstractButton::clicked, this, &Form1Window::exit);
  connect(cmdSalir, &QAbstractButton::clicked, this, &Form1Window::exit);
  connect(minimizar, &QAbstractButton::clicked, this, &QWidget::showMinimized);

  add<QLabel>(QStringLiteral("SalvaListados"), kSalvaListados, [&m]() -> const Control& { return m.SalvaListados; });
  add<QLabel>(QStringLiteral("ActualizarVip"), kActualizarVip, [&m]() -> const Control& { return m.ActualizarVip; });
  add<QLabel>(QStringLiteral("RecuperaBorrados"), kRecuperaBorrados, [&m]() -> const Control& { return m.RecuperaBorrados; });
  add<QLabel>(QStringLiteral("Label2"), kLabel2, [&m]() -> const Control& { return m.Label2; });
  add<QLabel>(QStringLiteral("About"), kAbout, [&m]() -> const Control& { return m.About; });
  add<QLabel>(QStringLiteral("ShowIco"), kShowIco, [&m]() -> const Control& { return m.ShowIco; });
  add<QLabel>(QStringLiteral("ImageIcon"), kImageIcon, [&m]() -> const Control& { return m.ImageIcon; });
  add<QLabel>(QStringLiteral("AudioInfo"), kAudioInfo, [&m]() -> const Control& { return m.AudioInfo; });
  add<QLabel>(QStringLiteral("ImageInfoVip"), kImageInfoVip, [&m]() -> const Control& { return m.ImageInfoVip; });
  for (int i = 0; i < 2; ++i)
    add<QLabel>(QStringLiteral("ImageC(%1)").arg(i), kImageC[i], [&m, i]() -> const Control& { return m.ImageC[i]; });
  for (int i = 0; i < 3; ++i)
    add<QLabel>(QStringLiteral("ImagePlayPauSt(%1)").arg(i), kImagePlayPauSt,
                [&m, i]() -> const Control& { return m.ImagePlayPauSt[i]; });
  add<QLabel>(QStringLiteral("Label1"), kLabel1, [&m]() -> const Control& { return m.Label1; });
  add<QLabel>(QStringLiteral("ShapeVol"), kShapeVol, [&m]() -> const Control& { return m.ShapeVol; });
  add<QLabel>(QStringLiteral("LabelVol"), kLabelVol, [&m]() -> const Control& { return m.LabelVol; });

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("XP_ProgressBar1"));
  progress_->setGeometry(kProgressBar);
  widgets_.insert(progress_->objectName(), progress_);

  refresh();
  connect(&refreshTimer_, &QTimer::timeout, this, &Form1Window::refresh);
  refreshTimer_.start(40);
}

void Form1Window::refresh() {
  const Form1Model& m = program_.form1;
  if (windowTitle() != m.windowCaption) setWindowTitle(m.windowCaption);
  for (const Binding& b : bindings_)
    applyControl(b.widget, b.control(), b.widget->property("bwDesign").toRect());
  for (ListBinding& l : lists_) {
    if (l.shownRevision != l.model->revision()) {
      l.widget->clear();
      l.widget->addItems(l.model->items());
      l.shownRevision = l.model->revision();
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
  program_.operations.quitting = true;
  emit exitRequested();
  QCoreApplication::exit(0);
}

}  // namespace bw
