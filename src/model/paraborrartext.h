/*
 * Holds the visible texts of the to-delete window and of the lost-files window as UTF-16 literals,
 * each `auto` constant being a `const char16_t*` that code turns into a `QString` with
 * `QString::fromUtf16`, as player.cpp does with its own text tables. Each window has its own
 * namespace, so both can use the same names, such as `kCaption`, `kTipSalir` and `kTipCmdSalir`,
 * with different wording.
 */
#pragma once
// The texts of the to-delete window `ParaBorrar` and of the lost-files window
// `Perdidos`, verbatim.

namespace bw {

namespace paraborrartext {
inline constexpr auto kCaption = u"Archivos que se borraran";
inline constexpr auto kTipLabelErase = u"Clic On/Off para ver el Path completo";
// One literal whose run of inner spaces sets the gap between its two sentences on a single label
// line.
inline constexpr auto kLabel1 =
    u" Los items que estén desactivados, no se borrarán     También se pueden eliminar pulsando tecla <Supr>";
inline constexpr auto kCheckAudio = u"Reporducir audio de cada item ->";
inline constexpr auto kTipCheckAudio = u"Si se activa, reproduce el item clicado";
inline constexpr auto kTipInfo = u"Clic para explicaciones.";
inline constexpr auto kTipOcultar = u"Clic para ocultar";
// Each line ends in `\r\n`, so the explanation shows as separate lines. The empty line in the
// middle is a blank line in the message.
inline constexpr auto kAvisoSound =
    u"Si se activa, el item de la lista\r\n"
    u"que se clique, se reproducirá \r\n"
    u"y aparece la barra de volumen\r\n"
    u"\r\n"
    u"Los controles de volumen son los mismos\r\n"
    u"que las demás ventanas.\r\n";
inline constexpr auto kCheckBorrado = u"Simular el borrado, excepto asociados -->";
inline constexpr auto kTipCheckBorrado = u"Si se activa, solo simula borrar no utilizados de la lista.";
// The escaped quotes are part of the text, so the name of the security options window shows in
// quotes, split over two lines.
inline constexpr auto kAvisoBorrado =
    u"Si se activa, solo simula borrar no utilizados.\r\n"
    u"Si no se activa se borran realmente los archivos \r\n"
    u"de la lista, que no estén seleccionados. \r\n"
    u"Los asociados se borran siempre que esté activa \r\n"
    u"la opción en la ventana \"Opciones de \r\n"
    u"seguridad\" \r\n"
    u"Pero siempre graba un archivo log, con la lista de archivos borrados.\r\n";
inline constexpr auto kTextAviso =
    u"Al no tener niguna opción activada\r\n"
    u"Excepto:\r\n"
    u"Borrar todos los asociados\r\n"
    u"\r\n"
    u"Los archivos que figuran en esta lista no se borrarán.\r\n";
inline constexpr auto kNoReproducir = u"Este archivo no se puede reproducir";
inline constexpr auto kTipCmdHecho = u"Borrar según opciones elegidas.";
inline constexpr auto kTipSalir = u"Cerrar ventana";
inline constexpr auto kTipCmdSalir = u"Cerrar la aplicación";
inline constexpr auto kTipCmdMinimizar = u"Minimizar a barra de tareas";
inline constexpr auto kArchivosNoUtilizados = u"Archivos no utilizados: ";
inline constexpr auto kArchivosABorrar = u"Archivos a borrar: ";
// Its trailing space and the leading space of `kYaExisteElegirOtra` leave room for a folder name
// placed between the two texts.
inline constexpr auto kCarpetaPorDefecto = u"La carpeta por defecto : ";
inline constexpr auto kYaExisteElegirOtra = u" ya existe, elegir otra";
}  // namespace paraborrartext

namespace perdidostext {
inline constexpr auto kCaption = u"Ficheros perdidos";
inline constexpr auto kTipListPerdidos = u"Lista de archivos perdidos";
inline constexpr auto kTipCmdLog = u"Salvar este listado en un fichero tipo log ";
inline constexpr auto kTipCmdSalir = u"Salir de la aplicación";
inline constexpr auto kTipSalir = u"Cerrar la aplicación";
inline constexpr auto kTipButton2 = u"Minimizar a barra de tareas";
// A filter in the same "description|pattern" form as the player's `kOpenFilter`, here offering
// only `.log` files for saving the list.
inline constexpr auto kFiltro = u"Archivos log (*.log)|*.log";
// Ends in a space so a further text can follow it directly.
inline constexpr auto kNoGuardado = u"No se ha podido guardar el listado: ";
}  // namespace perdidostext

}  // namespace bw
