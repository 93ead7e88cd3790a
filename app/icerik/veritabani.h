#pragma once

#include "platform/gelecek.h"
#include "platform/hata.h"

#include <QByteArray>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <qcoro/qcorotask.h>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zarvo {

// A failed SQLite call: the result code and SQLite's own message (which names tables and
// columns, never bound values).
class VeritabaniHatasi : public MetinliHata {
public:
    VeritabaniHatasi(int kod, QString ileti);
    int kod() const { return _kod; }
    QString metin() const override;

private:
    int _kod;
    QString _ileti;
};

// Throws VeritabaniHatasi for a result code that is not OK, ROW or DONE.
void denetle(sqlite3* db, int sonuc);

// Runs one or more statements without parameters.
void sqlCalistir(sqlite3* db, const QString& sql);

// One prepared statement. Parameters are numbered from 1, result columns from 0.
class Komut {
public:
    Komut(sqlite3* db, const QString& sql);
    ~Komut();
    Komut(const Komut&) = delete;
    Komut& operator=(const Komut&) = delete;

    void bagla(int sira, const QString& deger);
    void bagla(int sira, qint64 deger);
    void bagla(int sira, int deger) { bagla(sira, qint64(deger)); }
    void bagla(int sira, const QVariant& deger);
    // Binds the values to the parameters 1, 2, ... in order.
    void baglaListe(const QVariantList& degerler);
    // Binds the values of a row (column name and value pairs) in order.
    void baglaSatir(const std::vector<std::pair<QString, QVariant>>& satir, int ilkSira = 1);
    // `baglaListe` with the values as arguments.
    template <typename... T> void baglaHepsi(const T&... degerler) {
        int sira = 0;
        (bagla(++sira, degerler), ...);
    }

    // Steps once: true while a row is available.
    bool adim();
    // Steps to the end, for statements without result rows.
    void calistir();
    // Makes the statement ready for the next set of parameters.
    void sifirla();

    QString metin(int sutun) const;
    qint64 sayi(int sutun) const;
    // The current row as column name and value pairs (a null column gives a null QVariant).
    std::vector<std::pair<QString, QVariant>> satir() const;

private:
    sqlite3* _db;
    sqlite3_stmt* _komut = nullptr;
    std::vector<QByteArray> _metinler; // the UTF-8 of the texts bound, by parameter
};

// A transaction that rolls back unless `onayla` is called.
class Islem {
public:
    enum class Tur { normal, ozel };
    explicit Islem(sqlite3* db, Tur tur = Tur::normal);
    ~Islem();
    Islem(const Islem&) = delete;
    Islem& operator=(const Islem&) = delete;
    void onayla();

private:
    sqlite3* _db;
    bool _acik = true;
};

// The folder the catalog database lies in; the app entry sets it before the catalog is used.
// Unset, it is the "databases" folder under the application data folder.
QString veritabaniKlasoru();
void veritabaniKlasorunuAyarla(const QString& klasor);

// The single database worker: one thread owns the one connection and runs the jobs it is given
// one at a time, in the order they arrive. The file is opened (and `semaKur` run on it) by the
// first job; a failed opening fails that job and the next one tries again. Callers co_await
// the returned tasks; a job's exception reaches its awaiting caller, and a worker that goes
// cancels the waits on its jobs (`BeklemeIptali`).
class VeritabaniIscisi {
public:
    VeritabaniIscisi(QString dosyaYolu, std::function<void(sqlite3*)> semaKur);
    // Runs the jobs still queued, then closes the connection.
    ~VeritabaniIscisi();
    VeritabaniIscisi(const VeritabaniIscisi&) = delete;
    VeritabaniIscisi& operator=(const VeritabaniIscisi&) = delete;

    template <typename F> auto yap(F is) -> QCoro::Task<std::invoke_result_t<F&, sqlite3*>> {
        using Sonuc = std::invoke_result_t<F&, sqlite3*>;
        auto soz = std::make_shared<QPromise<Sonuc>>();
        QFuture<Sonuc> gelecek = soz->future();
        _kuyrugaKoy([this, soz, is = std::move(is)]() mutable {
            soz->start();
            try {
                sqlite3* db = _ac();
                if constexpr (std::is_void_v<Sonuc>) {
                    is(db);
                } else {
                    soz->addResult(is(db));
                }
            } catch (...) {
                soz->setException(std::current_exception());
            }
            soz->finish();
        });
        return bitinceAl(std::move(gelecek), &_bekleyenler);
    }

private:
    void _kuyrugaKoy(std::function<void()> is);
    void _dongu();
    sqlite3* _ac();

    QString _dosyaYolu;
    std::function<void(sqlite3*)> _semaKur;
    sqlite3* _db = nullptr; // touched only on the worker thread
    std::mutex _kilit;
    std::condition_variable _uyari;
    std::deque<std::function<void()>> _kuyruk;
    bool _dur = false;
    std::thread _is;
    QObject _bekleyenler; // watches the awaited jobs; going after the thread, it cancels their waits
};

} // namespace zarvo
