// What a used file may look like on the host, and what a project or a folder
// may hide, through the real open road and the real deletion run: files a
// project reaches through links, a project longer than the reader reads, a
// folder whose path is too long to open, and a project rewritten after the
// analysis with its times put back. After every run the files the projects
// name are read back from the host, through their links, and must hold their
// bytes.
#include "analysis/openproject.h"
#include "cleanup/bacup.h"
#include "cleanup/cleanup.h"
#include "cleanup/deletion.h"
#include "cleanup/platformcopier.h"
#include "cleanup/services.h"
#include "model/bacupmodel.h"
#include "model/satellites.h"
#include "roadfixture.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The log's cut-back after a short write fails while this is set: no file
// system here refuses to shrink a file, so the test stands in for one.
namespace {
bool failTruncate = false;
}
extern "C" int ftruncate(int fd, off_t length) {
  if (failTruncate) {
    errno = EIO;
    return -1;
  }
  using Real = int (*)(int, off_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "ftruncate"));
  return real(fd, length);
}

namespace bw::analysis {
namespace {

using test::RoadFixture;
using test::VipBuilder;

QString u8(const char* s) { return QString::fromUtf8(s); }

// The bytes of every host file a path stands for, read through its links;
// empty when it leads nowhere.
QByteArray bytesOf(const RoadFixture& f, const QString& windowsPath) {
  QFile file(f.sandbox.host(windowsPath));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The paths a project file names, read plainly from its bytes: every
// NUL-ended piece after the own path and before "LIST....mdrl" that holds ":\".
QStringList namedBy(const QString& hostPath) {
  QFile file(hostPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const qsizetype own = bytes.indexOf('\0', 96);
  qsizetype end = bytes.size();
  for (qsizetype at = bytes.indexOf("LIST", own); at >= 0; at = bytes.indexOf("LIST", at + 1))
    if (bytes.mid(at + 8, 4) == "mdrl") {
      end = at;
      break;
    }
  QStringList named;
  for (const QByteArray& piece : bytes.mid(own + 1, end - own - 1).split('\0'))
    if (const qsizetype colon = piece.indexOf(":\\"); colon >= 1) named.append(QString::fromLatin1(piece.mid(colon - 1)));
  return named;
}

// The run of the to-delete window over every offered file, ticked, with the
// program's own copy, as the user starts it.
void deleteOffered(RoadFixture& f, bool backup) {
  Program& p = *f.program;
  cleanup::PlatformCopier copier;
  cleanup::services().copier = &copier;
  const auto reset = qScopeGuard([] { cleanup::services() = cleanup::Services{}; });
  cleanup::CommandBorrado_Click(p);
  BacUpModel& b = p.windows.get<BacUpModel>();
  b.CheckBackup.checked = backup;
  b.CheckBorrar.checked = true;
  cleanup::bacup::BorrarSeleccionados(p);
}

QStringList sorted(QStringList l) {
  l.sort(Qt::CaseInsensitive);
  return l;
}

// ---- Links ---------------------------------------------------------------------

TEST(Reach, AUsedFileReachedThroughALinkIsNeverDeleted) {
  struct Case {
    const char* what;
    const char* named;  // the path the project names
    std::function<void(RoadFixture&)> link;
    QStringList offered;  // list 4, sorted
  };
  // D:\Estudio\Audio holds real_take_0001.wav (the bytes behind the used
  // path), sobra.wav (unused) and what each case adds.
  const auto link = [](RoadFixture& f, const QString& target, const char* at) {
    QDir().mkpath(QFileInfo(f.sandbox.host(u8(at))).path());
    ASSERT_TRUE(QFile::link(target, f.sandbox.host(u8(at)))) << at;
  };
  const QString real = u8("D:\\Estudio\\Audio\\real_take_0001.wav");
  const QString sobra = u8("D:\\Estudio\\Audio\\sobra.wav");
  const Case cases[] = {
      {"a relative link beside its target", "D:\\Estudio\\Audio\\take.wav",
       [&](RoadFixture& f) { link(f, u8("real_take_0001.wav"), "D:\\Estudio\\Audio\\take.wav"); }, {sobra}},
      {"a link in a subfolder", "D:\\Estudio\\Audio\\Sub\\take.wav",
       [&](RoadFixture& f) { link(f, u8("../real_take_0001.wav"), "D:\\Estudio\\Audio\\Sub\\take.wav"); }, {sobra}},
      {"an absolute link", "D:\\Estudio\\Audio\\take.wav",
       [&](RoadFixture& f) { link(f, f.sandbox.host(real), "D:\\Estudio\\Audio\\take.wav"); }, {sobra}},
      {"a library outside the scanned folders linking into them", "D:\\Libreria\\kick.wav",
       [&](RoadFixture& f) { link(f, f.sandbox.host(real), "D:\\Libreria\\kick.wav"); }, {sobra}},
      {"a linked folder on the used path's way", "D:\\Libreria\\Enlace\\real_take_0001.wav",
       [&](RoadFixture& f) { link(f, f.sandbox.host(u8("D:\\Estudio\\Audio")), "D:\\Libreria\\Enlace"); }, {sobra}},
      {"a chain of two links", "D:\\Estudio\\Audio\\take.wav",
       [&](RoadFixture& f) {
         link(f, f.sandbox.host(real), "D:\\Libreria\\medio.wav");
         link(f, f.sandbox.host(u8("D:\\Libreria\\medio.wav")), "D:\\Estudio\\Audio\\take.wav");
       },
       {sobra}},
      {"a link to a link outside every drive", "D:\\Estudio\\Audio\\take.wav",
       [&](RoadFixture& f) {
         const QString outside = f.sandbox.root() + u8("/fuera/medio.wav");
         QDir().mkpath(QFileInfo(outside).path());
         ASSERT_TRUE(QFile::link(f.sandbox.host(real), outside));
         link(f, outside, "D:\\Estudio\\Audio\\take.wav");
       },
       {sobra}},
      // Removing a link removes no bytes: a link to a used file may go.
      {"an unused link to the used file", "D:\\Estudio\\Audio\\real_take_0001.wav",
       [&](RoadFixture& f) { link(f, u8("real_take_0001.wav"), "D:\\Estudio\\Audio\\alias.wav"); },
       {u8("D:\\Estudio\\Audio\\alias.wav"), sobra}},
  };
  for (const Case& c : cases) {
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (backup ? ", with backup" : ", without backup"));
      RoadFixture f;
      f.project(u8("D:\\Estudio\\Tema.vip"), {c.named});
      f.audio(real, "toma buena");
      f.audio(sobra, "sobra");
      c.link(f);
      ASSERT_EQ(bytesOf(f, u8(c.named)), "toma buena");

      f.choose(u8("D:\\Estudio\\Tema.vip"));
      AbrirFichero_Click(*f.program);
      EXPECT_EQ(sorted(f.program->form1.ListBorrar.items()), c.offered);
      deleteOffered(f, backup);

      for (const QString& named : namedBy(f.sandbox.host(u8("D:\\Estudio\\Tema.vip"))))
        EXPECT_EQ(bytesOf(f, named), "toma buena") << named.toStdString();
      EXPECT_EQ(bytesOf(f, real), "toma buena");
      EXPECT_FALSE(QFile::exists(f.sandbox.host(sobra)));  // the run did run
    }
  }
}

// ---- Limits --------------------------------------------------------------------

// A project the reader cannot read to its end: nothing is offered, the alert
// names it, and the file it names keeps its bytes.
TEST(Reach, AProjectLongerThanTheReaderReadsOffersNothing) {
  struct Case {
    const char* what;
    qint64 pathsAt, markerAt;  // offsets; the file is sparse up to them
  };
  constexpr qint64 kPast = (2LL << 30) + 4096;  // past the 32-bit position range
  const Case cases[] = {
      {"its paths and end marker past the limit", kPast, kPast + 64},
      {"its end marker past the limit", 4096, kPast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoadFixture f;
    f.project(u8("D:\\Estudio\\Tema.vip"), {"D:\\Estudio\\Audio\\voz.wav"});
    f.audio(u8("D:\\Estudio\\Audio\\voz.wav"), "voz");
    f.audio(u8("D:\\Estudio\\Audio\\usado.wav"), "usado");
    f.audio(u8("D:\\Estudio\\Audio\\sobra.wav"), "sobra");
    {
      QFile big(f.sandbox.host(u8("D:\\Estudio\\Grande.vip")));
      ASSERT_TRUE(big.open(QIODevice::WriteOnly));
      const QByteArray head = QByteArray(96, '\x01') + "D:\\Estudio\\Grande.vip" + '\0';
      ASSERT_EQ(big.write(head), head.size());
      ASSERT_TRUE(big.seek(c.pathsAt));
      big.write(QByteArray("\x01\x02" "D:\\Estudio\\Audio\\usado.wav") + '\0');
      ASSERT_TRUE(big.seek(c.markerAt));
      big.write(QByteArray("LIST\x10\0\0\0mdrl", 12) + QByteArray(16, '\x01'));
    }
    f.choose(u8("D:\\Estudio\\Tema.vip"));
    AbrirFichero_Click(*f.program);
    EXPECT_TRUE(f.program->form1.ListBorrar.items().isEmpty());
    EXPECT_TRUE(f.program->form1.TextDecode.caption.contains(
        u8("Análisis incompleto: no se ha podido leer el proyecto D:\\Estudio\\Grande.vip")))
        << f.program->form1.TextDecode.caption.toStdString();
    deleteOffered(f, true);
    EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\usado.wav")), "usado");
    EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\sobra.wav")), "sobra");
  }
}

// Folders nested until their host path is longer than the host opens, made
// one step at a time from the open parent; the deepest holds a project that
// names `named`. Returns the deepest folder's Windows path.
QString folderTooDeepToOpen(RoadFixture& f, const QString& under, const QByteArray& named) {
  const QString name(200, u'n');
  int fd = ::open(QFile::encodeName(f.sandbox.host(under)).constData(), O_RDONLY | O_DIRECTORY);
  EXPECT_GE(fd, 0);
  QString windows = under;
  qsizetype hostLength = f.sandbox.host(under).size();
  while (hostLength < 4200) {
    const QByteArray raw = QFile::encodeName(name);
    EXPECT_EQ(::mkdirat(fd, raw.constData(), 0755), 0);
    const int next = ::openat(fd, raw.constData(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
    windows += name + u'\\';
    hostLength += name.size() + 1;
  }
  VipBuilder vip;
  vip.ownPath = "D:\\Estudio\\Hondo.vip";
  vip.bytes("\x01\x02").path(named);
  const QByteArray bytes = vip.build();
  const int file = ::openat(fd, "Hondo.vip", O_WRONLY | O_CREAT | O_EXCL, 0644);
  EXPECT_EQ(::write(file, bytes.constData(), size_t(bytes.size())), bytes.size());
  ::close(file);
  ::close(fd);
  return windows;
}

TEST(Reach, AFolderTooDeepToOpenOffersNothing) {
  RoadFixture f;
  f.project(u8("D:\\Estudio\\Tema.vip"), {"D:\\Estudio\\Audio\\voz.wav"});
  f.audio(u8("D:\\Estudio\\Audio\\voz.wav"), "voz");
  f.audio(u8("D:\\Estudio\\Audio\\usado.wav"), "usado");
  f.sandbox.makeFolder(u8("D:\\Estudio\\Hondo"));
  const QString deep = folderTooDeepToOpen(f, u8("D:\\Estudio\\Hondo\\"), "D:\\Estudio\\Audio\\usado.wav");
  f.choose(u8("D:\\Estudio\\Tema.vip"));
  AbrirFichero_Click(*f.program);
  EXPECT_TRUE(f.program->form1.ListBorrar.items().isEmpty());
  const QString alert = f.program->form1.TextDecode.caption;
  EXPECT_TRUE(alert.contains(u8("Análisis incompleto: no se ha podido leer la carpeta D:\\Estudio\\Hondo\\")))
      << alert.toStdString();
  EXPECT_TRUE(deep.startsWith(alert.mid(alert.indexOf(u8("D:\\")), alert.indexOf(u';') - alert.indexOf(u8("D:\\")))))
      << alert.toStdString();
  deleteOffered(f, false);
  EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\usado.wav")), "usado");
}

// ---- A project changed behind the analysis's back ---------------------------------

TEST(Reach, AProjectRewrittenWithItsTimesPutBackStopsTheRun) {
  struct Case {
    const char* what;
    bool replaced;  // a new file renamed over it, else written in place
  };
  for (const Case c : {Case{"written in place", false}, Case{"a copy renamed over it", true}}) {
    SCOPED_TRACE(c.what);
    RoadFixture f;
    const QString project = u8("D:\\Estudio\\Tema.vip");
    f.project(project, {"D:\\Estudio\\Audio\\uno.wav"});
    f.audio(u8("D:\\Estudio\\Audio\\uno.wav"), "uno");
    f.audio(u8("D:\\Estudio\\Audio\\dos.wav"), "dos");
    f.choose(project);
    AbrirFichero_Click(*f.program);
    ASSERT_EQ(f.program->form1.ListBorrar.items(), QStringList{u8("D:\\Estudio\\Audio\\dos.wav")});

    // The workstation saves the project naming dos.wav instead, at the same
    // size, and its modification time is put back as a copy keeping times would.
    const QString host = f.sandbox.host(project);
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &before), 0);
    QByteArray bytes = f.sandbox.readFile(project);
    bytes.replace("uno.wav", "dos.wav");
    const QString written = c.replaced ? host + u8(".nuevo") : host;
    {
      QFile out(written);
      ASSERT_TRUE(out.open(QIODevice::ReadWrite));
      out.write(bytes);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(written).constData(), times, 0), 0);
    if (c.replaced) { ASSERT_EQ(::rename(QFile::encodeName(written).constData(), QFile::encodeName(host).constData()), 0); }
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    deleteOffered(f, true);
    EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\dos.wav")), "dos");
    const auto& shown = f.dialogs.messages;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().text, u8("Un proyecto ha cambiado desde el análisis, volver a abrir el proyecto: ") + project);
  }
}

// ---- What the run tells ------------------------------------------------------------

// With a backup, a ticked ".wma" or ".m4a" is copied and kept: the result says so.
TEST(Reach, AKeptWmaIsNamedInTheResult) {
  RoadFixture f;
  f.project(u8("D:\\Estudio\\Tema.vip"), {"D:\\Estudio\\Audio\\voz.wav"});
  f.audio(u8("D:\\Estudio\\Audio\\voz.wav"), "voz");
  f.audio(u8("D:\\Estudio\\Audio\\viejo.wma"), "wma");
  f.audio(u8("D:\\Estudio\\Audio\\viejo.wav"), "wav");
  f.choose(u8("D:\\Estudio\\Tema.vip"));
  AbrirFichero_Click(*f.program);
  ASSERT_EQ(sorted(f.program->form1.ListBorrar.items()),
            (QStringList{u8("D:\\Estudio\\Audio\\viejo.wav"), u8("D:\\Estudio\\Audio\\viejo.wma")}));
  deleteOffered(f, true);
  EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\viejo.wma")), "wma");
  EXPECT_EQ(bytesOf(f, u8("D:\\Back\\viejo.wma")), "wma");
  EXPECT_FALSE(QFile::exists(f.sandbox.host(u8("D:\\Estudio\\Audio\\viejo.wav"))));
  EXPECT_EQ(f.program->windows.get<BacUpModel>().LabelInfo.caption,
            u8("Borrados: 1   Conservados: 1   Fallidos: 0\r\nCopia de seguridad en: D:\\Back"));
  ASSERT_FALSE(f.dialogs.messages.isEmpty());
  EXPECT_TRUE(f.dialogs.messages.last().text.endsWith(
      u8("\r\nNo borrado (solo copiado: el borrado con copia no incluye los .wma ni los .m4a): "
         "D:\\Estudio\\Audio\\viejo.wma")))
      << f.dialogs.messages.last().text.toStdString();
}

// A full disk cuts a log line short and the part written cannot be cut off
// again: the log is named in the result.
TEST(Reach, ALogLineThatCouldNotBeCutBackIsReported) {
  RoadFixture f;
  f.project(u8("D:\\Estudio\\Tema.vip"), {"D:\\Estudio\\Audio\\voz.wav"});
  f.audio(u8("D:\\Estudio\\Audio\\voz.wav"), "voz");
  f.audio(u8("D:\\Estudio\\Audio\\a.wav"), "a");
  f.audio(u8("D:\\Estudio\\Audio\\b.wav"), "b");
  f.choose(u8("D:\\Estudio\\Tema.vip"));
  AbrirFichero_Click(*f.program);
  ASSERT_EQ(f.program->form1.ListBorrar.count(), 2);
  {
    test::FileSizeLimit full(109 + 30);  // the header and one line fit, not the second
    failTruncate = true;
    const auto restore = qScopeGuard([] { failTruncate = false; });
    deleteOffered(f, true);
  }
  const QString log = u8("D:\\Back\\Archivos_Borrados.log");
  EXPECT_TRUE(f.program->windows.get<BacUpModel>().LabelInfo.caption.endsWith(
      u8("\r\nEl registro de borrados tiene su última línea cortada: ") + log))
      << f.program->windows.get<BacUpModel>().LabelInfo.caption.toStdString();
  ASSERT_FALSE(f.dialogs.messages.isEmpty());
  EXPECT_TRUE(f.dialogs.messages.last().text.contains(u8("última línea cortada: ") + log));
  EXPECT_EQ(bytesOf(f, u8("D:\\Estudio\\Audio\\b.wav")), "b");  // its line was cut: never deleted
}

}  // namespace
}  // namespace bw::analysis
