#pragma once
// The commands of the window "Direct Deposit" (from User Info): the open employee's bank
// accounts (<name>.dep), saved by the window itself rather than with the employee.
#include "shell/deposit_screen.h"
#include "shell/workspace.h"

namespace corvella {

class DepositCommands {
  public:
    explicit DepositCommands(Workspace& ws) : ws_(ws) {}

    // The open employee's accounts as the file holds them: none without one. Throws
    // ReadError for a damaged file.
    DepositAccounts depositAccounts() const;
    // The window's screen; a damaged file is reported and the boxes start empty (saving
    // them replaces it, the damaged one kept aside).
    DepositScreen& depositScreen();
    // "Save": the boxes into the file; false after a message when a box is refused, the
    // employee was never saved, or the file cannot be written. Nothing is written then.
    bool depositSave();
    void depositClose() { ws_.screens.discard(ws_.screens.deposit); }

  private:
    Workspace& ws_;
};

}  // namespace corvella
