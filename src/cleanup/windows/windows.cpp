#include "windows.h"

#include "cleanup/bacup.h"
#include "cleanup/carpetaback.h"
#include "cleanup/paraborrar.h"
#include "cleanup/perdidos.h"
#include "cleanup/recuperar.h"
#include "model/bacupmodel.h"
#include "model/carpetabackmodel.h"
#include "model/recuperarmodel.h"
#include "model/listboxmodel.h"
#include "model/satellites.h"
#include "model/twips.h"
#include "skin/follow.h"
#include "skin/listview.h"
#include "skin/placing.h"
#include "skin/olecolor.h"
#include "skin/pathbreaks.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>
#include <QProgressBar>

namespace bw::cleanup {
namespace {

constexpr quint32 kRedKey = 0x000000FF;   // stored colour of red (0x00BBGGRR)
constexpr quint32 kBlueKey = 0x00FF0000;  // blue

skin::ListView* makeList(QWidget* parent, const QString& name, const QRect& r) {
  auto* view = new skin::ListView(parent);
  view->setObjectName(name);
  view->setGeometry(r);
  return view;
}

// Key codes of the window's keys as the program knows them.
int programKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space: return paraborrar::kKeySpace;
    case Qt::Key_Delete: return paraborrar::kKeyDelete;
    case Qt::Key_Plus: return paraborrar::kKeyPlus;
    case Qt::Key_Minus: return paraborrar::kKeyMinus;
    default: return 0;
  }
}

// The box a wrapped label needs to show all of `caption` (as the label shows
// it, a path breaking after its backslashes): its design box, taller when the
// text needs more lines, down to `bottom`. A text that would need more room
// still is drawn in a smaller font, down to 8 pixels. One that does not fit
// even so takes all of `over`, in the largest font that fits there. The
// look's style sheet sets the font's size, so a smaller one is set through
// the label's own.
QRect fitWrapped(QLabel* label, const QRect& design, int bottom, const QString& caption, const QRect& over = {}) {
  label->ensurePolished();
  if (!label->property("bwBaseFont").isValid()) label->setProperty("bwBaseFont", label->font());
  const QFont base = label->property("bwBaseFont").value<QFont>();
  const int basePixels = QFontInfo(base).pixelSize();
  const QString shown = skin::withPathBreaks(caption);
  const QMargins around = label->contentsMargins();
  const int edge = 2 * label->margin();
  const auto needed = [&](int pixels, int boxWidth) {
    QFont font = base;
    font.setPixelSize(pixels);
    const int width = boxWidth - around.left() - around.right() - edge;
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1 << 20), int(label->alignment()) | Qt::TextWordWrap,
                                           shown).height() + around.top() + around.bottom() + edge;
  };
  // The largest font, from the label's own down to 8 pixels, whose text fits
  // `room` in a box `boxWidth` wide, and the height it needs.
  const auto fit = [&](int room, int boxWidth, int& pixels) {
    pixels = basePixels;
    int height = needed(pixels, boxWidth);
    while (height > room && pixels > 8) height = needed(--pixels, boxWidth);
    return height;
  };
  const int room = std::max(design.height(), bottom - design.top());
  int pixels;
  int height = fit(room, design.width(), pixels);
  QRect box(design.topLeft(), QSize(design.width(), std::clamp(height, design.height(), room)));
  if (height > room && over.height() > room) {
    fit(over.height(), over.width(), pixels);
    box = over;
  }
  QString style = label->property("bwStyle").toString();
  // The label's own style is a list of declarations (its colours, or none):
  // the size joins them.
  if (pixels != basePixels) style += QStringLiteral(" font-size: %1px;").arg(pixels);
  if (label->styleSheet() != style) label->setStyleSheet(style);
  return box;
}

// The getters of a window's controls: given a member of its model, a getter
// of that control, or nullptr once the model is gone (it may go before the
// window does). `model` answers the window's model.
template <typename Shown, typename Model>
auto controlsOf(Model model) {
  return [model](auto member) {
    return [model, member]() -> const Shown* {
      auto* p = model();
      return p ? &(p->*member) : nullptr;
    };
  };
}

}  // namespace

// ---------------------------------------------------------------- ParaBorrar

ParaBorrarWindow::ParaBorrarWindow(Program& program)
    : CleanupWindow(program, QStringLiteral("ParaBorrar"), QStringLiteral("paraborrar"), kRedKey,
                    QString::fromUtf16(paraborrartext::kCaption), true) {
  addList();
  addOptionsAndButtons();
  addMeter();
  addNotices();
  refresh();
}

// The paths with their ticks: one list, the tick of each line beside its path.
// The window's model may go before the window does.
void ParaBorrarWindow::addList() {
  auto m = [this] { return model(); };
  Program& p = program_;
  list_ = makeList(this, QStringLiteral("ListBorrar"), QRect(40, 46, 370, 424));
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  listModel_ = ListBoxModel::show(
      list_,
      [m]() -> ListBox* {
        auto* x = m();
        return x ? &x->ListBorrar : nullptr;
      },
      [&p](int row) { paraborrar::ListBorrar_Select(p, row); });
  listModel_->showTicks(
      [m]() -> CheckListBox* {
        auto* x = m();
        return x ? &x->ListStatus : nullptr;
      },
      [this, &p](int row, bool on) {
        paraborrar::ListStatus_Tick(p, row, on);
        emit controlClicked(QStringLiteral("ListStatus"));
      });
}

// The count and the instructions under the list, the two ticks with their
// help, the done and exit buttons and the title strip's buttons.
void ParaBorrarWindow::addOptionsAndButtons() {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  const auto chk = controlsOf<CheckBox>(m);
  Program& p = program_;
  label(QStringLiteral("LabelErase"), QRect(22, 484, 300, 16), ctl(&ParaBorrarModel::LabelErase))
      ->setProperty("bwTitle", true);
  QLabel* l1 = label(QStringLiteral("Label1"), QRect(22, 500, 340, 26), ctl(&ParaBorrarModel::Label1), true);
  l1->setProperty("bwDim", true);
  l1->installEventFilter(this);
  check(QStringLiteral("CheckAudio"), QRect(22, 526, 200, 16), chk(&ParaBorrarModel::CheckAudio),
        [&p](bool on) { paraborrar::CheckAudio_Click(p, on); });
  image(QStringLiteral("ImageInfoSound"), QRect(224, 526, 16, 16), "img-info", ctl(&ParaBorrarModel::ImageInfoSound),
        [&p] { paraborrar::ImageInfoSound_Click(p); });
  check(QStringLiteral("CheckBorrado"), QRect(22, 542, 250, 16), chk(&ParaBorrarModel::CheckBorrado),
        [&p](bool on) { paraborrar::CheckBorrado_Click(p, on); });
  image(QStringLiteral("ImageInfoVip"), QRect(274, 542, 16, 16), "img-info", ctl(&ParaBorrarModel::ImageInfoVip),
        [&p] { paraborrar::ImageInfoVip_Click(p); });
  button(QStringLiteral("cmdHecho"), QRect(392, 504, 32, 32), "delete", 'm', ctl(&ParaBorrarModel::cmdHecho),
         [&p] { paraborrar::cmdHecho_Click(p); });
  button(QStringLiteral("Salir"), QRect(392, 504, 32, 32), "exit", 'm', ctl(&ParaBorrarModel::Salir),
         [&p] { paraborrar::Salir_Click(p); });
  button(QStringLiteral("cmdMinimizar"), QRect(390, 17, 20, 20), "minimize", 's', ctl(&ParaBorrarModel::cmdMinimizar),
         [m] { if (auto* x = m()) x->window.minimized = true; });
  closeWith(button(QStringLiteral("cmdSalir"), QRect(414, 17, 20, 20), "close", 's', ctl(&ParaBorrarModel::cmdSalir),
                   [&p] { paraborrar::Salir_Click(p); }));
}

// The volume bar in its meter, and the player's state above it.
void ParaBorrarWindow::addMeter() {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  QLabel* shape = label(QStringLiteral("ShapeVol"), paraborrar::kShapeVolDesign, ctl(&ParaBorrarModel::ShapeVol));
  placeBy(shape, [m]() -> std::optional<QRect> {
    const ParaBorrarModel* x = m();
    if (!x) return std::nullopt;
    return QRect(paraborrar::kShapeVolDesign.left(), x->ShapeVolTop, paraborrar::kShapeVolDesign.width(),
                 x->ShapeVolHeight);
  });
  label(QStringLiteral("LabelVol"), QRect(411, 464, 30, 14), ctl(&ParaBorrarModel::LabelVol))
      ->setAlignment(Qt::AlignCenter);
  const char* const indicators[] = {"ind-play", "ind-pause", "ind-stop"};
  for (int i = 0; i < 3; ++i)
    image(QStringLiteral("ImagePlayPauSt(%1)").arg(i), QRect(415, 160, 22, 22), indicators[i],
          [m, i]() -> const Control* { auto* x = m(); return x ? &x->ImagePlayPauSt[i] : nullptr; }, {});
}

// Notices over the list, made last so they lie on top.
void ParaBorrarWindow::addNotices() {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  Program& p = program_;
  textBox(QStringLiteral("TextSound"), QRect(50, 430, 350, 34), ctl(&ParaBorrarModel::TextSound), {});
  textBox(QStringLiteral("AvisoSound"), QRect(70, 150, 310, 110), ctl(&ParaBorrarModel::AvisoSound),
          [&p] { paraborrar::Aviso_Click(p, QStringLiteral("AvisoSound")); });
  textBox(QStringLiteral("AvisoBorrado"), QRect(50, 140, 350, 130), ctl(&ParaBorrarModel::AvisoBorrado),
          [&p] { paraborrar::Aviso_Click(p, QStringLiteral("AvisoBorrado")); });
  textBox(QStringLiteral("TextAviso"), QRect(70, 160, 310, 100), ctl(&ParaBorrarModel::TextAviso),
          [&p] { paraborrar::Aviso_Click(p, QStringLiteral("TextAviso")); });
}

ParaBorrarModel* ParaBorrarWindow::model() const { return program_.windows.peek<ParaBorrarModel>(); }

bool ParaBorrarWindow::refresh() {
  ParaBorrarModel* m = model();
  if (!m) return false;
  listModel_->sync();
  setTopmost(m->window.topmost);
  applyAll();
  return true;
}

bool ParaBorrarWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == list_) {
    // The window sees every key before its controls.
    auto* e = static_cast<QKeyEvent*>(event);
    if (const int key = programKey(e)) {
      paraborrar::KeyDown(program_, key);
      refresh();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport()) {
    auto* e = static_cast<QMouseEvent*>(event);
    const int row = list_->indexAt(e->position().toPoint()).row();
    if (row >= 0) paraborrar::ListBorrar_Select(program_, row);
    paraborrar::ListBorrar_MouseDown(program_, e->button() == Qt::LeftButton ? 1 : 2);
  }
  if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"Label1") {
    paraborrar::Label1_Click(program_);
    emit controlClicked(QStringLiteral("Label1"));
  }
  return CleanupWindow::eventFilter(watched, event);
}

void ParaBorrarWindow::keyPressEvent(QKeyEvent* event) {
  if (const int key = programKey(event)) {
    paraborrar::KeyDown(program_, key);
    refresh();
    return;
  }
  CleanupWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------- BacUp

BacUpWindow::BacUpWindow(Program& program)
    : CleanupWindow(program, QStringLiteral("BacUp"), QStringLiteral("bacup"), kRedKey,
                    QString::fromUtf16(bacuptext::kCaption), true) {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  const auto chk = controlsOf<CheckBox>(m);
  Program& p = program_;
  const std::pair<const char*, CheckBox BacUpModel::*> checks[] = {
      {"CheckBorrar", &BacUpModel::CheckBorrar},
      {"CheckBackup", &BacUpModel::CheckBackup},
      {"CheckRuta", &BacUpModel::CheckRuta},
      {"CheckBorraAsociados", &BacUpModel::CheckBorraAsociados}};
  for (int i = 0; i < 4; ++i) {
    const QString name = QLatin1String(checks[i].first);
    check(name, QRect(24, 62 + 24 * i, i == 3 ? 232 : 252, 18), chk(checks[i].second),
          [&p, name](bool on) { bacup::Check_Click(p, name, on); });
  }
  image(QStringLiteral("ImageInfoVip"), QRect(258, 134, 18, 18), "img-info",
        [m]() -> const Control* { auto* x = m(); return x ? &x->ImageInfoVip : nullptr; },
        [&p] { bacup::ImageInfoVip_Click(p); });
  QLabel* info = label(QStringLiteral("LabelInfo"), QRect(24, 172, 247, 52), ctl(&BacUpModel::LabelInfo), true);
  info->setAlignment(Qt::AlignCenter);
  // The whole backup path shows: the label grows down to the foot of the
  // options' panel, above the row of the buttons; a path as long as the
  // backup-folder window shows takes the whole panel, over the options and
  // their help picture.
  placeBy(info, [m, info]() -> std::optional<QRect> {
    const BacUpModel* x = m();
    if (!x) return std::nullopt;
    return fitWrapped(info, QRect(24, 172, 247, 52), 230, x->LabelInfo.caption, QRect(24, 57, 253, 174));
  });
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("XP_Bar"));
  bar_->setTextVisible(false);
  bar_->setGeometry(33, 180, 229, 10);
  button(QStringLiteral("cmdBorrar"), QRect(22, 243, 32, 32), "delete", 'm', ctl(&BacUpModel::cmdBorrar),
         [&p] { bacup::cmdBorrar_Click(p); });
  button(QStringLiteral("Salir"), QRect(241, 243, 32, 32), "exit", 'm', ctl(&BacUpModel::Salir),
         [&p] { bacup::Salir_Click(p); });
  button(QStringLiteral("cmdMinimizar"), QRect(238, 17, 20, 20), "minimize", 's', ctl(&BacUpModel::cmdMinimizar),
         [m] { if (auto* x = m()) x->window.minimized = true; });
  closeWith(button(QStringLiteral("cmdSalir"), QRect(262, 17, 20, 20), "close", 's', ctl(&BacUpModel::cmdSalir),
                   [&p] { bacup::Salir_Click(p); }));
  textBox(QStringLiteral("AvisoAsociados"), QRect(27, 57, 241, 178), ctl(&BacUpModel::AvisoAsociados),
          [&p] { bacup::AvisoAsociados_Click(p); });
  refresh();
}

BacUpModel* BacUpWindow::model() const { return program_.windows.peek<BacUpModel>(); }

bool BacUpWindow::refresh() {
  BacUpModel* m = model();
  if (!m) return false;
  const ProgressBar& b = m->XP_Bar;
  // Until a run moves it, the bar lies below the skin, out of view.
  bar_->setVisible(b.visible && b.position.has_value());
  bar_->setRange(0, int(std::max<qint64>(b.max, 1)));
  bar_->setValue(int(std::clamp<qint64>(b.value, 0, std::max<qint64>(b.max, 1))));
  if (b.position) bar_->move(*b.position);
  setTopmost(m->window.topmost);
  applyAll();
  return true;
}

// ---------------------------------------------------------------- CarpetaBack

CarpetaBackWindow::CarpetaBackWindow(Program& program)
    : CleanupWindow(program, QStringLiteral("CarpetaBack"), QStringLiteral("carpetaback"), kBlueKey,
                    QString::fromUtf16(carpetabacktext::kCaption), false) {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  Program& p = program_;
  label(QStringLiteral("Aviso"), QRect(24, 60, 247, 32), ctl(&CarpetaBackModel::Aviso), true)
      ->setAlignment(Qt::AlignCenter);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("TextCarpeta"));
  name_->setGeometry(25, 97, 198, 20);
  connect(name_, &QLineEdit::textEdited, this, [&p](const QString& t) { carpetaback::TextCarpeta_Change(p, t); });
  button(QStringLiteral("New"), QRect(236, 91, 32, 32), "drive", 'm', ctl(&CarpetaBackModel::New),
         [&p] { carpetaback::New_Click(p); });
  label(QStringLiteral("LabelRuta(0)"), QRect(24, 130, 247, 16),
        [m]() -> const Control* { auto* x = m(); return x ? &x->LabelRuta[0] : nullptr; })
      ->setAlignment(Qt::AlignCenter);
  QLabel* ruta = label(QStringLiteral("LabelRuta(1)"), QRect(24, 148, 247, 34),
                       [m]() -> const Control* { auto* x = m(); return x ? &x->LabelRuta[1] : nullptr; }, true);
  ruta->setProperty("bwTitle", true);
  // The whole path shows: the label grows down to the row of the start button.
  placeBy(ruta, [m, ruta]() -> std::optional<QRect> {
    const CarpetaBackModel* x = m();
    if (!x) return std::nullopt;
    return fitWrapped(ruta, QRect(24, 148, 247, 34), 236, x->LabelRuta[1].caption);
  });
  image(QStringLiteral("ImageInfoVip"), QRect(26, 246, 20, 20), "img-info",
        [m]() -> const Control* { auto* x = m(); return x ? &x->ImageInfoVip : nullptr; },
        [&p] { carpetaback::ImageInfoVip_Click(p); });
  button(QStringLiteral("cmdCarpeta"), QRect(131, 238, 32, 32), "start", 'm', ctl(&CarpetaBackModel::cmdCarpeta),
         [&p] { carpetaback::cmdCarpeta_Click(p); });
  closeWith(button(QStringLiteral("cmdSalir"), QRect(262, 17, 20, 20), "close", 's', ctl(&CarpetaBackModel::cmdSalir),
                   [&p] { carpetaback::cmdSalir_Click(p); }));
  textBox(QStringLiteral("AvisoBack"), QRect(39, 93, 217, 140), ctl(&CarpetaBackModel::AvisoBack),
          [&p] { carpetaback::AvisoBack_Click(p); });
  refresh();
}

CarpetaBackModel* CarpetaBackWindow::model() const { return program_.windows.peek<CarpetaBackModel>(); }

bool CarpetaBackWindow::refresh() {
  CarpetaBackModel* m = model();
  if (!m) return false;
  if (name_->text() != m->TextCarpeta.caption) name_->setText(m->TextCarpeta.caption);
  name_->setToolTip(m->TextCarpeta.toolTip);
  if (m->focusTextCarpeta) {
    m->focusTextCarpeta = false;
    name_->setFocus();
  }
  setTopmost(m->window.topmost);
  applyAll();
  return true;
}

// ---------------------------------------------------------------- Recuperar

RecuperarWindow::RecuperarWindow(Program& program)
    : CleanupWindow(program, QStringLiteral("Recuperar"), QStringLiteral("recuperar"), kRedKey,
                    QString::fromUtf16(recuperartext::kCaption), false) {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  Program& p = program_;
  button(QStringLiteral("cmdOpen"), QRect(24, 62, 32, 32), "openfile", 'm', ctl(&RecuperarModel::cmdOpen),
         [&p] { recuperar::cmdOpen_Click(p); });
  label(QStringLiteral("Label1"), QRect(64, 56, 364, 44), ctl(&RecuperarModel::Label1), true);
  listModel_ = ListBoxModel::show(makeList(this, QStringLiteral("ListRecuperar"), QRect(20, 116, 407, 370)),
                                  [m]() -> ListBox* {
                                    auto* x = m();
                                    return x ? &x->ListRecuperar : nullptr;
                                  });
  button(QStringLiteral("Command1"), QRect(207, 508, 32, 32), "restore", 'm', ctl(&RecuperarModel::Command1),
         [&p] { recuperar::Command1_Click(p); });
  closeWith(button(QStringLiteral("Salir"), QRect(414, 17, 20, 20), "close", 's', ctl(&RecuperarModel::Salir),
                   [&p] { recuperar::Unload(p); }));
  refresh();
}

RecuperarModel* RecuperarWindow::model() const { return program_.windows.peek<RecuperarModel>(); }

bool RecuperarWindow::refresh() {
  RecuperarModel* m = model();
  if (!m) return false;
  listModel_->sync();
  applyAll();
  return true;
}

// ---------------------------------------------------------------- Perdidos

PerdidosWindow::PerdidosWindow(Program& program)
    : CleanupWindow(program, QStringLiteral("Perdidos"), QStringLiteral("perdidos"), kRedKey,
                    QString::fromUtf16(perdidostext::kCaption), true) {
  auto m = [this] { return model(); };
  const auto ctl = controlsOf<Control>(m);
  Program& p = program_;
  label(QStringLiteral("TextEncontrados"), QRect(26, 60, 396, 20), ctl(&PerdidosModel::TextEncontrados))
      ->setProperty("bwTitle", true);
  listModel_ = ListBoxModel::show(makeList(this, QStringLiteral("ListPerdidos"), QRect(20, 98, 407, 390)),
                                  [m]() -> ListBox* {
                                    auto* x = m();
                                    return x ? &x->ListPerdidos : nullptr;
                                  });
  button(QStringLiteral("cmdLog"), QRect(24, 508, 32, 32), "save", 'm', ctl(&PerdidosModel::cmdLog),
         [&p] { perdidos::cmdLog_Click(p); });
  button(QStringLiteral("cmdSalir"), QRect(391, 508, 32, 32), "exit", 'm', ctl(&PerdidosModel::cmdSalir),
         [&p] { perdidos::Salir_Click(p); });
  button(QStringLiteral("Button2"), QRect(390, 17, 20, 20), "minimize", 's', ctl(&PerdidosModel::Button2),
         [m] { if (auto* x = m()) x->window.minimized = true; });
  closeWith(button(QStringLiteral("Salir"), QRect(414, 17, 20, 20), "close", 's', ctl(&PerdidosModel::Salir),
                   [&p] { perdidos::Salir_Click(p); }));
  refresh();
}

PerdidosModel* PerdidosWindow::model() const { return program_.windows.peek<PerdidosModel>(); }

bool PerdidosWindow::refresh() {
  PerdidosModel* m = model();
  if (!m) return false;
  listModel_->sync();
  setTopmost(m->window.topmost);
  applyAll();
  return true;
}

// ---------------------------------------------------------------- the host

struct CleanupWindows::Slot {
  QString name;
  std::function<WindowState*()> state;        // the loaded model's window state, or null
  std::function<CleanupWindow*()> make;
  std::function<void(QWidget&)> place;        // where a new window goes
  // Where the program puts the window, when it places it (twips to pixels).
  std::function<std::optional<QPoint>()> placed = [] { return std::nullopt; };
  // Opened by the user (a button, a link): takes the keyboard when shown.
  bool activates = true;
  const WindowState* madeFor = nullptr;       // the model the window was made for
  CleanupWindow* window = nullptr;
  skin::WindowFollower follower;
};

namespace {

QPoint centredOn(const QRect& area, const QSize& size) { return area.center() - QRect(QPoint(), size).center(); }

// A new window's place: `wanted` or one of `tries` where it lies on the
// screen and covers no control the user clicks on the windows shown (nor any
// part of `keepFree`, shown); else the nearest such place; else `wanted`,
// moved onto the screen.
QPoint clearOf(const QWidget& w, QPoint wanted, const QList<QPoint>& tries, const QWidget* keepFree = nullptr) {
  QList<skin::Obstacle> others = skin::shownWindows(&w);
  if (keepFree && skin::shownProgramWindow(*keepFree)) others << skin::obstacleAt(*keepFree, keepFree->pos(), true);
  const QRect area = skin::screenArea(w);
  return skin::clearPlace(skin::footprintOf(w), wanted, tries, area, others)
      .value_or(area.isEmpty() ? wanted : skin::insideArea(wanted, w.size(), area));
}

}  // namespace

CleanupWindows::CleanupWindows(Program& program, QWidget* mainWindow) : program_(program), main_(mainWindow) {
  auto centred = [](QWidget& w) { w.move(centredOn(skin::screenArea(w), w.size())); };
  Program& p = program_;
  auto add = [this, &p](QString name, auto peek, std::function<CleanupWindow*()> make,
                        std::function<void(QWidget&)> place) -> Slot& {
    auto s = std::make_unique<Slot>();
    s->name = std::move(name);
    s->state = [peek, &p]() -> WindowState* { auto* m = peek(p); return m ? &m->window : nullptr; };
    s->make = std::move(make);
    s->place = std::move(place);
    slots_.push_back(std::move(s));
    return *slots_.back();
  };
  // The list of files to delete beside the main window.
  add(QStringLiteral("ParaBorrar"), [](Program& q) { return q.windows.peek<ParaBorrarModel>(); },
      [&p] { return new ParaBorrarWindow(p); },
      [this, centred](QWidget& w) {
        if (!main_) return centred(w);
        const QRect m = main_->geometry();
        w.move(clearOf(w, m.topRight() + QPoint(8, 0), {{m.left() - 8 - w.width(), m.top()}}));
      });
  // The options beside that list, never over it: its count, its help and
  // its simulate tick stay in view; nor over a button of the main window.
  // They come with that list, which takes the keyboard.
  Slot& options = add(QStringLiteral("BacUp"), [](Program& q) { return q.windows.peek<BacUpModel>(); },
      [&p] { return new BacUpWindow(p); },
      [this, centred](QWidget& w) {
        const CleanupWindow* list = window(QStringLiteral("ParaBorrar"));
        if (!list || !skin::shownProgramWindow(*list)) {
          w.move(clearOf(w, centredOn(skin::screenArea(w), w.size()), {}));
          return;
        }
        const QRect l = list->geometry();
        const int gap = 8;
        w.move(clearOf(w, {l.right() + 1 + gap, l.top()},
                       {{l.left() - gap - w.width(), l.top()},
                        {l.left(), l.bottom() + 1 + gap},
                        {l.left(), l.top() - gap - w.height()}},
                       list));
      });
  options.activates = false;
  add(QStringLiteral("CarpetaBack"), [](Program& q) { return q.windows.peek<CarpetaBackModel>(); },
      [&p] { return new CarpetaBackWindow(p); }, centred);
  add(QStringLiteral("Recuperar"), [](Program& q) { return q.windows.peek<RecuperarModel>(); },
      [&p] { return new RecuperarWindow(p); }, centred);
  Slot& perdidos = add(QStringLiteral("Perdidos"), [](Program& q) { return q.windows.peek<PerdidosModel>(); },
                       [&p] { return new PerdidosWindow(p); }, [](QWidget&) {});
  perdidos.placed = [&p]() -> std::optional<QPoint> {
    const PerdidosModel* m = p.windows.peek<PerdidosModel>();
    if (!m || !m->placed) return std::nullopt;
    return QPoint(twipsToPixels(m->window.leftTwips), twipsToPixels(m->window.topTwips));
  };
  connect(&timer_, &QTimer::timeout, this, &CleanupWindows::sync);
  timer_.start(40);
}

CleanupWindows::~CleanupWindows() {
  for (auto& s : slots_) delete s->window;
}

void CleanupWindows::sync() {
  for (auto& s : slots_) {
    WindowState* model = s->state();
    if (s->window && (model != s->madeFor || !model)) {
      s->window->hide();
      s->window->deleteLater();
      s->window = nullptr;
    }
    if (!model) continue;
    WindowState& state = *model;
    if (!s->window && state.visible) {
      s->window = s->make();
      s->madeFor = model;
      s->follower = skin::WindowFollower{};
      s->place(*s->window);
      // Where the user drags the window, the model follows.
      Slot* slot = s.get();
      connect(s->window, &skin::SkinnedWindow::moved, s->window, [slot] {
        WindowState* m = slot->state();
        if (!m || !slot->window || !slot->window->isVisible()) return;
        const QPoint at = slot->window->pos();
        if (QPoint(twipsToPixels(m->leftTwips), twipsToPixels(m->topTwips)) != at)
          m->moveTo(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
      });
    }
    if (!s->window) continue;
    s->window->refresh();
    skin::WindowRequest r{state.visible, state.minimized, s->placed(), state.raised, s->activates};
    s->follower.follow(*s->window, r);
    state.minimized = r.minimized;
  }
  // A dialog opened from a clean-up window stays in front of it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !raisedModal_) {
    modal->raise();
    raisedModal_ = true;
  } else if (!modal) {
    raisedModal_ = false;
  }
}

CleanupWindow* CleanupWindows::window(const QString& name) const {
  for (auto& s : slots_)
    if (s->name == name) return s->window;
  return nullptr;
}

}  // namespace bw::cleanup
