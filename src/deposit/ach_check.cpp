/*
 * Validates an ACH file line by line. checkLines splits the bytes at LF, checks each line's CR LF
 * ending, length and characters, and hands up to 94 characters to one Checker. Checker keeps the
 * open Batch and the file's running totals, dispatches on the record type, and compares every
 * batch control and the file control with sums it built from the entries. Fields reads 1-based
 * fixed columns of one record and appends faults tagged with that record's line. After the last
 * line, end reports missing records, and only then does blockCount compare the stored block count
 * with the records seen. checkAchFile sorts the faults by position and turns any exception into
 * one fault.
 */
#include "deposit/ach_check.h"

#include <algorithm>
#include <optional>

#include "common/calendar.h"
#include "deposit/bank_account.h"

namespace corvella {

namespace {

constexpr size_t kRecordSize = 94;
// Entry hashes keep only their last 10 digits.
constexpr int64_t kHashModulus = 10000000000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string trimmedRight(std::string_view s) {
    const size_t end = s.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::string zeroFilled(int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// A padding record is exactly 94 nines.
bool isPadding(std::string_view text) {
    return text.size() == kRecordSize && text.find_first_not_of('9') == std::string_view::npos;
}

// One record's text and the faults found in it.
class Fields {
  public:
    // Holds a view of the record and a reference to the fault list, so it must not outlive either.
    Fields(std::string_view text, int line, std::vector<AchFault>& faults)
        : text_(text), line_(line), faults_(faults) {}

    void fault(size_t column, std::string what) const {
        faults_.push_back(AchFault{line_, static_cast<int>(column), std::move(what)});
    }
    // Columns from 1; nothing when the record is too short to hold them all.
    std::optional<std::string_view> at(size_t column, size_t width) const {
        // A field cut off by a short record yields nothing, and each check below then stays
        // silent. checkLines has already reported the wrong length.
        if (column - 1 + width > text_.size()) return std::nullopt;
        return text_.substr(column - 1, width);
    }
    std::optional<int64_t> number(size_t column, size_t width, const char* what) const {
        const auto f = at(column, width);
        if (!f) return std::nullopt;
        int64_t value = 0;
        for (char c : *f) {
            if (!isDigit(c)) {
                fault(column, std::string(what) + " \"" + std::string(*f) + "\" is not digits");
                return std::nullopt;
            }
            // Fields are at most 15 digits wide, so the value fits in int64.
            value = value * 10 + (c - '0');
        }
        return value;
    }
    void expect(size_t column, std::string_view wanted, const char* what) const {
        const auto f = at(column, wanted.size());
        if (f && *f != wanted)
            fault(column, std::string(what) + " is \"" + std::string(*f) + "\", not \"" +
                              std::string(wanted) + "\"");
    }
    void blank(size_t column, size_t width, const char* what) const {
        const auto f = at(column, width);
        if (f && !isBlank(*f)) fault(column, std::string(what) + " is not blank");
    }
    void notBlank(size_t column, size_t width, const char* what) const {
        const auto f = at(column, width);
        if (f && isBlank(*f)) fault(column, std::string(what) + " is blank");
    }
    // YYMMDD is read as a year from 2000: 240229 is 2024-02-29, a real date, while 230229 is a
    // fault.
    void date(size_t column, const char* what) const {
        const auto f = at(column, 6);
        if (!f) return;
        const auto v = number(column, 6, what);
        if (!v) return;
        const Date d{2000 + static_cast<int>(*v / 10000), static_cast<int>(*v / 100 % 100),
                     static_cast<int>(*v % 100)};
        if (!isRealDate(d))
            fault(column,
                  std::string(what) + " \"" + std::string(*f) + "\" is not a date (YYMMDD)");
    }
    void routing(size_t column, const char* what) const {
        const auto f = at(column, 9);
        if (!f) return;
        // routingProblem's text, when it gives one, follows the field name and value.
        if (auto p = routingProblem(*f))
            fault(column, std::string(what) + " \"" + std::string(*f) + "\" " + *p);
    }
    void total(size_t column, size_t width, int64_t wanted, const char* what,
               const char* whence) const {
        // No comparison is made when the field is not digits; number has already reported it.
        const auto v = number(column, width, what);
        if (v && *v != wanted)
            fault(column, std::string(what) + " is " + zeroFilled(*v, width) + " but " + whence +
                              " " + zeroFilled(wanted, width));
    }

  private:
    std::string_view text_;
    int line_;
    std::vector<AchFault>& faults_;
};

struct Batch {
    std::string serviceClass, companyId, odfi, number;
    int64_t entries = 0, hash = 0, credit = 0;
};

class Checker {
  public:
    explicit Checker(AchRead& read) : read_(read) {}

    void record(std::string_view text, int line) {
        // Every line counts as a record, empty ones and padding included, for the block checks in
        // end and blockCount.
        ++records_;
        lastLine_ = line;
        const Fields f(text, line, read_.faults);
        // An empty line gets no record checks; its length fault came from checkLines.
        if (text.empty()) return;
        // After the file control only padding is allowed. The tenth padding record alone means a
        // whole block of nines and is faulted once.
        if (afterFileControl_) {
            if (!isPadding(text))
                f.fault(1, "after the file control only records of nines belong");
            else if (++padding_ == 10)
                f.fault(1, "a whole block of records of nines");
            return;
        }
        switch (text[0]) {
            case '1':
                return fileHeader(f, line);
            case '5':
                return batchHeader(f);
            case '6':
                return entry(f, line);
            case '8':
                return batchControl(f);
            case '9':
                return fileControl(f);
            default:
                f.fault(1,
                        "the record type '" + std::string(1, text[0]) + "' is not 1, 5, 6, 8 or 9");
        }
    }

    // Its Fields has no text and sits at line lines + 1, so faults about records that never came
    // sort after every real line.
    void end(int lines) {
        const Fields f({}, lines + 1, read_.faults);
        if (!sawHeader_) f.fault(1, "the file has no file header");
        if (batch_) endBatch(f, "batch " + batch_->number + " ends without its batch control");
        if (!afterFileControl_) f.fault(1, "the file ends without its file control record");
        // The multiple-of-10 fault is tied to the last line read instead.
        if (records_ % 10 != 0)
            Fields({}, lastLine_, read_.faults)
                .fault(1, "the file has " + std::to_string(records_) +
                              " records, not a multiple of 10 (records of nines fill the block)");
    }

  private:
    void fileHeader(const Fields& f, int line) {
        if (sawHeader_ || line != 1) f.fault(1, "a file header belongs on the first line only");
        sawHeader_ = true;
        f.expect(2, "01", "the priority code");
        // Column 4 must be a blank, with the 9-digit routing number in columns 5 to 13.
        if (const auto d = f.at(4, 1); d && *d != " ")
            f.fault(4, "the immediate destination does not start with a blank");
        f.routing(5, "the immediate destination");
        f.notBlank(14, 10, "the immediate origin");
        f.date(24, "the file creation date");
        // HHMM is checked as hour and minute: 2360 and 2400 are both faults.
        if (const auto t = f.number(30, 4, "the file creation time");
            t && (*t / 100 > 23 || *t % 100 > 59))
            f.fault(30, "the file creation time " + zeroFilled(*t, 4) + " is not a time (HHMM)");
        if (const auto m = f.at(34, 1);
            m && !isDigit((*m)[0]) && !((*m)[0] >= 'A' && (*m)[0] <= 'Z'))
            f.fault(34, "the file ID modifier \"" + std::string(*m) +
                            "\" is not a capital letter or a digit");
        f.expect(35, "094", "the record size");
        f.expect(38, "10", "the blocking factor");
        f.expect(40, "1", "the format code");
    }

    void batchHeader(const Fields& f) {
        // A new header closes a batch left open, so that batch's totals still reach the file
        // totals.
        if (batch_) endBatch(f, "batch " + batch_->number + " ends without its batch control");
        if (!sawHeader_) f.fault(1, "a batch before the file header");
        batch_ = Batch{};
        // Batch headers are counted, and each batch number must equal the count: the third header
        // must carry 0000003.
        ++read_.batches;
        f.expect(2, "220", "the service class code");
        // The values are kept as read, even when faulty, so that the batch control is compared
        // with its own header rather than faulted a second time.
        batch_->serviceClass = std::string(f.at(2, 3).value_or(""));
        f.notBlank(5, 16, "the company name");
        f.notBlank(41, 10, "the company identification");
        batch_->companyId = std::string(f.at(41, 10).value_or(""));
        f.expect(51, "PPD", "the standard entry class");
        f.expect(54, "PAYROLL   ", "the company entry description");
        f.date(70, "the effective entry date");
        f.blank(76, 3, "the settlement date");
        f.expect(79, "1", "the originator status code");
        f.number(80, 8, "the originating bank's identification");
        batch_->odfi = std::string(f.at(80, 8).value_or(""));
        if (const auto n = f.number(88, 7, "the batch number")) {
            if (*n != read_.batches)
                f.fault(88, "the batch number is " + zeroFilled(*n, 7) + ", not " +
                                zeroFilled(read_.batches, 7));
        }
        // When the record is too short, the expected number names the batch in later messages.
        batch_->number = std::string(f.at(88, 7).value_or(zeroFilled(read_.batches, 7)));
    }

    void entry(const Fields& f, int line) {
        AchEntryRead e;
        e.line = line;
        if (!batch_) f.fault(1, "an entry outside a batch");
        const auto code = f.number(2, 2, "the transaction code");
        // An unreadable code compares unequal to every number, so it is neither prenote nor credit
        // and gets no second fault.
        const bool prenote = code == 23 || code == 33;
        const bool credit = code == 22 || code == 32;
        if (code && !prenote && !credit)
            f.fault(2, "the transaction code " + zeroFilled(*code, 2) +
                           " is not 22, 32 (credits) or 23, 33 (prenotes)");
        e.transactionCode = static_cast<int>(code.value_or(0));
        f.routing(4, "the receiving bank's routing number");
        e.routing = std::string(f.at(4, 9).value_or(""));
        if (const auto a = f.at(13, 17)) {
            e.account = trimmedRight(*a);
            if (auto p = accountNumberProblem(e.account)) f.fault(13, "the account number " + *p);
        }
        const auto cents = f.number(30, 10, "the amount");
        e.cents = cents.value_or(0);
        if (cents && prenote && *cents != 0)
            f.fault(30, "a prenote carries the amount " + zeroFilled(*cents, 10) + ", not 0");
        if (cents && credit && *cents == 0) f.fault(30, "a credit carries no amount (0000000000)");
        e.idNumber = trimmedRight(f.at(40, 15).value_or(""));
        e.name = trimmedRight(f.at(55, 22).value_or(""));
        f.expect(79, "0", "the addenda record indicator");
        // The trace is the 8-digit originating bank followed by a 7-digit sequence. Those digits
        // were checked just above, so stoll reads the sequence.
        if (f.number(80, 15, "the trace number")) {
            e.trace = std::string(*f.at(80, 15));
            if (batch_ && e.trace.substr(0, 8) != batch_->odfi)
                f.fault(80, "the trace number starts with " + e.trace.substr(0, 8) +
                                ", not the batch's originating bank " + batch_->odfi);
            const int64_t sequence = std::stoll(e.trace.substr(8));
            // lastTrace_ is never reset, so sequences must rise across the whole file, not within
            // each batch.
            if (sequence <= lastTrace_)
                f.fault(88, "the trace number's sequence " + e.trace.substr(8) +
                                " does not follow " + zeroFilled(lastTrace_, 7));
            lastTrace_ = sequence;
        }
        if (batch_) {
            ++batch_->entries;
            // Only the first 8 routing digits are hashed, and only when they are digits, kept
            // modulo 10^10.
            if (e.routing.size() == 9 &&
                std::all_of(e.routing.begin(), e.routing.begin() + 8, isDigit))
                batch_->hash = (batch_->hash + std::stoll(e.routing.substr(0, 8))) % kHashModulus;
            // Amounts are summed whatever the code. A prenote with an amount was faulted above,
            // yet its amount still reaches the totals.
            batch_->credit += e.cents;
        }
        // totalCredit also counts entries found outside any batch.
        read_.totalCredit += e.cents;
        read_.entries.push_back(std::move(e));
    }

    void batchControl(const Fields& f) {
        if (!batch_) {
            f.fault(1, "a batch control without its batch header");
            return;
        }
        const Batch& b = *batch_;
        if (b.entries == 0) f.fault(1, "batch " + b.number + " has no entry");
        f.expect(2, b.serviceClass, "the service class code");
        f.total(5, 6, b.entries, "the entry count", "the batch has");
        f.total(11, 10, b.hash, "the entry hash", "the entries add up to");
        // Debits must total zero: every entry is a credit or a prenote.
        f.total(21, 12, 0, "the total debit", "the batch's debits are");
        f.total(33, 12, b.credit, "the total credit", "the entries add up to");
        f.expect(45, b.companyId, "the company identification");
        f.blank(74, 6, "the reserved field");
        f.expect(80, b.odfi, "the originating bank's identification");
        f.expect(88, b.number, "the batch number");
        endBatch(f);
    }

    // Folds the batch into the file totals and closes it. `missing` is given only when a batch
    // ends without its control record.
    void endBatch(const Fields& f, std::string missing = {}) {
        if (!missing.empty()) f.fault(1, std::move(missing));
        fileEntries_ += batch_->entries;
        fileHash_ = (fileHash_ + batch_->hash) % kHashModulus;
        fileCredit_ += batch_->credit;
        batch_.reset();
    }

    void fileControl(const Fields& f) {
        if (batch_) endBatch(f, "batch " + batch_->number + " ends without its batch control");
        afterFileControl_ = true;
        if (read_.batches == 0) f.fault(1, "the file holds no batch");
        // The batch count compares with the headers seen, including any batch that never got its
        // control.
        f.total(2, 6, read_.batches, "the batch count", "the file has");
        // Every line of the file is a record; the block count is known once all are read.
        blockCountField_ = f.number(8, 6, "the block count");
        blockCountLine_ = lastLine_;
        f.total(14, 8, fileEntries_, "the entry count", "the file has");
        f.total(22, 10, fileHash_, "the entry hash", "the entries add up to");
        f.total(32, 12, 0, "the total debit", "the file's debits are");
        f.total(44, 12, fileCredit_, "the total credit", "the entries add up to");
        f.blank(56, 39, "the reserved field");
    }

  public:
    void blockCount() {
        if (!blockCountField_) return;
        // Blocks of 10, rounded up: 23 records need 3.
        const int64_t blocks = (records_ + 9) / 10;
        if (*blockCountField_ != blocks)
            Fields({}, blockCountLine_, read_.faults)
                .fault(8, "the block count is " + zeroFilled(*blockCountField_, 6) +
                              " but the file has " + zeroFilled(blocks, 6));
    }

  private:
    AchRead& read_;
    std::optional<Batch> batch_;
    bool sawHeader_ = false, afterFileControl_ = false;
    int64_t records_ = 0, padding_ = 0, lastTrace_ = 0;
    int lastLine_ = 0;
    int64_t fileEntries_ = 0, fileHash_ = 0, fileCredit_ = 0;
    std::optional<int64_t> blockCountField_;
    int blockCountLine_ = 0;
};

void checkLines(std::string_view bytes, AchRead& read) {
    if (bytes.empty()) {
        read.faults.push_back(AchFault{1, 1, "the file is empty"});
        return;
    }
    Checker checker(read);
    int line = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        ++line;
        // A last piece without LF is still a record. Bytes that end with CR LF stop the loop, so
        // no empty line is read after them.
        const size_t lf = bytes.find('\n', pos);
        std::string_view text =
            bytes.substr(pos, lf == std::string_view::npos ? bytes.size() - pos : lf - pos);
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
        const Fields f(text, line, read.faults);
        // Line-end faults point at the column just past the record's text.
        if (lf == std::string_view::npos)
            f.fault(text.size() + 1, "the record has no line end (CR LF)");
        else if (text.empty() || text.back() != '\r')
            f.fault(text.size() + 1, "the record ends with LF alone, not CR LF");
        else
            text.remove_suffix(1);
        if (text.size() != kRecordSize)
            f.fault(1, "the record is " + std::to_string(text.size()) + " characters, not 94");
        // Control characters and every byte above 0x7E, including each UTF-8 byte, are faulted at
        // the first one found.
        const auto odd = std::find_if(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E;
        });
        if (odd != text.end())
            f.fault(static_cast<size_t>(odd - text.begin()) + 1,
                    "a character that is not printable ASCII");
        // A longer line is checked on its first 94 characters; a shorter one is passed whole.
        checker.record(text.substr(0, kRecordSize), line);
    }
    // end must come first: blockCount needs the final record count.
    checker.end(line);
    checker.blockCount();
}

}  // namespace

AchRead checkAchFile(std::string_view bytes) {
    AchRead read;
    try {
        checkLines(bytes, read);
        // stable_sort keeps faults at the same position in the order they were found.
        std::stable_sort(read.faults.begin(), read.faults.end(),
                         [](const AchFault& a, const AchFault& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
    } catch (...) {
        read.faults.push_back(AchFault{0, 0, "the file could not be read to its end"});
    }
    return read;
}

std::string faultText(const AchFault& f) {
    // Formats one fault for the command line.
    return "line " + std::to_string(f.line) + " column " + std::to_string(f.column) + ": " + f.what;
}

}  // namespace corvella
