#pragma once
// An employee's direct deposit: up to two bank accounts, the first of two taking a fixed
// amount or a percentage of the net pay and the last the rest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

enum class AccountType : uint8_t { Checking, Savings };

// The first of two accounts' part of the net pay.
struct DepositShare {
    enum class Kind : uint8_t { Rest, Amount, Percent };
    Kind kind = Kind::Rest;
    int64_t value = 0;  // cents for an amount, hundredths of a percent for a percentage

    bool operator==(const DepositShare&) const = default;
};

struct DepositAccount {
    AccountType type = AccountType::Checking;
    std::string routing{};  // nine digits
    std::string account{};  // as the bank issued it
    DepositShare share{};   // Rest on the last account

    bool operator==(const DepositAccount&) const = default;
};

struct DepositAccounts {
    std::vector<DepositAccount> accounts{};
    bool prenote = false;  // not verified yet: a zero-dollar test entry goes first

    bool empty() const { return accounts.empty(); }
    bool operator==(const DepositAccounts&) const = default;
};

inline constexpr size_t kMostAccounts = 2;
inline constexpr size_t kLongestAccountNumber = 17;

// Why a routing number is refused ("is not 9 digits", "fails its check digit"); nothing
// for a sound one.
std::optional<std::string> routingProblem(std::string_view routing);
// Why an account number is refused: 1 to 17 digits, letters and hyphens.
std::optional<std::string> accountNumberProblem(std::string_view account);
// Why a set of accounts is refused as a whole (too many, a share on the last account, none
// on the first of two, a percentage over 100); each account's own numbers are checked by
// the two above, and the reason names the account ("the first account's share ...").
std::optional<std::string> accountsProblem(const DepositAccounts& d);

// "****1234": the last four characters behind four stars; of a number of four characters
// or fewer, only the last half ("****34").
std::string maskedAccount(std::string_view account);

const char* accountTypeWord(AccountType t);  // "checking", "savings"
std::optional<AccountType> accountTypeOf(std::string_view word);

// "100.00" (or "100") for an amount, "10%" or "12.5%" for a percentage; nothing for
// anything else, a negative or a zero share, or more than two decimals.
std::optional<DepositShare> shareOf(std::string_view text);
// "100.00", "10%", "12.5%"; empty for the rest.
std::string shareText(const DepositShare& s);

// Each account's part of `netCents`, in account order; they add up to `netCents`. A
// percentage is rounded to the cent, a half up; a fixed amount larger than the net pay
// takes all of it and leaves the rest account 0.
std::vector<int64_t> splitNet(int64_t netCents, const DepositAccounts& d);

}  // namespace corvella
