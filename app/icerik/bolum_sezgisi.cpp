#include "app/icerik/bolum_sezgisi.h"

#include "app/icerik/baslik_ayristirici.h"
#include "app/icerik/bosluk.h"
#include "app/icerik/karakter_arama.h"
#include "platform/kirpma.h"

#include <QVarLengthArray>
#include <array>
#include <string_view>

namespace zarvo {

namespace {

// Entries a prefix (or an account) needs before it is learned.
constexpr int ogrenmeSiniri = 20;

// The name patterns are matched by hand: they run for nearly every entry of playlists with
// hundreds of thousands of them, and a hand scan stays linear on pathological names.

bool sinirdaMi(QStringView m, qsizetype i) {
    return i >= m.size() || !sozcukHarfiMi(m[i].unicode());
}

struct IsaretEslesmesi {
    qsizetype bas = -1;
    int sezon = 0;
    int bolum = 0;
};

// The value of one to three ASCII digits (the season and episode numbers of a marker).
int sayi(QStringView rakamlar) {
    int deger = 0;
    for (const QChar c : rakamlar)
        deger = deger * 10 + (c.unicode() - u'0');
    return deger;
}

// "S01E02", "s1 . e2", "S01 - E02", "S01·E02" starting at `p`.
bool sIsaretiMi(QStringView m, qsizetype p, IsaretEslesmesi& e) {
    if (m[p] != u'S' && m[p] != u's')
        return false;
    qsizetype i = bosluklariAtla(m, p + 1);
    const qsizetype sezonSonu = rakamSonu(m, i);
    if (sezonSonu - i < 1 || sezonSonu - i > 2)
        return false;
    const QStringView sezon = m.sliced(i, sezonSonu - i);
    i = bosluklariAtla(m, sezonSonu);
    if (i < m.size() && (m[i] == u'.' || m[i] == u'-' || m[i] == u'\u00B7'))
        i = bosluklariAtla(m, i + 1);
    if (i >= m.size() || (m[i] != u'E' && m[i] != u'e'))
        return false;
    i = bosluklariAtla(m, i + 1);
    const qsizetype bolumSonu = rakamSonu(m, i);
    if (bolumSonu - i < 1 || bolumSonu - i > 3 || !sinirdaMi(m, bolumSonu))
        return false;
    e = {p, sayi(sezon), sayi(m.sliced(i, bolumSonu - i))};
    return true;
}

// "1x02" starting at `p`.
bool xIsaretiMi(QStringView m, qsizetype p, IsaretEslesmesi& e) {
    const qsizetype sezonSonu = rakamSonu(m, p);
    if (sezonSonu - p < 1 || sezonSonu - p > 2 || sezonSonu >= m.size() ||
        (m[sezonSonu] != u'x' && m[sezonSonu] != u'X'))
        return false;
    const qsizetype bolumBasi = sezonSonu + 1;
    const qsizetype bolumSonu = rakamSonu(m, bolumBasi);
    if (bolumSonu - bolumBasi < 2 || bolumSonu - bolumBasi > 3 || !sinirdaMi(m, bolumSonu))
        return false;
    e = {p, sayi(m.sliced(p, sezonSonu - p)), sayi(m.sliced(bolumBasi, bolumSonu - bolumBasi))};
    return true;
}

IsaretEslesmesi ilkBolumIsareti(QStringView m) {
    IsaretEslesmesi e;
    for (qsizetype p = 0; p < m.size(); ++p) {
        if (p > 0 && sozcukHarfiMi(m[p - 1].unicode()))
            continue;
        if (sIsaretiMi(m, p, e) || xIsaretiMi(m, p, e))
            return e;
    }
    return e;
}

bool yuzyilMi(QStringView m, qsizetype i) {
    return i + 4 <= m.size() && rakamSonu(m, i) >= i + 4 &&
           ((m[i] == u'1' && m[i + 1] == u'9') || (m[i] == u'2' && m[i + 1] == u'0'));
}

// Index of the last `c` in `m`, or -1.
qsizetype sonYeri(QStringView m, char16_t c) {
    for (qsizetype i = m.size() - 1; i >= 0; --i) {
        if (m[i] == c)
            return i;
    }
    return -1;
}

// The path of an address, or none when the address does not parse.
std::optional<QStringView> yolunuOku(QStringView adres) {
    qsizetype i = 0;
    const qsizetype n = adres.size();
    qsizetype ayracYeri = 0;
    while (ayracYeri < n) {
        const char16_t c = adres[ayracYeri].unicode();
        if (c == u':' || c == u'/' || c == u'?' || c == u'#')
            break;
        ++ayracYeri;
    }
    if (ayracYeri < n && adres[ayracYeri] == u':') {
        for (qsizetype j = 0; j < ayracYeri; ++j) {
            const char16_t c = adres[j].unicode();
            const bool harf = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (!(harf || (j > 0 && (rakamMi(c) || c == u'+' || c == u'-' || c == u'.'))))
                return std::nullopt;
        }
        i = ayracYeri + 1;
    }
    if (i + 1 < n && adres[i] == u'/' && adres[i + 1] == u'/') {
        const qsizetype yetkiBasi = i + 2;
        i = ilkBiriYeri(adres, yetkiBasi, u'/', u'?', u'#');
        QStringView yetki = adres.sliced(yetkiBasi, i - yetkiBasi);
        // User info runs up to the last "@".
        qsizetype kullaniciSonu = -1;
        for (qsizetype j; (j = ilkBiriYeri(yetki, kullaniciSonu + 1, u'@')) < yetki.size();)
            kullaniciSonu = j;
        yetki = yetki.sliced(kullaniciSonu + 1);
        if (yetki.startsWith(u'[')) {
            const qsizetype kapanis = yetki.indexOf(u']');
            if (kapanis < 0)
                return std::nullopt;
            yetki = yetki.sliced(kapanis + 1);
        }
        const qsizetype iki = sonYeri(yetki, u':');
        if (iki >= 0 && rakamSonu(yetki, iki + 1) != yetki.size())
            return std::nullopt;
    }
    return adres.sliced(i, ilkBiriYeri(adres, i, u'?', u'#') - i);
}

// ASCII letters compared without case, every other character as it is: the same as a search in
// the lower-cased text, because the needles are lower-case ASCII.
// Only the places of its first character (in either case) are tried.
bool asciiIcerir(QStringView metin, std::string_view aranan) {
    const char16_t ilk = char16_t(aranan.front());
    const char16_t buyukIlk = ilk >= u'a' && ilk <= u'z' ? char16_t(ilk - u'a' + u'A') : ilk;
    for (qsizetype i = 0; (i = ilkBiriYeri(metin, i, ilk, buyukIlk)) < metin.size(); ++i) {
        if (asciiBurada(metin, i, aranan))
            return true;
    }
    return false;
}

} // namespace

bool BolumSezgisi::bolumIsaretiVarMi(QStringView ad) {
    return ilkBolumIsareti(ad).bas >= 0;
}

bool BolumSezgisi::yilIsaretiVarMi(QStringView m) {
    for (qsizetype p = 0; p < m.size(); ++p) {
        if (m[p] == u'(') {
            if (yuzyilMi(m, p + 1) && p + 5 < m.size() && m[p + 5] == u')')
                return true;
        } else if (m[p] == u'|') {
            const qsizetype i = bosluklariAtla(m, p + 1);
            if (!yuzyilMi(m, i))
                continue;
            const qsizetype j = bosluklariAtla(m, i + 4);
            if (j >= m.size() || m[j] == u'|')
                return true;
        }
    }
    return false;
}

QStringView BolumSezgisi::adresYolu(QStringView adres) {
    return yolunuOku(adres).value_or(adres);
}

std::optional<Bolum> BolumSezgisi::belirle(QStringView ad, QStringView adres, QStringView logo,
                                           QStringView rehberKimligi) {
    return yoldanBelirle(ad, adresYolu(adres), logo, rehberKimligi);
}

std::optional<Bolum> BolumSezgisi::yoldanBelirle(QStringView ad, QStringView yol, QStringView logo,
                                                 QStringView rehberKimligi) {
    if (asciiIcerir(yol, "/series/"))
        return Bolum::dizi;
    if (asciiIcerir(yol, "/movie/"))
        return Bolum::film;
    if (asciiIcerir(yol, "/live/"))
        return Bolum::canli;
    if (bolumIsaretiVarMi(ad))
        return Bolum::dizi;
    if (!bosluguKirp(rehberKimligi).isEmpty())
        return Bolum::canli;
    // Posters served by the movie database mark a movie.
    if (yilIsaretiVarMi(ad) || asciiIcerir(logo, "image.tmdb.org") || asciiIcerir(logo, "themoviedb.org"))
        return Bolum::film;
    return std::nullopt;
}

namespace {

// The series name from the text before the marker, or the whole name when that cleans to nothing.
QString seriAdiniTemizle(QStringView onu, QStringView ad) {
    const BaslikBilgisi temiz = BaslikAyristirici::coz(onu);
    QString seriAdi =
        temiz.yil.isEmpty() ? temiz.baslik : temiz.baslik + QStringLiteral(" (") + temiz.yil + u')';
    if (bosluguKirp(seriAdi).isEmpty())
        seriAdi = (onu.isEmpty() ? bosluguKirp(ad) : onu).toString();
    const QStringView kirpik = bosluguKirp(seriAdi);
    return kirpik.size() == seriAdi.size() ? seriAdi : kirpik.toString();
}

} // namespace

DiziBilgisi BolumSezgisi::diziBilgisi(QStringView ad) {
    const IsaretEslesmesi e = ilkBolumIsareti(ad);
    if (e.bas < 0)
        return {};
    return {seriAdiniTemizle(bosluguKirp(ad.first(e.bas)), ad), e.sezon, e.bolum};
}

DiziBilgisi BolumSezgisi::diziAlanlari(QStringView ad) {
    DiziBilgisi bilgi = diziBilgisi(ad);
    if (bilgi.seriAdi.isEmpty())
        bilgi.seriAdi = seriAdiniTemizle(bosluguKirp(ad), ad);
    return bilgi;
}

QStringView BolumSezgisi::onekGorunumu(QStringView adres) {
    return yolunOneki(adresYolu(adres));
}

QStringView BolumSezgisi::yolunOneki(QStringView yol) {
    if (yol.startsWith(u'/'))
        yol = yol.sliced(1);
    return yol.first(std::min<qsizetype>(yol.size(), 16));
}

AdresOnekleri AdresOnekleri::ogren(const std::vector<std::pair<QString, Bolum>>& ornekler) {
    Ogrenici ogrenici;
    for (const auto& [adres, bolum] : ornekler)
        ogrenici.ekle(KisaOnek::adrestenAl(adres), bolum);
    return ogrenici.sonuc();
}

KisaOnek KisaOnek::yoldanAl(QStringView yol) {
    const QStringView onek = BolumSezgisi::yolunOneki(yol);
    KisaOnek k;
    k._uzunluk = quint8(onek.size());
    std::copy(onek.utf16(), onek.utf16() + onek.size(), k._harfler.begin());
    return k;
}

KisaOnek KisaOnek::adrestenAl(QStringView adres) {
    return yoldanAl(BolumSezgisi::adresYolu(adres));
}

void AdresOnekleri::Ogrenici::ekle(const KisaOnek& onek, Bolum bolum) {
    // Provider playlists list an entry's neighbours under the same prefix.
    if (!_diziler.empty() && _diziler.back().bolum == bolum && _diziler.back().onek.metin() == onek.metin()) {
        ++_diziler.back().adet;
        return;
    }
    _diziler.push_back({onek, bolum, 1});
}

void AdresOnekleri::Ogrenici::hesapGor(QStringView yol) {
    QVarLengthArray<QStringView, 12> segmentler;
    if (yol.startsWith(u'/'))
        yol = yol.sliced(1);
    // A path that begins as the last one up to its account has the same account segments: the
    // account is placed by the segments before it and in it.
    if (!_sonHesapOneki.isEmpty() && yol.startsWith(_sonHesapOneki)) {
        ++_hesaplar[_sonHesap].second;
        return;
    }
    for (qsizetype bas = 0;;) {
        const qsizetype egik = yol.indexOf(u'/', bas);
        segmentler.append(yol.mid(bas, egik < 0 ? -1 : egik - bas));
        if (egik < 0)
            break;
        bas = egik + 1;
    }
    const HesapYeri hesap = hesapYeri(std::span(segmentler.cbegin(), segmentler.cend()));
    if (hesap.adet == 0)
        return;
    const auto ayni = [&](const QStringList& degerler) {
        for (qsizetype i = 0; i < hesap.adet; ++i) {
            if (degerler[i] != segmentler[hesap.ilk + i])
                return false;
        }
        return true;
    };
    // The short form is told by the segments after the account too: its prefix says nothing.
    const QStringView sonDeger = segmentler[hesap.ilk + hesap.adet - 1];
    const qsizetype onekSonu = sonDeger.data() - yol.data() + sonDeger.size();
    const bool onekYeter = hesap.ilk > 0 && onekSonu < yol.size();
    const auto sayildi = [&](std::size_t yer) {
        if (onekYeter) {
            _sonHesapOneki = yol.first(onekSonu + 1).toString();
            _sonHesap = yer;
        } else {
            _sonHesapOneki.clear();
        }
    };
    // Provider playlists list every entry under the same account: the last one seen comes first.
    for (std::size_t yer = _hesaplar.size(); yer-- > 0;) {
        auto& [degerler, adet] = _hesaplar[yer];
        if (degerler.size() == hesap.adet && ayni(degerler)) {
            ++adet;
            sayildi(yer);
            return;
        }
    }
    if (_hesaplar.size() >= enFazlaHesap)
        return;
    QStringList degerler;
    for (qsizetype i = 0; i < hesap.adet; ++i)
        degerler.append(segmentler[hesap.ilk + i].toString());
    _hesaplar.emplace_back(std::move(degerler), 1);
    sayildi(_hesaplar.size() - 1);
}

QStringList AdresOnekleri::Ogrenici::hesapDegerleri() const {
    QStringList sonuc;
    for (const auto& [degerler, adet] : _hesaplar) {
        if (adet >= ogrenmeSiniri)
            sonuc += degerler;
    }
    sonuc.removeDuplicates();
    return sonuc;
}

AdresOnekleri AdresOnekleri::Ogrenici::sonuc() const {
    struct Sayac {
        std::array<int, 4> adet{};
        std::array<int, 4> ilkGorulme{-1, -1, -1, -1};
        int toplam = 0;
        int gorulen = 0;
    };
    QHash<QString, Sayac> sayaclar;
    for (const Dizi& d : _diziler) {
        Sayac& s = sayaclar[d.onek.metin().toString()];
        const auto b = std::size_t(d.bolum);
        if (s.ilkGorulme[b] < 0)
            s.ilkGorulme[b] = s.gorulen++;
        s.adet[b] += d.adet;
        s.toplam += d.adet;
    }
    AdresOnekleri sonuc;
    for (auto it = sayaclar.cbegin(); it != sayaclar.cend(); ++it) {
        const Sayac& s = it.value();
        if (s.toplam < ogrenmeSiniri)
            continue;
        std::size_t enCok = 0;
        for (std::size_t b = 1; b < 4; ++b) {
            if (s.adet[b] > s.adet[enCok] ||
                (s.adet[b] == s.adet[enCok] && s.adet[b] > 0 && s.ilkGorulme[b] < s.ilkGorulme[enCok]))
                enCok = b;
        }
        if (qint64(s.adet[enCok]) * 100 >= qint64(s.toplam) * 95)
            sonuc.onekler.insert(it.key(), Bolum(enCok));
    }
    return sonuc;
}

} // namespace zarvo
