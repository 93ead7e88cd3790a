#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <coroutine>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zarvo {

// What the player library told about the file it plays.
enum class OynaticiOlayTuru {
    dosyaBasladi,   // a file starts loading
    dosyaYuklendi,  // the stream is open and its tracks are known
    dosyaBitti,     // the file was left: its end, a stop, a replacement or an error
    videoAyarlandi, // the picture's size or format is (re)set
    bosta,          // nothing plays any more
    gunluk,         // one line of the library's log
};

// Why a file was left.
enum class BitisNedeni { son, durduruldu, hata, diger };

struct OynaticiOlayi {
    OynaticiOlayTuru tur = OynaticiOlayTuru::gunluk;
    BitisNedeni neden = BitisNedeni::diger; // dosyaBitti
    qint64 giris = 0;                       // dosyaBasladi, dosyaBitti: the playlist entry's id
    QString metin{};                        // gunluk: the line; dosyaBitti with hata: the error text
};

// The one face of the media player the app sees: commands, property reads and writes that
// answer asynchronously, the properties it follows and the events of the file it plays. All of
// it lives on the user-interface thread. Subclasses bind it to the player library (or to a
// script of events in tests) through the few primitives below; the rules of the app live here,
// once:
// - only network stream addresses and local files the download service vouches for are opened;
// - position, duration, picture size and the end of a file are passed on only once the file of
//   the latest open has loaded, so late events of a replaced file never reach the new entry;
// - when a file loads, the per-file values are cleared and read again, so a value that merely
//   repeats the previous file's is not lost to the library's coalescing.
class Oynatici : public QObject {
    Q_OBJECT

public:
    ~Oynatici() override;

    // Schemes of the network streams the player opens.
    static bool agAdresiMi(const QString& adres);
    // Local files the player may open (the download service's own files); unset, none.
    void yerelDosyaOnayiAta(std::function<bool(const QString& yol)> onay) { _yerelOnay = std::move(onay); }
    // Whether `ac` would open `adres`. It opens exactly the trimmed text it checked; of a udp,
    // rtp or srt address only a few socket options of its query are kept.
    bool acilabilirMi(const QString& adres) const;

    // Opens an address or a local file and starts playing it, at `baslangicSn` seconds when
    // given. False when the library refused it; an address that may not be opened is refused
    // here and reported through `hataIletisi`, like a stream that failed.
    QCoro::Task<bool> ac(QString adres, std::optional<double> baslangicSn = std::nullopt);
    // Stops playback and forgets the file (the player lets go of it).
    QCoro::Task<bool> durdur();
    QCoro::Task<bool> duraklat(bool evet);
    QCoro::Task<bool> duraklatmayiDegistir();
    QCoro::Task<bool> git(double saniye);
    QCoro::Task<bool> sesDuzeyiAta(int duzey);
    // Track ids as the library gives them, or "auto" and "no".
    QCoro::Task<bool> sesIziSec(QString kimlik);
    QCoro::Task<bool> altyaziIziSec(QString kimlik);
    // A property by name, as text; none when the library has no value or refused.
    QCoro::Task<std::optional<QString>> oku(QString ad);
    QCoro::Task<std::optional<double>> sayiOku(QString ad);
    QCoro::Task<bool> yaz(QString ad, QString deger);
    // The same for the names of mpv_adlari.h: a call site then holds no temporary text inside
    // its co_await (g++ 12 destroys such temporaries twice).
    QCoro::Task<std::optional<QString>> oku(const char* ad) { return oku(QString::fromLatin1(ad)); }
    QCoro::Task<std::optional<double>> sayiOku(const char* ad) { return sayiOku(QString::fromLatin1(ad)); }
    QCoro::Task<bool> yaz(const char* ad, const char* deger) {
        return yaz(QString::fromLatin1(ad), QString::fromLatin1(deger));
    }

    // The view that shows the picture, created once, as a child of `ebeveyn`; it must be
    // destroyed before the player.
    virtual QWidget* goruntuOlustur(QWidget* ebeveyn) = 0;

    // What the player last said (per file values only for the file of the latest open).
    bool oynuyor() const { return !_duraklatildi; }
    bool tamponda() const {
        return _onbellekIcinDurdu || (_cekirdekBosta && !_duraklatildi && yeniDosyada());
    }
    bool yeniDosyada() const { return _istenenGiris != 0 && _yuklenenGiris == _istenenGiris; }
    std::optional<double> konum() const { return yeniDosyada() ? _konum : std::nullopt; }
    std::optional<double> sure() const { return yeniDosyada() ? _sure : std::nullopt; }
    std::optional<int> videoGenisligi() const { return yeniDosyada() ? _genislik : std::nullopt; }
    std::optional<int> videoYuksekligi() const { return yeniDosyada() ? _yukseklik : std::nullopt; }
    // Whether the loaded file has a picture; none until known.
    std::optional<bool> videoVar() const { return yeniDosyada() ? _videoVar : std::nullopt; }
    const QVariant& izListesi() const { return _izler; }
    // The tracks that play: the library's own pick while the choice is "auto".
    const QString& sesIzi() const { return _sesIzi; }
    const QString& altyaziIzi() const { return _altyaziIzi; }
    // What the user chose for the address that plays: "auto" until a track is chosen.
    const QString& sesSecimi() const { return _sesSecimi; }
    const QString& altyaziSecimi() const { return _altyaziSecimi; }
    // The volume (0 to 100); none until the player told it.
    std::optional<double> sesDuzeyi() const { return _sesDuzeyi; }

signals:
    void oynamaDegisti(bool oynuyor);
    void tamponDegisti(bool tamponda);
    void konumDegisti(double saniye);
    void sureDegisti(double saniye);
    void videoBoyutuDegisti();
    void videoVarDegisti();
    void dosyaYuklendi();
    // The file of the latest open played to its end.
    void dosyaSonu();
    // Nothing plays any more (end, stop or error).
    void bosta();
    // A line of the library's log of level "error" or worse.
    void gunlukIletisi(const QString& metin);
    // The library's error for the file of the latest open, or a refused address.
    void hataIletisi(const QString& metin);
    void izlerDegisti();
    void sesDuzeyiDegisti();

protected:
    explicit Oynatici(QObject* ebeveyn = nullptr);

    enum class Bicim { bayrak, tamsayi, ondalik, metin, dugum };
    struct Gozlem {
        const char* ad;
        Bicim bicim;
    };
    // The properties a subclass follows for the base, with their formats.
    static const std::vector<Gozlem>& gozlenenler();

    // Primitives: each sends one request; its answer comes back through `_yanitGeldi` with the
    // same id, later, on the user-interface thread. A command is a node map (named arguments).
    virtual void _komutGonder(quint64 kimlik, const QVariantMap& komut) = 0;
    virtual void _okumaGonder(quint64 kimlik, const QString& ad) = 0;
    virtual void _yazmaGonder(quint64 kimlik, const QString& ad, const QString& deger) = 0;

    // `hata` is 0 on success, else the library's (negative) error code; `deger` is a read's text
    // or a command's result (for an open, a map holding "playlist_entry_id").
    void _yanitGeldi(quint64 kimlik, int hata, const QVariant& deger = {});
    void _olayGeldi(const OynaticiOlayi& olay);
    // A followed property changed; an invalid value means it has none now.
    void _ozellikGeldi(const QString& ad, const QVariant& deger);
    // Cancels every wait (`BeklemeIptali`, from the event loop): called when the player goes.
    void _bekleyenleriBirak();

private:
    struct Yanit {
        int hata = 0;
        QVariant deger;
    };
    class YanitBekleyici;

    // What `ac` hands the library: the address as checked, and whether it is a local file.
    struct Acilacak {
        QString adres;
        bool yerel = false;
        QString kap; // of a local file: the demuxer of its container
    };
    std::optional<Acilacak> _acilacak(const QString& adres) const;
    QCoro::Task<Yanit> _istek(std::function<void(quint64)> gonder);
    QCoro::Task<bool> _komut(QVariantMap komut);
    void _dosyaDegerleriniSifirla();
    QCoro::Task<> _dosyaDegerleriniOku();
    QCoro::Task<> _boyutuOku();

    std::function<bool(const QString&)> _yerelOnay;
    quint64 _sonKimlik = 0;
    QHash<quint64, YanitBekleyici*> _bekleyenler;
    // The playlist entries of the latest open (0 while its answer is awaited), of the file that
    // started last and of the file that loaded last; the file of the latest open plays when all
    // three agree.
    quint64 _acmaSirasi = 0;
    qint64 _istenenGiris = 0, _baslayanGiris = 0, _yuklenenGiris = 0;
    quint64 _dosyaNesli = 0; // bumped at every file start
    bool _duraklatildi = false;
    bool _cekirdekBosta = true;
    bool _onbellekIcinDurdu = false;
    std::optional<double> _konum, _sure;
    std::optional<int> _genislik, _yukseklik;
    std::optional<bool> _videoVar;
    QVariant _izler;
    QString _sesIzi, _altyaziIzi;
    QString _sonAdres, _sesSecimi = QStringLiteral("auto"), _altyaziSecimi = QStringLiteral("auto");
    std::optional<double> _sesDuzeyi;
};

} // namespace zarvo
