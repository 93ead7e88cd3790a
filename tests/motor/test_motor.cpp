/*
 * Tests the method channel between the host end and the app end of an Ulak, and the view
 * controller that loads an app from a data folder. Calls go out through cagir and come back
 * through a callback, so each check spins the event loop with bekle until the answer arrives.
 * VeriKlasoru builds a temporary data folder, and the MotorProjesi it makes is what
 * GorunumDenetleyici::olustur loads. The last test drives a real test app over a channel to watch
 * its start, its first frame and its teardown.
 */
#include "motor/gorunum.h"
#include "motor/gorunum_denetleyici.h"
#include "motor/metot_kanali.h"
#include "motor/motor.h"
#include "motor/veri_klasoru.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zarvo {
namespace test_motor {

using test::bekle;

// Sends one call and spins the event loop until the callback has stored an answer; if bekle gives
// up first, the returned optional is empty.
std::optional<MetotYaniti> cagirVeBekle(MetotKanali& kanal, const std::string& metot,
                                        const KanalDegeri& arguman = {}) {
    std::optional<MetotYaniti> yanit;
    kanal.cagir(metot, arguman, [&](const MetotYaniti& y) { yanit = y; });
    bekle([&] { return yanit.has_value(); });
    return yanit;
}

// Each way a handler can answer reaches the caller as that answer.
TEST(MetotKanali, IsleyiciYanitlariArayanaUlasir) {
    struct Durum {
        const char* metot;
        MetotYaniti::Tur tur;
        KanalDegeri deger;
        const char* hataKodu;
    };
    // Each row names a method that the handler below treats in its own way, plus the answer the
    // caller must see. A handler that answers nothing ("yanitsiz") and one that calls uygulanmadi
    // both reach the caller as isleyiciYok. "ayrinti", the third argument of hata, comes back as
    // the answer's value.
    const Durum durumlar[] = {
        {"basari", MetotYaniti::Tur::basari, KanalHaritasi{{"a", 1}}, ""},
        {"bos", MetotYaniti::Tur::basari, {}, ""},
        {"hata", MetotYaniti::Tur::hata, "ayrinti", "kod"},
        {"uygulanmadi", MetotYaniti::Tur::isleyiciYok, {}, ""},
        {"yanitsiz", MetotYaniti::Tur::isleyiciYok, {}, ""},
        {"sonra", MetotYaniti::Tur::basari, true, ""},
    };
    Ulak ulak;
    MetotKanali konak(ulak.konakUcu(), "deneme");
    MetotKanali uygulama(ulak.uygulamaUcu(), "deneme");
    std::vector<std::shared_ptr<MetotSonucu>> bekleyenler;
    konak.isleyiciAta([&](const MetotCagrisi& c, MetotSonucu& s) {
        if (c.metot == "basari") {
            s.basari(KanalHaritasi{{"a", 1}});
            s.basari(2); // a second answer is dropped
        } else if (c.metot == "bos") {
            s.basari();
        } else if (c.metot == "hata") {
            s.hata("kod", "mesaj", "ayrinti");
        } else if (c.metot == "uygulanmadi") {
            s.uygulanmadi();
        } else if (c.metot == "sonra") {
            // Moving the MetotSonucu out keeps the call open after the handler returns; the test
            // loop answers it later.
            bekleyenler.push_back(std::make_shared<MetotSonucu>(std::move(s)));
        }
    });
    for (const auto& d : durumlar) {
        std::optional<MetotYaniti> yanit;
        uygulama.cagir(d.metot, {}, [&](const MetotYaniti& y) { yanit = y; });
        // Waits for either an answer or a parked result, since "sonra" sends nothing until the
        // loop below answers it.
        bekle([&] { return !bekleyenler.empty() || yanit.has_value(); });
        // exchange empties the list, so the next case's wait does not see this case's parked
        // result.
        for (auto& s : std::exchange(bekleyenler, {})) {
            s->basari(true);
        }
        ASSERT_TRUE(bekle([&] { return yanit.has_value(); })) << d.metot;
        EXPECT_EQ(yanit->tur, d.tur) << d.metot;
        EXPECT_EQ(yanit->deger, d.deger) << d.metot;
        EXPECT_EQ(yanit->hataKodu, d.hataKodu) << d.metot;
    }
}

// A channel nobody answers, or whose handler went with its channel object, gives the
// missing-handler answer; a message that is no call gives an error.
TEST(MetotKanali, IsleyicisizKanalVeBozukMesaj) {
    Ulak ulak;
    MetotKanali uygulama(ulak.uygulamaUcu(), "zarvoapp/cihaz");
    // No host-side channel of this name exists yet, so the call gets the missing-handler answer.
    EXPECT_EQ(cagirVeBekle(uygulama, "bosAlan")->tur, MetotYaniti::Tur::isleyiciYok);

    {
        MetotKanali konak(ulak.konakUcu(), "zarvoapp/cihaz");
        konak.isleyiciAta([](const MetotCagrisi&, MetotSonucu& s) { s.basari(1); });
        EXPECT_EQ(cagirVeBekle(uygulama, "bosAlan")->tur, MetotYaniti::Tur::basari);
        // The handler sits on the host's end only: the host's own call is not answered by it.
        MetotKanali konakTarafi(ulak.konakUcu(), "zarvoapp/cihaz");
        EXPECT_EQ(cagirVeBekle(konakTarafi, "bosAlan")->tur, MetotYaniti::Tur::isleyiciYok);
    }
    // Once the host's channel object has left its scope, its handler is gone too, and the call
    // goes back to isleyiciYok.
    EXPECT_EQ(cagirVeBekle(uygulama, "bosAlan")->tur, MetotYaniti::Tur::isleyiciYok);

    MetotKanali konak(ulak.konakUcu(), "ham");
    konak.isleyiciAta([](const MetotCagrisi&, MetotSonucu& s) { s.basari(); });
    std::optional<MetotYaniti> yanit;
    // Bypasses MetotKanali and sends a raw byte that decodes to no call (42 is an unknown tag in
    // the codec tests). The host side must then answer with an error coded hatali_mesaj.
    ulak.uygulamaUcu().gonder("ham", {42}, [&](const BaytDizisi& b) { yanit = kodlayici::yanitCoz(b); });
    ASSERT_TRUE(bekle([&] { return yanit.has_value(); }));
    EXPECT_EQ(yanit->tur, MetotYaniti::Tur::hata);
    EXPECT_EQ(yanit->hataKodu, "hatali_mesaj");
}

// Owns a temporary data folder laid out as the engine reads it: the data folder, optionally its
// assets folder, and optionally a copy of an app file. QTemporaryDir removes the folder when this
// object is destroyed.
class VeriKlasoru {
public:
    VeriKlasoru(bool varliklar, const QString& uygulamaKaynagi) {
        QDir kok(_gecici.path());
        kok.mkdir(veri_klasoru::ad);
        _veri = kok.filePath(veri_klasoru::ad);
        if (varliklar) {
            QDir(_veri).mkdir(veri_klasoru::varlikKlasoru);
        }
        if (!uygulamaKaynagi.isEmpty()) {
            QFile::copy(uygulamaKaynagi, QDir(_veri).filePath(veri_klasoru::uygulamaKodu));
        }
    }
    // Loads a project from this folder with the given app arguments.
    MotorProjesi proje(std::vector<std::string> argumanlar = {}) const {
        return MotorProjesi::veriKlasorunden(_veri, std::move(argumanlar));
    }

private:
    QTemporaryDir _gecici;
    QString _veri;
};

TEST(GorunumDenetleyici, EksikVeyaBozukVeriDosyalari) {
    struct Durum {
        const char* ad;
        bool varliklar;
        QString uygulama;
    };
    // Each row leaves out something the controller needs, or gives a file that is not a library;
    // olustur must return nullptr for every row.
    const Durum durumlar[] = {
        {"bos klasor", false, {}},
        {"uygulama yok", true, {}},
        {"varliklar yok", false, DENEME_UYGULAMASI},
        {"kitaplik degil", true, test::fixtureYolu("motor/kitaplik_degil.so")},
    };
    for (const auto& d : durumlar) {
        VeriKlasoru veri(d.varliklar, d.uygulama);
        EXPECT_EQ(GorunumDenetleyici::olustur(100, 50, veri.proje()), nullptr) << d.ad;
    }
}

// The engine runs the app after the host had its turn, gives it its arguments and the plug-ins'
// services, draws the first frame only once the app has its root view, and stops the app.
TEST(GorunumDenetleyici, UygulamayiCalistirirVeDurdurur) {
    VeriKlasoru veri(true, DENEME_UYGULAMASI);
    auto denetleyici = GorunumDenetleyici::olustur(320, 200, veri.proje({"bir", "\xC3\xBC\xC3\xA7"}));
    ASSERT_NE(denetleyici, nullptr);
    Motor& motor = *denetleyici->motor();
    EXPECT_EQ(denetleyici->gorunum()->size(), QSize(320, 200));
    // The service is published under the plug-in "deneme" before the app asks for it through the
    // "hizmet" call below.
    motor.eklentiKaydedici("deneme").hizmetYayinla(std::make_shared<std::string>("hizmet metni"));
    int kareler = 0;
    // Counts frames through the next-frame callback. The redraw right after must not produce a
    // frame, because the app has no root view yet.
    motor.sonrakiKarede([&] { ++kareler; });
    denetleyici->yenidenCiz();

    MetotKanali kanal(motor.konakUlagi(), "deneme/uygulama");
    auto argumanlar = cagirVeBekle(kanal, "argumanlar");
    ASSERT_TRUE(argumanlar.has_value());
    EXPECT_EQ(argumanlar->deger, KanalDegeri(KanalListesi{"bir", "\xC3\xBC\xC3\xA7"}));
    EXPECT_EQ(cagirVeBekle(kanal, "hizmet")->deger, KanalDegeri("hizmet metni"));
    EXPECT_EQ(kareler, 0) << "a frame before the app had a root view";

    EXPECT_EQ(cagirVeBekle(kanal, "kokuGoster")->tur, MetotYaniti::Tur::basari);
    ASSERT_TRUE(bekle([&] { return kareler == 1; }));
    EXPECT_FALSE(denetleyici->gorunum()->isVisible()) << "the first frame is drawn while hidden";
    // QPointer turns null when the root widget is deleted, which is how the end of the test sees
    // the app's views go with the controller.
    QPointer<QWidget> kok = denetleyici->gorunum()->kok();
    ASSERT_TRUE(kok);

    // A window channel without a handler: the app hears the missing handler.
    auto pencere = cagirVeBekle(kanal, "pencere", KanalHaritasi{{"metot", "tamEkranMi"}});
    EXPECT_EQ(pencere->hataKodu, "isleyiciYok");

    // Destroying the controller stops the app and deletes its views.
    denetleyici.reset();
    EXPECT_FALSE(kok);
}

} // namespace test_motor
} // namespace zarvo
