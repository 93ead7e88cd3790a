// A plug-in library as the runner links it: its registration function records the registrar.
// Built once per plug-in, with KAYIT_ISLEVI the name of its function.
#include "tests/runner/windows/kayit.h"

#define DIZGI_(x) #x
#define DIZGI(x) DIZGI_(x)

struct ZmEklentiKaydedici;

extern "C" __declspec(dllexport) void KAYIT_ISLEVI(ZmEklentiKaydedici* kaydedici) {
    kayitYaz("eklenti %s kaydedici=%p", DIZGI(KAYIT_ISLEVI), static_cast<void*>(kaydedici));
}
