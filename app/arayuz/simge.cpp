/*
 * Draws icons from an embedded icon font by writing the icon's ligature name as text in that font.
 * One drawing routine, simgeCiz, serves three forms. simgeResmi makes cached pixmaps keyed by
 * every input. simge gives a QIcon whose engine draws at whatever size is asked and fades the
 * disabled mode. SimgeGorunumu is a widget that paints the icon centred in a square. The font is
 * registered lazily, on the first call that needs its family.
 */
#include "app/arayuz/simge.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

namespace zarvo {

namespace {

const QString& simgeAilesi() {
    // A function-local static is initialised once, on first use; if the font cannot be added, the
    // family list is empty and the family name stays empty.
    static const QString aile = [] {
        const int kimlik =
            QFontDatabase::addApplicationFont(QStringLiteral(":/simgeler/MaterialIcons-Regular.ttf"));
        const QStringList aileler = QFontDatabase::applicationFontFamilies(kimlik);
        return aileler.isEmpty() ? QString() : aileler.first();
    }();
    return aile;
}

void simgeCiz(QPainter& boya, const QRectF& alan, const QString& ad, QColor renk) {
    // The glyph is sized to the shorter side so it fits a square inside the area: a 40×24 area
    // gives a 24-pixel font.
    const qreal boyut = std::min(alan.width(), alan.height());
    boya.save();
    boya.setRenderHint(QPainter::TextAntialiasing);
    boya.setFont(simgeYaziTipi(boyut));
    boya.setPen(renk);
    // The names are Latin ligatures: they read left to right whatever the layout direction.
    boya.setLayoutDirection(Qt::LeftToRight);
    boya.drawText(alan, Qt::AlignCenter, ad);
    boya.restore();
}

class SimgeMotoru : public QIconEngine {
public:
    SimgeMotoru(QString ad, QColor renk) : _ad(std::move(ad)), _renk(renk) {}

    void paint(QPainter* boya, const QRect& alan, QIcon::Mode kip, QIcon::State) override {
        QColor renk = _renk;
        if (kip == QIcon::Disabled) {
            // A disabled icon keeps its colour but gets 38% of its alpha: a fully opaque colour
            // becomes 0.38 alpha.
            renk.setAlphaF(renk.alphaF() * 0.38);
        }
        simgeCiz(*boya, alan, _ad, renk);
    }
    QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum) override {
        return scaledPixmap(boyut, kip, durum, 1.0);
    }
    QPixmap scaledPixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum, qreal oran) override {
        // The pixmap is sized in device pixels but tagged with the ratio, so painting uses logical
        // coordinates: 24×24 at ratio 2 is a 48×48 pixmap painted as 24×24.
        QPixmap resim(boyut * oran);
        resim.fill(Qt::transparent);
        resim.setDevicePixelRatio(oran);
        QPainter boya(&resim);
        paint(&boya, QRect(QPoint(), boyut), kip, durum);
        return resim;
    }
    // Qt copies icons through clone, so the copy must carry the same name and colour.
    QIconEngine* clone() const override { return new SimgeMotoru(_ad, _renk); }
    QString key() const override { return QStringLiteral("zarvo_simge"); }

private:
    QString _ad;
    QColor _renk;
};

} // namespace

QFont simgeYaziTipi(qreal boyut) {
    QFont yazi(simgeAilesi());
    // Pixel sizes must be at least 1: a requested 0.3 becomes 1.
    yazi.setPixelSize(std::max(1, qRound(boyut)));
    // Without font merging, a name the icon font cannot shape is not drawn with letters from a
    // fallback font.
    yazi.setStyleStrategy(QFont::NoFontMerging);
    yazi.setHintingPreference(QFont::PreferNoHinting);
    return yazi;
}

QPixmap simgeResmi(const QString& ad, qreal boyut, QColor renk, qreal oran) {
    // List rows draw the same few icons on every paint; shaping the ligature each time showed in
    // the frame time of long lists.
    const QString anahtar =
        QStringLiteral("zarvo_simge:%1:%2:%3:%4").arg(ad).arg(boyut).arg(renk.rgba(), 0, 16).arg(oran);
    QPixmap resim;
    if (QPixmapCache::find(anahtar, &resim)) {
        return resim;
    }
    // The side is rounded up so the icon is never clipped: size 18.5 at ratio 1.5 gives 27.75, so
    // 28 device pixels.
    const int kenar = static_cast<int>(std::ceil(boyut * oran));
    resim = QPixmap(kenar, kenar);
    resim.fill(Qt::transparent);
    resim.setDevicePixelRatio(oran);
    {
        // The painter is scoped so it ends before the pixmap is copied into the cache.
        QPainter boya(&resim);
        simgeCiz(boya, QRectF(0, 0, boyut, boyut), ad, renk);
    }
    QPixmapCache::insert(anahtar, resim);
    return resim;
}

QIcon simge(const QString& ad, QColor renk) {
    return QIcon(new SimgeMotoru(ad, renk));
}

QString geriOkuAdi(Qt::LayoutDirection yon) {
    // In a right-to-left layout the leading edge is on the right, so the "forward" arrow is the
    // one that points back.
    return yon == Qt::RightToLeft ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back");
}

SimgeGorunumu::SimgeGorunumu(const QString& ad, qreal boyut, QColor renk, QWidget* ust)
    : QWidget(ust), _ad(ad), _boyut(boyut), _renk(renk) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks and hovers pass through the icon to the row or card under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SimgeGorunumu::adAta(const QString& ad) {
    _ad = ad;
    update();
}

void SimgeGorunumu::renkAta(QColor renk) {
    _renk = renk;
    update();
}

void SimgeGorunumu::boyutAta(qreal boyut) {
    _boyut = boyut;
    // sizeHint follows _boyut, so the layout must be asked to measure again, not only to repaint.
    updateGeometry();
    update();
}

QSize SimgeGorunumu::sizeHint() const {
    const int kenar = static_cast<int>(std::ceil(_boyut));
    return {kenar, kenar};
}

void SimgeGorunumu::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    // The icon is drawn no larger than the widget's shorter side and centred: a 40×30 widget with
    // size 24 draws at (8, 3).
    const qreal kenar = std::min<qreal>(_boyut, std::min(width(), height()));
    const QRectF alan((width() - kenar) / 2, (height() - kenar) / 2, kenar, kenar);
    simgeCiz(boya, alan, _ad, _renk);
}

} // namespace zarvo
