#include "app/icerik/baslik_ayristirici.h"

#include "app/icerik/bosluk.h"

#include <QList>

namespace zarvo {

namespace {

bool tireMi(char16_t c) {
    return c == u'-' || c == u'\u2013' || c == u'\u2014' || c == u'_';
}

bool dortRakamMi(QStringView metin) {
    return metin.size() == 4 && rakamMi(metin[0].unicode()) && rakamMi(metin[1].unicode()) &&
           rakamMi(metin[2].unicode()) && rakamMi(metin[3].unicode());
}

// Letters of every script count, so a Cyrillic, Greek or Arabic title is kept as the title.
bool harfVarMi(QStringView metin) {
    for (qsizetype i = 0; i < metin.size(); ++i) {
        char32_t c = metin[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(metin[i].unicode(), metin[i + 1].unicode());
            ++i;
        }
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

// End of a marker like "S01E02" or "s1 e003" that starts at `bas`, or -1.
qsizetype bitisikBolumIsaretiSonu(QStringView m, qsizetype bas) {
    if (bas > 0 && sozcukHarfiMi(m[bas - 1].unicode()))
        return -1;
    qsizetype i = bas + 1;
    const qsizetype sezonSonu = rakamSonu(m, i);
    if (sezonSonu - i < 1 || sezonSonu - i > 2)
        return -1;
    i = sezonSonu;
    while (i < m.size() && boslukMu(m[i].unicode()))
        ++i;
    if (i >= m.size() || (m[i] != u'E' && m[i] != u'e'))
        return -1;
    ++i;
    const qsizetype bolumSonu = rakamSonu(m, i);
    if (bolumSonu - i < 1 || bolumSonu - i > 3)
        return -1;
    if (bolumSonu < m.size() && sozcukHarfiMi(m[bolumSonu].unicode()))
        return -1;
    return bolumSonu;
}

// The passes below only shorten the title, so each one rewrites it in place, reading ahead of
// where it writes: a title costs no new text per pass.

// Each episode marker becomes one blank.
void bolumIsaretleriniSil(QString& m) {
    char16_t* d = reinterpret_cast<char16_t*>(m.data());
    qsizetype yaz = 0;
    for (qsizetype i = 0; i < m.size();) {
        if (d[i] == u'S' || d[i] == u's') {
            const qsizetype son = bitisikBolumIsaretiSonu(m, i);
            if (son > 0) {
                d[yaz++] = u' ';
                i = son;
                continue;
            }
        }
        d[yaz++] = d[i++];
    }
    m.truncate(yaz);
}

// Runs of two or more characters `uyar` holds for become one blank (dashes or underscores, then
// blanks).
void ayiraclariSadelestir(QString& m, bool (*uyar)(char16_t)) {
    char16_t* d = reinterpret_cast<char16_t*>(m.data());
    qsizetype yaz = 0;
    for (qsizetype i = 0; i < m.size();) {
        qsizetype j = i;
        while (j < m.size() && uyar(d[j]))
            ++j;
        if (j - i >= 2) {
            d[yaz++] = u' ';
            i = j;
        } else {
            d[yaz++] = d[i++];
        }
    }
    m.truncate(yaz);
}

// `m` cut down to `kirpilmis`, a part of it.
void kirpilmisinaIndir(QString& m, QStringView kirpilmis) {
    const qsizetype bas = kirpilmis.data() - m.constData();
    m.truncate(bas + kirpilmis.size());
    m.remove(0, bas);
}

bool kenarAyiraciMi(char16_t c) {
    return boslukMu(c) || c == u'-' || c == u'\u2013' || c == u'\u2014' || c == u'|' || c == u':' ||
           c == u',' || c == u'.';
}

} // namespace

BaslikBilgisi BaslikAyristirici::coz(QStringView girdi) {
    BaslikBilgisi sonuc;
    QString baslik = bosluguKirp(girdi).toString();

    for (qsizetype i = 0; i + 5 < baslik.size(); ++i) {
        if (baslik[i] == u'(' && baslik[i + 5] == u')' && dortRakamMi(QStringView(baslik).sliced(i + 1, 4))) {
            sonuc.yil = baslik.sliced(i + 1, 4);
            baslik.replace(i, 6, QStringLiteral(" "));
            break;
        }
    }

    if (baslik.contains(u'|')) {
        const QList<QStringView> parcalar = QStringView(baslik).split(u'|');
        QStringView secilen;
        bool bulundu = false;
        for (QStringView parca : parcalar) {
            parca = bosluguKirp(parca);
            if (sonuc.yil.isEmpty() && dortRakamMi(parca))
                sonuc.yil = parca.toString();
            if (!bulundu && harfVarMi(parca)) {
                secilen = parca;
                bulundu = true;
            }
        }
        baslik = (bulundu ? secilen : bosluguKirp(parcalar.first())).toString();
    }

    bolumIsaretleriniSil(baslik);
    ayiraclariSadelestir(baslik, tireMi);
    ayiraclariSadelestir(baslik, [](char16_t c) { return boslukMu(c); });
    kirpilmisinaIndir(baslik, kenarlariKirp(baslik, kenarAyiraciMi));
    sonuc.baslik = std::move(baslik);
    return sonuc;
}

} // namespace zarvo
