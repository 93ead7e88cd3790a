#pragma once

#include "app/ekran/liste_sayfasi.h"
#include "app/veri/kayitlar.h"

#include <QFrame>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zarvo {

class QrResmi;
class SistemArayuzu;
class ZarvoLogosu;

// The device-id card: the heading, the id in a large monospace box ("—" while there is none; a
// tap on the box copies it) and the copy and load-your-playlist buttons, both disabled without
// an id. Also the last element of the home screen's message views.
class KimlikKarti : public QFrame {
    Q_OBJECT
public:
    KimlikKarti(QString kimlik, SistemArayuzu& sistem, ListeSayfasi sayfa, QWidget* ust = nullptr);
    void kimlikAta(const QString& kimlik);
    const QString& kimlik() const { return _kimlik; }

protected:
    void changeEvent(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _metinleriKoy();
    QCoro::Task<> _kopyala();
    void _listeniYukle();

    QString _kimlik;
    SistemArayuzu& _sistem;
    ListeSayfasi _sayfa;
    QLabel* _baslik;
    QLabel* _kutu;
    QPushButton* _kopyalaDugmesi;
    QPushButton* _yukleDugmesi;
    int _dugmeGenisligi = 0; // what each of the two buttons asks for
};

// The dot that pulses while the app waits for a playlist: 25 % to 100 % opacity and back,
// 1100 ms each way, as long as it is shown.
class BeklemeIsareti : public QWidget {
    Q_OBJECT
public:
    explicit BeklemeIsareti(QWidget* ust = nullptr);
    qreal opaklik() const { return _opaklik; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void changeEvent(QEvent* olay) override;

private:
    QVariantAnimation* _animasyon = nullptr; // made at first show
    qreal _opaklik = 0.25;
};

// The home screen's body while the device has access but no playlist: how to give it one. The
// layout follows the space it gets: the three cards side by side from 720 wide (the QR card only
// from 960 x 460 and with a device id), stacked and scrolling below that.
class BosDurumGorunumu : public QWidget {
    Q_OBJECT
public:
    // `yenile` runs on the refresh button; a failure it throws is shown as a notice.
    // `koseDugmeleri` (optional) goes into the brand strip, right of the logo.
    BosDurumGorunumu(BosEkran icerik, QString cihazKimligi, std::function<QCoro::Task<>()> yenile,
                     QWidget* koseDugmeleri, SistemArayuzu& sistem, ListeSayfasi sayfa,
                     QWidget* ust = nullptr);

    // A rebuild of the home screen: the widgets stay, so the focus does.
    void guncelle(const BosEkran& icerik, const QString& cihazKimligi);

    bool genis() const { return _genis; }
    bool uzun() const { return _uzun; }
    bool qrGosteriliyor() const;
    // The QR image has arrived and is drawn.
    bool qrResmiVar() const;

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    void _duzenle();
    QCoro::Task<> _qrYukle(QString adres);
    void _metinleriKoy();
    QCoro::Task<> _yenile();

    BosEkran _icerik;
    QString _kimlik;
    std::function<QCoro::Task<>()> _yenileIsi;
    SistemArayuzu& _sistem;
    ListeSayfasi _sayfa;
    bool _genis = false;
    bool _uzun = false;
    bool _duzenlendi = false;

    QScrollArea* _kaydirma;
    QHBoxLayout* _markaSeridi;
    ZarvoLogosu* _logo = nullptr;
    QLabel* _baslik;
    QLabel* _aciklama;
    QBoxLayout* _kartlar;
    KimlikKarti* _kimlikKarti;
    QFrame* _adimlar;
    QLabel* _adimMetinleri[3];
    QFrame* _qrKarti;
    QrResmi* _qrResmi;
    QLabel* _qrAciklama;
    QLabel* _qrAdresi;
    QString _qrYuklenen; // the QR address loaded or being loaded
    QPushButton* _yenileDugmesi;
    QLabel* _adres;
};

} // namespace zarvo
