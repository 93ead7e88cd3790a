#!/bin/sh
# The Windows programs of the build under wine, in the prefix WINEPREFIX that a test run makes once
# and removes at its end. Without wine, every use reports the test skipped (exit 77).
#   wine.sh hazirla                         make the prefix
#   wine.sh temizle                         end its processes and remove it
#   wine.sh sina PROGRAM ARGS...            run a test program that uses `calistir`
#   wine.sh denetim EXE                     run a console self-check, whose last line must be "ok"
#   wine.sh calistir EKRAN DPI KLASOR ARGS  run KLASOR/zarvo.exe on a virtual screen EKRAN (WxH) at
#                                           DPI, with a fresh wine server that ends with it
set -eu
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
    echo "wine is not installed: skipped"
    exit 77
fi
: "${WINEPREFIX:?}"
# No menus, desktop files or runtime installers of wine's own; no debug channels.
WINE="$wine" WINESERVER="$wineserver"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d" WINE WINESERVER

case "$1" in
hazirla)
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    DISPLAY= "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    ;;
temizle)
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
sina)
    shift
    exec "$@"
    ;;
denetim)
    cikti=$(DISPLAY= "$wine" "$2" 2>&1) && kod=0 || kod=$?
    "$wineserver" -k 2>/dev/null || true
    printf '%s\n' "$cikti"
    [ "$kod" -eq 0 ] && [ "$(printf '%s\n' "$cikti" | tr -d '\r' | tail -n 1)" = ok ]
    ;;
calistir)
    ekran=$2 dpi=$3 klasor=$4
    shift 4
    # The DPI of the display and the user's title-bar theme left unset, before the program starts;
    # a program that crashes ends at once instead of waiting behind wine's crash dialog.
    printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
        '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize]' \
        '"AppsUseLightTheme"=-' '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' >"$klasor/ayarlar.reg"
    # What an earlier run that did not end left behind goes first.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    # The program's exit code goes through a file: xvfb-run puts its own in place of the
    # command's when its clean-up fails.
    rm -f "$klasor/cikis_kodu"
    xvfb-run -a -s "-screen 0 ${ekran}x24" sh -c '
        klasor=$1
        shift
        cd "$klasor"
        "$WINE" regedit /S ayarlar.reg
        kod=0
        "$WINE" zarvo.exe "$@" || kod=$?
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -w
        echo $kod >cikis_kodu' sh "$klasor" "$@" || true
    if [ ! -s "$klasor/cikis_kodu" ]; then
        echo "zarvo.exe was not run" >&2
        exit 125
    fi
    exit "$(cat "$klasor/cikis_kodu")"
    ;;
esac
