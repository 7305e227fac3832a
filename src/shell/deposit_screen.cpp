/*
 * Converts between DepositAccounts and the window's fixed rows. show writes each row from the
 * account at the same position or resets it. take reads back only the rows holding a routing or
 * account number, in row order, so whichever filled row comes last takes the rest of the net pay.
 */
#include "shell/deposit_screen.h"

#include "common/errors.h"
#include "common/format.h"

namespace corvella {

void DepositScreen::show(const DepositAccounts& d) {
    for (size_t i = 0; i < rows.size(); ++i) {
        DepositRow& row = rows[i];
        // Accounts beyond the number of rows are not shown. A row without an account is reset to a
        // blank Checking row.
        if (i < d.accounts.size()) {
            const DepositAccount& a = d.accounts[i];
            row.cboType.text = kAccountTypes[static_cast<size_t>(a.type)];
            row.txtRouting.text = a.routing;
            row.txtAccount.text = a.account;
            row.txtShare.text = shareText(a.share);
        } else {
            row = DepositRow{};
            row.cboType.text = kAccountTypes[0];
        }
    }
    // The check box mirrors the file's prenote flag whether or not any row is filled.
    ckPrenote.set(d.prenote ? 1 : 0);
}

DepositAccounts DepositScreen::take() const {
    DepositAccounts d;
    d.prenote = ckPrenote.checked();
    std::vector<size_t> filled;
    // Either number alone makes a row count as filled. A type or share typed with both numbers
    // blank is ignored.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!trimmedBlanks(rows[i].txtRouting.text).empty() ||
            !trimmedBlanks(rows[i].txtAccount.text).empty())
            filled.push_back(i);
    for (size_t n = 0; n < filled.size(); ++n) {
        const size_t i = filled[n];
        const DepositRow& row = rows[i];
        // Box names follow the screen row i, not the position n, so a lone account typed in row 2
        // is reported as txtRouting2.
        const auto& names = kDepositBoxNames[i];
        DepositAccount a;
        // Only the exact second type text gives Savings; anything else gives Checking.
        a.type =
            row.cboType.text == kAccountTypes[1] ? AccountType::Savings : AccountType::Checking;
        a.routing = trimmedBlanks(row.txtRouting.text);
        if (auto problem = routingProblem(a.routing))
            // Masked too: the account number may have gone into the wrong box.
            throw ConversionError(names[1], maskedAccount(a.routing), *problem);
        a.account = trimmedBlanks(row.txtAccount.text);
        if (auto problem = accountNumberProblem(a.account))
            throw ConversionError(names[2], a.account.empty() ? "" : maskedAccount(a.account),
                                  *problem);
        const std::string share = trimmedBlanks(row.txtShare.text);
        // With rows 1 and 2 filled, filled is {0, 1}: row 1 must carry a share and row 2 must
        // leave its share blank. With only row 2 filled, row 2 is the last row and its share must
        // be blank.
        const bool last = n + 1 == filled.size();
        if (last && !share.empty())
            throw ConversionError(names[3], share,
                                  "is not used: the last account takes the rest of the net pay; "
                                  "clear it");
        if (!last) {
            auto s = shareOf(share);
            if (!s)
                throw ConversionError(names[3], share,
                                      "is not an amount like 100.00 or a percentage like 10%");
            // 10000 is the value the message calls 100%, which would leave the last account
            // nothing. Amount shares are not bounded here.
            if (s->kind == DepositShare::Kind::Percent && s->value >= 10000)
                throw ConversionError(names[3], share,
                                      "leaves nothing for the second account; use less than 100%");
            a.share = *s;
        }
        d.accounts.push_back(std::move(a));
    }
    // A prenote is for accounts: without any there is nothing to verify.
    if (d.accounts.empty()) d.prenote = false;
    return d;
}

}  // namespace corvella
