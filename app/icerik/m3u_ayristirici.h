#pragma once

#include "app/icerik/kanal.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

namespace zarvo {

// Reads an extended M3U playlist piece by piece: bytes (or text) go in as they arrive, and each
// entry comes out as soon as its address line is complete, so a large playlist is never held
// whole. A piece may end anywhere, inside a line, a UTF-8 sequence or a CR LF too. One reader
// reads one playlist, fed either bytes or text throughout.
class M3uOkuyucu {
public:
    // Every entry, in the order of its address line, with its section. `kararsiz`: no rule
    // placed it, so the end of the playlist may still move it to another section.
    using GirisIslevi = std::function<void(Kanal kanal, bool kararsiz)>;
    // After the last line, each undecided entry that the address prefixes learned over the
    // playlist place in another section: its number among the undecided entries and that
    // section. The reader keeps no entry; `bolumeTasi` makes the new form of the one handed out.
    using TasimaIslevi = std::function<void(std::size_t kararsizSirasi, Bolum bolum)>;

    M3uOkuyucu(GirisIslevi giris, TasimaIslevi tasima);
    ~M3uOkuyucu();
    M3uOkuyucu(const M3uOkuyucu&) = delete;
    M3uOkuyucu& operator=(const M3uOkuyucu&) = delete;

    // UTF-8 bytes; malformed ones become U+FFFD.
    void besle(QByteArrayView baytlar);
    void besle(QStringView metin);
    // Reads the last line and places the undecided entries.
    void bitir();

    // An entry in another section, with the series fields that section gives its name.
    static Kanal bolumeTasi(const Kanal& kanal, Bolum bolum);
    // A reader that gathers the entries into `kanallar` in playlist order, the undecided ones
    // moved to where the end of the playlist places them.
    static M3uOkuyucu listeye(std::vector<Kanal>& kanallar);

    // The guide address named by the header line; empty when there is none. Known once the
    // first non-blank line has been read.
    const QString& yayinAkisiAdresi() const;
    // The account values the entries' addresses hold (`AdresOnekleri::hesapDegerleri`); known
    // after `bitir`.
    const QStringList& hesapDegerleri() const;

private:
    struct Ic;
    std::unique_ptr<Ic> _ic;
};

// The whole-text form of the reader. Stateless and pure: it never fails on malformed input,
// lines it cannot use are skipped.
class M3uAyristirici {
public:
    // The entries in the order of their address lines.
    static std::vector<Kanal> coz(QStringView metin);
    // The guide address named by the header line; empty when there is none.
    static QString yayinAkisiAdresi(QStringView metin);
};

} // namespace zarvo
