/*
 * A table of player option cases: an option name, a raw value and the expected verdict for each.
 * Because the array is constexpr and built from literals, a test can walk it with a range-for and
 * needs no setup.
 */
#pragma once

// Player option values and whether the filter lets them through; the values that pass are also
// given to the player library itself, which must take every one of them.
namespace zarvo::test {

// A plain aggregate of pointers to string literals, so the table stays constexpr and no entry owns
// any memory.
struct OynaticiDegerDurumu {
    const char* ad;
    const char* deger;
    bool gecerli;
};

// Most options appear with both accepted and refused values, so each limit is checked from both
// sides. For example, network-timeout accepts 30 and 0.5 but refuses 601 and the suffixed 30s, and
// cache-secs accepts 3600 but refuses -1, 1e300, inf and nan. Values that hold a ';', a space, a
// CR LF pair or the 0x7f byte are listed as refused, as are profile names other than the three
// accepted ones.
inline constexpr OynaticiDegerDurumu oynaticiDegerDurumlari[] = {
    {"cache", "auto", true},
    {"cache", "yes", true},
    {"cache", "maybe", false},
    {"cache-pause", "no", true},
    {"cache-pause", "1", false},
    {"cache-pause-initial", "yes", true},
    {"cache-pause-wait", "2.5", true},
    {"cache-pause-wait", "61", false},
    {"cache-secs", "3600", true},
    {"cache-secs", "-1", false},
    {"cache-secs", "1e300", false},
    {"cache-secs", "inf", false},
    {"cache-secs", "nan", false},
    {"demuxer-lavf-analyzeduration", "0.5", true},
    {"demuxer-lavf-probesize", "500000", true},
    {"demuxer-lavf-probesize", "31", false},
    {"demuxer-lavf-probesize", "1.5", false},
    {"demuxer-max-bytes", "64MiB", true},
    {"demuxer-max-bytes", "512k", true},
    {"demuxer-max-bytes", "1G", true},
    {"demuxer-max-bytes", "150000000", true},
    {"demuxer-max-bytes", "2GiB", false},
    {"demuxer-max-bytes", "1.5MiB", false},
    {"demuxer-max-bytes", "64 MiB", false},
    {"demuxer-max-back-bytes", "0", true},
    {"demuxer-readahead-secs", "20", true},
    {"demuxer-seekable-cache", "auto", true},
    {"framedrop", "decoder+vo", true},
    {"framedrop", "all", false},
    {"hwdec", "no", true},
    {"hwdec", "auto-safe", true},
    {"hwdec", "d3d11va,dxva2-copy", true},
    {"hwdec", "Auto", false},
    {"hwdec", "auto;quit", false},
    {"network-timeout", "30", true},
    {"network-timeout", "0.5", true},
    {"network-timeout", "601", false},
    {"network-timeout", "30s", false},
    {"profile", "low-latency", true},
    {"profile", "sw-fast", true},
    {"profile", "gpu-hq", true},
    {"profile", "pseudo-gui", false},
    {"profile", "encoding", false},
    {"profile", "low-latency,pseudo-gui", false},
    {"referrer", "https://panel.example/portal?a=1", true},
    {"referrer", "file:///etc/passwd", false},
    {"referrer", "https://a.example/ b", false},
    {"stream-buffer-size", "4k", true},
    {"stream-buffer-size", "1k", false},
    {"user-agent", "Zarvo/1.4 (Windows; x64)", true},
    {"user-agent", "Zarvo\r\nCookie: a=b", false},
    {"user-agent", "Zarvo\x7f", false},
    {"vd-lavc-threads", "0", true},
    {"vd-lavc-threads", "16", true},
    {"vd-lavc-threads", "65", false},
};

} // namespace zarvo::test
