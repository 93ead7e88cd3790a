#pragma once

#include "app/arayuz/gezinme/sayfa_yigini.h"
#include "app/ortak/bolum_karti.h"
#include "app/oynatici/oynatici_ortami.h"
#include "app/veri/kayitlar.h"
#include "app/veri/numaralamalar.h"

#include <QList>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace zarvo {

class AgIstemcisi;
class AkisYerlesimi;
class DurumServisi;
class KatalogServisi;
class SayfaCubugu;
class SistemArayuzu;
class Tercihler;

// What the my-list page hands on unchanged to the pages it opens.
struct ListemGirdileri {
    OynaticiOrtami ortam{};
    SistemArayuzu* sistem = nullptr;
    std::shared_ptr<AgIstemcisi> icerikIstemcisi{}; // the section screens' details reads
};

// A page of section cards under the page bar: the cards wrapped in centred lines, 12 apart, each
// 108 high and as wide as `kartGenisligi` gives for `genislikAdedi` cards, the whole block centred
// in the page body.
class KartSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit KartSayfasi(ListemGirdileri girdiler, QWidget* ust = nullptr);

    const QList<BolumKarti*>& kartlar() const { return _kartlar; }

protected:
    // Shows these cards; existing cards take the new inputs in place, so the focus stays.
    void _kartlariAta(const QList<BolumKarti::Girdiler>& girdiler, int genislikAdedi);
    // Opens `sayfa` on this page's stack and completes when it has left; false when this page is
    // on no stack.
    QCoro::Task<bool> _sayfaAc(Sayfa* sayfa);
    // The section screen of `bolum` over this page's playlist and services.
    Sayfa* _bolumEkrani(Bolum bolum, const QString& baslik, bool favoriler, bool yetiskin) const;
    void resizeEvent(QResizeEvent* olay) override;

    ListemGirdileri _g;
    SayfaCubugu* _cubuk;
    QVBoxLayout* _govde;
    QWidget* _kartAlani;

private:
    void _boyutla();

    AkisYerlesimi* _akis;
    QList<BolumKarti*> _kartlar;
    int _genislikAdedi = 1;
};

// The icon and label of a section's card.
QString bolumSimgesi(Bolum bolum);
QString bolumEtiketi(Bolum bolum);

} // namespace zarvo
