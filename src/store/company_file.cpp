/*
 * Reads and writes the employer's facts file line by line through FieldReader and LineWriter. Two
 * member-pointer tables, one for the texts and one for the direct deposit facts, drive both
 * directions, so fields are read in the order they are written. Writing checks every value before
 * any bytes are produced. It picks layout 1 when every direct deposit fact is empty and
 * kCompanyLayout otherwise. Reading checks the layout number, takes the texts and the deposit
 * word, and takes the direct deposit line only for layout 2 or later. The EIN helpers convert
 * between nine bare digits and the hyphenated "12-3456789" form.
 */
#include "store/company_file.h"

#include <iterator>

#include "common/errors.h"
#include "common/field_range.h"
#include "common/linefile.h"
#include "common/stored_text.h"
#include "deposit/bank_account.h"

namespace corvella {

namespace {

// The index into this array is cast to and from DepositSchedule, so the order must match the enum:
// Monthly is 0 and reads as "monthly".
constexpr std::string_view kDepositWords[] = {"monthly", "semiweekly"};
constexpr ChoiceField kDepositField{"deposit schedule", kDepositWords};

struct TextField {
    std::string CompanyFacts::*member;
    const char* name;
};
constexpr TextField kTexts[] = {
    {&CompanyFacts::legalName, "legal name"},
    {&CompanyFacts::tradeName, "trade name"},
    {&CompanyFacts::address, "address"},
    {&CompanyFacts::cityStateZip, "city, state and zip"},
    {&CompanyFacts::ein, "EIN"},
    {&CompanyFacts::stateId, "state employer account number"},
};

struct AchField {
    std::string CompanyFacts::*member;
    const char* name;
    size_t longest;
    bool routing;
};
constexpr AchField kAchFields[] = {
    {&CompanyFacts::achDestination, "immediate destination", 9, true},
    {&CompanyFacts::achDestinationName, "immediate destination name", 23, false},
    {&CompanyFacts::achOrigin, "immediate origin", 10, false},
    {&CompanyFacts::achOriginName, "immediate origin name", 23, false},
    {&CompanyFacts::achCompanyId, "company identification", 10, false},
    {&CompanyFacts::achOdfi, "originating bank's routing number", 9, true},
};

bool hasAchFacts(const CompanyFacts& c) {
    for (const AchField& f : kAchFields)
        if (!(c.*f.member).empty()) return true;
    return false;
}

bool isEinField(const TextField& f) {
    return f.member == &CompanyFacts::ein;
}

// An EIN is stored either empty (not known) or as nine bare digits. "12-3456789" is refused here,
// because einDigits gives "123456789", which differs from the input.
bool einStored(const std::string& ein) {
    return ein.empty() || (ein.size() == 9 && einDigits(ein) == ein);
}

}  // namespace

// A hyphen is allowed only at index 2 of a ten-character text. "12-3456789" gives "123456789".
// "123-456789" fails at its hyphen at index 3, and "12-345678" fails because it is nine characters
// long. Any other non-digit also fails.
std::optional<std::string> einDigits(std::string_view typed) {
    std::string digits;
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (!(c == '-' && i == 2 && typed.size() == 10))
            return std::nullopt;
    }
    if (digits.size() != 9) return std::nullopt;
    return digits;
}

// For example, "123456789" becomes "12-3456789". Anything that is not exactly nine digits,
// including the empty string, comes back unchanged.
std::string einText(const std::string& digits) {
    if (digits.size() != 9 || einDigits(digits) != digits) return digits;
    return digits.substr(0, 2) + "-" + digits.substr(2);
}

// A member that is not in kAchFields gets nothing. Routing facts return routingProblem's words.
// The other facts must fit their length and use only printable ASCII other than the double quote.
std::optional<std::string> achFactProblem(std::string CompanyFacts::*member,
                                          const std::string& value) {
    if (value.empty()) return std::nullopt;
    for (const AchField& f : kAchFields) {
        if (f.member != member) continue;
        if (f.routing) return routingProblem(value);
        if (value.size() > f.longest)
            return "is longer than " + std::to_string(f.longest) + " characters";
        for (unsigned char ch : value)
            if (ch < 0x20 || ch > 0x7e || ch == '"')
                return "holds a character a bank file cannot carry; use letters, digits, "
                       "blanks and punctuation other than \"";
    }
    return std::nullopt;
}

// Because the table is walked in order, an empty destination is reported before any later gap, as
// "the immediate destination".
std::optional<std::string> achFactMissing(const CompanyFacts& c) {
    for (const AchField& f : kAchFields)
        if ((c.*f.member).empty()) return std::string("the ") + f.name;
    return std::nullopt;
}

const char* depositScheduleWord(DepositSchedule d) {
    return kDepositWords[static_cast<size_t>(d)].data();
}

std::optional<DepositSchedule> depositScheduleOf(std::string_view word) {
    for (size_t i = 0; i < std::size(kDepositWords); ++i)
        if (word == kDepositWords[i]) return static_cast<DepositSchedule>(i);
    return std::nullopt;
}

CompanyFacts readCompanyFile(const std::string& bytes, const std::string& fileName) {
    FieldReader r(bytes, fileName);
    const int layoutLine = r.line();
    const std::string layout = r.raw();
    r.endLine();
    // Allowing at most four digits keeps std::stoi from overflowing, and a value of 0 is refused.
    if (layout.empty() || layout.find_first_not_of("0123456789") != std::string::npos ||
        layout.size() > 4 || std::stoi(layout) < 1)
        throw ReadError(fileName, layoutLine,
                        "the layout number \"" + layout + "\" is not a whole number from 1");
    // A later layout is refused here, so that saving the file cannot silently drop lines this
    // reader does not know.
    if (std::stoi(layout) > kCompanyLayout)
        throw ReadError(fileName, layoutLine,
                        "the file has layout " + layout +
                            ", from a later version of Corvella; open it with that version");
    CompanyFacts c;
    for (const TextField& f : kTexts) {
        const int line = r.line();
        c.*f.member = r.text();
        // The line number is taken before the field is read, so the error names the line the EIN
        // came from.
        if (isEinField(f) && !einStored(c.ein))
            throw ReadError(fileName, line, "the EIN \"" + c.ein + "\" is not 9 digits");
    }
    c.deposit = *depositScheduleOf(r.text(kDepositField));
    r.endLine();
    // For a layout 1 file, the direct deposit members keep their empty defaults, so hasAchFacts is
    // false for it when it is written back.
    if (std::stoi(layout) >= 2) {
        const int line = r.line();
        for (const AchField& f : kAchFields) {
            c.*f.member = r.text();
            // All direct deposit facts share one line, so every error here cites the line number
            // taken once, before the loop.
            if (auto problem = achFactProblem(f.member, c.*f.member))
                throw ReadError(
                    fileName, line,
                    "the " + std::string(f.name) + " \"" + c.*f.member + "\" " + *problem);
        }
        r.endLine();
    }
    r.expectEnd();
    return c;
}

std::string writeCompanyFile(const CompanyFacts& c) {
    for (const TextField& f : kTexts)
        if (auto problem = storedTextProblem(c.*f.member))
            throw RangeError("the " + std::string(f.name) + " \"" + c.*f.member + "\" " + *problem);
    if (!einStored(c.ein)) throw RangeError("the EIN \"" + c.ein + "\" is not 9 digits");
    for (const AchField& f : kAchFields)
        if (auto problem = achFactProblem(f.member, c.*f.member))
            throw RangeError("the " + std::string(f.name) + " \"" + c.*f.member + "\" " + *problem);
    const bool ach = hasAchFacts(c);
    LineWriter w;
    // When there are no direct deposit facts, the file is written in layout 1 with no third line.
    w.integer(ach ? kCompanyLayout : 1).endLine();
    for (const TextField& f : kTexts) w.text(c.*f.member);
    w.text(depositScheduleWord(c.deposit), kDepositField).endLine();
    if (ach) {
        for (const AchField& f : kAchFields) w.text(c.*f.member);
        w.endLine();
    }
    return w.bytes();
}

CompanyFacts companyFromHeader(const CompanyHeader& h) {
    // The heading window's placeholders (fillHeaderDefaults) are not the company's.
    CompanyHeader placeholders;
    fillHeaderDefaults(placeholders);
    auto fact = [](const std::string& text, const std::string& placeholder) {
        return text == placeholder ? std::string() : text;
    };
    // Only the legal name, address, city-state-zip and EIN come from the heading; the trade name,
    // state ID, deposit schedule and direct deposit facts keep their defaults.
    CompanyFacts c;
    c.legalName = fact(h.Company, placeholders.Company);
    c.address = fact(h.Address, placeholders.Address);
    c.cityStateZip = fact(h.ZipLine, placeholders.ZipLine);
    // An identification number that einDigits rejects becomes an empty EIN, meaning not known.
    c.ein = einDigits(h.IdNumber).value_or("");
    return c;
}

}  // namespace corvella
