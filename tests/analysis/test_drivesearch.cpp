// The drive searches: drive boxes from the drive map, the same-path test, the
// name search on the ticked drives (one copy, several copies, the path chooser
// in batch mode, cancel and close), recycle bins, overlapping drives and the
// name index shared by the searches of one run.
#include "analysis/drivesearch.h"
#include "analysis/openproject.h"
#include "model/searchhooks.h"
#include "model/settings.h"
#include "search/findfiles.h"
#include "support/fakeprogram.h"
#include "support/sandbox.h"
#include "support/unprivileged.h"
#include "support/vipbuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace bw::analysis {
namespace {

using test::paths;

// The members are built in the order declared: the fake ports of the base, then the sandbox with
// one drive per letter (C, D and E by default), then the program over ports().
struct SearchFixture : test::FakePorts {
  explicit SearchFixture(const QString& letters = QStringLiteral("CDE")) : sandbox(letters) {}
  test::DriveSandbox sandbox;
  Program program{ports()};

  // Boxes for the sandbox's drives, ticked as told ("CE": C and E ticked).
  std::vector<DriveBox> boxes(const QString& ticked) {
    // One box per drive of the sandbox's map, in the map's order, so a test's expected order of
    // copies and boxes follows that order. An empty `ticked` leaves every box unticked.
    std::vector<DriveBox> out;
    for (const platform::Drive& d : sandbox.map().drives()) {
      DriveBox b;
      // The tag is the drive's root (e.g. "E:\"), the folder a search of this box starts from; the
      // caption is the text the alert box later names.
      b.Tag = d.root();
      b.caption = QStringLiteral("Unidad: ") + d.root();
      b.checked = ticked.contains(d.letter);
      out.push_back(b);
    }
    return out;
  }
  // Only the file's existence matters to the searches, so four bytes of content are enough.
  void file(const QString& windowsPath) { sandbox.writeFile(windowsPath, "RIFF"); }
  // A project naming its own path and one audio path, with two bytes before the path and eight
  // filler bytes after it; the end marker is left as the builder sets it.
  void project(const QString& windowsPath, const QByteArray& audio = "C:\\A\\x.wav") {
    test::VipBuilder vip;
    vip.ownPath = windowsPath.toLatin1();
    vip.bytes("\x01\x02").path(audio).bytes(QByteArray(8, '\x01'));
    sandbox.writeFile(windowsPath, vip.build());
  }
  // Every search writes its message into TextDecode's caption, so this is what each test compares
  // with.
  QString alert() const { return program.form1.TextDecode.caption; }
};

// BuscarOtraLetra keeps the path and puts each ticked box's root in place of its first three
// characters. It answers whether a copy exists, and Buscado holds that copy's path or stays empty.
TEST(SameDriveTest, OnlyAFullPathIsTriedAndOnlyItsRootIsReplaced) {
  struct Case {
    const char* name;
    const char* file;
    const char* ticked;
    QStringList existing;
    bool found;
    const char* buscado;
  };
  // In "the higher box wins", C and E both hold the copy and E's path is expected, so a later
  // box's answer replaces an earlier one. In "hidden copy", the dot-prefixed name is a different
  // name and is not found.
  const Case cases[] = {
      {"moved drive letter", "D:\\Audio\\take1.wav", "E", paths({"E:\\Audio\\take1.wav"}), true, "E:\\Audio\\take1.wav"},
      {"drive not ticked", "D:\\Audio\\take1.wav", "C", paths({"E:\\Audio\\take1.wav"}), false, ""},
      {"the higher box wins", "D:\\Audio\\take1.wav", "CE", paths({"C:\\Audio\\take1.wav", "E:\\Audio\\take1.wav"}),
       true, "E:\\Audio\\take1.wav"},
      // A name alone has no root: its first three characters are not replaced.
      {"name alone", "take1.wav", "CDE", paths({"E:\\e1.wav", "C:\\e1.wav"}), false, ""},
      {"own drive ticked", "D:\\Audio\\take1.wav", "D", paths({"D:\\Audio\\take1.wav"}), true, "D:\\Audio\\take1.wav"},
      {"hidden copy", "D:\\Audio\\take1.wav", "E", paths({"E:\\Audio\\.take1.wav"}), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so no file or Buscado value is left over from the case
    // before.
    SearchFixture f;
    for (const QString& p : c.existing) f.file(p);
    EXPECT_EQ(BuscarOtraLetra(f.program, QString::fromUtf8(c.file), f.boxes(QString::fromUtf8(c.ticked))), c.found);
    EXPECT_EQ(f.program.form1.Buscado, QString::fromUtf8(c.buscado));
  }
}

TEST(MissingFileSearch, NameAloneIsFoundByNameNotByItsTail) {
  SearchFixture f;
  // "e1.wav" is the tail of "take1.wav"; the search must not take it for a match.
  f.file(QStringLiteral("E:\\e1.wav"));
  f.file(QStringLiteral("E:\\Sesiones\\2024\\take1.wav"));
  EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("CE")),
                                    ListaBuscada::Principal));
  EXPECT_EQ(f.program.form1.Buscado, QStringLiteral("E:\\Sesiones\\2024\\take1.wav"));
  EXPECT_EQ(f.alert(), QStringLiteral("El archivo: take1.wav\r\nHa sido encontrado en: \r\nE:\\Sesiones\\2024\\take1.wav\r\n"));
  // The light cyan is the colour of the found message; the wait cursor, the total-time box colour
  // and the busy state must all be reset once the search ends.
  EXPECT_EQ(f.program.form1.TextDecode.backColor, rgb(192, 255, 255));
  EXPECT_FALSE(f.program.form1.waitCursor);
  EXPECT_FALSE(f.program.form1.TextLapsoTotal.backColor.has_value());
  EXPECT_FALSE(f.program.operations.busy);
}

TEST(MissingFileSearch, SamePathOnAnotherDriveNeedsNoNameSearch) {
  SearchFixture f;
  // The copy at the same path on E is found first, so the copy in C:\Otro is never reached and
  // List2, the list the name search fills, stays empty. Note the found message here has "en " with
  // no colon.
  f.file(QStringLiteral("E:\\Audio\\take1.wav"));
  f.file(QStringLiteral("C:\\Otro\\take1.wav"));
  EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("D:\\Audio\\take1.wav"), f.boxes(QStringLiteral("CE")),
                                    ListaBuscada::Principal));
  EXPECT_EQ(f.program.form1.Buscado, QStringLiteral("E:\\Audio\\take1.wav"));
  EXPECT_EQ(f.alert(), QStringLiteral("El archivo: D:\\Audio\\take1.wav\r\nHa sido encontrado en \r\nE:\\Audio\\take1.wav"));
  EXPECT_TRUE(buscar(f.program).List2.isEmpty());
}

TEST(MissingFileSearch, NoDriveTickedWarnsAndStopsBothChronometers) {
  SearchFixture f;
  f.file(QStringLiteral("E:\\take1.wav"));
  // Switched on first, so the check below shows that the warning turns it off along with TimerLap.
  f.program.form1.TimerActualizar.enabled = true;
  EXPECT_FALSE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QString()), ListaBuscada::Principal));
  EXPECT_EQ(f.alert(), QStringLiteral("AVISO \r\nNO HAY NIGUNA UNIDAD\r\nSELECCIONADA PARA BUSCAR"));
  EXPECT_EQ(f.program.form1.TextDecode.backColor, rgb(238, 128, 128));
  EXPECT_FALSE(f.program.form1.TimerLap.enabled);
  EXPECT_FALSE(f.program.form1.TimerActualizar.enabled);
  EXPECT_FALSE(f.program.form1.TextLapsoTotal.backColor.has_value());
}

TEST(MissingFileSearch, NothingFoundAndNamesThatCannotBeSearched) {
  // A name with * or ? is not taken as a pattern: "t*.wav" and "take?.wav" would both match
  // C:\take1.wav if it were, yet each case must report that nothing exists.
  for (const char* name : {"nada.wav", "t*.wav", "take?.wav"}) {
    SCOPED_TRACE(name);
    SearchFixture f;
    f.file(QStringLiteral("C:\\take1.wav"));
    const QString file = QString::fromUtf8(name);
    EXPECT_FALSE(BuscarEnTodasUnidades(f.program, file, f.boxes(QStringLiteral("CDE")), ListaBuscada::Principal));
    EXPECT_EQ(f.alert(), QStringLiteral("El archivo: \r\n") + file + QStringLiteral("\r\nNo existe\r\nEn ninguna unidad"));
    EXPECT_TRUE(buscar(f.program).List2.isEmpty());
  }
}

TEST(MissingFileSearch, OneCopyGoesIntoThePlaylistRowOnlyForThePlaylist) {
  for (const ListaBuscada list : {ListaBuscada::Playlist, ListaBuscada::Principal}) {
    SearchFixture f;
    f.file(QStringLiteral("D:\\x\\take1.wav"));
    QList<std::pair<int, QString>> written;
    PlaylistHooks& hooks = f.program.windows.get<PlaylistHooks>();
    // The playlist's selected row is 3, so the one copy found is expected in row 3, and no row is
    // written when the search is for the main list.
    hooks.selectedRow = [] { return 3; };
    hooks.setRow = [&written](int row, const QString& p) { written.append({row, p}); };
    EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("D")), list));
    if (list == ListaBuscada::Playlist) {
      ASSERT_EQ(written.size(), 1);
      EXPECT_EQ(written[0], std::make_pair(3, QStringLiteral("D:\\x\\take1.wav")));
    } else {
      EXPECT_TRUE(written.isEmpty());
    }
  }
}

TEST(MissingFileSearch, SeveralCopiesOutsideAPathUpdateGoToThePlaylist) {
  SearchFixture f;
  f.file(QStringLiteral("E:\\b\\take1.wav"));
  // The name match ignores case, so TAKE1.WAV counts. The expected list puts C's copies before
  // E's, and Buscado takes the first of them.
  f.file(QStringLiteral("C:\\a\\TAKE1.WAV"));
  f.file(QStringLiteral("C:\\a\\sub\\take1.wav"));
  QStringList shown;
  f.program.windows.get<PlaylistHooks>().showCopies = [&shown](const QStringList& p) { shown = p; };
  EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("CE")),
                                    ListaBuscada::Principal));
  const QStringList expected = paths({"C:\\a\\TAKE1.WAV", "C:\\a\\sub\\take1.wav", "E:\\b\\take1.wav"});
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(f.program.form1.Buscado, expected.first());
  // The number in "3 unidades" is the count of copies found, not of drives: two of the three
  // copies are on C.
  EXPECT_EQ(f.alert(), QStringLiteral("El archivo: take1.wav\r\nHa sido encontrado en 3 unidades\r\n") +
                           expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  // Without a path update (Actualizar unset) the copies go to the playlist and the path chooser is
  // never loaded.
  EXPECT_FALSE(f.program.windows.isLoaded<ElegirRutaModel>());
}

TEST(MissingFileSearch, RecycleBinsAreNeverOffered) {
  const struct {
    const char* path;
    bool bin;
  } cases[] = {
      {"C:\\RECICLER\\x.wav", true},         {"C:\\recicler\\x.wav", false},
      {"C:\\RECYCLER\\S-1-5\\x.wav", true},  {"C:\\$Recycle.Bin\\S-1\\x.wav", true},
      {"C:\\$RECYCLE.BIN\\x.wav", true},     {"C:\\home\\.Trash-1000\\files\\x.wav", true},
      {"C:\\u\\.local\\share\\Trash\\files\\x.wav", true}, {"C:\\Trash.wav", false},
      {"C:\\Audio\\Trashy\\x.wav", false},   {"C:\\Audio\\x.wav", false},
  };
  // "RECICLER" counts only in capitals, the other bins in any case; a name merely starting with
  // "Trash" is not a bin.
  for (const auto& c : cases) EXPECT_EQ(search::enPapelera(QString::fromUtf8(c.path)), c.bin) << c.path;

  SearchFixture f;
  f.file(QStringLiteral("C:\\$Recycle.Bin\\S-1\\take1.wav"));
  f.file(QStringLiteral("C:\\.Trash-1000\\files\\take1.wav"));
  f.file(QStringLiteral("C:\\Audio\\take1.wav"));
  EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("C")),
                                    ListaBuscada::Principal));
  // Both bin copies are dropped and only the ordinary copy is listed.
  EXPECT_EQ(buscar(f.program).List2, paths({"C:\\Audio\\take1.wav"}));
}

// Batch mode: the path chooser answers.
struct ChooserCase {
  const char* name;
  // Runs from a timer while the search waits for the chooser's answer; it either clicks a row,
  // closes the window, or sets a flag and wakes the wait.
  std::function<void(Program&)> answer;
  bool found;
  const char* buscado;
};

TEST(MissingFileSearch, SeveralCopiesDuringAPathUpdateAreChosenInThePathChooser) {
  const ChooserCase cases[] = {
      {"second clicked", [](Program& p) { ListElegirRuta_Click(p, 1); }, true, "E:\\b\\take1.wav"},
      {"window closed", [](Program& p) { ElegirRuta_Close(p); }, false, ""},
      {"search cancelled", [](Program& p) { p.form1.cancelar = true; despertarEspera(p); }, false, ""},
      {"program quits", [](Program& p) { p.operations.quitting = true; despertarEspera(p); }, false, ""},
  };
  for (const ChooserCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearchFixture f;
    f.file(QStringLiteral("C:\\a\\take1.wav"));
    f.file(QStringLiteral("E:\\b\\take1.wav"));
    QStringList offered;
    // The factory hands out a chooser whose showing records the offered rows and schedules the
    // answer. The 5 ms timer needs the event loop the search runs while it waits, which the core
    // application of this test run provides.
    f.program.windows.setFactory<ElegirRutaModel>([&] {
      auto m = std::make_unique<ElegirRutaModel>();
      m->onShow = [&](ElegirRutaModel& ch) {
        offered = ch.ListElegirRuta.items();
        // Answered later, from the event loop the search waits in.
        QTimer::singleShot(5, [&] { c.answer(f.program); });
      };
      return m;
    });
    search::NameIndex index;
    // Actualizar marks a path update, the batch mode in which several copies go to the chooser
    // instead of the playlist.
    f.program.form1.Actualizar = true;
    const auto found = buscarArchivoPerdido(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("CE")), index);
    EXPECT_EQ(offered, paths({"C:\\a\\take1.wav", "E:\\b\\take1.wav"}));
    EXPECT_EQ(found.has_value(), c.found);
    if (found) {
      EXPECT_EQ(*found, QString::fromUtf8(c.buscado));
      EXPECT_EQ(f.program.form1.Buscado, QString::fromUtf8(c.buscado));
    }
    // In all four cases, including close, cancel and quit, the chooser is unloaded once the search
    // has its answer.
    EXPECT_FALSE(f.program.windows.isLoaded<ElegirRutaModel>());  // unloaded after the answer
  }
}

TEST(MissingFileSearch, WithoutAPathChooserWindowSeveralCopiesAnswerNothing) {
  SearchFixture f;
  f.file(QStringLiteral("C:\\a\\take1.wav"));
  f.file(QStringLiteral("E:\\b\\take1.wav"));
  search::NameIndex index;
  // No factory is set for the chooser here, so a choice between two copies cannot be made and the
  // search answers nothing.
  EXPECT_FALSE(buscarArchivoPerdido(f.program, QStringLiteral("take1.wav"), f.boxes(QStringLiteral("CE")), index));
  // One copy needs no choice.
  f.file(QStringLiteral("D:\\solo.wav"));
  // The same index is reused. D was not ticked in the first search, so the file written on D
  // afterwards is still found by this one.
  EXPECT_EQ(buscarArchivoPerdido(f.program, QStringLiteral("solo.wav"), f.boxes(QStringLiteral("CDE")), index),
            QStringLiteral("D:\\solo.wav"));
}

TEST(MissingFileSearch, ADriveThatVanishedFindsNothing) {
  SearchFixture f;
  f.file(QStringLiteral("E:\\Audio\\take1.wav"));
  // The boxes are made while E still exists; the search then meets a box whose folder is gone.
  const auto boxes = f.boxes(QStringLiteral("CE"));
  ASSERT_TRUE(QDir(f.sandbox.driveFolder(u'E')).removeRecursively());
  // The same-path attempt on E fails as well, so the search gives the plain "No existe" alert and
  // not an error.
  EXPECT_FALSE(BuscarEnTodasUnidades(f.program, QStringLiteral("D:\\Audio\\take1.wav"), boxes, ListaBuscada::Principal));
  EXPECT_EQ(f.alert(), QStringLiteral("El archivo: \r\nD:\\Audio\\take1.wav\r\nNo existe\r\nEn ninguna unidad"));
}

TEST(MissingFileSearch, OverlappingDrivesNameEachFileOnce) {
  // Z: holds the whole sandbox, C:'s folder included, as "z:" -> "/" does.
  SearchFixture f(QStringLiteral("CD"));
  // Z: maps to the sandbox root, so C:'s and D:'s folders both lie inside it.
  f.sandbox.addDrive(u'Z', f.sandbox.root());
  f.file(QStringLiteral("C:\\Audio\\take1.wav"));
  f.file(QStringLiteral("D:\\Otro\\solo.wav"));
  for (const char* ticked : {"CZ", "Z", "ZC"}) {
    SCOPED_TRACE(ticked);
    // Cleared on each pass, so each tick order must set Buscado on its own.
    f.program.form1.Buscado.clear();
    EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), f.boxes(QString::fromUtf8(ticked)),
                                      ListaBuscada::Principal));
    // Whichever order C and Z are ticked in, and even with Z alone, the copy is listed once and
    // named by its C: path.
    EXPECT_EQ(buscar(f.program).List2, paths({"C:\\Audio\\take1.wav"}));
    EXPECT_EQ(f.program.form1.Buscado, QStringLiteral("C:\\Audio\\take1.wav"));
  }
  // One index for both drives lists every host folder once.
  search::NameIndex index;
  // A yielder over the fixture's pump and clock; the two null arguments leave its other hooks
  // unset.
  platform::Yielder y(f.pump, f.clock, nullptr, nullptr);
  index.find(QStringLiteral("Z:\\"), QStringLiteral("x"), y);
  const qint64 afterZ = index.foldersListed();
  index.find(QStringLiteral("C:\\"), QStringLiteral("x"), y);
  index.find(QStringLiteral("D:\\"), QStringLiteral("x"), y);
  // After Z has been walked, C and D add no listed folders: each host folder is listed once,
  // whichever drive reached it first.
  EXPECT_EQ(index.foldersListed(), afterZ);
  search::NameIndex other;
  other.find(QStringLiteral("C:\\"), QStringLiteral("x"), y);
  other.find(QStringLiteral("Z:\\"), QStringLiteral("x"), y);
  // The other order, C first and then Z, ends at the same count.
  EXPECT_EQ(other.foldersListed(), afterZ);
}

// A folder reached twice (a drive mounted inside itself) is indexed once, so
// the walk of the drive ends and each file is found at one place. A bind
// mount needs root in a mount namespace of its own: the test runs itself
// again inside one.
TEST(MissingFileSearch, AFolderReachedTwiceIsIndexedOnce) {
  // Outside the namespace, the test checks that it runs as root and that unshare can make a
  // private mount namespace, skipping otherwise. It then runs itself again inside one, with
  // BW_OWN_MOUNTS set so the child takes the other branch.
  if (!qEnvironmentVariableIsSet("BW_OWN_MOUNTS")) {
    const QStringList ownMounts = {QStringLiteral("/usr/bin/unshare"), QStringLiteral("-m"),
                                   QStringLiteral("--propagation"), QStringLiteral("private")};
    if (::geteuid() != 0 || QProcess::execute(ownMounts.first(), ownMounts.mid(1) << QStringLiteral("/bin/true")) != 0)
      GTEST_SKIP() << "no mount namespace of our own";
    QProcessEnvironment env;
    env.insert(QStringLiteral("BW_OWN_MOUNTS"), QStringLiteral("1"));
    const test::ChildRun child = test::runThisTestUnder(ownMounts, env);
    EXPECT_TRUE(child.passed()) << child.output.toStdString();
    return;
  }
  SearchFixture f;
  f.file(QStringLiteral("C:\\a\\take1.wav"));
  f.sandbox.makeFolder(QStringLiteral("C:\\a\\Bucle"));
  const QByteArray loop = QFile::encodeName(f.sandbox.host(QStringLiteral("C:\\a\\Bucle")));
  // Bind-mounts C:'s folder onto C:\a\Bucle, so the walk reaches C:'s whole tree a second time
  // below itself.
  ASSERT_EQ(::mount(QFile::encodeName(f.sandbox.driveFolder(u'C')).constData(), loop.constData(), nullptr, MS_BIND,
                    nullptr),
            0);
  search::NameIndex index;
  platform::Yielder y(f.pump, f.clock, nullptr, nullptr);
  QStringList found;
  for (const auto& hit : index.find(QStringLiteral("C:\\"), QStringLiteral("take1.wav"), y)) found << hit.windowsPath;
  ::umount2(loop.constData(), MNT_DETACH);
  EXPECT_EQ(found, QStringList{QStringLiteral("C:\\a\\take1.wav")});
}

TEST(MissingFileSearch, ASharedIndexAnswersAsSeparateSearchesDo) {
  SearchFixture f;
  const QStringList files = paths({"C:\\a\\take1.wav", "C:\\a\\b\\Take1.WAV", "C:\\a\\b\\c\\voz.aif",
                                   "D:\\take1.wav", "D:\\x\\bajo.flac", "D:\\x\\y\\voz.aif", "E:\\z\\coro.mp3",
                                   "E:\\z\\take10.wav", "E:\\Mezcla final\\voz.aif"});
  for (const QString& p : files) f.file(p);
  search::NameIndex shared;
  const auto boxes = f.boxes(QStringLiteral("CDE"));
  // "bajo.fla" must not match bajo.flac, and "TAKE10.wav" must find take10.wav the way the engine
  // does, whatever case it uses.
  for (const char* n : {"take1.wav", "voz.aif", "bajo.fla", "bajo.flac", "coro.mp3", "nada.wav", "TAKE10.wav"}) {
    const QString name = QString::fromUtf8(n);
    SCOPED_TRACE(n);
    // Reference: one engine search per drive with the name as its pattern.
    QStringList expected;
    for (const DriveBox& b : boxes) {
      // A fresh engine per drive, with the name as its pattern, gives the result the shared index
      // must match.
      search::cFindFiles engine(f.pump, f.clock, f.dialogs);
      engine.Find(b.Tag, name, QString(), 1);
      expected += engine.ColFiles();
    }
    f.program.form1.Buscado.clear();
    BuscarEnTodasUnidades(f.program, name, boxes, ListaBuscada::Principal, &shared);
    EXPECT_EQ(buscar(f.program).List2, expected);
  }
  // Each drive's folders were listed once for all those searches.
  EXPECT_EQ(shared.foldersListed(), 4 + 3 + 3);
}

TEST(DriveBoxes, FixedAndRemovableDrivesOtherThanAGetABox) {
  SearchFixture f(QStringLiteral("ACDEFH"));
  // The drive map is a Wine prefix's: its own table gives the drive types.
  QFile reg(f.sandbox.root() + QStringLiteral("/system.reg"));
  ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
  // Only the [Software\\Wine\\Drives] section gives types: a: and f: floppy, d: cdrom, h: network.
  // The e: line sits in another section and gives E no type.
  reg.write("WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1700000000\n#time=1d9\n"
            "\"a:\"=\"floppy\"\n\"d:\"=\"cdrom\"\n\"f:\"=\"floppy\"\n\"h:\"=\"network\"\n\n"
            "[Software\\\\Wine\\\\Other] 1\n\"e:\"=\"cdrom\"\n");
  reg.close();
  // The label file gives C:'s caption its "SISTEMA" suffix.
  f.sandbox.writeFile(QStringLiteral("C:\\.windows-label"), "SISTEMA\n");
  f.sandbox.refresh();
  UnidadesDisponibles(f.program);
  const auto& boxes = driveBoxes(f.program);
  ASSERT_EQ(boxes.size(), 3u);
  const QStringList captions = {boxes[0].caption, boxes[1].caption, boxes[2].caption};
  // C, E and F get boxes: A is left out, as are the CD drive D and the network drive H, while the
  // floppy F keeps one.
  EXPECT_EQ(captions, paths({"Unidad: C:\\SISTEMA", "Unidad: E:\\", "Unidad: F:\\"}));
  EXPECT_EQ(boxes[2].Tag, QStringLiteral("F:\\"));
  // Boxes stand 300 twips apart below a top of 480: box 1 at 780, box 2 at 1080. Label2 follows
  // three rows down at 1380, and the window's height adds 1065 and 600 below that.
  EXPECT_EQ(boxes[1].geometry->top(), 480 + 300);
  EXPECT_EQ(boxes[2].geometry->top(), 480 + 600);
  const UnidadesBuscarModel& u = unidadesBuscar(f.program);
  EXPECT_EQ(u.Label2.geometry->top(), 480 + 900);
  EXPECT_EQ(u.heightTwips, 480 + 900 + 1065 + 600);
  for (const DriveBox& b : boxes) EXPECT_FALSE(b.checked);

  // Built once per run.
  UnidadesDisponibles(f.program);
  EXPECT_EQ(driveBoxes(f.program).size(), 3u);
}

TEST(DriveBoxes, NoDriveToOfferHidesTheFirstBoxAndSearchesSkipIt) {
  SearchFixture f(QStringLiteral("A"));
  UnidadesDisponibles(f.program);
  auto& boxes = driveBoxes(f.program);
  ASSERT_EQ(boxes.size(), 1u);
  // With no drive but A, the one box there is is hidden.
  EXPECT_FALSE(boxes[0].visible);
  boxes[0].checked = true;  // a stored tick for a box without a drive
  // The tick on a box without a drive is ignored, so the search warns that no drive is selected.
  EXPECT_FALSE(BuscarEnTodasUnidades(f.program, QStringLiteral("x.wav"), boxes, ListaBuscada::Principal));
  EXPECT_EQ(f.alert(), QStringLiteral("AVISO \r\nNO HAY NIGUNA UNIDAD\r\nSELECCIONADA PARA BUSCAR"));
}

// A removable drive whose medium is out (its entry dangles) keeps its box, so
// the ticks stored by box position stay with their drives; searching it finds
// nothing and does not stop the search of the others.
TEST(DriveBoxes, RemovableDriveWithoutItsMediumKeepsItsBox) {
  SearchFixture f(QStringLiteral("CE"));
  // D: dangles to a missing medium under /media: a removable drive, which keeps its box.
  ASSERT_TRUE(QFile::link(QStringLiteral("/media/brindlewick-no-medium/USB"), f.sandbox.mapFolder() + "/d:"));
  // A fixed drive that dangles stands for nothing.
  ASSERT_TRUE(QFile::link(f.sandbox.root() + "/gone", f.sandbox.mapFolder() + "/g:"));
  f.sandbox.refresh();
  UnidadesDisponibles(f.program);
  auto& boxes = driveBoxes(f.program);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ((QStringList{boxes[0].Tag, boxes[1].Tag, boxes[2].Tag}), paths({"C:\\", "D:\\", "E:\\"}));
  EXPECT_EQ(boxes[1].caption, QStringLiteral("Unidad: D:\\"));

  // Ticks stored while the medium was in: D and E.
  f.sandbox.writeFile(QStringLiteral("C:\\seting.ini"), " 0 \r\n 1 \r\n 1 \r\n");
  ASSERT_EQ(leerSettings(boxes, QStringLiteral("C:\\seting.ini")), SettingsRead::Read);
  EXPECT_FALSE(boxes[0].checked);
  EXPECT_TRUE(boxes[1].checked);
  EXPECT_TRUE(boxes[2].checked);

  f.file(QStringLiteral("E:\\Audio\\take1.wav"));
  // D finds nothing, but the search goes on to E and finds the copy there.
  EXPECT_TRUE(BuscarEnTodasUnidades(f.program, QStringLiteral("take1.wav"), boxes, ListaBuscada::Principal));
  EXPECT_EQ(f.program.form1.Buscado, QStringLiteral("E:\\Audio\\take1.wav"));
}

// Text measurements, kept: every line the alert box is given is measured.
struct RecordingMetrics final : platform::TextMetrics {
  // Every measured text is kept, with a width of 7 per character and a height of 13, so the test
  // can read which lines reached the alert box.
  int textWidth(const QString& text, const platform::FontSpec&) override {
    measured << text;
    return int(text.size()) * 7;
  }
  int textHeight(const platform::FontSpec&) override { return 13; }
  QStringList measured;
};

// The name search names every drive box in the alert box, ticked or not, and
// restarts the chronometer for each; only the ticked drives are searched.
TEST(MissingFileSearch, EveryDriveBoxIsNamedOnlyTickedOnesAreSearched) {
  SearchFixture f;
  RecordingMetrics metrics;
  Ports ports = f.ports();
  ports.metrics = &metrics;
  // A program of its own, built over ports that carry the recording metrics.
  Program program{ports};
  f.file(QStringLiteral("C:\\A\\voz.wav"));
  f.file(QStringLiteral("E:\\B\\voz.wav"));
  f.file(QStringLiteral("D:\\Otra\\voz.wav"));
  EXPECT_TRUE(BuscarEnTodasUnidades(program, QStringLiteral("voz.wav"), f.boxes(QStringLiteral("D")),
                                    ListaBuscada::Principal));
  // Only the lines naming a drive start with "En la "; all three boxes are named although only D
  // is ticked.
  const QStringList named = metrics.measured.filter(QStringLiteral("En la "));
  EXPECT_EQ(named, (QStringList{QStringLiteral("En la Unidad: C:\\"), QStringLiteral("En la Unidad: D:\\"),
                                QStringLiteral("En la Unidad: E:\\")}));
  EXPECT_EQ(buscar(program).List2, QStringList{QStringLiteral("D:\\Otra\\voz.wav")});
  EXPECT_EQ(program.form1.Buscado, QStringLiteral("D:\\Otra\\voz.wav"));
}

TEST(ProjectSearch, ValidProjectsOfAFolderTree) {
  SearchFixture f;
  f.project(QStringLiteral("D:\\Proj\\A.vip"));
  // Projects in a folder whose name ends in _BAK are kept; those under FreezeData or a RECICLER
  // folder are not, nor is midi.vip, the builder's bare project.
  f.project(QStringLiteral("D:\\Proj\\sub\\B_BAK.vip"));
  f.project(QStringLiteral("D:\\Proj\\FreezeData\\C.vip"));
  f.project(QStringLiteral("D:\\Proj\\RECICLER\\D.vip"));
  f.sandbox.writeFile(QStringLiteral("D:\\Proj\\midi.vip"), test::VipBuilder().build());
  buscar(f.program).Text1 = QStringLiteral("D:\\Proj\\");
  EXPECT_TRUE(BuscarVips(f.program));
  EXPECT_EQ(f.program.form1.List1.items(), paths({"D:\\Proj\\A.vip", "D:\\Proj\\sub\\B_BAK.vip"}));
  EXPECT_FALSE(f.program.form1.waitCursor);

  // No folder: nothing is searched (not every drive).
  buscar(f.program).Text1.clear();
  EXPECT_FALSE(BuscarVips(f.program));
  EXPECT_TRUE(f.program.form1.List1.items().isEmpty());
  EXPECT_TRUE(buscar(f.program).List2.isEmpty());
}

TEST(ProjectSearch, ACancelAsksForOneResetAfterTheOperation) {
  SearchFixture f;
  f.project(QStringLiteral("D:\\Proj\\A.vip"));
  f.project(QStringLiteral("D:\\Proj\\B.vip"));
  // The operation stays open for the rest of the test, so the cancel below happens in the middle
  // of it.
  auto op = f.program.startOperation(QStringLiteral("Soltar"));
  f.program.form1.cancelar = true;
  f.program.form1.ListProyectos.addItem(QStringLiteral("1 --> D:\\Proj\\A.vip"));
  buscar(f.program).Text1 = QStringLiteral("D:\\Proj");
  BuscarVips(f.program);
  // The cancel asks for a reset afterwards instead of clearing the project list now.
  EXPECT_TRUE(f.program.windows.get<PendingActions>().reset);
  EXPECT_EQ(f.program.form1.ListProyectos.count(), 1);  // not reset in the middle of the operation
  // The cancel is set before the search starts, so at most the first candidate is listed.
  EXPECT_LE(f.program.form1.List1.count(), 1);         // stops after the first candidate
}

}  // namespace
}  // namespace bw::analysis
