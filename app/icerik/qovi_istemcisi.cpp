/*
 * Turns a title, series flag, TMDB id and year into GET requests to the content-details service,
 * and shapes the JSON answers into an IcerikBilgisi or an episode map. kunye and bolumler build a
 * query with kimlikSorgusu and sorguYaz, and _al sends it with the deadline, a size cap and the
 * shared _iptal token. An error status gives an empty answer, and any other body goes to
 * qovi::kunye or qovi::bolumler. Those read fields through small text helpers that decide which
 * values count as empty.
 */
#include "app/icerik/qovi_istemcisi.h"

#include "app/icerik/kunye_ayari.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/json_alan.h"

#include <QStringList>
#include <QUrl>

namespace zarvo {

QString QoviBolum::anahtar(int sezon, int bolum) {
    // For example, anahtar(2, 10) gives "S2E10". There is no zero padding, so a lookup with
    // "S02E10" finds nothing.
    return QStringLiteral("S%1E%2").arg(sezon).arg(bolum);
}

namespace qovi {

namespace {

// A value's own text: a string as it stands, a number or boolean by its JSON text, trimmed;
// null, an array or an object is empty.
QString hamMetin(const Json& deger) {
    // A value that degerMetni cannot render becomes the empty string through value_or.
    return degerMetni(deger).value_or(QString()).trimmed();
}

// The text of a value: "null" and "0" count as empty.
QString metinDegeri(const Json& deger) {
    QString metin = hamMetin(deger);
    // The check runs after trimming, so " 0 " is empty too, while "00" or "0.0" are kept.
    return metin == QLatin1String("null") || metin == QLatin1String("0") ? QString() : metin;
}

// The text of the value under a key; a missing key is empty.
QString metin(const Json& nesne, const char* anahtar) {
    const auto bulunan = nesne.find(anahtar);
    return bulunan == nesne.end() ? QString() : metinDegeri(*bulunan);
}

// The text under a key that keeps "null" and "0"; only a missing key and JSON null are empty.
QString duzMetin(const Json& nesne, const char* anahtar) {
    const auto bulunan = nesne.find(anahtar);
    // This differs from metin: a summary whose text is literally "0" or "null" stays.
    return bulunan == nesne.end() || bulunan->is_null() ? QString() : hamMetin(*bulunan);
}

// An array becomes its non-empty items joined by ", ". For example, ["Dram", null, "Suç"] gives
// "Dram, Suç", because metinDegeri turns null into empty and empty items are dropped. A non-array
// value is read like metin.
QString listeVeyaMetin(const Json& nesne, const char* anahtar) {
    const auto bulunan = nesne.find(anahtar);
    if (bulunan == nesne.end() || !bulunan->is_array()) {
        return metin(nesne, anahtar);
    }
    QStringList parcalar;
    for (const Json& oge : *bulunan) {
        const QString parca = metinDegeri(oge);
        if (!parca.isEmpty()) {
            parcalar.append(parca);
        }
    }
    return parcalar.join(QStringLiteral(", "));
}

// Each item may be an object, named by "ad" or else by "name", or a plain value. At most eight
// names are kept. Empty items are skipped before the count is checked, so they never use up one of
// the eight.
QString oyuncular(const Json& nesne) {
    const auto bulunan = nesne.find("oyuncular");
    if (bulunan == nesne.end() || !bulunan->is_array()) {
        return metin(nesne, "oyuncular");
    }
    QStringList adlar;
    for (const Json& oge : *bulunan) {
        QString ad;
        if (oge.is_object()) {
            ad = metin(oge, "ad");
            if (ad.isEmpty()) {
                ad = metin(oge, "name");
            }
        } else {
            ad = metinDegeri(oge);
        }
        if (!ad.isEmpty()) {
            adlar.append(ad);
        }
        if (adlar.size() == 8) {
            break;
        }
    }
    return adlar.join(QStringLiteral(", "));
}

// This reads through duzMetin, so a JSON 3 and a string " 3 " both give 3, and "0" gives 0 rather
// than none. Text such as "3a" or "3.0", a missing key and null all give none.
std::optional<int> tamsayi(const Json& nesne, const char* anahtar) {
    bool tamam = false;
    const int deger = duzMetin(nesne, anahtar).toInt(&tamam);
    return tamam ? std::optional(deger) : std::nullopt;
}

} // namespace

// For example, 135 gives 135/60 = 2 and 135%60 = 15, which makes "2 sa 15 dk". 120 gives "2 sa"
// and 45 gives "45 dk". "0", "-5" and "abc" are empty.
QString dakikaYazisi(const QString& dakika) {
    bool tamam = false;
    const int toplam = dakika.trimmed().toInt(&tamam);
    if (!tamam || toplam <= 0) {
        return {};
    }
    if (toplam < 60) {
        return QString::number(toplam) + QStringLiteral(" dk");
    }
    QString yazi = QString::number(toplam / 60) + QStringLiteral(" sa");
    if (toplam % 60 != 0) {
        yazi += QLatin1Char(' ') + QString::number(toplam % 60) + QStringLiteral(" dk");
    }
    return yazi;
}

std::optional<IcerikBilgisi> kunye(const QByteArray& govde) {
    const Json nesne = jsonCozumle(govde);
    if (!nesne.is_object()) {
        return std::nullopt;
    }
    const QString durum = metin(nesne, "durum");
    IcerikBilgisi b;
    // A title still being prepared carries only its page; every other field keeps its default.
    if (durum == QLatin1String("hazirlaniyor")) {
        b.sayfa = metin(nesne, "sayfa");
        b.hazirlaniyor = true;
        return b;
    }
    // Any other state, a missing "durum" included, gives none.
    if (durum != QLatin1String("hazir")) {
        return std::nullopt;
    }
    // The summary uses duzMetin, so a literal "0" or "null" summary is kept.
    b.ozet = duzMetin(nesne, "ozet");
    b.tur = listeVeyaMetin(nesne, "tur");
    b.yil = metin(nesne, "yil");
    b.sure = dakikaYazisi(metin(nesne, "sure"));
    b.puan = puanYazisi(metin(nesne, "puan"));
    b.oyuncular = oyuncular(nesne);
    b.yonetmen = listeVeyaMetin(nesne, "yonetmen");
    b.afis = metin(nesne, "afis");
    b.arkaPlan = metin(nesne, "arkaPlan");
    b.sayfa = metin(nesne, "sayfa");
    return b;
}

// A wrong state or a missing "sezonlar" array gives an empty map. A malformed season or episode is
// skipped on its own, and the rest of the answer is still read.
QHash<QString, QoviBolum> bolumler(const QByteArray& govde) {
    QHash<QString, QoviBolum> sonuc;
    const Json nesne = jsonCozumle(govde);
    if (!nesne.is_object() || metin(nesne, "durum") != QLatin1String("hazir")) {
        return sonuc;
    }
    const auto sezonlar = nesne.find("sezonlar");
    if (sezonlar == nesne.end() || !sezonlar->is_array()) {
        return sonuc;
    }
    for (const Json& sezon : *sezonlar) {
        if (!sezon.is_object()) {
            continue;
        }
        const auto numara = tamsayi(sezon, "sezon");
        const auto liste = sezon.find("bolumler");
        if (!numara || liste == sezon.end() || !liste->is_array()) {
            continue;
        }
        for (const Json& bolum : *liste) {
            if (!bolum.is_object()) {
                continue;
            }
            const auto bolumNo = tamsayi(bolum, "bolum");
            if (!bolumNo) {
                continue;
            }
            QoviBolum b;
            // The name stays unset when empty, so callers can tell a missing name from a given
            // one.
            if (QString ad = metin(bolum, "ad"); !ad.isEmpty()) {
                b.ad = std::move(ad);
            }
            b.ozet = metin(bolum, "ozet");
            b.sure = dakikaYazisi(metin(bolum, "sure"));
            // QHash::insert replaces an existing key, so a repeated season and episode keeps the
            // last one read.
            sonuc.insert(QoviBolum::anahtar(*numara, *bolumNo), std::move(b));
        }
    }
    return sonuc;
}

} // namespace qovi

namespace {

// A query of key and value pairs, every key and value encoded whole, so that "&", "=", "+",
// "#" and non-ASCII letters in a title reach the service as they stand.
QString sorguYaz(std::initializer_list<std::pair<const char*, QString>> ciftler) {
    // Keys go in as they stand, and only values are percent-encoded. For example, "Tom & Jerry"
    // becomes "Tom%20%26%20Jerry".
    QStringList parcalar;
    for (const auto& [anahtar, deger] : ciftler) {
        parcalar.append(QString::fromLatin1(anahtar) + QLatin1Char('=') +
                        QString::fromLatin1(QUrl::toPercentEncoding(deger)));
    }
    return parcalar.join(QLatin1Char('&'));
}

// `tmdb_id` when known, else the title and, when known, the year.
QString kimlikSorgusu(const QString& baslik, const QString& tmdbId, const QString& yil) {
    // A TMDB id wins: the title and year are then left out of the query.
    if (!tmdbId.isEmpty()) {
        return sorguYaz({{"tmdb_id", tmdbId}});
    }
    if (yil.isEmpty()) {
        return sorguYaz({{"baslik", baslik}});
    }
    return sorguYaz({{"baslik", baslik}, {"yil", yil}});
}

} // namespace

struct QoviIstemcisi::Cevap {
    int durum = 0;
    QByteArray govde;
};

QoviIstemcisi::QoviIstemcisi(AgIstemcisi& istemci, std::chrono::milliseconds zamanAsimi, QString taban)
    : _istemci(istemci), _zamanAsimi(zamanAsimi), _taban(std::move(taban)) {}

QoviIstemcisi::~QoviIstemcisi() {
    // A request still awaited ends now rather than writing into a client that is gone.
    _iptal.iptalEt();
}

QString QoviIstemcisi::varsayilanTaban() {
    // The origin is the ZARVO_KUNYE_KOKU macro, fixed at build time.
    return QStringLiteral(ZARVO_KUNYE_KOKU);
}

void QoviIstemcisi::kapat() {
    // Every request of this client carries _iptal, so cancelling it here aborts the request in
    // flight.
    _iptal.iptalEt();
}

QCoro::Task<QoviIstemcisi::Cevap> QoviIstemcisi::_al(QString yol, QString sorgu) {
    AgIstegi istek;
    // The origin, path and encoded query are joined as they stand, so an origin ending in "/"
    // yields "//api". StrictMode rejects a malformed address instead of fixing it.
    istek.adres = QUrl(_taban + yol + QLatin1Char('?') + sorgu, QUrl::StrictMode);
    istek.tamamiIcin = _zamanAsimi;
    // Details of one title, its episodes among them: a few hundred kilobytes at most.
    istek.enFazlaBoyut = 4 * 1024 * 1024;
    // The request points at this client's own token, which the destructor cancels before the token
    // is destroyed.
    istek.iptal = &_iptal;
    try {
        const AgCevabi cevap = co_await _istemci.gonder(std::move(istek));
        // The status is not judged here; kunye and bolumler decide what an error status means.
        co_return Cevap{cevap.durum, cevap.govde};
    } catch (const AgArizasi& ariza) {
        // Transport failures surface as AgHatasi, which is what the header promises callers.
        throw AgHatasi(ariza);
    }
}

QCoro::Task<std::optional<IcerikBilgisi>> QoviIstemcisi::kunye(QString baslik, bool dizi, QString tmdbId,
                                                               QString yil) {
    // The title is trimmed before the check, so a title of only spaces with no id asks nothing.
    baslik = baslik.trimmed();
    if (tmdbId.isEmpty() && baslik.isEmpty()) {
        co_return std::nullopt;
    }
    // For example: tur=film&baslik=Dune&yil=2021.
    const QString sorgu = sorguYaz({{"tur", dizi ? QStringLiteral("dizi") : QStringLiteral("film")}}) +
                          QLatin1Char('&') + kimlikSorgusu(baslik, tmdbId, yil);
    const Cevap cevap = co_await _al(QStringLiteral("/api/zarvo.php"), sorgu);
    // An error status gives none rather than an exception; only transport failures and unreadable
    // JSON throw.
    if (cevap.durum >= 400) {
        co_return std::nullopt;
    }
    co_return qovi::kunye(cevap.govde);
}

QCoro::Task<QHash<QString, QoviBolum>> QoviIstemcisi::bolumler(QString baslik, QString tmdbId, QString yil) {
    baslik = baslik.trimmed();
    if (tmdbId.isEmpty() && baslik.isEmpty()) {
        co_return QHash<QString, QoviBolum>();
    }
    // The episode endpoint takes no "tur" parameter, only the identifying query.
    const Cevap cevap =
        co_await _al(QStringLiteral("/api/zarvo_bolumler.php"), kimlikSorgusu(baslik, tmdbId, yil));
    if (cevap.durum >= 400) {
        co_return QHash<QString, QoviBolum>();
    }
    co_return qovi::bolumler(cevap.govde);
}

} // namespace zarvo
