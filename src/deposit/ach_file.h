#pragma once
// The NACHA file of a payroll's direct deposits: a PPD batch of credits and, for accounts
// not verified yet, a batch of prenotes (zero-dollar entries).
#include <cstdint>
#include <string>
#include <vector>

#include "common/ports.h"
#include "deposit/bank_account.h"

namespace corvella {

// What the employer's bank gave it to put in the file.
struct AchOriginator {
    std::string destination{};      // immediate destination: the bank's routing number
    std::string destinationName{};  // up to 23 characters
    std::string origin{};           // immediate origin: up to 10 characters
    std::string originName{};       // up to 23 characters
    std::string companyId{};        // company identification: 10 characters ("1" + EIN)
    std::string companyName{};      // the batch header's, up to 16 characters
    std::string odfi{};             // the originating bank's routing number, 9 digits
};

struct AchEntry {
    std::string name{};      // the employee's, up to 22 characters (a longer one is cut)
    std::string idNumber{};  // individual identification, up to 15 characters
    AccountType type = AccountType::Checking;
    std::string routing{};  // the receiving bank's, 9 digits
    std::string account{};
    int64_t cents = 0;  // 0 for a prenote
};

struct AchBatch {
    bool prenote = false;  // transaction codes 23/33 and zero amounts, else 22/32
    std::vector<AchEntry> entries{};
};

// When the file was made, for its header.
struct AchStamp {
    Date created{};
    int hour = 0, minute = 0;
    char fileIdModifier = 'A';
};

// The company entry description of a wage payment.
inline constexpr const char* kPayrollDescription = "PAYROLL";

// The file, CR LF after every record, padded with records of nines to a multiple of ten;
// batches without entries are left out. Throws RangeError naming the field for a value the
// format cannot hold (a routing number that fails its check digit, an amount over 10
// digits, an origin longer than 10 characters).
std::string writeAchFile(const AchOriginator& o, const std::vector<AchBatch>& batches,
                         const Date& effective, const AchStamp& stamp);

}  // namespace corvella
