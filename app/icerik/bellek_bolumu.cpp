/*
 * Holds one section's entries in memory and answers reads through one view per adult filter mode.
 * BellekBolumu counts categories and indexes addresses and names once, at construction. _gorunum
 * builds a KipGorunumu for a mode on first use and keeps it for later reads. Each view filters by
 * mode, groups its entries by category and caches its last search, so dilim pages through one
 * search without scanning again.
 */
#include "app/icerik/bellek_bolumu.h"

#include "app/icerik/metin_katlama.h"

namespace zarvo {

namespace {

// Up to sayfaBoyu entries from ofset: with 230 entries, ofset 200 gives 30 and ofset 230 gives
// none.
QList<Kanal> sayfa(const QList<Kanal>& liste, qsizetype ofset) {
    if (ofset < 0 || ofset >= liste.size()) {
        return {};
    }
    return liste.mid(ofset, sayfaBoyu);
}

} // namespace

KipGorunumu::KipGorunumu(const QList<Kanal>& bolumOgeleri, const QList<KategoriSayisi>& bolumKategorileri,
                         YetiskinKipi kip) {
    if (kip == YetiskinKipi::hepsi) {
        _ogeler = bolumOgeleri;
    } else {
        for (const Kanal& kanal : bolumOgeleri) {
            if (kipGosterir(kip, kanal.yetiskinMi())) {
                _ogeler.append(kanal);
            }
        }
    }
    // Entries with an empty category stay in _ogeler but belong to no category list.
    for (const Kanal& kanal : std::as_const(_ogeler)) {
        if (!kanal.kategori().isEmpty()) {
            _kategoriyeGore[kanal.kategori()].append(kanal);
        }
    }
    // The section's order of categories, this view's counts.
    for (const KategoriSayisi& kategori : bolumKategorileri) {
        const auto bulunan = _kategoriyeGore.constFind(kategori.ad);
        if (bulunan != _kategoriyeGore.cend()) {
            // A category with no entries left in this mode is dropped from this view's list.
            _kategoriler.append({kategori.ad, bulunan->size()});
        }
    }
}

QList<Kanal> KipGorunumu::dilim(const QString& arama, qsizetype ofset, const QString& kategori) {
    static const QList<Kanal> bos;
    const QList<Kanal>* taban = &_ogeler;
    if (!kategori.isEmpty()) {
        const auto bulunan = _kategoriyeGore.constFind(kategori);
        // An unknown category reads from an empty list, so every page of it is empty.
        taban = bulunan == _kategoriyeGore.cend() ? &bos : &*bulunan;
    }
    const QString metin = aramaKatlamasi(arama.trimmed());
    if (metin.isEmpty()) {
        return sayfa(*taban, ofset);
    }
    // The NUL keeps pairs apart: category "ab" with text "c" and category "a" with text "bc" get
    // different keys.
    const QString anahtar = kategori + QChar(0) + metin;
    // Only a new category or search text scans the base list; later pages of the same search reuse
    // _sonAramaSonucu.
    if (_sonAramaAnahtari != anahtar) {
        QList<Kanal> sonuc;
        for (const Kanal& kanal : *taban) {
            if (aramaKatlamasi(kanal.ad()).contains(metin)) {
                sonuc.append(kanal);
            }
        }
        _sonAramaAnahtari = anahtar;
        _sonAramaSonucu = std::move(sonuc);
    }
    return sayfa(_sonAramaSonucu, ofset);
}

BellekBolumu::BellekBolumu(const QList<Kanal>& ogeler) : _ogeler(ogeler) {
    QHash<QString, qsizetype> kategoriSirasi;
    for (qsizetype i = 0; i < _ogeler.size(); ++i) {
        const Kanal& kanal = _ogeler[i];
        if (!kanal.kategori().isEmpty()) {
            auto yer = kategoriSirasi.find(kanal.kategori());
            if (yer == kategoriSirasi.end()) {
                // Categories keep their first-appearance order; the hash maps a name to its place
                // in _kategoriSayilari.
                yer = kategoriSirasi.insert(kanal.kategori(), _kategoriSayilari.size());
                _kategoriSayilari.append({kanal.kategori(), 0});
            }
            ++_kategoriSayilari[*yer].adet;
        }
        // Only the first index of an address or a name is stored, so adresle and adla return the
        // earliest of several duplicates.
        if (!_adresDizini.contains(kanal.adres())) {
            _adresDizini.insert(kanal.adres(), i);
        }
        if (!_adDizini.contains(kanal.ad())) {
            _adDizini.insert(kanal.ad(), i);
        }
    }
    _olusturma = QDateTime::currentDateTime();
}

const Kanal* BellekBolumu::adresle(const QString& adres) const {
    const auto bulunan = _adresDizini.constFind(adres);
    return bulunan == _adresDizini.cend() ? nullptr : &_ogeler[*bulunan];
}

const Kanal* BellekBolumu::adla(const QString& ad) const {
    const auto bulunan = _adDizini.constFind(ad);
    return bulunan == _adDizini.cend() ? nullptr : &_ogeler[*bulunan];
}

KipGorunumu& BellekBolumu::_gorunum(YetiskinKipi kip) {
    // operator[] inserts an empty pointer for a mode not seen yet, which is filled below.
    auto& gorunum = _gorunumler[kip];
    if (!gorunum) {
        gorunum = std::make_unique<KipGorunumu>(_ogeler, _kategoriSayilari, kip);
    }
    return *gorunum;
}

} // namespace zarvo
