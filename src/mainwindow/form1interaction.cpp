#include "form1interaction.h"

#include "analysis/listclicks.h"
#include "mainwindow/form1window.h"
#include "model/acerca.h"
#include "model/docking.h"
#include "model/player.h"
#include "model/twips.h"
#include "skin/pointer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace bw {

Form1Interaction::Form1Interaction(Program& program, Form1Window& window)
    : program_(program),
      window_(window),
      acerca_(program, [](Program& p) { return new AcercaWindow(p); }),
      tools_(program, [](Program& p) { return new ToolsWindow(p); }, false) {
  connect(&window, &Form1Window::controlClicked, this, &Form1Interaction::clicked);
  connect(&window, &skin::SkinnedWindow::backgroundPressed, this, [this](Qt::MouseButton button) {
    Form_MouseDown(program_, skin::buttonCode(button), skin::shiftCode(QApplication::keyboardModifiers()));
    syncWindows();
  });
  connect(&window, &skin::SkinnedWindow::backgroundDoubleClicked, this, [this] {
    Form_DblClick(program_);
    syncWindows();
  });
  connect(&window, &skin::SkinnedWindow::moved, this, &Form1Interaction::mainWindowMoved);
  // Scrolling a result list gives it the keyboard focus; nothing else moves.
  for (const char* name : {"ListVip", "ListUtilizados", "ListBorrar"})
    if (auto* list = qobject_cast<QAbstractItemView*>(window.control(QLatin1String(name))))
      for (QScrollBar* bar : {list->verticalScrollBar(), list->horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, list, [list] { list->setFocus(); });
  // Lists 1, 2 and 4: a press of any button, then a left click on a line
  // with the line already selected in the model.
  const std::tuple<const char*, ListBox Form1Model::*, void (*)(Program&), void (*)(Program&, int, int)> lists[] = {
      {"ListVip", &Form1Model::ListVip, &analysis::ListVip_Click, &analysis::ListVip_MouseDown},
      {"ListUtilizados", &Form1Model::ListUtilizados, &analysis::ListUtilizados_Click,
       &analysis::ListUtilizados_MouseDown},
      {"ListBorrar", &Form1Model::ListBorrar, &analysis::ListBorrar_Click, &analysis::ListBorrar_MouseDown}};
  for (const auto& [name, member, onClick, onPress] : lists) {
    auto* list = qobject_cast<QAbstractItemView*>(window.control(QLatin1String(name)));
    if (!list) continue;
    presses_.insert(list->viewport(), onPress);
    connect(list, &QAbstractItemView::clicked, this, [this, member = member, onClick = onClick](const QModelIndex& index) {
      ListBox& l = program_.form1.*member;
      if (index.row() < 0 || index.row() >= l.count()) return;
      l.listIndex = index.row();
      onClick(program_);
      syncWindows();
    });
  }
  qApp->installEventFilter(this);
  connect(&syncTimer_, &QTimer::timeout, this, &Form1Interaction::syncWindows);
  syncTimer_.start(40);
}

void Form1Interaction::syncWindows() {
  // The main window stands where its model says (a double click moves it).
  const Form1Model& m = program_.form1;
  const QPoint at(twipsToPixels(m.leftTwips), twipsToPixels(m.topTwips));
  if (window_.pos() != at) window_.move(at);
  acerca_.sync();
  tools_.sync();
}

void Form1Interaction::mainWindowMoved() {
  // Moved by the user (a drag ends after its press has returned): the model
  // learns the new place and the satellites dock again.
  // (The window's first placement arrives before it shows: not a move.)
  if (!window_.isVisible()) return;
  Form1Model& m = program_.form1;
  const QPoint at = window_.pos();
  if (QPoint(twipsToPixels(m.leftTwips), twipsToPixels(m.topTwips)) == at) return;
  m.leftTwips = pixelsToTwips(at.x());
  m.topTwips = pixelsToTwips(at.y());
  Form_Moved(program_);
  syncWindows();
}

void Form1Interaction::clicked(const QString& name) {
  if (name == QStringLiteral("About")) About_Click(program_);
  else if (name == QStringLiteral("Label2")) Label2_Click(program_);
  else if (name == QStringLiteral("cmdPlayer")) cmdPlayer_Click(program_);
  else if (name == QStringLiteral("AudioInfo")) AudioInfo_Click(program_);
  else if (name == QStringLiteral("CheckPlayer")) CheckPlayer_Click(program_);
  else return;
  syncWindows();
}

namespace {

// The key codes the program's handlers know.
int keyCode(const QKeyEvent& e) {
  const bool keypad = e.modifiers().testFlag(Qt::KeypadModifier);
  switch (e.key()) {
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_Plus: return keypad ? kKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? kKeySubtract : 189;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_F1: return kKeyF1;
    default: break;
  }
  if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key();
  if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9) return e.key();
  return 0;
}

}  // namespace

bool Form1Interaction::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    const auto it = presses_.constFind(watched);
    if (it != presses_.cend()) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (event->type() == QEvent::MouseButtonPress) {
        (*it)(program_, skin::buttonCode(e->button()), skin::shiftCode(e->modifiers()));
        syncWindows();
      }
      // A right press neither selects a line nor moves the current one.
      if (e->button() != Qt::LeftButton) return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    // Once per key, when it reaches its first receiver inside the main window.
    if (w && w->window() == &window_ && w == (focus ? focus : &window_))
      keyPressed(watched, static_cast<QKeyEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

void Form1Interaction::keyPressed(QObject* receiver, QKeyEvent* event) {
  const int code = keyCode(*event);
  const int shift = skin::shiftCode(event->modifiers());
  const QPointer<QObject> target(receiver);
  Form_KeyDown(program_, code, shift);
  if (!target) return;  // gone during the yield
  // The lists' own handlers follow (list 1 has none). The yield above may
  // have changed the focus; the list is looked up afresh.
  for (const auto& [name, handler] : {std::pair{"ListUtilizados", &ListUtilizados_KeyDown},
                                      std::pair{"ListBorrar", &ListBorrar_KeyDown}}) {
    QWidget* list = window_.control(QLatin1String(name));
    if (list && (receiver == list || list->isAncestorOf(qobject_cast<QWidget*>(receiver))))
      handler(program_, code, shift);
  }
  syncWindows();
}

}  // namespace bw
