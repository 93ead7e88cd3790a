/*
 * Lays out a flat model's rows under the root index as equal-sized cells, either rows as wide as
 * the viewport or a grid filled left to right and then downward, and works every geometry answer
 * out from the row number alone. The cell size and viewport width give the column count. _yer
 * turns a row into a content rectangle, and _aralik turns a viewport rectangle into the span of
 * rows it meets. Painting, selection, hit testing and scrolling all build on those two. Scrolling
 * is vertical only: the scroll bar's value is the offset in pixels, and updateGeometries derives
 * its range from the row count. Model signals reach _degisti through connections that setModel
 * replaces on every call.
 */
#include "app/arayuz/esit_hucreli_gorunum.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace zarvo {

EsHucreliGorunum::EsHucreliGorunum(QWidget* ust) : QAbstractItemView(ust) {
    // Scroll bar values are pixels: updateGeometries sets the range in pixels, and verticalOffset
    // returns the value unchanged.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void EsHucreliGorunum::hucreBoyutuAta(QSize boyut) {
    if (boyut == _hucre) {
        return;
    }
    // A negative width becomes 0, which means one full-width column. The height is held at 1 or
    // more because _aralik, indexAt, moveCursor and updateGeometries divide or multiply by it.
    _hucre = QSize(std::max(0, boyut.width()), std::max(1, boyut.height()));
    _degisti();
}

void EsHucreliGorunum::setModel(QAbstractItemModel* model) {
    // Connections to the previous model are dropped first, so its signals stop relaying out this
    // view once it is replaced.
    for (const QMetaObject::Connection& b : _baglantilar) {
        disconnect(b);
    }
    _baglantilar.clear();
    QAbstractItemView::setModel(model);
    if (model) {
        const auto degisti = [this] {
            _degisti();
        };
        // These signals can change how many rows there are or where they stand, so each one
        // recomputes the scroll range and repaints.
        _baglantilar = {connect(model, &QAbstractItemModel::rowsInserted, this, degisti),
                        connect(model, &QAbstractItemModel::rowsRemoved, this, degisti),
                        connect(model, &QAbstractItemModel::modelReset, this, degisti),
                        connect(model, &QAbstractItemModel::layoutChanged, this, degisti)};
    }
    // Also runs with a null model: _adet is then 0, so the scroll range falls to 0.
    _degisti();
}

void EsHucreliGorunum::_degisti() {
    updateGeometries();
    viewport()->update();
}

int EsHucreliGorunum::_adet() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int EsHucreliGorunum::_hucreGenisligi() const {
    // With a width of 0 a cell spans the whole viewport, so every resize changes every cell's
    // width.
    return _hucre.width() > 0 ? _hucre.width() : viewport()->width();
}

int EsHucreliGorunum::sutunSayisi() const {
    // Gives at least 1 column, even when the viewport is narrower than a cell. A 500 px viewport
    // with 160 px cells gives 3 columns and leaves 20 px unused at the end of each row.
    return _hucre.width() > 0 ? std::max(1, viewport()->width() / _hucre.width()) : 1;
}

QRect EsHucreliGorunum::_yer(int satir) const {
    const int sutun = sutunSayisi();
    // For example, row 7 with 3 columns of 160×40 falls in column 1 of grid row 2, giving (160,
    // 80, 160, 40).
    const QRect yer((satir % sutun) * _hucreGenisligi(), (satir / sutun) * _hucre.height(), _hucreGenisligi(),
                    _hucre.height());
    // Right to left the first cell of a row stands at the right.
    return QStyle::visualRect(layoutDirection(), QRect(0, yer.top(), viewport()->width(), yer.height()), yer);
}

std::pair<int, int> EsHucreliGorunum::_aralik(const QRect& alan) const {
    const int sutun = sutunSayisi();
    // With an offset of 100, cells 40 high and 3 columns, a rectangle from y 0 to 119 covers grid
    // rows 2 to 5, which are items 6 to 17. The min against _adet()-1 cuts the end, so an empty
    // model yields [0, -1] and callers' loops run zero times.
    const int ust = std::max(0, (alan.top() + verticalOffset()) / _hucre.height());
    const int alt = (alan.bottom() + verticalOffset()) / _hucre.height();
    return {ust * sutun, std::min(_adet() - 1, (alt + 1) * sutun - 1)};
}

QRect EsHucreliGorunum::visualRect(const QModelIndex& sira) const {
    // Rows under another parent, or past the end, have no place here and get an empty rectangle.
    if (!sira.isValid() || sira.parent() != rootIndex() || sira.row() >= _adet()) {
        return {};
    }
    // Content coordinates become viewport coordinates by subtracting the scroll offset.
    return _yer(sira.row()).translated(-horizontalOffset(), -verticalOffset());
}

void EsHucreliGorunum::scrollTo(const QModelIndex& sira, ScrollHint ipucu) {
    if (!sira.isValid()) {
        return;
    }
    // Positions stay in content coordinates, so the target is directly a scroll bar value. The
    // scroll bar clamps it to its range; for example, PositionAtBottom on the first row gives a
    // negative target that ends up as 0.
    const QRect yer = _yer(sira.row());
    const int gorunen = viewport()->height();
    const int konum = verticalOffset();
    int hedef = konum;
    switch (ipucu) {
    case PositionAtTop:
        hedef = yer.top();
        break;
    case PositionAtBottom:
        hedef = yer.bottom() + 1 - gorunen;
        break;
    case PositionAtCenter:
        hedef = yer.center().y() - gorunen / 2;
        break;
    case EnsureVisible:
        // Scrolls only when the cell is partly out of view: up to its top edge, or down just far
        // enough to show its bottom edge. The +1 is needed because QRect's bottom is top+height-1.
        if (yer.top() < konum) {
            hedef = yer.top();
        } else if (yer.bottom() + 1 > konum + gorunen) {
            hedef = yer.bottom() + 1 - gorunen;
        }
        break;
    }
    verticalScrollBar()->setValue(hedef);
}

QModelIndex EsHucreliGorunum::indexAt(const QPoint& nokta) const {
    if (!model() || nokta.x() < 0 || nokta.y() + verticalOffset() < 0) {
        return {};
    }
    // Right to left, x is mirrored so that column 0 is counted from the right edge, matching _yer.
    const int x = isRightToLeft() ? viewport()->width() - 1 - nokta.x() : nokta.x();
    const int sutun = x / _hucreGenisligi();
    // A point in the unused strip past the last full column hits nothing. For example, x 490 with
    // three 160 px columns gives column 3.
    if (x < 0 || sutun >= sutunSayisi()) {
        return {};
    }
    // The grid row times the column count, plus the column, gives the item. A point in the empty
    // cells of a short last row yields an invalid index.
    const int satir = (nokta.y() + verticalOffset()) / _hucre.height() * sutunSayisi() + sutun;
    return satir < _adet() ? model()->index(satir, 0, rootIndex()) : QModelIndex();
}

QModelIndex EsHucreliGorunum::moveCursor(CursorAction eylem, Qt::KeyboardModifiers) {
    const int adet = _adet();
    if (adet == 0) {
        return {};
    }
    const QModelIndex simdiki = currentIndex();
    if (!simdiki.isValid()) {
        // With no current item, any key starts at the first item.
        return model()->index(0, 0, rootIndex());
    }
    const int sutun = sutunSayisi();
    const int satir = simdiki.row();
    // A page is the number of whole grid rows that fit in the viewport, at least one, times the
    // column count.
    const int sayfa = std::max(1, viewport()->height() / _hucre.height()) * sutun;
    int hedef = satir;
    // The arrows go by what is seen: right to left the next cell stands at the left.
    if (isRightToLeft() && (eylem == MoveLeft || eylem == MoveRight)) {
        eylem = eylem == MoveLeft ? MoveRight : MoveLeft;
    }
    switch (eylem) {
    case MoveUp:
        hedef = satir >= sutun ? satir - sutun : satir;
        break;
    // With 3 columns and 8 items, Down from 4 goes to 7, and Down from 5 also goes to 7, because a
    // shorter last row exists below it. Down from 6 stays put.
    case MoveDown:
        // Into the last, shorter row of a grid from the cell above its end.
        hedef =
            satir + sutun < adet ? satir + sutun : (satir / sutun < (adet - 1) / sutun ? adet - 1 : satir);
        break;
    case MoveLeft:
        // Left and Right stop at the edges of a row instead of wrapping; Previous and Next do
        // cross rows.
        hedef = satir % sutun > 0 ? satir - 1 : satir;
        break;
    case MoveRight:
        hedef = satir % sutun < sutun - 1 && satir + 1 < adet ? satir + 1 : satir;
        break;
    case MovePrevious:
        hedef = std::max(0, satir - 1);
        break;
    case MoveNext:
        hedef = std::min(adet - 1, satir + 1);
        break;
    case MovePageUp:
        // Page Up past the top lands in the first grid row, in the same column.
        hedef = satir - sayfa >= 0 ? satir - sayfa : satir % sutun;
        break;
    case MovePageDown:
        hedef = std::min(adet - 1, satir + sayfa);
        break;
    case MoveHome:
        hedef = 0;
        break;
    case MoveEnd:
        hedef = adet - 1;
        break;
    }
    return model()->index(hedef, 0, rootIndex());
}

int EsHucreliGorunum::horizontalOffset() const {
    return 0;
}

int EsHucreliGorunum::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool EsHucreliGorunum::isIndexHidden(const QModelIndex&) const {
    return false;
}

void EsHucreliGorunum::setSelection(const QRect& alan, QItemSelectionModel::SelectionFlags bayraklar) {
    if (!selectionModel() || !model()) {
        return;
    }
    QItemSelection secim;
    // Only the rows in _aralik's span are tested. Each is still checked against the band, because
    // cells to the left or right of it fall inside that span.
    const auto [ilk, son] = _aralik(alan.normalized());
    for (int satir = ilk; satir <= son; ++satir) {
        if (visualRect(model()->index(satir, 0, rootIndex())).intersects(alan.normalized())) {
            secim.select(model()->index(satir, 0, rootIndex()), model()->index(satir, 0, rootIndex()));
        }
    }
    selectionModel()->select(secim, bayraklar);
}

QRegion EsHucreliGorunum::visualRegionForSelection(const QItemSelection& secim) const {
    QRegion bolge;
    // Only selected rows inside the viewport contribute, so a huge selection adds at most one
    // screen of rectangles.
    const auto [ilk, son] = _aralik(viewport()->rect());
    for (const QItemSelectionRange& aralik : secim) {
        for (int satir = std::max(ilk, aralik.top()); satir <= std::min(son, aralik.bottom()); ++satir) {
            bolge += visualRect(model()->index(satir, 0, rootIndex()));
        }
    }
    return bolge;
}

void EsHucreliGorunum::updateGeometries() {
    // The item count divided by the columns, rounded up: 8 items in 3 columns make 3 grid rows.
    const int satirlar = (_adet() + sutunSayisi() - 1) / sutunSayisi();
    // qint64 keeps rows times height from overflowing int in very large models; the range is then
    // clamped to INT_MAX.
    const qint64 yukseklik = qint64(satirlar) * _hucre.height();
    QScrollBar* cubuk = verticalScrollBar();
    cubuk->setPageStep(viewport()->height());
    // One arrow step of the scroll bar moves half a cell, at least 1 pixel.
    cubuk->setSingleStep(std::max(1, _hucre.height() / 2));
    cubuk->setRange(0, int(std::clamp<qint64>(yukseklik - viewport()->height(), 0, INT_MAX)));
    QAbstractItemView::updateGeometries();
}

void EsHucreliGorunum::paintEvent(QPaintEvent* olay) {
    if (!model() || !itemDelegate()) {
        return;
    }
    QPainter boya(viewport());
    QStyleOptionViewItem secenek;
    initViewItemOption(&secenek);
    const QModelIndex simdiki = currentIndex();
    const bool odakta = hasFocus();
    // Only the rows meeting the damaged rectangle are painted.
    const auto [ilk, son] = _aralik(olay->rect());
    for (int satir = ilk; satir <= son; ++satir) {
        const QModelIndex sira = model()->index(satir, 0, rootIndex());
        secenek.rect = visualRect(sira);
        // The state is rebuilt for each row, so focus and selection flags from the previous row do
        // not carry over.
        secenek.state = QStyle::State_Enabled;
        if (odakta && sira == simdiki) {
            secenek.state |= QStyle::State_HasFocus;
        }
        if (selectionModel() && selectionModel()->isSelected(sira)) {
            secenek.state |= QStyle::State_Selected;
        }
        itemDelegate()->paint(&boya, secenek, sira);
    }
}

} // namespace zarvo
