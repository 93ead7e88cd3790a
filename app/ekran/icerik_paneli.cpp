/*
 * Builds a details pane for one chosen item of a play list and keeps it current. With nothing
 * chosen it shows an empty prompt. Otherwise it shows a header with poster, title, metadata and
 * actions, then either a detail sheet for a single title or a paged, keyboard-walkable episode
 * list for a series. kanalAta starts a background read through the provider client or the local
 * catalog, followed by an optional lookup through QoviIstemcisi. Each step stores its result in
 * the panel and calls _yenile, which throws away the whole content widget and builds it again from
 * that state. Replies are tied to the counters _nesil and _izlemeNesli, so a reply meant for an
 * earlier choice is dropped, and watch records keyed by stream address drive the resume labels and
 * episode progress bars.
 */
#include "app/ekran/icerik_paneli.h"

#include "app/arayuz/akis_yerlesimi.h"
#include "app/arayuz/denetimler.h"
#include "app/arayuz/gezinme/odak_gezgini.h"
#include "app/arayuz/gezinme/odak_kaplamasi.h"
#include "app/arayuz/olcu.h"
#include "app/arayuz/simge.h"
#include "app/arayuz/tek_satir_etiket.h"
#include "app/arayuz/tema.h"
#include "app/arayuz/yazi_etiketi.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/dil/sozluk.h"
#include "app/icerik/baslik_ayristirici.h"
#include "app/icerik/metin_katlama.h"
#include "app/icerik/xtream_istemcisi.h"
#include "app/icerik/yerel_katalog.h"
#include "app/ortak/ag_gorseli.h"
#include "app/ortak/sistem_arayuzu.h"
#include "app/veri/ag_hatalari.h"
#include "platform/gorev.h"
#include "platform/hata.h"
#include "platform/kirpma.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <map>
#include <utility>

namespace zarvo {

namespace {

// Every text of the panel goes through here, so size, weight, colour, wrapping and start alignment
// stay alike; callers pass sarili as false for short single-line values such as a year or a
// duration.
QLabel* yazi(const QString& metin, qreal piksel, QRgb renkDegeri, QWidget* ust, bool sarili = true,
             QFont::Weight kalinlik = QFont::Normal) {
    QLabel* etiket = yaziEtiketi(pikselYazisi(piksel, kalinlik), renkDegeri, metin, ust);
    etiket->setWordWrap(sarili);
    // A label aligns its plain text by the text's own direction; a title from the provider in
    // Latin letters would stand at the left of an Arabic pane.
    basaHizala(etiket, Qt::AlignVCenter);
    return etiket;
}

// An error's text as the panel shows it: without the account of any address in it.
QString hataYazisi(const std::exception& hata) {
    // A MetinliHata supplies its own text; any other exception falls back to what() read as UTF-8,
    // and either one passes through gizliBilgiyiKirp before it is shown.
    const auto* metinli = dynamic_cast<const MetinliHata*>(&hata);
    return gizliBilgiyiKirp(metinli ? metinli->metin() : QString::fromUtf8(hata.what()));
}

// One episode row: number, title, second line, resume progress, download and play marks.
class BolumSatiri : public QAbstractButton {
public:
    // The caller's download button is reparented into the row, so the row owns it from here on; a
    // watch record, when given, colours the number, adds the progress line with the resume
    // position and swaps the play mark for the filled one.
    BolumSatiri(int bolumNo, const QString& baslik, const QString& aciklama,
                const std::optional<Izleme>& izleme, IndirmeDugmesi* indirme, QWidget* ust)
        : QAbstractButton(ust), _izleme(izleme) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto* satir = new QHBoxLayout(this);
        satir->setContentsMargins(8, 8, 8, 8);
        satir->setSpacing(8);
        // A fixed 20 px column keeps the titles of all rows aligned whether the episode number has
        // one digit or three.
        auto* no = yazi(QString::number(bolumNo), 13, izleme ? renk::vurgu : renk::soluk, this, false,
                        QFont::DemiBold);
        no->setFixedWidth(20);
        basaHizala(no, Qt::AlignTop);
        satir->addWidget(no, 0, Qt::AlignTop);
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        auto* ad = new TekSatirEtiket(baslik, pikselYazisi(12.5), QColor(renk::yazi), this);
        sutun->addWidget(ad);
        if (!aciklama.isEmpty()) {
            auto* ikinci = yazi(aciklama, 10.5, renk::soluk, this);
            // The second line is capped at two lines of its font plus 2 px, so a long summary
            // cannot make one row much taller than the rest.
            ikinci->setMaximumHeight(QFontMetrics(ikinci->font()).lineSpacing() * 2 + 2);
            sutun->addWidget(ikinci);
        }
        if (izleme) {
            auto* ilerleme = new QHBoxLayout;
            ilerleme->setSpacing(6);
            // The bar is an empty widget that only reserves space in the layout; paintEvent reads
            // its geometry and draws the track over it.
            _cubuk = new QWidget(this);
            _cubuk->setFixedHeight(3);
            ilerleme->addWidget(_cubuk, 1);
            ilerleme->addWidget(yazi(sureYazisi(izleme->konum), 10, renk::vurgu, this, false));
            sutun->addLayout(ilerleme);
        }
        satir->addLayout(sutun, 1);
        if (indirme) {
            indirme->setParent(this);
            satir->addWidget(indirme, 0, Qt::AlignVCenter);
            // The row first, then its button, by Tab and by the arrows alike.
            setTabOrder(this, indirme);
            tuslariKendisiAlir(indirme);
            // The filter lets the row see the button's key presses in eventFilter before the
            // button does.
            indirme->installEventFilter(this);
            _indirme = indirme;
        }
        tuslariKendisiAlir(this);
        satir->addWidget(
            izleme ? new SimgeGorunumu(QStringLiteral("play_circle_filled"), 17, QColor(renk::vurgu), this)
                   : new SimgeGorunumu(QStringLiteral("play_arrow"), 17, QColor(renk::soluk), this),
            0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Hover and focus share one background, so the mouse and the keys mark the current row the
        // same way.
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(renk::yuzeyUstu));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        if (hasFocus()) {
            // The one focus mark every control shows.
            odakCercevesiCiz(p, rect(), 6);
        }
        if (_cubuk && _izleme) {
            // The track, and its watched part when the length is known.
            const QRectF iz = QRectF(_cubuk->geometry()).adjusted(0, 0.25, 0, -0.25);
            // When oran gives no value, neither the track nor the fill is drawn; only the time
            // label beside it remains.
            if (const auto oran = _izleme->oran()) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(renk::cizgi));
                p.drawRoundedRect(iz, 2, 2);
                p.setBrush(QColor(renk::vurgu));
                // Watched from the leading edge.
                const qreal dolu = iz.width() * std::clamp(*oran, 0.0, 1.0);
                const qreal sol = layoutDirection() == Qt::RightToLeft ? iz.right() - dolu : iz.left();
                p.drawRoundedRect(QRectF(sol, iz.top(), dolu, iz.height()), 2, 2);
            }
        }
    }
    // update() asks for a repaint so paintEvent, which reads underMouse(), redraws the hover
    // background as the pointer comes and goes.
    void enterEvent(QEnterEvent* olay) override {
        QAbstractButton::enterEvent(olay);
        update();
    }
    void leaveEvent(QEvent* olay) override {
        QAbstractButton::leaveEvent(olay);
        update();
    }
    void keyPressEvent(QKeyEvent* olay) override {
        // Select joins Enter and Return so a remote's centre key plays the episode as well.
        if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Select) {
            click();
            return;
        }
        // Moving towards the row's end reaches the download button only while it can take focus; a
        // hidden or disabled button lets the key fall through to the directional search below.
        if (olay->key() == sonaDogru() && _indirme && _indirme->isVisible() && _indirme->isEnabled()) {
            odakla(_indirme, Qt::TabFocusReason);
            return;
        }
        if (okTusu(olay->key())) {
            // Every other arrow leaves the row the focus layer's way: to the row above or below, or
            // to the column beside. Ignored, the key would climb to the episode list, which
            // scrolls by it.
            okYonundeOdakla(this, olay->key());
            return;
        }
        QAbstractButton::keyPressEvent(olay);
    }
    // The row's download button: towards the row's start the focus goes back to the row; past the
    // row's end there is nothing of this row, and the focus stays (the nearest control that way
    // lay in the app bar).
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // Only key presses on the download button are handled here; everything else goes to the
        // base filter.
        if (nesne != _indirme || olay->type() != QEvent::KeyPress) {
            return QAbstractButton::eventFilter(nesne, olay);
        }
        auto* tus = static_cast<QKeyEvent*>(olay);
        if (tus->key() == basaDogru()) {
            odakla(this, Qt::BacktabFocusReason);
            return true;
        }
        if (tus->key() == sonaDogru()) {
            return true;
        }
        if (okTusu(tus->key())) {
            okYonundeOdakla(_indirme, tus->key());
            return true;
        }
        // Returning false lets Enter and every other key reach the button as usual.
        return false;
    }
    void focusInEvent(QFocusEvent* olay) override {
        QAbstractButton::focusInEvent(olay);
        // std::exchange empties odakGeldi before it runs, so a later focus, or one gained while
        // the callback itself builds more rows, never runs it again.
        if (const std::function<void()> bir = std::exchange(odakGeldi, nullptr)) {
            bir();
        }
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

public:
    // Runs once, at the first focus.
    std::function<void()> odakGeldi;

private:
    static bool okTusu(int tus) {
        return tus == Qt::Key_Left || tus == Qt::Key_Right || tus == Qt::Key_Up || tus == Qt::Key_Down;
    }
    // Finds the nearest focusable widget in the arrow's direction through yondakiOdak, focuses it
    // and scrolls it into view; with nothing that way the focus stays put.
    static void okYonundeOdakla(const QWidget* kaynak, int tus) {
        const Yon yon = tus == Qt::Key_Left    ? Yon::sol
                        : tus == Qt::Key_Right ? Yon::sag
                        : tus == Qt::Key_Up    ? Yon::yukari
                                               : Yon::asagi;
        if (QWidget* hedef = yondakiOdak(kaynak, yon)) {
            odakla(hedef);
            gorunurYap(hedef);
        }
    }
    // The row's end is at the right, at the left right to left.
    int sonaDogru() const { return isRightToLeft() ? Qt::Key_Left : Qt::Key_Right; }
    int basaDogru() const { return isRightToLeft() ? Qt::Key_Right : Qt::Key_Left; }

    // A copy of the watch record, read by paintEvent for the progress fill.
    std::optional<Izleme> _izleme;
    // The reserved progress area; null on rows without a watch record, which skips the bar in
    // paintEvent.
    QWidget* _cubuk = nullptr;
    // The reparented download button, null when the caller passed none; keyPressEvent and
    // eventFilter both check it.
    QWidget* _indirme = nullptr;
};

// The season pill: the chosen season and a drop-down arrow.
class SezonHapi : public QToolButton {
public:
    SezonHapi(const QString& metin, QWidget* ust) : QToolButton(ust) {
        setText(metin);
        setToolTip(Sozluk::su()->sezonSec());
        setCursor(Qt::PointingHandCursor);
        setFont(pikselYazisi(12, QFont::DemiBold));
        setIcon(simge(QStringLiteral("arrow_drop_down"), QColor(renk::vurgu)));
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The arrow after the text, in either direction of writing.
        setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        // The 20 px radius makes the border a capsule; focus swaps the thin line colour for a 2 px
        // border in the text colour.
        setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid %3;"
                                     " border-radius: 20px; padding: 4px 10px; }"
                                     "QToolButton:focus { border: 2px solid %4; }")
                          .arg(QColor(renk::vurgu).name(), QColor(renk::yuzeyUstu).name(),
                               QColor(renk::cizgi).name(), QColor(renk::yazi).name()));
    }
};

// A row of the season menu: a check mark and the season in the accent colour for the chosen one,
// the season in the text colour for the others, then its episode count, muted. A widget's row is
// not drawn by the menu, so it marks itself while it is the menu's active row.
class SezonSatiri : public QWidget {
public:
    // The menu and action are kept only to compare the menu's active action with this row's action
    // when painting.
    SezonSatiri(QMenu* menu, QAction* eylem, const QString& sezon, const QString& sayi, bool secili)
        : QWidget(menu), _menu(menu), _eylem(eylem) {
        setFixedHeight(38);
        auto* sira = new QHBoxLayout(this);
        sira->setContentsMargins(14, 0, 14, 0);
        sira->setSpacing(10);
        sira->addWidget(new SimgeGorunumu(QStringLiteral("check"), 18,
                                          secili ? QColor(renk::vurgu) : QColor(Qt::transparent), this));
        // Two labels from one loop: the season coloured by secili, then the count always muted;
        // fixed sizes hold them to their text and the stretch pushes them to the row's start.
        for (auto [yazi, renkDegeri] :
             {std::pair{sezon, secili ? renk::vurgu : renk::yazi}, std::pair{sayi, renk::soluk}}) {
            auto* etiket =
                new TekSatirEtiket(yazi, pikselYazisi(13, QFont::Medium), QColor(renkDegeri), this);
            etiket->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            sira->addWidget(etiket);
        }
        sira->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Only the active row gets the line colour; other rows paint nothing and show the menu's
        // background.
        if (_menu->activeAction() == _eylem) {
            QPainter(this).fillRect(rect(), QColor(renk::cizgi));
        }
    }

private:
    QMenu* _menu;
    QAction* _eylem;
};

// What stands in a tab with nothing to show: the text, if any, at the top.
QWidget* bosSekme(const QString& yazisi, QWidget* ust) {
    auto* yok = new QWidget(ust);
    auto* s = new QVBoxLayout(yok);
    s->setContentsMargins(0, 0, 0, 0);
    // An empty text adds no label, leaving only the stretch.
    if (!yazisi.isEmpty()) {
        s->addWidget(yazi(yazisi, 12.5, renk::soluk, yok));
    }
    s->addStretch();
    return yok;
}

// A tab's content that scrolls up and down only.
QScrollArea* dikeyKaydirma(QWidget* ust) {
    auto* alan = kaydirmaAlani(ust);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return alan;
}

} // namespace

// Gives the page back only when it parses strictly as http or https, its host is alan's host name
// or lies under it, its port matches any port given in alan, and it has no user part; otherwise
// gives nothing.
std::optional<QUrl> kunyeSayfasi(const QString& sayfa, const QString& alan) {
    const QUrl adres(sayfa.trimmed(), QUrl::StrictMode);
    if (!adres.isValid() || (adres.scheme() != u"https" && adres.scheme() != u"http")) {
        return std::nullopt;
    }
    // alan may carry a port after its last colon: for h:8443 the name is h and the port 8443; with
    // no colon the port is -1 and goes unchecked.
    const qsizetype iki = alan.lastIndexOf(u':');
    const QString alanAdi = (iki < 0 ? alan : alan.left(iki)).toLower();
    const int alanKapisi = iki < 0 ? -1 : alan.mid(iki + 1).toInt();
    const QString host = adres.host().toLower();
    if (alanAdi.isEmpty() || !(host == alanAdi || host.endsWith(u'.' + alanAdi))) {
        return std::nullopt;
    }
    // A page with no explicit port counts as 443 for https and 80 for http, so an https page on h
    // with no port is refused when alan is h:8443.
    if (alanKapisi >= 0 && adres.port(adres.scheme() == u"https" ? 443 : 80) != alanKapisi) {
        return std::nullopt;
    }
    if (!adres.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return adres;
}

// The panel paints its own surface colour from the palette, builds its content at once and starts
// reading watch records straight away.
IcerikPaneli::IcerikPaneli(IcerikPaneliGirdileri girdiler, QWidget* ust, GorselYukleyici* yukleyici)
    : QWidget(ust), _g(std::move(girdiler)), _yukleyici(yukleyici) {
    setAutoFillBackground(true);
    QPalette palet = palette();
    palet.setColor(QPalette::Window, QColor(renk::yuzey));
    setPalette(palet);
    _yerlesim = new QVBoxLayout(this);
    _yerlesim->setContentsMargins(0, 0, 0, 0);
    _yenile();
    arkaPlandaCalistir(_izlemeleriOku(this));
}

IcerikPaneli::~IcerikPaneli() = default;

bool IcerikPaneli::dizi() const {
    // Decides between the episode list and the detail sheet, and whether the header carries play
    // actions.
    return _kanal && _kanal->bolum() == Bolum::dizi;
}

void IcerikPaneli::kanalAta(std::optional<Kanal> kanal) {
    const QString eski = _kanal ? _kanal->adres() : QString();
    const QString yeni = kanal ? kanal->adres() : QString();
    // Choosing the same item again, or clearing an empty choice, keeps all loaded details and only
    // refreshes the watch marks.
    if (_kanal.has_value() == kanal.has_value() && eski == yeni) {
        arkaPlandaCalistir(_izlemeleriOku(this));
        return;
    }
    _kanal = std::move(kanal);
    // Bumping the generation makes every read still running for the previous item drop its result
    // on return.
    ++_nesil;
    _yukleniyor = false;
    _hata.reset();
    _bilgi.reset();
    _sezonlar.clear();
    _bolumBilgileri.clear();
    _seciliSezon = 0;
    if (_kanal) {
        // Set before _yenile so the spinner shows in the first build for the new item.
        _yukleniyor = true;
        arkaPlandaCalistir(_oku(this, *_kanal, _nesil));
    }
    _yenile();
}

// Reads the list's watch records in the background and stores them by stream address; when two
// records share an address, the later one wins.
QCoro::Task<> IcerikPaneli::_izlemeleriOku(QPointer<IcerikPaneli> self) {
    if (!self->_g.katalog) {
        co_return;
    }
    // Each call takes a new number; a reply that finds the number moved on belongs to an older
    // request and is dropped.
    const quint64 nesil = ++self->_izlemeNesli;
    // The list id and catalog pointer are copied before the await, as the panel may be gone when
    // it resumes.
    const QString liste = self->_g.liste.kimlik;
    YerelKatalog* katalog = self->_g.katalog;
    QList<Izleme> kayitlar;
    try {
        kayitlar = co_await katalog->izlemeler(liste, 200);
    } catch (const std::exception&) {
        co_return; // the marks stay as they were
    }
    if (!self || self->_izlemeNesli != nesil) {
        co_return;
    }
    QHash<QString, Izleme> harita;
    for (const Izleme& i : kayitlar) {
        harita.insert(i.adres, i);
    }
    // An unchanged map skips the rebuild, which would otherwise reset the loaded episode batches
    // and the focus position in the list.
    if (harita == self->_izlemeler) {
        co_return; // every rebuild of the section screen asks again; most find nothing new
    }
    self->_izlemeler = std::move(harita);
    self->_yenile();
}

// For an xtream list, loads details from the provider and then looks them up further; for any
// other list, reads series episodes from the local catalog and then looks up the title with an
// empty base. Every result is checked against nesil before it is stored.
QCoro::Task<> IcerikPaneli::_oku(QPointer<IcerikPaneli> self, Kanal k, quint64 nesil) {
    // Both are copied before the first await, while self is known to be alive.
    const CalmaListesi liste = self->_g.liste;
    // Shared with the read: it outlives the panel while a request runs.
    const std::shared_ptr<AgIstemcisi> ag = self->_g.ag;
    if (liste.tur == ListeTuru::xtream) {
        XtreamIstemcisi istemci(liste, *ag);
        try {
            if (k.bolum() == Bolum::dizi) {
                // The provider's details show as soon as they arrive; the lookup that follows may
                // replace them.
                auto [bilgi, sezonlar] = co_await istemci.diziBilgisi(k.kimlik());
                if (!self || !self->_guncel(nesil)) {
                    co_return;
                }
                self->_bilgi = bilgi;
                self->_sezonlar = std::move(sezonlar);
                self->_yenile();
                co_await _qoviIleZenginlestir(self, k, bilgi, nesil);
            } else {
                IcerikBilgisi bilgi = co_await istemci.filmBilgisi(k.kimlik());
                if (!self || !self->_guncel(nesil)) {
                    co_return;
                }
                self->_bilgi = bilgi;
                self->_yenile();
                co_await _qoviIleZenginlestir(self, k, bilgi, nesil);
            }
        } catch (const AgHatasi& hata) {
            if (self && self->_guncel(nesil)) {
                self->_hata = Sozluk::su()->bilgiAlinamadi(gizliBilgiyiKirp(hata.nedenMetni()));
            }
        } catch (const std::exception& hata) {
            if (self && self->_guncel(nesil)) {
                self->_hata = Sozluk::su()->bilgiOkunamadi(hataYazisi(hata));
            }
        }
    } else {
        try {
            if (k.bolum() == Bolum::dizi) {
                // Without a catalog the series has no episodes, which the list shows as its empty
                // state.
                YerelKatalog* katalog = self->_g.katalog;
                QList<Kanal> satirlar;
                if (katalog) {
                    auto okuma = katalog->diziBolumleri(liste.kimlik, k.seriAdi(), self->_g.yetiskinKipi);
                    satirlar = co_await std::move(okuma);
                }
                if (!self || !self->_guncel(nesil)) {
                    co_return;
                }
                self->_sezonlar = _sezonlaraBol(satirlar);
                self->_yenile();
            }
            // Runs for series and single titles alike, with an empty base, since these lists give
            // no provider details.
            co_await _qoviIleZenginlestir(self, k, IcerikBilgisi{}, nesil);
        } catch (const std::exception& hata) {
            if (self && self->_guncel(nesil)) {
                self->_hata = Sozluk::su()->bilgiOkunamadi(hataYazisi(hata));
            }
        }
    }
    // Reached after a success or a caught error, so the spinner goes away for the current item
    // either way.
    if (self && self->_guncel(nesil)) {
        self->_yukleniyor = false;
        self->_yenile();
    }
}

// Looks the title up on the details service and merges what it finds over taban; for a series it
// also fetches episode names, summaries and lengths. Network failures leave the panel as it was.
QCoro::Task<> IcerikPaneli::_qoviIleZenginlestir(QPointer<IcerikPaneli> self, Kanal k, IcerikBilgisi taban,
                                                 quint64 nesil) {
    if (!self || !self->_guncel(nesil)) {
        co_return;
    }
    // The series name is preferred over the item name when set; BaslikAyristirici splits it into a
    // clean title and a year.
    const BaslikBilgisi temiz = BaslikAyristirici::coz(k.seriAdi().isEmpty() ? k.ad() : k.seriAdi());
    if (temiz.baslik.isEmpty() && taban.tmdbId.isEmpty()) {
        co_return;
    }
    // A year parsed from the name wins over the provider's year.
    const QString yil = temiz.yil.isEmpty() ? taban.yil : temiz.yil;
    const bool dizi = k.bolum() == Bolum::dizi;
    const std::shared_ptr<AgIstemcisi> ag = self->_g.ag;
    // The client gets a five second limit and the configured service base; kapat is called on
    // every way out below.
    QoviIstemcisi istemci(*ag, std::chrono::seconds(5), self->_g.kunyeTabani);
    try {
        const std::optional<IcerikBilgisi> kunye =
            co_await istemci.kunye(temiz.baslik, dizi, taban.tmdbId, yil);
        if (!self || !self->_guncel(nesil)) {
            // Stale: the episode request is never made and the result is discarded.
            istemci.kapat();
            co_return;
        }
        if (kunye) {
            self->_bilgi = kunye->birlestir(taban);
            self->_yenile();
        }
        if (dizi) {
            QHash<QString, QoviBolum> bolumler = co_await istemci.bolumler(temiz.baslik, taban.tmdbId, yil);
            // An empty answer keeps whatever episode details were already there.
            if (self && self->_guncel(nesil) && !bolumler.isEmpty()) {
                self->_bolumBilgileri = std::move(bolumler);
                self->_yenile();
            }
        }
    } catch (const AgHatasi&) {
        // The service is optional: unreachable or slow leaves the provider's details.
    } catch (...) {
        // Any other exception closes the client and goes on to the caller's catch, which shows it
        // as a read error.
        istemci.kapat();
        throw;
    }
    istemci.kapat();
}

// Groups local rows into seasons: a season number below 1 counts as season 1, the std::map sorts
// seasons ascending, and episodes keep their input order. Rows of seasons 0, 2 and 2 give season 1
// with one episode and season 2 with two.
QList<DiziSezonu> IcerikPaneli::_sezonlaraBol(const QList<Kanal>& satirlar) {
    std::map<int, DiziSezonu> sezonlar;
    for (const Kanal& satir : satirlar) {
        const int no = std::max(1, satir.sezon());
        DiziSezonu& s = sezonlar[no];
        s.sezon = no;
        s.bolumler.append(DiziBolumu{.kimlik = satir.kimlik(),
                                     .bolumNo = satir.bolumNo(),
                                     .baslik = {},
                                     .adres = satir.adres(),
                                     .sure = {}});
    }
    QList<DiziSezonu> sonuc;
    for (auto& [no, s] : sezonlar) {
        sonuc.append(std::move(s));
    }
    return sonuc;
}

// Picks an episode's display name. An empty title gives the numbered label. Otherwise both titles
// are parsed and compared in Turkish lower case; a title equal to the series title, or starting
// with it when the series title is over three characters, also gives the numbered label. For
// series Ev, the title Evlilik is kept, since the prefix test needs four characters.
QString IcerikPaneli::_bolumAdi(const DiziBolumu& e, const QString& seriAdi) {
    const QString numarali = Sozluk::su()->bolumNumarali(e.bolumNo);
    const QString t = e.baslik.trimmed();
    if (t.isEmpty()) {
        return numarali;
    }
    const QString a = turkceKucukHarf(BaslikAyristirici::coz(seriAdi).baslik);
    const QString b = BaslikAyristirici::coz(t).baslik;
    const QString kucukB = turkceKucukHarf(b);
    if ((!a.isEmpty() && kucukB == a) || (a.size() > 3 && kucukB.startsWith(a))) {
        return numarali;
    }
    // A title that parses to nothing also falls back to the number.
    return b.isEmpty() ? numarali : b;
}

// When the details service has a name for this season and episode, the item is renamed to the
// series name, a middle dot and that name.
Kanal IcerikPaneli::_bolumKanali(const DiziSezonu& s, const DiziBolumu& e) const {
    const Kanal x = e.kanalaCevir(*_kanal, s.sezon);
    const auto d = _bolumBilgileri.constFind(QoviBolum::anahtar(s.sezon, e.bolumNo));
    if (d != _bolumBilgileri.cend() && d->ad && !d->ad->isEmpty()) {
        return Kanal::ustuneAd(x, _kanal->ad() + QStringLiteral(" · ") + *d->ad);
    }
    return x;
}

// Every episode in the order of _sezonlar and their episodes, given to oynat as its third argument
// when an episode is played.
QList<Kanal> IcerikPaneli::_tumBolumler() const {
    QList<Kanal> sira;
    for (const DiziSezonu& s : _sezonlar) {
        for (const DiziBolumu& e : s.bolumler) {
            sira.append(_bolumKanali(s, e));
        }
    }
    return sira;
}

// The header, the pill label and the list all read _seciliSezon, so a rebuild shows the new season
// from its first batch.
void IcerikPaneli::_sezonSec(int sira) {
    _seciliSezon = sira;
    _yenile();
}

void IcerikPaneli::_baglantiyiAc() {
    // Nothing opens without details or a system interface, or when kunyeSayfasi refuses the page
    // for the configured web domain.
    if (!_bilgi || !_g.sistem) {
        return;
    }
    if (const auto adres = kunyeSayfasi(_bilgi->sayfa, kunyeWebAlani())) {
        _g.sistem->urlAc(*adres);
    }
}

// Texts of the current content: every QLabel not hidden itself, then every TekSatirEtiket with no
// visibility check; empty while no content exists.
QStringList IcerikPaneli::gorunenYazilar() const {
    QStringList yazilar;
    if (_icerik) {
        for (const QLabel* etiket : _icerik->findChildren<QLabel*>()) {
            if (!etiket->isHidden()) {
                yazilar.append(etiket->text());
            }
        }
        for (const TekSatirEtiket* etiket : _icerik->findChildren<TekSatirEtiket*>()) {
            yazilar.append(etiket->metin());
        }
    }
    return yazilar;
}

// Rebuilds the whole content from the panel's state. The focus check comes first, since deleting
// the old content removes the focused widget; the stored child pointers are cleared because their
// widgets die with it.
void IcerikPaneli::_yenile() {
    const bool odakIcerde = _icerik && _icerik->isAncestorOf(QApplication::focusWidget());
    delete _icerik;
    _oynatDugmesi = nullptr;
    _bastanDugmesi = nullptr;
    _baglantiDugmesi = nullptr;
    _sezonSecici = nullptr;
    _bolumSatirlari.clear();
    _bolumListesi = nullptr;
    _bolumYerlesimi = nullptr;
    _icerik = new QWidget(this);
    auto* sutun = new QVBoxLayout(_icerik);
    const auto metin = Sozluk::su();
    if (!_kanal) {
        // The empty prompt scales its icon, gap and text up on a large screen.
        const bool buyuk = buyukEkranBaglam(this);
        sutun->addStretch();
        sutun->addWidget(
            new SimgeGorunumu(QStringLiteral("info_outline"), buyuk ? 46 : 30, QColor(renk::soluk), _icerik),
            0, Qt::AlignHCenter);
        sutun->addSpacing(buyuk ? 14 : 10);
        auto* sec = yazi(metin->baslikSecin(), buyuk ? 15 : 12.5, renk::soluk, _icerik);
        sec->setAlignment(Qt::AlignCenter);
        sutun->addWidget(sec);
        sutun->addStretch();
    } else {
        sutun->setContentsMargins(14, 14, 14, 0);
        sutun->setSpacing(10);
        sutun->addWidget(_baslik(_icerik));
        if (_yukleniyor) {
            auto* halka = new IlerlemeHalkasi(18, 2, _icerik);
            halka->setFixedSize(18, 18);
            sutun->addWidget(halka);
        }
        if (_hata) {
            sutun->addWidget(yazi(*_hata, 11.5, renk::soluk, _icerik));
        }
        // Episodes or details take the remaining height through the stretch factor.
        sutun->addWidget(dizi() ? _bolumler(_icerik) : _kunye(_icerik), 1);
    }
    _yerlesim->addWidget(_icerik);
    _icerik->show();
    // Only a focus that was inside the old content is moved; for a series without episodes,
    // nothing carries the name, so the focus is not restored.
    if (odakIcerde) {
        // The rebuilt views take the focus back at the first one.
        if (QWidget* ilk = ilkOdak()) {
            ilk->setFocus();
        }
    }
    emit yenilendi();
}

// The widget named icerikIlkOdak: a single title's play button or a series' first episode row;
// null when neither was built.
QWidget* IcerikPaneli::ilkOdak() const {
    return _icerik ? _icerik->findChild<QWidget*>(QStringLiteral("icerikIlkOdak")) : nullptr;
}

QWidget* IcerikPaneli::_baslik(QWidget* ust) {
    const auto metin = Sozluk::su();
    const Kanal& k = *_kanal;
    auto* baslik = new QWidget(ust);
    auto* satir = new QHBoxLayout(baslik);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(12);
    // The service's poster is preferred, the item's logo is used otherwise, and no image widget is
    // made when both are empty.
    const QString afis = _bilgi && !_bilgi->afis.isEmpty() ? _bilgi->afis : k.logo();
    if (!afis.isEmpty()) {
        auto* resim = new AgGorseli(QSize(64, 94), AgGorseli::Sigdirma::kapla, baslik, _yukleyici);
        resim->koseYaricapiAta(8);
        resim->setFixedSize(64, 94);
        resim->adresAta(afis);
        satir->addWidget(resim, 0, Qt::AlignTop);
    }
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(6);
    auto* ad = new SatirSinirliEtiket(pikselYazisi(14, QFont::DemiBold), QColor(renk::yazi), baslik, 3);
    ad->metinAta(k.ad());
    sutun->addWidget(ad);

    auto* ogeler = new QWidget(baslik);
    auto* akis = new AkisYerlesimi(ogeler, 10, 6, AkisYerlesimi::Hiza::bas);
    if (_bilgi && !_bilgi->yil.isEmpty()) {
        akis->addWidget(yazi(_bilgi->yil, 11.5, renk::soluk, ogeler, false));
    }
    if (_bilgi && !_bilgi->puan.isEmpty()) {
        akis->addWidget(yazi(QStringLiteral("★ ") + _bilgi->puan, 11.5, renk::soluk, ogeler, false));
    }
    // The pill appears only with two or more seasons; the clamp keeps a stale index in range.
    if (dizi() && _sezonlar.size() > 1) {
        const int secili = std::clamp(_seciliSezon, 0, int(_sezonlar.size()) - 1);
        auto* hap = new SezonHapi(metin->sezonNumarali(_sezonlar[secili].sezon), ogeler);
        connect(hap, &QToolButton::clicked, this, &IcerikPaneli::_sezonMenusu);
        _sezonSecici = hap;
        akis->addWidget(hap);
    }
    // A row with nothing in it is deleted so the column gains no empty gap.
    if (akis->count() > 0) {
        sutun->addWidget(ogeler);
    } else {
        delete ogeler;
    }

    if (!dizi()) {
        // A watch record at this item's address turns play into resume and adds the start-over
        // button.
        const auto izleme = _izlemeler.constFind(k.adres());
        const bool devam = izleme != _izlemeler.cend();
        auto* eylemler = new QWidget(baslik);
        // The actions wrap in a narrow pane.
        auto* eylem = new AkisYerlesimi(eylemler, 8, 8, AkisYerlesimi::Hiza::bas);
        auto* oynat = new QPushButton(
            devam ? metin->devamEt(sureYazisi(std::max(Sure(0), izleme->konum - std::chrono::seconds(5))))
                  : metin->oynat(),
            eylemler);
        oynat->setIcon(simge(QStringLiteral("play_arrow"), QColor(renk::zemin)));
        // Named so ilkOdak finds it and _yenile can put the focus back on it.
        oynat->setObjectName(QStringLiteral("icerikIlkOdak"));
        dugmeTuruVer(oynat, DugmeTuru::dolu);
        connect(oynat, &QPushButton::clicked, this, [this, k] {
            if (_g.oynat) {
                _g.oynat(k, false, std::nullopt);
            }
        });
        _oynatDugmesi = oynat;
        eylem->addWidget(oynat);
        eylem->addWidget(new IndirmeDugmesi(k, _g.liste.kimlik, false, _g.indirme, eylemler));
        if (devam) {
            auto* bastan = new QPushButton(metin->bastan(), eylemler);
            dugmeTuruVer(bastan, DugmeTuru::metin);
            connect(bastan, &QPushButton::clicked, this, [this, k] {
                if (_g.oynat) {
                    _g.oynat(k, true, std::nullopt);
                }
            });
            _bastanDugmesi = bastan;
            eylem->addWidget(bastan);
        }
        sutun->addWidget(eylemler);
    }
    // Shown whenever the details carry a page; whether it opens is decided at click time by
    // _baglantiyiAc.
    if (_bilgi && !_bilgi->sayfa.isEmpty()) {
        auto* baglanti = new QPushButton(metin->qoviBaglantisi(), baslik);
        baglanti->setIcon(simge(QStringLiteral("open_in_new"), QColor(renk::vurgu)));
        baglanti->setIconSize(QSize(14, 14));
        dugmeTuruVer(baglanti, DugmeTuru::metin);
        baglanti->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        connect(baglanti, &QPushButton::clicked, this, &IcerikPaneli::_baglantiyiAc);
        _baglantiDugmesi = baglanti;
        sutun->addWidget(baglanti, 0, Qt::AlignLeft);
    }
    satir->addLayout(sutun, 1);
    return baslik;
}

// Each menu row is a widget action whose triggered signal selects that season's index; the
// QPointer guard makes a choice arriving after the panel is gone do nothing, and the menu deletes
// itself once closed.
void IcerikPaneli::_sezonMenusu() {
    if (!_sezonSecici) {
        return;
    }
    const auto metin = Sozluk::su();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; }")
                            .arg(QColor(renk::yuzeyUstu).name(), QColor(renk::cizgi).name()));
    const int secili = std::clamp(_seciliSezon, 0, int(_sezonlar.size()) - 1);
    for (int i = 0; i < _sezonlar.size(); ++i) {
        const DiziSezonu& s = _sezonlar[i];
        auto* oge = new QWidgetAction(menu);
        oge->setText(metin->sezonNumarali(s.sezon));
        oge->setDefaultWidget(new SezonSatiri(menu, oge, metin->sezonNumarali(s.sezon),
                                              metin->sezonBolumSayisi(s.bolumler.size()), i == secili));
        connect(oge, &QAction::triggered, this, [self = QPointer(this), i] {
            if (self) {
                self->_sezonSec(i);
            }
        });
        menu->addAction(oge);
        // Making the chosen season the active action lets its row draw the highlight when the menu
        // opens.
        if (i == secili) {
            menu->setActiveAction(oge);
        }
    }
    menu->popup(_sezonSecici->mapToGlobal(QPoint(0, _sezonSecici->height())));
}

QWidget* IcerikPaneli::_kunye(QWidget* ust) {
    const auto metin = Sozluk::su();
    // Missing or empty details give a plain message instead of the sheet.
    if (!_bilgi || _bilgi->bosMu()) {
        return bosSekme(metin->kunyeBulunamadi(), ust);
    }
    auto* alan = dikeyKaydirma(ust);
    auto* icerik = new QWidget(alan);
    icerik->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(renk::yuzey).name()));
    auto* s = new QVBoxLayout(icerik);
    s->setContentsMargins(0, 0, 0, 14);
    s->setSpacing(10);
    // Details flagged this way get a note with an hourglass icon at the top of the sheet.
    if (_bilgi->hazirlaniyor) {
        auto* not_ = new QFrame(icerik);
        not_->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 9px; }")
                                .arg(QColor(renk::yuzeyUstu).name()));
        auto* n = new QHBoxLayout(not_);
        n->setContentsMargins(10, 8, 10, 8);
        n->addWidget(new SimgeGorunumu(QStringLiteral("hourglass_empty"), 15, QColor(renk::uyari), not_), 0,
                     Qt::AlignTop);
        n->addWidget(yazi(metin->kunyeHazirlaniyor(), 11.5, renk::yazi, not_), 1);
        s->addWidget(not_);
    }
    if (!_bilgi->ozet.isEmpty()) {
        s->addWidget(yazi(_bilgi->ozet, 12.5, renk::soluk, icerik));
    }
    // Each pair is a label and its value; a pair with an empty value is skipped, so the sheet
    // holds only what is known.
    const std::pair<QString, QString> ciftler[] = {{metin->kunyeTur(), _bilgi->tur},
                                                   {metin->kunyeSure(), _bilgi->sure},
                                                   {metin->kunyeYonetmen(), _bilgi->yonetmen},
                                                   {metin->kunyeOyuncular(), _bilgi->oyuncular}};
    for (const auto& [etiket, deger] : ciftler) {
        if (deger.isEmpty()) {
            continue;
        }
        auto* cift = new QVBoxLayout;
        cift->setSpacing(2);
        cift->addWidget(yazi(etiket, 10, renk::soluk, icerik));
        cift->addWidget(yazi(deger, 12, renk::yazi, icerik));
        s->addLayout(cift);
    }
    s->addStretch();
    alan->setWidget(icerik);
    return alan;
}

QWidget* IcerikPaneli::_bolumler(QWidget* ust) {
    const auto metin = Sozluk::su();
    // No seasons give a blank page while loading and the no-episodes message afterwards.
    if (_sezonlar.isEmpty()) {
        return bosSekme(_yukleniyor ? QString() : metin->bolumBilgisiYok(), ust);
    }
    auto* alan = dikeyKaydirma(ust);
    auto* icerik = new QWidget(alan);
    icerik->setAutoFillBackground(true);
    icerik->setPalette(palette());
    auto* s = new QVBoxLayout(icerik);
    s->setContentsMargins(0, 0, 0, 8);
    s->setSpacing(0);
    // The stretch stays last; rows are inserted before it so they gather at the top.
    s->addStretch();
    alan->setWidget(icerik);
    // Stored so the scroll handler and _bolumSatirlariEkle reach this list; _yenile clears both.
    _bolumListesi = alan;
    _bolumYerlesimi = s;
    // A season of hundreds of episodes opens with one batch of rows; the rest follow the scroll.
    _bolumSatirlariEkle(bolumPartisi);
    QScrollBar* cubuk = alan->verticalScrollBar();
    // Both value and range changes re-check the end, so scrolling and growing content alike may
    // pull the next batch.
    connect(cubuk, &QScrollBar::valueChanged, this, &IcerikPaneli::_bolumListesiKaydirildi);
    connect(cubuk, &QScrollBar::rangeChanged, this, &IcerikPaneli::_bolumListesiKaydirildi);
    return alan;
}

void IcerikPaneli::_bolumListesiKaydirildi() {
    if (!_bolumListesi) {
        return;
    }
    const QScrollBar* cubuk = _bolumListesi->verticalScrollBar();
    // Within a screen height of the end, or a list shorter than its pane.
    if (cubuk->value() >= cubuk->maximum() - _bolumListesi->viewport()->height()) {
        _bolumSatirlariEkle(bolumPartisi);
    }
}

// Appends up to adet rows of the chosen season after those already built, so each call continues
// where the last stopped; once the season is used up it adds nothing.
void IcerikPaneli::_bolumSatirlariEkle(int adet) {
    if (!_bolumYerlesimi || _sezonlar.isEmpty()) {
        return;
    }
    // The clamp keeps an index from an earlier, longer season list in range.
    const DiziSezonu& sezon = _sezonlar[std::clamp(_seciliSezon, 0, int(_sezonlar.size()) - 1)];
    QWidget* icerik = _bolumListesi->widget();
    const int ilk = int(_bolumSatirlari.size());
    const int son = std::min(int(sezon.bolumler.size()), ilk + adet);
    for (int i = ilk; i < son; ++i) {
        const DiziBolumu& e = sezon.bolumler[i];
        const auto d = _bolumBilgileri.constFind(QoviBolum::anahtar(sezon.sezon, e.bolumNo));
        const bool bilgiVar = d != _bolumBilgileri.cend();
        // The service's name wins; otherwise _bolumAdi derives one from the provider's title.
        const QString baslik = bilgiVar && d->ad && !d->ad->isEmpty() ? *d->ad : _bolumAdi(e, _kanal->ad());
        // The second line prefers the service's summary, then its length, then the provider's
        // length.
        const QString aciklama = bilgiVar && !d->ozet.isEmpty()   ? d->ozet
                                 : bilgiVar && !d->sure.isEmpty() ? d->sure
                                                                  : e.sure;
        const Kanal x = _bolumKanali(sezon, e);
        const auto izleme = _izlemeler.constFind(x.adres());
        const std::optional<Izleme> kayit =
            izleme != _izlemeler.cend() ? std::optional<Izleme>(*izleme) : std::nullopt;
        // Before the stretch that closes the list.
        const int yer = _bolumYerlesimi->count() - 1;
        // A 1 px divider goes before every row but the first; inserting it at yer pushes the
        // stretch down one, so the row goes to yer + 1. With two rows built the layout runs row,
        // divider, row, stretch.
        if (i > 0) {
            auto* cizgi = new QWidget(icerik);
            cizgi->setFixedHeight(1);
            cizgi->setAutoFillBackground(true);
            QPalette p = cizgi->palette();
            p.setColor(QPalette::Window, QColor(renk::cizgi));
            cizgi->setPalette(p);
            _bolumYerlesimi->insertWidget(yer, cizgi);
            // Children made after their parent is shown stay hidden until show().
            cizgi->show();
        }
        auto* satir =
            new BolumSatiri(e.bolumNo, baslik, aciklama, kayit,
                            new IndirmeDugmesi(x, _g.liste.kimlik, true, _g.indirme, icerik), icerik);
        if (i == 0) {
            satir->setObjectName(QStringLiteral("icerikIlkOdak"));
        }
        // The batch's last row; when the season ends within this batch, the callback adds nothing.
        if (i == son - 1) {
            // Walking the rows with the keys reaches the next batch before it runs out.
            satir->odakGeldi = [self = QPointer(this)] {
                if (self) {
                    self->_bolumSatirlariEkle(bolumPartisi);
                }
            };
        }
        // The episode list is built at click time, so it carries the latest episode names from the
        // service.
        connect(satir, &QAbstractButton::clicked, this, [this, x] {
            if (_g.oynat) {
                _g.oynat(x, false, _tumBolumler());
            }
        });
        _bolumSatirlari.append(satir);
        _bolumYerlesimi->insertWidget(yer + (i > 0 ? 1 : 0), satir);
        satir->show();
    }
}

} // namespace zarvo
