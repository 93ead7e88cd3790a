#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"

#include <QList>
#include <QSizeF>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;

namespace zarvo {

class BayiDevri;
class CihazPini;
class DurumServisi;
class OlcekliKap;
class PinBolumu;
class SistemArayuzu;
class Tercihler;

// How the settings page arranges itself in a body of `govde`: four columns side by side (the rows,
// then the three PIN cards) when it is wide and tall enough, else five (the rows in two halves,
// the first holding `ilkYari` of them). `genislik` is the width the block is laid out at before it
// is scaled down to fit.
struct AyarlarDuzeni {
    bool dortSutun;
    qreal genislik;
    int ilkYari;
    friend bool operator==(const AyarlarDuzeni&, const AyarlarDuzeni&) = default;
};
AyarlarDuzeni ayarlarDuzeni(QSizeF govde, int satirSayisi);

// The app's own settings: three switches, three choices, the device status while the backend
// warns about the device, and the three PIN cards. Every value lives in the preferences; the page
// shows them, writes a change through them and then shows what they hold. A write that fails
// tells so and leaves the page usable.
class AyarlarEkrani : public Sayfa {
    Q_OBJECT
public:
    AyarlarEkrani(Tercihler& tercihler, DurumServisi& durum, SistemArayuzu& sistem, QWidget* ust = nullptr);

    // Reads every value again and puts it on the rows and cards.
    void yenile();

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    QCoro::Task<> _yaz(QCoro::Task<> yazma);
    QCoro::Task<> _yetiskinKilidi(bool acik);
    QCoro::Task<> _izlenenSilGun(int gun);
    void _yerlestir();

    Tercihler& _tercihler;
    DurumServisi& _durum;
    QLabel* _baslik;
    QWidget* _govde;
    QWidget* _blok; // shown by `_kap`, scaled down to fit the body
    OlcekliKap* _kap;
    QHBoxLayout* _sutunlar;
    QList<QWidget*> _satirlar;
    QWidget* _cihazDurumu; // the seventh row, shown only while the status carries a warning
    QLabel* _cihazDurumuEtiketi;
    QList<QWidget*> _sutunKutulari; // the columns, of rows and of the cards
    PinBolumu* _pinBolumu;
    CihazPini* _cihazPini;
    BayiDevri* _bayiDevri;
    std::optional<AyarlarDuzeni> _duzen;
};

} // namespace zarvo
