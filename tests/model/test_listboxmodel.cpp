// A list box as the views see it: whatever changed in the list, its lines,
// its ticks and its selection come out the same after a sync, and what the
// user does through a view reaches the list at once.
#include "model/listboxmodel.h"
#include "model/satellites.h"

#include <QItemSelectionModel>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace bw {
namespace {

// What a view shows: it reads rows only when the model announces them.
struct Shown {
  // The signals are connected before the first readAll, so no announcement after construction is
  // missed.
  explicit Shown(const ListBoxModel& m) : model(m) {
    QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { readAll(); });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
      // rowsInserted arrives after the model already holds the new rows. Placeholders are inserted
      // first and then each new row is read.
      lines.insert(lines.begin() + first, last - first + 1, QString());
      ticks.insert(ticks.begin() + first, last - first + 1, false);
      for (int row = first; row <= last; ++row) read(row);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
      lines.erase(lines.begin() + first, lines.begin() + last + 1);
      ticks.erase(ticks.begin() + first, ticks.begin() + last + 1);
    });
    // The changed range is reread in full, text and tick alike, whichever roles were named.
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
      for (int row = from.row(); row <= to.row(); ++row) read(row);
    });
    readAll();
  }
  void readAll() {
    lines.clear();
    ticks.clear();
    lines.resize(std::size_t(model.rowCount()));
    ticks.resize(std::size_t(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row) read(row);
  }
  void read(int row) {
    lines[std::size_t(row)] = model.index(row).data().toString();
    // A row counts as ticked only when its CheckStateRole reads as Qt::Checked. A row with no
    // check state gives an invalid value, whose toInt is 0, so it reads as unticked.
    ticks[std::size_t(row)] = model.index(row).data(Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  const ListBoxModel& model;
  std::vector<QString> lines;
  std::vector<bool> ticks;
};

// A window's lines with their ticks kept in a second list, as the deletion
// list keeps them; the window's lists may go and come back.
struct Window {
  // Both lists belong to the Window. Destroying it makes the model's getters below return nullptr.
  CheckListBox lines;
  CheckListBox ticks;
};

TEST(ListBoxModel, ShowsLinesTicksAndSelectionThroughEveryChange) {
  auto window = std::make_unique<Window>();
  QList<std::pair<int, bool>> tickedByUser;
  // The model reaches its lists only through these getters, so it has to cope when they return
  // nullptr after the window goes.
  ListBoxModel model([&window]() -> ListBox* { return window ? &window->lines : nullptr; });
  // The callback is the only way a user's tick reaches the lists. It records each call and writes
  // the tick into window->ticks itself.
  model.showTicks([&window]() -> CheckListBox* { return window ? &window->ticks : nullptr; },
                  [&](int row, bool on) {
                    tickedByUser << std::pair{row, on};
                    window->ticks.setTicked(row, on);
                  });
  QItemSelectionModel selection(&model);
  // The selection model is tied to listIndex in both directions. A program change shows as the
  // current index after a sync, and a user's selection sets listIndex.
  model.followSelection(&selection);
  Shown shown(model);
  const auto add = [&](const QString& line, bool ticked) {
    window->lines.addItem(line);
    window->ticks.addItem(line, ticked);
  };
  const auto remove = [&](int row) {
    window->lines.removeItem(row);
    window->ticks.removeItem(row);
  };

  const std::pair<const char*, std::function<void()>> steps[] = {
      {"empty", [] {}},
      {"appended", [&] { add(QStringLiteral("C:\\a.wav"), true); add(QStringLiteral("C:\\b.wav"), false); }},
      {"the program selects", [&] { window->lines.listIndex = 1; }},
      {"more appended", [&] { add(QStringLiteral("C:\\c.wav"), true); }},
      {"the user selects", [&] { selection.setCurrentIndex(model.index(2), QItemSelectionModel::ClearAndSelect); }},
      {"the user ticks", [&] { model.setData(model.index(1), Qt::Checked, Qt::CheckStateRole); }},
      {"the program unticks", [&] { window->ticks.setTicked(0, false); }},
      {"a line removed", [&] { remove(0); window->lines.listIndex = 0; }},
      {"a line renamed", [&] { window->lines.setItem(1, QStringLiteral("C:\\z.wav")); }},
      {"the lists go", [&] { window.reset(); }},
      {"other lists come", [&] { window = std::make_unique<Window>(); add(QStringLiteral("D:\\x.wav"), true); }},
      {"emptied", [&] { window->lines.clear(); window->ticks.clear(); }},
  };
  // Each step is followed by one sync. Then the view's lines must equal the list's items, its
  // ticks must equal the tick list, and the current row must equal listIndex, with -1 for no
  // selection.
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    change();
    model.sync();
    // Once the lists are gone the model must show no rows and no current index.
    if (!window) {
      EXPECT_EQ(model.rowCount(), 0);
      EXPECT_FALSE(selection.currentIndex().isValid());
      continue;
    }
    EXPECT_EQ(QStringList(shown.lines.begin(), shown.lines.end()), window->lines.items());
    std::vector<bool> ticks;
    for (int i = 0; i < window->ticks.count(); ++i) ticks.push_back(window->ticks.ticked(i));
    EXPECT_EQ(shown.ticks, ticks);
    EXPECT_EQ(selection.currentIndex().isValid() ? selection.currentIndex().row() : -1, window->lines.listIndex);
  }
  // Only the user's tick at row 1 went through the callback. The program's untick and every other
  // change did not.
  EXPECT_EQ(tickedByUser, (QList<std::pair<int, bool>>{{1, true}}));
}

TEST(ListBoxModel, ATickListShowsItsOwnTicksAndTheHeaderCarriesExtentAndTooltip) {
  CheckListBox list;
  list.addItem(QStringLiteral("C:\\a.wav"), true);
  list.addItem(QStringLiteral("C:\\b.wav"), false);
  // Built on a CheckListBox directly, the model reads ticks from the list itself, with no separate
  // tick list and no callback.
  ListBoxModel model(list);
  Shown shown(model);
  EXPECT_EQ(shown.ticks, (std::vector<bool>{true, false}));
  model.setData(model.index(1), Qt::Checked, Qt::CheckStateRole);
  // setData writes the tick into the list and announces the row, so the view is current without a
  // sync.
  EXPECT_TRUE(list.ticked(1));
  EXPECT_EQ(shown.ticks, (std::vector<bool>{true, true}));
  list.removeItem(0);  // the tick goes with its line
  list.setTicked(0, false);
  // Changes made on the list behind the model's back become visible only after sync.
  model.sync();
  EXPECT_EQ(shown.ticks, std::vector<bool>{false});

  ListBox plain;
  ListBoxModel plainModel(plain);
  plain.addItem(QStringLiteral("x"));
  plain.hScrollExtent = 640;
  plain.toolTip = QStringLiteral("Clic para escuchar");
  plainModel.sync();
  // A plain ListBox gives rows that are not user-checkable and have no check state at all.
  EXPECT_FALSE(plainModel.flags(plainModel.index(0)).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_FALSE(plainModel.index(0).data(Qt::CheckStateRole).isValid());
  // The header carries the list's horizontal extent as its size hint width and the list's tooltip,
  // both read at sync.
  EXPECT_EQ(plainModel.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 640);
  EXPECT_EQ(plainModel.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), plain.toolTip);
}

}  // namespace
}  // namespace bw
