// Runs the real corvella-cli on a copy of the shipped data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace corvella {
namespace {

using test::CliResult;
using test::jsonField;
using test::runCli;

// Each test gets its own temporary folder holding a copy of the shipped data, so a calc that saves
// leaves nothing behind for the next test.
class Cli : public ::testing::Test {
  protected:
    test::TempDir dir;
    // The copy happens before any test body runs, because the member dir is constructed before
    // this constructor body.
    Cli() { test::copyDataFolder(dir.path()); }
    CliResult calc(const std::string& args) {
        // The folder path is wrapped in single quotes so a path with spaces still reaches the
        // program as one argument after -C.
        return runCli("-C '" + dir.path().string() + "' calc " + args);
    }
};

TEST_F(Cli, TheSampleEmployeesWeekToTheCent) {
    // Box 0 takes 40, which txtAmount(0) echoes back below; --json asks for the machine-readable
    // output that jsonField reads.
    CliResult r = calc("Sample --box 0=40 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& j = r.out;
    // (600 - 76.90 - 222) x 15% + 17.80 is held as 62.9649963 and rounds down.
    EXPECT_EQ(jsonField(j, "lbTaxDed(0)"), "62.96");
    EXPECT_EQ(jsonField(j, "lbTaxDed(1)"), "37.20");
    EXPECT_EQ(jsonField(j, "lbTaxDed(2)"), "8.70");
    EXPECT_EQ(jsonField(j, "lbTaxDed(3)"), "21.91");  // New York, weekly, one exemption
    EXPECT_EQ(jsonField(j, "lbTaxDed(4)"), "14.30");  // the default city table
    EXPECT_EQ(jsonField(j, "lbSDI"), ".60");
    EXPECT_EQ(jsonField(j, "Label13"), "$600.00");
    // 600.00 less the withholdings 62.96 + 37.20 + 8.70 + 21.91 + 14.30 + 0.60 = 145.67 leaves
    // 454.33.
    EXPECT_EQ(jsonField(j, "lbNet"), "$454.33");
    EXPECT_EQ(jsonField(j, "txtAmount(0)"), "40");
    EXPECT_EQ(jsonField(j, "txtAmount(1)"), "");
    EXPECT_EQ(jsonField(j, "GrossPay"), "600");
    // The field shows the allowance with the digits it is held at, so the trailing 0000015 is
    // expected output.
    EXPECT_EQ(jsonField(j, "FedAllowance"), "76.9000015");
    // An empty messages array means the calculation raised no warnings.
    EXPECT_NE(j.find("\"messages\": []"), std::string::npos);
}

TEST_F(Cli, BoxesAreTypedThroughTheKeyFilterAndOptionsApply) {
    // The stray x in 4x0 is dropped by the key filter, so box 0 still reads 40, and the trailing
    // text after the week's date does not cause a refusal.
    CliResult r = calc("Sample --box 0=4x0 --box 2=2 --ot2x --week 01/09/2015extra --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(jsonField(r.out, "txtAmount(0)"), "40");
    // At 15 an hour (600 over 40 hours), two doubled hours give 2 x 15 x 2 = 60, and 600 + 60 =
    // 660.
    EXPECT_EQ(jsonField(r.out, "lbOverT"), "$60.00");  // 2 hours doubled at 15
    EXPECT_EQ(jsonField(r.out, "Label13"), "$660.00");
}

TEST_F(Cli, AMissingEmployeeIsRefusedWithStatus2AndNothingWritten) {
    // The folder's entries are counted first so the refused run can be shown to have created
    // nothing.
    auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    CliResult r = calc("Nobody --box 0=40");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    // Exactly one newline on stderr: a refusal prints a single line of explanation.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
}

// A bad amount gives 4, a box number or option the program does not take gives 1, as does no
// employee at all, and a name climbing out of the folder gives 2, the same status as a missing
// employee.
TEST_F(Cli, RefusalsHaveTheirOwnStatus) {
    struct Case {
        const char* args;
        int status;
    } cases[] = {
        {"Sample --box 0=1.2.3", 4},
        {"Sample --box 9=1", 1},
        {"Sample --frobnicate", 1},
        {"../Sample", 2},
        {"", 1},
    };
    for (const auto& c : cases) {
        CliResult r = calc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
}

// Issue 7: cents were rounded from the 7-digit text of the amount, not the amount.
TEST(CliRounding, CentsComeFromTheAmountAsHeldInEveryBand) {
    const std::string use = test::fixture("use/rate-19.97.use");
    struct Case {
        const char* box;
        const char* caption;
        const char* text;
    } cases[] = {
        {"0=58.51", "Label13", "$1,168.44"},        // 58.51 x 19.97 held as 1168.44458
        {"6=4085.62", "lbTaxDed(0)", "1,018.43"},   // 886.23 + 0.33 x 400.62 = 1018.4346
        {"6=10000.125", "Label13", "$10,000.13"},   // an exact half goes away from zero
        {"6=123456.78", "Label13", "$123,456.78"},  // held as 123456.78125
    };
    // Each expected text is the held amount rounded to cents, never the amount's shortened text
    // rounded again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        test::TempDir dir;  // calc saves: each case on a fresh folder
        // Only the federal table and the one employee file are placed in the folder, so the 19.97
        // rate in the fixture is the one used.
        std::filesystem::copy_file(test::dataDir() / "Federal15.dtt", dir / "Federal15.dtt");
        dir.write("Rep.use", use);
        CliResult r =
            runCli("-C '" + dir.path().string() + "' calc Rep --box " + c.box + " --json");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(jsonField(r.out, c.caption), c.text);
    }
}

TEST_F(Cli, TheReadableFormShowsTheCaptions) {
    CliResult r = calc("Sample --box 0=40");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("$454.33"), std::string::npos);
    EXPECT_NE(r.out.find("NET PAY"), std::string::npos);
}

TEST(CliVersion, IsTheBuildsProjectVersionAndTheUsageOffersIt) {
    CliResult r = runCli("--version");
    EXPECT_EQ(r.status, 0);
    // The whole stdout must be the program name, the build's version macro and a newline, with
    // nothing on stderr.
    EXPECT_EQ(r.out, std::string("corvella-cli ") + CORVELLA_TEST_VERSION + "\n");
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The usage text from --help must mention the --version form.
    EXPECT_NE(runCli("--help").out.find("corvella-cli --version"), std::string::npos);
}

}  // namespace
}  // namespace corvella
