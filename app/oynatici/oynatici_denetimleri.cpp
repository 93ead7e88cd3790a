/*
 * Builds the player's bar controls: a small badge label, an icon button that can carry a count and
 * a badge, a choice button that opens a radio-style pop-up menu, and on top of them the audio
 * track, subtitle track, subtitle size, picture fit and restart buttons plus a resolution badge.
 * Each concrete control reads its state from the player or the panel in `_yenile`, which runs once
 * from its constructor and again on their change signals; the bar buttons also rerun it on a
 * language change. A menu choice leaves as `sirayiSecti` with a row index and reaches `secildi` as
 * a value, which hands it back to the player or panel. `kendiTuslariniKapat` attaches a filter
 * that strips keys and double-clicks from a whole widget tree.
 */
#include "app/oynatici/oynatici_denetimleri.h"

#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/oynatici.h"
#include "app/oynatici/oynatici_paneli.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace zarvo {

namespace {

// Height of every bar button's size hint.
constexpr int dugmeYuksekligi = 40;
// Side of the square icon; `sizeHint`, `_ikonAlani` and `paintEvent` all build on it.
constexpr int ikonBoyu = 24;
// Fixed height of one row in a choice menu.
constexpr int menuSatiri = 40;

// Awaits the `Task<bool>` inside a coroutine with no result, the kind handed to
// `arkaPlandaCalistir` elsewhere here; the bool is awaited and dropped.
void calistir(QCoro::Task<bool> gorev) {
    arkaPlandaCalistir([](QCoro::Task<bool> g) -> QCoro::Task<> {
        co_await std::move(g);
    }(std::move(gorev)));
}

// Shared by `sizeHint` and `paintEvent`, so the width reserved for the count is the width it is
// drawn with.
QFont sayiYazisi() {
    return pikselYazisi(13, QFont::Medium);
}

// One row of a choice menu: the radio icon and the label, cut with an ellipsis.
QWidget* menuSatiriYap(const QString& etiket, bool secili, QWidget* ust) {
    auto* satir = new QWidget(ust);
    satir->setFixedHeight(menuSatiri);
    satir->setMinimumWidth(180);
    // The 360 maximum bounds the label, so a long track name is cut rather than widening the whole
    // menu.
    satir->setMaximumWidth(360);
    satir->setAttribute(Qt::WA_TranslucentBackground);
    auto* yerlesim = new QHBoxLayout(satir);
    yerlesim->setContentsMargins(12, 0, 16, 0);
    yerlesim->setSpacing(12);
    // Only the chosen row gets the accent colour on its radio icon; every row's label stays in the
    // text colour.
    const QColor renk = QColor::fromRgba(secili ? renk::vurgu : renk::soluk);
    yerlesim->addWidget(new SimgeGorunumu(secili ? QStringLiteral("radio_button_checked")
                                                 : QStringLiteral("radio_button_unchecked"),
                                          20, renk, satir));
    auto* yazi = new TekSatirEtiket(etiket, pikselYazisi(14), QColor::fromRgba(renk::yazi), satir);
    // Expanding with stretch 1, the label takes all the width left after the 20-pixel icon and the
    // margins.
    yazi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    yerlesim->addWidget(yazi, 1);
    return satir;
}

// Takes the keys and double-clicks away from the controls it watches.
class TusKapatici : public QObject {
public:
    // Parented to the root, so the filter is deleted together with it.
    explicit TusKapatici(QWidget* kok) : QObject(kok), _kok(kok) {}

    // Installs the filter on `w` and, recursively, on its current children; widgets added later
    // are caught by the `ChildAdded` branch of `eventFilter`.
    void izle(QWidget* w) {
        w->installEventFilter(this);
        for (auto* cocuk : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            izle(cocuk);
        }
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // `ChildAdded` arrives on the parent, so a new widget is watched from the moment it joins
        // the tree; the event itself is passed on untouched.
        if (olay->type() == QEvent::ChildAdded) {
            if (auto* cocuk = qobject_cast<QWidget*>(static_cast<QChildEvent*>(olay)->child())) {
                izle(cocuk);
            }
            return false;
        }
        // The root is let through, so keys refused by its descendants end up being handled by the
        // root and its parents.
        auto* w = qobject_cast<QWidget*>(nesne);
        // A pop-up menu or a dialog opened from a control keeps its keys.
        if (!w || w == _kok || w->isWindow() || w->window() != _kok->window()) {
            return false;
        }
        switch (olay->type()) {
        // Returning true keeps the key from the child's own handlers; since the event is left
        // ignored, Qt offers it to the parent next, where this filter refuses it again, and so on
        // up to the root.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Refused here, the key climbs to the parents.
            olay->ignore();
            return true;
        // The double-click is swallowed and replaced by a plain press with the same positions,
        // buttons, modifiers and device, sent straight to the control, so a quick second click
        // acts like a first one.
        case QEvent::MouseButtonDblClick: {
            const auto* fare = static_cast<QMouseEvent*>(olay);
            QMouseEvent basis(QEvent::MouseButtonPress, fare->position(), fare->scenePosition(),
                              fare->globalPosition(), fare->button(), fare->buttons(), fare->modifiers(),
                              fare->pointingDevice());
            // With the original timestamp and global position copied, the substitute press matches
            // the double-click by both values, which lets `VideoAlani`'s filter count it only
            // once.
            basis.setTimestamp(fare->timestamp());
            QCoreApplication::sendEvent(w, &basis);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* _kok;
};

} // namespace

// The root gets the filter too, so that its `ChildAdded` events start watching widgets added
// directly to it later; its own keys pass because of the `w == _kok` test.
void kendiTuslariniKapat(QWidget* kok) {
    auto* kapatici = new TusKapatici(kok);
    kok->installEventFilter(kapatici);
    for (auto* cocuk : kok->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        kapatici->izle(cocuk);
    }
}

OynaticiEtiketi::OynaticiEtiketi(QWidget* ust) : QLabel(ust) {
    setTextFormat(Qt::PlainText);
    setFont(pikselYazisi(12, QFont::Bold));
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Transparent for the mouse, so a badge over a button or over the picture never takes the
    // click meant for what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("color: white; background-color: rgba(255, 255, 255, 51);"
                                 " border-radius: 4px; padding: 2px 6px;"));
}

CubukDugmesi::CubukDugmesi(const QString& ikon, QWidget* ust)
    : QAbstractButton(ust), _ikon(ikon), _etiket(new OynaticiEtiketi(this)) {
    // Tab focus only: a click does not move the focus onto the button, while Tab still reaches it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The badge stays hidden until `etiketAta` receives a non-empty text.
    _etiket->hide();
}

void CubukDugmesi::changeEvent(QEvent* olay) {
    // The refresh runs before the base class sees the event, so texts are re-read in the new
    // language.
    if (olay->type() == QEvent::LanguageChange) {
        _yenile();
    }
    QAbstractButton::changeEvent(olay);
}

void CubukDugmesi::ikonAta(const QString& ikon) {
    if (ikon != _ikon) {
        _ikon = ikon;
        update();
    }
}

// A count changes the width in `sizeHint`, so the layout is told through `updateGeometry` as well
// as repainting.
void CubukDugmesi::sayiAta(std::optional<int> sayi) {
    if (sayi != _sayi) {
        _sayi = sayi;
        updateGeometry();
        update();
    }
}

void CubukDugmesi::etiketAta(const QString& etiket) {
    _etiket->metinAta(etiket);
    // Visibility is set before `adjustSize` and `updateGeometry`, because `sizeHint` counts the
    // badge only while it is not hidden.
    _etiket->setVisible(!etiket.isEmpty());
    _etiket->adjustSize();
    updateGeometry();
    // Called directly because the button's size may stay the same while the badge's text, and with
    // it its width, has changed.
    resizeEvent(nullptr);
}

QSize CubukDugmesi::sizeHint() const {
    // Margins and icon give 8 + 24 + 8 = 40; a count 14 pixels wide adds 14 + 4, and a 30-pixel
    // badge adds 30 + 6, giving 94 × 40.
    int genislik = 8 + ikonBoyu + 8;
    if (_sayi) {
        genislik += QFontMetrics(sayiYazisi()).horizontalAdvance(QString::number(*_sayi)) + 4;
    }
    if (!_etiket->isHidden()) {
        genislik += _etiket->sizeHint().width() + 6;
    }
    return {genislik, dugmeYuksekligi};
}

QRect CubukDugmesi::_ikonAlani() const {
    // The icon sits 8 pixels in from the leading edge: x = 8 left to right, width − 32 right to
    // left; in a 40-high button y = (40 − 24) / 2 = 8.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - 8 - ikonBoyu : 8;
    return {x, (height() - ikonBoyu) / 2, ikonBoyu, ikonBoyu};
}

void CubukDugmesi::resizeEvent(QResizeEvent*) {
    // A hidden badge is left where it is; `etiketAta` places it again when it gets a text.
    if (_etiket->isHidden()) {
        return;
    }
    const QSize boyut = _etiket->sizeHint();
    const int y = (height() - boyut.height()) / 2;
    // The badge goes to the trailing edge, 8 pixels in, opposite the icon.
    const int x = layoutDirection() == Qt::RightToLeft ? 8 : width() - 8 - boyut.width();
    _etiket->setGeometry(x, y, boyut.width(), boyut.height());
}

void CubukDugmesi::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    // Hover and press draw a white wash at alpha 26 and 46 respectively, inset one pixel with
    // 8-pixel corners.
    if (underMouse() || isDown()) {
        boya.setPen(Qt::NoPen);
        boya.setBrush(QColor(255, 255, 255, isDown() ? 46 : 26));
        boya.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    const QRect ikonAlani = _ikonAlani();
    boya.drawPixmap(ikonAlani, simgeResmi(_ikon, ikonBoyu, Qt::white, devicePixelRatioF()));
    if (_sayi) {
        boya.setFont(sayiYazisi());
        boya.setPen(QColor::fromRgba(renk::yazi));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QString yazi = QString::number(*_sayi);
        const int w = boya.fontMetrics().horizontalAdvance(yazi);
        // `right()` is left + 23, so + 5 leaves a 4-pixel gap after the icon, mirrored by − 4 in
        // right-to-left, matching the 4 reserved in `sizeHint`.
        const QRect alan(rtl ? ikonAlani.left() - 4 - w : ikonAlani.right() + 5, 0, w, height());
        boya.drawText(alan, Qt::AlignCenter, yazi);
    }
    if (hasFocus()) {
        const qreal k = odakCercevesiKalinligi;
        boya.setPen(QPen(QColor::fromRgba(renk::yazi), k));
        boya.setBrush(Qt::NoBrush);
        // The rectangle is inset by half the pen width, so the whole stroke of the frame falls
        // inside the button.
        boya.drawRoundedRect(QRectF(rect()).adjusted(k / 2, k / 2, -k / 2, -k / 2), 8, 8);
    }
}

SecimDugmesiTabani::SecimDugmesiTabani(const QString& ikon, QWidget* ust) : CubukDugmesi(ikon, ust) {
    connect(this, &QAbstractButton::clicked, this, &SecimDugmesiTabani::_menuyuAc);
}

void SecimDugmesiTabani::_girdileriAta(const QString& ipucu, QStringList etiketler, int secili,
                                       std::optional<int> sayi, const QString& etiket) {
    setToolTip(ipucu);
    _etiketler = std::move(etiketler);
    _secili = secili;
    sayiAta(sayi);
    etiketAta(etiket);
    // With no entries the button hides itself; `_secili` may be −1 when the chosen value is not
    // among the entries, and then no row is marked.
    setVisible(!_etiketler.isEmpty());
}

void SecimDugmesiTabani::_menuyuAc() {
    // `_menu` is a `QPointer` to a menu deleted on close, so it turns null once the menu is gone:
    // a click while one is open does nothing and the next click after closing builds a fresh menu.
    if (_etiketler.isEmpty() || _menu) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu { background-color: %1; border: 1px solid %2; padding: 4px 0; }"
                                       " QMenu::item:selected { background-color: %3; }")
                            .arg(renkCss(renk::yuzeyUstu), renkCss(renk::cizgi), renkCss(renk::vurgu, 0.16)));
    for (int i = 0; i < _etiketler.size(); ++i) {
        auto* eylem = new QWidgetAction(menu);
        eylem->setDefaultWidget(menuSatiriYap(_etiketler[i], i == _secili, menu));
        // The signal carries only the row index; `SecimDugmesi` maps it back to the value.
        connect(eylem, &QAction::triggered, this, [this, i] { emit sirayiSecti(i); });
        menu->addAction(eylem);
        if (i == _secili) {
            // The chosen row starts highlighted, so keyboard navigation in the menu begins from
            // it.
            menu->setActiveAction(eylem);
        }
    }
    _menu = menu;
    // Over the button's place, moved inside the screen where it does not fit.
    menu->popup(mapToGlobal(QPoint(0, 0)));
}

SesIziDugmesi::SesIziDugmesi(Oynatici& oynatici, QWidget* ust)
    : SecimDugmesi<Iz>(QStringLiteral("headphones"), ust), _oynatici(oynatici) {
    setObjectName(QStringLiteral("sesIziDugmesi"));
    // A choice goes straight to the player; the button refreshes only when the player reports
    // `izlerDegisti`.
    secildi = [this](const Iz& iz) {
        calistir(_oynatici.sesIziSec(iz.kimlik));
    };
    connect(&oynatici, &Oynatici::izlerDegisti, this, &SesIziDugmesi::_yenile);
    _yenile();
}

void SesIziDugmesi::_yenile() {
    const auto metin = Sozluk::su();
    const auto izler = izleriOku(_oynatici.izListesi());
    const auto secenekler = sesSecenekleri(*metin, izler);
    // Fewer than two audio options give an empty list, which hides the button through
    // `_girdileriAta`.
    if (secenekler.size() < 2) {
        ata(metin->sesIzi(), {}, Iz{}, std::nullopt, {});
        return;
    }
    std::vector<Secenek> girdiler{{Iz{QStringLiteral("auto"), IzTuru::ses}, metin->otomatik()}};
    girdiler.insert(girdiler.end(), secenekler.begin(), secenekler.end());
    const Iz secili = seciliIz(izler, IzTuru::ses, _oynatici.sesSecimi());
    // The count is the number of real options without "auto": three tracks give four rows and a
    // count of 3.
    ata(metin->sesIzi(), std::move(girdiler), secili, int(secenekler.size()), sesEtiketi(*metin, secili));
}

AltyaziIziDugmesi::AltyaziIziDugmesi(Oynatici& oynatici, QWidget* ust)
    : SecimDugmesi<Iz>(QStringLiteral("subtitles"), ust), _oynatici(oynatici) {
    setObjectName(QStringLiteral("altyaziIziDugmesi"));
    secildi = [this](const Iz& iz) {
        calistir(_oynatici.altyaziIziSec(iz.kimlik));
    };
    connect(&oynatici, &Oynatici::izlerDegisti, this, &AltyaziIziDugmesi::_yenile);
    _yenile();
}

void AltyaziIziDugmesi::_yenile() {
    const auto metin = Sozluk::su();
    const auto izler = izleriOku(_oynatici.izListesi());
    auto girdiler = altyaziSecenekleri(*metin, izler);
    // Fewer than two entries hide the button in the same way as the audio choice.
    if (girdiler.size() < 2) {
        ata(metin->altyaziIzi(), {}, Iz{}, std::nullopt, {});
        return;
    }
    // The count leaves out one entry of the list, so three entries show a count of 2.
    const int sayi = int(girdiler.size()) - 1;
    const Iz secili = seciliIz(izler, IzTuru::altyazi, _oynatici.altyaziSecimi());
    ata(metin->altyaziIzi(), std::move(girdiler), secili, sayi, altyaziEtiketi(*metin, secili));
}

AltyaziBoyutuDugmesi::AltyaziBoyutuDugmesi(OynaticiPaneli& panel, QWidget* ust)
    : SecimDugmesi<AltyaziBoyutu>(QStringLiteral("format_size"), ust), _panel(panel) {
    setObjectName(QStringLiteral("altyaziBoyutuDugmesi"));
    secildi = [this](const AltyaziBoyutu& boyut) {
        _panel.altyaziBoyutuAta(boyut);
    };
    // The size is stored in the panel, so the button listens both to the tracks and to the panel's
    // changes.
    connect(&panel.oynatici(), &Oynatici::izlerDegisti, this, &AltyaziBoyutuDugmesi::_yenile);
    connect(&panel, &OynaticiPaneli::degisti, this, &AltyaziBoyutuDugmesi::_yenile);
    _yenile();
}

void AltyaziBoyutuDugmesi::_yenile() {
    const auto metin = Sozluk::su();
    const auto izler = izleriOku(_panel.oynatici().izListesi());
    const AltyaziBoyutu boyut = _panel.altyaziBoyutu();
    // The same threshold as the subtitle track button, so the size choice appears and disappears
    // together with it.
    if (altyaziSecenekleri(*metin, izler).size() < 2) {
        ata(metin->altyaziBoyutu(), {}, boyut, std::nullopt, {});
        return;
    }
    std::vector<Secenek> girdiler;
    // Every size is offered, with no count on the button.
    for (const auto b : tumAltyaziBoyutlari) {
        girdiler.emplace_back(b, altyaziBoyutuEtiketi(*metin, b));
    }
    ata(metin->altyaziBoyutu(), std::move(girdiler), boyut, std::nullopt,
        altyaziBoyutuEtiketi(*metin, boyut));
}

CozunurlukRozeti::CozunurlukRozeti(Oynatici& oynatici, QWidget* ust)
    : OynaticiEtiketi(ust), _oynatici(oynatici) {
    setObjectName(QStringLiteral("cozunurlukRozeti"));
    connect(&oynatici, &Oynatici::videoBoyutuDegisti, this, &CozunurlukRozeti::_yenile);
    connect(&oynatici, &Oynatici::dosyaYuklendi, this, &CozunurlukRozeti::_yenile);
    _yenile();
}

void CozunurlukRozeti::_yenile() {
    const int g = _oynatici.videoGenisligi().value_or(0);
    const int y = _oynatici.videoYuksekligi().value_or(0);
    // The badge shows only while both sides are known and positive, for example "1920 × 1080";
    // otherwise it is hidden with an empty text.
    const bool var = g > 0 && y > 0;
    metinAta(var ? QStringLiteral("%1 × %2").arg(g).arg(y) : QString());
    setVisible(var);
}

EnBoyDugmesi::EnBoyDugmesi(OynaticiPaneli& panel, QWidget* ust)
    : CubukDugmesi(QStringLiteral("aspect_ratio"), ust), _panel(panel) {
    setObjectName(QStringLiteral("enBoyDugmesi"));
    // A click sets the fit that follows the current one; the panel's `degisti` then brings the new
    // fit back through `_yenile`.
    connect(this, &QAbstractButton::clicked, this,
            [this] { _panel.enBoyAta(sonrakiEnBoyKipi(_panel.enBoy())); });
    connect(&panel, &OynaticiPaneli::degisti, this, &EnBoyDugmesi::_yenile);
    _yenile();
}

void EnBoyDugmesi::_yenile() {
    const auto metin = Sozluk::su();
    const EnBoyKipi kip = _panel.enBoy();
    etiketAta(enBoyKipiEtiketi(*metin, kip));
    // The tooltip names the fit the next click will select, not the current one.
    setToolTip(metin->goruntuOrani() + QStringLiteral(" · ") +
               enBoyKipiEtiketi(*metin, sonrakiEnBoyKipi(kip)));
}

BastanBaslatDugmesi::BastanBaslatDugmesi(OynaticiPaneli& panel, QWidget* ust)
    : CubukDugmesi(QStringLiteral("replay"), ust), _panel(panel) {
    setObjectName(QStringLiteral("bastanBaslatDugmesi"));
    connect(this, &QAbstractButton::clicked, this, [this] { arkaPlandaCalistir(_panel.bastanBaslat()); });
    connect(&panel, &OynaticiPaneli::degisti, this, &BastanBaslatDugmesi::_yenile);
    _yenile();
}

void BastanBaslatDugmesi::_yenile() {
    setToolTip(Sozluk::su()->bastanBaslat());
    // Shown only while the panel says playback can go back to the start.
    setVisible(_panel.basaSarilabilir());
}

} // namespace zarvo
