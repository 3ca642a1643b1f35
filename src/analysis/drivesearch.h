#pragma once
// The searches of the library service `Buscar` that write the main window:
// the projects of a dropped folder (`BuscarVips`), a missing audio file on the
// ticked drives (`BuscarEnTodasUnidades`, with the same-path test
// `BuscarOtraLetra`), the search engine's start and end handlers, the drive
// boxes of the drive chooser and the clicks of the path chooser.
#include "model/elegirrutamodel.h"
#include "model/program.h"
#include "model/unidadesbuscarmodel.h"
#include "search/nameindex.h"

#include <optional>
#include <vector>

namespace bw::analysis {

// The drive chooser's boxes, loading the chooser (hidden) on first use.
UnidadesBuscarModel& unidadesBuscar(Program& program);
std::vector<DriveBox>& driveBoxes(Program& program);

// `UnidadesDisponibles`: one box per fixed or removable drive of the drive
// map other than "A:\", once per run. With no such drive the first box is hidden.
void UnidadesDisponibles(Program& program);
// `CrearCheckBox(cantidad, s)`: makes and places box `cantidad` (1 or more).
void CrearCheckBox(UnidadesBuscarModel& u, int cantidad, const QString& s);
// A click on a drive box (the tick itself is the box's own): the advice's highlight goes.
void Check1_Click(Program& program, int index);
// Closing the chooser only hides it; the boxes keep their ticks.
void UnidadesBuscar_Close(Program& program);

// The path chooser: a click on a row chooses that path; closing it answers nothing.
void ListElegirRuta_Click(Program& program, int row);
void ElegirRuta_Close(Program& program);
// Wakes a search waiting on the path chooser so it looks again at what it
// waits for (a click, a close, a cancel, the exit). Call after every event
// that may end the wait.
void despertarEspera(Program& program);

// The search engine's events: the hourglass and a restarted chronometer; the
// found paths (except those in recycle bins) into `Buscar.List2`, and a reset
// asked for when the user has cancelled (carried out once the running
// operation has ended).
void cFind_InitSearch(Program& program);
void cFind_EndSearch(Program& program, const QStringList& colFiles);

// `BuscarVips`: the valid projects of the folder `Buscar.Text1` and all its
// subfolders into `List1`. False when none was put there; an empty folder
// searches nothing.
bool BuscarVips(Program& program);

// Whether any box that stands for a drive is ticked.
bool hayUnidadMarcada(const std::vector<DriveBox>& boxes);

// `BuscarOtraLetra(f)`: the same path on each ticked drive. Only a full path
// that starts with a drive root is tried, with that root replaced by the
// box's. The last hit is left in `Buscado`.
bool BuscarOtraLetra(Program& program, const QString& f, const std::vector<DriveBox>& boxes);

// The list a search was asked from: a found path is written back into the
// playlist's selected row only when the list is the playlist.
enum class ListaBuscada { Playlist, Principal };

// `BuscarEnTodasUnidades(file, mlist)`: finds a missing file by its same path
// on the ticked drives, else by its name on every ticked drive; True with the
// place in `Buscado`. Batch mode (`Actualizar`) offers several copies in the
// path chooser and waits for a click; a closed chooser, a cancel or the exit
// answers False. `index`: a name index shared by the searches of one run
// (a fresh one when null); the answers are those of separate searches.
bool BuscarEnTodasUnidades(Program& program, const QString& file, const std::vector<DriveBox>& boxes,
                           ListaBuscada mlist, search::NameIndex* index = nullptr);

// For the path update: the current place of a missing file, searched as in
// batch mode (several copies: the user's choice in the path chooser). The
// found Windows path, or nothing when it was not found, the chooser was
// closed or the search was cancelled. One `index` serves the whole update.
std::optional<QString> buscarArchivoPerdido(Program& program, const QString& file,
                                            const std::vector<DriveBox>& boxes, search::NameIndex& index);

namespace buscartext {
inline constexpr auto kEncontradoOtra = u"Ha sido encontrado en ";
inline constexpr auto kAviso = u"AVISO \r\nNO HAY NIGUNA UNIDAD\r\nSELECCIONADA PARA BUSCAR";
inline constexpr auto kBuscando = u"Buscando: ";
inline constexpr auto kEnLa = u"En la ";
inline constexpr auto kEsperar = u"ESPERAR";
inline constexpr auto kNoExiste = u"No existe";
inline constexpr auto kEnNinguna = u"En ninguna unidad";
inline constexpr auto kEncontradoEn = u"Ha sido encontrado en: ";
inline constexpr auto kUnidades = u" unidades";
}  // namespace buscartext

}  // namespace bw::analysis
