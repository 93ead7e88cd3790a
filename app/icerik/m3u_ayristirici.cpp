#include "app/icerik/m3u_ayristirici.h"

#include "app/icerik/bolum_sezgisi.h"
#include "app/icerik/bosluk.h"

#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <qcoro/qcorofuture.h>

namespace zarvo {

namespace {

// Calls `satir` for every line; lines end at CR LF, a lone CR or a lone LF. Stops when it
// returns false.
template <typename F> void satirlariGez(QStringView metin, F&& satir) {
    qsizetype bas = 0;
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = metin[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        if (!satir(metin.sliced(bas, i - bas)))
            return;
        if (c == u'\r' && i + 1 < n && metin[i + 1] == u'\n')
            ++i;
        bas = i + 1;
    }
    satir(metin.sliced(bas));
}

bool anahtarHarfiMi(char16_t c) {
    return sozcukHarfiMi(c) || c == u'-';
}

// Calls `oznitelik` for every key=value pair of a line, in order: key="value", key='value' or
// key=value up to the next blank. A quote that never closes makes the value an unquoted run.
template <typename F> void oznitelikleriGez(QStringView s, F&& oznitelik) {
    const qsizetype n = s.size();
    qsizetype p = 0;
    while (p < n) {
        if (!anahtarHarfiMi(s[p].unicode())) {
            ++p;
            continue;
        }
        qsizetype e = p;
        while (e < n && anahtarHarfiMi(s[e].unicode()))
            ++e;
        qsizetype i = bosluklariAtla(s, e);
        if (i < n && s[i] == u'=') {
            i = bosluklariAtla(s, i + 1);
            if (i < n) {
                const char16_t c = s[i].unicode();
                if (c == u'"' || c == u'\'') {
                    const qsizetype kapanis = s.indexOf(QChar(c), i + 1);
                    if (kapanis >= 0) {
                        oznitelik(s.sliced(p, e - p), s.sliced(i + 1, kapanis - i - 1));
                        p = kapanis + 1;
                        continue;
                    }
                }
                qsizetype j = i;
                while (j < n && !boslukMu(s[j].unicode()))
                    ++j;
                oznitelik(s.sliced(p, e - p), s.sliced(i, j - i));
                p = j;
                continue;
            }
        }
        // A start inside the same run of key characters would end the same way; skipping the run
        // keeps a long line without "=" linear.
        p = e;
    }
}

// Index of the first comma outside quotes, or -1.
qsizetype adVirgulu(QStringView satir) {
    char16_t tirnak = 0;
    for (qsizetype i = 0; i < satir.size(); ++i) {
        const char16_t c = satir[i].unicode();
        if (tirnak) {
            if (c == tirnak)
                tirnak = 0;
        } else if (c == u'"' || c == u'\'') {
            tirnak = c;
        } else if (c == u',') {
            return i;
        }
    }
    return -1;
}

bool anahtarMi(QStringView anahtar, QLatin1StringView ad) {
    return anahtar.size() == ad.size() && anahtar.compare(ad, Qt::CaseInsensitive) == 0;
}

// The attributes of an entry, gathered from its #EXTINF and #EXTGRP lines.
struct Bekleyen {
    QStringView ad;
    QStringView grup;
    QStringView logo;
    QStringView rehberKimligi;
    QString catchupKipi;
    QStringView catchupKaynagi;
    int arsivGun = 0;
};

Bekleyen extinfOku(QStringView satir) {
    const qsizetype virgul = adVirgulu(satir);
    Bekleyen b;
    b.ad = virgul >= 0 ? bosluguKirp(satir.sliced(virgul + 1)) : QStringView();
    std::optional<QStringView> tvgAdi, catchup, catchupTuru, catchupGunu, zamanKaydirma;
    oznitelikleriGez(virgul >= 0 ? satir.first(virgul) : satir, [&](QStringView anahtar, QStringView deger) {
        if (anahtarMi(anahtar, QLatin1StringView("group-title")))
            b.grup = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("tvg-logo")))
            b.logo = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("tvg-id")))
            b.rehberKimligi = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("tvg-name")))
            tvgAdi = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("catchup")))
            catchup = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("catchup-type")))
            catchupTuru = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("catchup-source")))
            b.catchupKaynagi = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("catchup-days")))
            catchupGunu = deger;
        else if (anahtarMi(anahtar, QLatin1StringView("timeshift")))
            zamanKaydirma = deger;
    });
    if (b.ad.isEmpty() && tvgAdi)
        b.ad = *tvgAdi;
    if (const auto kip = catchup ? catchup : catchupTuru)
        b.catchupKipi = kip->toString().toLower();
    bool sayiMi = false;
    if (const auto gun = catchupGunu ? catchupGunu : zamanKaydirma)
        b.arsivGun = gun->toInt(&sayiMi);
    if (!sayiMi)
        b.arsivGun = b.catchupKipi.isEmpty() && b.catchupKaynagi.isEmpty() ? 0 : 7;
    return b;
}

// Repeated texts (a group shared by a run of entries) are stored once.
class MetinPaylasimi {
public:
    QString al(QStringView metin) {
        if (metin != _son) {
            _son = metin.toString();
        }
        return _son;
    }

private:
    QString _son;
};

Kanal bolumle(KanalAlanlari a, Bolum bolum) {
    a.bolum = bolum;
    if (bolum == Bolum::dizi) {
        DiziBilgisi d = BolumSezgisi::diziAlanlari(a.ad);
        a.seriAdi = std::move(d.seriAdi);
        a.sezon = d.sezon;
        a.bolumNo = d.bolum;
    }
    return Kanal(std::move(a));
}

// How many address lines the text has. Sizing the list up front keeps a large playlist from
// holding the old and the grown list at the same time.
std::size_t adresSatiriSayisi(QStringView metin) {
    std::size_t sayi = 0;
    satirlariGez(metin, [&](QStringView satir) {
        const qsizetype ilk = bosluklariAtla(satir, 0);
        if (ilk < satir.size() && satir[ilk] != u'#')
            ++sayi;
        return true;
    });
    return sayi;
}

} // namespace

std::vector<Kanal> M3uAyristirici::coz(QStringView metin) {
    std::vector<Kanal> kanallar;
    kanallar.reserve(adresSatiriSayisi(metin));
    std::vector<std::size_t> belirsizler;
    std::vector<std::pair<QString, Bolum>> ornekler;
    Bekleyen bekleyen;
    MetinPaylasimi gruplar, kipler, kaynaklar;

    satirlariGez(metin, [&](QStringView hamSatir) {
        const QStringView satir = bosluguKirp(hamSatir);
        if (satir.isEmpty())
            return true;
        if (satir.startsWith(u"#EXTINF")) {
            bekleyen = extinfOku(satir);
        } else if (satir.startsWith(u"#EXTGRP:")) {
            const QStringView grup = bosluguKirp(satir.sliced(8));
            if (!grup.isEmpty() && bekleyen.grup.isEmpty())
                bekleyen.grup = grup;
        } else if (!satir.startsWith(u'#')) {
            const QStringView ad = bekleyen.ad.isEmpty() ? satir : bekleyen.ad;
            const std::optional<Bolum> bolum =
                BolumSezgisi::belirle(ad, satir, bekleyen.logo, bekleyen.rehberKimligi);
            KanalAlanlari a;
            a.adres = satir.toString();
            a.kimlik = bekleyen.rehberKimligi.isEmpty() ? a.adres : bekleyen.rehberKimligi.toString();
            a.ad = ad.data() == satir.data() ? a.adres : ad.toString();
            a.kategori = gruplar.al(bekleyen.grup);
            a.logo = bekleyen.logo.toString();
            a.arsivGun = bekleyen.arsivGun;
            a.catchupKaynagi = kaynaklar.al(bekleyen.catchupKaynagi);
            a.catchupKipi = kipler.al(bekleyen.catchupKipi);
            if (bolum) {
                ornekler.emplace_back(a.adres, *bolum);
            } else {
                belirsizler.push_back(kanallar.size());
            }
            kanallar.push_back(bolumle(std::move(a), bolum.value_or(Bolum::canli)));
            bekleyen = Bekleyen();
        }
        return true;
    });

    // Entries no rule placed follow the sections learned from their address prefix. Learning
    // changes nothing when every entry was placed, so it is skipped then.
    if (!belirsizler.empty()) {
        const AdresOnekleri onekler = AdresOnekleri::ogren(ornekler);
        for (std::size_t yer : belirsizler) {
            const Kanal& k = kanallar[yer];
            const auto bulunan = onekler.onekler.constFind(BolumSezgisi::onek(k.adres()));
            if (bulunan != onekler.onekler.cend() && (*bulunan == Bolum::film || *bulunan == Bolum::dizi))
                kanallar[yer] = bolumle(k.alanlar(), *bulunan);
        }
    }
    return kanallar;
}

QCoro::Task<std::vector<Kanal>> M3uAyristirici::arkaPlandaCoz(QString metin) {
    // The future is named before it is awaited: g++ 12 can destroy a temporary of a co_await
    // expression twice, and the lambda holding the text would be one.
    QFuture<std::vector<Kanal>> is = QtConcurrent::run([metin = std::move(metin)] { return coz(metin); });
    co_return co_await is;
}

QString M3uAyristirici::yayinAkisiAdresi(QStringView metin) {
    QString adres;
    satirlariGez(metin, [&](QStringView hamSatir) {
        const QStringView satir = bosluguKirp(hamSatir);
        if (satir.isEmpty())
            return true;
        if (satir.startsWith(u"#EXTM3U")) {
            std::optional<QStringView> urlTvg, xTvgUrl;
            oznitelikleriGez(satir, [&](QStringView anahtar, QStringView deger) {
                if (anahtarMi(anahtar, QLatin1StringView("url-tvg")))
                    urlTvg = deger;
                else if (anahtarMi(anahtar, QLatin1StringView("x-tvg-url")))
                    xTvgUrl = deger;
            });
            if (const auto deger = urlTvg ? urlTvg : xTvgUrl)
                adres = deger->toString();
        }
        return false;
    });
    return adres;
}

} // namespace zarvo
