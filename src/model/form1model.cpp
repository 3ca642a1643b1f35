/*
 * Builds the main window's model in its start state. The constructor sets each control's caption,
 * tooltip, color and visibility, using the `form1text` strings and three small local factories.
 * Lists only get their visibility and tooltip, so their items stay as they are except for list 4's
 * one placeholder line. The drag-and-drop help text is joined from fixed lines by `helpBoxText`.
 * Nothing else runs here: timers only get intervals and no list is filled from data.
 */
#include "form1model.h"

namespace bw {

namespace form1text {
// Joins the fixed help lines into one text for `ListProyectosInfo`, each line followed by "\r\n",
// so the thirteen entries give thirteen terminated lines.
QString helpBoxText() {
  static const char16_t* const kLines[] = {
      u"Se puede arrastrar (Drag&Drop) ",
      u"a esta lista uno o varios archivos Vip",
      u"desde el Explorador de Windows.",
      u"Si se seleccionan con Crt+E",
      u"todos los archivos de una carpeta ",
      u"sean o no archivos Vip.",
      u"se cargan automáticamente ",
      u"solo los que sean válidos",
      u"También se puede arrastrar una ",
      u"carpeta. Si tiene archivos Vip ",
      u"     se cargarán.                     ",
      u"",
      u"Una vez leido...  hacer clic aquí",
  };
  QString s;
  // Every line, the last included, gets its own terminator, and the empty entry becomes a blank
  // line before the closing sentence.
  for (const char16_t* line : kLines) s += QString::fromUtf16(line) + QStringLiteral("\r\n");
  return s;
}
}  // namespace form1text

namespace {

// Returns a Control with only visibility, caption and tooltip set; every other field keeps its
// default, so a color must be set on the result afterwards.
Control control(bool visible, QString caption = {}, QString toolTip = {}) {
  Control c;
  c.visible = visible;
  c.caption = std::move(caption);
  c.toolTip = std::move(toolTip);
  return c;
}

// Visibility is not touched, so each check box keeps CheckBox's default.
CheckBox checkBox(QString caption, QString toolTip, bool checked) {
  CheckBox c;
  c.caption = std::move(caption);
  c.toolTip = std::move(toolTip);
  c.checked = checked;
  return c;
}

// Sets only visibility and tooltip; the list's items and other fields are left as they are.
void setList(ListBox& l, bool visible, QString toolTip) {
  l.visible = visible;
  l.toolTip = std::move(toolTip);
}

}  // namespace

// Where a control gets a color, the color is set after the factory call, because `control()`
// returns a fresh Control that would overwrite an earlier `backColor`.
Form1Model::Form1Model() {
  using namespace form1text;
  windowCaption = QString::fromUtf16(kCaption);

  // Lists 1 and 2 start with the same tooltip text, and only list 3 (projects) starts visible.
  setList(ListVip, false, QString::fromUtf16(kTipList1));
  setList(ListUtilizados, false, QString::fromUtf16(kTipList1));
  setList(ListProyectos, true, QString::fromUtf16(kTipList3));
  setList(ListBorrar, false, QString::fromUtf16(kTipList4));
  // List 4 starts with one placeholder line that holds its own name.
  ListBorrar.addItem(QStringLiteral("ListBorrar"));
  setList(List1, false, {});
  setList(ListPath, false, QStringLiteral("Clic para ocultar esta información"));
  ListPath.backColor = rgb(255, 192, 128);

  // Badge `i` shows `i + 1`, so the four badges read "1" to "4".
  for (int i = 0; i < 4; ++i) TextNum1[i] = control(true, QString::number(i + 1));
  const QString headerTip = QStringLiteral("Clic On/Off para ver el Path completo");
  // All eight header labels (four arrays of two) start hidden, with placeholder caption "AA" and
  // the same click tip.
  for (auto* arr : {&LabelCount, &LabelAdd, &LabelCheck, &LabelErase})
    for (Control& c : *arr) c = control(false, QStringLiteral("AA"), headerTip);

  TextDecode = control(false, QStringLiteral("TextDecode"), QStringLiteral("Clic para ocultar"));
  TextDecode.backColor = rgb(192, 255, 255);
  ListProyectosInfo = control(false, helpBoxText(), QStringLiteral("Clic para ocultar"));
  ListProyectosInfo.backColor = rgb(255, 224, 192);
  LabelAviso = control(false, QStringLiteral("Descodificando datos... esperar a que termine."));
  LabelAviso.backColor = rgb(255, 128, 128);
  LabelD = control(false, QStringLiteral("Tiempo descodificación"));
  TimeDeco = control(false, {}, QStringLiteral("Visualiza el tiempo de descodificación"));
  TextLapsoTotal = control(false, {}, QStringLiteral("Visualiza el tiempo total invertido"));
  XP_ProgressBar1.barColor = rgb(192, 0, 0);
  // Both timers get a 100 ms interval.
  TimerLap.intervalMs = 100;
  TimerActualizar.intervalMs = 100;

  ZoomListas = checkBox(QStringLiteral("Zoom Listas 1,2,3,4"),
                        QStringLiteral("Si activo, al hacer clic en listas, sale ventana de la lista clicada redimensinable"),
                        false);
  CheckSubPath = checkBox(QStringLiteral("Incluir subcarpetas"), QStringLiteral("Incluye los Vip de subcarpetas"), false);
  CheckBAK = checkBox(QStringLiteral("Incluir Vip_BAK"), QStringLiteral("Si está activado incluye los backup de Vip's"), false);
  // Of the five options, only the list-tooltip one starts checked.
  CheckToolTips = checkBox(QStringLiteral("Ver tooltips de listas"), QStringLiteral("Ver o no, los tooltips de las 4 listas"), true);
  CheckPlayer = checkBox(
      QStringLiteral("Player automático"),
      QStringLiteral("Activado, al clicar en cualquira de  listas con archivos de audio, aparece el Player."), false);

  AbrirFichero = control(true, {}, QStringLiteral("Abrir carpeta de proyectos"));
  cmdPlayer = control(true, {}, QStringLiteral("Player ON/OFF"));
  cmdPerdidos = control(false, {}, QStringLiteral("Acceder a lista de archivos perdidos"));
  CommandBorrado = control(
      false, {}, QStringLiteral("Borrar archivos inútiles, en la ventana emergente, se puede optar borrar o no los asociados"));
  cmdReset = control(false, {}, QStringLiteral("Resetea todos los datos."));
  cmdCancelar = control(false, {}, QStringLiteral("Cancelar descodificación en curso."));
  Salir = control(true, {}, QStringLiteral("Cerrar la aplicación"));
  cmdSalir = control(true, {}, QStringLiteral("Cerrar la aplicación"));
  cmdMinimizar = control(true, {}, QStringLiteral("Minimizar a barra de tareas"));

  // The two links below are hidden by the start-up, not by design.
  SalvaListados = control(true, QStringLiteral("Salvar listados"),
                          QStringLiteral("Salva los listados 1, 2 y 4, en una carpeta creada \"Listados\""));
  ActualizarVip = control(true, QStringLiteral("Actualizar Vip's"), QStringLiteral("Actualiza las rutas cambiadas de los Vip's"));
  RecuperaBorrados = control(true, QStringLiteral("Recuperar borrados"),
                             QStringLiteral("Para recuperar archivos borrados con copia de seguridad"));
  Label2 = control(true, QStringLiteral("Iconos"), QStringLiteral("Registrar los iconos de Samplitude"));
  About = control(true, QStringLiteral("Acerca de..."), QStringLiteral("Creditos"));

  // Only `ImagePlayPauSt[1]` and `[2]` are hidden; `[0]` and both `ImageC` entries keep their
  // defaults.
  ShowIco.visible = true;
  ImageIcon.visible = false;
  AudioInfo.visible = false;
  AudioInfo.toolTip = QStringLiteral("Info archivo de audio.");
  ImageInfoVip.visible = true;
  ImageInfoVip.toolTip = QStringLiteral("Clic para explicaciones.");
  ImagePlayPauSt[1].visible = false;
  ImagePlayPauSt[2].visible = false;
  Label1 = control(true, QStringLiteral("Estado del Player"));
  // The volume bar starts hidden, and its label's "-90 dB" goes with an empty bar at volume 0.
  ShapeVol = control(false);
  ShapeVol.backColor = rgb(128, 255, 128);
  LabelVol = control(false, QStringLiteral("-90 dB"),
                     QStringLiteral("Nivel volumen, tecla <+> subir; tecla <-> bajar; <Espacio> Play On/Off"));
}

}  // namespace bw
