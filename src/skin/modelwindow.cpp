/*
 * Builds model-bound widgets on a skinned window and copies the model into them on demand. Each
 * add method creates a widget at its designed rect and records a Binding (widget, control source,
 * designed rect), so `placeBy` works only after the widget was added. `applyAll` walks the
 * bindings in order, writes each property only when it differs, and then sets check boxes' ticks
 * from `checks_`. Clicks on buttons and check boxes arrive through Qt signals; clicks on labels
 * and text boxes arrive through `eventFilter`, keyed by the watched object in `clicks_`. Each
 * click emits `controlClicked` before the owner's callback runs.
 */
#include "modelwindow.h"

#include "art.h"
#include "button.h"
#include "pathbreaks.h"
#include "tones.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>

namespace bw::skin {
namespace {

// The look of the plain widgets over the skins.
const char* const kStyle = R"(
QWidget { font-family: "Liberation Sans"; font-size: 11px; color: #e4e6ea; }
QListView {
  background: #111316; color: #e4e6ea; border: none; outline: none;
  selection-background-color: #7a5418; selection-color: #ffffff; }
QListView::indicator { width: 11px; height: 11px; border: 1px solid #4a505a; border-radius: 2px; background: #111316; }
QListView::indicator:checked { background: #f0a030; border-color: #f0a030; }
QTextEdit { background: #2b2f36; color: #e4e6ea; border: 1px solid #f0a030; border-radius: 4px; }
QLineEdit { background: #111316; color: #e4e6ea; border: 1px solid #3a3f48; border-radius: 3px; padding: 1px 4px;
  selection-background-color: #7a5418; }
QLineEdit:focus { border-color: #f0a030; }
QProgressBar { background: #0d0f11; border: none; border-radius: 2px; color: transparent; }
QProgressBar::chunk { background: #f0a030; border-radius: 2px; }
QLabel[bwTitle="true"] { color: #3cc8c8; font-weight: bold; }
QLabel[bwDim="true"] { color: #9aa0aa; font-size: 10px; }
)";

}  // namespace

// No colour gives an empty string, which `applyAll` writes as the style sheet and so clears an
// earlier one.
QString paletteStyle(const std::optional<QRgb>& color) {
  if (!color) return {};
  // The colours the program sets, drawn through the look's palette table as
  // tones with the same meaning; the volume bar is a meter.
  const QRgb design = 0xFF000000u | *color;
  if ((*color & 0xFFFFFFu) == 0x80FF80u)
    return QStringLiteral("background-color: %1;").arg(barTone(design).background.name());
  return fieldStyle(fieldTone(design));
}

ModelWindow::ModelWindow(const QString& name, const QString& skinName, quint32 key, const QString& caption,
                         WindowOptions options)
    : SkinnedWindow(skinName, key, options) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowIcon(QIcon(picture(QStringLiteral("app-icon"))));
  setStyleSheet(QLatin1String(kStyle) + plainWidgetRules());
}

// `findChild` searches all descendants and answers nullptr when no widget has that name.
QWidget* ModelWindow::control(const QString& name) const { return findChild<QWidget*>(name); }

QLabel* ModelWindow::addLabel(const QString& name, const QRect& r, ControlSource c, bool wrap) {
  auto* l = new QLabel(this);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setWordWrap(wrap);
  // `r` is kept as the designed place that `applyAll` falls back to when neither the control nor a
  // `placeBy` function gives one.
  bindings_.push_back({l, std::move(c), r});
  return l;
}

QLabel* ModelWindow::addImage(const QString& name, const QRect& r, const char* pictureName, ControlSource c,
                              std::function<void()> click) {
  QLabel* l = addLabel(name, r, std::move(c), false);
  // The picture is scaled to fit inside `r` with its proportions kept, and it is centred in the
  // label.
  l->setPixmap(skin::picture(QLatin1String(pictureName)).scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  l->setAlignment(Qt::AlignCenter);
  if (click) {
    l->setCursor(Qt::PointingHandCursor);
    // The label itself is filtered, and its callback is stored under the label.
    l->installEventFilter(this);
    clicks_.insert(l, std::move(click));
  }
  return l;
}

Button* ModelWindow::addButton(const QString& name, const QRect& r, const char* icon, char size, ControlSource c,
                               std::function<void()> click) {
  auto* b = new Button(this);
  b->setObjectName(name);
  b->setGeometry(r);
  b->setPictureBack(skin().copy(r));
  const ButtonPictures pics = buttonPictures(QLatin1String(icon), size);
  b->setPictures(pics.normal, pics.over, pics.down, pics.disabled);
  // `name` is captured by value, and the signal goes out before the owner's callback.
  connect(b, &Button::Click, this, [this, name, click = std::move(click)] {
    emit controlClicked(name);
    if (click) click();
  });
  bindings_.push_back({b, std::move(c), r});
  return b;
}

QCheckBox* ModelWindow::addCheck(const QString& name, const QRect& r, ControlSource c,
                                 std::function<std::optional<bool>()> ticked, std::function<void(bool)> click) {
  auto* w = new QCheckBox(this);
  w->setObjectName(name);
  w->setGeometry(r);
  bindings_.push_back({w, std::move(c), r});
  // The tick is read through a separate function from the control's `checked`, so `applyAll` can
  // set it after the other properties.
  checks_.emplace_back(w, std::move(ticked));
  // `clicked` fires for user clicks only, not for `setChecked`, so `applyAll` setting the tick
  // does not loop back into `click`.
  connect(w, &QCheckBox::clicked, this, [this, name, click = std::move(click)](bool on) {
    emit controlClicked(name);
    if (click) click(on);
  });
  return w;
}

QTextEdit* ModelWindow::addTextBox(const QString& name, const QRect& r, ControlSource c,
                                   std::function<void()> click) {
  auto* t = new QTextEdit(this);
  t->setObjectName(name);
  t->setGeometry(r);
  t->setReadOnly(true);
  t->setAcceptRichText(false);
  t->setLineWrapMode(QTextEdit::WidgetWidth);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bindings_.push_back({t, std::move(c), r});
  if (click) {
    // Mouse events of a text edit arrive at its viewport, so the filter and the callback go there;
    // `eventFilter` then takes the name from the viewport's parent.
    t->viewport()->installEventFilter(this);
    clicks_.insert(t->viewport(), std::move(click));
  }
  return t;
}

void ModelWindow::placeBy(QWidget* widget, std::function<std::optional<QRect>()> place) {
  // Every binding of `widget` gets the function; a widget that was never added gets nothing.
  for (Binding& b : bindings_)
    if (b.widget == widget) b.place = place;
}

void ModelWindow::applyAll() {
  for (const Binding& b : bindings_) {
    const std::optional<ControlView> c = b.control();
    // A null control (the model is gone) leaves the widget exactly as it was.
    if (!c) continue;
    QWidget* w = b.widget;
    if (w->isVisibleTo(this) != c->visible) w->setVisible(c->visible);
    if (w->isEnabled() != c->enabled) w->setEnabled(c->enabled);
    if (w->toolTip() != c->toolTip) w->setToolTip(c->toolTip);
    QRect g = b.design;
    // Precedence of places: the designed rect, then the control's own geometry, then `place` when
    // it answers one.
    if (c->geometry) g = *c->geometry;
    if (b.place)
      if (const auto placed = b.place()) g = *placed;
    if (w->geometry() != g) w->setGeometry(g);
    const QString style = paletteStyle(c->backColor);
    // The `bwStyle` property remembers the last sheet written, so `setStyleSheet` runs only on a
    // change.
    if (w->property("bwStyle").toString() != style) {
      w->setProperty("bwStyle", style);
      w->setStyleSheet(style);
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      // A wrapped label breaks a long path after a backslash.
      const QString shown = l->wordWrap() ? withPathBreaks(c->caption) : c->caption;
      // A label showing a picture keeps it; only text labels take the caption.
      if (l->pixmap().isNull() && l->text() != shown) l->setText(shown);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      QString text = c->caption;
      // One trailing CRLF is dropped and the rest become newlines, e.g. "a\r\nb\r\n" gives "a\nb".
      if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // After new text is set, every block is centred again, so the text is rewritten only when it
      // really differs.
      if (t->toPlainText() != text) {
        t->setPlainText(text);
        QTextCursor cursor(t->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat f;
        f.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(f);
      }
    } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
      if (cb->text() != c->caption) cb->setText(c->caption);
    }
  }
  // A control that answers no tick leaves the box as it stands.
  for (auto& [w, ticked] : checks_)
    if (const std::optional<bool> on = ticked(); on && w->isChecked() != *on) w->setChecked(*on);
}

bool ModelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && clicks_.contains(watched)) {
    event->accept();
    return true;  // a press on a clickable label is not a window drag
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // Only a left-button release that ends inside the watched widget counts as a click; a release
    // dragged outside does nothing.
    const auto it = clicks_.constFind(watched);
    auto* e = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (it != clicks_.cend() && e->button() == Qt::LeftButton && w && w->rect().contains(e->position().toPoint())) {
      const auto click = *it;
      QString name = w->objectName();
      if (name.isEmpty() && w->parentWidget()) name = w->parentWidget()->objectName();
      emit controlClicked(name);
      click();
      return true;
    }
  }
  // Events that are not clicks on a registered widget go to the skinned window's own handling.
  return SkinnedWindow::eventFilter(watched, event);
}

}  // namespace bw::skin
