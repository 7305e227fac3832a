#pragma once
// The window "Direct Deposit" (from User Info): the open employee's bank accounts, as a
// working copy of <name>.dep.
#include <array>
#include <string_view>

#include "common/controls.h"
#include "deposit/bank_account.h"

namespace corvella {

// The account type list's texts, in the order of AccountType.
inline constexpr std::string_view kAccountTypes[] = {"Checking", "Savings"};

struct DepositRow {
    TextBox cboType;     // kAccountTypes
    TextBox txtRouting;  // nine digits
    TextBox txtAccount;  // the one place the whole number is shown
    TextBox txtShare;    // the first of two: "100.00" or "10%"; the last takes the rest
};

struct DepositScreen {
    std::array<DepositRow, kMostAccounts> rows{};
    CheckBox ckPrenote;

    void show(const DepositAccounts& d);
    // The rows with a routing or an account number, in order. Throws ConversionError naming
    // the box (an account number by its last four only) for a value the bank would refuse.
    DepositAccounts take() const;
};

// The boxes' names, as messages name them through their captions.
inline constexpr const char* kDepositBoxNames[kMostAccounts][4] = {
    {"cboAccountType1", "txtRouting1", "txtAccount1", "txtShare1"},
    {"cboAccountType2", "txtRouting2", "txtAccount2", "txtShare2"}};

}  // namespace corvella
