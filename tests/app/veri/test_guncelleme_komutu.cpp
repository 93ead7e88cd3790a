#include "app/veri/guncelleme_komutu.h"

#include <gtest/gtest.h>

namespace {

using namespace zarvo;

TEST(Tirnak, WindowsAyristiricisiAyniDegeriGeriOkur) {
    const struct {
        QString deger;
        QString beklenen;
    } durumlar[] = {
        {QStringLiteral(R"(C:\Program Files\Zarvo)"), QStringLiteral(R"("C:\Program Files\Zarvo")")},
        {QStringLiteral(R"(C:\)"), QStringLiteral(R"("C:\\")")},
        {QStringLiteral(R"(\\sunucu\pay\)"), QStringLiteral(R"("\\sunucu\pay\\")")},
        {QStringLiteral(R"(a\"b)"), QStringLiteral(R"("a\\\"b")")},
        {QStringLiteral("O'Brien şğ"), QStringLiteral("\"O'Brien şğ\"")},
        {QString(), QStringLiteral(R"("")")},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(tirnak(d.deger), d.beklenen) << d.deger.toStdString();
    }
}

const QString gecici = QStringLiteral(R"(C:\Users\O'Brien\AppData\Local\Temp\ZarvoGuncelleme)");

KurulumYollari kokteKurulum() {
    return {gecici + QStringLiteral(R"(\guncelle.ps1)"),
            4242,
            gecici + QStringLiteral(R"(\Zarvo-Windows-52.zip)"),
            QStringLiteral(R"(C:\)"),
            QStringLiteral(R"(C:\zarvo.exe)"),
            gecici};
}

const QString beklenenKomutSatiri = QStringLiteral(
    R"(powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden )"
    R"(-File "C:\Users\O'Brien\AppData\Local\Temp\ZarvoGuncelleme\guncelle.ps1" -Bekle 4242 )"
    R"(-Paket "C:\Users\O'Brien\AppData\Local\Temp\ZarvoGuncelleme\Zarvo-Windows-52.zip" )"
    R"(-Hedef "C:\\" -Exe "C:\zarvo.exe" -Gecici "C:\Users\O'Brien\AppData\Local\Temp\ZarvoGuncelleme")");

TEST(KurucuKomutu, SurucuKokundekiKurulumVeTekTirnakliYol) {
    EXPECT_EQ(kurucuKomutSatiri(kokteKurulum()), beklenenKomutSatiri);
}

TEST(KurucuKomutu, WmiKomutuTirnaklariIkilerVeOlusturmaSonucunuDenetler) {
    QString satir = beklenenKomutSatiri;
    satir.replace(QStringLiteral("O'Brien"), QStringLiteral("O'Bri\u2019en"));
    EXPECT_EQ(
        wmiKomutu(satir),
        QStringLiteral(R"($ErrorActionPreference = 'Stop'; $r = Invoke-CimMethod -ClassName Win32_Process )"
                       R"(-MethodName Create -Arguments @{ CommandLine = 'powershell.exe -NoProfile )"
                       R"(-ExecutionPolicy Bypass -WindowStyle Hidden )"
                       R"(-File "C:\Users\O''Bri)") +
            QStringLiteral("\u2019\u2019") +
            QStringLiteral(R"(en\AppData\Local\Temp\ZarvoGuncelleme\guncelle.ps1" -Bekle 4242 )"
                           R"(-Paket "C:\Users\O''Bri)") +
            QStringLiteral("\u2019\u2019") +
            QStringLiteral(R"(en\AppData\Local\Temp\ZarvoGuncelleme\Zarvo-Windows-52.zip" )"
                           R"(-Hedef "C:\\" -Exe "C:\zarvo.exe" -Gecici "C:\Users\O''Bri)") +
            QStringLiteral("\u2019\u2019") +
            QStringLiteral(R"(en\AppData\Local\Temp\ZarvoGuncelleme"' }; if ($r.ReturnValue -ne 0) { )"
                           R"([Console]::Error.Write('Win32_Process.Create: ' + $r.ReturnValue); exit 1 })"));
}

TEST(KurucuKomutu, KodluKomutUtf16leSonraBase64) {
    EXPECT_EQ(kodluKomutArgumanlari(QStringLiteral("aş'")),
              (QStringList{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-EncodedCommand",
                           "YQBfAScA"}));
}

TEST(KurucuBetigi, ParametreSirasiGunlukVeBuyukKucukHarfeDuyarsizExeArama) {
    const QString betik = kurucuBetigi();
    EXPECT_TRUE(betik.startsWith(
        QStringLiteral("param([int]$Bekle, [string]$Paket, [string]$Hedef, [string]$Exe, [string]$Gecici)")));
    for (const char* parca : {
             "'ZarvoGuncelleme.log'",
             "Get-Date -Format 'HH:mm:ss'",
             "Yaz ('basladi: ' + $Paket + ' -> ' + $Hedef)",
             "Wait-Process -Id $Bekle -Timeout 30",
             "Start-Sleep -Milliseconds 700",
             "$_.Name -ieq 'Zarvo.exe'",
             "robocopy $kaynak $Hedef /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null",
             "Yaz ('robocopy cikis: ' + $kod)",
             "$basarili = $kod -lt 8",
             "Yaz ('hata: ' + $_)",
             "Start-Process -FilePath $Exe",
             "Start-Sleep -Seconds 2",
             "if ($basarili) { Remove-Item -LiteralPath $gunluk",
         }) {
        EXPECT_TRUE(betik.contains(QString::fromUtf8(parca))) << parca;
    }
    // Windows PowerShell reads a script without a byte-order mark in the ANSI code page.
    for (const QChar c : betik) {
        EXPECT_LT(c.unicode(), 0x80);
    }
}

} // namespace
