/*
 * Shows one section of the catalogue: an app bar with back, title, category name, search, category
 * and refresh controls, over a body holding a category column, an entry list or poster grid, and a
 * right pane with the player or a content panel. `BolumEkraniDurumu` holds the section's data, and
 * both its `degisti` signal and the catalogue's lead to `_yenile`, which syncs the bar, the
 * empty-state label and spinner, and the category rows. `_govdeyiYerlestir` places the body's
 * children by hand from `bolumYerlesimi` on every body resize, show, selection and full-screen
 * change, and ends by calling `_yenile`. `KanalCizici` paints each entry from the shared state,
 * with `SatirGorselleri` requesting each image once and repainting the view when it arrives. Keys
 * and clicks on the list pass through `eventFilter`, so the bookmark spot can take focus and
 * toggle a favourite.
 */
#include "app/ekran/bolum_ekrani.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/olcu.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/ekran/icerik_paneli.h"
#include "app/icerik/katalog_servisi.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/ortak/gorsel_yukleyici.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/oynatici/oynatici_gorunumu.h"
#include "app/veri/durum_servisi.h"
#include "platform/gorev.h"
#include "platform/kirpma.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// Returns the colour with its alpha set to the fraction given, from 0 (transparent) to 1 (opaque);
// for example, 0.18 gives the faint fill of a selected category row.
QColor saydam(QRgb renk, qreal oran) {
    QColor c(renk);
    c.setAlphaF(oran);
    return c;
}

// Flat button for the app bar; `StrongFocus` lets keys and Tab reach it as well as clicks.
QToolButton* cubukDugmesi(const QString& simgeAdi, const QString& ipucu, QWidget* ust) {
    auto* d = new QToolButton(ust);
    d->setIcon(simge(simgeAdi, QColor(renk::yazi)));
    d->setIconSize(QSize(22, 22));
    d->setToolTip(ipucu);
    d->setAutoRaise(true);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

// One row of the category column and of the category chooser.
class KategoriSatiri : public QAbstractButton {
public:
    // A row without a count, the "all" row, is 40 px high with one line; a row with a count is 54
    // px, to fit the total line under the name.
    KategoriSatiri(QString ad, std::optional<qint64> adet, bool secili, QWidget* ust)
        : QAbstractButton(ust), _ad(std::move(ad)), _adet(adet), _secili(secili) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(_adet ? 54 : 40);
        setAccessibleName(_ad);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by 1.5 px so the 1 px outline is drawn wholly inside the widget instead of being
        // clipped at its edges.
        const QRectF kutu = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(_secili ? QPen(saydam(renk::vurgu, 0.6), 1) : QPen(QColor(renk::cizgi), 1));
        p.setBrush(_secili ? saydam(renk::vurgu, 0.18) : QColor(renk::yuzeyUstu));
        p.drawRoundedRect(kutu, 10, 10);
        const QRect metinKutusu = rect().adjusted(12, 6, -12, -6);
        p.setFont(pikselYazisi(14, QFont::DemiBold));
        p.setPen(QColor(_secili ? renk::vurgu : renk::yazi));
        const QFontMetrics olcu(p.font());
        // The name box is one font line high at the top of the text area; the total, when there is
        // one, sits 2 px below it in a smaller, muted font.
        const QRect adKutusu(metinKutusu.left(), metinKutusu.top(), metinKutusu.width(), olcu.height());
        p.drawText(adKutusu, Qt::AlignLeft | Qt::AlignVCenter,
                   olcu.elidedText(_ad, Qt::ElideRight, metinKutusu.width()));
        if (_adet) {
            p.setFont(pikselYazisi(11.5));
            p.setPen(QColor(renk::soluk));
            p.drawText(QRect(metinKutusu.left(), adKutusu.bottom() + 2, metinKutusu.width(), 16),
                       Qt::AlignLeft | Qt::AlignVCenter, Sozluk::su()->toplam(sayiyiGrupla(*_adet)));
        }
        // The focus frame is drawn last so it lies over the fill and the text.
        if (hasFocus()) {
            odakCercevesiCiz(p, rect(), 10);
        }
    }

private:
    QString _ad;
    std::optional<qint64> _adet;
    bool _secili;
};

} // namespace

// `_gorunum` is the widget repainted when an image arrives; the loader is held by reference, so it
// must outlive this object.
SatirGorselleri::SatirGorselleri(QWidget* gorunum, GorselYukleyici& yukleyici)
    : _gorunum(gorunum), _yukleyici(yukleyici) {}

// Returns an image at once only when the loader already holds it in memory at this size. Otherwise
// it starts at most one background load per address and size and returns a null image, so the
// caller draws its placeholder and paints again on the repaint that follows a successful load.
QImage SatirGorselleri::resim(const QString& adres, QSize piksel) {
    if (adres.isEmpty()) {
        return {};
    }
    const QUrl url(adres);
    QImage hazir = _yukleyici.bellekte(url, piksel);
    if (!hazir.isNull()) {
        return hazir;
    }
    // The key mixes the address hash with the width shifted by 20 bits and the height, so one
    // address at two sizes is asked for twice. Keys are never removed from `_istenen`, so each
    // address and size is requested at most once for the life of this object.
    const size_t anahtar = qHash(adres) ^ (size_t(piksel.width()) << 20) ^ size_t(piksel.height());
    if (_istenen.contains(anahtar)) {
        return {};
    }
    _istenen.insert(anahtar);
    // The coroutine takes the view as a `QPointer` and everything else by value, so it reads
    // nothing of this object after suspending; if the view is gone when the image arrives, nothing
    // is repainted.
    const auto getir = [](QPointer<QWidget> gorunum, GorselYukleyici* yukleyici, QUrl adres,
                          QSize boyut) -> QCoro::Task<> {
        const QImage resim = co_await yukleyici->yukle(adres, boyut);
        if (gorunum && !resim.isNull()) {
            gorunum->update();
        }
    };
    arkaPlandaCalistir(getir(_gorunum, &_yukleyici, url, piksel));
    return {};
}

// The delegate keeps a reference to the page's state and reads the selection, favourites and lost
// addresses from it at paint time; its image requests repaint the view passed in.
KanalCizici::KanalCizici(BolumEkraniDurumu& durum, bool afisli, QWidget* gorunum, GorselYukleyici& yukleyici)
    : QStyledItemDelegate(gorunum), _durum(durum), _afisli(afisli), _gorseller(gorunum, yukleyici) {}

// The bookmark is a 30 px square near the trailing edge. In the grid it sits 6 px from the top and
// right of the cell inset by 4 px; in a row it is centred vertically and starts 40 px in from the
// right edge. For example, a row spanning x 0..399 gives x 359..388 from left to right. Painting,
// clicks and keys all use this method, so they agree on the spot.
QRect KanalCizici::yerImi(const QRect& oge, Qt::LayoutDirection yon) const {
    const QRect kutu = _afisli ? oge.adjusted(4, 4, -4, -4) : oge; // a poster inside its 8 px of spacing
    const QRect yer = _afisli ? QRect(kutu.right() - 36, kutu.top() + 6, 30, 30)
                              : QRect(kutu.right() - 40, kutu.center().y() - 15, 30, 30);
    return QStyle::visualRect(yon, kutu, yer);
}

void KanalCizici::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& sira) const {
    // Items from any other model are left unpainted.
    const auto* model = qobject_cast<const KanalModeli*>(sira.model());
    if (!model) {
        return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The model may end with an extra row standing for the next page; it has no `Kanal`, so it
    // must be checked before indexing `kanallar()`.
    if (model->yukleniyorSatiriMi(sira.row())) {
        // Where the next page will appear.
        QPen kalem(QColor(renk::vurgu), 2);
        kalem.setCapStyle(Qt::RoundCap);
        p->setPen(kalem);
        const QRect halka(secenek.rect.center() - QPoint(10, 10), QSize(20, 20));
        // Angles are in sixteenths of a degree: the arc starts at 12 o'clock and sweeps 270
        // degrees clockwise, leaving a quarter gap.
        p->drawArc(halka, 90 * 16, -270 * 16);
    } else {
        const Kanal& k = model->kanallar()[sira.row()];
        _afisli ? _afisCiz(p, secenek, k) : _satirCiz(p, secenek, k);
    }
    p->restore();
}

void KanalCizici::_satirCiz(QPainter* p, const QStyleOptionViewItem& secenek, const Kanal& k) const {
    const QRect r = secenek.rect;
    const auto& secili = _durum.secili();
    // In the list, a row counts as selected only when both id and address match; the poster grid
    // compares addresses only.
    const bool seciliMi = secili && secili->kimlik() == k.kimlik() && secili->adres() == k.adres();
    const bool favori = _durum.favoriAdresleri().contains(k.adres());
    const bool kayip = _durum.kayipAdresler().contains(k.adres());
    if (seciliMi) {
        p->fillRect(r, saydam(renk::vurgu, 0.14));
    }
    // A 1 px separator along the bottom edge of each row.
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(renk::cizgi));
    // Placed from the leading edge; `ayna` mirrors a place right to left.
    const auto ayna = [&](const QRect& yer) {
        return QStyle::visualRect(secenek.direction, r, yer);
    };
    const Qt::Alignment basta = QStyle::visualAlignment(secenek.direction, Qt::AlignLeft | Qt::AlignVCenter);
    const QRect logoYeri(r.left() + 14, r.center().y() - 15, 30, 30);
    const QRect logo = ayna(logoYeri);
    // The logo is requested at the device-pixel size of the 30 px box, so a sharper image is
    // fetched on high-density screens.
    const int piksel = gorselPikseli(30, p->device()->devicePixelRatioF());
    const QImage resim = _gorseller.resim(k.logo(), QSize(piksel, piksel));
    if (!resim.isNull()) {
        QSizeF boyut = resim.deviceIndependentSize();
        // Fitted inside the box, keeping its aspect ratio, then centred: a wide logo takes the
        // full width and less height.
        boyut.scale(logo.size(), Qt::KeepAspectRatio);
        p->drawImage(QRectF(QPointF(logo.center()) - QPointF(boyut.width() / 2, boyut.height() / 2), boyut),
                     resim);
    } else {
        p->drawPixmap(
            logo.center() - QPoint(10, 10),
            simgeResmi(QStringLiteral("live_tv"), 20, QColor(renk::soluk), p->device()->devicePixelRatioF()));
    }
    // `yer` is already mirrored, and mirroring it again gives the leading-edge rectangle; its left
    // minus 8 is where the text area ends, measured from the leading edge.
    const QRect yer = yerImi(r, secenek.direction);
    int sag = QStyle::visualRect(secenek.direction, r, yer).left() - 8;
    // An entry with an archive gets a 16 px history icon before the bookmark, and the text area
    // shrinks by 24 px (the icon plus an 8 px gap).
    if (k.arsivGun() > 0) {
        p->drawPixmap(
            ayna(QRect(sag - 16, r.center().y() - 8, 16, 16)).topLeft(),
            simgeResmi(QStringLiteral("history"), 16, QColor(renk::soluk), p->device()->devicePixelRatioF()));
        sag -= 24;
    }
    const int sol = logoYeri.right() + 12;
    // Text boxes are built in leading-edge coordinates and mirrored only when drawn. For example,
    // in a 400 px row from x 0 with no archive, the logo ends at 43, so `sol` is 55, `sag` is 351
    // and the name box is 296 px wide.
    const QRect adKutusu(sol, r.top() + 9, sag - sol, 20);
    p->setFont(pikselYazisi(13.5));
    // A lost entry stays muted even when it is selected; otherwise the selected entry takes the
    // accent colour.
    p->setPen(QColor(kayip ? renk::soluk : seciliMi ? renk::vurgu : renk::yazi));
    p->drawText(ayna(adKutusu), basta,
                QFontMetrics(p->font()).elidedText(k.ad(), Qt::ElideRight, adKutusu.width()));
    // The second line is the not-found note in the warning colour for lost entries, otherwise the
    // category; an empty category leaves the row with one line.
    const QString alt = kayip ? Sozluk::su()->saglayicidaBulunamadi() : k.kategori();
    if (!alt.isEmpty()) {
        p->setFont(pikselYazisi(11.5));
        p->setPen(QColor(kayip ? renk::uyari : renk::soluk));
        const QRect altKutu(sol, adKutusu.bottom() + 2, adKutusu.width(), 16);
        p->drawText(ayna(altKutu), basta,
                    QFontMetrics(p->font()).elidedText(alt, Qt::ElideRight, altKutu.width()));
    }
    p->drawPixmap(yer.center() - QPoint(9, 9),
                  simgeResmi(favori ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), 18,
                             QColor(favori ? renk::vurgu : renk::soluk), p->device()->devicePixelRatioF()));
    // With focus, the frame goes round the bookmark when the bookmark holds the keyboard focus,
    // otherwise round the whole row.
    if (secenek.state & QStyle::State_HasFocus) {
        _yerImiOdakta ? odakCercevesiCiz(*p, yer, 8) : odakCercevesiCiz(*p, r);
    }
}

void KanalCizici::_afisCiz(QPainter* p, const QStyleOptionViewItem& secenek, const Kanal& k) const {
    const QRect hucre = secenek.rect.adjusted(4, 4, -4, -4); // 8 px between cells
    const auto& secili = _durum.secili();
    const bool seciliMi = secili && secili->adres() == k.adres();
    const bool favori = _durum.favoriAdresleri().contains(k.adres());
    p->setFont(pikselYazisi(11.5));
    const QFontMetrics olcu(p->font());
    // Room for two name lines, each 1.2 times the font height rounded up; the poster takes the
    // rest of the cell minus a 6 px gap.
    const int adYuksekligi = qCeil(olcu.height() * 1.2) * 2;
    const QRect afis(hucre.left(), hucre.top(), hucre.width(), hucre.height() - adYuksekligi - 6);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(afis), 10, 10);
    p->fillPath(yol, QColor(renk::yuzeyUstu));
    const qreal oran = p->device()->devicePixelRatioF();
    // The height asked for is 3/2 of the width, a portrait poster; for example, a width of 480
    // asks for 480x720.
    const int piksel = gorselPikseli(240, oran);
    const QImage resim = _gorseller.resim(k.logo(), QSize(piksel, piksel * 3 / 2));
    if (!resim.isNull()) {
        p->save();
        p->setClipPath(yol);
        QSizeF boyut = resim.deviceIndependentSize();
        // Expanding covers the whole poster box; the rounded clip path crops the overflow, and
        // save and restore drop the clip afterwards.
        boyut.scale(afis.size(), Qt::KeepAspectRatioByExpanding);
        p->drawImage(QRectF(QPointF(afis.center()) - QPointF(boyut.width() / 2, boyut.height() / 2), boyut),
                     resim);
        p->restore();
    } else {
        p->drawPixmap(afis.center() - QPoint(15, 15),
                      simgeResmi(QStringLiteral("movie"), 30, QColor(renk::soluk), oran));
    }
    if (seciliMi) {
        // The 2 px pen on a rectangle inset by 1 px keeps the outline inside the poster's rounded
        // edge.
        p->setPen(QPen(QColor(renk::vurgu), 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(afis).adjusted(1, 1, -1, -1), 10, 10);
    }
    // Passes the uninset option rect, because `yerImi` insets poster cells itself; the
    // half-transparent dark disc keeps the icon readable over any poster.
    const QRect yer = yerImi(secenek.rect, secenek.direction);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 128));
    p->drawEllipse(yer);
    p->drawPixmap(yer.center() - QPoint(8, 8),
                  simgeResmi(favori ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), 17,
                             favori ? QColor(renk::vurgu) : QColor(Qt::white), oran));
    p->setPen(QColor(renk::yazi));
    const QRect adKutusu(hucre.left(), afis.bottom() + 6, hucre.width(), adYuksekligi);
    // Two lines at most, the second cut with an ellipsis.
    const QString ad = k.ad();
    QString ilk = ad;
    QString ikinci;
    // Only when the name overflows: take the longest prefix that fits, pull back to its last space
    // if that is after position 0, and ellipsize the rest on the second line. For example, if "The
    // Long Night Returns" fits only up to "The Long Ni", the first line is "The Long" and the
    // second is "Night Returns", cut as needed.
    if (olcu.horizontalAdvance(ad) > adKutusu.width()) {
        int kes = int(ad.size());
        // Shrinks one character at a time; in a box narrower than the first character, `kes`
        // reaches 0 and the first line is empty.
        while (kes > 0 && olcu.horizontalAdvance(ad.left(kes)) > adKutusu.width()) {
            --kes;
        }
        const int bosluk = int(ad.left(kes).lastIndexOf(QLatin1Char(' ')));
        // A space at index 0 is ignored, so a leading space does not give an empty first line.
        if (bosluk > 0) {
            kes = bosluk;
        }
        ilk = ad.left(kes);
        ikinci = olcu.elidedText(ad.mid(kes).trimmed(), Qt::ElideRight, adKutusu.width());
    }
    // The same line height as in `adYuksekligi`, so both lines fit the box reserved for them.
    const int satir = qCeil(olcu.height() * 1.2);
    const Qt::Alignment basta = QStyle::visualAlignment(secenek.direction, Qt::AlignLeft | Qt::AlignVCenter);
    p->drawText(QRect(adKutusu.left(), adKutusu.top(), adKutusu.width(), satir), basta, ilk);
    if (!ikinci.isEmpty()) {
        p->drawText(QRect(adKutusu.left(), adKutusu.top() + satir, adKutusu.width(), satir), basta, ikinci);
    }
    if (secenek.state & QStyle::State_HasFocus) {
        // The bookmark is a disc: its frame is a ring.
        _yerImiOdakta ? odakCercevesiCiz(*p, yer, yer.width() / 2.0) : odakCercevesiCiz(*p, afis, 10);
    }
}

// A null loader falls back to the shared `GorselYukleyici::su()`. The bar is built first and takes
// the top of the page layout; the list, labels, right pane and dividers are children of `_govde`
// with no layout manager and are placed only by `_govdeyiYerlestir`.
BolumEkrani::BolumEkrani(BolumEkraniGirdileri girdiler, SistemArayuzu* sistem, QWidget* ust,
                         GorselYukleyici* yukleyici, OynaticiDuzeni duzen)
    : Sayfa(ust), _durum(std::make_unique<BolumEkraniDurumu>(std::move(girdiler))), _sistem(sistem),
      _yukleyici(yukleyici ? yukleyici : &GorselYukleyici::su()), _duzen(std::move(duzen)) {
    setAutoFillBackground(true);
    QPalette palet = palette();
    palet.setColor(QPalette::Window, QColor(renk::zemin));
    setPalette(palet);
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);
    _cubuguKur();
    yerlesim->addWidget(_cubuk);
    _govde = new QWidget(this);
    yerlesim->addWidget(_govde, 1);

    _kategoriSutunu = kaydirmaAlani(_govde);
    _kategoriSutunu->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }")
            .arg(QColor(renk::yuzey).name()));

    // The poster mode is fixed for the page's life. It chooses grid or rows, the delegate's mode,
    // the right pane's colour and whether an `IcerikPaneli` exists.
    const bool afisli = _durum->_afisliBolum();
    _girisler = new EsHucreliGorunum(_govde);
    _girisler->setModel(&_durum->model());
    _girisler->setFrameShape(QFrame::NoFrame);
    _girisler->setSelectionMode(QAbstractItemView::NoSelection);
    _girisler->setMouseTracking(true);
    _girisler->setStyleSheet(
        QStringLiteral("QAbstractItemView { background: %1; }").arg(QColor(renk::zemin).name()));
    // Rows as wide as the list; the poster cells follow the body's width (`_govdeyiYerlestir`).
    _girisler->hucreBoyutuAta(QSize(afisli ? 150 : 0, afisli ? 250 : KanalCizici::satirYuksekligi));
    // The delegate is parented to the viewport, so the image repaints its `SatirGorselleri` asks
    // for update the viewport.
    _cizici = new KanalCizici(*_durum, afisli, _girisler->viewport(), *_yukleyici);
    _girisler->setItemDelegate(_cizici);
    // A tap, or Enter, Return or Select on the focused row, runs it.
    connect(_girisler, &QAbstractItemView::clicked, this, &BolumEkrani::_satiriAc);
    // The list's filter handles keys and focus-in; the viewport's filter catches mouse releases on
    // the bookmark.
    _girisler->installEventFilter(this);
    _girisler->viewport()->installEventFilter(this);
    // Left and Right step to the bookmark before they leave the entry area.
    tuslariKendisiAlir(_girisler);
    odakGrubuYap(_kategoriSutunu);
    // Resizes of the body re-run the placement, since its children have no layout.
    _govde->installEventFilter(this);
    // Both signals pass the position together with the current maximum, so the state sees a change
    // of either one.
    connect(_girisler->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int konum) { _durum->_kaydirildi(konum, _girisler->verticalScrollBar()->maximum()); });
    connect(_girisler->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int enFazla) {
        _durum->_kaydirildi(_girisler->verticalScrollBar()->value(), enFazla);
    });

    _durumEtiketi = new QLabel(_govde);
    _durumEtiketi->setTextFormat(Qt::PlainText);
    _durumEtiketi->setAlignment(Qt::AlignCenter);
    _durumEtiketi->setWordWrap(true);
    yaziRengiVer(_durumEtiketi, renk::soluk);
    _bekleme = new BeklemeGorunumu(_govde);

    _sagBolme = new QWidget(_govde);
    _sagBolme->setAutoFillBackground(true);
    QPalette sagPalet = _sagBolme->palette();
    // Poster sections show the content panel on the surface colour; row sections put the player on
    // black.
    sagPalet.setColor(QPalette::Window, afisli ? QColor(renk::yuzey) : QColor(Qt::black));
    _sagBolme->setPalette(sagPalet);
    if (afisli) {
        auto* sagYerlesim = new QVBoxLayout(_sagBolme);
        sagYerlesim->setContentsMargins(0, 0, 0, 0);
        const BolumEkraniGirdileri& g = _durum->girdiler();
        IcerikPaneliGirdileri icerik{
            .liste = g.ortam.liste,
            .katalog = &g.ortam.katalog->yerelKatalog(),
            .oynat =
                [self = QPointer(this)](const Kanal& k, bool bastan, std::optional<QList<Kanal>> sira) {
                    if (self) {
                        self->_icerikOynat(k, bastan, std::move(sira));
                    }
                },
            .indirme = IndirmeOrtami{.tercihDeposu = g.ortam.durum ? g.ortam.durum->tercihDeposu() : nullptr,
                                     .agdanOynuyor = &OynaticiPaneli::agdanOynuyor},
            .sistem = _sistem,
            .ag = g.icerikIstemcisi,
            // The adult area shows a series whole: the PIN was given to open it.
            .yetiskinKipi = g.yetiskin ? std::optional(YetiskinKipi::hepsi) : std::nullopt,
        };
        _icerikPaneli = new IcerikPaneli(std::move(icerik), _sagBolme, _yukleyici);
        sagYerlesim->addWidget(_icerikPaneli);
    }
    // Three dividers: [0] under the player strip in portrait row sections, [1] after the category
    // column, [2] before the right pane or above the bottom area. Each placement pass hides all
    // three and shows only those it positions.
    for (int i = 0; i < 3; ++i) {
        auto* cizgi = new QWidget(_govde);
        cizgi->setAutoFillBackground(true);
        QPalette p = cizgi->palette();
        p.setColor(QPalette::Window, QColor(renk::cizgi));
        cizgi->setPalette(p);
        _bolucular.append(cizgi);
    }

    // The state asks for playback through this callback, which captures a raw `this`; the state is
    // owned through `unique_ptr` and destroyed with the page.
    _durum->_oynat = [this](const Kanal& k) {
        _oynat(k);
    };
    connect(_durum.get(), &BolumEkraniDurumu::degisti, this, &BolumEkrani::_yenile);
    // When the state reports that the end was reached, the last loaded entry becomes current and
    // is scrolled into view.
    connect(_durum.get(), &BolumEkraniDurumu::sonaVarildi, this, [this] {
        const qsizetype adet = _durum->kanallar().size();
        if (adet > 0) {
            _girisiGoster(_durum->model().index(int(adet - 1)));
        }
    });
    // Catalogue changes, such as a sync starting or an error text, also refresh the bar and the
    // empty state.
    connect(_durum->girdiler().ortam.katalog, &KatalogServisi::degisti, this, &BolumEkrani::_yenile);
    // One refresh before the state starts, so the bar and empty state are right from the first
    // frame.
    _yenile();
    _durum->baslat();
}

// The player panel is deleted explicitly here. If the page is still in full screen, it asks the
// system to leave it.
BolumEkrani::~BolumEkrani() {
    delete _panel;
    if (_tamEkranda && _sistem) {
        arkaPlandaCalistir(_sistem->tamEkran(false));
    }
}

void BolumEkrani::_cubuguKur() {
    const auto metin = Sozluk::su();
    const BolumEkraniGirdileri& g = _durum->girdiler();
    _cubuk = new QWidget(this);
    // A fixed 56 px height keeps the bar steady when the search field replaces the title.
    _cubuk->setFixedHeight(56);
    auto* satir = new QHBoxLayout(_cubuk);
    satir->setContentsMargins(8, 0, 8, 0);
    satir->setSpacing(4);
    // Back closes the search first (`geriDonulebilir`), as Escape does.
    _geriDugmesi = new GeriDugmesi(_cubuk);
    satir->addWidget(_geriDugmesi);
    _baslik = new QLabel(g.baslik, _cubuk);
    _baslik->setTextFormat(Qt::PlainText);
    _baslik->setFont(pikselYazisi(17));
    _baslik->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(renk::yazi).name()));
    satir->addWidget(_baslik);
    // The ignored size policy lets the category name shrink to any width and be cut, instead of
    // pushing the buttons off the bar.
    _kategoriAdi = new TekSatirEtiket(QString(), pikselYazisi(13.5), QColor(renk::soluk), _cubuk);
    _kategoriAdi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    satir->addWidget(_kategoriAdi, 1);
    // The device warning exists only when a status service is given, and `_yenile` shows it only
    // when it has a code.
    if (g.ortam.durum) {
        satir->addSpacing(12);
        _uyari = new CihazUyariSatiri(g.ortam.durum, false, _cubuk);
        satir->addWidget(_uyari, 1);
    }
    _aramaAlani = new QLineEdit(_cubuk);
    _aramaAlani->setPlaceholderText(metin->icindeAra(g.baslik));
    _aramaAlani->setFont(pikselYazisi(15));
    _aramaAlani->setFrame(false);
    _aramaAlani->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(QColor(renk::yazi).name()));
    _aramaAlani->hide();
    satir->addWidget(_aramaAlani, 3);
    // Each edit goes straight to the state as the search text; closing the search clears the field
    // with signals blocked, below.
    connect(_aramaAlani, &QLineEdit::textChanged, this,
            [this](const QString& t) { _durum->aramaMetniDegisti(t); });
    // Return moves the focus to the list, so the arrows act on the results.
    connect(_aramaAlani, &QLineEdit::returnPressed, this, [this] { _girisler->setFocus(); });
    _aramaDugmesi = cubukDugmesi(QStringLiteral("search"), metin->ara(), _cubuk);
    // The button only toggles the state; the field's visibility and focus follow from
    // `aramaAcikDegisti` and `_yenile`.
    connect(_aramaDugmesi, &QToolButton::clicked, this, [this] { _durum->_aramayiDegistir(); });
    _kategoriDugmesi = cubukDugmesi(QStringLiteral("filter_list"), metin->kategoriler(), _cubuk);
    connect(_kategoriDugmesi, &QToolButton::clicked, this, &BolumEkrani::_kategoriSecimiAc);
    _yenileDugmesi = cubukDugmesi(QStringLiteral("refresh"), metin->islemYenile(), _cubuk);
    // The refresh runs in the background; `_yenile` disables the button while the section is
    // syncing.
    connect(_yenileDugmesi, &QToolButton::clicked, this, [this] { arkaPlandaCalistir(_durum->yenile()); });
    satir->addWidget(_aramaDugmesi);
    satir->addWidget(_kategoriDugmesi);
    satir->addWidget(_yenileDugmesi);
    connect(_durum.get(), &BolumEkraniDurumu::aramaAcikDegisti, this, [this](bool acik) {
        if (acik) {
            _aramaAlani->setFocus();
        } else {
            // Signals are blocked while clearing, so closing the search does not send an empty
            // text to the state as a new query.
            const QSignalBlocker sessiz(_aramaAlani);
            _aramaAlani->clear();
        }
    });
}

// Runs on every state or catalogue change and at the end of each placement pass; it changes
// visibility, texts and icons, and moves no widget.
void BolumEkrani::_yenile() {
    const auto metin = Sozluk::su();
    const BolumEkraniGirdileri& g = _durum->girdiler();
    KatalogServisi& katalog = *g.ortam.katalog;
    const bool esitleniyor = katalog.esitleniyorMu(g.bolum);

    // App bar.
    const bool aramaAcik = _durum->aramaAcik();
    _baslik->setVisible(!aramaAcik);
    _kategoriAdi->setVisible(!aramaAcik);
    if (_uyari) {
        _uyari->setVisible(!aramaAcik && !_uyari->kod().isEmpty());
    }
    _aramaAlani->setVisible(aramaAcik);
    const bool aramaDolu = !_durum->arama().trimmed().isEmpty();
    // The icon is rebuilt only when the open or filled state changes: close while open, search
    // otherwise, in the accent colour when there is text.
    if (_kuruluAramaSimgesi != std::pair(aramaAcik, aramaDolu)) {
        _kuruluAramaSimgesi = std::pair(aramaAcik, aramaDolu);
        const QColor aramaRengi(aramaDolu ? renk::vurgu : renk::yazi);
        _aramaDugmesi->setIcon(
            simge(aramaAcik ? QStringLiteral("close") : QStringLiteral("search"), aramaRengi));
    }
    _aramaDugmesi->setToolTip(aramaAcik ? metin->aramayiKapat() : metin->ara());
    _kategoriAdi->metinAta(_durum->kategori() ? QString::fromUtf8("  ·  ") + *_durum->kategori() : QString());
    // The category button stands in for the column: it shows when the layout has no column and
    // there is at least one category.
    _kategoriDugmesi->setVisible(!_kategoriSutunuVar && !_durum->kategoriler().isEmpty());
    etkinlikAta(_yenileDugmesi, !esitleniyor);

    // Entry area: the list, or the state of an empty one.
    const bool bos = _durum->kanallar().isEmpty();
    QString durumMetni;
    // An empty list with a catalogue error shows the error passed through `gizliBilgiyiKirp`; an
    // empty, finished list shows the no-entries text; otherwise the text is empty.
    if (bos && katalog.hataMetni()) {
        durumMetni = gizliBilgiyiKirp(*katalog.hataMetni());
    } else if (bos && _durum->bitti()) {
        durumMetni = metin->bolumdeKanalYok();
    }
    // An empty list stays visible only while more may come and nothing is syncing or has failed.
    // Outside full screen, exactly one of list, label and spinner shows: the label when not
    // syncing, the spinner while syncing. For example, empty, unfinished and syncing shows the
    // spinner.
    const bool listeGorunur = !bos || (!_durum->bitti() && !esitleniyor && !katalog.hataMetni());
    _girisler->setVisible(listeGorunur && !_tamEkranda);
    _durumEtiketi->setText(durumMetni);
    _durumEtiketi->setVisible(!listeGorunur && !esitleniyor && !_tamEkranda);
    _bekleme->setVisible(!listeGorunur && esitleniyor && !_tamEkranda);
    _kategorileriKur();
    _girisler->viewport()->update();
    if (_icerikPaneli) {
        _icerikPaneli->kanalAta(_durum->secili());
    }
}

// Rebuilds only when the category list or the chosen category has changed, or when the column has
// no widget yet (the first call).
void BolumEkrani::_kategorileriKur() {
    if (_kuruluKategoriler == _durum->kategoriler() && _kuruluKategori == _durum->kategori() &&
        _kategoriSutunu->widget()) {
        return;
    }
    _kuruluKategoriler = _durum->kategoriler();
    _kuruluKategori = _durum->kategori();
    // The rows are built anew: the focus held by one of them goes to the selected row.
    const QWidget* odak = odaktaki();
    const bool odakSutunda = odak && _kategoriSutunu->isAncestorOf(odak);
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(10, 10, 10, 10);
    sutun->setSpacing(6);
    // The "all" row comes first without a count; it is the focus target when no named category is
    // selected.
    QWidget* seciliSatir = _kategoriSatiri(
        Sozluk::su()->tumu(), std::nullopt, !_durum->kategori(),
        [this] { _durum->_kategoriSec(std::nullopt); }, icerik);
    sutun->addWidget(seciliSatir);
    for (const KategoriSayisi& k : _durum->kategoriler()) {
        const bool secili = _durum->kategori() == k.ad;
        QWidget* satir = _kategoriSatiri(
            k.ad, k.adet, secili, [this, ad = k.ad] { _durum->_kategoriSec(ad); }, icerik);
        sutun->addWidget(satir);
        if (secili) {
            seciliSatir = satir;
        }
    }
    sutun->addStretch();
    // `QScrollArea::setWidget` deletes the previous content, so the old rows and their connections
    // go with it.
    _kategoriSutunu->setWidget(icerik);
    if (odakSutunda) {
        odakla(seciliSatir);
        _kategoriSutunu->ensureWidgetVisible(seciliSatir);
    }
}

QWidget* BolumEkrani::_kategoriSatiri(const QString& ad, std::optional<qint64> adet, bool secili,
                                      std::function<void()> dokun, QWidget* ust) {
    auto* satir = new KategoriSatiri(ad, adet, secili, ust);
    connect(satir, &QAbstractButton::clicked, this, std::move(dokun));
    return satir;
}

void BolumEkrani::_kategoriSecimiAc() {
    // A modal sheet over the window, deleted when closed; each row closes it first and then
    // applies its category only if the page still exists.
    auto* secim = new QDialog(window());
    secim->setAttribute(Qt::WA_DeleteOnClose);
    secim->setModal(true);
    secim->setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(QColor(renk::yuzey).name()));
    auto* alan = kaydirmaAlani(secim);
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setSpacing(6);
    const QPointer<BolumEkrani> self(this);
    const auto ekle = [&](const QString& ad, std::optional<qint64> adet, bool secili,
                          std::optional<QString> kategori) {
        auto* satir = new KategoriSatiri(ad, adet, secili, icerik);
        connect(satir, &QAbstractButton::clicked, secim, [secim, self, kategori] {
            secim->close();
            if (self) {
                self->_durum->_kategoriSec(kategori);
            }
        });
        sutun->addWidget(satir);
    };
    ekle(Sozluk::su()->tumu(), std::nullopt, !_durum->kategori(), std::nullopt);
    for (const KategoriSayisi& k : _durum->kategoriler()) {
        ekle(k.ad, k.adet, _durum->kategori() == k.ad, k.ad);
    }
    sutun->addStretch();
    alan->setWidget(icerik);
    auto* yerlesim = new QVBoxLayout(secim);
    yerlesim->addWidget(alan);
    const QRect pencere = window()->geometry();
    secim->resize(pencere.width(), pencere.height() / 2);
    // For example, a window at y 0 with height 800 gets a 400 px sheet at y 399, since its bottom
    // is 799.
    secim->move(pencere.left(), pencere.bottom() - pencere.height() / 2);
    kapanincaOdagiGeriVer(secim);
    secim->open();
}

void BolumEkrani::_satiriAc(const QModelIndex& sira) {
    // The index is checked against the loaded entries, so a tap on the loading row at the end does
    // nothing.
    if (sira.isValid() && sira.row() < _durum->kanallar().size()) {
        _oynat(_durum->kanallar()[sira.row()]);
    }
}

bool BolumEkrani::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _govde && olay->type() == QEvent::Resize) {
        _govdeyiYerlestir();
    } else if (nesne == _girisler && olay->type() == QEvent::KeyPress) {
        if (_girisTusu(static_cast<QKeyEvent*>(olay))) {
            return true;
        }
    } else if (nesne == _girisler && olay->type() == QEvent::FocusIn) {
        // Entering the list by focus always starts on the row, not on its bookmark.
        _cizici->yerImineOdakla(false);
    } else if (nesne == _girisler->viewport() && olay->type() == QEvent::MouseButtonRelease) {
        // The view would also report the release as a tap on the item: the row would play.
        if (_yerImineTiklandi(static_cast<QMouseEvent*>(olay))) {
            return true;
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

// Returns true when the key was handled here; false lets the view move as usual.
bool BolumEkrani::_girisTusu(QKeyEvent* tus) {
    const QModelIndex sira = _girisler->currentIndex();
    const bool kanalda = sira.isValid() && sira.row() < _durum->kanallar().size();
    // Moves the bookmark focus on or off and makes `hedef` current, repainting at once so the
    // frame moves with it.
    const auto yerImineGec = [this, tus](bool yerIminde, const QModelIndex& hedef) {
        _cizici->yerImineOdakla(yerIminde);
        _girisler->setCurrentIndex(hedef);
        _girisler->viewport()->update();
        tus->accept();
        return true;
    };
    // The bookmark stands at the trailing edge: right of the entry, left of it right to left.
    const bool sagdanSola = _girisler->isRightToLeft();
    const int sonaDogru = sagdanSola ? Qt::Key_Left : Qt::Key_Right;
    const int basaDogru = sagdanSola ? Qt::Key_Right : Qt::Key_Left;
    const int tusu = tus->key();
    if (tusu == Qt::Key_Home || tusu == Qt::Key_End) {
        // The view's own End stops at the item that stands for the next page, which carries no
        // focus mark, and reads one page more.
        _cizici->yerImineOdakla(false);
        if (tusu == Qt::Key_Home) {
            // Home first stops any pending go-to-end, so a later page load does not pull the view
            // back down.
            _durum->sonaGitmeyiBirak();
            _girisiGoster(_durum->model().index(0));
        } else {
            if (!_durum->kanallar().isEmpty()) {
                _girisiGoster(_durum->model().index(int(_durum->kanallar().size() - 1)));
            }
            // End shows the last loaded entry now and asks the state to keep going to the end;
            // `sonaVarildi` then moves to the true last entry.
            _durum->sonaGit();
        }
        tus->accept();
        return true;
    }
    if (tusu == Qt::Key_Return || tusu == Qt::Key_Enter || tusu == Qt::Key_Select) {
        if (kanalda && _cizici->yerImiOdakta()) {
            // Enter on the bookmark toggles the favourite instead of playing.
            arkaPlandaCalistir(_durum->_favoriDegistir(_durum->kanallar()[sira.row()]));
        } else {
            _satiriAc(sira);
        }
        return true;
    }
    if (tusu == sonaDogru) {
        if (kanalda && !_cizici->yerImiOdakta()) {
            return yerImineGec(true, sira);
        }
        if (kanalda && _durum->_afisliBolum()) {
            // On to the next poster, as the view moves.
            _cizici->yerImineOdakla(false);
            const int sutun = _girisler->sutunSayisi();
            // For example, with 4 columns, rows 3, 7 and 11 end a line, as does the last loaded
            // entry; only from these does the trailing key go to the content panel.
            const bool satirSonunda =
                sira.row() % sutun == sutun - 1 || sira.row() + 1 == _durum->kanallar().size();
            QWidget* ilk = _icerikPaneli && _icerikPaneli->isVisible() ? _icerikPaneli->ilkOdak() : nullptr;
            if (satirSonunda && ilk && ilk->isVisible()) {
                // From the last poster of a row to the details beside it, where they begin: the
                // nearest control that way was whichever stood level with the middle of the grid.
                odakla(ilk, Qt::TabFocusReason);
                gorunurYap(ilk);
                tus->accept();
                return true;
            }
        }
        // Otherwise the view moves to the next item itself.
        return false;
    }
    if (tusu == basaDogru) {
        if (kanalda && _cizici->yerImiOdakta()) {
            return yerImineGec(false, sira);
        }
        // Leading from a poster that is not first in its line lands on the previous poster's
        // bookmark, the reverse of the trailing steps; from the first poster of a line the view
        // handles the key.
        if (kanalda && _durum->_afisliBolum() && sira.row() % _girisler->sutunSayisi() != 0) {
            // Back to the bookmark of the poster before.
            return yerImineGec(true, sira.siblingAtRow(sira.row() - 1));
        }
    }
    return false;
}

void BolumEkrani::_girisiGoster(const QModelIndex& sira) {
    // Invalid indexes and the loading row at the end are ignored.
    if (!sira.isValid() || sira.row() >= _durum->kanallar().size()) {
        return;
    }
    _girisler->setCurrentIndex(sira);
    _girisler->scrollTo(sira);
    _girisler->viewport()->update();
}

bool BolumEkrani::_yerImineTiklandi(QMouseEvent* fare) {
    // Only a left-button release inside the rect from `yerImi` counts, so the click area matches
    // the painted bookmark.
    if (fare->button() != Qt::LeftButton) {
        return false;
    }
    const QModelIndex sira = _girisler->indexAt(fare->position().toPoint());
    if (!sira.isValid() || sira.row() >= _durum->kanallar().size() ||
        !_cizici->yerImi(_girisler->visualRect(sira), _girisler->layoutDirection())
             .contains(fare->position().toPoint())) {
        return false;
    }
    arkaPlandaCalistir(_durum->_favoriDegistir(_durum->kanallar()[sira.row()]));
    return true;
}

void BolumEkrani::resizeEvent(QResizeEvent* olay) {
    Sayfa::resizeEvent(olay);
    // Resizes and shows both re-run the placement, since the body may already have its final size
    // when the page is shown.
    _govdeyiYerlestir();
}

void BolumEkrani::showEvent(QShowEvent* olay) {
    Sayfa::showEvent(olay);
    _govdeyiYerlestir();
}

void BolumEkrani::_govdeyiYerlestir() {
    // When the bar's visibility disagrees with full screen, this pass only fixes the bar; the
    // body's resize event then re-enters this method with the new size.
    if (_cubuk->isHidden() != _tamEkranda) {
        _cubuk->setVisible(!_tamEkranda);
        layout()->activate(); // the body takes its new size, which places it again
        return;
    }
    const int w = _govde->width();
    const int h = _govde->height();
    const bool afisli = _durum->_afisliBolum();
    // The layout depends on the body size, the poster mode and whether an entry is selected, so
    // selecting an entry can open the right pane.
    _yerlesim = bolumYerlesimi(w, h, afisli, _durum->secili().has_value());
    const BolumYerlesimi& y = _yerlesim;
    if (y.kategoriSutunu != _kategoriSutunuVar) {
        // The app bar follows after this frame.
        QTimer::singleShot(0, this, [self = QPointer(this), var = y.kategoriSutunu] {
            if (self && self->_kategoriSutunuVar != var) {
                self->_kategoriSutunuVar = var;
                self->_yenile();
            }
        });
    }
    for (QWidget* cizgi : _bolucular) {
        cizgi->hide();
    }
    // In full screen the right pane covers the whole body and the panel fills it.
    if (_tamEkranda) {
        // The player alone on black.
        _kategoriSutunu->hide();
        _girisler->hide();
        _durumEtiketi->hide();
        _bekleme->hide();
        _sagBolme->setGeometry(0, 0, w, h);
        _sagBolme->show();
        _paneliYerlestir(QRect(0, 0, w, h), false);
        return;
    }
    // The arrangement is worked out from the leading edge; right to left mirrors it.
    const auto ayna = [this, w, h](const QRect& r) {
        return QStyle::visualRect(layoutDirection(), QRect(0, 0, w, h), r);
    };
    QRect kategori, giris, sag;
    int ust = 0;
    // Portrait: row sections put the player strip on top with divider [0] below it. For example,
    // with h 800 and a 225 px player, the divider is at y 225 and `ust` is 226; a 200 px content
    // height gives `alt` 599 and a bottom pane at y 600..799.
    if (y.dikey) {
        if (!afisli) {
            sag = QRect(0, 0, w, y.oynaticiYuksekligi);
            _bolucular[0]->setGeometry(ayna(QRect(0, sag.bottom() + 1, w, 1)));
            _bolucular[0]->show();
            ust = sag.bottom() + 2;
        }
        const int alt = y.icerikYuksekligi > 0 ? h - y.icerikYuksekligi - 1 : h;
        kategori = QRect(0, ust, y.kategoriGenisligi, alt - ust);
        _bolucular[1]->setGeometry(ayna(QRect(kategori.right() + 1, ust, 1, alt - ust)));
        _bolucular[1]->show();
        giris = QRect(kategori.right() + 2, ust, y.girisGenisligi, alt - ust);
        if (y.icerikYuksekligi > 0) {
            _bolucular[2]->setGeometry(ayna(QRect(0, alt, w, 1)));
            _bolucular[2]->show();
            sag = QRect(0, alt + 1, w, y.icerikYuksekligi);
        }
    } else {
        // Landscape: for example, a 240 px category column puts divider [1] at x 240 and the
        // entries from x 241; the right pane follows the entries after divider [2] in the same
        // way.
        int x = 0;
        if (y.kategoriSutunu) {
            kategori = QRect(0, 0, y.kategoriGenisligi, h);
            _bolucular[1]->setGeometry(ayna(QRect(kategori.right() + 1, 0, 1, h)));
            _bolucular[1]->show();
            x = kategori.right() + 2;
        }
        giris = QRect(x, 0, y.girisGenisligi, h);
        if (y.sagBolme) {
            _bolucular[2]->setGeometry(ayna(QRect(giris.right() + 1, 0, 1, h)));
            _bolucular[2]->show();
            sag = QRect(giris.right() + 2, 0, y.sagGenislik, h);
        }
    }
    _kategoriSutunu->setVisible(!kategori.isEmpty());
    _kategoriSutunu->setGeometry(ayna(kategori));
    _girisler->setGeometry(ayna(giris));
    _durumEtiketi->setGeometry(ayna(giris.adjusted(16, 0, -16, 0)));
    _bekleme->setGeometry(ayna(giris));
    _sagBolme->setVisible(!sag.isEmpty());
    _sagBolme->setGeometry(ayna(sag));
    // Row sections place the player in the right pane or top strip; an empty rect there deletes
    // the panel.
    if (!afisli) {
        _paneliYerlestir(ayna(sag), false);
    } else if (!_oynaticiGorunur) {
        // A poster section whose player is not visible keeps the panel alive at 1x1, hidden under
        // the list.
        _paneliYerlestir(QRect(0, 0, 1, 1), true);
    } else if (!sag.isEmpty()) {
        // In portrait the content pane is short: the player keeps to half of it.
        const QSize boyut = y.dikey ? icerikOynaticiBoyutu(sag.width(), sag.height())
                                    : QSize(sag.width(), sag.width() * 9 / 16);
        _paneliYerlestir(ayna(QRect(sag.left() + (sag.width() - boyut.width()) / 2, sag.top(), boyut.width(),
                                    boyut.height())),
                         false);
        // The content panel fills the rest of the pane, below the player.
        _sagBolme->layout()->setContentsMargins(0, boyut.height(), 0, 0);
    } else {
        // No room for the pane: the panel is deleted.
        _paneliYerlestir(QRect(), false);
    }
    if (afisli) {
        // For example, 641 px of entries with 4 columns and a 12 px scrollbar gives cells of
        // (641-12)/4 = 157 px, with height int(157/0.6) = 261.
        const int sutun = afisSutunSayisi(giris.width());
        const int hucre = (giris.width() - _girisler->verticalScrollBar()->sizeHint().width()) / sutun;
        const QSize boyut(hucre, int(hucre / 0.6));
        _girisler->hucreBoyutuAta(boyut);
    }
    // Runs last, so the state's visibility rules for the list, label and spinner override the
    // plain placement above.
    _yenile();
}

// Built fresh on each call with the page's current full-screen flag; the grow and shrink callbacks
// go through a `QPointer`, so they do nothing once the page is gone.
OynaticiGirdileri BolumEkrani::_panelGirdileri() {
    OynaticiGirdileri o{.ortam = _durum->girdiler().ortam, .tamEkranda = _tamEkranda};
    o.buyut = [self = QPointer(this)] {
        if (self) {
            self->_buyut();
        }
    };
    o.kucult = [self = QPointer(this)] {
        if (self) {
            self->_kucult();
        }
    };
    return o;
}

// An empty rect deletes the player panel, and the next non-empty one creates it again; an existing
// panel gets new inputs only when its full-screen flag disagrees with the page's.
void BolumEkrani::_paneliYerlestir(const QRect& yer, bool gizli) {
    if (yer.isEmpty()) {
        delete _panel;
        return;
    }
    if (!_panel) {
        _panel = oynaticiPaneliKur(_panelGirdileri(), _govde, _duzen);
    } else if (_panel->tamEkranda() != _tamEkranda) {
        _panel->girdileriAta(_panelGirdileri());
    }
    // A hidden panel lets mouse events through to the list above it.
    _panel->setAttribute(Qt::WA_TransparentForMouseEvents, gizli);
    // Neither Tab nor the arrows may reach the controls of a panel no one sees.
    _panel->setEnabled(!gizli);
    _panel->setGeometry(yer);
    _panel->show();
    if (gizli) {
        // Laid out and alive, under the entry area: its state exists before the first play.
        _panel->lower();
    } else {
        _panel->raise();
    }
}

void BolumEkrani::_oynat(const Kanal& kanal) {
    // In poster sections, playing only selects the entry and re-runs the placement so the content
    // panel can show it; nothing starts.
    if (_durum->_afisliBolum()) {
        _durum->seciliAta(kanal);
        _govdeyiYerlestir();
        return;
    }
    // The player is asked first, so that it opens while the screen refreshes for the selection.
    if (_panel) {
        // The whole loaded list goes with the entry as its play order.
        arkaPlandaCalistir(_panel->kanaliAc(kanal, false, _durum->kanallar()));
    }
    _durum->seciliAta(kanal);
}

void BolumEkrani::_icerikOynat(const Kanal& kanal, bool bastan, std::optional<QList<Kanal>> sira) {
    // Series episodes are not made the selection, so the selected entry stays as it was.
    if (kanal.bolum() != Bolum::dizi) {
        _durum->seciliAta(kanal);
    }
    // Setting this before the placement gives the panel a real place instead of the hidden 1x1
    // one; the extra placement pass also covers the page already being in full screen, where
    // `_tamEkranaGec` returns early.
    _oynaticiGorunur = true;
    _tamEkranaGec(true);
    _govdeyiYerlestir();
    if (_panel) {
        arkaPlandaCalistir(_panel->kanaliAc(kanal, bastan, sira.value_or(QList<Kanal>())));
    }
}

void BolumEkrani::_tamEkranaGec(bool acik) {
    if (acik == _tamEkranda) {
        return;
    }
    _tamEkranda = acik;
    _govdeyiYerlestir();
    if (const QWidget* odak = odaktaki(); !acik && _panel && (!odak || !odak->isVisible())) {
        // The player's area gave up the focus with the full screen: it goes to the player's
        // controls, where it came from.
        if (QWidget* ilk = ilkOdaklanabilir(_panel)) {
            odakla(ilk);
        }
    }
    if (_sistem) {
        // The system is told only after the page has placed itself for the new mode.
        arkaPlandaCalistir(_sistem->tamEkran(acik));
    }
}

// Back and Escape leave full screen first, then close the search; only when neither is open may
// the page be left, which is shown by returning true.
bool BolumEkrani::geriDonulebilir() {
    if (_tamEkranda) {
        _tamEkranaGec(false);
        return false;
    }
    if (_durum->aramaAcik()) {
        _durum->_aramayiDegistir();
        return false;
    }
    return true;
}

} // namespace zarvo
