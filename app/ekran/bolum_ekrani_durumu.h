#pragma once

#include "app/ekran/kanal_modeli.h"
#include "app/icerik/bellek_bolumu.h"
#include "app/icerik/kanal.h"
#include "app/oynatici/oynatici_ortami.h"
#include "app/veri/kayitlar.h"
#include "app/veri/numaralamalar.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

class AgIstemcisi;
class DurumServisi;
class KatalogServisi;
class Tercihler;

// The inputs of the section screen, fixed for its life.
struct BolumEkraniGirdileri {
    Bolum bolum = Bolum::canli;
    QString baslik{};
    OynaticiOrtami ortam{};
    bool favoriler = false; // the favourites view of the my-list screen
    bool yetiskin = false;  // the adult-only view of the adult area
    // The HTTP client of the poster sections' details reads.
    std::shared_ptr<AgIstemcisi> icerikIstemcisi{};
};

// What the section screen shows of its section: the entries read page by page, the categories,
// the search, the favourite marks, and the re-reads on changes. Re-reads carry a generation
// number; a page or category read of an older generation is dropped. Every step after an
// awaited read checks that the state still exists.
class BolumEkraniDurumu : public QObject {
    Q_OBJECT
public:
    static constexpr int sayfaBoyu = 100;
    // Paging starts this many logical pixels before the end of the scroll range.
    static constexpr int sayfaPayi = 400;

    explicit BolumEkraniDurumu(BolumEkraniGirdileri girdiler, QObject* ust = nullptr);
    ~BolumEkraniDurumu() override;

    const BolumEkraniGirdileri& girdiler() const { return _g; }
    KanalModeli& model() { return _model; }
    const QList<Kanal>& kanallar() const { return _model.kanallar(); }
    const QList<KategoriSayisi>& kategoriler() const { return _kategoriler; }
    const std::optional<QString>& kategori() const { return _kategori; }
    const QString& arama() const { return _arama; }
    bool yukleniyor() const { return _yukleniyor; }
    bool bitti() const { return _model.bitti(); }
    int nesil() const { return _nesil; }
    bool aramaAcik() const { return _aramaAcik; }
    const QSet<QString>& favoriAdresleri() const { return _favoriAdresleri; }
    const QSet<QString>& kayipAdresler() const { return _kayipAdresler; }
    const std::optional<Kanal>& secili() const { return _secili; }
    void seciliAta(std::optional<Kanal> kanal);

    std::optional<YetiskinKipi> _kip() const;
    bool _m3uDizisi() const;
    bool _afisliBolum() const;

    // Starts the first load; the screen calls it once it is set up.
    void baslat();
    QCoro::Task<> _ilkYukleme();
    QCoro::Task<> _yenidenOku();
    QCoro::Task<> _dahaOku(std::optional<int> nesil = std::nullopt);
    QCoro::Task<> _favorileriOku();
    QCoro::Task<> _sonKanaliAc();
    // A change of the scroll position: near the end of the range, the next page.
    void _kaydirildi(int konum, int enFazla);
    // End: every page up to the last is read, then `sonaVarildi`. `sonaGitmeyiBirak` stops asking
    // for more (the user went elsewhere); a re-read also stops it.
    void sonaGit();
    void sonaGitmeyiBirak() { _sonaGidiliyor = false; }
    void _servisDegisti();
    void _aramayiDegistir();
    // Every change of the search field's text.
    void aramaMetniDegisti(const QString& metin);
    // None selects all.
    void _kategoriSec(std::optional<QString> ad);
    QCoro::Task<> _favoriDegistir(Kanal kanal);
    // The refresh button.
    QCoro::Task<> yenile();

    // Plays an entry; set by the screen (layout and player), used by the last-channel start.
    std::function<void(const Kanal&)> _oynat;

signals:
    // Anything shown changed; the screen updates its views.
    void degisti();
    // The search field opened or closed.
    void aramaAcikDegisti(bool acik);
    // The last page asked for by `sonaGit` is in.
    void sonaVarildi();

private:
    void _arkada(QCoro::Task<> gorev);

    BolumEkraniGirdileri _g;
    KanalModeli _model;
    QList<KategoriSayisi> _kategoriler;
    std::optional<QString> _kategori;
    QString _arama;
    bool _yukleniyor = false;
    bool _sonaGidiliyor = false;
    qint64 _bolumAdedi = 0;         // the section's entries, hidden ones included, as read at the start
    std::optional<qint64> _sonSira; // where the next page starts (`KanalSayfasi::sonSira`)
    int _nesil = 0;
    QTimer _aramaZamanlayici;
    bool _aramaAcik = false;
    QSet<QString> _favoriAdresleri;
    QSet<QString> _kayipAdresler;
    std::optional<Kanal> _secili;
};

} // namespace zarvo
