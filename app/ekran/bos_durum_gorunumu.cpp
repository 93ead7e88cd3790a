/*
 * Builds the home screen's body for a device with no playlist: a scrolling column with a brand
 * strip, a title, three cards (the device id, numbered steps and a QR code) and a refresh row.
 * KimlikKarti shows the id, copies it to the clipboard, and opens the playlist page; its two
 * KimlikDugmesi buttons share one width through a field of the card and shrink their fonts with
 * etiketiSigdir. BosDurumGorunumu re-arranges itself from resizeEvent through _duzenle, which
 * shows or hides the QR card and starts the image load. Texts come from Sozluk and are set again
 * on language change and after each arrangement. The coroutines hold a QPointer and touch the
 * widget after an await only if it still exists.
 */
#include "app/ekran/bos_durum_gorunumu.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/ortak/sistem_arayuzu.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace zarvo {

namespace {

// Width from which the cards sit side by side; below it they stack.
constexpr int genisEsik = 720;
// Height from which the logo is 38 px instead of 26; the QR card needs it too.
constexpr int uzunEsik = 460;
// Width the QR card needs, on top of the height threshold and a non-empty id.
constexpr int qrGenislikEsigi = 960;

// The monospace style hint lets Qt fall back to another monospace family where Menlo is missing;
// `punto` is used as a pixel size.
QFont tekAralikli(int punto) {
    QFont f(QStringLiteral("Menlo"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(punto);
    f.setWeight(QFont::DemiBold);
    return f;
}

// A button of the id card's row: both ask for the width of the wider label, so that the row
// splits equally, and both may shrink below it, their labels then drawn smaller.
class KimlikDugmesi : public QPushButton {
public:
    // The width is held by reference to the card's _dugmeGenisligi, so one assignment there
    // changes what both buttons ask for; that int must outlive the button.
    explicit KimlikDugmesi(const int& genislik) : _genislik(genislik) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The width its label asks for at the theme's size.
    int dogalGenislik() const { return QPushButton::sizeHint().width(); }
    QSize sizeHint() const override { return {_genislik, QPushButton::sizeHint().height()}; }
    // A zero minimum width lets the layout squeeze the button below its label, after which
    // etiketiSigdir shrinks the font.
    QSize minimumSizeHint() const override { return {0, QPushButton::minimumSizeHint().height()}; }

private:
    const int& _genislik;
};

// The button's label on one line within its width: the theme's size, or smaller down to 9 px
// where the text is longer than the button leaves beside its icon.
void etiketiSigdir(QPushButton* dugme) {
    // Starts from the application font for this widget, not the button's current font, so a label
    // shrunk earlier can grow back once there is room.
    QFont yazi = QApplication::font(dugme);
    const qreal taban = QFontInfo(yazi).pixelSize();
    QStyleOptionButton secenek;
    secenek.initFrom(dugme);
    secenek.text = dugme->text();
    secenek.icon = dugme->icon();
    secenek.iconSize = dugme->iconSize();
    const QRect icerik = dugme->style()->subElementRect(QStyle::SE_PushButtonContents, &secenek, dugme);
    // The room for text is the style's content rectangle minus the icon and a 6 px gap.
    const qreal yer = icerik.width() - dugme->iconSize().width() - 6;
    qreal boy = taban;
    yazi.setPixelSize(int(boy));
    // Steps down one pixel at a time and stops at 9 px even if the text still overflows.
    while (boy > 9 && QFontMetricsF(yazi).horizontalAdvance(dugme->text()) > yer) {
        boy -= 1;
        yazi.setPixelSize(int(boy));
    }
    // Setting the font only when it differs spares the button a font-change event and relayout on
    // every resize.
    if (dugme->font() != yazi) {
        dugme->setFont(yazi);
    }
}

} // namespace

// A white square with rounded corners and the QR image scaled into it; white while the image
// loads, empty white when it could not be had.
class QrResmi : public QWidget {
public:
    explicit QrResmi(QWidget* ust) : QWidget(ust) {
        QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // With heightForWidth returning the width, layouts that honour it keep the widget square.
        politika.setHeightForWidth(true);
        setSizePolicy(politika);
        setMinimumSize(96, 96);
    }
    void resimAta(QImage resim) {
        _resim = std::move(resim);
        update();
    }
    bool resimVar() const { return !_resim.isNull(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }
    QSize sizeHint() const override { return {140, 140}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is a centred square of the shorter side, so a non-square widget still draws a
        // square.
        const int kenar = std::min(width(), height());
        const QRectF kare((width() - kenar) / 2.0, (height() - kenar) / 2.0, kenar, kenar);
        QPainterPath yol;
        yol.addRoundedRect(kare, 10, 10);
        p.fillPath(yol, Qt::white);
        if (!_resim.isNull()) {
            p.setClipPath(yol);
            const QSizeF boyut =
                QSizeF(_resim.size()).scaled(kare.size() - QSizeF(12, 12), Qt::KeepAspectRatio);
            const QRectF hedef(kare.center() - QPointF(boyut.width() / 2, boyut.height() / 2), boyut);
            // Without smoothing, the QR modules keep hard edges when scaled.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(hedef, _resim);
        }
    }

private:
    QImage _resim;
};

KimlikKarti::KimlikKarti(QString kimlik, SistemArayuzu& sistem, ListeSayfasi sayfa, QWidget* ust)
    : QFrame(ust), _kimlik(std::move(kimlik)), _sistem(sistem), _sayfa(std::move(sayfa)) {
    kartYap(this);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(18, 16, 18, 16);
    dikey->setSpacing(12);
    _baslik = yaziEtiketi(YaziStili::etiketKucuk, renk::soluk);
    QFont baslikYazisi = _baslik->font();
    baslikYazisi.setBold(true);
    baslikYazisi.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    _baslik->setFont(baslikYazisi);
    dikey->addWidget(_baslik);

    _kutu = new QLabel;
    _kutu->setTextFormat(Qt::PlainText);
    _kutu->setAlignment(Qt::AlignCenter);
    _kutu->setFont(tekAralikli(30));
    _kutu->setMinimumHeight(64);
    _kutu->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 10px; }")
            .arg(renkCss(renk::zemin), renkCss(renk::yazi)));
    // The card's eventFilter turns a left-button release on this box into a copy.
    _kutu->installEventFilter(this);
    dikey->addWidget(_kutu);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(10);
    _kopyalaDugmesi = new KimlikDugmesi(_dugmeGenisligi);
    dugmeTuruVer(_kopyalaDugmesi, DugmeTuru::dolu);
    _yukleDugmesi = new KimlikDugmesi(_dugmeGenisligi);
    dugmeTuruVer(_yukleDugmesi, DugmeTuru::cerceveli);
    _kopyalaDugmesi->setIcon(simge(QStringLiteral("content_copy"), QColor::fromRgba(renk::zemin)));
    _yukleDugmesi->setIcon(simge(QStringLiteral("playlist_add"), QColor::fromRgba(renk::vurgu)));
    for (QPushButton* d : {_kopyalaDugmesi, _yukleDugmesi}) {
        d->setIconSize(QSize(18, 18));
        // Each button's resize reaches eventFilter, which refits its label to the new width.
        d->installEventFilter(this);
        dugmeler->addWidget(d, 1);
    }
    connect(_kopyalaDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_kopyala()); });
    connect(_yukleDugmesi, &QPushButton::clicked, this, &KimlikKarti::_listeniYukle);
    dikey->addLayout(dugmeler);
    dikey->addStretch(1);
    _metinleriKoy();
    // Sets the box text, cursor and enabled state for the initial id; an empty id gives "—" and
    // two disabled buttons.
    kimlikAta(_kimlik);
}

void KimlikKarti::kimlikAta(const QString& kimlik) {
    _kimlik = kimlik;
    _kutu->setText(kimlik.isEmpty() ? QStringLiteral("—") : kimlik);
    _kutu->setCursor(kimlik.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _kopyalaDugmesi->setEnabled(!kimlik.isEmpty());
    _yukleDugmesi->setEnabled(!kimlik.isEmpty());
}

void KimlikKarti::_metinleriKoy() {
    const auto metin = Sozluk::su();
    _baslik->setText(metin->cihazKimliginiz());
    _kopyalaDugmesi->setText(metin->kopyala());
    _yukleDugmesi->setText(metin->listeniYukle());
    // Both halves as wide as the wider label asks at the theme's size.
    _dugmeGenisligi = 0;
    for (QPushButton* d : {_kopyalaDugmesi, _yukleDugmesi}) {
        // The theme font is restored first: a font shrunk by etiketiSigdir would make
        // dogalGenislik measure too small.
        d->setFont(QApplication::font(d));
        _dugmeGenisligi = std::max(_dugmeGenisligi, static_cast<KimlikDugmesi*>(d)->dogalGenislik());
    }
    for (QPushButton* d : {_kopyalaDugmesi, _yukleDugmesi}) {
        // updateGeometry makes the layout ask the new sizeHint, which reads _dugmeGenisligi; the
        // label is then fitted to the current width.
        d->updateGeometry();
        etiketiSigdir(d);
    }
}

void KimlikKarti::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _metinleriKoy();
    }
    QFrame::changeEvent(olay);
}

bool KimlikKarti::eventFilter(QObject* nesne, QEvent* olay) {
    if ((nesne == _kopyalaDugmesi || nesne == _yukleDugmesi) && olay->type() == QEvent::Resize) {
        etiketiSigdir(static_cast<QPushButton*>(nesne));
    }
    // The release is consumed so the label does not handle it; with no id the click passes on to
    // the base filter.
    if (nesne == _kutu && olay->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton && !_kimlik.isEmpty()) {
        arkaPlandaCalistir(_kopyala());
        return true;
    }
    return QFrame::eventFilter(nesne, olay);
}

// A clipboard that cannot take the id ends the copy before the notice.
QCoro::Task<> KimlikKarti::_kopyala() {
    if (_kimlik.isEmpty()) {
        co_return;
    }
    // The card may be destroyed while the clipboard write is pending, so the notice needs both the
    // card still alive and a write that returned true.
    QPointer self(this);
    auto yazma = _sistem.panoyaYaz(_kimlik);
    const bool yazildi = co_await std::move(yazma);
    if (self && yazildi) {
        Bildirim::goster(this, Sozluk::su()->kimlikKopyalandi());
    }
}

void KimlikKarti::_listeniYukle() {
    if (!_kimlik.isEmpty()) {
        // The page address is built from the id by ListeSayfasi and opened through the system
        // interface.
        _sistem.urlAc(QUrl(_sayfa.sayfaAdresi(_kimlik)));
    }
}

BeklemeIsareti::BeklemeIsareti(QWidget* ust) : QWidget(ust) {
    // A fixed 9 x 9 rectangle, so the ellipse in paintEvent is a circle.
    setFixedSize(9, 9);
    setToolTip(Sozluk::su()->durumDenetleniyor());
}

void BeklemeIsareti::showEvent(QShowEvent*) {
    // The animation is made on first show and reused; each later show restarts it in whichever
    // direction it was left.
    if (!_animasyon) {
        _animasyon = new QVariantAnimation(this);
        _animasyon->setStartValue(0.25);
        _animasyon->setEndValue(1.0);
        _animasyon->setDuration(1100);
        connect(_animasyon, &QVariantAnimation::valueChanged, this, [this](const QVariant& deger) {
            _opaklik = deger.toReal();
            update();
        });
        // Up, then down again: each pass turns the direction round.
        connect(_animasyon, &QVariantAnimation::finished, this, [this] {
            // Flipping and restarting on each finish gives an endless pulse without a loop count.
            _animasyon->setDirection(_animasyon->direction() == QAbstractAnimation::Forward
                                         ? QAbstractAnimation::Backward
                                         : QAbstractAnimation::Forward);
            _animasyon->start();
        });
    }
    _animasyon->start();
}

void BeklemeIsareti::hideEvent(QHideEvent*) {
    if (_animasyon) {
        // Stopping on hide keeps a hidden dot from repainting.
        _animasyon->stop();
    }
}

void BeklemeIsareti::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        setToolTip(Sozluk::su()->durumDenetleniyor());
    }
    QWidget::changeEvent(olay);
}

void BeklemeIsareti::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor renk = QColor::fromRgba(renk::vurgu);
    // Before the first animation value the dot is drawn at 25 % opacity.
    renk.setAlphaF(_opaklik);
    p.setBrush(renk);
    p.drawEllipse(rect());
}

BosDurumGorunumu::BosDurumGorunumu(BosEkran icerik, QString cihazKimligi,
                                   std::function<QCoro::Task<>()> yenile, QWidget* koseDugmeleri,
                                   SistemArayuzu& sistem, ListeSayfasi sayfa, QWidget* ust)
    : QWidget(ust), _icerik(std::move(icerik)), _kimlik(std::move(cihazKimligi)),
      _yenileIsi(std::move(yenile)), _sistem(sistem), _sayfa(std::move(sayfa)) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    _kaydirma = kaydirmaAlani();
    // With no horizontal scrolling the content is laid out to the viewport's width, so
    // word-wrapped labels wrap instead.
    _kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dis->addWidget(_kaydirma);

    auto* icerikAlani = new QWidget;
    icerikAlani->setAutoFillBackground(false);
    auto* sutun = new QVBoxLayout(icerikAlani);
    sutun->setContentsMargins(24, 16, 24, 16);
    sutun->setSpacing(16);

    _markaSeridi = new QHBoxLayout;
    // With corner buttons the strip holds a stretch then the buttons; _duzenle later inserts the
    // logo at index 0, left-aligned, or centred when the strip is empty.
    if (koseDugmeleri) {
        _markaSeridi->addStretch(1);
        _markaSeridi->addWidget(koseDugmeleri);
    }
    sutun->addLayout(_markaSeridi);
    // This stretch and the one after the address centre the content vertically when it is shorter
    // than the viewport.
    sutun->addStretch(1);

    std::tie(_baslik, _aciklama) = baslikVeAciklamaEkle(sutun, YaziStili::baslik);

    _kartlar = new QBoxLayout(QBoxLayout::LeftToRight);
    _kartlar->setSpacing(12);
    // Later ids reach the card through guncelle, which calls kimlikAta.
    _kimlikKarti = new KimlikKarti(_kimlik, _sistem, _sayfa);

    _adimlar = new QFrame;
    kartYap(_adimlar);
    auto* adimSutunu = new QVBoxLayout(_adimlar);
    adimSutunu->setContentsMargins(18, 16, 18, 16);
    adimSutunu->setSpacing(14);
    // Three numbered rows whose texts _metinleriKoy fills; the first depends on whether the QR
    // card shows.
    for (int i = 0; i < 3; ++i) {
        auto* satir = new QHBoxLayout;
        satir->setSpacing(12);
        auto* numara = new QLabel(QString::number(i + 1));
        numara->setAlignment(Qt::AlignCenter);
        numara->setFixedSize(26, 26);
        numara->setFont(yaziTipi(YaziStili::etiketKucuk));
        numara->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 13px; }")
                                  .arg(renkCss(renk::vurgu, 0.18), renkCss(renk::vurgu)));
        satir->addWidget(numara, 0, Qt::AlignTop);
        _adimMetinleri[i] = yaziEtiketi(YaziStili::govde, renk::yazi);
        _adimMetinleri[i]->setWordWrap(true);
        satir->addWidget(_adimMetinleri[i], 1);
        adimSutunu->addLayout(satir);
    }
    adimSutunu->addStretch(1);

    _qrKarti = new QFrame;
    kartYap(_qrKarti);
    _qrKarti->setMinimumHeight(176);
    auto* qrSutunu = new QVBoxLayout(_qrKarti);
    qrSutunu->setContentsMargins(14, 14, 14, 14);
    qrSutunu->setSpacing(8);
    _qrResmi = new QrResmi(_qrKarti);
    qrSutunu->addWidget(_qrResmi, 1);
    _qrAciklama = yaziEtiketi(YaziStili::govdeKucuk, renk::soluk);
    _qrAdresi = yaziEtiketi(YaziStili::etiketKucuk, renk::vurgu);
    for (QLabel* l : {_qrAciklama, _qrAdresi}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        qrSutunu->addWidget(l);
    }

    // Stretch factors 5:4:3 split a wide row; the hidden QR card takes no space, leaving 5:4.
    _kartlar->addWidget(_kimlikKarti, 5);
    _kartlar->addWidget(_adimlar, 4);
    _kartlar->addWidget(_qrKarti, 3);
    sutun->addLayout(_kartlar);

    auto* altSira = new QHBoxLayout;
    altSira->addStretch(1);
    _yenileDugmesi = new QPushButton;
    dugmeTuruVer(_yenileDugmesi, DugmeTuru::cerceveli);
    _yenileDugmesi->setIcon(simge(QStringLiteral("refresh"), QColor::fromRgba(renk::vurgu)));
    _yenileDugmesi->setIconSize(QSize(18, 18));
    connect(_yenileDugmesi, &QPushButton::clicked, this, [this] { arkaPlandaCalistir(_yenile()); });
    altSira->addWidget(_yenileDugmesi);
    altSira->addSpacing(10);
    altSira->addWidget(new BeklemeIsareti, 0, Qt::AlignVCenter);
    altSira->addStretch(1);
    sutun->addLayout(altSira);
    _adres = yaziEtiketi(YaziStili::govde, renk::vurgu);
    _adres->setAlignment(Qt::AlignCenter);
    // Mouse selection lets the address be copied by hand.
    _adres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sutun->addWidget(_adres);
    sutun->addWidget(new MagazaUyarisi(11));
    sutun->addStretch(1);
    _kaydirma->setWidget(icerikAlani);

    _metinleriKoy();
    // _duzenlendi is still false here, so this first call always applies an arrangement.
    _duzenle();
}

bool BosDurumGorunumu::qrGosteriliyor() const {
    // At 1000 x 500 with an id the QR shows; at 1000 x 400, 900 x 500 or with an empty id it does
    // not.
    return !_kimlik.isEmpty() && width() >= qrGenislikEsigi && height() >= uzunEsik;
}

bool BosDurumGorunumu::qrResmiVar() const {
    // isHidden does not depend on whether the view itself is shown yet, unlike isVisible.
    return !_qrKarti->isHidden() && _qrResmi->resimVar();
}

void BosDurumGorunumu::guncelle(const BosEkran& icerik, const QString& cihazKimligi) {
    _icerik = icerik;
    _kimlik = cihazKimligi;
    _kimlikKarti->kimlikAta(cihazKimligi);
    _metinleriKoy();
    // Clearing _duzenlendi forces _duzenle past its early return, so a new id is applied even when
    // the size class is unchanged.
    _duzenlendi = false;
    _duzenle();
}

void BosDurumGorunumu::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _duzenle();
}

void BosDurumGorunumu::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LanguageChange) {
        _metinleriKoy();
    }
    QWidget::changeEvent(olay);
}

// Chooses the arrangement for the space the view has; only a change of it touches the widgets.
void BosDurumGorunumu::_duzenle() {
    const bool genis = width() >= genisEsik;
    const bool uzun = height() >= uzunEsik;
    const bool qr = qrGosteriliyor();
    // The QR decision is compared with the card's current visibility, so a change of id that turns
    // the QR on or off also counts as a change.
    if (_duzenlendi && genis == _genis && uzun == _uzun && qr == !_qrKarti->isHidden()) {
        return;
    }
    _duzenlendi = true;
    _genis = genis;
    _uzun = uzun;
    const qreal logoBoyu = uzun ? 38 : 26;
    // The logo is replaced only when its size class changes; the new one goes to index 0 of the
    // strip.
    if (!_logo || _logo->boyut() != logoBoyu) {
        delete _logo;
        _logo = new ZarvoLogosu(logoBoyu, false);
        _markaSeridi->insertWidget(0, _logo, 0, _markaSeridi->count() ? Qt::Alignment() : Qt::AlignHCenter);
    }
    _kartlar->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _qrKarti->setHidden(!qr);
    // Loads only when the address differs from the last one requested; clearing the image first
    // shows a blank white square while loading.
    if (qr && _qrYuklenen != _sayfa.qrAdresi(_kimlik)) {
        _qrYuklenen = _sayfa.qrAdresi(_kimlik);
        _qrResmi->resimAta({});
        arkaPlandaCalistir(_qrYukle(_qrYuklenen));
    }
    // Texts are set again because the wording of step one depends on whether the QR card shows.
    _metinleriKoy();
}

// The square is drawn at most 240 logical pixels wide; the picture is decoded for that.
QCoro::Task<> BosDurumGorunumu::_qrYukle(QString adres) {
    QPointer self(this);
    // Asks for 480 x 480, twice the 240 px drawing size.
    auto yukleme = GorselYukleyici::su().yukle(QUrl(adres), QSize(480, 480));
    QImage resim = co_await std::move(yukleme);
    // Only the latest request may set the image: a load that finishes after a newer address was
    // chosen is dropped.
    if (self && _qrYuklenen == adres) {
        _qrResmi->resimAta(std::move(resim));
    }
}

void BosDurumGorunumu::_metinleriKoy() {
    const auto metin = Sozluk::su();
    _baslik->setText(_icerik.baslik);
    _aciklama->setText(_icerik.aciklama);
    // An empty description is hidden rather than left as a blank line.
    _aciklama->setHidden(_icerik.aciklama.isEmpty());
    _adimMetinleri[0]->setText(qrGosteriliyor() ? metin->adimYukleVeyaQr(metin->listeniYukle())
                                                : metin->adimYukleyeBas(metin->listeniYukle()));
    _adimMetinleri[1]->setText(metin->adimListeyiGir());
    _adimMetinleri[2]->setText(metin->adimKendiliginden());
    _qrAciklama->setText(metin->qrAciklama());
    _qrAdresi->setText(_sayfa.gorunenAdres());
    _yenileDugmesi->setText(metin->islemYenile());
    _adres->setText(_icerik.adres);
    // The address line shows only when the content asks for it and it is non-empty.
    _adres->setHidden(!_icerik.adresGoster || _icerik.adres.isEmpty());
}

// A failed poll is shown here; the status service's own state shows the rest.
QCoro::Task<> BosDurumGorunumu::_yenile() {
    QPointer self(this);
    std::optional<QString> hata;
    // Any exception from the refresh work becomes a message; the notice needs the view to still
    // exist after the await.
    try {
        co_await _yenileIsi();
    } catch (...) {
        hata = yakalananHataMetni();
    }
    if (self && hata) {
        Bildirim::goster(this, Sozluk::su()->guncellemeBasarisiz(*hata));
    }
}

} // namespace zarvo
