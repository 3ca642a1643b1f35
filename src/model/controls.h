#pragma once
// The visible state of controls, kept as data. Windows show it; the program's
// logic reads and writes it, as the controls of a classic form are.
#include <QRect>
#include <QStringList>
#include <optional>

namespace bw {

using Rgb = quint32;  // 0xRRGGBB
constexpr Rgb rgb(int r, int g, int b) { return Rgb((r << 16) | (g << 8) | b); }

struct Control {
  bool visible = true;
  bool enabled = true;
  QString caption;   // caption of labels, buttons and check boxes; text of text boxes
  QString toolTip;
  std::optional<Rgb> backColor;
  std::optional<QRect> geometry;  // set when the program moves or sizes the control
};

struct CheckBox : Control {
  bool checked = false;
};

// A list box. Every change bumps `revision`, so a view redraws only what changed.
class ListBox : public Control {
 public:
  const QStringList& items() const { return items_; }
  qsizetype count() const { return items_.size(); }
  const QString& item(qsizetype i) const { return items_[i]; }
  virtual ~ListBox() = default;
  ListBox() = default;
  ListBox(const ListBox&) = default;
  ListBox& operator=(const ListBox&) = default;

  // The mutators are virtual so that a list keeping more per item (ticks)
  // keeps it with its text whichever interface is used.
  virtual void addItem(const QString& text) { items_.append(text); ++revision_; }
  virtual void insertItem(qsizetype at, const QString& text) { items_.insert(at, text); rewritten(); }
  virtual void removeItem(qsizetype i) { items_.removeAt(i); if (listIndex >= count()) listIndex = -1; rewritten(); }
  virtual void setItem(qsizetype i, const QString& text) { items_[i] = text; rewritten(); }
  virtual void setItems(QStringList items) { items_ = std::move(items); listIndex = -1; rewritten(); }
  virtual void clear() { items_.clear(); listIndex = -1; rewritten(); }
  // Bumped by every change.
  quint64 revision() const { return revision_; }
  // Bumped by every change other than adding at the end: while it stays the
  // same, a view only has to add the new items.
  quint64 rewriteRevision() const { return rewriteRevision_; }

  int listIndex = -1;      // selected item, -1 = none
  int hScrollExtent = 0;   // horizontal extent in pixels
  int topIndex = 0;

 protected:
  // A change other than an append (a tick, say): views redraw the list.
  void bump() { rewritten(); }

 private:
  void rewritten() {
    ++revision_;
    ++rewriteRevision_;
  }
  QStringList items_;
  quint64 revision_ = 0;
  quint64 rewriteRevision_ = 0;
};

struct Timer {
  bool enabled = false;
  int intervalMs = 0;
  qint64 startedMs = 0;  // clock reading when the timer was last started
};

struct ProgressBar {
  bool visible = false;
  qint64 min = 0;
  qint64 max = 100;
  qint64 value = 0;
  std::optional<QPoint> position;
  std::optional<Rgb> barColor;  // the bar's colour as designed
};

struct Image : Control {};

}  // namespace bw
