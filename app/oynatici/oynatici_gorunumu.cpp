/*
 * Lays out the player view: a picture area that holds the video widget, a spinner, a centred mark,
 * a round full-screen button, the full-screen controls and a warning or resume strip, with an info
 * panel below it and an empty-panel overlay covering everything while no channel is open.
 * `OynaticiGorunumu` listens to the panel's `degisti` and calls `VideoAlani::yenile`, which syncs
 * visibility, focus and the strip, places the children and then sends the subtitle size and margin
 * to the player. Mouse events of the area and of every descendant pass through one event filter
 * that turns short presses into taps: a single tap toggles play after a wait, while a double tap
 * seeks or goes full screen. In full screen the area owns the keyboard: `tus` maps keys to play,
 * seek, volume and leaving, and Tab cycles only through the controls over the picture.
 */
#include "app/oynatici/oynatici_gorunumu.h"

#include "app/arayuz/bicimler.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/sozluk.h"
#include "app/dil/uretilen/metin.h"
#include "app/oynatici/bos_panel.h"
#include "app/oynatici/gorunum_araclari.h"
#include "app/oynatici/mpv_adlari.h"
#include "app/oynatici/oynatici.h"
#include "app/oynatici/oynatici_denetimleri.h"
#include "app/oynatici/oynatici_paneli.h"
#include "app/oynatici/yasam_dongusu.h"
#include "platform/gorev.h"

#include <QApplication>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace zarvo {

using namespace std::chrono_literals;

namespace {

// Width to height of the picture outside full screen, with the info panel taking what is left
// below.
constexpr double videoOrani = 16.0 / 9.0;
// A press and release count as a tap only within 24 pixels and 400 ms of each other.
constexpr double dokunusMesafesi = 24;
constexpr auto dokunusSuresi = 400ms;
// A second tap counts as a double tap only within 350 ms and 80 pixels of the first; the same 350
// ms is how long a single tap waits before it acts.
constexpr auto ciftDokunusAraligi = 350ms;
constexpr double ciftDokunusMesafesi = 80;
constexpr int sarmaAdimi = 10;
constexpr int sesAdimi = 5;
constexpr int altyaziBosluguPikseli = 22; // the player's own margin under subtitles, at a height of 720

// The centred spinner while the first frame is awaited.
class Donen : public QWidget {
public:
    // Lets clicks through to the picture beneath it.
    explicit Donen(QWidget* ust) : QWidget(ust) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(44, 44);
        // Every 16 ms the arc turns 6 degrees, one full turn in 60 ticks, about one second.
        _zaman.setInterval(16);
        connect(&_zaman, &QTimer::timeout, this, [this] {
            _aci = (_aci + 6) % 360;
            update();
        });
    }

protected:
    // The timer runs only while the spinner is shown.
    void showEvent(QShowEvent*) override { _zaman.start(); }
    void hideEvent(QHideEvent*) override { _zaman.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter boya(this);
        boya.setRenderHint(QPainter::Antialiasing);
        QPen kalem(rgba(renk::vurgu), 4);
        kalem.setCapStyle(Qt::RoundCap);
        boya.setPen(kalem);
        // Qt measures arc angles in sixteenths of a degree, counter-clockwise for positive values,
        // so the negative start turns the 270-degree arc clockwise and its gap shows the motion.
        boya.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4), -_aci * 16, 270 * 16);
    }

private:
    QTimer _zaman;
    int _aci = 0;
};

// A compact close button of the strips.
QAbstractButton* kapatDugmesi(QWidget* ust) {
    auto* dugme = new QPushButton(ust);
    dugme->setObjectName(QStringLiteral("kapat"));
    dugme->setIcon(simge(QStringLiteral("close"), rgba(renk::yazi)));
    dugme->setIconSize(QSize(18, 18));
    dugme->setFixedSize(32, 32);
    dugme->setToolTip(Sozluk::su()->kapat());
    // Tab focus only, so a click does not take the focus away from where it was.
    dugme->setFocusPolicy(Qt::TabFocus);
    dugmeTuruVer(dugme, DugmeTuru::simge);
    return dugme;
}

QWidget* seritZemini(QWidget* ust, const char* ad) {
    auto* serit = new QWidget(ust);
    serit->setObjectName(QLatin1String(ad));
    // A plain `QWidget` paints its style-sheet background only with this attribute; the id
    // selector keeps the 75 % black off the strip's children.
    serit->setAttribute(Qt::WA_StyledBackground);
    serit->setStyleSheet(
        QStringLiteral("#%1 { background-color: rgba(0, 0, 0, 191); }").arg(QLatin1String(ad)));
    return serit;
}

// The warning strip: an orange warning icon, the warning (and its second line) and a close
// button.
QWidget* uyariSeridi(const PanelUyarisi& uyari, std::function<void()> kapat, QWidget* ust) {
    auto* serit = seritZemini(ust, "uyariSeridi");
    auto* y = new QHBoxLayout(serit);
    y->setContentsMargins(12, 8, 6, 8);
    y->setSpacing(10);
    y->addWidget(new SimgeGorunumu(QStringLiteral("warning_amber"), 22, rgba(renk::uyari), serit), 0,
                 Qt::AlignTop);
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    auto* metin = yazi(uyari.metin, pikselYazisi(14), renk::yazi, serit, 2);
    metin->setObjectName(QStringLiteral("uyariMetni"));
    sutun->addWidget(metin);
    // The second, faded line appears only when the warning has one.
    if (uyari.ayrinti) {
        auto* ayrinti = yazi(*uyari.ayrinti, pikselYazisi(12.5), renk::soluk, serit, 2);
        ayrinti->setObjectName(QStringLiteral("uyariAyrintisi"));
        sutun->addWidget(ayrinti);
    }
    y->addLayout(sutun, 1);
    auto* dugme = kapatDugmesi(serit);
    // With the strip as the context, the connection ends when the strip is deleted.
    QObject::connect(dugme, &QAbstractButton::clicked, serit, std::move(kapat));
    y->addWidget(dugme, 0, Qt::AlignTop);
    return serit;
}

// The resume strip: "Resuming from 09:55", the from-start button and a close button.
QWidget* devamSeridi(Sure konum, std::function<void()> bastan, std::function<void()> kapat, QWidget* ust) {
    const auto metin = Sozluk::su();
    auto* serit = seritZemini(ust, "devamSeridi");
    auto* y = new QHBoxLayout(serit);
    y->setContentsMargins(12, 4, 6, 4);
    y->setSpacing(10);
    y->addWidget(new SimgeGorunumu(QStringLiteral("history"), 20, rgba(renk::vurgu), serit));
    auto* etiket = new TekSatirEtiket(metin->devamEdiliyor(sureYazisi(konum)), pikselYazisi(13.5),
                                      rgba(renk::yazi), serit);
    etiket->setObjectName(QStringLiteral("devamMetni"));
    y->addWidget(etiket, 1);
    auto* bastanDugmesi = new QPushButton(metin->bastanBaslat(), serit);
    bastanDugmesi->setObjectName(QStringLiteral("bastanBaslat"));
    bastanDugmesi->setFocusPolicy(Qt::TabFocus);
    dugmeTuruVer(bastanDugmesi, DugmeTuru::metin);
    QObject::connect(bastanDugmesi, &QAbstractButton::clicked, serit, std::move(bastan));
    y->addWidget(bastanDugmesi);
    auto* kapatma = kapatDugmesi(serit);
    QObject::connect(kapatma, &QAbstractButton::clicked, serit, std::move(kapat));
    y->addWidget(kapatma);
    return serit;
}

} // namespace

QString sarmaIsareti(int saniye) {
    // The sign comes from `saniye`: −10 reads "−10" with the minus sign U+2212, and 10 reads
    // "+10".
    return Sozluk::su()->sarmaIsareti((saniye < 1 ? QStringLiteral("\u2212") : QStringLiteral("+")) +
                                      QString::number(std::abs(saniye)));
}

double sarmaHedefi(double konum, double sure, int saniye) {
    // Kept between 0 and the duration: at 5 s, −10 gives 0; at 95 s of 100, +10 gives 100; with an
    // unknown duration of 0 there is no upper bound.
    double hedef = std::max(0.0, konum + saniye);
    if (sure > 0 && hedef > sure) {
        hedef = sure;
    }
    return hedef;
}

bool denetimBolgesi(QPointF nokta, QSize boyut, int sagBosluk) {
    // The bottom 96 pixels, where the controls sit, and a top-right corner 114 high and 88 +
    // `sagBosluk` wide, where the round button sits; on a 1280 × 720 area with no right gap that
    // is y > 624, or y < 114 and x > 1192.
    return nokta.y() > boyut.height() - 96 || (nokta.y() < 114 && nokta.x() > boyut.width() - 88 - sagBosluk);
}

// ---- Video area --------------------------------------------------------------------------------

VideoAlani::VideoAlani(OynaticiPaneli& panel, QWidget* ust) : QWidget(ust), _panel(panel) {
    setObjectName(QStringLiteral("videoAlani"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#videoAlani { background-color: black; }"));
    setMouseTracking(true);
    // Takes no focus until `yenile` opens full screen.
    setFocusPolicy(Qt::NoFocus);
    // Arrows, Select and Return come here first while the area has the focus.
    tuslariKendisiAlir(this);

    _donen = new Donen(this);
    _isaret = new QLabel(this);
    _isaret->setObjectName(QStringLiteral("isaret"));
    _isaret->setTextFormat(Qt::PlainText);
    _isaret->setAlignment(Qt::AlignCenter);
    _isaret->setAttribute(Qt::WA_TransparentForMouseEvents);
    _isaret->setFont(pikselYazisi(28, QFont::Bold));
    _isaret->setStyleSheet(QStringLiteral("color: white; background-color: rgba(0, 0, 0, 153);"
                                          " border-radius: 22px; padding: 8px 22px;"));
    _isaret->hide();

    _yuvarlak = new YuvarlakDugme(this);
    // Outside full screen it asks for full screen; in full screen it shrinks when a `kucult` input
    // is given and otherwise calls `buyutIste`.
    connect(_yuvarlak, &QAbstractButton::clicked, this, [this] {
        _panel.dugmeleriGoster();
        if (_panel.tamEkranda() && _panel.girdiler().kucult) {
            _panel.kucultIste();
        } else {
            _panel.buyutIste();
        }
    });
    // Created hidden; `yenile` shows them only in full screen with a channel and the buttons
    // visible.
    _denetimler = new TamEkranDenetimleri(
        panel, [this] { oynatDuraklat(); }, this);
    _denetimler->hide();
    kendiTuslariniKapat(this);

    _dokunusZamanlayicisi.setSingleShot(true);
    // A single tap is held for this long, so a second tap can still turn it into a double tap
    // before it toggles play.
    _dokunusZamanlayicisi.setInterval(ciftDokunusAraligi);
    connect(&_dokunusZamanlayicisi, &QTimer::timeout, this, [this] {
        // A tap whose wait ends after the area was hidden does nothing.
        if (isVisible()) {
            oynatDuraklat();
        }
    });
    _izle(this);
    // Focus that comes to the buttons from the keyboard shows them (and keeps them, above).
    _odakBaglantisi = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) {
        if (yeni && dugmelerOdakta()) {
            _panel.dugmeleriGoster();
        }
        // In full screen whatever lies outside the panel is covered: a focus that goes there (a
        // page's refresh giving it back to its button) comes back to the picture.
        if (yeni && _panel.tamEkranda() && isEnabled() && isVisible() && yeni->window() == window() &&
            !_panel.isAncestorOf(yeni)) {
            setFocus(Qt::OtherFocusReason);
        }
    });

    // The picture pauses when the app goes to the background and stays paused when it returns.
    connect(&UygulamaYasamDongusu::su(), &UygulamaYasamDongusu::degisti, this, [this](YasamDurumu durum) {
        // Only pauses when a channel is open; coming back to the foreground sends nothing, so the
        // picture stays paused.
        if (durum == YasamDurumu::paused && _panel.kanal()) {
            arkaPlandaCalistir([](Oynatici& o) -> QCoro::Task<> {
                co_await o.duraklat(true);
            }(_panel.oynatici()));
        }
    });
}

void VideoAlani::_altyaziyiAyarla() {
    // The player sizes subtitles for a height of 720 and scales them with the picture: the size
    // in logical pixels is the one on the whole screen, and a smaller picture has them smaller in
    // proportion, so that in the small player they do not cover a sixth of it. Margins are the
    // area's own pixels.
    if (height() < 1) {
        return;
    }
    const double olcek = 720.0 / height();
    const int ekranYuksekligi = screen() ? screen()->geometry().height() : 0;
    // For an area 360 high on a 1080 screen: `olcek` = 2 and `yaziOlcegi` ≈ 0.667, so a size of 48
    // is sent as 32.0; with no screen the area's own height stands in.
    const double yaziOlcegi = 720.0 / (ekranYuksekligi > 0 ? ekranYuksekligi : height());
    // Keeps the last value written for each property and sends a new one only when it differs, so
    // repeated resizes and refreshes cost nothing.
    const auto yaz = [this](QString& son, const char* ad, const QString& deger) {
        if (deger == son) {
            return;
        }
        son = deger;
        arkaPlandaCalistir([](Oynatici& o, QString a, QString d) -> QCoro::Task<> {
            co_await o.yaz(a, d);
        }(_panel.oynatici(), QString::fromLatin1(ad), deger));
    };
    yaz(_altyaziPuntosu, mpv::altyaziPuntosu,
        QString::number(altyaziPuntosu(_panel.altyaziBoyutu()) * yaziOlcegi, 'f', 1));
    // Subtitles stand above what covers the bottom of the picture (the controls, a strip), so
    // that the two never overlap.
    int ust = height();
    // Takes the highest top edge among the visible covers; a missing strip is skipped.
    for (const QWidget* alttaki : {static_cast<QWidget*>(_denetimler), _serit}) {
        if (alttaki && alttaki->isVisible()) {
            ust = std::min(ust, alttaki->y());
        }
    }
    // On the player's 720 scale: an area 360 high with the controls starting at 300 gives (360 −
    // 300) × 2 = 120, plus 22, so 142 is sent.
    yaz(_altyaziBoslugu, mpv::altyaziAltBoslugu,
        QString::number(altyaziBosluguPikseli + qRound((height() - ust) * olcek)));
}

void VideoAlani::goruntuAta(QWidget* goruntu) {
    _goruntu = goruntu;
    if (goruntu) {
        // Mouse tracking lets moves over the video reach the filter with no button held, which
        // shows the buttons.
        goruntu->setMouseTracking(true);
        // Lowered under the spinner, mark, buttons and strip, which `_yerlestir` raises above it.
        goruntu->lower();
    }
    _yerlestir();
}

void VideoAlani::_izle(QWidget* w) {
    w->installEventFilter(this);
    if (w != this) {
        // In full screen the seek and volume keys are the area's whichever control has the focus.
        tuslariKendisiAlir(w, _panel.tamEkranda());
    }
    for (auto* cocuk : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        _izle(cocuk);
    }
}

bool VideoAlani::eventFilter(QObject* nesne, QEvent* olay) {
    const auto tur = olay->type();
    if (tur == QEvent::ChildAdded) {
        if (auto* cocuk = qobject_cast<QWidget*>(static_cast<QChildEvent*>(olay)->child())) {
            _izle(cocuk);
        }
        return false;
    }
    // Only the four mouse events matter; the filter returns false throughout, so every target
    // still receives its event.
    if (tur != QEvent::MouseButtonPress && tur != QEvent::MouseButtonDblClick &&
        tur != QEvent::MouseButtonRelease && tur != QEvent::MouseMove) {
        return false;
    }
    auto* w = qobject_cast<QWidget*>(nesne);
    if (!w || w->isWindow() || w->window() != window()) {
        return false;
    }
    const auto* fare = static_cast<QMouseEvent*>(olay);
    // Every press of a double click counts as a press; a copy of the same event, climbing to the
    // parents, is seen once.
    const int sinif = tur == QEvent::MouseButtonRelease ? 2 : (tur == QEvent::MouseMove ? 3 : 1);
    const std::tuple<int, quint64, QPointF> kimlik{sinif, fare->timestamp(), fare->globalPosition()};
    if (kimlik == _sonOlay) {
        return false;
    }
    _sonOlay = kimlik;
    // Mapped to the area's own coordinates, so taps on any child are measured in one frame.
    const QPointF yer = mapFromGlobal(fare->globalPosition());
    switch (sinif) {
    case 1:
        _panel.dugmeleriGoster();
        if (fare->button() == Qt::LeftButton) {
            _basildi(yer);
        }
        break;
    case 2:
        if (fare->button() == Qt::LeftButton) {
            _birakildi(yer);
        }
        break;
    default:
        // A move while a button is held, a drag, does not show the buttons.
        if (fare->buttons() == Qt::NoButton) {
            _panel.dugmeleriGoster();
        }
        break;
    }
    return false;
}

void VideoAlani::_basildi(QPointF yer) {
    _basilanYer = yer;
    _basilanZaman = std::chrono::steady_clock::now();
}

void VideoAlani::_birakildi(QPointF yer) {
    // Both press values are taken and cleared, so a release with no recorded press is ignored and
    // no release can count twice.
    const auto basilan = std::exchange(_basilanYer, std::nullopt);
    const auto zaman = std::exchange(_basilanZaman, std::nullopt);
    if (!basilan || !zaman) {
        return;
    }
    const auto simdi = std::chrono::steady_clock::now();
    // Too far or too long after the press, and it is not a tap.
    if (QLineF(*basilan, yer).length() > dokunusMesafesi || simdi - *zaman > dokunusSuresi) {
        return;
    }
    // The window has no insets on the desktop.
    if (denetimBolgesi(yer, size())) {
        return;
    }
    // A second tap close in time and place cancels the pending single tap and acts as a double
    // tap; the last tap is forgotten, so a third one starts over.
    if (_sonDokunus && simdi - *_sonDokunus < ciftDokunusAraligi &&
        QLineF(_sonDokunusYeri, yer).length() < ciftDokunusMesafesi) {
        _dokunusZamanlayicisi.stop();
        _sonDokunus.reset();
        _ciftDokunus(yer);
        return;
    }
    _sonDokunus = simdi;
    _sonDokunusYeri = yer;
    _dokunusZamanlayicisi.start();
}

void VideoAlani::_ciftDokunus(QPointF yer) {
    // Example: on a 1000-wide area a tap at x = 200 gives 0.2 and seeks back, one at 800 seeks
    // forward, one in the middle asks for full screen; the `max` keeps a zero width from dividing
    // by zero.
    const double x = yer.x() / std::max(1, width());
    if (x < 0.3) {
        sar(-sarmaAdimi);
    } else if (x > 0.7) {
        sar(sarmaAdimi);
    } else {
        _panel.buyutIste();
    }
}

void VideoAlani::sar(int saniye) {
    arkaPlandaCalistir(_sar(saniye));
}

QCoro::Task<> VideoAlani::_sar(int saniye) {
    // A live channel is left alone unless the panel says it is playing catch-up, which can be
    // sought.
    const auto& kanal = _panel.kanal();
    // Live channels cannot be sought, catch-up can.
    if (!kanal || (kanal->bolum() == Bolum::canli && !_panel.tekrarProgrami())) {
        co_return;
    }
    const double konum = std::chrono::duration<double>(_panel.konum()).count();
    const double sure = std::chrono::duration<double>(_panel.sure()).count();
    const double hedef = sarmaHedefi(konum, sure, saniye);
    // The mark shows the requested step even when the target was clamped at the start or the end.
    _panel.isaretGoster(sarmaIsareti(saniye), 700ms);
    auto gitme = _panel.git(std::chrono::duration_cast<Sure>(std::chrono::duration<double>(hedef)));
    co_await std::move(gitme);
}

void VideoAlani::oynatDuraklat() {
    arkaPlandaCalistir(_oynatDuraklat());
}

QCoro::Task<> VideoAlani::_oynatDuraklat() {
    // The area may be gone once the toggle returns, so the mark is set only while `self` is still
    // valid.
    QPointer self(this);
    auto& o = _panel.oynatici();
    // Read before toggling, so the mark shows the new state: a playing picture shows the pause
    // mark.
    const bool oynayacak = !o.oynuyor();
    co_await o.duraklatmayiDegistir();
    if (self) {
        _panel.isaretGoster(oynayacak ? QStringLiteral("▶") : QStringLiteral("❚❚"), 700ms);
    }
}

void VideoAlani::sesiDegistir(int adim) {
    arkaPlandaCalistir(_sesiDegistir(adim));
}

QCoro::Task<> VideoAlani::_sesiDegistir(int adim) {
    auto& o = _panel.oynatici();
    QPointer self(this);
    // −1 stands for an unknown level; then the player's value is read, and 100 is assumed when
    // that fails too.
    double simdiki = o.sesDuzeyi().value_or(-1);
    if (simdiki < 0) {
        const auto okunan = co_await o.sayiOku(mpv::sesDuzeyi);
        if (!self) {
            co_return;
        }
        simdiki = okunan.value_or(100);
    }
    // Rounded, stepped and kept between 0 and 100: 97 + 5 is sent as 100.
    co_await o.sesDuzeyiAta(int(std::clamp(std::round(simdiki) + adim, 0.0, 100.0)));
}

VideoAlani::~VideoAlani() {
    // Cut in the destructor body, before the `QWidget` base destroys the children, since focus
    // moving as they are torn down would otherwise call the lambda on a half-destroyed area.
    disconnect(_odakBaglantisi);
}

bool VideoAlani::dugmelerOdakta() const {
    const QWidget* odak = QApplication::focusWidget();
    return odak && (odak == _yuvarlak || _denetimler->isAncestorOf(odak));
}

bool VideoAlani::event(QEvent* olay) {
    // Tab from the picture goes to the buttons: they show first, so that the focus finds them.
    if (olay->type() == QEvent::KeyPress && _panel.tamEkranda()) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // The buttons are shown before the default handling moves the focus, so `sekmeDuraklari`
        // finds them visible.
        if ((tus == Qt::Key_Tab || tus == Qt::Key_Backtab) && !_panel.dugmelerGorunur()) {
            _panel.dugmeleriGoster();
        }
    }
    return QWidget::event(olay);
}

std::vector<QWidget*> VideoAlani::sekmeDuraklari() const {
    std::vector<QWidget*> duraklar;
    // The focus chain is circular: the walk starts after the area and stops when it comes back to
    // it, keeping visible, enabled descendants that accept Tab.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            duraklar.push_back(w);
        }
    }
    return duraklar;
}

bool VideoAlani::focusNextPrevChild(bool sonraki) {
    if (!_panel.tamEkranda()) {
        return QWidget::focusNextPrevChild(sonraki);
    }
    // In full screen Tab goes round the controls shown over the picture, and only them: what lies
    // beside the panel is covered, and the area itself shows no mark.
    const std::vector<QWidget*> duraklar = sekmeDuraklari();
    if (duraklar.empty()) {
        // Nothing to cycle through: returning true still keeps the focus from leaving the area.
        return true;
    }
    const auto yer = std::find(duraklar.begin(), duraklar.end(), QApplication::focusWidget());
    const auto n = std::ptrdiff_t(duraklar.size());
    // With three stops and the focus on the third, next gives (2 + 1) % 3 = 0 and previous from
    // the first gives (0 + 2) % 3 = 2; a focus outside the list starts at the first or the last
    // stop.
    const std::ptrdiff_t i = yer == duraklar.end() ? (sonraki ? 0 : n - 1)
                                                   : ((yer - duraklar.begin()) + (sonraki ? 1 : n - 1)) % n;
    duraklar[std::size_t(i)]->setFocus(sonraki ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool VideoAlani::tus(QKeyEvent* olay) {
    // Outside full screen, and for key releases, the key is not the area's.
    if (!_panel.tamEkranda() || (olay->type() != QEvent::KeyPress)) {
        return false;
    }
    // Seek and volume repeat while a key is held; play, full screen and Escape act only on the
    // first press.
    const bool tekrar = olay->isAutoRepeat();
    switch (olay->key()) {
    case Qt::Key_Select:
        // On a control it presses the control, as Return does.
        if (dugmelerOdakta() || (QApplication::focusWidget() && QApplication::focusWidget() != this)) {
            return false;
        }
        [[fallthrough]];
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        if (!tekrar) {
            oynatDuraklat();
            _panel.dugmeleriGoster();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_AudioRewind:
        sar(-sarmaAdimi);
        _panel.dugmeleriGoster();
        return true;
    case Qt::Key_Right:
    case Qt::Key_AudioForward:
        sar(sarmaAdimi);
        _panel.dugmeleriGoster();
        return true;
    case Qt::Key_Up:
        sesiDegistir(sesAdimi);
        _panel.dugmeleriGoster();
        return true;
    case Qt::Key_Down:
        sesiDegistir(-sesAdimi);
        _panel.dugmeleriGoster();
        return true;
    case Qt::Key_F:
        if (!tekrar) {
            _panel.buyutIste();
            _panel.dugmeleriGoster();
        }
        return true;
    case Qt::Key_Escape:
        if (!tekrar && dugmelerOdakta()) {
            // From the buttons, back to the picture first.
            setFocus(Qt::OtherFocusReason);
            _panel.dugmeleriGoster();
        } else if (!tekrar) {
            // Leaving full screen shrinks when a `kucult` input is given and otherwise goes
            // through `buyutIste`.
            if (_panel.girdiler().kucult) {
                _panel.kucultIste();
            } else {
                _panel.buyutIste();
            }
            _panel.dugmeleriGoster();
        }
        return true;
    default:
        return false;
    }
}

void VideoAlani::keyPressEvent(QKeyEvent* olay) {
    // Unhandled keys are ignored, so they climb on to the parents.
    if (tus(olay)) {
        olay->accept();
    } else {
        olay->ignore();
    }
}

void VideoAlani::yenile() {
    const auto metin = Sozluk::su();
    const bool tamEkran = _panel.tamEkranda();
    _donen->setVisible(_panel.aciliyor());
    const QString& isaret = _panel.isaret();
    _isaret->setText(isaret);
    _isaret->setVisible(!isaret.isEmpty());
    _yuvarlak->ata(tamEkran ? geriOkuAdi(layoutDirection()) : QStringLiteral("fullscreen"),
                   tamEkran ? metin->geri() : metin->tamEkran());
    _yuvarlak->gorunurAta(_panel.dugmelerGorunur());
    _denetimler->setVisible(tamEkran && _panel.dugmelerGorunur() && _panel.kanal());
    if (_denetimler->isVisible()) {
        _denetimler->yenile();
    }
    // The area takes the keys only in full screen, and has them there unless one of the panel's
    // controls holds the focus: Space and the arrows work as the full screen opens.
    if (tamEkran && focusPolicy() == Qt::NoFocus) {
        setFocusPolicy(Qt::StrongFocus);
    }
    // Children's key handling is switched only when full screen actually changes, not on every
    // refresh.
    if (tamEkran != _tamEkranda) {
        for (QWidget* w : findChildren<QWidget*>()) {
            tuslariKendisiAlir(w, tamEkran);
        }
    }
    if (tamEkran && !_tamEkranda) {
        // Where the focus was is where it goes back to; whatever had it, the keys are the picture's
        // as the full screen opens.
        _tamEkranOncesiOdak = QApplication::focusWidget();
    }
    if (tamEkran && isEnabled()) {
        const QWidget* odak = QApplication::focusWidget();
        // A visible, focusable control of the panel keeps the focus it already had in full screen;
        // at the opening, or with the focus anywhere else, the area takes it.
        const bool denetimde = _tamEkranda && odak && odak != this && _panel.isAncestorOf(odak) &&
                               odak->isVisible() && odak->focusPolicy() != Qt::NoFocus;
        if (!denetimde && !hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
    } else if (!tamEkran && focusPolicy() != Qt::NoFocus) {
        setFocusPolicy(Qt::NoFocus);
        if (hasFocus()) {
            clearFocus();
        }
    }
    if (!tamEkran && _tamEkranda) {
        // Once the host has laid its page out again: unless it put the focus somewhere of its own.
        QTimer::singleShot(0, this, [this, onceki = std::exchange(_tamEkranOncesiOdak, nullptr)] {
            const QWidget* odak = QApplication::focusWidget();
            if (onceki && onceki->isVisible() && onceki->isEnabled() &&
                (!odak || !odak->isVisible() || _panel.isAncestorOf(odak))) {
                onceki->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    // A disabled area is not counted as in full screen, so enabling it again runs the opening
    // steps once more.
    _tamEkranda = tamEkran && isEnabled();
    _seridiKur();
    _yerlestir();
    // Runs after `_yerlestir`, because the subtitle margin reads the top edges that the layout has
    // just set.
    _altyaziyiAyarla();
}

void VideoAlani::_seridiKur() {
    // A warning wins over the resume offer; with neither, no strip is shown.
    const SeritTuru tur = _panel.uyari()        ? SeritTuru::uyari
                          : _panel.devamKaydi() ? SeritTuru::devam
                                                : SeritTuru::yok;
    // The same strip stays; a new warning text or another strip is built anew.
    const QString imza =
        _panel.uyari() ? _panel.uyari()->metin + _panel.uyari()->ayrinti.value_or(QString()) : QString();
    // The resume strip is kept while it stays; a warning strip is kept only while its stored text
    // signature matches.
    if (tur == _seritTuru &&
        (tur != SeritTuru::uyari || (_serit && _serit->property("imza").toString() == imza))) {
        return;
    }
    if (_serit) {
        // Hidden at once: until it is deleted it would still be drawn under the new one.
        _serit->hide();
        _serit->deleteLater();
        _serit = nullptr;
    }
    _seritTuru = tur;
    // The strip's callbacks go through a `QPointer`, so they do nothing once the panel is gone.
    QPointer<OynaticiPaneli> panel = &_panel;
    if (tur == SeritTuru::uyari) {
        _serit = uyariSeridi(
            *_panel.uyari(),
            [panel] {
                if (panel) {
                    panel->uyariyiKapat();
                }
            },
            this);
        _serit->setProperty("imza", imza);
    } else if (tur == SeritTuru::devam) {
        _serit = devamSeridi(
            _panel.devamKaydi()->devamKonumu(),
            [panel] {
                if (panel) {
                    arkaPlandaCalistir(panel->bastanBaslat());
                }
            },
            [panel] {
                if (panel) {
                    panel->devamSeridiniKapat();
                }
            },
            this);
    }
    if (_serit) {
        _serit->show();
    }
}

void VideoAlani::resizeEvent(QResizeEvent*) {
    _yerlestir();
    _altyaziyiAyarla();
}

void VideoAlani::_yerlestir() {
    const QRect alan = rect();
    if (_goruntu) {
        // The video fills the whole area; everything else is placed over it.
        _goruntu->setGeometry(alan);
    }
    _donen->move(alan.center() - QPoint(_donen->width() / 2, _donen->height() / 2));
    _isaret->adjustSize();
    _isaret->move(alan.center() - QPoint(_isaret->width() / 2, _isaret->height() / 2));
    _yuvarlak->move(alan.width() - _yuvarlak->width() - 12, 12);
    int alt = alan.height();
    if (_denetimler->isVisible()) {
        // Set before `sizeHint` is read, so the hint is the one for this width.
        _denetimler->genisligeGore(alan.width());
        const int h = _denetimler->sizeHint().height();
        _denetimler->setGeometry(0, alt - h, alan.width(), h);
        alt -= h;
    }
    if (_serit) {
        // A strip that wraps uses its height for the full width; otherwise its size hint does, and
        // it sits just above the controls.
        const int h = _serit->heightForWidth(alan.width()) > 0 ? _serit->heightForWidth(alan.width())
                                                               : _serit->sizeHint().height();
        _serit->setGeometry(0, alt - h, alan.width(), h);
        _serit->raise();
    }
    // The final stacking, from bottom to top: video, strip, spinner, mark, controls, round button.
    _donen->raise();
    _isaret->raise();
    _denetimler->raise();
    _yuvarlak->raise();
}

// ---- The whole view ------------------------------------------------------------------------------

OynaticiGorunumu::OynaticiGorunumu(OynaticiPaneli& panel) : PanelGorunumu(&panel), _panel(panel) {
    setObjectName(QStringLiteral("oynaticiGorunumu"));
    _video = new VideoAlani(panel, this);
    _bilgi = new BilgiPaneliGorunumu(panel, this);
    // The info panel and the empty panel hand their keys up to the view like the picture's
    // controls do.
    kendiTuslariniKapat(_bilgi);
    QPointer<OynaticiPaneli> p = &panel;
    _bos = new BosPanel(
        panel.girdiler().ortam.liste, panel.girdiler().ortam.katalog,
        [p](Kanal kanal) {
            if (p) {
                // Guarded by a `QPointer`, so a choice made after the panel is gone does nothing.
                arkaPlandaCalistir(p->kanaliAc(std::move(kanal)));
            }
        },
        this);
    kendiTuslariniKapat(_bos);
    connect(&panel, &OynaticiPaneli::degisti, this, &OynaticiGorunumu::_yenile);
    _yenile();
}

QWidget* OynaticiGorunumu::goruntuYeri() const {
    return _video;
}

bool OynaticiGorunumu::dugmelerOdakta() const {
    return _video->dugmelerOdakta();
}

void OynaticiGorunumu::goruntuAta(QWidget* goruntu) {
    _video->goruntuAta(goruntu);
}

void OynaticiGorunumu::resizeEvent(QResizeEvent*) {
    _yerlestir();
}

void OynaticiGorunumu::_yenile() {
    // Under the empty panel the picture area is covered: none of its controls may take the focus.
    _video->setEnabled(_panel.kanal().has_value());
    _video->yenile();
    _bilgi->yenile();
    _yerlestir();
}

void OynaticiGorunumu::_yerlestir() {
    const QRect alan = rect();
    const bool bos = !_panel.kanal();
    _bos->setVisible(bos);
    if (bos) {
        // The picture stays shown under the empty player, so its context is there at the first open.
        _video->setGeometry(alan);
        _bos->setGeometry(alan);
        _bos->raise();
        _bilgi->hide();
        return;
    }
    if (_panel.tamEkranda()) {
        _video->setGeometry(alan);
        _bilgi->hide();
        return;
    }
    // At 1280 × 900 the picture is 720 high and the info panel gets 180; at 1280 × 600 the picture
    // takes all 600 and the info panel, left with 0, is hidden.
    const int videoYuksekligi = std::min(alan.height(), int(std::round(alan.width() / videoOrani)));
    _video->setGeometry(0, 0, alan.width(), videoYuksekligi);
    _bilgi->setGeometry(0, videoYuksekligi, alan.width(), alan.height() - videoYuksekligi);
    _bilgi->setVisible(alan.height() - videoYuksekligi > 0);
}

OynaticiPaneli* oynaticiPaneliKur(OynaticiGirdileri girdiler, QWidget* ebeveyn, OynaticiDuzeni duzen) {
    // The panel receives a function that builds its view, so this view is created by the panel it
    // shows.
    return new OynaticiPaneli(
        std::move(girdiler), ebeveyn,
        [](OynaticiPaneli& panel) -> PanelGorunumu* { return new OynaticiGorunumu(panel); },
        std::move(duzen));
}

} // namespace zarvo
