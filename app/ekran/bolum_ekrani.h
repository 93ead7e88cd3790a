#pragma once

#include "app/arayuz/esit_hucreli_gorunum.h"
#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/ekran/bolum_ekrani_durumu.h"
#include "app/ekran/bolum_yerlesimi.h"
#include "app/oynatici/oynatici_paneli.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

class QAbstractButton;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zarvo {

class BeklemeGorunumu;
class CihazUyariSatiri;
class IcerikPaneli;
class GorselYukleyici;
class SistemArayuzu;
class TekSatirEtiket;

// Pictures for the rows and cards of a view: what the loader holds decoded is drawn at once,
// anything else is asked for once and the view repaints when it arrives.
class SatirGorselleri : public QObject {
public:
    SatirGorselleri(QWidget* gorunum, GorselYukleyici& yukleyici);
    // A null image while the picture is not (or cannot be) had.
    QImage resim(const QString& adres, QSize piksel);

private:
    QPointer<QWidget> _gorunum;
    GorselYukleyici& _yukleyici;
    QSet<size_t> _istenen;
};

// Draws the entry rows of the list sections (`_KanalSatiri`) and the poster cards of the poster
// sections (`_AfisKarti`). The bookmark of the focused item is a focus stop of its own: while it
// holds the focus, the frame goes around it instead of the item.
class KanalCizici : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int satirYuksekligi = 56;

    KanalCizici(BolumEkraniDurumu& durum, bool afisli, QWidget* gorunum, GorselYukleyici& yukleyici);

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& sira) const override;
    // Where the bookmark control lies in the rectangle of the item (as the view places it): at its
    // trailing edge.
    QRect yerImi(const QRect& oge, Qt::LayoutDirection yon) const;
    bool yerImiOdakta() const { return _yerImiOdakta; }
    void yerImineOdakla(bool odakla) { _yerImiOdakta = odakla; }

private:
    void _satirCiz(QPainter* p, const QStyleOptionViewItem& secenek, const Kanal& k) const;
    void _afisCiz(QPainter* p, const QStyleOptionViewItem& secenek, const Kanal& k) const;

    BolumEkraniDurumu& _durum;
    bool _afisli;
    bool _yerImiOdakta = false;
    mutable SatirGorselleri _gorseller;
};

// The section screen: one section of one playlist with its categories, search and favourite
// marks, as a list of rows (live, radio) or a grid of posters (films, series), laid out by the
// size of its body.
class BolumEkrani : public Sayfa {
    Q_OBJECT
public:
    // `duzen`: the hosted player's clock and player (tests give their own).
    BolumEkrani(BolumEkraniGirdileri girdiler, SistemArayuzu* sistem, QWidget* ust = nullptr,
                GorselYukleyici* yukleyici = nullptr, OynaticiDuzeni duzen = {});
    ~BolumEkrani() override;

    BolumEkraniDurumu& durum() { return *_durum; }
    const BolumYerlesimi& yerlesim() const { return _yerlesim; }
    EsHucreliGorunum* girisler() const { return _girisler; }
    QScrollArea* kategoriSutunu() const { return _kategoriSutunu; }
    QWidget* sagBolme() const { return _sagBolme; }
    QLineEdit* aramaAlani() const { return _aramaAlani; }
    QToolButton* geriDugmesi() const { return _geriDugmesi; }
    QToolButton* aramaDugmesi() const { return _aramaDugmesi; }
    QToolButton* kategoriDugmesi() const { return _kategoriDugmesi; }
    QToolButton* yenileDugmesi() const { return _yenileDugmesi; }
    QLabel* durumEtiketi() const { return _durumEtiketi; }
    BeklemeGorunumu* bekleme() const { return _bekleme; }
    bool kategoriSutunuVar() const { return _kategoriSutunuVar; }
    bool tamEkranda() const { return _tamEkranda; }
    // The one player panel of the screen; none while the layout has no place for it.
    OynaticiPaneli* oynaticiPaneli() const { return _panel; }
    bool oynaticiGorunur() const { return _oynaticiGorunur; }
    // The details pane of a poster section; none in the list sections.
    IcerikPaneli* icerikPaneli() const { return _icerikPaneli; }

    // A tap on an entry.
    void _oynat(const Kanal& kanal);
    // A play action of the content panel: full screen, then the entry.
    void _icerikOynat(const Kanal& kanal, bool bastan = false,
                      std::optional<QList<Kanal>> sira = std::nullopt);
    void _tamEkranaGec(bool acik);
    void _buyut() { _tamEkranaGec(!_tamEkranda); }
    void _kucult() { _tamEkranaGec(false); }
    void _kategoriSecimiAc();

    // Back closes the search or leaves full screen before it leaves the page.
    bool geriDonulebilir() override;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void _cubuguKur();
    void _satiriAc(const QModelIndex& sira);
    // Keys on the entry area: Left and Right step between an item and its bookmark, activation
    // runs the one that has the focus. Returns whether the key was taken.
    bool _girisTusu(QKeyEvent* tus);
    // Makes the entry at `sira` the current one, in view.
    void _girisiGoster(const QModelIndex& sira);
    // A mouse release on a bookmark toggles the favourite and nothing else.
    bool _yerImineTiklandi(QMouseEvent* fare);
    void _govdeyiYerlestir();
    void _yenile();
    void _kategorileriKur();
    // Puts the panel where the arrangement has its place (`yer` empty: no place, the panel goes).
    void _paneliYerlestir(const QRect& yer, bool gizli);
    OynaticiGirdileri _panelGirdileri();
    QWidget* _kategoriSatiri(const QString& ad, std::optional<qint64> adet, bool secili,
                             std::function<void()> dokun, QWidget* ust);

    std::unique_ptr<BolumEkraniDurumu> _durum;
    SistemArayuzu* _sistem;
    GorselYukleyici* _yukleyici;
    BolumYerlesimi _yerlesim;
    bool _kategoriSutunuVar = true;
    bool _tamEkranda = false;
    bool _oynaticiGorunur = false;
    OynaticiDuzeni _duzen;
    QPointer<OynaticiPaneli> _panel;

    QWidget* _cubuk = nullptr;
    QLabel* _baslik = nullptr;
    TekSatirEtiket* _kategoriAdi = nullptr;
    CihazUyariSatiri* _uyari = nullptr;
    QLineEdit* _aramaAlani = nullptr;
    QToolButton* _geriDugmesi = nullptr;
    QToolButton* _aramaDugmesi = nullptr;
    QToolButton* _kategoriDugmesi = nullptr;
    QToolButton* _yenileDugmesi = nullptr;
    QWidget* _govde = nullptr;
    QScrollArea* _kategoriSutunu = nullptr;
    EsHucreliGorunum* _girisler = nullptr;
    KanalCizici* _cizici = nullptr;
    QLabel* _durumEtiketi = nullptr;
    BeklemeGorunumu* _bekleme = nullptr;
    QWidget* _sagBolme = nullptr;
    IcerikPaneli* _icerikPaneli = nullptr;
    QList<QWidget*> _bolucular;
    QList<KategoriSayisi> _kuruluKategoriler;
    std::optional<QString> _kuruluKategori;
    // The search button's icon as set: (field open, search filled). Setting an icon lays the
    // screen out again, and `_yenile` runs on every page.
    std::optional<std::pair<bool, bool>> _kuruluAramaSimgesi;
};

} // namespace zarvo
