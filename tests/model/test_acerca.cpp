// The About window and the icon window: showing, placing, the link, the texts,
// and the import of the registry files through the environment's registry
// editor (a stand-in wine on PATH).
#include "model/acerca.h"
#include "model/acercamodel.h"
#include "model/toolsmodel.h"
#include "platform/regeditor.h"
#include "support/fakebrowser.h"
#include "support/fakeprogram.h"
#include "support/fakewine.h"
#include "support/sandbox.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Makes gtest print QString values in failure messages as quoted UTF-8 text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bw {
namespace {

// The folder ends with a backslash, so file() only has to append the file name.
const QString kFolder = QStringLiteral("C:\\Archivos de programa\\Brindlewick\\");

QString file(const char* name) { return kFolder + QString::fromUtf8(name); }

TEST(Acerca, LinkTogglesTheWindowAndPlacesItFromTheMainWindow) {
  struct Case {
    int left, top;
  };
  // Twips, negative places included: nothing clamps them.
  for (const Case c : {Case{0, 0}, Case{750, 1200}, Case{-3000, -45}}) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    test::FakeProgram f;
    f.program.form1.leftTwips = c.left;
    f.program.form1.topTwips = c.top;

    About_Click(f.program);
    AcercaModel* a = f.program.windows.peek<AcercaModel>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->window.visible);
    EXPECT_EQ(a->window.leftTwips, c.left + 5000);
    EXPECT_EQ(a->window.topTwips, c.top + 5000);
    EXPECT_EQ(a->window.raised, 1u);

    // Hidden the second time, where it stands.
    f.program.form1.leftTwips += 300;
    About_Click(f.program);
    EXPECT_FALSE(a->window.visible);
    EXPECT_EQ(a->window.leftTwips, c.left + 5000);

    // Shown again from the main window's new place.
    About_Click(f.program);
    EXPECT_TRUE(a->window.visible);
    EXPECT_EQ(a->window.leftTwips, c.left + 5300);
  }
}

// The close button unloads the model, so peek gives null afterwards. The mouse-move handlers leave
// it unloaded, and the next link click builds a fresh model whose link colour is the idle one
// again.
TEST(Acerca, CloseButtonUnloadsAndTheLinkCreatesItAgain) {
  test::FakeProgram f;
  About_Click(f.program);
  f.program.windows.peek<AcercaModel>()->linkColor = kLinkHoverColor;
  Acerca_cmdSalir_Click(f.program);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>(), nullptr);
  // Handlers that only look at the window do not bring it back.
  Acerca_Form_MouseMove(f.program);
  Acerca_LabelLink_MouseMove(f.program);
  EXPECT_EQ(f.program.windows.peek<AcercaModel>(), nullptr);

  About_Click(f.program);
  const AcercaModel* a = f.program.windows.peek<AcercaModel>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->window.visible);
  EXPECT_EQ(a->linkColor, kLinkIdleColor);  // in its design state again
}

// The link label is idle at rgb(255, 255, 192) and turns to rgb(0, 255, 255) while the mouse is
// over it; a move over the form restores the idle colour. A click opens one page through the
// browser port and sets the caption from that page's host.
TEST(Acerca, LinkOpensTheForumPageAndHighlightsUnderTheMouse) {
  test::FakeProgram f;
  test::RecordingBrowser browser;
  f.program.ports.browser = &browser;
  About_Click(f.program);
  AcercaModel& a = *f.program.windows.peek<AcercaModel>();

  EXPECT_EQ(a.linkColor, rgb(255, 255, 192));
  Acerca_LabelLink_MouseMove(f.program);
  EXPECT_EQ(a.linkColor, rgb(0, 255, 255));
  Acerca_Form_MouseMove(f.program);
  EXPECT_EQ(a.linkColor, rgb(255, 255, 192));

  Acerca_LabelLink_Click(f.program);
  ASSERT_EQ(browser.opened.size(), 1);
  const QString page = browser.opened[0];
  EXPECT_EQ(page, QString::fromUtf16(acercatext::kForumPage));
  // The caption shows the page's site after "Lin: ".
  EXPECT_EQ(a.LabelLink.caption, QStringLiteral("Lin: ") + QUrl(page).host());
  EXPECT_FALSE(QUrl(page).host().isEmpty());

  // With no browser port the click must return without effect; the test only checks that it
  // completes.
  f.program.ports.browser = nullptr;  // no desktop service: nothing happens
  Acerca_LabelLink_Click(f.program);
}

TEST(Acerca, TextsAreTheProgramsOwn) {
  const AcercaModel a;
  const ToolsModel t;
  // The expected texts are UTF-8 literals, converted with fromUtf8 so that accented letters
  // compare equal.
  const std::pair<QString, const char*> texts[] = {
      {a.caption, "Acerca de..."},
      {a.LabelLink.toolTip, "Link al foro de donde partió la idea"},
      {a.Label2.at(0).caption, "Diseñado y programado por: Tobrin"},
      {a.Label2.at(2).caption, "Versión: 1.4"},
      {a.Label2.at(3).caption, "Aplicación para la limpieza de proyectos"},
      {a.Label2.at(4).caption, "Para Samplitude/Sequoia"},
      {t.caption, "Iconos de archivos de SAM"},
      {t.Label1.caption, "Estos son los iconos que cambiaran en las carpetas"},
      {t.Frame1[0].caption, "Icono de Vip's"},
      {t.Frame1[1].caption, "Icono de onda"},
      {t.Frame1[2].caption, "Icono de Sesión"},
      {t.Aceptar.toolTip, "Aceptar la operación"},
      {t.Label2.caption, " Aperación realizada "},
  };
  for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, QString::fromUtf8(expected));
  // Label2 is indexed sparsely: entries 0, 2, 3 and 4 exist and index 1 does not.
  EXPECT_FALSE(a.Label2.contains(1));
  EXPECT_FALSE(a.window.visible);
  EXPECT_FALSE(t.Label2.visible);
  EXPECT_TRUE(t.Aceptar.visible);
  EXPECT_EQ(t.Label2.backColor, rgb(192, 255, 192));
}

// A sandbox whose drive map is the dosdevices folder of a Wine prefix.
struct WinePrefixSandbox : test::DriveSandbox {
  // The drive map's root gets a system.reg starting with the Wine registry header. The
  // RegistryEditor test shows that findRegistryEditor accepts a map as a Wine prefix only with
  // such a root.
  WinePrefixSandbox() {
    QFile reg(root() + QStringLiteral("/system.reg"));
    reg.open(QIODevice::WriteOnly);
    reg.write("WINE REGISTRY Version 2\n");
  }
};

TEST(Tools, LinkShowsTheWindowAndItsExitUnloadsIt) {
  test::FakeProgram f;
  // Label2_Click loads and shows the tools window. Hiding Aceptar and showing Label2 below
  // imitates a finished import, so the test can check that unloading discards that state.
  Label2_Click(f.program);
  ToolsModel* t = f.program.windows.peek<ToolsModel>();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->window.visible);
  t->Aceptar.visible = false;
  t->Label2.visible = true;
  Tools_Salida_Click(f.program);
  EXPECT_EQ(f.program.windows.peek<ToolsModel>(), nullptr);
  // Opened again, the import is offered again.
  Label2_Click(f.program);
  t = f.program.windows.peek<ToolsModel>();
  EXPECT_TRUE(t->Aceptar.visible);
  EXPECT_FALSE(t->Label2.visible);
}

TEST(Tools, ImportInstallsTheFilesAndStartsFourEditors) {
  WinePrefixSandbox sb;
  test::FakeWine wine;
  test::FakeProgram f;
  // A registry file the user already has is never written over.
  const QByteArray own = "REGEDIT4\r\n\r\n; the user's own\r\n";
  // A registry file is written before the import. It must keep these bytes, yet the four editor
  // starts still include it.
  sb.writeFile(file("Samplitude Project.reg"), own);

  Label2_Click(f.program);
  Tools_Aceptar_Click(f.program);

  // Each logged start joins its fields with '|': the prefix, the editor's arguments and the
  // registry file's path.
  const QStringList starts = wine.starts(4);
  ASSERT_EQ(starts.size(), 4) << starts.join(u'\n').toStdString();
  const QString prefix = QFileInfo(sb.root()).canonicalFilePath();
  const char* files[] = {"Samplitude Wave Project.reg", "Samplitude MP3 Project.reg", "Samplitude Project.reg",
                         "Samplitude Session Project.reg"};
  QStringList expected;
  for (const char* name : files)
    expected << QStringLiteral("%1|-all|/dev/null|regedit|%2").arg(prefix, file(name));
  // Started detached, so they may log in any order.
  QStringList sorted = starts, sortedExpected = expected;
  sorted.sort();
  sortedExpected.sort();
  EXPECT_EQ(sorted.join(u'\n').toStdString(), sortedExpected.join(u'\n').toStdString());

  // The user's file keeps its bytes; the other three registry files and all three icons match the
  // shipped bytes.
  EXPECT_EQ(sb.readFile(file("Samplitude Project.reg")), own);
  for (const char* name : {"Samplitude Wave Project.reg", "Samplitude MP3 Project.reg", "Samplitude Session Project.reg",
                           "vip.ico", "onda.ico", "sesion.ico"}) {
    SCOPED_TRACE(name);
    const QByteArray shipped = shippedToolsFile(QString::fromUtf8(name));
    EXPECT_FALSE(shipped.isEmpty());
    EXPECT_EQ(sb.readFile(file(name)), shipped);
  }
  // Each registry file names an icon that was installed beside it.
  for (const char* name : files) {
    const QByteArray reg = shippedToolsFile(QString::fromUtf8(name));
    EXPECT_TRUE(reg.startsWith("REGEDIT4\r\n")) << name;
    // The icon name follows the folder name and an escaped backslash (two backslash characters).
    // The marker is 11 letters plus those 2, hence 13, and the name runs up to the next comma:
    // text such as Brindlewick\\\\x.ico,0 gives x.ico.
    const qsizetype at = reg.indexOf("Brindlewick\\\\");
    ASSERT_GT(at, 0) << name;
    const QByteArray icon = reg.mid(at + 13, reg.indexOf(',', at) - at - 13);
    EXPECT_TRUE(icon.endsWith(".ico")) << name;
    EXPECT_FALSE(sb.readFile(file(icon.constData())).isEmpty()) << icon.constData();
  }

  // On success Label2 is shown with the success caption on rgb(192, 255, 192), and Aceptar is
  // hidden so the import cannot be started twice.
  const ToolsModel& t = *f.program.windows.peek<ToolsModel>();
  EXPECT_TRUE(t.Label2.visible);
  EXPECT_EQ(t.Label2.caption, QStringLiteral(" Aperación realizada "));
  EXPECT_EQ(t.Label2.backColor, rgb(192, 255, 192));
  EXPECT_FALSE(t.Aceptar.visible);
}

// Every failure shows Label2 on rgb(255, 192, 192) with a fixed header line and one line per
// problem. With no editor nothing starts; with one bad registry file only the other three are
// started.
TEST(Tools, ImportTellsWhatFailed) {
  struct Case {
    const char* name;
    bool winePrefix;
    bool wineInstalled;
    std::function<void(test::DriveSandbox&)> arrange;
    int starts;
    QStringList lines;  // expected after the header line
  };
  const Case cases[] = {
      {"no Wine installed", true, false, {}, 0,
       {QStringLiteral("No hay ningún editor del registro disponible: Wine no está instalado.")}},
      {"our own drive map, not a Wine prefix's", false, true, {}, 0,
       {QStringLiteral("No hay ningún editor del registro disponible: las unidades del programa no son las de un "
                       "prefijo de Wine.")}},
      {"a registry file without REGEDIT4 on its first line", true, true,
       [](test::DriveSandbox& sb) { sb.writeFile(file("Samplitude MP3 Project.reg"), "Windows Registry Editor\r\n"); },
       3, {QStringLiteral("No es un archivo de registro (REGEDIT4): ") + file("Samplitude MP3 Project.reg")}},
      {"a folder where a registry file goes", true, true,
       [](test::DriveSandbox& sb) { sb.makeFolder(file("Samplitude Wave Project.reg")); }, 3,
       {QStringLiteral("No se pudo copiar ") + file("Samplitude Wave Project.reg"),
        QStringLiteral("Falta el archivo ") + file("Samplitude Wave Project.reg")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<test::DriveSandbox> sb =
        c.winePrefix ? std::make_unique<WinePrefixSandbox>() : std::make_unique<test::DriveSandbox>();
    if (c.arrange) c.arrange(*sb);
    test::FakeWine wine(c.wineInstalled);
    test::FakeProgram f;
    Label2_Click(f.program);
    Tools_Aceptar_Click(f.program);

    const ToolsModel& t = *f.program.windows.peek<ToolsModel>();
    EXPECT_TRUE(t.Label2.visible);
    EXPECT_FALSE(t.Aceptar.visible);
    EXPECT_EQ(t.Label2.backColor, rgb(255, 192, 192));
    const QStringList lines = t.Label2.caption.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("No se han podido registrar todos los iconos:"));
    EXPECT_EQ(lines.mid(1), c.lines);
    EXPECT_EQ(wine.starts(c.starts).size(), c.starts);
  }
}

// A file passes only when its bytes begin with exactly REGEDIT4, followed by a line end or
// nothing. Lower case, a blank first line, REGEDIT40 and an empty file are rejected. A folder, an
// absent file and a drive letter with no mapping all count as Missing.
TEST(RegistryFiles, CheckedBeforeTheEditorStarts) {
  test::DriveSandbox sb;
  using platform::RegistryFileCheck;
  const struct {
    const char* name;
    QByteArray bytes;
    RegistryFileCheck expected;
  } cases[] = {
      {"crlf.reg", "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\x]\r\n", RegistryFileCheck::Ok},
      {"lf.reg", "REGEDIT4\n", RegistryFileCheck::Ok},
      {"only.reg", "REGEDIT4", RegistryFileCheck::Ok},
      {"lower.reg", "regedit4\r\n", RegistryFileCheck::NotRegistryFile},
      {"v5.reg", "Windows Registry Editor Version 5.00\r\n", RegistryFileCheck::NotRegistryFile},
      {"blank first.reg", "\r\nREGEDIT4\r\n", RegistryFileCheck::NotRegistryFile},
      {"longer.reg", "REGEDIT40\r\n", RegistryFileCheck::NotRegistryFile},
      {"empty.reg", "", RegistryFileCheck::NotRegistryFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QStringLiteral("C:\\r\\") + QString::fromUtf8(c.name);
    sb.writeFile(path, c.bytes);
    EXPECT_EQ(platform::checkRegistryFile(path), c.expected);
  }
  sb.makeFolder(QStringLiteral("C:\\r\\folder.reg"));
  EXPECT_EQ(platform::checkRegistryFile(QStringLiteral("C:\\r\\folder.reg")), RegistryFileCheck::Missing);
  EXPECT_EQ(platform::checkRegistryFile(QStringLiteral("C:\\r\\none.reg")), RegistryFileCheck::Missing);
  EXPECT_EQ(platform::checkRegistryFile(QStringLiteral("Q:\\r\\crlf.reg")), RegistryFileCheck::Missing);
}

// A file is written only where the path holds nothing; missing parent folders such as
// C:\Nueva\Carpeta are created. A second install, even by a path in other letter case, reports
// AlreadyThere and leaves the first bytes.
TEST(RegistryFiles, InstalledOnlyWhereNothingIsThere) {
  test::DriveSandbox sb;
  using platform::InstallResult;
  const QString fresh = QStringLiteral("C:\\Nueva\\Carpeta\\a.reg");
  EXPECT_EQ(platform::installFileIfMissing(fresh, "new"), InstallResult::Installed);
  EXPECT_EQ(sb.readFile(fresh), "new");
  EXPECT_EQ(platform::installFileIfMissing(fresh, "other"), InstallResult::AlreadyThere);
  EXPECT_EQ(sb.readFile(fresh), "new");
  // Looked up without regard to case, as on Windows.
  EXPECT_EQ(platform::installFileIfMissing(QStringLiteral("c:\\NUEVA\\carpeta\\A.REG"), "x"), InstallResult::AlreadyThere);
  EXPECT_EQ(sb.readFile(fresh), "new");

  sb.makeFolder(QStringLiteral("C:\\Nueva\\dir.reg"));
  // A folder, a dangling symbolic link and an unmapped drive all give Failed. The link's target
  // must stay uncreated, so nothing is written through the link.
  EXPECT_EQ(platform::installFileIfMissing(QStringLiteral("C:\\Nueva\\dir.reg"), "x"), InstallResult::Failed);
  QFile::link(sb.root() + QStringLiteral("/nowhere"), sb.host(QStringLiteral("C:\\Nueva\\dangling.reg")));
  EXPECT_EQ(platform::installFileIfMissing(QStringLiteral("C:\\Nueva\\dangling.reg"), "x"), InstallResult::Failed);
  EXPECT_FALSE(QFileInfo::exists(sb.root() + QStringLiteral("/nowhere")));
  EXPECT_EQ(platform::installFileIfMissing(QStringLiteral("Q:\\a.reg"), "x"), InstallResult::Failed);
}

// An editor is found only when Wine is installed and the map's root holds system.reg. Its prefix
// is the root's canonical path and its wine path ends in /bin/wine; otherwise missing tells which
// of the two conditions failed.
TEST(RegistryEditor, FoundOnlyForAWinePrefixsDriveMap) {
  {
    WinePrefixSandbox sb;
    test::FakeWine wine;
    const auto r = platform::findRegistryEditor(sb.map());
    ASSERT_TRUE(r.editor);
    EXPECT_EQ(r.editor->prefix, QFileInfo(sb.root()).canonicalFilePath());
    EXPECT_TRUE(r.editor->wine.endsWith(QStringLiteral("/bin/wine")));
  }
  {
    WinePrefixSandbox sb;
    test::FakeWine wine(false);
    EXPECT_EQ(platform::findRegistryEditor(sb.map()).missing, platform::RegistryEditorMissing::NoWine);
  }
  {
    test::DriveSandbox sb;  // a dosdevices folder without a prefix around it
    test::FakeWine wine;
    EXPECT_EQ(platform::findRegistryEditor(sb.map()).missing, platform::RegistryEditorMissing::NotAWinePrefix);
  }
}

}  // namespace
}  // namespace bw
