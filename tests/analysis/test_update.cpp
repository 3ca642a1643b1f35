// The path update: the rewrite of recorded paths, the original copies, and
// the guards that keep a project from being corrupted.
#include "analysis/drivesearch.h"
#include "analysis/openproject.h"
#include "analysis/update.h"
#include "platform/fileops.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/unprivileged.h"
#include "support/vipbuilder.h"

#include "model/reset.h"
#include "model/searchhooks.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A disk pulled out in the middle of a run: the writes reached the cache, and
// only the sync of one folder fails. No disk here fails on demand, so the test
// stands in for the system's sync while `failingFolder` names a folder.
// With `fileSyncFails`, the sync of a file in that folder fails instead.
namespace {
struct stat failingFolder {};
bool folderSyncFails = false;
bool fileSyncFails = false;

bool isFailingFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_dev == failingFolder.st_dev && st.st_ino == failingFolder.st_ino;
}
// Whether an open regular file lies in the failing folder.
bool inFailingFolder(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (!slash) return false;
  *slash = '\0';
  struct stat folder {};
  return ::stat(path[0] ? path : "/", &folder) == 0 && isFailingFolder(folder);
}
}  // namespace
extern "C" int fsync(int fd) {
  struct stat st {};
  if ((folderSyncFails || fileSyncFails) && ::fstat(fd, &st) == 0 &&
      (folderSyncFails ? isFailingFolder(st) : S_ISREG(st.st_mode) && inFailingFolder(fd))) {
    errno = EIO;
    return -1;
  }
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

using namespace bw;
using namespace bw::analysis;
using bw::test::DriveSandbox;
using bw::test::FakePorts;
using bw::test::VipBuilder;
using Kind = FoundPlace::Kind;

namespace {

QString t(const char16_t* s) { return QString::fromUtf16(s); }

struct UpdateFixture : FakePorts {
  DriveSandbox sb{QStringLiteral("CDE")};
  Program program{ports()};
  QHash<QString, FoundPlace> answers;  // by file name
  QStringList asked;
  std::function<void(const QString&)> onFind;
  UpdateHooks hooks;

  UpdateFixture() { program.form1.DirVip = QStringLiteral("D:\\Proy\\"); }

  FindMissing finder() {
    return [this](const QString& name) {
      asked << name;
      if (onFind) onFind(name);
      return answers.value(name, FoundPlace{});
    };
  }

  // A project recording these paths after its own, each between filler bytes.
  QByteArray project(const QString& windowsPath, const QList<QByteArray>& paths) {
    VipBuilder vip;
    vip.ownPath = windowsPath.toLatin1();
    vip.filler = '\x05';
    for (const QByteArray& p : paths) vip.bytes("\x01\x02").path(p);
    vip.bytes(QByteArray(8, '\x01'));
    const QByteArray data = vip.build();
    sb.writeFile(windowsPath, data);
    return data;
  }
  void list(const QStringList& projects) {
    for (qsizetype i = 0; i < projects.size(); ++i)
      program.form1.ListProyectos.addItem(QStringLiteral("%1 --> %2").arg(i + 1).arg(projects[i]));
  }
  void run(platform::MsgResult answer = platform::MsgResult::Yes) {
    dialogs.answers.push_back(answer);
    ActualizarVip_Click(program, finder(), hooks);
  }
  QString report() const { return dialogs.messages.size() < 2 ? QString() : dialogs.messages.last().text; }
  QStringList reportLines() const { return report().split(QStringLiteral("\r\n")); }
  // Files left under a host folder whose names start with "." or end with ".ptr".
  QStringList leftovers() const {
    QStringList out;
    QDirIterator it(sb.root() + "/drive_d", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString name = QFileInfo(f).fileName();
      if (name.startsWith(u'.') || name.endsWith(QStringLiteral(".ptr"))) out << f;
    }
    return out;
  }
};

// The original with `old` (followed by its NUL) replaced by `now` and zero
// bytes up to the old NUL: an oracle written without the program's code.
QByteArray rewritten(QByteArray original, const QByteArray& old, const QByteArray& now) {
  const qsizetype at = original.indexOf(old + '\0');
  EXPECT_GE(at, 0);
  QByteArray region = now + QByteArray(old.size() + 1 - now.size(), '\0');
  original.replace(at, region.size(), region);
  return original;
}

struct RewriteCase {
  const char* name;
  QByteArray old;
  QStringList files;             // files and folders (ending with "\") that exist
  std::optional<FoundPlace> answer;  // the search's answer for the old file name
  QByteArray expected;           // the new path; empty: the old path stays
  const char16_t* report;        // the report line's beginning
  bool searched;
  const char16_t* title;         // of the closing box
};

// The closing box's icon for each of its titles.
platform::MsgIcon iconOf(const QString& title) {
  namespace tx = actualizartext;
  if (title == t(tx::kActualizados)) return platform::MsgIcon::Information;
  if (title == t(tx::kEnParte)) return platform::MsgIcon::Exclamation;
  return platform::MsgIcon::Critical;
}

class RewriteTable : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTable, OnePath) {
  const RewriteCase& c = GetParam();
  UpdateFixture f;
  for (const QString& file : c.files) {
    if (file.endsWith(u'\\')) f.sb.makeFolder(file);
    else f.sb.writeFile(file, "audio");
  }
  const QString name = QString::fromLatin1(c.old.mid(c.old.lastIndexOf('\\') + 1));
  if (c.answer) f.answers.insert(name, *c.answer);
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {c.old});
  f.list({"D:\\Proy\\Tema.vip"});

  f.run();

  const QByteArray now = f.sb.readFile("D:\\Proy\\Tema.vip");
  const bool changed = !c.expected.isEmpty();
  EXPECT_EQ(now, changed ? rewritten(original, c.old, c.expected) : original);
  EXPECT_EQ(now.size(), original.size());
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Tema.vip"), original);
  EXPECT_EQ(f.asked.contains(name), c.searched);
  if (c.report) {
    const auto lines = f.reportLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
      return l.startsWith(t(c.report)) && l.contains(QString::fromLatin1(c.old));
    })) << f.report().toStdString();
  }
  ASSERT_EQ(f.dialogs.messages.size(), 2);
  EXPECT_EQ(f.dialogs.messages[1].title, t(c.title));
  EXPECT_EQ(f.dialogs.messages[1].icon, iconOf(t(c.title)));
  EXPECT_EQ(f.program.analysis.stale(), changed);
  EXPECT_FALSE(f.program.form1.Actualizar);
  EXPECT_FALSE(f.program.operations.busy);
  EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(" ").toStdString();
}

const FoundPlace kFoundE{Kind::Found, "E:\\A\\Voz.wav"};
namespace tx = actualizartext;

INSTANTIATE_TEST_SUITE_P(
    Update, RewriteTable,
    ::testing::Values(
        RewriteCase{"Shorter", "C:\\Viejo\\Carpeta\\Voz.wav", {"E:\\A\\Voz.wav"}, kFoundE, "E:\\A\\Voz.wav",
                    tx::kActualizada, true, tx::kActualizados},
        RewriteCase{"EqualLength", "C:\\Old1\\Voz.wav", {}, FoundPlace{Kind::Found, "E:\\Nuev\\Voz.wav"},
                    "E:\\Nuev\\Voz.wav", tx::kActualizada, true, tx::kActualizados},
        RewriteCase{"LongerIsKept", "C:\\V\\Voz.wav", {}, FoundPlace{Kind::Found, "E:\\Mucho\\Mas\\Largo\\Voz.wav"},
                    {}, tx::kNoCabe, true, tx::kNoActualizados},
        RewriteCase{"StillValid", "C:\\Audio\\Voz.wav", {"C:\\Audio\\Voz.wav"}, kFoundE, {}, nullptr, false,
                    tx::kYaActualizados},
        RewriteCase{"FreezeDataPreferred", "C:\\Viejo\\Carpeta\\Larga\\Voz.wav", {"D:\\Proy\\FreezeData\\Voz.wav"},
                    kFoundE, "D:\\Proy\\FreezeData\\Voz.wav", tx::kActualizada, false, tx::kActualizados},
        // Found nowhere: the old path is kept, not swapped for one to no file.
        RewriteCase{"NotFoundIsKept", "C:\\Viejo\\Carpeta\\Voz.wav", {}, std::nullopt, {}, tx::kNoEncontrado, true,
                    tx::kNoActualizados},
        RewriteCase{"NoDriveTickedIsKept", "C:\\Viejo\\Carpeta\\Voz.wav", {}, FoundPlace{Kind::NoDrives, {}}, {},
                    tx::kSinUnidades, true, tx::kNoActualizados},
        RewriteCase{"NotFoundButInTheProjectFolder", "C:\\Viejo\\Carpeta\\Voz.wav", {"D:\\Proy\\Voz.wav"},
                    std::nullopt, "D:\\Proy\\Voz.wav", tx::kActualizada, true, tx::kActualizados},
        RewriteCase{"UpperCaseExtension", "C:\\Viejo\\Carpeta\\DRUMS.WAV", {},
                    FoundPlace{Kind::Found, "E:\\X\\DRUMS.WAV"}, "E:\\X\\DRUMS.WAV", tx::kActualizada, true,
                    tx::kActualizados},
        RewriteCase{"ChooserClosedKeeps", "C:\\Viejo\\Carpeta\\Voz.wav", {}, FoundPlace{Kind::NoChoice, {}}, {},
                    tx::kSinEleccion, true, tx::kNoActualizados},
        RewriteCase{"OutsideTheCodePageKeeps", "C:\\Viejo\\Carpeta\\Voz.wav", {},
                    FoundPlace{Kind::Found, QStringLiteral("E:\\\u266b\\Voz.wav")}, {}, tx::kNoCodigo, true,
                    tx::kNoActualizados},
        RewriteCase{"NonAudioInTheProjectFolder", "C:\\Plugins\\Viejo\\reverb.dll", {"D:\\Proy\\reverb.dll"},
                    std::nullopt, "D:\\Proy\\reverb.dll", tx::kActualizada, false, tx::kActualizados},
        RewriteCase{"NonAudioElsewhereIsKept", "C:\\Plugins\\Viejo\\reverb.dll", {}, std::nullopt, {},
                    tx::kNoEnCarpeta, false, tx::kNoActualizados},
        RewriteCase{"FolderInTheProjectFolder", "C:\\Viejo\\Carpeta\\Impulsos", {"D:\\Proy\\Impulsos\\"},
                    std::nullopt, "D:\\Proy\\Impulsos", tx::kActualizada, false, tx::kActualizados},
        // Names are Windows names: another case is the same file.
        RewriteCase{"StillValidInAnotherCase", "C:\\AUDIO\\voz.WAV", {"C:\\Audio\\Voz.wav"}, kFoundE, {}, nullptr,
                    false, tx::kYaActualizados},
        RewriteCase{"FreezeDataInAnotherCase", "C:\\Viejo\\Carpeta\\Larga\\Voz.wav", {"D:\\Proy\\FREEZEDATA\\voz.WAV"}, kFoundE,
                    "D:\\Proy\\FreezeData\\Voz.wav", tx::kActualizada, false, tx::kActualizados},
        RewriteCase{"ProjectFolderInAnotherCase", "C:\\Viejo\\Carpeta\\Voz.wav", {"D:\\Proy\\VOZ.WAV"},
                    std::nullopt, "D:\\Proy\\Voz.wav", tx::kActualizada, true, tx::kActualizados},
        // A folder does not stand for an audio file.
        RewriteCase{"FolderNamedLikeTheFileIsNotIt", "C:\\Viejo\\Carpeta\\Voz.wav",
                    {"D:\\Proy\\FreezeData\\Voz.wav\\", "D:\\Proy\\Voz.wav\\"}, std::nullopt, {}, tx::kNoEncontrado,
                    true, tx::kNoActualizados},
        // A path whose folder is a file leads nowhere.
        RewriteCase{"FolderThatIsAFile", "C:\\Audio\\Voz.wav\\Voz.wav", {"C:\\Audio\\Voz.wav"}, std::nullopt,
                    {}, tx::kNoEncontrado, true, tx::kNoActualizados}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Update, OwnRecordedPathBecomesTheListedFolder) {
  // A project moved from C:\Antes\ keeps its old name in its recorded path.
  UpdateFixture f;
  VipBuilder vip;
  vip.ownPath = "C:\\Antes\\Tema.vip";
  vip.bytes(QByteArray(8, '\x01'));
  const QByteArray original = vip.build();
  f.sb.writeFile("D:\\Proy\\Tema.vip", original);
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), rewritten(original, "C:\\Antes\\Tema.vip", "D:\\Proy\\Tema.vip"));
}

TEST(Update, AnsweringNoChangesNothing) {
  UpdateFixture f;
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.list({"D:\\Proy\\Tema.vip"});
  f.run(platform::MsgResult::No);
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  EXPECT_FALSE(QFileInfo::exists(f.sb.host("D:\\Proy\\Originales")));
  EXPECT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0].title, t(actualizartext::kPreguntaTitulo));
  EXPECT_EQ(f.dialogs.messages[0].text, actualizartext::pregunta());
  EXPECT_EQ(f.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
  EXPECT_FALSE(f.program.operations.busy);
}

TEST(Update, NothingRunsBesideAnotherOperation) {
  UpdateFixture f;
  f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.list({"D:\\Proy\\Tema.vip"});
  auto other = f.program.startOperation("otra");
  f.run();
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  EXPECT_FALSE(f.program.form1.Actualizar);
}

TEST(Update, ReportOfTwoProjects) {
  UpdateFixture f;
  f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\Voz.wav"});
  f.project("D:\\Proy\\B.vip", {});
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
  f.run();
  const QStringList lines = f.reportLines();
  ASSERT_GE(lines.size(), 9);
  EXPECT_EQ(lines.mid(0, 5), (QStringList{t(actualizartext::kActualizadosEn) + "D:\\Proy\\",
                                          t(actualizartext::kOriginalesEn) + "D:\\Proy\\Originales\\", "",
                                          t(actualizartext::kLista), ""}));
  EXPECT_TRUE(lines.contains("D:\\Proy\\A.vip"));
  EXPECT_TRUE(lines.contains(t(actualizartext::kCopia) + "D:\\Proy\\Originales\\A.vip"));
  EXPECT_TRUE(lines.contains(t(actualizartext::kCopia) + "D:\\Proy\\Originales\\B.vip"));
  EXPECT_EQ(lines.indexOf("D:\\Proy\\A.vip") < lines.indexOf("D:\\Proy\\B.vip"), true);
  EXPECT_FALSE(f.program.form1.ActualizarVip.visible);
  EXPECT_FALSE(f.program.form1.cmdCancelar.visible);
  EXPECT_FALSE(f.program.form1.TimerActualizar.enabled);
  EXPECT_FALSE(f.program.form1.TextLapsoTotal.backColor.has_value());
}

// Many paths of one project in few folders, and two projects that name one
// file: each path is answered as the disk stands when its project is
// rewritten (a file that appears after the first project counts for the
// second), whatever the case it is written in.
TEST(Update, PathsOfSeveralProjectsAnsweredAsTheDiskStands) {
  UpdateFixture f;
  f.sb.writeFile("C:\\Audio\\Bajo.wav", "a");
  f.sb.writeFile("D:\\Proy\\A\\GUITARRA.wav", "a");
  f.sb.writeFile("D:\\Proy\\A\\FreezeData\\Coro.wav", "a");
  f.sb.writeFile("D:\\Proy\\A\\.Oculto.wav", "a");
  const QByteArray gone = "C:\\Grabaciones\\Antiguas\\";
  const QList<QByteArray> paths{"C:\\Audio\\Bajo.wav", "C:\\Audio\\Voz.wav",   "C:\\audio\\BAJO.WAV",
                                gone + "Guitarra.wav", gone + "Coro.wav",      gone + "Nada.wav",
                                gone + ".Oculto.wav"};
  const QByteArray a = f.project("D:\\Proy\\A\\Tema.vip", paths);
  const QByteArray b = f.project("D:\\Proy\\B\\Tema.vip", {"C:\\Audio\\Voz.wav"});
  f.list({"D:\\Proy\\A\\Tema.vip", "D:\\Proy\\B\\Tema.vip"});
  // Voz.wav appears once the first project is rewritten, in another case.
  f.hooks.afterPointers = [&](const QString& pointerFile) {
    if (pointerFile.contains(QStringLiteral("\\B\\"))) f.sb.writeFile("C:\\Audio\\VOZ.WAV", "a");
  };
  f.run();

  EXPECT_EQ(f.sb.readFile("D:\\Proy\\A\\Tema.vip"),
            rewritten(rewritten(a, gone + "Guitarra.wav", "D:\\Proy\\A\\Guitarra.wav"), gone + "Coro.wav",
                      "D:\\Proy\\A\\FreezeData\\Coro.wav"));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\B\\Tema.vip"), b);
  EXPECT_EQ(f.asked, (QStringList{"Voz.wav", "Guitarra.wav", "Nada.wav", ".Oculto.wav"}));
  const QStringList lines = f.reportLines();
  for (const QByteArray& kept : {QByteArray("C:\\Audio\\Voz.wav"), gone + "Nada.wav", gone + ".Oculto.wav"})
    EXPECT_TRUE(lines.contains(t(actualizartext::kNoEncontrado) + QString::fromLatin1(kept))) << f.report().toStdString();
  // Each project's own recorded path stays too: Bajo.wav twice in A, Voz.wav in B.
  const QStringList inPlace = lines.filter(t(actualizartext::kEnSuSitio));
  EXPECT_EQ(inPlace, (QStringList{t(actualizartext::kEnSuSitio) + "3", t(actualizartext::kEnSuSitio) + "2"}));
}

// A project whose paths lie in more folders than are kept open at once: each
// path is still answered, in place or not.
TEST(Update, PathsInManyFoldersOfOneProject) {
  UpdateFixture f;
  QList<QByteArray> paths;
  for (int i = 0; i < 40; ++i) {
    const QByteArray folder = "C:\\Audio\\F" + QByteArray::number(i);
    if (i % 2 == 0) f.sb.writeFile(QString::fromLatin1(folder + "\\Toma.wav"), "a");
    paths << (i % 4 == 0 ? folder.toUpper() + "\\TOMA.WAV" : folder + "\\Toma.wav");
  }
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", paths);
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  const QStringList lines = f.reportLines();
  EXPECT_TRUE(lines.contains(t(actualizartext::kEnSuSitio) + "21")) << f.report().toStdString();  // 20 and its own
  EXPECT_EQ(lines.filter(t(actualizartext::kNoEncontrado)).size(), 20);
}

TEST(Update, FolderRules) {
  DriveSandbox sb;
  sb.writeFile("C:\\Proj\\Tema.Vip", "x");
  const struct {
    const char* dirVip;
    const char* folder;
  } cases[] = {{"D:\\Proj\\Tema.vip", "D:\\Proj\\"},
               {"D:\\Proj", "D:\\Proj"},
               {"D:\\Proj\\", "D:\\Proj\\"},
               {"D:\\vip\\Temas", "D:\\vip\\"},
               {"D:\\Proj\\Tema.Vip", "D:\\Proj\\Tema.Vip"},  // no such file: as the rule says
               {"C:\\Proj\\Tema.Vip", "C:\\Proj\\"}};           // names a file: its folder
  for (const auto& c : cases) EXPECT_EQ(carpetaDeDirVip(c.dirVip), QString(c.folder)) << c.dirVip;
  EXPECT_EQ(carpetaOriginales("D:\\Proj"), "D:\\Proj\\Originales\\");
  EXPECT_EQ(carpetaOriginales("D:\\Proj\\"), "D:\\Proj\\Originales\\");
  EXPECT_EQ(carpetaCopia("D:\\Proj\\", "D:\\Proj\\"), "D:\\Proj\\Originales\\");
  EXPECT_EQ(carpetaCopia("D:\\Proj", "d:\\proj\\Sub\\Más\\"), "D:\\Proj\\Originales\\Sub\\Más\\");
  EXPECT_EQ(carpetaCopia("D:\\Proj\\", "E:\\Otro\\"), "E:\\Otro\\Originales\\");
}

// Two projects of one name, in the folder and a subfolder: each is rewritten
// at its own path from its own pointers, and each keeps its own copy.
TEST(UpdateGuards, SameNamedProjectsInTwoFolders) {
  UpdateFixture f;
  f.sb.writeFile("E:\\A\\uno.wav", "a");
  f.sb.writeFile("E:\\A\\dos_largo.wav", "a");
  f.answers.insert("uno.wav", {Kind::Found, "E:\\A\\uno.wav"});
  f.answers.insert("dos_largo.wav", {Kind::Found, "E:\\A\\dos_largo.wav"});
  const QByteArray top = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Largo\\uno.wav"});
  const QByteArray sub = f.project("D:\\Proy\\Sub\\Tema.vip",
                                   {"C:\\xx\\x\\dos_largo.wav", QByteArray(40, '\x01') + "C:\\zzz\\zz\\uno.wav"});
  f.list({"D:\\Proy\\Tema.vip", "D:\\Proy\\Sub\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), rewritten(top, "C:\\Viejo\\Largo\\uno.wav", "E:\\A\\uno.wav"));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Sub\\Tema.vip"),
            rewritten(rewritten(sub, "C:\\xx\\x\\dos_largo.wav", "E:\\A\\dos_largo.wav"), "C:\\zzz\\zz\\uno.wav",
                      "E:\\A\\uno.wav"));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Tema.vip"), top);
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Sub\\Tema.vip"), sub);
  EXPECT_TRUE(f.leftovers().isEmpty());
}

// "a.b.vip" and "a_b.vip" would share one pointer-file name.
TEST(UpdateGuards, PointerNamesDoNotCollide) {
  UpdateFixture f;
  f.answers.insert("v.wav", {Kind::Found, "E:\\v.wav"});
  f.answers.insert("w.wav", {Kind::Found, "E:\\w.wav"});
  const QByteArray a = f.project("D:\\Proy\\a.b.vip", {"C:\\Viejo\\v.wav"});
  const QByteArray b = f.project("D:\\Proy\\a_b.vip", {"C:\\Otro\\Sitio\\w.wav"});
  std::vector<QString> pointerFiles;
  f.hooks.afterPointers = [&](const QString& p) { pointerFiles.push_back(p); };
  f.list({"D:\\Proy\\a.b.vip", "D:\\Proy\\a_b.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\a.b.vip"), rewritten(a, "C:\\Viejo\\v.wav", "E:\\v.wav"));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\a_b.vip"), rewritten(b, "C:\\Otro\\Sitio\\w.wav", "E:\\w.wav"));
  ASSERT_EQ(pointerFiles.size(), 2u);
  EXPECT_NE(pointerFiles[0].toLower(), pointerFiles[1].toLower());
}

// A ":\" pair inside binary data is recorded by the pointer scan but is no
// path: it is left alone.
TEST(UpdateGuards, StrayDrivePairInBinaryData) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\Voz.wav"});
  const QByteArray original =
      f.project("D:\\Proy\\Tema.vip", {QByteArray("\x07:\\\x02\x03\x04", 6), QByteArray("Q:\\a\x01z", 6),
                                       "C:\\Viejo\\Voz.wav"});
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\Voz.wav"));
  EXPECT_EQ(f.reportLines().filter(t(actualizartext::kPunteroMalo)).size(), 2) << f.report().toStdString();
}

struct PointerEdit {
  const char* name;
  std::function<QByteArray(const QByteArray&)> edit;  // of the pointer file's bytes
  bool projectChanged;
};

class EditedPointerFile : public ::testing::TestWithParam<PointerEdit> {};

// A pointer file that does not match the project never damages it.
TEST_P(EditedPointerFile, ProjectStaysWhole) {
  const PointerEdit& c = GetParam();
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.hooks.afterPointers = [&](const QString& p) {
    const auto host = platform::DriveMap::instance().toHost(p);
    QFile file(*host);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray edited = c.edit(file.readAll());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
  };
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  const QByteArray now = f.sb.readFile("D:\\Proy\\Tema.vip");
  EXPECT_EQ(now, c.projectChanged ? rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\V.wav") : original);
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Tema.vip"), original);
}

// Moves the numbers of the lines from `first` on (every line: first = 0).
QByteArray shiftNumbers(const QByteArray& bytes, int by, int first = 0, int count = 1000) {
  QByteArray out;
  int i = 0;
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const bool moved = i >= first && i < first + count;
    out += " " + QByteArray::number(line.trimmed().toInt() + (moved ? by : 0)) + " \r\n";
    ++i;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Update, EditedPointerFile,
    ::testing::Values(
        PointerEdit{"Untouched", [](const QByteArray& b) { return b; }, true},
        PointerEdit{"ShiftedByOne", [](const QByteArray& b) { return shiftNumbers(b, 1); }, false},
        PointerEdit{"ShiftedBack", [](const QByteArray& b) { return shiftNumbers(b, -1); }, false},
        // "Viejo\Voz.wav" would pass for an audio path without its drive.
        PointerEdit{"StartInsideThePath", [](const QByteArray& b) { return shiftNumbers(b, 3, 2, 1); }, false},
        // The end short of the NUL: "C:\Viejo\Voz.w" followed by "av".
        PointerEdit{"EndShortOfTheNul", [](const QByteArray& b) { return shiftNumbers(b, -2, 3, 1); }, false},
        // The last end line lost: the start alone is passed over.
        PointerEdit{"Truncated", [](const QByteArray& b) { return b.left(b.left(b.size() - 2).lastIndexOf('\n') + 1); },
                    false},
        PointerEdit{"NotNumbers", [](const QByteArray&) { return QByteArray(" 97 \r\n x \r\n"); }, false},
        PointerEdit{"Emptied", [](const QByteArray&) { return QByteArray(); }, false},
        PointerEdit{"PastTheEnd", [](const QByteArray& b) { return b + " 999999 \r\n 1000005 \r\n"; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateGuards, ProjectsInsideOriginalesAreNeverUpdated) {
  UpdateFixture f;
  const QByteArray original = f.project("D:\\Proy\\Originales\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  f.list({"D:\\Proy\\Originales\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Tema.vip"), original);
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kNoActualizado) + t(actualizartext::kEnOriginales)));
  EXPECT_FALSE(f.program.analysis.stale());
}

TEST(UpdateGuards, ExistingCopies) {
  for (const bool sameBytes : {true, false}) {
    UpdateFixture f;
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
    const QByteArray older = sameBytes ? original : original + "x";
    f.sb.writeFile("D:\\Proy\\Originales\\Tema.vip", older);
    f.list({"D:\\Proy\\Tema.vip"});
    f.run();
    // A copy with the same bytes counts as the copy; another is never replaced.
    EXPECT_EQ(f.sb.readFile("D:\\Proy\\Originales\\Tema.vip"), older);
    EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"),
              sameBytes ? rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\V.wav") : original);
    EXPECT_EQ(f.reportLines().contains(t(actualizartext::kNoActualizado) + t(actualizartext::kCopiaDistinta)),
              !sameBytes);
    EXPECT_EQ(f.dialogs.messages.size(), 2) << "no replace question";
  }
}

TEST(UpdateGuards, FailedCopyLeavesTheProject) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.sb.makeFolder("D:\\Proy\\Originales\\Tema.vip");  // a folder where the copy would go
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  EXPECT_FALSE(f.reportLines().filter(t(actualizartext::kNoActualizado) + t(actualizartext::kCopiaFallida)).isEmpty())
      << f.report().toStdString();
  EXPECT_EQ(f.dialogs.messages.size(), 2) << "the copy's error goes to the report, not to a box of its own";
}

TEST(UpdateGuards, OriginalesFolderThatCannotBeMade) {
  UpdateFixture f;
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.sb.writeFile("D:\\Proy\\Originales", "a file in the way");
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  ASSERT_EQ(f.dialogs.messages.size(), 2);
  EXPECT_TRUE(f.dialogs.messages[1].text.startsWith(t(actualizartext::kCarpetaNoCreada)));
  EXPECT_EQ(f.dialogs.messages[1].title, t(actualizartext::kNoActualizados));
  EXPECT_EQ(f.dialogs.messages[1].icon, platform::MsgIcon::Critical);
  EXPECT_FALSE(f.program.form1.Actualizar);
  EXPECT_FALSE(f.program.operations.busy);
  EXPECT_FALSE(f.program.form1.cmdCancelar.visible);
}

TEST(UpdateGuards, FailureBeforeTheRenameLeavesTheOriginal) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.hooks.beforeReplace = [](const QString&) { return false; };
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(" ").toStdString();
  EXPECT_FALSE(f.reportLines().filter(t(actualizartext::kNoEscrito)).isEmpty());
  EXPECT_FALSE(f.program.analysis.stale());
}

TEST(UpdateGuards, ProjectSavedMeanwhileIsLeftAlone) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  const QByteArray saved = "saved by the workstation";
  f.hooks.beforeReplace = [&](const QString&) {
    f.sb.writeFile("D:\\Proy\\Tema.vip", saved);
    return true;
  };
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), saved);
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kNoActualizado) + t(actualizartext::kCambiado)));
  EXPECT_TRUE(f.leftovers().isEmpty());
}

TEST(UpdateGuards, LinkedProjectKeepsItsLinkAndPermissions) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("E:\\Real\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.sb.makeFolder("D:\\Proy");
  ASSERT_EQ(::chmod(QFile::encodeName(f.sb.host("E:\\Real\\Tema.vip")).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(f.sb.host("E:\\Real\\Tema.vip"), f.sb.host("D:\\Proy\\Tema.vip")));
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_TRUE(QFileInfo(f.sb.host("D:\\Proy\\Tema.vip")).isSymLink());
  EXPECT_EQ(f.sb.readFile("E:\\Real\\Tema.vip"), rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\V.wav"));
  struct stat st {};
  ::stat(QFile::encodeName(f.sb.host("E:\\Real\\Tema.vip")).constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A listed path that Windows reads as another project's ("Sub." as "Sub")
// is not written: the rewrite would land on that other project.
TEST(UpdateGuards, APathThatLeadsToAnotherProjectIsLeftAlone) {
  UpdateFixture f;
  const QByteArray b = f.project("D:\\Proy\\Sub\\B.vip", {"C:\\Viejo\\Voz.wav"});
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  f.list({"D:\\Proy\\Sub.\\B.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Sub\\B.vip"), b);
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kNoActualizado) + t(actualizartext::kRutaAmbigua) +
                                       "D:\\Proy\\Sub.\\B.vip"))
      << f.report().toStdString();
}

// A project that cannot be read is left out, and the report says why: gone,
// or larger than the update takes (a sparse file: nothing is written to disk).
TEST(UpdateGuards, UnreadProjectIsReported) {
  namespace tx = actualizartext;
  struct Case {
    const char* name;
    qint64 size;  // of A.vip; -1: there is none
    QString line;
  };
  const Case cases[] = {
      {"gone", -1, t(tx::kNoLeido)},
      {"larger than the update takes", kMaxBytesProyecto + 1, t(tx::kDemasiadoGrande).arg(256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateFixture f;
    if (c.size >= 0) {
      f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\Voz.wav"});
      ASSERT_EQ(::truncate(QFile::encodeName(f.sb.host("D:\\Proy\\A.vip")).constData(), c.size), 0);
    }
    const QByteArray b = f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\Voz.wav"});
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
    f.run();
    const QStringList lines = f.reportLines();
    ASSERT_GE(lines.indexOf("D:\\Proy\\A.vip"), 0) << f.report().toStdString();
    EXPECT_EQ(lines.at(lines.indexOf("D:\\Proy\\A.vip") + 1), t(tx::kNoActualizado) + c.line);
    EXPECT_EQ(f.sb.readFile("D:\\Proy\\B.vip"), rewritten(b, "C:\\Viejo\\Voz.wav", "E:\\V.wav"));
    EXPECT_FALSE(QFileInfo::exists(f.sb.host("D:\\Proy\\Originales\\A.vip")));
  }
}

TEST(UpdateGuards, ReadOnlyProjectIsLeftAlone) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  ASSERT_EQ(::chmod(QFile::encodeName(f.sb.host("D:\\Proy\\Tema.vip")).constData(), 0444), 0);
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kNoActualizado) + t(actualizartext::kSoloLectura)));
  EXPECT_TRUE(f.leftovers().isEmpty());
}

// A cancel during a search: no further search, the project being worked on
// and the later ones untouched, the run stops and the window is reset.
TEST(UpdateGuards, CancelDuringASearch) {
  UpdateFixture f;
  f.answers.insert("uno.wav", {Kind::Found, "E:\\1.wav"});
  f.answers.insert("dos.wav", {Kind::Found, "E:\\2.wav"});
  const QByteArray a = f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\uno.wav"});
  const QByteArray b = f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\uno.wav", "C:\\Viejo\\dos.wav"});
  const QByteArray c = f.project("D:\\Proy\\C.vip", {"C:\\Viejo\\dos.wav"});
  f.onFind = [&](const QString&) {
    if (f.asked.size() == 3) f.program.form1.cancelar = true;  // during B's second path
  };
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip", "D:\\Proy\\C.vip"});
  f.run();
  EXPECT_EQ(f.asked, (QStringList{"uno.wav", "uno.wav", "dos.wav"}));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\A.vip"), rewritten(a, "C:\\Viejo\\uno.wav", "E:\\1.wav"));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\B.vip"), b);
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\C.vip"), c);
  EXPECT_EQ(f.dialogs.messages.size(), 1) << "no closing box after a cancel";
  EXPECT_TRUE(f.program.form1.ListProyectos.items().isEmpty()) << "the window was reset";
  EXPECT_TRUE(f.program.form1.TextDecode.visible);
  EXPECT_FALSE(f.program.form1.Actualizar);
  EXPECT_FALSE(f.program.operations.busy);
  EXPECT_TRUE(f.program.analysis.stale()) << "A was rewritten";
}

// A cancel while the pointers are written: nothing is searched or changed.
TEST(UpdateGuards, CancelWhileThePointersAreWritten) {
  UpdateFixture f;
  f.answers.insert("uno.wav", {Kind::Found, "E:\\1.wav"});
  const QByteArray a =
      f.project("D:\\Proy\\A.vip", {QByteArray(20000, '\x01') + "C:\\Viejo\\uno.wav"});
  const QByteArray b = f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\uno.wav"});
  f.clock.stepMs = 50;
  f.pump.onPump = [&](int) { f.program.form1.cancelar = true; };
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
  f.run();
  EXPECT_TRUE(f.asked.isEmpty());
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\A.vip"), a);
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\B.vip"), b);
  EXPECT_FALSE(f.program.form1.Actualizar);
  EXPECT_FALSE(f.program.analysis.stale());
}

// The run works from the list as it stood when it started.
TEST(UpdateGuards, ListChangedDuringTheRun) {
  UpdateFixture f;
  f.answers.insert("uno.wav", {Kind::Found, "E:\\1.wav"});
  const QByteArray a = f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\uno.wav"});
  const QByteArray b = f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\uno.wav"});
  f.onFind = [&](const QString&) { f.program.form1.ListProyectos.clear(); };
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\B.vip"), rewritten(b, "C:\\Viejo\\uno.wav", "E:\\1.wav"));
}

// The real search of the ticked drives: one copy is taken, several without a
// choice keep the old path, and so does a file found nowhere.
TEST(Update, SearchOfTheTickedDrives) {
  UpdateFixture f;
  f.sb.writeFile("E:\\A\\uno.wav", "a");
  f.sb.writeFile("E:\\A\\dos.wav", "a");
  f.sb.writeFile("E:\\B\\dos.wav", "a");
  f.sb.writeFile("C:\\Z\\uno.wav", "a");  // on a drive that is not ticked
  UnidadesDisponibles(f.program);
  for (DriveBox& box : driveBoxes(f.program)) box.checked = box.Tag == "E:\\";
  const QByteArray original =
      f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Largo\\uno.wav", "C:\\Viejo\\Largo\\dos.wav",
                                       "C:\\Viejo\\Largo\\tres.wav"});
  f.list({"D:\\Proy\\Tema.vip"});
  f.dialogs.answers.push_back(platform::MsgResult::Yes);
  ActualizarVip_Click(f.program, buscadorDeUnidades(f.program));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), rewritten(original, "C:\\Viejo\\Largo\\uno.wav", "E:\\A\\uno.wav"));
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kSinEleccion) + "C:\\Viejo\\Largo\\dos.wav"))
      << f.report().toStdString();
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kNoEncontrado) + "C:\\Viejo\\Largo\\tres.wav"));
  EXPECT_EQ(f.dialogs.messages.last().title, t(actualizartext::kEnParte));
}

// With no drive ticked the search answers at once; the report says why the
// path stays.
TEST(Update, NoDriveTicked) {
  UpdateFixture f;
  f.sb.writeFile("E:\\A\\uno.wav", "a");
  UnidadesDisponibles(f.program);
  for (DriveBox& box : driveBoxes(f.program)) box.checked = false;
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Largo\\uno.wav"});
  f.list({"D:\\Proy\\Tema.vip"});
  f.dialogs.answers.push_back(platform::MsgResult::Yes);
  ActualizarVip_Click(f.program, buscadorDeUnidades(f.program));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kSinUnidades) + "C:\\Viejo\\Largo\\uno.wav"))
      << f.report().toStdString();
  EXPECT_EQ(f.dialogs.messages.last().title, t(actualizartext::kNoActualizados));
}

// The search inside the update that finds no drive ticked warns and stops
// both chronometers, the update's as well, and clears the running-time box's
// colour; the update goes on with the next project.
TEST(Update, NoDriveTickedStopsBothChronometersInsideTheUpdate) {
  UpdateFixture f;
  UnidadesDisponibles(f.program);
  for (DriveBox& box : driveBoxes(f.program)) box.checked = false;
  f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\uno.wav"});
  f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\dos.wav"});
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
  struct Seen {
    bool timerActualizar, timerLap;
    std::optional<Rgb> lapsoColor;
    QString alert;
  };
  QList<Seen> seen;
  f.hooks.afterPointers = [&](const QString&) {
    const Form1Model& m = f.program.form1;
    seen.append({m.TimerActualizar.enabled, m.TimerLap.enabled, m.TextLapsoTotal.backColor, m.TextDecode.caption});
  };
  f.dialogs.answers.push_back(platform::MsgResult::Yes);
  ActualizarVip_Click(f.program, buscadorDeUnidades(f.program), f.hooks);
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].timerActualizar && seen[0].timerLap);
  EXPECT_EQ(seen[0].lapsoColor, rgb(255, 192, 192));
  // B's pointers are written after A's search.
  EXPECT_EQ(seen[1].alert, QStringLiteral("AVISO \r\nNO HAY NIGUNA UNIDAD\r\nSELECCIONADA PARA BUSCAR"));
  EXPECT_FALSE(seen[1].timerActualizar);
  EXPECT_FALSE(seen[1].timerLap);
  EXPECT_FALSE(seen[1].lapsoColor.has_value());
  EXPECT_TRUE(f.reportLines().contains(t(actualizartext::kSinUnidades) + "C:\\Viejo\\dos.wav")) << f.report().toStdString();
}

// While a project's pointers are written the bar moves 10 per path and
// starts again at 10 after 100: eleven paths, far apart, show 10, 20, ...,
// 100, then 10.
TEST(Update, ProgressWhileThePointersAreWritten) {
  UpdateFixture f;
  QList<QByteArray> paths;
  for (int i = 1; i <= 10; ++i) paths << QByteArray(6000, '\x01') + "C:\\Viejo\\" + QByteArray::number(i) + ".wav";
  f.project("D:\\Proy\\A.vip", paths);
  f.list({"D:\\Proy\\A.vip"});
  f.clock.stepMs = 50;
  QList<qint64> shown;
  const auto look = [&] {
    const Form1Model& m = f.program.form1;
    if (m.LabelAviso.visible && m.XP_ProgressBar1.visible && (shown.isEmpty() || shown.last() != m.XP_ProgressBar1.value))
      shown.append(m.XP_ProgressBar1.value);
  };
  f.pump.onPump = [&](int) { look(); };
  f.hooks.afterPointers = [&](const QString&) {
    const Form1Model& m = f.program.form1;
    if (shown.isEmpty() || shown.last() != m.XP_ProgressBar1.value) shown.append(m.XP_ProgressBar1.value);
  };
  // The pass is over when the paths are rewritten and searched for: its bar
  // and notice are gone.
  int searchesWithProgress = 0;
  f.onFind = [&](const QString&) {
    const Form1Model& m = f.program.form1;
    if (m.XP_ProgressBar1.visible || m.LabelAviso.visible) ++searchesWithProgress;
  };
  f.run();
  EXPECT_EQ(shown, (QList<qint64>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10}));
  EXPECT_EQ(f.asked.size(), 10);
  EXPECT_EQ(searchesWithProgress, 0);
}

// After an update the analysis on show no longer describes the projects: its
// candidates are withdrawn and it stays stale until the next analysis.
TEST(UpdateGuards, UpdateMakesTheAnalysisStale) {
  UpdateFixture f;
  f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.sb.writeFile("D:\\Proy\\Voz.wav", "RIFF....WAVE");
  f.sb.writeFile("D:\\Proy\\suelto.wav", "RIFF....WAVE");
  const auto open = [&] {
    f.dialogs.files.push_back(f.sb.host("D:\\Proy\\Tema.vip"));
    AbrirFichero_Click(f.program);
  };
  open();
  EXPECT_EQ(f.program.form1.ListBorrar.items(), QStringList{"D:\\Proy\\suelto.wav"});
  EXPECT_FALSE(f.program.analysis.stale());

  EXPECT_TRUE(f.program.form1.LabelErase[1].visible);

  f.run();
  EXPECT_TRUE(f.program.analysis.stale());
  // The report says why the list went and what to do.
  EXPECT_EQ(f.reportLines().last(), t(actualizartext::kListaRetirada)) << f.report().toStdString();
  EXPECT_EQ(f.program.form1.ListBorrar.count(), 0);
  EXPECT_FALSE(f.program.form1.CommandBorrado.visible);
  // No header speaks of the files no longer listed.
  for (const Control& label : f.program.form1.LabelErase) EXPECT_FALSE(label.visible) << label.caption.toStdString();

  open();
  EXPECT_FALSE(f.program.analysis.stale());
  EXPECT_EQ(f.program.form1.ListBorrar.items(), QStringList{"D:\\Proy\\suelto.wav"});
  EXPECT_TRUE(f.program.form1.LabelErase[1].visible);
}

// The closing title says what the run did: every project failed, some did.
TEST(UpdateTitles, FailedProjectsAreNotCalledUpdated) {
  struct Case {
    const char* name;
    bool secondReadable;  // else both projects fail
    const char16_t* title;
    platform::MsgIcon icon;
  };
  const Case cases[] = {
      {"every project failed", false, actualizartext::kNoActualizados, platform::MsgIcon::Critical},
      {"one of two failed", true, actualizartext::kEnParte, platform::MsgIcon::Exclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateFixture f;
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\Voz.wav"});
    if (!c.secondReadable) { ASSERT_EQ(::chmod(QFile::encodeName(f.sb.host("D:\\Proy\\B.vip")).constData(), 0444), 0); }
    f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});  // A does not exist
    f.run();
    ASSERT_EQ(f.dialogs.messages.size(), 2);
    EXPECT_EQ(f.dialogs.messages[1].title, t(c.title));
    EXPECT_EQ(f.dialogs.messages[1].icon, c.icon);
  }
}

// A start line with no end line after it: the path it starts is kept and the
// report names it.
TEST(UpdateGuards, StartWithoutAnEndIsReported) {
  struct Case {
    const char* name;
    bool nulPastTheScanEnd;   // else the pointer file loses its last line
  };
  for (const Case c : {Case{"NUL past the scan end", true}, Case{"pointer file cut short", false}}) {
    SCOPED_TRACE(c.name);
    UpdateFixture f;
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    VipBuilder vip;
    vip.ownPath = "D:\\Proy\\Tema.vip";
    vip.bytes("\x01\x02");
    if (c.nulPastTheScanEnd) {
      // The path's NUL is the first of the four bytes before "LIST".
      vip.path("C:\\Viejo\\Voz.wav").bytes(QByteArray(3, '\x01'));
    } else {
      vip.path("C:\\Viejo\\Voz.wav").bytes(QByteArray(8, '\x01'));
      f.hooks.afterPointers = [](const QString& p) {
        QFile file(*platform::DriveMap::instance().toHost(p));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        bytes.chop(1);
        bytes = bytes.left(bytes.lastIndexOf('\n') + 1);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
      };
    }
    const QByteArray original = vip.build();
    const qint64 start = original.indexOf("C:\\Viejo") + 1;
    f.sb.writeFile("D:\\Proy\\Tema.vip", original);
    f.list({"D:\\Proy\\Tema.vip"});
    f.run();
    EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
    EXPECT_TRUE(f.reportLines().contains(
        t(actualizartext::kSinFinal).arg(start).arg(QStringLiteral("C:\\Viejo\\Voz.wav"))))
        << f.report().toStdString();
    EXPECT_EQ(f.dialogs.messages.last().title, t(actualizartext::kNoActualizados));
  }
}

// Every folder the run makes for the original copies is synced in its parent
// before any project is replaced.
TEST(UpdateGuards, NewFoldersAreSyncedBeforeAProjectIsReplaced) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  f.project("D:\\Proy\\Sub\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.list({"D:\\Proy\\Sub\\Tema.vip"});
  QStringList steps;
  f.hooks.folderStep = [&](const char* step, const QString& host) { steps << QString::fromLatin1(step) + " " + host; };
  f.hooks.beforeReplace = [&](const QString& project) {
    steps << "replace " + project;
    return true;
  };
  f.run();
  const QString proy = f.sb.host("D:\\Proy");
  EXPECT_EQ(steps, (QStringList{"mkdir " + proy + "/Originales", "fsync " + proy,
                                "mkdir " + proy + "/Originales/Sub", "fsync " + proy + "/Originales",
                                "replace D:\\Proy\\Sub\\Tema.vip"}));
  EXPECT_TRUE(QFileInfo(f.sb.host("D:\\Proy\\Originales\\Sub\\Tema.vip")).isFile());

  // Folders an earlier run made are not made again; their entries are
  // synced again, once in the run, before a project is replaced.
  steps.clear();
  f.project("D:\\Proy\\Sub\\Tema.vip", {"C:\\Otro\\Voz.wav"});
  f.project("D:\\Proy\\Sub\\Otro.vip", {"C:\\Otro\\Voz.wav"});
  f.program.form1.ListProyectos.clear();
  f.list({"D:\\Proy\\Sub\\Tema.vip", "D:\\Proy\\Sub\\Otro.vip"});
  f.sb.writeFile("D:\\Proy\\Originales\\Sub\\Tema.vip");  // moved away by the user
  ASSERT_TRUE(QFile::remove(f.sb.host("D:\\Proy\\Originales\\Sub\\Tema.vip")));
  f.run();
  EXPECT_EQ(steps, (QStringList{"fsync " + proy, "fsync " + proy + "/Originales", "replace D:\\Proy\\Sub\\Tema.vip",
                                "replace D:\\Proy\\Sub\\Otro.vip"}));
}

// The sync of a folder fails (the drive pulled out): a copy of the project
// whose folder did not reach the disk is no copy, and the project stays as it
// was; a project whose own folder did not reach the disk after its rewrite is
// named, and the title says that not all went well.
TEST(UpdateGuards, AFailedFolderSyncIsSaid) {
  namespace tx = actualizartext;
  struct Case {
    const char* name;
    const char* project;
    const char* failing;         // the folder whose sync fails
    bool copyThere;              // an earlier run left the copy (same bytes)
    bool rewritten;
    const char16_t* line;        // the report line that says it
    const char16_t* title;
    bool fileSync = false;       // the sync of the copy's file in that folder fails instead
  };
  const Case cases[] = {
      {"the copy's folder", "D:\\Proy\\Tema.vip", "D:\\Proy\\Originales", false, false, tx::kCopiaSinAsegurar,
       tx::kNoActualizados},
      {"the copy's subfolder", "D:\\Proy\\Sub\\Tema.vip", "D:\\Proy\\Originales\\Sub", false, false,
       tx::kCopiaSinAsegurar, tx::kNoActualizados},
      {"an earlier run's copy", "D:\\Proy\\Tema.vip", "D:\\Proy\\Originales", true, false, tx::kCopiaSinAsegurar,
       tx::kNoActualizados},
      // The subfolder is there from an earlier run; its entry never reached the disk.
      {"an earlier run's subfolder", "D:\\Proy\\Sub\\Tema.vip", "D:\\Proy\\Originales", false, false,
       tx::kCopiaSinAsegurar, tx::kNoActualizados},
      {"the copy's own data", "D:\\Proy\\Tema.vip", "D:\\Proy\\Originales", false, false, tx::kCopiaFallida,
       tx::kNoActualizados, true},
      {"the project's folder", "D:\\Proy\\Sub\\Tema.vip", "D:\\Proy\\Sub", false, true, tx::kSinAsegurar,
       tx::kEnParte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateFixture f;
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    const QByteArray original = f.project(c.project, {"C:\\Viejo\\Voz.wav"});
    // The copies' folders are there already: only the failing sync stops the run.
    f.sb.makeFolder("D:\\Proy\\Originales\\Sub");
    if (c.copyThere) f.sb.writeFile("D:\\Proy\\Originales\\Tema.vip", original);
    ASSERT_EQ(::stat(QFile::encodeName(f.sb.host(c.failing)).constData(), &failingFolder), 0);
    (c.fileSync ? fileSyncFails : folderSyncFails) = true;
    const auto restore = qScopeGuard([] { folderSyncFails = fileSyncFails = false; });
    f.list({c.project});
    f.run();
    folderSyncFails = fileSyncFails = false;
    EXPECT_EQ(f.sb.readFile(c.project),
              c.rewritten ? rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\V.wav") : original);
    const QStringList said = f.reportLines().filter(t(c.line));
    ASSERT_EQ(said.size(), 1) << f.report().toStdString();
    if (!c.rewritten) {
      EXPECT_TRUE(said[0].startsWith(t(tx::kNoActualizado) + t(tx::kCopiaFallida)));
    }
    if (c.fileSync) {
      EXPECT_FALSE(QFileInfo::exists(f.sb.host("D:\\Proy\\Originales\\Tema.vip")));
    }
    EXPECT_EQ(f.dialogs.messages.last().title, t(c.title));
    EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(" ").toStdString();
  }
}

// The folder of the original copies is there, but its entry in the project
// folder cannot be synced: no copy would be safe, and nothing is rewritten.
TEST(UpdateGuards, OriginalesFolderThatCannotBeSynced) {
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  f.sb.makeFolder("D:\\Proy\\Originales");
  ASSERT_EQ(::stat(QFile::encodeName(f.sb.host("D:\\Proy")).constData(), &failingFolder), 0);
  folderSyncFails = true;
  const auto restore = qScopeGuard([] { folderSyncFails = false; });
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  folderSyncFails = false;
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), original);
  ASSERT_EQ(f.dialogs.messages.size(), 2);
  EXPECT_EQ(f.dialogs.messages[1].text, t(actualizartext::kCarpetaSinAsegurar) + "D:\\Proy\\Originales\\");
  EXPECT_FALSE(f.program.form1.Actualizar);
}

// A cancelled run says in its notice what the closing report would have
// said: which project was rewritten without its folder reaching the disk,
// and that the list of unused files was withdrawn, only when files were
// listed there (a header saying there are none withdraws nothing).
TEST(UpdateGuards, CancelNoticeAndReportSayWhatChanged) {
  namespace tx = actualizartext;
  struct Case {
    const char* name;
    bool looseFile;     // an unused file for list 4
    bool cancel;        // during the second project's search
    bool syncFails;     // of the first project's folder, after its rewrite
  };
  const Case cases[] = {
      {"files listed, run ends", true, false, false},
      {"files listed, run cancelled", true, true, false},
      {"none found, run ends", false, false, false},
      {"none found, run cancelled", false, true, false},
      {"folder not synced, run cancelled", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateFixture f;
    f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
    const QByteArray a = f.project("D:\\Proy\\Sub\\A.vip", {"C:\\Viejo\\Voz.wav"});
    f.project("D:\\Proy\\Sub\\B.vip", {"C:\\Viejo\\Otro.wav"});
    if (c.looseFile) f.sb.writeFile("D:\\Proy\\Sub\\suelto.wav", "RIFF....WAVE");
    f.dialogs.files.push_back(f.sb.host("D:\\Proy\\Sub\\A.vip"));
    f.program.form1.CheckSubPath.checked = false;
    AbrirFichero_Click(f.program);
    ASSERT_EQ(f.program.form1.ListBorrar.count(), c.looseFile ? 1 : 0);
    // Without files, the header says so.
    ASSERT_EQ(f.program.form1.LabelErase[0].visible, !c.looseFile);
    ASSERT_EQ(f.program.form1.ListProyectos.count(), 2);

    f.program.form1.DirVip = QStringLiteral("D:\\Proy\\");
    f.onFind = [&](const QString& name) {
      if (c.cancel && name == "Otro.wav") f.program.form1.cancelar = true;
    };
    if (c.syncFails) {
      ASSERT_EQ(::stat(QFile::encodeName(f.sb.host("D:\\Proy\\Sub")).constData(), &failingFolder), 0);
    }
    folderSyncFails = c.syncFails;
    const auto restore = qScopeGuard([] { folderSyncFails = false; });
    f.run();
    folderSyncFails = false;
    EXPECT_EQ(f.sb.readFile("D:\\Proy\\Sub\\A.vip"), rewritten(a, "C:\\Viejo\\Voz.wav", "E:\\V.wav"));

    const QString said = c.cancel ? f.program.form1.TextDecode.caption : f.report();
    if (c.cancel) {
      EXPECT_TRUE(said.startsWith(t(tx::kCancelado) + "1\r\n")) << said.toStdString();
      EXPECT_EQ(f.dialogs.messages.size(), 1) << "no closing box after a cancel";
    }
    EXPECT_EQ(said.split("\r\n").contains(t(tx::kListaRetirada)), c.looseFile) << said.toStdString();
    EXPECT_EQ(said.split("\r\n").contains(t(tx::kSinAsegurarAviso) + "D:\\Proy\\Sub\\A.vip"), c.syncFails)
        << said.toStdString();
  }
}

// A cancel during a drive search: the search asks for a reset once the run
// has ended, but the run has reset the window itself; the notice of what was
// rewritten stays for the user to read.
TEST(UpdateGuards, CancelNoticeSurvivesTheSearchsReset) {
  UpdateFixture f;
  f.sb.writeFile("E:\\A\\uno.wav", "a");
  f.sb.writeFile("E:\\A\\dos.wav", "a");
  UnidadesDisponibles(f.program);
  for (DriveBox& box : driveBoxes(f.program)) box.checked = box.Tag == "E:\\";
  f.project("D:\\Proy\\A.vip", {"C:\\Viejo\\Largo\\uno.wav"});
  const QByteArray b = f.project("D:\\Proy\\B.vip", {"C:\\Viejo\\Largo\\dos.wav"});
  f.pump.onPump = [&](int) {
    // The user cancels while B's file is being searched for.
    if (f.program.form1.waitCursor && f.program.form1.TextDecode.caption.contains("dos.wav"))
      f.program.form1.cancelar = true;
  };
  f.list({"D:\\Proy\\A.vip", "D:\\Proy\\B.vip"});
  f.dialogs.answers.push_back(platform::MsgResult::Yes);
  ActualizarVip_Click(f.program, buscadorDeUnidades(f.program));
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\B.vip"), b);
  // What the main window does once the handler has returned.
  if (const PendingActions* pending = f.program.windows.peek<PendingActions>(); pending && pending->reset)
    cmdReset_Click(f.program);
  const Form1Model& m = f.program.form1;
  EXPECT_TRUE(m.TextDecode.visible);
  EXPECT_TRUE(m.TextDecode.caption.startsWith(t(actualizartext::kCancelado) + "1\r\n")) << m.TextDecode.caption.toStdString();
}

// The administrator may rewrite anyone's project; it stays its owner's.
TEST(UpdateGuards, TheAdministratorLeavesAProjectToItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator rewrites another user's project";
  UpdateFixture f;
  f.answers.insert("Voz.wav", {Kind::Found, "E:\\V.wav"});
  const QByteArray original = f.project("D:\\Proy\\Tema.vip", {"C:\\Viejo\\Voz.wav"});
  const QByteArray host = QFile::encodeName(f.sb.host("D:\\Proy\\Tema.vip"));
  ASSERT_EQ(::chown(host.constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(host.constData(), 0640), 0);
  f.list({"D:\\Proy\\Tema.vip"});
  f.run();
  EXPECT_EQ(f.sb.readFile("D:\\Proy\\Tema.vip"), rewritten(original, "C:\\Viejo\\Voz.wav", "E:\\V.wav"));
  struct stat st {};
  ASSERT_EQ(::stat(host.constData(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Permissions, as a user other than the administrator (who may write every
// file): the test runs itself again as "nobody" for the update.
constexpr char kChildMap[] = "BW_UPDATE_CHILD_MAP";
using test::kNobody;

TEST(UpdateAsAnotherUser, ProjectsThatUserMayNotRewriteAreLeftAlone) {
  if (const QByteArray map = qgetenv(kChildMap); !map.isEmpty()) {
    // The child: the update as that user, its report on standard output.
    platform::DriveMap::setInstance(std::make_shared<platform::DriveMap>(QString::fromLocal8Bit(map)));
    FakePorts ports;
    Program program{ports.ports()};
    program.form1.DirVip = QStringLiteral("D:\\Proy\\");
    const QStringList names = {"Ajeno", "Grupo", "Enlazado", "Propio"};
    for (qsizetype i = 0; i < names.size(); ++i)
      program.form1.ListProyectos.addItem(QStringLiteral("%1 --> D:\\Proy\\%2.vip").arg(i + 1).arg(names[i]));
    ports.dialogs.answers.push_back(platform::MsgResult::Yes);
    ActualizarVip_Click(program, [](const QString&) { return FoundPlace{Kind::Found, "E:\\V.wav"}; });
    ASSERT_EQ(ports.dialogs.messages.size(), 2);
    std::fputs(ports.dialogs.messages[1].text.toUtf8().constData(), stdout);
    return;
  }
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give files to another user";

  UpdateFixture f;
  // The sandbox is reachable by that user; the project folder is writable.
  for (const QString& dir : {f.sb.root(), f.sb.mapFolder(), f.sb.driveFolder('D'), f.sb.driveFolder('E')})
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
  f.sb.makeFolder("D:\\Proy");
  f.sb.makeFolder("D:\\Otro");
  ASSERT_EQ(::chmod(QFile::encodeName(f.sb.host("D:\\Proy")).constData(), 0777), 0);
  struct Project {
    const char* name;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    const char16_t* refusal;  // nullptr: rewritten
  };
  const Project projects[] = {
      {"Ajeno", 0, 0, 0644, actualizartext::kSinPermiso},       // another user's, not writable
      {"Grupo", 0, kNobody, 0664, actualizartext::kOtroDueno},  // writable through the group
      {"Enlazado", kNobody, kNobody, 0644, actualizartext::kEnlaces},  // a second name in D:\Otro
      {"Propio", kNobody, kNobody, 0644, nullptr},
  };
  QHash<QString, QByteArray> original;
  for (const Project& p : projects) {
    const QString path = QStringLiteral("D:\\Proy\\%1.vip").arg(p.name);
    original[p.name] = f.project(path, {"C:\\Viejo\\Voz.wav"});
    const QByteArray host = QFile::encodeName(f.sb.host(path));
    ASSERT_EQ(::chown(host.constData(), p.uid, p.gid), 0);
    ASSERT_EQ(::chmod(host.constData(), p.mode), 0);
  }
  const QByteArray linked = QFile::encodeName(f.sb.host("D:\\Proy\\Enlazado.vip"));
  const QByteArray otherName = QFile::encodeName(f.sb.host("D:\\Otro\\Enlazado.vip"));
  ASSERT_EQ(::link(linked.constData(), otherName.constData()), 0);

  QProcessEnvironment env;
  env.insert(kChildMap, f.sb.mapFolder());
  const test::ChildRun child = test::runThisTestUnprivileged(env);
  const QString out = QString::fromUtf8(child.output);
  ASSERT_TRUE(child.passed()) << out.toStdString();

  for (const Project& p : projects) {
    SCOPED_TRACE(p.name);
    const QString path = QStringLiteral("D:\\Proy\\%1.vip").arg(p.name);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(f.sb.host(path)).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, p.uid);
    EXPECT_EQ(st.st_gid, p.gid);
    EXPECT_EQ(st.st_mode & 07777, p.mode);
    if (p.refusal) {
      EXPECT_EQ(f.sb.readFile(path), original[p.name]);
      EXPECT_TRUE(out.contains(path + "\r\n" + t(actualizartext::kNoActualizado) + t(p.refusal))) << out.toStdString();
    } else {
      EXPECT_EQ(f.sb.readFile(path), rewritten(original[p.name], "C:\\Viejo\\Voz.wav", "E:\\V.wav"));
    }
  }
  struct stat a {}, b {};
  ASSERT_EQ(::stat(linked.constData(), &a), 0);
  ASSERT_EQ(::stat(otherName.constData(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino) << "the two names are still one file";
  EXPECT_EQ(a.st_nlink, 2u);
}

}  // namespace
