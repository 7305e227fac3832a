// The ACH file's checker: whatever the bytes, it answers without throwing, and a file it
// finds sound adds up to the credits it read.
#include "deposit/ach_check.h"
#include "fuzz_support.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::input(data, size);
    AchRead read;
    try {
        read = checkAchFile(bytes);
    } catch (...) {
        fuzz::failed("checkAchFile threw", __FILE__, __LINE__);
    }
    if (!read.faults.empty()) return 0;
    int64_t sum = 0;
    for (const AchEntryRead& e : read.entries) sum += e.cents;
    FUZZ_CHECK(read.totalCredit == sum);
    FUZZ_CHECK(read.batches > 0);
    return 0;
}
