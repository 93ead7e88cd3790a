#include "app/ekran/ayarlar_ekrani.h"

#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/bildirim.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/marka.h"
#include "app/arayuz/olcekli_kap.h"
#include "app/arayuz/sayfa_cubugu.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/dil/sozluk.h"
#include "app/ekran/pin_ayarlari.h"
#include "app/ekran/pin_diyalogu.h"
#include "app/ekran/yetiskin_pin.h"
#include "app/icerik/indirme_servisi.h"
#include "app/ortak/cihaz_uyari.h"
#include "app/ortak/dil_secimi.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace zarvo {

namespace {

constexpr int kenarYatay = 10;
constexpr int kenarDikey = 8;
constexpr int sutunAraligi = 10;

// The subtitle sizes and aspects by their index in the drop-down, as the preferences name them.
const QStringList altyaziAdlari = {QStringLiteral("kucuk"), QStringLiteral("orta"), QStringLiteral("buyuk")};
const QStringList enBoyAdlari = {QStringLiteral("orijinal"), QStringLiteral("kapla"), QStringLiteral("ger")};
const std::vector<int> silmeGunleri = {0, 1, 7, 30};

// A name outside the list reads as the default entry.
int adinSirasi(const QStringList& adlar, const QString& ad, int varsayilan) {
    const auto sira = adlar.indexOf(ad);
    return sira < 0 ? varsayilan : int(sira);
}

// One column of the page. It asks for no more than its least width, so the columns share the
// width by their flex alone: a card with long texts does not take the room of the settings rows.
class Sutun : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {minimumSizeHint().width(), QWidget::sizeHint().height()}; }
};

// A setting's card: the title and under it the explanation, with the control at their trailing
// side. Where the title would need more than one line more beside the control than on its own (a
// wide drop-down in a narrow column), the control goes under the title and the explanation under
// it takes the card's whole width. Heights follow what is shown, so nothing is cut but the
// explanation after its second line.
class AyarSatiriDuzeni : public QLayout {
public:
    // `sonda`: a control under the title stands at the trailing edge, else at the leading one.
    AyarSatiriDuzeni(QWidget* ust, bool sonda) : QLayout(ust), _sonda(sonda) {}
    ~AyarSatiriDuzeni() override {
        while (QLayoutItem* oge = takeAt(0)) {
            delete oge;
        }
    }

    // In this order: the title, the control and, when there is one, the explanation (a widget of
    // two lines high at least, or hidden).
    void addItem(QLayoutItem* oge) override { _ogeler.append(oge); }
    int count() const override { return int(_ogeler.size()); }
    QLayoutItem* itemAt(int i) const override { return _ogeler.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < _ogeler.size() ? _ogeler.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override {
        const QMargins k = contentsMargins();
        return _diz(QRect(0, 0, genislik - k.left() - k.right(), 0), false) + k.top() + k.bottom();
    }
    void setGeometry(const QRect& alan) override {
        QLayout::setGeometry(alan);
        _diz(alan.marginsRemoved(contentsMargins()), true);
    }
    QSize sizeHint() const override {
        const QMargins k = contentsMargins();
        const int genislik = _ogeler.size() < 2 ? 0
                                                : _ogeler[0]->sizeHint().width() + yatayAralik +
                                                      _ogeler[1]->sizeHint().width() + k.left() + k.right();
        return {genislik, heightForWidth(genislik)};
    }
    // As narrow as the title's longest word or the control; the height comes from heightForWidth.
    QSize minimumSize() const override {
        if (_ogeler.size() < 2) {
            return {};
        }
        const QMargins k = contentsMargins();
        const QSize baslik = _ogeler[0]->minimumSize();
        const QSize denetim = _ogeler[1]->minimumSize();
        return {std::max(baslik.width(), denetim.width()) + k.left() + k.right(),
                std::max(baslik.height(), denetim.height()) + k.top() + k.bottom()};
    }

private:
    static constexpr int yatayAralik = 12;
    static constexpr int metinAraligi = 2;
    static constexpr int denetimAraligi = 6;

    static int yuksekligi(const QLayoutItem* oge, int genislik) {
        const int yukseklik =
            oge->hasHeightForWidth() ? oge->heightForWidth(genislik) : oge->sizeHint().height();
        return std::max(yukseklik, oge->minimumSize().height());
    }

    // Places the items in `alan` when `yerlestir`; returns the height they take.
    int _diz(const QRect& alan, bool yerlestir) const {
        if (_ogeler.size() < 2) {
            return 0;
        }
        QLayoutItem* baslik = _ogeler[0];
        QLayoutItem* denetim = _ogeler[1];
        QLayoutItem* aciklama = _ogeler.value(2);
        const QWidget* sahip = parentWidget();
        const Qt::LayoutDirection yon = sahip ? sahip->layoutDirection() : Qt::LeftToRight;
        const auto koy = [&](QLayoutItem* oge, const QRect& yer) {
            if (yerlestir) {
                oge->setGeometry(QStyle::visualRect(yon, alan, yer));
            }
        };
        const QSize denetimBoyu = denetim->sizeHint();
        const int yanGenislik = alan.width() - denetimBoyu.width() - yatayAralik;
        // Beside the control the title may take one line more than it would under it, no more.
        const int birSatir = yuksekligi(baslik, QWIDGETSIZE_MAX);
        const bool yanYana = yanGenislik >= baslik->minimumSize().width() &&
                             yuksekligi(baslik, yanGenislik) <= yuksekligi(baslik, alan.width()) + birSatir;
        const bool aciklamaVar = aciklama && !aciklama->isEmpty();
        int y = alan.y();
        if (yanYana) {
            // The title and under it the explanation, the control beside both.
            const int baslikYuksekligi = yuksekligi(baslik, yanGenislik);
            const int aciklamaYuksekligi = aciklamaVar ? yuksekligi(aciklama, yanGenislik) : 0;
            const int metinler = baslikYuksekligi + (aciklamaVar ? metinAraligi + aciklamaYuksekligi : 0);
            const int satir = std::max(metinler, denetimBoyu.height());
            const int ust = y + (satir - metinler) / 2;
            koy(baslik, QRect(alan.x(), ust, yanGenislik, baslikYuksekligi));
            if (aciklamaVar) {
                koy(aciklama,
                    QRect(alan.x(), ust + baslikYuksekligi + metinAraligi, yanGenislik, aciklamaYuksekligi));
            }
            koy(denetim,
                QRect(QPoint(alan.right() + 1 - denetimBoyu.width(), y + (satir - denetimBoyu.height()) / 2),
                      denetimBoyu));
            return satir;
        }
        // The title, the control under it and the explanation at the whole width.
        const int baslikYuksekligi = yuksekligi(baslik, alan.width());
        koy(baslik, QRect(alan.x(), y, alan.width(), baslikYuksekligi));
        y += baslikYuksekligi + denetimAraligi;
        const int genislik = std::min(denetimBoyu.width(), alan.width());
        const int denetimYuksekligi = yuksekligi(denetim, genislik);
        koy(denetim, QRect(_sonda ? alan.right() + 1 - genislik : alan.x(), y, genislik, denetimYuksekligi));
        y += denetimYuksekligi;
        if (aciklamaVar) {
            y += metinAraligi;
            const int yukseklik = yuksekligi(aciklama, alan.width());
            koy(aciklama, QRect(alan.x(), y, alan.width(), yukseklik));
            y += yukseklik;
        }
        return y - alan.y();
    }

    QList<QLayoutItem*> _ogeler;
    bool _sonda;
};

// One setting on a card: the title, the explanation when there is one, and the control.
class AyarSatiri : public QFrame {
public:
    explicit AyarSatiri(QWidget* ust) : QFrame(ust) {
        kartYap(this);
        // Under the title the control keeps to the trailing edge, in line with the other rows' controls.
        _duzen = new AyarSatiriDuzeni(this, true);
        _duzen->setContentsMargins(14, 10, 12, 10);
        _baslik = new QLabel(this);
        _baslik->setTextFormat(Qt::PlainText);
        _baslik->setFont(pikselYazisi(13.5, QFont::DemiBold));
        _baslik->setWordWrap(true);
        basaHizala(_baslik, Qt::AlignVCenter);
        _aciklama = new SatirSinirliEtiket(pikselYazisi(11), QColor::fromRgba(renk::soluk), this);
        // Two lines high also when the text takes one, so the rows line up.
        _aciklama->setMinimumHeight(_aciklama->fontMetrics().lineSpacing() * 2);
        _duzen->addWidget(_baslik);
    }

    void metinleriAta(const QString& baslik, const QString& aciklama) {
        _baslik->setText(baslik);
        _aciklama->metinAta(aciklama);
        _aciklama->setVisible(!aciklama.isEmpty());
    }

protected:
    // Called once, by the row's kind.
    void denetimEkle(QWidget* denetim) {
        _duzen->addWidget(denetim);
        _duzen->addWidget(_aciklama);
    }

private:
    QLabel* _baslik;
    SatirSinirliEtiket* _aciklama;
    AyarSatiriDuzeni* _duzen;
};

// An on/off setting.
class Anahtar : public AyarSatiri {
public:
    Anahtar(QWidget* ust, std::function<void(bool)> degisince) : AyarSatiri(ust) {
        _dugme = new AnahtarDugmesi(this);
        _dugme->setObjectName(QStringLiteral("anahtar"));
        denetimEkle(_dugme);
        connect(_dugme, &AnahtarDugmesi::clicked, this, std::move(degisince));
    }
    void degerAta(bool deger) { _dugme->setChecked(deger); }
    bool deger() const { return _dugme->isChecked(); }

private:
    AnahtarDugmesi* _dugme;
};

// A closed drop-down that also opens on Enter, so a remote's Select opens it.
class Liste : public QComboBox {
public:
    using QComboBox::QComboBox;

    void hidePopup() override {
        QComboBox::hidePopup();
        // The Enter that chose an entry goes on to the drop-down itself; it must not open it again.
        _yeniKapandi = true;
        QTimer::singleShot(0, this, [this] { _yeniKapandi = false; });
    }

protected:
    // The platform's drop-down shows no focus of its own.
    void paintEvent(QPaintEvent* olay) override {
        QComboBox::paintEvent(olay);
        if (hasFocus()) {
            QPainter boya(this);
            odakCercevesiCiz(boya, rect(), 6);
        }
    }

    void keyPressEvent(QKeyEvent* olay) override {
        if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
            if (!_yeniKapandi) {
                showPopup();
            }
            return;
        }
        QComboBox::keyPressEvent(olay);
    }

private:
    bool _yeniKapandi = false;
};

// A setting with a few fixed choices, each an integer key with its label.
class Secim : public AyarSatiri {
public:
    Secim(QWidget* ust, std::function<void(int)> degisince) : AyarSatiri(ust) {
        _liste = new Liste(this);
        _liste->setObjectName(QStringLiteral("liste"));
        _liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Never narrower than its longest label: a narrow column makes the page scale, not the
        // drop-down reach past its card.
        _liste->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        denetimEkle(_liste);
        connect(_liste, &QComboBox::activated, this, [this, degisince = std::move(degisince)](int sira) {
            if (sira >= 0) {
                degisince(_liste->itemData(sira).toInt());
            }
        });
    }

    // The entries in order; the one of `deger` is selected, else the one of key 0.
    void secenekleriAta(const std::vector<std::pair<int, QString>>& secenekler, int deger) {
        const QSignalBlocker kilit(_liste);
        bool ayni = _liste->count() == int(secenekler.size());
        for (int i = 0; ayni && i < _liste->count(); ++i) {
            ayni = _liste->itemData(i).toInt() == secenekler[i].first &&
                   _liste->itemText(i) == secenekler[i].second;
        }
        // Entries made again only when their labels changed: an open list stays as it is.
        if (!ayni) {
            _liste->clear();
            for (const auto& [anahtar, ad] : secenekler) {
                _liste->addItem(ad, anahtar);
            }
        }
        int sira = _liste->findData(deger);
        if (sira < 0) {
            sira = _liste->findData(0);
        }
        _liste->setCurrentIndex(sira);
    }

private:
    Liste* _liste;
};

} // namespace

AyarlarDuzeni ayarlarDuzeni(QSizeF govde, int satirSayisi) {
    const int ilkYari = (satirSayisi + 1) / 2;
    if (govde.width() >= 700 && govde.height() >= 520) {
        return {true, govde.width() - 2 * kenarYatay, ilkYari};
    }
    return {false, std::max(govde.width() - 2 * kenarYatay, 1100.0), ilkYari};
}

AyarlarEkrani::AyarlarEkrani(Tercihler& tercihler, DurumServisi& durum, SistemArayuzu& sistem, QWidget* ust)
    : Sayfa(ust), _tercihler(tercihler), _durum(durum) {
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    auto* cubuk = new SayfaCubugu(this);
    _baslik = cubuk->baslik();
    cubuk->islemler()->addWidget(
        new DilDugmesi(&_tercihler, false, cubuk, DilDugmesi::Secilmemisse::cihazDili));
    dikey->addWidget(cubuk);
    _govde = new QWidget(this);
    dikey->addWidget(_govde, 1);
    auto* govdeDuzeni = new QVBoxLayout(_govde);
    govdeDuzeni->setContentsMargins(kenarYatay, kenarDikey, kenarYatay, kenarDikey);
    // The block is laid out at its design width and scaled down to the body, never up.
    _blok = new QWidget;
    _blok->setAttribute(Qt::WA_TranslucentBackground);
    _kap = new OlcekliKap(_blok, 0, 0, _govde);
    govdeDuzeni->addWidget(_kap);
    auto* blokDikey = new QVBoxLayout(_blok);
    blokDikey->setContentsMargins(0, 0, 0, 0);
    blokDikey->setSpacing(8);
    _sutunlar = new QHBoxLayout;
    _sutunlar->setSpacing(sutunAraligi);
    blokDikey->addLayout(_sutunlar);
    blokDikey->addWidget(new MagazaUyarisi(10.5, _blok));

    const auto anahtar = [this](std::function<QCoro::Task<>(bool)> yaz) {
        return new Anahtar(
            _blok, [this, yaz = std::move(yaz)](bool deger) { arkaPlandaCalistir(_yaz(yaz(deger))); });
    };
    _satirlar << anahtar([this](bool d) { return _tercihler.acilistaSonKanalYaz(d); });
    _satirlar << anahtar([this](bool d) { return _tercihler.kategoriIcindeAramaYaz(d); });
    _satirlar << new Anahtar(_blok, [this](bool d) { arkaPlandaCalistir(_yetiskinKilidi(d)); });
    _satirlar << new Secim(_blok, [this](int gun) { arkaPlandaCalistir(_izlenenSilGun(gun)); });
    _satirlar << new Secim(_blok, [this](int sira) {
        arkaPlandaCalistir(_yaz(_tercihler.altyaziBoyutuYaz(altyaziAdlari.value(sira))));
    });
    _satirlar << new Secim(_blok, [this](int sira) {
        arkaPlandaCalistir(_yaz(_tercihler.goruntuOraniYaz(enBoyAdlari.value(sira))));
    });
    _cihazDurumu = new QWidget(_blok);
    // The warning beside the label, or under it when the column is too narrow; never cut.
    auto* cihazDurumuSatiri = new AyarSatiriDuzeni(_cihazDurumu, false);
    cihazDurumuSatiri->setContentsMargins(4, 4, 4, 4);
    _cihazDurumuEtiketi = new QLabel(_cihazDurumu);
    _cihazDurumuEtiketi->setTextFormat(Qt::PlainText);
    _cihazDurumuEtiketi->setFont(pikselYazisi(15));
    _cihazDurumuEtiketi->setWordWrap(true);
    basaHizala(_cihazDurumuEtiketi, Qt::AlignVCenter);
    cihazDurumuSatiri->addWidget(_cihazDurumuEtiketi);
    cihazDurumuSatiri->addWidget(
        new CihazUyariSatiri(&_durum, false, _cihazDurumu, CihazUyariSatiri::Satir::sarilir));
    _cihazDurumu->hide();
    _pinBolumu = new PinBolumu(
        _tercihler, _durum, [this] { yenile(); }, _blok);
    _cihazPini = new CihazPini(_durum, _blok);
    _bayiDevri = new BayiDevri(_durum, sistem, _blok);
    yenile();
}

void AyarlarEkrani::yenile() {
    const auto m = Sozluk::su();
    _baslik->setText(m->ayarlarBaslik());
    auto* sonKanal = static_cast<Anahtar*>(_satirlar[0]);
    sonKanal->metinleriAta(m->ayarSonKanalBaslik(), m->ayarSonKanalAciklama());
    sonKanal->degerAta(_tercihler.acilistaSonKanal());
    auto* kategori = static_cast<Anahtar*>(_satirlar[1]);
    kategori->metinleriAta(m->ayarKategoriBaslik(), m->ayarKategoriAciklama());
    kategori->degerAta(_tercihler.kategoriIcindeArama());
    auto* kilit = static_cast<Anahtar*>(_satirlar[2]);
    kilit->metinleriAta(m->ayarYetiskinBaslik(), m->ayarYetiskinAciklama());
    kilit->degerAta(_tercihler.yetiskinKilidi());
    auto* silme = static_cast<Secim*>(_satirlar[3]);
    silme->metinleriAta(m->ayarIzlenenSilBaslik(), m->ayarIzlenenSilAciklama());
    std::vector<std::pair<int, QString>> gunler;
    for (int gun : silmeGunleri) {
        gunler.emplace_back(gun, gun == 0 ? m->ayarIzlenenSilKapali() : m->ayarIzlenenSilGun(gun));
    }
    const qint64 gun = _tercihler.izlenenSilGun();
    silme->secenekleriAta(gunler, gun >= 0 && gun <= 30 ? int(gun) : 0);
    auto* altyazi = static_cast<Secim*>(_satirlar[4]);
    altyazi->metinleriAta(m->altyaziBoyutu(), QString());
    altyazi->secenekleriAta({{0, m->altyaziKucuk()}, {1, m->altyaziOrta()}, {2, m->altyaziBuyuk()}},
                            adinSirasi(altyaziAdlari, _tercihler.altyaziBoyutu(), 1));
    auto* enBoy = static_cast<Secim*>(_satirlar[5]);
    enBoy->metinleriAta(m->goruntuOrani(), QString());
    enBoy->secenekleriAta({{0, m->enBoyOrijinal()}, {1, m->enBoyKapla()}, {2, m->enBoyGer()}},
                          adinSirasi(enBoyAdlari, _tercihler.goruntuOrani(), 0));
    _cihazDurumuEtiketi->setText(m->cihazDurumu());
    const bool uyari = _durum.durum() && !_durum.durum()->cihazUyari.isEmpty();
    if (uyari != _satirlar.contains(_cihazDurumu)) {
        if (uyari) {
            _satirlar.append(_cihazDurumu);
        } else {
            _satirlar.removeOne(_cihazDurumu);
            _cihazDurumu->hide();
        }
        _duzen.reset();
    }
    _pinBolumu->yenile();
    _cihazPini->yenile();
    _bayiDevri->yenile();
    _yerlestir();
}

QCoro::Task<> AyarlarEkrani::_yaz(QCoro::Task<> yazma) {
    const QPointer self(this);
    try {
        co_await std::move(yazma);
    } catch (...) {
        // The value stays in memory; the file did not take it, and the user hears so.
        if (self) {
            Bildirim::goster(this, Sozluk::su()->islemTamamlanamadi());
        }
    }
    if (self) {
        yenile();
    }
}

QCoro::Task<> AyarlarEkrani::_yetiskinKilidi(bool acik) {
    const QPointer self(this);
    if (!acik) {
        const bool izin = co_await yetiskinPinSor(this, _tercihler);
        if (!self) {
            co_return;
        }
        if (!izin) {
            yenile();
            co_return;
        }
    }
    auto yazma = _tercihler.yetiskinKilidiYaz(acik);
    co_await _yaz(std::move(yazma));
}

QCoro::Task<> AyarlarEkrani::_izlenenSilGun(int gun) {
    const QPointer self(this);
    try {
        co_await _tercihler.izlenenSilGunYaz(gun);
        if (IndirmeServisi* servis = IndirmeServisi::su()) {
            co_await servis->izlenenSilGunAta(gun);
        }
    } catch (...) {
        if (self) {
            Bildirim::goster(this, Sozluk::su()->islemTamamlanamadi());
        }
    }
    if (self) {
        yenile();
    }
}

void AyarlarEkrani::resizeEvent(QResizeEvent* olay) {
    Sayfa::resizeEvent(olay);
    _yerlestir();
}

void AyarlarEkrani::changeEvent(QEvent* olay) {
    Sayfa::changeEvent(olay);
    if (olay->type() == QEvent::LanguageChange) {
        yenile();
    }
}

void AyarlarEkrani::_yerlestir() {
    const QSizeF alan(_govde->width(), _govde->height());
    const AyarlarDuzeni duzen = ayarlarDuzeni(alan, int(_satirlar.size()));
    if (!_duzen || duzen.dortSutun != _duzen->dortSutun || duzen.ilkYari != _duzen->ilkYari) {
        // The columns are made again; the rows and cards move into them and keep their focus.
        const QList<QWidget*> kartlar = {_pinBolumu, _cihazPini, _bayiDevri};
        for (QWidget* w : _satirlar + kartlar) {
            w->setParent(_blok);
        }
        _cihazDurumu->setParent(_blok);
        while (QLayoutItem* oge = _sutunlar->takeAt(0)) {
            delete oge;
        }
        qDeleteAll(_sutunKutulari);
        _sutunKutulari.clear();
        const auto sutun = [this](const QList<QWidget*>& icindekiler, int esneklik) {
            auto* s = new Sutun(_blok);
            auto* d = new QVBoxLayout(s);
            d->setContentsMargins(0, 0, 0, 0);
            d->setSpacing(7);
            for (QWidget* w : icindekiler) {
                d->addWidget(w);
                w->show();
            }
            d->addStretch();
            _sutunlar->addWidget(s, esneklik, Qt::AlignTop);
            _sutunKutulari.append(s);
            s->show();
        };
        if (duzen.dortSutun) {
            sutun(_satirlar, 5);
        } else {
            sutun(_satirlar.mid(0, duzen.ilkYari), 5);
            sutun(_satirlar.mid(duzen.ilkYari), 5);
        }
        for (QWidget* kart : kartlar) {
            sutun({kart}, duzen.dortSutun ? 3 : 4);
        }
    }
    _duzen = duzen;
    _kap->sigdir(int(std::lround(duzen.genislik)));
}

} // namespace zarvo
