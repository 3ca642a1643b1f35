// The main window's model starts in the state the program is designed with.
#include "model/form1model.h"
#include "model/registry.h"
#include "model/satellites.h"

#include <QCoreApplication>
#include <functional>

#include <gtest/gtest.h>

using bw::Control;
using bw::Form1Model;

namespace {

TEST(Form1Model, StartState) {
  const Form1Model m;
  // Each row holds a reference into m, which outlives the table. A null caption or tooltip skips
  // that check, while an empty string requires the text to be empty.
  struct Row {
    const char* name;
    const Control& control;
    bool visible;
    const char* caption;  // nullptr = not checked
    const char* toolTip;
  };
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
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.control.visible, r.visible);
    // fromUtf8 is used because several expected texts contain accented characters.
    if (r.caption) { EXPECT_EQ(r.control.caption, QString::fromUtf8(r.caption)); }
    if (r.toolTip) { EXPECT_EQ(r.control.toolTip, QString::fromUtf8(r.toolTip)); }
  }
}

TEST(Form1Model, StartValues) {
  const Form1Model m;
  EXPECT_EQ(m.windowCaption, QStringLiteral("        Brindlewick v1.2"));
  EXPECT_TRUE(m.keyPreview);
  EXPECT_TRUE(m.DirVip.isEmpty() && m.Path.isEmpty() && m.DragVip.isEmpty() && m.B_listProyectos.isEmpty());
  EXPECT_TRUE(m.ZoomPath.isEmpty() && m.Buscado.isEmpty() && m.PathVip.isEmpty());
  EXPECT_FALSE(m.cancelar || m.Decoding || m.Actualizar);
  // ListBorrar is not empty at start: it holds one item, its own name.
  EXPECT_EQ(m.ListBorrar.items(), QStringList{QStringLiteral("ListBorrar")});
  EXPECT_EQ(m.ListProyectos.count(), 0);
  // Both timers start disabled with a 100 ms interval, the tick that the tenths display and the
  // "25 ticks" for 2 500 ms elsewhere rely on.
  EXPECT_FALSE(m.TimerLap.enabled || m.TimerActualizar.enabled);
  EXPECT_EQ(m.TimerLap.intervalMs, 100);
  EXPECT_EQ(m.TimerActualizar.intervalMs, 100);
  EXPECT_FALSE(m.XP_ProgressBar1.visible);
  EXPECT_FALSE(m.ZoomListas.checked || m.CheckSubPath.checked || m.CheckBAK.checked || m.CheckPlayer.checked);
  EXPECT_TRUE(m.CheckToolTips.checked);
  EXPECT_EQ(m.TextDecode.backColor, bw::rgb(192, 255, 255));
  EXPECT_EQ(m.ListProyectosInfo.backColor, bw::rgb(255, 224, 192));
  EXPECT_EQ(m.ListPath.backColor, bw::rgb(255, 192, 128));
  EXPECT_EQ(m.LabelAviso.backColor, bw::rgb(255, 128, 128));
  EXPECT_EQ(m.ShapeVol.backColor, bw::rgb(128, 255, 128));
}

TEST(Form1Model, HelpBoxTextVerbatim) {
  // The text must match character for character, including the trailing spaces and the CRLF
  // between lines.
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
  EXPECT_EQ(Form1Model().ListProyectosInfo.caption, expected);
}

struct Counted {
  // The static counter tells a new instance from a reused one. The value 7 marks an instance still
  // in its design state.
  static inline int created = 0;
  Counted() { ++created; }
  int value = 7;
};

TEST(WindowRegistry, GetCreatesPeekNeverDoesUnloadResets) {
  bw::WindowRegistry reg;
  // The counter is static and persists across tests, so it is zeroed first.
  Counted::created = 0;
  // peek only looks; it must not construct.
  EXPECT_EQ(reg.peek<Counted>(), nullptr);
  EXPECT_EQ(Counted::created, 0);
  reg.get<Counted>().value = 9;
  EXPECT_EQ(reg.get<Counted>().value, 9);
  EXPECT_EQ(Counted::created, 1);
  // After unload, the next get builds a second instance, so the value 9 set earlier is gone.
  reg.unload<Counted>();
  EXPECT_EQ(reg.peek<Counted>(), nullptr);
  EXPECT_EQ(reg.get<Counted>().value, 7);  // back in its design state
  EXPECT_EQ(Counted::created, 2);

  int loads = 0;
  // A factory replaces default construction. It runs on the first get only, and later gets return
  // the same string.
  reg.setFactory<std::string>([&] {
    ++loads;
    return std::make_unique<std::string>("cargada");
  });
  EXPECT_EQ(reg.get<std::string>(), "cargada");
  reg.get<std::string>();
  EXPECT_EQ(loads, 1);
}


// Loads that create each other: A's load reaches B, whose load reaches A
// again; each finds the other's instance instead of building a second one.
struct LoadA { int loads = 0; };
struct LoadB { int loads = 0; };

TEST(WindowRegistry, LoadsThatCreateEachOtherFindTheInstance) {
  bw::WindowRegistry reg;
  // A's load hook asks for B. B's hook asks for A and counts on A's instance. A ends with 2 loads,
  // its own and B's, B has 1, and only one A exists. That requires an instance to be registered
  // before its load hook runs.
  reg.setLoad<LoadA>([&](LoadA& a) {
    ++a.loads;
    reg.get<LoadB>();
  });
  reg.setLoad<LoadB>([&](LoadB& b) {
    ++b.loads;
    ++reg.get<LoadA>().loads;  // A is reachable while its own load runs
  });
  LoadA& a = reg.get<LoadA>();
  EXPECT_EQ(a.loads, 2);
  EXPECT_EQ(reg.get<LoadB>().loads, 1);
  EXPECT_EQ(&reg.get<LoadA>(), &a);
}

TEST(WindowRegistry, UnloadFromItsOwnHandlerKeepsTheInstanceUntilTheEventLoop) {
  int argc = 0;
  // An application object is needed so the deferred release has an event loop to run in.
  QCoreApplication app(argc, nullptr);
  bw::WindowRegistry reg;
  struct Window {
    bw::WindowRegistry* reg = nullptr;
    int value = 5;
    int handler() {
      // The window unloads itself from inside its own handler and then reads a member. The
      // registry must keep the object alive until control returns to the event loop.
      reg->unload<Window>();
      return value;  // still alive: released later
    }
  };
  reg.setFactory<Window>([&] {
    auto w = std::make_unique<Window>();
    w->reg = &reg;
    return w;
  });
  EXPECT_EQ(reg.get<Window>().handler(), 5);
  // The registry already reports the window as unloaded, even though the object still exists.
  EXPECT_EQ(reg.peek<Window>(), nullptr);
  // Running events lets the deferred release happen before the application goes away.
  QCoreApplication::processEvents();
}

// Every mutator keeps a line's tick with its text.
TEST(CheckListBox, TicksStayWithTheirLines) {
  struct Row {
    const char* name;
    std::function<void(bw::CheckListBox&)> change;
    QStringList items;
    QList<bool> ticks;
  };
  // Every row starts from a ticked, b unticked, c ticked. Inserting without a tick adds an
  // unticked line. Mutating through the plain ListBox reference still keeps ticks aligned.
  // setItems drops all ticks. setItem keeps the line's tick.
  const Row rows[] = {
      {"remove first", [](bw::CheckListBox& l) { l.removeItem(0); }, {"b", "c"}, {false, true}},
      {"remove middle", [](bw::CheckListBox& l) { l.removeItem(1); }, {"a", "c"}, {true, true}},
      {"insert at front", [](bw::CheckListBox& l) { l.insertItem(0, "n"); }, {"n", "a", "b", "c"},
       {false, true, false, true}},
      {"insert ticked", [](bw::CheckListBox& l) { l.insertItem(2, "n", true); }, {"a", "b", "n", "c"},
       {true, false, true, true}},
      {"through the plain list", [](bw::CheckListBox& l) {
         bw::ListBox& plain = l;
         plain.removeItem(0);
         plain.insertItem(1, "n");
       }, {"b", "n", "c"}, {false, false, true}},
      {"append", [](bw::CheckListBox& l) { static_cast<bw::ListBox&>(l).addItem("n"); }, {"a", "b", "c", "n"},
       {true, false, true, false}},
      {"replace all", [](bw::CheckListBox& l) { l.setItems({"x", "y"}); }, {"x", "y"}, {false, false}},
      {"set text", [](bw::CheckListBox& l) { l.setItem(0, "z"); }, {"z", "b", "c"}, {true, false, true}},
      {"clear", [](bw::CheckListBox& l) { l.clear(); }, {}, {}},
  };
  for (const Row& row : rows) {
    bw::CheckListBox l;
    l.addItem("a", true);
    l.addItem("b", false);
    l.addItem("c", true);
    row.change(l);
    EXPECT_EQ(l.items(), row.items) << row.name;
    QList<bool> ticks;
    for (qsizetype i = 0; i < l.count(); ++i) ticks.append(l.ticked(i));
    EXPECT_EQ(ticks, row.ticks) << row.name;
    // Asking past the last line returns false instead of failing.
    EXPECT_FALSE(l.ticked(l.count())) << row.name;  // past the end: unticked, no crash
  }
}

TEST(CheckListBox, ATickRedrawsTheList) {
  bw::CheckListBox l;
  l.addItem("a", true);
  const auto before = l.rewriteRevision();
  l.setTicked(0, false);
  // Changing a tick raises rewriteRevision, so anything watching that revision redraws the list.
  EXPECT_GT(l.rewriteRevision(), before);
}

}  // namespace
