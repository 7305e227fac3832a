/*
 * Turns the screen's ledger row and pay date into a direct deposit file and a summary for the
 * operator. achWrite checks the two boxes and builds an AchRequest. Under the folder lock it then
 * has planAch read the company facts and every employee's accounts and posted ledger row through a
 * reader store of its own. planAch sorts each employee into credits, prenotes, pay by check or
 * left out, and hands the batches to writeAchFile. writeAch puts the bytes at the chosen path, and
 * achSummary describes the plan in the result label; anything planAch refuses is thrown before a
 * byte is written.
 */
#include "shell/ach_commands.h"

#include <algorithm>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/exact_decimal.h"
#include "common/format.h"
#include "deposit/ach_file.h"
#include "deposit/banking_days.h"
#include "ledger/ledger.h"
#include "store/deposit_file.h"
#include "store/employee_list.h"
#include "store/employee_store.h"
#include "store/file_kinds.h"
#include "store/pay_period.h"

namespace corvella {

namespace {

// Any bank fact that achFactMissing reports fails first, so planAch stops before reading a single
// employee. The company name is the first of trade name, legal name and origin name that holds an
// ASCII letter or digit. The test `ch | 0x20` folds upper case onto lower, so 'Q' (0x51) becomes
// 'q' (0x71) and one range check covers both. A trade name of "***" is therefore passed over for a
// legal name of "Shop 7".
AchOriginator originatorOf(const CompanyFacts& c) {
    if (auto missing = achFactMissing(c))
        throw Error("The direct deposit file was not written: " + *missing +
                    " of the company is not set. Enter what the bank gave you in Options > "
                    "Company (or corvella-cli company --ach-...).");
    AchOriginator o;
    o.destination = c.achDestination;
    o.destinationName = c.achDestinationName;
    o.origin = c.achOrigin;
    o.originName = c.achOriginName;
    o.companyId = c.achCompanyId;
    // The first name that keeps a letter or a digit in the file's plain characters.
    for (const std::string* name : {&c.tradeName, &c.legalName, &c.achOriginName})
        if (std::any_of(name->begin(), name->end(), [](unsigned char ch) {
                return (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z');
            })) {
            o.companyName = *name;
            break;
        }
    if (o.companyName.empty())
        throw Error(
            "The direct deposit file was not written: the company has no name a bank "
            "file can carry. Enter its legal name in Options > Company.");
    o.odfi = c.achOdfi;
    return o;
}

// This is the word before the row number in skip messages. Row 4 reads "week 4" for a weekly
// employee and "pay period 4" for any other.
std::string periodWord(bool weekly) {
    return weekly ? "week " : "pay period ";
}

}  // namespace

// Only reads. A problem with one employee becomes an AchSkip or a byCheck name and the loop goes
// on, while a problem with the run as a whole throws. Credits and prenotes are kept in separate
// batches and separate summary lines, so both can be put out in the same order: credits first,
// then prenotes.
AchPlan planAch(const EmployeeStore& store, const AchRequest& request) {
    const auto company = store.loadCompany();
    if (!company)
        throw Error(
            "The direct deposit file was not written: the company's facts were never "
            "saved. Enter them, with what the bank gave you, in Options > Company.");
    const AchOriginator originator = originatorOf(*company);

    AchPlan plan;
    // The plan and the summary report this moved date, not the pay date as typed.
    plan.effective = nextBankingDay(request.payDate);
    AchBatch credits, prenotes;
    prenotes.prenote = true;
    std::vector<AchLine> creditLines, prenoteLines;
    // These three flags exist only to choose, after the loop, which error explains an empty credit
    // batch.
    bool anyPosted = false, anyAccounts = false, anyToPay = false;
    for (const EmployeeEntry& entry : listEmployees(store.folder)) {
        EmployeeRecords r;
        r.CurrentUser = entry.name;
        DepositAccounts accounts;
        try {
            // The name line and the frequency are spread over the employee's members.
            store.readEmployee(r);
            const std::string file = memberName(entry.name, FileKind::Deposit);
            if (auto bytes = store.readFile(file)) accounts = readDepositFile(*bytes, file);
        } catch (const ReadError& e) {
            plan.skipped.push_back({entry.name, std::string(e.what())});
            continue;
        }
        // No deposit file, or one without accounts, means pay by check. A prenote-only file does
        // not list such employees at all.
        if (accounts.empty()) {
            if (!request.prenoteOnly) plan.byCheck.push_back(entry.name);
            continue;
        }
        anyAccounts = true;
        const std::string name = r.profile.EmpName.empty() ? entry.name : r.profile.EmpName;
        // Accounts still waiting for their prenote get one zero-amount entry each and no credit.
        // Such an employee is listed as paid by check even when the ledger row is posted.
        if (accounts.prenote) {
            for (const DepositAccount& a : accounts.accounts) {
                prenotes.entries.push_back({name, entry.name, a.type, a.routing, a.account, 0});
                prenoteLines.push_back({entry.name, a.type, maskedAccount(a.account), 0, true});
            }
            if (!request.prenoteOnly) plan.byCheck.push_back(entry.name);
            continue;
        }
        // In a prenote-only file, employees with verified accounts add nothing, not even a summary
        // line.
        if (request.prenoteOnly) continue;
        anyToPay = true;

        const bool weekly = r.profile.weekly();
        const std::string period = periodWord(weekly) + std::to_string(request.row);
        // Rows count from 1. An employee whose ledger has fewer rows than the one asked for is
        // skipped here, before the ledger is read, so the index below stays within
        // Ledger::rowCount.
        if (request.row > Ledger::rowCount(weekly)) {
            plan.skipped.push_back({entry.name, "a bi-weekly ledger has no " + period});
            continue;
        }
        int64_t net = 0;
        try {
            store.readLedger(r);
            // request.row - 1 turns the 1-based row into an index. Nothing in planAch itself
            // refuses a row below 1; achWrite does that before calling.
            const LedgerRow& row = r.ledger.rows[static_cast<size_t>(request.row - 1)];
            if (!holdsPosting(row)) {
                plan.skipped.push_back({entry.name, period + " is not posted"});
                continue;
            }
            // The net is taken as whole cents in an int64_t, so the split and plan.total add
            // exactly.
            net = ledgerCents(row.Net);
        } catch (const Error& e) {
            plan.skipped.push_back({entry.name, std::string(e.what())});
            continue;
        }
        anyPosted = true;
        // A zero or negative net is reported with its amount instead of being sent.
        if (net <= 0) {
            plan.skipped.push_back({entry.name, "the net pay of " + period + " is " +
                                                    plainCents(net) + "; nothing is deposited"});
            continue;
        }
        // parts[i] is read as the share of accounts.accounts[i]. A part of 0 gets neither a file
        // entry nor a summary line, and only credits that are sent add to plan.total.
        const std::vector<int64_t> parts = splitNet(net, accounts);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == 0) continue;
            const DepositAccount& a = accounts.accounts[i];
            credits.entries.push_back({name, entry.name, a.type, a.routing, a.account, parts[i]});
            creditLines.push_back({entry.name, a.type, maskedAccount(a.account), parts[i], false});
            plan.total += parts[i];
        }
    }

    // Both checks run only after every employee has been seen. A regular file with no credit is
    // refused when someone was due pay, or when there is nothing at all to send. A file of
    // prenotes alone is written on a regular run only when every employee with accounts awaits a
    // prenote.
    if (request.prenoteOnly && prenotes.entries.empty())
        throw Error(
            "The prenote file was not written: no employee's accounts are marked for a "
            "prenote. Mark them in User Info > Direct Deposit.");
    // The prenotes alone would pass for the week's file, with nobody paid.
    if (!request.prenoteOnly && credits.entries.empty() && (anyToPay || prenotes.entries.empty())) {
        const std::string row = std::to_string(request.row);
        // The first failing test names the widest cause: no accounts anywhere, then no posted row,
        // then every posted net at or below zero or split into zero parts.
        if (!anyAccounts)
            throw Error(
                "The direct deposit file was not written: no employee has bank "
                "accounts. Enter them in User Info > Direct Deposit.");
        if (!anyPosted)
            throw Error("The direct deposit file was not written: row " + row +
                        " is not posted for any employee with bank accounts. Post the pay "
                        "period in Year To Date first.");
        throw Error(
            "The direct deposit file was not written: no employee with bank accounts "
            "has a net pay to deposit in row " +
            row + ".");
    }
    // Credit lines come first, then prenote lines, matching the batch order below, so the summary
    // lists entries as the file holds them.
    plan.entries = std::move(creditLines);
    plan.entries.insert(plan.entries.end(), prenoteLines.begin(), prenoteLines.end());
    AchStamp stamp;
    stamp.created = request.today;
    stamp.hour = request.now.hour;
    stamp.minute = request.now.minute;
    std::vector<AchBatch> batches;
    // A prenote-only file leaves the credit batch out. The prenote batch is pushed in every case,
    // even with no entries.
    if (!request.prenoteOnly) batches.push_back(std::move(credits));
    batches.push_back(std::move(prenotes));
    plan.bytes = writeAchFile(originator, batches, plan.effective, stamp);
    return plan;
}

// The refusal comes before anything is written, so a path that names one of the folder's data
// files leaves that file as it was.
void writeAch(EmployeeStore& store, const std::filesystem::path& out, const AchPlan& plan) {
    if (store.isDataFile(out))
        throw WriteError(out.filename().string(),
                         "it is one of the working folder's own files; choose another name");
    store.writeOutside(out, plan.bytes);
}

std::string achSummary(const AchPlan& plan, const std::string& fileName) {
    // The count word is "entry" for exactly one entry and "entries" for any other count, 0
    // included. Entry lines come first, then the by-check names, then the skips with their
    // reasons. A prenote line shows the word prenote where a credit shows its amount.
    std::string out = fileName + ": " + std::to_string(plan.entries.size()) +
                      (plan.entries.size() == 1 ? " entry" : " entries") + ", total " +
                      plainCents(plan.total) + ", effective " + isoDateText(plan.effective) + "\n";
    for (const AchLine& e : plan.entries)
        out += "  " + e.name + ": " + accountTypeWord(e.type) + " " + e.account + " " +
               (e.prenote ? std::string("prenote") : plainCents(e.cents)) + "\n";
    for (const std::string& name : plan.byCheck) out += "  " + name + ": pay by check\n";
    for (const AchSkip& skip : plan.skipped)
        out += "  " + skip.name + ": left out: " + skip.why + "\n";
    return out;
}

// The screen opens on row 1 and today's date, and achWrite accepts both as they stand.
AchScreen::AchScreen(const Date& today) {
    txtAchRow.text = "1";
    txtPayDate.text = isoDateText(today);
}

AchScreen& AchFileCommands::achScreen() {
    // The screen is created on first use and kept in the workspace until achClose discards it, so
    // the boxes keep what was typed between writes.
    if (!ws_.screens.ach) ws_.screens.create(ws_.screens.ach, ws_.ui.today());
    return *ws_.screens.ach;
}

bool AchFileCommands::achWrite(const std::filesystem::path& out) {
    constexpr const char* kTitle = "Direct Deposit File";
    AchScreen& screen = achScreen();
    auto warn = [&](const std::string& text) { ws_.ui.message(text, Icon::Warning, kTitle); };
    const std::string rowText = trimmedBlanks(screen.txtAchRow.text);
    AchRequest request;
    // The length test comes first, so std::stoi only ever sees one or two digits and cannot throw.
    // "0", "54", "007" and "1a" are all refused. A row past a shorter ledger passes this test and
    // is left to planAch to skip for each employee.
    if (rowText.empty() || rowText.size() > 2 ||
        rowText.find_first_not_of("0123456789") != std::string::npos || std::stoi(rowText) < 1 ||
        std::stoi(rowText) > 53) {
        warn("\"" + rowText +
             "\" in Direct Deposit File, Ledger row is not a row from 1 to 53. "
             "Type the row of the pay period as Year To Date shows it, then try again.");
        return false;
    }
    request.row = std::stoi(rowText);
    const std::string dateText = trimmedBlanks(screen.txtPayDate.text);
    // ISO text is tried first and the short form only if that fails. Either way, isRealDate must
    // also accept the result.
    auto date = isoDateOf(dateText);
    if (!date) date = readShortDate(dateText);
    if (!date || !isRealDate(*date)) {
        warn("\"" + dateText +
             "\" in Direct Deposit File, Pay date is not a date. Type it as "
             "YYYY-MM-DD or MM/DD/YYYY, then try again.");
        return false;
    }
    request.payDate = *date;
    request.prenoteOnly = screen.ckPrenoteOnly.checked();
    request.today = ws_.ui.today();
    request.now = ws_.ui.now();
    try {
        // The lock and the reader live inside the try. The lock therefore covers both planning and
        // writing, and it is released when the block is left, whether by success or by a throw.
        HeldFolderLock lock(ws_.store.folder);
        // A store of its own: what is read here is not what the open employee's saves
        // will take as seen.
        const EmployeeStore reader(ws_.store.folder);
        const AchPlan plan = planAch(reader, request);
        writeAch(ws_.store, out, plan);
        // The label changes only after the file is written, so a refusal leaves the previous
        // summary on screen.
        screen.lblAchResult.caption = achSummary(plan, out.filename().string());
    } catch (const ReadError& e) {
        warn("The direct deposit file was not written: " + std::string(e.what()) +
             ". Correct the file or restore it from a backup (File > Restore from Backup…), "
             "then try again.");
        return false;
    } catch (const WriteError& e) {
        warn("The direct deposit file was not written: " + std::string(e.what()) +
             ". Check that its folder exists and can be written, then try again.");
        return false;
    } catch (const Error& e) {
        warn(e.what());
        return false;
    }
    return true;
}

}  // namespace corvella
