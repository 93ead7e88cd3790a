/*
 * Parses an ISO 8601 date and time by first rewriting the basic form into the extended one and
 * then leaving the parsing to Qt's ISODateWithMs. A text that is not in the basic form goes to Qt
 * as it is.
 */
#include "app/veri/iso_zaman.h"

#include <QString>

namespace zarvo {

namespace {

// True only when all `adet` characters from `bas` lie inside `m` and are ASCII digits; with `adet`
// 1 it also walks a fraction digit by digit.
bool rakamlar(QStringView m, qsizetype bas, qsizetype adet) {
    if (bas + adet > m.size())
        return false;
    for (qsizetype i = bas; i < bas + adet; ++i) {
        if (m[i] < u'0' || m[i] > u'9')
            return false;
    }
    return true;
}

// The extended form of a basic one, or an empty text when `m` is not in the basic form.
QString genisBicim(QStringView m) {
    // Example: "20240301T2000+0300" becomes "2024-03-01T20:00+03:00".
    if (!rakamlar(m, 0, 8))
        return {};
    QString g;
    g.append(m.first(4)).append(u'-').append(m.sliced(4, 2)).append(u'-').append(m.sliced(6, 2));
    qsizetype i = 8;
    if (i < m.size() && (m[i] == u'T' || m[i] == u't')) {
        if (!rakamlar(m, i + 1, 4))
            return {};
        g.append(u'T').append(m.sliced(i + 1, 2)).append(u':').append(m.sliced(i + 3, 2));
        i += 5;
        // Seconds are optional; a fraction is taken only after them.
        if (rakamlar(m, i, 2)) {
            g.append(u':').append(m.sliced(i, 2));
            i += 2;
            // A comma fraction becomes a dot fraction: "...T030405,25Z" gives ":05.25Z"; a
            // separator with no digits after it rejects the text.
            if (i < m.size() && (m[i] == u'.' || m[i] == u',')) {
                qsizetype son = i + 1;
                while (rakamlar(m, son, 1))
                    ++son;
                if (son == i + 1)
                    return {};
                g.append(u'.').append(m.sliced(i + 1, son - i - 1));
                i = son;
            }
        }
        if (i < m.size() && (m[i] == u'Z' || m[i] == u'z')) {
            g += u'Z';
            ++i;
        } else if (i < m.size() && (m[i] == u'+' || m[i] == u'-')) {
            if (!rakamlar(m, i + 1, 2))
                return {};
            // "+03" gains ":00"; "+0330" and "+03:30" both give "+03:30".
            g.append(m[i]).append(m.sliced(i + 1, 2)).append(u':');
            i += 3;
            if (i < m.size() && m[i] == u':')
                ++i;
            if (rakamlar(m, i, 2)) {
                g.append(m.sliced(i, 2));
                i += 2;
            } else {
                g += QLatin1String("00");
            }
        }
    }
    // Characters left over, as in "20240301X", reject the text.
    return i == m.size() ? g : QString();
}

} // namespace

std::optional<QDateTime> isoZamani(QStringView metin) {
    const QStringView m = metin.trimmed();
    // An extended text such as "2024-03-01T20:00" fails the eight-digit test at its '-' and is
    // passed through unchanged; an empty text ends as an invalid time and so gives none.
    QString genis = genisBicim(m);
    if (genis.isEmpty())
        genis = m.toString();
    const QDateTime an = QDateTime::fromString(genis, Qt::ISODateWithMs);
    return an.isValid() ? std::optional(an) : std::nullopt;
}

} // namespace zarvo
