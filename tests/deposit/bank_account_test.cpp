// Bank accounts: the routing number's check digit, the account numbers a bank issues,
// the masked account, the first account's share and the split of the net pay.
#include "deposit/bank_account.h"

#include <gtest/gtest.h>

#include <numeric>

namespace corvella {
namespace {

TEST(Routing, NineDigitsWhoseCheckDigitHolds) {
    const struct {
        const char* routing;
        const char* said;  // null: sound
    } cases[] = {
        {"011000015", nullptr},
        {"021000021", nullptr},
        {"026009593", nullptr},
        {"111000025", nullptr},
        {"", "is not 9 digits"},
        {"01100001", "is not 9 digits"},
        {"0110000150", "is not 9 digits"},
        {"01100001A", "is not 9 digits"},
        {"O11000015", "is not 9 digits"},
        {"011 00015", "is not 9 digits"},
        {" 01100001", "is not 9 digits"},
        {"011000015 ", "is not 9 digits"},
        {"-11000015", "is not 9 digits"},
        {"011000016", "check digit"},
        {"021000012", "check digit"},  // two digits swapped
        {"111000026", "check digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routing);
        const auto problem = routingProblem(c.routing);
        if (!c.said) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
    }
}

TEST(AccountNumber, OneToSeventeenDigitsLettersAndHyphensWithADigit) {
    const struct {
        std::string account;
        const char* said;  // null: sound
    } cases[] = {
        {"12345678901234567", nullptr},
        {"12-345-A", nullptr},
        {"7", nullptr},
        {"abc1", nullptr},
        {"", "is empty"},
        {"123456789012345678", "longer than 17"},
        {"1234 5678", "other than digits"},
        {"1234.5678", "other than digits"},
        {"1234\t5678", "other than digits"},
        {"12345\xc3\xa9", "other than digits"},  // é
        {"1234/5", "other than digits"},
        {"ABC-DEF", "has no digit"},
        {"-", "has no digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        const auto problem = accountNumberProblem(c.account);
        if (!c.said) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
    }
}

TEST(AccountNumber, MaskedShowsTheLastFourOnly) {
    EXPECT_EQ(maskedAccount("12345678901234567"), "****4567");
    EXPECT_EQ(maskedAccount("12-345-A"), "****45-A");
    EXPECT_EQ(maskedAccount("12345"), "****2345");
    EXPECT_EQ(maskedAccount("1234"), "****34");
    EXPECT_EQ(maskedAccount("123"), "****3");
    EXPECT_EQ(maskedAccount("12"), "****2");
    EXPECT_EQ(maskedAccount("1"), "****");
    EXPECT_EQ(maskedAccount(""), "****");
}

TEST(Share, AnAmountOrAPercentageReadsBackAsWritten) {
    using Kind = DepositShare::Kind;
    const struct {
        const char* typed;
        Kind kind;
        int64_t value;
        const char* shown;
    } cases[] = {
        {"100.00", Kind::Amount, 10000, "100.00"},
        {"100", Kind::Amount, 10000, "100.00"},
        {"0.05", Kind::Amount, 5, "0.05"},
        {".5", Kind::Amount, 50, "0.50"},
        {"1234.5", Kind::Amount, 123450, "1234.50"},
        {"99999999.99", Kind::Amount, 9999999999, "99999999.99"},
        {"10%", Kind::Percent, 1000, "10%"},
        {"12.5%", Kind::Percent, 1250, "12.5%"},
        {"0.01%", Kind::Percent, 1, "0.01%"},
        {"99.99%", Kind::Percent, 9999, "99.99%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto s = shareOf(c.typed);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->kind, c.kind);
        EXPECT_EQ(s->value, c.value);
        EXPECT_EQ(shareText(*s), c.shown);
        EXPECT_EQ(shareOf(shareText(*s)), s);
    }
    EXPECT_EQ(shareText(DepositShare{}), "");
}

TEST(Share, WhatIsNotAnAmountOrAPercentageIsRefused) {
    for (const char* typed :
         {"",     "-10", "-10%", "+10",  "0",     "0.00", "0%",  "1.005", "12.345%",      "abc",
          "10%%", "%",   ".",    "$100", "1,000", "10 %", " 10", "1e3",   "100000000.00", "10%5"})
        EXPECT_FALSE(shareOf(typed)) << typed;
}

TEST(Accounts, AShareOnTheFirstOfTwoAndNoneOnTheLast) {
    const DepositAccount rest{AccountType::Savings, "011000015", "1234", {}};
    DepositAccount amount = rest;
    amount.share = {DepositShare::Kind::Amount, 10000};
    DepositAccount percent = rest;
    percent.share = {DepositShare::Kind::Percent, 10000};  // 100%: nothing left
    const struct {
        DepositAccounts d;
        const char* said;  // null: sound
    } cases[] = {
        {{}, nullptr},
        {{{rest}}, nullptr},
        {{{amount, rest}}, nullptr},
        {{{amount}}, "the account takes the rest"},
        {{{rest, rest}}, "the first account needs a share"},
        {{{amount, amount}}, "the second account takes the rest"},
        {{{percent, rest}}, "not a percentage above 0 and below 100"},
        {{{amount, rest, rest}}, "more than 2 accounts"},
    };
    for (const auto& c : cases) {
        const auto problem = accountsProblem(c.d);
        if (!c.said) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << c.said;
        EXPECT_NE(problem->find(c.said), std::string::npos) << *problem;
    }
}

TEST(SplitNet, TheFirstTakesItsShareAndTheLastTheRest) {
    using Kind = DepositShare::Kind;
    const auto two = [](Kind kind, int64_t value) {
        return DepositAccounts{{{AccountType::Checking, "011000015", "1111", {kind, value}},
                                {AccountType::Savings, "021000021", "2222", {}}}};
    };
    const struct {
        const char* what;
        int64_t net;
        DepositAccounts d;
        std::vector<int64_t> parts;
    } cases[] = {
        {"one account", 45433, {{{AccountType::Checking, "011000015", "1111", {}}}}, {45433}},
        {"a fixed amount", 45433, two(Kind::Amount, 10000), {10000, 35433}},
        {"the amount is the net pay", 10000, two(Kind::Amount, 10000), {10000, 0}},
        {"an amount larger than the net pay", 4567, two(Kind::Amount, 10000), {4567, 0}},
        {"a percentage", 45433, two(Kind::Percent, 1000), {4543, 40890}},
        // 10% of 4.55 is 0.455: half a cent goes up.
        {"half a cent up", 455, two(Kind::Percent, 1000), {46, 409}},
        {"under half a cent down", 454, two(Kind::Percent, 1000), {45, 409}},
        // 12.5% of 3.33 is 0.41625.
        {"a fraction of a percent", 333, two(Kind::Percent, 1250), {42, 291}},
        {"99.99% of a cent", 1, two(Kind::Percent, 9999), {1, 0}},
        {"a large net pay", 999999999999, two(Kind::Percent, 3333), {333300000000, 666699999999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int64_t> parts = splitNet(c.net, c.d);
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), int64_t{0}), c.net);
    }
    EXPECT_TRUE(splitNet(45433, {}).empty());
}

TEST(SplitNet, ThePartsAlwaysAddUpToTheNetPay) {
    for (int64_t percent = 1; percent < 10000; percent += 37)
        for (int64_t net = 1; net < 100000; net = net * 3 + 1) {
            const DepositAccounts d{{{AccountType::Checking,
                                      "011000015",
                                      "1111",
                                      {DepositShare::Kind::Percent, percent}},
                                     {AccountType::Savings, "021000021", "2222", {}}}};
            const auto parts = splitNet(net, d);
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_EQ(parts[0] + parts[1], net) << net << " at " << percent;
            EXPECT_GE(parts[0], 0);
            EXPECT_GE(parts[1], 0);
        }
}

}  // namespace
}  // namespace corvella
