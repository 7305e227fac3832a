#pragma once
// "Direct Deposit File" (Forms menu): writes the bank's file of a pay period, over the
// session's screen of it.
#include <QDialog>

#include "shell/session.h"

class QLabel;

namespace corvella::gui {
class BoundLineEdit;
class BoundCheckBox;
}  // namespace corvella::gui

class AchDialog : public QDialog {
    Q_OBJECT
  public:
    AchDialog(corvella::Session& s, QWidget* parent = nullptr);

    // Writes the file at `file`; false (with a message shown) when it was not written.
    bool WriteFile(const QString& file);

  protected:
    void done(int r) override;

  private:
    corvella::Session& session_;
    corvella::gui::BoundLineEdit* row_ = nullptr;
    corvella::gui::BoundLineEdit* date_ = nullptr;
    corvella::gui::BoundCheckBox* prenote_ = nullptr;
    QLabel* result_ = nullptr;
};
