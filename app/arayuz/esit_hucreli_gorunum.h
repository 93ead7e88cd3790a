#pragma once

#include <QAbstractItemView>
#include <QMetaObject>

namespace zarvo {

// A list or grid view whose items all have one size: rows as wide as the view (a cell width of 0)
// or cells side by side, row after row. Every place is worked out from the item's row number, so
// rows appended to a model of hundreds of thousands cost nothing to lay out, where a list view
// lays out all its rows again on every insertion.
class EsHucreliGorunum : public QAbstractItemView {
    Q_OBJECT
public:
    explicit EsHucreliGorunum(QWidget* ust = nullptr);

    // A width of 0: one column as wide as the view.
    void hucreBoyutuAta(QSize boyut);
    QSize hucreBoyutu() const { return _hucre; }
    int sutunSayisi() const;

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& sira) const override;
    void scrollTo(const QModelIndex& sira, ScrollHint ipucu = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& nokta) const override;

protected:
    QModelIndex moveCursor(CursorAction eylem, Qt::KeyboardModifiers tuslar) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& sira) const override;
    void setSelection(const QRect& alan, QItemSelectionModel::SelectionFlags bayraklar) override;
    QRegion visualRegionForSelection(const QItemSelection& secim) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* olay) override;

private:
    int _adet() const;
    int _hucreGenisligi() const;
    // The item's rectangle in the coordinates of the whole content.
    QRect _yer(int satir) const;
    // The rows whose items meet the viewport's rectangle `alan`, as [ilk, son].
    std::pair<int, int> _aralik(const QRect& alan) const;
    void _degisti();

    QSize _hucre{0, 40};
    QList<QMetaObject::Connection> _baglantilar;
};

} // namespace zarvo
