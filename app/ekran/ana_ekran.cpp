/*
 * Shows the home screen as a stack of bodies (waiting, content, message, and an empty state
 * created when first needed), chosen from the state service's access value. Signals from the
 * state, catalog and update services are merged into one rebuild per event-loop turn. Each rebuild
 * picks the body and refreshes the app bar; for content it also redraws the playlist, update and
 * sync strips, the section cards and the action row. Section counts are read by coroutines on the
 * catalog's worker, and a generation number and the selected playlist decide which finished read
 * may show its counts. Sizes follow the content body's own size through its resize and show
 * events.
 */
#include "app/ekran/ana_ekran.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/bicimler.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/olcu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/arayuz/yuzey.h"
#include "app/dil/sozluk.h"
#include "app/ekran/bos_durum_gorunumu.h"
#include "app/ekran/kart_sayfasi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/ortak/bolum_karti.h"
#include "app/ortak/dil_secimi.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/oynatici/oynatici_hazirligi.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/guncelleme_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace zarvo {

namespace {

// A small turning mark for the strips.
QWidget* donen(int boyut) {
    auto* cubuk = new QProgressBar;
    // A range of 0 to 0 makes the bar an endless busy indicator; no value is ever set.
    cubuk->setRange(0, 0);
    cubuk->setTextVisible(false);
    // Twice the given size wide and 4 px high: donen(24) is 48 by 4.
    cubuk->setFixedSize(boyut * 2, 4);
    return cubuk;
}

// An outlined button of the action row with an icon; `vurgulu` gives it the accent text and a
// 1.4 px accent border.
QPushButton* islemDugmesi(const QString& simgeAdi) {
    auto* d = new QPushButton;
    dugmeTuruVer(d, DugmeTuru::cerceveli);
    // The icon is drawn in the accent colour at 18 by 18, whatever the button's text colour.
    d->setIcon(simge(simgeAdi, QColor::fromRgba(renk::vurgu)));
    d->setIconSize(QSize(18, 18));
    return d;
}

} // namespace

// A framed corner button of the waiting mode (on the surface, a thin outline, the accent icon and
// the muted label): the label beside the icon only from 700 wide. Its focus frame is the focus
// layer's, like the language button's beside it.
class KoseDugmesi : public QWidget {
public:
    KoseDugmesi(const QString& simgeAdi, std::function<QString()> ipucu, QWidget* ust)
        : QWidget(ust), _ipucu(std::move(ipucu)) {
        auto* duzen = new QHBoxLayout(this);
        duzen->setContentsMargins(0, 0, 0, 0);
        // The builder makes the surface and sets _etiket; _metinleriKoy below uses both _hedef and
        // _etiket.
        _hedef = new OdakKaplamasi(
            [this, &simgeAdi](QWidget*) {
                auto* yuzey = new Yuzey(QColor::fromRgba(renk::yuzey), Kenar{1, renk::cizgi}, 8);
                auto* sira = new QHBoxLayout(yuzey);
                sira->setContentsMargins(10, 8, 12, 8);
                sira->setSpacing(6);
                sira->addWidget(new SimgeGorunumu(simgeAdi, 20, QColor::fromRgba(renk::vurgu)));
                _etiket =
                    new TekSatirEtiket({}, pikselYazisi(13, QFont::Medium), QColor::fromRgba(renk::soluk));
                sira->addWidget(_etiket);
                return yuzey;
            },
            8.0, nullptr, this);
        duzen->addWidget(_hedef);
        _metinleriKoy();
    }

    QAbstractButton* hedef() const { return _hedef; }
    void etiketGoster(bool goster) { _etiket->setVisible(goster); }

protected:
    void changeEvent(QEvent* olay) override {
        // _ipucu reads the current catalog, so calling it again after a language change picks up
        // the new words.
        if (olay->type() == QEvent::LanguageChange) {
            _metinleriKoy();
        }
        QWidget::changeEvent(olay);
    }

private:
    void _metinleriKoy() {
        // One text serves as tooltip, accessible name and visible label.
        _hedef->setToolTip(_ipucu());
        _hedef->setAccessibleName(_ipucu());
        _etiket->metinAta(_ipucu());
    }
    std::function<QString()> _ipucu;
    OdakKaplamasi* _hedef = nullptr;
    TekSatirEtiket* _etiket = nullptr;
};

// The services are held by reference, so they must outlive the screen; _sistem and _sayfa are
// handed on to the identity card and the empty state.
AnaEkran::AnaEkran(DurumServisi& durum, KatalogServisi& katalog, Tercihler& tercihler,
                   GuncellemeServisi& guncelleme, SistemArayuzu& sistem,
                   std::shared_ptr<AgIstemcisi> icerikIstemcisi, ListeSayfasi sayfa, QWidget* ust)
    : Sayfa(ust), _durum(durum), _katalog(katalog), _tercihler(tercihler), _guncelleme(guncelleme),
      _sistem(sistem), _icerikIstemcisi(std::move(icerikIstemcisi)), _sayfa(std::move(sayfa)) {
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    _ustCubuguKur();
    sutun->addWidget(_ustCubuk);
    // Bodies are added in a fixed order (waiting, content, message); the empty state joins later,
    // when first needed.
    _govdeler = new QStackedWidget;
    sutun->addWidget(_govdeler, 1);

    _bekleyen = new QWidget;
    auto* bekleyenSutunu = new QVBoxLayout(_bekleyen);
    bekleyenSutunu->addWidget(donen(24), 0, Qt::AlignCenter);
    _govdeler->addWidget(_bekleyen);

    _icerikGovdesiniKur();
    _govdeler->addWidget(_icerikGovdesi);

    _mesajGovdesi = new QWidget;
    auto* mesajKaydirma = kaydirmaAlani();
    auto* mesajAlani = new QWidget;
    auto* mesajSutunu = new QVBoxLayout(mesajAlani);
    mesajSutunu->setSpacing(12);
    mesajSutunu->addStretch(1);
    _mesajSimgesi = new SimgeGorunumu(QStringLiteral("help_outline"), 56, QColor::fromRgba(renk::soluk));
    mesajSutunu->addWidget(_mesajSimgesi, 0, Qt::AlignHCenter);
    // _mesaj replaces the icon, heading and description for each kind of message.
    std::tie(_mesajBasligi, _mesajAciklamasi) = baslikVeAciklamaEkle(mesajSutunu, YaziStili::manset);
    _mesajKimligi = new KimlikKarti({}, _sistem, _sayfa);
    _mesajKimligi->setMaximumWidth(520);
    mesajSutunu->addWidget(_mesajKimligi, 0, Qt::AlignHCenter);
    mesajSutunu->addStretch(1);
    mesajKaydirma->setWidget(mesajAlani);
    (new QVBoxLayout(_mesajGovdesi))->addWidget(mesajKaydirma);
    _mesajGovdesi->layout()->setContentsMargins(0, 0, 0, 0);
    _govdeler->addWidget(_mesajGovdesi);

    // A change in any of the three services schedules one rebuild through _degisti.
    connect(&_durum, &DurumServisi::degisti, this, &AnaEkran::_degisti);
    connect(&_katalog, &KatalogServisi::degisti, this, &AnaEkran::_degisti);
    connect(&_guncelleme, &GuncellemeServisi::degisti, this, &AnaEkran::_degisti);
    // The first build runs only after every body exists and the signals are connected.
    _insaEt();
}

AnaEkran::~AnaEkran() {
    // The services' signals are cut first, while the screen is still whole, so none of them
    // reaches _degisti during teardown.
    disconnect(&_guncelleme, nullptr, this, nullptr);
    disconnect(&_katalog, nullptr, this, nullptr);
    disconnect(&_durum, nullptr, this, nullptr);
}

// Notifications come in bursts; one rebuild from the event loop answers them all.
void AnaEkran::_degisti() {
    // Three signals in one turn set the flag once and lead to a single _insaEt.
    if (_insaBekliyor) {
        return;
    }
    _insaBekliyor = true;
    // The timer is bound to this, so a queued rebuild is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        _insaBekliyor = false;
        _insaEt();
    });
}

void AnaEkran::_insaEt() {
    const bool bekleme = _durum.beklemeKipinde();
    // Waiting mode hides the app bar.
    _ustCubuk->setVisible(!bekleme);
    _ustKimlik->setVisible(!_durum.kimlik().isEmpty());
    _ustKimlik->setToolTip(Sozluk::su()->kimlikIpucu());
    _ustKimlikMetni->setText(_durum.kimlik());
    // Comparing the body before and after _govdeyiSec tells _odagiKoru whether the body changed.
    const Govde onceki = _govde;
    _govdeyiSec();
    _odagiKoru(_govde != onceki);
}

// A remote has no pointer: when the body changes, or while nothing on this screen holds the
// focus, the first control of the body shown (the first section card of the content) takes it.
void AnaEkran::_odagiKoru(bool govdeDegisti) {
    // Nothing happens while the screen is hidden. Otherwise the focus stays where it is unless the
    // body changed, or nothing on this screen holds the focus and no focus request is pending.
    if (!isVisible() ||
        (!govdeDegisti && (isAncestorOf(QApplication::focusWidget()) || odakBekleyenVar(this)))) {
        return;
    }
    // On the content body the first section card comes before the first focusable widget.
    QWidget* ilk = _govde == Govde::icerik && !_kartGorunumleri.empty()
                       ? _kartGorunumleri.front()
                       : ilkOdaklanabilir(_govdeler->currentWidget());
    if (ilk) {
        ilk->setFocus(Qt::OtherFocusReason);
    }
}

void AnaEkran::_govdeyiSec() {
    const auto metin = Sozluk::su();
    switch (_durum.erisim()) {
    case Erisim::yukleniyor:
        _govde = Govde::bekleniyor;
        _govdeler->setCurrentWidget(_bekleyen);
        return;
    case Erisim::acik:
        // Open access with no playlists falls through to the empty state below.
        if (_durum.durum() && !_durum.durum()->listeler.empty()) {
            _govde = Govde::icerik;
            _govdeler->setCurrentWidget(_icerikGovdesi);
            _icerik();
            return;
        }
        {
            // Used when the state carries no empty-screen text of its own.
            BosEkran yedek{metin->listeYokBaslik(), metin->listeYokAciklama(), false, {}};
            const BosEkran icerik =
                _durum.durum() && _durum.durum()->bosEkran ? *_durum.durum()->bosEkran : yedek;
            // The empty state is built once, together with the corner buttons, and after that only
            // updated with new text and the device id.
            if (!_bosDurum) {
                _bosDurum = new BosDurumGorunumu(
                    icerik, _durum.kimlik(), [this] { return _durum.yokla(); }, _koseDugmeleri(), _sistem,
                    _sayfa);
                _govdeler->addWidget(_bosDurum);
            } else {
                _bosDurum->guncelle(icerik, _durum.kimlik());
            }
            _govde = Govde::bosDurum;
            _govdeler->setCurrentWidget(_bosDurum);
        }
        return;
    case Erisim::cihazTaninmadi:
        // _mesaj takes the description first, then the heading, then the icon name.
        _mesaj(metin->cihazTaninmadiAciklama(), metin->cihazTaninmadiBaslik(),
               QStringLiteral("help_outline"));
        return;
    case Erisim::kayitYapilamadi:
        _mesaj(metin->baglantiKurulamadiAciklama(), metin->baglantiKurulamadiBaslik(),
               QStringLiteral("wifi_off"));
        return;
    }
}

void AnaEkran::_mesaj(const QString& aciklama, const QString& baslik, const QString& simgeAdi) {
    _govde = Govde::mesaj;
    _mesajSimgesi->adAta(simgeAdi);
    _mesajBasligi->setText(baslik);
    _mesajAciklamasi->setText(aciklama);
    _mesajKimligi->kimlikAta(_durum.kimlik());
    _govdeler->setCurrentWidget(_mesajGovdesi);
}

void AnaEkran::_icerik() {
    const std::optional<CalmaListesi> liste = _durum.seciliListe();
    if (liste) {
        // Reads are started before anything is drawn; the strips and cards below show the counts
        // already held, and a finished read calls _degisti again.
        arkaPlandaCalistir(_ozetleriOku(*liste));
        _acilistaTazele(*liste);
    }
    // Null when no playlist is selected, which makes each strip and the cards hide or clear
    // themselves.
    const CalmaListesi* secili = liste ? &*liste : nullptr;
    _listeSeridi(secili);
    _guncellemeSeridi();
    _esitlemeSeridi();
    _kartlariKur(secili);
    _islemSirasi(secili);
}

bool AnaEkran::icerikEskimis() const {
    return zarvo::icerikEskimis(_ozetler);
}

// A read of the playlist already under way is not started again: a new one starts for another
// playlist, or when `_okunanListe` was cleared to ask for fresh counts, and overtakes it.
QCoro::Task<> AnaEkran::_ozetleriOku(CalmaListesi liste) {
    // Counts read in another adult mode count what the lists no longer show, or leave out what
    // they show now.
    const YetiskinKipi kip = _katalog.yerelKatalog().kip;
    // A read is skipped only for the same playlist and adult mode while counts are held or a read
    // is under way; a changed mode, or no counts with nothing running, starts a new one.
    if (_okunanListe == liste.kimlik && _okunanKip == kip && (!_ozetler.empty() || _surenOkuma)) {
        co_return;
    }
    _okunanListe = liste.kimlik;
    _okunanKip = kip;
    // The old expiry belongs to the earlier read and is cleared; _saglayiciBitisiniOku sets it
    // again.
    _saglayiciBitis.reset();
    // Each read gets a larger number, which marks it as running and later decides whether its
    // counts may be shown.
    const quint64 nesil = ++_ozetNesli;
    _surenOkuma = nesil;
    QPointer self(this);
    std::exception_ptr hata;
    try {
        co_await _ozetleriOkuIsi(std::move(liste), nesil);
    } catch (...) {
        hata = std::current_exception();
    }
    // Only the read still marked as running clears the mark, so a newer read's mark stays; the
    // self check keeps members untouched after the screen was destroyed.
    if (self && _surenOkuma == nesil) {
        _surenOkuma.reset();
    }
    // Rethrown only after the mark was cleared, so a failed read does not block the next one.
    if (hata) {
        std::rethrow_exception(hata);
    }
}

// Every read of the summaries goes to the catalog's worker at once, in the order they are used,
// so that no later catalog work (the guide's channel list above all, read once its download
// ends) runs between two of them; the worker runs them one after the other.
QCoro::Task<> AnaEkran::_ozetleriOkuIsi(CalmaListesi liste, quint64 nesil) {
    // Started beside the counts; it checks the selection itself before storing its date.
    arkaPlandaCalistir(_saglayiciBitisiniOku(liste));
    QPointer self(this);
    YerelKatalog& katalog = _katalog.yerelKatalog();

    auto akisVar = _katalog.akisVarMi(liste);
    struct BolumOkumasi {
        Bolum bolum;
        QCoro::Task<qint64> adet;
        QCoro::Task<std::optional<QDateTime>> son;
    };
    std::vector<BolumOkumasi> okumalar;
    for (Bolum bolum : tumBolumler) {
        // Series of non-xtream playlists are counted with diziSayisi, every other section with
        // adet.
        auto adet = bolum == Bolum::dizi && liste.tur != ListeTuru::xtream
                        ? katalog.diziSayisi(liste.kimlik)
                        : katalog.adet(liste.kimlik, bolum);
        okumalar.push_back({bolum, std::move(adet), katalog.sonEsitleme(liste.kimlik, bolum)});
    }
    auto favoriOkuma = katalog.favoriSayisi(liste.kimlik);
    // Asked before the summaries and awaited after they were handed on: the summaries do not
    // wait for a turn of this thread in between, which the first frame may hold for long.
    const bool akis = co_await std::move(akisVar);
    if (!self) {
        co_return;
    }
    // When the playlist has a stream source, its sync is started without waiting for it.
    if (akis) {
        arkaPlandaCalistir(_katalog.akisEsitle(liste));
    }
    BolumOzetleri yeni;
    qint64 toplam = 0;
    // Each section's count and last sync are awaited in turn, and after each await the screen must
    // still exist.
    for (BolumOkumasi& okuma : okumalar) {
        const qint64 adet = co_await std::move(okuma.adet);
        if (!self) {
            co_return;
        }
        const std::optional<QDateTime> son = co_await std::move(okuma.son);
        if (!self) {
            co_return;
        }
        yeni[okuma.bolum] = BolumOzeti{adet, son};
        // toplam sums every section's count and is reported to the state service below.
        toplam += adet;
    }
    const qint64 favori = co_await std::move(favoriOkuma);
    // A read of a playlist no longer read or selected shows and reports nothing, nor does one
    // that a later read already overtook. Reads of one playlist end in the order they began (the
    // worker runs their steps in that order), so the counts shown last are the newest.
    if (!self) {
        co_return;
    }
    const std::optional<CalmaListesi> secili = _durum.seciliListe();
    // Read 5 finishing after read 6 was shown has 5 <= 6, so its counts are dropped.
    if (nesil <= _gosterilenNesil || _okunanListe != liste.kimlik || !secili ||
        secili->kimlik != liste.kimlik) {
        co_return;
    }
    _gosterilenNesil = nesil;
    const auto& sonHata = _katalog.sonHata();
    QString hataMetni;
    // Error text order: the local refresh failure, then the catalog's last error, then the
    // catalog's error text; empty when there is none.
    if (_yerelHata) {
        hataMetni = *_yerelHata;
    } else if (sonHata) {
        hataMetni = sonHata->metin();
    } else if (_katalog.hataMetni()) {
        hataMetni = *_katalog.hataMetni();
    }
    // Reports the total and the error, with the source code and the numeric code when the
    // catalog's last error has them.
    arkaPlandaCalistir(_durum.esitlemeBildir(
        hataMetni, toplam, sonHata ? std::optional(sonHata->kaynakKodu()) : std::nullopt,
        sonHata && sonHata->kod() ? std::optional<qint64>(*sonHata->kod()) : std::nullopt));
    _ozetler = std::move(yeni);
    _favoriAdedi = int(favori);
    // The counts are stored first, then a rebuild is scheduled to show them.
    _degisti();
}

// The expiry is kept only while it belongs to the playlist being shown: a slow answer for the one
// selected before must not show its date.
QCoro::Task<> AnaEkran::_saglayiciBitisiniOku(CalmaListesi liste) {
    QPointer self(this);
    auto okuma = _katalog.saglayiciBitisi(liste);
    const std::optional<QDateTime> bitis = co_await std::move(okuma);
    if (!self) {
        co_return;
    }
    const std::optional<CalmaListesi> secili = _durum.seciliListe();
    // As with the counts, the answer is dropped unless its playlist is both selected and the one
    // being read.
    if (!secili || secili->kimlik != liste.kimlik || _okunanListe != liste.kimlik) {
        co_return;
    }
    _saglayiciBitis = bitis;
    _degisti();
}

void AnaEkran::_acilistaTazele(const CalmaListesi& liste) {
    // Runs at most once per screen; later rebuilds of the content do not refresh again.
    if (_acilisTazelendi) {
        return;
    }
    _acilisTazelendi = true;
    arkaPlandaCalistir(_acilistaTazeleIsi(liste));
}

// A refresh that failed shows its cause in place of the summaries' error line.
bool AnaEkran::_tazelemeBasarisiz(const std::optional<QString>& hata) {
    if (!hata) {
        return false;
    }
    // The text wraps the cause in the catalog's failure message and stays until herSeyiYenile
    // clears it.
    _yerelHata = Sozluk::su()->guncellemeBasarisiz(*hata);
    _degisti();
    return true;
}

QCoro::Task<> AnaEkran::_acilistaTazeleIsi(CalmaListesi liste) {
    QPointer self(this);
    std::optional<QString> hata;
    try {
        co_await _katalog.acilistaTazele(liste);
    } catch (...) {
        hata = yakalananHataMetni();
    }
    // On failure the error line is set and no new counts are read.
    if (!self || _tazelemeBasarisiz(hata)) {
        co_return;
    }
    // Another playlist chosen meanwhile: the rebuild reads that one.
    _okunanListe.reset();
    const std::optional<CalmaListesi> secili = _durum.seciliListe();
    if (!secili || secili->kimlik != liste.kimlik) {
        _degisti();
        co_return;
    }
    // A forced read, since _okunanListe was just cleared.
    co_await _ozetleriOku(liste);
}

QCoro::Task<> AnaEkran::herSeyiYenile() {
    QPointer self(this);
    // Clearing the local error and rebuilding removes the old failure line while the refresh runs.
    _yerelHata.reset();
    _degisti();
    std::optional<QString> hata;
    std::optional<CalmaListesi> liste;
    try {
        co_await _durum.yokla();
        if (!self) {
            co_return;
        }
        liste = _durum.seciliListe();
        // No playlist after polling: nothing is refreshed and no error is shown.
        if (!liste) {
            co_return;
        }
        co_await _katalog.elleTazele(*liste);
    } catch (...) {
        // When polling or the refresh throws, `liste` may be empty; _tazelemeBasarisiz then
        // returns true before `liste` is used.
        hata = yakalananHataMetni();
    }
    if (!self || _tazelemeBasarisiz(hata)) {
        co_return;
    }
    _okunanListe.reset();
    co_await _ozetleriOku(*liste);
}

void AnaEkran::_yenidenOku(const CalmaListesi& liste) {
    // Clearing the read playlist makes _ozetleriOku read again, even for the same playlist.
    _okunanListe.reset();
    arkaPlandaCalistir(_ozetleriOku(liste));
}

SayfaYigini* AnaEkran::_yigin() const {
    // Walks up the parents and returns the nearest page stack; null when the screen is not inside
    // one.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* yigin = qobject_cast<SayfaYigini*>(w)) {
            return yigin;
        }
    }
    return nullptr;
}

void AnaEkran::resizeEvent(QResizeEvent* olay) {
    Sayfa::resizeEvent(olay);
    _olculeriUygula();
    _koseEtiketleri();
}

// The content body is laid out from the size it has when it gets it: the window may have changed
// size while another page covered the home screen, or before the home screen was first shown.
bool AnaEkran::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _icerikGovdesi && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) {
        _olculeriUygula();
    } else if (nesne == _kartSirasi && olay->type() == QEvent::Resize) {
        // Sent while the body lays itself out: only the cards change here.
        _kartOlculeriniUygula();
    }
    return Sayfa::eventFilter(nesne, olay);
}

// The corner buttons' labels show only from 700 logical pixels of width.
void AnaEkran::_koseEtiketleri() {
    for (KoseDugmesi* d : _koseDugmesiListesi) {
        // At 699 wide only the icons show; at 700 the labels show too.
        d->etiketGoster(width() >= 700);
    }
}

void AnaEkran::showEvent(QShowEvent* olay) {
    Sayfa::showEvent(olay);
    _olculeriUygula();
    _koseEtiketleri();
    // False here: on showing, the focus moves only when nothing on this screen holds it.
    _odagiKoru(false);
}

void AnaEkran::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        // Clearing the key makes _kartlariKur rebuild the cards, whose titles come from the new
        // language's catalog.
        _kartAnahtari.clear();
        _degisti();
    }
    Sayfa::changeEvent(olay);
}

// ---- App bar and corner buttons ----

void AnaEkran::_ustCubuguKur() {
    _ustCubuk = new QWidget;
    auto* sira = new QHBoxLayout(_ustCubuk);
    sira->setContentsMargins(16, 8, 16, 8);
    sira->setSpacing(10);
    _ustLogo = new ZarvoLogosu(18, false);
    sira->addWidget(_ustLogo);
    sira->addStretch(1);
    sira->addWidget(new DilDugmesi(&_tercihler, false));

    // The device-id chip: a tap copies the id.
    auto* cip = new OdakKaplamasi(
        [this](QWidget*) {
            auto* kutu = new Yuzey(QColor::fromRgba(renk::yuzeyUstu), Kenar{1, renk::cizgi}, 8);
            auto* icSira = new QHBoxLayout(kutu);
            icSira->setContentsMargins(8, 4, 10, 4);
            icSira->setSpacing(6);
            icSira->addWidget(
                new SimgeGorunumu(QStringLiteral("smartphone"), 16, QColor::fromRgba(renk::vurgu)));
            _ustKimlikMetni = yaziEtiketi(YaziStili::govdeKucuk, renk::yazi);
            // The family is only a request; the monospace style hint picks a fixed-width font when
            // it is missing.
            QFont f(QStringLiteral("Menlo"));
            f.setStyleHint(QFont::Monospace);
            f.setPixelSize(13);
            _ustKimlikMetni->setFont(f);
            icSira->addWidget(_ustKimlikMetni);
            return kutu;
        },
        8);
    // The id is taken at click time; the coroutine gets its own copy and a guarded pointer.
    connect(cip, &QAbstractButton::clicked, this, [this] {
        arkaPlandaCalistir([](QPointer<AnaEkran> self, QString kimlik) -> QCoro::Task<> {
            auto yazma = self->_sistem.panoyaYaz(kimlik);
            const bool yazildi = co_await std::move(yazma);
            // The notice shows only when the screen still exists and the write reported success.
            if (self && yazildi) {
                Bildirim::goster(self, Sozluk::su()->kimlikKopyalandi());
            }
        }(this, _durum.kimlik()));
    });
    _ustKimlik = cip;
    sira->addWidget(_ustKimlik);
}

QWidget* AnaEkran::_koseDugmeleri() {
    // Each call builds a new row and replaces the list that _koseEtiketleri walks; here it is
    // called when the empty state is first built.
    auto* alan = new QWidget;
    auto* sira = new QHBoxLayout(alan);
    sira->setContentsMargins(0, 0, 0, 0);
    sira->setSpacing(8);
    sira->addWidget(new DilDugmesi(&_tercihler, true));
    auto* ayarlar = new KoseDugmesi(
        QStringLiteral("settings"), [] { return Sozluk::su()->ayarlarBaslik(); }, alan);
    auto* bilgi = new KoseDugmesi(
        QStringLiteral("info_outline"), [] { return Sozluk::su()->islemBilgi(); }, alan);
    connect(ayarlar->hedef(), &QAbstractButton::clicked, this, [this] { arkaPlandaCalistir(ayarlariAc()); });
    connect(bilgi->hedef(), &QAbstractButton::clicked, this, [this] { arkaPlandaCalistir(bilgiyiAc()); });
    sira->addWidget(ayarlar);
    sira->addWidget(bilgi);
    _koseDugmesiListesi = {ayarlar, bilgi};
    // The labels are set for the current width at once, not only at the next resize.
    _koseEtiketleri();
    return alan;
}

// ---- Content body ----

void AnaEkran::_icerikGovdesiniKur() {
    _icerikGovdesi = new QWidget;
    _icerikSutunu = new QVBoxLayout(_icerikGovdesi);
    _icerikSutunu->setSpacing(10);
    _logoBoslugu = new QWidget;
    _icerikSutunu->addWidget(_logoBoslugu);

    // Playlist strip.
    _listeSeridiAlani = new QWidget;
    auto* listeSirasi = new QHBoxLayout(_listeSeridiAlani);
    listeSirasi->setContentsMargins(0, 0, 0, 0);
    listeSirasi->setSpacing(8);
    _listeSimgesi = new SimgeGorunumu(QStringLiteral("playlist_play"), 18, QColor::fromRgba(renk::soluk));
    _listeEtiketi = yaziEtiketi(YaziStili::govde, renk::soluk);
    _listeAdi = yaziEtiketi(YaziStili::govde, renk::vurgu);
    QFont yariKalin = _listeAdi->font();
    yariKalin.setWeight(QFont::DemiBold);
    _listeAdi->setFont(yariKalin);
    _listeAdi->setMinimumWidth(40);
    _listeAdi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _rozet = yaziEtiketi(YaziStili::etiketKucuk, renk::basari);
    _mesgulIsareti = donen(10);
    _mesgulMetni = yaziEtiketi(YaziStili::govdeKucuk, renk::soluk);
    // A stretch at index 0 and one at the last index; _olculeriUygula changes the first to centre
    // the strip or align it to the leading edge.
    listeSirasi->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{_listeSimgesi, _listeEtiketi, _listeAdi, _rozet,
                                                      _mesgulIsareti, _mesgulMetni}) {
        listeSirasi->addWidget(w);
    }
    listeSirasi->addStretch(1);
    _icerikSutunu->addWidget(_listeSeridiAlani);

    // Update strip: one tap target.
    // Its surface is painted, not styled: a style sheet here would override the colours of the
    // texts on it and the focus frame.
    _guncellemeSeridiAlani = new OdakKaplamasi(
        [this](QWidget*) {
            auto* yuzey = new Yuzey(QColor::fromRgba(opaklikla(renk::vurgu, 0.08)),
                                    Kenar{1, opaklikla(renk::vurgu, 0.45)}, 10);
            auto* guncellemeSirasi = new QHBoxLayout(yuzey);
            guncellemeSirasi->setContentsMargins(12, 6, 12, 6);
            guncellemeSirasi->addWidget(
                new SimgeGorunumu(QStringLiteral("system_update"), 20, QColor::fromRgba(renk::vurgu)));
            _guncellemeMetni = yaziEtiketi(YaziStili::govde, renk::yazi);
            _guncellemeMetni->setWordWrap(true);
            guncellemeSirasi->addWidget(_guncellemeMetni, 1);
            _guncellemeDonen = donen(10);
            guncellemeSirasi->addWidget(_guncellemeDonen);
            // A borderless accent pill with radius 12, shown in place of the spinner while nothing
            // downloads.
            _guncelleHapi = new Yuzey(QColor::fromRgba(renk::vurgu), std::nullopt, 12);
            auto* hapSirasi = new QHBoxLayout(_guncelleHapi);
            hapSirasi->setContentsMargins(12, 4, 12, 4);
            _guncelleEtiketi = yaziEtiketi(YaziStili::etiketKucuk, renk::zemin);
            hapSirasi->addWidget(_guncelleEtiketi);
            guncellemeSirasi->addWidget(_guncelleHapi);
            return yuzey;
        },
        10.0);
    _guncellemeSeridiAlani->setMinimumHeight(44);
    connect(_guncellemeSeridiAlani, &QAbstractButton::clicked, this, [this] {
        // A tap during a download does nothing; otherwise it starts the update.
        if (!_guncelleme.ilerleme()) {
            arkaPlandaCalistir(_guncelleme.guncelle());
        }
    });
    _icerikSutunu->addWidget(_guncellemeSeridiAlani);

    // Synchronisation strip.
    _esitlemeSeridiAlani = new QWidget;
    auto* esitlemeSirasi = new QHBoxLayout(_esitlemeSeridiAlani);
    esitlemeSirasi->setContentsMargins(0, 0, 0, 0);
    esitlemeSirasi->addStretch(1);
    _esitlemeDonen = donen(10);
    _esitlemeSimgesi = new SimgeGorunumu(QStringLiteral("warning_amber"), 18, QColor::fromRgba(renk::uyari));
    _esitlemeMetni = yaziEtiketi(YaziStili::govdeKucuk, renk::soluk);
    _esitlemeMetni->setWordWrap(true);
    esitlemeSirasi->addWidget(_esitlemeDonen);
    esitlemeSirasi->addWidget(_esitlemeSimgesi);
    esitlemeSirasi->addWidget(_esitlemeMetni);
    esitlemeSirasi->addStretch(1);
    _icerikSutunu->addWidget(_esitlemeSeridiAlani);

    // Section cards.
    _kartAlani = kaydirmaAlani();
    auto* kartlar = new QWidget;
    auto* kartSutunu = new QVBoxLayout(kartlar);
    kartSutunu->setContentsMargins(0, 0, 0, 0);
    kartSutunu->addStretch(1);
    _kartAkisi = new AkisYerlesimi(12, 12);
    kartSutunu->addLayout(_kartAkisi);
    kartSutunu->addStretch(1);
    _kartAlani->setWidget(kartlar);
    // A scroll bar that shows or hides changes the width the cards' row has.
    _kartSirasi = _kartAlani->viewport();
    _kartSirasi->installEventFilter(this);
    _icerikSutunu->addWidget(_kartAlani, 1);

    // Action row.
    _islemAlani = new QWidget;
    auto* islemler = new AkisYerlesimi(_islemAlani, 10, 10);
    islemler->setContentsMargins(0, 0, 0, 0);
    _yenileDugmesi = islemDugmesi(QStringLiteral("refresh"));
    _listeDugmesi = islemDugmesi(QStringLiteral("playlist_play"));
    _favoriDugmesi = islemDugmesi(QStringLiteral("bookmark"));
    _ayarlarDugmesi = islemDugmesi(QStringLiteral("settings"));
    _bilgiDugmesi = islemDugmesi(QStringLiteral("info_outline"));
    for (QPushButton* d : {_yenileDugmesi, _listeDugmesi, _favoriDugmesi, _ayarlarDugmesi, _bilgiDugmesi}) {
        islemler->addWidget(d);
    }
    connect(_yenileDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(herSeyiYenile()); });
    connect(_listeDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(listeSec()); });
    connect(_favoriDugmesi, &QPushButton::clicked, this, [this] {
        if (auto liste = _durum.seciliListe()) {
            arkaPlandaCalistir(favorileriAc(*liste));
        }
    });
    connect(_ayarlarDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(ayarlariAc()); });
    connect(_bilgiDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(bilgiyiAc()); });
    _icerikSutunu->addWidget(_islemAlani);
    _icerikSutunu->addWidget(new MagazaUyarisi(11));
    // Installed once the body's children exist; the body's resize and show events then drive
    // _olculeriUygula.
    _icerikGovdesi->installEventFilter(this);
    // Applied once now, so the body has its margins and logo state before its first event.
    _olculeriUygula();
}

void AnaEkran::_olculeriUygula() {
    // The app bar's logo only in a low window.
    _ustLogo->setVisible(!buyukEkranBaglam(this));
    // Sizes follow the content body, not the whole screen, since the app bar above takes part of
    // the height.
    const QSizeF alan = _icerikGovdesi->size();
    const bool uzun = uzunAlan(alan);
    // The playlist strip: centred and as narrow as its content when tall, else from the leading
    // edge.
    auto* listeSirasi = static_cast<QHBoxLayout*>(_listeSeridiAlani->layout());
    // When tall, both stretches are 1 and the strip is centred; otherwise only the trailing one
    // pushes its content to the leading edge.
    listeSirasi->setStretch(0, uzun ? 1 : 0);
    listeSirasi->setStretch(listeSirasi->count() - 1, 1);
    const int kenar = genisAlan(alan) ? 24 : 16;
    _icerikSutunu->setContentsMargins(kenar, uzun ? 12 : 8, kenar, 8);
    // The logo is 7.5% of the body's height, kept within 30 to 52: 600 px gives 45, 300 px gives
    // 30.
    const qreal logoBoyu = std::clamp(0.075 * alan.height(), 30.0, 52.0);
    // The logo is rebuilt only when its wanted size changes, and removed when the area is not
    // tall.
    if (uzun && (!_icerikLogosu || _icerikLogosu->boyut() != logoBoyu)) {
        delete _icerikLogosu;
        _icerikLogosu = new ZarvoLogosu(logoBoyu, true);
        _icerikSutunu->insertWidget(0, _icerikLogosu, 0, Qt::AlignHCenter);
    } else if (!uzun && _icerikLogosu) {
        delete _icerikLogosu;
        _icerikLogosu = nullptr;
    }
    // The gap is 3% of the height within 10 to 26, so 600 px gives 18; it is 0 when not tall.
    _logoBoslugu->setFixedHeight(uzun ? int(std::clamp(0.03 * alan.height(), 10.0, 26.0)) : 0);
    _kartOlculeriniUygula();
}

void AnaEkran::_kartOlculeriniUygula() {
    // The cards fill the row they really have: a scroll bar left from a wider layout narrows it,
    // and cards sized without it would wrap and keep the scroll bar.
    const bool cubukVar = _kartAlani->verticalScrollBar()->isVisibleTo(_kartAlani);
    const KartOlcusu olcu = kartOlcusu(_icerikGovdesi->size(), int(_kartGorunumleri.size()),
                                       cubukVar ? kaydirmaCubuguKalinligi : 0);
    for (BolumKarti* kart : _kartGorunumleri) {
        kart->setFixedSize(int(olcu.genislik), int(olcu.yukseklik));
        // The inputs are only set again when the scale changed.
        if (kart->girdiler().olcek != olcu.olcek) {
            BolumKarti::Girdiler girdiler = kart->girdiler();
            girdiler.olcek = olcu.olcek;
            kart->girdileriAta(std::move(girdiler));
        }
    }
}

void AnaEkran::_listeSeridi(const CalmaListesi* liste) {
    _listeSeridiAlani->setVisible(liste);
    if (!liste) {
        return;
    }
    const auto metin = Sozluk::su();
    _listeEtiketi->setText(metin->gecerliCalmaListesi());
    // Names wider than 360 px are cut with an ellipsis at the end.
    _listeAdi->setText(QFontMetrics(_listeAdi->font()).elidedText(liste->ad, Qt::ElideRight, 360));
    _rozet->setVisible(_saglayiciBitis.has_value());
    if (_saglayiciBitis) {
        // An expiry in the future shows the active text in the success colour; now or past shows
        // the ended text in the error colour.
        const bool aktif = *_saglayiciBitis > QDateTime::currentDateTime();
        const QRgb renk = aktif ? renk::basari : renk::hata;
        const QString tarih = tarihYazisi(*_saglayiciBitis);
        _rozet->setText(QStringLiteral("● ") +
                        (aktif ? metin->saglayiciAktif(tarih) : metin->saglayiciBitti(tarih)));
        // The badge's colour also gives its background at 12% and its outline at 35% opacity.
        _rozet->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                                             "border-radius: 11px; padding: 3px 10px; }")
                                  .arg(renkCss(renk), renkCss(renk, 0.12), renkCss(renk, 0.35)));
    }
    const bool mesgul = _katalog.mesgul();
    _mesgulIsareti->setVisible(mesgul);
    _mesgulMetni->setVisible(mesgul);
    _mesgulMetni->setText(metin->icerikGuncelleniyor());
}

void AnaEkran::_guncellemeSeridi() {
    const auto& yeni = _guncelleme.yeniSurum();
    _guncellemeSeridiAlani->setVisible(yeni.has_value());
    if (!yeni) {
        return;
    }
    const auto metin = Sozluk::su();
    const bool iniyor = _guncelleme.ilerleme().has_value();
    // A failure message wins over the progress and ready texts and is drawn in the warning colour.
    if (_guncelleme.hata()) {
        _guncellemeMetni->setText(metin->guncellemeBasarisiz(*_guncelleme.hata()));
        yaziRengiVer(_guncellemeMetni, renk::uyari);
    } else {
        _guncellemeMetni->setText(
            iniyor ? metin->guncellemeIndiriliyor(qint64(std::lround(*_guncelleme.ilerleme() * 100)))
                   : metin->guncellemeHazir(yeni->surum));
        yaziRengiVer(_guncellemeMetni, renk::yazi);
    }
    _guncellemeDonen->setVisible(iniyor);
    _guncelleHapi->setVisible(!iniyor);
    _guncelleEtiketi->setText(metin->guncelle());
}

void AnaEkran::_esitlemeSeridi() {
    // Busy while the stream loads or any section syncs.
    bool mesgul = _katalog.akisYukleniyor();
    for (Bolum bolum : tumBolumler) {
        mesgul = mesgul || _katalog.esitleniyorMu(bolum);
    }
    // The catalog's error text comes first, else the local refresh failure.
    const std::optional<QString> metin = _katalog.hataMetni() ? _katalog.hataMetni() : _yerelHata;
    _esitlemeSeridiAlani->setVisible(mesgul || metin);
    _esitlemeDonen->setVisible(mesgul);
    _esitlemeSimgesi->setVisible(!mesgul);
    // Busy wins over an error; with neither, the strip is hidden and its old text stays in place.
    if (mesgul) {
        _esitlemeMetni->setText(Sozluk::su()->icerikGunelleniyor());
        yaziRengiVer(_esitlemeMetni, renk::soluk);
    } else if (metin) {
        _esitlemeMetni->setText(*metin);
        yaziRengiVer(_esitlemeMetni, renk::uyari);
    }
}

void AnaEkran::_kartlariKur(const CalmaListesi* liste) {
    _kartBolumleri = liste ? bolumKartlari(_durum.durum(), *liste, _ozetler) : std::vector<Bolum>{};
    // The key is the playlist id and type name, then "/" and each section's name, so a change in
    // playlist, type or section list rebuilds the cards.
    QString anahtar = liste ? liste->kimlik + listeTuruAdi(liste->tur) : QString();
    for (Bolum b : _kartBolumleri) {
        anahtar += QLatin1Char('/') + bolumAdi(b);
    }
    const bool xtream = liste && liste->tur == ListeTuru::xtream;
    if (anahtar != _kartAnahtari) {
        // A different set of cards: built anew, the focus kept on the same place.
        int odak = -1;
        // Keeps the index of the card holding the focus, itself or in a child; when several match,
        // the last one wins.
        for (size_t i = 0; i < _kartGorunumleri.size(); ++i) {
            if (_kartGorunumleri[i]->hasFocus() || _kartGorunumleri[i]->isAncestorOf(focusWidget())) {
                odak = int(i);
            }
        }
        for (BolumKarti* kart : _kartGorunumleri) {
            delete kart;
        }
        _kartGorunumleri.clear();
        _kartAnahtari = anahtar;
        for (Bolum bolum : _kartBolumleri) {
            const QString baslik = bolumEtiketi(bolum);
            std::function<void()> dokununca;
            if (liste) {
                dokununca = [this, bolum, baslik, l = *liste] {
                    arkaPlandaCalistir(bolumuAc(bolum, baslik, l));
                };
            }
            BolumKarti::Girdiler girdiler;
            girdiler.baslik = baslik;
            girdiler.simge = bolumSimgesi(bolum);
            girdiler.dokununca = dokununca;
            girdiler.xtreamMi = xtream;
            auto* kart = new BolumKarti(girdiler);
            _kartAkisi->addWidget(kart);
            _kartGorunumleri.push_back(kart);
        }
        if (odak >= 0 && !_kartGorunumleri.empty()) {
            // The focus goes back to the same index, clamped to the new count: on the third of
            // three cards, with two new cards, it lands on the second.
            _kartGorunumleri[std::min<size_t>(size_t(odak), _kartGorunumleri.size() - 1)]->setFocus();
        }
        // New cards are sized at once instead of at the next resize.
        _olculeriUygula();
    }
    const KartOlcusu olcu = kartOlcusu(_icerikGovdesi->size(), int(_kartGorunumleri.size()));
    for (size_t i = 0; i < _kartGorunumleri.size(); ++i) {
        // A section without a count gets none, so its card shows no summary.
        const auto ozet = _ozetler.find(_kartBolumleri[i]);
        BolumKarti::Girdiler girdiler = _kartGorunumleri[i]->girdiler();
        girdiler.ozet = ozet == _ozetler.end() ? std::nullopt : std::optional(ozet->second);
        girdiler.olcek = olcu.olcek;
        _kartGorunumleri[i]->girdileriAta(std::move(girdiler));
    }
    // The player is prepared after the next frame, only once counts exist and there is at least
    // one card.
    if (!_ozetler.empty() && !_kartGorunumleri.empty()) {
        sonrakiKaredenSonraOynaticiyiHazirla(_kartGorunumleri.front());
    }
}

void AnaEkran::_islemSirasi(const CalmaListesi* liste) {
    const auto metin = Sozluk::su();
    _yenileDugmesi->setText(metin->islemYenile());
    // Disabled while the catalog is busy, and accented while the content is stale.
    etkinlikAta(_yenileDugmesi, !_katalog.mesgul());
    vurguluYap(_yenileDugmesi, icerikEskimis());
    _listeDugmesi->setText(metin->bilgiCalmaListesi());
    // The playlist button shows only with more than one playlist; the favourites button only with
    // a selected one.
    _listeDugmesi->setVisible(_durum.durum() && _durum.durum()->listeler.size() > 1);
    _favoriDugmesi->setVisible(liste);
    // The count appears in the label from one favourite up.
    _favoriDugmesi->setText(_favoriAdedi < 1 ? metin->favoriBaslik()
                                             : metin->islemFavoriListemSayili(_favoriAdedi));
    _ayarlarDugmesi->setText(metin->ayarlarBaslik());
    _bilgiDugmesi->setText(metin->islemBilgi());
}

} // namespace zarvo
