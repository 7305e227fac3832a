// corvella-cli deposit, ach and ach-check: employees' bank accounts, the direct deposit
// file of a pay period, and the check of such a file.
#include <iostream>
#include <sstream>

#include "cli/cli_support.h"
#include "common/calendar.h"
#include "common/errors.h"
#include "common/exact_decimal.h"
#include "deposit/ach_check.h"
#include "shell/ach_commands.h"
#include "shell/messages.h"
#include "store/employee_store.h"

namespace corvella::cli {

namespace {

// Exit 4 with a fixed tail. In deposit every call comes before depositSave, so the "nothing was
// saved" wording holds at each call.
int refused(const std::string& what) {
    std::cerr << "corvella-cli: " << what << "; nothing was saved\n";
    return code(Exit::Refused);
}

// Splits on every comma and keeps empty pieces: "a,,b" gives {"a", "", "b"}, "" gives {""}, and a
// trailing comma adds an empty last piece. There is no trimming or quoting, so no piece can
// contain a comma.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = s.find(',', from);
        parts.push_back(
            s.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

// A Rest share prints as the word "rest"; every other kind goes through shareText.
std::string shareShown(const DepositShare& s) {
    return s.kind == DepositShare::Kind::Rest ? "rest" : shareText(s);
}

// Builds the whole output in a string stream and writes it in one piece. Account numbers pass
// through maskedAccount in both forms. JSON always has the accounts array, possibly empty, and the
// prenote flag. Text prints the prenote line only when there is at least one account.
void showAccounts(const std::string& name, const DepositAccounts& d, bool json) {
    std::ostringstream out;
    if (json) {
        out << "{\"name\": " << jsonString(name) << ", \"accounts\": [";
        for (size_t i = 0; i < d.accounts.size(); ++i) {
            const DepositAccount& a = d.accounts[i];
            out << (i ? ", " : "")
                << jsonObject({{"type", accountTypeWord(a.type)},
                               {"routing", a.routing},
                               {"account", maskedAccount(a.account)},
                               {"share", shareShown(a.share)}});
        }
        out << "], \"prenote\": " << (d.prenote ? "true" : "false") << "}\n";
    } else {
        out << "Direct deposit of " << name << "\n";
        if (d.empty()) out << "  No accounts: paid by check\n";
        for (size_t i = 0; i < d.accounts.size(); ++i) {
            const DepositAccount& a = d.accounts[i];
            out << "  " << i + 1 << ". " << accountTypeWord(a.type) << " " << a.routing << " "
                << maskedAccount(a.account) << " " << shareShown(a.share) << "\n";
        }
        if (!d.empty()) out << "  Prenote: " << (d.prenote ? "yes" : "no") << "\n";
    }
    std::cout << out.str();
}

}  // namespace

// With no options of its own it only shows the accounts. Otherwise it fills the deposit window's
// rows as a user would, lets take() reject bad boxes, saves, then reads the stored accounts back
// and shows them.
int deposit(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    Options o;
    const std::vector<ExtraOption> options = {
        {"--clear", false}, {"--account", true}, {"--prenote", false}};
    if (auto bad = parse(args, kJson, o, "deposit", options)) return *bad;
    // Anything after the name is a second name here.
    if (!o.positional.empty()) return usage("more than one employee name given");
    CliUi ui;
    Session s(ui, dir);
    if (auto failed = openEmployee(dir, o.name, ui, s)) return *failed;
    if (!o.extra.empty()) {
        std::vector<std::string> accounts;
        for (const auto& [option, value] : o.extra)
            if (option == "--account") accounts.push_back(value);
        // Checked before the window is touched. Three --account options are refused even if a
        // later one would be malformed.
        if (accounts.size() > kMostAccounts)
            return refused("there are " + std::to_string(accounts.size()) +
                           " accounts; an employee has at most 2");
        DepositScreen& screen = s.depositScreen();
        // Emptying the rows makes the given accounts replace the old ones rather than merge with
        // them. `deposit Ann --prenote` alone keeps Ann's rows and only ticks the prenote box.
        if (extra(o, "--clear") || !accounts.empty()) screen.show({});
        // Rows follow the order the --account options were given: the first fills rows[0], the
        // second rows[1].
        for (size_t i = 0; i < accounts.size(); ++i) {
            const std::vector<std::string> parts = splitCommas(accounts[i]);
            const std::string which = i == 0 ? "first" : "second";
            // "checking,ROUTING,ACCOUNT" has 3 pieces and no share. Adding ",10%" makes 4 pieces.
            // 2 pieces or 5 are refused.
            if (parts.size() < 3 || parts.size() > 4)
                return refused("the " + which + " --account is not TYPE,ROUTING,ACCOUNT[,SHARE]");
            const auto type = accountTypeOf(parts[0]);
            // The message names row i's first box caption, so the user sees which row was wrong.
            if (!type)
                return refused("\"" + parts[0] + "\" in " +
                               messages::boxCaption(kDepositBoxNames[i][0]) +
                               " is not checking or savings");
            DepositRow& row = screen.rows[i];
            // The combo gets the window's own wording for the type from kAccountTypes, so take()
            // reads it as a typed choice.
            row.cboType.text = kAccountTypes[static_cast<size_t>(*type)];
            row.txtRouting.text = parts[1];
            row.txtAccount.text = parts[2];
            row.txtShare.text = parts.size() == 4 ? parts[3] : "";
        }
        // Replacing or clearing accounts always unticks prenote first, so new accounts are
        // prenoted only when --prenote is also given.
        if (!accounts.empty() || extra(o, "--clear")) screen.ckPrenote.set(0);
        if (extra(o, "--prenote")) screen.ckPrenote.set(1);
        // Refused before anything is written, naming the box, as the window's Save does.
        try {
            // Used here only for the prenote check. `--clear --prenote` leaves no accounts and is
            // refused.
            const DepositAccounts taken = screen.take();
            if (extra(o, "--prenote") && taken.empty())
                return refused("--prenote marks accounts for a prenote, and " + o.name +
                               " has none; give them with --account");
        } catch (const ConversionError& e) {
            std::cerr << "corvella-cli: " << oneLine(messages::correctAndSaveAgain(e)) << "\n";
            return code(Exit::Refused);
        }
        // fail reports the last message the Ui collected, with exit 5.
        if (!s.depositSave()) return fail(ui, Exit::SaveFailed);
    }
    // Reached both after a save and in show-only mode. The shown accounts are what the store
    // holds, not what was typed.
    DepositAccounts d;
    try {
        d = s.depositAccounts();
    } catch (const ReadError& e) {
        std::cerr << "corvella-cli: "
                  << oneLine(messages::fileDamaged(e, "Enter the accounts again.")) << "\n";
        return code(Exit::NotOpened);
    }
    // Shows the session's CurrentUser, not the typed o.name.
    showAccounts(s.CurrentUser, d, o.json);
    return code(Exit::Ok);
}

// Plans a direct deposit file for ledger row --row paid on --date, writes it under the name given,
// then reports its entries, those paid by check and those left out. It works through an
// EmployeeStore and opens no Session.
int ach(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    Options o;
    const std::vector<ExtraOption> options = {{"--date", true}, {"--prenote", false}};
    // needsName false lets OUT.ach land in o.name.
    if (auto bad = parse(args, kJson | kRow, o, "ach", options, false)) return *bad;
    if (o.name.empty()) return usage("ach needs the file to write (OUT.ach)");
    if (!o.positional.empty()) return usage("ach writes one file");
    const auto dateText = extra(o, "--date");
    if (!dateText) return usage("--date YYYY-MM-DD (the pay date) is needed");
    const auto payDate = isoDateOf(*dateText);
    if (!payDate) return usage("\"" + *dateText + "\" is not a date YYYY-MM-DD");
    CliUi ui;
    EmployeeStore store(dir);
    // Refused before the folder is read, as any value that leaves nothing to write.
    if (store.isDataFile(o.name)) {
        std::cerr << "corvella-cli: " << o.name
                  << " is one of the working folder's own files; choose another name\n";
        return code(Exit::Refused);
    }
    AchRequest request;
    request.row = *o.row;
    request.payDate = *payDate;
    // --prenote carries no value, so only its presence matters.
    request.prenoteOnly = extra(o, "--prenote").has_value();
    request.today = ui.today();
    request.now = ui.now();
    AchPlan plan;
    try {
        // ReadError is caught first for its own wording. Any other Error from planning is also
        // exit 4, and nothing is written.
        plan = planAch(store, request);
    } catch (const ReadError& e) {
        // Nothing can be written: an employee's damaged files only leave that one out.
        std::cerr << "corvella-cli: " << oneLine(e.what()) << "; no file was written\n";
        return code(Exit::Refused);
    } catch (const Error& e) {
        std::cerr << "corvella-cli: " << oneLine(e.what()) << "\n";
        return code(Exit::Refused);
    }
    try {
        // Only a failure to write the planned file gives exit 5.
        writeAch(store, o.name, plan);
    } catch (const Error& e) {
        std::cerr << "corvella-cli: the file was not written: " << oneLine(e.what()) << "\n";
        return code(Exit::SaveFailed);
    }
    std::ostringstream out;
    // Amounts are plainCents strings in JSON, even for prenote entries. Text prints "prenote" in
    // place of those amounts. Accounts are shown as the plan holds them, unmasked.
    if (o.json) {
        out << "{\"file\": " << jsonString(o.name)
            << ", \"effective_date\": " << jsonString(isoDateText(plan.effective))
            << ", \"entries\": [";
        for (size_t i = 0; i < plan.entries.size(); ++i) {
            const AchLine& e = plan.entries[i];
            out << (i ? ", " : "")
                << jsonObject({{"name", e.name},
                               {"type", accountTypeWord(e.type)},
                               {"account", e.account},
                               {"amount", plainCents(e.cents)}});
        }
        out << "], \"by_check\": [";
        for (size_t i = 0; i < plan.byCheck.size(); ++i)
            out << (i ? ", " : "") << jsonString(plan.byCheck[i]);
        out << "], \"skipped\": [";
        for (size_t i = 0; i < plan.skipped.size(); ++i)
            out << (i ? ", " : "")
                << jsonObject({{"name", plan.skipped[i].name}, {"why", plan.skipped[i].why}});
        out << "], \"total\": " << jsonString(plainCents(plan.total)) << "}\n";
    } else {
        out << "Wrote " << o.name << ": " << plan.entries.size() << " entries, total "
            << plainCents(plan.total) << ", effective " << isoDateText(plan.effective) << "\n";
        for (const AchLine& e : plan.entries)
            out << "  " << e.name << ": " << accountTypeWord(e.type) << " " << e.account << " "
                << (e.prenote ? "prenote" : plainCents(e.cents)) << "\n";
        for (const std::string& name : plan.byCheck) out << "  " << name << ": pay by check\n";
        for (const AchSkip& skip : plan.skipped)
            out << "  " << skip.name << ": left out: " << oneLine(skip.why) << "\n";
    }
    std::cout << out.str();
    return code(Exit::Ok);
}

// Reads the file's bytes and prints one line per fault on stdout with exit 4, or an ok line with
// the entry count and credit total. Exactly one argument is required. An argument starting with
// '-' is refused, but an empty one is let through.
int achCheck(const std::vector<std::string>& args) {
    if (args.size() != 1 || (!args[0].empty() && args[0][0] == '-'))
        return usage("ach-check needs one file");
    std::optional<std::string> bytes;
    try {
        bytes = readFileBytes(args[0]);
    } catch (const Error& e) {
        std::cerr << "corvella-cli: " << oneLine(e.what()) << "\n";
        return code(Exit::NotOpened);
    }
    // readFileBytes can fail in two ways: an Error, or no bytes at all. Both give exit 3.
    if (!bytes) {
        std::cerr << "corvella-cli: " << args[0] << " cannot be read\n";
        return code(Exit::NotOpened);
    }
    const AchRead read = checkAchFile(*bytes);
    if (!read.faults.empty()) {
        for (const AchFault& f : read.faults) std::cout << faultText(f) << "\n";
        return code(Exit::Refused);
    }
    std::cout << "ok: " << read.entries.size() << " entries, total " << plainCents(read.totalCredit)
              << "\n";
    return code(Exit::Ok);
}

}  // namespace corvella::cli
