#pragma once

#include "platform/ag.h"
#include "platform/indirme_gorevi.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zarvo {

// The manager's error of a failed task: an HTTP error with its response code, or a description.
struct GorevHatasi {
    std::optional<int> httpKodu;
    QString aciklama;
};

struct DurumGuncellemesi {
    IndirmeGorevi gorev;
    GorevDurumu durum = GorevDurumu::kuyrukta;
    std::optional<GorevHatasi> hata;
    QString mimeTuru; // only on completion
};

struct IlerlemeGuncellemesi {
    IndirmeGorevi gorev;
    double oran = 0;           // 0..1 while running; negative for final states
    qint64 beklenenBoyut = -1; // -1 when the server did not tell
    qint64 alinanBayt = 0;     // what has arrived, also when the size is unknown
};

// The manager's own stored record of a task.
struct KaliciGorevKaydi {
    IndirmeGorevi gorev;
    GorevDurumu durum = GorevDurumu::kuyrukta;
    std::optional<GorevHatasi> hata;
};

class IndirmeBildirimleri;
class IndirmeIscisi;

// Background download manager: queued downloads with status and progress updates in order on
// the thread that owns it, cancel, retries, resume of partial files with Range requests, length
// checks, and task records persisted in its own store so that tasks survive restarts. Transfers
// run in one worker thread; a holding queue limits how many run at once, overall and per host.
// A task that carries notification texts shows its state and progress in a desktop notification.
class IndirmeYoneticisi : public QObject {
    Q_OBJECT
public:
    // A transfer writes beside its file, under the file's name with this ending, until it ends.
    static constexpr const char* parcaUzantisi = ".part";

    // `kayitKlasoru` holds the manager's task store, read here; every file is written into
    // `indirmeKlasoru` (an absolute path) and nowhere else.
    IndirmeYoneticisi(QString kayitKlasoru, QString indirmeKlasoru, QObject* ebeveyn = nullptr);
    ~IndirmeYoneticisi() override;

    void yapilandir(int enFazlaCalisan, int hostBasinaEnFazla);
    // Waits between a failed attempt and its retry; and the inactivity limit of a transfer.
    void sureleriAyarla(std::chrono::milliseconds denemeAraligi,
                        std::chrono::milliseconds hareketsizlikSiniri);

    // The hosts the downloads belong with (the selected playlist's and the app's own services').
    // A redirect leads onto the local network only while one of these is such a host itself (a
    // playlist served there); none is before the first call. Every other redirect is judged by
    // the addresses its host resolves to, and connected to the one judged.
    void kaynakKonaklariniAta(const QStringList& konaklar);
    // How redirects resolve their hosts (the system's resolver unless set).
    void cozucuAta(AdresCozucu cozucu);
    // A download of unannounced length stops this far short of the free space of its volume.
    static constexpr qint64 bosAlanPayi = qint64(256) * 1024 * 1024;
    // How the free bytes of a folder's volume are measured (negative: not known); the volume's
    // own figure unless set.
    void bosAlanOlcusuAta(std::function<qint64(const QString& klasor)> olcu);

    // Loads the persisted tasks and resumes those that were queued or running.
    void baslat();
    // False for a task that cannot run (not http or https, no id, a file name that is no plain
    // name, a folder other than the downloads folder) or whose id is already queued or running.
    bool kuyrugaEkle(const IndirmeGorevi& gorev);
    // Stops the task's transfer and deletes its partial file; reports it as cancelled.
    bool iptalEt(const QString& gorevKimligi);
    std::optional<KaliciGorevKaydi> kayit(const QString& gorevKimligi) const;
    void kayitSil(const QString& gorevKimligi);
    QStringList kayitliGorevler() const;

signals:
    void durumGuncellendi(const zarvo::DurumGuncellemesi& guncelleme);
    void ilerlemeGuncellendi(const zarvo::IlerlemeGuncellemesi& guncelleme);

private:
    struct Kayit {
        KaliciGorevKaydi kalici;
        int deneme = 0;
        qint64 beklenenBoyut = -1;
    };

    void _durumAta(Kayit& kayit, GorevDurumu durum, std::optional<GorevHatasi> hata = {},
                   const QString& mime = {});
    void _siradakiniBaslat();
    void _aktarimiDurdur(const QString& gorevKimligi, const QString& yol);
    void _aktarimBitti(const QString& kimlik, quint64 no, int httpKodu, const QString& aciklama,
                       bool tekrarlanabilir, const QString& mime);
    void _ilerleme(const QString& kimlik, quint64 no, qint64 alinan, qint64 toplam);
    int _calisanSayisi(const QString& host = {}) const;
    bool _calisabilirMi(const IndirmeGorevi& gorev) const;
    void _kaydet() const;
    void _yukle();

    QString _kayitDosyasi;
    QString _indirmeKlasoru;
    int _enFazlaCalisan = 1;
    int _hostBasinaEnFazla = 1;
    std::chrono::milliseconds _denemeAraligi{2000};
    std::chrono::milliseconds _hareketsizlikSiniri{60000};
    QHash<QString, Kayit> _kayitlar;
    QStringList _sira;                   // ids in the order they were queued
    QHash<QString, quint64> _calisanlar; // id -> number of its current transfer
    quint64 _sonAktarimNo = 0;
    bool _yerelAgaIzin = false;
    QThread _isParcacigi;
    IndirmeIscisi* _isci = nullptr;
    std::unique_ptr<IndirmeBildirimleri> _bildirimler;
};

} // namespace zarvo
