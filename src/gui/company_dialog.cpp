/*
 * Builds the company dialog over the session's CompanyScreen: line edits for the company and its
 * direct deposit bank, plus a combo box for the deposit schedule. Each widget is bound to a screen
 * field and guarded to act only while this screen stays loaded. Every edit is collected in edits_,
 * so SaveCompany can push them all with the combo before companySave. Save closes the dialog only
 * when that succeeds, and done closes the screen on every exit.
 */
#include "gui/company_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/bound_widgets.h"

using namespace corvella;
using namespace corvella::gui;

CompanyDialog::CompanyDialog(Session& s, QWidget* parent) : QDialog(parent), session_(s) {
    setObjectName("DialogCompany");
    setWindowTitle("Company");

    CompanyScreen& m = session_.companyScreen();  // reports a damaged Company.sav
    const ModelGuard mine = [this, model = &m] { return session_.loadedCompanyScreen() == model; };
    auto* form = new QFormLayout;
    // Shared by both forms, so every edit, main or bank, gets the guard, the pull and a place in
    // edits_.
    auto rowIn = [&](QFormLayout* into, TextBox& box, const char* name, const char* caption) {
        auto* e = new BoundLineEdit(box, name);
        e->setGuard(mine);
        e->pull();
        edits_.push_back(e);
        auto* label = new QLabel(caption);
        label->setBuddy(e);
        into->addRow(label, e);
        return e;
    };
    auto row = [&](TextBox& box, const char* name, const char* caption) {
        return rowIn(form, box, name, caption);
    };
    row(m.txtLegalName, "txtLegalName", "&Legal name")
        ->setMinimumWidth(36 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    row(m.txtTradeName, "txtTradeName", "&Trade name");
    row(m.txtCoAddress, "txtCoAddress", "&Address");
    row(m.txtCoCityStateZip, "txtCoCityStateZip", "&City, state and zip");
    row(m.txtEin, "txtEin", "&EIN")->setPlaceholderText("NN-NNNNNNN");
    row(m.txtStateId, "txtStateId", "&State employer account number");
    QStringList schedules;
    for (std::string_view t : kDepositSchedules)
        schedules << QString::fromUtf8(t.data(), qsizetype(t.size()));
    schedule_ = new BoundComboBox(m.cboDepositSchedule, "cboDepositSchedule", schedules);
    schedule_->setGuard(mine);
    schedule_->pull();
    auto* scheduleLabel = new QLabel("&Deposit schedule");
    scheduleLabel->setBuddy(schedule_);
    form->addRow(scheduleLabel, schedule_);

    // What the employer's bank gives it for direct deposit files.
    auto* bank = new QGroupBox("Direct deposit");
    bank->setObjectName("fraAch");
    auto* bankForm = new QFormLayout(bank);
    auto bankRow = [&](TextBox& box, const char* name, const char* caption, const char* tip) {
        auto* e = rowIn(bankForm, box, name, caption);
        e->setToolTip(tip);
        // Prefixed so a screen reader tells these apart from the company's own fields: "Bank
        // &name" reads as "Direct deposit, Bank name".
        e->setAccessibleName("Direct deposit, " + QString(caption).remove('&'));
        return e;
    };
    bankRow(m.txtAchDestination, "txtAchDestination", "&Bank routing number",
            "The immediate destination: the routing number of the bank that takes the file")
        ->setMaxLength(9);
    bankRow(m.txtAchDestinationName, "txtAchDestinationName", "Bank &name",
            "The bank's name as it gave it, up to 23 characters")
        ->setMaxLength(23);
    bankRow(m.txtAchOrigin, "txtAchOrigin", "Immediate &origin",
            "Up to 10 characters, as the bank gave it")
        ->setMaxLength(10);
    bankRow(m.txtAchOriginName, "txtAchOriginName", "O&rigin name",
            "The company's name as the bank has it, up to 23 characters")
        ->setMaxLength(23);
    bankRow(m.txtAchCompanyId, "txtAchCompanyId", "Com&pany ID",
            "The company identification, 10 characters, commonly 1 followed by the EIN")
        ->setMaxLength(10);
    bankRow(m.txtAchOdfi, "txtAchOdfi", "Ori&ginating bank routing number",
            "The routing number of the company's own bank")
        ->setMaxLength(9);

    auto* save = new QPushButton("Save");
    save->setObjectName("cmdSave");
    save->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cmdCancel");
    connect(save, &QPushButton::clicked, this, [this] {
        // A failed save leaves the dialog open.
        if (SaveCompany()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(bank);
    root->addLayout(buttons);
}

bool CompanyDialog::SaveCompany() {
    // Every edit and the combo are pushed first, so companySave works from the fields as typed.
    for (auto* e : edits_) e->push();
    schedule_->push();
    return session_.companySave();
}

void CompanyDialog::done(int r) {
    // Reached by Save, Cancel and Escape alike, so the screen is closed however the dialog ends.
    session_.companyClose();
    QDialog::done(r);
}
