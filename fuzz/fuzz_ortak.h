#pragma once

#include "platform/hata.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace zarvo::fuzz {

// The input as bytes, without a copy.
inline QByteArray baytlar(const uint8_t* veri, std::size_t boyut) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(veri), qsizetype(boyut));
}

// Piece sizes taken from the input itself, so one input is read split in many ways: 1 to 64 bytes.
inline qsizetype parcaBoyu(const QByteArray& girdi, qsizetype sira) {
    if (girdi.isEmpty()) {
        return 1;
    }
    return 1 + qsizetype(static_cast<unsigned char>(girdi[sira % girdi.size()]) % 64);
}

// Runs a decoder: a clear error of ours is a sound answer to a bad input; anything else thrown
// ends the run.
template <typename F> void dene(F&& islev) {
    try {
        islev();
    } catch (const MetinliHata&) {
    }
}

// Stops the run with a report: a difference the sanitizers cannot see.
[[noreturn]] void bozuk(const char* neden);

} // namespace zarvo::fuzz
