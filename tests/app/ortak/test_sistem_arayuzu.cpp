/*
 * Tests MotorSistemArayuzu against the host end of a Ulak, where Konak puts one handler on both
 * the window and device channels that records each call and answers with an error, "not
 * implemented", the right values or a string of the wrong kind. The first test runs each host
 * behaviour through the three channel calls and checks the optional results and the method names
 * and arguments sent. The second gives the interface recording URL-opener and share services and
 * checks which addresses reach the opener and what a service-less interface reports. Each case
 * builds its own Ulak and Konak, so no handler or recorded call carries over.
 */
#include "app/ortak/sistem_arayuzu.h"
#include "motor/eklenti_hizmetleri.h"
#include "motor/metot_kanali.h"
#include "motor/ulak.h"
#include "tests/ortak/test_yardim.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_sistem_arayuzu {

using test::tamamla;

// The host's end of the two channels, answering as a test tells it to.
struct Konak {
    // yok sets no handler at all; the other values choose how the shared handler replies.
    enum class Cevap { yok, hata, uygulanmadi, dogru, yanlisTur };

    explicit Konak(Ulak& ulak, Cevap c)
        : pencere(ulak.konakUcu(), pencereKanali), cihaz(ulak.konakUcu(), cihazKanali) {
        if (c == Cevap::yok) {
            return;
        }
        // One handler serves both channels and appends every call to cagrilar, so the test sees
        // the window and device calls in one list in the order they were handled.
        auto isleyici = [this, c](const MetotCagrisi& cagri, MetotSonucu& sonuc) {
            cagrilar.push_back(cagri);
            switch (c) {
            case Cevap::hata:
                sonuc.hata("ERR", "platform");
                break;
            case Cevap::uygulanmadi:
                sonuc.uygulanmadi();
                break;
            case Cevap::dogru:
                // tamEkran gets an empty success, tamEkranMi true, and anything else (here
                // bosAlan) 5,000,000,000, past the 32-bit range, which the test expects back
                // unchanged as a qint64.
                if (cagri.metot == "tamEkran") {
                    sonuc.basari();
                } else if (cagri.metot == "tamEkranMi") {
                    sonuc.basari(true);
                } else {
                    sonuc.basari(std::int64_t{5'000'000'000});
                }
                break;
            case Cevap::yanlisTur:
                // A string where a bool or a number is read; the calls that read a value must turn
                // this into SistemYanitiHatasi.
                sonuc.basari("on iki");
                break;
            case Cevap::yok:
                break;
            }
        };
        pencere.isleyiciAta(isleyici);
        cihaz.isleyiciAta(isleyici);
    }

    MetotKanali pencere;
    MetotKanali cihaz;
    std::vector<MetotCagrisi> cagrilar;
};

// A missing handler, a method the handler does not know and an error of the handler all complete
// the calls quietly with no answer; only an answer of the wrong kind reaches the caller.
TEST(SistemArayuzu, KanalCagrilariIsleyiciliVeIsleyicisiz) {
    using Cevap = Konak::Cevap;
    // nullopt in tamEkranda or bosAlan means the call is expected to finish with no answer.
    const struct {
        Cevap cevap;
        std::optional<bool> tamEkranda;
        std::optional<qint64> bosAlan;
    } durumlar[] = {
        {Cevap::yok, std::nullopt, std::nullopt},
        {Cevap::hata, std::nullopt, std::nullopt},
        {Cevap::uygulanmadi, std::nullopt, std::nullopt},
        {Cevap::dogru, true, 5'000'000'000},
    };
    for (const auto& d : durumlar) {
        Ulak ulak;
        Konak konak(ulak, d.cevap);
        // No plug-in services: only the channels are used here.
        MotorSistemArayuzu sistem(ulak.uygulamaUcu(), {});
        EXPECT_NO_THROW(tamamla(sistem.tamEkran(true)));
        EXPECT_EQ(tamamla(sistem.tamEkranMi()), d.tamEkranda);
        EXPECT_EQ(tamamla(sistem.bosAlan(QStringLiteral("/veri/indirilen"))), d.bosAlan);
        // Without a handler nothing is recorded; otherwise exactly three calls, with {"acik":
        // true} and {"yol": path} as their arguments.
        if (d.cevap != Cevap::yok) {
            ASSERT_EQ(konak.cagrilar.size(), 3u);
            EXPECT_EQ(konak.cagrilar[0].metot, "tamEkran");
            EXPECT_EQ(konak.cagrilar[0].arguman, KanalDegeri(KanalHaritasi{{"acik", true}}));
            EXPECT_EQ(konak.cagrilar[1].metot, "tamEkranMi");
            EXPECT_EQ(konak.cagrilar[2].metot, "bosAlan");
            EXPECT_EQ(konak.cagrilar[2].arguman, KanalDegeri(KanalHaritasi{{"yol", "/veri/indirilen"}}));
        }
    }

    // The wrong-kind case throws, so it runs outside the table: tamEkran reads no value and still
    // completes.
    Ulak ulak;
    Konak konak(ulak, Cevap::yanlisTur);
    MotorSistemArayuzu sistem(ulak.uygulamaUcu(), {});
    EXPECT_NO_THROW(tamamla(sistem.tamEkran(false)));
    EXPECT_THROW(tamamla(sistem.tamEkranMi()), SistemYanitiHatasi);
    EXPECT_THROW(tamamla(sistem.bosAlan(QStringLiteral("/"))), SistemYanitiHatasi);
}

// Records each address and reports success, so the recorded count shows only the addresses the
// interface let through.
struct KayitliUrlAcici : UrlAcici {
    QList<QUrl> acilanlar;
    bool ac(const QUrl& adres) override {
        acilanlar.append(adres);
        return true;
    }
};

struct KayitliPaylasim : Paylasim {
    QStringList metinler;
    void metinPaylas(const QString& metin) override { metinler.append(metin); }
};

// The browser gets web addresses only; without the plug-ins' services nothing is opened or
// copied, and the calls say so.
TEST(SistemArayuzu, EklentiHizmetleri) {
    Ulak ulak;
    auto acici = std::make_shared<KayitliUrlAcici>();
    auto paylasim = std::make_shared<KayitliPaylasim>();
    // The third service is null, and the test expects guvenliDepo() to give nullptr.
    MotorSistemArayuzu sistem(ulak.uygulamaUcu(), {acici, paylasim, nullptr});
    const struct {
        const char* adres;
        bool acilir;
    } adresler[] = {
        {"https://zarvo.example/liste?cihaz=12", true},
        {"http://zarvo.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://zarvo.example/a", false},
        {"https://", false},
    };
    // Only http and https with a host pass, so of the six addresses the first two open and the
    // opener records two.
    for (const auto& a : adresler) {
        EXPECT_EQ(sistem.urlAc(QUrl(a.adres)), a.acilir) << a.adres;
    }
    EXPECT_EQ(acici->acilanlar.size(), 2);
    EXPECT_TRUE(tamamla(sistem.panoyaYaz(QStringLiteral("ZRV-1234"))));
    EXPECT_EQ(paylasim->metinler, QStringList{QStringLiteral("ZRV-1234")});
    EXPECT_EQ(sistem.guvenliDepo(), nullptr);

    // No services: urlAc and panoyaYaz report false instead of failing.
    MotorSistemArayuzu hizmetsiz(ulak.uygulamaUcu(), {});
    EXPECT_FALSE(hizmetsiz.urlAc(QUrl("https://zarvo.example")));
    EXPECT_FALSE(tamamla(hizmetsiz.panoyaYaz(QStringLiteral("x"))));
}

} // namespace test_sistem_arayuzu
} // namespace zarvo
