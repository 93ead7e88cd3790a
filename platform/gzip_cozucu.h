#pragma once

#include "platform/hata.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace zarvo {

// Why gzip data gave no whole result.
enum class GzipArizaTuru {
    bozuk, // not gzip, or damaged
    kesik, // the data ended inside a member
    buyuk, // more would come out than the bound allows
};

class GzipHatasi : public MetinliHata {
public:
    explicit GzipHatasi(GzipArizaTuru tur) : _tur(tur) {}
    GzipArizaTuru tur() const { return _tur; }
    QString metin() const override;

private:
    GzipArizaTuru _tur;
};

// Inflates gzip data piece by piece, so that neither side ever sits whole in memory. One member
// or several in a row are read; after the last one, bytes that do not begin another member are
// ignored (some servers pad what they send). At most `enFazla` bytes come out. No data at all
// counts as nothing to inflate.
class GzipCozucu {
public:
    explicit GzipCozucu(qint64 enFazla);
    ~GzipCozucu();
    GzipCozucu(const GzipCozucu&) = delete;
    GzipCozucu& operator=(const GzipCozucu&) = delete;

    using Cikis = std::function<void(QByteArrayView)>;
    // Hands every inflated piece to `cikis`; throws `GzipHatasi` (`bozuk`, `buyuk`).
    void ekle(QByteArrayView parca, const Cikis& cikis);
    // The end of the data: throws `GzipHatasi` (`kesik`) when a member is not complete.
    void bitir() const;

private:
    struct Akis;
    std::unique_ptr<Akis> _akis;
    qint64 _enFazla;
    qint64 _cikan = 0;
};

} // namespace zarvo
