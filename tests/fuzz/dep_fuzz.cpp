// An employee's direct deposit accounts, <name>.dep.
#include "fuzz_support.h"
#include "store/deposit_file.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::roundTrip(fuzz::input(data, size), [](const std::string& b) {
        // Reads the bytes as a deposit file named Sample.dep, writes it back, and returns the
        // rewritten bytes to roundTrip.
        return writeDepositFile(readDepositFile(b, "Sample.dep"));
    });
    return 0;
}
