// corvella-cli deposit, company --ach-*, ach and ach-check: employees' bank accounts, the
// bank's facts, the direct deposit file of a posted week read back field by field, and
// the account numbers masked in everything printed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fileio.h"
#include "store/company_file.h"
#include "test_support.h"
#include "yearend/year_folder.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// Wraps a path in single quotes so runCli receives it as one argument even when it holds spaces.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Returns only the permission bits; a failed stat gives 0, so a missing file never passes a 0600
// check.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The accounts of the folder below, each printed only as its last four.
const char* const kWholeNumbers[] = {"4400112233", "4400998877", "77-001-2345A", "900011112222",
                                     "31415926535"};

// Each command's output, whole or refused, never holds a whole account number.
void expectMasked(const test::CliResult& r, const std::string& what) {
    // Both streams are checked, because refusals print on stderr and may quote the number that was
    // refused.
    for (const char* whole : kWholeNumbers) {
        EXPECT_FALSE(has(r.out, whole)) << what << ": " << whole << "\n" << r.out;
        EXPECT_FALSE(has(r.err, whole)) << what << ": " << whole << "\n" << r.err;
    }
}

// The company folder sits inside the temporary folder and the ACH output file beside it, so
// writing the output is never writing one of the folder's own files.
class DepositCli : public ::testing::Test {
  protected:
    test::TempDir dir;
    fs::path folder = dir / "company";
    fs::path out = dir / "out.ach";

    DepositCli() {
        fs::create_directory(folder);
        test::copyDataFolder(folder);
        // The sample employee's files are removed so that only the employees each test writes take
        // part in the deposit runs.
        for (const char* ext : {".use", ".and", ".cfe", ".sta"})
            fs::remove(folder / ("Sample" + std::string(ext)));
    }
    test::CliResult cli(const std::string& args) {
        auto r = test::runCli("-C " + quoted(folder) + " " + args, 60);
        // Every command run through this helper is checked for whole account numbers, so each test
        // also checks the masking of everything it prints.
        expectMasked(r, args);
        return r;
    }
    void employee(const std::string& name) {
        test::writeYearEmployee(folder, name, "123-45-6789", true, false);
    }
    // The batch header, entry and control checks further down expect exactly these values: the
    // origin name cut to 16 characters, the company id, and the first eight digits of the
    // originating bank's routing number.
    void setBankFacts() {
        const auto r =
            cli("company --legal-name 'Corvella Test Works' --ach-destination 026009593 "
                "--ach-destination-name 'FED BANK' --ach-origin 1123456789 "
                "--ach-origin-name 'CORVELLA TEST WORKS' --ach-company-id 1123456789 "
                "--ach-odfi 111000025");
        // An ASSERT failing inside a void helper returns only from the helper; the calling test
        // goes on and its own checks then fail.
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Five employees, each with week 1 posted: a split (12.5% to checking, the rest to
    // savings), savings alone, checking alone, one waiting for a prenote, and one paid by
    // check. Week 2 is posted for all but Baker; week 3 for nobody.
    void makeFolder() {
        setBankFacts();
        // The trailing comment is the net: the gross 1000 less 80 + 62 + 14.5 + 30 + 10 + 5 =
        // 201.50 gives 798.50; the other rows work the same way.
        const test::YearRow able{80, 62, 14.5f, 30, 10, 5, 0, 1000, 0, 0, 0, 0};       // 798.50
        const test::YearRow baker{60, 49.5f, 11.25f, 20, 0, 0, 0, 800, 0, 0, 0, 0};    // 659.25
        const test::YearRow charlie{120, 93, 21.75f, 50, 0, 0, 75, 1500, 0, 0, 0, 0};  // 1140.25
        for (const char* name : {"Able", "Baker", "Charlie", "Delta", "Echo"}) employee(name);
        const auto twoWeeks = test::payDates2026(2, 2);
        test::writeLedgerRows(folder / "Able.yrw", true, twoWeeks, able);
        // Baker gets only the first of the two pay dates, which is why week 2 is not posted for
        // Baker.
        test::writeLedgerRows(folder / "Baker.yrw", true, {twoWeeks[0]}, baker);
        test::writeLedgerRows(folder / "Charlie.yrw", true, twoWeeks, charlie);
        // Delta and Echo reuse Able's row, so each of them also nets 798.50 a week.
        test::writeLedgerRows(folder / "Delta.yrw", true, twoWeeks, able);
        test::writeLedgerRows(folder / "Echo.yrw", true, twoWeeks, able);
        // Echo is given no accounts, so Echo stays paid by check; Able's split gives 12.5% of
        // 798.50 = 99.8125, so 99.81 to checking and 698.69 to savings.
        for (const char* args :
             {"deposit Able --account checking,011000015,4400112233,12.5% "
              "--account savings,021000021,4400998877",
              "deposit Baker --account savings,026009593,77-001-2345A",
              "deposit Charlie --account checking,111000025,900011112222",
              "deposit Delta --account checking,011000015,31415926535 --prenote"}) {
            const auto r = cli(args);
            ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
        }
    }
};

TEST_F(DepositCli, AccountsAreSetShownAndClearedWithTheNumberMasked) {
    employee("Ann");
    // Showing an employee with no accounts writes no .dep file, as the check that follows
    // confirms.
    auto r = cli("deposit Ann --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"name\": \"Ann\", \"accounts\": [], \"prenote\": false}\n");
    EXPECT_FALSE(fs::exists(folder / "Ann.dep"));  // shown, not written

    // The first account takes a fixed 100.00 and the second takes the rest; the rest is shown as
    // "rest" and stored as an empty share.
    r =
        cli("deposit Ann --account checking,011000015,4400112233,100.00 "
            "--account savings,021000021,4400998877 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string split =
        "{\"name\": \"Ann\", \"accounts\": [{\"type\": \"checking\", \"routing\": \"011000015\", "
        "\"account\": \"****2233\", \"share\": \"100.00\"}, {\"type\": \"savings\", \"routing\": "
        "\"021000021\", \"account\": \"****8877\", \"share\": \"rest\"}], \"prenote\": false}\n";
    EXPECT_EQ(r.out, split);
    EXPECT_EQ(cli("deposit Ann --json").out, split);
    // The .dep file is written readable by its owner alone, since it holds the whole account
    // numbers that the output masks.
    EXPECT_EQ(modeOf(folder / "Ann.dep"), 0600u);
    // The file holds the whole numbers in quoted comma-separated lines ended by CR LF; only what
    // is printed is masked.
    EXPECT_EQ(dir.read("company/Ann.dep"),
              "1,0,2\r\n\"checking\",\"011000015\",\"4400112233\",\"100.00\"\r\n"
              "\"savings\",\"021000021\",\"4400998877\",\"\"\r\n");

    r = cli("deposit Ann");
    ASSERT_EQ(r.status, 0) << r.err;
    // The text form prints type, routing number, masked account number and share on one line.
    EXPECT_TRUE(has(r.out, "checking 011000015 ****2233 100.00")) << r.out;
    EXPECT_TRUE(has(r.out, "Prenote: no")) << r.out;

    // The prenote mark alone keeps the accounts.
    r = cli("deposit Ann --prenote --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // With --prenote alone, the stored accounts are kept and only the prenote flag turns true.
    EXPECT_TRUE(has(r.out, "\"share\": \"rest\"}], \"prenote\": true}")) << r.out;

    // New accounts replace the old ones whole, the mark with them.
    r = cli("deposit Ann --account savings,026009593,77-001-2345A --json");
    // Giving accounts again replaces the stored list whole, and the prenote flag goes back to
    // false.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"name\": \"Ann\", \"accounts\": [{\"type\": \"savings\", \"routing\": "
              "\"026009593\", \"account\": \"****345A\", \"share\": \"rest\"}], "
              "\"prenote\": false}\n");

    r =
        cli("deposit Ann --account checking,011000015,31415926535,10% "
            "--account checking,111000025,900011112222 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // A percent share is kept as typed, with its % sign, on the first of two accounts.
    EXPECT_TRUE(has(r.out, "\"account\": \"****6535\", \"share\": \"10%\"")) << r.out;

    // Clearing keeps the .dep file with mode 0600 instead of deleting it, because modeOf would
    // return 0 for a missing file.
    r = cli("deposit Ann --clear --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"name\": \"Ann\", \"accounts\": [], \"prenote\": false}\n");
    EXPECT_EQ(modeOf(folder / "Ann.dep"), 0600u);
    r = cli("deposit Ann");
    // The text form of an employee with no accounts says the pay goes by check.
    EXPECT_TRUE(has(r.out, "No accounts: paid by check")) << r.out;
}

// Each refusal must exit with 4, name the form's field in its message, print nothing on stdout and
// leave the folder's file listing as it was.
TEST_F(DepositCli, RefusedAccountsNameTheBoxAndWriteNothing) {
    employee("Ann");
    ASSERT_EQ(cli("deposit Ann --account checking,011000015,4400112233").status, 0);
    // The listing is taken after one valid account is saved, so a refusal that overwrote or
    // cleared that account would show up.
    const auto before = test::folderFiles(folder);
    // The cases hold these rules: a routing number must be nine digits passing its check digit,
    // and an account number takes no dot, space or empty value, nor twenty digits. With two
    // accounts the first needs an amount or a percent below 100% and the second none, and a lone
    // account takes none. Amounts have at most two decimals and are never negative, the type is
    // lowercase checking or savings, and at most two accounts are taken.
    const struct {
        const char* options;
        const char* said;
    } cases[] = {
        {"--account checking,011000016,4400998877",
         "Direct Deposit, First account, Routing number"},
        {"--account checking,01100001,4400998877", "Direct Deposit, First account, Routing number"},
        {"--account checking,011000015,4400998877,100 --account savings,02100002X,4400112233",
         "Direct Deposit, Second account, Routing number"},
        {"--account checking,011000015,4400998877.1",
         "Direct Deposit, First account, Account number"},
        {"--account checking,011000015,12345678901234567890",
         "Direct Deposit, First account, Account number"},
        {"--account 'checking,011000015,4400 998877'",
         "Direct Deposit, First account, Account number"},
        {"--account checking,011000015,,", "Direct Deposit, First account, Account number"},
        {"--clear --prenote", "--prenote marks accounts for a prenote, and Ann has none"},
        {"--account checking,011000015,4400998877,100 --account savings,021000021,77-001-2345A,5",
         "Direct Deposit, Second account, Amount or percent"},
        {"--account checking,011000015,4400998877,10%",
         "Direct Deposit, First account, Amount or percent"},
        {"--account checking,011000015,4400998877 --account savings,021000021,4400112233",
         "Direct Deposit, First account, Amount or percent"},
        {"--account checking,011000015,4400998877,abc --account savings,021000021,4400112233",
         "Direct Deposit, First account, Amount or percent"},
        {"--account checking,011000015,4400998877,-5 --account savings,021000021,4400112233",
         "Direct Deposit, First account, Amount or percent"},
        {"--account checking,011000015,4400998877,1.005 --account savings,021000021,4400112233",
         "Direct Deposit, First account, Amount or percent"},
        {"--account checking,011000015,4400998877,100% --account savings,021000021,4400112233",
         "Direct Deposit, First account, Amount or percent"},
        {"--account money,011000015,4400998877",
         "\"money\" in Direct Deposit, First account, Type"},
        {"--account checking,011000015,4400998877,1 --account Savings,021000021,4400112233",
         "Direct Deposit, Second account, Type"},
        {"--account checking,011000015", "TYPE,ROUTING,ACCOUNT"},
        {"--account a,011000015,4400998877 --account b,021000021,4400112233 "
         "--account c,026009593,77-001-2345A",
         "at most 2"},
        {"--account checking,011000015,4400998877,1 --account savings,021000021,4400112233,1 "
         "--account savings,026009593,77-001-2345A",
         "at most 2"},
    };
    // Every case runs on the same saved folder; since each refusal writes nothing, the cases
    // cannot affect one another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const auto r = cli(std::string("deposit Ann ") + c.options + " --json");
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(has(r.err, c.said)) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(test::folderFiles(folder), before);
    }
    // A refused account number is named by its last four.
    const auto r = cli("deposit Ann --account checking,011000015,4400998877.1");
    // The masked form shows the last four characters of the text as typed, here 77.1 with its dot.
    EXPECT_TRUE(has(r.err, "****77.1")) << r.err;
    // So is an account number typed where the routing number goes.
    const auto swapped = cli("deposit Ann --account checking,4400998877,011000015");
    EXPECT_EQ(swapped.status, 4);
    EXPECT_TRUE(has(swapped.err, "Direct Deposit, First account, Routing number")) << swapped.err;
    EXPECT_FALSE(has(swapped.err, "4400998877")) << swapped.err;
    // An unknown employee gives 2 and --account without a value is a usage error with 1; neither
    // may change the folder.
    EXPECT_EQ(cli("deposit Nobody --account checking,011000015,4400998877").status, 2);
    EXPECT_EQ(cli("deposit Ann --account").status, 1);
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(DepositCli, TheBanksFactsAreSetShownAndRefused) {
    // Before any bank fact is set, the schedule reads monthly and every ACH fact is an empty
    // string.
    auto r = cli("company --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out,
                    "\"deposit_schedule\": \"monthly\", \"ach_destination\": \"\", "
                    "\"ach_destination_name\": \"\", \"ach_origin\": \"\", \"ach_origin_name\": "
                    "\"\", \"ach_company_id\": \"\", \"ach_odfi\": \"\"}\n"))
        << r.out;
    setBankFacts();
    r = cli("company --json");
    EXPECT_TRUE(has(r.out,
                    "\"ach_destination\": \"026009593\", \"ach_destination_name\": \"FED BANK\", "
                    "\"ach_origin\": \"1123456789\", \"ach_origin_name\": \"CORVELLA TEST "
                    "WORKS\", \"ach_company_id\": \"1123456789\", \"ach_odfi\": \"111000025\"}\n"))
        << r.out;
    // Company.sav's first line is its format number: 2 once a bank fact is saved, and back to 1
    // when every fact is emptied, as the end of this test checks.
    EXPECT_EQ(dir.read("company/Company.sav").substr(0, 3), "2\r\n");
    EXPECT_EQ(modeOf(folder / "Company.sav"), 0600u);
    r = cli("company");
    EXPECT_TRUE(has(r.out, "Direct deposit, originating bank routing number: 111000025\n"))
        << r.out;

    const auto before = test::folderFiles(folder);
    // Refused here: an originating routing number that fails its check digit or is short, a
    // destination routing number with a letter, an origin and company id of eleven digits, a bank
    // name of 27 characters against the header's 23-character field, and an origin name holding
    // bytes outside ASCII.
    const struct {
        const char* options;
        const char* said;
    } cases[] = {
        {"--ach-odfi 111000026", "Company, Direct deposit, Originating bank routing number"},
        {"--ach-odfi 11100002", "Company, Direct deposit, Originating bank routing number"},
        {"--ach-destination 02600959X", "Company, Direct deposit, Bank routing number"},
        {"--ach-origin 12345678901", "Company, Direct deposit, Immediate origin"},
        {"--ach-company-id 12345678901", "Company, Direct deposit, Company ID"},
        {"--ach-destination-name 'FIRST NATIONAL BANK OF TEST'",
         "Company, Direct deposit, Bank name"},
        {"--ach-origin-name 'Caf\xc3\xa9'", "Company, Direct deposit, Origin name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        r = cli(std::string("company ") + c.options);
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(has(r.err, c.said)) << r.err;
        // Each refused fact leaves the folder's file listing as it was before the cases.
        EXPECT_EQ(test::folderFiles(folder), before);
    }
    // Emptied, the facts leave the file as the versions before wrote it.
    r =
        cli("company --ach-destination '' --ach-destination-name '' --ach-origin '' "
            "--ach-origin-name '' --ach-company-id '' --ach-odfi ''");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("company/Company.sav").substr(0, 3), "1\r\n");
}

// The fields of one record, by the columns of the format (from 1).
std::string field(const std::string& record, size_t from, size_t to) {
    // Columns count from 1 and both ends are included, as in the record layouts: field(h, 2, 4) is
    // the three characters after the first.
    return record.substr(from - 1, to - from + 1);
}

std::string padded(const std::string& s, size_t width) {
    // Right-pads with spaces to the field's width, the way alphanumeric fields are filled.
    return s + std::string(width - s.size(), ' ');
}

std::string zeros(long long n, size_t width) {
    // Left-pads with zeros to the width, the way numeric fields are filled: zeros(9981, 10) gives
    // 0000009981.
    std::string s = std::to_string(n);
    return std::string(width - s.size(), '0') + s;
}

// The records of a file, each checked to be 94 characters ended by CR LF.
std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    // Each record is 94 characters plus CR LF, so record k begins at byte 96 times k.
    for (size_t at = 0; at < bytes.size(); at += 96) {
        EXPECT_EQ(bytes.substr(at + 94, 2), "\r\n") << "record " << out.size() + 1;
        out.push_back(bytes.substr(at, 94));
    }
    // A trailing partial record or a missing CR LF fails here.
    EXPECT_EQ(bytes.size() % 96, 0u);
    return out;
}

// One expected entry detail record: the transaction code, the routing and account numbers, the
// amount in cents, and the id and name as the file holds them.
struct Entry {
    const char* code;
    const char* routing;
    const char* account;
    long long cents;
    const char* id;
    const char* name;
};

// A batch as the file holds it: header, entries, control; `trace` is the last trace
// number before it, and the batch's entry hash is returned.
long long expectBatch(const std::vector<std::string>& recs, size_t& at, int number,
                      const std::vector<Entry>& entries, const char* effective, long long& trace) {
    // The header is checked for record type 5, service class 220 (credits only), the origin name
    // cut to 16 characters, the company id, PPD entries described as PAYROLL, the effective date
    // as YYMMDD, originator status 1, the first eight digits of the originating routing number and
    // the batch number.
    SCOPED_TRACE("batch " + std::to_string(number));
    const std::string& h = recs.at(at++);
    EXPECT_EQ(field(h, 1, 1), "5");
    EXPECT_EQ(field(h, 2, 4), "220");
    EXPECT_EQ(field(h, 5, 20), padded("CORVELLA TEST WO", 16));
    EXPECT_EQ(field(h, 41, 50), "1123456789");
    EXPECT_EQ(field(h, 51, 53), "PPD");
    EXPECT_EQ(field(h, 54, 63), "PAYROLL   ");
    EXPECT_EQ(field(h, 70, 75), effective);
    EXPECT_EQ(field(h, 79, 79), "1");
    EXPECT_EQ(field(h, 80, 87), "11100002");
    EXPECT_EQ(field(h, 88, 94), zeros(number, 7));
    // The entry hash adds the first eight digits of each routing number, dropping the check digit;
    // the control keeps only its last ten digits.
    long long hash = 0, credit = 0;
    for (const Entry& e : entries) {
        const std::string& r = recs.at(at++);
        SCOPED_TRACE(r);
        EXPECT_EQ(field(r, 1, 1), "6");
        // Codes 22 and 32 are checking and savings credits, and 23 and 33 their zero-dollar
        // prenotes.
        EXPECT_EQ(field(r, 2, 3), e.code);
        EXPECT_EQ(field(r, 4, 12), e.routing);
        EXPECT_EQ(field(r, 13, 29), padded(e.account, 17));
        EXPECT_EQ(field(r, 30, 39), zeros(e.cents, 10));
        EXPECT_EQ(field(r, 40, 54), padded(e.id, 15));
        EXPECT_EQ(field(r, 55, 76), padded(e.name, 22));
        EXPECT_EQ(field(r, 79, 79), "0");
        EXPECT_EQ(field(r, 80, 87), "11100002");
        // Trace numbers end in seven digits that must rise from entry to entry; trace is passed by
        // reference so the order holds across batches too.
        const long long t = std::stoll(field(r, 88, 94));
        EXPECT_GT(t, trace);
        trace = t;
        hash += std::stoll(std::string(e.routing).substr(0, 8));
        credit += e.cents;
    }
    // The control record repeats the service class and gives the entry count, the hash, a zero
    // debit total and the credit total, then the company id, the originating bank and the batch
    // number.
    const std::string& c = recs.at(at++);
    EXPECT_EQ(field(c, 1, 1), "8");
    EXPECT_EQ(field(c, 2, 4), "220");
    EXPECT_EQ(field(c, 5, 10), zeros(static_cast<long long>(entries.size()), 6));
    EXPECT_EQ(field(c, 11, 20), zeros(hash % 10000000000LL, 10));
    EXPECT_EQ(field(c, 21, 32), zeros(0, 12));
    EXPECT_EQ(field(c, 33, 44), zeros(credit, 12));
    EXPECT_EQ(field(c, 45, 54), "1123456789");
    EXPECT_EQ(field(c, 80, 87), "11100002");
    EXPECT_EQ(field(c, 88, 94), zeros(number, 7));
    return hash;
}

void expectFileHeader(const std::string& h) {
    // 101 is record type 1 with priority 01; the destination fills its ten columns with a leading
    // space, and the creation date and time are only checked to be digits because they change from
    // run to run.
    EXPECT_EQ(field(h, 1, 3), "101");
    EXPECT_EQ(field(h, 4, 13), " 026009593");
    EXPECT_EQ(field(h, 14, 23), "1123456789");
    EXPECT_EQ(field(h, 24, 33).find_first_not_of("0123456789"), std::string::npos) << h;
    // 094101 stands for 94-character records, a blocking factor of 10 and format code 1.
    EXPECT_EQ(field(h, 35, 40), "094101");
    EXPECT_EQ(field(h, 41, 63), padded("FED BANK", 23));
    EXPECT_EQ(field(h, 64, 86), padded("CORVELLA TEST WORKS", 23));
}

void expectFileControl(const std::vector<std::string>& recs, size_t at, int batches, int entries,
                       long long hash, long long credit) {
    const std::string& f = recs.at(at);
    EXPECT_EQ(field(f, 1, 1), "9");
    EXPECT_EQ(field(f, 2, 7), zeros(batches, 6));
    // The block count is the record count over ten, since the file is padded to whole blocks of
    // ten records.
    EXPECT_EQ(field(f, 8, 13), zeros(static_cast<long long>(recs.size() / 10), 6));
    EXPECT_EQ(field(f, 14, 21), zeros(entries, 8));
    EXPECT_EQ(field(f, 22, 31), zeros(hash % 10000000000LL, 10));
    EXPECT_EQ(field(f, 32, 43), zeros(0, 12));
    EXPECT_EQ(field(f, 44, 55), zeros(credit, 12));
    EXPECT_EQ(recs.size() % 10, 0u);
    // Every record after the file control is padding of 94 nines.
    for (size_t i = at + 1; i < recs.size(); ++i) EXPECT_EQ(recs[i], std::string(94, '9')) << i;
}

TEST_F(DepositCli, TheWeeksFileHoldsEveryDepositAndThePrenotes) {
    makeFolder();
    const auto before = test::folderFiles(folder);
    // Total 2598.00 = 99.81 + 698.69 + 659.25 + 1140.25 + 0.00: Delta's entry is a zero prenote,
    // so Delta is also listed by check with Echo, who has no accounts.
    auto r = cli("ach --row 1 --date 2026-07-03 " + quoted(out) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"file\": \"" + out.string() +
            "\", \"effective_date\": \"2026-07-03\", \"entries\": ["
            "{\"name\": \"Able\", \"type\": \"checking\", \"account\": \"****2233\", "
            "\"amount\": \"99.81\"}, "
            "{\"name\": \"Able\", \"type\": \"savings\", \"account\": \"****8877\", "
            "\"amount\": \"698.69\"}, "
            "{\"name\": \"Baker\", \"type\": \"savings\", \"account\": \"****345A\", "
            "\"amount\": \"659.25\"}, "
            "{\"name\": \"Charlie\", \"type\": \"checking\", \"account\": \"****2222\", "
            "\"amount\": \"1140.25\"}, "
            "{\"name\": \"Delta\", \"type\": \"checking\", \"account\": \"****6535\", "
            "\"amount\": \"0.00\"}], "
            "\"by_check\": [\"Delta\", \"Echo\"], \"skipped\": [], \"total\": \"2598.00\"}\n");
    EXPECT_EQ(modeOf(out), 0600u);
    // Writing the ACH file changes nothing in the company folder.
    EXPECT_EQ(test::folderFiles(folder), before);

    const std::string bytes = dir.read("out.ach");
    const auto recs = records(bytes);
    // A file header, a first batch of six records (header, four entries, control), a second of
    // three, and the file control make 11; nine all-nines records round it up to 20.
    ASSERT_EQ(recs.size(), 20u);  // 11 records and nine of padding
    expectFileHeader(recs[0]);
    size_t at = 1;
    long long trace = 0;
    long long hash =
        expectBatch(recs, at, 1,
                    {{"22", "011000015", "4400112233", 9981, "ABLE", "ABLE EMPLOYEE"},
                     {"32", "021000021", "4400998877", 69869, "ABLE", "ABLE EMPLOYEE"},
                     {"32", "026009593", "77-001-2345A", 65925, "BAKER", "BAKER EMPLOYEE"},
                     {"22", "111000025", "900011112222", 114025, "CHARLIE", "CHARLIE EMPLOYEE"}},
                    "260703", trace);
    // Each term is the first eight digits of a routing number: 01100001 read as 1100001, and so
    // on.
    EXPECT_EQ(hash, 1100001 + 2100002 + 2600959 + 11100002);
    // The prenote goes in a batch of its own, numbered 2, with the trace number still carried
    // over.
    hash +=
        expectBatch(recs, at, 2, {{"23", "011000015", "31415926535", 0, "DELTA", "DELTA EMPLOYEE"}},
                    "260703", trace);
    expectFileControl(recs, at, 2, 5, hash, 259800);

    // ach-check reads the file back on its own, without the company folder, and reports the entry
    // count and the total.
    r = test::runCli("ach-check " + quoted(out));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "ok: 5 entries, total 2598.00\n");

    // Text: the same, masked.
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "5 entries, total 2598.00, effective 2026-07-03")) << r.out;
    EXPECT_TRUE(has(r.out, "Delta: checking ****6535 prenote")) << r.out;
    EXPECT_TRUE(has(r.out, "Echo: pay by check")) << r.out;
}

// The effective date moves forward to the next day that is neither a weekend nor a federal
// holiday; a banking day stays as it is.
TEST_F(DepositCli, APayDateThatIsNoBankingDayTakesTheNextOne) {
    makeFolder();
    const struct {
        const char* payDate;
        const char* effective;
    } cases[] = {
        {"2026-12-25", "2026-12-28"},  // Christmas, a Friday
        {"2026-07-04", "2026-07-06"},  // Independence Day on a Saturday
        {"2026-07-05", "2026-07-06"},  // a Sunday
        {"2026-01-19", "2026-01-20"},  // Martin Luther King Jr.'s Birthday
        {"2026-11-26", "2026-11-27"},  // Thanksgiving
        {"2026-07-06", "2026-07-06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payDate);
        const auto r =
            cli("ach --row 1 --date " + std::string(c.payDate) + " " + quoted(out) + " --json");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test::jsonField(r.out, "effective_date"), c.effective);
        // Turns YYYY-MM-DD into YYMMDD: characters 2-3 are the year, 5-6 the month and 8-9 the
        // day.
        const std::string yymmdd = std::string(c.effective).substr(2, 2) +
                                   std::string(c.effective).substr(5, 2) +
                                   std::string(c.effective).substr(8, 2);
        const auto recs = records(dir.read("out.ach"));
        ASSERT_GT(recs.size(), 1u);
        // recs[1] is the first batch header, whose columns 70 to 75 hold the effective date.
        EXPECT_EQ(field(recs[1], 70, 75), yymmdd);
    }
}

TEST_F(DepositCli, ThePrenoteFileHoldsThePrenotesAlone) {
    makeFolder();
    // Baker's accounts are given again with the prenote flag, so Baker and Delta are now the two
    // marked employees.
    ASSERT_EQ(cli("deposit Baker --account savings,026009593,77-001-2345A --prenote").status, 0);
    auto r = cli("ach --row 1 --date 2026-07-03 " + quoted(out) + " --prenote --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"file\": \"" + out.string() +
                         "\", \"effective_date\": \"2026-07-03\", \"entries\": ["
                         "{\"name\": \"Baker\", \"type\": \"savings\", \"account\": \"****345A\", "
                         "\"amount\": \"0.00\"}, "
                         "{\"name\": \"Delta\", \"type\": \"checking\", \"account\": \"****6535\", "
                         "\"amount\": \"0.00\"}], \"by_check\": [], \"skipped\": [], \"total\": "
                         "\"0.00\"}\n");
    const auto recs = records(dir.read("out.ach"));
    // Header, batch header, two entries, batch control and file control make 6 records, padded to
    // one block of 10.
    ASSERT_EQ(recs.size(), 10u);
    expectFileHeader(recs[0]);
    size_t at = 1;
    long long trace = 0;
    const long long hash =
        expectBatch(recs, at, 1,
                    {{"33", "026009593", "77-001-2345A", 0, "BAKER", "BAKER EMPLOYEE"},
                     {"23", "011000015", "31415926535", 0, "DELTA", "DELTA EMPLOYEE"}},
                    "260703", trace);
    expectFileControl(recs, at, 1, 2, hash, 0);
    r = test::runCli("ach-check " + quoted(out));
    EXPECT_EQ(r.out, "ok: 2 entries, total 0.00\n");

    // With no account marked there is no prenote file.
    for (const char* name : {"Baker", "Delta"})
        ASSERT_EQ(
            cli(std::string("deposit ") + name + " --account checking,011000015,4400112233").status,
            0);
    fs::remove(out);
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out) + " --prenote");
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "prenote")) << r.err;
    // With nothing to prenote the command refuses with 4 and no file is created.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(DepositCli, WhoCannotBePaidIsLeftOutSayingWhyAndAWeekPostedForNobodyRefused) {
    makeFolder();
    // Charlie's second week takes all the gross pay.
    const test::YearRow charlie{120, 93, 21.75f, 50, 0, 0, 75, 1500, 0, 0, 0, 0};
    const test::YearRow nothing{0, 0, 0, 0, 0, 0, 0, 1500, 0, 1500, 0, 0};
    test::writeLedgerRows(folder / "Charlie.yrw", true, test::payDates2026(2, 2), charlie,
                          {charlie, nothing});
    auto r = cli("ach --row 2 --date 2026-07-03 " + quoted(out) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // Week 2 skips Baker, who has no such week, and Charlie, whose net is zero, so the total is
    // Able's 798.50 alone: Delta still waits for the prenote and Echo has no accounts.
    EXPECT_TRUE(has(r.out,
                    "\"skipped\": [{\"name\": \"Baker\", \"why\": \"week 2 is not posted\"}, "
                    "{\"name\": \"Charlie\", \"why\": \"the net pay of week 2 is 0.00; nothing "
                    "is deposited\"}], \"total\": \"798.50\"}\n"))
        << r.out;
    EXPECT_FALSE(has(r.out, "\"name\": \"Baker\", \"type\"")) << r.out;
    EXPECT_FALSE(has(r.out, "\"name\": \"Charlie\", \"type\"")) << r.out;

    // A damaged accounts file leaves its employee out, the number masked.
    dir.write("company/Baker.dep", "1,0,1\r\n\"savings\",\"026009593\",\"77-001-2345A.\",\"\"\r\n");
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out,
                    "\"skipped\": [{\"name\": \"Baker\", \"why\": \"Baker.dep, line 2: "
                    "the account number ****45A. holds"))
        << r.out;
    // Able's 798.50 plus Charlie's 1140.25 give 1938.75.
    EXPECT_EQ(test::jsonField(r.out, "total"), "1938.75");  // Able's and Charlie's
    r = cli("deposit Baker");
    // Showing the damaged accounts ends with 3 and names the file, unlike the ach run, which only
    // leaves Baker out.
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.err, "Baker.dep")) << r.err;

    fs::remove(out);
    const auto before = test::folderFiles(folder);
    // A row posted for nobody is refused outright with 4, printing nothing and writing no file.
    r = cli("ach --row 3 --date 2026-07-03 " + quoted(out) + " --json");
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "row 3 is not posted")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(DepositCli, NoFileWithoutTheBanksFactsOrOverTheFoldersOwnFiles) {
    makeFolder();
    const auto company = dir.read("company/Company.sav");
    // Each missing or damaged company fact must stop the run with 4 before the output file is
    // created.
    fs::remove(folder / "Company.sav");
    auto r = cli("ach --row 1 --date 2026-07-03 " + quoted(out));
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "company's facts were never saved")) << r.err;
    EXPECT_FALSE(fs::exists(out));

    // The saved text is read back, one fact is cleared and the result is written again, so only
    // that fact is missing.
    CompanyFacts c = readCompanyFile(company, kCompanyFileName);
    c.achOdfi.clear();
    writeFileAtomic(folder / kCompanyFileName, writeCompanyFile(c));
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out));
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "the originating bank's routing number")) << r.err;
    // With only the legal name saved, the immediate destination is the missing fact the message
    // names.
    c = CompanyFacts{.legalName = "Corvella Test Works"};
    writeFileAtomic(folder / kCompanyFileName, writeCompanyFile(c));
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out));
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "the immediate destination")) << r.err;
    EXPECT_FALSE(fs::exists(out));
    // A damaged Company.sav is no file either: nothing can be written.
    writeFileAtomic(folder / kCompanyFileName, "2\r\n\"A\",\"\"\r\n");
    r = cli("ach --row 1 --date 2026-07-03 " + quoted(out));
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(has(r.err, "Company.sav, line")) << r.err;
    EXPECT_FALSE(fs::exists(out));

    // The good Company.sav is put back so that only the output path is wrong in the next cases.
    writeFileAtomic(folder / kCompanyFileName, company);
    const auto before = test::folderFiles(folder);
    // Naming any of these folder files as the output is refused, and the folder's listing stays as
    // it was.
    for (const char* own : {"Company.sav", "Able.dep", "Able.yrw", "Echo.use", "Federal2026.txt",
                            ".corvella-commit"}) {
        SCOPED_TRACE(own);
        r = cli("ach --row 1 --date 2026-07-03 " + quoted(folder / own));
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(has(r.err, "working folder's own files")) << r.err;
        EXPECT_EQ(test::folderFiles(folder), before);
    }

    // A missing --row or --date, month 13 or row 0 is a usage error with 1, and nothing is
    // written.
    for (const char* args : {"ach --row 1 ", "ach --date 2026-07-03 ",
                             "ach --row 1 --date 2026-13-01 ", "ach --row 0 --date 2026-07-03 "}) {
        SCOPED_TRACE(args);
        r = cli(args + quoted(out));
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(fs::exists(out));
    }
    // Without an output path the command is a usage error too.
    EXPECT_EQ(cli("ach --row 1 --date 2026-07-03").status, 1);
}

TEST_F(DepositCli, ADamagedFileIsRefusedNamingTheLine) {
    makeFolder();
    ASSERT_EQ(cli("ach --row 1 --date 2026-07-03 " + quoted(out)).status, 0);
    const std::string sound = dir.read("out.ach");
    // Records: 1 file header, 2 batch header, 3-6 entries, 7 batch control.
    const auto at = [](int line, int column) {
        return static_cast<size_t>((line - 1) * 96 + column - 1);
    };
    const struct {
        const char* what;
        int line;
        std::string bytes;
    } cases[] = {
        {"a wrong entry hash", 7, std::string(sound).replace(at(7, 20), 1, "9")},
        {"a wrong entry count", 7, std::string(sound).replace(at(7, 10), 1, "5")},
        {"a short line", 4, std::string(sound).erase(at(4, 60), 1)},
        {"a routing number failing its check digit", 5,
         std::string(sound).replace(at(5, 12), 1, sound[at(5, 12)] == '9' ? "0" : "9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.ach", c.bytes);
        const auto r = test::runCli("ach-check " + quoted(dir / "bad.ach"));
        EXPECT_EQ(r.status, 4);
        // The line and column report may be the first line of the output or follow earlier lines.
        EXPECT_TRUE(r.out.starts_with("line " + std::to_string(c.line) + " column ") ||
                    has(r.out, "\nline " + std::to_string(c.line) + " column "))
            << r.out;
        EXPECT_FALSE(has(r.out, "ok:")) << r.out;
        // Reports about a damaged file must mask the account numbers as well.
        expectMasked(r, c.what);
    }
    // A missing file gives 3 and a missing argument gives 1.
    EXPECT_EQ(test::runCli("ach-check " + quoted(dir / "none.ach")).status, 3);
    EXPECT_EQ(test::runCli("ach-check").status, 1);
}

}  // namespace
}  // namespace corvella
