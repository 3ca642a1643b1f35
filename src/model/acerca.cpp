/*
 * Carries out the clicks of the About and icon-registration windows on the program model. The
 * About link toggles that window and places it. The mouse handlers switch the link colour. The
 * icon window's accept handler installs the shipped files, starts the registry editor for each
 * registry file and writes the outcome into the result label. The handlers change only models; the
 * windows follow them.
 */
#include "acerca.h"

#include "acercamodel.h"
#include "toolsmodel.h"
#include "platform/drivemap.h"
#include "platform/regeditor.h"

#include <QFile>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this file-level helper;
// shippedToolsFile calls it before each read.
static void bwInitToolsResources() { Q_INIT_RESOURCE(registry); }

namespace bw {

void About_Click(Program& program) {
  AcercaModel& a = program.windows.get<AcercaModel>();
  // Each click flips the visibility. When the window is shown it is placed 5000 twips (about 333
  // pixels) right of and below the main window.
  a.window.visible = !a.window.visible;
  if (a.window.visible) {
    a.window.moveTo(program.form1.leftTwips + 5000, program.form1.topTwips + 5000);
    a.window.bringToFront();
  }
}

void Acerca_LabelLink_Click(Program& program) {
  if (program.ports.browser) program.ports.browser->openUrl(QString::fromUtf16(acercatext::kForumPage));
}

void Acerca_Form_MouseMove(Program& program) {
  // peek, not get: a mouse move never loads the window, it only recolours a loaded one.
  if (auto* a = program.windows.peek<AcercaModel>()) a->linkColor = kLinkIdleColor;
}

void Acerca_LabelLink_MouseMove(Program& program) {
  if (auto* a = program.windows.peek<AcercaModel>()) a->linkColor = kLinkHoverColor;
}

void Acerca_cmdSalir_Click(Program& program) { program.windows.unload<AcercaModel>(); }

// get, unlike peek, yields a model even when none is loaded.
void Label2_Click(Program& program) { program.windows.get<ToolsModel>().window.visible = true; }

QString toolsFilePath(const QString& name) { return QString::fromUtf16(kToolsFolder) + name; }

QByteArray shippedToolsFile(const QString& name) {
  bwInitToolsResources();
  QFile f(QStringLiteral(":/registry/") + name);
  // An unknown name gives empty bytes, which the caller passes on to installFileIfMissing.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void Tools_Aceptar_Click(Program& program) {
  using namespace toolstext;
  QStringList failures;
  // What the registry files name must be there before they are imported.
  QStringList names;
  for (const char16_t* n : kRegistryFiles) names << QString::fromUtf16(n);
  // Icons are installed alongside the registry files, but only the registry files are imported
  // below.
  for (const char16_t* n : kIconFiles) names << QString::fromUtf16(n);
  for (const QString& name : names) {
    const QString path = toolsFilePath(name);
    // Only Failed counts, so a file that is already there is no failure.
    if (platform::installFileIfMissing(path, shippedToolsFile(name)) == platform::InstallResult::Failed)
      failures << QString::fromUtf16(kNotInstalled) + path;
  }

  const platform::RegistryEditorLookup lookup = platform::findRegistryEditor(platform::DriveMap::instance());
  if (!lookup.editor) {
    // Without an editor the whole import is one failure and no file is tried.
    failures << QString::fromUtf16(lookup.missing == platform::RegistryEditorMissing::NoWine ? kNoWine : kNoPrefix);
  } else {
    for (const char16_t* n : kRegistryFiles) {
      const QString path = toolsFilePath(QString::fromUtf16(n));
      switch (platform::checkRegistryFile(path)) {
        case platform::RegistryFileCheck::Missing:
          failures << QString::fromUtf16(kMissing) + path;
          // continue here continues the loop, skipping the import of this file.
          continue;
        case platform::RegistryFileCheck::NotRegistryFile:
          failures << QString::fromUtf16(kNotRegistry) + path;
          continue;
        case platform::RegistryFileCheck::Ok:
          break;
      }
      // The editor is only started; its outcome is not waited for.
      if (!platform::startRegistryImport(*lookup.editor, path)) failures << QString::fromUtf16(kNotStarted) + path;
    }
  }

  // The window may have been closed meanwhile only by a handler of ours; take
  // it afresh all the same.
  ToolsModel& t = program.windows.get<ToolsModel>();
  t.Label2.visible = true;
  if (failures.isEmpty()) {
    t.Label2.caption = QString::fromUtf16(kDone);
    t.Label2.backColor = kToolsDoneColor;
  } else {
    // For example, two failures give the header, then one line each, such as kNotInstalled + path
    // and then kMissing + path.
    t.Label2.caption = QString::fromUtf16(kFailedHeader) + QStringLiteral("\n") + failures.join(u'\n');
    t.Label2.backColor = kToolsFailedColor;
  }
  // Hidden whatever the outcome, so the window offers one import each time it is opened.
  t.Aceptar.visible = false;
}

void Tools_Salida_Click(Program& program) { program.windows.unload<ToolsModel>(); }

}  // namespace bw
