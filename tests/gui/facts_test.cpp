// Options > Company and User Info's Form W-2 group, worked offscreen from the main
// window's menu as the operator would: typed, refused, saved, and the files checked.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/ach_dialog.h"
#include "gui_fixture.h"
#include "store/deposit_file.h"

using namespace corvella;
using namespace corvella::test;

class FactsTest : public QObject, public GuiTestBase {
    Q_OBJECT

    // Triggers the menu entry and works its modal window with `work`; the window is
    // closed after it if still open, so the test never waits.
    void workModal(const char* action, const std::function<void(QWidget*)>& work) {
        // Set only if the queued callback found a modal window; an entry that opens none leaves it
        // false and fails the check below.
        bool worked = false;
        // Queued before the trigger, so it first runs inside the modal window's own event loop,
        // when activeModalWidget is that window. A failed check inside `work` returns only from
        // `work`, so the window is still closed and its loop ends.
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            work(dialog);
            worked = true;
            if (dialog->isVisible()) dialog->close();
        });
        // For a modal window this call returns only once the window is closed, by `work` or by the
        // callback.
        window_->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        QVERIFY(worked);
    }

    template <class T>
    static T* in(QWidget* dialog, const char* name) {
        // A missing child is logged by name before null is returned, so the log tells which name a
        // later failure comes from.
        auto* w = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!w) qWarning("no %s", name);
        return w;
    }

    static std::string contents(const std::filesystem::path& p) {
        // A missing file reads as "(missing)", so a failed comparison shows that plainly instead
        // of an empty string.
        return readFileBytes(p).value_or("(missing)");
    }

    static void retype(QLineEdit* e, const QString& text) {
        // Select all and Delete, then type key by key, so the text goes through the box's key
        // handling as the operator's would, rather than being set directly.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }

  private slots:
    void cleanup() { stop(); }

    void companyStartsFromTheHeadingRefusesABadEinAndSaves() {
        startFolder();
        // A heading file written ahead: the Company window takes the legal name and city line from
        // it, while its EIN box stays empty.
        writeFileAtomic(dir_ / "Header.sav",
                        "\"Acme Tools\",\"12 Main St.\",\"Albany, NY 12207\",\"ID Number\"\r\n");
        showWindow();
        workModal("mnuCompany", [&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Company"));
            QCOMPARE(in<QLineEdit>(d, "txtLegalName")->text(), QStringLiteral("Acme Tools"));
            QCOMPARE(in<QLineEdit>(d, "txtCoCityStateZip")->text(),
                     QStringLiteral("Albany, NY 12207"));
            QCOMPARE(in<QLineEdit>(d, "txtEin")->text(), QString());
            retype(in<QLineEdit>(d, "txtTradeName"), "Acme");
            // Eight digits, one short of an EIN, so Save keeps the window open, shows a message
            // naming the box and writes no Company.sav.
            retype(in<QLineEdit>(d, "txtEin"), "12-34567");
            in<QPushButton>(d, "cmdSave")->click();
            QVERIFY(d->isVisible());
            QVERIFY(!ui_->messages.empty());
            QVERIFY(QString::fromStdString(ui_->messages.back()).contains("Company, EIN"));
            QVERIFY(!std::filesystem::exists(dir_ / "Company.sav"));

            // Nine digits with the dash; the file stores them as 123456789, dash removed.
            retype(in<QLineEdit>(d, "txtEin"), "12-3456789");
            retype(in<QLineEdit>(d, "txtStateId"), "NY-0042");
            auto* schedule = in<QComboBox>(d, "cboDepositSchedule");
            schedule->setCurrentIndex(schedule->findText("Semiweekly"));
            // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so
            // it is emitted by hand for the window's handler to see the pick.
            emit schedule->activated(schedule->currentIndex());
            in<QPushButton>(d, "cmdSave")->click();
            QVERIFY(!d->isVisible());
        });
        // A first line, then the seven facts quoted in order, with the schedule lowercased.
        QCOMPARE(contents(dir_ / "Company.sav"),
                 std::string("1\r\n\"Acme Tools\",\"Acme\",\"12 Main St.\",\"Albany, NY 12207\","
                             "\"123456789\",\"NY-0042\",\"semiweekly\"\r\n"));
        // Header.sav still holds its "ID Number" field after the save.
        QVERIFY(contents(dir_ / "Header.sav").find("ID Number") != std::string::npos);

        // Cancel leaves the file as it is.
        workModal("mnuCompany", [&](QWidget* d) {
            // The window reopens with the saved EIN shown in its dashed form.
            QCOMPARE(in<QLineEdit>(d, "txtEin")->text(), QStringLiteral("12-3456789"));
            retype(in<QLineEdit>(d, "txtLegalName"), "Other");
            in<QPushButton>(d, "cmdCancel")->click();
        });
        QVERIFY(contents(dir_ / "Company.sav").find("Other") == std::string::npos);

        // The bank's facts: a routing number is refused by its check digit, naming the box.
        workModal("mnuCompany", [&](QWidget* d) {
            // 021000022 fails the routing check, where the digits weighted 3, 7, 1 in turn must
            // sum to a multiple of ten: 2·7+1+2·7+2 = 31. The message names Company, the Direct
            // deposit group and the box.
            retype(in<QLineEdit>(d, "txtAchOdfi"), "021000022");
            in<QPushButton>(d, "cmdSave")->click();
            QVERIFY(d->isVisible());
            QVERIFY2(ui_->messages.back().find("Company, Direct deposit, Originating bank "
                                               "routing number") != std::string::npos,
                     ui_->messages.back().c_str());
            // Ending in 1 the same sum is 30, so this routing number passes.
            retype(in<QLineEdit>(d, "txtAchOdfi"), "021000021");
            retype(in<QLineEdit>(d, "txtAchCompanyId"), "1123456789");
            in<QPushButton>(d, "cmdSave")->click();
            QVERIFY(!d->isVisible());
        });
        // Saving the bank facts changes the file's first line; only those leading bytes are
        // checked.
        QCOMPARE(contents(dir_ / "Company.sav").substr(0, 3), std::string("2\r\n"));
        // The company ID and the originating routing number end the saved record, in that order.
        QVERIFY(contents(dir_ / "Company.sav").find("\"1123456789\",\"021000021\"\r\n") !=
                std::string::npos);
    }

    void userInfoW2GroupIsSavedWithTheProfile() {
        startWindow();
        // An employee is opened so that the W-2 facts have a profile to go to, Emp.w2i.
        QVERIFY(folder_->openNew("Emp"));
        workModal("mnuTaxInfoItem", [&](QWidget* d) {
            QVERIFY(in<QWidget>(d, "fraW2"));
            retype(in<QLineEdit>(d, "txtW2First"), "Mary");
            retype(in<QLineEdit>(d, "txtW2Middle"), "J");
            retype(in<QLineEdit>(d, "txtW2Last"), "Smith");
            retype(in<QLineEdit>(d, "txtW2Suffix"), "Jr.");
            // Typed in lower case; the file and the reopened box both hold OH.
            retype(in<QLineEdit>(d, "txtW2State"), "oh");
            retype(in<QLineEdit>(d, "txtW2Locality"), "Columbus");
            // Retirement and third-party sick are ticked and statutory is left clear; the second
            // visit checks that both states were kept.
            in<QCheckBox>(d, "ckW2Retirement")->click();
            in<QCheckBox>(d, "ckW2ThirdPartySick")->click();
            QVERIFY(in<QCheckBox>(d, "ckW2Retirement")->isChecked());
            in<QPushButton>(d, "cmdOk")->click();
            QVERIFY(!d->isVisible());
        });
        QVERIFY2(ui_->messages.empty(), ui_->messages.empty() ? "" : ui_->messages[0].c_str());
        // Names quoted, then the flags on the same line, then state uppercased and locality on a
        // second line.
        QCOMPARE(contents(dir_ / "Emp.w2i"),
                 std::string("\"Mary\",\"J\",\"Smith\",\"Jr.\",0,1,1\r\n\"OH\",\"Columbus\"\r\n"));

        workModal("mnuTaxInfoItem", [&](QWidget* d) {
            QCOMPARE(in<QLineEdit>(d, "txtW2Last")->text(), QStringLiteral("Smith"));
            QCOMPARE(in<QLineEdit>(d, "txtW2State")->text(), QStringLiteral("OH"));
            // A state that is not two letters is refused, naming the box.
            retype(in<QLineEdit>(d, "txtW2State"), "Ohio");
            in<QPushButton>(d, "cmdOk")->click();
            QVERIFY(d->isVisible());
            QVERIFY(!ui_->messages.empty());
            QVERIFY2(ui_->messages.back().find("User Info, Form W-2, State") != std::string::npos,
                     ui_->messages.back().c_str());
            retype(in<QLineEdit>(d, "txtW2State"), "OH");
            in<QPushButton>(d, "cmdOk")->click();
            QVERIFY(!d->isVisible());
            // After a refused and then accepted OK, the ticks from the first visit are still
            // shown.
            QVERIFY(in<QCheckBox>(d, "ckW2ThirdPartySick")->isChecked());
            QVERIFY(!in<QCheckBox>(d, "ckW2Statutory")->isChecked());
        });
    }

    // The Direct Deposit window over User Info: nested modal, worked by `work`.
    void workDeposit(QWidget* userInfo, const std::function<void(QWidget*)>& work) {
        // Same queued-callback scheme as workModal, one level deeper: User Info is already modal,
        // so the callback must find a different modal window.
        bool worked = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Still seeing User Info means Direct Deposit never opened; `worked` stays false and
            // the check fails.
            if (!dialog || dialog == userInfo) return;
            work(dialog);
            worked = true;
            if (dialog->isVisible()) dialog->close();
        });
        // Run inside User Info's loop, the click opens Direct Deposit, whose own loop then runs
        // the callback.
        in<QPushButton>(userInfo, "cmdDeposit")->click();
        QVERIFY(worked);
    }

    void directDepositWindowRefusesNamingTheBoxAndSavesTheAccounts() {
        startWindow();
        // With no employee open the accounts have nowhere to go.
        workModal("mnuTaxInfoItem", [&](QWidget* info) {
            workDeposit(info, [&](QWidget* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Direct Deposit"));
                // 011000015 passes the routing check (weighted sum 20), so the only refusal left
                // is that no employee is open.
                retype(in<QLineEdit>(d, "txtRouting1"), "011000015");
                retype(in<QLineEdit>(d, "txtAccount1"), "987654321");
                in<QPushButton>(d, "cmdSave")->click();
                QVERIFY(d->isVisible());
                QVERIFY(!ui_->messages.empty());
                QVERIFY2(ui_->messages.back().find("Save the employee first") != std::string::npos,
                         ui_->messages.back().c_str());
            });
            // Command1 on User Info is clicked last; workModal closes the window if it is still
            // open.
            in<QPushButton>(info, "Command1")->click();
        });
        // Nothing was written: no .dep file of any name is in the folder.
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            QVERIFY(entry.path().extension() != ".dep");

        QVERIFY(folder_->openNew("Emp"));
        workModal("mnuTaxInfoItem", [&](QWidget* info) {
            workDeposit(info, [&](QWidget* d) {
                // 011000016 sums to 21 under the same weights, so the routing box is refused
                // first.
                retype(in<QLineEdit>(d, "txtRouting1"), "011000016");
                // The dot gets the account number refused once the routing number passes.
                retype(in<QLineEdit>(d, "txtAccount1"), "98765.4321");
                in<QPushButton>(d, "cmdSave")->click();
                QVERIFY(d->isVisible());
                QVERIFY2(ui_->messages.back().find("Direct Deposit, First account, Routing "
                                                   "number") != std::string::npos,
                         ui_->messages.back().c_str());
                retype(in<QLineEdit>(d, "txtRouting1"), "011000015");
                in<QPushButton>(d, "cmdSave")->click();
                QVERIFY(d->isVisible());
                // The account number is named by its last four only.
                QVERIFY2(ui_->messages.back().find("Direct Deposit, First account, Account "
                                                   "number") != std::string::npos,
                         ui_->messages.back().c_str());
                QVERIFY(ui_->messages.back().find("98765") == std::string::npos);
                QVERIFY(ui_->messages.back().find("****4321") != std::string::npos);

                retype(in<QLineEdit>(d, "txtAccount1"), "987654321");
                // A share with a percent sign is kept as typed.
                retype(in<QLineEdit>(d, "txtShare1"), "25%");
                auto* type2 = in<QComboBox>(d, "cboAccountType2");
                type2->setCurrentIndex(type2->findText("Savings"));
                emit type2->activated(type2->currentIndex());
                retype(in<QLineEdit>(d, "txtRouting2"), "021000021");
                retype(in<QLineEdit>(d, "txtAccount2"), "55-01");
                // Prenote ticked here; the reopened window must show it ticked.
                in<QCheckBox>(d, "ckPrenote")->click();
                in<QPushButton>(d, "cmdSave")->click();
                QVERIFY(!d->isVisible());
            });
            in<QPushButton>(info, "Command1")->click();
        });
        // A header line, then one quoted line per account: type lowercased, routing, account and
        // share, with the second share empty.
        QCOMPARE(contents(dir_ / "Emp.dep"),
                 std::string("1,1,2\r\n\"checking\",\"011000015\",\"987654321\",\"25%\"\r\n"
                             "\"savings\",\"021000021\",\"55-01\",\"\"\r\n"));
        // Only the owner may read or write the accounts file; all group and other bits must be
        // clear.
        QCOMPARE(
            std::filesystem::status(dir_ / "Emp.dep").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

        // Shown again as saved; Cancel keeps the file.
        workModal("mnuTaxInfoItem", [&](QWidget* info) {
            workDeposit(info, [&](QWidget* d) {
                QCOMPARE(in<QLineEdit>(d, "txtAccount1")->text(), QStringLiteral("987654321"));
                QCOMPARE(in<QComboBox>(d, "cboAccountType2")->currentText(),
                         QStringLiteral("Savings"));
                QVERIFY(in<QCheckBox>(d, "ckPrenote")->isChecked());
                // Changed, then Cancel: the file must still hold 25%.
                retype(in<QLineEdit>(d, "txtShare1"), "50%");
                in<QPushButton>(d, "cmdCancel")->click();
            });
            in<QPushButton>(info, "Command1")->click();
        });
        QVERIFY(contents(dir_ / "Emp.dep").find("\"25%\"") != std::string::npos);
    }

    void directDepositFileIsWrittenForAPostedRowAndSaysWhoIsPaidHow() {
        startFolder();
        CompanyFacts c;
        c.legalName = "Acme Tools";
        c.achDestination = "011000015";
        c.achDestinationName = "First Bank";
        c.achOrigin = "1123456789";
        c.achOriginName = "Acme Tools";
        c.achCompanyId = "1123456789";
        c.achOdfi = "021000021";
        // Company facts with the bank details are written by the core's writer directly, not
        // through the window.
        writeFileAtomic(dir_ / "Company.sav", writeCompanyFile(c));
        // Two employees, only Emp with a deposit file, so Other is reported as paid by check.
        writeEmployeeFiles(dir_, "Emp");
        writeEmployeeFiles(dir_, "Other");
        DepositAccounts d;
        // One checking account with an empty share.
        d.accounts.push_back({AccountType::Checking, "026009593", "987654321", {}});
        writeFileAtomic(dir_ / "Emp.dep", writeDepositFile(d));
        Ledger ledger;
        // rows[0] is what the window calls row 1; row 2 is left empty and is refused below as not
        // posted.
        ledger.rows[0].Date = "07/03/2026";
        ledger.rows[0].Gross = 600;
        ledger.rows[0].Net = 512.4f;
        ledger.RecomputeTotals(true);
        writeFileAtomic(dir_ / "Emp.yrw", ledger.write(true));
        showWindow();
        const QString out = QString::fromStdString((dir_ / "pay.ach").string());
        workModal("mnuAch", [&](QWidget* d) {
            auto* dialog = qobject_cast<AchDialog*>(d);
            QVERIFY(dialog);
            // WriteFile is called directly rather than through a button, so its bool result can be
            // checked.
            retype(in<QLineEdit>(d, "txtAchRow"), "2");
            retype(in<QLineEdit>(d, "txtPayDate"), "2026-07-04");
            QVERIFY(!dialog->WriteFile(out));
            QVERIFY2(ui_->messages.back().find("row 2 is not posted") != std::string::npos,
                     ui_->messages.back().c_str());
            retype(in<QLineEdit>(d, "txtAchRow"), "1");
            // Row 1 works: the result lists each employee and cuts the account to its last four.
            QVERIFY(dialog->WriteFile(out));
            const QString result = in<QLabel>(d, "lblAchResult")->text();
            QVERIFY2(result.contains("effective 2026-07-06"), qPrintable(result));
            // The net 512.4 from rows[0] is shown with two decimals as 512.40.
            QVERIFY2(result.contains("Emp: checking ****4321 512.40"), qPrintable(result));
            QVERIFY2(result.contains("Other: pay by check"), qPrintable(result));
            QVERIFY(!result.contains("987654321"));
        });
        // The written file holds the full account number, unlike the window's result text, and is
        // readable and writable by its owner only.
        const std::string file = contents(dir_ / "pay.ach");
        QCOMPARE(file.substr(0, 3), std::string("101"));
        QVERIFY(file.find("987654321") != std::string::npos);
        QCOMPARE(
            std::filesystem::status(dir_ / "pay.ach").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
};

QTEST_MAIN(FactsTest)
#include "facts_test.moc"
