#pragma once
// A shaped window whose widgets show a model. Widgets hold no state: each
// refresh copies the controls of the model into them, and what the user does
// goes to the window's procedures at once. The window knows no model: its
// owner binds each widget to a function that answers the widget's control,
// or null once the model is gone.
#include "skin/shaping.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QTextEdit;

namespace bw::skin {

class Button;

// What a widget shows of its control.
struct ControlView {
  bool visible = true;
  bool enabled = true;
  QString caption;  // a label's or check box's caption, a text box's text
  QString toolTip;
  std::optional<QRgb> backColor;  // the designed colour, 0xRRGGBB
  std::optional<QRect> geometry;  // set when the program moves or sizes the control
};
using ControlSource = std::function<std::optional<ControlView>()>;

// A control's view through `get`, which answers a pointer to a control (any
// type with the members of ControlView) or null.
template <typename Get>
ControlSource viewOf(Get get) {
  return [get = std::move(get)]() -> std::optional<ControlView> {
    const auto* c = get();
    if (!c) return std::nullopt;
    return ControlView{c->visible, c->enabled, c->caption, c->toolTip, c->backColor, c->geometry};
  };
}

// The style a designed colour gives a control: the look's tone of the same
// meaning; the volume bar's green is drawn as a meter.
QString paletteStyle(const std::optional<QRgb>& color);

class ModelWindow : public SkinnedWindow {
  Q_OBJECT
 public:
  ModelWindow(const QString& name, const QString& skinName, quint32 key, const QString& caption,
              WindowOptions options);

  // Copies the model into the widgets. False when the model is gone.
  virtual bool refresh() = 0;
  // A widget by the name of the control it shows (tests, screenshots).
  QWidget* control(const QString& name) const;

 signals:
  void controlClicked(const QString& name);

 protected:
  // `get` answers the widget's control or null (see viewOf).
  template <typename Get>
  QLabel* label(const QString& name, const QRect& r, Get get, bool wrap = false) {
    return addLabel(name, r, viewOf(std::move(get)), wrap);
  }
  template <typename Get>
  QLabel* image(const QString& name, const QRect& r, const char* pictureName, Get get, std::function<void()> click) {
    return addImage(name, r, pictureName, viewOf(std::move(get)), std::move(click));
  }
  template <typename Get>
  Button* button(const QString& name, const QRect& r, const char* icon, char size, Get get,
                 std::function<void()> click) {
    return addButton(name, r, icon, size, viewOf(std::move(get)), std::move(click));
  }
  // `get` answers a check box (a control with `checked`) or null.
  template <typename Get>
  QCheckBox* check(const QString& name, const QRect& r, Get get, std::function<void(bool)> click) {
    std::function<std::optional<bool>()> ticked = [get]() -> std::optional<bool> {
      const auto* c = get();
      if (!c) return std::nullopt;
      return c->checked;
    };
    return addCheck(name, r, viewOf(get), std::move(ticked), std::move(click));
  }
  template <typename Get>
  QTextEdit* textBox(const QString& name, const QRect& r, Get get, std::function<void()> click) {
    return addTextBox(name, r, viewOf(std::move(get)), std::move(click));
  }
  // The widget's place comes from the model when `place` answers one.
  void placeBy(QWidget* widget, std::function<std::optional<QRect>()> place);
  void applyAll();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* addLabel(const QString& name, const QRect& r, ControlSource c, bool wrap);
  QLabel* addImage(const QString& name, const QRect& r, const char* pictureName, ControlSource c,
                   std::function<void()> click);
  Button* addButton(const QString& name, const QRect& r, const char* icon, char size, ControlSource c,
                    std::function<void()> click);
  QCheckBox* addCheck(const QString& name, const QRect& r, ControlSource c,
                      std::function<std::optional<bool>()> ticked, std::function<void(bool)> click);
  QTextEdit* addTextBox(const QString& name, const QRect& r, ControlSource c, std::function<void()> click);

  struct Binding {
    QWidget* widget;
    ControlSource control;
    QRect design;
    std::function<std::optional<QRect>()> place{};
  };
  std::vector<Binding> bindings_;
  std::vector<std::pair<QCheckBox*, std::function<std::optional<bool>()>>> checks_;
  QHash<QObject*, std::function<void()>> clicks_;
};

}  // namespace bw::skin
