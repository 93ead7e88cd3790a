#include "app/icerik/xmltv_ayristirici.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <expat.h>
#include <limits>

namespace zarvo {

namespace {

bool rakamMi(char c) {
    return c >= '0' && c <= '9';
}

// Whether `uzunluk` characters from `bas` on are there and all ASCII digits.
bool rakamlar(std::string_view metin, std::size_t bas, std::size_t uzunluk) {
    if (bas + uzunluk > metin.size()) {
        return false;
    }
    for (std::size_t i = bas; i < bas + uzunluk; ++i) {
        if (!rakamMi(metin[i])) {
            return false;
        }
    }
    return true;
}

// A field of at most four ASCII digits; none when a character is no digit or the field is cut off.
std::optional<int> sayi(std::string_view metin, std::size_t bas, std::size_t uzunluk) {
    if (!rakamlar(metin, bas, uzunluk)) {
        return std::nullopt;
    }
    int deger = 0;
    for (std::size_t i = bas; i < bas + uzunluk; ++i) {
        deger = deger * 10 + (metin[i] - '0');
    }
    return deger;
}

bool xmlBoslugu(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view kirp(std::string_view m) {
    while (!m.empty() && xmlBoslugu(m.front())) {
        m.remove_prefix(1);
    }
    while (!m.empty() && xmlBoslugu(m.back())) {
        m.remove_suffix(1);
    }
    return m;
}

// The local clock's offset from UTC at a moment, cached per hour: a guide holds hundreds of
// thousands of times, and every conversion through the C library may read the zone file again.
int yerelFark(qint64 utcMs) {
    thread_local QHash<qint64, int> onbellek;
    // Programmes come in runs of one channel's evening: most times fall in the hour before.
    thread_local qint64 sonSaat = std::numeric_limits<qint64>::min();
    thread_local int sonFark = 0;
    const qint64 saat = utcMs / 3'600'000;
    if (saat == sonSaat) {
        return sonFark;
    }
    auto it = onbellek.constFind(saat);
    if (it == onbellek.cend()) {
        if (onbellek.size() > 100'000) {
            onbellek.clear();
        }
        it = onbellek.insert(saat,
                             QDateTime::fromMSecsSinceEpoch(saat * 3'600'000, Qt::LocalTime).offsetFromUtc());
    }
    sonSaat = saat;
    sonFark = *it;
    return sonFark;
}

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian calendar; months past
// 12 or under 1 roll over into the next or the previous years.
qint64 ayBasindanGun(qint64 yil, qint64 ay) {
    yil += (ay - 1 >= 0 ? (ay - 1) / 12 : (ay - 12) / 12);
    ay = ((ay - 1) % 12 + 12) % 12 + 1;
    // Years counted from March, so that the leap day ends a year.
    const qint64 y = ay <= 2 ? yil - 1 : yil;
    const qint64 donem = (y >= 0 ? y : y - 399) / 400;
    const qint64 donemYili = y - donem * 400;
    const qint64 yilGunu = (153 * (ay > 2 ? ay - 3 : ay + 9) + 2) / 5;
    const qint64 donemGunu = donemYili * 365 + donemYili / 4 - donemYili / 100 + yilGunu;
    return donem * 146'097 + donemGunu - 719'468;
}

// Local wall-clock time of a moment, carrying its offset.
QDateTime yerelZaman(qint64 utcMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, yerelFark(utcMs));
}

// Turns bytes into well-formed UTF-8 as they arrive: each maximal run of bytes that begins no
// well-formed sequence becomes one U+FFFD, and a sequence cut off by the end of a piece waits
// for the next one. The XML parser stops at the first malformed byte, while guides from the wild
// hold a few.
class Utf8Onarici {
public:
    template <typename F> void ekle(std::string_view girdi, F&& cikis) {
        if (!_bekleyen.empty()) {
            // The held bytes and the first few of this piece end the cut sequence; only they are
            // copied.
            const std::size_t eski = _bekleyen.size();
            std::string birlesik = std::exchange(_bekleyen, {});
            const std::size_t ek = std::min<std::size_t>(girdi.size(), 4);
            birlesik.append(girdi.data(), ek);
            const std::size_t islenen = _gez(birlesik, false, cikis);
            if (islenen == birlesik.size()) {
                girdi.remove_prefix(ek);
            } else if (islenen < eski) {
                return; // a piece too short to end the sequence: all of it is held
            } else {
                // A sequence of this piece is cut off at the end of the copy: read it from the piece.
                _bekleyen.clear();
                girdi.remove_prefix(islenen - eski);
            }
        }
        _gez(girdi, false, cikis);
    }
    template <typename F> void bitir(F&& cikis) {
        const std::string bekleyen = std::exchange(_bekleyen, {});
        _gez(bekleyen, true, cikis);
    }

private:
    // Hands the well-formed runs of `m` and a U+FFFD for each malformed one to `cikis`; a
    // sequence cut off at the end is kept in `_bekleyen` unless `son`. Returns the bytes handed on.
    template <typename F> std::size_t _gez(std::string_view m, bool son, F&& cikis) {
        static constexpr std::string_view yerine("\xEF\xBF\xBD", 3);
        std::size_t bas = 0;
        std::size_t i = 0;
        const std::size_t n = m.size();
        while (i < n) {
            // Guides are mostly ASCII: eight bytes at a time up to the first byte with its high bit.
            std::uint64_t sekiz;
            while (i + 8 <= n) {
                std::memcpy(&sekiz, m.data() + i, 8);
                const std::uint64_t yuksek = sekiz & 0x8080808080808080u;
                if (yuksek != 0) {
                    // The first byte in memory is the lowest one on a little-endian machine.
                    i += std::size_t((std::endian::native == std::endian::little ? std::countr_zero(yuksek)
                                                                                 : std::countl_zero(yuksek)) /
                                     8);
                    break;
                }
                i += 8;
            }
            if (i == n) {
                break;
            }
            const auto b = static_cast<unsigned char>(m[i]);
            if (b < 0x80) {
                ++i;
                continue;
            }
            // The common two-byte letters (Latin, Greek, Cyrillic, Arabic) without the full check.
            if (b >= 0xC2 && b <= 0xDF && i + 1 < n &&
                (static_cast<unsigned char>(m[i + 1]) & 0xC0) == 0x80) {
                i += 2;
                continue;
            }
            const std::size_t gecerli = _gecerliUzunluk(m, i);
            const std::size_t gereken = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            if (gecerli == gereken) {
                i += gecerli;
                continue;
            }
            if (i + gecerli == n && gecerli > 0 && !son) {
                cikis(m.substr(bas, i - bas));
                _bekleyen = std::string(m.substr(i));
                return i;
            }
            cikis(m.substr(bas, i - bas));
            cikis(yerine);
            i += std::max<std::size_t>(gecerli, 1);
            bas = i;
        }
        cikis(m.substr(bas, n - bas));
        return n;
    }

    // How many bytes from `i` on form the start of a well-formed sequence (0 when the lead byte
    // can begin none).
    static std::size_t _gecerliUzunluk(std::string_view m, std::size_t i) {
        const auto b = static_cast<unsigned char>(m[i]);
        unsigned char alt = 0x80, ust = 0xBF;
        std::size_t uzunluk = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            uzunluk = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            uzunluk = 3;
            alt = b == 0xE0 ? 0xA0 : 0x80;
            ust = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            uzunluk = 4;
            alt = b == 0xF0 ? 0x90 : 0x80;
            ust = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return 0;
        }
        std::size_t j = 1;
        for (; j < uzunluk && i + j < m.size(); ++j) {
            const auto c = static_cast<unsigned char>(m[i + j]);
            if (c < (j == 1 ? alt : 0x80) || c > (j == 1 ? ust : 0xBF)) {
                break;
            }
        }
        return j;
    }

    std::string _bekleyen;
};

// Whether the document's first bytes leave it in UTF-8: a UTF-8 byte-order mark, no XML
// declaration or one that declares UTF-8 (or nothing). Anything else is for the parser to read.
// `bas` holds the document's beginning up to the end of its first tag, or all of it.
bool utf8Belge(std::string_view bas) {
    if (bas.starts_with("\xEF\xBB\xBF")) {
        return true;
    }
    if (!bas.starts_with("<?xml")) {
        // UTF-16 (a byte-order mark or a zero byte beside the first "<") is read by the parser.
        return bas.size() < 2 ||
               !(bas[0] == '\0' || bas[1] == '\0' || static_cast<unsigned char>(bas[0]) >= 0xFE);
    }
    const std::string_view bildirim = bas.substr(0, bas.find("?>"));
    const std::size_t anahtar = bildirim.find("encoding");
    if (anahtar == std::string_view::npos) {
        return true;
    }
    std::size_t i = anahtar + 8;
    while (i < bildirim.size() && (xmlBoslugu(bildirim[i]) || bildirim[i] == '=')) {
        ++i;
    }
    if (i >= bildirim.size() || (bildirim[i] != '"' && bildirim[i] != '\'')) {
        return true;
    }
    const std::size_t son = bildirim.find(bildirim[i], i + 1);
    const std::string_view adBaytlari =
        bildirim.substr(i + 1, son == std::string_view::npos ? 0 : son - i - 1);
    const QByteArray ad = QByteArray(adBaytlari.data(), qsizetype(adBaytlari.size())).toLower();
    return ad == "utf-8" || ad == "utf8";
}

// Encodings the parser does not know itself (it knows UTF-8, UTF-16, ISO-8859-1 and ASCII):
// any single-byte one the text converters know, such as windows-1254 or ISO-8859-9. Multi-byte
// ones are refused, and the guide fails with the parser's error.
int XMLCALL bilinmeyenKodlama(void*, const XML_Char* ad, XML_Encoding* bilgi) {
    if (!QStringDecoder(ad).isValid()) {
        return XML_STATUS_ERROR;
    }
    for (int b = 0; b < 256; ++b) {
        QStringDecoder cozucu(ad);
        const char bayt = char(b);
        const QString karakter = cozucu(QByteArrayView(&bayt, 1));
        if (karakter.size() != 1 || karakter[0].isSurrogate()) {
            return XML_STATUS_ERROR;
        }
        bilgi->map[b] = karakter[0].unicode();
    }
    bilgi->data = nullptr;
    bilgi->convert = nullptr;
    bilgi->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

struct XmltvAyristirici::Ic {
    explicit Ic(QSet<QString> k) : kimlikler(std::move(k)) {}
    ~Ic() {
        if (ayristirici) {
            XML_ParserFree(ayristirici);
        }
    }

    QSet<QString> kimlikler;
    QSet<QString> gorulenKanallar;
    XML_Parser ayristirici = nullptr;
    bool utf8 = true;
    Utf8Onarici onarici;
    std::string bas; // the document's first bytes, until its encoding is known
    std::vector<Program> programlar;
    std::vector<std::size_t> bitissizler; // kept programmes that end where the next one starts

    // The open programme.
    bool programAcik = false;
    const QString* kanal = nullptr; // null: no channel attribute, or a channel not kept
    std::optional<QDateTime> baslangic;
    std::optional<QDateTime> bitis;
    enum class Hedef { yok, baslik } hedef = Hedef::yok;
    std::string baslik;
    bool baslikVar = false;
    static constexpr qsizetype enFazlaOrtakBaslik = 20'000;
    QHash<QByteArray, QString> basliklar; // the titles read, by their bytes

    // The last channel id read and what it resolved to: programmes come in runs of one channel.
    bool sonKanalVar = false;
    std::string sonKanal;
    const QString* sonKanalKimligi = nullptr;

    void kur(bool belgeUtf8) {
        utf8 = belgeUtf8;
        ayristirici = XML_ParserCreate(utf8 ? "UTF-8" : nullptr);
        if (!ayristirici) {
            throw std::bad_alloc();
        }
        XML_SetUserData(ayristirici, this);
        XML_SetElementHandler(ayristirici, &Ic::acilis, &Ic::kapanis);
        XML_SetUnknownEncodingHandler(ayristirici, bilinmeyenKodlama, nullptr);
    }

    // Bytes go straight into the parser's own buffer (XML_Parse would copy them there again).
    static constexpr int tamponBoyu = 64 * 1024;
    char* tampon = nullptr;
    int tamponDolu = 0;

    void gonder(bool son) {
        const int dolu = std::exchange(tamponDolu, 0);
        tampon = nullptr;
        if (XML_ParseBuffer(ayristirici, dolu, son ? 1 : 0) == XML_STATUS_ERROR) {
            throw XmltvHatasi(QStringLiteral("%1 (%2:%3)")
                                  .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(ayristirici))))
                                  .arg(XML_GetCurrentLineNumber(ayristirici))
                                  .arg(XML_GetCurrentColumnNumber(ayristirici)));
        }
    }

    void yaz(std::string_view p) {
        while (!p.empty()) {
            if (!tampon || tamponDolu == tamponBoyu) {
                if (tampon) {
                    gonder(false);
                }
                tampon = static_cast<char*>(XML_GetBuffer(ayristirici, tamponBoyu));
                if (!tampon) {
                    throw std::bad_alloc();
                }
            }
            const std::size_t n = std::min(p.size(), std::size_t(tamponBoyu - tamponDolu));
            std::memcpy(tampon + tamponDolu, p.data(), n);
            tamponDolu += int(n);
            p.remove_prefix(n);
        }
    }

    // Each piece is parsed as it comes, so that a malformed document fails at the piece that shows it.
    void besle(std::string_view parca) {
        if (utf8) {
            onarici.ekle(parca, [this](std::string_view p) { yaz(p); });
        } else {
            yaz(parca);
        }
        if (tamponDolu > 0) {
            gonder(false);
        }
    }

    const QString* kanalKimligi(const char* ad) {
        if (sonKanalVar && std::strcmp(sonKanal.c_str(), ad) == 0) {
            return sonKanalKimligi;
        }
        const QString kanalAdi = QString::fromUtf8(ad);
        const QString* kimlik = nullptr;
        // The kept programmes share one copy of each channel id.
        if (!kimlikler.isEmpty()) {
            const auto it = kimlikler.constFind(kanalAdi);
            kimlik = it == kimlikler.cend() ? nullptr : &*it;
        } else {
            kimlik = &*gorulenKanallar.insert(kanalAdi);
        }
        sonKanal = ad;
        sonKanalVar = true;
        sonKanalKimligi = kimlik;
        return kimlik;
    }

    // Text is taken only inside a wanted title: the parser then calls nothing for the rest.
    void hedefle(Hedef yeni) {
        if ((yeni == Hedef::baslik) != (hedef == Hedef::baslik)) {
            XML_SetCharacterDataHandler(ayristirici, yeni == Hedef::baslik ? &Ic::metin : nullptr);
        }
        hedef = yeni;
    }

    static bool ayniAd(const XML_Char* ad, const char* beklenen) {
        return ad[0] == beklenen[0] && std::strcmp(ad, beklenen) == 0;
    }

    static void XMLCALL acilis(void* v, const XML_Char* ad, const XML_Char** nitelikler) {
        Ic& ic = *static_cast<Ic*>(v);
        if (ayniAd(ad, "programme")) {
            const char* kanal = nullptr;
            const char* bas = "";
            const char* son = "";
            for (const XML_Char** n = nitelikler; n[0]; n += 2) {
                if (!kanal && ayniAd(n[0], "channel")) {
                    kanal = n[1];
                } else if (ayniAd(n[0], "start")) {
                    bas = n[1];
                } else if (ayniAd(n[0], "stop")) {
                    son = n[1];
                }
            }
            ic.baslik.clear();
            ic.baslikVar = false;
            ic.baslangic = zamanCoz(std::string_view(bas));
            ic.kanal = kanal && ic.baslangic ? ic.kanalKimligi(kanal) : nullptr;
            // The stop of a programme that is not kept is never looked at.
            ic.bitis = ic.kanal ? zamanCoz(std::string_view(son)) : std::nullopt;
            ic.programAcik = true;
            ic.hedefle(Hedef::yok);
        } else if (ic.programAcik && ayniAd(ad, "title")) {
            // Guides may give a title per language; the first one with text is the one shown.
            ic.hedefle(ic.baslikVar || !ic.kanal ? Hedef::yok : Hedef::baslik);
        } else if (ic.programAcik && ayniAd(ad, "desc")) {
            ic.hedefle(Hedef::yok);
        }
    }

    static void XMLCALL metin(void* v, const XML_Char* s, int uzunluk) {
        Ic& ic = *static_cast<Ic*>(v);
        if (uzunluk <= 0) {
            return;
        }
        ic.baslikVar = true;
        const std::size_t yer =
            std::size_t(enUzunBaslik) - std::min(ic.baslik.size(), std::size_t(enUzunBaslik));
        ic.baslik.append(s, std::min(std::size_t(uzunluk), yer));
    }

    static void XMLCALL kapanis(void* v, const XML_Char* ad) {
        Ic& ic = *static_cast<Ic*>(v);
        if (ayniAd(ad, "title") || ayniAd(ad, "desc")) {
            ic.hedefle(Hedef::yok);
        } else if (ayniAd(ad, "programme")) {
            // The end of a self-closing element has no bytes of its own: it yields nothing.
            const bool kendiKapanan = XML_GetCurrentByteCount(ic.ayristirici) == 0;
            if (ic.programAcik && !kendiKapanan && ic.kanal && (!ic.bitis || *ic.baslangic < *ic.bitis)) {
                if (!ic.bitis) {
                    ic.bitissizler.push_back(ic.programlar.size());
                }
                ic.programlar.push_back(
                    Program{*ic.kanal, *ic.baslangic, ic.bitis.value_or(QDateTime()), ic.basligiAl()});
            }
            ic.programAcik = false;
            ic.hedefle(Hedef::yok);
            ic.kanal = nullptr;
        }
    }

    QString basligiAl() {
        std::size_t n = baslik.size();
        if (n == std::size_t(enUzunBaslik)) {
            // A cut title ends after its last whole sequence.
            std::size_t lead = n;
            while (lead > 0 && (static_cast<unsigned char>(baslik[lead - 1]) & 0xC0) == 0x80) {
                --lead;
            }
            if (lead > 0 && static_cast<unsigned char>(baslik[lead - 1]) >= 0xC0) {
                const auto b = static_cast<unsigned char>(baslik[lead - 1]);
                const std::size_t gereken = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                if (n - (lead - 1) < gereken) {
                    n = lead - 1;
                }
            }
        }
        // Guides repeat their titles (the news every evening, on many channels): the programmes
        // share one copy of each, as long as the titles seen stay few.
        const auto it = basliklar.constFind(QByteArray::fromRawData(baslik.data(), qsizetype(n)));
        if (it != basliklar.cend()) {
            return *it;
        }
        if (basliklar.size() >= enFazlaOrtakBaslik) {
            basliklar.clear();
        }
        return *basliklar.insert(QByteArray(baslik.data(), qsizetype(n)),
                                 QString::fromUtf8(baslik.data(), qsizetype(n)).trimmed());
    }

    // Programmes without a stop end where the next programme of their channel starts.
    void bitissizleriBitir() {
        if (bitissizler.empty()) {
            return;
        }
        QHash<QString, std::vector<qint64>> baslangiclar;
        for (const Program& p : programlar) {
            baslangiclar[p.kanalKimligi].push_back(p.baslangic.toMSecsSinceEpoch());
        }
        for (auto& b : baslangiclar) {
            std::sort(b.begin(), b.end());
        }
        std::vector<bool> sil(programlar.size(), false);
        for (const std::size_t i : bitissizler) {
            Program& p = programlar[i];
            const std::vector<qint64>& b = baslangiclar[p.kanalKimligi];
            const auto sonraki = std::upper_bound(b.begin(), b.end(), p.baslangic.toMSecsSinceEpoch());
            if (sonraki == b.end()) {
                sil[i] = true;
            } else {
                p.bitis = yerelZaman(*sonraki);
            }
        }
        std::size_t yaz = 0;
        for (std::size_t i = 0; i < programlar.size(); ++i) {
            if (!sil[i]) {
                programlar[yaz++] = std::move(programlar[i]);
            }
        }
        programlar.resize(yaz);
    }
};

XmltvAyristirici::XmltvAyristirici(QSet<QString> kimlikler)
    : _ic(std::make_unique<Ic>(std::move(kimlikler))) {}

XmltvAyristirici::~XmltvAyristirici() = default;

std::optional<QDateTime> XmltvAyristirici::zamanCoz(QStringView metin) {
    const QByteArray bayt = metin.toUtf8();
    return zamanCoz(std::string_view(bayt.constData(), std::size_t(bayt.size())));
}

std::optional<QDateTime> XmltvAyristirici::zamanCoz(std::string_view metin) {
    const std::string_view t = kirp(metin);
    // Twelve digits and no thirteenth: a time without seconds.
    const bool dakikali = rakamlar(t, 0, 12) && !(t.size() > 12 && rakamMi(t[12]));
    const std::size_t rakam = dakikali ? 12 : 14;
    if (t.size() < rakam) {
        return std::nullopt;
    }
    const auto yil = sayi(t, 0, 4);
    const auto ay = sayi(t, 4, 2);
    const auto gun = sayi(t, 6, 2);
    if (!yil || !ay || !gun) {
        return std::nullopt;
    }
    const int saat = sayi(t, 8, 2).value_or(0);
    const int dakika = sayi(t, 10, 2).value_or(0);
    const int saniye = dakikali ? 0 : sayi(t, 12, 2).value_or(0);
    if (*yil == 0) {
        return std::nullopt; // the calendar has no year 0
    }
    // The fields as if they were UTC; out-of-range fields roll over into the next unit, as a
    // calendar does.
    const qint64 alanlar = (ayBasindanGun(*yil, *ay) + *gun - 1) * 86'400'000 +
                           (qint64(saat) * 3600 + qint64(dakika) * 60 + saniye) * 1000;
    // The zone follows the digits after one separator.
    if (t.size() >= rakam + 6) {
        const std::string_view bolge = kirp(t.substr(rakam + 1));
        if (bolge.size() >= 5 && (bolge[0] == '+' || bolge[0] == '-')) {
            const qint64 fark =
                (qint64(sayi(bolge, 1, 2).value_or(0)) * 3600 + sayi(bolge, 3, 2).value_or(0) * 60) * 1000;
            return yerelZaman(bolge[0] == '+' ? alanlar - fark : alanlar + fark);
        }
    }
    // Local fields: the offset at the guessed moment, checked once more at the moment it gives.
    const qint64 tahmin = alanlar - qint64(yerelFark(alanlar)) * 1000;
    return yerelZaman(alanlar - qint64(yerelFark(tahmin)) * 1000);
}

void XmltvAyristirici::ekle(QByteArrayView parca) {
    Ic& ic = *_ic;
    const std::string_view p(parca.data(), std::size_t(parca.size()));
    if (ic.ayristirici) {
        ic.besle(p);
        return;
    }
    ic.bas.append(p);
    // The encoding is known once the first tag has ended.
    if (ic.bas.find('>') == std::string::npos && ic.bas.size() < 1024) {
        return;
    }
    ic.kur(utf8Belge(ic.bas));
    ic.besle(std::exchange(ic.bas, {}));
}

std::vector<Program> XmltvAyristirici::bitir() {
    Ic& ic = *_ic;
    if (!ic.ayristirici) {
        ic.kur(utf8Belge(ic.bas));
        ic.besle(std::exchange(ic.bas, {}));
    }
    if (ic.utf8) {
        ic.onarici.bitir([&ic](std::string_view p) { ic.yaz(p); });
    }
    ic.gonder(true);
    ic.bitissizleriBitir();
    return std::move(ic.programlar);
}

std::vector<Program> XmltvAyristirici::coz(const QString& metin, const QSet<QString>& kimlikler) {
    XmltvAyristirici a(kimlikler);
    a._ic->kur(true);
    a._ic->besle(metin.toUtf8().toStdString());
    return a.bitir();
}

GzipAcici::GzipAcici(qint64 enFazla) : _cozucu(enFazla), _enFazla(enFazla) {}

void GzipAcici::_gec(QByteArrayView parca, const Cikis& cikis) {
    _cikan += parca.size();
    if (_cikan > _enFazla) {
        throw XmltvHatasi(QStringLiteral("guide larger than %1 bytes").arg(_enFazla));
    }
    if (!parca.isEmpty()) {
        cikis(parca);
    }
}

void GzipAcici::_gzipHatasi(const GzipHatasi& hata) const {
    switch (hata.tur()) {
    case GzipArizaTuru::bozuk:
        throw XmltvHatasi(QStringLiteral("gzip data is damaged"));
    case GzipArizaTuru::kesik:
        throw XmltvHatasi(QStringLiteral("gzip data is cut off"));
    case GzipArizaTuru::buyuk:
        break;
    }
    throw XmltvHatasi(QStringLiteral("guide larger than %1 bytes").arg(_enFazla));
}

void GzipAcici::ekle(QByteArrayView parca, const Cikis& cikis) {
    if (_kip == Kip::belirsiz) {
        _bas.append(parca);
        // Gzip needs more than five bytes and the two signature bytes up front.
        if (_bas.size() <= 5) {
            return;
        }
        _kip = (quint8(_bas[0]) == 0x1F && quint8(_bas[1]) == 0x8B) ? Kip::gzip : Kip::duz;
        const QByteArray bas = std::exchange(_bas, {});
        ekle(bas, cikis);
        return;
    }
    if (_kip == Kip::duz) {
        _gec(parca, cikis);
        return;
    }
    try {
        _cozucu.ekle(parca, cikis);
    } catch (const GzipHatasi& hata) {
        _gzipHatasi(hata);
    }
}

void GzipAcici::bitir(const Cikis& cikis) {
    if (_kip == Kip::belirsiz) {
        _kip = Kip::duz;
        _gec(std::exchange(_bas, {}), cikis);
        return;
    }
    try {
        _cozucu.bitir();
    } catch (const GzipHatasi& hata) {
        _gzipHatasi(hata);
    }
}

std::vector<Program> xmltvDosyasiniOku(const QString& yol, const QSet<QString>& kimlikler, qint64 enFazla) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
    }
    XmltvAyristirici ayristirici(kimlikler);
    GzipAcici acici(enFazla);
    const auto besle = [&](QByteArrayView cikti) {
        ayristirici.ekle(cikti);
    };
    QByteArray parca(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 okunan = dosya.read(parca.data(), parca.size());
        if (okunan < 0) {
            throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
        }
        if (okunan == 0) {
            break;
        }
        acici.ekle(QByteArrayView(parca.constData(), okunan), besle);
    }
    acici.bitir(besle);
    return ayristirici.bitir();
}

} // namespace zarvo
