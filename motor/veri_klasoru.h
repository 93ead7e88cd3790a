#pragma once

// What the engine expects inside the "data" folder beside the executable.
namespace zarvo::veri_klasoru {

inline constexpr const char* ad = "data";
// The engine's asset folder; the app's own assets lie below it.
inline constexpr const char* varlikKlasoru = "varliklar";
// ICU data, needed by the engine on Windows only (Qt uses the system's ICU elsewhere).
inline constexpr const char* icuVerisi = "icudtl.dat";
// The app's compiled code.
inline constexpr const char* uygulamaKodu = "app.so";

} // namespace zarvo::veri_klasoru
