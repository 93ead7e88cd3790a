#include "platform/ag.h"
#include "platform/gorev.h"
#include "tests/ortak/kotu_sunucu.h"
#include "tests/ortak/test_verisi.h"
#include "tests/ortak/test_yardim.h"

#include <QBuffer>
#include <atomic>
#include <gtest/gtest.h>
#include <variant>

namespace test_ag {

namespace {

using namespace std::chrono_literals;
using zarvo::AgArizaTuru;

// Either the answer's status and body, or the kind of failure.
using Sonuc = std::variant<std::pair<int, QByteArray>, AgArizaTuru>;

Sonuc gonder(zarvo::AgIstemcisi& istemci, zarvo::AgIstegi istek) {
    try {
        const auto cevap = zarvo::test::tamamla(istemci.gonder(std::move(istek)));
        return std::pair{cevap.durum, cevap.govde};
    } catch (const zarvo::AgArizasi& ariza) {
        return ariza.tur();
    }
}

class AgTesti : public ::testing::Test {
protected:
    void SetUp() override {
        zarvo::test::kotuYollariEkle(sunucu);
        // Compressed bodies under a status of 200 and a right length: two members and padding;
        // bytes that are no gzip; a stream cut off inside; a small body that inflates to 16 MiB;
        // a coding that was not asked for.
        const QByteArray sikistirilmis = zarvo::test::gzipSikistir(acikGovde);
        gzipYolu("/gzip/tamam", zarvo::test::gzipSikistir(acikGovde.left(1000)) +
                                    zarvo::test::gzipSikistir(acikGovde.mid(1000)) + QByteArray(4, '\0'));
        gzipYolu("/gzip/bozuk", QByteArray("bu gzip degil"));
        gzipYolu("/gzip/kesik", sikistirilmis.left(sikistirilmis.size() / 2));
        gzipYolu("/gzip/bomba", zarvo::test::gzipSikistir(QByteArray(16 << 20, '\0')));
        gzipYolu("/kodlama/br", sikistirilmis, "br");
        sunucu.baslat();
    }
    void gzipYolu(const std::string& yol, const QByteArray& govde, const char* kodlama = "gzip") {
        sunucu.sunucu().Get(yol, [govde, kodlama](const httplib::Request&, httplib::Response& cevap) {
            cevap.set_header("Content-Encoding", kodlama);
            cevap.set_content(govde.toStdString(), "application/octet-stream");
        });
    }
    // Compresses poorly enough to come in several pieces.
    const QByteArray acikGovde = [] {
        QByteArray metin;
        for (int i = 0; metin.size() < (1 << 20); ++i) {
            metin += QByteArray::number(qint64(i) * 2654435761 % 1000003) + ' ';
        }
        return metin;
    }();
    zarvo::AgIstegi istek(const QString& yol) {
        zarvo::AgIstegi i;
        i.adres = QUrl(sunucu.adres(yol));
        return i;
    }
    zarvo::test::TestSunucusu sunucu;
    zarvo::AgIstemcisi istemci;
};

// The check behind every network request and the desktop URL launcher.
TEST(AgAdresi, YalnizSunucusuOlanHttpVeHttps) {
    struct Durum {
        const char* adres;
        bool ag;
    };
    const Durum durumlar[] = {
        {"https://zarvo.example/liste?cihaz=1", true},
        {"HTTP://zarvo.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://zarvo.example/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(zarvo::agAdresiMi(QUrl(QString::fromLatin1(d.adres))), d.ag) << d.adres;
    }
}

TEST_F(AgTesti, SuresiVeSinirlariOlanIstekler) {
    struct Durum {
        const char* yol;
        std::optional<std::chrono::milliseconds> basliklar, tamami, sessizlik;
        qint64 enFazla;
        Sonuc beklenen;
    };
    const qint64 sinirsiz = qint64(1) << 40;
    const Durum durumlar[] = {
        {"/tamam", 1s, 1s, {}, sinirsiz, std::pair{200, QByteArray("tamam")}},
        {"/yavas-baslik?ms=3000", 200ms, {}, {}, sinirsiz, AgArizaTuru::zamanAsimi},
        // The header deadline ends with the headers: a slow body after them is waited for.
        {"/duran-govde?ms=600", 300ms, {}, {}, sinirsiz, std::pair{200, QByteArray("ilk-son")}},
        {"/duran-govde?ms=3000", {}, 300ms, {}, sinirsiz, AgArizaTuru::zamanAsimi},
        {"/duran-govde?ms=3000", {}, {}, 300ms, sinirsiz, AgArizaTuru::zamanAsimi},
        // A trickle is never silent long, yet the whole answer still has its own deadline.
        {"/damla?parca=8", {}, {}, 500ms, sinirsiz, std::pair{200, QByteArray(8, 'x')}},
        {"/damla?parca=30", {}, 400ms, 500ms, sinirsiz, AgArizaTuru::zamanAsimi},
        {"/kesik-govde", {}, 5s, {}, sinirsiz, AgArizaTuru::kesildi},
        {"/durum/503", {}, 5s, {}, sinirsiz, std::pair{503, QByteArray("durum 503")}},
        {"/durum/404", {}, 5s, {}, sinirsiz, std::pair{404, QByteArray("durum 404")}},
        {"/buyuk", {}, 5s, {}, 1000, AgArizaTuru::buyuk},
        {"/gzip/tamam", {}, 5s, {}, sinirsiz, std::pair{200, acikGovde}},
        {"/gzip/bozuk", {}, 5s, {}, sinirsiz, AgArizaTuru::protokol},
        {"/gzip/kesik", {}, 5s, {}, sinirsiz, AgArizaTuru::protokol},
        // The bound holds for what comes out, not only for what comes in.
        {"/gzip/bomba", {}, 5s, {}, 1 << 20, AgArizaTuru::buyuk},
        {"/kodlama/br", {}, 5s, {}, sinirsiz, AgArizaTuru::protokol},
    };
    for (const auto& d : durumlar) {
        auto i = istek(QString::fromLatin1(d.yol));
        i.basliklarIcin = d.basliklar;
        i.tamamiIcin = d.tamami;
        i.sessizlikIcin = d.sessizlik;
        i.enFazlaBoyut = d.enFazla;
        EXPECT_EQ(gonder(istemci, i), d.beklenen) << d.yol;
    }
}

TEST_F(AgTesti, YalnizHttpVeHttpsAcilir) {
    for (const char* adres : {"file:///etc/passwd", "qrc:/a.json", "data:text/plain,x", "ftp://127.0.0.1/a",
                              "http://", "yol/dosya.m3u"}) {
        zarvo::AgIstegi i;
        i.adres = QUrl(QString::fromLatin1(adres));
        EXPECT_THROW(zarvo::test::tamamla(istemci.gonder(i)), zarvo::GecersizAdres) << adres;
    }
}

TEST_F(AgTesti, KimlikTasiyanIstekYalnizAyniKaynagaYonlenir) {
    zarvo::test::TestSunucusu baska;
    zarvo::test::kotuYollariEkle(baska);
    baska.baslat();
    // Closed before `baska`, whose shutdown would otherwise wait out the kept-alive connection.
    zarvo::AgIstemcisi istemci;
    struct Durum {
        QString hedef;
        bool kimlikli;
        Sonuc beklenen;
    };
    const Durum durumlar[] = {
        {baska.adres("/tamam"), false, std::pair{200, QByteArray("tamam")}},
        {baska.adres("/tamam"), true, AgArizaTuru::yonlendirme},
        {sunucu.adres("/tamam"), true, std::pair{200, QByteArray("tamam")}},
        // Not followed, and the redirect is no answer either.
        {QStringLiteral("file:///etc/passwd"), false, AgArizaTuru::yonlendirme},
    };
    for (const auto& d : durumlar) {
        QUrl adres(sunucu.adres("/yonlendir"));
        adres.setQuery(QStringLiteral("hedef=") + QString::fromLatin1(QUrl::toPercentEncoding(d.hedef)));
        zarvo::AgIstegi i;
        i.adres = adres;
        i.tamamiIcin = 5s;
        if (d.kimlikli) {
            i.basliklar.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer gizli-anahtar")));
        }
        EXPECT_EQ(gonder(istemci, i), d.beklenen) << d.hedef.toStdString() << d.kimlikli;
    }
}

// A request's own bound on redirects: the target it refuses is never asked for.
TEST_F(AgTesti, YonlendirmeSiniriReddettigiAdresiIstemez) {
    zarvo::test::TestSunucusu baska;
    std::atomic<int> istekler{0};
    baska.sunucu().Get("/resim", [&istekler](const httplib::Request&, httplib::Response& cevap) {
        ++istekler;
        cevap.set_content("resim", "text/plain");
    });
    baska.baslat();
    zarvo::AgIstemcisi istemci;
    QUrl adres(sunucu.adres("/yonlendir"));
    adres.setQuery(QStringLiteral("hedef=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(baska.adres("/resim"))));
    zarvo::AgIstegi i;
    i.adres = adres;
    i.tamamiIcin = 5s;
    i.yonlendirmeSiniri = [&baska](const QUrl& hedef) {
        return hedef.port() != baska.port();
    };
    EXPECT_EQ(gonder(istemci, i), Sonuc(AgArizaTuru::yonlendirme));
    EXPECT_EQ(istekler, 0);
    i.yonlendirmeSiniri = nullptr;
    EXPECT_EQ(gonder(istemci, i), Sonuc(std::pair{200, QByteArray("resim")}));
    EXPECT_EQ(istekler, 1);
}

TEST_F(AgTesti, BaglantiKurulamayincaMetinYalnizTuruVeSunucuyuAdlandirir) {
    int bosPort = 0;
    {
        zarvo::test::TestSunucusu gecici;
        gecici.baslat();
        bosPort = gecici.port();
    }
    struct Durum {
        QString adres;
        AgArizaTuru tur;
    };
    const Durum durumlar[] = {
        {QStringLiteral("http://ad:parola@127.0.0.1:%1/live/ad/parola/1.ts?password=p").arg(bosPort),
         AgArizaTuru::baglanti},
        // A plain-http server on an https address: the handshake fails, nothing falls back.
        {QStringLiteral("https://ad:parola@127.0.0.1:%1/tamam?password=p").arg(sunucu.port()),
         AgArizaTuru::tls},
    };
    for (const auto& d : durumlar) {
        zarvo::AgIstegi i;
        i.adres = QUrl(d.adres);
        i.tamamiIcin = 5s;
        try {
            zarvo::test::tamamla(istemci.gonder(i));
            ADD_FAILURE() << "beklenen ariza gelmedi";
        } catch (const zarvo::AgArizasi& ariza) {
            EXPECT_EQ(ariza.tur(), d.tur);
            EXPECT_EQ(ariza.metin(), zarvo::agArizaTuruAdi(d.tur) + QStringLiteral("(127.0.0.1)"));
        }
    }
    istemci.kapat();
    EXPECT_EQ(gonder(istemci, istek(QStringLiteral("/tamam"))), Sonuc(AgArizaTuru::kapali));
}

// A client that goes while a reply is under way (here a server that takes its time) ends the
// wait: the request's coroutine ends from the event loop without touching the reply, and
// nothing after its await runs.
TEST_F(AgTesti, IstemciGidinceSurenIstekBiter) {
    auto* gecici = new zarvo::AgIstemcisi;
    bool sonrasi = false;
    auto gorev = [](zarvo::AgIstemcisi* i, zarvo::AgIstegi istek, bool& s) -> QCoro::Task<> {
        co_await i->gonder(std::move(istek));
        s = true;
    }(gecici, istek(QStringLiteral("/yavas-baslik?ms=1000")), sonrasi);
    delete gecici;
    EXPECT_THROW(zarvo::test::tamamla(std::move(gorev)), zarvo::BeklemeIptali);
    EXPECT_FALSE(sonrasi);
}

} // namespace

TEST_F(AgTesti, GovdeHedefeYazilirYazilamayincaAriza) {
    QBuffer hedef;
    hedef.open(QIODevice::WriteOnly);
    auto i = istek(QStringLiteral("/tamam"));
    i.govdeHedefi = &hedef;
    EXPECT_EQ(gonder(istemci, i), (Sonuc{std::pair{200, QByteArray()}}));
    EXPECT_EQ(hedef.data(), QByteArray("tamam"));

    // A compressed body is inflated on its way to the target.
    QBuffer acilan;
    acilan.open(QIODevice::WriteOnly);
    auto gzip = istek(QStringLiteral("/gzip/tamam"));
    gzip.govdeHedefi = &acilan;
    EXPECT_EQ(gonder(istemci, gzip), (Sonuc{std::pair{200, QByteArray()}}));
    EXPECT_EQ(acilan.data(), acikGovde);

    QBuffer salt;
    salt.open(QIODevice::ReadOnly);
    i.govdeHedefi = &salt;
    EXPECT_EQ(gonder(istemci, i), Sonuc{AgArizaTuru::yazilamadi});
}

} // namespace test_ag
