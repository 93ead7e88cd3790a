#pragma once

#include "app/dil/uretilen/metin.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace zarvo {

class DurumServisi;
class OdakKaplamasi;
class SimgeGorunumu;
class TekSatirEtiket;

// The short text of a device-warning code: "hd" and "wifi" (compared exactly) have their own,
// every other code the general one.
QString cihazUyariMetni(const Metin& metin, const QString& kod);
// The explanation of the code, by the same rule.
QString cihazUyariAciklamasi(const Metin& metin, const QString& kod);

// Shows the explanation of `kod` in a dialog over `baglam`'s window; completes when it closes.
QCoro::Task<> cihazUyariAciklamasiniGoster(QWidget* baglam, QString kod);

// The row that shows the backend's warning about this device's playback: an amber information
// icon and the short text, one focusable tap target that opens the explanation. It follows the
// status service and takes no space at all while the status carries no code.
class CihazUyariSatiri : public QWidget {
    Q_OBJECT
public:
    // The text on one line, cut with an ellipsis when the place is short; or, where the row may
    // grow in height, wrapped onto as many lines as it needs.
    enum class Satir { tek, sarilir };

    CihazUyariSatiri(DurumServisi* durum, bool buyuk, QWidget* ust = nullptr, Satir satir = Satir::tek);

    bool buyuk() const { return _buyuk; }
    // The code shown; empty while the row is hidden.
    const QString& kod() const { return _kod; }
    OdakKaplamasi* hedef() const { return _hedef; }
    // The text of a one-line row (none for a wrapping one).
    TekSatirEtiket* metinEtiketi() const { return _metin; }

protected:
    void changeEvent(QEvent* olay) override;

private:
    void _yenile();
    void _metniKoy();

    QPointer<DurumServisi> _durum;
    bool _buyuk;
    QString _kod;
    OdakKaplamasi* _hedef;
    SimgeGorunumu* _simge;
    TekSatirEtiket* _metin = nullptr;
    QLabel* _sarilan = nullptr;
};

} // namespace zarvo
