#include "app/ekran/kanal_modeli.h"

#include "platform/gorev.h"

#include <QThread>

namespace zarvo {

namespace {

// Frees the entries a slice at a time on a worker, with a pause after each slice. Their texts
// are hundreds of thousands of small blocks from the catalog worker's heap, and each free takes
// that heap's lock: a loop freeing them all takes it again and again, and a thread waiting for
// the lock meanwhile (the user-interface thread freeing a page, the worker reading the next one)
// can lose it to the loop until the loop ends. See also `kucukBloklariHemenBirlestir`.
void dilimDilimBirak(QList<Kanal> kanallar) {
    arkaPlanHavuzu().start([kanallar = std::move(kanallar)]() mutable {
        constexpr qsizetype dilim = 1000;
        while (kanallar.size() > dilim) {
            kanallar.resize(kanallar.size() - dilim); // in place: the list is this closure's alone
            QThread::msleep(2);
        }
        kanallar = {};
    });
}

} // namespace

int KanalModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(_kanallar.size()) + (_bitti ? 0 : 1);
}

QVariant KanalModeli::data(const QModelIndex& sira, int rol) const {
    if (!sira.isValid() || sira.row() >= _kanallar.size()) {
        return {};
    }
    return rol == Qt::DisplayRole ? QVariant(_kanallar[sira.row()].ad()) : QVariant();
}

void KanalModeli::temizle(qsizetype beklenen) {
    beginResetModel();
    QList<Kanal> eski;
    eski.swap(_kanallar);
    _kanallar.reserve(beklenen);
    _bitti = false;
    endResetModel();
    if (eski.size() > 1000) {
        // Freeing tens of thousands of entries takes longer than a frame.
        dilimDilimBirak(std::move(eski));
    }
}

void KanalModeli::ekle(const QList<Kanal>& sayfa, bool bitti) {
    const int ilk = int(_kanallar.size());
    if (!sayfa.isEmpty()) {
        beginInsertRows({}, ilk, ilk + int(sayfa.size()) - 1);
        _kanallar.append(sayfa);
        endInsertRows();
    }
    if (bitti && !_bitti) {
        // The item that stood for the next page goes.
        const int yer = int(_kanallar.size());
        beginRemoveRows({}, yer, yer);
        _bitti = true;
        endRemoveRows();
    }
}

} // namespace zarvo
