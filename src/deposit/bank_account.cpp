/*
 * Checks the direct deposit fields typed for an employee and converts the share text both ways.
 * Routing and account numbers are checked one at a time, and the account set as a whole. A problem
 * comes back as a sentence ending, or a sentence naming the account, and nullopt means the value
 * is accepted. splitNet then gives each account its part of the net pay, and the last account,
 * which accountsProblem requires to be Rest, takes whatever is left.
 */
#include "deposit/bank_account.h"

#include <algorithm>
#include <iterator>

#include "common/exact_decimal.h"

namespace corvella {

namespace {

// Indexed by the AccountType value, so the order must match the enum: Checking 0, Savings 1.
constexpr std::string_view kTypeWords[] = {"checking", "savings"};
constexpr int64_t kWholePercent = 10000;  // 100% in hundredths of a percent

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only counts of 1 and 2 reach here, because accountsProblem returns before its loop when there
// are more; any index but 0 reads as the second.
std::string ordinal(size_t i, size_t count) {
    if (count == 1) return "the account";
    return i == 0 ? "the first account" : "the second account";
}

}  // namespace

// Each digit is weighted 3, 7, 1 in turn and the sum must be a multiple of 10: for 123456780 it is
// 3+14+3+12+35+6+21+56+0 = 150, which passes.
std::optional<std::string> routingProblem(std::string_view routing) {
    if (routing.size() != 9) return "is not 9 digits";
    int sum = 0;
    static constexpr int kWeights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    for (size_t i = 0; i < routing.size(); ++i) {
        if (!isDigit(routing[i])) return "is not 9 digits";
        sum += kWeights[i] * (routing[i] - '0');
    }
    if (sum % 10 != 0) return "fails its check digit; see that it is typed as the bank gave it";
    return std::nullopt;
}

std::optional<std::string> accountNumberProblem(std::string_view account) {
    if (account.empty()) return "is empty";
    if (account.size() > kLongestAccountNumber) return "is longer than 17 characters";
    for (char c : account)
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && c != '-')
            return "holds something other than digits, letters and hyphens";
    if (account.find_first_of("0123456789") == std::string_view::npos) return "has no digit";
    return std::nullopt;
}

std::optional<std::string> accountsProblem(const DepositAccounts& d) {
    const size_t n = d.accounts.size();
    if (n > kMostAccounts) return "there are more than 2 accounts";
    for (size_t i = 0; i < n; ++i) {
        const DepositShare& s = d.accounts[i].share;
        const bool last = i + 1 == n;
        if (last && s.kind != DepositShare::Kind::Rest)
            return ordinal(i, n) + " takes the rest of the net pay and has no share of its own";
        if (!last && s.kind == DepositShare::Kind::Rest)
            return ordinal(i, n) + " needs a share: an amount like 100.00 or a percentage like 10%";
        // Hundredths of a percent, so 100% is 10000; both 0 and 10000 are refused.
        if (s.kind == DepositShare::Kind::Percent && (s.value <= 0 || s.value >= kWholePercent))
            return ordinal(i, n) + "'s share is not a percentage above 0 and below 100";
        if (s.kind == DepositShare::Kind::Amount && s.value <= 0)
            return ordinal(i, n) + "'s share is not an amount above 0";
    }
    return std::nullopt;
}

std::string maskedAccount(std::string_view account) {
    // A number of four characters or fewer keeps most of itself hidden too.
    const size_t shown = account.size() > 4 ? 4 : account.size() / 2;
    return "****" + std::string(account.substr(account.size() - shown));
}

const char* accountTypeWord(AccountType t) {
    return kTypeWords[static_cast<size_t>(t)].data();
}

std::optional<AccountType> accountTypeOf(std::string_view word) {
    for (size_t i = 0; i < std::size(kTypeWords); ++i)
        if (word == kTypeWords[i]) return static_cast<AccountType>(i);
    return std::nullopt;
}

std::optional<DepositShare> shareOf(std::string_view text) {
    DepositShare s;
    // "12.5%" parses with two decimals to 1250 hundredths of a percent; "100.00" parses to 10000
    // cents.
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
        s.kind = DepositShare::Kind::Percent;
    } else {
        s.kind = DepositShare::Kind::Amount;
    }
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const ScaledDecimal v = parseScaled(text, kCentDecimals);
    if (v.problem != ScaledDecimal::Problem::None || v.value <= 0) return std::nullopt;
    // Ten digits of cents is the most one entry of the file holds.
    if (v.value > 9999999999) return std::nullopt;
    s.value = v.value;
    return s;
}

std::string shareText(const DepositShare& s) {
    switch (s.kind) {
        case DepositShare::Kind::Rest:
            return "";
        case DepositShare::Kind::Percent:
            return scaledText(s.value, kCentDecimals) + "%";
        case DepositShare::Kind::Amount:
            break;
    }
    // Cents are padded to two digits: 12345 gives "123.45" and 5 gives "0.05".
    const std::string whole = std::to_string(s.value / 100);
    std::string cents = std::to_string(s.value % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return whole + "." + cents;
}

std::vector<int64_t> splitNet(int64_t netCents, const DepositAccounts& d) {
    std::vector<int64_t> parts;
    int64_t left = netCents;
    for (size_t i = 0; i < d.accounts.size(); ++i) {
        const DepositShare& s = d.accounts[i].share;
        // The last account takes what is left whatever its kind, so the parts always add up to
        // netCents.
        int64_t part = left;
        // A share is cut to what is left: a fixed 1000.00 from a net of 500.00 takes all 50000
        // cents. For 12.5% of 123456 cents, q = 12 and r = 3456, giving 12 * 1250 + 3456 * 1250 /
        // 10000 = 15000 + 432 = 15432, and the rest account gets 108024.
        if (i + 1 < d.accounts.size() && s.kind == DepositShare::Kind::Amount)
            part = std::min(s.value, left);
        else if (i + 1 < d.accounts.size() && s.kind == DepositShare::Kind::Percent)
            // In two steps, so that no net pay overflows: net = q * 100% + r.
            part = std::min((netCents / kWholePercent) * s.value +
                                divideHalfUp((netCents % kWholePercent) * s.value, kWholePercent),
                            left);
        parts.push_back(part);
        left -= part;
    }
    return parts;
}

}  // namespace corvella
