#pragma once

#include "ui/tags/SCTagStyledString.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// The modal tags picker: a prompt and one pop-up list of styled entries, OK and Cancel. The
// first entry is chosen at first; with no entries OK is disabled and only Cancel ends it.
class SCTagsPicker : public QDialog {
public:
    explicit SCTagsPicker(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    void SetPrompt(const QString& prompt);
    void SetList(const std::vector<SCTagStyledString>& entries);
    // Runs it modally; true when it ended with OK.
    bool Run();
    // The chosen entry's text after OK; empty before.
    QString StringValue() const { return mItemSelected; }

    QComboBox* GetListPopUpButton() const { return mList; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QLabel* GetPromptText() const { return mPromptText; }

private:
    void Ok();

    QString mItemSelected;
    QLabel* mPromptText;
    QComboBox* mList;
    QPushButton* mCancelButton;
    QPushButton* mOkButton;
};
