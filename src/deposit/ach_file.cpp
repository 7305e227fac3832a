/*
 * Builds an ACH file of payroll credits or prenotes as text. writeAchFile checks the originator
 * and the stamp, then writes a file header. For each non-empty batch it writes a batch header, the
 * entry records and a batch control, and it ends with the file control and records of nines that
 * fill the last block of 10. Record assembles one 94-character record field by field and asserts
 * that length when it is appended with CR LF. Free text passes through fileText, which uppercases
 * it and maps UTF-8 into printable ASCII. Counts, hashes and credit totals build up per batch and
 * per file, and RangeError is thrown when a count or total passes its limit.
 */
#include "deposit/ach_file.h"

#include <cassert>
#include <string_view>

#include "common/calendar.h"
#include "common/errors.h"

namespace corvella {

namespace {

constexpr size_t kRecordSize = 94;
constexpr int64_t kMostEntryCents = 9999999999;    // 10 digits
constexpr int64_t kMostTotalCents = 999999999999;  // 12 digits
constexpr int64_t kHashModulus = 10000000000;      // the hash keeps its last 10 digits
constexpr int64_t kMostBatchEntries = 999999;      // 6 digits
constexpr int64_t kMostTraceSequence = 9999999;    // 7 digits
constexpr int64_t kMostBatches = 9999999;          // 7 digits of batch number
constexpr const char* kServiceClass = "220";       // credits only

// The base letters of U+00C0 to U+00FF; a blank for the two signs among them.
constexpr const char* kLatin1Letters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  " ", "O", "U", "U", "U", "U", "Y", "TH", "SS",
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  " ", "O", "U", "U", "U", "U", "Y", "TH", "Y",
};

bool isContinuation(unsigned char c) {
    // A UTF-8 continuation byte has the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// The text as the file's character set holds it: printable ASCII, letters uppercased. An
// accented Latin letter becomes its base letter; any other character a blank.
std::string fileText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x7E) {
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. Bytes that cannot lead, such as 0x80 to 0xC1
        // and 0xF5 up, are taken one at a time.
        size_t length = c >= 0xF0 && c <= 0xF4   ? 4
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xC2 && c <= 0xDF ? 2
                                                 : 1;
        // When the sequence breaks, only the lead byte is consumed, and it becomes one blank in
        // the output. The bytes after it are read again on their own.
        for (size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || !isContinuation(static_cast<unsigned char>(text[i + k])))
                length = 1;  // a broken sequence: its first byte alone is dropped
        // Two-byte sequences led by 0xC3 are U+00C0 to U+00FF, and the low 6 bits of the second
        // byte index kLatin1Letters.
        if (length == 2 && c == 0xC3)
            out += kLatin1Letters[static_cast<unsigned char>(text[i + 1]) & 0x3F];
        else
            out += ' ';
        // Skips the whole sequence, so each character gives one blank or one table entry.
        i += length;
    }
    return out;
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string inQuotes(std::string_view s) {
    return "\"" + fileText(s) + "\"";
}

class Record {
  public:
    explicit Record(char type) { text_ += type; }
    Record& put(std::string_view s) {
        text_ += s;
        return *this;
    }
    // Text past `width` is cut silently and the rest padded with blanks: a 30-character name keeps
    // 22.
    Record& left(std::string_view ascii, size_t width) {
        const std::string_view cut = ascii.substr(0, width);
        text_ += cut;
        text_.append(width - cut.size(), ' ');
        return *this;
    }
    Record& right(std::string_view ascii, size_t width) {
        // The origin reaching this is limited to 10 characters by checkOriginator.
        assert(ascii.size() <= width);
        text_.append(width - ascii.size(), ' ');
        text_ += ascii;
        return *this;
    }
    Record& number(int64_t value, size_t width) {
        const std::string digits = std::to_string(value);
        // Nonnegative values within the width; the limits checked in writeAchFile keep amounts,
        // counts and the hash there.
        assert(value >= 0 && digits.size() <= width);
        text_.append(width - digits.size(), '0');
        text_ += digits;
        return *this;
    }
    Record& blanks(size_t width) {
        text_.append(width, ' ');
        return *this;
    }
    void addTo(std::string& file) const {
        // Catches any record whose field widths do not add up to 94.
        assert(text_.size() == kRecordSize);
        file += text_;
        file += "\r\n";
    }

  private:
    std::string text_;
};

std::string yymmdd(const Date& d) {
    std::string s;
    // Two digits each, which relies on a real date: year % 100, month and day are all below 100.
    for (int v : {d.year % 100, d.month, d.day}) {
        s += static_cast<char>('0' + v / 10);
        s += static_cast<char>('0' + v % 10);
    }
    return s;
}

void checkRouting(const std::string& routing, const std::string& field) {
    if (auto p = routingProblem(routing))
        throw RangeError(field + " " + inQuotes(routing) + " " + *p);
}

// The first 8 digits of a routing number accepted by checkRouting; these are what the hash adds.
int64_t dfiNumber(const std::string& routing) {
    return std::stoll(routing.substr(0, 8));
}

void checkOriginator(const AchOriginator& o) {
    checkRouting(o.destination, "the immediate destination");
    checkRouting(o.odfi, "the originating bank's routing number");
    // The limits count the text as the file will hold it, so an accented letter that becomes two
    // letters counts as two.
    if (isBlank(fileText(o.origin))) throw RangeError("the immediate origin is empty");
    if (fileText(o.origin).size() > 10)
        throw RangeError("the immediate origin is longer than 10 characters");
    if (isBlank(fileText(o.companyId))) throw RangeError("the company identification is empty");
    if (fileText(o.companyId).size() > 10)
        throw RangeError("the company identification is longer than 10 characters");
    if (isBlank(fileText(o.companyName))) throw RangeError("the company name is empty");
}

void checkStamp(const Date& effective, const AchStamp& s) {
    if (!isRealDate(s.created)) throw RangeError("the file creation date is not a real date");
    if (!isRealDate(effective)) throw RangeError("the effective entry date is not a real date");
    if (s.hour < 0 || s.hour > 23 || s.minute < 0 || s.minute > 59)
        throw RangeError("the file creation time is not a time of day");
    const char m = s.fileIdModifier;
    if (!((m >= 'A' && m <= 'Z') || (m >= '0' && m <= '9')))
        throw RangeError("the file ID modifier is not a capital letter or a digit");
}

// How messages name an entry: by the name the file gives it.
std::string entryName(const AchEntry& e, int64_t batch, size_t index) {
    // Cut to 22 characters as the entry record holds it. A name that comes out blank falls back to
    // the entry's position.
    const std::string name = trimmedRight(fileText(e.name).substr(0, 22));
    if (!isBlank(name)) return "the entry for " + name;
    return "entry " + std::to_string(index + 1) + " of batch " + std::to_string(batch);
}

void checkEntry(const AchEntry& e, bool prenote, const std::string& which) {
    checkRouting(e.routing, "the routing number of " + which);
    if (auto p = accountNumberProblem(e.account))
        throw RangeError("the account number " + maskedAccount(e.account) + " of " + which + " " +
                         *p);
    // Prenotes are written with amount 0, so their amounts are not checked.
    if (prenote) return;
    if (e.cents <= 0) throw RangeError("the amount of " + which + " is not above 0");
    // The amount must fit the entry's 10 digits.
    if (e.cents > kMostEntryCents)
        throw RangeError("the amount of " + which + " is more than 99999999.99");
}

int transactionCode(const AchEntry& e, bool prenote) {
    const int checking = e.type == AccountType::Checking;
    // 22 and 23 for checking, 32 and 33 for any other type, with 3 marking a prenote.
    return (checking ? 20 : 30) + (prenote ? 3 : 2);
}

}  // namespace

std::string writeAchFile(const AchOriginator& o, const std::vector<AchBatch>& batches,
                         const Date& effective, const AchStamp& stamp) {
    // Both checks run before anything is written; any RangeError means no file is returned.
    checkOriginator(o);
    checkStamp(effective, stamp);
    std::string file;
    // The originating bank's first 8 digits go into every batch header, batch control and trace
    // number.
    const std::string odfi = o.odfi.substr(0, 8);
    const std::string companyId = fileText(o.companyId);

    // Header columns: priority 2-3, blank and destination 4-13, origin 14-23, date 24-29, time
    // 30-33, modifier 34, then "094", "10" and "1", the two names, and 8 reserved blanks.
    Record('1')
        .put("01")
        .put(" " + o.destination)
        .right(fileText(o.origin), 10)
        .put(yymmdd(stamp.created))
        .number(stamp.hour * 100 + stamp.minute, 4)
        .put(std::string(1, stamp.fileIdModifier))
        .put("094")
        .put("10")
        .put("1")
        .left(fileText(o.destinationName), 23)
        .left(fileText(o.originName), 23)
        .blanks(8)
        .addTo(file);

    int64_t batchCount = 0, entryCount = 0, hash = 0, credit = 0;
    for (const AchBatch& batch : batches) {
        // Empty batches are skipped and take no number, so batch numbers stay consecutive.
        if (batch.entries.empty()) continue;
        if (++batchCount > kMostBatches) throw RangeError("there are more than 9999999 batches");
        if (static_cast<int64_t>(batch.entries.size()) > kMostBatchEntries)
            throw RangeError("batch " + std::to_string(batchCount) +
                             " has more than 999999 entries");
        Record('5')
            .put(kServiceClass)
            .left(fileText(o.companyName), 16)
            .blanks(20)
            .left(companyId, 10)
            .put("PPD")
            .left(kPayrollDescription, 10)
            .blanks(6)
            .put(yymmdd(effective))
            .blanks(3)
            .put("1")
            .put(odfi)
            .number(batchCount, 7)
            .addTo(file);

        int64_t batchHash = 0, batchCredit = 0;
        for (size_t i = 0; i < batch.entries.size(); ++i) {
            const AchEntry& e = batch.entries[i];
            // Each entry is checked just before it is written.
            checkEntry(e, batch.prenote, entryName(e, batchCount, i));
            const int64_t cents = batch.prenote ? 0 : e.cents;
            // entryCount runs across the whole file and is the trace sequence, so sequences rise
            // over all batches as ach_check requires.
            if (++entryCount > kMostTraceSequence)
                throw RangeError("there are more than 9999999 entries");
            Record('6')
                .number(transactionCode(e, batch.prenote), 2)
                .put(e.routing)
                .left(fileText(e.account), 17)
                .number(cents, 10)
                .left(fileText(e.idNumber), 15)
                .left(fileText(e.name), 22)
                .blanks(2)
                .put("0")
                .put(odfi)
                .number(entryCount, 7)
                .addTo(file);
            batchHash = (batchHash + dfiNumber(e.routing)) % kHashModulus;
            batchCredit += cents;
            // Checked after each add: no entry passes 10 digits and the total stops at 12 digits,
            // so the sum cannot overflow int64.
            if (batchCredit > kMostTotalCents)
                throw RangeError("the total credit of batch " + std::to_string(batchCount) +
                                 " is more than 9999999999.99");
        }
        Record('8')
            .put(kServiceClass)
            .number(static_cast<int64_t>(batch.entries.size()), 6)
            .number(batchHash, 10)
            .number(0, 12)
            .number(batchCredit, 12)
            .left(companyId, 10)
            .blanks(19)
            .blanks(6)
            .put(odfi)
            .number(batchCount, 7)
            .addTo(file);
        // The file hash sums the batch hashes, again keeping 10 digits.
        hash = (hash + batchHash) % kHashModulus;
        credit += batchCredit;
        if (credit > kMostTotalCents)
            throw RangeError("the total credit of the file is more than 9999999999.99");
    }
    // A list with no entries in any batch gives no file at all.
    if (batchCount == 0) throw RangeError("there is no entry to put in the file");

    // Header, two records per batch, the entries and the file control: 1 batch of 3 entries is 6
    // records, one block, padded with 4 lines of nines.
    const int64_t records = 1 + batchCount * 2 + entryCount + 1;
    const int64_t blocks = (records + 9) / 10;
    Record('9')
        .number(batchCount, 6)
        .number(blocks, 6)
        .number(entryCount, 8)
        .number(hash, 10)
        .number(0, 12)
        .number(credit, 12)
        .blanks(39)
        .addTo(file);
    const std::string nines(kRecordSize, '9');
    // Padding records carry CR LF like every other record.
    for (int64_t r = records; r < blocks * 10; ++r) file += nines + "\r\n";
    return file;
}

}  // namespace corvella
