/*
 * Declares the plug-in libraries' C-linkage entry points, imported from their DLLs; each receives
 * the registrar the engine hands out for that plug-in's name, and eklentiler_windows.cpp pairs
 * them with the names.
 */
#pragma once

// Registration functions of the six native plug-in libraries, one library each.
#include "runner/windows/motor_arayuzu.h"

extern "C" {
__declspec(dllimport) void ZarvoBaglantiEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
__declspec(dllimport) void ZarvoGuvenliDepoEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
__declspec(dllimport) void ZarvoVideoKitapliklariEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
__declspec(dllimport) void ZarvoVideoCikisiEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
__declspec(dllimport) void ZarvoPaylasimEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
__declspec(dllimport) void ZarvoUrlAciciEklentisiniKaydet(ZmEklentiKaydedici* kaydedici);
}
