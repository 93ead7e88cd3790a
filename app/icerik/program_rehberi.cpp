#include "app/icerik/program_rehberi.h"

#include "app/dil/sozluk.h"
#include "app/icerik/xmltv_ayristirici.h"
#include "app/veri/ag_hatalari.h"
#include "platform/ag.h"
#include "platform/gelecek.h"
#include "platform/gorev.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

namespace zarvo {

namespace {

using namespace std::chrono_literals;

// Either the programmes by channel or the reader's error text; exceptions do not cross the worker.
using OkumaSonucu = std::variant<ProgramRehberi::KanalAkislari, QString>;

// Read, grouped by channel and put in order of start on the worker: a guide of a thousand
// channels over a week took the user-interface thread 34 to 49 ms to group and sort.
OkumaSonucu dosyayiOku(const QString& yol, const QSet<QString>& kimlikler) {
    try {
        std::vector<Program> programlar = xmltvDosyasiniOku(yol, kimlikler, ProgramRehberi::enFazlaAcilmis);
        ProgramRehberi::KanalAkislari akislar;
        for (Program& p : programlar) {
            akislar[p.kanalKimligi].push_back(std::move(p));
        }
        for (auto& kanal : akislar) {
            std::stable_sort(kanal.begin(), kanal.end(),
                             [](const Program& a, const Program& b) { return a.baslangic < b.baslangic; });
        }
        return akislar;
    } catch (...) {
        return yakalananHataMetni();
    }
}

} // namespace

ProgramRehberi::ProgramRehberi(AgIstemcisi& istemci, Kaynaklar kaynaklar, QObject* ebeveyn)
    : QObject(ebeveyn), _istemci(istemci), _kaynaklar(std::move(kaynaklar)) {}

QCoro::Task<> ProgramRehberi::akisEsitle(CalmaListesi liste, bool zorla) {
    if (_yukleniyor) {
        co_return;
    }
    if (!zorla && _akisListesi == liste.kimlik && !_akis.isEmpty()) {
        co_return;
    }
    QPointer self(this);
    _yukleniyor = true;
    _kaynaklar.hataMetniAta(std::nullopt);
    emit degisti();
    try {
        KanalAkislari akislar = co_await _xmltvAkisi(liste);
        if (!self) {
            co_return;
        }
        // The guide replaced is freed on a worker too: it holds as many programmes.
        arkaPlanHavuzu().start([eski = std::exchange(_akis, std::move(akislar))]() mutable { eski = {}; });
        _akisListesi = liste.kimlik;
    } catch (const AgHatasi& h) {
        if (self) {
            _kaynaklar.hataMetniAta(Sozluk::su()->akisAlinamadi(h.nedenMetni()));
        }
    } catch (...) {
        if (self) {
            _kaynaklar.hataMetniAta(Sozluk::su()->akisOkunamadi(yakalananHataMetni()));
        }
    }
    if (!self) {
        co_return;
    }
    _yukleniyor = false;
    emit degisti();
}

QCoro::Task<ProgramRehberi::KanalAkislari> ProgramRehberi::_xmltvAkisi(const CalmaListesi& liste) {
    const QStringList adresler = akisAdresleri(co_await _kaynaklar.akisAdresiOku(liste.kimlik));
    if (adresler.isEmpty()) {
        co_return KanalAkislari{};
    }
    // Read once the first guide has arrived, and kept for the next address.
    std::optional<QSet<QString>> kimlikler;
    // The first guide that loads wins; when none does, the first one's failure is the answer.
    std::exception_ptr ilkHata;
    for (const QString& adres : adresler) {
        try {
            co_return co_await _xmltvIndir(adres, liste.kimlik, kimlikler);
        } catch (...) {
            if (!ilkHata) {
                ilkHata = std::current_exception();
            }
        }
    }
    std::rethrow_exception(ilkHata);
}

// The playlist's channel ids are read only once the guide is here: the read walks the whole
// catalog of the playlist, and the screens' own reads wait behind it on the catalog's worker.
QCoro::Task<ProgramRehberi::KanalAkislari>
ProgramRehberi::_xmltvIndir(QString adres, QString liste, std::optional<QSet<QString>>& kimlikler) {
    QPointer self(this);
    GeciciDosya dosya;
    AgIstegi istek;
    istek.adres = QUrl(adres);
    istek.tamamiIcin = 180s;
    istek.enFazlaBoyut = enFazlaIndirme;
    AgCevabi cevap;
    try {
        cevap = co_await _istemci.dosyayaGonder(std::move(istek), dosya);
    } catch (const AgArizasi& ariza) {
        throw AgHatasi(ariza);
    }
    if (cevap.durum >= 400) {
        throw AgHatasi(cevap.durum, Sozluk::su()->akisDurumKodu(cevap.durum));
    }
    if (!self) {
        co_return KanalAkislari{};
    }
    if (!kimlikler) {
        kimlikler = co_await _kaynaklar.kanalKimlikleri(liste);
        if (!self) {
            co_return KanalAkislari{};
        }
    }
    const QString yol = dosya.fileName();
    // Kept in a variable of its own: g++ 12 destroys a lambda temporary inside a co_await
    // expression twice.
    auto okuma = arkaPlandaHesapla([yol, kimlikler = *kimlikler] { return dosyayiOku(yol, kimlikler); });
    OkumaSonucu sonuc = co_await okuma;
    if (auto* hata = std::get_if<QString>(&sonuc)) {
        throw XmltvHatasi(*hata);
    }
    co_return std::move(std::get<KanalAkislari>(sonuc));
}

QStringList ProgramRehberi::akisAdresleri(const QString& adres) {
    QStringList adresler;
    for (const QString& parca : adres.split(QLatin1Char(','))) {
        const QString a = parca.trimmed();
        if (!a.isEmpty()) {
            adresler.append(a);
        }
    }
    return adresler;
}

QCoro::Task<bool> ProgramRehberi::akisVarMi(CalmaListesi liste) {
    if (liste.tur == ListeTuru::xtream) {
        co_return true;
    }
    co_return !(co_await _kaynaklar.akisAdresiOku(liste.kimlik)).isEmpty();
}

QCoro::Task<std::vector<Program>> ProgramRehberi::kanalAkisi(CalmaListesi liste, Kanal kanal) {
    if (auto it = _akis.constFind(kanal.kimlik()); it != _akis.cend() && !it->empty()) {
        co_return *it;
    }
    if (liste.tur != ListeTuru::xtream) {
        co_return std::vector<Program>{};
    }
    QPointer self(this);
    std::vector<Program> programlar;
    try {
        programlar = co_await _kaynaklar.kisaAkis(liste, kanal.kimlik());
    } catch (...) {
        // A provider's broken short guide leaves the channel without a guide; it never stops
        // the channel from opening.
        co_return std::vector<Program>{};
    }
    if (self && !programlar.empty()) {
        _akis.insert(kanal.kimlik(), programlar);
    }
    co_return programlar;
}

} // namespace zarvo
