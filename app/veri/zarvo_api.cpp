/*
 * Builds each backend request in `_gonder` and turns its answer into a JSON object. The public
 * calls assemble a path, query or JSON body; `_gonder` adds the content type, optional bearer key
 * and deadlines, sends through the shared AgIstemcisi, decodes the body in its declared charset
 * and parses it. Transport failures become AgHatasi, statuses of 400 and above ApiHatasi carrying
 * the answer's "hata" and "kod" texts, and a body that is no JSON object reads as an empty object.
 * The calls share only the client, base address and timeout fixed at construction.
 */
#include "app/veri/zarvo_api.h"

#include "app/dil/sozluk.h"
#include "app/veri/ag_hatalari.h"
#include "app/veri/arka_uc_ayari.h"
#include "app/veri/iso_zaman.h"

#include <QStringDecoder>
#include <QUrl>

namespace zarvo {

QString arkaUcTabanAdresi() {
    // ZARVO_ARKA_UC_KOKU must expand to a string literal, since the path is joined to it by
    // literal concatenation at compile time.
    return QStringLiteral(ZARVO_ARKA_UC_KOKU "/api/zarvo/v1");
}

namespace {

// The charset a content type declares, without quotes; empty when it declares none.
QByteArray karakterKumesi(const QByteArray& icerikTuru) {
    // Example: "application/json; Charset=\"UTF-8\"" splits into "application/json" and "
    // Charset=\"UTF-8\""; only the test is lower-cased, so "UTF-8" comes back in its own case
    // without quotes. The first charset parameter wins.
    for (QByteArray parca : icerikTuru.split(';')) {
        parca = parca.trimmed();
        if (parca.toLower().startsWith("charset=")) {
            QByteArray deger = parca.mid(8).trimmed();
            // The size check keeps a lone '"' from counting as both the opening and the closing
            // quote.
            if (deger.size() >= 2 && deger.startsWith('"') && deger.endsWith('"')) {
                deger = deger.mid(1, deger.size() - 2);
            }
            return deger;
        }
    }
    return {};
}

// The answer object of a body: empty for an empty body, for text that is no JSON and for a
// JSON value that is no object. Bytes invalid in the declared charset fail the call.
Json cevapNesnesi(const AgCevabi& cevap) {
    QByteArray kume = karakterKumesi(cevap.baslik("Content-Type"));
    if (kume.isEmpty()) {
        // Latin-1 maps every byte to one character, so an answer without a charset can never raise
        // a decoding error.
        kume = "ISO-8859-1";
    }
    // An unknown charset name gives an invalid decoder, and bytes invalid in a known one set
    // hasError; both throw MetinCozmeHatasi before the status is looked at, so such an error
    // answer raises MetinCozmeHatasi instead of ApiHatasi.
    QStringDecoder cozucu(kume.constData());
    if (!cozucu.isValid()) {
        throw MetinCozmeHatasi(QString::fromLatin1(kume));
    }
    const QString metin = cozucu(cevap.govde);
    if (cozucu.hasError()) {
        throw MetinCozmeHatasi(QString::fromLatin1(kume));
    }
    try {
        Json nesne = jsonCozumle(metin);
        // Arrays, numbers and unparseable text all become an empty object, so callers meet missing
        // fields instead of a parse exception.
        return nesne.is_object() ? nesne : Json::object();
    } catch (const JsonCozmeHatasi&) {
        return Json::object();
    }
}

QString sorguParcasi(const QString& anahtar, const QString& deger) {
    // Key and value are both percent-encoded, so '&', '=' or a space cannot split the query; "tr
    // TR" goes out as "tr%20TR".
    return QString::fromLatin1(QUrl::toPercentEncoding(anahtar)) + QLatin1Char('=') +
           QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

} // namespace

ZarvoApi::ZarvoApi(std::shared_ptr<AgIstemcisi> istemci, QString tabanAdresi,
                   std::chrono::milliseconds zamanAsimi)
    : _istemci(std::move(istemci)), _taban(std::move(tabanAdresi)), _zamanAsimi(zamanAsimi) {}

ZarvoApi::~ZarvoApi() = default;

void ZarvoApi::kapat() {
    _istemci->kapat();
}

QCoro::Task<Json> ZarvoApi::_gonder(QByteArray yontem, QString yol, std::optional<QString> anahtar,
                                    std::optional<Json> govde) {
    AgIstegi istek;
    istek.yontem = yontem;
    istek.adres = QUrl(_taban + yol);
    istek.basliklar.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    if (anahtar) {
        // Only calls given a key send this header; `kayit` passes none.
        istek.basliklar.append(qMakePair(QByteArray("Authorization"), "Bearer " + anahtar->toUtf8()));
    }
    if (govde) {
        // dump() gives compact JSON text in UTF-8, the charset the header declares.
        istek.govde = QByteArray::fromStdString(govde->dump());
    }
    // A body that stalls after a timely head would hold the caller (the status poll among them)
    // for good: the whole answer, and every silence in it, has the same deadline.
    istek.basliklarIcin = _zamanAsimi;
    istek.tamamiIcin = _zamanAsimi;
    istek.sessizlikIcin = _zamanAsimi;
    // The backend's answers are small records and lists of playlists.
    istek.enFazlaBoyut = 1024 * 1024;
    AgCevabi cevap;
    try {
        // Only AgArizasi is rewrapped as AgHatasi; other exceptions pass through unchanged.
        cevap = co_await _istemci->gonder(std::move(istek));
    } catch (const AgArizasi& ariza) {
        throw AgHatasi(ariza);
    }
    Json nesne = cevapNesnesi(cevap);
    // Example: a 403 with {"hata":"x","kod":"y"} throws ApiHatasi(403, "x", "y"); a 500 with an
    // HTML body parses to an empty object, so the message falls back to the dictionary's generic
    // text and the code to `metinAlani`'s default for a missing field.
    if (cevap.durum >= 400) {
        const QString hata = metinAlani(nesne, "hata", Sozluk::su()->islemTamamlanamadi());
        throw ApiHatasi(cevap.durum, hata, metinAlani(nesne, "kod"));
    }
    co_return nesne;
}

QCoro::Task<KayitSonucu> ZarvoApi::kayit(QString cihazModeli, QString dilKodu, QString parmakIzi,
                                         QString surum) {
    Json govde = Json::object();
    // The platform is always "windows"; the fingerprint field is sent only when non-empty.
    govde["platform"] = "windows";
    govde["surum"] = utf8(surum);
    govde["cihazModeli"] = utf8(cihazModeli);
    govde["dil"] = utf8(dilKodu);
    if (!parmakIzi.isEmpty()) {
        govde["parmakIzi"] = utf8(parmakIzi);
    }
    const Json cevap = co_await _gonder("POST", QStringLiteral("/kayit"), std::nullopt, std::move(govde));
    co_return KayitSonucu::jsondan(cevap);
}

QCoro::Task<Durum> ZarvoApi::durumOku(QString anahtar, QString dilKodu, std::optional<QString> kurulum) {
    QStringList sorgu;
    if (!dilKodu.isEmpty()) {
        // Example: dilKodu "tr" and kurulum "abc" give
        // "/durum?dil=tr&platform=windows&kurulum=abc"; with an empty dilKodu the query starts at
        // "platform".
        sorgu << sorguParcasi(QStringLiteral("dil"), dilKodu);
    }
    sorgu << sorguParcasi(QStringLiteral("platform"), QStringLiteral("windows"));
    if (kurulum) {
        sorgu << sorguParcasi(QStringLiteral("kurulum"), *kurulum);
    }
    const Json cevap = co_await _gonder("GET", QStringLiteral("/durum?") + sorgu.join(QLatin1Char('&')),
                                        anahtar, std::nullopt);
    co_return Durum::jsondan(cevap);
}

QCoro::Task<> ZarvoApi::pinBelirle(QString anahtar, QString pin) {
    Json govde = Json::object();
    govde["pin"] = utf8(pin);
    co_await _gonder("POST", QStringLiteral("/pin"), anahtar, std::move(govde));
}

QCoro::Task<DevirPini> ZarvoApi::devirPiniUret(QString anahtar) {
    const Json cevap = co_await _gonder("POST", QStringLiteral("/devir-pini"), anahtar, std::nullopt);
    DevirPini sonuc;
    const Json* bitis = alanDegeri(cevap, "bitis");
    if (bitis && bitis->is_string()) {
        // A missing, non-text or unparseable "bitis" leaves the expiry none; a parsed instant is
        // converted to local time.
        if (const auto an = isoZamani(QString::fromStdString(bitis->get<std::string>()))) {
            sonuc.bitis = an->toLocalTime();
        }
    }
    // A missing "pin" yields `metinAlani`'s default instead of an error.
    sonuc.pin = metinAlani(cevap, "pin");
    co_return sonuc;
}

QCoro::Task<> ZarvoApi::yetiskinPinIstek(QString anahtar) {
    co_await _gonder("POST", QStringLiteral("/yetiskin-pin-istek"), anahtar, std::nullopt);
}

QCoro::Task<> ZarvoApi::yetiskinPinSifirlandi(QString anahtar) {
    co_await _gonder("POST", QStringLiteral("/yetiskin-pin-sifirlandi"), anahtar, std::nullopt);
}

QCoro::Task<> ZarvoApi::oynatmaHatasiYokla(QString anahtar) {
    co_await _gonder("POST", QStringLiteral("/oynatma-hatasi"), anahtar, std::nullopt);
}

QCoro::Task<> ZarvoApi::olcumBildir(QString anahtar, OlcumBilgisi olcum) {
    Json govde = Json::object();
    if (olcum.listeKayit) {
        govde["listeKayit"] = *olcum.listeKayit;
    }
    if (olcum.listeHata) {
        govde["listeHata"] = utf8(*olcum.listeHata);
    }
    if (olcum.listeHataKaynak) {
        govde["listeHataKaynak"] = utf8(*olcum.listeHataKaynak);
    }
    if (olcum.listeHataKod) {
        govde["listeHataKod"] = *olcum.listeHataKod;
    }
    if (olcum.oynatma) {
        govde["oynatma"] = *olcum.oynatma;
    }
    if (olcum.gecikmeMs) {
        govde["gecikmeMs"] = *olcum.gecikmeMs;
    }
    // Checked before the version is added, so a report holding only the version returns without
    // any request.
    if (govde.empty()) {
        co_return;
    }
    if (!olcum.surum.isEmpty()) {
        govde["surum"] = utf8(olcum.surum);
    }
    co_await _gonder("POST", QStringLiteral("/olcum"), anahtar, std::move(govde));
}

QCoro::Task<> ZarvoApi::performansBildir(QString anahtar, std::vector<Json> olaylar) {
    // An empty list returns before any request is built.
    if (olaylar.empty()) {
        co_return;
    }
    Json govde = Json::object();
    govde["olcumler"] = Json(std::move(olaylar));
    co_await _gonder("POST", QStringLiteral("/performans"), anahtar, std::move(govde));
}

QCoro::Task<> ZarvoApi::istemciHatasiBildir(QString anahtar, QString alan, QString mesaj, QString surum) {
    Json govde = Json::object();
    govde["mesaj"] = utf8(mesaj);
    govde["platform"] = "windows";
    govde["surum"] = utf8(surum);
    govde["ekran"] = utf8(alan);
    // "dosya" is always sent as an empty text.
    govde["dosya"] = "";
    co_await _gonder("POST", QStringLiteral("/istemci-hatasi"), anahtar, std::move(govde));
}

QCoro::Task<> ZarvoApi::kunyeBildir(QString anahtar, Json profil) {
    // The profile goes out as the body exactly as given; nothing checks that it is an object.
    co_await _gonder("POST", QStringLiteral("/kunye"), anahtar, std::move(profil));
}

} // namespace zarvo
