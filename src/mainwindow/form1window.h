#pragma once
// The main window: drawn from its skin, it shows the model of the main window
// and turns user actions into calls on the program. It holds no state of its
// own: what the user changes in a widget (a tick, a selection) goes to the
// model at once, and refresh() shows the model.
#include "model/program.h"
#include "skin/shaping.h"

#include <QHash>
#include <QTimer>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace bw {
class ListBoxModel;
namespace skin { class Button; class ListView; }

class Form1Window : public skin::SkinnedWindow {
  Q_OBJECT
 public:
  explicit Form1Window(Program& program, QWidget* parent = nullptr);
  ~Form1Window() override;

  // Copies the model into the widgets (also run every few milliseconds).
  void refresh();

  // Widgets by the name of the control they show, for tests and layout checks.
  // Lists are skin::ListView (a QListView over the model's lines), buttons
  // skin::Button, check boxes QCheckBox, labels and text boxes QLabel.
  QWidget* control(const QString& name) const { return widgets_.value(name); }
  // The names of the controls whose clicks the window reports; for tests,
  // which click each one.
  QStringList clickableControls() const;

 signals:
  void exitRequested();
  // A button, check box, link label, image, header label, text box or the
  // full-path popup was clicked (by its control name, e.g. "AbrirFichero",
  // "LabelCount(1)", "CheckToolTips"). A check box's model already holds its
  // new tick.
  void controlClicked(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Binding {
    QWidget* widget;
    std::function<const Control&()> control;
  };
  struct ListBinding {
    skin::ListView* view;
    ListBox* list;
    ListBoxModel* model;
  };

  // The window's controls, made in the order they are drawn.
  void setUpSurface();
  void addPictures();
  void addLists();
  void addListHeaders();
  void addOptions();
  void addLinks();
  void addCommandButtons();
  void addProgressAndPlayer();
  void addBoxesOverLists();

  template <typename W>
  W* add(const QString& name, const QRect& geometry, std::function<const Control&()> control);
  skin::ListView* addList(const QString& name, const QRect& geometry, ListBox& model);
  QCheckBox* addCheck(const QString& name, const QRect& geometry, CheckBox& model);
  skin::Button* addButton(const QString& name, const QRect& geometry, const Control& model, const char* icon,
                          char size);
  QWidget* addClickable(QWidget* widget);
  void showAlertBox();
  void showVolumeAndProgress();
  void exit();

  Program& program_;
  QWidget* surface_;  // holds the controls and the skin's style sheet, which thus reaches no dialog
  std::vector<Binding> bindings_;
  std::vector<ListBinding> lists_;
  std::vector<std::pair<QCheckBox*, CheckBox*>> checks_;
  QHash<QString, QWidget*> widgets_;
  QHash<QObject*, QString> clickables_;  // widget (or its viewport) -> control name
  QStringList clickableNames_;
  QProgressBar* progress_ = nullptr;
  QLabel* alert_ = nullptr;
  QString alertShown_;  // caption and width the alert box's lines were made for
  int alertWidth_ = -1;
  bool syncing_ = false;  // the window is showing the model: no echo to it
  QTimer refreshTimer_;
};

}  // namespace bw
