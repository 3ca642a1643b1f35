/*
 * Builds the icon-registration window on fixed pixel geometry and keeps it in step with its
 * ToolsModel. refresh compares each widget's shown title, text, style, visibility and tooltip with
 * the model and sets only what differs. The accept button runs Tools_Aceptar_Click and then
 * refreshes from the model if it is still loaded. The exit button and the title bar's close box
 * both go to Tools_Salida_Click, which unloads the model. moveEvent re-emits moved so the owner
 * can record where the user put the window.
 */
#include "toolswindow.h"

#include "model/acerca.h"
#include "skin/art.h"
#include "skin/button.h"
#include "skin/pathbreaks.h"
#include "skin/tones.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

namespace bw {
namespace {

// An ordinary window in the program's dark dialog look.
const char* const kStyle = R"(
QWidget#Tools { background: #1f2227; }
QWidget { font-family: "Liberation Sans"; font-size: 12px; color: #e4e6ea; }
QLabel { background: transparent; }
QGroupBox { background: #2b2f36; border: 1px solid #3a3f48; border-radius: 6px; margin-top: 18px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top center; padding: 0 4px; color: #9aa0aa; }
QToolTip { color: #e4e6ea; background: #2b2f36; border: 1px solid #f0a030; padding: 3px; }
)";

// The stored result colours (light green, light pink) drawn in the look's tones.
QString resultRule(const std::optional<Rgb>& stored) {
  // Alpha is forced opaque so the stored colour becomes a full QRgb; with no stored colour the
  // done colour is used.
  return skin::fieldStyle(skin::fieldTone(QRgb(stored.value_or(kToolsDoneColor) | 0xFF000000u))) +
         QStringLiteral(" padding: 4px;");
}

QPixmap iconPicture(const QString& file) {
  QImage image;
  // A missing or undecodable icon leaves the image null, and the picture then comes out as an
  // empty pixmap instead of failing.
  image.loadFromData(shippedToolsFile(file), "ICO");
  // The icon is fitted inside 48 by 48 pixels with its proportions kept.
  return QPixmap::fromImage(image.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

ToolsWindow::ToolsWindow(Program& program, QWidget* parent) : QWidget(parent, Qt::Window), program_(program) {
  setObjectName(QStringLiteral("Tools"));
  setAttribute(Qt::WA_StyledBackground);
  skin::applyDialogLook(*this);
  setStyleSheet(styleSheet() + QLatin1String(kStyle));
  setWindowIcon(QIcon(skin::picture(QStringLiteral("app-icon-32"))));
  setFixedSize(420, 290);

  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(16, 12, 388, 20);
  label1_->setAlignment(Qt::AlignCenter);

  // The icons in the order of the frames: projects, wave projects, sessions.
  const char16_t* icons[] = {u"vip.ico", u"onda.ico", u"sesion.ico"};
  for (int i = 0; i < 3; ++i) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
    // Frames are 124 wide at a 132 step, so they stand at x 16, 148 and 280 with 8-pixel gaps; the
    // last ends at 404, as the labels do (16 + 388).
    frame->setGeometry(16 + i * 132, 38, 124, 96);
    auto* picture = new QLabel(frame);
    // (124 - 48) / 2 = 38 centres the 48-pixel picture across its frame.
    picture->setGeometry((124 - 48) / 2, 32, 48, 48);
    picture->setPixmap(iconPicture(QString::fromUtf16(icons[i])));
    frames_[i] = frame;
  }

  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setGeometry(16, 146, 388, 88);
  label2_->setAlignment(Qt::AlignCenter);
  label2_->setWordWrap(true);

  const auto button = [this](const char* name, const char* icon, int x) {
    auto* b = new skin::Button(this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, 244, 32, 32);
    const skin::ButtonPictures pics = skin::buttonPictures(QLatin1String(icon), 'm');
    b->setPictures(pics.normal, pics.over, pics.down, pics.disabled);
    return b;
  };
  // Aceptar at 330 and Salida at 372 are 42 apart; Salida ends at 404, the right edge of the
  // labels.
  aceptar_ = button("Aceptar", "accept", 330);
  salida_ = button("Salida", "exit", 372);
  connect(aceptar_, &skin::Button::Click, this, [this] {
    Tools_Aceptar_Click(program_);
    // The handler rewrites the result label and hides this button, so the model is looked up
    // afresh and shown at once.
    if (const ToolsModel* m = program_.windows.peek<ToolsModel>()) refresh(*m);
  });
  connect(salida_, &skin::Button::Click, this, [this] { Tools_Salida_Click(program_); });
}

void ToolsWindow::refresh(const ToolsModel& m) {
  // Every setter runs only when the shown value differs, so a refresh that finds nothing changed
  // touches no widget.
  if (windowTitle() != m.caption) setWindowTitle(m.caption);
  if (label1_->text() != m.Label1.caption) label1_->setText(m.Label1.caption);
  for (int i = 0; i < 3; ++i)
    if (frames_[i]->title() != m.Frame1[i].caption) frames_[i]->setTitle(m.Frame1[i].caption);
  // The files that failed are named with their paths: a long one wraps after
  // a backslash.
  if (const QString shown = skin::withPathBreaks(m.Label2.caption); label2_->text() != shown) label2_->setText(shown);
  const QString rule = resultRule(m.Label2.backColor);
  if (label2_->styleSheet() != rule) label2_->setStyleSheet(rule);
  // isVisibleTo(this) reads the widget's own flag, not whether the window is on screen, so a
  // hidden window still takes the model's choice.
  if (label2_->isVisibleTo(this) != m.Label2.visible) label2_->setVisible(m.Label2.visible);
  if (aceptar_->isVisibleTo(this) != m.Aceptar.visible) aceptar_->setVisible(m.Aceptar.visible);
  if (aceptar_->toolTip() != m.Aceptar.toolTip) aceptar_->setToolTip(m.Aceptar.toolTip);
  if (salida_->toolTip() != m.Salida.toolTip) salida_->setToolTip(m.Salida.toolTip);
}

void ToolsWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Emitted after the base handling, so the receiver reads the new position.
  emit moved();
}

void ToolsWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close box unloads the window, as its exit button does.
  event->ignore();
  Tools_Salida_Click(program_);
}

}  // namespace bw
