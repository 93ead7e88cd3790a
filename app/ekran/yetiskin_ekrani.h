#pragma once

#include "app/ekran/kart_sayfasi.h"

#include <QMap>
#include <qcoro/qcorotask.h>

class QLabel;

namespace zarvo {

// The adult area: the live, movie and series sections of the selected playlist counted over their
// adult entries only, each opening its section screen in the adult-only view. Reached only after
// the parental PIN.
class YetiskinEkrani : public KartSayfasi {
    Q_OBJECT
public:
    explicit YetiskinEkrani(ListemGirdileri girdiler, QWidget* ust = nullptr);

    const QMap<Bolum, qint64>& sayilar() const { return _sayilar; }

    // Reads the three counts again; the page shows them once all three are in.
    QCoro::Task<> _oku();

protected:
    void changeEvent(QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    QCoro::Task<> _ac(Bolum bolum);
    void _yenile();

    QMap<Bolum, qint64> _sayilar;
    QLabel* _aciklama;
    bool _gosterildi = false;
};

} // namespace zarvo
