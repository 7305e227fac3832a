/*
 * Converts between civil dates and a count of days from 1970-01-01 using 400-year eras of 146097
 * days, with each year shifted to start in March so that the leap day falls last. weekday builds
 * on the day count. isoDateOf uses isRealDate to refuse shapes that read as numbers but name no
 * real date.
 */
#include "common/calendar.h"

#include <cstdio>

namespace corvella {

int64_t dayNumber(const Date& d) {
    // January and February count with the year before, so 2024-02-29 becomes day 365 of shifted
    // year 2023 and no month needs a leap-year test.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Floor division for negative years too: y = -1 gives era -1, not the truncated 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    // Days before the month in the shifted year: March (mp 0) gives 0, April (mp 1) gives (153 +
    // 2) / 5 = 31.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Subtracting 719468 makes 1970-01-01 day 0.
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

Date dateOfDay(int64_t day) {
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes back the leap days of the 4, 100 and 400 year cycles. The last day of an era, doe
    // 146096, gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the civil year after the shifted one.
    return Date{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int weekday(const Date& d) {
    const int64_t w = (dayNumber(d) + 4) % 7;  // 1970-01-01 was a Thursday
    // The % of a negative day number is negative in C++. Day -5 gives -1, moved to 6, a Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Month must already be 1 to 12: it indexes kDays directly.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isRealDate(const Date& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

std::optional<Date> isoDateOf(std::string_view text) {
    // The shape is checked first, so number never reads past the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int n = 0;
        for (size_t i = from; i < from + count; ++i) {
            // A sign or blank inside a part makes the whole text nothing.
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const Date date{*y, *m, *d};
    if (!isRealDate(date)) return std::nullopt;
    return date;
}

std::string isoDateText(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

}  // namespace corvella
