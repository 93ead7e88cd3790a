// A small app for the engine's and the runner's tests. It answers on "deneme/uygulama":
//   "argumanlar"  -> its entry-point arguments
//   "hizmet"      -> the text that the plug-in "deneme" published, or null
//   "kokuGoster"  -> sets its root view (the first frame follows)
//   "pencere"     -> calls {"metot", "arguman"} on "zarvoapp/pencere" and answers with the reply
// Started with the argument "--komutlar" it also reads lines from standard input and writes one
// answer line per command: "kokuGoster", "tamEkran acik|kapali|bos|1", "tamEkranMi", "cihaz",
// "eklentiler" (the plug-ins whose service it finds), "ekran" (the display size of the device
// facts, "yok" when none), "cikis".
#include "motor/eklenti_adlari.h"
#include "motor/eklenti_hizmetleri.h"
#include "motor/metot_kanali.h"
#include "motor/uygulama_baglami.h"
#include "platform/cihaz_bilgisi.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace zarvo;

struct DenemeUygulamasi;
// Lives while its engine runs; the tests start one engine at a time.
std::unique_ptr<DenemeUygulamasi> uygulama;

struct DenemeUygulamasi {
    UygulamaBaglami& baglam;
    MetotKanali kendi{baglam.ulak(), "deneme/uygulama"};
    MetotKanali pencere{baglam.ulak(), "zarvoapp/pencere"};
    MetotKanali cihaz{baglam.ulak(), "zarvoapp/cihaz"};
    QPointer<QWidget> kokGorunum;

    void kokuGoster() {
        auto* kok = new QWidget;
        kok->setAutoFillBackground(true);
        QPalette renkler = kok->palette();
        renkler.setColor(QPalette::Window, QColor(0x14, 0x1B, 0x2D));
        renkler.setColor(QPalette::WindowText, QColor(0xF2, 0xF5, 0xFA));
        kok->setPalette(renkler);
        auto* yazi = new QLabel("Zarvo");
        QFont yazitipi = yazi->font();
        yazitipi.setPointSize(48);
        yazi->setFont(yazitipi);
        yazi->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(kok))->addWidget(yazi);
        kokGorunum = kok;
        baglam.kokGorunumuCalistir(kok);
    }

    static std::string yaniMetni(const MetotYaniti& y) {
        switch (y.tur) {
        case MetotYaniti::Tur::basari:
            if (auto* b = y.deger.al<bool>()) {
                return *b ? "basari true" : "basari false";
            }
            return y.deger.bosMu() ? "basari bos" : "basari deger";
        case MetotYaniti::Tur::hata:
            return "hata " + y.hataKodu;
        case MetotYaniti::Tur::isleyiciYok:
            break;
        }
        return "isleyiciYok";
    }

    void komut(const std::string& satir) {
        auto yaz = [satir](const std::string& sonuc) {
            std::cout << satir << ": " << sonuc << std::endl;
        };
        if (satir == "kokuGoster") {
            kokuGoster();
            yaz("tamam");
        } else if (satir.rfind("tamEkran ", 0) == 0) {
            std::string istek = satir.substr(9);
            KanalDegeri arguman;
            if (istek == "acik" || istek == "kapali") {
                arguman = KanalHaritasi{{"acik", istek == "acik"}};
            } else if (istek == "1") {
                arguman = KanalHaritasi{{"acik", 1}};
            }
            pencere.cagir("tamEkran", arguman, [yaz](const MetotYaniti& y) { yaz(yaniMetni(y)); });
        } else if (satir == "tamEkranMi" || satir == "bilinmeyen") {
            pencere.cagir(satir, {}, [yaz](const MetotYaniti& y) { yaz(yaniMetni(y)); });
        } else if (satir == "cihaz") {
            cihaz.cagir("bosAlan", {}, [yaz](const MetotYaniti& y) { yaz(yaniMetni(y)); });
        } else if (satir == "eklentiler") {
            std::string bulunan;
            for (const char* ad : {eklenti::baglanti, eklenti::guvenliDepo, eklenti::videoKitapliklari,
                                   eklenti::videoCikisi, eklenti::paylasim, eklenti::urlAcici}) {
                if (baglam.hizmet<void>(ad)) {
                    bulunan += bulunan.empty() ? ad : std::string(" ") + ad;
                }
            }
            yaz(bulunan);
        } else if (satir == "ekran") {
            const auto ilk = baglam.hizmet<IlkEkran>(eklenti::ilkEkran);
            const auto ekran = cihazBilgisiOku(ilk ? std::optional(ilk->fizikselPiksel) : std::nullopt).ekran;
            yaz(ekran ? std::to_string(ekran->width()) + "x" + std::to_string(ekran->height()) : "yok");
        } else if (satir == "cikis") {
            // Closing stops the engine, which deletes this object: not from inside its own call.
            QTimer::singleShot(0, [pencere = QPointer<QWidget>(kokGorunum ? kokGorunum->window() : nullptr)] {
                if (pencere) {
                    pencere->close();
                }
            });
        } else {
            yaz("bilinmiyor");
        }
    }

    explicit DenemeUygulamasi(UygulamaBaglami& b) : baglam(b) {
        kendi.isleyiciAta([this](const MetotCagrisi& cagri, MetotSonucu& sonuc) {
            if (cagri.metot == "argumanlar") {
                KanalListesi liste;
                for (const auto& a : baglam.argumanlar()) {
                    liste.push_back(a);
                }
                sonuc.basari(liste);
            } else if (cagri.metot == "hizmet") {
                auto metin = baglam.hizmet<std::string>("deneme");
                sonuc.basari(metin ? KanalDegeri(*metin) : KanalDegeri());
            } else if (cagri.metot == "kokuGoster") {
                kokuGoster();
                sonuc.basari();
            } else if (cagri.metot == "pencere") {
                auto* h = cagri.arguman.al<KanalHaritasi>();
                auto metot = h ? h->find("metot") : KanalHaritasi::const_iterator{};
                if (!h || metot == h->end() || !metot->second.al<std::string>()) {
                    sonuc.hata("arguman", "metot eksik");
                    return;
                }
                auto arguman = h->find("arguman");
                auto ileri = std::make_shared<MetotSonucu>(std::move(sonuc));
                pencere.cagir(
                    *metot->second.al<std::string>(), arguman == h->end() ? KanalDegeri{} : arguman->second,
                    [ileri](const MetotYaniti& y) {
                        if (y.tur == MetotYaniti::Tur::basari) {
                            ileri->basari(y.deger);
                        } else {
                            ileri->hata(y.tur == MetotYaniti::Tur::hata ? y.hataKodu : "isleyiciYok", "");
                        }
                    });
            } else {
                sonuc.uygulanmadi();
            }
        });
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void zarvo_uygulama_girisi(UygulamaBaglami& baglam) {
    uygulama = std::make_unique<DenemeUygulamasi>(baglam);
    baglam.durunca([] { uygulama.reset(); });
    const auto& argumanlar = baglam.argumanlar();
    if (std::find(argumanlar.begin(), argumanlar.end(), "--komutlar") == argumanlar.end()) {
        return;
    }
    auto* okuyucu = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QApplication::instance());
    QObject::connect(okuyucu, &QSocketNotifier::activated, [okuyucu] {
        static std::string birikmis;
        char parca[256];
        ssize_t n = ::read(STDIN_FILENO, parca, sizeof parca);
        if (n <= 0) {
            okuyucu->setEnabled(false);
            return;
        }
        birikmis.append(parca, static_cast<std::size_t>(n));
        for (auto son = birikmis.find('\n'); son != std::string::npos; son = birikmis.find('\n')) {
            std::string satir = birikmis.substr(0, son);
            birikmis.erase(0, son + 1);
            if (uygulama) {
                uygulama->komut(satir);
            }
        }
    });
    std::cout << "basladi" << std::endl;
}
