#include "fuzz/fuzz_ortak.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace zarvo::fuzz {

void bozuk(const char* neden) {
    std::fprintf(stderr, "fuzz: %s\n", neden);
    std::abort();
}

} // namespace zarvo::fuzz

// Some readers need an application object (locale, event dispatcher); one serves every input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication uygulama(*argc, *argv);
    return 0;
}
