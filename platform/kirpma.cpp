#include "platform/kirpma.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zarvo {

namespace {

const QString gizli = QStringLiteral("***");

// --- Known secrets by value ---

constexpr qsizetype enKisaGizliDeger = 4;

QMutex& gizliKilit() {
    static QMutex kilit;
    return kilit;
}
QHash<QString, QStringList>& sahipler() {
    static QHash<QString, QStringList> liste;
    return liste;
}
// Every form of every registered value, longest first so a value inside another goes last.
QStringList& bicimler() {
    static QStringList liste;
    return liste;
}

QString jsonKacisli(const QString& deger, bool egikKacisli, bool asciiDisiKacisli) {
    QString sonuc;
    for (const QChar c : deger) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || (egikKacisli && c == QLatin1Char('/'))) {
            sonuc += QLatin1Char('\\');
            sonuc += c;
        } else if (c.unicode() < 0x20 || (asciiDisiKacisli && c.unicode() > 0x7e)) {
            sonuc += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

QStringList degerBicimleri(const QString& deger) {
    const QString yuzde = QString::fromLatin1(QUrl::toPercentEncoding(deger));
    QString kucukYuzde = yuzde;
    for (qsizetype i = kucukYuzde.indexOf(QLatin1Char('%')); i >= 0 && i + 2 < kucukYuzde.size();
         i = kucukYuzde.indexOf(QLatin1Char('%'), i + 1)) {
        kucukYuzde[i + 1] = kucukYuzde[i + 1].toLower();
        kucukYuzde[i + 2] = kucukYuzde[i + 2].toLower();
    }
    QStringList liste{deger,
                      yuzde,
                      kucukYuzde,
                      QString(yuzde).replace(QStringLiteral("%20"), QStringLiteral("+")),
                      jsonKacisli(deger, false, false),
                      jsonKacisli(deger, true, false),
                      jsonKacisli(deger, false, true),
                      jsonKacisli(deger, true, true)};
    liste.removeDuplicates();
    return liste;
}

QString bilinenDegerleriKirp(QString metin) {
    QStringList liste;
    {
        QMutexLocker kilit(&gizliKilit());
        liste = bicimler();
    }
    for (const QString& bicim : liste) {
        metin.replace(bicim, gizli);
    }
    return metin;
}

// --- Addresses ---

// How one written form of an address spells its separators.
struct Bicim {
    QLatin1String egik;        // path separator
    QLatin1String et;          // end of the user info
    QLatin1String soru, diyez; // query and fragment
    Qt::CaseSensitivity harf;
    QLatin1String bitisler; // characters that end the address besides white space
};

const Bicim duzBicim{QLatin1String("/"), QLatin1String("@"), QLatin1String("?"),
                     QLatin1String("#"), Qt::CaseSensitive,  QLatin1String("\"'<>")};
const Bicim jsonBicim{QLatin1String("\\/"), QLatin1String("@"), QLatin1String("?"),
                      QLatin1String("#"),   Qt::CaseSensitive,  QLatin1String("\"'<>")};
const Bicim yuzdeBicim{QLatin1String("%2F"), QLatin1String("%40"), QLatin1String("%3F"),
                       QLatin1String("%23"), Qt::CaseInsensitive,  QLatin1String("\"'<>&")};
const Bicim uncBicim{QLatin1String("\\"), QLatin1String("@"), QLatin1String("?"),
                     QLatin1String("#"),  Qt::CaseSensitive,  QLatin1String("\"'<>")};

// Where an address starts: a scheme (plain, JSON-escaped or percent-encoded) or, after a blank, a
// quote or an opening sign, "//", "\/\/" or a UNC path's "\\".
const QRegularExpression& baslangicKalibi() {
    static const QRegularExpression kalip(QStringLiteral(
        R"((?<![A-Za-z0-9+.\-])[A-Za-z][A-Za-z0-9+.\-]*(?:(?<duz>://)|(?<json>:\\/\\/)|(?<yuzde>%3[Aa]%2[Ff]%2[Ff])))"
        R"(|(?<![^\s"'=(\[,])(?:(?<duz2>//)|(?<json2>\\/\\/)|(?<unc>\\\\))(?=[A-Za-z0-9\[%]))"));
    return kalip;
}

const Bicim& baslangicBicimi(const QRegularExpressionMatch& m) {
    if (m.capturedStart(u"json") >= 0 || m.capturedStart(u"json2") >= 0) {
        return jsonBicim;
    }
    if (m.capturedStart(u"yuzde") >= 0) {
        return yuzdeBicim;
    }
    if (m.capturedStart(u"unc") >= 0) {
        return uncBicim;
    }
    return duzBicim;
}

bool bitis(const Bicim& b, QChar c) {
    return c.isSpace() || b.bitisler.contains(c);
}

bool yerde(QStringView metin, qsizetype i, QLatin1String parca, Qt::CaseSensitivity harf) {
    return metin.mid(i).startsWith(parca, harf);
}

bool hesapTuru(QStringView parca) {
    for (const char* tur : {"live", "movie", "series", "timeshift"}) {
        if (parca.compare(QLatin1String(tur), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// "<digits>" or "<digits>.<1 to 5 letters or digits>", up to the first character that cannot
// belong to it: the sentence's punctuation around the address ("…/1234.", "(…/1234)"), a
// player's options ("…/1234.ts;a=1", "…/1234.ts:0") or request headers after "|". Scanned by
// hand: it runs for entries of playlists with hundreds of thousands of them.
bool akisKimligi(QStringView parca) {
    const auto kimlikKarakteri = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    };
    qsizetype i = 0;
    while (i < parca.size() && parca[i].isDigit()) {
        ++i;
    }
    if (i == 0) {
        return false;
    }
    if (i < parca.size() && parca[i] == QLatin1Char('.')) {
        qsizetype son = i + 1;
        while (son < parca.size() && kimlikKarakteri(parca[son])) {
            ++son;
        }
        const qsizetype uzanti = son - i - 1;
        if (uzanti > 5) {
            return false;
        }
        if (uzanti > 0) {
            i = son;
        }
    }
    return i == parca.size() || !kimlikKarakteri(parca[i]);
}

QString yoluKirp(QStringView yol, const Bicim& b) {
    // Each segment with the separator before it, as written; parcalar[0] is what stands before
    // the leading separator (nothing).
    QList<QStringView> parcalar;
    qsizetype bas = 0;
    for (qsizetype i = yol.indexOf(b.egik, 0, b.harf); i >= 0; i = yol.indexOf(b.egik, i + 1, b.harf)) {
        parcalar.push_back(yol.mid(bas, i - bas));
        bas = i;
    }
    parcalar.push_back(yol.mid(bas));
    std::vector<QStringView> segmentler;
    for (qsizetype i = 1; i < parcalar.size(); ++i) {
        segmentler.push_back(parcalar[i].mid(b.egik.size()));
    }
    const HesapYeri hesap = hesapYeri(segmentler);
    QString sonuc = parcalar[0].toString();
    for (qsizetype i = 0; i < qsizetype(segmentler.size()); ++i) {
        if (hesap.icerir(i)) {
            sonuc += parcalar[i + 1].left(b.egik.size());
            sonuc += gizli;
        } else {
            sonuc += parcalar[i + 1];
        }
    }
    return sonuc;
}

// Redacts the address whose user info or host starts at `bas`, given the form it is written in and
// `sinir`, the end of the stretch the user info may reach (the next address or the line's end).
// Appends the result to `sonuc` and returns where the address ends.
qsizetype adresiKirp(QStringView metin, qsizetype bas, qsizetype sinir, const Bicim& b, QString& sonuc) {
    qsizetype konak = bas;
    for (qsizetype i = sinir - b.et.size(); i >= bas; --i) {
        const qsizetype sonra = i + b.et.size();
        if (yerde(metin, i, b.et, b.harf) && sonra < metin.size() &&
            (metin[sonra].isLetterOrNumber() || metin[sonra] == QLatin1Char('['))) {
            konak = sonra;
            sonuc += gizli;
            sonuc += metin.mid(i, b.et.size());
            break;
        }
    }
    const auto sorguBasi = [&](qsizetype i) {
        return yerde(metin, i, b.soru, b.harf) || yerde(metin, i, b.diyez, b.harf);
    };
    qsizetype yolBasi = konak;
    while (yolBasi < metin.size() && !bitis(b, metin[yolBasi]) && !yerde(metin, yolBasi, b.egik, b.harf) &&
           !sorguBasi(yolBasi) && !(b.egik != duzBicim.egik && metin[yolBasi] == QLatin1Char('/'))) {
        ++yolBasi;
    }
    // A path ends where the next address starts ("…/1234,http://…").
    const qsizetype yolSiniri = std::max(sinir, yolBasi);
    qsizetype yolSonu = yolBasi;
    // Request headers follow a "|" ("…/1234.ts|User-Agent=Mozilla/5.0"): they are no path.
    while (yolSonu < yolSiniri && !bitis(b, metin[yolSonu]) && !sorguBasi(yolSonu) &&
           metin[yolSonu] != QLatin1Char('|')) {
        ++yolSonu;
    }
    sonuc += metin.mid(konak, yolBasi - konak);
    sonuc += yoluKirp(metin.mid(yolBasi, yolSonu - yolBasi), b);
    qsizetype son = yolSonu;
    if (son < metin.size() && sorguBasi(son)) {
        sonuc += b.soru;
        sonuc += gizli;
        while (son < metin.size() && !bitis(b, metin[son])) {
            ++son;
        }
    }
    return son;
}

QString adresleriKirp(const QString& metin) {
    struct Baslangic {
        qsizetype bas, govde;
        const Bicim* bicim;
    };
    std::vector<Baslangic> baslangiclar;
    auto eslesmeler = baslangicKalibi().globalMatch(metin);
    while (eslesmeler.hasNext()) {
        const auto m = eslesmeler.next();
        baslangiclar.push_back({m.capturedStart(), m.capturedEnd(), &baslangicBicimi(m)});
    }
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype son = 0;
    for (size_t i = 0; i < baslangiclar.size(); ++i) {
        const Baslangic& a = baslangiclar[i];
        if (a.bas < son) {
            continue; // inside the address before, its query for one
        }
        qsizetype sinir = i + 1 < baslangiclar.size() ? baslangiclar[i + 1].bas : metin.size();
        const qsizetype satirSonu = metin.indexOf(QLatin1Char('\n'), a.govde);
        if (satirSonu >= 0) {
            sinir = std::min(sinir, satirSonu);
        }
        sonuc += QStringView(metin).mid(son, a.govde - son);
        son = adresiKirp(metin, a.govde, sinir, *a.bicim, sonuc);
    }
    sonuc += QStringView(metin).mid(son);
    return sonuc;
}

// --- Named values ---

QString adliDegerleriKirp(QString metin) {
    static const QRegularExpression cift(
        QStringLiteral(
            R"((?:(?<![A-Za-z0-9_])|(?<=%26))(username|password|token)(=|%3[Dd])(?:(?!%26)[^&\s"'#;,<>\\])*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tasiyici(
        QStringLiteral(R"((?<![A-Za-z0-9_])(Bearer)\s+[A-Za-z0-9\-._~+/]+=*)"),
        QRegularExpression::CaseInsensitiveOption);
    metin.replace(cift, QStringLiteral("\\1\\2***"));
    metin.replace(tasiyici, QStringLiteral("\\1 ***"));
    return metin;
}

} // namespace

HesapYeri hesapYeri(std::span<const QStringView> segmentler) {
    const qsizetype adet = qsizetype(segmentler.size());
    for (qsizetype i = 0; i < adet; ++i) {
        // HLS segments of a live stream: "hlsr/<token>/<user>/<password>/<id>/…".
        if (segmentler[i].compare(u"hlsr", Qt::CaseInsensitive) == 0 && i + 3 < adet) {
            return {i + 1, 3};
        }
        if (hesapTuru(segmentler[i]) && i + 2 < adet) {
            return {i + 1, 2};
        }
    }
    // The short "<user>/<password>/<id>" form, also with a "/" after the id.
    const qsizetype dolu = adet > 0 && segmentler.back().isEmpty() ? adet - 1 : adet;
    if (dolu == 3 && akisKimligi(segmentler[2])) {
        return {0, 2};
    }
    return {};
}

void gizliDegerleriBildir(const QString& sahip, const QStringList& degerler) {
    QMutexLocker kilit(&gizliKilit());
    if (degerler.isEmpty()) {
        sahipler().remove(sahip);
    } else {
        sahipler().insert(sahip, degerler);
    }
    QStringList liste;
    for (const QStringList& kayit : std::as_const(sahipler())) {
        for (const QString& deger : kayit) {
            if (deger.size() >= enKisaGizliDeger) {
                liste += degerBicimleri(deger);
            }
        }
    }
    liste.removeDuplicates();
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    bicimler() = liste;
}

QString gizliBilgiyiKirp(const QString& metin) {
    return adliDegerleriKirp(adresleriKirp(bilinenDegerleriKirp(metin)));
}

} // namespace zarvo
