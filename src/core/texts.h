#pragma once

#include <array>

// The program's own texts, in Galician, as the user sees them (UTF-8): the
// handlers' captions and message, and the windows' titles, menus and labels.
namespace vorquel::texts {

// What the handlers write into the main window.
inline constexpr const char* kCronometro = "Cronómetro";
inline constexpr const char* kContaAtras = "Conta Atrás";
inline constexpr const char* kReloxo = "Reloxo";
inline constexpr const char* kCronoMini = "crono";
inline constexpr const char* kAtrasMini = "atrás";
inline constexpr const char* kIniciar = "Iniciar";
inline constexpr const char* kParar = "Parar";
inline constexpr const char* kReiniciar = "Reiniciar";
inline constexpr const char* kEstablecer = "Establecer";
inline constexpr const char* kContaAtrasFinalizada = "Conta atrás finalizada";
// After a reboot the elapsed clock starts again from nothing: a count that ran
// across one was carried over by the wall clock.
inline constexpr const char* kTempoDoReloxo =
    "O ordenador reiniciouse mentres Vorquel estaba pechado: o tempo de entón para acó tomouse do reloxo do "
    "sistema.";

// The main window's title and menus (the three modes, Start/Stop and Reset
// above name their entries too).
inline constexpr const char* kVorquel = "Vorquel";
inline constexpr const char* kMenu = "Menú";
inline constexpr const char* kModoCompacto = "Modo Compacto";
inline constexpr const char* kModoCompleto = "Modo completo";
inline constexpr const char* kSempreVisible = "Sempre Visible";
inline constexpr const char* kAcercaDe = "Acerca de";
inline constexpr const char* kSair = "Saír";

// The countdown dialog and the About box.
inline constexpr const char* kEstablecerContaAtras = "Establecer conta atrás";
inline constexpr const char* kHoras = "Horas";
inline constexpr const char* kMinutos = "Minutos";
inline constexpr const char* kSegundos = "Segundos";
inline constexpr const char* kCentesimas = "Centésimas";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancelar = "Cancelar";
inline constexpr const char* kAcercaDeVorquel = "Acerca de Vorquel";

// Every text above: what holds for all of them (the faces must draw them) is
// checked over this list, and a test holds it to the declarations above.
inline constexpr std::array kAll{
    kCronometro,
    kContaAtras,
    kReloxo,
    kCronoMini,
    kAtrasMini,
    kIniciar,
    kParar,
    kReiniciar,
    kEstablecer,
    kContaAtrasFinalizada,
    kTempoDoReloxo,
    kVorquel,
    kMenu,
    kModoCompacto,
    kModoCompleto,
    kSempreVisible,
    kAcercaDe,
    kSair,
    kEstablecerContaAtras,
    kHoras,
    kMinutos,
    kSegundos,
    kCentesimas,
    kOk,
    kCancelar,
    kAcercaDeVorquel,
};

}  // namespace vorquel::texts
