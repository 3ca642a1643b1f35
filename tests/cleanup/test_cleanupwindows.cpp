// The clean-up windows on screen (offscreen platform): they follow their
// models, and what the user does in them reaches the models.
#include "analysis/result.h"
#include "analysis/unusedfiles.h"
#include "cleanup/bacup.h"
#include "cleanup/cleanup.h"
#include "cleanup/windows/windows.h"
#include "model/bacupmodel.h"
#include "model/satellites.h"
#include "skin/button.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace bw::cleanup {
namespace {

int argc = 1;
char arg0[] = "test_cleanupwindows";
char* argv[] = {arg0, nullptr};

TEST(CleanupWindowsOnScreen, FollowTheirModelsAndReportTheUser) {
  QApplication app(argc, argv);
  test::DriveSandbox sb;
  test::FakeProgram fp;
  Program& program = fp.program;
  analysis::AnalysisResult r;
  r.projects = {QStringLiteral("1 --> C:\\P\\Tema.vip")};
  r.used = {QStringLiteral("1 --> C:\\P\\Tema.vip"), QStringLiteral("C:\\P\\voz.wav")};
  r.candidates = {QStringLiteral("C:\\P\\a.wav"), QStringLiteral("C:\\P\\b.wav"), QStringLiteral("C:\\P\\c.wav")};
  analysis::LlenarListBorrar(program, r);
  CleanupWindows host(program);

  CommandBorrado_Click(program);
  host.sync();
  CleanupWindow* bacup = host.window(QStringLiteral("BacUp"));
  CleanupWindow* paraBorrar = host.window(QStringLiteral("ParaBorrar"));
  ASSERT_TRUE(bacup && paraBorrar);
  EXPECT_TRUE(bacup->isVisible());
  EXPECT_TRUE(paraBorrar->isVisible());
  EXPECT_EQ(paraBorrar->windowTitle(), QStringLiteral("Archivos que se borraran"));

  auto* list = qobject_cast<QListView*>(paraBorrar->control(QStringLiteral("ListBorrar")));
  ASSERT_TRUE(list);
  const auto tick = [list](int row) { return list->model()->index(row, 0).data(Qt::CheckStateRole); };
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(tick(1), Qt::Checked);
  // the user unticks line 2
  list->model()->setData(list->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
  ParaBorrarModel& pb = program.windows.get<ParaBorrarModel>();
  EXPECT_FALSE(pb.ListStatus.ticked(1));
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(pb.ListBorrar.listIndex, 0);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(pb.ListBorrar.items(), (QStringList{QStringLiteral("C:\\P\\b.wav"), QStringLiteral("C:\\P\\c.wav")}));
  EXPECT_FALSE(pb.ListStatus.ticked(0));
  host.sync();
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(tick(0), Qt::Unchecked);
  EXPECT_EQ(list->currentIndex().row(), pb.ListBorrar.listIndex);  // the selection follows the model's
  const bool second = pb.ListStatus.ticked(1);
  pb.ListStatus.setTicked(1, !second);  // a tick the program changes
  host.sync();
  EXPECT_EQ(tick(1), second ? Qt::Unchecked : Qt::Checked);

  auto* borrar = qobject_cast<QCheckBox*>(bacup->control(QStringLiteral("CheckBorrar")));
  ASSERT_TRUE(borrar);
  EXPECT_EQ(borrar->text(), QStringLiteral("Borrar lista 4 \"Archivos no utilizados\""));
  QTest::mouseClick(borrar, Qt::LeftButton, {}, QPoint(6, borrar->height() / 2));
  EXPECT_TRUE(program.windows.get<BacUpModel>().CheckBorrar.checked);

  // Closing the options closes both windows; the lines stay for the next opening.
  auto* salir = bacup->control(QStringLiteral("Salir"));
  ASSERT_TRUE(salir);
  QTest::mouseClick(salir, Qt::LeftButton, {}, salir->rect().center());
  host.sync();
  EXPECT_EQ(host.window(QStringLiteral("BacUp")), nullptr);
  EXPECT_FALSE(paraBorrar->isVisible());
  CommandBorrado_Click(program);
  host.sync();
  ASSERT_TRUE(host.window(QStringLiteral("ParaBorrar")));
  EXPECT_EQ(qobject_cast<QListView*>(host.window(QStringLiteral("ParaBorrar"))->control(QStringLiteral("ListBorrar")))
                ->model()
                ->rowCount(),
            2);
  EXPECT_FALSE(qobject_cast<QCheckBox*>(host.window(QStringLiteral("BacUp"))->control(QStringLiteral("CheckBorrar")))
                   ->isChecked());  // a new load starts with every option unticked

  RecuperaBorrados_Click(program);
  host.sync();
  ASSERT_TRUE(host.window(QStringLiteral("Recuperar")));
  EXPECT_TRUE(host.window(QStringLiteral("Recuperar"))->isVisible());
}

}  // namespace
}  // namespace bw::cleanup
