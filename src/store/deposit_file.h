#pragma once
// An employee's direct deposit accounts (<name>.dep), readable by the owner only as every
// file the program writes. The file is kept with no accounts once they are cleared.
#include <string>

#include "deposit/bank_account.h"

namespace corvella {

// Line 1: the layout number, the prenote mark (0 or 1) and the number of accounts. One
// line per account: its type ("checking" or "savings"), routing number, account number
// and share ("100.00", "10%", or empty on the last). Throws ReadError naming the line and
// field; an account number is named by its last four characters only.
DepositAccounts readDepositFile(const std::string& bytes, const std::string& fileName);
// Throws RangeError for accounts the file would refuse to read.
std::string writeDepositFile(const DepositAccounts& d);

}  // namespace corvella
