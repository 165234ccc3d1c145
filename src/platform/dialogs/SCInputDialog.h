#pragma once

#include "platform/windows/SCWindowController.h"

#include <string>

class Filter;
class QLabel;
class QLineEdit;
class QPushButton;
class SCFilteredTextField;

// The modal dialog that asks for one line of text or one number: a prompt, a field (a digits-only
// field for a numeric filter) and the default and Cancel buttons. The default button accepts the
// entry only when the filter accepts it; otherwise the dialog stays open with the writer's text.
class SCInputDialog : public SCWindowController {
public:
    // The filter is not owned and must outlive the dialog; none accepts anything.
    explicit SCInputDialog(const Filter* filter, QWidget* parent = nullptr);

    void SetTitle(const std::string& title);
    void SetPrompt(const std::string& prompt);
    // The text of the visible field.
    void SetStringValue(const std::string& text);
    // An empty title keeps "OK".
    void SetDefaultButtonTitle(const std::string& title);
    std::string StringValue() const;

    // Runs the dialog modally; true when the entry was accepted. The window that was active
    // before is active again afterwards.
    bool Run();
    // The default button's action: ends with code 1 when the filter accepts the entry.
    void Ok();
    // Ends with code 0.
    void Cancel();

    QLineEdit* GetTextField() const { return mTextField; }
    SCFilteredTextField* GetNumberField() const { return mNumberField; }
    QLabel* GetPromptField() const { return mPromptField; }
    QPushButton* GetDefaultButton() const { return mDefaultButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    // The field the writer types in.
    QLineEdit* GetVisibleField() const;

private:
    bool IsNumeric() const;

    const Filter* mFilter;
    QLabel* mPromptField;
    QLineEdit* mTextField;
    SCFilteredTextField* mNumberField;
    QPushButton* mDefaultButton;
    QPushButton* mCancelButton;
};
