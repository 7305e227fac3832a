// The NACHA file of a payroll's deposits, read back field by field at the positions a bank
// reads them.
#include "deposit/ach_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "deposit/ach_fixture.h"

namespace corvella {
namespace {

using namespace ach_fixture;

struct Field {
    size_t line, from, to;  // columns from 1, both ends in
    std::string text;
};

void expectFields(const std::vector<std::string>& records, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        SCOPED_TRACE("line " + std::to_string(f.line) + " columns " + std::to_string(f.from) + "-" +
                     std::to_string(f.to));
        ASSERT_LE(f.line, records.size());
        ASSERT_EQ(f.text.size(), f.to - f.from + 1) << "the expected text is of another width";
        EXPECT_EQ(records[f.line - 1].substr(f.from - 1, f.to - f.from + 1), f.text);
    }
}

std::string blanks(size_t n) {
    return std::string(n, ' ');
}

TEST(AchFile, TheFixtureUsesRoutingNumbersThatPassTheirCheckDigit) {
    EXPECT_FALSE(routingProblem(originator().destination));
    EXPECT_FALSE(routingProblem(originator().odfi));
    for (const AchBatch& b : batches())
        for (const AchEntry& e : b.entries) EXPECT_FALSE(routingProblem(e.routing)) << e.routing;
}

TEST(AchFile, RecordsAre94CharactersEndedByCrLfAndPaddedToABlockOfTen) {
    const std::string file = soundFile();
    ASSERT_EQ(file.size() % 96, 0u);
    for (size_t pos = 0; pos < file.size(); pos += 96) {
        EXPECT_EQ(file.substr(pos + 94, 2), "\r\n") << "record at byte " << pos;
        EXPECT_EQ(file.substr(pos, 94).find_first_of("\r\n"), std::string::npos);
    }
    const std::vector<std::string> r = records(file);
    ASSERT_EQ(r.size(), 20u);  // 12 records and 8 of nines
    std::string types;
    for (const std::string& line : r) types += line[0];
    EXPECT_EQ(types, "15666668568999999999");
    for (size_t i = 12; i < 20; ++i) EXPECT_EQ(r[i], std::string(94, '9')) << "line " << i + 1;
}

TEST(AchFile, FileHeaderAndControl) {
    expectFields(records(soundFile()), {
                                           {1, 1, 1, "1"},
                                           {1, 2, 3, "01"},
                                           {1, 4, 13, " 091000019"},
                                           {1, 14, 23, " 091000019"},
                                           {1, 24, 29, "260318"},
                                           {1, 30, 33, "1405"},
                                           {1, 34, 34, "A"},
                                           {1, 35, 37, "094"},
                                           {1, 38, 39, "10"},
                                           {1, 40, 40, "1"},
                                           {1, 41, 63, "TWIN CITIES BANK       "},
                                           {1, 64, 86, "MAPLE STREET BAKERY    "},
                                           {1, 87, 94, blanks(8)},
                                           {12, 1, 1, "9"},
                                           {12, 2, 7, "000002"},   // the empty batch is left out
                                           {12, 8, 13, "000002"},  // 20 records
                                           {12, 14, 21, "00000006"},
                                           {12, 22, 31, "0030200990"},
                                           {12, 32, 43, "000000000000"},
                                           {12, 44, 55, "000000731225"},
                                           {12, 56, 94, blanks(39)},
                                       });
}

TEST(AchFile, BatchHeadersAndControls) {
    const std::string header = "5220MAPLE STREET BAK" + blanks(20) + "1412345678PPDPAYROLL   " +
                               blanks(6) + "260320" + blanks(3) + "109100001";
    expectFields(records(soundFile()), {
                                           {2, 1, 87, header},
                                           {2, 88, 94, "0000001"},
                                           {8, 1, 4, "8220"},
                                           {8, 5, 10, "000005"},
                                           {8, 11, 20, "0029100988"},
                                           {8, 21, 32, "000000000000"},
                                           {8, 33, 44, "000000731225"},
                                           {8, 45, 54, "1412345678"},
                                           {8, 55, 79, blanks(25)},
                                           {8, 80, 87, "09100001"},
                                           {8, 88, 94, "0000001"},
                                           // The prenotes' batch: the same header, numbered next.
                                           {9, 1, 87, header},
                                           {9, 88, 94, "0000002"},
                                           {11, 1, 4, "8220"},
                                           {11, 5, 10, "000001"},
                                           {11, 11, 20, "0001100002"},
                                           {11, 21, 44, std::string(24, '0')},
                                           {11, 45, 54, "1412345678"},
                                           {11, 80, 94, "091000010000002"},
                                       });
}

TEST(AchFile, EntriesCarryTheirAccountsAmountsAndAscendingTraceNumbers) {
    const struct {
        size_t line;
        const char *code, *dfi, *check, *account, *amount, *id, *name, *sequence;
    } entries[] = {
        {3, "22", "02100002", "1", "123456789", "0000150000", "1", "ANA GARCIA", "0000001"},
        {4, "32", "02600959", "3", "987-654321", "0000032150", "1", "ANA GARCIA", "0000002"},
        {5, "32", "11100002", "5", "00012345678901234", "0000250075", "2", "BOB SMITH", "0000003"},
        {6, "22", "12200024", "7", "4455667788", "0000198999", "3", "CHEN LI", "0000004"},
        {7, "22", "01100001", "5", "55512", "0000100001", "EMP-0005", "MAXIMILIAN ALEXANDER W",
         "0000005"},
        // A prenote: no amount, and the sequence goes on across the batches.
        {10, "23", "01100002", "8", "7777", "0000000000", "4", "DANA O'NEIL", "0000006"},
    };
    const std::vector<std::string> r = records(soundFile());
    for (const auto& e : entries) {
        auto padded = [](std::string s, size_t width) { return s + blanks(width - s.size()); };
        expectFields(r, {
                            {e.line, 1, 1, "6"},
                            {e.line, 2, 3, e.code},
                            {e.line, 4, 11, e.dfi},
                            {e.line, 12, 12, e.check},
                            {e.line, 13, 29, padded(e.account, 17)},
                            {e.line, 30, 39, e.amount},
                            {e.line, 40, 54, padded(e.id, 15)},
                            {e.line, 55, 76, padded(e.name, 22)},
                            {e.line, 77, 79, "  0"},
                            {e.line, 80, 87, "09100001"},
                            {e.line, 88, 94, e.sequence},
                        });
    }
}

// The name field of a file holding one entry for `name`.
std::string nameField(const std::string& name) {
    std::vector<AchBatch> b{
        {.prenote = false,
         .entries = {{name, "1", AccountType::Checking, "021000021", "12345", 100}}}};
    return records(writeAchFile(originator(), b, kEffective, kStamp))[2].substr(54, 22);
}

TEST(AchFile, TextIsUppercaseAsciiWithAccentsTakenOff) {
    const struct {
        const char *name, *field;
    } cases[] = {
        {"Zoë Straße", "ZOE STRASSE           "},
        {"Émile Ñúñez-Ørsted", "EMILE NUNEZ-ORSTED    "},
        {"Ægir Þórsson", "AEGIR THORSSON        "},
        {"李 Wei", "  WEI                 "},                           // no Latin letter: a blank
        {"tab\there", "TAB HERE              "},                        // a control character too
        {"broken \xC3", "BROKEN                "},                      // a sequence cut short
        {"José Ramírez de la Peña y Núñez", "JOSE RAMIREZ DE LA PEN"},  // cut at 22
        {"emoji \xF0\x9F\x98\x80!", "EMOJI  !              "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nameField(c.name), c.field);
    }
}

TEST(AchFile, AValueTheFileCannotHoldIsRefusedNamingTheField) {
    using Change = std::function<void(AchOriginator&, std::vector<AchBatch>&, AchStamp&)>;
    const struct {
        const char* said;
        Change change;
    } cases[] = {
        {"the immediate destination \"091000018\" fails its check digit",
         [](AchOriginator& o, auto&, auto&) { o.destination = "091000018"; }},
        {"the originating bank's routing number \"09100001\" is not 9 digits",
         [](AchOriginator& o, auto&, auto&) { o.odfi = "09100001"; }},
        {"the immediate origin is longer than 10 characters",
         [](AchOriginator& o, auto&, auto&) { o.origin = "12345678901"; }},
        {"the immediate origin is empty", [](AchOriginator& o, auto&, auto&) { o.origin = " "; }},
        {"the company identification is longer than 10 characters",
         [](AchOriginator& o, auto&, auto&) { o.companyId = "14123456789"; }},
        {"the company identification is empty",
         [](AchOriginator& o, auto&, auto&) { o.companyId.clear(); }},
        {"the company name is empty", [](AchOriginator& o, auto&, auto&) { o.companyName = ""; }},
        {"the routing number of the entry for BOB SMITH \"111000026\" fails its check digit",
         [](auto&, std::vector<AchBatch>& b, auto&) { b[0].entries[2].routing = "111000026"; }},
        {"the account number ****7890 of the entry for CHEN LI is longer than 17 characters",
         [](auto&, std::vector<AchBatch>& b, auto&) {
             b[0].entries[3].account = "123456789012345678901234567890";
         }},
        {"the account number **** of the entry for CHEN LI is empty",
         [](auto&, std::vector<AchBatch>& b, auto&) { b[0].entries[3].account.clear(); }},
        {"the amount of the entry for BOB SMITH is more than 99999999.99",
         [](auto&, std::vector<AchBatch>& b, auto&) { b[0].entries[2].cents = 10000000000; }},
        {"the amount of the entry for BOB SMITH is not above 0",
         [](auto&, std::vector<AchBatch>& b, auto&) { b[0].entries[2].cents = 0; }},
        {"the amount of entry 1 of batch 1 is not above 0",
         [](auto&, std::vector<AchBatch>& b, auto&) {
             b[0].entries[0].name = "";
             b[0].entries[0].cents = -5;
         }},
        {"there is no entry to put in the file",
         [](auto&, std::vector<AchBatch>& b, auto&) {
             b = {AchBatch{}, AchBatch{}};
         }},
        {"the file ID modifier is not a capital letter or a digit",
         [](auto&, auto&, AchStamp& s) { s.fileIdModifier = 'a'; }},
        {"the file creation time is not a time of day",
         [](auto&, auto&, AchStamp& s) { s.hour = 24; }},
        {"the file creation date is not a real date",
         [](auto&, auto&, AchStamp& s) {
             s.created = {2026, 2, 29};
         }},
        {"the total credit of batch 1 is more than 9999999999.99",
         [](auto&, std::vector<AchBatch>& b, auto&) {
             for (int i = 0; i < 100; ++i) b[0].entries.push_back(b[0].entries[0]);
             for (AchEntry& e : b[0].entries) e.cents = 9999999999;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        AchOriginator o = originator();
        std::vector<AchBatch> b = batches();
        AchStamp s = kStamp;
        c.change(o, b, s);
        try {
            writeAchFile(o, b, kEffective, s);
            ADD_FAILURE() << "written";
        } catch (const RangeError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.find(c.said), 0u) << what;
            EXPECT_EQ(what.find("1234567890"), std::string::npos) << "a whole account number";
        }
    }
}

TEST(AchFile, APrenoteBatchCarriesNoAmountWhateverItsEntriesSay) {
    std::vector<AchBatch> b = batches();
    b[2].entries[0].cents = 12345;
    const std::vector<std::string> r = records(writeAchFile(originator(), b, kEffective, kStamp));
    EXPECT_EQ(r[9].substr(29, 10), "0000000000");
    EXPECT_EQ(r[11].substr(43, 12), "000000731225");
}

}  // namespace
}  // namespace corvella
