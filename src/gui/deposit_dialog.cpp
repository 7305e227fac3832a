/*
 * Builds a direct-deposit dialog over the session's deposit screen. It makes one group of bound
 * widgets for each entry of the screen's rows, then a prenote check box, then Save and Cancel.
 * Every bound box carries a guard that holds only while the session's loaded deposit screen is
 * still the one captured here, so the widgets stop touching a screen the session has replaced. The
 * constructor ends by pulling model values into the widgets. SaveDeposit pushes them back and asks
 * the session to write, and every way of closing passes through done, which tells the session to
 * close the screen.
 */
#include "gui/deposit_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/bound_widgets.h"

using namespace corvella;
using namespace corvella::gui;

DepositDialog::DepositDialog(Session& s, QWidget* parent) : QDialog(parent), session_(s) {
    setObjectName("DialogDeposit");
    setWindowTitle("Direct Deposit");

    DepositScreen& m = session_.depositScreen();  // reports a damaged file
    // The guard compares addresses: after the session loads another deposit screen, or none,
    // loadedDepositScreen no longer returns this pointer and the guard turns false.
    const ModelGuard mine = [this, model = &m] { return session_.loadedDepositScreen() == model; };
    QStringList types;
    for (std::string_view t : kAccountTypes)
        types << QString::fromUtf8(t.data(), qsizetype(t.size()));

    auto* root = new QVBoxLayout(this);
    // Both tables hold two entries indexed by row, so the loop below expects at most two rows; the
    // second row's fourth mnemonic is empty because that row has no share box.
    const char* const titles[] = {"First account", "Second account"};
    const char* const mnemonics[][4] = {
        {"&Type", "&Routing number", "&Account number", "Amount or &percent"},
        {"T&ype", "R&outing number", "A&ccount number", ""}};
    for (size_t i = 0; i < m.rows.size(); ++i) {
        DepositRow& row = m.rows[i];
        const auto& names = kDepositBoxNames[i];
        auto* group = new QGroupBox(titles[i]);
        group->setObjectName(i == 0 ? "fraAccount1" : "fraAccount2");
        auto* grid = new QGridLayout(group);
        // Gives accessible names such as "First account, Routing number": the label's "&Routing
        // number" loses its '&' and is put after this prefix.
        const QString prefix = QString::fromLatin1(titles[i]) + ", ";
        auto caption = [&](const char* text, QWidget* buddy, int column) {
            auto* label = new QLabel(text);
            label->setBuddy(buddy);
            buddy->setAccessibleName(prefix + label->text().remove('&'));
            grid->addWidget(label, 0, column);
            grid->addWidget(buddy, 1, column);
        };
        auto* type = new BoundComboBox(row.cboType, names[0], types);
        type->setGuard(mine);
        lists_.push_back(type);
        caption(mnemonics[i][0], type, 0);
        auto edit = [&](TextBox& box, const char* name) {
            auto* e = new BoundLineEdit(box, name);
            e->setGuard(mine);
            edits_.push_back(e);
            return e;
        };
        auto* routing = edit(row.txtRouting, names[1]);
        // A routing number is capped at 9 characters, the count the placeholder names.
        routing->setMaxLength(9);
        routing->setPlaceholderText("9 digits");
        caption(mnemonics[i][1], routing, 1);
        auto* account = edit(row.txtAccount, names[2]);
        account->setMaxLength(static_cast<int>(kLongestAccountNumber));
        caption(mnemonics[i][2], account, 2);
        // Only the first account states its share; the second row's column 3 holds a plain label
        // instead of an entry box.
        if (i == 0) {
            auto* share = edit(row.txtShare, names[3]);
            share->setPlaceholderText("100.00 or 10%");
            share->setToolTip(
                "With two accounts: what the first takes of the net pay, an amount or a "
                "percentage. The second takes the rest. Leave it empty with one account.");
            caption(mnemonics[i][3], share, 3);
        } else {
            auto* rest = new QLabel("Takes the rest of the net pay");
            grid->addWidget(rest, 1, 3);
        }
        // The account-number column takes all spare width.
        grid->setColumnStretch(2, 1);
        root->addWidget(group);
    }
    prenote_ = new BoundCheckBox(m.ckPrenote, "ckPrenote",
                                 "&Not verified yet: send a prenote and pay by check meanwhile");
    // With no loaded deposit screen the click returns at once; otherwise toggleModel runs and pull
    // then shows the box as the model now holds it.
    connect(prenote_, &QCheckBox::clicked, this, [this] {
        if (!session_.loadedDepositScreen()) return;
        prenote_->toggleModel();
        prenote_->pull();
    });
    root->addWidget(prenote_);

    auto* save = new QPushButton("&Save");
    save->setObjectName("cmdSave");
    save->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cmdCancel");
    // The dialog closes only when SaveDeposit returns true; on false it stays open, unless
    // SaveDeposit has already rejected it.
    connect(save, &QPushButton::clicked, this, [this] {
        if (SaveDeposit()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    pull();
}

// Copies the model into every line edit, every combo box and the prenote box, in that order.
void DepositDialog::pull() {
    for (auto* e : edits_) e->pull();
    for (auto* c : lists_) c->pull();
    prenote_->pull();
}

// The boxes are pushed only while the screen is still loaded. If depositSave fails with the screen
// still loaded, the dialog stays open for another try.
bool DepositDialog::SaveDeposit() {
    if (session_.loadedDepositScreen()) {
        for (auto* e : edits_) e->push();
        for (auto* c : lists_) c->push();
        if (session_.depositSave()) return true;
    }
    // The employee was read again from the disk (Reload): these boxes are no longer its.
    if (!session_.loadedDepositScreen()) reject();
    return false;
}

// Both accept and reject end here, so depositClose runs on every close path before the dialog
// itself closes.
void DepositDialog::done(int r) {
    session_.depositClose();
    QDialog::done(r);
}
