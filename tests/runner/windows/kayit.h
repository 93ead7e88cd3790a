#pragma once

// The record that the test doubles of the engine library and the plug-ins write for the test: one
// line per event, appended to the file that ZARVO_SAHTE_KAYIT names.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

inline void kayitYaz(const char* bicim, ...) {
    const char* yol = std::getenv("ZARVO_SAHTE_KAYIT");
    if (!yol) {
        return;
    }
    // Opened for every line: the plug-ins write into the same file between the engine's lines.
    std::FILE* dosya = std::fopen(yol, "a");
    if (!dosya) {
        return;
    }
    va_list argumanlar;
    va_start(argumanlar, bicim);
    std::vfprintf(dosya, bicim, argumanlar);
    va_end(argumanlar);
    std::fputc('\n', dosya);
    std::fclose(dosya);
}
