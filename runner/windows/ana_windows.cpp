// The zarvo executable on Windows: prepares the process, opens the main window with the engine
// and runs the message loop until the window is closed.
#include "runner/ortak/argumanlar.h"
#include "runner/windows/engine_window.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace {

// Started from a console, output goes there; with a debugger and no console, into a new one.
void konsoluBagla() {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent() || !AllocConsole()) {
        return;
    }
    FILE* akis = nullptr;
    if (freopen_s(&akis, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&akis, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    ZmCiktiAkislariniEsitle();
}

std::vector<std::string> komutSatiriArgumanlari() {
    int sayi = 0;
    wchar_t** parcalar = CommandLineToArgvW(GetCommandLineW(), &sayi);
    if (!parcalar) {
        return {};
    }
    std::vector<std::u16string> satir;
    for (int i = 0; i < sayi; ++i) {
        const wchar_t* p = parcalar[i];
        satir.emplace_back(p, p + wcslen(p));
    }
    LocalFree(parcalar);
    return zarvo::girisArgumanlari(satir);
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    konsoluBagla();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    zarvo::EngineWindow pencere(zarvo::WindowsProjesi::veriKlasorunden(komutSatiriArgumanlari()));
    if (!pencere.olustur(L"Zarvo", {10, 10}, {1280, 720})) {
        return 1;
    }
    pencere.cikistaKapatAta(true);

    MSG mesaj;
    while (GetMessageW(&mesaj, nullptr, 0, 0)) {
        TranslateMessage(&mesaj);
        DispatchMessageW(&mesaj);
    }
    CoUninitialize();
    return 0;
}
