#pragma once
// A payroll's direct deposits as an employer's bank would take them: one employee split
// across checking and savings, one to savings, two to checking, one prenote for a new
// account; the employee paid by check is simply not there.
#include <string>
#include <vector>

#include "deposit/ach_file.h"

namespace corvella::ach_fixture {

inline AchOriginator originator() {
    return AchOriginator{
        .destination = "091000019",
        .destinationName = "Twin Cities Bank",
        .origin = "091000019",
        .originName = "Maple Street Bakery",
        .companyId = "1412345678",
        .companyName = "Maple Street Bakery",  // 19 characters: the batch header keeps 16
        .odfi = "091000019",
    };
}

inline std::vector<AchBatch> batches() {
    using enum AccountType;
    AchBatch credits{.prenote = false,
                     .entries = {
                         {"Ana García", "1", Checking, "021000021", "123456789", 150000},
                         {"Ana García", "1", Savings, "026009593", "987-654321", 32150},
                         {"Bob Smith", "2", Savings, "111000025", "00012345678901234", 250075},
                         {"Chen Li", "3", Checking, "122000247", "4455667788", 198999},
                         {"Maximilian Alexander Worthington", "EMP-0005", Checking, "011000015",
                          "55512", 100001},
                     }};
    AchBatch empty{.prenote = false, .entries = {}};
    AchBatch prenotes{.prenote = true,
                      .entries = {{"Dana O'Neil", "4", Checking, "011000028", "7777", 0}}};
    return {credits, empty, prenotes};
}

inline constexpr Date kEffective{2026, 3, 20};
inline constexpr AchStamp kStamp{
    .created = {2026, 3, 18}, .hour = 14, .minute = 5, .fileIdModifier = 'A'};

inline std::string soundFile() {
    return writeAchFile(originator(), batches(), kEffective, kStamp);
}

// The file's records, line ends taken off.
inline std::vector<std::string> records(const std::string& file) {
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < file.size();) {
        const size_t end = file.find("\r\n", pos);
        if (end == std::string::npos) break;
        lines.push_back(file.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

}  // namespace corvella::ach_fixture
