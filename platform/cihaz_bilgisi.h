#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace zarvo {

// What the device tells the backend about itself.
struct CihazBilgisi {
    QString urunAdi;       // operating system's product name; on Windows from build 22000 on "10" reads "11"
    QString gorunenSurum;  // the version name the system shows (23H2; on Linux the release number)
    qint64 yapi = 0;       // the system's build number, 0 where it has none
    QString makineKimligi; // the machine identifier the system keeps; empty when absent
    int cekirdek = 0;      // logical processors
    qint64 bellekMb = 0;   // installed memory
    std::optional<QSize> ekran; // physical pixels of the display that shows the app's first view
    QString uygulamaSurumu;     // the executable's product version: version "+" build ("1.4.13+50")
};

// Reads the facts anew on every call. Absent values stay empty or 0. `bildirilenEkran` is the
// display of the app's first view as the window that shows it reported it; it is the answer
// where the system cannot be asked (off Windows).
CihazBilgisi cihazBilgisiOku(std::optional<QSize> bildirilenEkran = std::nullopt);

// The version part of a product version ("1.4.13" of "1.4.13+50") and its build number (50; 0
// when missing or not a number).
QString surumParcasi(const QString& urunSurumu);
int yapiParcasi(const QString& urunSurumu);

} // namespace zarvo
