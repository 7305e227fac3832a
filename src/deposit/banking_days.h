#pragma once
// The days a bank settles ACH entries: weekdays that are not Federal Reserve holidays.
#include "common/ports.h"

namespace corvella {

// New Year's Day, Martin Luther King Jr.'s Birthday, Washington's Birthday, Memorial Day,
// Juneteenth, Independence Day, Labor Day, Columbus Day, Veterans Day, Thanksgiving and
// Christmas, as the Federal Reserve closes for them: a holiday on a Sunday is kept on the
// Monday after; one on a Saturday is not moved (the Friday before is open).
bool isFederalReserveHoliday(const Date& d);
bool isBankingDay(const Date& d);
// `d` when it is a banking day, else the next one.
Date nextBankingDay(const Date& d);

}  // namespace corvella
