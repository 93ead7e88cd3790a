#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// The pieces with which the app hands an update over to the installer script: the script's text,
// its command line, and the PowerShell command that has WMI create the installer process (so that
// it is no child of the app, which ends right after). All paths are Windows paths.

struct KurulumYollari {
    QString betik;  // the script "guncelle.ps1"
    qint64 bekle;   // process id of the app, which the script waits for
    QString paket;  // the package zip
    QString hedef;  // installation folder
    QString exe;    // the app's executable
    QString gecici; // the work folder
};

// The script's text; its parameters in order: Bekle, Paket, Hedef, Exe, Gecici.
QString kurucuBetigi();

// One argument in double quotes, read back unchanged by the Windows argument parser: backslashes
// before a quote or the closing quote are doubled (a folder at a drive root ends in one), quotes
// are escaped.
QString tirnak(const QString& deger);

// "powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File "…" -Bekle N
// -Paket "…" -Hedef "…" -Exe "…" -Gecici "…"".
QString kurucuKomutSatiri(const KurulumYollari& yollar);

// The PowerShell command that creates the process `komutSatiri` through Win32_Process and fails
// (exit code 1, the reason on standard error) unless the creation reports success.
QString wmiKomutu(const QString& komutSatiri);

// The arguments of powershell.exe that run `komut`: encoded as UTF-16LE, then Base64.
QStringList kodluKomutArgumanlari(const QString& komut);

} // namespace zarvo
