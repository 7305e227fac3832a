/*
 * Loads the open employee's bank accounts into the Direct Deposit window and saves them back as
 * that employee's deposit member. A damaged file is reported once, when the screen is first made,
 * and recorded in ws_.store.damaged. A save goes through one commit of that single member.
 */
#include "shell/deposit_commands.h"

#include "common/errors.h"
#include "shell/messages.h"
#include "store/deposit_file.h"

namespace corvella {

DepositAccounts DepositCommands::depositAccounts() const {
    const std::string& name = ws_.records.CurrentUser;
    // Having no open employee and having no file both read as no accounts, which is the same as
    // pay by check.
    if (name.empty()) return {};
    const std::string file = memberName(name, FileKind::Deposit);
    auto bytes = ws_.store.readFile(file);
    if (!bytes) return {};
    return readDepositFile(*bytes, file);
}

DepositScreen& DepositCommands::depositScreen() {
    auto& screen = ws_.screens.deposit;
    if (screen) return *screen;
    DepositAccounts accounts;
    try {
        accounts = depositAccounts();
    } catch (const ReadError& e) {
        // The screen is still created, with empty rows, after the damaged file is recorded.
        ws_.store.damaged.insert(e.file);
        ws_.ui.message(messages::fileDamaged(e,
                                             "The window starts empty; saving it replaces the "
                                             "file, which is kept aside."),
                       Icon::Warning);
    }
    ws_.screens.create(screen);
    screen->show(accounts);
    return *screen;
}

bool DepositCommands::depositSave() {
    DepositScreen& screen = depositScreen();
    const std::string& name = ws_.records.CurrentUser;
    // The profile file must exist. An employee who was typed in but never saved has no files for
    // the accounts to join.
    if (name.empty() || !fileExists(ws_.store.file(name, FileKind::Profile))) {
        ws_.ui.message(messages::depositNeedsSavedEmployee(), Icon::Warning);
        return false;
    }
    try {
        // take throws before commit is reached, so a refused box writes nothing.
        const DepositAccounts accounts = screen.take();
        ws_.store.commit({{memberName(name, FileKind::Deposit), writeDepositFile(accounts)}});
    } catch (const ConversionError& e) {
        ws_.ui.message(messages::correctAndSaveAgain(e), Icon::Warning);
        return false;
    } catch (const ChangedError&) {
        return false;
    } catch (const Error& e) {
        ws_.ui.message(messages::depositNotSaved(e), Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace corvella
