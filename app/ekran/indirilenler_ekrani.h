#pragma once

#include "app/ekran/oynaticili_sayfa.h"
#include "app/icerik/indirme.h"

#include <qcoro/qcorotask.h>

class QPushButton;

namespace zarvo {

// Downloads: every download the device holds, of every playlist, grouped by series, with each
// one's state and progress; it follows the download service. A finished download plays in the
// page-filling player, a failed one is queued again on a tap; one is deleted at once, all after a
// question.
class IndirilenlerEkrani : public OynaticiliSayfa {
    Q_OBJECT
public:
    explicit IndirilenlerEkrani(ListemGirdileri girdiler, QWidget* ust = nullptr, OynaticiDuzeni duzen = {});

    QPushButton* tumunuSilDugmesi() const { return _tumunuSil; }

    void _dokun(const Indirme& kayit);
    QCoro::Task<> _sil(QString adres);
    QCoro::Task<> _hepsiniSil();

protected:
    void changeEvent(QEvent* olay) override;

private:
    void _yenile();
    QWidget* _satir(const Indirme& kayit);

    QPushButton* _tumunuSil;
};

} // namespace zarvo
