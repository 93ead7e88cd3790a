#pragma once

// The embedding interface of the engine's Windows library (zarvo_motor.dll), as the runner uses
// it. Every object is opaque; the library owns what it creates until it is told to destroy it.
#include <cstddef>
#include <cstdint>
#include <windows.h>

extern "C" {

struct ZmMotor;
struct ZmGorunumDenetleyici;
struct ZmGorunum;
struct ZmUlak;
struct ZmEklentiKaydedici;
struct ZmYanitTutamaci;

// The engine project: paths of the "data" folder's parts and the entry-point arguments (UTF-8).
struct ZmProjeTanimi {
    std::size_t boyut; // sizeof(ZmProjeTanimi)
    const wchar_t* varlikKlasoru;
    const wchar_t* icuVerisi;
    const wchar_t* uygulamaKodu;
    int argumanSayisi;
    const char* const* argumanlar;
};

// An empty answer (size 0) means nobody handled the message.
typedef void (*ZmYanitGeriCagrisi)(const std::uint8_t* yanit, std::size_t boyut, void* kullanici);
// Answer each message once, with ZmUlakYanitla.
typedef void (*ZmMesajIsleyicisi)(ZmUlak* ulak, const std::uint8_t* mesaj, std::size_t boyut,
                                  ZmYanitTutamaci* yanit, void* kullanici);
typedef void (*ZmKareGeriCagrisi)(void* kullanici);

// A library that defines these functions sets ZM_API itself.
#ifndef ZM_API
#define ZM_API __declspec(dllimport)
#endif

// Null when the project's files are missing or unusable.
ZM_API ZmMotor* ZmMotorOlustur(const ZmProjeTanimi* proje);
// Takes the engine over and starts it with the app; null when it cannot.
ZM_API ZmGorunumDenetleyici* ZmGorunumDenetleyicisiOlustur(int genislik, int yukseklik, ZmMotor* motor);
// Stops the engine and the app, and frees the controller, its view and its engine.
ZM_API void ZmGorunumDenetleyicisiSil(ZmGorunumDenetleyici* denetleyici);
ZM_API ZmMotor* ZmDenetleyicininMotoru(ZmGorunumDenetleyici* denetleyici);
ZM_API ZmGorunum* ZmDenetleyicininGorunumu(ZmGorunumDenetleyici* denetleyici);
ZM_API void ZmDenetleyiciYenidenCiz(ZmGorunumDenetleyici* denetleyici);
// True when the engine handled the top-level window message; its result is then in *sonuc.
ZM_API bool ZmDenetleyiciMesajSun(ZmGorunumDenetleyici* denetleyici, HWND pencere, UINT mesaj, WPARAM wparam,
                                  LPARAM lparam, LRESULT* sonuc);

ZM_API HWND ZmGorunumPencereTutamaci(ZmGorunum* gorunum);

ZM_API ZmUlak* ZmMotorUlagi(ZmMotor* motor);
ZM_API ZmEklentiKaydedici* ZmMotorEklentiKaydedicisi(ZmMotor* motor, const char* eklentiAdi);
// Runs once, on the main thread, after the engine's next frame.
ZM_API void ZmMotorSonrakiKareyiBildir(ZmMotor* motor, ZmKareGeriCagrisi geriCagri, void* kullanici);
ZM_API void ZmMotorSistemYazitipleriniYenile(ZmMotor* motor);

ZM_API void ZmUlakGonder(ZmUlak* ulak, const char* kanal, const std::uint8_t* mesaj, std::size_t boyut,
                         ZmYanitGeriCagrisi yanit, void* kullanici);
// A null handler removes the channel's handler.
ZM_API void ZmUlakIsleyiciAta(ZmUlak* ulak, const char* kanal, ZmMesajIsleyicisi isleyici, void* kullanici);
ZM_API void ZmUlakYanitla(ZmUlak* ulak, ZmYanitTutamaci* yanit, const std::uint8_t* veri, std::size_t boyut);

ZM_API ZmUlak* ZmKaydediciUlagi(ZmEklentiKaydedici* kaydedici);

ZM_API UINT ZmMonitorDpi(HMONITOR monitor);
// After a console was attached: the library's own output streams follow the new standard streams.
ZM_API void ZmCiktiAkislariniEsitle();
}
