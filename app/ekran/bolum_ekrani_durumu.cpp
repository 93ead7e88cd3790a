#include "app/ekran/bolum_ekrani_durumu.h"

#include "app/icerik/katalog_servisi.h"
#include "app/icerik/metin_katlama.h"
#include "app/veri/tercihler.h"
#include "platform/gorev.h"

#include <QPointer>
#include <algorithm>

namespace zarvo {

BolumEkraniDurumu::BolumEkraniDurumu(BolumEkraniGirdileri girdiler, QObject* ust)
    : QObject(ust), _g(std::move(girdiler)) {
    _aramaZamanlayici.setSingleShot(true);
    _aramaZamanlayici.setInterval(300);
    connect(&_aramaZamanlayici, &QTimer::timeout, this, [this] { _arkada(_yenidenOku()); });
    connect(_g.ortam.katalog, &KatalogServisi::degisti, this, &BolumEkraniDurumu::_servisDegisti);
}

BolumEkraniDurumu::~BolumEkraniDurumu() {
    _aramaZamanlayici.stop();
}

void BolumEkraniDurumu::_arkada(QCoro::Task<> gorev) {
    arkaPlandaCalistir(std::move(gorev));
}

void BolumEkraniDurumu::seciliAta(std::optional<Kanal> kanal) {
    _secili = std::move(kanal);
    emit degisti();
}

std::optional<YetiskinKipi> BolumEkraniDurumu::_kip() const {
    return _g.yetiskin ? std::optional(YetiskinKipi::yalniz) : std::nullopt;
}

bool BolumEkraniDurumu::_m3uDizisi() const {
    return _g.bolum == Bolum::dizi && _g.ortam.liste.tur != ListeTuru::xtream;
}

bool BolumEkraniDurumu::_afisliBolum() const {
    return _g.bolum == Bolum::film || _g.bolum == Bolum::dizi;
}

void BolumEkraniDurumu::baslat() {
    _arkada(_ilkYukleme());
}

QCoro::Task<> BolumEkraniDurumu::_ilkYukleme() {
    QPointer self(this);
    if (_g.favoriler) {
        co_await _yenidenOku();
        co_return;
    }
    YerelKatalog& katalog = _g.ortam.katalog->yerelKatalog();
    const qint64 adet = co_await katalog.adet(_g.ortam.liste.kimlik, _g.bolum, YetiskinKipi::hepsi);
    if (!self) {
        co_return;
    }
    _bolumAdedi = adet;
    if (adet == 0) {
        co_await _g.ortam.katalog->esitle(_g.ortam.liste, _g.bolum);
        if (!self) {
            co_return;
        }
    }
    co_await _yenidenOku();
    if (!self) {
        co_return;
    }
    co_await _sonKanaliAc();
}

QCoro::Task<> BolumEkraniDurumu::_yenidenOku() {
    QPointer self(this);
    const int nesil = ++_nesil;
    // Room for what the generation may read, where it is known: the whole section, or one of
    // its categories (a search finds an unknown share).
    qint64 beklenen = 0;
    if (_arama.trimmed().isEmpty() && !_g.favoriler && !_m3uDizisi()) {
        beklenen = _bolumAdedi;
        if (_kategori) {
            const auto k = std::find_if(_kategoriler.cbegin(), _kategoriler.cend(),
                                        [&](const KategoriSayisi& s) { return s.ad == *_kategori; });
            beklenen = k != _kategoriler.cend() ? k->adet : 0;
        }
    }
    _model.temizle(beklenen);
    _sonSira.reset();
    _yukleniyor = false;
    _sonaGidiliyor = false;
    emit degisti();
    // The first page before the categories: it is what the user waits for.
    co_await _dahaOku(nesil);
    if (!self || _nesil != nesil) {
        co_return;
    }
    QList<KategoriSayisi> kategoriler;
    if (!_g.favoriler) {
        kategoriler = co_await _g.ortam.katalog->yerelKatalog().kategoriler(_g.ortam.liste.kimlik, _g.bolum,
                                                                            _m3uDizisi(), _kip());
    }
    if (!self || _nesil != nesil) {
        co_return;
    }
    _kategoriler = std::move(kategoriler);
    emit degisti();
}

QCoro::Task<> BolumEkraniDurumu::_dahaOku(std::optional<int> verilenNesil) {
    QPointer self(this);
    const int nesil = verilenNesil.value_or(_nesil);
    if (_yukleniyor || bitti() || nesil != _nesil) {
        co_return;
    }
    _yukleniyor = true;
    const QString terim = _arama.trimmed();
    QString kategori = _kategori.value_or(QString());
    if (!terim.isEmpty() && !_g.ortam.tercihler->kategoriIcindeArama()) {
        kategori.clear();
    }
    const qint64 ofset = kanallar().size();
    YerelKatalog& katalog = _g.ortam.katalog->yerelKatalog();
    QList<Kanal> sayfa;
    std::optional<qint64> sonSira;
    if (_g.favoriler) {
        if (ofset == 0) {
            const QList<Kanal> favoriler =
                co_await katalog.favoriler(_g.ortam.liste.kimlik, _g.bolum, _kip());
            const QString katli = aramaKatlamasi(terim);
            for (const Kanal& k : favoriler) {
                if (aramaKatlamasi(k.ad()).contains(katli)) {
                    sayfa.append(k);
                }
            }
        }
    } else if (_m3uDizisi()) {
        sayfa = co_await katalog.diziBasliklari(_g.ortam.liste.kimlik, terim, ofset, kategori, _kip());
    } else {
        // After the first page, from the last entry shown: reading by offset counts every row
        // before the page, slower the further down it lies.
        KanalSayfasi okunan =
            co_await katalog.kanalSayfasi(_g.ortam.liste.kimlik, _g.bolum, terim, ofset,
                                          ofset > 0 ? _sonSira : std::nullopt, kategori, _kip());
        sayfa = std::move(okunan.kanallar);
        sonSira = okunan.sonSira;
    }
    if (!self) {
        co_return;
    }
    if (_nesil != nesil) {
        // The gate belongs to the newer generation now, whose own read may be running.
        co_return;
    }
    if (kanallar().size() != ofset) {
        // Another page took this place meanwhile; appending would show it twice.
        _yukleniyor = false;
        co_return;
    }
    // The rows' arrival moves the scroll range, and near its end the view asks for the next page
    // at once, before `ekle` returns: that one starts after this page, and after the last page
    // none is read.
    const bool son = _g.favoriler || sayfa.size() < sayfaBoyu;
    _sonSira = sonSira;
    _yukleniyor = son;
    _model.ekle(sayfa, son);
    if (son) {
        _yukleniyor = false;
    }
    emit degisti();
    if (_sonaGidiliyor && bitti()) {
        _sonaGidiliyor = false;
        emit sonaVarildi();
    } else if (_sonaGidiliyor && !_yukleniyor) {
        // A page the view asked for while this one arrived goes on from its own end.
        _arkada(_dahaOku(nesil));
    }
    if (ofset == 0) {
        // Once a generation: the marks change here (`_favoriDegistir`) or come with a re-read.
        co_await _favorileriOku();
    }
}

QCoro::Task<> BolumEkraniDurumu::_favorileriOku() {
    QPointer self(this);
    YerelKatalog& katalog = _g.ortam.katalog->yerelKatalog();
    const QList<Kanal> favoriler = co_await katalog.favoriler(_g.ortam.liste.kimlik, std::nullopt, _kip());
    if (!self) {
        co_return;
    }
    const QSet<QString> kayip = co_await katalog.kayipFavoriler(_g.ortam.liste.kimlik);
    if (!self) {
        co_return;
    }
    _kayipAdresler = kayip;
    _favoriAdresleri.clear();
    for (const Kanal& k : favoriler) {
        _favoriAdresleri.insert(k.adres());
    }
    emit degisti();
}

QCoro::Task<> BolumEkraniDurumu::_sonKanaliAc() {
    if (!_g.ortam.tercihler->acilistaSonKanal() || _afisliBolum() || _g.favoriler) {
        co_return;
    }
    for (const Kanal& k : kanallar()) {
        if (_g.ortam.tercihler->sonKanalMi(_g.ortam.liste.kimlik, k.adres())) {
            if (_oynat) {
                const Kanal bulunan = k;
                _oynat(bulunan);
            }
            co_return;
        }
    }
}

void BolumEkraniDurumu::_kaydirildi(int konum, int enFazla) {
    if (konum >= enFazla - sayfaPayi) {
        _arkada(_dahaOku());
    }
}

void BolumEkraniDurumu::sonaGit() {
    if (bitti()) {
        emit sonaVarildi();
        return;
    }
    _sonaGidiliyor = true;
    // A read under way goes on to the next when it ends.
    _arkada(_dahaOku());
}

void BolumEkraniDurumu::_servisDegisti() {
    if (!_g.ortam.katalog->esitleniyorMu(_g.bolum)) {
        _arkada(_yenidenOku());
    }
}

void BolumEkraniDurumu::_aramayiDegistir() {
    _aramaAcik = !_aramaAcik;
    emit aramaAcikDegisti(_aramaAcik);
    emit degisti();
    if (_aramaAcik) {
        return;
    }
    _aramaZamanlayici.stop();
    if (!_arama.isEmpty()) {
        _arama.clear();
        _arkada(_yenidenOku());
    }
}

void BolumEkraniDurumu::aramaMetniDegisti(const QString& metin) {
    _arama = metin;
    _aramaZamanlayici.start();
}

void BolumEkraniDurumu::_kategoriSec(std::optional<QString> ad) {
    _kategori = std::move(ad);
    _arkada(_yenidenOku());
}

QCoro::Task<> BolumEkraniDurumu::_favoriDegistir(Kanal kanal) {
    QPointer self(this);
    const bool favori =
        co_await _g.ortam.katalog->yerelKatalog().favoriDegistir(_g.ortam.liste.kimlik, kanal);
    if (!self) {
        co_return;
    }
    if (_g.favoriler && !favori) {
        co_await _yenidenOku();
        co_return;
    }
    if (favori) {
        _favoriAdresleri.insert(kanal.adres());
    } else {
        _favoriAdresleri.remove(kanal.adres());
    }
    emit degisti();
}

QCoro::Task<> BolumEkraniDurumu::yenile() {
    QPointer self(this);
    co_await _g.ortam.katalog->esitle(_g.ortam.liste, _g.bolum, false);
    if (!self) {
        co_return;
    }
    co_await _yenidenOku();
    if (!self) {
        co_return;
    }
    if (_g.bolum == Bolum::canli) {
        co_await _g.ortam.katalog->akisEsitle(_g.ortam.liste, true);
    }
}

} // namespace zarvo
