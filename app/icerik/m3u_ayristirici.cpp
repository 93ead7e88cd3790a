#include "app/icerik/m3u_ayristirici.h"

#include "app/icerik/bolum_sezgisi.h"
#include "app/icerik/bosluk.h"
#include "app/icerik/karakter_arama.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace zarvo {

namespace {

// Calls `satir` for every line that ends inside the text; lines end at CR LF, a lone CR or a
// lone LF. Stops when it returns false. Returns where the unfinished last line begins (the
// text's size when the text ends in a line end).
template <typename F> qsizetype tamSatirlariGez(QStringView metin, F&& satir) {
    qsizetype bas = 0;
    const qsizetype n = metin.size();
    for (qsizetype i; (i = ilkBiriYeri(metin, bas, u'\n', u'\r')) < n;) {
        if (!satir(metin.sliced(bas, i - bas)))
            return n;
        bas = i + 1;
        if (metin[i] == u'\r' && bas < n && metin[bas] == u'\n')
            ++bas;
    }
    return bas;
}

// Calls `satir` for every line of a whole text, the last one too.
template <typename F> void satirlariGez(QStringView metin, F&& satir) {
    bool devam = true;
    const qsizetype son = tamSatirlariGez(metin, [&](QStringView s) { return devam = satir(s); });
    if (devam)
        satir(metin.sliced(son));
}

// The characters of an attribute key: ASCII letters, digits, "_" and "-"; looked up, as every
// character of every #EXTINF line is tested.
constexpr std::array<bool, 128> anahtarHarfleri = [] {
    std::array<bool, 128> harfler{};
    for (char16_t c = 0; c < harfler.size(); ++c)
        harfler[c] = sozcukHarfiMi(c) || c == u'-';
    return harfler;
}();

inline bool anahtarHarfiMi(char16_t c) {
    return c < anahtarHarfleri.size() && anahtarHarfleri[c];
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
                    const qsizetype kapanis = ilkBiriYeri(s, i + 1, c);
                    if (kapanis < n) {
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
    const qsizetype n = satir.size();
    for (qsizetype i = 0; (i = ilkBiriYeri(satir, i, u',', u'"', u'\'')) < n; ++i) {
        const char16_t c = satir[i].unicode();
        if (c == u',')
            return i;
        i = ilkBiriYeri(satir, i + 1, c);
        if (i == n)
            break;
    }
    return -1;
}

// Whether `satir` begins with the ASCII text `bas`, case as it stands.
bool ileBaslarMi(QStringView satir, std::string_view bas) {
    if (satir.size() < qsizetype(bas.size()))
        return false;
    for (std::size_t i = 0; i < bas.size(); ++i) {
        if (satir[qsizetype(i)].unicode() != char16_t(bas[i]))
            return false;
    }
    return true;
}

// Whether an attribute key is `ad` (lower-case ASCII) in any case. Keys hold only ASCII letters,
// digits, "_" and "-", whose case folding is the ASCII one.
bool anahtarMi(QStringView anahtar, std::string_view ad) {
    return anahtar.size() == qsizetype(ad.size()) && asciiBurada(anahtar, 0, ad);
}

// The attributes of an entry, gathered from its #EXTINF and #EXTGRP lines. They point into the
// text being read; `sahiplen` copies them when that text is about to go.
struct Bekleyen {
    QStringView ad;
    QStringView grup;
    QStringView logo;
    QStringView rehberKimligi;
    QString catchupKipi;
    QStringView catchupKaynagi;
    int arsivGun = 0;

    void sahiplen() {
        std::array<QString, 5> kopya{ad.toString(), grup.toString(), logo.toString(),
                                     rehberKimligi.toString(), catchupKaynagi.toString()};
        _sahip = std::move(kopya);
        ad = _sahip[0];
        grup = _sahip[1];
        logo = _sahip[2];
        rehberKimligi = _sahip[3];
        catchupKaynagi = _sahip[4];
    }

private:
    std::array<QString, 5> _sahip;
};

Bekleyen extinfOku(QStringView satir) {
    const qsizetype virgul = adVirgulu(satir);
    Bekleyen b;
    b.ad = virgul >= 0 ? bosluguKirp(satir.sliced(virgul + 1)) : QStringView();
    std::optional<QStringView> tvgAdi, catchup, catchupTuru, catchupGunu, zamanKaydirma;
    oznitelikleriGez(virgul >= 0 ? satir.first(virgul) : satir, [&](QStringView anahtar, QStringView deger) {
        if (anahtarMi(anahtar, "group-title"))
            b.grup = deger;
        else if (anahtarMi(anahtar, "tvg-logo"))
            b.logo = deger;
        else if (anahtarMi(anahtar, "tvg-id"))
            b.rehberKimligi = deger;
        else if (anahtarMi(anahtar, "tvg-name"))
            tvgAdi = deger;
        else if (anahtarMi(anahtar, "catchup"))
            catchup = deger;
        else if (anahtarMi(anahtar, "catchup-type"))
            catchupTuru = deger;
        else if (anahtarMi(anahtar, "catchup-source"))
            b.catchupKaynagi = deger;
        else if (anahtarMi(anahtar, "catchup-days"))
            catchupGunu = deger;
        else if (anahtarMi(anahtar, "timeshift"))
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

// The guide address of a header line (trimmed); empty when the line is no "#EXTM3U" header.
QString basliktakiAkisAdresi(QStringView satir) {
    if (!satir.startsWith(u"#EXTM3U"))
        return {};
    std::optional<QStringView> urlTvg, xTvgUrl;
    oznitelikleriGez(satir, [&](QStringView anahtar, QStringView deger) {
        if (anahtarMi(anahtar, "url-tvg"))
            urlTvg = deger;
        else if (anahtarMi(anahtar, "x-tvg-url"))
            xTvgUrl = deger;
    });
    const auto deger = urlTvg ? urlTvg : xTvgUrl;
    return deger ? deger->toString() : QString();
}

// How many bytes at the end of `baytlar` begin a UTF-8 sequence that the next piece completes.
// Only there does the split matter: everywhere else decoding the pieces one by one gives what
// decoding the whole would.
qsizetype eksikDiziUzunlugu(QByteArrayView baytlar) {
    const qsizetype n = baytlar.size();
    for (qsizetype geri = 1; geri <= std::min<qsizetype>(3, n); ++geri) {
        const auto b = static_cast<unsigned char>(baytlar[n - geri]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const qsizetype uzunluk = (b & 0xE0) == 0xC0   ? 2
                                  : (b & 0xF0) == 0xE0 ? 3
                                  : (b & 0xF8) == 0xF0 ? 4
                                                       : 1;
        return uzunluk > geri ? geri : 0;
    }
    return 0;
}

// `QString::fromUtf8` takes a U+FEFF at the start of what it decodes for a byte-order mark: only
// the playlist's first bytes may hold one, in a later piece it is a character of the text.
QString parcayiCoz(QByteArrayView baytlar, bool ilkBaytlar) {
    QString metin = QString::fromUtf8(baytlar);
    if (!ilkBaytlar && baytlar.startsWith("\xEF\xBB\xBF"))
        metin.prepend(QChar(0xFEFF));
    return metin;
}

} // namespace

struct M3uOkuyucu::Ic {
    GirisIslevi giris;
    TasimaIslevi tasima;
    QByteArray eksikBaytlar; // an unfinished UTF-8 sequence at the end of the last piece
    bool baytCozuldu = false;
    QString kalan;           // the unfinished last line of the pieces so far
    QString birlesik;        // `kalan` completed by the start of the next piece
    bool crIleBitti = false; // an LF that opens the next piece ends the same line
    bool baslikOkundu = false;
    QString akisAdresi;
    Bekleyen bekleyen;
    MetinPaylasimi gruplar, kipler, kaynaklar;
    AdresOnekleri::Ogrenici ogrenici;
    std::vector<KisaOnek> kararsizlar; // the prefixes of the undecided entries
    QStringList hesapDegerleri;

    void metin(QStringView parca);
    void satir(QStringView hamSatir);
};

M3uOkuyucu::M3uOkuyucu(GirisIslevi giris, TasimaIslevi tasima) : _ic(std::make_unique<Ic>()) {
    _ic->giris = std::move(giris);
    _ic->tasima = std::move(tasima);
}

M3uOkuyucu::~M3uOkuyucu() = default;

const QString& M3uOkuyucu::yayinAkisiAdresi() const {
    return _ic->akisAdresi;
}

const QStringList& M3uOkuyucu::hesapDegerleri() const {
    return _ic->hesapDegerleri;
}

void M3uOkuyucu::besle(QByteArrayView baytlar) {
    // Qt's stateful decoder drops the character after a malformed sequence split between two
    // pieces, so each piece is cut after its last whole sequence and decoded on its own.
    QByteArray birlesik;
    if (!_ic->eksikBaytlar.isEmpty()) {
        birlesik = _ic->eksikBaytlar + baytlar.toByteArray();
        baytlar = birlesik;
    }
    const qsizetype eksik = eksikDiziUzunlugu(baytlar);
    _ic->eksikBaytlar = baytlar.last(eksik).toByteArray();
    const QByteArrayView tam = baytlar.first(baytlar.size() - eksik);
    if (tam.isEmpty())
        return;
    _ic->metin(parcayiCoz(tam, !std::exchange(_ic->baytCozuldu, true)));
}

void M3uOkuyucu::besle(QStringView metin) {
    _ic->metin(metin);
}

void M3uOkuyucu::Ic::metin(QStringView parca) {
    if (crIleBitti) {
        crIleBitti = false;
        if (parca.startsWith(u'\n'))
            parca = parca.sliced(1);
    }
    const qsizetype son = tamSatirlariGez(parca, [&](QStringView s) {
        if (kalan.isEmpty()) {
            satir(s);
        } else {
            birlesik = kalan;
            birlesik += s;
            kalan.clear();
            satir(birlesik);
        }
        return true;
    });
    crIleBitti = son == parca.size() && parca.endsWith(u'\r');
    kalan += parca.sliced(son);
    bekleyen.sahiplen();
}

void M3uOkuyucu::Ic::satir(QStringView hamSatir) {
    const QStringView satir = bosluguKirp(hamSatir);
    if (satir.isEmpty())
        return;
    if (!baslikOkundu) {
        baslikOkundu = true;
        akisAdresi = basliktakiAkisAdresi(satir);
    }
    if (satir.front() == u'#') {
        if (ileBaslarMi(satir, "#EXTINF")) {
            bekleyen = extinfOku(satir);
        } else if (ileBaslarMi(satir, "#EXTGRP:")) {
            const QStringView grup = bosluguKirp(satir.sliced(8));
            if (!grup.isEmpty() && bekleyen.grup.isEmpty())
                bekleyen.grup = grup;
        }
    } else {
        const QStringView ad = bekleyen.ad.isEmpty() ? satir : bekleyen.ad;
        const QStringView yol = BolumSezgisi::adresYolu(satir);
        const std::optional<Bolum> bolum =
            BolumSezgisi::yoldanBelirle(ad, yol, bekleyen.logo, bekleyen.rehberKimligi);
        KanalAlanlari a;
        a.adres = satir.toString();
        a.kimlik = bekleyen.rehberKimligi.isEmpty() ? a.adres : bekleyen.rehberKimligi.toString();
        a.ad = ad.data() == satir.data() ? a.adres : ad.toString();
        a.kategori = gruplar.al(bekleyen.grup);
        a.logo = bekleyen.logo.toString();
        a.arsivGun = bekleyen.arsivGun;
        a.catchupKaynagi = kaynaklar.al(bekleyen.catchupKaynagi);
        a.catchupKipi = kipler.al(bekleyen.catchupKipi);
        const KisaOnek onek = KisaOnek::yoldanAl(yol);
        ogrenici.hesapGor(yol);
        if (bolum)
            ogrenici.ekle(onek, *bolum);
        else
            kararsizlar.push_back(onek);
        giris(bolumle(std::move(a), bolum.value_or(Bolum::canli)), !bolum);
        bekleyen = Bekleyen();
    }
}

void M3uOkuyucu::bitir() {
    Ic& ic = *_ic;
    // Bytes of a sequence the body never finished decode as they would at the end of the whole.
    ic.metin(parcayiCoz(std::exchange(ic.eksikBaytlar, {}), !ic.baytCozuldu));
    ic.crIleBitti = false;
    if (!ic.kalan.isEmpty()) {
        ic.birlesik = std::exchange(ic.kalan, {});
        ic.satir(ic.birlesik);
    }
    ic.hesapDegerleri = ic.ogrenici.hesapDegerleri();
    // Entries no rule placed follow the sections learned from their address prefix. Learning
    // changes nothing when every entry was placed, so it is skipped then.
    if (!ic.kararsizlar.empty()) {
        const AdresOnekleri onekler = ic.ogrenici.sonuc();
        for (std::size_t sira = 0; sira < ic.kararsizlar.size(); ++sira) {
            const auto bulunan = onekler.onekler.constFind(ic.kararsizlar[sira].metin().toString());
            if (bulunan != onekler.onekler.cend() && (*bulunan == Bolum::film || *bulunan == Bolum::dizi))
                ic.tasima(sira, *bulunan);
        }
        ic.kararsizlar.clear();
    }
}

Kanal M3uOkuyucu::bolumeTasi(const Kanal& kanal, Bolum bolum) {
    return bolumle(kanal.alanlar(), bolum);
}

M3uOkuyucu M3uOkuyucu::listeye(std::vector<Kanal>& kanallar) {
    auto kararsizlar = std::make_shared<std::vector<std::size_t>>();
    return M3uOkuyucu(
        [&kanallar, kararsizlar](Kanal kanal, bool kararsiz) {
            if (kararsiz)
                kararsizlar->push_back(kanallar.size());
            kanallar.push_back(std::move(kanal));
        },
        [&kanallar, kararsizlar](std::size_t sira, Bolum bolum) {
            Kanal& kanal = kanallar[kararsizlar->at(sira)];
            kanal = bolumeTasi(kanal, bolum);
        });
}

std::vector<Kanal> M3uAyristirici::coz(QStringView metin) {
    std::vector<Kanal> kanallar;
    kanallar.reserve(adresSatiriSayisi(metin));
    M3uOkuyucu okuyucu = M3uOkuyucu::listeye(kanallar);
    okuyucu.besle(metin);
    okuyucu.bitir();
    return kanallar;
}

QString M3uAyristirici::yayinAkisiAdresi(QStringView metin) {
    QString adres;
    satirlariGez(metin, [&](QStringView hamSatir) {
        const QStringView satir = bosluguKirp(hamSatir);
        if (satir.isEmpty())
            return true;
        adres = basliktakiAkisAdresi(satir);
        return false;
    });
    return adres;
}

} // namespace zarvo
