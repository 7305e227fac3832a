/*
 * Finds Federal Reserve holidays from fixed month-days, their Monday substitutes and nth-weekday
 * rules, and steps forward by day number to the first weekday that is not one.
 */
#include "deposit/banking_days.h"

#include "common/calendar.h"

namespace corvella {

namespace {

constexpr int kSunday = 0, kMonday = 1, kThursday = 4, kSaturday = 6;

// The n-th `day` (0 Sunday) of the month; n = 5 asks for the last one.
bool isNthWeekday(const Date& d, int month, int day, int n) {
    if (d.month != month || weekday(d) != day) return false;
    // In a 31-day month, day 25 on is the last of its weekday (25 + 7 = 32 > 31); otherwise day 15
    // gives 14 / 7 + 1 = 3, the third.
    if (n == 5) return d.day + 7 > daysInMonth(d.year, d.month);
    return (d.day - 1) / 7 + 1 == n;
}

bool isFixedHoliday(const Date& d) {
    // Month and day in one number: July 4 gives 7 * 100 + 4 = 704.
    const int md = d.month * 100 + d.day;
    if (md == 619) return d.year >= 2022;  // Juneteenth, first closed for in 2022
    return md == 101 || md == 704 || md == 1111 || md == 1225;
}

}  // namespace

bool isFederalReserveHoliday(const Date& d) {
    if (isFixedHoliday(d)) return true;
    // A Monday whose Sunday was a fixed holiday is closed; no such check exists for a Saturday.
    if (weekday(d) == kMonday && isFixedHoliday(dateOfDay(dayNumber(d) - 1))) return true;
    return isNthWeekday(d, 1, kMonday, 3) || isNthWeekday(d, 2, kMonday, 3) ||
           isNthWeekday(d, 5, kMonday, 5) || isNthWeekday(d, 9, kMonday, 1) ||
           isNthWeekday(d, 10, kMonday, 2) || isNthWeekday(d, 11, kThursday, 4);
}

bool isBankingDay(const Date& d) {
    const int w = weekday(d);
    return w != kSunday && w != kSaturday && !isFederalReserveHoliday(d);
}

Date nextBankingDay(const Date& d) {
    int64_t day = dayNumber(d);
    while (!isBankingDay(dateOfDay(day))) ++day;
    return dateOfDay(day);
}

}  // namespace corvella
