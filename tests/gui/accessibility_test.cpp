// What a screen reader finds in the main window, walked through Qt's accessibility tree:
// every box, button and value is named in words, never by an internal control name, and
// an amount is read by what it is with the value shown.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "gui/accessible_value.h"
#include "gui/ach_dialog.h"
#include "gui/company_dialog.h"
#include "gui/deposit_dialog.h"
#include "gui_fixture.h"

using namespace corvella;
using namespace corvella::test;

class AccessibilityTest : public QObject, public GuiTestBase {
    Q_OBJECT

    static void walk(QAccessibleInterface* i, const std::function<void(QAccessibleInterface*)>& f) {
        // An interface that is null or no longer valid is skipped with its whole subtree; the rest
        // is visited parent first, depth first.
        if (!i || !i->isValid()) return;
        f(i);
        for (int k = 0; k < i->childCount(); ++k) walk(i->child(k), f);
    }

    // The names of the window's visible elements that should have one and do not, or
    // have an internal one.
    static QStringList unnamed(QWidget* window) {
        // Matches an internal prefix followed by a capital, a digit or a parenthesis: "cmdCal",
        // "Label13" and "lbTaxDed(0)" match, while "Labels" or "Federal Tax" do not. Being static,
        // the pattern is built once for the run.
        static const QRegularExpression internal(
            QStringLiteral("^(txt|lb|cmd|ck|cbo|opt|mnu|fra|frame|Label|Command|Text)[A-Z0-9(]"));
        QStringList faults;
        walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* i) {
            auto* w = qobject_cast<QWidget*>(i->object());
            // Only shown widgets count; interfaces with no widget behind them, and hidden widgets,
            // add nothing.
            if (!w || !w->isVisible()) return;
            const auto* label = qobject_cast<QLabel*>(w);
            const QAccessible::Role role = i->role();
            const bool interactive =
                role == QAccessible::EditableText || role == QAccessible::ComboBox ||
                role == QAccessible::CheckBox || role == QAccessible::RadioButton ||
                role == QAccessible::Button || role == QAccessible::SpinBox;
            // A label is held to the rule only when gui::isValueLabel picks it out; other labels
            // are passed over.
            if (!interactive && !(label && gui::isValueLabel(label))) return;
            const QString name = i->text(QAccessible::Name);
            // A blank name, one shaped like an internal control name, or one equal to the widget's
            // objectName is a fault. Each fault is listed as objectName, numeric role and the name
            // read.
            if (name.trimmed().isEmpty() || internal.match(name).hasMatch() ||
                name == w->objectName())
                faults
                    << QStringLiteral("%1 (%2): \"%3\"").arg(w->objectName()).arg(role).arg(name);
        });
        return faults;
    }

  private slots:
    // QtTest calls this after every test function, so stop() runs even when a check failed.
    void cleanup() { stop(); }

    void theMainWindowNamesEveryBoxButtonAndAmount() {
        startFolder();
        openEmployee();
        showWindow();
        // Checked once before any run, while the value labels are empty, and again after ADD at
        // the end.
        const QStringList before = unnamed(window_.get());
        QVERIFY2(before.isEmpty(), qPrintable(before.join(QLatin1Char('\n'))));

        // Before a run an amount reads as empty, by its own name, not its frame's title.
        auto* federal = window_->findChild<QLabel*>(QStringLiteral("lbTaxDed(0)"));
        QAccessibleInterface* f = QAccessible::queryAccessibleInterface(federal);
        QCOMPARE(f->text(QAccessible::Name), QStringLiteral("Federal Tax"));
        QCOMPARE(f->text(QAccessible::Value), QString());

        auto* hours = window_->findChild<QLineEdit*>(QStringLiteral("txtAmount(0)"));
        QVERIFY(hours);
        hours->setFocus();
        // Forty hours in the first box, then the ADD button, so the value labels get figures.
        QTest::keyClicks(hours, QStringLiteral("40"));
        QTest::mouseClick(window_->findChild<QToolButton*>(QStringLiteral("cmdCal")),
                          Qt::LeftButton);
        // After the run the accessible Value is exactly the label's shown text, and that text is
        // not empty.
        QCOMPARE(f->text(QAccessible::Value), federal->text());
        QVERIFY(!federal->text().isEmpty());
        QAccessibleInterface* net = QAccessible::queryAccessibleInterface(
            window_->findChild<QLabel*>(QStringLiteral("lbNet")));
        QCOMPARE(net->text(QAccessible::Name), QStringLiteral("Net pay"));
        QVERIFY(!net->text(QAccessible::Value).isEmpty());
        const QStringList after = unnamed(window_.get());
        QVERIFY2(after.isEmpty(), qPrintable(after.join(QLatin1Char('\n'))));
    }

    void theDirectDepositAndCompanyWindowsNameEveryBox() {
        startFolder();
        openEmployee();
        showWindow();
        // All three windows share the test's session and have the main window as parent. They are
        // shown with show(), not exec(), so the checks run without a modal loop.
        DepositDialog deposit(*s_, window_.get());
        CompanyDialog company(*s_, window_.get());
        AchDialog ach(*s_, window_.get());
        for (QDialog* d : {static_cast<QDialog*>(&deposit), static_cast<QDialog*>(&company),
                           static_cast<QDialog*>(&ach)}) {
            // Each window is checked while shown, then hidden before the next one.
            d->show();
            const QStringList faults = unnamed(d);
            QVERIFY2(faults.isEmpty(), qPrintable(d->windowTitle() + QStringLiteral(": ") +
                                                  faults.join(QLatin1Char('\n'))));
            d->hide();
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
