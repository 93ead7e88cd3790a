#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace zarvo {

class OdakKaplamasi;
class SimgeGorunumu;
class Tercihler;
class TekSatirEtiket;

// Shows the language dialog over `baglam`'s window: the device-language row, then the nineteen
// languages by their own names, the chosen one marked. Choosing a row writes it to the
// preferences (none for the device language) and closes the dialog; "Close" and every other
// close change nothing. Completes when the dialog has closed.
QCoro::Task<> dilSecimiAc(QWidget* baglam, Tercihler* tercihler);

// The language button: a translate icon and, when a language is chosen, its own name; it opens
// the language dialog. `cerceveli` draws it on the framed surface of the corner buttons.
class DilDugmesi : public QWidget {
    Q_OBJECT
public:
    // What the button says while no language is chosen (or the stored one is none of ours).
    enum class Secilmemisse { yalnizSimge, cihazDili };

    DilDugmesi(Tercihler* tercihler, bool cerceveli, QWidget* ust = nullptr,
               Secilmemisse secilmemisse = Secilmemisse::yalnizSimge);

    OdakKaplamasi* hedef() const { return _hedef; }
    TekSatirEtiket* adEtiketi() const { return _ad; }

protected:
    void changeEvent(QEvent* olay) override;

private:
    void _yenile();

    QPointer<Tercihler> _tercihler;
    Secilmemisse _secilmemisse;
    OdakKaplamasi* _hedef;
    TekSatirEtiket* _ad;
};

} // namespace zarvo
