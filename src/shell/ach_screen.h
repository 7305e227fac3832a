#pragma once
// The window "Direct Deposit File" (Forms menu): which pay period, paid on which day, and
// what the last file written held.
#include <string>

#include "common/controls.h"
#include "common/ports.h"

namespace corvella {

struct AchScreen {
    explicit AchScreen(const Date& today);
    TextBox txtAchRow;       // the ledger row of the pay period, from 1
    TextBox txtPayDate;      // YYYY-MM-DD or MM/DD/YYYY
    CheckBox ckPrenoteOnly;  // the prenotes alone, sent ahead of a first deposit
    Label lblAchResult;      // what the last file held: entries, pay by check, left out
};

}  // namespace corvella
