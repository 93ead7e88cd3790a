/*
 * Records one player start-up attempt and turns its end into a short "key=value;…" text.
 * AcilisDenemesi notes when the stream opened, when the first error came and the texts seen along
 * the way. Exactly one of ok, hata or vaz gives an outcome, because each of them passes through
 * _bitir. Each outcome pairs a duration in ms with a text built by acilisEki, which cleans and
 * caps the parts and adds the message with secrets and addresses cut. acilisNedeni names the cause
 * of a failure by looking first for an HTTP status, then for the keyword table in order, and folds
 * network-like causes into "ag_yok" when the server never answered.
 */
#include "app/oynatici/acilis_olcer.h"

#include "platform/kirpma.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zarvo {

namespace {

// Cap on the texts an attempt keeps: once 20 are stored, later ones are dropped, so the earliest
// texts survive.
constexpr int iletiSiniri = 20;
// Cap on the length of each part value in acilisEki except "s" and "m".
constexpr int parcaSiniri = 40;
// Cap on the whole event text; the "m" part gets only what is left below it.
constexpr int metinSiniri = 255;

// Group 1 holds the status: for "HTTP error 404" it is "404". For "Server returned 5XX" it is
// "5XX", which fails toLongLong, so the cause becomes "http" without a code. The regex is static,
// so it is compiled once.
const QRegularExpression& httpKodu() {
    static const QRegularExpression ifade(QStringLiteral("(?:HTTP error|Server returned)\\s+(\\d{3}|[45]XX)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return ifade;
}

// The start of an address: its scheme and "://".
const QRegularExpression& adresBasi() {
    static const QRegularExpression ifade(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://"));
    return ifade;
}

// Characters stripped from every part value, so that a value cannot add a ";" or "=" to the text
// or carry white space.
const QRegularExpression& ayirici() {
    static const QRegularExpression ifade(QStringLiteral("[;=\\s]"));
    return ifade;
}

// A cause name and the lower-case substrings in a text that point to it.
struct NedenTuru {
    const char* tur;
    std::vector<const char*> ifadeler;
};

// Order matters: acilisNedeni takes the first kind that any text matches. A text holding both
// "timed out" and "certificate" therefore counts as zaman_asimi. The substrings are lower case
// because the texts are lower-cased before matching.
const std::vector<NedenTuru>& nedenTablosu() {
    static const std::vector<NedenTuru> tablo{
        {"dns",
         {"failed to resolve hostname", "no address associated", "name or service not known",
          "nodename nor servname", "temporary failure in name resolution", "host not found", "unknown host"}},
        {"zaman_asimi", {"timed out", "timeout"}},
        {"reddedildi", {"connection refused"}},
        {"koptu",
         {"connection reset", "end of file", "broken pipe", "connection aborted", "stream ends prematurely"}},
        {"tls", {"tls:", "ssl", "certificate", "handshake"}},
        {"cozucu",
         {"failed to initialize a decoder", "could not open codec", "failed to open codec",
          "unsupported codec", "codec not supported", "decoder init failed", "no decoder"}},
        {"bicim",
         {"failed to recognize file format", "invalid data", "unrecognized file format", "no streams",
          "empty playlist"}},
    };
    return tablo;
}

} // namespace

AcilisDenemesi::AcilisDenemesi(QDateTime baslangic, QString sunucu, QString bolum)
    : _baslangic(std::move(baslangic)), _sunucu(std::move(sunucu)), _bolum(std::move(bolum)) {}

// Only the first call stores a time. A later call with a different time still gets the first one
// back.
QDateTime AcilisDenemesi::akisAcildi(const QDateTime& zaman) {
    if (!_akisZamani) {
        _akisZamani = zaman;
    }
    return *_akisZamani;
}

// Only the earliest error time is kept, but every error text still goes to the collected texts.
void AcilisDenemesi::hataGoruldu(const QDateTime& zaman, const QString& metin) {
    if (!_ilkHata) {
        _ilkHata = zaman;
    }
    ileti(metin);
}

// Texts are trimmed before both the empty check and the duplicate check, so " x" and "x" count as
// one.
void AcilisDenemesi::ileti(const QString& metin) {
    const QString temiz = metin.trimmed();
    if (!temiz.isEmpty() && _iletiler.size() < iletiSiniri && !_iletiler.contains(temiz)) {
        _iletiler.append(temiz);
    }
}

// A negative interval (b before a) gives 0, and anything past ten minutes gives 600000.
qint64 AcilisDenemesi::ms(const QDateTime& a, const QDateTime& b) {
    return std::clamp<qint64>(a.msecsTo(b), 0, 600000);
}

// Returns true on the first call only. ok, hata and vaz all call it, so whichever comes first ends
// the attempt and the others then give nullopt.
bool AcilisDenemesi::_bitir() {
    if (_bitti) {
        return false;
    }
    _bitti = true;
    return true;
}

// The outcome value runs from the start to simdi. bm runs from the start to the stream opening,
// and ik from the opening to simdi, only when a frame (kare) was shown.
std::optional<AcilisSonucu> AcilisDenemesi::ok(const QDateTime& simdi, int yukseklik, bool kare,
                                               const QString& kodek, const QString& donanim) {
    if (!_bitir()) {
        return std::nullopt;
    }
    AcilisEkiParcalari p{.ag = ag, .bo = _bolum, .s = QStringLiteral("ok"), .sv = _sunucu};
    if (_akisZamani) {
        p.bm = ms(_baslangic, *_akisZamani);
        if (kare) {
            p.ik = ms(*_akisZamani, simdi);
        }
    }
    // With a frame and no decoder name, "no" is sent. Without a frame an empty name stays empty,
    // and acilisEki drops it.
    p.y = kare && donanim.isEmpty() ? QStringLiteral("no") : donanim;
    p.v = kodek;
    p.h = yukseklik;
    return AcilisSonucu{ms(_baslangic, simdi), acilisEki(p)};
}

std::optional<AcilisSonucu> AcilisDenemesi::hata(bool sunucuYanitladi) {
    // Because of the short-circuit, _bitir is not reached when no error was seen, so the attempt
    // stays open and can still end with ok or vaz.
    if (!_ilkHata || !_bitir()) {
        return std::nullopt;
    }
    const auto neden = acilisNedeni(_iletiler, sunucuYanitladi);
    AcilisEkiParcalari p{.ag = ag, .bo = _bolum, .s = QStringLiteral("hata"), .sv = _sunucu};
    p.n = neden.n;
    p.hk = neden.hk;
    p.m = neden.m;
    // bm is the time to the stream opening when it opened, else the time to the first error.
    p.bm = ms(_baslangic, _akisZamani ? *_akisZamani : *_ilkHata);
    return AcilisSonucu{ms(_baslangic, *_ilkHata), acilisEki(p)};
}

std::optional<AcilisSonucu> AcilisDenemesi::vaz(const QDateTime& simdi) {
    if (!_bitir()) {
        return std::nullopt;
    }
    AcilisEkiParcalari p{.ag = ag, .bo = _bolum, .s = QStringLiteral("vaz"), .sv = _sunucu};
    // The cause tells what the attempt was still waiting for: a frame after the stream opened,
    // else the connection.
    p.n = _akisZamani ? QStringLiteral("bekle_kare") : QStringLiteral("bekle_baglanti");
    if (_akisZamani) {
        p.bm = ms(_baslangic, *_akisZamani);
    }
    return AcilisSonucu{ms(_baslangic, simdi), acilisEki(p)};
}

QString sunucuAdresi(const QString& adres) {
    const QUrl url(adres.trimmed());
    if (!url.isValid() || url.host().isEmpty()) {
        return {};
    }
    const QString sema = url.scheme().toLower();
    int port = url.port(-1);
    if (port < 0) {
        port = sema == "http" ? 80 : sema == "https" ? 443 : sema == "rtmp" ? 1935 : sema == "rtsp" ? 554 : 0;
    }
    const QString ana = url.host().toLower();
    return port < 1 ? ana : ana + QLatin1Char(':') + QString::number(port);
}

QString adresleriKirp(const QString& metin) {
    QString sonuc;
    qsizetype konum = 0;
    auto eslesme = adresBasi().globalMatch(metin);
    while (eslesme.hasNext()) {
        const auto e = eslesme.next();
        // This happens when a scheme shows up inside the address just consumed, such as an address
        // in its query; that text has already been replaced.
        if (e.capturedStart() < konum) {
            continue; // inside the address just cut
        }
        sonuc += metin.mid(konum, e.capturedStart() - konum);
        sonuc += e.captured();
        // The address runs to the next white space.
        qsizetype son = e.capturedEnd();
        while (son < metin.size() && !metin.at(son).isSpace()) {
            ++son;
        }
        const QString govde = metin.mid(e.capturedEnd(), son - e.capturedEnd());
        // User info may hold "/" and "@" itself: it ends at the last "@" before the query.
        const qsizetype sorgu =
            std::min(govde.indexOf(QLatin1Char('?')) < 0 ? govde.size() : govde.indexOf('?'),
                     govde.indexOf(QLatin1Char('#')) < 0 ? govde.size() : govde.indexOf('#'));
        // When there is no "@", et is -1 and mid(0) keeps the whole body as host and path.
        const qsizetype et = govde.left(sorgu).lastIndexOf(QLatin1Char('@'));
        const QString kalan = govde.mid(et + 1);
        qsizetype anaSon = 0;
        while (anaSon < kalan.size() && !QStringLiteral("/?#").contains(kalan.at(anaSon))) {
            ++anaSon;
        }
        sonuc += kalan.left(anaSon);
        const QString yol = kalan.mid(anaSon);
        if (yol == QStringLiteral("/")) {
            sonuc += QLatin1Char('/');
        } else if (!yol.isEmpty()) {
            sonuc += QStringLiteral("/…");
        }
        konum = son;
    }
    sonuc += metin.mid(konum);
    return sonuc;
}

// Parts go out in a fixed order after "s", which is not cleaned. An optional value is dropped when
// absent or when it is empty after stripping separators, and is otherwise cut to 40 characters.
// The message comes last so that it alone gives way to the 255 limit.
QString acilisEki(const AcilisEkiParcalari& p) {
    QStringList parcalar{QStringLiteral("s=") + p.s};
    const auto ekle = [&](const char* ad, const std::optional<QString>& deger) {
        if (!deger) {
            return;
        }
        QString temiz = *deger;
        temiz.remove(ayirici());
        if (!temiz.isEmpty()) {
            parcalar.append(QLatin1String(ad) + QLatin1Char('=') + temiz.left(parcaSiniri));
        }
    };
    const auto sayi = [](const std::optional<qint64>& d) {
        return d ? std::optional<QString>(QString::number(*d)) : std::nullopt;
    };
    ekle("n", p.n);
    ekle("hk", sayi(p.hk));
    ekle("sv", p.sv);
    ekle("bo", p.bo);
    ekle("bm", sayi(p.bm));
    ekle("ik", sayi(p.ik));
    ekle("y", p.y);
    ekle("v", p.v);
    // A height of 0 or less means unknown and adds no part.
    ekle("h", p.h >= 1 ? sayi(p.h) : std::nullopt);
    ekle("a", p.ag);
    QString metin = parcalar.join(QLatin1Char(';'));
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // Cut from secrets before it is cut to length: a secret cut in two is no longer recognised.
    const QString ileti = adresleriKirp(gizliBilgiyiKirp(p.m)).replace(bosluk, QStringLiteral(" ")).trimmed();
    // Example: with 200 characters already built, the message gets at most 255 - 200 - 3 = 52
    // characters. Below 252 characters at least one character of the message fits after ";m=".
    if (!ileti.isEmpty() && metin.size() < 252) {
        metin += QStringLiteral(";m=") + ileti.left(metinSiniri - metin.size() - 3);
    }
    return metin.left(metinSiniri);
}

bool httpDurumuVar(const QString& metin) {
    return httpKodu().match(metin).hasMatch();
}

// Starts from "bilinmiyor", no code and the last text. The first text with an HTTP status wins
// outright. Otherwise the table is searched kind by kind, and within a kind the first matching
// text is chosen. With an empty list the message is empty.
AcilisNedeni acilisNedeni(const QStringList& iletiler, bool sunucuYanitladi) {
    AcilisNedeni neden{std::nullopt, iletiler.isEmpty() ? QString() : iletiler.last(),
                       QStringLiteral("bilinmiyor")};
    bool bulundu = false;
    for (const auto& ileti : iletiler) {
        const auto e = httpKodu().match(ileti);
        if (e.hasMatch()) {
            bool sayiMi = false;
            const qint64 kod = e.captured(1).toLongLong(&sayiMi);
            neden = {sayiMi ? std::optional<qint64>(kod) : std::nullopt, ileti, QStringLiteral("http")};
            bulundu = true;
            break;
        }
    }
    // The check at the top stops the search as soon as an HTTP status or a table kind was found.
    for (const auto& tur : nedenTablosu()) {
        if (bulundu) {
            break;
        }
        for (const auto& ileti : iletiler) {
            const QString kucuk = ileti.toLower();
            if (std::any_of(tur.ifadeler.begin(), tur.ifadeler.end(),
                            [&](const char* ifade) { return kucuk.contains(QLatin1String(ifade)); })) {
                neden = {std::nullopt, ileti, QString::fromLatin1(tur.tur)};
                bulundu = true;
                break;
            }
        }
    }
    static const QStringList cevrimdisiSayilan{"dns",   "zaman_asimi", "reddedildi",
                                               "koptu", "tls",         "bilinmiyor"};
    // When the server never answered, network-side and unknown causes become "ag_yok". The http,
    // cozucu and bicim causes stay as found.
    if (!sunucuYanitladi && cevrimdisiSayilan.contains(neden.n)) {
        neden.n = QStringLiteral("ag_yok");
        neden.hk.reset();
    }
    return neden;
}

} // namespace zarvo
