#pragma once
// Reading back an ACH file of the shape writeAchFile makes, checking every rule it keeps.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

struct AchFault {
    int line = 0;    // from 1
    int column = 0;  // from 1
    std::string what;
};

struct AchEntryRead {
    int line = 0;
    int transactionCode = 0;  // 22, 23, 32 or 33
    std::string routing;      // 9 digits: the 8 and the check digit
    std::string account;      // blanks on the right taken off
    int64_t cents = 0;
    std::string idNumber, name;  // blanks on the right taken off
    std::string trace;           // 15 digits
};

struct AchRead {
    std::vector<AchFault> faults;  // in line order; empty for a sound file
    std::vector<AchEntryRead> entries;
    int64_t totalCredit = 0;  // the credits of the entries read
    int batches = 0;
};

// Never throws: whatever the bytes, they are read as far as they go and every fault found
// is listed.
AchRead checkAchFile(std::string_view bytes);

// "line 3 column 4: the ..." for the command line.
std::string faultText(const AchFault& f);

}  // namespace corvella
