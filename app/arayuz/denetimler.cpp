/*
 * Small controls shared by the screens, each painting itself in the theme's colours. The ring's
 * drawing lives in one free function, halkaCiz, used both by IlerlemeHalkasi and by the helper
 * that turns a ring inside a button's icon. simgeYerindeDonen finds that helper among the button's
 * direct children by object name, so repeated calls in the same state change nothing.
 */
#include "app/arayuz/denetimler.h"

#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace zarvo {

AnahtarDugmesi::AnahtarDugmesi(QWidget* ust) : QAbstractButton(ust) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnahtarDugmesi::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel inset keeps the track clear of the focus frame, which is drawn along the
    // widget's own edge.
    const QRectF alan = QRectF(rect()).adjusted(2, 2, -2, -2);
    const qreal r = alan.height() / 2;
    const bool acik = isChecked();
    QColor iz = QColor::fromRgba(acik ? renk::vurgu : renk::yuzeyUstu);
    if (!isEnabled()) {
        iz.setAlphaF(0.4);
    }
    boya.setPen(acik ? Qt::NoPen : QPen(QColor::fromRgba(renk::cizgi), 1));
    boya.setBrush(iz);
    boya.drawRoundedRect(alan, r, r);

    // The knob is the track height less 6, leaving a 3-pixel rim; the 28-high size hint gives a
    // 24-high track and an 18-pixel knob.
    const qreal dugme = alan.height() - 6;
    // When on, the knob goes to the trailing end: the right in left-to-right, the left in
    // right-to-left. The inequality flips the side for either direction.
    const bool sagda = acik != (layoutDirection() == Qt::RightToLeft);
    const qreal x = sagda ? alan.right() - 3 - dugme : alan.left() + 3;
    boya.setPen(Qt::NoPen);
    boya.setBrush(QColor::fromRgba(acik ? renk::zemin : renk::soluk));
    boya.drawEllipse(QRectF(x, alan.top() + 3, dugme, dugme));

    if (hasFocus()) {
        const qreal k = odakCercevesiKalinligi;
        boya.setPen(QPen(QColor::fromRgba(renk::yazi), k));
        boya.setBrush(Qt::NoBrush);
        // Inset by half the pen width, so the stroked frame stays wholly inside the widget.
        const QRectF cerceve = QRectF(rect()).adjusted(k / 2, k / 2, -k / 2, -k / 2);
        boya.drawRoundedRect(cerceve, cerceve.height() / 2, cerceve.height() / 2);
    }
}

IlerlemeHalkasi::IlerlemeHalkasi(int boyut, qreal kalinlik, QWidget* ust)
    : QWidget(ust), _kalinlik(kalinlik) {
    setFixedSize(boyut, boyut);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _zaman.setInterval(40);
    connect(&_zaman, &QTimer::timeout, this, [this] {
        // 12 degrees every 40 ms, one full turn in 1.2 seconds.
        _aci = (_aci + 12) % 360;
        update();
    });
}

BeklemeGorunumu::BeklemeGorunumu(QWidget* ust) : QWidget(ust), _halka(new IlerlemeHalkasi(36, 3, this)) {
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(_halka, 0, Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IlerlemeHalkasi::oranAta(std::optional<qreal> oran) {
    // Fractions are clamped, so 1.3 becomes 1 and -0.2 becomes 0; none stays none.
    _oran = oran ? std::optional<qreal>(std::clamp<qreal>(*oran, 0, 1)) : std::nullopt;
    // Setting a fraction stops the turning; clearing it restarts the timer if the ring is shown.
    _zamanlayiciyiAyarla();
    update();
}

void IlerlemeHalkasi::_zamanlayiciyiAyarla() {
    // Only a shown, undetermined ring spends timer ticks.
    if (!_oran && isVisible()) {
        _zaman.start();
    } else {
        _zaman.stop();
    }
}

// The timer is rechecked on show and hide, so a ring hidden with its page stops ticking.
void IlerlemeHalkasi::showEvent(QShowEvent*) {
    _zamanlayiciyiAyarla();
}

void IlerlemeHalkasi::hideEvent(QHideEvent*) {
    _zamanlayiciyiAyarla();
}

namespace {

// The ring in `alan`: the arc of `oran` over the track, or, undetermined, a quarter arc at `aci`.
void halkaCiz(QPainter& boya, const QRectF& alan, qreal kalinlik, std::optional<qreal> oran, int aci) {
    boya.setRenderHint(QPainter::Antialiasing);
    const qreal k = kalinlik;
    const QRectF ic = alan.adjusted(k / 2, k / 2, -k / 2, -k / 2);
    QPen kalem(QColor::fromRgba(renk::vurgu), k);
    kalem.setCapStyle(Qt::RoundCap);
    if (oran) {
        QPen zemin(QColor::fromRgba(renk::cizgi), k);
        boya.setPen(zemin);
        boya.drawEllipse(ic);
        boya.setPen(kalem);
        // Qt's arcs are measured in sixteenths of a degree, counter-clockwise positive; starting
        // at 90 and spanning a negative length draws clockwise from the top. A fraction of 0.25
        // spans -1440, a quarter turn.
        boya.drawArc(ic, 90 * 16, -int(*oran * 360 * 16));
    } else {
        boya.setPen(kalem);
        // The start moves back as aci grows, so the quarter arc travels clockwise.
        boya.drawArc(ic, (90 - aci) * 16, -90 * 16);
    }
}

// The turning ring in a button's icon, drawn anew on every tick; the button's own icon is kept
// to be given back.
class SimgeYerindeDonen : public QObject {
public:
    explicit SimgeYerindeDonen(QAbstractButton* dugme)
        : QObject(dugme), _dugme(dugme), _simge(dugme->icon()) {
        setObjectName(QStringLiteral("simgeYerindeDonen"));
        _zaman.setInterval(40);
        connect(&_zaman, &QTimer::timeout, this, [this] {
            _aci = (_aci + 12) % 360;
            _ciz();
        });
        _zaman.start();
        _ciz();
    }
    // Gives the button its own icon back (not at destruction: the button may be going away).
    void birak() {
        _zaman.stop();
        _dugme->setIcon(_simge);
    }

private:
    void _ciz() {
        const QSize boyut = _dugme->iconSize();
        const qreal oran = _dugme->devicePixelRatioF();
        // Drawn in device pixels, so the ring stays sharp on high-density screens.
        QPixmap resim(boyut * oran);
        resim.setDevicePixelRatio(oran);
        resim.fill(Qt::transparent);
        QPainter boya(&resim);
        // The ring fills 80 % of the smaller side, centred: a 20×16 icon gives a 12.8-pixel square
        // starting at (3.6, 1.6).
        const qreal kenar = std::min(boyut.width(), boyut.height()) * 0.8;
        const QRectF alan((boyut.width() - kenar) / 2, (boyut.height() - kenar) / 2, kenar, kenar);
        halkaCiz(boya, alan, 2, std::nullopt, _aci);
        boya.end();
        // The button is disabled while it waits; the ring keeps its colour.
        QIcon simge;
        simge.addPixmap(resim, QIcon::Normal);
        simge.addPixmap(resim, QIcon::Disabled);
        _dugme->setIcon(simge);
    }

    QAbstractButton* _dugme;
    QIcon _simge;
    QTimer _zaman;
    int _aci = 0;
};

} // namespace

void IlerlemeHalkasi::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    halkaCiz(boya, QRectF(rect()), _kalinlik, _oran, _aci);
}

void simgeYerindeDonen(QAbstractButton* dugme, bool mesgul) {
    auto* donen =
        dugme->findChild<SimgeYerindeDonen*>(QStringLiteral("simgeYerindeDonen"), Qt::FindDirectChildrenOnly);
    // Only one helper exists per button: a busy call that finds one does nothing, and so does an
    // idle call that finds none.
    if (mesgul && !donen) {
        new SimgeYerindeDonen(dugme);
    } else if (!mesgul && donen) {
        donen->birak();
        // It is deleted at once, so a busy call straight after creates a fresh helper that keeps
        // the restored icon.
        delete donen;
    }
}

namespace {

// The pill's dot.
class Nokta : public QWidget {
public:
    Nokta(qreal cap, QWidget* ust) : QWidget(ust) { setFixedSize(qRound(cap), qRound(cap)); }
    QColor renk;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter boya(this);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setPen(Qt::NoPen);
        boya.setBrush(renk);
        boya.drawEllipse(QRectF(rect()));
    }
};

} // namespace

HapRozet::HapRozet(const QString& metin, QColor renk, qreal yaziBoyutu, QWidget* ust)
    : QWidget(ust), _renk(renk),
      _etiket(new TekSatirEtiket(metin, pikselYazisi(yaziBoyutu, QFont::DemiBold), renk)) {
    auto* satir = new QHBoxLayout(this);
    // Margins and spacing scale with the font size: at 12 the sides are 10 and 11 (9.6 and 10.8
    // rounded), top and bottom 4, spacing 6.
    satir->setContentsMargins(qRound(yaziBoyutu * 0.8), qRound(yaziBoyutu * 0.35), qRound(yaziBoyutu * 0.9),
                              qRound(yaziBoyutu * 0.35));
    satir->setSpacing(qRound(yaziBoyutu * 0.5));
    // The dot is 55 % of the font size but never under 6: 12 gives 6.6, which Nokta rounds to 7.
    auto* nokta = new Nokta(std::max<qreal>(6, yaziBoyutu * 0.55), this);
    nokta->renk = renk;
    _nokta = nokta;
    satir->addWidget(nokta);
    satir->addWidget(_etiket, 1);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void HapRozet::metinAta(const QString& metin) {
    _etiket->metinAta(metin);
}

void HapRozet::renkAta(QColor renk) {
    _renk = renk;
    _etiket->renkAta(renk);
    // _nokta is always the Nokta made in the constructor, so the cast holds. The dot keeps its own
    // copy of the colour and needs its own repaint.
    static_cast<Nokta*>(_nokta)->renk = renk;
    _nokta->update();
    update();
}

void HapRozet::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    QColor zemin = _renk;
    zemin.setAlphaF(0.12);
    QColor kenar = _renk;
    kenar.setAlphaF(0.35);
    // The half-pixel inset puts the 1-pixel border on whole pixels.
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    boya.setPen(QPen(kenar, 1));
    boya.setBrush(zemin);
    boya.drawRoundedRect(alan, alan.height() / 2, alan.height() / 2);
}

namespace {

// The masking character of the code fields, "•", in place of the style's own.
class MaskeStili : public QProxyStyle {
public:
    explicit MaskeStili(const QString& temel) : QProxyStyle(temel) {}
    int styleHint(StyleHint ipucu, const QStyleOption* secenek, const QWidget* w,
                  QStyleHintReturn* donus) const override {
        if (ipucu == SH_LineEdit_PasswordCharacter) {
            return 0x2022;
        }
        return QProxyStyle::styleHint(ipucu, secenek, w, donus);
    }
};

} // namespace

KodAlani::KodAlani(const Ayar& ayar, QWidget* ust) : QLineEdit(ust) {
    setMaxLength(ayar.enFazla);
    setPlaceholderText(ayar.etiket);
    setAccessibleName(ayar.etiket);
    // A numeric keyboard in both cases; only the digits-only field refuses other characters.
    setInputMethodHints(ayar.yalnizRakam ? Qt::ImhDigitsOnly : Qt::ImhPreferNumbers);
    if (ayar.maskeli) {
        // The proxy wraps a fresh instance of the field's current style by name. It is parented to
        // the field because setStyle does not take ownership.
        auto* stil = new MaskeStili(style()->name());
        stil->setParent(this);
        setStyle(stil);
        setEchoMode(QLineEdit::Password);
        // Masked fields also ask the input method not to learn or suggest what is typed.
        setInputMethodHints(inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    if (ayar.yalnizRakam) {
        // The pattern accepts empty and partial input of up to enFazla digits, so the field can be
        // cleared and filled one digit at a time.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(ayar.enFazla)), this));
    }
}

QScrollArea* kaydirmaAlani(QWidget* ust) {
    auto* alan = new QScrollArea(ust);
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setFocusPolicy(Qt::NoFocus);
    return alan;
}

} // namespace zarvo
