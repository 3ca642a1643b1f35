#pragma once
// Buscar: the path service every subsystem uses. It holds the search engine
// `cFind`, the path procedures, the folder chooser, the test whether a file is
// a usable project, and three working members (List1, List2, Text1) for the
// project searches.
#include "search/findfiles.h"
#include "platform/pathhelpers.h"
#include <QStringList>

#include <functional>
#include <memory>

namespace bw::search {

class Buscar {
 public:
  // Runs the project reader in probe mode: true as soon as the project records
  // one audio path. Set by whoever builds the program.
  using ProjectProbe = std::function<bool(const QString& path)>;

  Buscar(platform::Pump& pump, const platform::Clock& clock, platform::Dialogs& dialogs,
         ProjectProbe probe = {}, const platform::OperationState* state = nullptr);

  QString Obtener_Nombre_Archivo(const QString& p) const { return platform::Obtener_Nombre_Archivo(p); }
  QString Obtener_Nombre_Path(const QString& p, bool slacht) const { return platform::Obtener_Nombre_Path(p, slacht); }
  QString Obtener_VipPath(const QString& p) const { return platform::Obtener_VipPath(p); }
  QString Obtener_Extension(const QString& p) const { return platform::Obtener_Extension(p); }
  // The folder the user chose (Windows path); empty when none was chosen.
  QString ElegirCarpeta();
  // The file is a usable project: no "FreezeData" in its path, an existing
  // normal file, a "." in its path, and the project reader finds an audio path.
  bool Valido(const QString& archivo);
  void setProbe(ProjectProbe probe) { probe_ = std::move(probe); }

  // The current search engine.
  cFindFiles& cFind() { return *find_; }
  // Replaces the search engine by a new one (before each project search) and
  // returns it. Events must be connected again.
  cFindFiles& renewFind();

  QStringList List1;  // scratch list handed to the project reader
  QStringList List2;  // the paths found by the last project search
  QString Text1;  // the folder the project search looks in

 private:
  platform::Pump& pump_;
  const platform::Clock& clock_;
  platform::Dialogs& dialogs_;
  const platform::OperationState* state_;
  ProjectProbe probe_;
  std::unique_ptr<cFindFiles> find_;
};

}  // namespace bw::search
