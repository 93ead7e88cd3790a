#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/ekran/ana_ekran_duzeni.h"
#include "app/ekran/liste_sayfasi.h"
#include "app/oynatici/oynatici_ortami.h"
#include "app/veri/kayitlar.h"

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zarvo {

class AgIstemcisi;
class AkisYerlesimi;
class BolumKarti;
class KoseDugmesi;
class OdakKaplamasi;
class BosDurumGorunumu;
class DurumServisi;
class GuncellemeServisi;
class KatalogServisi;
class KimlikKarti;
class SimgeGorunumu;
class SistemArayuzu;
class Tercihler;
class ZarvoLogosu;

// The home screen: the bottom page of the stack for the whole run. It shows what the device can
// do now (a spinner while its access is unknown, the playlist's sections once it has playlists,
// the empty state without any, a message when the backend refuses it or cannot be reached), reads
// the selected playlist's summaries, starts the start-up refresh once and offers a refresh of
// everything. Every notification of the status, catalog or update service rebuilds it in place.
class AnaEkran : public Sayfa {
    Q_OBJECT
public:
    enum class Govde { bekleniyor, icerik, bosDurum, mesaj };

    // `icerikIstemcisi`: the HTTP client of the details reads of the sections it opens.
    AnaEkran(DurumServisi& durum, KatalogServisi& katalog, Tercihler& tercihler,
             GuncellemeServisi& guncelleme, SistemArayuzu& sistem,
             std::shared_ptr<AgIstemcisi> icerikIstemcisi, ListeSayfasi sayfa, QWidget* ust = nullptr);
    ~AnaEkran() override;

    Govde govde() const { return _govde; }
    const BolumOzetleri& ozetler() const { return _ozetler; }
    const std::optional<QDateTime>& saglayiciBitis() const { return _saglayiciBitis; }
    const std::optional<QString>& yerelHata() const { return _yerelHata; }
    int favoriAdedi() const { return _favoriAdedi; }
    QPushButton* yenileDugmesi() const { return _yenileDugmesi; }
    QPushButton* listeDugmesi() const { return _listeDugmesi; }
    bool icerikEskimis() const;
    // The sections whose cards the content body shows, in order.
    const std::vector<Bolum>& kartlar() const { return _kartBolumleri; }

    // The refresh action: one status poll, the selected playlist synchronised again, its
    // summaries read again. Every failure ends in `yerelHata`.
    QCoro::Task<> herSeyiYenile();

    // The home screen's screens, pushed on its page stack; each completes when the page is gone.
    QCoro::Task<> bolumuAc(Bolum bolum, QString baslik, CalmaListesi liste);
    QCoro::Task<> listeSec();
    QCoro::Task<> favorileriAc(CalmaListesi liste);
    QCoro::Task<> ayarlariAc();
    QCoro::Task<> bilgiyiAc();

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void changeEvent(QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _degisti();
    void _insaEt();
    void _govdeyiSec();
    void _odagiKoru(bool govdeDegisti);
    void _icerik();
    void _mesaj(const QString& aciklama, const QString& baslik, const QString& simge);
    QWidget* _koseDugmeleri();
    void _koseEtiketleri();
    QCoro::Task<> _ozetleriOku(CalmaListesi liste);
    QCoro::Task<> _ozetleriOkuIsi(CalmaListesi liste, quint64 nesil);
    QCoro::Task<> _saglayiciBitisiniOku(CalmaListesi liste);
    void _acilistaTazele(const CalmaListesi& liste);
    bool _tazelemeBasarisiz(const std::optional<QString>& hata);
    QCoro::Task<> _acilistaTazeleIsi(CalmaListesi liste);
    // After a page that may have changed the counts: read the summaries of `liste` again.
    void _yenidenOku(const CalmaListesi& liste);
    SayfaYigini* _yigin() const;
    // What the section and my-list screens opened for `liste` hand to their players.
    OynaticiOrtami _oynaticiOrtami(CalmaListesi liste) const;

    void _icerikGovdesiniKur();
    void _ustCubuguKur();
    void _listeSeridi(const CalmaListesi* liste);
    void _guncellemeSeridi();
    void _esitlemeSeridi();
    void _kartlariKur(const CalmaListesi* liste);
    void _islemSirasi(const CalmaListesi* liste);
    void _olculeriUygula();
    // The section cards' size, from the body's size and the row they lie in.
    void _kartOlculeriniUygula();

    DurumServisi& _durum;
    KatalogServisi& _katalog;
    Tercihler& _tercihler;
    GuncellemeServisi& _guncelleme;
    SistemArayuzu& _sistem;
    std::shared_ptr<AgIstemcisi> _icerikIstemcisi;
    ListeSayfasi _sayfa;

    BolumOzetleri _ozetler;
    std::optional<QString> _okunanListe;
    YetiskinKipi _okunanKip = YetiskinKipi::gizle; // the catalog's adult mode at that read
    std::optional<QDateTime> _saglayiciBitis;
    std::optional<QString> _yerelHata;
    bool _acilisTazelendi = false;
    int _favoriAdedi = 0;
    // Numbers the summary reads: one started before the read whose result is shown shows nothing.
    quint64 _ozetNesli = 0;
    quint64 _gosterilenNesil = 0;
    std::optional<quint64> _surenOkuma; // the generation of the read under way
    bool _insaBekliyor = false;
    Govde _govde = Govde::bekleniyor;
    std::vector<Bolum> _kartBolumleri;

    // App bar.
    QWidget* _ustCubuk;
    ZarvoLogosu* _ustLogo;
    QWidget* _ustKimlik;
    QLabel* _ustKimlikMetni;
    // Bodies.
    QStackedWidget* _govdeler;
    QWidget* _bekleyen;
    QWidget* _icerikGovdesi;
    BosDurumGorunumu* _bosDurum = nullptr;
    QWidget* _mesajGovdesi;
    SimgeGorunumu* _mesajSimgesi;
    QLabel* _mesajBasligi;
    QLabel* _mesajAciklamasi;
    KimlikKarti* _mesajKimligi;
    // Content body.
    QVBoxLayout* _icerikSutunu;
    ZarvoLogosu* _icerikLogosu = nullptr;
    QWidget* _logoBoslugu;
    QWidget* _listeSeridiAlani;
    SimgeGorunumu* _listeSimgesi;
    QLabel* _listeEtiketi;
    QLabel* _listeAdi;
    QLabel* _rozet;
    QWidget* _mesgulIsareti;
    QLabel* _mesgulMetni;
    OdakKaplamasi* _guncellemeSeridiAlani;
    QLabel* _guncellemeMetni;
    QWidget* _guncellemeDonen;
    QLabel* _guncelleEtiketi;
    QWidget* _guncelleHapi;
    QWidget* _esitlemeSeridiAlani;
    QWidget* _esitlemeDonen;
    SimgeGorunumu* _esitlemeSimgesi;
    QLabel* _esitlemeMetni;
    QScrollArea* _kartAlani;
    // What the card area shows, the width of the cards' row.
    QWidget* _kartSirasi = nullptr;
    AkisYerlesimi* _kartAkisi;
    std::vector<BolumKarti*> _kartGorunumleri;
    QString _kartAnahtari; // what the shown cards were built for
    QWidget* _islemAlani;
    QPushButton* _yenileDugmesi;
    QPushButton* _listeDugmesi;
    QPushButton* _favoriDugmesi;
    QPushButton* _ayarlarDugmesi;
    QPushButton* _bilgiDugmesi;
    std::vector<KoseDugmesi*> _koseDugmesiListesi;
};

} // namespace zarvo
