/*
 * A flow layout that owns its items and answers every geometry question with one pass, _diz, which
 * breaks the shown items into lines by their size hints. heightForWidth runs that pass without
 * placing anything to learn the height a width needs; setGeometry runs it again to place each
 * item. sizeHint lays every shown item on a single line, while minimumSize is only the largest
 * single item, so the layout may shrink down to one item per line.
 */
#include "app/arayuz/akis_yerlesimi.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zarvo {

AkisYerlesimi::AkisYerlesimi(QWidget* ust, int yatayAralik, int dikeyAralik, Hiza hiza)
    : QLayout(ust), _yatay(yatayAralik), _dikey(dikeyAralik), _hiza(hiza) {
    setContentsMargins(0, 0, 0, 0);
}

AkisYerlesimi::AkisYerlesimi(int yatayAralik, int dikeyAralik, Hiza hiza)
    : AkisYerlesimi(nullptr, yatayAralik, dikeyAralik, hiza) {}

AkisYerlesimi::~AkisYerlesimi() {
    // takeAt returns null past the end, which ends the loop; each taken item is deleted here
    // because the layout owns what addItem gave it.
    while (QLayoutItem* oge = takeAt(0)) {
        delete oge;
    }
}

void AkisYerlesimi::addItem(QLayoutItem* oge) {
    _ogeler.append(oge);
    invalidate();
}

int AkisYerlesimi::count() const {
    return int(_ogeler.size());
}

QLayoutItem* AkisYerlesimi::itemAt(int i) const {
    // QList::value gives a null pointer for an index out of range, which is how QLayout learns it
    // has reached the end of the items.
    return _ogeler.value(i);
}

QLayoutItem* AkisYerlesimi::takeAt(int i) {
    if (i < 0 || i >= _ogeler.size()) {
        return nullptr;
    }
    QLayoutItem* oge = _ogeler.takeAt(i);
    invalidate();
    return oge;
}

int AkisYerlesimi::heightForWidth(int genislik) const {
    const QMargins k = contentsMargins();
    // Only the height is wanted, so _diz is told not to place; a zero-height rectangle is enough
    // because only its width and origin are read.
    return _diz(QRect(0, 0, genislik - k.left() - k.right(), 0), false) + k.top() + k.bottom();
}

void AkisYerlesimi::setGeometry(const QRect& alan) {
    QLayout::setGeometry(alan);
    _diz(alan.marginsRemoved(contentsMargins()), true);
}

QSize AkisYerlesimi::sizeHint() const {
    int genislik = 0;
    int yukseklik = 0;
    for (const QLayoutItem* oge : _ogeler) {
        if (oge->isEmpty()) {
            continue;
        }
        // Spacing goes before every shown item except the first: hints 40 and 60 with spacing 8
        // give 108.
        genislik += oge->sizeHint().width() + (genislik > 0 ? _yatay : 0);
        yukseklik = std::max(yukseklik, oge->sizeHint().height());
    }
    const QMargins k = contentsMargins();
    return QSize(genislik, yukseklik).grownBy(k);
}

QSize AkisYerlesimi::minimumSize() const {
    QSize enBuyuk(0, 0);
    for (const QLayoutItem* oge : _ogeler) {
        if (!oge->isEmpty()) {
            enBuyuk = enBuyuk.expandedTo(oge->sizeHint());
        }
    }
    return enBuyuk.grownBy(contentsMargins());
}

int AkisYerlesimi::_diz(const QRect& alan, bool yerlestir) const {
    QList<QLayoutItem*> gorunen;
    std::copy_if(_ogeler.begin(), _ogeler.end(), std::back_inserter(gorunen),
                 [](QLayoutItem* oge) { return !oge->isEmpty(); });
    const QWidget* sahip = parentWidget();
    const Qt::LayoutDirection yon = sahip ? sahip->layoutDirection() : Qt::LeftToRight;
    int y = alan.y();
    qsizetype i = 0;
    while (i < gorunen.size()) {
        qsizetype satirSonu = i;
        int genislik = 0;
        int yukseklik = 0;
        while (satirSonu < gorunen.size()) {
            const QSize boyut = gorunen[satirSonu]->sizeHint();
            const int ekle = boyut.width() + (satirSonu > i ? _yatay : 0);
            // The first item of a line is always taken, even when it is wider than the area, so no
            // line stays empty and the loop always advances. Example: width 100, spacing 8, hints
            // 40, 40, 40: 40, then 88, then 136 exceeds 100 and the third item starts a new line.
            if (satirSonu > i && genislik + ekle > alan.width()) {
                break;
            }
            genislik += ekle;
            yukseklik = std::max(yukseklik, boyut.height());
            ++satirSonu;
        }
        if (yerlestir) {
            // Continuing the example, the 88-wide line is centred (100 - 88) / 2 = 6 pixels in; a
            // line wider than the area starts at its edge instead of before it.
            int x = alan.x() + (_hiza == Hiza::orta ? std::max(0, (alan.width() - genislik) / 2) : 0);
            for (qsizetype j = i; j < satirSonu; ++j) {
                const QSize boyut = gorunen[j]->sizeHint();
                const QRect yer(QPoint(x, y + (yukseklik - boyut.height()) / 2), boyut);
                // Positions are computed left to right and then mirrored inside `alan` when the
                // owner is right to left.
                gorunen[j]->setGeometry(QStyle::visualRect(yon, alan, yer));
                x += boyut.width() + _yatay;
            }
        }
        y += yukseklik;
        i = satirSonu;
        if (i < gorunen.size()) {
            // Vertical spacing is added only between lines, so the returned height has no trailing
            // gap.
            y += _dikey;
        }
    }
    return y - alan.y();
}

} // namespace zarvo
