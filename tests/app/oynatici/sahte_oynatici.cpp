#include "tests/app/oynatici/sahte_oynatici.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace zarvo::test {

SahteOynatici::SahteOynatici() = default;

QStringList SahteOynatici::acilanlar() const {
    QStringList adresler;
    for (const auto& komut : komutlar) {
        if (komut.value("name") == QStringLiteral("loadfile")) {
            adresler.append(komut.value("url").toString());
        }
    }
    return adresler;
}

QWidget* SahteOynatici::goruntuOlustur(QWidget* ebeveyn) {
    return new QWidget(ebeveyn);
}

namespace {

int bekleyenYanitlar = 0;

// Counts an answer from its request until its step has run or was dropped.
struct BekleyenYanit {
    BekleyenYanit() { ++bekleyenYanitlar; }
    ~BekleyenYanit() { --bekleyenYanitlar; }
};

} // namespace

bool SahteOynatici::yanitBekleyenVar() {
    return bekleyenYanitlar > 0;
}

bool SahteOynatici::yanitlarVerildi() {
    if (yanitBekleyenVar()) {
        return false;
    }
    QCoreApplication::processEvents();
    return !yanitBekleyenVar();
}

void SahteOynatici::_sonra(std::function<void()> is) {
    QTimer::singleShot(0, this, [is = std::move(is), sayac = std::make_shared<BekleyenYanit>()] { is(); });
}

void SahteOynatici::_komutGonder(quint64 kimlik, const QVariantMap& komut) {
    komutlar.push_back(komut);
    const QString ad = komut.value("name").toString();
    if (ad == QStringLiteral("loadfile")) {
        const qint64 giris = ++_giris;
        const QString adres = komut.value("url").toString();
        _sonra([this, kimlik, giris, adres] {
            _yanitGeldi(kimlik, 0, QVariantMap{{"playlist_entry_id", giris}});
            if (bozukAdresler.contains(adres)) {
                dosyaBaslat(giris);
                dosyaBitir(BitisNedeni::hata, hataMetni, giris);
            } else if (kendiliginden) {
                dosyaBaslat(giris);
                dosyaYukle();
            }
        });
    } else if (ad == QStringLiteral("stop")) {
        _sonra([this, kimlik] {
            _yanitGeldi(kimlik, 0);
            dosyaBitir(BitisNedeni::durduruldu);
        });
    } else {
        _sonra([this, kimlik] { _yanitGeldi(kimlik, 0); });
    }
}

void SahteOynatici::_okumaGonder(quint64 kimlik, const QString& ad) {
    okunanlar.append(ad);
    _sonra([this, kimlik, ad] {
        if (ozellikler.contains(ad)) {
            _yanitGeldi(kimlik, 0, ozellikler.value(ad));
        } else {
            _yanitGeldi(kimlik, -10);
        }
    });
}

void SahteOynatici::_yazmaGonder(quint64 kimlik, const QString& ad, const QString& deger) {
    yazilanlar.emplace_back(ad, deger);
    _sonra([this, kimlik] { _yanitGeldi(kimlik, 0); });
}

void SahteOynatici::dosyaBaslat(qint64 giris) {
    _olayGeldi({OynaticiOlayTuru::dosyaBasladi, BitisNedeni::diger, giris ? giris : _giris, {}});
}

void SahteOynatici::dosyaYukle() {
    _olayGeldi({OynaticiOlayTuru::dosyaYuklendi});
}

void SahteOynatici::kareGoster(int genislik, int yukseklik) {
    ozellikler.insert(QStringLiteral("vid"), QStringLiteral("1"));
    ozellikler.insert(QStringLiteral("video-params/w"), QString::number(genislik));
    ozellikler.insert(QStringLiteral("video-params/h"), QString::number(yukseklik));
    _olayGeldi({OynaticiOlayTuru::videoAyarlandi});
}

void SahteOynatici::dosyaBitir(BitisNedeni neden, const QString& metin, qint64 giris) {
    _olayGeldi({OynaticiOlayTuru::dosyaBitti, neden, giris ? giris : _giris, metin});
    _olayGeldi({OynaticiOlayTuru::bosta});
}

void SahteOynatici::gunluk(const QString& metin) {
    _olayGeldi({OynaticiOlayTuru::gunluk, BitisNedeni::diger, 0, metin});
}

void SahteOynatici::ozellik(const QString& ad, const QVariant& deger) {
    if (deger.isValid()) {
        ozellikler.insert(ad, deger.toString());
    } else {
        ozellikler.remove(ad);
    }
    _ozellikGeldi(ad, deger);
}

} // namespace zarvo::test
