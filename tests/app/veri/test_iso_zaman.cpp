/*
 * Feeds `isoZamani` extended and basic ISO 8601 spellings and compares each result with an
 * expected instant in milliseconds since the epoch. Text with `Z` or an offset maps to the same
 * UTC instant, and text without one is read as local time. An invalid month, an hour with no
 * minutes, a dangling sign, stray text and an empty string give no value.
 */
#include "app/veri/iso_zaman.h"
#include "tests/ortak/qt_yazdir.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace test_iso_zaman {

using namespace zarvo;

TEST(IsoZamani, GenisVeTemelBicimler) {
    const QDateTime utc(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    const QDateTime yerel(QDate(2024, 3, 1), QTime(20, 0), Qt::LocalTime);
    const struct {
        const char* metin;
        std::optional<QDateTime> beklenen;
    } durumlar[] = {
        {"2030-01-02T03:04:05Z", utc},
        {"2030-01-02T06:04:05.000+03:00", utc},
        {"20300102T030405Z", utc},
        {"20300102T060405+0300", utc},
        {"20300102T000405-03", utc},
        {"20300102T030405,250Z", utc.addMSecs(250)},
        {" 20240301T2000 ", yerel},
        {"20240301", QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime)},
        {"2024-03-01", QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime)},
        {"20241301", std::nullopt},
        {"20240301T20", std::nullopt},
        {"20240301T2000+", std::nullopt},
        {"20240301X", std::nullopt},
        {"yarın", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const auto an = isoZamani(QString::fromUtf8(d.metin));
        ASSERT_EQ(an.has_value(), d.beklenen.has_value());
        if (an) {
            EXPECT_EQ(an->toMSecsSinceEpoch(), d.beklenen->toMSecsSinceEpoch());
        }
    }
}

} // namespace test_iso_zaman
