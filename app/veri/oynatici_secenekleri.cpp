#include "app/veri/oynatici_secenekleri.h"

#include "app/veri/oynatici_ayarlari.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace zarvo {

namespace {

QRegularExpression butunAd(const QString& kalip) {
    return QRegularExpression(QRegularExpression::anchoredPattern(kalip));
}

bool herhangiBiriIcinde(const QString& metin, const QStringList& parcalar) {
    return std::any_of(parcalar.begin(), parcalar.end(),
                       [&](const QString& p) { return metin.contains(p, Qt::CaseSensitive); });
}

} // namespace

bool oynaticiSecenegiGecerli(const QString& ad) {
    static const QRegularExpression secenekAdi = butunAd(QStringLiteral("[a-z0-9][a-z0-9-]{0,47}"));
    if (!secenekAdi.match(ad).hasMatch() || ad == QLatin1String("o") || ad == QLatin1String("of")) {
        return false;
    }
    if (ad == QLatin1String("profile")) {
        return true;
    }
    static const QRegularExpression yasakKelime = butunAd(QStringLiteral(
        ".*(script|file|dir|conf|ipc|record|dump|ytdl|proxy|cookie|include|log|watch-later|screenshot).*"));
    // Options whose names hold none of the words above but still read or write files, run code
    // or change the outputs.
    static const QRegularExpression tehlikeli =
        butunAd(QStringLiteral("(vf|af)(-.*)?" // filter graphs
                               "|lavfi(-.*)?"
                               "|.*-lav[cf]-o(-.*)?" // raw FFmpeg options
                               "|glsl-shaders?(-.*)?"
                               "|(.*-)?lut(-.*)?" // lookup tables from files
                               "|load-.*"         // built-in scripts, unsafe playlists
                               "|osc|access-references|playlist(-.*)?"
                               "|input-.*" // bindings, commands, sockets
                               "|sub-ass-styles"
                               "|(ao|vo)(-.*)?|(.*-)?device|wid"
                               "|tls-.*|cache-on-disk"
                               "|save-position-on-quit|resume-playback(-.*)?"));
    return !yasakKelime.match(ad).hasMatch() && !tehlikeli.match(ad).hasMatch();
}

SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar, const QString& ekSecenekler) {
    SiraliMetinHaritasi kopya = ayar;
    for (const QString& parca : ekSecenekler.split(QLatin1Char(','))) {
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        if (esit < 0) {
            continue;
        }
        const QString ad = parca.left(esit).trimmed();
        const QString deger = parca.mid(esit + 1).trimmed();
        const auto yer =
            std::find_if(kopya.begin(), kopya.end(), [&](const auto& s) { return s.first == ad; });
        if (yer != kopya.end()) {
            yer->second = deger;
        } else {
            kopya.emplace_back(ad, deger);
        }
    }
    SiraliMetinHaritasi sonuc;
    for (auto& [ad, deger] : kopya) {
        if (oynaticiSecenegiGecerli(ad) && deger.size() >= 1 && deger.size() <= 200) {
            sonuc.emplace_back(std::move(ad), std::move(deger));
        }
    }
    return sonuc;
}

SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar) {
    return oynaticiSecenekleri(ayar, QStringLiteral(ZARVO_EK_OYNATICI_SECENEKLERI));
}

bool oynaticiHatasiGecici(const QString& metin) {
    static const QStringList gecici{QStringLiteral("Error decoding audio"),
                                    QStringLiteral("Error decoding video"),
                                    QStringLiteral("Could not open/initialize audio device")};
    return herhangiBiriIcinde(metin, gecici);
}

bool oynaticiHatasiZararsiz(const QString& metin) {
    static const QStringList zararsiz{QStringLiteral("Cannot seek in this stream"),
                                      QStringLiteral("force-seekable"),
                                      QStringLiteral("Failed to create file cache")};
    return herhangiBiriIcinde(metin, zararsiz);
}

} // namespace zarvo
