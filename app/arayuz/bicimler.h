#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zarvo {

// The dates, times, counts and sizes that the screens show, each formatted in one place.

// "HH:MM", 24-hour, zero-padded.
QString saatYazisi(const QDateTime& zaman);

// "DD.MM.YYYY", day and month zero-padded.
QString tarihYazisi(const QDateTime& zaman);

// A moment of today (the local date of `simdi`) as "HH:MM", of any other day as "DD.MM HH:MM".
QString kisaTarih(const QDateTime& zaman, const QDateTime& simdi = QDateTime::currentDateTime());

// The decimal digits of `sayi` with "." before every group of three from the right, in every
// language: 999, 1.000, 1.234.567.
QString sayiyiGrupla(qint64 sayi);

// A file size in the locale's number pattern: whole mebibytes with " MB" below 1000 MiB, else
// gibibytes with " GB", one fraction digit below 10 GiB: "700 MB", "1,5 GB", "12 GB". Every size
// of the screens is written in this one form: Latin digits in every language, and isolated from
// the text around it in a right-to-left one.
QString boyutMetni(qint64 bayt, const QLocale& yerel = QLocale());

// A whole number of mebibytes in the same form: "1,023 MB".
QString megabaytMetni(qint64 megabayt, const QLocale& yerel = QLocale());

// Whole mebibytes, the rest cut off: the plain sizes of the downloads list.
qint64 tamMegabayt(qint64 bayt);

} // namespace zarvo
