// corvella-cli company and w2-info: what they set and print, and the values they refuse
// without writing anything.
#include <gtest/gtest.h>

#include <string>

#include "common/fileio.h"
#include "employee/employee_files.h"
#include "test_support.h"

namespace corvella {
namespace {

// Each test gets its own temporary folder, filled by copyDataFolder, so the commands below read
// and write only that copy and no saved file carries from one test to the next.
class FactsCli : public ::testing::Test {
  protected:
    // Owns the folder every command runs in through the -C option built by cli.
    test::TempDir dir;
    FactsCli() { test::copyDataFolder(dir.path()); }
    // The folder path is single-quoted because args is read as a shell command line, as the
    // $(printf ...) values in the refusal tables show, so a path with spaces still reaches -C
    // whole.
    test::CliResult cli(const std::string& args) {
        return test::runCli("-C '" + dir.path().string() + "' " + args, 60);
    }
};

TEST_F(FactsCli, CompanySetsTheFactsGivenAndPrintsThemAll) {
    // At first only Header.sav exists, holding the legal name, address and city line that company
    // reports; its fourth quoted field shows up nowhere in the JSON below.
    writeFileAtomic(dir / "Header.sav", "\"Acme Tools\",\"12 Main St.\",\"Albany, NY\",\"ID\"\r\n");
    auto r = cli("company --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // With no setting options the command only reports: the facts not in Header.sav print empty
    // and the deposit schedule prints as monthly.
    EXPECT_EQ(r.out,
              "{\"legal_name\": \"Acme Tools\", \"trade_name\": \"\", \"address\": \"12 Main "
              "St.\", \"city_state_zip\": \"Albany, NY\", \"ein\": \"\", \"state_id\": \"\", "
              "\"deposit_schedule\": \"monthly\", \"ach_destination\": \"\", "
              "\"ach_destination_name\": \"\", \"ach_origin\": \"\", \"ach_origin_name\": \"\", "
              "\"ach_company_id\": \"\", \"ach_odfi\": \"\"}\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Company.sav"));  // shown, not written

    // Options change only the facts they name, and the legal name and address still come from
    // Header.sav; the EIN is given as nine bare digits and printed as 12-3456789.
    r =
        cli("company --trade-name Acme --ein 123456789 --state-id 'NY 0042' "
            "--deposit-schedule semiweekly --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"legal_name\": \"Acme Tools\", \"trade_name\": \"Acme\", \"address\": \"12 Main "
              "St.\", \"city_state_zip\": \"Albany, NY\", \"ein\": \"12-3456789\", \"state_id\": "
              "\"NY 0042\", \"deposit_schedule\": \"semiweekly\", \"ach_destination\": \"\", "
              "\"ach_destination_name\": \"\", \"ach_origin\": \"\", \"ach_origin_name\": \"\", "
              "\"ach_company_id\": \"\", \"ach_odfi\": \"\"}\n");
    // A later run with no options must print the same JSON, which shows the settings were saved
    // rather than only echoed.
    EXPECT_EQ(cli("company --json").out, r.out);
    // Company.sav holds a first line of 1, then seven quoted facts on one CRLF line; the EIN is
    // stored as bare digits though it prints with its hyphen, and no ACH field is written.
    EXPECT_EQ(dir.read("Company.sav"),
              "1\r\n\"Acme Tools\",\"Acme\",\"12 Main St.\",\"Albany, NY\",\"123456789\","
              "\"NY 0042\",\"semiweekly\"\r\n");
    // The hyphenated form 98-7654321 is accepted too; without --json the command prints labeled
    // lines, with the direct-deposit lines still present and empty.
    r = cli("company --legal-name 'Acme Tools, Inc.' --ein 98-7654321");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Legal name: Acme Tools, Inc.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("EIN: 98-7654321\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Deposit schedule: semiweekly\n"
                         "  Direct deposit, bank routing number: \n"
                         "  Direct deposit, bank name: \n"
                         "  Direct deposit, immediate origin: \n"
                         "  Direct deposit, origin name: \n"
                         "  Direct deposit, company ID: \n"
                         "  Direct deposit, originating bank routing number: \n"),
              std::string::npos)
        << r.out;

    // Snapshot of the folder's files, compared after each refused run to show a refusal writes
    // nothing at all.
    const auto before = test::folderFiles(dir.path());
    const struct {
        const char* options;
        const char* said;
    } refused[] = {
        {"--ein 12-345678", "Company, EIN is not 9 digits"},
        {"--ein 123-45-6789", "Company, EIN is not 9 digits"},
        {"--trade-name Bob --ein x", "Company, EIN"},
        {"--deposit-schedule weekly", "deposit schedule \"weekly\""},
        {"--legal-name 'Acme \"Tools\"'", "Company, Legal name holds a double quote"},
        {"--address \"$(printf '1 Main\\nSuite 2')\"", "Company, Address holds a line break"},
    };
    // Each bad value must exit 4 and name its fault on stderr; the "--trade-name Bob --ein x" case
    // shows that a good option given beside a bad one is not saved either.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.options);
        r = cli(std::string("company ") + c.options);
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(test::folderFiles(dir.path()), before);
    }
    // Status 1 marks a malformed command line rather than a bad value: a stray positional word, or
    // an option with no value after it.
    EXPECT_EQ(cli("company Acme").status, 1);
    EXPECT_EQ(cli("company --ein").status, 1);
}

TEST_F(FactsCli, W2InfoSetsTheFactsGivenAndShowsTheNumberMasked) {
    // Mary gets reset values with only the SSN set, and the three files written below are what
    // w2-info needs to find her as an employee.
    TaxProfile p = TaxProfile::resetValues();
    p.EmpSSN = "123-45-6789";
    OvertimeData ot;
    StateSettings flags;
    EmployeeExtras x = EmployeeExtras::newEmployee();
    writeFileAtomic(dir / "Mary.use", writeUseFile(p, ot, flags, x, "11440", "0"));
    writeFileAtomic(dir / "Mary.and", writeAndFile(p, flags, x));
    writeFileAtomic(dir / "Mary.cfe", writeCfeFile(p));

    auto r = cli("w2-info Mary --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // Before any W-2 facts exist, names and state print empty, the three boxes print 0, and the
    // SSN shows only its last four digits.
    EXPECT_EQ(r.out,
              "{\"name\": \"Mary\", \"first\": \"\", \"middle\": \"\", \"last\": \"\", "
              "\"suffix\": \"\", \"statutory\": 0, \"retirement_plan\": 0, "
              "\"third_party_sick\": 0, \"state\": \"\", \"locality\": \"\", "
              "\"ssn\": \"***-**-6789\"}\n");
    // Only reading, so Mary.w2i is not created.
    EXPECT_FALSE(std::filesystem::exists(dir / "Mary.w2i"));

    // The state is given in lower case and comes back as OH; retirement-plan is not given, so it
    // stays 0.
    r =
        cli("w2-info Mary --first Mary --middle J --last 'Smith-Jones' --suffix Jr. "
            "--statutory 1 --third-party-sick 1 --state oh --locality 'Ada Township' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"name\": \"Mary\", \"first\": \"Mary\", \"middle\": \"J\", \"last\": "
              "\"Smith-Jones\", \"suffix\": \"Jr.\", \"statutory\": 1, \"retirement_plan\": 0, "
              "\"third_party_sick\": 1, \"state\": \"OH\", \"locality\": \"Ada Township\", "
              "\"ssn\": \"***-**-6789\"}\n");
    EXPECT_EQ(cli("w2-info Mary --json").out, r.out);
    // Mary.w2i holds first, middle, last, suffix and the three boxes on one CRLF line, then state
    // and locality on a second; neither the employee name nor the SSN is in it.
    EXPECT_EQ(dir.read("Mary.w2i"),
              "\"Mary\",\"J\",\"Smith-Jones\",\"Jr.\",1,0,1\r\n\"OH\",\"Ada Township\"\r\n");
    // The text output masks the SSN too; checking for "123-45" shows the full number is never
    // printed, and statutory 0 reads as "no".
    r = cli("w2-info Mary --statutory 0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("SSN: ***-**-6789\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("123-45"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Statutory employee: no\n"), std::string::npos) << r.out;

    const auto before = test::folderFiles(dir.path());
    const struct {
        const char* options;
        const char* said;
    } refused[] = {
        {"--middle JK", "Form W-2, Middle initial is not one letter"},
        {"--first Ann --middle J.", "Middle initial"},
        {"--statutory 2", "the statutory box \"2\" is not 0 or 1"},
        {"--retirement-plan yes", "the retirement-plan box"},
        {"--third-party-sick ''", "the third-party-sick box"},
        {"--last 'O\"Brien'", "Form W-2, Last name holds a double quote"},
        {"--suffix \"$(printf 'Jr\\nSr')\"", "Form W-2, Suffix holds a line break"},
        {"--state Ohio", "Form W-2, State is not a state's two capital letters"},
    };
    // Each bad value exits 4, names its fault and leaves the folder unchanged; "--first Ann
    // --middle J." shows that a period makes the middle initial more than one letter and that the
    // good first name is dropped with it.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.options);
        r = cli(std::string("w2-info Mary ") + c.options);
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(test::folderFiles(dir.path()), before);
    }
    // No employee name is a usage error (1); a name with no employee files exits 2.
    EXPECT_EQ(cli("w2-info").status, 1);
    EXPECT_EQ(cli("w2-info Nobody").status, 2);
}

}  // namespace
}  // namespace corvella
