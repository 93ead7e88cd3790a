#pragma once

#include "app/icerik/izleme.h"
#include "app/icerik/kanal.h"
#include "app/veri/kayitlar.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zarvo {

class KatalogServisi;

// What the player shows before an entry is opened: the playlist's newest resume positions and
// its playable favourites as shortcuts, or a hint when there are none (also when they cannot be
// read). The lists are read once, when the view is made.
class BosPanel : public QWidget {
    Q_OBJECT
public:
    BosPanel(CalmaListesi liste, KatalogServisi* katalog, std::function<void(Kanal)> ac,
             QWidget* ust = nullptr);

    const QList<Kanal>& favoriler() const { return _favoriler; }
    const QList<Izleme>& devamlar() const { return _devamlar; }
    bool okundu() const { return _okundu; }
    // Whether the hint shows (both lists empty).
    bool ipucuGorunur() const { return _favoriler.isEmpty() && _devamlar.isEmpty(); }

signals:
    void okunduSinyali();

protected:
    void changeEvent(QEvent* olay) override;

private:
    QCoro::Task<> _oku();
    void _kur();

    CalmaListesi _liste;
    KatalogServisi* _katalog;
    std::function<void(Kanal)> _ac;
    QList<Kanal> _favoriler;
    QList<Izleme> _devamlar;
    bool _okundu = false;
    QWidget* _icerik = nullptr;
};

} // namespace zarvo
