#pragma once
// The direct deposit file of a pay period: every employee with accounts, paid from the
// posted row of the ledger.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ports.h"
#include "deposit/bank_account.h"
#include "shell/ach_screen.h"
#include "shell/workspace.h"

namespace corvella {

class EmployeeStore;

struct AchLine {
    std::string name;  // the employee's file name
    AccountType type = AccountType::Checking;
    std::string account;  // masked: "****1234"
    int64_t cents = 0;    // 0 for a prenote
    bool prenote = false;
};

struct AchSkip {
    std::string name, why;
};

struct AchPlan {
    Date effective{};
    std::vector<AchLine> entries;      // in the file's order
    std::vector<std::string> byCheck;  // no accounts, or accounts waiting for their prenote
    std::vector<AchSkip> skipped;      // row not posted, net pay 0, damaged files
    int64_t total = 0;                 // of the credits
    std::string bytes;                 // the file
};

// What the file is for: ledger row `row` (from 1) of every employee, paid on `payDate`
// (moved to the next banking day); `prenoteOnly` makes the file of the prenotes alone.
struct AchRequest {
    int row = 0;
    Date payDate{};
    bool prenoteOnly = false;
    Date today{};
    TimeOfDay now{};
};

// Reads the folder and builds the file. Throws Error, with the operator's message, when
// nothing can be written: no company facts for the bank, no employee with a posted row.
AchPlan planAch(const EmployeeStore& store, const AchRequest& request);

// Writes the plan's file at `out`, whole and readable by its owner only; refuses a file of
// the working folder's own. Throws Error.
void writeAch(EmployeeStore& store, const std::filesystem::path& out, const AchPlan& plan);

// What the file held, for the operator: its entries, who is paid by check, who was left
// out and why. Account numbers masked.
std::string achSummary(const AchPlan& plan, const std::string& fileName);

// The commands of the window "Direct Deposit File".
class AchFileCommands {
  public:
    explicit AchFileCommands(Workspace& ws) : ws_(ws) {}
    AchScreen& achScreen();
    // "Write File": the file of the screen's row and pay date at `out`, and its summary in
    // the window; false after a message when a box is refused or nothing can be written.
    bool achWrite(const std::filesystem::path& out);
    void achClose() { ws_.screens.discard(ws_.screens.ach); }

  private:
    Workspace& ws_;
};

}  // namespace corvella
