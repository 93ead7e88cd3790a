/*
 * Filters player options, taken from the backend's settings or a build-time list, down to an
 * allow-list of option names, each with a rule for what its value may look like. izinliSecenek
 * finds a name's rule by binary search in the sorted table, and degerGecerli checks a value
 * against that rule. izinliOynaticiSecenekleri keeps only the pairs that pass, in their original
 * order. oynaticiSecenekleri first merges the build-time "name=value" list over the settings, then
 * filters the result. The file also supplies a fixed option set and sorts player error messages
 * into transient, harmless and audio-output ones by the phrases they contain.
 */
#include "app/veri/oynatici_secenekleri.h"

#include "app/veri/oynatici_ayarlari.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace zarvo {

namespace {

// The match is case-sensitive and works on any substring, so a phrase anywhere in a longer message
// counts.
bool herhangiBiriIcinde(const QString& metin, const QStringList& parcalar) {
    return std::any_of(parcalar.begin(), parcalar.end(),
                       [&](const QString& p) { return metin.contains(p, Qt::CaseSensitive); });
}

// anchoredPattern makes the pattern match the whole text rather than a part of it: "12" passes
// "[0-9]{1,12}", but "12x" does not.
bool tamEslesir(const QString& metin, const char* kalip) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(kalip)))
        .match(metin)
        .hasMatch();
}

// What a value of one option must look like.
enum class DegerTuru {
    Secim,       // one of the words of `secimler`
    Sayi,        // a decimal number in [alt, ust]
    Tamsayi,     // a whole number in [alt, ust]
    Boyut,       // a byte count, with an optional binary suffix, in [alt, ust] bytes
    Metin,       // printable text without control characters (it goes into request headers)
    Adres,       // an http or https address, printable, without blanks
    KodCozuculer // a comma-separated list of hardware decoder names
};

// ad is the option name and tur its value rule. alt and ust bound the numeric kinds, and secimler
// lists the allowed words for Secim. Fields a kind does not use stay zero or empty.
struct IzinliSecenek {
    const char* ad;
    DegerTuru tur;
    double alt = 0;
    double ust = 0;
    std::span<const char* const> secimler{};
};

constexpr const char* evetHayir[] = {"yes", "no"};
constexpr const char* evetHayirOtomatik[] = {"yes", "no", "auto"};
constexpr const char* kareAtlama[] = {"no", "vo", "decoder", "decoder+vo"};
// The player library's built-in quality profiles; other built-in ones change outputs or
// directories, and no profile from a file exists with configuration files off.
constexpr const char* profiller[] = {"fast", "sw-fast", "low-latency", "gpu-hq", "high-quality"};

// Byte multipliers, used both for the table's limits and for the suffixes boyut accepts.
constexpr double kib = 1024.0;
constexpr double mib = 1024.0 * kib;
constexpr double gib = 1024.0 * mib;

// Sorted by name. Every name is the player library's own; none of its aliases is listed, since
// libmpv resolves an alias to the option it stands for and the check must see that option.
constexpr IzinliSecenek izinliSecenekler[] = {
    {"cache", DegerTuru::Secim, 0, 0, evetHayirOtomatik},
    {"cache-pause", DegerTuru::Secim, 0, 0, evetHayir},
    {"cache-pause-initial", DegerTuru::Secim, 0, 0, evetHayir},
    {"cache-pause-wait", DegerTuru::Sayi, 0, 60},
    {"cache-secs", DegerTuru::Sayi, 0, 86400},
    {"demuxer-lavf-analyzeduration", DegerTuru::Sayi, 0, 60},
    {"demuxer-lavf-probesize", DegerTuru::Tamsayi, 32, 100 * mib},
    {"demuxer-max-back-bytes", DegerTuru::Boyut, 0, gib},
    {"demuxer-max-bytes", DegerTuru::Boyut, 0, gib},
    {"demuxer-readahead-secs", DegerTuru::Sayi, 0, 86400},
    {"demuxer-seekable-cache", DegerTuru::Secim, 0, 0, evetHayirOtomatik},
    {"framedrop", DegerTuru::Secim, 0, 0, kareAtlama},
    {"hwdec", DegerTuru::KodCozuculer},
    {"network-timeout", DegerTuru::Sayi, 0, 600},
    {"profile", DegerTuru::Secim, 0, 0, profiller},
    {"referrer", DegerTuru::Adres},
    {"stream-buffer-size", DegerTuru::Boyut, 4 * kib, 512 * mib},
    {"user-agent", DegerTuru::Metin},
    {"vd-lavc-threads", DegerTuru::Tamsayi, 0, 64},
};

// Keeps the table sorted at compile time, which the binary search in izinliSecenek depends on. An
// entry out of order stops the build.
static_assert(std::is_sorted(std::begin(izinliSecenekler), std::end(izinliSecenekler),
                             [](const IzinliSecenek& a, const IzinliSecenek& b) {
                                 return std::string_view(a.ad) < std::string_view(b.ad);
                             }));

const IzinliSecenek* izinliSecenek(const QString& ad) {
    const auto yer =
        std::lower_bound(std::begin(izinliSecenekler), std::end(izinliSecenekler), ad,
                         [](const IzinliSecenek& s, const QString& a) { return QLatin1String(s.ad) < a; });
    // The names are plain ASCII, so the QLatin1String comparison orders them the same way as the
    // string_view check. lower_bound finds the first entry not less than ad, and the equality test
    // turns a near miss into nullptr.
    return yer != std::end(izinliSecenekler) && QLatin1String(yer->ad) == ad ? yer : nullptr;
}

bool yazdirilabilir(const QString& deger) {
    return std::none_of(deger.begin(), deger.end(), [](QChar c) {
        // Control and format characters and the Unicode line and paragraph separators are refused,
        // since text values go into request headers. A value holding "\r\n", for example, fails.
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// A whole number of bytes with an optional binary suffix, as the player library reads it ("64M",
// "512KiB", "1g"); it takes no fractions.
std::optional<double> boyut(const QString& deger) {
    // Static, so the pattern is compiled once. "64M" reads as 64 × 1024 × 1024 = 67108864 and
    // "512KiB" as 524288, while "1.5M", "64MB" and "-1" match nothing and give nullopt. The suffix
    // letter may be either case, but "iB" must be written exactly so.
    static const QRegularExpression kalip(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,12})(?:([kKmMgG])(?:iB)?)?")));
    const auto eslesme = kalip.match(deger);
    if (!eslesme.hasMatch()) {
        return std::nullopt;
    }
    const QString ek = eslesme.captured(2).toLower();
    const double carpan = ek.isEmpty()               ? 1
                          : ek == QLatin1String("k") ? kib
                          : ek == QLatin1String("m") ? mib
                                                     : gib;
    return eslesme.captured(1).toDouble() * carpan;
}

bool degerGecerli(const IzinliSecenek& s, const QString& deger) {
    // Rejects nullopt and anything outside [alt, ust], with both ends included.
    const auto aralikta = [&](std::optional<double> sayi) {
        return sayi && *sayi >= s.alt && *sayi <= s.ust;
    };
    switch (s.tur) {
    case DegerTuru::Secim:
        return std::any_of(s.secimler.begin(), s.secimler.end(),
                           [&](const char* secim) { return deger == QLatin1String(secim); });
    case DegerTuru::Sayi:
        // Only unsigned decimals pass, with at most 9 whole and 6 fraction digits and no sign or
        // exponent. For cache-pause-wait (0..60), "2.5" passes, while "-1" and "1e3" do not.
        return tamEslesir(deger, "[0-9]{1,9}(\\.[0-9]{1,6})?") && aralikta(deger.toDouble());
    case DegerTuru::Tamsayi:
        // For example, demuxer-lavf-probesize "16" fails its lower bound of 32, while "32" passes.
        return tamEslesir(deger, "[0-9]{1,12}") && aralikta(deger.toDouble());
    case DegerTuru::Boyut:
        // For example, stream-buffer-size "1k" is 1024 bytes, below its 4 KiB floor, and fails;
        // "4k" passes.
        return aralikta(boyut(deger));
    case DegerTuru::Metin:
        return yazdirilabilir(deger);
    case DegerTuru::Adres:
        return tamEslesir(deger, "https?://[^\\s]+") && yazdirilabilir(deger);
    case DegerTuru::KodCozuculer:
        // Allows one to eight names joined by commas without blanks, each of 1 to 32 lowercase
        // letters, digits, '_' or '-'. "no" and "mediacodec" both pass.
        return tamEslesir(deger, "[a-z0-9_-]{1,32}(,[a-z0-9_-]{1,32}){0,7}");
    }
    return false;
}

} // namespace

bool oynaticiSecenegiGecerli(const QString& ad) {
    return izinliSecenek(ad) != nullptr;
}

SiraliMetinHaritasi izinliOynaticiSecenekleri(const SiraliMetinHaritasi& ayar) {
    SiraliMetinHaritasi sonuc;
    for (const auto& [ad, deger] : ayar) {
        const IzinliSecenek* secenek = izinliSecenek(ad);
        // Values are limited to 1..200 characters before their rule is checked, so an empty value
        // is dropped even for a text option.
        if (secenek && deger.size() >= 1 && deger.size() <= 200 && degerGecerli(*secenek, deger)) {
            sonuc.emplace_back(ad, deger);
        }
    }
    return sonuc;
}

SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar, const QString& ekSecenekler) {
    SiraliMetinHaritasi kopya = ayar;
    // Each comma-separated piece holds one "name=value". Pieces without '=' are skipped, blanks
    // around the name and value are trimmed, and a comma always ends a value here.
    for (const QString& parca : ekSecenekler.split(QLatin1Char(','))) {
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        if (esit < 0) {
            continue;
        }
        const QString ad = parca.left(esit).trimmed();
        const QString deger = parca.mid(esit + 1).trimmed();
        const auto yer =
            std::find_if(kopya.begin(), kopya.end(), [&](const auto& s) { return s.first == ad; });
        // An option already set is overwritten where it stands, keeping its place in the order,
        // while a new one is appended. Only the first entry of that name is changed.
        if (yer != kopya.end()) {
            yer->second = deger;
        } else {
            kopya.emplace_back(ad, deger);
        }
    }
    // The merged list goes through the same filter as the backend's, so a build-time option must
    // also be on the allow-list.
    return izinliOynaticiSecenekleri(kopya);
}

SiraliMetinHaritasi oynaticiSecenekleri(const SiraliMetinHaritasi& ayar) {
    // ZARVO_EK_OYNATICI_SECENEKLERI must be a string literal defined at build time, since it is
    // passed to QStringLiteral.
    return oynaticiSecenekleri(ayar, QStringLiteral(ZARVO_EK_OYNATICI_SECENEKLERI));
}

const SiraliMetinHaritasi& oynaticiSabitAyarlari() {
    // These fixed options turn off configuration files, scripts, online-video loading, the
    // on-screen controller, the built-in overlays, automatic profiles and the default key
    // bindings. They also require TLS certificate checks.
    static const SiraliMetinHaritasi ayarlar{
        {QStringLiteral("config"), QStringLiteral("no")},
        {QStringLiteral("load-scripts"), QStringLiteral("no")},
        {QStringLiteral("ytdl"), QStringLiteral("no")},
        {QStringLiteral("osc"), QStringLiteral("no")},
        {QStringLiteral("load-stats-overlay"), QStringLiteral("no")},
        {QStringLiteral("load-osd-console"), QStringLiteral("no")},
        {QStringLiteral("load-auto-profiles"), QStringLiteral("no")},
        {QStringLiteral("input-default-bindings"), QStringLiteral("no")},
        {QStringLiteral("tls-verify"), QStringLiteral("yes")},
    };
    return ayarlar;
}

bool oynaticiHatasiGecici(const QString& metin) {
    // "Could not open/initialize audio device" is also in the audio-output list below, so that
    // message counts both as transient and as an audio-output failure.
    static const QStringList gecici{QStringLiteral("Error decoding audio"),
                                    QStringLiteral("Error decoding video"),
                                    QStringLiteral("Could not open/initialize audio device")};
    return herhangiBiriIcinde(metin, gecici);
}

bool oynaticiHatasiZararsiz(const QString& metin) {
    static const QStringList zararsiz{QStringLiteral("Cannot seek in this stream"),
                                      QStringLiteral("force-seekable"),
                                      QStringLiteral("Failed to create file cache")};
    return herhangiBiriIcinde(metin, zararsiz);
}

bool oynaticiSesCikisiHatasi(const QString& metin) {
    static const QStringList sesCikisi{QStringLiteral("Failed to initialize audio driver"),
                                       QStringLiteral("Could not open/initialize audio device"),
                                       QStringLiteral("audio output initialization failed")};
    // Messages starting with "ao/" or "ao:" count as audio-output failures, whatever follows.
    return metin.startsWith(QLatin1String("ao/")) || metin.startsWith(QLatin1String("ao:")) ||
           herhangiBiriIcinde(metin, sesCikisi);
}

} // namespace zarvo
