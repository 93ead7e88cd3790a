#pragma once

#include "app/ekran/oynaticili_sayfa.h"
#include "app/icerik/izleme.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// Continue watching: the resume records of the selected playlist, newest first, each played on
// from where it stopped in the page-filling player.
class YarimEkrani : public OynaticiliSayfa {
    Q_OBJECT
public:
    static constexpr int sinir = 200;

    explicit YarimEkrani(ListemGirdileri girdiler, QWidget* ust = nullptr, OynaticiDuzeni duzen = {});

    // None until the first read has come.
    const std::optional<QList<Izleme>>& kayitlar() const { return _kayitlar; }

    QCoro::Task<> _oku();
    QCoro::Task<> _devamEt(Izleme kayit);
    QCoro::Task<> _sil(Izleme kayit);

protected:
    void _listeyeDonuldu() override;
    void changeEvent(QEvent* olay) override;

private:
    void _yenile();
    QWidget* _satir(const Izleme& kayit);

    std::optional<QList<Izleme>> _kayitlar;
};

} // namespace zarvo
