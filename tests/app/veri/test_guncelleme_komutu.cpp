/*
 * Checks how the updater's Windows command lines are built: tirnak quotes one argument,
 * kurucuKomutSatiri turns the install paths into a powershell.exe call of the script, wmiKomutu
 * wraps that line in a snippet that starts it through Win32_Process.Create, and
 * kodluKomutArgumanlari passes a command as -EncodedCommand. PowerShell does not run here, so the
 * script from kurucuBetigi is read with regular expressions instead. That reading ties the
 * script's param block to the named arguments of the command line. kokteKurulum and
 * beklenenKomutSatiri are shared by the command tests and the script test.
 */
#include "app/veri/guncelleme_komutu.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace test_guncelleme_komutu {

namespace {

using namespace zarvo;

// The expected values follow the Windows command-line splitting rule: backslashes are literal
// except in a run before a quote. So `C:\` becomes `"C:\\"`, since a single backslash would escape
// the closing quote, and `a\"b` doubles the backslash and escapes the quote. An empty value still
// gives a quoted pair, so it stays one argument.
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

// The apostrophe shows that a single quote passes unchanged through the double-quoted command line
// but must be doubled inside a single-quoted PowerShell string.
const QString gecici = QStringLiteral(R"(C:\Users\O'Brien\AppData\Local\Temp\ZarvoGuncelleme)");

// The fields become, in order, the -File, -Bekle, -Paket, -Hedef, -Exe and -Gecici values; the
// target is a drive root, so its trailing backslash needs doubling.
KurulumYollari kokteKurulum() {
    return {gecici + QStringLiteral(R"(\guncelle.ps1)"),
            4242,
            gecici + QStringLiteral(R"(\Zarvo-Windows-52.zip)"),
            QStringLiteral(R"(C:\)"),
            QStringLiteral(R"(C:\zarvo.exe)"),
            gecici};
}

// Only the -Hedef value changes beyond its quotes, to `"C:\\"`, because no other path ends in a
// backslash or holds a double quote; 4242 is not quoted.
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
    // Win32_Process.Create reports failure through ReturnValue instead of throwing, so the snippet
    // turns a nonzero value into a message on standard error and exit code 1.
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

// The input mixes an ASCII letter, a non-ASCII letter and a quote; as -EncodedCommand text none of
// them needs quoting.
TEST(KurucuKomutu, KodluKomutUtf16leSonraBase64) {
    EXPECT_EQ(kodluKomutArgumanlari(QStringLiteral("aş'")),
              (QStringList{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-EncodedCommand",
                           "YQBfAScA"}));
}

// PowerShell does not run here, so the script is read as PowerShell would bind it: the named
// arguments of the command line are its parameters, in order, and no variable is read before a
// parameter, a function's parameter or an assignment gives it a value (a misspelt one would be
// empty when it runs).
QStringList betikParametreleri(const QString& betik) {
    // Without the multiline option `^` anchors at the start of the script, so the param block must
    // open it and ends at the first closing parenthesis; with no block the list is empty.
    static const QRegularExpression param(QStringLiteral(R"(^param\(([^)]*)\))"));
    static const QRegularExpression ad(QStringLiteral(R"(\[\w+\]\$(\w+))"));
    QStringList adlar;
    for (auto it = ad.globalMatch(param.match(betik).captured(1)); it.hasNext();) {
        adlar << it.next().captured(1);
    }
    return adlar;
}

QStringList komutSatiriParametreleri(const QString& satir) {
    static const QRegularExpression ad(QStringLiteral(R"( -(\w+) )"));
    QStringList adlar;
    // Starts at the script path so the powershell.exe switches before -File are not counted; each
    // ` -Name ` after it is one named argument.
    const QString betikten = satir.mid(satir.indexOf(QLatin1String(".ps1\"")));
    for (auto it = ad.globalMatch(betikten); it.hasNext();) {
        adlar << it.next().captured(1);
    }
    return adlar;
}

// The variables read before anything gives them a value, in lower case (PowerShell ignores case).
QStringList atanmadanOkunanlar(const QString& betik) {
    QString metin = betik;
    // Single-quoted texts expand nothing.
    metin.replace(QRegularExpression(QStringLiteral("'[^']*'")), QStringLiteral("''"));
    // Group 1 marks a typed declaration, group 3 an assignment, that is `=` not followed by a
    // second `=`.
    static const QRegularExpression degisken(QStringLiteral(R"((\[\w+\])?\$(\w+)(\s*=(?!=))?)"));
    // Automatic variables count as set from the start; since matches come in text order, a name
    // declared or assigned stays set for everything after it.
    QSet<QString> bilinen{"_", "true", "false", "null", "lastexitcode", "erroractionpreference"};
    QStringList okunan;
    for (auto it = degisken.globalMatch(metin); it.hasNext();) {
        const auto m = it.next();
        const QString ad = m.captured(2).toLower();
        if (!m.captured(1).isEmpty() || !m.captured(3).isEmpty()) {
            bilinen.insert(ad); // a declared parameter or an assignment
        } else if (!bilinen.contains(ad)) {
            okunan << ad;
        }
    }
    return okunan;
}

TEST(KurucuBetigi, KomutSatiriParametreleriniVerirDegiskenleriAtanmadanOkumaz) {
    const QString betik = kurucuBetigi();
    EXPECT_EQ(betikParametreleri(betik), (QStringList{"Bekle", "Paket", "Hedef", "Exe", "Gecici"}));
    // The command line must pass exactly the script's parameters, in the same order.
    EXPECT_EQ(komutSatiriParametreleri(kurucuKomutSatiri(kokteKurulum())), betikParametreleri(betik));
    EXPECT_EQ(atanmadanOkunanlar(betik), QStringList());
    // The reading itself finds such a variable.
    EXPECT_EQ(atanmadanOkunanlar(QStringLiteral("param([int]$Bekle)\n$a = $Bekle + $bekel\nYaz '$yok'")),
              QStringList{"bekel"});
    // Windows PowerShell reads a script without a byte-order mark in the ANSI code page.
    for (const QChar c : betik) {
        EXPECT_LT(c.unicode(), 0x80);
    }
}

} // namespace

} // namespace test_guncelleme_komutu
