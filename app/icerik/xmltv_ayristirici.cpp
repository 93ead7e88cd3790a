#include "app/icerik/xmltv_ayristirici.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <expat.h>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace zarvo {

namespace {

bool rakamMi(char c) {
    return c >= '0' && c <= '9';
}

// The value of the two characters from `i` on (both must be there) when they are ASCII digits,
// else `yoksa`.
inline int ikiRakam(std::string_view metin, std::size_t i, int yoksa = -1) {
    const unsigned onlar = unsigned(static_cast<unsigned char>(metin[i])) - '0';
    const unsigned birler = unsigned(static_cast<unsigned char>(metin[i + 1])) - '0';
    return onlar < 10 && birler < 10 ? int(onlar * 10 + birler) : yoksa;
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

// The encoding the document's XML declaration names, lower-cased; none without one. `bas` holds
// the document's beginning up to the end of its first tag, or all of it.
std::optional<QByteArray> bildirilenKodlama(std::string_view bas) {
    if (!bas.starts_with("<?xml")) {
        return std::nullopt;
    }
    const std::string_view bildirim = bas.substr(0, bas.find("?>"));
    const std::size_t anahtar = bildirim.find("encoding");
    if (anahtar == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t i = anahtar + 8;
    while (i < bildirim.size() && (xmlBoslugu(bildirim[i]) || bildirim[i] == '=')) {
        ++i;
    }
    if (i >= bildirim.size() || (bildirim[i] != '"' && bildirim[i] != '\'')) {
        return std::nullopt;
    }
    const std::size_t son = bildirim.find(bildirim[i], i + 1);
    const std::string_view adBaytlari =
        bildirim.substr(i + 1, son == std::string_view::npos ? 0 : son - i - 1);
    return QByteArray(adBaytlari.data(), qsizetype(adBaytlari.size())).toLower();
}

// Whether the document's first bytes leave it in UTF-8: a UTF-8 byte-order mark, no XML
// declaration or one that declares UTF-8 (or nothing). Anything else is for the parser to read.
bool utf8Belge(std::string_view bas) {
    if (bas.starts_with("\xEF\xBB\xBF")) {
        return true;
    }
    if (!bas.starts_with("<?xml")) {
        // UTF-16 (a byte-order mark or a zero byte beside the first "<") is read by the parser.
        return bas.size() < 2 ||
               !(bas[0] == '\0' || bas[1] == '\0' || static_cast<unsigned char>(bas[0]) >= 0xFE);
    }
    const std::optional<QByteArray> ad = bildirilenKodlama(bas);
    return !ad || ad->isEmpty() || *ad == "utf-8" || *ad == "utf8";
}

// The characters of a single-byte encoding the text converters know, byte by byte; none for an
// encoding they do not know or one whose characters take more than one byte.
std::optional<std::array<char16_t, 256>> tekBaytTablosu(const char* ad) {
    if (!QStringDecoder(ad).isValid()) {
        return std::nullopt;
    }
    std::array<char16_t, 256> tablo{};
    for (int b = 0; b < 256; ++b) {
        QStringDecoder cozucu(ad);
        const char bayt = char(b);
        const QString karakter = cozucu(QByteArrayView(&bayt, 1));
        if (karakter.size() != 1 || karakter[0].isSurrogate()) {
            return std::nullopt;
        }
        tablo[std::size_t(b)] = karakter[0].unicode();
    }
    return tablo;
}

// The declared encoding when the document is turned into UTF-8 before the parser: one the parser
// does not know itself (it knows UTF-8, UTF-16, ISO-8859-1 and ASCII) whose characters take more
// than one byte (GB2312, Shift_JIS, EUC-KR, Big5) and that the text converters know (Debian's Qt
// carries ICU's). None otherwise: single-byte ones get the parser's own table
// (`bilinmeyenKodlama`), and one no converter knows stays the parser's error.
std::optional<QByteArray> cevrilecekKodlama(std::string_view bas) {
    const std::optional<QByteArray> ad = bildirilenKodlama(bas);
    if (!ad || ad->isEmpty()) {
        return std::nullopt;
    }
    for (const char* bilinen :
         {"utf-8", "utf8", "utf-16", "utf-16be", "utf-16le", "iso-8859-1", "us-ascii"}) {
        if (*ad == bilinen) {
            return std::nullopt;
        }
    }
    if (!QStringDecoder(ad->constData()).isValid() || tekBaytTablosu(ad->constData())) {
        return std::nullopt;
    }
    return ad;
}

// Encodings the parser does not know itself: any single-byte one the text converters know, such
// as windows-1254 or ISO-8859-9. Others fail with the parser's error.
int XMLCALL bilinmeyenKodlama(void*, const XML_Char* ad, XML_Encoding* bilgi) {
    const auto tablo = tekBaytTablosu(ad);
    if (!tablo) {
        return XML_STATUS_ERROR;
    }
    for (int b = 0; b < 256; ++b) {
        bilgi->map[b] = (*tablo)[std::size_t(b)];
    }
    bilgi->data = nullptr;
    bilgi->convert = nullptr;
    bilgi->release = nullptr;
    return XML_STATUS_OK;
}

// What the parsers of one thread share: the ids asked for, and one copy of each channel id and
// title read.
struct OkumaOnbellegi {
    explicit OkumaOnbellegi(const QSet<QString>& k) : kimlikler(k) {}

    const QSet<QString>& kimlikler; // empty: every channel is kept
    QSet<QString> gorulenKanallar;
    static constexpr qsizetype enFazlaOrtakBaslik = 20'000;
    QHash<QByteArray, QString> basliklar; // the titles read, by their bytes
};

// Programmes without a stop end where the next programme of their channel starts.
void bitissizleriBitir(std::vector<Program>& programlar, const std::vector<std::size_t>& bitissizler) {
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

// One XML parser and the programmes it has read, keeping only the open programme's values.
class ProgramOkuyucu {
public:
    // `utf8`: the bytes are UTF-8 whatever they declare; else the parser follows the declaration.
    ProgramOkuyucu(OkumaOnbellegi& onbellek, bool utf8) : _onbellek(onbellek) {
        _ayristirici = XML_ParserCreate(utf8 ? "UTF-8" : nullptr);
        if (!_ayristirici) {
            throw std::bad_alloc();
        }
        XML_SetUserData(_ayristirici, this);
        XML_SetElementHandler(_ayristirici, &ProgramOkuyucu::_acilis, &ProgramOkuyucu::_kapanis);
        XML_SetUnknownEncodingHandler(_ayristirici, bilinmeyenKodlama, nullptr);
    }
    ~ProgramOkuyucu() { XML_ParserFree(_ayristirici); }
    ProgramOkuyucu(const ProgramOkuyucu&) = delete;
    ProgramOkuyucu& operator=(const ProgramOkuyucu&) = delete;

    // Bytes go straight into the parser's own buffer (XML_Parse would copy them there again); a
    // full buffer is parsed at once.
    void yaz(std::string_view p) {
        while (!p.empty()) {
            if (!_tampon || _tamponDolu == tamponBoyu) {
                if (_tampon) {
                    _gonder(false);
                }
                _tampon = static_cast<char*>(XML_GetBuffer(_ayristirici, tamponBoyu));
                if (!_tampon) {
                    throw std::bad_alloc();
                }
            }
            const std::size_t n = std::min(p.size(), std::size_t(tamponBoyu - _tamponDolu));
            std::memcpy(_tampon + _tamponDolu, p.data(), n);
            _tamponDolu += int(n);
            p.remove_prefix(n);
        }
    }
    // Parses what was written; throws XmltvHatasi when it shows the document is not well-formed.
    void ayristir() {
        if (_tamponDolu > 0) {
            _gonder(false);
        }
    }
    // The end of the document.
    void bitir() { _gonder(true); }

    // From now on the end of the last tag that leaves the parser inside the root element is
    // noted, for `kokIcinde`, and whether the document type declares anything of its own.
    void sinirIzle() {
        _sinirIzle = true;
        XML_SetStartDoctypeDeclHandler(_ayristirici, &ProgramOkuyucu::_belgeTuru);
    }
    void sinirIzlemeyiBirak() { _sinirIzle = false; }
    // Whether the parser, having taken the document's bytes up to `konum` (the last of them
    // `onceki` then `son`), stands in the root element's content outside any other element, with
    // nothing but white space after its last tag, and no declarations of the document's own that
    // could change what follows.
    bool kokIcinde(qint64 konum, std::string_view onceki, std::string_view son) const {
        if (_derinlik != 1 || _icAltKume || _sonSinir < 0 || _sonSinir > konum) {
            return false;
        }
        const std::size_t arada = std::size_t(konum - _sonSinir);
        const auto bosluk = [](std::string_view m) {
            return std::all_of(m.begin(), m.end(), xmlBoslugu);
        };
        if (arada <= son.size()) {
            return bosluk(son.substr(son.size() - arada));
        }
        return arada - son.size() <= onceki.size() && bosluk(son) &&
               bosluk(onceki.substr(onceki.size() - (arada - son.size())));
    }

    std::vector<Program> programlar;
    std::vector<std::size_t> bitissizler; // kept programmes that end where the next one starts

private:
    static constexpr int tamponBoyu = 64 * 1024;

    void _gonder(bool son) {
        const int dolu = std::exchange(_tamponDolu, 0);
        _tampon = nullptr;
        if (XML_ParseBuffer(_ayristirici, dolu, son ? 1 : 0) == XML_STATUS_ERROR) {
            throw XmltvHatasi(QStringLiteral("%1 (%2:%3)")
                                  .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(_ayristirici))))
                                  .arg(XML_GetCurrentLineNumber(_ayristirici))
                                  .arg(XML_GetCurrentColumnNumber(_ayristirici)));
        }
    }

    const QString* _kanalKimligi(const char* ad) {
        if (_sonKanalVar && std::strcmp(_sonKanal.c_str(), ad) == 0) {
            return _sonKanalKimligi;
        }
        const QString kanalAdi = QString::fromUtf8(ad);
        const QString* kimlik = nullptr;
        // The kept programmes share one copy of each channel id.
        if (!_onbellek.kimlikler.isEmpty()) {
            const auto it = _onbellek.kimlikler.constFind(kanalAdi);
            kimlik = it == _onbellek.kimlikler.cend() ? nullptr : &*it;
        } else {
            kimlik = &*_onbellek.gorulenKanallar.insert(kanalAdi);
        }
        _sonKanal = ad;
        _sonKanalVar = true;
        _sonKanalKimligi = kimlik;
        return kimlik;
    }

    enum class Hedef { yok, baslik };
    // Text is taken only inside a wanted title: the parser then calls nothing for the rest.
    void _hedefle(Hedef yeni) {
        if ((yeni == Hedef::baslik) != (_hedef == Hedef::baslik)) {
            XML_SetCharacterDataHandler(_ayristirici,
                                        yeni == Hedef::baslik ? &ProgramOkuyucu::_metin : nullptr);
        }
        _hedef = yeni;
    }

    static bool _ayniAd(const XML_Char* ad, const char* beklenen) {
        return ad[0] == beklenen[0] && std::strcmp(ad, beklenen) == 0;
    }

    void _siniriNotEt() {
        if (_sinirIzle && _derinlik == 1) {
            _sonSinir = XML_GetCurrentByteIndex(_ayristirici) + XML_GetCurrentByteCount(_ayristirici);
        }
    }

    static void XMLCALL _belgeTuru(void* v, const XML_Char*, const XML_Char*, const XML_Char*,
                                   int icAltKume) {
        static_cast<ProgramOkuyucu*>(v)->_icAltKume |= icAltKume != 0;
    }

    static void XMLCALL _acilis(void* v, const XML_Char* ad, const XML_Char** nitelikler) {
        ProgramOkuyucu& o = *static_cast<ProgramOkuyucu*>(v);
        ++o._derinlik;
        o._siniriNotEt();
        if (_ayniAd(ad, "programme")) {
            const char* kanal = nullptr;
            const char* bas = "";
            const char* son = "";
            for (const XML_Char** n = nitelikler; n[0]; n += 2) {
                if (!kanal && _ayniAd(n[0], "channel")) {
                    kanal = n[1];
                } else if (_ayniAd(n[0], "start")) {
                    bas = n[1];
                } else if (_ayniAd(n[0], "stop")) {
                    son = n[1];
                }
            }
            o._baslik.clear();
            o._baslikVar = false;
            o._baslangic = XmltvAyristirici::zamanCoz(std::string_view(bas));
            o._kanal = kanal && o._baslangic ? o._kanalKimligi(kanal) : nullptr;
            // The stop of a programme that is not kept is never looked at.
            o._bitis = o._kanal ? XmltvAyristirici::zamanCoz(std::string_view(son)) : std::nullopt;
            o._programAcik = true;
            o._hedefle(Hedef::yok);
        } else if (o._programAcik && _ayniAd(ad, "title")) {
            // Guides may give a title per language; the first one with text is the one shown.
            o._hedefle(o._baslikVar || !o._kanal ? Hedef::yok : Hedef::baslik);
        } else if (o._programAcik && _ayniAd(ad, "desc")) {
            o._hedefle(Hedef::yok);
        }
    }

    static void XMLCALL _metin(void* v, const XML_Char* s, int uzunluk) {
        ProgramOkuyucu& o = *static_cast<ProgramOkuyucu*>(v);
        if (uzunluk <= 0) {
            return;
        }
        o._baslikVar = true;
        const std::size_t yer = std::size_t(XmltvAyristirici::enUzunBaslik) -
                                std::min(o._baslik.size(), std::size_t(XmltvAyristirici::enUzunBaslik));
        o._baslik.append(s, std::min(std::size_t(uzunluk), yer));
    }

    static void XMLCALL _kapanis(void* v, const XML_Char* ad) {
        ProgramOkuyucu& o = *static_cast<ProgramOkuyucu*>(v);
        --o._derinlik;
        o._siniriNotEt();
        if (_ayniAd(ad, "title") || _ayniAd(ad, "desc")) {
            o._hedefle(Hedef::yok);
        } else if (_ayniAd(ad, "programme")) {
            // The end of a self-closing element has no bytes of its own: it yields nothing.
            const bool kendiKapanan = XML_GetCurrentByteCount(o._ayristirici) == 0;
            if (o._programAcik && !kendiKapanan && o._kanal && (!o._bitis || *o._baslangic < *o._bitis)) {
                if (!o._bitis) {
                    o.bitissizler.push_back(o.programlar.size());
                }
                o.programlar.push_back(Program{*o._kanal, std::move(*o._baslangic),
                                               std::move(o._bitis).value_or(QDateTime()), o._basligiAl()});
            }
            o._programAcik = false;
            o._hedefle(Hedef::yok);
            o._kanal = nullptr;
        }
    }

    QString _basligiAl() {
        std::size_t n = _baslik.size();
        if (n == std::size_t(XmltvAyristirici::enUzunBaslik)) {
            // A cut title ends after its last whole sequence.
            std::size_t lead = n;
            while (lead > 0 && (static_cast<unsigned char>(_baslik[lead - 1]) & 0xC0) == 0x80) {
                --lead;
            }
            if (lead > 0 && static_cast<unsigned char>(_baslik[lead - 1]) >= 0xC0) {
                const auto b = static_cast<unsigned char>(_baslik[lead - 1]);
                const std::size_t gereken = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                if (n - (lead - 1) < gereken) {
                    n = lead - 1;
                }
            }
        }
        // Guides repeat their titles (the news every evening, on many channels): the programmes
        // share one copy of each, as long as the titles seen stay few.
        auto& basliklar = _onbellek.basliklar;
        const auto it = basliklar.constFind(QByteArray::fromRawData(_baslik.data(), qsizetype(n)));
        if (it != basliklar.cend()) {
            return *it;
        }
        if (basliklar.size() >= OkumaOnbellegi::enFazlaOrtakBaslik) {
            basliklar.clear();
        }
        return *basliklar.insert(QByteArray(_baslik.data(), qsizetype(n)),
                                 QString::fromUtf8(_baslik.data(), qsizetype(n)).trimmed());
    }

    OkumaOnbellegi& _onbellek;
    XML_Parser _ayristirici = nullptr;
    char* _tampon = nullptr;
    int _tamponDolu = 0;

    // The open programme.
    bool _programAcik = false;
    const QString* _kanal = nullptr; // null: no channel attribute, or a channel not kept
    std::optional<QDateTime> _baslangic;
    std::optional<QDateTime> _bitis;
    Hedef _hedef = Hedef::yok;
    std::string _baslik;
    bool _baslikVar = false;

    // The last channel id read and what it resolved to: programmes come in runs of one channel.
    bool _sonKanalVar = false;
    std::string _sonKanal;
    const QString* _sonKanalKimligi = nullptr;

    int _derinlik = 0; // elements open
    bool _sinirIzle = false;
    qint64 _sonSinir = -1;
    bool _icAltKume = false;
};

// The document's bytes as the parser takes them: held until the encoding is known from the
// first tag, then, in a UTF-8 document, with malformed bytes replaced, and in a multi-byte one
// the parser does not know, turned into UTF-8.
class BaytHazirlayici {
public:
    // `kur(utf8)` is called once, when the encoding is known, before `cikis` gets any bytes.
    template <typename K, typename C> void ekle(std::string_view parca, K&& kur, C&& cikis) {
        if (_belli) {
            _gec(parca, cikis);
            return;
        }
        _bas.append(parca);
        if (_bas.find('>') == std::string::npos && _bas.size() < 1024) {
            return;
        }
        _belgeyiBelirle(kur, cikis);
    }
    template <typename K, typename C> void bitir(K&& kur, C&& cikis) {
        if (!_belli) {
            _belgeyiBelirle(kur, cikis);
        }
        if (_utf8) {
            _onarici.bitir(cikis);
        }
    }
    // A document already decoded: UTF-8 whatever it declares.
    template <typename K> void utf8Say(K&& kur) {
        _belirle(true, kur, [](std::string_view) {});
    }

private:
    template <typename K, typename C> void _belgeyiBelirle(K&& kur, C&& cikis) {
        if (const std::optional<QByteArray> kodlama = cevrilecekKodlama(_bas)) {
            _cevirici.emplace(kodlama->constData());
        }
        _belirle(_cevirici || utf8Belge(_bas), kur, cikis);
    }
    template <typename K, typename C> void _belirle(bool utf8, K&& kur, C&& cikis) {
        _belli = true;
        _utf8 = utf8;
        kur(utf8);
        _gec(std::exchange(_bas, {}), cikis);
    }
    template <typename C> void _gec(std::string_view parca, C&& cikis) {
        if (_cevirici) {
            // The converter keeps a character cut between two pieces for the next one.
            const QString metin = (*_cevirici)(QByteArrayView(parca.data(), qsizetype(parca.size())));
            const QByteArray utf8 = metin.toUtf8();
            _onarici.ekle(std::string_view(utf8.constData(), std::size_t(utf8.size())), cikis);
        } else if (_utf8) {
            _onarici.ekle(parca, cikis);
        } else if (!parca.empty()) {
            cikis(parca);
        }
    }

    bool _belli = false;
    bool _utf8 = true;
    std::string _bas; // the document's first bytes, until its encoding is known
    Utf8Onarici _onarici;
    std::optional<QStringDecoder> _cevirici;
};

// Thrown to stop reading a document that has to be read in one pass.
struct SiraylaOkunmali {};

// Parses chunks of a document's root element content, each on its own, on worker threads. A
// chunk is read as the content of an element of its own: when that is well-formed and the
// chunk begins with a programme, the parser of the whole document would have read it alike.
// The threads are its own: the read itself runs on the global pool, and waiting there for tasks
// queued behind it on the same pool could wait for good.
class BolumHavuzu {
public:
    struct Bolum {
        std::string bayt;
        std::vector<Program> programlar;
        std::vector<std::size_t> bitissizler;
    };

    BolumHavuzu(const QSet<QString>& kimlikler, int isciSayisi)
        : _kimlikler(kimlikler), _isciSayisi(isciSayisi) {}
    ~BolumHavuzu() {
        {
            std::lock_guard kilit(_kilit);
            _dur = true;
        }
        _isVar.notify_all();
        for (std::thread& t : _isciler) {
            t.join();
        }
    }
    BolumHavuzu(const BolumHavuzu&) = delete;
    BolumHavuzu& operator=(const BolumHavuzu&) = delete;

    // Hands a chunk on; waits while the workers have enough in hand, so that memory stays bounded.
    void ekle(std::string bayt) {
        if (_isciler.empty()) {
            try {
                for (int i = 0; i < _isciSayisi; ++i) {
                    _isciler.emplace_back([this] { _calis(); });
                }
            } catch (const std::system_error&) {
                if (_isciler.empty()) {
                    throw SiraylaOkunmali{};
                }
            }
        }
        std::unique_lock kilit(_kilit);
        _yerVar.wait(kilit, [this] { return _bolumler.size() - _biten < std::size_t(_isciSayisi) + 1; });
        _bolumler.push_back(Bolum{std::move(bayt), {}, {}});
        kilit.unlock();
        _isVar.notify_one();
    }
    bool bosMu() const { return _bolumler.empty(); }
    // Whether a chunk has shown that it cannot be read on its own.
    bool basarisiz() const { return _basarisiz.load(std::memory_order_relaxed); }
    // Waits for every chunk; false when one could not be read on its own.
    bool bekle() {
        std::unique_lock kilit(_kilit);
        _yerVar.wait(kilit, [this] { return _biten == _bolumler.size(); });
        return !_basarisiz;
    }
    std::deque<Bolum>& bolumler() { return _bolumler; }

private:
    void _calis() {
        OkumaOnbellegi onbellek(_kimlikler);
        for (;;) {
            std::unique_lock kilit(_kilit);
            _isVar.wait(kilit, [this] { return _dur || _siradaki < _bolumler.size(); });
            if (_dur) {
                return;
            }
            Bolum& bolum = _bolumler[_siradaki++]; // a deque keeps its elements in place
            kilit.unlock();
            if (!_basarisiz) {
                try {
                    ProgramOkuyucu okuyucu(onbellek, true);
                    okuyucu.yaz("<z>");
                    okuyucu.yaz(bolum.bayt);
                    okuyucu.yaz("</z>");
                    okuyucu.bitir();
                    bolum.programlar = std::move(okuyucu.programlar);
                    // All chunks' programmes wait for the last one: without the room they grew into.
                    bolum.programlar.shrink_to_fit();
                    bolum.bitissizler = std::move(okuyucu.bitissizler);
                } catch (...) {
                    _basarisiz = true;
                }
            }
            std::string().swap(bolum.bayt); // assigning an empty one would keep the memory
            kilit.lock();
            ++_biten;
            kilit.unlock();
            _yerVar.notify_all();
        }
    }

    const QSet<QString>& _kimlikler;
    const int _isciSayisi;
    std::vector<std::thread> _isciler;
    std::mutex _kilit;
    std::condition_variable _isVar;  // a chunk waits, or the workers are to stop
    std::condition_variable _yerVar; // a chunk is done
    std::deque<Bolum> _bolumler;
    std::size_t _siradaki = 0; // the next chunk to take
    std::size_t _biten = 0;
    bool _dur = false;
    std::atomic<bool> _basarisiz = false;
};

// Where the next chunk may begin in `metin`, from `bas` on: before a programme's tag; -1 when
// there is no such place yet.
qsizetype kesimYeri(std::string_view metin, std::size_t bas) {
    static constexpr std::string_view etiket = "<programme";
    for (;;) {
        const std::size_t i = metin.find(etiket, bas);
        if (i == std::string_view::npos || i + etiket.size() >= metin.size()) {
            return -1;
        }
        const char sonraki = metin[i + etiket.size()];
        if (xmlBoslugu(sonraki) || sonraki == '>' || sonraki == '/') {
            return qsizetype(i);
        }
        bas = i + 1;
    }
}

// A guide read with its programmes parsed in chunks on worker threads. The document's start,
// what is not cut and its end go to one main parser; the bytes between are cut before programme
// tags into chunks for the workers. Single-byte and UTF-16 documents are read in one pass.
class BolerekOkuma {
public:
    BolerekOkuma(const QSet<QString>& kimlikler, const XmltvBolme& bolme)
        : _onbellek(kimlikler), _havuz(kimlikler, bolme.isciSayisi),
          _bolumBoyu(std::size_t(std::max<qsizetype>(bolme.bolumBoyu, 1))) {}

    // None when the guide has to be read again in one pass (its chunks did not stand on their
    // own, or it is not well-formed: the one pass then gives the exact error).
    std::optional<std::vector<Program>> oku(const XmltvKaynagi& kaynak, qint64 enFazla) {
        const auto kur = [this](bool utf8) {
            _kur(utf8);
        };
        const auto cikis = [this](std::string_view p) {
            _al(p);
        };
        try {
            GzipAcici acici(enFazla);
            const auto besle = [&](QByteArrayView parca) {
                _hazirlayici.ekle(std::string_view(parca.data(), std::size_t(parca.size())), kur, cikis);
            };
            kaynak([&](QByteArrayView parca) { acici.ekle(parca, besle); });
            acici.bitir(besle);
            _hazirlayici.bitir(kur, cikis);
            _ana->yaz(std::exchange(_bolum, {}));
            _ana->bitir();
        } catch (...) {
            // Also a guide that fails: which error comes first may depend on how far it was read.
            return std::nullopt;
        }
        if (!_havuz.bekle()) {
            return std::nullopt;
        }
        return _birlestir();
    }

private:
    static constexpr std::size_t kuyrukBoyu = 4096;

    // The encoding is known: a UTF-8 document is cut, any other read in one pass.
    void _kur(bool utf8) {
        _ana.emplace(_onbellek, utf8);
        _bolunuyor = utf8;
        if (_bolunuyor) {
            _ana->sinirIzle();
            _aramaBasi = _bolumBoyu;
        }
    }

    // Decoded bytes of the document, in order.
    void _al(std::string_view p) {
        if (!_bolunuyor) {
            _ana->yaz(p);
            return;
        }
        if (_havuz.basarisiz()) {
            throw SiraylaOkunmali{};
        }
        _bolum.append(p);
        while (_bolunuyor && _bolum.size() > _aramaBasi) {
            const qsizetype kesim = kesimYeri(_bolum, _aramaBasi);
            if (kesim >= 0) {
                _kes(std::size_t(kesim));
                continue;
            }
            // A cut may yet begin in the last few bytes.
            _aramaBasi = _bolum.size() - std::min<std::size_t>(_bolum.size(), 10);
            if (_ilkKesim) {
                _basiAyristir();
            } else if (_bolum.size() > 8 * _bolumBoyu) {
                _uzunBolumuSiraylaOku();
            }
            return;
        }
    }

    // Before the first cut the document's start is parsed as it comes, however long before its
    // first programme; only its last bytes are kept, for the check at the cut.
    void _basiAyristir() {
        const std::string_view verilen = std::string_view(_bolum).substr(0, _aramaBasi);
        _ana->yaz(verilen);
        _ana->ayristir();
        if (verilen.size() >= kuyrukBoyu) {
            _kuyruk.assign(verilen.substr(verilen.size() - kuyrukBoyu));
        } else {
            _kuyruk.append(verilen);
            _kuyruk.erase(0, _kuyruk.size() - std::min(_kuyruk.size(), kuyrukBoyu));
        }
        _bolumKonumu += qint64(_aramaBasi);
        _bolum.erase(0, _aramaBasi);
        _aramaBasi = 0;
    }

    // A chunk that finds no end is read in one pass.
    void _uzunBolumuSiraylaOku() {
        if (!_havuz.bosMu()) {
            throw SiraylaOkunmali{};
        }
        _bolunuyor = false;
        _ana->yaz(std::exchange(_bolum, {}));
    }

    // Cuts `_bolum` at `kesim`: the first cut ends the document's start, each later one a chunk.
    void _kes(std::size_t kesim) {
        // Room for a chunk and the piece that ends it, so that it is not moved as it grows.
        std::string kalan;
        kalan.reserve(_bolumBoyu + 128 * 1024);
        kalan.assign(_bolum, kesim);
        _bolum.resize(kesim);
        if (_ilkKesim) {
            _ilkKesim = false;
            if (!_basiBitir(kesim)) {
                _bolunuyor = false;
                _ana->yaz(kalan);
                _bolum.clear();
                return;
            }
        } else {
            _havuz.ekle(std::move(_bolum));
        }
        _bolum = std::move(kalan);
        _aramaBasi = _bolumBoyu;
    }

    // Parses the start up to the first cut; whether the cut lies in the root element's content,
    // so that the chunks after it can stand on their own.
    bool _basiBitir(std::size_t kesim) {
        _ana->yaz(_bolum);
        _ana->ayristir();
        _ana->sinirIzlemeyiBirak();
        const bool kokte = _ana->kokIcinde(_bolumKonumu + qint64(kesim), _kuyruk, _bolum);
        _kuyruk = std::string();
        _anaOnce = _ana->programlar.size();
        return kokte;
    }

    // The main parser's programmes before the chunks, the chunks' in order, then the main
    // parser's after them.
    std::vector<Program> _birlestir() {
        std::vector<Program> programlar;
        std::vector<std::size_t> bitissizler;
        const auto tasi = [&](std::vector<Program>& kaynakProgramlar,
                              const std::vector<std::size_t>& kaynakBitissizler, std::size_t bas,
                              std::size_t son) {
            const std::size_t kayma = programlar.size() - bas;
            for (const std::size_t i : kaynakBitissizler) {
                if (i >= bas && i < son) {
                    bitissizler.push_back(i + kayma);
                }
            }
            std::move(kaynakProgramlar.begin() + qsizetype(bas), kaynakProgramlar.begin() + qsizetype(son),
                      std::back_inserter(programlar));
        };
        std::size_t toplam = _ana->programlar.size();
        for (const auto& b : _havuz.bolumler()) {
            toplam += b.programlar.size();
        }
        programlar.reserve(toplam);
        tasi(_ana->programlar, _ana->bitissizler, 0, _anaOnce);
        for (auto& b : _havuz.bolumler()) {
            tasi(b.programlar, b.bitissizler, 0, b.programlar.size());
            std::vector<Program>().swap(b.programlar);
        }
        tasi(_ana->programlar, _ana->bitissizler, _anaOnce, _ana->programlar.size());
        bitissizleriBitir(programlar, bitissizler);
        return programlar;
    }

    OkumaOnbellegi _onbellek;
    BaytHazirlayici _hazirlayici;
    std::optional<ProgramOkuyucu> _ana;
    BolumHavuzu _havuz;
    const std::size_t _bolumBoyu;
    bool _bolunuyor = false;
    bool _ilkKesim = true;
    std::size_t _anaOnce = 0;   // the main parser's programmes before the chunks
    std::string _bolum;         // the bytes not yet parsed or handed on
    std::size_t _aramaBasi = 0; // where in `_bolum` to look for the next cut
    // Until the first cut: where `_bolum` begins in the document, and the last bytes before it.
    qint64 _bolumKonumu = 0;
    std::string _kuyruk;
};

} // namespace

struct XmltvAyristirici::Ic {
    explicit Ic(QSet<QString> k) : kimlikler(std::move(k)), onbellek(kimlikler) {}

    QSet<QString> kimlikler;
    OkumaOnbellegi onbellek;
    BaytHazirlayici hazirlayici;
    std::optional<ProgramOkuyucu> okuyucu;

    void kur(bool utf8) { okuyucu.emplace(onbellek, utf8); }
    void yaz(std::string_view p) { okuyucu->yaz(p); }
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
    std::size_t basRakam = 0; // digits at the start, up to 14
    while (basRakam < t.size() && basRakam < 14 && rakamMi(t[basRakam])) {
        ++basRakam;
    }
    // Twelve digits and no thirteenth: a time without seconds.
    const bool dakikali = basRakam == 12;
    const std::size_t rakam = dakikali ? 12 : 14;
    // Year, month and day must be digits; hours, minutes and seconds that are not count as 0.
    if (t.size() < rakam || basRakam < 8) {
        return std::nullopt;
    }
    const int yil = ikiRakam(t, 0) * 100 + ikiRakam(t, 2);
    const int ay = ikiRakam(t, 4);
    const int gun = ikiRakam(t, 6);
    const int saat = ikiRakam(t, 8, 0);
    const int dakika = ikiRakam(t, 10, 0);
    const int saniye = dakikali ? 0 : ikiRakam(t, 12, 0);
    if (yil == 0) {
        return std::nullopt; // the calendar has no year 0
    }
    // The fields as if they were UTC; out-of-range fields roll over into the next unit, as a
    // calendar does.
    const qint64 alanlar = (ayBasindanGun(yil, ay) + gun - 1) * 86'400'000 +
                           (qint64(saat) * 3600 + qint64(dakika) * 60 + saniye) * 1000;
    // The zone follows the digits after one separator.
    if (t.size() >= rakam + 6) {
        const std::string_view bolge = kirp(t.substr(rakam + 1));
        if (bolge.size() >= 5 && (bolge[0] == '+' || bolge[0] == '-')) {
            const qint64 fark = (qint64(ikiRakam(bolge, 1, 0)) * 3600 + ikiRakam(bolge, 3, 0) * 60) * 1000;
            return yerelZaman(bolge[0] == '+' ? alanlar - fark : alanlar + fark);
        }
    }
    // Local fields: the offset at the guessed moment, checked once more at the moment it gives.
    const qint64 tahmin = alanlar - qint64(yerelFark(alanlar)) * 1000;
    return yerelZaman(alanlar - qint64(yerelFark(tahmin)) * 1000);
}

// Each piece is parsed as it comes, so that a malformed document fails at the piece that shows it.
void XmltvAyristirici::ekle(QByteArrayView parca) {
    Ic& ic = *_ic;
    ic.hazirlayici.ekle(
        std::string_view(parca.data(), std::size_t(parca.size())), [&ic](bool utf8) { ic.kur(utf8); },
        [&ic](std::string_view p) { ic.yaz(p); });
    if (ic.okuyucu) {
        ic.okuyucu->ayristir();
    }
}

std::vector<Program> XmltvAyristirici::bitir() {
    Ic& ic = *_ic;
    ic.hazirlayici.bitir([&ic](bool utf8) { ic.kur(utf8); }, [&ic](std::string_view p) { ic.yaz(p); });
    ic.okuyucu->bitir();
    std::vector<Program> programlar = std::move(ic.okuyucu->programlar);
    bitissizleriBitir(programlar, ic.okuyucu->bitissizler);
    return programlar;
}

std::vector<Program> XmltvAyristirici::coz(const QString& metin, const QSet<QString>& kimlikler) {
    XmltvAyristirici a(kimlikler);
    a._ic->hazirlayici.utf8Say([&a](bool utf8) { a._ic->kur(utf8); });
    a.ekle(metin.toUtf8());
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

// Qt counts the processors this process may run on (its affinity), not the machine's: the one
// kept back is the user interface's.
XmltvBolme::XmltvBolme() : isciSayisi(std::clamp(QThread::idealThreadCount() - 1, 0, 3)) {}

std::vector<Program> xmltvOku(const XmltvKaynagi& kaynak, const QSet<QString>& kimlikler, qint64 enFazla,
                              const XmltvBolme& bolme) {
    if (bolme.isciSayisi > 0) {
        if (auto programlar = BolerekOkuma(kimlikler, bolme).oku(kaynak, enFazla)) {
            return std::move(*programlar);
        }
    }
    XmltvAyristirici ayristirici(kimlikler);
    GzipAcici acici(enFazla);
    const auto besle = [&](QByteArrayView cikti) {
        ayristirici.ekle(cikti);
    };
    kaynak([&](QByteArrayView parca) { acici.ekle(parca, besle); });
    acici.bitir(besle);
    return ayristirici.bitir();
}

std::vector<Program> xmltvDosyasiniOku(const QString& yol, const QSet<QString>& kimlikler, qint64 enFazla) {
    const auto kaynak = [&yol](const std::function<void(QByteArrayView)>& cikis) {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly)) {
            throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
        }
        QByteArray parca(256 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 okunan = dosya.read(parca.data(), parca.size());
            if (okunan < 0) {
                throw XmltvHatasi(QStringLiteral("guide file cannot be read"));
            }
            if (okunan == 0) {
                break;
            }
            cikis(QByteArrayView(parca.constData(), okunan));
        }
    };
    return xmltvOku(kaynak, kimlikler, enFazla);
}

} // namespace zarvo
