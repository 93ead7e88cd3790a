#pragma once

#include "app/icerik/kanal.h"

#include <QAbstractListModel>
#include <QList>

namespace zarvo {

// The entries of a section as loaded so far, page after page, for the list and the poster grid.
// While more pages may follow, one item more stands at the end: the place where the next page
// will appear (`yukleniyorSatiriMi`).
class KanalModeli : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& ust = {}) const override;
    // The name for display; views reach the entry itself through `kanallar`.
    QVariant data(const QModelIndex& sira, int rol = Qt::DisplayRole) const override;

    const QList<Kanal>& kanallar() const { return _kanallar; }
    bool bitti() const { return _bitti; }
    bool yukleniyorSatiriMi(int satir) const { return satir == _kanallar.size() && !_bitti; }

    // Empties the list and makes room for `beklenen` entries: an entry is a few hundred bytes, and
    // growing a list of 300,000 of them moved tens of megabytes between two frames.
    void temizle(qsizetype beklenen = 0);
    void ekle(const QList<Kanal>& sayfa, bool bitti);

private:
    QList<Kanal> _kanallar;
    bool _bitti = false;
};

} // namespace zarvo
