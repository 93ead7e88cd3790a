/*
 * Builds the strings that hand an update over to a detached installer: the PowerShell script text,
 * a command line that runs it with its five parameters, a wrapper that creates that command line
 * as a new process through Win32_Process, and the argument list that passes such a wrapper to
 * powershell.exe encoded. The layers nest in that order (kurucuKomutSatiri, then wmiKomutu on its
 * result, then kodluKomutArgumanlari on that), and each quotes its input the way the next reader
 * takes it apart.
 */
#include "app/veri/guncelleme_komutu.h"

namespace zarvo {

// The script waits up to 30 seconds for the app's process to end, unpacks into a fresh "acilan"
// folder under the work folder, copies from its "Zarvo" subfolder when that holds Zarvo.exe (else
// from the root), and counts a robocopy exit code below 8 as success. The app is started again
// either way; the log in the temp folder is kept only after a failure.
QString kurucuBetigi() {
    return QStringLiteral(
        R"ps1(param([int]$Bekle, [string]$Paket, [string]$Hedef, [string]$Exe, [string]$Gecici)

$gunluk = Join-Path ([System.IO.Path]::GetTempPath()) 'ZarvoGuncelleme.log'
function Yaz([string]$ileti) {
    Add-Content -LiteralPath $gunluk -Value ((Get-Date -Format 'HH:mm:ss') + ' ' + $ileti) -ErrorAction SilentlyContinue
}

Yaz ('basladi: ' + $Paket + ' -> ' + $Hedef)
try { Wait-Process -Id $Bekle -Timeout 30 -ErrorAction SilentlyContinue } catch { }
Start-Sleep -Milliseconds 700

$basarili = $false
try {
    $ErrorActionPreference = 'Stop'
    $acilan = Join-Path $Gecici 'acilan'
    if (Test-Path -LiteralPath $acilan) { Remove-Item -LiteralPath $acilan -Recurse -Force }
    Expand-Archive -LiteralPath $Paket -DestinationPath $acilan -Force
    $kaynak = $acilan
    $alt = Join-Path $acilan 'Zarvo'
    if ((Test-Path -LiteralPath $alt -PathType Container) -and
        @(Get-ChildItem -LiteralPath $alt -File | Where-Object { $_.Name -ieq 'Zarvo.exe' }).Count -gt 0) {
        $kaynak = $alt
    }
    robocopy $kaynak $Hedef /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null
    $kod = $LASTEXITCODE
    Yaz ('robocopy cikis: ' + $kod)
    $basarili = $kod -lt 8
} catch {
    Yaz ('hata: ' + $_)
}
$ErrorActionPreference = 'Continue'

try { Start-Process -FilePath $Exe } catch { Yaz ('hata: ' + $_) }
Start-Sleep -Seconds 2
Set-Location -LiteralPath ([System.IO.Path]::GetTempPath())
Remove-Item -LiteralPath $Gecici -Recurse -Force -ErrorAction SilentlyContinue
if ($basarili) { Remove-Item -LiteralPath $gunluk -Force -ErrorAction SilentlyContinue }
)ps1");
}

QString tirnak(const QString& deger) {
    QString sonuc = QStringLiteral("\"");
    qsizetype egikler = 0;
    // Backslashes are only counted here, because how many to write depends on the character that
    // follows them.
    for (const QChar c : deger) {
        if (c == QLatin1Char('\\')) {
            ++egikler;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Backslashes before a quote are doubled and one more escapes the quote itself: a\"b
            // has one counted backslash, which becomes three, giving a\\\"b.
            sonuc += QString(egikler * 2 + 1, QLatin1Char('\\'));
        } else {
            sonuc += QString(egikler, QLatin1Char('\\'));
        }
        egikler = 0;
        sonuc += c;
    }
    sonuc += QString(egikler * 2, QLatin1Char('\\'));
    sonuc += QLatin1Char('"');
    return sonuc;
}

QString kurucuKomutSatiri(const KurulumYollari& yollar) {
    // Each element carries a switch together with its value, so joining with spaces yields one
    // command line; every path passes through tirnak, while the process id is a bare number.
    return QStringList{QStringLiteral("powershell.exe"),
                       QStringLiteral("-NoProfile"),
                       QStringLiteral("-ExecutionPolicy Bypass"),
                       QStringLiteral("-WindowStyle Hidden"),
                       QStringLiteral("-File ") + tirnak(yollar.betik),
                       QStringLiteral("-Bekle ") + QString::number(yollar.bekle),
                       QStringLiteral("-Paket ") + tirnak(yollar.paket),
                       QStringLiteral("-Hedef ") + tirnak(yollar.hedef),
                       QStringLiteral("-Exe ") + tirnak(yollar.exe),
                       QStringLiteral("-Gecici ") + tirnak(yollar.gecici)}
        .join(QLatin1Char(' '));
}

QString wmiKomutu(const QString& komutSatiri) {
    // Inside a single-quoted PowerShell text every kind of single quote it knows (the ASCII one
    // and the typographic ones) is written twice.
    QString kacirilan;
    kacirilan.reserve(komutSatiri.size());
    // A quote character is kept and then written once more, so the single-quoted text reads back
    // as the original command line.
    for (const QChar c : komutSatiri) {
        kacirilan += c;
        if (c == QChar(0x27) || c == QChar(0x2018) || c == QChar(0x2019) || c == QChar(0x201A) ||
            c == QChar(0x201B)) {
            kacirilan += c;
        }
    }
    // Invoke-CimMethod succeeds even when the creation fails; only ReturnValue 0 means a process.
    return QStringLiteral("$ErrorActionPreference = 'Stop'; "
                          "$r = Invoke-CimMethod -ClassName Win32_Process -MethodName Create "
                          "-Arguments @{ CommandLine = '") +
           kacirilan +
           QStringLiteral("' }; if ($r.ReturnValue -ne 0) { "
                          "[Console]::Error.Write('Win32_Process.Create: ' + $r.ReturnValue); exit 1 }");
}

QStringList kodluKomutArgumanlari(const QString& komut) {
    QByteArray utf16le;
    utf16le.reserve(komut.size() * 2);
    // Each UTF-16 code unit goes out low byte first, which is the UTF-16LE that -EncodedCommand
    // expects before Base64: 'A' (0x0041) becomes the bytes 0x41, 0x00.
    for (const QChar c : komut) {
        utf16le.append(static_cast<char>(c.unicode() & 0xFF));
        utf16le.append(static_cast<char>(c.unicode() >> 8));
    }
    return {QStringLiteral("-NoProfile"),       QStringLiteral("-NonInteractive"),
            QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
            QStringLiteral("-EncodedCommand"),  QString::fromLatin1(utf16le.toBase64())};
}

} // namespace zarvo
