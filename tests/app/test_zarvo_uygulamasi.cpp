// The composition root: the first screen, the adult filter in step with the preferences, the
// parental-PIN reset confirmed only once the default PIN is stored, the catalog's reports reaching
// the backend, an end of the run in the middle of work, and one playlist page on every screen.

#include "app/arayuz/olcekli_kap.h"
#include "app/dil/derleme_ayarlari.h"
#include "app/ekran/ana_ekran.h"
#include "app/ekran/arsiv_uyarisi.h"
#include "app/ekran/ayarlar_ekrani.h"
#include "app/ekran/bolum_ekrani.h"
#include "app/ekran/icerik_paneli.h"
#include "app/ekran/liste_sayfasi.h"
#include "app/icerik/icerik_hatasi.h"
#include "app/icerik/katalog_servisi.h"
#include "app/veri/durum_servisi.h"
#include "app/veri/tercihler.h"
#include "app/zarvo_uygulamasi.h"
#include "platform/ag.h"
#include "platform/gorev.h"
#include "platform/uyandirici.h"
#include "tests/ortak/bellek_guvenli_depo.h"
#include "tests/ortak/sahte_arka_uc.h"
#include "tests/ortak/sahte_sistem_arayuzu.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace test_zarvo_uygulamasi {

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

// A wait that the application's end cancels, like every wait on an object of ours.
QCoro::Task<> bekle(int ms) {
    Uyandirici uyandirici;
    co_await uyandirici.bekle(std::chrono::milliseconds(ms));
}

// The secure store whose reads and writes of the parental PIN take a while, so the first status
// answer arrives before the preferences have loaded; `yazilinca` runs when a PIN write ends.
class YavasPinDeposu final : public GuvenliDepo {
public:
    std::shared_ptr<test::BellekGuvenliDepo> ic = std::make_shared<test::BellekGuvenliDepo>();
    std::function<void()> yazilinca;
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        if (anahtar == QStringLiteral("ayar_pin")) {
            co_await bekle(800);
        }
        co_return co_await ic->oku(anahtar);
    }
    QCoro::Task<> yaz(QString anahtar, QString deger) override {
        if (anahtar == QStringLiteral("ayar_pin")) {
            co_await bekle(300);
        }
        co_await ic->yaz(anahtar, deger);
        if (anahtar == QStringLiteral("ayar_pin") && yazilinca) {
            yazilinca();
        }
    }
    QCoro::Task<> sil(QString anahtar) override { return ic->sil(anahtar); }
};

struct KokOrtami {
    KokOrtami() {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        depo->ic->degerler.insert(QStringLiteral("zarvo_cihaz_kimligi"), QStringLiteral("demo-1"));
        depo->ic->degerler.insert(QStringLiteral("zarvo_cihaz_anahtari"), QStringLiteral("anahtar-1"));
        depo->ic->degerler.insert(QStringLiteral("ayar_pin"), QStringLiteral("1234"));
    }
    std::unique_ptr<ZarvoUygulamasi> kur(const Durum& durum, bool arsivIcinde = false,
                                         bool pinSifirla = false) {
        Json govde = durum.jsona();
        // The stored form of a status never carries the reset request; the backend's answer does.
        if (pinSifirla) {
            govde["yetiskinPinSifirla"] = true;
        }
        arkaUc.cevapla("GET", "/durum", test::HazirCevap{200, govde.dump()});
        return std::make_unique<ZarvoUygulamasi>(ZarvoUygulamasi::Ortam{
            std::make_shared<test::SahteSistemArayuzu>(), depo, koken(), arsivIcinde, {}});
    }
    // The backend's origin, as the demo build's is: on this machine.
    QString koken() const {
        QString k = arkaUc.taban();
        k.chop(QStringLiteral("/api/zarvo/v1").size());
        return k;
    }
    size_t istekSayisi(const std::string& hedef) const {
        size_t n = 0;
        for (const auto& i : arkaUc.istekler()) {
            n += i.hedef.rfind("/api/zarvo/v1" + hedef, 0) == 0;
        }
        return n;
    }

    test::SahteArkaUc arkaUc;
    std::shared_ptr<YavasPinDeposu> depo = std::make_shared<YavasPinDeposu>();
};

Durum listeli() {
    Durum d;
    d.kimlik = QStringLiteral("demo-1");
    CalmaListesi l;
    l.kimlik = QStringLiteral("m");
    l.ad = QStringLiteral("Liste");
    l.adres = QStringLiteral("http://127.0.0.1:9/liste.m3u");
    d.listeler = {l};
    return d;
}

} // namespace

TEST(ZarvoUygulamasi, ArsivUyarisiSonraAnaEkran) {
    KokOrtami ortam;
    auto kok = ortam.kur(listeli(), true);
    kok->baslat();
    kok->kok()->resize(1280, 720);
    kok->kok()->show();
    auto* uyari = qobject_cast<ArsivUyarisi*>(kok->kok()->yigin()->ustSayfa());
    ASSERT_TRUE(uyari);
    // The services run behind the warning all the same.
    ASSERT_TRUE(test::bekle([&] { return kok->durumServisi().erisim() == Erisim::acik; }));
    uyari->devamDugmesi()->click();
    EXPECT_FALSE(kok->arsivIcinde());
    ASSERT_TRUE(test::bekle([&] { return kok->kok()->yigin()->count() == 1; }));
    EXPECT_TRUE(qobject_cast<AnaEkran*>(kok->kok()->yigin()->ustSayfa()));
}

TEST(ZarvoUygulamasi, YetiskinKipiTercihlereUyar) {
    KokOrtami ortam;
    auto kok = ortam.kur(listeli());
    kok->baslat();
    YerelKatalog& katalog = kok->katalogServisi().yerelKatalog();
    // Until the preferences are loaded adult entries stay hidden, whatever the lock says.
    EXPECT_EQ(katalog.kip, YetiskinKipi::gizle);
    ASSERT_TRUE(test::bekle([&] { return katalog.kip == YetiskinKipi::hepsi; }));
    test::tamamla(kok->tercihler().yetiskinKilidiYaz(true));
    EXPECT_EQ(katalog.kip, YetiskinKipi::gizle);
    test::tamamla(kok->tercihler().yetiskinKilidiYaz(false));
    EXPECT_EQ(katalog.kip, YetiskinKipi::hepsi);
}

// The first status asks for a PIN reset while the preferences are still loading: the default
// PIN is written once they are, and only then is the reset confirmed.
TEST(ZarvoUygulamasi, PinSifirlamaTercihlerYuklenincePinYazilincaOnaylanir) {
    KokOrtami ortam;
    ortam.arkaUc.cevapla("POST", "/yetiskin-pin-sifirlandi", test::HazirCevap{200, "{}"});
    std::optional<size_t> yazilirkenOnay;
    ortam.depo->yazilinca = [&] {
        yazilirkenOnay = ortam.istekSayisi("/yetiskin-pin-sifirlandi");
    };
    auto kok = ortam.kur(listeli(), false, true);
    kok->baslat();
    ASSERT_TRUE(test::bekle([&] { return ortam.istekSayisi("/yetiskin-pin-sifirlandi") > 0; }));
    EXPECT_EQ(ortam.depo->ic->degerler.value(QStringLiteral("ayar_pin")), varsayilanYetiskinPini());
    // The confirmation left only after the write had ended.
    EXPECT_EQ(yazilirkenOnay, 0u);
    EXPECT_TRUE(kok->tercihler().pinDogruMu(varsayilanYetiskinPini()));
    EXPECT_EQ(ortam.istekSayisi("/yetiskin-pin-sifirlandi"), 1u);
}

TEST(ZarvoUygulamasi, KatalogHatasiArkaUcaGider) {
    KokOrtami ortam;
    ortam.arkaUc.cevapla("POST", "/istemci-hatasi", test::HazirCevap{200, "{}"});
    auto kok = ortam.kur(listeli());
    kok->baslat();
    ASSERT_TRUE(test::bekle([&] { return kok->durumServisi().erisim() == Erisim::acik; }));
    kok->katalogServisi().uygulamaHatasiBildir(IcerikHatasi::uygulama(QStringLiteral("bozuk satir")),
                                               QStringLiteral("katalog"));
    ASSERT_TRUE(test::bekle([&] { return ortam.istekSayisi("/istemci-hatasi") == 1; }));
    for (const auto& i : ortam.arkaUc.istekler()) {
        if (i.hedef.find("/istemci-hatasi") != std::string::npos) {
            EXPECT_NE(i.govde.find("\"ekran\":\"katalog\""), std::string::npos) << i.govde;
            EXPECT_NE(i.govde.find("bozuk satir"), std::string::npos) << i.govde;
        }
    }
}

// The end of the run while the start-up refresh and the status poll are under way: everything
// goes down in order, nothing is sent on the way out, and no pending step touches what is gone.
TEST(ZarvoUygulamasi, CalisirkenKapanir) {
    KokOrtami ortam;
    // The playlist answers late, so the start-up refresh is still downloading when the run ends
    // (one that fails at once may be over before the test looks).
    ortam.arkaUc.cevapla("GET", "/liste.m3u", test::HazirCevap{200, "#EXTM3U\n", "audio/x-mpegurl", 2s});
    Durum durum = listeli();
    durum.listeler[0].adres = ortam.arkaUc.taban() + QStringLiteral("/liste.m3u");
    auto kok = ortam.kur(durum);
    kok->baslat();
    kok->kok()->show();
    ASSERT_TRUE(test::bekle([&] { return kok->katalogServisi().mesgul(); }));
    const size_t performans = ortam.istekSayisi("/performans");
    kok.reset();
    test::bekle([] { return false; }, 500ms);
    EXPECT_EQ(ortam.istekSayisi("/performans"), performans);
}

// A film section's details reads go through a client of the root, which the end of the run
// closes: a read after it reaches no server.
TEST(ZarvoUygulamasi, IcerikPanelininIstemcisiniKokKapatir) {
    KokOrtami ortam;
    auto kok = ortam.kur(listeli());
    kok->baslat();
    kok->kok()->resize(1280, 720);
    kok->kok()->show();
    ASSERT_TRUE(test::bekle([&] { return kok->durumServisi().seciliListe().has_value(); }));
    auto* ana = qobject_cast<AnaEkran*>(kok->kok()->yigin()->ustSayfa());
    ASSERT_TRUE(ana);
    arkaPlandaCalistir(
        ana->bolumuAc(Bolum::film, QStringLiteral("Movies"), *kok->durumServisi().seciliListe()));
    BolumEkrani* filmler = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        filmler = qobject_cast<BolumEkrani*>(kok->kok()->yigin()->ustSayfa());
        return filmler != nullptr;
    }));
    ASSERT_TRUE(filmler->icerikPaneli());
    const std::shared_ptr<AgIstemcisi> ag = filmler->icerikPaneli()->girdiler().ag;
    ASSERT_TRUE(ag);
    kok.reset();

    const size_t istekler = ortam.arkaUc.istekler().size();
    std::optional<AgArizaTuru> ariza;
    AgIstegi istek;
    istek.adres = QUrl(ortam.arkaUc.taban() + QStringLiteral("/durum"));
    try {
        test::tamamla(ag->gonder(std::move(istek)));
    } catch (const AgArizasi& a) {
        ariza = a.tur();
    }
    EXPECT_EQ(ariza, AgArizaTuru::kapali);
    EXPECT_EQ(ortam.arkaUc.istekler().size(), istekler);
}

// The playlist page that the texts name is the one the empty state opens: that of the backend the
// app talks to (the demo build's is on this machine), in the settings' PIN cards as well.
TEST(ZarvoUygulamasi, ListeSayfasiHerEkrandaAyni) {
    KokOrtami ortam;
    Durum bos = listeli();
    bos.listeler.clear();
    auto kok = ortam.kur(bos);
    kok->baslat();
    kok->kok()->resize(1280, 720);
    kok->kok()->show();
    // The addresses of the playlist page in the labels shown on the page on top, also in a page
    // that is drawn scaled (its block then belongs to the scaling view).
    static const QRegularExpression sayfa(QStringLiteral("[\\w.:-]+/playlist"));
    const auto gorunenSayfalar = [&] {
        QSet<QString> adresler;
        QWidget* ust = kok->kok()->yigin()->ustSayfa();
        if (!ust) {
            return adresler;
        }
        QList<QLabel*> etiketler = ust->findChildren<QLabel*>();
        for (OlcekliKap* kap : ust->findChildren<OlcekliKap*>()) {
            etiketler << kap->icerik()->findChildren<QLabel*>();
        }
        for (const QLabel* l : etiketler) {
            for (auto e = sayfa.globalMatch(l->text()); l->isVisible() && e.hasNext();) {
                adresler.insert(e.next().captured());
            }
        }
        return adresler;
    };
    const QString beklenen = ListeSayfasi{ortam.koken()}.gorunenAdres();
    ASSERT_TRUE(beklenen.startsWith(QStringLiteral("127.0.0.1:")));
    ASSERT_TRUE(test::bekle([&] { return !gorunenSayfalar().isEmpty(); }));
    EXPECT_EQ(gorunenSayfalar(), QSet<QString>{beklenen});

    auto* ana = qobject_cast<AnaEkran*>(kok->kok()->yigin()->ustSayfa());
    ASSERT_TRUE(ana);
    arkaPlandaCalistir(ana->ayarlariAc());
    ASSERT_TRUE(test::bekle([&] { return qobject_cast<AyarlarEkrani*>(kok->kok()->yigin()->ustSayfa()); }));
    ASSERT_TRUE(test::bekle([&] { return !gorunenSayfalar().isEmpty(); }));
    EXPECT_EQ(gorunenSayfalar(), QSet<QString>{beklenen});
}

} // namespace test_zarvo_uygulamasi
