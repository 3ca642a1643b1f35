/*
 * Builds the About window on its skin: four credit labels, a link label and a close button, all
 * placed at fixed pixel positions. refresh() copies an AcercaModel into those widgets. Mouse
 * events on the link and on the window's background call the program's Acerca procedures. After
 * each such call, changed() reads the model again so the link's caption, tooltip and colour show
 * what the procedure set.
 */
#include "acercawindow.h"

#include "model/acerca.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/olecolor.h"
#include "skin/tones.h"

#include <QLabel>
#include <QMouseEvent>

namespace bw {
namespace {

// The stored text colours drawn in the look's tones.
QColor shownColor(Rgb stored) { return skin::textTone(QRgb(stored | 0xFF000000u)); }

// Builds the style sheet for a text colour: it forces the alpha byte to opaque and passes the
// colour through the look's tone. The background is transparent, so the skin stays visible behind
// the text.
QString colorRule(Rgb stored) {
  return QStringLiteral("color: %1; background: transparent;").arg(shownColor(stored).name());
}

// Gives a bold font of the given size in pixels, not points, so it matches the fixed pixel
// geometry of the labels.
QFont boldFont(int pixels) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixels);
  f.setBold(true);
  return f;
}

}  // namespace

AcercaWindow::AcercaWindow(Program& program, QWidget* parent)
    : SkinnedWindow(QStringLiteral("acerca"), skin::toOle(255, 255, 255),
                    skin::WindowOptions{.topmost = true, .inTaskbar = false}, parent),
      program_(program) {
  setObjectName(QStringLiteral("Acerca"));
  setMouseTracking(true);

  // Credits in the panel, the link under its rule.
  int y = 56;
  // The labels are stacked in the order 3, 4, 0, 2, each 14 px below the previous one, at y = 56,
  // 70, 84 and 98. Only label 3 gets the 11 px font. The labels let the mouse through, so moves
  // over them reach the window as background moves.
  for (const int index : {3, 4, 0, 2}) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Label2(%1)").arg(index));
    l->setFont(boldFont(index == 3 ? 11 : 10));
    l->setGeometry(18, y, 232, 14);
    l->setStyleSheet(colorRule(kAcercaTextColor));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    labels_[index] = l;
    y += 14;
  }
  link_ = new QLabel(this);
  link_->setObjectName(QStringLiteral("LabelLink"));
  link_->setFont(boldFont(11));
  // At y = 119 the link sits below the last label, which ends at 112.
  link_->setGeometry(18, 119, 232, 16);
  link_->setCursor(Qt::PointingHandCursor);
  link_->setMouseTracking(true);
  // Sends the link's events through this window's eventFilter, which handles hover and click.
  link_->installEventFilter(this);

  close_ = new skin::Button(this);
  close_->setObjectName(QStringLiteral("cmdSalir"));
  close_->setGeometry(222, 17, 20, 20);
  // Gives the button the piece of the skin under its own rectangle, so it draws over a matching
  // background.
  close_->setPictureBack(skin().copy(close_->geometry()));
  const skin::ButtonPictures pics = skin::buttonPictures(QStringLiteral("close"), 's');
  close_->setPictures(pics.normal, pics.over, pics.down, pics.disabled);
  connect(close_, &skin::Button::Click, this, [this] { Acerca_cmdSalir_Click(program_); });
  closeWith(close_);
}

void AcercaWindow::refresh(const AcercaModel& m) {
  // Each value is set only when it differs from the model, so a refresh after every mouse move
  // leaves unchanged widgets alone.
  if (windowTitle() != m.caption) setWindowTitle(m.caption);
  for (auto& [index, label] : labels_) {
    // A label with no entry in the model keeps its text and visibility as they were.
    const auto it = m.Label2.find(index);
    if (it == m.Label2.end()) continue;
    if (label->text() != it->second.caption) label->setText(it->second.caption);
    label->setVisible(it->second.visible);
  }
  if (link_->text() != m.LabelLink.caption) link_->setText(m.LabelLink.caption);
  if (link_->toolTip() != m.LabelLink.toolTip) link_->setToolTip(m.LabelLink.toolTip);
  const QString rule = colorRule(m.linkColor);
  if (link_->styleSheet() != rule) link_->setStyleSheet(rule);
  if (close_->toolTip() != m.cmdSalir.toolTip) close_->setToolTip(m.cmdSalir.toolTip);
}

void AcercaWindow::changed() {
  // If there is no About model at the moment, the widgets stay as they are.
  if (const AcercaModel* m = program_.windows.peek<AcercaModel>()) refresh(*m);
}

bool AcercaWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == link_) {
    switch (event->type()) {
      // Entering the link and moving over it both mark the link as hovered. The Enter event then
      // also reaches the base class, but the MouseMove event is consumed.
      case QEvent::Enter:
        Acerca_LabelLink_MouseMove(program_);
        changed();
        break;
      case QEvent::MouseMove:
        Acerca_LabelLink_MouseMove(program_);
        changed();
        return true;  // not the window's background
      case QEvent::Leave:
        Acerca_Form_MouseMove(program_);
        changed();
        break;
      case QEvent::MouseButtonPress:
        return true;  // a press on the link is not a drag of the window
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The link counts as clicked only on a left-button release that lands inside it, so
        // dragging off the link cancels the click. Every release on the link is consumed.
        if (e->button() == Qt::LeftButton && link_->rect().contains(e->position().toPoint()))
          Acerca_LabelLink_Click(program_);
        return true;
      }
      default:
        break;
    }
  }
  return SkinnedWindow::eventFilter(watched, event);
}

void AcercaWindow::mouseMoveEvent(QMouseEvent* event) {
  // A move over the background clears the link's hover state before the base class handles the
  // move.
  Acerca_Form_MouseMove(program_);
  changed();
  SkinnedWindow::mouseMoveEvent(event);
}

}  // namespace bw
