/*
 * Builds the playlist choice page: a page bar over a scrolling flow of fixed-size cards, one per
 * playlist, each a focus decoration around a painted surface. A tap ends the page with a copy of
 * that playlist wrapped in a QVariant, which secilen unwraps for the caller. The title comes from
 * the dictionary at construction and again on each language change.
 */
#include "app/ekran/liste_secim_ekrani.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/arayuz/yuzey.h"
#include "app/dil/sozluk.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// The name gets this width less the 14 px side margins on both sides, so 182.
constexpr QSize kartBoyutu(210, 132);

// `metin` in at most two lines of `genislik`, the second cut with an ellipsis when it is longer.
QString ikiSatir(const QString& metin, const QFont& yazi, int genislik) {
    QTextLayout duzen(metin, yazi);
    duzen.beginLayout();
    QTextLine ilk = duzen.createLine();
    // When the layout yields no line, the text comes back unchanged.
    if (!ilk.isValid()) {
        duzen.endLayout();
        return metin;
    }
    ilk.setLineWidth(genislik);
    // A second line exists only when the text does not fit one line of genislik; then the first
    // line is kept and all the rest is elided to one line, so a name needing three lines ends its
    // second line with an ellipsis.
    QTextLine ikinci = duzen.createLine();
    duzen.endLayout();
    if (!ikinci.isValid()) {
        return metin;
    }
    const QString bas = metin.left(ilk.textLength());
    return bas + QFontMetrics(yazi).elidedText(metin.mid(ilk.textLength()), Qt::ElideRight, genislik);
}

// One playlist: its kind's icon, a check when selected, its name and kind.
QWidget* listeKarti(const CalmaListesi& liste, bool secili, std::function<void()> dokununca) {
    // The kind picks both icon and label: dns and Xtream for xtream, link and M3U for any other
    // kind.
    const bool xtream = liste.tur == ListeTuru::xtream;
    auto* kaplama = new OdakKaplamasi(
        [&](QWidget*) {
            // Painted, not styled: a style sheet would override the colours of the texts on it.
            auto* kart = new Yuzey(QColor::fromRgba(renk::yuzey),
                                   secili ? Kenar{1.6, renk::vurgu} : Kenar{1, renk::cizgi}, 14);
            kart->setFixedSize(kartBoyutu);
            auto* sutun = new QVBoxLayout(kart);
            sutun->setContentsMargins(14, 12, 14, 12);
            auto* ust = new QHBoxLayout;
            ust->addWidget(new SimgeGorunumu(xtream ? QStringLiteral("dns") : QStringLiteral("link"), 26,
                                             QColor::fromRgba(secili ? renk::vurgu : renk::soluk)));
            ust->addStretch(1);
            if (secili) {
                ust->addWidget(
                    new SimgeGorunumu(QStringLiteral("check_circle"), 22, QColor::fromRgba(renk::vurgu)));
            }
            sutun->addLayout(ust);
            sutun->addStretch(1);
            QFont yazi = yaziTipi(YaziStili::baslikKucuk);
            // Made demibold before ikiSatir measures with it, so the cut matches the font the
            // label is given below.
            yazi.setWeight(QFont::DemiBold);
            QLabel* ad = yaziEtiketi(YaziStili::baslikKucuk, secili ? renk::vurgu : renk::yazi,
                                     ikiSatir(liste.ad, yazi, kartBoyutu.width() - 28));
            ad->setFont(yazi);
            ad->setWordWrap(true);
            QLabel* tur = yaziEtiketi(YaziStili::govdeKucuk, renk::soluk,
                                      xtream ? QStringLiteral("Xtream") : QStringLiteral("M3U"));
            sutun->addWidget(ad);
            sutun->addWidget(tur);
            return kart;
        },
        14);
    kaplama->setAccessibleName(liste.ad);
    kaplama->setCheckable(false);
    kaplama->setProperty("secili", secili);
    // The card is the context object, so the handler goes away with the card.
    QObject::connect(kaplama, &QAbstractButton::clicked, kaplama, std::move(dokununca));
    return kaplama;
}

} // namespace

ListeSecimEkrani::ListeSecimEkrani(std::vector<CalmaListesi> listeler, std::optional<QString> seciliKimlik,
                                   QWidget* ust)
    : Sayfa(ust) {
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* cubuk = new SayfaCubugu(this);
    _baslik = cubuk->baslik();
    sutun->addWidget(cubuk);

    auto* kaydirma = kaydirmaAlani();
    auto* alan = new QWidget;
    auto* akis = new AkisYerlesimi(alan, 12, 12);
    akis->setContentsMargins(16, 16, 16, 16);
    for (const CalmaListesi& liste : listeler) {
        // A card is marked only when an id was given and equals its own; the handler holds its own
        // copy of the playlist.
        akis->addWidget(listeKarti(liste, seciliKimlik && liste.kimlik == *seciliKimlik,
                                   [this, liste] { tamamla(QVariant::fromValue(liste)); }));
    }
    kaydirma->setWidget(alan);
    sutun->addWidget(kaydirma, 1);
    _baslik->setText(Sozluk::su()->bilgiCalmaListesi());
}

// An empty result, as after the back step, holds no CalmaListesi and gives none.
std::optional<CalmaListesi> ListeSecimEkrani::secilen(const QVariant& sonuc) {
    if (!sonuc.canConvert<CalmaListesi>()) {
        return std::nullopt;
    }
    return sonuc.value<CalmaListesi>();
}

void ListeSecimEkrani::changeEvent(QEvent* olay) {
    // Re-reads the title so a language switch while the page is open shows in the new language.
    if (olay->type() == QEvent::LanguageChange) {
        _baslik->setText(Sozluk::su()->bilgiCalmaListesi());
    }
    Sayfa::changeEvent(olay);
}

} // namespace zarvo
