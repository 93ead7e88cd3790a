#pragma once

#include <QDateTime>
#include <QFrame>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zarvo {

class DurumServisi;
class SatirSinirliEtiket;
class SistemArayuzu;
class Metin;
class Tercihler;

// The text under a transfer PIN: how long it holds, as the backend sent it, computed at `simdi`.
// A deadline that has already passed reads as a short time, never as negative minutes.
QString devirSuresiMetni(const Metin& metin, const std::optional<QDateTime>& bitis, const QDateTime& simdi);

// The common look of the three PIN cards: a bordered card with an icon and a title, muted
// explanation text and the buttons.
class PinKarti : public QFrame {
    Q_OBJECT
public:
    PinKarti(const QString& simge, QWidget* ust = nullptr);

protected:
    SatirSinirliEtiket* _baslik; // at most two lines
    QLabel* _aciklama;
    QVBoxLayout* _govde;
    QVBoxLayout* _dugmeler;
    QPushButton* _dugme(const QString& ad, const QString& simge);
};

// The parental PIN kept on this device: its state, the change dialog and, on a provider-managed
// device, the reset request through the backend. `degisince` runs after a new PIN is stored.
class PinBolumu : public PinKarti {
    Q_OBJECT
public:
    PinBolumu(Tercihler& tercihler, DurumServisi& durum, std::function<void()> degisince,
              QWidget* ust = nullptr);

    // Puts the texts of the current PIN and status record.
    void yenile();

private:
    QCoro::Task<> _pinDegistir();
    QCoro::Task<> _sifirlamaIste();

    Tercihler& _tercihler;
    DurumServisi& _durum;
    std::function<void()> _degisince;
    QLabel* _unuttum;
    QPushButton* _degistir;
    QPushButton* _sifirla;
};

// The device PIN as the last status record shows it; follows the status service.
class PinDegeri : public QWidget {
    Q_OBJECT
public:
    explicit PinDegeri(DurumServisi& durum, QWidget* ust = nullptr);
    void yenile();

private:
    DurumServisi& _durum;
    QLabel* _pin;
    QLabel* _bilgi;
};

// The six-digit PIN that the backend keeps for the device, set through the status service.
class CihazPini : public PinKarti {
    Q_OBJECT
public:
    explicit CihazPini(DurumServisi& durum, QWidget* ust = nullptr);
    bool mesgul() const { return _mesgul; }
    void yenile();

private:
    QCoro::Task<> _belirle();
    void _mesgulAta(bool mesgul);

    DurumServisi& _durum;
    bool _mesgul = false;
    QLabel* _mevcut;
    PinDegeri* _deger;
    QPushButton* _degistir;
};

// The one-time transfer PIN that hands the device's playlists to another manager; its dialog
// copies the PIN through the system's clipboard.
class BayiDevri : public PinKarti {
    Q_OBJECT
public:
    BayiDevri(DurumServisi& durum, SistemArayuzu& sistem, QWidget* ust = nullptr);
    bool mesgul() const { return _mesgul; }
    void yenile();

private:
    QCoro::Task<> _uret();
    QCoro::Task<> _pinPenceresi(QString pin, std::optional<QDateTime> bitis);

    DurumServisi& _durum;
    SistemArayuzu& _sistem;
    bool _mesgul = false;
    QPushButton* _uretDugmesi;
};

} // namespace zarvo
