#pragma once

// The program's own texts, in Galician, as the user sees them (UTF-8).
namespace vorquel::texts {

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

}  // namespace vorquel::texts
