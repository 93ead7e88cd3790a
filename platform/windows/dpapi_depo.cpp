/*
 * Keeps one DPAPI-encrypted file per key in a folder, for the current user, with the key's bytes
 * as extra entropy. Reading maps a missing file to yok, and any other failure to hata with the
 * Win32 code. Writing creates the folder, encrypts, writes a side file and moves it over the
 * target. Deleting treats an absent file as success.
 */
#include "platform/windows/dpapi_depo.h"

#include <vector>

// dpapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <dpapi.h>
// clang-format on

namespace zarvo::windows {

namespace {

std::wstring dosyaYolu(const std::wstring& klasor, const std::string& anahtar) {
    static const wchar_t onaltilik[] = L"0123456789abcdef";
    std::wstring ad;
    for (unsigned char c : anahtar) {
        // Each byte becomes two lowercase hex digits, so the key "ab" (bytes 0x61 0x62) gives the
        // file "6162.dpapi".
        ad.push_back(onaltilik[c >> 4]);
        ad.push_back(onaltilik[c & 0xf]);
    }
    return klasor + L"\\" + ad + L".dpapi";
}

// Creates the folder and its missing parents.
unsigned long klasoruOlustur(const std::wstring& klasor) {
    // The loop runs one step past the end, so the whole path is created after each parent found at
    // a separator.
    for (size_t i = 0; i <= klasor.size(); ++i) {
        if (i < klasor.size() && klasor[i] != L'\\' && klasor[i] != L'/') {
            continue;
        }
        const std::wstring parca = klasor.substr(0, i);
        // Skips the empty prefix of a leading separator and a drive such as "C:", which cannot be
        // created.
        if (parca.empty() || parca.back() == L':') {
            continue;
        }
        if (!CreateDirectoryW(parca.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return GetLastError();
        }
    }
    return 0;
}

DATA_BLOB blob(const std::string& veri) {
    DATA_BLOB b;
    b.cbData = static_cast<DWORD>(veri.size());
    // The blob points into the string without copying, so the string must outlive the DPAPI call.
    b.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(veri.data()));
    return b;
}

unsigned long dosyaOku(const std::wstring& yol, std::string& icerik) {
    HANDLE dosya = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    unsigned long sonuc = 0;
    LARGE_INTEGER boyut;
    // Files over 64 MiB are refused as invalid rather than read.
    if (!GetFileSizeEx(dosya, &boyut) || boyut.QuadPart > 64 * 1024 * 1024) {
        sonuc = ERROR_FILE_INVALID;
    } else {
        icerik.resize(static_cast<size_t>(boyut.QuadPart));
        DWORD okunan = 0;
        // An empty file reads as empty content without any ReadFile call.
        if (!icerik.empty() &&
            (!ReadFile(dosya, icerik.data(), static_cast<DWORD>(icerik.size()), &okunan, nullptr) ||
             okunan != icerik.size())) {
            sonuc = ERROR_READ_FAULT;
        }
    }
    CloseHandle(dosya);
    return sonuc;
}

} // namespace

DpapiOkuma dpapiOku(const std::wstring& klasor, const std::string& anahtar) {
    DpapiOkuma okuma;
    std::string sifreli;
    const unsigned long hata = dosyaOku(dosyaYolu(klasor, anahtar), sifreli);
    // Either not-found code means there is no stored value, not a failure.
    if (hata == ERROR_FILE_NOT_FOUND || hata == ERROR_PATH_NOT_FOUND) {
        okuma.sonuc = DpapiSonucu::yok;
        return okuma;
    }
    if (hata != 0) {
        okuma.hataKodu = hata;
        return okuma;
    }
    DATA_BLOB girdi = blob(sifreli);
    DATA_BLOB entropi = blob(anahtar);
    DATA_BLOB cikti{};
    // CRYPTPROTECT_UI_FORBIDDEN makes a needed prompt fail instead of showing. The entropy must be
    // the same key that was given when the file was written.
    if (!CryptUnprotectData(&girdi, nullptr, &entropi, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikti)) {
        okuma.hataKodu = GetLastError();
        return okuma;
    }
    okuma.deger.assign(reinterpret_cast<const char*>(cikti.pbData), cikti.cbData);
    // The plaintext buffer that DPAPI allocated is wiped before LocalFree releases it.
    SecureZeroMemory(cikti.pbData, cikti.cbData);
    LocalFree(cikti.pbData);
    okuma.sonuc = DpapiSonucu::tamam;
    return okuma;
}

unsigned long dpapiYaz(const std::wstring& klasor, const std::string& anahtar, const std::string& deger) {
    if (const unsigned long hata = klasoruOlustur(klasor)) {
        return hata;
    }
    DATA_BLOB girdi = blob(deger);
    DATA_BLOB entropi = blob(anahtar);
    DATA_BLOB cikti{};
    if (!CryptProtectData(&girdi, L"zarvo", &entropi, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikti)) {
        return GetLastError();
    }
    const std::wstring yol = dosyaYolu(klasor, anahtar);
    // Writing to a side file and then renaming it over the target leaves the old file whole if any
    // step fails.
    const std::wstring gecici = yol + L".yeni";
    unsigned long sonuc = 0;
    HANDLE dosya =
        CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE) {
        sonuc = GetLastError();
    } else {
        DWORD yazilan = 0;
        const bool yazildi = WriteFile(dosya, cikti.pbData, cikti.cbData, &yazilan, nullptr) &&
                             yazilan == cikti.cbData && FlushFileBuffers(dosya);
        if (!yazildi) {
            // When the failure left no error code, ERROR_WRITE_FAULT is returned instead, so a
            // failed write never reports 0.
            sonuc = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        }
        CloseHandle(dosya);
        if (yazildi &&
            !MoveFileExW(gecici.c_str(), yol.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            sonuc = GetLastError();
        }
        if (sonuc != 0) {
            DeleteFileW(gecici.c_str());
        }
    }
    LocalFree(cikti.pbData);
    return sonuc;
}

unsigned long dpapiSil(const std::wstring& klasor, const std::string& anahtar) {
    if (DeleteFileW(dosyaYolu(klasor, anahtar).c_str())) {
        return 0;
    }
    const unsigned long hata = GetLastError();
    return hata == ERROR_FILE_NOT_FOUND || hata == ERROR_PATH_NOT_FOUND ? 0 : hata;
}

} // namespace zarvo::windows
