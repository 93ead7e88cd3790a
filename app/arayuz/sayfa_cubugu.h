#pragma once

#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace zarvo {

// The back arrow of a page's bar: one step of the back chain, as Escape would take.
class GeriDugmesi : public QToolButton {
    Q_OBJECT
public:
    explicit GeriDugmesi(QWidget* ust = nullptr);

protected:
    void changeEvent(QEvent* olay) override;

private:
    void _simgeyiKoy();
};

// The bar at the top of a pushed page: the back control of the page stack and the title, with
// room for actions at the trailing end.
class SayfaCubugu : public QWidget {
    Q_OBJECT
public:
    explicit SayfaCubugu(QWidget* ust = nullptr);
    QLabel* baslik() const { return _baslik; }
    QHBoxLayout* islemler() const { return _islemler; }

private:
    QLabel* _baslik;
    QHBoxLayout* _islemler;
};

} // namespace zarvo
