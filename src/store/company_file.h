#pragma once
// The employer's facts for year-end forms (Company.sav), one per working folder. The
// printed heading (Header.sav) stays as it is; a folder without this file starts from it.
#include <optional>
#include <string>
#include <string_view>

#include "employee/company_header.h"

namespace corvella {

inline constexpr const char* kCompanyFileName = "Company.sav";

enum class DepositSchedule { Monthly, Semiweekly };

struct CompanyFacts {
    std::string legalName{}, tradeName{}, address{}, cityStateZip{};
    std::string ein{};      // nine digits, or empty while not known
    std::string stateId{};  // the state employer account number
    DepositSchedule deposit = DepositSchedule::Monthly;
    // What the employer's bank gave it for direct deposit files; empty until known.
    std::string achDestination{};      // the bank's routing number (immediate destination)
    std::string achDestinationName{};  // up to 23 characters
    std::string achOrigin{};           // immediate origin, up to 10 characters
    std::string achOriginName{};       // up to 23 characters
    std::string achCompanyId{};        // company identification, up to 10 characters
    std::string achOdfi{};             // the originating bank's routing number

    bool operator==(const CompanyFacts&) const = default;
};

// The layout a file says it has on its first line. A later layout adds lines after the
// ones before it, so every reader takes the files of the layouts it knows; a file of a
// later layout than the reader's is refused rather than shortened at the next save.
inline constexpr int kCompanyLayout = 2;

// Line 1: the layout number. Line 2: legal name, trade name, address, city-state-zip,
// EIN (digits), state employer account number (texts), deposit schedule ("monthly" or
// "semiweekly"). Layout 2 adds line 3: the direct deposit facts, destination, its name,
// origin, its name, company identification, originating bank. A file without them is
// written in layout 1, which the versions before read too. Throws ReadError naming the
// line and field.
CompanyFacts readCompanyFile(const std::string& bytes, const std::string& fileName);
// Throws RangeError for a value the file cannot hold.
std::string writeCompanyFile(const CompanyFacts& c);

// The digits of an EIN typed with or without its hyphen ("12-3456789", "123456789"),
// or nothing for any other text.
std::optional<std::string> einDigits(std::string_view typed);
// "12-3456789" for nine digits; any other text as it is.
std::string einText(const std::string& digits);

// Why a direct deposit fact is refused, in words that follow its caption ("is not 9
// digits"); nothing for a sound one or an empty one. `member` is one of the ach members.
std::optional<std::string> achFactProblem(std::string CompanyFacts::*member,
                                          const std::string& value);
// Whether the facts hold all a direct deposit file needs; else the first missing, as
// "the immediate destination".
std::optional<std::string> achFactMissing(const CompanyFacts& c);

// The schedule's word in the file and on the command line.
const char* depositScheduleWord(DepositSchedule d);
std::optional<DepositSchedule> depositScheduleOf(std::string_view word);

// A folder's first company facts, from its printed heading: the placeholder texts the
// heading window shows are no facts, and an identification number that is no EIN is left
// out.
CompanyFacts companyFromHeader(const CompanyHeader& h);

}  // namespace corvella
