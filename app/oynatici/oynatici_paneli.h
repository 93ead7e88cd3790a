#pragma once

#include "app/icerik/izleme.h"
#include "app/icerik/kanal.h"
#include "app/icerik/program.h"
#include "app/oynatici/acilis_olcer.h"
#include "app/oynatici/oturum_olcer.h"
#include "app/oynatici/oynatici.h"
#include "app/oynatici/oynatici_ortami.h"
#include "app/oynatici/panel_saati.h"
#include "app/veri/kayitlar.h"
#include "app/veri/oynatici_kipleri.h"
#include "platform/ekran_uyanik.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zarvo {

class DurumServisi;
class KatalogServisi;
class OynaticiPaneli;
class Tercihler;
class UygulamaYasamDongusu;
enum class YasamDurumu;
struct PanelDenemesi;
struct OrtakSonuc;

// What the host gives the panel.
struct OynaticiGirdileri {
    OynaticiOrtami ortam{};
    bool tamEkranda = false;        // the panel fills the page or the screen
    std::function<void()> buyut{};  // asks the host to enlarge (toggle full screen)
    std::function<void()> kucult{}; // asks the host to leave full screen; optional
};

// The panel's clock, timings and player, replaceable in tests.
struct OynaticiDuzeni {
    std::function<std::unique_ptr<Oynatici>(int arabellekMiB)> oynaticiKur{};
    std::shared_ptr<Saat> saat{};                         // none: the wall clock
    std::chrono::milliseconds hataPenceresi{5000};        // further texts of one failure are awaited
    std::chrono::milliseconds yoklamaSiniri{15000};       // the backend probe, for the report
    std::chrono::milliseconds ornekAraligi{5000};         // session sampling and watchdog
    std::chrono::milliseconds devamSeridi{7000};          // the resume strip shows
    std::chrono::milliseconds isaretSuresi{2500};         // the reconnect mark shows
    std::chrono::milliseconds ilkKareSiniri{bekciSuresi}; // an open without a first frame is retried
};

// What the panel does with its entry. `OynaticiPaneli::_olay` is the one place that changes it,
// by the moves `sonrakiDurum` allows, and what belongs to a state (the session with its
// sampling, the watchdog, the warning, the keep-awake hold, the count of panels that play from
// the network) starts and ends there.
enum class OynatmaDurumu {
    bos,             // no entry: the empty player
    aciliyor,        // an entry opens; no picture (or sound) yet; the watchdog waits for it
    oynuyor,         // it plays; the watchdog watches it
    yenidenAciliyor, // the watchdog opens the stream again
    kesildi,         // it played, then stopped: a warning says so and the watchdog rests
    bitti,           // it played to its end
    basarisiz,       // it did not open: a warning says so and the watchdog rests
};

// What happens to the entry.
enum class OynatmaOlayi {
    acma,          // an open starts: an entry, a catch-up programme, the return to live
    ilkKare,       // the first frame (or, without picture, the sound) came
    hata,          // the player failed the stream
    erkenSon,      // it ended before anything of it played
    yenidenAcma,   // the watchdog opens the stream again
    yenidenAcildi, // the player took the reopen
    vazgecme,      // the watchdog gave up
    uyariKapandi,  // the user closed the warning
    ilerleme,      // the position runs again after the watchdog gave up
    son,           // it played to its end
    durdurma,      // it was stopped and forgotten
};

// The moves of the panel's state: the state that follows `olay` in `durum`, or none when the
// event has no place there and is refused.
std::optional<OynatmaDurumu> sonrakiDurum(OynatmaDurumu durum, OynatmaOlayi olay);

// What kind of thing plays: it decides what an end of file means, whether the watchdog watches
// and whether a position is kept.
enum class OynatmaTuru {
    canli,  // a live channel or radio station: an end of file is a stall
    tekrar, // a past programme of a live channel (catch-up)
    film,   // a film or an episode from the network
    yerel,  // a downloaded file
};

// A warning over the video, with an optional second line.
struct PanelUyarisi {
    QString metin;
    std::optional<QString> ayrinti{};
    bool operator==(const PanelUyarisi&) const = default;
};

// What the panel knows of its view: a widget it keeps over its whole area, and the place where its
// player makes the picture. The view itself (`OynaticiGorunumu`) shows the panel and drives it.
class PanelGorunumu : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The parent of the picture, and the picture made there, handed back to be placed.
    virtual QWidget* goruntuYeri() const = 0;
    virtual void goruntuAta(QWidget* goruntu) = 0;
    // Whether the keyboard focus is on one of the on-video buttons: they then stay.
    virtual bool dugmelerOdakta() const { return false; }
};

// Builds the panel's view, a child of the panel, while the panel is being built.
using PanelGorunumuKurucu = PanelGorunumu* (*)(OynaticiPaneli& panel);

// The set of panels that play from the network now (observable, process-wide).
class OynayanPaneller : public QObject {
    Q_OBJECT
public:
    static OynayanPaneller& su();
    const QSet<quintptr>& deger() const { return _deger; }
    // Publishes a new value; listeners hear of it only when it differs.
    void yayinla(QSet<quintptr> yeni);
signals:
    void degisti();
    // The position shown moved (`konum`): the player's report, or a seek's target at once.
    void konumDegisti();

private:
    QSet<quintptr> _deger;
};

// The embeddable player: plays one catalog entry at a time, measures its start-up and its
// session, watches for stalls, keeps resume positions and follows catch-up. The host keeps one
// panel for its whole life and moves it between the places of its layout (always with a parent
// in the same window, so its video keeps its context). What it shows, and how it takes keys and
// the pointer, is its view (`gorunum()`), which `gorunumKur` builds; `oynaticiPaneliKur` builds a
// panel with the player's own view.
class OynaticiPaneli : public QWidget {
    Q_OBJECT

public:
    OynaticiPaneli(OynaticiGirdileri girdiler, QWidget* ebeveyn, PanelGorunumuKurucu gorunumKur,
                   OynaticiDuzeni duzen = {});
    ~OynaticiPaneli() override;

    // The host's inputs again; only a change of `tamEkranda` acts at once, the others are taken
    // at their next use.
    void girdileriAta(OynaticiGirdileri girdiler);
    const OynaticiGirdileri& girdiler() const { return _g; }
    bool tamEkranda() const { return _g.tamEkranda; }
    void buyutIste();
    void kucultIste();

    // Opens an entry; `bastan` starts a film or episode from its beginning and forgets its
    // resume position; `sira` (the entries around it) is accepted and not used. Never fails:
    // a stream that does not play shows the playback warning.
    QCoro::Task<> kanaliAc(Kanal kanal, bool bastan = false, std::optional<QList<Kanal>> sira = std::nullopt);
    // Pauses, then saves the resume position.
    QCoro::Task<> duraklat();
    // Stops playback and forgets the entry without saving its position (before a download the
    // panel plays is deleted, or when the host lets the entry go); the panel shows empty.
    QCoro::Task<> durdurVeUnut();

    // Catch-up, the return to live and the restart from the beginning.
    QCoro::Task<> tekrarIzle(Program program);
    QCoro::Task<> canliyaDon();
    QCoro::Task<> bastanBaslat();
    // Seeks to `hedef`: the position shown is the target at once, and the next seek moves on
    // from it.
    QCoro::Task<> git(Sure hedef);
    void uyariyiKapat();
    void devamSeridiniKapat();
    void enBoyAta(EnBoyKipi kip);
    void altyaziBoyutuAta(AltyaziBoyutu boyut);
    // Shows the on-video buttons (and, in full screen, hides them again later).
    void dugmeleriGoster();
    // Shows `metin` over the video for `sure`.
    void isaretGoster(const QString& metin, std::chrono::milliseconds sure);

    // The panels that play from the network now (their identities), and whether there is one.
    static const QSet<quintptr>& oynayanlar() { return OynayanPaneller::su().deger(); }
    static bool agdanOynuyor() { return !oynayanlar().isEmpty(); }

    // What the view shows; `degisti` tells of every change.
    Oynatici& oynatici() { return *_oynatici; }
    QWidget* goruntu() const { return _goruntu; }
    PanelGorunumu* gorunum() const { return _gorunum; }
    const std::optional<Kanal>& kanal() const { return _kanal; }
    OynatmaDurumu durum() const { return _durum; }
    OynatmaTuru tur() const { return _tur; }
    bool yerelDosya() const { return _kanal && _tur == OynatmaTuru::yerel; }
    // The entry's first frame (or its sound) came; it stays so through reopens and its end.
    bool basladi() const;
    bool aciliyor() const { return _durum == OynatmaDurumu::aciliyor; }
    bool takiliyor() const { return _oturum && _oturum->takiliyor(); }
    bool yenidenAciliyor() const { return _durum == OynatmaDurumu::yenidenAciliyor; }
    // The screen is kept awake (a picture plays).
    bool uyanikTutuyor() const { return _uyanik.tutuyor(); }
    // The panel's clock, which its view reads too.
    Saat& saat() const { return *_d.saat; }
    QDateTime simdi() const { return _d.saat->simdi(); }
    const std::optional<PanelUyarisi>& uyari() const { return _uyari; }
    const std::vector<Program>& akis() const { return _akis; }
    std::optional<Program> suAnki() const;
    const std::optional<Program>& tekrarProgrami() const { return _tekrarProgrami; }
    const std::optional<Izleme>& devamKaydi() const { return _devamKaydi; }
    // The position to show: the player's, or the target of a seek it has not reached yet.
    Sure konum() const { return _konum; }
    Sure sure() const { return _sure; }
    EnBoyKipi enBoy() const { return _enBoy; }
    AltyaziBoyutu altyaziBoyutu() const { return _altyaziBoyutu; }
    bool basaSarilabilir() const { return _basaSarilabilir; }
    bool dugmelerGorunur() const { return _dugmelerGorunur; }
    const QString& isaret() const { return _isaret; }
    // Whether a catch-up of this programme of the open channel is offered.
    bool tekrarIzlenebilir(const Program& program) const;

signals:
    void degisti();
    // The position shown moved (`konum`): the player's report, or a seek's target at once.
    void konumDegisti();

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    QDateTime _simdi() const { return _d.saat->simdi(); }
    bool _gosteriliyor() const;
    // The one change of `_durum`, with what belongs to the move; false when it was refused.
    bool _olay(OynatmaOlayi olay);
    // The entry ended: for its kind, a stall, or its end.
    void _dosyaSonu();
    // Whether an end of the film that plays is its real end, not a stream cut short.
    bool _sonunaGeldi() const;
    // Opens what the latest open opened, again.
    QCoro::Task<> _yenidenIste();
    void _oynaticiyiKur(PanelGorunumuKurucu gorunumKur);
    QCoro::Task<> _secenekleriUygula(SiraliMetinHaritasi secenekler);
    void _yasamDegisti(YasamDurumu durum);
    // Recomputes whether this panel plays from the network (`oynayanlar`) and keeps the screen
    // awake while a picture plays.
    void _oynayanlariGuncelle();
    void _goruntuAyarla();

    // Start-up attempt.
    void _acilisBaslat(const Kanal& kanal, const std::optional<QString>& adres = std::nullopt);
    void _akisAcildi();
    QCoro::Task<> _acilisTamam(std::shared_ptr<PanelDenemesi> deneme, bool kare = true);
    void _acilisHatasi(const QString& metin);
    QCoro::Task<> _acilisHatasiniYaz(std::shared_ptr<PanelDenemesi> deneme);
    void _acilisVazgec();
    QCoro::Task<> _oynatmaHatasi();
    QCoro::Task<bool> _sunucuYoklamasi();
    void _ilkKare();
    void _basla(bool kare);
    void _hataGeldi(const QString& metin);
    void _gunlukGeldi(const QString& metin);

    // Session and watchdog.
    void _oturumBaslat();
    QCoro::Task<> _ornekle();
    QCoro::Task<> _bekciyeBak(std::shared_ptr<OturumOlcer> oturum, QDateTime simdi);
    QCoro::Task<> _yayiniYenidenAc(std::shared_ptr<OturumOlcer> oturum);
    // No first frame within the watchdog's time: the open is tried again, or given up.
    void _acilisaBak();
    void _oturumuBitir(bool hemenGonder = false);
    void _tamponDegisti(bool tamponda);

    // Guide, resume and completion.
    QCoro::Task<> _akisiOku(Kanal kanal);
    QCoro::Task<> _konumuKaydet();
    QCoro::Task<> _izlemeyiSil();
    QCoro::Task<> _indirmeyiSilSor();
    void _konumGeldi(double saniye);
    void _tamamlandi();
    void _enBoyuUygula();

    OynaticiGirdileri _g;
    OynaticiDuzeni _d;
    std::unique_ptr<Oynatici> _oynatici;
    QWidget* _goruntu = nullptr;
    PanelGorunumu* _gorunum = nullptr;
    std::shared_ptr<OrtakSonuc> _secenekler; // given once the backend's options are applied
    std::vector<QMetaObject::Connection> _abonelikler;
    quint64 _acmaSirasi = 0; // only the latest open goes on after its waits

    std::optional<Kanal> _kanal;
    OynatmaDurumu _durum = OynatmaDurumu::bos;
    OynatmaTuru _tur = OynatmaTuru::canli;
    std::optional<PanelUyarisi> _uyari;
    QSet<QString> _bildirilenHatalar;
    Sure _konum{0}, _sure{0}, _kayitliKonum{0};
    std::vector<Program> _akis;
    std::optional<Program> _tekrarProgrami;
    std::optional<Izleme> _devamKaydi;
    std::unique_ptr<Zamanlayici> _devamZamanlayicisi;
    std::optional<QDateTime> _acmaZamani;
    std::shared_ptr<PanelDenemesi> _acilis;
    std::unique_ptr<Zamanlayici> _acilisZamanlayicisi;
    std::shared_ptr<OrtakSonuc> _bosYoklama; // the probe in flight while no attempt is open
    std::shared_ptr<OturumOlcer> _oturum;
    std::unique_ptr<Zamanlayici> _ornekZamanlayicisi;
    std::unique_ptr<Zamanlayici> _acilisBekcisi;
    QString _acilanAdres; // what the latest open asked the player for
    std::optional<double> _acilanBaslangic;
    // A position asked for (a seek, a reopen at the user's place) that the player has not
    // reached yet, and since when; positions elsewhere meanwhile are the stream's old ones.
    std::optional<Sure> _hedef;
    QDateTime _hedefZamani;
    std::optional<double> _sonZaman;
    std::optional<double> _ilkKonum; // first position of a file without picture
    QDateTime _sonIlerleme;
    std::vector<QDateTime> _yenidenAcmalar;
    qint64 _sonAcmaTakilmaMs = 0;
    bool _dugmelerGorunur = true;
    std::unique_ptr<Zamanlayici> _gizlemeZamanlayicisi;
    QString _isaret;
    std::unique_ptr<Zamanlayici> _isaretZamanlayicisi;
    EnBoyKipi _enBoy = EnBoyKipi::orijinal;
    AltyaziBoyutu _altyaziBoyutu = AltyaziBoyutu::orta;
    bool _basaSarilabilir = false;
    EkranUyanik _uyanik; // held while a picture plays
};

} // namespace zarvo
