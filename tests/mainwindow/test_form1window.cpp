// The main window shows what its model holds, however the lists changed.
#include "mainwindow/form1window.h"
#include "support/fakeprogram.h"

#include <QApplication>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>

namespace bw {
namespace {

int argc = 1;
char arg0[] = "test_form1window";
char* argv[] = {arg0, nullptr};

QStringList shownItems(QListWidget* w) {
  QStringList out;
  for (int i = 0; i < w->count(); ++i) out << w->item(i)->text();
  return out;
}

TEST(Form1Window, ListsFollowTheModelThroughEveryKindOfChange) {
  QApplication app(argc, argv);
  test::FakeProgram f;
  Form1Window window(f.program);
  ListBox& list = f.program.form1.ListUtilizados;
  auto* widget = qobject_cast<QListWidget*>(window.control(QStringLiteral("ListUtilizados")));
  ASSERT_NE(widget, nullptr);

  const std::pair<const char*, std::function<void()>> steps[] = {
      {"add", [&] { list.addItem(QStringLiteral("1 --> C:\\P\\a.vip")); list.addItem(QStringLiteral("C:\\P\\a.wav")); }},
      {"add more", [&] { list.addItem(QStringLiteral("C:\\P\\b.wav")); }},
      {"replace a line", [&] { list.setItem(1, QStringLiteral("C:\\P\\z.wav")); }},
      {"replace and add", [&] { list.setItem(0, QStringLiteral("x")); list.addItem(QStringLiteral("y")); }},
      {"remove", [&] { list.removeItem(0); }},
      {"fewer lines", [&] { list.setItems({QStringLiteral("solo")}); }},
      {"clear and add", [&] { list.clear(); list.addItem(QStringLiteral("nuevo")); list.addItem(QStringLiteral("otro")); }},
      {"insert", [&] { list.insertItem(0, QStringLiteral("primero")); }},
  };
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    change();
    window.refresh();
    EXPECT_EQ(shownItems(widget), list.items());
  }
}

}  // namespace
}  // namespace bw
