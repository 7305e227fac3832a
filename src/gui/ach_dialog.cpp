/*
 * Builds the direct deposit dialog over the session's AchScreen. Two line edits and a check box
 * are bound to the screen's fields, a label shows its last result caption, and buttons write the
 * file or close. Each edit's guard holds only while the session still has this same screen loaded.
 * Writing asks for a path, pushes the two edits and calls achWrite, and every way the dialog ends
 * passes through done, which closes the screen.
 */
#include "gui/ach_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/bound_widgets.h"

using namespace corvella;
using namespace corvella::gui;

AchDialog::AchDialog(Session& s, QWidget* parent) : QDialog(parent), session_(s) {
    setObjectName("DialogAch");
    setWindowTitle("Direct Deposit File");

    AchScreen& m = session_.achScreen();
    // Compares the pointer captured now with the one loaded when the guard runs, so it fails once
    // the screen is closed or replaced.
    const ModelGuard mine = [this, model = &m] { return session_.loadedAchScreen() == model; };
    auto* form = new QFormLayout;
    auto edit = [&](TextBox& box, const char* name, const char* caption) {
        auto* e = new BoundLineEdit(box, name);
        e->setGuard(mine);
        e->pull();
        auto* label = new QLabel(caption);
        label->setBuddy(e);
        // Drops the mnemonic marker, so "Ledger &row" reads as "Ledger row".
        e->setAccessibleName(label->text().remove('&'));
        form->addRow(label, e);
        return e;
    };
    row_ = edit(m.txtAchRow, "txtAchRow", "Ledger &row");
    row_->setToolTip("The row of the pay period in Year To Date; it must be posted");
    date_ = edit(m.txtPayDate, "txtPayDate", "Pay &date");
    date_->setPlaceholderText("YYYY-MM-DD");
    date_->setToolTip(
        "The day the pay reaches the accounts; a weekend or a bank holiday "
        "moves it to the next banking day");
    prenote_ = new BoundCheckBox(m.ckPrenoteOnly, "ckPrenoteOnly",
                                 "&Prenotes only, for accounts not verified yet");
    prenote_->pull();
    // Toggles the model and then pulls its state back into the box; does nothing once no screen is
    // loaded.
    connect(prenote_, &QCheckBox::clicked, this, [this] {
        if (!session_.loadedAchScreen()) return;
        prenote_->toggleModel();
        prenote_->pull();
    });
    result_ = new QLabel;
    result_->setObjectName("lblAchResult");
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->setAccessibleName("Last file written");
    result_->setWordWrap(true);

    auto* write = new QPushButton("&Write File…");
    write->setObjectName("cmdWrite");
    write->setDefault(true);
    auto* close = new QPushButton("&Close");
    close->setObjectName("cmdClose");
    connect(write, &QPushButton::clicked, this, [this] {
        const QString start = QDir(QString::fromStdString(session_.dir.string()))
                                  .filePath(QStringLiteral("payroll.ach"));
        QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Write the bank's file"),
                                                    start, QStringLiteral("ACH Files (*.ach)"));
        if (file.isEmpty()) return;
        // A name without a suffix, such as "pay", becomes "pay.ach"; one with any suffix is kept
        // as typed.
        if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".ach");
        WriteFile(file);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(write);
    buttons->addWidget(close);

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(prenote_);
    root->addWidget(result_, 1);
    root->addLayout(buttons);
    resize(520, 320);
}

bool AchDialog::WriteFile(const QString& file) {
    if (!session_.loadedAchScreen()) return false;
    row_->push();
    date_->push();
    const bool written = session_.achWrite(file.toStdString());
    // The screen is looked up again after achWrite; when none is loaded then, the label keeps its
    // old text.
    if (const AchScreen* m = session_.loadedAchScreen())
        result_->setText(QString::fromStdString(m->lblAchResult.caption));
    return written;
}

void AchDialog::done(int r) {
    // The Close button, Escape and any accept or reject all end here, so the screen is closed on
    // every exit.
    session_.achClose();
    QDialog::done(r);
}
