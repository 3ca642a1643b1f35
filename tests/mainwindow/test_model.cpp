// The main window's model starts in the state the program is designed with.
#include "mainwindow/model/form1model.h"
#include "mainwindow/model/registry.h"

#include <gtest/gtest.h>

using bw::Control;
using bw::Form1Model;

namespace {

TEST(Form1Model, StartState) {
  const Form1Model m;
  struct Row {
    const char* name;
    const Control& control;
    bool visible;
    // The tooltip uses the same rule: a null pointer leaves that property unchecked. An empty
    // string, by contrast, requires the property to be empty.
    const char* caption;  // nullptr = not checked
    const char* toolTip;
  };
  // List 1's tip abbreviates "bot.dcho.", while list 4's spells out "botón dcho."; the two are
  // compared separately.
  const char* tip1 = "Clic bot.iqz. reproduce archivo clicado. Clic bot.dcho. carga todos los archivos en PlayList";
  const char* tip4 = "Clic bot.iqz. reproduce archivo clicado. Clic botón dcho. carga todos los archivos en PlayList";
  const char* headerTip = "Clic On/Off para ver el Path completo";
  const Row rows[] = {
      {"ListVip", m.ListVip, false, nullptr, tip1},
      {"ListUtilizados", m.ListUtilizados, false, nullptr, tip1},
      {"ListProyectos", m.ListProyectos, true, nullptr,
       "Lista de proyectos en la Carpeta, doble clic en un item, descodifica ese proyecto"},
      {"ListBorrar", m.ListBorrar, false, nullptr, tip4},
      {"List1", m.List1, false, nullptr, ""},
      {"ListPath", m.ListPath, false, nullptr, "Clic para ocultar esta información"},
      {"TextNum1(0)", m.TextNum1[0], true, "1", ""},
      {"TextNum1(3)", m.TextNum1[3], true, "4", ""},
      {"LabelCount(0)", m.LabelCount[0], false, "AA", headerTip},
      {"LabelAdd(1)", m.LabelAdd[1], false, "AA", headerTip},
      {"LabelCheck(0)", m.LabelCheck[0], false, "AA", headerTip},
      {"LabelErase(1)", m.LabelErase[1], false, "AA", headerTip},
      {"TextDecode", m.TextDecode, false, "TextDecode", "Clic para ocultar"},
      {"ListProyectosInfo", m.ListProyectosInfo, false, nullptr, "Clic para ocultar"},
      {"LabelAviso", m.LabelAviso, false, "Descodificando datos... esperar a que termine.", ""},
      {"LabelD", m.LabelD, false, "Tiempo descodificación", ""},
      {"TimeDeco", m.TimeDeco, false, "", "Visualiza el tiempo de descodificación"},
      {"TextLapsoTotal", m.TextLapsoTotal, false, "", "Visualiza el tiempo total invertido"},
      {"ZoomListas", m.ZoomListas, true, "Zoom Listas 1,2,3,4",
       "Si activo, al hacer clic en listas, sale ventana de la lista clicada redimensinable"},
      {"CheckSubPath", m.CheckSubPath, true, "Incluir subcarpetas", "Incluye los Vip de subcarpetas"},
      {"CheckBAK", m.CheckBAK, true, "Incluir Vip_BAK", "Si está activado incluye los backup de Vip's"},
      {"CheckToolTips", m.CheckToolTips, true, "Ver tooltips de listas", "Ver o no, los tooltips de las 4 listas"},
      {"CheckPlayer", m.CheckPlayer, true, "Player automático",
       "Activado, al clicar en cualquira de  listas con archivos de audio, aparece el Player."},
      {"AbrirFichero", m.AbrirFichero, true, nullptr, "Abrir carpeta de proyectos"},
      {"cmdPlayer", m.cmdPlayer, true, nullptr, "Player ON/OFF"},
      {"cmdPerdidos", m.cmdPerdidos, false, nullptr, "Acceder a lista de archivos perdidos"},
      {"CommandBorrado", m.CommandBorrado, false, nullptr,
       "Borrar archivos inútiles, en la ventana emergente, se puede optar borrar o no los asociados"},
      {"cmdReset", m.cmdReset, false, nullptr, "Resetea todos los datos."},
      {"cmdCancelar", m.cmdCancelar, false, nullptr, "Cancelar descodificación en curso."},
      {"Salir", m.Salir, true, nullptr, "Cerrar la aplicación"},
      {"cmdSalir", m.cmdSalir, true, nullptr, "Cerrar la aplicación"},
      {"cmdMinimizar", m.cmdMinimizar, true, nullptr, "Minimizar a barra de tareas"},
      {"SalvaListados", m.SalvaListados, true, "Salvar listados",
       "Salva los listados 1, 2 y 4, en una carpeta creada \"Listados\""},
      {"ActualizarVip", m.ActualizarVip, true, "Actualizar Vip's", "Actualiza las rutas cambiadas de los Vip's"},
      {"RecuperaBorrados", m.RecuperaBorrados, true, "Recuperar borrados",
       "Para recuperar archivos borrados con copia de seguridad"},
      {"Label2", m.Label2, true, "Iconos", nullptr},
      {"About", m.About, true, "Acerca de...", "Creditos"},
      {"ShowIco", m.ShowIco, true, nullptr, nullptr},
      {"ImageIcon", m.ImageIcon, false, nullptr, nullptr},
      {"AudioInfo", m.AudioInfo, false, nullptr, "Info archivo de audio."},
      {"ImageInfoVip", m.ImageInfoVip, true, nullptr, "Clic para explicaciones."},
      {"ImageC(1)", m.ImageC[1], true, nullptr, nullptr},
      {"ImagePlayPauSt(0)", m.ImagePlayPauSt[0], true, nullptr, nullptr},
      {"ImagePlayPauSt(1)", m.ImagePlayPauSt[1], false, nullptr, nullptr},
      {"ImagePlayPauSt(2)", m.ImagePlayPauSt[2], false, nullptr, nullptr},
      {"Label1", m.Label1, true, "Estado del Player", nullptr},
      {"ShapeVol", m.ShapeVol, false, nullptr, nullptr},
      {"LabelVol", m.LabelVol, false, "-90 dB",
       "Nivel volumen, tecla <+> subir; tecla <-> bajar; <Espacio> Play On/Off"},
  };
  // Visibility is checked for every row. Caption and tooltip are compared as UTF-8, because
  // several expected texts carry accented letters.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.control.visible, r.visible);
    if (r.caption) EXPECT_EQ(r.control.caption, QString::fromUtf8(r.caption));
    if (r.toolTip) EXPECT_EQ(r.control.toolTip, QString::fromUtf8(r.toolTip));
  }
}

TEST(Form1Model, StartValues) {
  const Form1Model m;
  // The caption is compared in full, including its leading spaces.
  EXPECT_EQ(m.windowCaption, QStringLiteral("        Brindlewick v1.2"));
  EXPECT_TRUE(m.keyPreview);
  EXPECT_TRUE(m.DirVip.isEmpty() && m.Path.isEmpty() && m.DragVip.isEmpty() && m.B_listProyectos.isEmpty());
  EXPECT_TRUE(m.ZoomPath.isEmpty() && m.Buscado.isEmpty() && m.PathVip.isEmpty());
  EXPECT_FALSE(m.cancelar || m.Decoding || m.Actualizar);
  // List 4 starts with one line holding its own name, while the project list starts empty.
  EXPECT_EQ(m.ListBorrar.items(), QStringList{QStringLiteral("ListBorrar")});
  EXPECT_EQ(m.ListProyectos.count(), 0);
  EXPECT_FALSE(m.TimerLap.enabled || m.TimerActualizar.enabled);
  // Both timers start disabled but already have their 100 ms intervals set.
  EXPECT_EQ(m.TimerLap.intervalMs, 100);
  EXPECT_EQ(m.TimerActualizar.intervalMs, 100);
  EXPECT_FALSE(m.XP_ProgressBar1.visible);
  EXPECT_FALSE(m.ZoomListas.checked || m.CheckSubPath.checked || m.CheckBAK.checked || m.CheckPlayer.checked);
  EXPECT_TRUE(m.CheckToolTips.checked);
  // Background colours are compared as exact RGB triples.
  EXPECT_EQ(m.TextDecode.backColor, bw::rgb(192, 255, 255));
  EXPECT_EQ(m.ListProyectosInfo.backColor, bw::rgb(255, 224, 192));
  EXPECT_EQ(m.ListPath.backColor, bw::rgb(255, 192, 128));
  EXPECT_EQ(m.LabelAviso.backColor, bw::rgb(255, 128, 128));
  EXPECT_EQ(m.ShapeVol.backColor, bw::rgb(128, 255, 128));
}

TEST(Form1Model, HelpBoxTextVerbatim) {
  // The text is kept verbatim, with CRLF line ends, trailing spaces and the indented line
  // unchanged.
  const QString expected = QString::fromUtf8(
      "Se puede arrastrar (Drag&Drop) \r\n"
      "a esta lista uno o varios archivos Vip\r\n"
      "desde el Explorador de Windows.\r\n"
      "Si se seleccionan con Crt+E\r\n"
      "todos los archivos de una carpeta \r\n"
      "sean o no archivos Vip.\r\n"
      "se cargan automáticamente \r\n"
      "solo los que sean válidos\r\n"
      "También se puede arrastrar una \r\n"
      "carpeta. Si tiene archivos Vip \r\n"
      "     se cargarán.                     \r\n"
      "\r\n"
      "Una vez leido...  hacer clic aquí\r\n");
  // Each test builds a fresh model, so the caption checked here is the start state.
  EXPECT_EQ(Form1Model().ListProyectosInfo.caption, expected);
}

struct Counted {
  // The counter lives in the process, not in any test, so the registry test resets it before use.
  static inline int created = 0;
  Counted() { ++created; }
  // A value of 7 marks a freshly built object, so a later 9 shows the same instance came back.
  int value = 7;
};

TEST(WindowRegistry, GetCreatesPeekNeverDoesUnloadResets) {
  bw::WindowRegistry reg;
  Counted::created = 0;
  // peek only looks and must not construct anything.
  EXPECT_EQ(reg.peek<Counted>(), nullptr);
  EXPECT_EQ(Counted::created, 0);
  reg.get<Counted>().value = 9;
  EXPECT_EQ(reg.get<Counted>().value, 9);
  // Two calls to get built one object and returned that same instance both times.
  EXPECT_EQ(Counted::created, 1);
  reg.unload<Counted>();
  EXPECT_EQ(reg.peek<Counted>(), nullptr);
  // After unload, get builds a new object, so the value is back to 7 and the count reaches 2.
  EXPECT_EQ(reg.get<Counted>().value, 7);  // back in its design state
  EXPECT_EQ(Counted::created, 2);

  int loads = 0;
  // A registered factory replaces default construction for that type and runs only when get first
  // needs an instance.
  reg.setFactory<std::string>([&] {
    ++loads;
    return std::make_unique<std::string>("cargada");
  });
  EXPECT_EQ(reg.get<std::string>(), "cargada");
  reg.get<std::string>();
  // The second get reuses the stored string, so the factory ran once.
  EXPECT_EQ(loads, 1);
}

}  // namespace
