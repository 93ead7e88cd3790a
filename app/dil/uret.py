#!/usr/bin/env python3
"""Writes the message classes in uretilen/ from the language tables in tablolar/.

Each table has one line per message: `key = "text"`. The English table also gives the
parameters of a message that is built from values: `key(metin name, sayi name) = "... {name} ..."`.
Inside a text, \\" is a double quotation mark, \\n a line break and \\\\ a backslash; [[name]]
stands for a build setting (see AYARLAR). Every other table must have exactly the English keys,
the same placeholders in the same order and the same build settings.

A table whose language says a count of one otherwise adds the form for one on its own line,
`key[name=1] = "..."`, naming the parameter that counts; the message takes it when that value is 1
(a text parameter: when it reads "1"). Languages whose main form already reads well for one have
no such line.

    python3 app/dil/uret.py            rewrites uretilen/
    python3 app/dil/uret.py --denetle  fails when uretilen/ is not what the tables give
"""

import pathlib
import re
import sys

KLASOR = pathlib.Path(__file__).resolve().parent
TABLOLAR = KLASOR / "tablolar"
URETILEN = KLASOR / "uretilen"

# Build settings a text may name, and the function of derleme_ayarlari.h that gives each.
AYARLAR = {
    "listeSayfasi": "listeSayfasiAdresi()",
    "agIpuclari": "agIpuclariAdresi()",
    "kunyeWeb": "kunyeWebAlani()",
    "varsayilanPin": "varsayilanYetiskinPini()",
}

# Languages written right to left: every value and build setting a text inserts is isolated there,
# so an address or a number between its words reads as written.
SAGDAN_SOLA = {"ar", "fa"}

# Lookup order of the language codes when a catalog is made.
ARAMA_SIRASI = ["ar", "az", "bg", "de", "el", "en", "es", "fa", "fr", "it", "ja", "nl", "pl", "pt", "ro",
                "ru", "sq", "tr", "zh"]

SATIR = re.compile(r'^(\w+)(?:\(([^)]*)\))?(?:\[(\w+)=1\])? = "(.*)"$')
PARAMETRE = re.compile(r"^(metin|sayi) (\w+)$")
YER_TUTUCU = re.compile(r"\{(\w+)\}")
AYAR = re.compile(r"\[\[(\w+)\]\]")
KACIS = {'"': '"', "n": "\n", "\\": "\\"}


class TabloHatasi(Exception):
    pass


def coz(metin, yer):
    cikti = []
    i = 0
    while i < len(metin):
        c = metin[i]
        if c == "\\":
            if i + 1 >= len(metin) or metin[i + 1] not in KACIS:
                raise TabloHatasi(f"{yer}: unknown escape")
            cikti.append(KACIS[metin[i + 1]])
            i += 2
            continue
        if c == '"':
            raise TabloHatasi(f"{yer}: unescaped double quotation mark")
        cikti.append(c)
        i += 1
    return "".join(cikti)


def tablo_oku(yol):
    """The messages of a table, and its forms for a count of one: key -> (counted parameter, text, place)."""
    girdiler = {}
    birler = {}
    for no, satir in enumerate(yol.read_text(encoding="utf-8").splitlines(), 1):
        if not satir.strip() or satir.startswith("#"):
            continue
        yer = f"{yol.name}:{no}"
        m = SATIR.match(satir)
        if not m:
            raise TabloHatasi(f"{yer}: not a message line")
        anahtar, imza, sayilan, metin = m.group(1), m.group(2), m.group(3), coz(m.group(4), yer)
        if sayilan is not None:
            if imza is not None:
                raise TabloHatasi(f"{yer}: parameters belong to the main form")
            if anahtar in birler:
                raise TabloHatasi(f"{yer}: {anahtar} for one twice")
            birler[anahtar] = (sayilan, metin, yer)
            continue
        if anahtar in girdiler:
            raise TabloHatasi(f"{yer}: {anahtar} twice")
        parametreler = None
        if imza is not None:
            parametreler = []
            for p in imza.split(","):
                pm = PARAMETRE.match(p.strip())
                if not pm:
                    raise TabloHatasi(f"{yer}: bad parameter {p.strip()!r}")
                parametreler.append((pm.group(1), pm.group(2)))
        girdiler[anahtar] = (parametreler, metin, yer)
    return girdiler, birler


def denetle(kod, tablo, birler, ingilizce):
    eksik = [a for a in ingilizce if a not in tablo]
    fazla = [a for a in tablo if a not in ingilizce]
    if eksik or fazla:
        raise TabloHatasi(f"{kod}.tablo: missing {eksik}, unknown {fazla}")
    for anahtar, (sayilan, _, yer) in birler.items():
        if anahtar not in ingilizce:
            raise TabloHatasi(f"{yer}: {anahtar} is no message")
        if sayilan not in [ad for _, ad in ingilizce[anahtar][0] or []]:
            raise TabloHatasi(f"{yer}: {anahtar} has no parameter {sayilan}")
    for anahtar, (parametreler, metin, yer) in list(tablo.items()) + [
            (a, (None, m, y)) for a, (_, m, y) in birler.items()]:
        en_parametreler, en_metin, _ = ingilizce[anahtar]
        if kod != "en" and parametreler is not None:
            raise TabloHatasi(f"{yer}: parameters belong to the English table")
        if not metin:
            raise TabloHatasi(f"{yer}: empty text")
        adlar = [ad for _, ad in en_parametreler or []]
        if YER_TUTUCU.findall(metin) != adlar:
            raise TabloHatasi(f"{yer}: placeholders {YER_TUTUCU.findall(metin)} instead of {adlar}")
        if "{" in YER_TUTUCU.sub("", metin) or "}" in YER_TUTUCU.sub("", metin):
            raise TabloHatasi(f"{yer}: stray brace")
        ayarlar = AYAR.findall(metin)
        if any(a not in AYARLAR for a in ayarlar):
            raise TabloHatasi(f"{yer}: unknown build setting in {ayarlar}")
        if sorted(ayarlar) != sorted(AYAR.findall(en_metin)):
            raise TabloHatasi(f"{yer}: build settings differ from English")


def cpp_dizgi(metin):
    kacisli = metin.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'QStringLiteral("{kacisli}")'


def yalitilmis(ifade, yalit):
    return f"yonuYalit({ifade})" if yalit else ifade


def cpp_ifade(metin, yalit=False):
    """The text as a C++ expression, with the build settings it names joined in."""
    parcalar = []
    son = 0
    for m in AYAR.finditer(metin):
        if m.start() > son:
            parcalar.append(cpp_dizgi(metin[son:m.start()]))
        parcalar.append(yalitilmis(AYARLAR[m.group(1)], yalit))
        son = m.end()
    if son < len(metin) or not parcalar:
        parcalar.append(cpp_dizgi(metin[son:]))
    return " + ".join(parcalar)


def cpp_parametreler(parametreler):
    return ", ".join(("const QString& " if tur == "metin" else "qint64 ") + ad for tur, ad in parametreler)


def imza(anahtar, parametreler):
    if parametreler is None:
        return f"{anahtar}() const"
    return f"{anahtar}({cpp_parametreler(parametreler)}) const"


URETILDI = "// Generated by app/dil/uret.py from app/dil/tablolar/; edit the tables, not this file.\n"


def metin_h(ingilizce):
    satirlar = [URETILDI, "// clang-format off\n#pragma once\n\n#include <QString>\n#include <utility>\n\n",
                "// Declares every accessor of the catalog, each between ONCE (`virtual` or nothing) and SON (`= 0` or `override`).\n",
                "#define ZARVO_METIN_ERISIMCILERI(ONCE, SON) \\\n"]
    for anahtar, (parametreler, _, _) in ingilizce.items():
        satirlar.append(f"    ONCE QString {imza(anahtar, parametreler)} SON; \\\n")
    satirlar += ["\nnamespace zarvo {\n\n",
                 "// Every text the app shows or puts into an error that reaches the user, in one language.\n",
                 "// A catalog is immutable; a language change makes a new one.\n",
                 "class Metin {\npublic:\n",
                 "    explicit Metin(QString yerelAdi) : _yerelAdi(std::move(yerelAdi)) {}\n",
                 "    virtual ~Metin() = default;\n",
                 "    Metin(const Metin&) = delete;\n    Metin& operator=(const Metin&) = delete;\n\n",
                 "    // Canonical locale name of the catalog's language: its two-letter code.\n",
                 "    const QString& yerelAdi() const { return _yerelAdi; }\n\n",
                 "    ZARVO_METIN_ERISIMCILERI(virtual, = 0)\n\nprivate:\n    QString _yerelAdi;\n};\n\n} // namespace zarvo\n"]
    return "".join(satirlar).replace("SON; \\\n\n", "SON;\n\n")


def sinif_adi(kod):
    return "Metin" + kod.capitalize()


def dil_h(kod):
    sinif = sinif_adi(kod)
    return (URETILDI + '// clang-format off\n#pragma once\n\n#include "app/dil/uretilen/metin.h"\n\n'
            f"namespace zarvo {{\n\nclass {sinif} final : public Metin {{\npublic:\n"
            f'    {sinif}() : Metin(QStringLiteral("{kod}")) {{}}\n\n'
            "    ZARVO_METIN_ERISIMCILERI(, override)\n};\n\n} // namespace zarvo\n")


def dil_cpp(kod, tablo, birler, ingilizce):
    sinif = sinif_adi(kod)
    yalit = kod in SAGDAN_SOLA
    satirlar = [URETILDI, f'// clang-format off\n#include "app/dil/uretilen/metin_{kod}.h"\n\n',
                '#include "app/dil/bicimle.h"\n#include "app/dil/derleme_ayarlari.h"\n\n',
                "namespace zarvo {\n"]
    for anahtar, (parametreler, _, _) in ingilizce.items():
        metin = tablo[anahtar][1]
        if parametreler is None:
            govde = f"return {cpp_ifade(metin, yalit)};"
        else:
            degerler = ", ".join(
                f'{{u"{ad}", {yalitilmis(ad if tur == "metin" else f"QString::number({ad})", yalit)}}}'
                for tur, ad in parametreler)
            kalip = cpp_ifade(metin, yalit)
            if anahtar in birler:
                sayilan, bir, _ = birler[anahtar]
                tur = dict((ad, t) for t, ad in parametreler)[sayilan]
                kosul = f'{sayilan} == u"1"' if tur == "metin" else f"{sayilan} == 1"
                kalip = f"{kosul} ? {cpp_ifade(bir, yalit)} : {kalip}"
            govde = f"return bicimle({kalip}, {{{degerler}}});"
        satirlar.append(f"\nQString {sinif}::{imza(anahtar, parametreler)} {{\n    {govde}\n}}\n")
    satirlar.append("\n} // namespace zarvo\n")
    return "".join(satirlar)


def yapici_cpp(kodlar):
    satirlar = [URETILDI, '// clang-format off\n#include "app/dil/uretilen/metin_yapici.h"\n\n']
    satirlar += [f'#include "app/dil/uretilen/metin_{kod}.h"\n' for kod in kodlar]
    satirlar.append("\nnamespace zarvo {\n\nstd::shared_ptr<const Metin> metinYap(QStringView kod) {\n")
    for kod in kodlar:
        satirlar.append(f'    if (kod == u"{kod}")\n        return std::make_shared<{sinif_adi(kod)}>();\n')
    satirlar.append("    return nullptr;\n}\n\n} // namespace zarvo\n")
    return "".join(satirlar)


YAPICI_H = URETILDI + """// clang-format off
#pragma once

#include "app/dil/uretilen/metin.h"

#include <QStringView>
#include <memory>

namespace zarvo {

// The catalog of a two-letter language code in its current form; null for any other code.
std::shared_ptr<const Metin> metinYap(QStringView kod);

} // namespace zarvo
"""


def anahtarlar_h(ingilizce):
    """Every key with a caller, so that checks can walk all messages of a catalog."""
    satirlar = [URETILDI, '// clang-format off\n#pragma once\n\n#include "app/dil/uretilen/metin.h"\n\n',
                "#include <QStringList>\n#include <vector>\n\nnamespace zarvo {\n\n",
                "struct MetinAnahtari {\n    const char* ad;\n",
                "    // Parameter names in order; an integer parameter's name is marked with a leading '#'.\n",
                "    QStringList parametreler;\n    bool yontem;\n",
                "    // Calls the accessor; `degerler` gives one value per parameter (integers as digits).\n",
                "    QString (*cagir)(const Metin&, const QStringList& degerler);\n};\n\n",
                "inline const std::vector<MetinAnahtari>& metinAnahtarlari() {\n",
                "    static const std::vector<MetinAnahtari> anahtarlar = {\n"]
    for anahtar, (parametreler, _, _) in ingilizce.items():
        adlar = ", ".join(f'"{"#" if tur == "sayi" else ""}{ad}"' for tur, ad in parametreler or [])
        argumanlar = ", ".join(
            f"d.at({i})" if tur == "metin" else f"d.at({i}).toLongLong()"
            for i, (tur, _) in enumerate(parametreler or []))
        satirlar.append(
            f'        {{"{anahtar}", {{{adlar}}}, {"true" if parametreler is not None else "false"}, '
            f"[](const Metin& m, [[maybe_unused]] const QStringList& d) {{ return m.{anahtar}({argumanlar}); }}}},\n")
    satirlar.append("    };\n    return anahtarlar;\n}\n\n} // namespace zarvo\n")
    return "".join(satirlar)


def uret():
    okunan = {yol.stem: tablo_oku(yol) for yol in sorted(TABLOLAR.glob("*.tablo"))}
    if sorted(okunan) != sorted(ARAMA_SIRASI):
        raise TabloHatasi(f"tables {sorted(okunan)} instead of {sorted(ARAMA_SIRASI)}")
    tablolar = {kod: tablo for kod, (tablo, _) in okunan.items()}
    birler = {kod: bir for kod, (_, bir) in okunan.items()}
    ingilizce = tablolar["en"]
    for kod, tablo in tablolar.items():
        denetle(kod, tablo, birler[kod], ingilizce)
    dosyalar = {"metin.h": metin_h(ingilizce), "metin_yapici.h": YAPICI_H,
                "metin_yapici.cpp": yapici_cpp(ARAMA_SIRASI), "metin_anahtarlari.h": anahtarlar_h(ingilizce)}
    for kod in ARAMA_SIRASI:
        dosyalar[f"metin_{kod}.h"] = dil_h(kod)
        dosyalar[f"metin_{kod}.cpp"] = dil_cpp(kod, tablolar[kod], birler[kod], ingilizce)
    return dosyalar


def main():
    sadece_denetle = "--denetle" in sys.argv[1:]
    try:
        dosyalar = uret()
    except TabloHatasi as hata:
        print(hata, file=sys.stderr)
        return 1
    eskimis = [ad for ad, icerik in dosyalar.items()
               if not (URETILEN / ad).exists() or (URETILEN / ad).read_text(encoding="utf-8") != icerik]
    fazlalar = [y.name for y in URETILEN.glob("*") if y.name not in dosyalar] if URETILEN.exists() else []
    if sadece_denetle:
        if eskimis or fazlalar:
            print(f"uretilen/ is out of date: {eskimis + fazlalar}; run app/dil/uret.py", file=sys.stderr)
            return 1
        return 0
    URETILEN.mkdir(exist_ok=True)
    for ad in eskimis:
        (URETILEN / ad).write_text(dosyalar[ad], encoding="utf-8")
    for ad in fazlalar:
        (URETILEN / ad).unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
