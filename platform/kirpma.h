#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace zarvo {

// Strips credentials from a text before it is shown, reported or stored:
// - the known secrets registered with `gizliDegerleriBildir`, as they stand, percent-encoded or
//   JSON-escaped;
// - in every address, plain ("http://…", "//…" without a scheme), JSON-escaped ("http:\/\/…"),
//   percent-encoded ("http%3A%2F%2F…") or a UNC path ("\\host\share"): the user info up to the
//   last "@" (a password may hold "@", "/", blanks or quotes), the query and fragment, and the
//   account segments of the path (`hesapYeri`);
// - "username=", "password=" and "token=" values and Bearer tokens anywhere.
// Every removed part reads "***".
QString gizliBilgiyiKirp(const QString& metin);

// Where a stream address's account values stand among its path segments (in order, without their
// separators): `adet` segments from `ilk`, none when `adet` is 0. They are the two after "live",
// "movie", "series" or "timeshift"; the token, user and password after "hlsr"; the first two of
// the short "<user>/<password>/<id>" form.
struct HesapYeri {
    qsizetype ilk = 0;
    qsizetype adet = 0;
    bool icerir(qsizetype sira) const { return sira >= ilk && sira < ilk + adet; }
};
HesapYeri hesapYeri(std::span<const QStringView> segmentler);

// Registers the secrets one owner holds (the device key, the playlists' users and passwords), which
// `gizliBilgiyiKirp` then removes wherever they appear; a later call of the same owner replaces its
// list, an empty list withdraws it. Values under 4 characters are not cut by value (they would cut
// ordinary words); the address rules above still cover them. Safe from any thread.
void gizliDegerleriBildir(const QString& sahip, const QStringList& degerler);

} // namespace zarvo
