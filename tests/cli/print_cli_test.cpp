// The printout commands of the real corvella-cli on a copy of the shipped sample employee.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace corvella {
namespace {

// Like FactsCli, each test runs on its own copy of the data folder, so posts and deposit settings
// made here never reach another test.
class PrintCli : public ::testing::Test {
  protected:
    test::TempDir dir;
    PrintCli() { test::copyDataFolder(dir.path()); }
    test::CliResult cli(const std::string& args) {
        return test::runCli("-C '" + dir.path().string() + "' " + args);
    }
    // Plain substring test, used so that a failure can print the whole output with <<.
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// The check carries the run it was printed with, and its stubs the year to date of the
// pay stub: the ledger's totals from its rows, whatever was printed before.
TEST_F(PrintCli, TheCheckCarriesItsRunAndThePayStubsYearToDate) {
    // Posting one row to the ledger first gives the year-to-date totals a figure to carry, so that
    // an equal YTD line on check and stub means something.
    ASSERT_EQ(cli("post Sample --row 1 --box 0=40 --week 01/02/2015").status, 0);
    // Takes the 90 characters that start at the newline before the first "    YTD  " line; if
    // there is no such line it gives a placeholder, so the missing line shows up in a failure
    // message.
    const auto ytdLine = [](const std::string& page) {
        const auto at = page.find("\n    YTD  ");
        return at == std::string::npos ? std::string("<no YTD>") : page.substr(at, 90);
    };
    // Gives the last space-separated word on the first line holding label, e.g. "12.34" from "
    // Federal Tax   12.34"; the search for the line end starts at at+1, so a label that itself
    // begins with a newline, like "\n    Current ", still ends at its own line.
    const auto figure = [](const std::string& page, const std::string& label) {
        const auto at = page.find(label);
        if (at == std::string::npos) return std::string("<no ") + label + ">";
        const std::string line = page.substr(at, page.find('\n', at + 1) - at);
        return line.substr(line.find_last_of(' ') + 1);
    };
    test::CliResult check = cli("check Sample --box 0=10 --text");
    ASSERT_EQ(check.status, 0) << check.err;
    test::CliResult stub = cli("stub Sample --box 0=10 --text");
    ASSERT_EQ(stub.status, 0) << stub.err;
    EXPECT_EQ(ytdLine(check.out), ytdLine(stub.out));
    for (const char* label : {"Federal Tax", "Social Security Tax", "Medicare Tax", "State Tax"})
        EXPECT_EQ(figure(check.out, label), figure(stub.out, label)) << label;
    // The check's amount is the net pay its stubs show.
    const std::string net = figure(stub.out, "\n    Current ");
    // The check prints its amount behind asterisks, so it must contain "***" followed by the
    // stub's net pay.
    EXPECT_TRUE(has(check.out, "***" + net)) << net << "\n" << check.out;
}

// Too large an amount still exits 0 and prints a message in place of words, while an overflowing,
// non-numeric or negative amount is refused with 4, and no amount is a usage error with 1.
TEST_F(PrintCli, WordsAndTheirRefusals) {
    const struct {
        const char* args;
        int status;
        const char* out;
    } cases[] = {
        {"words 123.45", 0, "\" One Hundred Twenty Three and 45/100\"\n"},
        {"words 0.05", 0, "\"Zero and 05/100\"\n"},
        {"words 999999.99", 0, "\"Dollar amount is too large\"\n"},
        {"words 1e300", 4, ""},
        {"words 12a", 4, ""},
        {"words -20", 4, ""},
        {"words", 1, ""},
    };
    for (const auto& c : cases) {
        auto r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(PrintCli, StubAndCheckAsText) {
    auto stub = cli("stub Sample --box 0=40 --week 01/09/2015 --text");
    ASSERT_EQ(stub.status, 0) << stub.err;
    // 40 hours at 15.00 give 600.00 of regular earnings; the Current line shows 600.00, 145.67
    // taken out, .00, and the net 454.33, which is 600.00 - 145.67.
    EXPECT_TRUE(has(stub.out,
                    "\n    Regular1 Earning         15.00               40.00          "
                    "600.00\n"));
    EXPECT_TRUE(has(stub.out,
                    "\n    Current                  600.00              145.67         "
                    ".00                 454.33\n"));
    // The text page ends with a form feed.
    EXPECT_EQ(stub.out.back(), '\f');

    auto check =
        cli("check Sample --box 0=40 --week 01/09/2015 --memo Bonus --offset +3,-4 "
            "--text");
    ASSERT_EQ(check.status, 0) << check.err;
    // The check text begins with exactly 109 spaces, then the date and a newline: 120 characters
    // in all.
    EXPECT_EQ(check.out.substr(0, 120), std::string(109, ' ') + "01/09/2015\n");
    // The amount in words is the stub's net 454.33, framed in asterisks.
    EXPECT_TRUE(has(check.out, "\n       ***** Four Hundred Fifty Four and 33/100*****\n"));
    EXPECT_TRUE(has(check.out, "\n            Bonus\n"));
    // Kept with the employee.
    EXPECT_EQ(dir.read("Sample.and").substr(0, 7), "3,-4,0\r");
}

// The stub says where the net pay went, each account by its last four only; accounts
// waiting for their prenote, and no accounts, are paid by check and say nothing.
TEST_F(PrintCli, TheStubNamesTheAccountsTheNetPayWentTo) {
    const std::string run = "stub Sample --box 0=40 --week 01/09/2015 --text";
    // Builds an expected deposit row in which the amount starts at column 84; e.g. "    Deposited
    // to checking ****2233" is 34 characters, so 50 spaces come before "100.00".
    const auto line = [](const std::string& where, const std::string& amount) {
        const std::string left = "    Deposited to " + where;
        return "\n" + left + std::string(84 - left.size(), ' ') + amount + "\n";
    };
    // Checking takes a fixed 100.00 and savings is given no amount, so savings gets whatever is
    // left of the net pay.
    ASSERT_EQ(cli("deposit Sample --account checking,011000015,4400112233,100.00 "
                  "--account savings,021000021,4400998877")
                  .status,
              0);
    auto stub = cli(run);
    ASSERT_EQ(stub.status, 0) << stub.err;
    EXPECT_TRUE(has(stub.out, line("checking ****2233", "100.00"))) << stub.out;
    // 454.33 - 100.00 leaves 354.33 for savings.
    EXPECT_TRUE(has(stub.out, line("savings ****8877", "354.33"))) << stub.out;  // of 454.33

    // 10% of 454.33 is 45.433, printed as 45.43, leaving 454.33 - 45.43 = 408.90 for savings.
    ASSERT_EQ(cli("deposit Sample --account checking,011000015,4400112233,10% "
                  "--account savings,021000021,4400998877")
                  .status,
              0);
    stub = cli(run);
    EXPECT_TRUE(has(stub.out, line("checking ****2233", "45.43"))) << stub.out;
    EXPECT_TRUE(has(stub.out, line("savings ****8877", "408.90"))) << stub.out;

    // A fixed amount past the net pay leaves nothing for the second account.
    ASSERT_EQ(cli("deposit Sample --account checking,011000015,4400112233,500 "
                  "--account savings,021000021,4400998877")
                  .status,
              0);
    stub = cli(run);
    // 500 is more than the net 454.33, so checking takes all of it and savings gets no row.
    EXPECT_TRUE(has(stub.out, line("checking ****2233", "454.33"))) << stub.out;
    EXPECT_FALSE(has(stub.out, "savings ****8877")) << stub.out;

    // Whole account numbers never print; only the last four follow the asterisks.
    for (const char* whole : {"4400112233", "4400998877"}) EXPECT_FALSE(has(stub.out, whole));

    // After --prenote the accounts wait for their prenote and the stub prints no deposit row;
    // after --clear there are no accounts, and it prints none either.
    ASSERT_EQ(cli("deposit Sample --prenote").status, 0);
    stub = cli(run);
    ASSERT_EQ(stub.status, 0) << stub.err;
    EXPECT_FALSE(has(stub.out, "Deposited")) << stub.out;
    ASSERT_EQ(cli("deposit Sample --clear").status, 0);
    stub = cli(run);
    ASSERT_EQ(stub.status, 0) << stub.err;
    EXPECT_FALSE(has(stub.out, "Deposited")) << stub.out;
}

TEST_F(PrintCli, CheckFieldsAsJson) {
    auto r = cli("check Sample --box 0=40 --week 01/09/2015 --memo Bonus --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // In the JSON the payee is padded with asterisks, the amount carries its *** prefix, the SSN
    // is masked, and messages is an empty list.
    EXPECT_EQ(r.out,
              "{\"txtCheckDate\": \"01/09/2015\", \"txtPayTo\": \"Sample Employee********\", "
              "\"txtCheckAmt\": \"***454.33\", \"txtDollars\": \" Four Hundred Fifty Four and "
              "33/100\", \"txtMemo\": \"Bonus\", \"txtUserName\": \"Sample Employee\", "
              "\"txtUserAddress\": \"12 Main Street\", \"txtUserState\": \"Albany, NY 12207\", "
              "\"txtUserSSnum\": \"***-**-0000\", \"tax_year\": 2015, \"messages\": []}\n");
}

TEST_F(PrintCli, RefusalsAndUsage) {
    const struct {
        const char* args;
        int status;
    } cases[] = {
        {"stub Sample --box 0=40", 1},                 // no output chosen
        {"stub Sample --text --pdf x.pdf", 1},         // two
        {"stub Sample --text --json", 1},              // not the stub's
        {"check Sample --offset 3 --text", 1},         // H,V needed
        {"check Sample --offset x,0 --text", 4},       // not a number
        {"stub Sample --box 0=1.2.3 --text", 4},       // the run refused
        {"stub Nobody --text", 2},                     // no such employee
        {"print-ledger Sample --box 0=40 --text", 1},  // no inputs here
    };
    // Status 1 marks a usage error, 4 a value refused, 2 an employee not found; print-ledger takes
    // none of the pay-run inputs, so --box is a usage error there.
    for (const auto& c : cases) {
        auto r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    }
    // A refused offset names the Horizontal value on stderr and prints nothing on stdout.
    auto refused = cli("check Sample --offset x,0 --text");
    EXPECT_TRUE(has(refused.err, "Horizontal")) << refused.err;
    EXPECT_EQ(refused.out, "");
}

TEST_F(PrintCli, LedgerPrintout) {
    ASSERT_EQ(cli("post Sample --row 1 --box 0=40 --week 01/09/2015").status, 0);
    auto r = cli("print-ledger Sample --text");
    ASSERT_EQ(r.status, 0) << r.err;
    // The posted row prints its figures as they are, e.g. 37.2 and 8.7, while the TOTALS line
    // below prints the same sums with two decimals.
    EXPECT_TRUE(has(r.out, "\n    01/09/2015   62.96        37.2         8.7          21.91  "));
    EXPECT_TRUE(has(r.out, "\n    TOTALS      62.96        37.20        8.70         21.91  "));
}

}  // namespace
}  // namespace corvella
