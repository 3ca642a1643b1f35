// The program's file copy: outcomes, the replace policy, errors shown or
// collected, modification time, the temporary name, and copy verification.
#include "platform/copyfile.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "support/fakes.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QThread>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace bw::platform;
using bw::test::DriveSandbox;
using bw::test::FileSizeLimit;
using bw::test::ScriptedDialogs;

namespace {

const QByteArray kSource("RIFF\x00\x01\x02source bytes", 18);
const QByteArray kOld("older target");

void setMtime(const QString& host, time_t when) {
  struct utimbuf t{when, when};
  ASSERT_EQ(::utime(QFile::encodeName(host).constData(), &t), 0);
}

time_t mtimeOf(const QString& host) {
  struct stat st{};
  ::stat(QFile::encodeName(host).constData(), &st);
  return st.st_mtime;
}

QStringList hiddenEntries(const QString& hostFolder) {
  return QDir(hostFolder).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
}

struct Case {
  const char* name;
  const char* destination;
  bool targetExists;
  ReplacePolicy policy;
  std::optional<MsgResult> answer;  // answer to the replace question; nullopt = no dialogs
  CopyOutcome outcome;
  const char* target;         // Windows path of the copy
  bool targetHoldsSource;     // after the call
  int questions;              // replace questions asked
};

class CopyTable : public ::testing::TestWithParam<Case> {};

TEST_P(CopyTable, OutcomeAndTarget) {
  const Case& c = GetParam();
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Toma.wav", kSource);
  sb.makeFolder("D:\\Back");
  if (c.targetExists) sb.writeFile(QString::fromUtf8(c.target), kOld);
  setMtime(sb.host("C:\\Audio\\Toma.wav"), 1000000000);

  ScriptedDialogs dialogs;
  CopyOptions options;
  options.replace = c.policy;
  if (c.answer) {
    options.dialogs = &dialogs;
    dialogs.answers.push_back(*c.answer);
  }
  const CopyResult r = CopiarArchivo("C:\\Audio\\Toma.wav", QString::fromUtf8(c.destination), options);

  EXPECT_EQ(r.outcome, c.outcome) << r.error.toStdString();
  EXPECT_EQ(r.target, QString::fromUtf8(c.target));
  const QByteArray now = readWholeFile(QString::fromUtf8(c.target)).value_or(QByteArray());
  EXPECT_EQ(now, c.targetHoldsSource ? kSource : (c.targetExists ? kOld : QByteArray()));
  if (c.outcome == CopyOutcome::Copied) {
    EXPECT_EQ(mtimeOf(*DriveMap::instance().toHost(QString::fromUtf8(c.target))), 1000000000) << "modification time kept";
    EXPECT_TRUE(sameFileBytes("C:\\Audio\\Toma.wav", QString::fromUtf8(c.target)));
  }
  int questions = 0;
  for (const auto& m : dialogs.messages) questions += m.buttons == MsgButtons::YesNo;
  EXPECT_EQ(questions, c.questions);
  EXPECT_EQ(dialogs.messages.size(), c.questions) << "no error box on these roads";
  EXPECT_TRUE(hiddenEntries(sb.host("D:\\Back")).isEmpty()) << "no temporary file left";
  EXPECT_EQ(sb.readFile("C:\\Audio\\Toma.wav"), kSource);
}

INSTANTIATE_TEST_SUITE_P(
    Copy, CopyTable,
    ::testing::Values(
        Case{"IntoFolder", "D:\\Back", false, ReplacePolicy::Ask, MsgResult::Yes, CopyOutcome::Copied,
             "D:\\Back\\Toma.wav", true, 0},
        Case{"IntoFolderWithSeparator", "D:\\Back\\", false, ReplacePolicy::Never, std::nullopt, CopyOutcome::Copied,
             "D:\\Back\\Toma.wav", true, 0},
        Case{"FolderNamedInOtherCase", "d:\\BACK", false, ReplacePolicy::Ask, std::nullopt, CopyOutcome::Copied,
             "d:\\BACK\\Toma.wav", true, 0},
        Case{"OntoFullPath", "D:\\Back\\Otra.wav", false, ReplacePolicy::Ask, std::nullopt, CopyOutcome::Copied,
             "D:\\Back\\Otra.wav", true, 0},
        Case{"ReplaceAskedYes", "D:\\Back", true, ReplacePolicy::Ask, MsgResult::Yes, CopyOutcome::Copied,
             "D:\\Back\\Toma.wav", true, 1},
        Case{"ReplaceAskedNo", "D:\\Back", true, ReplacePolicy::Ask, MsgResult::No, CopyOutcome::Declined,
             "D:\\Back\\Toma.wav", false, 1},
        Case{"ReplaceWithoutDialogs", "D:\\Back\\Toma.wav", true, ReplacePolicy::Ask, std::nullopt,
             CopyOutcome::Declined, "D:\\Back\\Toma.wav", false, 0},
        Case{"NeverReplaces", "D:\\Back", true, ReplacePolicy::Never, MsgResult::Yes, CopyOutcome::Declined,
             "D:\\Back\\Toma.wav", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
  const char* name;
  const char* source;
  const char* destination;
};

class CopyFailures : public ::testing::TestWithParam<Failure> {};

// Every failure is shown in one error box, or collected without a box; the
// source and any existing target keep their bytes.
TEST_P(CopyFailures, ShownOrCollected) {
  const Failure& f = GetParam();
  for (const bool collect : {false, true}) {
    DriveSandbox sb;
    sb.writeFile("C:\\Audio\\Toma.wav", kSource);
    sb.makeFolder("D:\\Back\\Toma.wav\\sub");  // a folder where a file would go
    ScriptedDialogs dialogs;
    QStringList errors;
    CopyOptions options;
    options.dialogs = &dialogs;
    if (collect) options.errors = &errors;
    dialogs.answers.push_back(MsgResult::Yes);

    const CopyResult r = CopiarArchivo(QString::fromUtf8(f.source), QString::fromUtf8(f.destination), options);
    EXPECT_EQ(r.outcome, CopyOutcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    if (collect) {
      EXPECT_EQ(errors, QStringList{r.error});
      EXPECT_TRUE(dialogs.messages.isEmpty());
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1);
      EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
      EXPECT_EQ(dialogs.messages[0].text, r.error);
    }
    EXPECT_EQ(sb.readFile("C:\\Audio\\Toma.wav"), kSource);
    EXPECT_TRUE(hiddenEntries(sb.host("C:\\Audio")).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Copy, CopyFailures,
    ::testing::Values(Failure{"MissingSource", "C:\\Audio\\Nada.wav", "D:\\Back"},
                      Failure{"SourceIsAFolder", "C:\\Audio", "D:\\Back"},
                      Failure{"UnmappedDrive", "C:\\Audio\\Toma.wav", "Q:\\Back"},
                      Failure{"MissingTargetFolder", "C:\\Audio\\Toma.wav", "D:\\NoExiste\\"},
                      Failure{"TargetFolderMissingForFullPath", "C:\\Audio\\Toma.wav", "D:\\NoExiste\\x.wav"},
                      Failure{"FolderInTheWay", "C:\\Audio\\Toma.wav", "D:\\Back\\"},
                      Failure{"OntoItself", "C:\\Audio\\Toma.wav", "C:\\Audio\\Toma.wav"},
                      Failure{"OntoItselfInOtherCase", "C:\\Audio\\Toma.wav", "c:\\AUDIO\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Copy, OntoALinkToItselfIsRefused) {
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Toma.wav", kSource);
  ASSERT_TRUE(QFile::link(sb.host("C:\\Audio\\Toma.wav"), sb.host("C:\\Enlace.wav")));
  const CopyResult r = CopiarArchivo("C:\\Audio\\Toma.wav", "C:\\Enlace.wav", {.replace = ReplacePolicy::Ask});
  EXPECT_EQ(r.outcome, CopyOutcome::Failed);
  EXPECT_EQ(sb.readFile("C:\\Audio\\Toma.wav"), kSource);
}

TEST(Copy, BareNameComesFromTheCurrentFolder) {
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Toma.wav", kSource);
  sb.makeFolder("D:\\Back");
  const QString saved = QDir::currentPath();
  QDir::setCurrent(sb.host("C:\\Audio"));
  const CopyResult here = CopiarArchivo("Toma.wav", "D:\\Back");
  QDir::setCurrent(sb.host("D:\\Back"));
  const CopyResult elsewhere = CopiarArchivo("Otra.wav", "C:\\Audio");
  QDir::setCurrent(saved);
  EXPECT_EQ(here.outcome, CopyOutcome::Copied);
  EXPECT_EQ(sb.readFile("D:\\Back\\Toma.wav"), kSource);
  EXPECT_EQ(elsewhere.outcome, CopyOutcome::Failed);
}

TEST(Copy, ReplacingKeepsNoTrailOfTheOldBytes) {
  // A longer old target is replaced whole, not overwritten in place.
  DriveSandbox sb;
  sb.writeFile("C:\\a.bin", "short");
  sb.writeFile("D:\\a.bin", QByteArray(4096, 'x'));
  ScriptedDialogs dialogs;
  dialogs.answers.push_back(MsgResult::Yes);
  EXPECT_EQ(CopiarArchivo("C:\\a.bin", "D:\\", {.dialogs = &dialogs}).outcome, CopyOutcome::Copied);
  EXPECT_EQ(sb.readFile("D:\\a.bin"), QByteArray("short"));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].title, QString::fromUtf16(copytext::kReplaceTitle));
  EXPECT_TRUE(dialogs.messages[0].text.contains("D:\\a.bin"));
}

// A copy from bytes the caller has read: they are what the copy holds, with
// the source's time and permissions; an existing target is declined as ever,
// and without the source there is no copy.
TEST(Copy, FromBytesAlreadyRead) {
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Toma.wav", kSource);
  setMtime(sb.host("C:\\Audio\\Toma.wav"), 1000000000);
  ASSERT_EQ(::chmod(QFile::encodeName(sb.host("C:\\Audio\\Toma.wav")).constData(), 0640), 0);
  sb.writeFile("D:\\Back\\Toma.wav", kOld);
  const QByteArray read("the bytes as read");
  const CopyOptions fromRead{.replace = ReplacePolicy::Never, .bytes = QByteArrayView(read)};

  const CopyResult copied = CopiarArchivo("C:\\Audio\\Toma.wav", "D:\\Nueva.wav", fromRead);
  ASSERT_EQ(copied.outcome, CopyOutcome::Copied) << copied.error.toStdString();
  EXPECT_EQ(sb.readFile("D:\\Nueva.wav"), read);
  EXPECT_EQ(mtimeOf(sb.host("D:\\Nueva.wav")), 1000000000);
  EXPECT_EQ(QFileInfo(sb.host("D:\\Nueva.wav")).permissions(), QFileInfo(sb.host("C:\\Audio\\Toma.wav")).permissions());
  EXPECT_TRUE(hiddenEntries(sb.host("D:\\")).isEmpty());

  EXPECT_EQ(CopiarArchivo("C:\\Audio\\Toma.wav", "D:\\Back", fromRead).outcome, CopyOutcome::Declined);
  EXPECT_EQ(sb.readFile("D:\\Back\\Toma.wav"), kOld);
  EXPECT_EQ(CopiarArchivo("C:\\Audio\\Falta.wav", "D:\\Back", fromRead).outcome, CopyOutcome::Failed);
  EXPECT_FALSE(QFileInfo::exists(sb.host("D:\\Back\\Falta.wav")));
  EXPECT_EQ(sb.readFile("C:\\Audio\\Toma.wav"), kSource);
}

TEST(Copy, EmptyFileCopies) {
  DriveSandbox sb;
  sb.writeFile("C:\\vacio.vip", {});
  EXPECT_EQ(CopiarArchivo("C:\\vacio.vip", "D:\\").outcome, CopyOutcome::Copied);
  EXPECT_TRUE(QFileInfo::exists(sb.host("D:\\vacio.vip")));
  EXPECT_TRUE(sameFileBytes("C:\\vacio.vip", "D:\\vacio.vip"));
}

TEST(Copy, Verification) {
  DriveSandbox sb;
  sb.writeFile("C:\\a", "abcdef");
  sb.writeFile("C:\\same", "abcdef");
  sb.writeFile("C:\\oneByte", "abcdeF");
  sb.writeFile("C:\\longer", "abcdefg");
  sb.writeFile("C:\\empty", {});
  const struct {
    const char* other;
    bool same;
  } cases[] = {{"C:\\same", true}, {"C:\\oneByte", false}, {"C:\\longer", false}, {"C:\\empty", false},
               {"C:\\missing", false}, {"C:\\", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(sameFileBytes("C:\\a", c.other), c.same) << c.other;
    EXPECT_EQ(sameFileBytes(c.other, "C:\\a"), c.same) << c.other;
  }
  EXPECT_TRUE(fileHoldsBytes("C:\\a", QByteArray("abcdef")));
  EXPECT_FALSE(fileHoldsBytes("C:\\a", QByteArray("abcdeF")));
  EXPECT_FALSE(fileHoldsBytes("C:\\a", QByteArray("abcde")));
  EXPECT_FALSE(fileHoldsBytes("C:\\missing", QByteArray()));
  EXPECT_TRUE(fileHoldsBytes("C:\\empty", QByteArray()));
  // A large file compares across blocks.
  QByteArray big(3 << 20, 'q');
  sb.writeFile("C:\\big1", big);
  big[(3 << 20) - 1] = 'r';
  sb.writeFile("C:\\big2", big);
  EXPECT_FALSE(sameFileBytes("C:\\big1", "C:\\big2"));
  EXPECT_TRUE(fileHoldsBytes("C:\\big2", big));
}

// A copy or a replacement cut short by a full disk, or a replacement stopped
// before its rename, leaves no temporary file; the target keeps its bytes.
TEST(Copy, AFailedOrStoppedWriteLeavesNoTemporaryFile) {
  const QByteArray big(64 * 1024, 'w');
  struct Kind {
    const char* name;
    std::function<bool()> write;  // true when it did what it was asked
  };
  const Kind kinds[] = {
      {"copy into a folder, disk full",
       [] {
         FileSizeLimit full(1000);
         return CopiarArchivo("C:\\Audio\\Toma.wav", "D:\\Back").ok();
       }},
      {"copy replacing a file, disk full",
       [] {
         FileSizeLimit full(1000);
         ScriptedDialogs yes;
         yes.answers.push_back(MsgResult::Yes);
         return CopiarArchivo("C:\\Audio\\Toma.wav", "D:\\Back\\Vieja.wav", {.dialogs = &yes}).ok();
       }},
      {"replacement, disk full",
       [] {
         FileSizeLimit full(1000);
         return replaceFileBytes("D:\\Back\\Vieja.wav", kOld, QByteArray(64 * 1024, 'n')).outcome ==
                ReplaceOutcome::Replaced;
       }},
      {"replacement stopped before its rename",
       [] {
         return replaceFileBytes("D:\\Back\\Vieja.wav", kOld, QByteArray("nuevo"), [] { return false; }).outcome ==
                ReplaceOutcome::Replaced;
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    DriveSandbox sb;
    sb.writeFile("C:\\Audio\\Toma.wav", big);
    sb.writeFile("D:\\Back\\Vieja.wav", kOld);
    EXPECT_FALSE(k.write());
    EXPECT_TRUE(hiddenEntries(sb.host("D:\\Back")).isEmpty()) << hiddenEntries(sb.host("D:\\Back")).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(sb.host("D:\\Back\\Toma.wav")));
    EXPECT_EQ(sb.readFile("D:\\Back\\Vieja.wav"), kOld);
  }
}

// What a killed copy left is cleared when the same target is written again,
// by a copy or by a replacement; other targets' temporary files and the
// user's own look-alikes stay.
TEST(Copy, ATemporaryFileAKilledRunLeftGoesWithTheNextWriteOfItsTarget) {
  for (const bool replacement : {false, true}) {
    SCOPED_TRACE(replacement ? "replacement" : "copy");
    DriveSandbox sb;
    sb.writeFile("C:\\Audio\\Toma.wav", kSource);
    if (replacement) sb.writeFile("D:\\Back\\Toma.wav", kOld);
    const QStringList stale = {".Toma.wav.0badf00d.part", ".Toma.wav.12345678.part"};
    const QStringList kept = {".Otra.wav.0badf00d.part",   // another target's
                              ".Toma.wav.0BADF00D.part",   // not written by the copy
                              ".Toma.wav.notas.part",      // the user's
                              ".Toma.wav.0badf00d.part.bak", ".x.Toma.wav.0badf00d.part", "Toma.wav.0badf00d.part"};
    for (const QString& n : stale + kept) sb.writeFile("D:\\Back\\" + n, "resto");
    sb.makeFolder("D:\\Back\\.Toma.wav.aaaaaaaa.part");  // a folder is never ours
    ASSERT_TRUE(QFile::link(sb.host("C:\\Audio\\Toma.wav"), sb.host("D:\\Back\\.Toma.wav.bbbbbbbb.part")));
    sb.writeFile("C:\\Audio\\.Toma.wav.0badf00d.part", "resto");  // another folder

    if (replacement) {
      ASSERT_EQ(replaceFileBytes("D:\\Back\\Toma.wav", kOld, kSource).outcome, ReplaceOutcome::Replaced);
    } else {
      ASSERT_TRUE(CopiarArchivo("C:\\Audio\\Toma.wav", "D:\\Back").ok());
    }
    EXPECT_EQ(sb.readFile("D:\\Back\\Toma.wav"), kSource);
    for (const QString& n : stale) EXPECT_FALSE(QFileInfo::exists(sb.host("D:\\Back\\" + n))) << n.toStdString();
    for (const QString& n : kept) EXPECT_EQ(sb.readFile("D:\\Back\\" + n), "resto") << n.toStdString();
    EXPECT_TRUE(QFileInfo(sb.host("D:\\Back\\.Toma.wav.aaaaaaaa.part")).isDir());
    EXPECT_TRUE(QFileInfo(sb.host("D:\\Back\\.Toma.wav.bbbbbbbb.part")).isSymLink());
    EXPECT_EQ(sb.readFile("C:\\Audio\\.Toma.wav.0badf00d.part"), "resto");
    EXPECT_EQ(sb.readFile("C:\\Audio\\Toma.wav"), kSource);
  }
}

// Two long names that share their first 80 characters have temporary files of
// their own: writing one never clears what a killed write of the other left.
TEST(Copy, LongNamesKeepTheirTemporaryFilesApart) {
  DriveSandbox sb;
  const QString one = QString(210, u'a') + "1.wav";
  const QString two = QString(210, u'a') + "2.wav";
  // The name a write of the second gives its temporary file, seen just
  // before its rename in a folder of its own.
  sb.writeFile("D:\\Prueba\\" + two, kOld);
  QString seen;
  replaceFileBytes("D:\\Prueba\\" + two, kOld, kSource, [&] {
    seen = hiddenEntries(sb.host("D:\\Prueba")).value(0);
    return false;
  });
  ASSERT_TRUE(seen.endsWith(".part")) << seen.toStdString();
  // What a killed write of the second left in another folder.
  const QString leftover = sb.host("D:\\Back") + "/" + seen.chopped(14) + ".0badf00d.part";
  sb.writeFile("D:\\Back\\" + one, kOld);
  sb.writeFile("D:\\Back\\" + two, kOld);
  QFile f(leftover);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  ASSERT_EQ(replaceFileBytes("D:\\Back\\" + one, kOld, kSource).outcome, ReplaceOutcome::Replaced);
  EXPECT_TRUE(QFileInfo::exists(leftover));
  ASSERT_EQ(replaceFileBytes("D:\\Back\\" + two, kOld, kSource).outcome, ReplaceOutcome::Replaced);
  EXPECT_FALSE(QFileInfo::exists(leftover));
}

// A folder's time is coarse: it may change again in the same instant as the
// copy's own change, its time unchanged. Once that instant has settled the
// folder is listed again, so what a killed write left there still goes.
TEST(Copy, AFolderListedJustAfterItChangedIsListedAgain) {
  DriveSandbox sb;
  sb.writeFile("C:\\Audio\\Uno.wav", kSource);
  sb.writeFile("C:\\Audio\\Dos.wav", kSource);
  sb.makeFolder("D:\\Back");
  ASSERT_TRUE(CopiarArchivo("C:\\Audio\\Uno.wav", "D:\\Back").ok());
  const QByteArray folder = QFile::encodeName(sb.host("D:\\Back"));
  struct stat listed {};
  ASSERT_EQ(::stat(folder.constData(), &listed), 0);
  sb.writeFile("D:\\Back\\.Dos.wav.0badf00d.part", "resto");
  const struct timespec sameTick[2] = {listed.st_atim, listed.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.constData(), sameTick, 0), 0);
  QThread::msleep(300);  // past the settling of the copy's own change

  ASSERT_TRUE(CopiarArchivo("C:\\Audio\\Dos.wav", "D:\\Back").ok());
  EXPECT_FALSE(QFileInfo::exists(sb.host("D:\\Back\\.Dos.wav.0badf00d.part")));
  EXPECT_EQ(sb.readFile("D:\\Back\\Dos.wav"), kSource);
}

// A name of 80 characters of three bytes each (244 bytes with its extension,
// near the 255 a name holds) and one of characters outside the basic plane:
// their temporary names stay within 255 bytes and never split a character,
// so they copy and are replaced, and what a killed write left for them goes.
TEST(Copy, LongNamesOfWideCharactersCopyAndAreReplaced) {
  const QString wide[] = {QString(80, u'€') + ".wav", "a" + QString::fromUtf16(u"𝄞").repeated(60) + ".wav"};
  for (const QString& name : wide) {
    SCOPED_TRACE(name.toStdString());
    DriveSandbox sb;
    sb.writeFile("C:\\Audio\\" + name, kSource);
    sb.makeFolder("D:\\Back");
    ASSERT_TRUE(CopiarArchivo("C:\\Audio\\" + name, "D:\\Back").ok());
    EXPECT_EQ(sb.readFile("D:\\Back\\" + name), kSource);

    // The temporary name of a replacement, seen just before a stopped rename,
    // and the same name left behind by a killed write.
    QString seen;
    EXPECT_EQ(replaceFileBytes("D:\\Back\\" + name, kSource, kOld, [&] {
                seen = hiddenEntries(sb.host("D:\\Back")).value(0);
                return false;
              }).outcome,
              ReplaceOutcome::Failed);
    ASSERT_TRUE(seen.endsWith(".part")) << seen.toStdString();
    EXPECT_LE(QFile::encodeName(seen).size(), 255);
    const QString leftover = sb.host("D:\\Back") + "/" + seen.chopped(14) + ".0badf00d.part";
    QFile f(leftover);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    ASSERT_EQ(replaceFileBytes("D:\\Back\\" + name, kSource, kOld).outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(sb.readFile("D:\\Back\\" + name), kOld);
    EXPECT_TRUE(hiddenEntries(sb.host("D:\\Back")).isEmpty()) << hiddenEntries(sb.host("D:\\Back")).join(' ').toStdString();
  }
}

// The administrator's replacement leaves a file to its owner and group, with
// its permissions.
TEST(Copy, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give files to another user";
  DriveSandbox sb;
  sb.writeFile("D:\\Back\\Toma.wav", kOld);
  const QByteArray host = QFile::encodeName(sb.host("D:\\Back\\Toma.wav"));
  ASSERT_EQ(::chown(host.constData(), bw::test::kNobody, bw::test::kNobody), 0);
  ASSERT_EQ(::chmod(host.constData(), 0640), 0);
  ASSERT_EQ(replaceFileBytes("D:\\Back\\Toma.wav", kOld, kSource).outcome, ReplaceOutcome::Replaced);
  EXPECT_EQ(sb.readFile("D:\\Back\\Toma.wav"), kSource);
  struct stat st {};
  ASSERT_EQ(::stat(host.constData(), &st), 0);
  EXPECT_EQ(st.st_uid, bw::test::kNobody);
  EXPECT_EQ(st.st_gid, bw::test::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A user who may write a file but cannot give a new one its owner or group
// leaves it as it was, and no temporary file behind; their own file is
// replaced.
constexpr char kCopyChildMap[] = "BW_COPY_CHILD_MAP";

TEST(CopyAsAnotherUser, AFileWhoseOwnerOrGroupCannotBeKeptIsNotReplaced) {
  struct File {
    const char* name;
    uid_t uid;
    gid_t gid;
    ReplaceOutcome outcome;
  };
  const File files[] = {
      {"Ajeno.wav", 0, 0, ReplaceOutcome::Failed},                // another user's
      {"Grupo.wav", bw::test::kNobody, 0, ReplaceOutcome::Failed},  // a group the user is not in
      {"Propio.wav", bw::test::kNobody, bw::test::kNobody, ReplaceOutcome::Replaced},
  };
  if (const QByteArray map = qgetenv(kCopyChildMap); !map.isEmpty()) {
    DriveMap::setInstance(std::make_shared<DriveMap>(QString::fromLocal8Bit(map)));
    for (const File& f : files)
      EXPECT_EQ(replaceFileBytes(QStringLiteral("D:\\Back\\") + f.name, kOld, kSource).outcome, f.outcome) << f.name;
    return;
  }
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give files to another user";
  DriveSandbox sb;
  for (const QString& dir : {sb.root(), sb.mapFolder(), sb.driveFolder('D')})
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
  sb.makeFolder("D:\\Back");
  ASSERT_EQ(::chmod(QFile::encodeName(sb.host("D:\\Back")).constData(), 0777), 0);
  for (const File& f : files) {
    sb.writeFile(QStringLiteral("D:\\Back\\") + f.name, kOld);
    const QByteArray host = QFile::encodeName(sb.host(QStringLiteral("D:\\Back\\") + f.name));
    ASSERT_EQ(::chown(host.constData(), f.uid, f.gid), 0);
    ASSERT_EQ(::chmod(host.constData(), 0666), 0);
  }
  QProcessEnvironment env;
  env.insert(kCopyChildMap, sb.mapFolder());
  const bw::test::ChildRun child = bw::test::runThisTestUnprivileged(env);
  ASSERT_TRUE(child.passed()) << child.output.toStdString();
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    const QString path = QStringLiteral("D:\\Back\\") + f.name;
    EXPECT_EQ(sb.readFile(path), f.outcome == ReplaceOutcome::Replaced ? kSource : kOld);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(sb.host(path)).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, f.uid);
    EXPECT_EQ(st.st_gid, f.gid);
  }
  EXPECT_TRUE(hiddenEntries(sb.host("D:\\Back")).isEmpty()) << hiddenEntries(sb.host("D:\\Back")).join(' ').toStdString();
}

}  // namespace
