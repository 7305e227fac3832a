#pragma once
// Days of the proleptic Gregorian calendar, for the rules that count them: backups kept
// so many days, the deposit due dates of a quarter, a bank's business days.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ports.h"

namespace corvella {

// Days since 1970-01-01.
int64_t dayNumber(const Date& d);
// The date `day` days after 1970-01-01.
Date dateOfDay(int64_t day);
// 0 for Sunday to 6 for Saturday.
int weekday(const Date& d);
int daysInMonth(int year, int month);
// A month from 1 to 12 and a day the month has, in the years 1 to 9999.
bool isRealDate(const Date& d);
// "2026-03-20": exactly that shape and a real date; nothing for anything else.
std::optional<Date> isoDateOf(std::string_view text);
std::string isoDateText(const Date& d);

}  // namespace corvella
