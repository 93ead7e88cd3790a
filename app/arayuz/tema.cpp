/*
 * Builds and installs the app's look. yaziTipi maps each text style to a pixel size and weight.
 * palet maps the colour constants to palette roles. stilSayfasi composes a style sheet in which
 * each button kind is a DugmeStili record expanded by dugmeKurallari into normal, hover, pressed,
 * disabled and focus rules. Buttons, labels and frames choose their rules through dynamic
 * properties set by dugmeTuruVer, vurguluYap and kartYap, which then polish the widget again so
 * the new rules apply. temayiKur installs the Fusion-based style, palette, font and sheet on the
 * running application.
 */
#include "app/arayuz/tema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace zarvo {

QFont pikselYazisi(qreal piksel, QFont::Weight kalinlik) {
    QFont yazi;
    // Whole sizes are set as pixels; fractional ones as points at 3/4: 13.5 pixels becomes 10.125
    // points.
    if (piksel == std::floor(piksel)) {
        // A size of 0 is raised to 1 pixel.
        yazi.setPixelSize(std::max(1, int(piksel)));
    } else {
        // Qt lays out at 96 logical dots per inch: a point is 4/3 of a logical pixel.
        yazi.setPointSizeF(piksel * 0.75);
    }
    yazi.setWeight(kalinlik);
    return yazi;
}

std::optional<Kenar> _odakKenarligi(std::optional<Kenar> taban, QStyle::State durum) {
    // With focus, the frame is odakCercevesiKalinligi wide in the text colour whatever the base
    // frame is; without focus the base frame, possibly none, is kept.
    if (durum.testFlag(QStyle::State_HasFocus)) {
        return Kenar{odakCercevesiKalinligi, renk::yazi};
    }
    return taban;
}

QFont yaziTipi(YaziStili stil) {
    struct Olcu {
        int piksel;
        QFont::Weight kalinlik;
    };
    const Olcu olcu = [stil]() -> Olcu {
        switch (stil) {
        case YaziStili::ekran:
            return {36, QFont::Normal};
        case YaziStili::manset:
            return {24, QFont::Normal};
        case YaziStili::baslik:
            return {22, QFont::Normal};
        case YaziStili::baslikOrta:
            return {16, QFont::Medium};
        case YaziStili::baslikKucuk:
            return {14, QFont::Medium};
        case YaziStili::govdeBuyuk:
            return {16, QFont::Normal};
        case YaziStili::govde:
            return {14, QFont::Normal};
        case YaziStili::govdeKucuk:
            return {12, QFont::Normal};
        case YaziStili::etiket:
            return {14, QFont::Medium};
        case YaziStili::etiketKucuk:
            return {12, QFont::Medium};
        }
        // Reached only for a value outside the listed styles; it gives the body size.
        return {14, QFont::Normal};
    }();
    QFont yazi;
    yazi.setPixelSize(olcu.piksel);
    yazi.setWeight(olcu.kalinlik);
    return yazi;
}

namespace {

QString css(QRgb deger) {
    return renkCss(deger);
}

// The platform style without its own focus rectangle: the theme's side and the focus layer's
// frame show the focus, and a second mark beside them only confuses.
class OdakDikdortgensizStil : public QProxyStyle {
public:
    explicit OdakDikdortgensizStil(QStyle* temel) : QProxyStyle(temel) {}
    void drawPrimitive(PrimitiveElement oge, const QStyleOption* secenek, QPainter* boya,
                       const QWidget* w) const override {
        // Only the focus rectangle is skipped; every other primitive is drawn by the wrapped
        // style.
        if (oge == PE_FrameFocusRect) {
            return;
        }
        QProxyStyle::drawPrimitive(oge, secenek, boya, w);
    }
};

QString kenarCss(const std::optional<Kenar>& kenar) {
    // No frame, or a thickness of 0 or below, gives an explicit "border: none".
    if (!kenar || kenar->kalinlik <= 0) {
        return QStringLiteral("border: none;");
    }
    // A fractional thickness stays fractional in the CSS: 1.4 gives "border: 1.4px solid …".
    return QStringLiteral("border: %1px solid %2;").arg(kenar->kalinlik).arg(css(kenar->renk));
}

struct DugmeStili {
    QStringList seciciler;
    int dikeyBosluk;
    int yatayBosluk;
    std::optional<Kenar> taban;
    QString zeminRengi; // "transparent" or a colour
    QRgb onRengi;
    QString ustundeZemin;
    QString basiliZemin;
    QString kapaliKural;
};

QString seciciler(const QStringList& liste, const QString& ek) {
    QStringList sonuc;
    for (const QString& s : liste) {
        // The suffix goes on every selector, so ["QToolButton",
        // "QPushButton[dugmeTuru=\"simge\"]"] with ":hover" becomes "QToolButton:hover,
        // QPushButton[dugmeTuru=\"simge\"]:hover".
        sonuc << s + ek;
    }
    return sonuc.join(QStringLiteral(", "));
}

// The side is drawn inside the edge: the padding gives up what the border takes, so a focused
// button keeps its size and its neighbours do not move.
QString kenarVeBosluk(const DugmeStili& d, QStyle::State durum) {
    const std::optional<Kenar> kenar = _odakKenarligi(d.taban, durum);
    // The thickness is truncated before padding is reduced: the highlighted kind's 1.4 gives k =
    // 1, so padding 14/18 becomes 13px 17px.
    const int k = kenar ? int(kenar->kalinlik) : 0;
    return kenarCss(kenar) +
           QStringLiteral(" padding: %1px %2px;").arg(d.dikeyBosluk - k).arg(d.yatayBosluk - k);
}

QString dugmeKurallari(const DugmeStili& d) {
    QString s;
    // An alignment of its own makes the style sheet place a button's icon and label as one group,
    // mirrored right to left; the common style's own placement aligns an Arabic label at the far
    // end of the button, away from its icon.
    s += seciciler(d.seciciler, {}) +
         QStringLiteral(" { background: %1; color: %2; border-radius: 10px; text-align: center; %3 }\n")
             .arg(d.zeminRengi, css(d.onRengi), kenarVeBosluk(d, QStyle::State_None));
    s += seciciler(d.seciciler, QStringLiteral(":hover")) +
         QStringLiteral(" { background: %1; }\n").arg(d.ustundeZemin);
    s += seciciler(d.seciciler, QStringLiteral(":pressed")) +
         QStringLiteral(" { background: %1; }\n").arg(d.basiliZemin);
    s += seciciler(d.seciciler, QStringLiteral(":disabled")) + QStringLiteral(" { %1 }\n").arg(d.kapaliKural);
    // The focus rule gives both the focus frame and the padding shrunk to match it.
    s += seciciler(d.seciciler, QStringLiteral(":focus")) +
         QStringLiteral(" { %1 }\n").arg(kenarVeBosluk(d, QStyle::State_HasFocus));
    return s;
}

QString stilSayfasi() {
    const QString gecirgen = QStringLiteral("transparent");
    const QString soluk = QStringLiteral("color: %1;").arg(css(renk::soluk));
    // The filled kind has no frame, an accent background with text in the background colour,
    // lighter and darker accent for hover and pressed, and a line-coloured background with faded
    // text when disabled.
    const DugmeStili dolu{{QStringLiteral("QPushButton[dugmeTuru=\"dolu\"]")},
                          14,
                          20,
                          std::nullopt,
                          css(renk::vurgu),
                          renk::zemin,
                          QColor::fromRgba(renk::vurgu).lighter(115).name(),
                          QColor::fromRgba(renk::vurgu).darker(115).name(),
                          QStringLiteral("background: %1; %2").arg(css(renk::cizgi), soluk)};
    // The plain QPushButton selector makes the framed kind the look of any push button with no
    // kind set.
    const DugmeStili cerceveli{{QStringLiteral("QPushButton")},
                               14,
                               18,
                               Kenar{1, renk::cizgi},
                               gecirgen,
                               renk::yazi,
                               css(renk::yuzeyUstu),
                               css(renk::cizgi),
                               soluk};
    const DugmeStili metin{{QStringLiteral("QPushButton[dugmeTuru=\"metin\"]")},
                           8,
                           12,
                           std::nullopt,
                           gecirgen,
                           renk::vurgu,
                           css(renk::yuzeyUstu),
                           css(renk::cizgi),
                           soluk};
    // Every QToolButton, with or without a kind, gets the icon look, as do push buttons of the
    // icon kind.
    const DugmeStili simge{
        {QStringLiteral("QToolButton"), QStringLiteral("QPushButton[dugmeTuru=\"simge\"]")},
        8,
        8,
        std::nullopt,
        gecirgen,
        renk::yazi,
        css(renk::yuzeyUstu),
        css(renk::cizgi),
        soluk};

    // A copy of the framed kind with its own selector, accent text and a 1.4-pixel accent frame;
    // it is emitted after the framed rules.
    DugmeStili vurgulu = cerceveli;
    vurgulu.seciciler = {QStringLiteral("QPushButton[vurgulu=\"true\"]")};
    vurgulu.taban = Kenar{1.4, renk::vurgu};
    vurgulu.onRengi = renk::vurgu;

    QString s;
    // The plain QPushButton rule comes first so that the kinds' rules override it.
    s += dugmeKurallari(cerceveli);
    s += dugmeKurallari(vurgulu);
    s += dugmeKurallari(dolu);
    s += dugmeKurallari(metin);
    s += dugmeKurallari(simge);
    // Only frames with kart set to true by kartYap become cards.
    s += QStringLiteral(
             "QFrame[kart=\"true\"] { background: %1; border: 1px solid %2; border-radius: 14px; }\n")
             .arg(css(renk::yuzey), css(renk::cizgi));
    s += QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; color: %2; "
                        "text-align: center; }\n"
                        "QProgressBar::chunk { background: %3; border-radius: 2px; }\n")
             .arg(css(renk::yuzeyUstu), css(renk::yazi), css(renk::vurgu));
    s += QStringLiteral("QLabel[bildirim=\"true\"] { background: %1; color: %2; font-size: 14px; "
                        "border-radius: 8px; padding: 14px 16px; }\n")
             .arg(css(renk::yuzeyUstu), css(renk::yazi));
    s += QStringLiteral("QDialog { background: %1; }\n").arg(css(renk::yuzey));
    s += QStringLiteral("QToolTip { background: %1; color: %2; border: 1px solid %3; }\n")
             .arg(css(renk::yuzeyUstu), css(renk::yazi), css(renk::cizgi));
    // One scroll bar on every surface: a thin rounded handle on a clear track, no arrow buttons.
    s += QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 2px 1px; }\n"
                        "QScrollBar:horizontal { background: transparent; height: %1px; margin: 1px 2px; }\n"
                        "QScrollBar::handle { background: %2; border-radius: %3px; }\n"
                        "QScrollBar::handle:vertical { min-height: 32px; }\n"
                        "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }\n"
                        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }\n"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
             .arg(kaydirmaCubuguKalinligi)
             .arg(css(renk::cizgi))
             .arg((kaydirmaCubuguKalinligi - 2) / 2)
             .arg(css(renk::soluk));
    return s;
}

QPalette palet() {
    const QColor zemin = QColor::fromRgba(renk::zemin);
    const QColor yuzey = QColor::fromRgba(renk::yuzey);
    const QColor yuzeyUstu = QColor::fromRgba(renk::yuzeyUstu);
    const QColor cizgi = QColor::fromRgba(renk::cizgi);
    const QColor yazi = QColor::fromRgba(renk::yazi);
    const QColor soluk = QColor::fromRgba(renk::soluk);
    const QColor vurgu = QColor::fromRgba(renk::vurgu);

    QPalette p;
    p.setColor(QPalette::Window, zemin);
    p.setColor(QPalette::WindowText, yazi);
    p.setColor(QPalette::Base, yuzey);
    p.setColor(QPalette::AlternateBase, yuzeyUstu);
    p.setColor(QPalette::Text, yazi);
    p.setColor(QPalette::PlaceholderText, soluk);
    p.setColor(QPalette::Button, yuzey);
    p.setColor(QPalette::ButtonText, yazi);
    p.setColor(QPalette::BrightText, QColor::fromRgba(renk::hata));
    p.setColor(QPalette::Highlight, vurgu);
    p.setColor(QPalette::HighlightedText, zemin);
    p.setColor(QPalette::Link, vurgu);
    p.setColor(QPalette::LinkVisited, QColor::fromRgba(renk::ikinciVurgu));
    p.setColor(QPalette::ToolTipBase, yuzeyUstu);
    p.setColor(QPalette::ToolTipText, yazi);
    p.setColor(QPalette::Light, cizgi);
    p.setColor(QPalette::Midlight, yuzeyUstu);
    p.setColor(QPalette::Mid, cizgi);
    // Dark is the background made darker, at 150.
    p.setColor(QPalette::Dark, zemin.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    // Disabled text in the three text roles uses the faded colour.
    for (const auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, rol, soluk);
    }
    return p;
}

} // namespace

Tema zarvoTemasi() {
    // The body style is the application's default font.
    return Tema{QStringLiteral("Fusion"), palet(), yaziTipi(YaziStili::govde), stilSayfasi()};
}

QString renkCss(QRgb renk, qreal opaklik) {
    // An opacity of 1 or more gives the "#rrggbb" name, which carries no alpha.
    if (opaklik >= 1) {
        return QColor::fromRgba(renk).name();
    }
    const QRgb c = opaklikla(renk, opaklik);
    // The alpha is written as 0–255, the scale Qt style sheets read in rgba().
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

void temayiKur(const Tema& tema) {
    // QApplication takes ownership of the style. If the name matches no style,
    // QStyleFactory::create returns null and QProxyStyle falls back to the default style.
    QApplication::setStyle(new OdakDikdortgensizStil(QStyleFactory::create(tema.stilAdi)));
    QApplication::setPalette(tema.palet);
    QApplication::setFont(tema.yazi);
    // qApp is dereferenced, so this needs the application object to exist.
    qApp->setStyleSheet(tema.stilSayfasi);
}

namespace {

QString turAdi(DugmeTuru tur) {
    switch (tur) {
    case DugmeTuru::dolu:
        return QStringLiteral("dolu");
    case DugmeTuru::cerceveli:
        return QStringLiteral("cerceveli");
    case DugmeTuru::metin:
        return QStringLiteral("metin");
    case DugmeTuru::simge:
        return QStringLiteral("simge");
    }
    // A value outside the cases gives an empty property, which matches no kind rule, so a push
    // button falls back to the plain QPushButton rule.
    return {};
}

// A changed property takes effect only after the style sheet is applied again.
void yenidenBicimle(QWidget* w) {
    // Style sheet property selectors are evaluated when polishing, so the widget is unpolished and
    // polished again to pick up the new value.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

void dugmeTuruVer(QAbstractButton* dugme, DugmeTuru tur) {
    dugme->setProperty("dugmeTuru", turAdi(tur));
    yenidenBicimle(dugme);
}

void vurguluYap(QAbstractButton* dugme, bool vurgulu) {
    // An unset property reads as false, so vurguluYap(false) on a fresh button returns here
    // without polishing.
    if (dugme->property("vurgulu").toBool() == vurgulu) {
        return;
    }
    dugme->setProperty("vurgulu", vurgulu);
    yenidenBicimle(dugme);
}

void kartYap(QFrame* cerceve) {
    cerceve->setProperty("kart", true);
    yenidenBicimle(cerceve);
}

void yaziRengiVer(QWidget* gorunum, QRgb renk) {
    // A label draws with the text role of the background it inherits: inside a button or other
    // tile that is the button's text role, over a list the base's.
    QPalette p = gorunum->palette();
    // All three text roles are set, so the colour holds whichever background the label inherits.
    for (const auto rol : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        p.setColor(rol, QColor::fromRgba(renk));
    }
    gorunum->setPalette(p);
}

QLabel* solukYazi(const QString& metin, qreal boyut, QWidget* ust) {
    auto* e = new QLabel(ust);
    e->setTextFormat(Qt::PlainText);
    e->setText(metin);
    e->setWordWrap(true);
    e->setFont(pikselYazisi(boyut));
    // The label's font is sized by pikselYazisi, so a fractional boyut becomes a point size.
    yaziRengiVer(e, renk::soluk);
    return e;
}

} // namespace zarvo
