#include "store/deposit_file.h"

#include "common/errors.h"
#include "common/field_range.h"
#include "common/linefile.h"

namespace corvella {

namespace {

constexpr int kDepositLayout = 1;
constexpr NumberField kLayoutField{"layout number", {kDepositLayout, kDepositLayout}};
constexpr NumberField kPrenoteField{"prenote mark", {0, 1}};
// The count is read before the account lines and bounds the loop, so reading never goes past
// kMostAccounts accounts.
constexpr NumberField kCountField{"number of accounts", {0, static_cast<int>(kMostAccounts)}};
constexpr std::string_view kTypeWords[] = {"checking", "savings"};
constexpr ChoiceField kTypeField{"account type", kTypeWords};

}  // namespace

DepositAccounts readDepositFile(const std::string& bytes, const std::string& fileName) {
    FieldReader r(bytes, fileName);
    DepositAccounts d;
    (void)r.integer(kLayoutField);
    d.prenote = r.integer(kPrenoteField) != 0;
    const int count = r.integer(kCountField);
    r.endLine();
    // The reader's own messages quote the field they could not take, and any field of an
    // account line may hold the account number: they are replaced by words that quote none.
    for (int i = 0; i < count; ++i) {
        // The line is taken first so that every error below names this account's line.
        const int line = r.line();
        DepositAccount a;
        std::string share;
        try {
            a.type = *accountTypeOf(r.text(kTypeField));
            a.routing = r.text();
            a.account = r.text();
            share = r.text();
            r.endLine();
        } catch (const ReadError&) {
            throw ReadError(fileName, line,
                            "the account is not written as its type, routing number, account "
                            "number and share");
        }
        // An empty share leaves a.share at its DepositAccount default.
        if (!share.empty()) {
            auto s = shareOf(share);
            if (!s) throw ReadError(fileName, line, "the share is not an amount or a percentage");
            a.share = *s;
        }
        if (auto problem = routingProblem(a.routing))
            throw ReadError(fileName, line, "the routing number " + *problem);
        if (auto problem = accountNumberProblem(a.account))
            throw ReadError(fileName, line,
                            "the account number " + maskedAccount(a.account) + " " + *problem);
        d.accounts.push_back(std::move(a));
    }
    r.expectEnd();
    // This check runs only after every line has been read, so its error names the reader's final
    // line rather than one account's line.
    if (auto problem = accountsProblem(d)) throw ReadError(fileName, r.line(), *problem);
    return d;
}

std::string writeDepositFile(const DepositAccounts& d) {
    for (const DepositAccount& a : d.accounts) {
        if (auto problem = routingProblem(a.routing))
            throw RangeError("the routing number \"" + a.routing + "\" " + *problem);
        if (auto problem = accountNumberProblem(a.account))
            throw RangeError("the account number " + maskedAccount(a.account) + " " + *problem);
    }
    if (auto problem = accountsProblem(d)) throw RangeError(*problem);
    LineWriter w;
    // The count written here tells the reader how many account lines follow.
    w.integer(kDepositLayout, kLayoutField)
        .integer(d.prenote ? 1 : 0, kPrenoteField)
        .integer(static_cast<int>(d.accounts.size()), kCountField)
        .endLine();
    for (const DepositAccount& a : d.accounts)
        w.text(accountTypeWord(a.type), kTypeField)
            .text(a.routing)
            .text(a.account)
            .text(shareText(a.share))
            .endLine();
    return w.bytes();
}

}  // namespace corvella
