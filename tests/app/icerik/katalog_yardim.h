/*
 * Helpers shared by the catalog tests. bitir runs a QCoro task to its end by waiting through
 * bekle, then returns the task's result or rethrows its exception. kanal builds a Kanal from a
 * short example whose id is "id:" plus its address, and adlar lists names. KatalogTesti owns a
 * temporary folder and a YerelKatalog built on it. It also keeps a second SQLite connection,
 * opened on the catalog file at first use, for raw queries. dosyayiKur runs a schema script and
 * closes that connection, so the next query reopens it.
 */
#pragma once

#include "app/icerik/veritabani.h"
#include "app/icerik/yerel_katalog.h"
#include "tests/ortak/test_yardim.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>
#include <stdexcept>
#include <type_traits>

namespace zarvo::test {

// Awaits a task, passing on its exception (QCoro::waitFor would wait forever for a task that
// throws).
template <typename T> T bitir(QCoro::Task<T>&& gorev) {
    std::exception_ptr hata;
    bool bitti = false;
    // For a void task a bool fills the slot, so one optional type serves both cases.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> sonuc;
    // The wrapper catches any exception from the awaited task and sets bitti last. bekle therefore
    // stops only after the result or the error is stored.
    auto sarmal = [&](QCoro::Task<T> g) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(g);
            } else {
                sonuc = co_await std::move(g);
            }
        } catch (...) {
            hata = std::current_exception();
        }
        bitti = true;
    };
    // Kept in a variable so the wrapper task stays alive while bekle waits.
    auto calisan = sarmal(std::move(gorev));
    // Gives up after two minutes with a runtime_error rather than waiting on.
    if (!bekle([&] { return bitti; }, std::chrono::minutes(2))) {
        throw std::runtime_error("the task did not end");
    }
    if (hata) {
        std::rethrow_exception(hata);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*sonuc);
    }
}

struct KanalOrnegi {
    QString ad;
    QString adres;
    QString kategori = {};
    Bolum bolum = Bolum::canli;
    QString seriAdi = {};
    int sezon = 0;
    int bolumNo = 0;
    QString logo = {};
};

inline Kanal kanal(const KanalOrnegi& o) {
    KanalAlanlari a;
    // Distinct addresses give distinct ids.
    a.kimlik = QStringLiteral("id:") + o.adres;
    a.ad = o.ad;
    a.bolum = o.bolum;
    a.kategori = o.kategori;
    a.logo = o.logo;
    a.adres = o.adres;
    a.seriAdi = o.seriAdi;
    a.sezon = o.sezon;
    a.bolumNo = o.bolumNo;
    return Kanal(std::move(a));
}

inline QStringList adlar(const QList<Kanal>& kanallar) {
    QStringList sonuc;
    for (const Kanal& k : kanallar) {
        sonuc.append(k.ad());
    }
    return sonuc;
}

// A catalog in a fresh folder, and a second connection to its file for looking behind it.
class KatalogTesti : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    // Declared after klasor, so the folder already exists when the catalog is built with its path.
    std::unique_ptr<YerelKatalog> katalog = std::make_unique<YerelKatalog>(klasor.path());

    // Runs before the members are destroyed, so the watcher connection closes before the catalog
    // and the folder go. sqlite3_close_v2 on a null handle does nothing.
    ~KatalogTesti() override { sqlite3_close_v2(_gozcu); }

    QString dosya() const { return QDir(klasor.path()).filePath(YerelKatalog::dosyaAdi); }

    sqlite3* gozcu() {
        if (!_gozcu) {
            sqlite3_open(dosya().toUtf8().constData(), &_gozcu);
        }
        return _gozcu;
    }
    void sql(const QString& metin) { sqlCalistir(gozcu(), metin); }
    qint64 sayi(const QString& metin) {
        Komut komut(gozcu(), metin);
        // Returns the first column of the first row, or -1 when the query yields no row.
        return komut.adim() ? komut.sayi(0) : -1;
    }
    QStringList metinler(const QString& metin) {
        Komut komut(gozcu(), metin);
        QStringList sonuc;
        while (komut.adim()) {
            sonuc.append(komut.metin(0));
        }
        return sonuc;
    }
    // Builds the file from a schema script before the catalog first opens it.
    void dosyayiKur(const QString& betik) {
        sql(betik);
        // Closing and nulling the handle makes the next gozcu() open a fresh connection.
        sqlite3_close_v2(_gozcu);
        _gozcu = nullptr;
    }

private:
    sqlite3* _gozcu = nullptr;
};

} // namespace zarvo::test
