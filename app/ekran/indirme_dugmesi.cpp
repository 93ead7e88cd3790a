/*
 * Provides the download button shown beside a film or episode and the confirmation dialog it opens
 * for a new download. The button mirrors the service's record for its entry, refreshed in _yenile
 * on every degisti signal. A tap runs the static _dokunuldu coroutine, which deletes, cancels or
 * asks for confirmation depending on that record. indirmeOnayiGoster opens IndirmeOnayi without
 * blocking, starts its _yukle probe of size and free space, and waits for the karar signal.
 * kararVer, done and the destructor each emit that signal, and the _karar flag makes sure it is
 * emitted only once.
 */
#include "app/ekran/indirme_dugmesi.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_kapsami.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_dugmeli_diyalog.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/veri/tercih_deposu.h"
#include "platform/gorev.h"
#include "platform/tek_sinyal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// 300 MiB is the free space a download must leave behind. Example: 1024 MiB free and an 800 MiB
// file leave 224 MiB, so the space counts as short.
constexpr qint64 enAzBosAlan = 300LL * 1024 * 1024;

QLabel* etiketYap(const QString& metin, qreal boyut, QRgb renk, QWidget* ust,
                  QFont::Weight agirlik = QFont::Normal) {
    QLabel* etiket = yaziEtiketi(pikselYazisi(boyut, agirlik), renk, metin, ust);
    etiket->setWordWrap(true);
    return etiket;
}

// The message is dropped when the window is gone, since a coroutine may resume after its window
// has closed.
void bildir(const QPointer<QWidget>& pencere, const QString& metin) {
    if (pencere) {
        Bildirim::goster(pencere, metin);
    }
}

} // namespace

bool yerYetersiz(const std::optional<IndirmeBilgisi>& bilgi) {
    // Space counts as short only when both the size and the free space are known; an unknown value
    // never blocks the download.
    return bilgi && bilgi->boyut && bilgi->bosAlan && *bilgi->bosAlan - *bilgi->boyut < enAzBosAlan;
}

// Four cases: size with free space, size alone, free space alone after the unknown-size text, or
// the unknown-size text alone. While loading, only the calculating text shows.
QString boyutSatiri(bool yukleniyor, const std::optional<IndirmeBilgisi>& bilgi) {
    const auto metin = Sozluk::su();
    if (yukleniyor) {
        return metin->indirmeHesaplaniyor();
    }
    const QLocale yerel;
    const auto boyut = bilgi ? bilgi->boyut : std::nullopt;
    const auto bos = bilgi ? bilgi->bosAlan : std::nullopt;
    if (boyut && bos) {
        return metin->indirmeBoyutBilgi(boyutMetni(*boyut, yerel), boyutMetni(*bos, yerel));
    }
    if (boyut) {
        return boyutMetni(*boyut, yerel);
    }
    if (bos) {
        return metin->indirmeBoyutBilinmiyor() + QString::fromUtf8(" · ") +
               metin->indirmeBosAlanBilgi(boyutMetni(*bos, yerel));
    }
    return metin->indirmeBoyutBilinmiyor();
}

IndirmeOnayi::IndirmeOnayi(Kanal kanal, IndirmeOrtami ortam, QWidget* ust)
    : QDialog(ust), _kanal(std::move(kanal)), _ortam(std::move(ortam)) {
    setModal(true);
    const auto metin = Sozluk::su();
    setWindowTitle(_kanal.ad());
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(24, 20, 24, 16);
    yerlesim->setSpacing(10);

    auto* baslik = new QHBoxLayout;
    baslik->addWidget(new SimgeGorunumu(QStringLiteral("download"), 20, QColor(renk::vurgu), this), 0,
                      Qt::AlignTop);
    auto* ad = etiketYap(_kanal.ad(), 16, renk::yazi, this, QFont::DemiBold);
    // A long name is capped at two lines, plus 2 pixels.
    ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 2);
    baslik->addWidget(ad, 1);
    yerlesim->addLayout(baslik);

    auto* icerik = new QWidget(this);
    icerik->setMaximumWidth(380);
    auto* icYerlesim = new QVBoxLayout(icerik);
    icYerlesim->setContentsMargins(0, 0, 0, 0);
    icYerlesim->setSpacing(8);
    auto* boyutSirasi = new QHBoxLayout;
    _halka = new IlerlemeHalkasi(12, 1.5, icerik);
    boyutSirasi->addWidget(_halka);
    _boyut = etiketYap(QString(), 13.5, renk::yazi, icerik, QFont::DemiBold);
    boyutSirasi->addWidget(_boyut, 1);
    icYerlesim->addLayout(boyutSirasi);
    _yetersiz = etiketYap(metin->indirmeYerYetersiz(), 12, renk::hata, icerik);
    icYerlesim->addWidget(_yetersiz);
    _sirada = etiketYap(metin->indirmeSiradaBekler(), 12, renk::yazi, icerik);
    icYerlesim->addWidget(_sirada);
    _baglanti = new QWidget(icerik);
    auto* baglantiSirasi = new QHBoxLayout(_baglanti);
    baglantiSirasi->setContentsMargins(0, 0, 0, 0);
    baglantiSirasi->addWidget(
        new SimgeGorunumu(QStringLiteral("info_outline"), 13, QColor(renk::soluk), _baglanti), 0,
        Qt::AlignTop);
    baglantiSirasi->addWidget(etiketYap(metin->tekBaglantiUyarisi(), 12, renk::soluk, _baglanti), 1);
    icYerlesim->addWidget(_baglanti);
    _bilgiSatirlari = new QWidget(icerik);
    auto* bilgiYerlesimi = new QVBoxLayout(_bilgiSatirlari);
    bilgiYerlesimi->setContentsMargins(0, 0, 0, 0);
    bilgiYerlesimi->addWidget(
        etiketYap(metin->indirmeArkaPlanBilgiMasaustu(), 12, renk::soluk, _bilgiSatirlari));
    bilgiYerlesimi->addWidget(etiketYap(metin->indirmeNereyeBilgi(), 12, renk::soluk, _bilgiSatirlari));
    icYerlesim->addWidget(_bilgiSatirlari);
    yerlesim->addWidget(icerik);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    _vazgecDugmesi = new QPushButton(metin->vazgec(), this);
    dugmeTuruVer(_vazgecDugmesi, DugmeTuru::metin);
    _indirDugmesi =
        new QPushButton(simge(QStringLiteral("download"), QColor(renk::zemin)), metin->indir(), this);
    // The download button is the default button, so Enter confirms.
    _indirDugmesi->setDefault(true);
    dugmeTuruVer(_indirDugmesi, DugmeTuru::dolu);
    dugmeler->addWidget(_vazgecDugmesi);
    dugmeler->addWidget(_indirDugmesi);
    yerlesim->addLayout(dugmeler);
    connect(_vazgecDugmesi, &QPushButton::clicked, this, [this] { kararVer(IndirmeKarari::vazgec); });
    connect(_indirDugmesi, &QPushButton::clicked, this, &IndirmeOnayi::_indir);
    _kur();
}

IndirmeOnayi::~IndirmeOnayi() {
    // A dialog destroyed without a decision still emits vazgec, so whoever awaits karar gets an
    // answer.
    if (!_karar) {
        _karar = true;
        emit karar(IndirmeKarari::vazgec);
    }
}

QString IndirmeOnayi::boyutYazisi() const {
    return _boyut->text();
}

bool IndirmeOnayi::siraUyarisiGorunur() const {
    return !_sirada->isHidden();
}

bool IndirmeOnayi::baglantiUyarisiGorunur() const {
    return !_baglanti->isHidden();
}

// Recomputes every shown part from _bilgi, _yukleniyor, _bilgiGoster and the service's current
// state. It runs at construction and at each step of _yukle; adjustSize then fits the dialog to
// the rows now visible.
void IndirmeOnayi::_kur() {
    const bool yetersiz = yerYetersiz(_bilgi);
    _halka->setVisible(_yukleniyor);
    _boyut->setText(boyutSatiri(_yukleniyor, _bilgi));
    yaziRengiVer(_boyut, yetersiz ? renk::hata : renk::yazi);
    _yetersiz->setVisible(yetersiz);
    IndirmeServisi* servis = IndirmeServisi::su();
    const bool indirmeVar = servis && servis->calisiyor();
    // The connection warning shows while a download runs or the player streams from the network;
    // the queue note shows only for a running download.
    const bool mesgul = indirmeVar || (_ortam.agdanOynuyor && _ortam.agdanOynuyor());
    _sirada->setVisible(indirmeVar);
    _baglanti->setVisible(mesgul);
    _bilgiSatirlari->setVisible(_bilgiGoster);
    _indirDugmesi->setEnabled(!yetersiz);
    adjustSize();
}

QCoro::Task<> IndirmeOnayi::_yukle() {
    QPointer self(this);
    // The info rows show until the preference marks them as seen, and a missing key counts as
    // unseen. Without a preference store they stay hidden.
    if (_ortam.tercihDeposu) {
        _bilgiGoster = !_ortam.tercihDeposu->mantik(bilgiGorulduAnahtari).value_or(false);
    }
    _kur();
    IndirmeServisi* servis = IndirmeServisi::su();
    // Without a service nothing can be probed, so loading ends with the size unknown.
    if (!servis) {
        _yukleniyor = false;
        _kur();
        co_return;
    }
    try {
        const IndirmeBilgisi bilgi = co_await servis->bilgiAl(_kanal);
        // The dialog may close during the probe, so self guards every member access after the
        // await.
        if (!self) {
            co_return;
        }
        _bilgi = bilgi;
    } catch (const IndirilemezHatasi&) {
        if (self) {
            kararVer(IndirmeKarari::indirilemez);
        }
        co_return;
    } catch (...) {
        // The size stays undetermined; the download stays allowed.
        if (!self) {
            co_return;
        }
    }
    _yukleniyor = false;
    _kur();
}

void IndirmeOnayi::_indir() {
    // The seen mark is written only when the user confirms, so cancelling lets the info show again
    // next time.
    if (_bilgiGoster && _ortam.tercihDeposu) {
        try {
            _ortam.tercihDeposu->yaz(bilgiGorulduAnahtari, true);
        } catch (...) {
            // Only the first-time information depends on it.
        }
    }
    kararVer(IndirmeKarari::indir);
}

void IndirmeOnayi::kararVer(IndirmeKarari k) {
    // Only the first decision counts. QDialog::done is called qualified, so the override below is
    // skipped, and the result is Accepted only for indir.
    if (_karar) {
        return;
    }
    _karar = true;
    emit karar(k);
    QDialog::done(k == IndirmeKarari::indir ? QDialog::Accepted : QDialog::Rejected);
}

// Closes that do not go through kararVer, such as reject() on Escape, count as vazgec.
void IndirmeOnayi::done(int sonuc) {
    if (!_karar) {
        _karar = true;
        emit karar(IndirmeKarari::vazgec);
    }
    QDialog::done(sonuc);
}

QCoro::Task<IndirmeKarari> indirmeOnayiGoster(QWidget* baglam, Kanal kanal, IndirmeOrtami ortam) {
    // The dialog is parented to the window and deleted on close. The TekSinyal waiter is made
    // before the dialog opens and before the probe starts, so no decision emitted afterwards is
    // missed.
    auto* onay = new IndirmeOnayi(std::move(kanal), std::move(ortam), baglam ? baglam->window() : nullptr);
    onay->setAttribute(Qt::WA_DeleteOnClose);
    TekSinyal bekleyici(onay, &IndirmeOnayi::karar);
    kapanincaOdagiGeriVer(onay);
    onay->open();
    arkaPlandaCalistir(onay->_yukle());
    co_return co_await bekleyici;
}

IndirmeDugmesi::IndirmeDugmesi(Kanal kanal, QString listeKimligi, bool kucuk, IndirmeOrtami ortam,
                               QWidget* ust)
    : QToolButton(ust), _kanal(std::move(kanal)), _listeKimligi(std::move(listeKimligi)), _kucuk(kucuk),
      _ortam(std::move(ortam)) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // The compact form shows only a 17 px icon and gets a progress ring; the full form shows the
    // label beside a 15 px icon.
    setToolButtonStyle(_kucuk ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(_kucuk ? 17 : 15, _kucuk ? 17 : 15));
    if (_kucuk) {
        setMinimumSize(30, 30);
    } else {
        QFont yazi = font();
        yazi.setPixelSize(12); // 11.5 px, rounded to whole pixels
        setFont(yazi);
    }
    if (_kucuk) {
        _halka = new IlerlemeHalkasi(16, 2, this);
        auto* yerlesim = new QHBoxLayout(this);
        yerlesim->setContentsMargins(0, 0, 0, 0);
        yerlesim->addWidget(_halka, 0, Qt::AlignCenter);
    }
    if (IndirmeServisi* servis = IndirmeServisi::su()) {
        connect(servis, &IndirmeServisi::degisti, this, &IndirmeDugmesi::_yenile);
    }
    // The entry, list id and environment are copied into the coroutine, and the button is passed
    // only as a QPointer, so the action goes on if the button is rebuilt away.
    connect(this, &QToolButton::clicked, this, [this] {
        arkaPlandaCalistir(_dokunuldu(QPointer<QWidget>(this), _kanal, _listeKimligi, _ortam));
    });
    _yenile();
}

QString IndirmeDugmesi::etiket() const {
    const auto metin = Sozluk::su();
    if (!_kayit) {
        return metin->indir();
    }
    switch (_kayit->durum) {
    case IndirmeDurumu::bekliyor:
        return metin->indirmeSirada();
    case IndirmeDurumu::indiriliyor:
        // oran() is a fraction: 0.425 shows as 43, which is qRound64 of 42.5. An unknown fraction
        // shows 0.
        return metin->indiriliyor(qRound64(_kayit->oran().value_or(0.0) * 100));
    case IndirmeDurumu::tamam:
        return metin->indirildi();
    case IndirmeDurumu::hata:
        // hata leaves the switch for the error text after it.
        break;
    }
    return metin->indirmeHata();
}

QColor IndirmeDugmesi::renk() const {
    if (!_kayit) {
        return QColor(renk::soluk);
    }
    switch (_kayit->durum) {
    case IndirmeDurumu::bekliyor:
        return QColor(renk::soluk);
    case IndirmeDurumu::indiriliyor:
        return QColor(renk::vurgu);
    case IndirmeDurumu::tamam:
        return QColor(renk::basari);
    case IndirmeDurumu::hata:
        break;
    }
    return QColor(renk::hata);
}

void IndirmeDugmesi::_yenile() {
    // An entry that cannot be downloaded hides the button, so it takes no space.
    if (!IndirmeServisi::indirilebilirMi(_kanal)) {
        hide();
        return;
    }
    IndirmeServisi* servis = IndirmeServisi::su();
    // A missing service counts as no record, so the plain download state shows.
    _kayit = servis ? servis->kayit(_kanal.adres()) : std::nullopt;
    QString ad = QStringLiteral("download");
    if (_kayit) {
        switch (_kayit->durum) {
        case IndirmeDurumu::bekliyor:
            ad = QStringLiteral("schedule");
            break;
        case IndirmeDurumu::indiriliyor:
            ad = QStringLiteral("downloading");
            break;
        case IndirmeDurumu::tamam:
            ad = QStringLiteral("download_done");
            break;
        case IndirmeDurumu::hata:
            ad = QStringLiteral("error_outline");
            break;
        }
    }
    const QColor r = renk();
    setIcon(simge(ad, r));
    setToolTip(etiket());
    if (!_kucuk) {
        setText(etiket());
        // Only the colour: a border or padding of its own would also take the theme's focus frame.
        setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(r.name()));
    }
    // Only the compact form has a ring. It shows only while downloading, and paintEvent then skips
    // the icon.
    if (_halka) {
        const bool suruyor = _kayit && _kayit->durum == IndirmeDurumu::indiriliyor;
        _halka->oranAta(suruyor ? _kayit->oran() : std::nullopt);
        _halka->setVisible(suruyor);
    }
    show();
    update();
}

void IndirmeDugmesi::paintEvent(QPaintEvent* olay) {
    // A running download shows its ring instead of the icon.
    if (!_halka || _halka->isHidden()) {
        QToolButton::paintEvent(olay);
    }
}

QCoro::Task<> IndirmeDugmesi::_dokunuldu(QPointer<QWidget> baglam, Kanal kanal, QString listeKimligi,
                                         IndirmeOrtami ortam) {
    IndirmeServisi* servis = IndirmeServisi::su();
    if (!servis || !baglam) {
        co_return;
    }
    // Messages go to the window: the button may be rebuilt away while a dialog shows.
    const QPointer<QWidget> pencere = baglam->window();
    const std::optional<Indirme> kayit = servis->kayit(kanal.adres());
    try {
        // The decision rests on the record as it was at the tap. A finished download asks before
        // deleting, a waiting or running one is cancelled at once, and no record or a failed one
        // opens the confirmation.
        if (kayit && kayit->durum == IndirmeDurumu::tamam) {
            const auto metin = Sozluk::su();
            const bool sil = co_await ikiDugmeliSor(pencere, metin->cihazaIndirildi(), kanal.ad(),
                                                    metin->kalsin(), metin->sil());
            if (sil) {
                co_await servis->sil(kanal.adres());
            }
            co_return;
        }
        if (kayit &&
            (kayit->durum == IndirmeDurumu::bekliyor || kayit->durum == IndirmeDurumu::indiriliyor)) {
            co_await servis->sil(kanal.adres());
            co_return;
        }
        const IndirmeKarari karar = co_await indirmeOnayiGoster(pencere, kanal, ortam);
        if (karar == IndirmeKarari::indirilemez) {
            bildir(pencere, Sozluk::su()->indirilemez());
            co_return;
        }
        if (karar == IndirmeKarari::vazgec) {
            co_return;
        }
        // The decision stands even when the button went away meanwhile.
        co_await servis->ekle(kanal, listeKimligi);
    } catch (const IndirilemezHatasi&) {
        bildir(pencere, Sozluk::su()->indirilemez());
    } catch (...) {
        bildir(pencere, Sozluk::su()->bildirimIndirmeHata());
    }
}

} // namespace zarvo
