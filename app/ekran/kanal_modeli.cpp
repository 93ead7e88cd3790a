#include "app/ekran/kanal_modeli.h"

#include <QThreadPool>

namespace zarvo {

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
        QThreadPool::globalInstance()->start([eski = std::move(eski)]() mutable { eski.clear(); });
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
