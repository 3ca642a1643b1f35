// The settings file: one " 0 "/" 1 " line per drive box, read by position,
// defaults for whatever is missing or damaged, written whole.
#include "model/settings.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace bw {
namespace {

const QString kPath = QStringLiteral("C:\\Archivos de programa\\Brindlewick\\seting.ini");

std::vector<DriveBox> boxes(std::initializer_list<bool> ticks) {
  std::vector<DriveBox> out;
  for (bool t : ticks) {
    DriveBox b;
    b.checked = t;
    out.push_back(b);
  }
  return out;
}

std::vector<bool> ticks(const std::vector<DriveBox>& b) {
  std::vector<bool> out;
  for (const DriveBox& x : b) out.push_back(x.checked);
  return out;
}

TEST(Settings, RoundTripByPositionWithItsExactBytes) {
  test::DriveSandbox sb;
  // The folder does not exist yet: the exit creates it.
  ASSERT_TRUE(escribirSettings(boxes({true, false, true})));
  EXPECT_EQ(sb.readFile(kPath), QByteArray(" 1 \r\n 0 \r\n 1 \r\n"));
  auto read = boxes({false, true, false});
  EXPECT_EQ(leerSettings(read), SettingsRead::Read);
  EXPECT_EQ(ticks(read), (std::vector<bool>{true, false, true}));

  ASSERT_TRUE(escribirSettings(boxes({false, false})));  // nothing ticked: still one line per box
  EXPECT_EQ(sb.readFile(kPath), QByteArray(" 0 \r\n 0 \r\n"));
  // No temporary file stays beside it.
  EXPECT_EQ(QDir(QFileInfo(sb.host(kPath)).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Settings, MissingShortOrDamagedFilesGiveTheDefaults) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<bool> expected;  // boxes start unticked, unticked, ticked
  };
  const Case cases[] = {
      {"three boxes", " 1 \r\n 1 \r\n 0 \r\n", {true, true, false}},
      {"short file", " 1 \r\n", {true, false, true}},
      {"empty file", "", {false, false, true}},
      {"garbage lines", "x\r\n2\r\n\xff\xfe\r\n", {false, false, true}},
      {"blanks and bare LF", "1\n  0\t\n1", {true, false, true}},
      {"more lines than boxes", " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\n", {true, true, true}},
      {"binary", QByteArray("\x00\x01\x02\r\n\x00", 6), {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DriveSandbox sb;
    sb.writeFile(kPath, c.bytes);
    auto b = boxes({false, false, true});
    EXPECT_EQ(leerSettings(b), SettingsRead::Read);
    EXPECT_EQ(ticks(b), c.expected);
  }
  test::DriveSandbox sb;
  auto b = boxes({true});
  EXPECT_EQ(leerSettings(b), SettingsRead::Missing);
  EXPECT_EQ(ticks(b), std::vector<bool>{true});
  // A folder in the file's place is no settings file, and cannot be replaced.
  sb.makeFolder(kPath);
  EXPECT_EQ(leerSettings(b), SettingsRead::Read);
  QString error;
  EXPECT_FALSE(escribirSettings(b, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(Settings, WithoutDriveCTheWriteFailsWithAReason) {
  test::DriveSandbox sb(QStringLiteral("D"));
  QString error;
  EXPECT_FALSE(escribirSettings(boxes({true}), &error));
  EXPECT_FALSE(error.isEmpty());
  auto b = boxes({true});
  EXPECT_EQ(leerSettings(b), SettingsRead::Missing);
}

}  // namespace
}  // namespace bw
