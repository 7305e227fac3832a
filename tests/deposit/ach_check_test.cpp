// Reading an ACH file back: a sound one reads clean to what went in, and each kind of
// damage is found at its line and column.
#include "deposit/ach_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "deposit/ach_fixture.h"

namespace corvella {
namespace {

using namespace ach_fixture;

// Joins every fault, one per line, so a failed expectation shows all that the check found.
std::string allFaults(const AchRead& r) {
    std::string text;
    for (const AchFault& f : r.faults) text += faultText(f) + "\n";
    return text;
}

TEST(AchCheck, TheWrittenFileReadsCleanToWhatWentIn) {
    // The fixture's sound file must read with no faults, two batches and the total credit of all
    // entries.
    const AchRead r = checkAchFile(soundFile());
    EXPECT_TRUE(r.faults.empty()) << allFaults(r);
    EXPECT_EQ(r.batches, 2);
    EXPECT_EQ(r.totalCredit, 731225);
    // The names as the file holds them: upper case and at most 22 characters, as "MAXIMILIAN
    // ALEXANDER W" shows, so they are listed here rather than taken from the input entries.
    const char* fileNames[] = {
        "ANA GARCIA", "ANA GARCIA", "BOB SMITH", "CHEN LI", "MAXIMILIAN ALEXANDER W",
        "DANA O'NEIL"};
    const int lines[] = {3, 4, 5, 6, 7, 10};
    std::vector<AchEntry> in;
    std::vector<bool> prenote;
    // Flattens the entries of both batches in file order, keeping each one's batch prenote flag
    // beside it.
    for (const AchBatch& b : batches())
        for (const AchEntry& e : b.entries) {
            in.push_back(e);
            prenote.push_back(b.prenote);
        }
    ASSERT_EQ(r.entries.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(i);
        const AchEntryRead& e = r.entries[i];
        // 20 for checking and 30 otherwise, plus 3 in a prenote batch and 2 in any other; e.g. a
        // checking credit gives 22 and a savings prenote 33.
        const int code = (in[i].type == AccountType::Checking ? 20 : 30) + (prenote[i] ? 3 : 2);
        EXPECT_EQ(e.line, lines[i]);
        EXPECT_EQ(e.transactionCode, code);
        EXPECT_EQ(e.routing, in[i].routing);
        EXPECT_EQ(e.account, in[i].account);
        EXPECT_EQ(e.cents, in[i].cents);
        EXPECT_EQ(e.idNumber, in[i].idNumber);
        EXPECT_EQ(e.name, fileNames[i]);
        // The trace is the fixed prefix and the 1-based entry number, which keeps counting across
        // batches, so the prenote, the sixth entry, ends in 6.
        EXPECT_EQ(e.trace, "09100001000000" + std::to_string(i + 1));
    }
}

// Overwrites the file at `line` and `column` (from 1) with `text`; lines are 96 bytes.
void put(std::string& file, size_t line, size_t column, const std::string& text) {
    file.replace((line - 1) * 96 + column - 1, text.size(), text);
}

TEST(AchCheck, DamageIsFoundAtItsLineAndColumn) {
    // The sound file: 1 header, 2 batch header, 3-7 entries, 8 batch control, 9 the
    // prenotes' header, 10 the prenote, 11 its control, 12 file control, 13-20 nines.
    const struct {
        // Erasing at 2 * 96 + 93 takes the last character of record 3, and erasing at 4 * 96 + 94
        // takes the CR of record 5, reported at column 95.
        const char* damage;
        std::function<void(std::string&)> change;
        int line, column;
        const char* what;
        size_t faults;  // how many in all: damage found once, not echoed everywhere
    } cases[] = {
        {"batch control hash", [](std::string& f) { put(f, 8, 11, "0029100989"); }, 8, 11,
         "the entry hash is 0029100989 but the entries add up to 0029100988", 1},
        {"file control hash", [](std::string& f) { put(f, 12, 22, "0030200991"); }, 12, 22,
         "the entry hash is 0030200991 but the entries add up to 0030200990", 1},
        {"entry count", [](std::string& f) { put(f, 8, 5, "000004"); }, 8, 5,
         "the entry count is 000004 but the batch has 000005", 1},
        {"short line", [](std::string& f) { f.erase(2 * 96 + 93, 1); }, 3, 1,
         "the record is 93 characters, not 94", 1},
        {"LF alone", [](std::string& f) { f.erase(4 * 96 + 94, 1); }, 5, 95,
         "the record ends with LF alone, not CR LF", 1},
        {"no final line end", [](std::string& f) { f.resize(f.size() - 2); }, 20, 95,
         "the record has no line end (CR LF)", 1},
        {"routing check digit", [](std::string& f) { put(f, 4, 12, "4"); }, 4, 4,
         "the receiving bank's routing number \"026009594\" fails its check digit", 1},
        {"batch total credit", [](std::string& f) { put(f, 8, 33, "000000731226"); }, 8, 33,
         "the total credit is 000000731226 but the entries add up to 000000731225", 1},
        {"file total credit", [](std::string& f) { put(f, 12, 44, "000000000001"); }, 12, 44,
         "the total credit is 000000000001 but the entries add up to 000000731225", 1},
        {"padding missing", [](std::string& f) { f.resize(f.size() - 96); }, 19, 1,
         "the file has 19 records, not a multiple of 10", 1},
        {"block count", [](std::string& f) { put(f, 12, 8, "000003"); }, 12, 8,
         "the block count is 000003 but the file has 000002", 1},
        {"prenote with an amount", [](std::string& f) { put(f, 10, 30, "0000000100"); }, 10, 30,
         "a prenote carries the amount 0000000100, not 0", 3},  // and both credit totals
        {"credit of nothing", [](std::string& f) { put(f, 6, 30, "0000000000"); }, 6, 30,
         "a credit carries no amount", 3},
        {"traces out of order",
         [](std::string& f) {
             put(f, 4, 88, "0000003");
             put(f, 5, 88, "0000002");
         },
         5, 88, "the trace number's sequence 0000002 does not follow 0000003", 1},
        {"trace of another bank", [](std::string& f) { put(f, 7, 80, "02100002"); }, 7, 80,
         "the trace number starts with 02100002, not the batch's originating bank 09100001", 1},
        {"unknown transaction code", [](std::string& f) { put(f, 3, 2, "27"); }, 3, 2,
         "the transaction code 27 is not 22, 32", 1},
        {"blank account", [](std::string& f) { put(f, 3, 13, std::string(17, ' ')); }, 3, 13,
         "the account number is empty", 1},
        {"addenda indicator", [](std::string& f) { put(f, 5, 79, "1"); }, 5, 79,
         "the addenda record indicator is \"1\", not \"0\"", 1},
        {"batch number", [](std::string& f) { put(f, 9, 88, "0000003"); }, 9, 88,
         "the batch number is 0000003, not 0000002", 2},  // and its control's differs
        {"control's company", [](std::string& f) { put(f, 11, 45, "1999999999"); }, 11, 45,
         "the company identification is \"1999999999\", not \"1412345678\"", 1},
        {"description", [](std::string& f) { put(f, 2, 54, "BONUS     "); }, 2, 54,
         "the company entry description is \"BONUS     \", not \"PAYROLL   \"", 1},
        {"service class", [](std::string& f) { put(f, 2, 2, "200"); }, 2, 2,
         "the service class code is \"200\", not \"220\"", 2},  // the control keeps 220
        {"creation date", [](std::string& f) { put(f, 1, 24, "260231"); }, 1, 24,
         "the file creation date \"260231\" is not a date (YYMMDD)", 1},
        {"destination", [](std::string& f) { put(f, 1, 5, "091000018"); }, 1, 5,
         "the immediate destination \"091000018\" fails its check digit", 1},
        {"record size", [](std::string& f) { put(f, 1, 35, "095"); }, 1, 35,
         "the record size is \"095\", not \"094\"", 1},
        {"entry after its control", [](std::string& f) { f.insert(8 * 96, f.substr(2 * 96, 96)); },
         9, 1, "an entry outside a batch", 4},  // its trace, the block count and the padding
        {"no file control", [](std::string& f) { f.resize(11 * 96); }, 11, 1,
         "the file has 11 records", 2},
        {"no batch",
         [](std::string& f) {
             f = f.substr(0, 96) + "9000000000001" + std::string(42, '0') + std::string(39, ' ') +
                 "\r\n" + f.substr(12 * 96);
         },
         2, 1, "the file holds no batch", 1},
        {"empty", [](std::string& f) { f.clear(); }, 1, 1, "the file is empty", 1},
        {"garbage", [](std::string& f) { f = "hello\nworld"; }, 1, 1,
         "the record is 5 characters, not 94", 9},
    };
    // Each case damages a fresh copy of the sound file and checks where the first fault lies, how
    // its text begins and how many faults there are in all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        std::string file = soundFile();
        c.change(file);
        const AchRead r = checkAchFile(file);
        ASSERT_FALSE(r.faults.empty());
        const AchFault& first = r.faults.front();
        EXPECT_EQ(first.line, c.line) << allFaults(r);
        EXPECT_EQ(first.column, c.column) << allFaults(r);
        // A match at position 0 means the expected text need only be the start of the message,
        // e.g. "the file has 11 records" followed by more words.
        EXPECT_EQ(first.what.find(c.what), 0u) << allFaults(r);
        EXPECT_EQ(r.faults.size(), c.faults) << allFaults(r);
    }
}

// faultText puts the line and column before the message.
TEST(AchCheck, FaultTextNamesLineAndColumn) {
    EXPECT_EQ(faultText({5, 11, "the entry hash is wrong"}),
              "line 5 column 11: the entry hash is wrong");
}

}  // namespace
}  // namespace corvella
