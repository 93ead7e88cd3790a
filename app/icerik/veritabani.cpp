/*
 * Wraps SQLite for the app. denetle turns failing result codes into VeritabaniHatasi. Komut owns
 * one prepared statement that is bound, stepped and read, and sifirla readies it for reuse. Islem
 * opens a transaction that is rolled back on destruction unless onayla commits it.
 * VeritabaniIscisi runs queued jobs in order on one thread: the connection is opened lazily
 * through _ac, with the schema callback, and closed when the loop ends.
 */
#include "app/icerik/veritabani.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>
#include <sqlite3.h>

namespace zarvo {

VeritabaniHatasi::VeritabaniHatasi(int kod, QString ileti) : _kod(kod), _ileti(std::move(ileti)) {}

QString VeritabaniHatasi::metin() const {
    return QStringLiteral("VeritabaniHatasi(%1): %2").arg(_kod).arg(_ileti);
}

void denetle(sqlite3* db, int sonuc) {
    // ROW and DONE are normal results of a step, not errors.
    if (sonuc == SQLITE_OK || sonuc == SQLITE_ROW || sonuc == SQLITE_DONE) {
        return;
    }
    // The connection's own message is more specific. Without a handle, only the generic text of
    // the code is available.
    const char* ileti = db ? sqlite3_errmsg(db) : sqlite3_errstr(sonuc);
    throw VeritabaniHatasi(sonuc, QString::fromUtf8(ileti));
}

void sqlCalistir(sqlite3* db, const QString& sql) {
    // sqlite3_exec runs every statement in the text, one after another.
    denetle(db, sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

Komut::Komut(sqlite3* db, const QString& sql) : _db(db) {
    const QByteArray metin = sql.toUtf8();
    // Only the first statement of the text is prepared; the tail is ignored.
    denetle(_db, sqlite3_prepare_v2(_db, metin.constData(), int(metin.size()), &_komut, nullptr));
}

Komut::~Komut() {
    sqlite3_finalize(_komut);
}

void Komut::bagla(int sira, const QString& deger) {
    // The database stores UTF-8: the text is encoded once into this parameter's own buffer,
    // which SQLite reads in place until the statement is reset, and which the next value bound
    // to the parameter reuses. Bound as UTF-16 instead, every value of every row was converted
    // and copied by SQLite.
    if (std::size_t(sira) > _metinler.size()) {
        // Parameters are numbered from 1, and buffer i - 1 belongs to parameter i. The vector
        // grows to the highest number bound.
        _metinler.resize(std::size_t(sira));
    }
    QByteArray& tampon = _metinler[std::size_t(sira) - 1];
    QStringEncoder kodlayici(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace is a worst case; the real length comes from the end pointer returned.
    tampon.resize(kodlayici.requiredSpace(deger.size()));
    char* son = kodlayici.appendToBuffer(tampon.data(), deger);
    // A null pointer would bind SQL NULL; resize gives even an empty text a buffer of its own.
    denetle(_db, sqlite3_bind_text(_komut, sira, tampon.constData(), int(son - tampon.constData()),
                                   SQLITE_STATIC));
}

void Komut::bagla(int sira, qint64 deger) {
    denetle(_db, sqlite3_bind_int64(_komut, sira, deger));
}

void Komut::bagla(int sira, const QVariant& deger) {
    if (deger.isNull()) {
        denetle(_db, sqlite3_bind_null(_komut, sira));
        return;
    }
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // A Bool is bound as 0 or 1.
        bagla(sira, deger.toLongLong());
        return;
    default:
        // Every other type, a double included, is bound by its text.
        bagla(sira, deger.toString());
    }
}

void Komut::baglaListe(const QVariantList& degerler) {
    for (qsizetype i = 0; i < degerler.size(); ++i) {
        bagla(int(i + 1), degerler[i]);
    }
}

void Komut::baglaSatir(const std::vector<std::pair<QString, QVariant>>& satir, int ilkSira) {
    for (const auto& [sutun, deger] : satir) {
        // Column names are ignored and only their order matters. ilkSira lets the row follow
        // parameters bound earlier.
        bagla(ilkSira++, deger);
    }
}

bool Komut::adim() {
    const int sonuc = sqlite3_step(_komut);
    denetle(_db, sonuc);
    // DONE gives false; any error has already thrown in denetle.
    return sonuc == SQLITE_ROW;
}

void Komut::calistir() {
    // Steps the statement to completion, discarding any rows.
    while (adim()) {
    }
}

void Komut::sifirla() {
    // The _metinler buffers stay allocated for the next binding of the same parameters.
    sqlite3_reset(_komut);
    sqlite3_clear_bindings(_komut);
}

QString Komut::metin(int sutun) const {
    // The text is read as UTF-16, so SQLite converts it. The byte count is taken after the text
    // call and halved into code units. NULL gives an empty string.
    const void* veri = sqlite3_column_text16(_komut, sutun);
    if (!veri) {
        return {};
    }
    return QString::fromUtf16(static_cast<const char16_t*>(veri),
                              sqlite3_column_bytes16(_komut, sutun) / qsizetype(sizeof(char16_t)));
}

qint64 Komut::sayi(int sutun) const {
    return sqlite3_column_int64(_komut, sutun);
}

std::vector<std::pair<QString, QVariant>> Komut::satir() const {
    std::vector<std::pair<QString, QVariant>> satir;
    const int adet = sqlite3_column_count(_komut);
    satir.reserve(std::size_t(adet));
    for (int i = 0; i < adet; ++i) {
        const QString ad = QString::fromUtf8(sqlite3_column_name(_komut, i));
        // The type comes from the current row's value. INTEGER becomes qint64 and FLOAT becomes
        // double; text and blobs go through metin.
        switch (sqlite3_column_type(_komut, i)) {
        case SQLITE_NULL:
            satir.emplace_back(ad, QVariant());
            break;
        case SQLITE_INTEGER:
            satir.emplace_back(ad, sayi(i));
            break;
        case SQLITE_FLOAT:
            satir.emplace_back(ad, sqlite3_column_double(_komut, i));
            break;
        default:
            satir.emplace_back(ad, metin(i));
        }
    }
    return satir;
}

Islem::Islem(sqlite3* db, Tur tur) : _db(db) {
    // EXCLUSIVE takes the database lock at once, while plain BEGIN waits for the first access.
    sqlCalistir(_db, tur == Tur::ozel ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN"));
}

Islem::~Islem() {
    if (_acik) {
        // A destructor must not throw, so a failing rollback is ignored.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Islem::onayla() {
    sqlCalistir(_db, QStringLiteral("COMMIT"));
    // If COMMIT throws, _acik stays set and the destructor rolls back.
    _acik = false;
}

namespace {

QString& ayarlananKlasor() {
    // An empty value means no folder was set, and the default location is used.
    static QString klasor;
    return klasor;
}

} // namespace

QString veritabaniKlasoru() {
    if (!ayarlananKlasor().isEmpty()) {
        return ayarlananKlasor();
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("databases"));
}

void veritabaniKlasorunuAyarla(const QString& klasor) {
    ayarlananKlasor() = klasor;
}

VeritabaniIscisi::VeritabaniIscisi(QString dosyaYolu, std::function<void(sqlite3*)> semaKur)
    : _dosyaYolu(std::move(dosyaYolu)), _semaKur(std::move(semaKur)), _is([this] { _dongu(); }) {}

VeritabaniIscisi::~VeritabaniIscisi() {
    {
        std::lock_guard kilit(_kilit);
        // Set under the lock, so the waiting loop cannot miss the change between its check and its
        // wait.
        _dur = true;
    }
    _uyari.notify_one();
    // The loop stops only when the queue is empty, so jobs already queued still run before the
    // join returns.
    _is.join();
}

void VeritabaniIscisi::_kuyrugaKoy(std::function<void()> is) {
    {
        std::lock_guard kilit(_kilit);
        _kuyruk.push_back(std::move(is));
    }
    _uyari.notify_one();
}

void VeritabaniIscisi::_dongu() {
    for (;;) {
        std::function<void()> is;
        {
            std::unique_lock kilit(_kilit);
            _uyari.wait(kilit, [this] { return _dur || !_kuyruk.empty(); });
            // The queue can be empty here only once _dur is set, so every queued job runs first.
            if (_kuyruk.empty()) {
                break;
            }
            is = std::move(_kuyruk.front());
            _kuyruk.pop_front();
        }
        // The job runs outside the lock, so other threads can queue more jobs meanwhile.
        is();
    }
    // The connection is closed on the same worker thread that opened and used it.
    sqlite3_close_v2(_db);
    _db = nullptr;
}

sqlite3* VeritabaniIscisi::_ac() {
    // Opened by the first job that asks, then reused by every later one.
    if (_db) {
        return _db;
    }
    QDir().mkpath(QFileInfo(_dosyaYolu).absolutePath());
    sqlite3* db = nullptr;
    const int sonuc =
        sqlite3_open_v2(_dosyaYolu.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        denetle(db, sonuc);
        // Reads that group a whole section walk several megabytes of index; with the default
        // 2 MB page cache every such read would fetch them from the file again.
        sqlCalistir(db, QStringLiteral("PRAGMA cache_size = -32768"));
        if (_semaKur) {
            _semaKur(db);
        }
    } catch (...) {
        // open_v2 may leave a handle even on failure, so it is closed here. _db stays null, so the
        // next call tries again.
        sqlite3_close_v2(db);
        throw;
    }
    _db = db;
    return _db;
}

} // namespace zarvo
