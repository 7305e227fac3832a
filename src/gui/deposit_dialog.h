#pragma once
// "Direct Deposit" (from User Info): the open employee's bank accounts, over the session's
// deposit screen. Its Save writes the accounts alone.
#include <QDialog>
#include <vector>

#include "shell/session.h"

namespace corvella::gui {
class BoundLineEdit;
class BoundComboBox;
class BoundCheckBox;
}  // namespace corvella::gui

class DepositDialog : public QDialog {
    Q_OBJECT
  public:
    DepositDialog(corvella::Session& s, QWidget* parent = nullptr);

    // Stores the boxes and writes the accounts' file; false (with a message shown) when a
    // box is refused or the file could not be written.
    bool SaveDeposit();

  protected:
    void done(int r) override;

  private:
    void pull();
    corvella::Session& session_;
    std::vector<corvella::gui::BoundLineEdit*> edits_;
    std::vector<corvella::gui::BoundComboBox*> lists_;
    corvella::gui::BoundCheckBox* prenote_ = nullptr;
};
