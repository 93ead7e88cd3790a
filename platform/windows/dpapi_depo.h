#pragma once

// Win32 only, no Qt: one file per key in a folder, each holding the value encrypted for the
// current Windows user.

#include <string>

namespace zarvo::windows {

enum class DpapiSonucu { tamam, yok, hata };

struct DpapiOkuma {
    DpapiSonucu sonuc = DpapiSonucu::hata;
    std::string deger; // UTF-8
    unsigned long hataKodu = 0;
};

// `klasor` is created when missing. The key becomes the file name in hex, so any key text is a
// safe name, and it is also the encryption's extra entropy: a file copied under another key's
// name does not decrypt.
DpapiOkuma dpapiOku(const std::wstring& klasor, const std::string& anahtar);
// 0 on success, else the Win32 error code. The file is replaced whole or left as it was.
unsigned long dpapiYaz(const std::wstring& klasor, const std::string& anahtar, const std::string& deger);
// 0 on success or when there was nothing to delete, else the Win32 error code.
unsigned long dpapiSil(const std::wstring& klasor, const std::string& anahtar);

} // namespace zarvo::windows
