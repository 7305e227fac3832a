// An employee's direct deposit accounts (<name>.dep): what they read back, and damage
// refused naming the line without ever giving the whole account number.
#include "store/deposit_file.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace corvella {
namespace {

// The first account has a fixed share of 10000, written as "100.00", so amounts are in cents. The
// second account has an empty share and takes the rest. Its account number shows that hyphens and
// letters are accepted, while the first uses 17 digits, the longest the reader allows.
const DepositAccounts kSplit{
    {{AccountType::Checking, "011000015", "12345678901234567", {DepositShare::Kind::Amount, 10000}},
     {AccountType::Savings, "021000021", "12-345-A", {}}},
    false};

TEST(DepositFile, WhatIsWrittenReadsBackTheSame) {
    DepositAccounts percent = kSplit;
    // Percent shares are kept in hundredths of a percent, so 1250 is written as "12.5%".
    percent.accounts[0].share = {DepositShare::Kind::Percent, 1250};
    percent.prenote = true;
    // The cases cover no accounts, one account with no share, a split by amount, and a split by
    // percent with the prenote flag set.
    const DepositAccounts cases[] = {
        {},
        {{{AccountType::Savings, "111000025", "7", {}}}, false},
        kSplit,
        percent,
    };
    for (const DepositAccounts& d : cases)
        EXPECT_EQ(readDepositFile(writeDepositFile(d), "Ann.dep"), d);
    // The header line holds the layout, the prenote flag and the account count. Each account then
    // takes one CRLF-ended line of four quoted fields: type, routing number, account number and
    // share.
    EXPECT_EQ(writeDepositFile(kSplit),
              "1,0,2\r\n\"checking\",\"011000015\",\"12345678901234567\",\"100.00\"\r\n"
              "\"savings\",\"021000021\",\"12-345-A\",\"\"\r\n");
    // Setting prenote changes only the header's second field from 0 to 1.
    EXPECT_EQ(writeDepositFile(percent).substr(0, 7), "1,1,2\r\n");
    EXPECT_NE(writeDepositFile(percent).find("\"12.5%\""), std::string::npos);
    EXPECT_EQ(writeDepositFile({}), "1,0,0\r\n");
}

// Each case breaks one rule and names the text the error must contain. Account numbers in messages
// keep only their last four characters after "****": "98765432101.5" shows as "****01.5", and an
// empty one shows as "****".
TEST(DepositFile, DamageIsRefusedNamingTheLineAndNeverTheWholeNumber) {
    const std::string account = "98765432101";
    const struct {
        std::string bytes;
        const char* said;
    } cases[] = {
        {"1,0,1\r\n\"checking\",\"011000016\",\"" + account + "\",\"\"\r\n",
         "line 2: the routing number fails its check digit"},
        {"1,0,2\r\n\"checking\",\"011000015\",\"1\",\"10%\"\r\n\"savings\",\"02100002\",\"" +
             account + "\",\"\"\r\n",
         "line 3: the routing number is not 9 digits"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"" + account + ".5\",\"\"\r\n",
         "line 2: the account number ****01.5 holds something other than"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"" + account + "1234567\",\"\"\r\n",
         "line 2: the account number ****4567 is longer than 17"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"\",\"\"\r\n", "line 2: the account number **** is"},
        {"1,0,1\r\n\"money\",\"011000015\",\"" + account + "\",\"\"\r\n", "line 2"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"" + account + "\",\"1.005\"\r\n",
         "line 2: the share is not an amount or a percentage"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"" + account + "\",\"100.00\"\r\n",
         "takes the rest"},
        {"1,0,2\r\n\"checking\",\"011000015\",\"1\",\"\"\r\n\"savings\",\"021000021\",\"" +
             account + "\",\"\"\r\n",
         "needs a share"},
        {"1,0,2\r\n\"checking\",\"011000015\",\"1\",\"100%\"\r\n\"savings\",\"021000021\",\"" +
             account + "\",\"\"\r\n",
         "below 100"},
        {"1,0,3\r\n", "line 1"},
        {"1,2,1\r\n", "line 1"},
        {"2,0,0\r\n", "line 1"},
        {"1,0,1\r\n", "line 2: the account is not written as"},
        // The reader's own words quote a field; any field may hold the account number.
        {"1,0,1\r\n\"checking\",\"011000015\",\"" + account + "\"x,\"\"\r\n",
         "line 2: the account is not written as"},
        {"1,0,1\r\n\"checking\",\"" + account + "\",\"011000015\",\"\"\r\n",
         "line 2: the routing number is not 9 digits"},
        {"1,0,1\r\n\"" + account + "\",\"011000015\",\"1\",\"\"\r\n",
         "line 2: the account is not written as"},
        {"1,0,1\r\n\"checking\",\"011000015\",\"1\",\"" + account + "\"\r\n",
         "line 2: the share is not"},
        {"1,0,0\r\nmore\r\n", "line 2"},
        {"", "ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        try {
            readDepositFile(c.bytes, "Ann.dep");
            ADD_FAILURE() << "read";
        } catch (const ReadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.file, "Ann.dep");
            EXPECT_NE(what.find(c.said), std::string::npos) << what;
            // The full number must not appear even when it sits in the routing, type or share
            // field, or trails a malformed quote.
            EXPECT_EQ(what.find(account), std::string::npos) << what;
        }
    }
}

// The writer checks the same rules as the reader. It throws RangeError for a bad routing check
// digit, a space in the account number, or a first account without a share, and its message must
// not carry the whole number either.
TEST(DepositFile, AccountsTheFileCannotReadAreNotWrittenNorNamedWhole) {
    const std::string account = "98765432101";
    DepositAccounts badRouting = kSplit;
    badRouting.accounts[1].routing = "021000022";
    DepositAccounts badAccount = kSplit;
    badAccount.accounts[0].account = account + " 99";
    DepositAccounts noShare = kSplit;
    noShare.accounts[0].share = {};
    for (const DepositAccounts& d : {badRouting, badAccount, noShare}) {
        try {
            (void)writeDepositFile(d);
            ADD_FAILURE() << "written";
        } catch (const RangeError& e) {
            EXPECT_EQ(std::string(e.what()).find(account), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace corvella
