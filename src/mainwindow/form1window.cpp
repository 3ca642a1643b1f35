#include "form1window.h"

#include "mainwindow/qtports.h"
#include "model/alerta.h"
#include "model/form1layout.h"
#include "model/listboxmodel.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/fitlabel.h"
#include "skin/listview.h"
#include "skin/olecolor.h"
#include "skin/tones.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>

namespace bw {
namespace {

// The look of the plain widgets over the skin. It is set on the window's
// surface, which holds the controls, so it never reaches a dialog. Colours
// that the program gives a control are drawn through the palette table
// (skin/tones.h) in the control's own style.
const char* const kStyle = R"(
QWidget#Form1Surface { background: transparent; }
QWidget { color: #e4e6ea; }
QListView {
  background: #111316; color: #e4e6ea; border: none; outline: none;
  selection-background-color: #7a5418; selection-color: #ffffff; }
QLabel#TextDecode { padding: 0 3px; }
QLabel#ListProyectosInfo { font-weight: bold; }
QLabel[bwLink="true"] { color: #3cc8c8; text-decoration: underline; }
QLabel[bwLink="true"]:hover { color: #f0a030; }
QLabel[bwHeader="true"] { color: #c8ccd2; }
QLabel#LabelD { color: #9aa0aa; }
QLabel#Label1 { color: #c4c8d0; font-size: 10px; qproperty-alignment: AlignCenter; }
QLabel#TimeDeco, QLabel#TextLapsoTotal {
  color: #3cc8c8; font-weight: bold; qproperty-alignment: AlignCenter; }
QLabel#LabelVol { color: #e4e6ea; font-weight: bold; border: 1px solid #4a505a; qproperty-alignment: AlignCenter; }
QLabel#LabelAviso { font-size: 18pt; font-weight: bold; qproperty-alignment: AlignCenter; }
QLabel[bwBadge="true"] { color: #f0a030; font-family: "Liberation Sans"; font-size: 48pt; font-weight: bold;
  qproperty-alignment: AlignCenter; }
QLabel[bwBadge="true"][bwDim="true"] { color: #3a3f48; }
QProgressBar { background: #0d0f11; border: none; border-radius: 2px; color: transparent; }
)";

// The style a control's designed colour gives it, through the palette table.
QString colorStyle(const QString& name, const std::optional<Rgb>& c) {
  if (!c) return {};
  if (name == QLatin1String("ShapeVol")) {
    const skin::Tone t = skin::barTone(*c);
    return QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                          " border: none; border-radius: 2px;")
        .arg(t.background.name(), t.border.name());
  }
  const int border = name == QLatin1String("LabelAviso") ? 2 : 1;
  QString style = skin::fieldStyle(skin::fieldTone(*c), border);
  if (name == QLatin1String("LabelAviso") || name == QLatin1String("ListPath")) style += QStringLiteral(" border-radius: 4px;");
  return style;
}

QString plainLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

void applyControl(QWidget* w, const Control& c, const QRect& designGeometry) {
  if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  if (w->toolTip() != c.toolTip) w->setToolTip(c.toolTip);
  const QRect g = c.geometry.value_or(designGeometry);
  if (w->geometry() != g) w->setGeometry(g);
  const QString style = colorStyle(w->objectName(), c.backColor);
  if (w->property("bwStyle").toString() != style) {
    w->setProperty("bwStyle", style);
    w->setStyleSheet(style);
  }
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->pixmap().isNull() && !l->property("bwOwnText").toBool()) {
      const QString text = plainLines(c.caption);
      if (l->text() != text) l->setText(text);
    }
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
  auto* w = new W(surface_);
  w->setObjectName(name);
  w->setFont(surface_->font());  // kept when the control gets a style of its own
  w->setGeometry(geometry);
  w->setProperty("bwDesign", geometry);
  widgets_.insert(name, w);
  bindings_.push_back({w, std::move(control)});
  return w;
}

QWidget* Form1Window::addClickable(QWidget* w) {
  QObject* target = w;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
  clickables_.insert(target, w->objectName());
  clickableNames_ << w->objectName();
  target->installEventFilter(this);
  return w;
}

QStringList Form1Window::clickableControls() const { return clickableNames_; }

skin::ListView* Form1Window::addList(const QString& name, const QRect& geometry, ListBox& list) {
  auto* view = add<skin::ListView>(name, geometry, [&list]() -> const Control& { return list; });
  // The lines are shown in the font the program measures a list's scroll
  // extent in, so that extent fits them and each line is shaped only once.
  view->setFont(toQFont(platform::FontSpec{}));
  // A selection made in the list is the model's at once.
  auto* model = ListBoxModel::show(view, [&list]() -> ListBox* { return &list; }, [this, &list](int row) {
    if (!syncing_) list.listIndex = row;
  });
  lists_.push_back({view, &list, model});
  return view;
}

QCheckBox* Form1Window::addCheck(const QString& name, const QRect& geometry, CheckBox& model) {
  auto* w = add<QCheckBox>(name, geometry, [&model]() -> const Control& { return model; });
  w->setText(model.caption);
  checks_.emplace_back(w, &model);
  // Only the user's clicks: the tick goes to the model, then the click to the controller.
  connect(w, &QCheckBox::clicked, this, [this, name, &model](bool on) {
    model.checked = on;
    emit controlClicked(name);
  });
  clickableNames_ << name;
  return w;
}

skin::Button* Form1Window::addButton(const QString& name, const QRect& geometry, const Control& model,
                                     const char* icon, char size) {
  auto* b = add<skin::Button>(name, geometry, [&model]() -> const Control& { return model; });
  b->setPictureBack(skin().copy(geometry));  // the skin shows around the face
  const skin::ButtonPictures pics = skin::buttonPictures(QLatin1String(icon), size);
  b->setPictures(pics.normal, pics.over, pics.down, pics.disabled);
  connect(b, &skin::Button::Click, this, [this, name] { emit controlClicked(name); });
  clickableNames_ << name;
  return b;
}

Form1Window::Form1Window(Program& program, QWidget* parent)
    : SkinnedWindow(QStringLiteral("form1"), skin::toOle(255, 0, 0), skin::WindowOptions{}, parent),
      program_(program),
      surface_(new QWidget(this)) {
  setUpSurface();
  addPictures();
  addLists();
  addListHeaders();
  addOptions();
  addLinks();
  addCommandButtons();
  addProgressAndPlayer();
  // Boxes that lie over the lists come last, so they are drawn on top.
  addBoxesOverLists();

  refresh();
  connect(&refreshTimer_, &QTimer::timeout, this, &Form1Window::refresh);
  refreshTimer_.start(40);
}

void Form1Window::setUpSurface() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(program_.form1.windowCaption);
  setWindowIcon(QIcon(skin::picture(QStringLiteral("app-icon"))));
  surface_->setObjectName(QStringLiteral("Form1Surface"));
  surface_->setGeometry(rect());
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  surface_->setFont(font);
  surface_->setStyleSheet(QLatin1String(kStyle) + skin::plainWidgetRules());
}

// The two pictures of the title strip and the logo, which takes clicks.
void Form1Window::addPictures() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  for (int i = 0; i < 2; ++i)
    asImage(add<QLabel>(QStringLiteral("ImageC(%1)").arg(i), kImageC[i],
                        [&m, i]() -> const Control& { return m.ImageC[i]; }),
            i == 0 ? "img-mark" : "img-wave");
  addClickable(asImage(add<QLabel>(QStringLiteral("ShowIco"), kShowIco, [&m]() -> const Control& { return m.ShowIco; }),
                       "logo"));
}

void Form1Window::addLists() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  addList(QStringLiteral("ListProyectos"), kListProyectos, m.ListProyectos);
  addList(QStringLiteral("ListVip"), kListVip, m.ListVip);
  addList(QStringLiteral("ListBorrar"), kListBorrar, m.ListBorrar);
  addList(QStringLiteral("ListUtilizados"), kListUtilizados, m.ListUtilizados);
}

// Over each list its number and its two header lines; the project
// information picture beside them. All take clicks.
void Form1Window::addListHeaders() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  // The list numbers: when the program hides one, its tile keeps the number, dimmed.
  for (int i = 0; i < 4; ++i) {
    auto* badge = new QLabel(surface_);
    badge->setObjectName(QStringLiteral("TextNum1(%1)").arg(i));
    badge->setGeometry(kTextNum1[i]);
    badge->setProperty("bwBadge", true);
    widgets_.insert(badge->objectName(), badge);
    addClickable(badge);
  }
  const std::pair<const char*, std::array<Control, 2>*> headers[] = {
      {"LabelCount", &m.LabelCount}, {"LabelAdd", &m.LabelAdd}, {"LabelCheck", &m.LabelCheck}, {"LabelErase", &m.LabelErase}};
  for (int h = 0; h < 4; ++h)
    for (int i = 0; i < 2; ++i) {
      auto* arr = headers[h].second;
      auto* label = add<skin::FitLabel>(QStringLiteral("%1(%2)").arg(QLatin1String(headers[h].first)).arg(i),
                                        kHeaders[h][i], [arr, i]() -> const Control& { return (*arr)[i]; });
      label->setProperty("bwHeader", true);
      // Counts show whole, in a smaller font when they are long; what still
      // does not fit is elided. A folder's end says most.
      label->setMinimumPixelSize(8);
      label->setElideMode(i == 0 ? Qt::ElideRight : Qt::ElideMiddle);
      addClickable(label);
    }
  addClickable(asImage(add<QLabel>(QStringLiteral("ImageInfoVip"), kImageInfoVip,
                                   [&m]() -> const Control& { return m.ImageInfoVip; }),
                       "img-info"))
      ->setCursor(Qt::PointingHandCursor);
}

void Form1Window::addOptions() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  addCheck(QStringLiteral("ZoomListas"), kZoomListas, m.ZoomListas);
  addCheck(QStringLiteral("CheckSubPath"), kCheckSubPath, m.CheckSubPath);
  addCheck(QStringLiteral("CheckBAK"), kCheckBAK, m.CheckBAK);
  addCheck(QStringLiteral("CheckToolTips"), kCheckToolTips, m.CheckToolTips);
  addCheck(QStringLiteral("CheckPlayer"), kCheckPlayer, m.CheckPlayer);
}

// The labels that read as links: help, about, save the listings, update the
// projects' paths, restore what was deleted.
void Form1Window::addLinks() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  const std::pair<const char*, Control*> links[] = {{"Label2", &m.Label2}, {"About", &m.About},
                                                     {"SalvaListados", &m.SalvaListados},
                                                     {"ActualizarVip", &m.ActualizarVip},
                                                     {"RecuperaBorrados", &m.RecuperaBorrados}};
  const QRect linkPlaces[] = {kLabel2, kAbout, kSalvaListados, kActualizarVip, kRecuperaBorrados};
  for (int i = 0; i < 5; ++i) {
    Control* c = links[i].second;
    auto* link = add<skin::FitLabel>(QLatin1String(links[i].first), linkPlaces[i], [c]() -> const Control& { return *c; });
    link->setProperty("bwLink", true);
    link->setCursor(Qt::PointingHandCursor);
    addClickable(link);
  }
}

// The large command buttons and the window's own minimise and close; both
// exits end the program.
void Form1Window::addCommandButtons() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  addButton(QStringLiteral("AbrirFichero"), kAbrirFichero, m.AbrirFichero, "open", 'l');
  addButton(QStringLiteral("cmdPlayer"), kCmdPlayer, m.cmdPlayer, "player", 'l');
  addButton(QStringLiteral("cmdPerdidos"), kCmdPerdidos, m.cmdPerdidos, "lost", 'l');
  addButton(QStringLiteral("CommandBorrado"), kCommandBorrado, m.CommandBorrado, "delete", 'l');
  addButton(QStringLiteral("cmdReset"), kCmdReset, m.cmdReset, "reset", 'l');
  addButton(QStringLiteral("cmdCancelar"), kCmdCancelar, m.cmdCancelar, "cancel", 'l');
  auto* salir = addButton(QStringLiteral("Salir"), kSalir, m.Salir, "exit", 'l');
  addButton(QStringLiteral("cmdMinimizar"), kCmdMinimizar, m.cmdMinimizar, "minimize", 's');
  auto* cmdSalir = addButton(QStringLiteral("cmdSalir"), kCmdSalir, m.cmdSalir, "close", 's');
  connect(salir, &skin::Button::Click, this, &Form1Window::exit);
  connect(cmdSalir, &skin::Button::Click, this, &Form1Window::exit);
}

// The progress bar, the decode and time displays, and the player's strip:
// its information picture, the play, pause and stop indicators and the volume.
void Form1Window::addProgressAndPlayer() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  progress_ = new QProgressBar(surface_);
  progress_->setObjectName(QStringLiteral("XP_ProgressBar1"));
  progress_->setGeometry(kProgressBar);
  progress_->setTextVisible(false);
  widgets_.insert(progress_->objectName(), progress_);

  add<skin::FitLabel>(QStringLiteral("LabelD"), kLabelD, [&m]() -> const Control& { return m.LabelD; });
  add<skin::FitLabel>(QStringLiteral("TimeDeco"), kTimeDeco, [&m]() -> const Control& { return m.TimeDeco; });
  add<skin::FitLabel>(QStringLiteral("TextLapsoTotal"), kTextLapsoTotal,
                      [&m]() -> const Control& { return m.TextLapsoTotal; });
  addClickable(asImage(add<QLabel>(QStringLiteral("AudioInfo"), kAudioInfo, [&m]() -> const Control& { return m.AudioInfo; }),
                       "img-audioinfo"))
      ->setCursor(Qt::PointingHandCursor);
  const char* const indicators[] = {"ind-play", "ind-pause", "ind-stop"};
  for (int i = 0; i < 3; ++i)
    asImage(add<QLabel>(QStringLiteral("ImagePlayPauSt(%1)").arg(i), kImagePlayPauSt,
                        [&m, i]() -> const Control& { return m.ImagePlayPauSt[i]; }),
            indicators[i]);
  add<skin::FitLabel>(QStringLiteral("Label1"), kLabel1, [&m]() -> const Control& { return m.Label1; });
  add<QLabel>(QStringLiteral("ShapeVol"), kShapeVol, [&m]() -> const Control& { return m.ShapeVol; });
  add<skin::FitLabel>(QStringLiteral("LabelVol"), kLabelVol, [&m]() -> const Control& { return m.LabelVol; });
}

// The project count, the alert box, the notice, the project icon and the
// full-path popup; all but the icon take clicks.
void Form1Window::addBoxesOverLists() {
  using namespace form1layout;
  Form1Model& m = program_.form1;
  auto* info = add<QLabel>(QStringLiteral("ListProyectosInfo"), kListProyectosInfo,
                           [&m]() -> const Control& { return m.ListProyectosInfo; });
  info->setAlignment(Qt::AlignCenter);
  addClickable(info);
  // The alert box shows the lines the model measured, in the font it measured
  // them in, centred: its height always fits them.
  alert_ = add<QLabel>(QStringLiteral("TextDecode"), kTextDecode, [&m]() -> const Control& { return m.TextDecode; });
  alert_->setProperty("bwOwnText", true);
  alert_->setAlignment(Qt::AlignCenter);
  alert_->setFont(toQFont(alertaFont()));
  addClickable(alert_);
  auto* aviso = add<skin::FitLabel>(QStringLiteral("LabelAviso"), kLabelAviso,
                                    [&m]() -> const Control& { return m.LabelAviso; });
  aviso->setMinimumPointSize(10);
  addClickable(aviso);
  asImage(add<QLabel>(QStringLiteral("ImageIcon"), kImageIcon, [&m]() -> const Control& { return m.ImageIcon; }),
          "img-project");
  addClickable(addList(QStringLiteral("ListPath"), kListPath, m.ListPath));
}

Form1Window::~Form1Window() = default;

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  // Labels, images, text boxes and the popup report a click (press and
  // release over them) by their control name, as buttons do.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto it = clickables_.constFind(watched);
    auto* e = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (it != clickables_.cend() && e->button() == Qt::LeftButton && w && w->rect().contains(e->position().toPoint())) {
      const QString name = *it;  // the handler may change the window
      emit controlClicked(name);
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

void Form1Window::showAlertBox() {
  // The lines are made again only when the text or the box's width changed.
  const Control& c = program_.form1.TextDecode;
  const int width = c.geometry.value_or(form1layout::kTextDecode).width();
  if (c.caption == alertShown_ && width == alertWidth_) return;
  alertShown_ = c.caption;
  alertWidth_ = width;
  alert_->setText(alertaLines(program_, c.caption).join(u'\n'));
}

void Form1Window::showVolumeAndProgress() {
  const ProgressBar& p = program_.form1.XP_ProgressBar1;
  progress_->setVisible(p.visible);
  const auto clampInt = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
  progress_->setRange(clampInt(p.min), clampInt(std::max(p.min, p.max)));
  progress_->setValue(clampInt(std::clamp(p.value, p.min, std::max(p.min, p.max))));
  const skin::Tone bar = skin::barTone(p.barColor.value_or(rgb(192, 0, 0)));
  const QString chunk =
      QStringLiteral("QProgressBar::chunk { border-radius: 2px;"
                     " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
          .arg(bar.border.name(), bar.background.name());
  if (progress_->styleSheet() != chunk) progress_->setStyleSheet(chunk);
}

void Form1Window::refresh() {
  syncing_ = true;
  const Form1Model& m = program_.form1;
  if (windowTitle() != m.windowCaption) setWindowTitle(m.windowCaption);
  for (const Binding& b : bindings_)
    applyControl(b.widget, b.control(), b.widget->property("bwDesign").toRect());
  showAlertBox();
  for (int i = 0; i < 4; ++i) {
    auto* badge = static_cast<QLabel*>(widgets_.value(QStringLiteral("TextNum1(%1)").arg(i)));
    const Control& c = m.TextNum1[i];
    if (badge->text() != c.caption) badge->setText(c.caption);
    if (badge->toolTip() != c.toolTip) badge->setToolTip(c.toolTip);
    if (badge->property("bwDim").toBool() == c.visible) {
      badge->setProperty("bwDim", !c.visible);
      badge->style()->unpolish(badge);
      badge->style()->polish(badge);
    }
  }
  for (ListBinding& l : lists_) l.model->sync();
  for (auto& [w, c] : checks_)
    if (w->isChecked() != c->checked) w->setChecked(c->checked);
  showVolumeAndProgress();
  // Minimised and restored as the model says, once the window shows.
  if (isVisible() && m.windowMinimized != isMinimized()) {
    if (m.windowMinimized) showMinimized();
    else showNormal();
  }
  if (m.waitCursor != testAttribute(Qt::WA_SetCursor)) {
    if (m.waitCursor) setCursor(Qt::WaitCursor); else unsetCursor();
  }
  syncing_ = false;
}

void Form1Window::exit() {
  // Running loops end at their next yield; the controller ends the program
  // once no operation runs any more.
  program_.operations.quitting = true;
  emit exitRequested();
}

void Form1Window::changeEvent(QEvent* event) {
  // Minimised or restored by the user through the task bar: the model follows.
  if (event->type() == QEvent::WindowStateChange) program_.form1.windowMinimized = isMinimized();
  SkinnedWindow::changeEvent(event);
}

void Form1Window::closeEvent(QCloseEvent* event) {
  // Closed by the window manager: the program's own exit.
  event->ignore();
  exit();
}

}  // namespace bw
