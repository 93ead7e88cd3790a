#include "app/oynatici/acilis_olcer.h"
#include "platform/kirpma.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace test_acilis_olcer {

const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

QDateTime sonra(qint64 ms) {
    return t0.addMSecs(ms);
}

TEST(SunucuAdresi, HostWithPortBySchemeOrExplicit) {
    const std::vector<std::pair<QString, QString>> tablo{
        {"http://IPTV.Example.com:8080/live/a/b/1.ts", "iptv.example.com:8080"},
        {"https://cdn.example.com/film.mp4", "cdn.example.com:443"},
        {"http://cdn.example.com/x", "cdn.example.com:80"},
        {"rtmp://media.example.com/app", "media.example.com:1935"},
        {"rtsp://cam.example.com/s", "cam.example.com:554"},
        {"srt://relay.example.com/s", "relay.example.com"},
        {"/home/u/indirilen/a.mp4", ""},
        {"  ", ""},
    };
    for (const auto& [adres, beklenen] : tablo) {
        EXPECT_EQ(sunucuAdresi(adres), beklenen) << adres.toStdString();
    }
}

TEST(AdresleriKirp, KeepsOnlySchemeAndHost) {
    const std::vector<std::pair<QString, QString>> tablo{
        {"Failed to open http://user:pass@host.tv:8080/live/user/pass/1.ts?token=abc now",
         "Failed to open http://host.tv:8080/… now"},
        {"see https://host.tv/", "see https://host.tv/"},
        {"see https://host.tv", "see https://host.tv"},
        // User info holding "/" or "@" is cut too, not taken for the host.
        {"x http://us/er:p@ss@host.tv/a y", "x http://host.tv/… y"},
        {"x http://user:p@ss@host.tv/a", "x http://host.tv/…"},
        {"no address here", "no address here"},
        {"a http://h1/x b rtmp://u@h2/y", "a http://h1/… b rtmp://h2/…"},
    };
    for (const auto& [metin, beklenen] : tablo) {
        EXPECT_EQ(adresleriKirp(metin), beklenen) << metin.toStdString();
    }
}

TEST(AcilisEki, PartsInOrderCleanedAndCut) {
    AcilisEkiParcalari p{.ag = "", .bm = 120, .bo = "canli", .s = "ok", .sv = "iptv.example.com:8080"};
    p.ik = 300;
    p.y = "vaapi";
    p.v = "h264";
    p.h = 1080;
    EXPECT_EQ(acilisEki(p), "s=ok;sv=iptv.example.com:8080;bo=canli;bm=120;ik=300;y=vaapi;v=h264;h=1080");

    AcilisEkiParcalari uzun{.ag = "", .bo = "film", .s = "hata", .sv = QString(60, 'a')};
    uzun.n = "http";
    uzun.hk = 403;
    uzun.m = "HTTP error 403  Forbidden\n for http://u:p@h/x?y";
    const QString metin = acilisEki(uzun);
    EXPECT_EQ(metin, "s=hata;n=http;hk=403;sv=" + QString(40, 'a') +
                         ";bo=film;m=HTTP error 403 Forbidden for http://h/…");

    AcilisEkiParcalari ayiricili{.ag = "", .bo = "c a;n=l", .s = "ok", .sv = ""};
    ayiricili.m = QString(400, 'x');
    const QString kesik = acilisEki(ayiricili);
    EXPECT_TRUE(kesik.startsWith("s=ok;bo=canl;m=xxx"));
    EXPECT_EQ(kesik.size(), 255);
}

TEST(AcilisEki, IletiGizlilerdenKesilmedenOnceTemizlenir) {
    gizliDegerleriBildir(QStringLiteral("acilis-eki"), {QStringLiteral("cihaz-anahtari-7781")});
    AcilisEkiParcalari p{.ag = "", .bo = "film", .s = "hata", .sv = "h.tv"};
    // Forms the address shortening does not see, and a known value that the cut to 255
    // characters would split, leaving its start unrecognised.
    p.m = "at //ali:parola9@h.tv/x password=parola9 u=http%3A%2F%2Fali%3Aparola9%40h.tv " +
          QString(142, 'x') + " key cihaz-anahtari-7781";
    const QString ek = acilisEki(p);
    EXPECT_TRUE(ek.startsWith("s=hata;sv=h.tv;bo=film;m=at ")) << ek.toStdString();
    for (const char* gizli : {"parola9", "ali", "cihaz"}) {
        EXPECT_FALSE(ek.contains(QLatin1String(gizli))) << gizli << " in " << ek.toStdString();
    }
    gizliDegerleriBildir(QStringLiteral("acilis-eki"), {});
}

TEST(AcilisNedeni, KindsByTableAndProbe) {
    struct Durum {
        QStringList iletiler;
        bool yanitladi;
        QString n;
        std::optional<qint64> hk;
        QString m;
    };
    const std::vector<Durum> tablo{
        {{"ffmpeg: tcp: Connection timed out", "ffmpeg: http: HTTP error 403 Forbidden"},
         false,
         "http",
         403,
         "ffmpeg: http: HTTP error 403 Forbidden"},
        {{"Server returned 4XX Client Error"},
         true,
         "http",
         std::nullopt,
         "Server returned 4XX Client Error"},
        {{"tcp: Connection timed out"}, false, "ag_yok", std::nullopt, "tcp: Connection timed out"},
        {{"tcp: Connection timed out"}, true, "zaman_asimi", std::nullopt, "tcp: Connection timed out"},
        // The kinds are tried in the table's order over all texts.
        {{"Connection refused", "Failed to resolve hostname x"},
         true,
         "dns",
         std::nullopt,
         "Failed to resolve hostname x"},
        {{"Could not open codec h265"}, false, "cozucu", std::nullopt, "Could not open codec h265"},
        {{"a", "b"}, true, "bilinmiyor", std::nullopt, "b"},
        {{}, true, "bilinmiyor", std::nullopt, ""},
        {{}, false, "ag_yok", std::nullopt, ""},
    };
    for (const auto& d : tablo) {
        const auto neden = acilisNedeni(d.iletiler, d.yanitladi);
        EXPECT_EQ(neden.n, d.n) << d.iletiler.join('|').toStdString();
        EXPECT_EQ(neden.hk, d.hk);
        EXPECT_EQ(neden.m, d.m);
    }
}

TEST(AcilisDenemesi, OneOutcomeWithItsTimes) {
    AcilisDenemesi ok(t0, "h:80", "canli");
    ok.akisAcildi(sonra(400));
    EXPECT_EQ(ok.akisAcildi(sonra(900)), sonra(400));
    const auto sonuc = ok.ok(sonra(1000), 720, true, "h264", "");
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->first, 1000);
    EXPECT_EQ(sonuc->second, "s=ok;sv=h:80;bo=canli;bm=400;ik=600;y=no;v=h264;h=720");
    EXPECT_FALSE(ok.vaz(sonra(2000)));
    EXPECT_FALSE(ok.hata(true));

    AcilisDenemesi radyo(t0, "h:80", "radyo");
    radyo.akisAcildi(sonra(300));
    EXPECT_EQ(radyo.ok(sonra(300), 0, false, "", "")->second, "s=ok;sv=h:80;bo=radyo;bm=300");

    AcilisDenemesi bekleyen(t0, "h:80", "film");
    EXPECT_FALSE(bekleyen.hata(true)); // no error seen: no failure outcome
    EXPECT_EQ(bekleyen.vaz(sonra(2000))->second, "s=vaz;n=bekle_baglanti;sv=h:80;bo=film");
    AcilisDenemesi kareBekleyen(t0, "", "film");
    kareBekleyen.akisAcildi(sonra(100));
    EXPECT_EQ(kareBekleyen.vaz(sonra(2000))->second, "s=vaz;n=bekle_kare;bo=film;bm=100");

    AcilisDenemesi hatali(t0, "h:80", "canli");
    hatali.hataGoruldu(sonra(700), "HTTP error 404 Not Found");
    hatali.hataGoruldu(sonra(900), "loading failed");
    const auto h = hatali.hata(true);
    EXPECT_EQ(h->first, 700);
    EXPECT_EQ(h->second, "s=hata;n=http;hk=404;sv=h:80;bo=canli;bm=700;m=HTTP error 404 Not Found");
}

TEST(AcilisDenemesi, KeepsTwentyDistinctTextsAndClampsTimes) {
    AcilisDenemesi d(t0, "", "canli");
    d.ileti("  a  ");
    d.ileti("a");
    d.ileti("");
    for (int i = 0; i < 30; ++i) {
        d.ileti(QString::number(i));
    }
    EXPECT_EQ(d.iletiler().size(), 20);
    EXPECT_EQ(d.iletiler().first(), "a");
    EXPECT_EQ(d.iletiler().last(), "18");
    EXPECT_EQ(AcilisDenemesi::ms(t0, sonra(-5)), 0);
    EXPECT_EQ(AcilisDenemesi::ms(t0, sonra(700'000)), 600'000);
}

} // namespace test_acilis_olcer
} // namespace zarvo
