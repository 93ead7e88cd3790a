/*
 * Builds the info page: a title bar over a column holding a logo, three cards side by side for the
 * device, the playlist and support, and a store notice. `_metinleriKoy` deletes the previous
 * content widget and builds a new one from four sources: the current dictionary, the status
 * service's selected playlist and status, the provider end date given at construction and the
 * device-facts callback. The constructor calls it once, and `changeEvent` calls it again on each
 * language change. The static `listeTuru` and `surumMetni` turn a playlist and the device facts
 * into the texts of two rows.
 */
#include "app/ekran/bilgi_ekrani.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/olcekli_kap.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/veri/durum_servisi.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace zarvo {

namespace {

// Every label on this page wraps, so long names, addresses and translations make a card taller
// rather than widening the row of cards.
QLabel* etiket(const QString& metin, YaziStili stil, QRgb renk) {
    QLabel* l = yaziEtiketi(stil, renk, metin);
    l->setWordWrap(true);
    return l;
}

// One card: an icon and a title over rows of a small muted label and a selectable value.
QFrame* kart(const QString& simgeAdi, const QString& baslik,
             const std::vector<std::pair<QString, QString>>& satirlar) {
    // The icon and title row is the first item of the card's column, so a widget inserted at index
    // 1 lands right below the heading; the support card relies on this.
    auto* k = new QFrame;
    kartYap(k);
    auto* sutun = new QVBoxLayout(k);
    sutun->setContentsMargins(18, 16, 18, 16);
    sutun->setSpacing(10);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(10);
    ust->addWidget(new SimgeGorunumu(simgeAdi, 22, QColor::fromRgba(renk::vurgu)));
    ust->addWidget(etiket(baslik, YaziStili::baslikOrta, renk::yazi), 1);
    sutun->addLayout(ust);
    for (const auto& [ad, deger] : satirlar) {
        sutun->addWidget(etiket(ad, YaziStili::govdeKucuk, renk::soluk));
        QLabel* d = etiket(deger, YaziStili::govde, renk::yazi);
        // Only values are selectable, so the device id or version can be copied while the row
        // names stay plain.
        d->setTextInteractionFlags(Qt::TextSelectableByMouse);
        sutun->addWidget(d);
    }
    // The stretch keeps the rows at the top when a neighbouring card in the same row is taller.
    sutun->addStretch(1);
    return k;
}

} // namespace

BilgiEkrani::BilgiEkrani(DurumServisi& durum, std::optional<QDateTime> saglayiciBitis,
                         std::function<CihazBilgisi()> cihazBilgisi, QWidget* ust)
    : Sayfa(ust), _durum(durum), _saglayiciBitis(std::move(saglayiciBitis)),
      _cihazBilgisi(std::move(cihazBilgisi)) {
    // Only an empty outer column is made here; its one item is the content widget that
    // `_metinleriKoy` adds and later replaces.
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _metinleriKoy();
}

// A null pointer and any type other than the two checked both give the dash.
QString BilgiEkrani::listeTuru(const CalmaListesi* liste) {
    if (liste && liste->tur == ListeTuru::xtream) {
        return QStringLiteral("Xtream");
    }
    if (liste && liste->tur == ListeTuru::m3uBaglanti) {
        return Sozluk::su()->listeTuruM3uBaglanti();
    }
    return QStringLiteral("—");
}

// The single stored version string is split by `surumParcasi` and `yapiParcasi` into the shown
// version and, in parentheses, the build.
QString BilgiEkrani::surumMetni(const CihazBilgisi& bilgi) {
    if (bilgi.uygulamaSurumu.isEmpty()) {
        return QStringLiteral("—");
    }
    return QStringLiteral("%1 (%2)")
        .arg(surumParcasi(bilgi.uygulamaSurumu))
        .arg(yapiParcasi(bilgi.uygulamaSurumu));
}

void BilgiEkrani::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _metinleriKoy();
    }
    Sayfa::changeEvent(olay);
}

// The page has no state of its own, so a new language builds it again.
void BilgiEkrani::_metinleriKoy() {
    // Deleting the old content also takes it out of the outer layout, so the column never holds
    // more than one content widget; on the first call `_icerik` is null and the delete does
    // nothing.
    delete _icerik;
    const auto metin = Sozluk::su();
    _icerik = new QWidget;
    auto* dis = new QVBoxLayout(_icerik);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* cubuk = new SayfaCubugu;
    cubuk->baslik()->setText(metin->islemBilgi());
    dis->addWidget(cubuk);

    auto* sutunAlani = new QWidget;
    sutunAlani->setAttribute(Qt::WA_TranslucentBackground);
    auto* sutun = new QVBoxLayout(sutunAlani);
    sutun->setContentsMargins(0, 8, 0, 16);
    sutun->setSpacing(16);
    sutun->addWidget(new ZarvoLogosu(20, false), 0, Qt::AlignHCenter);

    // A copy of the selected playlist; when there is none, the name and type rows show a dash.
    const std::optional<CalmaListesi> liste = _durum.seciliListe();
    std::vector<std::pair<QString, QString>> listeSatirlari{
        {metin->bilgiAd(), liste ? liste->ad : QStringLiteral("—")},
        {metin->bilgiTur(), listeTuru(liste ? &*liste : nullptr)},
    };
    // The subscription row exists only when an end date was passed in at construction.
    if (_saglayiciBitis) {
        listeSatirlari.emplace_back(metin->bilgiSaglayiciAboneligi(), tarihYazisi(*_saglayiciBitis));
    }
    QString surum = QStringLiteral("—");
    // Any exception from the device-facts callback leaves the version as a dash, so the rest of
    // the page is still built.
    try {
        surum = surumMetni(_cihazBilgisi());
    } catch (...) {
    }

    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(10);
    kartlar->addWidget(kart(QStringLiteral("smartphone"), metin->bilgiCihaz(),
                            {{metin->bilgiCihazKimligi(), _durum.kimlik()}, {metin->bilgiSurum(), surum}}),
                       1);
    kartlar->addWidget(kart(QStringLiteral("playlist_play"), metin->bilgiCalmaListesi(), listeSatirlari), 1);

    // The support data comes from the empty-screen settings of the current status, and is absent
    // when there is no status.
    const auto& bosEkran = _durum.durum() ? _durum.durum()->bosEkran : std::nullopt;
    QFrame* destek = kart(QStringLiteral("support_agent"), metin->destek(), {});
    auto* destekSutunu = static_cast<QVBoxLayout*>(destek->layout());
    // The address is shown only when the settings ask for it and it is not empty; otherwise the
    // card shows the general support text in the muted colour.
    const bool adres = bosEkran && bosEkran->adresGoster && !bosEkran->adres.isEmpty();
    QLabel* destekMetni = adres ? etiket(bosEkran->adres, YaziStili::govde, renk::vurgu)
                                : etiket(metin->destekAciklama(), YaziStili::govde, renk::soluk);
    if (adres) {
        destekMetni->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Index 1 puts the text after the icon and title row and before the stretch that `kart` added
    // at the end.
    destekSutunu->insertWidget(1, destekMetni);
    kartlar->addWidget(destek, 1);
    sutun->addLayout(kartlar);
    sutun->addWidget(new MagazaUyarisi(11));
    // Stretch factor 1 lets the wrapped column take all the height below the bar.
    dis->addWidget(new OlcekliKap(sutunAlani, 820, 16), 1);
    // `layout()` is the outer column made in the constructor.
    layout()->addWidget(_icerik);
}

} // namespace zarvo
