#pragma once

#include "app/icerik/program.h"
#include "platform/gzip_cozucu.h"
#include "platform/hata.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zarvo {

// An XMLTV document that could not be read (bad XML, bad gzip data, or a size past the bound).
class XmltvHatasi : public MetinliHata {
public:
    explicit XmltvHatasi(QString metin) : _metin(std::move(metin)) {}
    QString metin() const override { return _metin; }

private:
    QString _metin;
};

// Reads the programmes of an XMLTV guide as a stream of XML events, keeping only the open
// programme's values, so guides of any size pass through in one pass. Bytes go to the XML
// parser as they are, in the encoding the document declares (UTF-8 when it declares none, with
// malformed bytes replaced). A programme without a stop ends where the next programme of its
// channel starts; the last one of a channel without a stop is dropped.
class XmltvAyristirici {
public:
    // Titles are cut to this many bytes of UTF-8: internal entities can make a small guide
    // expand to a title of many megabytes.
    static constexpr qsizetype enUzunBaslik = 1024;

    // An empty id set keeps every channel.
    explicit XmltvAyristirici(QSet<QString> kimlikler);
    ~XmltvAyristirici();
    XmltvAyristirici(const XmltvAyristirici&) = delete;
    XmltvAyristirici& operator=(const XmltvAyristirici&) = delete;

    // Feeds the next piece of the document's bytes.
    void ekle(QByteArrayView parca);
    // Ends the document; throws XmltvHatasi when it was not well-formed.
    std::vector<Program> bitir();

    // A document already decoded to text: its encoding declaration is not followed.
    static std::vector<Program> coz(const QString& metin, const QSet<QString>& kimlikler);
    static std::optional<QDateTime> zamanCoz(QStringView metin);
    static std::optional<QDateTime> zamanCoz(std::string_view metin);

private:
    struct Ic;
    std::unique_ptr<Ic> _ic;
};

// Gzip data (more than 5 bytes beginning with 1F 8B) is inflated chunk by chunk; anything else
// passes as it is. At most `enFazla` bytes may come out.
class GzipAcici {
public:
    explicit GzipAcici(qint64 enFazla);

    using Cikis = GzipCozucu::Cikis;
    // Hands every decoded piece to `cikis`; throws XmltvHatasi on bad data or past the bound.
    void ekle(QByteArrayView parca, const Cikis& cikis);
    void bitir(const Cikis& cikis);

private:
    void _gec(QByteArrayView parca, const Cikis& cikis);
    [[noreturn]] void _gzipHatasi(const GzipHatasi& hata) const;

    GzipCozucu _cozucu;
    QByteArray _bas; // held until it is known whether the data is gzip
    enum class Kip { belirsiz, duz, gzip } _kip = Kip::belirsiz;
    qint64 _enFazla;
    qint64 _cikan = 0;
};

// Where a guide's bytes come from: each call hands all of them, from the start, to `cikis` in
// pieces. It may be called a second time.
using XmltvKaynagi = std::function<void(const std::function<void(QByteArrayView)>& cikis)>;

// How a UTF-8 guide is cut into chunks that worker threads parse side by side.
struct XmltvBolme {
    XmltvBolme();                  // one worker per usable processor but one, at most three
    qsizetype bolumBoyu = 1 << 20; // bytes of a chunk, about
    int isciSayisi;                // none: one pass on the calling thread
};

// Reads a guide (plain or gzip) into programmes of the given channels, as `XmltvAyristirici` fed
// the same bytes would, errors included. The root element's content is cut before programme tags
// and the chunks parsed on worker threads; a guide whose chunks do not each read as well-formed
// content on their own (declarations of its own, markup across a cut, an error) is read again in
// one pass, so its result or error is that of the one pass.
std::vector<Program> xmltvOku(const XmltvKaynagi& kaynak, const QSet<QString>& kimlikler, qint64 enFazla,
                              const XmltvBolme& bolme = {});

// Reads a guide file (plain or gzip) with `xmltvOku`.
std::vector<Program> xmltvDosyasiniOku(const QString& yol, const QSet<QString>& kimlikler, qint64 enFazla);

} // namespace zarvo
