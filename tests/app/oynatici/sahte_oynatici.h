#pragma once

#include "app/oynatici/oynatici.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace zarvo::test {

// The player facade over a script instead of the library: requests are recorded and answered
// from the event loop (reads from `ozellikler`), and the test plays the library's events. An
// open is answered with a new playlist entry, whose file starts and loads at once unless
// `kendiliginden` is off; an address in `bozukAdresler` starts and ends with `hataMetni`.
class SahteOynatici : public Oynatici {
    Q_OBJECT
public:
    SahteOynatici();

    QHash<QString, QString> ozellikler;
    bool kendiliginden = true;
    QSet<QString> bozukAdresler;
    QString hataMetni = QStringLiteral("loading failed");

    std::vector<QVariantMap> komutlar;
    std::vector<std::pair<QString, QString>> yazilanlar;
    QStringList okunanlar;
    // The addresses opened, in order.
    QStringList acilanlar() const;
    qint64 sonGiris() const { return _giris; }

    QWidget* goruntuOlustur(QWidget* ebeveyn) override;

    // The library's side.
    void dosyaBaslat(qint64 giris = 0);
    void dosyaYukle();
    void kareGoster(int genislik = 1920, int yukseklik = 1080);
    void dosyaBitir(BitisNedeni neden, const QString& metin = {}, qint64 giris = 0);
    void gunluk(const QString& metin);
    void ozellik(const QString& ad, const QVariant& deger);
    void oynat(bool evet) { ozellik(QStringLiteral("pause"), !evet); }

    // Whether any fake player still has an answer to give (one dropped with its player counts
    // no longer).
    static bool yanitBekleyenVar();
    // Whether every answer was given and the steps it resumed have run: none is waiting, also
    // after one more pass of the event loop for what the last answers queued. A condition for
    // `bekle`.
    static bool yanitlarVerildi();

protected:
    void _komutGonder(quint64 kimlik, const QVariantMap& komut) override;
    void _okumaGonder(quint64 kimlik, const QString& ad) override;
    void _yazmaGonder(quint64 kimlik, const QString& ad, const QString& deger) override;

private:
    void _sonra(std::function<void()> is);
    qint64 _giris = 0;
};

} // namespace zarvo::test
