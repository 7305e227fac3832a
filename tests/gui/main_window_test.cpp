// The main window driven through its real widgets, under the offscreen platform. The
// session's questions are answered by a ScriptedUi; nothing here waits on a timer.
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <memory>

#include "common/fileio.h"
#include "employee/employee_files.h"
#include "federal/federal.h"
#include "gui/about_dialog.h"
#include "gui/qt_ui.h"
#include "gui_fixture.h"
#include "shell/session.h"
#include "state/state_file.h"

namespace fs = std::filesystem;
using corvella::ScriptedUi;
using corvella::Session;

namespace {

// Data folder under the source tree; Federal15.dtt and Sample.sta are copied from it.
const fs::path kSourceData = fs::path(CORVELLA_SOURCE_DIR) / "data";

// The caption widgets that a pay run fills, by control name.
QStringList resultNames() {
    QStringList names;
    // Eleven tax and deduction captions, 0 to 10, then nine single captions: twenty names, the
    // count the CLI's JSON must match.
    for (int i = 0; i < 11; ++i) names << QStringLiteral("lbTaxDed(%1)").arg(i);
    names << QStringLiteral("lbSDI") << QStringLiteral("lbSUI") << QStringLiteral("lbCafe")
          << QStringLiteral("Label13") << QStringLiteral("lbTaxes") << QStringLiteral("lbDeduct")
          << QStringLiteral("lbNet") << QStringLiteral("lbOverT") << QStringLiteral("lbTips");
    return names;
}

std::map<std::string, std::string> modelCaptions(const corvella::MainWindow& m) {
    // Keyed by the same control names as resultNames, so each entry can be looked up against a
    // widget's text.
    std::map<std::string, std::string> c;
    for (int i = 0; i < 11; ++i) c["lbTaxDed(" + std::to_string(i) + ")"] = m.lbTaxDed[i].caption;
    c["lbSDI"] = m.lbSDI.caption;
    c["lbSUI"] = m.lbSUI.caption;
    c["lbCafe"] = m.lbCafe.caption;
    c["Label13"] = m.Label13.caption;
    c["lbTaxes"] = m.lbTaxes.caption;
    c["lbDeduct"] = m.lbDeduct.caption;
    c["lbNet"] = m.lbNet.caption;
    c["lbOverT"] = m.lbOverT.caption;
    c["lbTips"] = m.lbTips.caption;
    return c;
}

// A working folder with the federal table and one employee written by the core's writers.
void writeEmployee(const fs::path& dir, const std::string& name, bool louisiana = false) {
    // overwrite_existing lets this run again on a folder that already has the table, as
    // louisianaShowsItsPriorBox does after init.
    fs::copy_file(kSourceData / "Federal15.dtt", dir / "Federal15.dtt",
                  fs::copy_options::overwrite_existing);
    corvella::TaxProfile p = corvella::TaxProfile::resetValues();
    // At 12.5 an hour, 40 hours come to $500.00, the figure typeFortyAndAdd checks in Label13.
    p.HourRate = 12.5f;
    p.FedExemp = "1";
    // The 15 and 20.25 set here are the amounts typeFortyAndAdd expects in deduction captions 5
    // and 9.
    p.MuniDeduct = 15;
    p.MiscDeduct = 20.25f;
    // Shown as the tags of deductions 5 and 9 once the employee is opened.
    p.DedCaption5 = "Credit Union";
    p.DedCaption9 = "Health Plan";
    corvella::OvertimeData ot;
    corvella::StateSettings flags;
    corvella::EmployeeExtras x = corvella::EmployeeExtras::newEmployee();
    corvella::writeFileAtomic(dir / (name + ".use"),
                              corvella::writeUseFile(p, ot, flags, x, "11440", "0"));
    corvella::writeFileAtomic(dir / (name + ".and"), corvella::writeAndFile(p, flags, x));
    corvella::writeFileAtomic(dir / (name + ".cfe"), corvella::writeCfeFile(p));
    // A Louisiana employee gets a state file written with LouisFlag set, carrying the profile's
    // state fields.
    if (louisiana) {
        corvella::StateSettings st;
        st.LouisFlag = 1;
        corvella::StateProfileFields pf{p.StateExemp, p.StateStatus, p.FedAddl, p.FedExempFlag,
                                        p.SSMediExempFlag};
        corvella::writeFileAtomic(dir / (name + ".sta"), corvella::writeStateFile(st, pf));
    } else {
        // Default copy options throw if the .sta exists, so a non-Louisiana name can be written
        // only once per folder.
        fs::copy_file(kSourceData / "Sample.sta", dir / (name + ".sta"));
    }
}

// Names, sizes and contents of every file of a folder.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Each file name maps to its bytes, "?" if unreadable; comparing two snapshots catches any
    // file written, added or removed.
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = corvella::readFileBytes(e.path()).value_or("?");
    return files;
}

}  // namespace

class MainWindowTest : public QObject, public corvella::test::GuiTestBase {
    Q_OBJECT

  private:
    template <class T = QWidget>
    T* child(const QString& name) {
        // qFatal aborts the whole run, so a renamed control fails at once rather than yielding a
        // null pointer.
        T* w = window_->findChild<T*>(name);
        if (!w) qFatal("no child %s", qPrintable(name));
        return w;
    }
    // txtAmount(0) to txtAmount(7) are the entry boxes; box 0 takes the hours in these tests.
    QLineEdit* box(int i) { return child<QLineEdit>(QStringLiteral("txtAmount(%1)").arg(i)); }
    QString text(const QString& labelName) { return child<QLabel>(labelName)->text(); }
    QAction* action(const char* name) { return child<QAction>(QString::fromLatin1(name)); }

    void openEmp() {
        // The Open dialog's answer must be queued on the ScriptedUi before the menu entry is
        // triggered.
        ui_->openAnswers.push_back(dir_ / "Emp.use");
        action("mnuOpen")->trigger();
    }
    void typeInto(int i, const QString& keys) {
        box(i)->setFocus();
        // Focus, then select all, so the keys replace whatever the box held.
        box(i)->selectAll();
        QTest::keyClicks(box(i), keys);
    }

  private slots:
    // QtTest calls this before each test function: a fresh folder holding Emp's files, and the
    // shown window.
    void init() {
        startFolder();
        writeEmployee(dir_, "Emp");
        showWindow();
        // Key and shortcut tests need the window active, so the test waits until it is.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { stop(); }

    void startUp() {
        // Before any file is opened: default title and user caption, the 1x option chosen, the
        // Louisiana box hidden and no message shown.
        QCOMPARE(window_->windowTitle(), QStringLiteral("QUORVANE SOFTWARE"));
        QCOMPARE(text(QStringLiteral("lbUser")), QStringLiteral("USER"));
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtWeek"))->text(), QStringLiteral("1/9/2015"));
        QVERIFY(!text(QStringLiteral("lbTaxVer")).isEmpty());
        QVERIFY(child<QRadioButton>(QStringLiteral("opt1x"))->isChecked());
        QVERIFY(!child(QStringLiteral("ckLouisPrior"))->isVisible());
        // These buttons are enabled even with no employee open.
        for (const char* on : {"cmdOT", "Command1", "cmdSavePrev", "cmdPeriod"})
            QVERIFY2(child(QString::fromLatin1(on))->isEnabled(), on);
        QVERIFY(child(QStringLiteral("cmdYear"))->isEnabled());
        QVERIFY(child(QStringLiteral("cmdPrint"))->isEnabled());
        QCOMPARE(child(QStringLiteral("cmdYear"))->toolTip(), QStringLiteral("Year to Date"));
        QCOMPARE(child(QStringLiteral("cmdCal"))->toolTip(), QStringLiteral("Results"));
        // A screen reader says the word above the button, not its tip.
        QCOMPARE(child(QStringLiteral("cmdCal"))->accessibleName(), QStringLiteral("ADD"));
        QCOMPARE(child(QStringLiteral("cmdClear"))->accessibleName(), QStringLiteral("CLEAR"));
        QVERIFY(ui_->messages.empty());
    }

    void menus_data() {
        // One row per menu action, named by its object name; an empty shortcut column means none
        // is set.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        const std::tuple<const char*, const char*, const char*, bool> rows[] = {
            {"mnuNew", "&New", "Ctrl+N", true},
            {"mnuOpen", "&Open", "Ctrl+O", true},
            {"mnuSave", "&Save", "Ctrl+S", true},
            {"mnuChecks", "C&hecks", "Ctrl+H", true},
            {"mnuPrintSheetItem", "Print Sheet", "", true},
            {"mnuPrintItem", "&Print Image", "Ctrl+P", true},
            {"mnuClearIitem", "&Clear", "Ctrl+C", true},
            {"mnuExitItem", "E&xit", "Ctrl+X", true},
            {"mnuVac", "&Vacation", "Ctrl+V", true},
            {"mnuOtItem", "OT %", "", true},
            {"mnuYear", "&Year to Date", "Ctrl+Y", true},
            {"mnuHeader", "H&eader", "Ctrl+E", true},
            {"mnuCompany", "C&ompany", "", true},
            {"mnuTaxInfoItem", "&User Info", "Ctrl+U", true},
            {"mnuState", "S&tate Tax", "Ctrl+T", true},
            {"mnuCity", "C&ity Tax", "Ctrl+I", true},
            {"mnuNonCity", "Non City Tax", "", true},
            {"mnuHelpItem", "He&lp", "Ctrl+L", true},
            {"mnuAboutItem", "&About", "Ctrl+A", true}};
        // Each tuple becomes a data row named after its action.
        for (auto [name, caption, shortcut, enabled] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << QString::fromLatin1(shortcut) << enabled;
    }
    void menus() {
        QFETCH(QString, name);
        QAction* a = child<QAction>(name);
        // QTEST compares against the current row's column of that name.
        QTEST(a->text(), "caption");
        // PortableText gives the "Ctrl+N" form, independent of the platform's key names.
        QTEST(a->shortcut().toString(QKeySequence::PortableText), "shortcut");
        QTEST(a->isEnabled(), "enabled");
        QStringList titles;
        // The menu bar's four titles are checked on every row as well.
        for (QAction* m : window_->menuBar()->actions()) titles << m->text();
        QCOMPARE(titles, (QStringList{"File", "Forms", "Options", "Help"}));
    }

    void openShowsTheEmployee() {
        openEmp();
        // Opening puts the employee's name in the title and user caption, and the saved captions
        // in the tags.
        QCOMPARE(window_->windowTitle(), QStringLiteral("  User:  Emp"));
        QCOMPARE(text(QStringLiteral("lbUser")), QStringLiteral("Emp"));
        QCOMPARE(text(QStringLiteral("lbTaxTag(5)")), QStringLiteral("Credit Union"));
        // Tag 6 was not set in writeEmployee and reads Bond.
        QCOMPARE(text(QStringLiteral("lbTaxTag(6)")), QStringLiteral("Bond"));
        QCOMPARE(text(QStringLiteral("lbTaxTag(9)")), QStringLiteral("Health Plan"));
        QCOMPARE(text(QStringLiteral("lbTableNotice")), QStringLiteral("Weekly Tax Tables"));
        QVERIFY2(ui_->messages.empty(), ui_->messages.empty() ? "" : ui_->messages[0].c_str());
    }

    // Forty hours typed and ADD clicked: the window shows what the same run driven on
    // the session directly shows, and the same as corvella-cli.
    void typeFortyAndAdd() {
        // Reference folders, copied before anything is saved into this one.
        QTemporaryDir refDir, cliDir;
        // Each file is copied into both reference folders before the window opens or saves
        // anything, so all three runs start from the same files.
        for (const auto& e : fs::directory_iterator(dir_)) {
            fs::copy_file(e.path(), fs::path(refDir.path().toStdString()) / e.path().filename());
            fs::copy_file(e.path(), fs::path(cliDir.path().toStdString()) / e.path().filename());
        }
        openEmp();
        typeInto(0, QStringLiteral("40"));
        QCOMPARE(box(0)->text(), QStringLiteral("40"));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("cmdCal")), Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("Label13")), QStringLiteral("$500.00"));
        // After ADD the focus stays in the hours box.
        QVERIFY(box(0)->hasFocus());
        // Typed after ADD, the next hours replace the box (the focus never left it).
        QTest::keyClicks(box(0), QStringLiteral("38"));
        // "38" rather than "4038" shows the old text was selected while the focus stayed.
        QCOMPARE(box(0)->text(), QStringLiteral("38"));
        // Back to 40, so the box matches the reference runs below.
        typeInto(0, QStringLiteral("40"));
        QVERIFY(ui_->messages.empty());
        QCOMPARE(text(QStringLiteral("lbTaxDed(5)")), QStringLiteral("15.00"));
        QCOMPARE(text(QStringLiteral("lbTaxDed(9)")), QStringLiteral("20.25"));
        QVERIFY(!text(QStringLiteral("lbNet")).isEmpty());

        // A second session on its own folder copy, driven through the model: Form_Load, open, 40
        // typed in box 0, then Calcu_late.
        ScriptedUi refUi;
        Session ref(refUi, refDir.path().toStdString());
        ref.Form_Load();
        QVERIFY(ref.openEmployee(fs::path(refDir.path().toStdString()) / "Emp.use"));
        ref.main.txtAmount[0].focusAndType("40");
        ref.Calcu_late();
        // All twenty of the window's captions must equal the model's, one by one.
        for (const auto& [name, caption] : modelCaptions(ref.main))
            QCOMPARE(text(QString::fromStdString(name)), QString::fromStdString(caption));

        QProcess cli;
        // The CLI runs on its own folder copy with box 0 set to 40 and prints JSON whose captions
        // object is keyed by the same control names.
        cli.start(
            QStringLiteral(CORVELLA_CLI),
            {QStringLiteral("-C"), cliDir.path(), QStringLiteral("calc"), QStringLiteral("Emp"),
             QStringLiteral("--box"), QStringLiteral("0=40"), QStringLiteral("--json")});
        // Up to 30 seconds for the process; a hang fails the test instead of blocking it.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject captions = QJsonDocument::fromJson(cli.readAllStandardOutput())
                                         .object()[QStringLiteral("captions")]
                                         .toObject();
        // Counts compared first, so an extra or missing caption in the CLI output is caught, not
        // only a differing one.
        QCOMPARE(captions.size(), resultNames().size());
        for (const QString& name : resultNames()) QCOMPARE(text(name), captions[name].toString());
    }

    void louisianaShowsItsPriorBox() {
        // Lou shares the folder with Emp; the federal table is overwritten in place and no
        // Sample.sta is copied.
        writeEmployee(dir_, "Lou", true);
        ui_->openAnswers.push_back(dir_ / "Lou.use");
        action("mnuOpen")->trigger();
        // The Louisiana box, hidden at start, appears once an employee with the flag is opened.
        QVERIFY(child(QStringLiteral("ckLouisPrior"))->isVisible());
        QCOMPARE(child<QCheckBox>(QStringLiteral("ckLouisPrior"))->text(),
                 QStringLiteral("Louisiana- Prior to July 1"));
    }

    void startsWithoutTheFederalTable() {
        // Its own empty folder, session and window, apart from the fixture's, so the federal table
        // is missing.
        QTemporaryDir empty;
        ScriptedUi ui;
        Session s(ui, empty.path().toStdString());
        Form1 w(s);
        // Exactly one message, raised while the window is constructed, before it is shown.
        QCOMPARE(ui.messages.size(), size_t(1));
        // The usual text, then which folder was searched.
        QVERIFY(ui.messages[0].starts_with(corvella::fedFileFailureMessage()));
        QVERIFY(ui.messages[0].find("Federal15.dtt was not found in " +
                                    empty.path().toStdString()) != std::string::npos);
        // The window still opens after the message.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    void helpOpensAtItsStartPage() {
        action("mnuHelpItem")->trigger();
        // The help viewer is a child of the main window named helpBrowser.
        auto* browser = window_->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->source().fileName(), QStringLiteral("index.html"));
        QCOMPARE(browser->documentTitle(), QStringLiteral("Corvella Payroll Help"));
    }

    // The modal "User Info" is worked from inside its own event loop; after its save the
    // main window shows the new deduction name at once.
    void userInfoSaveRenamesDeductionNine() {
        openEmp();
        QString title;
        // Queued before the trigger so it runs inside the User Info window's own loop.
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            title = dialog->windowTitle();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtTax9"));
            auto* save = dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"));
            // Without either box the dialog is closed untouched and the checks below fail.
            if (name && save) {
                name->selectAll();
                QTest::keyClicks(name, QStringLiteral("Dental"));
                save->click();
            }
            if (dialog->isVisible()) dialog->close();  // never leave the test waiting
        });
        action("mnuTaxInfoItem")->trigger();
        QCOMPARE(title, QStringLiteral("User Info"));
        // Renamed from Health Plan without reopening the employee.
        QCOMPARE(text(QStringLiteral("lbTaxTag(9)")), QStringLiteral("Dental"));
        QVERIFY2(ui_->messages.empty(), ui_->messages.empty() ? "" : ui_->messages[0].c_str());
    }

    void keyFilterDropsOtherCharacters() {
        // Letters and the comma are dropped as typed while digits and the dot stay: 4a0,b.5x
        // becomes 40.5.
        typeInto(0, QStringLiteral("4a0,b.5x"));
        QCOMPARE(box(0)->text(), QStringLiteral("40.5"));
        QTest::keyClick(box(0), Qt::Key_Backspace);
        QCOMPARE(box(0)->text(), QStringLiteral("40."));
        // The minus sign and the space are kept.
        typeInto(1, QStringLiteral("- 1"));
        QCOMPARE(box(1)->text(), QStringLiteral("- 1"));
        // The session's model of box 0 follows the widget, Backspace included.
        QCOMPARE(s_->main.txtAmount[0].text, std::string("40."));
    }

    void enterUpAndDownMoveBetweenBoxes() {
        box(7)->setFocus();
        // Return in the last box wraps to box 0.
        QTest::keyClick(box(7), Qt::Key_Return);
        QVERIFY(box(0)->hasFocus());
        // Up in box 0, like Down in box 7 below, stays put: arrow moves do not wrap, unlike
        // Return.
        QTest::keyClick(box(0), Qt::Key_Up);
        QVERIFY(box(0)->hasFocus());
        // Enter on the keypad moves forward like Return.
        QTest::keyClick(box(0), Qt::Key_Enter);
        QVERIFY(box(1)->hasFocus());
        QTest::keyClick(box(1), Qt::Key_Down);
        QVERIFY(box(2)->hasFocus());
        QTest::keyClick(box(2), Qt::Key_Up);
        QVERIFY(box(1)->hasFocus());
        box(7)->setFocus();
        QTest::keyClick(box(7), Qt::Key_Down);
        QVERIFY(box(7)->hasFocus());
    }

    void focusSelectsTheWholeText() {
        box(3)->setText(QStringLiteral("12.5"));
        box(3)->setFocus();
        // QTRY_COMPARE keeps running the event loop, so a selection made after the focus event
        // still passes.
        QTRY_COMPARE(box(3)->selectedText(), QStringLiteral("12.5"));
    }

    // In an entry box Ctrl+A, Ctrl+C and Ctrl+X select all, copy and cut, as Ctrl+V
    // pastes; elsewhere the same keys run the menu's Clear and Exit.
    void editingKeysEditInAnEntryBoxAndRunTheMenuElsewhere() {
        openEmp();
        // Boxes 0 and 3 filled and ADD run, so a Clear that ran by mistake would show in both
        // boxes and the results.
        typeInto(0, QStringLiteral("40"));
        typeInto(3, QStringLiteral("2"));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("cmdCal")), Qt::LeftButton);
        QVERIFY(!text(QStringLiteral("Label13")).isEmpty());
        // Counts programEnded, which must stay at zero.
        QSignalSpy ended(window_.get(), &Form1::programEnded);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Emptied so any later clipboard text can come only from this test's copy.
        clipboard->clear();
        box(0)->setFocus();
        // Nothing selected, so Ctrl+A has to make the selection.
        box(0)->deselect();
        // Should About open instead, it is shut, so that the check fails rather than waits.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        // Ctrl+A is also About's shortcut; in the box it must select the text.
        QTest::keyClick(box(0), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box(0)->selectedText(), QStringLiteral("40"));
        // Ctrl+C copies; box 3 keeping its 2 shows the menu's Clear did not run.
        QTest::keyClick(box(0), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("40"));
        QCOMPARE(box(3)->text(), QStringLiteral("2"));  // not cleared
        // Ctrl+X cuts the 40, leaves the clipboard holding it and asks no exit question.
        QTest::keyClick(box(0), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box(0)->text(), QString());
        QCOMPARE(clipboard->text(), QStringLiteral("40"));
        QVERIFY(ui_->questions.empty());  // no exit question
        // Ctrl+V, Vacation's shortcut, pastes the 40 back, and the results stay.
        QTest::keyClick(box(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box(0)->text(), QStringLiteral("40"));
        QVERIFY(!text(QStringLiteral("Label13")).isEmpty());

        auto* add = child<QToolButton>(QStringLiteral("cmdCal"));
        add->setFocus();
        // On the ADD button the same keys reach the menu: Ctrl+C clears all eight boxes and all
        // twenty result captions.
        QTest::keyClick(add, Qt::Key_C, Qt::ControlModifier);
        for (int i = 0; i < 8; ++i) QVERIFY(box(i)->text().isEmpty());
        for (const QString& name : resultNames()) QVERIFY2(text(name).isEmpty(), qPrintable(name));
        // Cancel to the save question: the program neither ends nor hides.
        ui_->answers = {corvella::Answer::Cancel};
        QTest::keyClick(add, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ui_->questions, std::vector<std::string>{"     SAVE USER'S SETTINGS?"});
        QCOMPARE(ended.count(), 0);
        QVERIFY(window_->isVisible());
    }

    void newWithAnExistingNameIsRefused() {
        // No to saving the previous user, then Emp as the new name, which already exists.
        ui_->yesNoAnswers = {false};
        ui_->inputAnswers = {std::string("Emp")};
        action("mnuNew")->trigger();
        QCOMPARE(ui_->questions.at(0), std::string("........SAVE PREVIOUS USER?"));
        QCOMPARE(ui_->questions.at(1), std::string("Enter new user:"));
        // One message and nothing else: title and user caption keep their defaults.
        QCOMPARE(ui_->messages.size(), size_t(1));
        QCOMPARE(ui_->messages[0], std::string("........Emp already exists. Use Open"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("QUORVANE SOFTWARE"));
        QCOMPARE(text(QStringLiteral("lbUser")), QStringLiteral("USER"));
    }

    void newNamesTheEmployee() {
        ui_->yesNoAnswers = {false};
        ui_->inputAnswers = {std::string("Ann")};
        action("mnuNew")->trigger();
        // The new name shows at once in the title and user caption.
        QCOMPARE(window_->windowTitle(), QStringLiteral("  User:  Ann"));
        QCOMPARE(text(QStringLiteral("lbUser")), QStringLiteral("Ann"));
        QVERIFY(!fs::exists(dir_ / "Ann.use"));  // nothing written until the first save
    }

    void exitAnsweredNoWritesNothing() {
        openEmp();
        typeInto(0, QStringLiteral("40"));
        // Snapshot taken after typing, so the unsaved 40 must leave no trace on disk.
        const auto before = folderContents(dir_);
        QSignalSpy ended(window_.get(), &Form1::programEnded);
        // No to the save question ends the program and hides the window with the folder untouched.
        ui_->answers = {corvella::Answer::No};
        action("mnuExitItem")->trigger();
        QCOMPARE(ui_->questions.back(), std::string("     SAVE USER'S SETTINGS?"));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window_->isVisible());
        QVERIFY(folderContents(dir_) == before);
    }

    void closeBoxAnsweredYesSavesUnderTheTypedName() {
        openEmp();
        QSignalSpy ended(window_.get(), &Form1::programEnded);
        ui_->answers = {corvella::Answer::Yes};
        ui_->saveAnswers = {{corvella::SaveWindowButton::Save, std::string("Bob")}};
        // Closing the window asks the same question; Yes, then Save under Bob in the save window,
        // writes Bob's .use and .sta.
        window_->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(fs::exists(dir_ / "Bob.use"));
        QVERIFY(fs::exists(dir_ / "Bob.sta"));
    }

    // Ctrl+X, then Esc in the question: nothing is saved, and the program stays.
    void exitCancelledByEscKeepsTheProgram() {
        // A real QtUi and its own window rather than the fixture's ScriptedUi, so a real message
        // box receives Esc.
        QtUi qtUi;
        Session session(qtUi, dir_);
        Form1 w(session);
        qtUi.setParentWindow(&w);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto before = folderContents(dir_);
        QSignalSpy ended(&w, &Form1::programEnded);
        QMessageBox::StandardButtons buttons;
        // Queued before Ctrl+X; it runs inside the question box's loop, records its buttons and
        // presses Esc.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            buttons = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        auto* cal = w.findChild<QToolButton*>(QStringLiteral("cmdCal"));
        cal->setFocus();
        QTest::keyClick(cal, Qt::Key_X, Qt::ControlModifier);
        // Esc in a box offering Cancel answers neither Yes nor No: the program stays and nothing
        // is written.
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(ended.count(), 0);
        QVERIFY(w.isVisible());
        QVERIFY(folderContents(dir_) == before);
    }

    void quitInTheSaveWindowEndsWithoutSaving() {
        const auto before = folderContents(dir_);
        QSignalSpy ended(window_.get(), &Form1::programEnded);
        // Quit in the save window ends the program; the typed name Zed is never written.
        ui_->saveAnswers = {{corvella::SaveWindowButton::Quit, std::string("Zed")}};
        action("mnuSave")->trigger();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window_->isVisible());
        QVERIFY(folderContents(dir_) == before);
    }

    void aboutBoxShowsTheBuildVersion() {
        AboutDialog about;
        // The label carries the version the test is built with.
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version %1").arg(QStringLiteral(CORVELLA_TEST_VERSION)));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblCompany"))->text(),
                 QStringLiteral("QUORVANE"));
        QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(),
                 QStringLiteral("OK"));
    }

    // Another program saved the open employee: ADD asks in the desktop's own box, and
    // Reload shows the other program's figures instead of writing over them.
    void aSaveOverAnotherProgramsChangeAsksReloadOverwriteOrCancel() {
        QtUi qtUi;
        Session session(qtUi, dir_);
        Form1 w(session);
        qtUi.setParentWindow(&w);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(session.openEmployee(dir_ / "Emp.use"));
        {
            corvella::ScriptedUi otherUi;
            Session other(otherUi, dir_);
            other.Form_Load();
            QVERIFY(other.openEmployee(dir_ / "Emp.use"));
            other.openLeave().vac.startBalance.text = "77";
            QCOMPARE(int(other.leaveSave()), int(corvella::RunOutcome::Done));
        }
        // Snapshot after the other save; the window's run must leave it as it is.
        const auto afterOther = folderContents(dir_);
        QStringList buttons, said;
        // Polls every 10 ms until a modal box is up, then clicks OK where there is one, else
        // records every button and clicks Reload. It queues itself again until two boxes have been
        // answered.
        std::function<void()> answerBoxes = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return QTimer::singleShot(10, this, answerBoxes);
            said << box->text();
            QAbstractButton* chosen = box->button(QMessageBox::Ok);
            if (!chosen)
                for (QAbstractButton* b : box->buttons()) {
                    buttons << b->text();
                    if (b->text() == QStringLiteral("&Reload")) chosen = b;
                }
            chosen->click();
            // Two boxes expected: the conflict question, then a notice.
            if (said.size() < 2) QTimer::singleShot(10, this, answerBoxes);
        };
        QTimer::singleShot(0, this, answerBoxes);
        auto* hours = w.findChild<QLineEdit*>(QStringLiteral("txtAmount(0)"));
        hours->setFocus();
        QTest::keyClicks(hours, QStringLiteral("40"));
        QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("cmdCal")), Qt::LeftButton);
        // QTRY waits for both boxes, which open from inside the ADD click.
        QTRY_COMPARE(said.size(), 2);
        // Sorted, so the check does not depend on how the box lays out its buttons.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&Overwrite", "&Reload", "Cancel"}));
        // The first box names the changed file Emp.hol; the second says the figures were not
        // saved.
        QVERIFY(said[0].contains(QStringLiteral("Emp.hol was changed by another program")));
        QVERIFY(said[1].contains(QStringLiteral("not saved")));
        QVERIFY(folderContents(dir_) == afterOther);
        // After Reload the window's session holds the other program's 77.
        QCOMPARE(session.leaveScreen().vac.startBalance.text, std::string("77"));
    }

    // The Qt answers to the session's questions, worked from inside their own loops.
    void qtUiMessagesAndQuestions() {
        QtUi ui;
        QString title, body;
        int icon = -1;
        // Queues a click for the next box, on the requested button if the box has it, otherwise
        // OK, and records its title, text and icon.
        auto answer = [&](QMessageBox::StandardButton button) {
            QTimer::singleShot(0, this, [&, button] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                title = box->windowTitle();
                body = box->text();
                icon = box->icon();
                box->button(box->standardButtons() & button ? button : QMessageBox::Ok)->click();
            });
        };
        answer(QMessageBox::Ok);
        // With no title given the box uses the program title, QUORVANE SOFTWARE.
        ui.message("You have corupted a file.", corvella::Icon::Warning);
        QCOMPARE(title, QStringLiteral("QUORVANE SOFTWARE"));
        QCOMPARE(body, QStringLiteral("You have corupted a file."));
        QCOMPARE(icon, int(QMessageBox::Warning));

        answer(QMessageBox::Ok);
        // A third argument sets the title; Icon::None becomes QMessageBox::NoIcon.
        ui.message("........<b> already exists. Use Open", corvella::Icon::None, "Other");
        QCOMPARE(title, QStringLiteral("Other"));
        QCOMPARE(icon, int(QMessageBox::NoIcon));

        answer(QMessageBox::Yes);
        // askYesNo returns true for Yes and false for No; its second argument is the box title.
        QVERIFY(ui.askYesNo("     SAVE USER'S SETTINGS?", "Save?"));
        QCOMPARE(title, QStringLiteral("Save?"));
        QCOMPARE(body, QStringLiteral("     SAVE USER'S SETTINGS?"));
        answer(QMessageBox::No);
        QVERIFY(!ui.askYesNo("........SAVE PREVIOUS USER?", "Save?"));
    }

    void fileFilterInQtForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Filters written as description and pattern joined by bars become Qt's form; a
        // description already holding its pattern is kept as is.
        QTest::newRow("employees") << "Saved Files (*.use)|*.use"
                                   << "Saved Files (*.use)";
        // A bare description gets its pattern appended in parentheses.
        QTest::newRow("bare description") << "Pay periods|*.prv"
                                          << "Pay periods (*.prv)";
        // Each pair becomes its own filter, joined by ;;.
        QTest::newRow("two filters") << "Saved Files (*.use)|*.use|All|*.*"
                                     << "Saved Files (*.use);;All (*.*)";
        // Patterns split by ; are joined by spaces inside one parenthesis.
        QTest::newRow("several patterns") << "Text|*.txt;*.csv"
                                          << "Text (*.txt *.csv)";
    }
    void fileFilterInQtForm() {
        QFETCH(QString, filter);
        QTEST(qtFileFilter(filter.toStdString()), "expected");
    }

    void saveWindowReportsItsButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("save") << "cmdSaveUser" << int(corvella::SaveWindowButton::Save);
        QTest::newRow("no") << "cmdEnd" << int(corvella::SaveWindowButton::No);
        QTest::newRow("quit") << "cmdQuit" << int(corvella::SaveWindowButton::Quit);
        // An empty name means the window's close box is used instead of a button.
        QTest::newRow("close box") << "" << int(corvella::SaveWindowButton::Close);
    }
    void saveWindowReportsItsButton() {
        QFETCH(QString, button);
        // Opened with Emp, the already open file's name, prefilled.
        SaveUserDialog w(QStringLiteral("Emp"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Save User"));
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("txtSaveUser"));
        QCOMPARE(name->text(), QStringLiteral("Emp"));
        QCOMPARE(name->placeholderText(), QStringLiteral("File that is already opened."));
        w.show();
        name->setFocus();
        // Focus selects the prefilled name, so typing Bob replaces it.
        QTRY_COMPARE(name->selectedText(), QStringLiteral("Emp"));
        QTest::keyClicks(name, QStringLiteral("Bob"));
        if (button.isEmpty())
            w.close();
        else
            w.findChild<QPushButton*>(button)->click();
        // Whatever ended it, the window reports which button and keeps the typed name.
        QTEST(int(w.button()), "expected");
        QCOMPARE(w.name(), QStringLiteral("Bob"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
