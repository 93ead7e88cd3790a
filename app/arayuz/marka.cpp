/*
 * Builds the brand widgets from labels in pixel fonts, with every measure scaled off one number,
 * `boyut`. ZarvoSimgesi paints a pixmap into a square of that size, and ZarvoLogosu puts the mark
 * and the word in a row with an optional tagline below. TellanKunyesi and MagazaUyarisi derive
 * from DilliMarkaGorunumu, whose changeEvent calls their _metinleriKoy on a language change; each
 * constructor also calls it once to fill the texts.
 */
#include "app/arayuz/marka.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/sozluk.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {

int tam(qreal deger) {
    // Rounds to the nearest integer with halves away from zero: tam(7.5) is 8 and tam(-7.5) is -8.
    return int(std::lround(deger));
}

// Plain text keeps the string from being read as markup, and NoFocus keeps these labels out of the
// tab order.
QLabel* etiket(const QString& metin, const QFont& yaziTipi, QRgb renk, QWidget* ust) {
    auto* e = new QLabel(ust);
    e->setTextFormat(Qt::PlainText);
    e->setText(metin);
    e->setFont(yaziTipi);
    yaziRengiVer(e, renk);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

ZarvoSimgesi::ZarvoSimgesi(qreal boyut, QWidget* ust)
    : QWidget(ust), _boyut(boyut), _resim(zarvoIsaretiYolu) {
    setFixedSize(tam(boyut), tam(boyut));
    setFocusPolicy(Qt::NoFocus);
}

void ZarvoSimgesi::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::SmoothPixmapTransform);
    boya.drawPixmap(QRectF(0, 0, _boyut, _boyut), _resim, QRectF(_resim.rect()));
}

ZarvoLogosu::ZarvoLogosu(qreal boyut, bool sloganli, QWidget* ust)
    : QWidget(ust), _boyut(boyut), _sloganli(sloganli) {
    const qreal s = boyut;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize pins the widget to its layout's size hint, so the logo is never stretched. For
    // example, boyut 40 gives a spacing of 12, a word font of 38 and a letter spacing of 2.28.
    sutun->setSpacing(tam(0.3 * s));
    sutun->setSizeConstraint(QLayout::SetFixedSize);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(tam(0.3 * s));
    satir->addWidget(new ZarvoSimgesi(s, this));
    QFont kelimeYazisi = pikselYazisi(0.95 * s, QFont::Medium);
    kelimeYazisi.setLetterSpacing(QFont::AbsoluteSpacing, 0.057 * s);
    auto* kelime = etiket(QStringLiteral("zarvo"), kelimeYazisi, renk::yazi, this);
    kelime->setObjectName(QStringLiteral("kelime"));
    // Line height 1.0: the word's box is as tall as its font size.
    kelime->setFixedHeight(std::max(1, tam(0.95 * s)));
    kelime->setAlignment(Qt::AlignVCenter);
    satir->addWidget(kelime);
    sutun->addLayout(satir);
    sutun->setAlignment(satir, Qt::AlignHCenter);

    if (sloganli) {
        // The tagline font has a floor of 9 and its letter spacing a floor of 2, so they stop
        // shrinking below boyut of about 32.1 and about 18.2 respectively.
        QFont sloganYazisi = pikselYazisi(std::max<qreal>(9, 0.28 * s), QFont::Medium);
        sloganYazisi.setLetterSpacing(QFont::AbsoluteSpacing, std::max<qreal>(2, 0.11 * s));
        auto* slogan = etiket(QStringLiteral("MEDYA OYNATICI"), sloganYazisi, renk::soluk, this);
        slogan->setObjectName(QStringLiteral("slogan"));
        sutun->addWidget(slogan, 0, Qt::AlignHCenter);
    }
}

void DilliMarkaGorunumu::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _metinleriKoy();
    }
    QWidget::changeEvent(olay);
}

TellanKunyesi::TellanKunyesi(qreal boyut, QWidget* ust, const QString& logoYolu)
    : DilliMarkaGorunumu(ust), _boyut(boyut) {
    const qreal f = boyut;
    const QFont yaziTipi = pikselYazisi(f);
    // For example, boyut 10 gives a line height of 14, passes 5 and 2 to the flow layout, and
    // draws the logo 15.5 logical pixels tall.
    const int satirYuksekligi = tam(1.4 * f);
    auto* akis = new AkisYerlesimi(this, tam(0.5 * f), tam(0.2 * f));

    _gelistiren = etiket({}, yaziTipi, renk::soluk, this);
    _gelistiren->setObjectName(QStringLiteral("gelistiren"));
    _gelistiren->setFixedHeight(satirYuksekligi);
    akis->addWidget(_gelistiren);

    QLabel* marka = nullptr;
    const QPixmap logo(logoYolu);
    // A missing or unreadable image falls back to the name as text, in the same muted colour and
    // at the same line height.
    if (logo.isNull()) {
        marka = etiket(QStringLiteral("Tellan"), yaziTipi, renk::soluk, this);
        marka->setFixedHeight(satirYuksekligi);
    } else {
        const qreal yukseklik = 1.55 * f;
        const qreal oran = devicePixelRatioF();
        // The pixmap is scaled in device pixels and tagged with the ratio. At ratio 2 and boyut 10
        // it is 31 pixels tall, which is 15.5 logical pixels.
        QPixmap olcekli = logo.scaledToHeight(int(std::ceil(yukseklik * oran)), Qt::SmoothTransformation);
        olcekli.setDevicePixelRatio(oran);
        marka = new QLabel(this);
        marka->setPixmap(olcekli);
        marka->setFixedSize((olcekli.deviceIndependentSize()).toSize());
        marka->setFocusPolicy(Qt::NoFocus);
    }
    marka->setObjectName(QStringLiteral("marka"));
    akis->addWidget(marka);

    auto* alan = etiket(yapimciAlani(), yaziTipi, renk::soluk, this);
    alan->setObjectName(QStringLiteral("alan"));
    alan->setFixedHeight(satirYuksekligi);
    akis->addWidget(alan);

    _metinleriKoy();
}

void TellanKunyesi::_metinleriKoy() {
    _gelistiren->setText(Sozluk::su()->gelistiren());
    // adjustSize fits the label to the new text, and invalidating the layout makes the row lay
    // itself out again.
    _gelistiren->adjustSize();
    if (layout()) {
        layout()->invalidate();
    }
}

MagazaUyarisi::MagazaUyarisi(qreal boyut, QWidget* ust) : DilliMarkaGorunumu(ust), _boyut(boyut) {
    const qreal f = boyut;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(tam(0.34 * f));
    _uyari = new QLabel(this);
    _uyari->setObjectName(QStringLiteral("uyari"));
    _uyari->setTextFormat(Qt::RichText);
    _uyari->setWordWrap(true);
    _uyari->setAlignment(Qt::AlignHCenter);
    _uyari->setFont(pikselYazisi(f));
    _uyari->setFocusPolicy(Qt::NoFocus);
    _uyari->setTextInteractionFlags(Qt::NoTextInteraction);
    sutun->addWidget(_uyari);
    sutun->addWidget(new TellanKunyesi(0.94 * f, this));
    _metinleriKoy();
}

void MagazaUyarisi::_metinleriKoy() {
    // Rich text only for the line height; the message itself is escaped.
    _uyari->setText(QStringLiteral("<div align=\"center\" style=\"color: %1; line-height: %2px;\">%3</div>")
                        .arg(QColor::fromRgba(renk::soluk).name())
                        .arg(tam(1.4 * _boyut))
                        .arg(Sozluk::su()->markaUyarisi().toHtmlEscaped()));
}

} // namespace zarvo
