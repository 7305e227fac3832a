/*
 * Builds text pages for the pay stub, the check with its stub, and the year-to-date ledger, and
 * sends them to the Ui's printer. Stub and check pages first reread the employee's files and
 * ledger. They then build a StubSource from the main window, the last pay result and the ledger
 * totals, and compute the stub values; any failure shows a warning and yields no page. The check
 * screen and the printer offset dialog live in the workspace's ScreenSet. Applying offsets writes
 * them into the employee extras and saves the employee, putting the old values back when the save
 * fails. AmountWords_ carries the words from fillChecks to buildCheckPage.
 */
#include "shell/print_commands.h"

#include <cstdio>

#include "common/errors.h"
#include "common/exact_decimal.h"
#include "common/format.h"
#include "common/number.h"
#include "ledger/ledger_page.h"
#include "print/amount_words.h"
#include "shell/messages.h"
#include "store/deposit_file.h"

namespace corvella {

StubSource PrintCommands::stubSource() const {
    const Ledger& l = ws_.records.ledger;
    StubSource s{ws_.main, ws_.result, ws_.records.profile, l.totals, {}, {}};
    // The totals window's boxes: as the open ledger frame shows them, or as it would
    // show them when it loads.
    if (const LedgerWindow* w = ws_.screens.ledger.get()) {
        s.ytdGross = w->total(LedgerColumn::Gross).text;
        s.ytdNet = w->total(LedgerColumn::Net).text;
    } else {
        // With no ledger window open, the stored totals are converted to double and formatted, so
        // the stub still has year-to-date figures.
        s.ytdGross = doubleText(l.totals.Gross.toDouble());
        s.ytdNet = doubleText(l.totals.Net.toDouble());
    }
    return s;
}

std::optional<StubValues> PrintCommands::prepareStub(const StubSource& s) {
    // Each empty amount box becomes "0" so the computation does not fail on blanks. Observers are
    // notified before computing, so the main window shows the zeros even when a later box fails to
    // convert.
    for (TextBox& b : ws_.main.txtAmount)
        if (b.text.empty()) b.text.assign(1, '0');
    ws_.notifyChanged();
    try {
        return computeStubValues(s);
    } catch (const ConversionError& e) {
        ws_.ui.message(messages::printoutBoxNotANumber(e.text, amountBoxCaption(2)), Icon::Warning);
        return std::nullopt;
    }
}

bool PrintCommands::loadHeader() {
    try {
        ws_.store.loadHeader(ws_.header);
    } catch (const ReadError& e) {
        ws_.ui.message(messages::printoutFileDamaged(e), Icon::Warning);
        return false;
    }
    return true;
}

bool PrintCommands::send(const TextPage& page) {
    try {
        return ws_.ui.printPage(page);
    } catch (const Error& e) {
        ws_.ui.message(messages::notPrinted(e), Icon::Warning);
        return false;
    }
}

// Only a held run counts; any other state warns, naming the open employee, and refuses the
// printout.
bool PrintCommands::haveRun() {
    if (ws_.runHeld == RunHeld::Run) return true;
    ws_.ui.message(messages::printNeedsRun(ws_.records.CurrentUser), Icon::Warning);
    return false;
}

bool PrintCommands::loadForPrint() {
    try {
        files_.LoadEmployee();
        ws_.store.readLedger(ws_.records);
    } catch (const ReadError& e) {
        ws_.ui.message(messages::printoutFileDamaged(e), Icon::Warning);
        return false;
    }
    return true;
}

bool PrintCommands::printStub() {
    if (!haveRun()) return false;
    // One printer dialog: the choice holds for the whole command.
    if (!ws_.ui.choosePrinter()) return false;
    // The page is built after the printer is chosen; a cancelled dialog builds nothing, and a
    // missing page sends nothing.
    auto page = stubPage();
    return page && send(*page);
}

std::optional<TextPage> PrintCommands::stubPage() {
    if (!loadForPrint()) return std::nullopt;
    const StubSource s = stubSource();
    auto values = prepareStub(s);
    // The header is read only once the stub values succeed, so a conversion failure shows a single
    // message.
    if (!values || !loadHeader()) return std::nullopt;
    // The open employee's own number: the check screen may be another employee's.
    StubPageInfo info{ws_.header, ws_.records.CurrentUser, maskedSecret(ws_.records.profile.EmpSSN),
                      runner_.todayText()};
    info.deposits = depositLines();
    return buildStubPage(s, *values, info);
}

std::vector<std::pair<std::string, std::string>> PrintCommands::depositLines() const {
    const std::string& name = ws_.records.CurrentUser;
    const auto net = shownCents(ws_.main.lbNet.caption);
    // No deposit lines when no employee is open, when the net caption does not read as cents, or
    // when net pay is zero or negative.
    if (name.empty() || !net || *net <= 0) return {};
    DepositAccounts accounts;
    try {
        const std::string file = memberName(name, FileKind::Deposit);
        // A missing deposit file leaves the accounts default-constructed.
        if (auto bytes = ws_.store.readFile(file)) accounts = readDepositFile(*bytes, file);
    } catch (const Error&) {
        // The Direct Deposit window names a damaged file; the stub says nothing it cannot
        // stand by.
        return {};
    }
    // Accounts waiting for their prenote are paid by check.
    if (accounts.prenote) return {};
    std::vector<std::pair<std::string, std::string>> lines;
    // The parts are indexed in step with accounts.accounts; an account whose share is zero gets no
    // line.
    const std::vector<int64_t> parts = splitNet(*net, accounts);
    for (size_t i = 0; i < parts.size(); ++i) {
        const DepositAccount& a = accounts.accounts[i];
        if (parts[i] == 0) continue;
        lines.emplace_back(std::string("Deposited to ") + accountTypeWord(a.type) + " " +
                               maskedAccount(a.account),
                           plainCents(parts[i]));
    }
    return lines;
}

void PrintCommands::fillChecks() {
    float& net = ws_.result.run.NetPay;
    // The clamp changes the pay result itself, so every later stub and check uses 0 instead of the
    // negative figure.
    if (net < 0) net = 0;  // and so it stays in the pay run
    CheckScreen& c = *ws_.screens.check;
    AmountWords_ = c.FillCheckForm(ws_.records.profile, net);
    c.txtCheckAmt.text = checkFigure(net);
}

CheckScreen& PrintCommands::openChecks() {
    ScreenSet& set = ws_.screens;
    // An existing screen is returned as it is, neither refilled nor redated; only a new screen is
    // filled and takes the week text as its date.
    if (set.check) return *set.check;
    set.create(set.check);
    fillChecks();
    set.check->txtCheckDate.text = ws_.main.txtWeek.text;
    return *set.check;
}

void PrintCommands::refreshChecks() {
    if (ws_.screens.check) fillChecks();
}

void PrintCommands::closeChecks() {
    // Closing the check screen also closes its offset dialog, so no dialog outlives the screen it
    // prints from.
    ws_.screens.discard(ws_.screens.offsets);
    ws_.screens.discard(ws_.screens.check);
}

PrinterOffsetDialog& PrintCommands::openOffsets() {
    try {
        // A damaged file is reported but the dialog still opens, showing the offsets currently in
        // the extras.
        files_.LoadEmployee();
    } catch (const ReadError& e) {
        ws_.ui.message(messages::printoutFileDamaged(e), Icon::Warning);
    }
    PrinterOffsetDialog& d = ws_.screens.create(ws_.screens.offsets);
    const EmployeeExtras& x = ws_.records.extras;
    d.show(x.HorzOffset, x.VertOffset, ws_.main.txtWeek.text);
    return d;
}

RunOutcome PrintCommands::applyOffsets() {
    PrinterOffsetDialog* d = offsetDialog();
    if (!d) return RunOutcome::Refused;
    const std::pair<const TextBox*, const char*> boxes[] = {{&d->cboHorz, "Horizontal"},
                                                            {&d->cboVert, "Vertical"}};
    float values[2] = {0, 0};
    // The boxes are parsed in order, and the first one that is not a number stops the loop before
    // anything is stored.
    for (int i = 0; i < 2; ++i) {
        auto v = offsetValue(boxes[i].first->text);
        if (!v) {
            ws_.ui.message(messages::offsetNotANumber(boxes[i].first->text, boxes[i].second),
                           Icon::Warning);
            return RunOutcome::Refused;
        }
        values[i] = *v;
    }
    EmployeeExtras& x = ws_.records.extras;
    // A copy of the extras is kept so a failed save can restore the offsets in memory.
    const EmployeeExtras before = x;
    x.HorzOffset = values[0];
    x.VertOffset = values[1];
    try {
        files_.SaveEmployee();
    } catch (const Error& e) {
        // Not stored: a later save must not write them either.
        if (!reloadedInstead(e)) x = before;
        ws_.ui.message(messages::employeeNotSaved(e), Icon::Warning);
        return RunOutcome::SaveFailed;
    }
    return RunOutcome::Done;
}

RunOutcome PrintCommands::printCheck() {
    if (const RunOutcome applied = applyOffsets(); applied != RunOutcome::Done) return applied;
    const PrinterOffsetDialog& d = *offsetDialog();
    // applyOffsets returned Done, so the dialog exists and both boxes parse; the saved offsets are
    // converted for the page.
    const CheckOffsets o = checkOffsets(*offsetValue(d.cboHorz.text), *offsetValue(d.cboVert.text));
    // The dialog every time, so that the check-stock printer can be chosen.
    if (!haveRun() || !ws_.ui.choosePrinter()) return RunOutcome::Refused;
    if (!PrintCheck(o)) return RunOutcome::Refused;
    // The dialog closes only after the page was sent successfully.
    ws_.screens.discard(ws_.screens.offsets);
    return RunOutcome::Done;
}

bool PrintCommands::PrintCheck(CheckOffsets o) {
    auto page = checkPage(o);
    return page && send(*page);
}

std::optional<TextPage> PrintCommands::checkPage(std::optional<CheckOffsets> o) {
    if (!loadForPrint()) return std::nullopt;
    const EmployeeExtras& x = ws_.records.extras;
    // Offsets passed in win; otherwise the ones saved with the employee are used.
    const CheckOffsets offsets = o ? *o : checkOffsets(x.HorzOffset, x.VertOffset);
    // The payee and amount of the run on the main window, as its stubs show.
    openChecks();
    // openChecks fills only a newly created screen, so this refills an existing one from the
    // current run.
    fillChecks();
    const StubSource s = stubSource();
    auto values = prepareStub(s);
    if (!values) return std::nullopt;
    return buildCheckPage(s, *values, *ws_.screens.check, AmountWords_, offsets);
}

bool PrintCommands::printLedger() {
    LedgerWindow* w = ws_.screens.ledger.get();
    // Without an open ledger frame there is nothing to print, and no printer dialog is shown.
    if (!w || !ws_.ui.choosePrinter()) return false;
    // The header as the file holds it, so the printout carries it.
    if (!loadHeader()) return false;
    const TimeOfDay t = ws_.ui.now();
    // Converts to a 12-hour clock: hour 0 gives 12 AM, 12 gives 12 PM, and 13 gives 1 PM.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char time[32];
    std::snprintf(time, sizeof time, " %d:%02d:%02d %s", hour12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    LedgerPageInfo info{ws_.header, ws_.records.CurrentUser, runner_.todayText() + time};
    const bool weekly = ws_.records.profile.weekly();
    return send(buildLedgerPage(ws_.records.ledger, ws_.records.profile, weekly, info));
}

}  // namespace corvella
