// The days a deposit can settle: the Federal Reserve's holidays and where they fall.
#include "deposit/banking_days.h"

#include <gtest/gtest.h>

#include "common/calendar.h"

namespace corvella {
namespace {

TEST(BankingDays, HolidaysFallWhereTheFederalReserveKeepsThem) {
    const struct {
        Date day;
        bool banking;
        const char* why;
    } cases[] = {
        {{2026, 1, 1}, false, "New Year's Day, a Thursday"},
        {{2026, 1, 2}, true, "the Friday after it"},
        {{2026, 1, 19}, false, "Martin Luther King Jr.'s Birthday, third Monday"},
        {{2026, 1, 12}, true, "the second Monday of January"},
        {{2026, 2, 16}, false, "Washington's Birthday"},
        {{2026, 5, 25}, false, "Memorial Day, the last Monday of May"},
        {{2026, 5, 18}, true, "the Monday before it"},
        {{2026, 6, 19}, false, "Juneteenth, a Friday"},
        {{2020, 6, 19}, true, "a Friday before Juneteenth was a holiday"},
        {{2022, 6, 20}, false, "Juneteenth 2022 fell on a Sunday: kept the Monday"},
        {{2026, 7, 3}, true, "July 4 is a Saturday: the Friday before stays open"},
        {{2027, 7, 5}, false, "July 4 is a Sunday: kept the Monday"},
        {{2026, 9, 7}, false, "Labor Day"},
        {{2026, 10, 12}, false, "Columbus Day"},
        {{2026, 11, 11}, false, "Veterans Day, a Wednesday"},
        {{2026, 11, 26}, false, "Thanksgiving, the fourth Thursday"},
        {{2026, 11, 19}, true, "the third Thursday of November"},
        {{2026, 11, 27}, true, "the Friday after Thanksgiving"},
        {{2026, 12, 25}, false, "Christmas, a Friday"},
        {{2027, 12, 31}, true, "New Year's Day 2028 is a Saturday: Dec 31 is open"},
        {{2023, 1, 2}, false, "New Year's Day 2023 was a Sunday: kept the Monday"},
        {{2026, 3, 14}, false, "a Saturday"},
        {{2026, 3, 15}, false, "a Sunday"},
        {{2026, 3, 16}, true, "an ordinary Monday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoDateText(c.day) + ": " + c.why);
        EXPECT_EQ(isBankingDay(c.day), c.banking);
    }
}

TEST(BankingDays, NextBankingDaySkipsWeekendsAndHolidays) {
    const struct {
        Date from, to;
    } cases[] = {
        {{2026, 3, 16}, {2026, 3, 16}},    // already one
        {{2026, 12, 25}, {2026, 12, 28}},  // Christmas Friday, then the weekend
        {{2026, 3, 14}, {2026, 3, 16}},    // Saturday
        {{2026, 1, 17}, {2026, 1, 20}},    // Saturday before Martin Luther King Jr. Day
        {{2027, 1, 1}, {2027, 1, 4}},      // New Year's Day on a Friday
        {{2027, 7, 3}, {2027, 7, 6}},      // Independence Day kept on the Monday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoDateText(c.from));
        EXPECT_EQ(isoDateText(nextBankingDay(c.from)), isoDateText(c.to));
    }
}

}  // namespace
}  // namespace corvella
