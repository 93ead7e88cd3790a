#pragma once

#include "app/arayuz/bos_gorunum.h"
#include "app/arayuz/denetimler.h"
#include "app/ekran/kart_duzeni.h"
#include "app/ekran/kart_sayfasi.h"

#include <QMap>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zarvo {

// My list: what the user keeps for the selected playlist, one card for each section with
// favourites, then continue watching, downloads (of every playlist) and, while the adult lock is
// on, the adult area behind the parental PIN. Each card opens its page; coming back reads the
// counts again.
class FavoriEkrani : public KartSayfasi {
    Q_OBJECT
public:
    explicit FavoriEkrani(ListemGirdileri girdiler, QWidget* ust = nullptr);

    // The favourites per section, none until the first read has come.
    const std::optional<QMap<Bolum, qint64>>& sayilar() const { return _sayilar; }
    qint64 yarimSayisi() const { return _yarimSayisi; }
    // The cards as the last build chose them.
    const QList<FavoriKarti>& secilenKartlar() const { return _secilen; }
    BosGorunum* bosGorunum() const { return _bos; }

    QCoro::Task<> _oku();
    void _yenile();

protected:
    void changeEvent(QEvent* olay) override;

private:
    QCoro::Task<> _ac(FavoriKarti kart);

    std::optional<QMap<Bolum, qint64>> _sayilar;
    qint64 _yarimSayisi = 0;
    QList<FavoriKarti> _secilen;
    BeklemeGorunumu* _bekleme;
    BosGorunum* _bos;
};

} // namespace zarvo
