/*
 * Talks to an Xtream-style panel through its player_api.php endpoint and turns the JSON answers
 * into channels, film and series details, short guides and account data. Every request goes
 * through `_al`, which adds the form-encoded credentials, the action and any extra parameters, and
 * caps the body size by action. The free functions in `xtream` decode bodies, and the larger ones
 * run on a background worker through `arkaPlanda`; a worker's exception travels back in `IsSonucu`
 * and is rethrown by `sonucuAl` on the awaiting side. Stream addresses are built from the same
 * trimmed base address, user and password that the requests use.
 */
#include "app/icerik/xtream_istemcisi.h"

#include "app/dil/sozluk.h"
#include "app/icerik/icerik_hatasi.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/iso_zaman.h"
#include "app/veri/json_alan.h"
#include "platform/gelecek.h"

#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <exception>

namespace zarvo {

namespace xtream {

namespace {

// A value as text: a string unchanged, a number or boolean by its JSON text; a missing key,
// JSON null, an array or an object give `varsayilan`.
QString metinOlarak(const Json& nesne, const char* anahtar, const QString& varsayilan = {}) {
    const auto bulunan = nesne.find(anahtar);
    if (bulunan == nesne.end()) {
        return varsayilan;
    }
    return degerMetni(*bulunan).value_or(varsayilan);
}

// Trims the value's text before parsing, so both the JSON number 7 and the string " 7 " give 7. A
// missing or empty value, or a text such as "7.5", gives nullopt because toLongLong fails on it.
std::optional<qint64> tamsayiOlarak(const Json& nesne, const char* anahtar) {
    bool tamam = false;
    const qint64 deger = metinOlarak(nesne, anahtar).trimmed().toLongLong(&tamam);
    return tamam ? std::optional(deger) : std::nullopt;
}

// The object under a key; nullptr when it is missing, null or an empty array (panels send
// `[]` for an empty record). Any other value that is no object is a type error.
const Json* nesneAlani(const Json& nesne, const char* anahtar) {
    const auto bulunan = nesne.find(anahtar);
    if (bulunan == nesne.end() || bulunan->is_null() || (bulunan->is_array() && bulunan->empty())) {
        return nullptr;
    }
    if (!bulunan->is_object()) {
        throw JsonTurHatasi(QString::fromLatin1(anahtar), QStringLiteral("nesne"));
    }
    return &*bulunan;
}

// One malformed element fails the whole list with a type error that names the list. It is not
// skipped.
void ogeNesneOlmali(const Json& oge, const char* liste) {
    if (!oge.is_object()) {
        throw JsonTurHatasi(QString::fromLatin1(liste), QStringLiteral("nesne"));
    }
}

// Keeps only the first four characters when they read as an integer, so "2019-05-03" gives "2019".
// Texts of three characters or fewer come back unchanged, and so do longer ones whose first four
// do not parse, such as "May 2019".
QString yilKurali(const QString& metin) {
    if (metin.size() <= 3) {
        return metin;
    }
    bool tamam = false;
    metin.left(4).toInt(&tamam);
    return tamam ? metin.left(4) : metin;
}

// Normalises an id to its plain decimal form, so " 0042 " gives "42". Zero, negative numbers and
// non-numbers give an empty string.
QString kimlikKurali(const QString& metin) {
    bool tamam = false;
    const qint64 kimlik = metin.trimmed().toLongLong(&tamam);
    return tamam && kimlik >= 1 ? QString::number(kimlik) : QString();
}

// The first of `anahtarlar` with a non-empty trimmed value, each looked up in every one of
// `nesneler` in turn.
QString ilkDolu(const std::vector<const Json*>& nesneler, std::initializer_list<const char*> anahtarlar) {
    for (const char* anahtar : anahtarlar) {
        for (const Json* nesne : nesneler) {
            if (nesne) {
                const QString deger = metinOlarak(*nesne, anahtar).trimmed();
                if (!deger.isEmpty()) {
                    return deger;
                }
            }
        }
    }
    return {};
}

// A numeric text of at least nine characters counts as Unix seconds and is converted to local
// time. Any other text, including shorter numbers, goes to `isoZamani` with its first space turned
// into 'T', so "YYYY-MM-DD hh:mm:ss" reads as ISO form.
std::optional<QDateTime> zamanOlarak(const Json& nesne, const char* anahtar) {
    const QString metin = metinOlarak(nesne, anahtar).trimmed();
    if (metin.isEmpty()) {
        return std::nullopt;
    }
    bool tamam = false;
    const qint64 saniye = metin.toLongLong(&tamam);
    if (tamam && metin.size() >= 9) {
        return QDateTime::fromSecsSinceEpoch(saniye, QTimeZone::utc()).toLocalTime();
    }
    QString iso = metin;
    const qsizetype bosluk = iso.indexOf(QLatin1Char(' '));
    if (bosluk >= 0) {
        iso[bosluk] = QLatin1Char('T');
    }
    return isoZamani(iso);
}

// A key that is present but does not parse falls through to the next key, just as a missing key
// does.
std::optional<QDateTime> ilkZaman(const Json& nesne, std::initializer_list<const char*> anahtarlar) {
    for (const char* anahtar : anahtarlar) {
        if (auto an = zamanOlarak(nesne, anahtar)) {
            return an;
        }
    }
    return std::nullopt;
}

// Tries to decode only pure ASCII texts, whose Latin-1 and UTF-8 bytes are the same, and uses
// strict base64 decoding. Texts with other characters, and texts that fail decoding, come back
// unchanged. Decoded bytes are read as UTF-8 and trimmed.
QString base64Metni(const QString& metin) {
    if (metin.isEmpty()) {
        return metin;
    }
    const auto sonuc =
        QByteArray::fromBase64Encoding(metin.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (sonuc.decodingStatus != QByteArray::Base64DecodingStatus::Ok || metin.toLatin1() != metin.toUtf8()) {
        return metin;
    }
    return QString::fromUtf8(*sonuc).trimmed();
}

} // namespace

// Percent-encodes everything except unreserved characters and !*'(), so a '/' or '@' in the user
// name or password cannot add a path segment. The result is ASCII, so fromLatin1 reads it exactly.
QString bilesenKodla(const QString& metin) {
    return QString::fromLatin1(QUrl::toPercentEncoding(metin, "!*'()"));
}

// Builds taban/<kind>/<user>/<password>/<id>.<extension>. For example, film id 12 with extension
// "mkv" gives taban/movie/u/p/12.mkv, and an empty extension gives mp4.
QString yayinAdresi(const AkisBilgisi& akis, Bolum bolum, const QString& kimlik, const QString& uzanti) {
    const QString hesap =
        bilesenKodla(akis.kullanici) + QLatin1Char('/') + bilesenKodla(akis.parola) + QLatin1Char('/');
    const QString tur = uzanti.isEmpty() ? QStringLiteral("mp4") : uzanti;
    switch (bolum) {
    case Bolum::film:
        return akis.taban + QStringLiteral("/movie/") + hesap + kimlik + QLatin1Char('.') + tur;
    case Bolum::dizi:
        return akis.taban + QStringLiteral("/series/") + hesap + kimlik + QLatin1Char('.') + tur;
    case Bolum::canli:
    case Bolum::radyo:
        break;
    }
    // Live and radio leave the switch and reach this line, as does any other value. They always
    // end in .ts and ignore the extension.
    return akis.taban + QStringLiteral("/live/") + hesap + kimlik + QStringLiteral(".ts");
}

// Maps category ids to names first, then makes one channel per stream entry. A category body that
// is not an array is ignored. A stream body that is not an array gives an empty list.
std::vector<Kanal> kanallar(const AkisBilgisi& akis, Bolum bolum, const QByteArray& kategoriler,
                            const QByteArray& yayinlar) {
    QHash<QString, QString> kategoriAdlari;
    const Json kategoriDizisi = jsonCozumle(kategoriler);
    if (kategoriDizisi.is_array()) {
        for (const Json& oge : kategoriDizisi) {
            ogeNesneOlmali(oge, "kategoriler");
            // When a category id repeats, the later name replaces the earlier one.
            kategoriAdlari.insert(metinOlarak(oge, "category_id"), metinOlarak(oge, "category_name"));
        }
    }
    std::vector<Kanal> sonuc;
    const Json yayinDizisi = jsonCozumle(yayinlar);
    if (!yayinDizisi.is_array()) {
        return sonuc;
    }
    sonuc.reserve(yayinDizisi.size());
    for (const Json& oge : yayinDizisi) {
        ogeNesneOlmali(oge, "yayinlar");
        KanalAlanlari a;
        // The id is taken from stream_id, then series_id (used in series lists), then num. Entries
        // with none of these are skipped.
        a.kimlik = metinOlarak(oge, "stream_id");
        if (a.kimlik.isEmpty()) {
            a.kimlik = metinOlarak(oge, "series_id");
        }
        if (a.kimlik.isEmpty()) {
            a.kimlik = metinOlarak(oge, "num");
        }
        if (a.kimlik.isEmpty()) {
            continue;
        }
        a.ad = metinOlarak(oge, "name");
        a.bolum = bolum;
        // A stream whose category id is unknown or missing gets an empty category name.
        a.kategori = kategoriAdlari.value(metinOlarak(oge, "category_id"));
        a.logo = metinOlarak(oge, "stream_icon");
        if (a.logo.isEmpty()) {
            a.logo = metinOlarak(oge, "cover");
        }
        a.adres = yayinAdresi(akis, bolum, a.kimlik, metinOlarak(oge, "container_extension"));
        // Archive days are set only when tv_archive reads "1". A missing or unparsable duration
        // falls back to 7 days.
        if (metinOlarak(oge, "tv_archive") == QLatin1String("1")) {
            a.arsivGun = int(tamsayiOlarak(oge, "tv_archive_duration").value_or(7));
        }
        a.yetiskin = metinOlarak(oge, "is_adult") == QLatin1String("1");
        sonuc.emplace_back(std::move(a));
    }
    return sonuc;
}

// Looks in info first, then movie_data. A body that is not an object gives empty details. A
// present info or movie_data value of the wrong type throws from `nesneAlani`.
IcerikBilgisi filmBilgisi(const QByteArray& govde) {
    const Json nesne = jsonCozumle(govde);
    IcerikBilgisi b;
    if (!nesne.is_object()) {
        return b;
    }
    const std::vector<const Json*> yerler{nesneAlani(nesne, "info"), nesneAlani(nesne, "movie_data")};
    b.ozet = ilkDolu(yerler, {"plot", "description"});
    b.tur = ilkDolu(yerler, {"genre"});
    b.yil = yilKurali(ilkDolu(yerler, {"releasedate", "year"}));
    b.sure = ilkDolu(yerler, {"duration"});
    b.puan = puanYazisi(ilkDolu(yerler, {"rating"}));
    b.oyuncular = ilkDolu(yerler, {"cast", "actors"});
    b.yonetmen = ilkDolu(yerler, {"director"});
    b.afis = ilkDolu(yerler, {"movie_image", "cover_big"});
    b.tmdbId = kimlikKurali(ilkDolu(yerler, {"tmdb_id", "tmdb"}));
    return b;
}

// Series-level fields come only from info. The episodes value maps season keys to arrays of
// episode objects.
std::pair<IcerikBilgisi, QList<DiziSezonu>> diziBilgisi(const AkisBilgisi& akis, const QByteArray& govde) {
    const Json nesne = jsonCozumle(govde);
    std::pair<IcerikBilgisi, QList<DiziSezonu>> sonuc;
    if (!nesne.is_object()) {
        return sonuc;
    }
    IcerikBilgisi& b = sonuc.first;
    const std::vector<const Json*> bilgi{nesneAlani(nesne, "info")};
    b.ozet = ilkDolu(bilgi, {"plot"});
    b.tur = ilkDolu(bilgi, {"genre"});
    b.yil = yilKurali(ilkDolu(bilgi, {"releaseDate", "releasedate"}));
    b.puan = puanYazisi(ilkDolu(bilgi, {"rating"}));
    b.oyuncular = ilkDolu(bilgi, {"cast"});
    b.yonetmen = ilkDolu(bilgi, {"director"});
    b.afis = ilkDolu(bilgi, {"cover"});
    b.tmdbId = kimlikKurali(ilkDolu(bilgi, {"tmdb", "tmdb_id"}));

    const auto bolumler = nesne.find("episodes");
    if (bolumler == nesne.end() || !bolumler->is_object()) {
        return sonuc;
    }
    // Numeric season keys sort by their number. Keys that are not numbers count as 0 and keep
    // their iteration order, so keys "10", "2", "x" are processed as x, 2, 10.
    std::vector<std::pair<int, std::string>> anahtarlar;
    for (const auto& [anahtar, deger] : bolumler->items()) {
        bool tamam = false;
        const int sira = QString::fromStdString(anahtar).toInt(&tamam);
        anahtarlar.emplace_back(tamam ? sira : 0, anahtar);
    }
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [sira, anahtar] : anahtarlar) {
        const Json& dizi = (*bolumler)[anahtar];
        if (!dizi.is_array()) {
            continue;
        }
        DiziSezonu sezon;
        for (const Json& oge : dizi) {
            ogeNesneOlmali(oge, "episodes");
            DiziBolumu bolum;
            bolum.kimlik = metinOlarak(oge, "id");
            // Episodes without an id are dropped, and a season left with no episodes is skipped.
            if (bolum.kimlik.isEmpty()) {
                continue;
            }
            bolum.bolumNo = int(tamsayiOlarak(oge, "episode_num").value_or(0));
            bolum.baslik = metinOlarak(oge, "title").trimmed();
            bolum.adres =
                yayinAdresi(akis, Bolum::dizi, bolum.kimlik, metinOlarak(oge, "container_extension"));
            if (const Json* bilgisi = nesneAlani(oge, "info")) {
                bolum.sure = metinOlarak(*bilgisi, "duration").trimmed();
            }
            sezon.bolumler.append(bolum);
        }
        if (sezon.bolumler.isEmpty()) {
            continue;
        }
        // Sorts episodes by number. Episodes without a number count as 0, come first and keep
        // their listed order.
        std::stable_sort(sezon.bolumler.begin(), sezon.bolumler.end(),
                         [](const DiziBolumu& a, const DiziBolumu& b) { return a.bolumNo < b.bolumNo; });
        bool tamam = false;
        const int numara = QString::fromStdString(anahtar).toInt(&tamam);
        // A season key that is not a number is numbered by its position: the count of seasons
        // already added plus one. So "x", sorted first, becomes season 1.
        sezon.sezon = tamam ? numara : int(sonuc.second.size()) + 1;
        sonuc.second.append(sezon);
    }
    return sonuc;
}

// Accepts either a bare array or an object holding epg_listings. Any other shape gives an empty
// list. Entries missing a time, or whose stop is not after their start, are dropped.
QList<Program> kisaAkis(const QString& yayinKimligi, const QByteArray& govde) {
    Json deger = jsonCozumle(govde);
    if (deger.is_object()) {
        const auto listeler = deger.find("epg_listings");
        deger = listeler == deger.end() ? Json() : Json(*listeler);
    }
    QList<Program> sonuc;
    if (!deger.is_array()) {
        return sonuc;
    }
    for (const Json& oge : deger) {
        ogeNesneOlmali(oge, "epg_listings");
        // The texts are the panel's own local time, which need not be the device's: the moments
        // come first.
        const auto baslangic = ilkZaman(oge, {"start_timestamp", "start"});
        const auto bitis = ilkZaman(oge, {"stop_timestamp", "end", "stop"});
        if (!baslangic || !bitis || !(*baslangic < *bitis)) {
            continue;
        }
        sonuc.append(Program{yayinKimligi, *baslangic, *bitis, base64Metni(metinOlarak(oge, "title"))});
    }
    return sonuc;
}

// Unparsable JSON, a non-object body, a missing user_info, or an exp_date that is missing or not
// positive all give nullopt. A user_info of a non-object type still throws from `nesneAlani`.
std::optional<QDateTime> hesapBitisi(const QByteArray& govde) {
    Json nesne;
    try {
        nesne = jsonCozumle(govde);
    } catch (const JsonCozmeHatasi&) {
        return std::nullopt;
    }
    if (!nesne.is_object()) {
        return std::nullopt;
    }
    const Json* kullanici = nesneAlani(nesne, "user_info");
    if (!kullanici) {
        return std::nullopt;
    }
    const auto saniye = tamsayiOlarak(*kullanici, "exp_date");
    if (!saniye || *saniye <= 0) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(*saniye, QTimeZone::utc()).toLocalTime();
}

// A body that does not parse is not taken as a refusal. A parsed body that is not an object, such
// as [], is a refusal. An object is a refusal only when user_info.auth reads "0".
bool girisReddi(const QByteArray& govde) {
    Json nesne;
    try {
        nesne = jsonCozumle(govde);
    } catch (const JsonCozmeHatasi&) {
        return false;
    }
    if (!nesne.is_object()) {
        return true;
    }
    const auto kullanici = nesne.find("user_info");
    return kullanici != nesne.end() && kullanici->is_object() &&
           metinOlarak(*kullanici, "auth") == QLatin1String("0");
}

} // namespace xtream

namespace {

// Form encoding: spaces become '+' and a literal '+' becomes %2B, so "a b+c" gives "a+b%2Bc".
QString formKodla(const QString& metin) {
    QByteArray kod = QUrl::toPercentEncoding(metin, " ");
    kod.replace(' ', '+');
    return QString::fromLatin1(kod);
}

// A decoding result carried out of a background worker: the worker's own exceptions would
// otherwise be swallowed by the future.
template <typename T> struct IsSonucu {
    std::optional<T> deger;
    std::exception_ptr hata;
};

// Not a coroutine itself: a closure handed to a coroutine by value is destroyed twice by this
// compiler.
template <typename T, typename Is> QCoro::Task<IsSonucu<T>> arkaPlanda(Is is) {
    // Every exception is caught inside the worker, so the task always completes. Callers must pass
    // the result through `sonucuAl` to see errors.
    return arkaPlandaHesapla([is = std::move(is)]() {
        IsSonucu<T> s;
        try {
            s.deger.emplace(is());
        } catch (...) {
            s.hata = std::current_exception();
        }
        return s;
    });
}

// Rethrows on the awaiting coroutine's side. When no exception was stored, the worker's call
// returned, so the value is set.
template <typename T> T sonucuAl(IsSonucu<T> sonuc) {
    if (sonuc.hata) {
        std::rethrow_exception(sonuc.hata);
    }
    return std::move(*sonuc.deger);
}

} // namespace

// The HTTP status and body of one answer. HTTP error statuses are returned here rather than
// thrown.
struct XtreamIstemcisi::Cevap {
    int durum = 0;
    QByteArray govde;
};

XtreamIstemcisi::XtreamIstemcisi(CalmaListesi liste, AgIstemcisi& istemci,
                                 std::chrono::milliseconds zamanAsimi)
    : _liste_(std::move(liste)), _istemci(istemci), _zamanAsimi(zamanAsimi) {}

XtreamIstemcisi::~XtreamIstemcisi() = default;

// Trims the address, removes every trailing slash, then removes one trailing /player_api.php. So
// "x/player_api.php/" becomes "x", and both forms of the address give the same base.
QString XtreamIstemcisi::tabanAdresi(const QString& adres) {
    QString taban = adres.trimmed();
    while (taban.endsWith(QLatin1Char('/'))) {
        taban.chop(1);
    }
    const QLatin1String uc("/player_api.php");
    if (taban.endsWith(uc)) {
        taban.chop(uc.size());
    }
    return taban;
}

QString XtreamIstemcisi::yayinAdresi(Bolum bolum, const QString& kimlik, const QString& uzanti) const {
    return xtream::yayinAdresi({tabanAdresi(_liste_.adres), _liste_.kullanici, _liste_.parola}, bolum, kimlik,
                               uzanti);
}

namespace {

// What an answer of each kind may weigh: well above the largest real ones, far below what would
// take the app's memory once read (a JSON tree takes several times its body).
qint64 cevapSiniri(const QString& eylem) {
    constexpr qint64 mb = 1024 * 1024;
    if (eylem.endsWith(QLatin1String("_streams")) || eylem == QLatin1String("get_series")) {
        return 64 * mb; // stream lists: hundreds of thousands of entries
    }
    if (eylem.endsWith(QLatin1String("_categories")) || eylem == QLatin1String("get_vod_info") ||
        eylem == QLatin1String("get_series_info")) {
        return 8 * mb; // categories, details with every episode
    }
    return 4 * mb; // the account, the short guide
}

} // namespace

// The action is added only when it is non-empty; an empty action asks for the account record.
// Extra parameters follow in order. The size cap comes from the action, so an empty action gets
// the smallest. Only transport failures are turned into `AgHatasi` here.
QCoro::Task<XtreamIstemcisi::Cevap> XtreamIstemcisi::_al(QString eylem,
                                                         std::vector<std::pair<QString, QString>> ekler) {
    QString sorgu = QStringLiteral("username=") + formKodla(_liste_.kullanici) +
                    QStringLiteral("&password=") + formKodla(_liste_.parola);
    if (!eylem.isEmpty()) {
        sorgu += QStringLiteral("&action=") + formKodla(eylem);
    }
    for (const auto& [anahtar, deger] : ekler) {
        sorgu += QLatin1Char('&') + formKodla(anahtar) + QLatin1Char('=') + formKodla(deger);
    }
    AgIstegi istek;
    istek.adres = QUrl(tabanAdresi(_liste_.adres) + QStringLiteral("/player_api.php?") + sorgu);
    istek.tamamiIcin = _zamanAsimi;
    istek.enFazlaBoyut = cevapSiniri(eylem);
    try {
        const AgCevabi cevap = co_await _istemci.gonder(std::move(istek));
        co_return Cevap{cevap.durum, cevap.govde};
    } catch (const AgArizasi& ariza) {
        throw AgHatasi(ariza);
    }
}

// A status of 400 or above becomes an error carrying the localised message for that status. Any
// other body is returned unchanged.
QCoro::Task<QByteArray> XtreamIstemcisi::_liste(QString eylem) {
    const Cevap cevap = co_await _al(std::move(eylem), Ekler());
    if (cevap.durum >= 400) {
        throw AgHatasi(cevap.durum, Sozluk::su()->saglayiciDurumKodu(cevap.durum));
    }
    co_return cevap.govde;
}

QCoro::Task<bool> XtreamIstemcisi::_girisReddedildiMi() {
    const Cevap cevap = co_await _al(QString(), Ekler());
    // An error status is never read as a refusal. Only a readable body can report one.
    co_return cevap.durum < 400 && xtream::girisReddi(cevap.govde);
}

// Any section other than film or series, radio included, uses the live actions. Categories are
// fetched before streams, one request after the other. The bodies are captured by value for the
// worker.
QCoro::Task<std::vector<Kanal>> XtreamIstemcisi::kanallariOku(Bolum bolum) {
    QString kategoriEylemi = QStringLiteral("get_live_categories");
    QString yayinEylemi = QStringLiteral("get_live_streams");
    if (bolum == Bolum::film) {
        kategoriEylemi = QStringLiteral("get_vod_categories");
        yayinEylemi = QStringLiteral("get_vod_streams");
    } else if (bolum == Bolum::dizi) {
        kategoriEylemi = QStringLiteral("get_series_categories");
        yayinEylemi = QStringLiteral("get_series");
    }
    const QByteArray kategoriler = co_await _liste(kategoriEylemi);
    const QByteArray yayinlar = co_await _liste(yayinEylemi);
    const xtream::AkisBilgisi akis{tabanAdresi(_liste_.adres), _liste_.kullanici, _liste_.parola};
    auto is = arkaPlanda<std::vector<Kanal>>([akis, bolum, kategoriler, yayinlar] {
        return xtream::kanallar(akis, bolum, kategoriler, yayinlar);
    });
    std::vector<Kanal> sonuc = sonucuAl(co_await is);
    // A panel that refuses the login still answers 200, with an empty list or a user record
    // saying so; only the account request tells that apart from a section that is empty.
    if (sonuc.empty()) {
        const bool reddedildi = co_await _girisReddedildiMi();
        if (reddedildi) {
            // The error is attributed to the provider, so a refused login is reported as the
            // panel's answer and not as a network fault.
            throw IcerikHatasi(HataKaynagi::saglayici, std::nullopt,
                               QStringLiteral("Xtream girisi reddedildi"), true);
        }
    }
    co_return sonuc;
}

// An error status gives empty details instead of throwing, unlike list reads. Transport failures
// from `_al` still throw.
QCoro::Task<IcerikBilgisi> XtreamIstemcisi::filmBilgisi(QString yayinKimligi) {
    Ekler ekler;
    ekler.emplace_back(QStringLiteral("vod_id"), yayinKimligi);
    const Cevap cevap = co_await _al(QStringLiteral("get_vod_info"), std::move(ekler));
    if (cevap.durum >= 400) {
        co_return IcerikBilgisi{};
    }
    auto is = arkaPlanda<IcerikBilgisi>([govde = cevap.govde] { return xtream::filmBilgisi(govde); });
    co_return sonucuAl(co_await is);
}

QCoro::Task<std::pair<IcerikBilgisi, QList<DiziSezonu>>> XtreamIstemcisi::diziBilgisi(QString diziKimligi) {
    using Sonuc = std::pair<IcerikBilgisi, QList<DiziSezonu>>;
    Ekler ekler;
    ekler.emplace_back(QStringLiteral("series_id"), diziKimligi);
    const Cevap cevap = co_await _al(QStringLiteral("get_series_info"), std::move(ekler));
    if (cevap.durum >= 400) {
        co_return Sonuc{};
    }
    // Episode addresses need the same base and credentials, so they are passed to the worker
    // together with the body.
    const xtream::AkisBilgisi akis{tabanAdresi(_liste_.adres), _liste_.kullanici, _liste_.parola};
    auto is = arkaPlanda<Sonuc>([akis, govde = cevap.govde] { return xtream::diziBilgisi(akis, govde); });
    co_return sonucuAl(co_await is);
}

// Asks for at most 24 entries. The small body is decoded on the calling coroutine rather than on a
// worker.
QCoro::Task<QList<Program>> XtreamIstemcisi::kisaAkisOku(QString yayinKimligi) {
    Ekler ekler;
    ekler.emplace_back(QStringLiteral("stream_id"), yayinKimligi);
    ekler.emplace_back(QStringLiteral("limit"), QStringLiteral("24"));
    const Cevap cevap = co_await _al(QStringLiteral("get_short_epg"), std::move(ekler));
    if (cevap.durum >= 400) {
        co_return QList<Program>{};
    }
    co_return xtream::kisaAkis(yayinKimligi, cevap.govde);
}

// Uses the same account request as the login check, with an empty action. An error status gives
// nullopt.
QCoro::Task<std::optional<QDateTime>> XtreamIstemcisi::hesapBitisi() {
    const Cevap cevap = co_await _al(QString(), Ekler());
    if (cevap.durum >= 400) {
        co_return std::nullopt;
    }
    co_return xtream::hesapBitisi(cevap.govde);
}

} // namespace zarvo
