#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/ekran/kart_sayfasi.h"
#include "app/oynatici/oynatici_paneli.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QProgressBar;
class QToolButton;
class QScrollArea;
class QVBoxLayout;

namespace zarvo {

class BosGorunum;
class SayfaCubugu;

// A list page of the my-list area that plays its rows in a player filling the page. The one
// panel lives as long as the page: laid out in a 1 × 1 box under the list while the list shows,
// alone on black while a row plays. The window itself never goes full screen; back leaves the
// full page before it leaves the page.
class OynaticiliSayfa : public Sayfa {
    Q_OBJECT
public:
    // `duzen`: the panel's clock and player (tests give their own).
    OynaticiliSayfa(ListemGirdileri girdiler, OynaticiDuzeni duzen, QWidget* ust = nullptr);
    ~OynaticiliSayfa() override;

    OynaticiPaneli* oynaticiPaneli() const { return _panel; }
    bool tamEkranda() const { return _tamEkranda; }
    SayfaCubugu* cubuk() const { return _cubuk; }
    // The scrolling rows (hidden while the page shows a spinner or its empty view).
    QScrollArea* liste() const { return _liste; }

    void _tamEkranaGec(bool acik);
    bool geriDonulebilir() override;

protected:
    // Plays `kanal` on the full page; an entry the panel holds paused plays on.
    QCoro::Task<> _tamSayfadaOynat(Kanal kanal);
    // When the panel holds `adres`, it stops and forgets it without saving its position.
    QCoro::Task<> _tutuyorsaBirak(QString adres);
    // After the full page was left and the panel paused and saved its position.
    virtual void _listeyeDonuldu() {}

    // Empties the rows; `_satirlar` takes the new ones, 8 apart. The row that had the focus is
    // focused again when a new row carries the same object name.
    void _satirlariTemizle();
    void _satirlarBitti();
    // The list area shows the rows, a spinner (`bekleme`) or the empty view.
    void _alanGoster(bool bekleme, bool bos);
    // The empty view: an icon, a title and a muted explanation.
    void _bosGorunumAta(const QString& simgeAdi, const QString& baslik, const QString& aciklama);

    void resizeEvent(QResizeEvent* olay) override;

    ListemGirdileri _g;
    SayfaCubugu* _cubuk;
    QVBoxLayout* _satirlar;

private:
    void _yerlestir();
    OynaticiGirdileri _panelGirdileri();

    OynaticiDuzeni _duzen;
    bool _tamEkranda = false;
    QWidget* _govde;
    QWidget* _alan;
    QScrollArea* _liste;
    QWidget* _satirKutusu;
    QWidget* _bekleme;
    BosGorunum* _bos;
    QPointer<OynaticiPaneli> _panel;
    QString _odakAdi;          // the object name of the row (or its button) last focused
    bool _odakSatirda = false; // the rows had the focus when they were emptied
};

// The tappable part of a row: `kapak` and, beside it, the lines of `metinler` centred in the
// height, in the focus decoration (radius 10).
QAbstractButton* satirDugmesi(QWidget* kapak, QVBoxLayout* metinler);

// A row on the surface colour with radius 10: `dugme` (focusable, activated by keys and taps)
// and at its right the icon button `islem`, each named after the row's `adres`.
QWidget* satirKutusu(const QString& adres, QAbstractButton* dugme, QToolButton* islem);

// A 3 px progress bar at `oran`; moving without a value when there is none.
QProgressBar* ilerlemeCubugu(std::optional<double> oran);

// The cover of a row: 54 × 74 with radius 6, the logo filling it, else a dark box with `yedek`.
QWidget* satirKapagi(const QString& logo, const QString& yedek);

} // namespace zarvo
