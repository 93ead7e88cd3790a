/*
 * Gathers the Linux device facts: name and version from os-release and the machine identifier from
 * machine-id, both read under a given root, plus logical processors, memory from sysconf page
 * counts and the compiled-in app version. cihazBilgisiOku reads under "/" and passes the caller's
 * reported display straight through; the build number stays 0.
 */
#include "platform/cihaz_bilgisi_linux.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>
#include <unistd.h>

namespace zarvo {

namespace {

QByteArray dosyaIcerigi(const QString& yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Reads at most 64 KiB; a missing or unreadable file gives an empty array and so empty fields.
    return dosya.read(64 * 1024);
}

// os-release lines are KEY=value, the value optionally in double or single quotes.
QHash<QString, QString> osSurumu(const QByteArray& icerik) {
    QHash<QString, QString> degerler;
    for (const QByteArray& ham : icerik.split('\n')) {
        const QString satir = QString::fromUtf8(ham).trimmed();
        const qsizetype esit = satir.indexOf(QLatin1Char('='));
        // Skips comments, lines without '=' and lines starting with '=', which would give an empty
        // key.
        if (satir.startsWith(QLatin1Char('#')) || esit <= 0) {
            continue;
        }
        QString deger = satir.mid(esit + 1);
        // Only matching end quotes are stripped; mixed ones stay.
        if (deger.size() >= 2 && (deger.front() == QLatin1Char('"') || deger.front() == QLatin1Char('\'')) &&
            deger.back() == deger.front()) {
            deger = deger.mid(1, deger.size() - 2);
        }
        // A repeated key keeps its last value.
        degerler.insert(satir.left(esit), deger);
    }
    return degerler;
}

} // namespace

CihazBilgisi linuxBilgileriOku(const QString& kok) {
    const QDir klasor(kok);
    const auto os = osSurumu(dosyaIcerigi(klasor.filePath(QStringLiteral("etc/os-release"))));
    CihazBilgisi bilgi;
    bilgi.urunAdi = os.value(QStringLiteral("NAME"));
    bilgi.gorunenSurum = os.value(QStringLiteral("VERSION_ID"));
    bilgi.makineKimligi =
        QString::fromLatin1(dosyaIcerigi(klasor.filePath(QStringLiteral("etc/machine-id")))).trimmed();
    bilgi.cekirdek = QThread::idealThreadCount();
    const long sayfa = sysconf(_SC_PAGESIZE);
    const long sayfalar = sysconf(_SC_PHYS_PAGES);
    if (sayfa > 0 && sayfalar > 0) {
        // Multiplied in 64 bits before dividing: 4096-byte pages times 4194304 pages gives 16384
        // MB.
        bilgi.bellekMb = qint64(sayfa) * sayfalar / (1024 * 1024);
    }
    bilgi.uygulamaSurumu = QStringLiteral(ZARVO_SURUM);
    return bilgi;
}

CihazBilgisi cihazBilgisiOku(std::optional<QSize> bildirilenEkran) {
    CihazBilgisi bilgi = linuxBilgileriOku(QStringLiteral("/"));
    bilgi.ekran = bildirilenEkran;
    return bilgi;
}

} // namespace zarvo
