#pragma once

#include "app/ekran/indirme_dugmesi.h"
#include "app/icerik/dizi.h"
#include "app/icerik/icerik_bilgisi.h"
#include "app/icerik/izleme.h"
#include "app/icerik/kanal.h"
#include "app/icerik/qovi_istemcisi.h"
#include "app/veri/kayitlar.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace zarvo {

class AgIstemcisi;
class GorselYukleyici;
class SistemArayuzu;
class YerelKatalog;

// Starts playback of an entry: from the start or where it was left, with the queue that follows.
using IcerikOynatma = std::function<void(const Kanal& kanal, bool bastan, std::optional<QList<Kanal>> sira)>;

struct IcerikPaneliGirdileri {
    CalmaListesi liste{};
    YerelKatalog* katalog = nullptr;
    IcerikOynatma oynat{};
    IndirmeOrtami indirme{};
    SistemArayuzu* sistem = nullptr; // opens the details page; none: the link does nothing
    // The HTTP client of the provider and details reads: the root's, closed at the end of the run.
    std::shared_ptr<AgIstemcisi> ag{};
    QString kunyeTabani = QoviIstemcisi::varsayilanTaban();
    // The adult filter of a series' episodes; none: the catalog's own.
    std::optional<YetiskinKipi> yetiskinKipi{};
};

// The details page address when it may open in the browser: http or https on the
// content-details service's web domain `alan` ("host" or "host:port") or a subdomain of it.
std::optional<QUrl> kunyeSayfasi(const QString& sayfa, const QString& alan);

// The details pane of the poster sections: the selected film's details or the selected series'
// seasons and episodes, with play, resume, from-the-start, download and the details page link.
// It reads the provider's details (Xtream) or the catalog's episodes (M3U) and enriches them with
// the content-details service; it plays nothing itself but hands every play to `oynat`.
class IcerikPaneli : public QWidget {
    Q_OBJECT
public:
    IcerikPaneli(IcerikPaneliGirdileri girdiler, QWidget* ust = nullptr,
                 GorselYukleyici* yukleyici = nullptr);
    ~IcerikPaneli() override;

    // The selected entry, given on every rebuild of the section screen: a new address reads the
    // entry, the same one only re-reads the resume marks.
    void kanalAta(std::optional<Kanal> kanal);

    // The inputs; a change takes effect with the next read.
    IcerikPaneliGirdileri& girdiler() { return _g; }
    const std::optional<Kanal>& kanal() const { return _kanal; }
    const std::optional<IcerikBilgisi>& bilgi() const { return _bilgi; }
    const QList<DiziSezonu>& sezonlar() const { return _sezonlar; }
    const QHash<QString, QoviBolum>& bolumBilgileri() const { return _bolumBilgileri; }
    int seciliSezon() const { return _seciliSezon; }
    bool yukleniyor() const { return _yukleniyor; }
    const std::optional<QString>& hata() const { return _hata; }
    const QHash<QString, Izleme>& izlemeler() const { return _izlemeler; }
    bool dizi() const;

    // The shown views, none while not shown.
    QAbstractButton* oynatDugmesi() const { return _oynatDugmesi; }
    QAbstractButton* bastanDugmesi() const { return _bastanDugmesi; }
    QAbstractButton* baglantiDugmesi() const { return _baglantiDugmesi; }
    QAbstractButton* sezonSecici() const { return _sezonSecici; }
    // Where the focus enters the panel: the play button of a film, the first episode of a series;
    // none while there is neither.
    QWidget* ilkOdak() const;
    // The episode rows built so far: a batch at first, more as the list is scrolled or walked.
    const QList<QAbstractButton*>& bolumSatirlari() const { return _bolumSatirlari; }
    static constexpr int bolumPartisi = 24;
    // The texts shown under the header and in the body, for what the panel says.
    QStringList gorunenYazilar() const;

    void _sezonSec(int sira);
    void _baglantiyiAc();
    // The playable entry of episode `e` of season `s` of the shown series.
    Kanal _bolumKanali(const DiziSezonu& s, const DiziBolumu& e) const;
    // Every episode of every season, season by season: the queue of an episode's play.
    QList<Kanal> _tumBolumler() const;
    static QString _bolumAdi(const DiziBolumu& e, const QString& seriAdi);
    // Catalog rows of one series as seasons: a season below 1 counts as 1; row order is kept.
    static QList<DiziSezonu> _sezonlaraBol(const QList<Kanal>& satirlar);

signals:
    // After every rebuild.
    void yenilendi();

private:
    static QCoro::Task<> _izlemeleriOku(QPointer<IcerikPaneli> self);
    static QCoro::Task<> _oku(QPointer<IcerikPaneli> self, Kanal k, quint64 nesil);
    static QCoro::Task<> _qoviIleZenginlestir(QPointer<IcerikPaneli> self, Kanal k, IcerikBilgisi taban,
                                              quint64 nesil);
    bool _guncel(quint64 nesil) const { return nesil == _nesil; }
    void _yenile();
    QWidget* _baslik(QWidget* ust);
    QWidget* _kunye(QWidget* ust);
    QWidget* _bolumler(QWidget* ust);
    // The next rows of the shown season, up to `adet` more.
    void _bolumSatirlariEkle(int adet);
    // More rows when the list is scrolled near its end or does not fill its pane.
    void _bolumListesiKaydirildi();
    void _sezonMenusu();

    IcerikPaneliGirdileri _g;
    GorselYukleyici* _yukleyici;
    std::optional<Kanal> _kanal;
    std::optional<IcerikBilgisi> _bilgi;
    QList<DiziSezonu> _sezonlar;
    QHash<QString, QoviBolum> _bolumBilgileri;
    int _seciliSezon = 0;
    bool _yukleniyor = false;
    std::optional<QString> _hata;
    QHash<QString, Izleme> _izlemeler;
    quint64 _nesil = 0;       // one per entry read
    quint64 _izlemeNesli = 0; // one per resume-mark read

    QVBoxLayout* _yerlesim = nullptr;
    QWidget* _icerik = nullptr;
    QAbstractButton* _oynatDugmesi = nullptr;
    QAbstractButton* _bastanDugmesi = nullptr;
    QAbstractButton* _baglantiDugmesi = nullptr;
    QAbstractButton* _sezonSecici = nullptr;
    QList<QAbstractButton*> _bolumSatirlari;
    // The episode list of the shown season; its rows are built as they come into reach.
    QScrollArea* _bolumListesi = nullptr;
    QVBoxLayout* _bolumYerlesimi = nullptr;
};

} // namespace zarvo
