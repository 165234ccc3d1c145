#pragma once

#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class SVDialogTypeImp;

// One alert of the dialog factory: a message box with its buttons in the order they were added.
// The platform's answer is 1000 for the first button, 1001 and 1002 for the second and third, and
// 0 when the alert ended without a button (dismissed or closed).
class SCAlert {
public:
    static constexpr int kFirstButton = 1000;
    static constexpr int kStopped = 0;

    // A box of the factory's own (null parent), or a sheet on the parent window.
    explicit SCAlert(QWidget* parent = nullptr);
    ~SCAlert();
    SCAlert(const SCAlert&) = delete;
    SCAlert& operator=(const SCAlert&) = delete;

    // The box; null once the window it sat on has taken it down with itself.
    QMessageBox* GetBox() const { return mBox; }
    void SetTexts(const std::string& message, const std::string& informative);
    // The icon of the dialog type's style (warning without one).
    void SetStyle(const std::shared_ptr<SVDialogTypeImp>& dialogType);
    QPushButton* AddButton(const std::string& title, QMessageBox::ButtonRole role);
    const std::vector<QPointer<QPushButton>>& GetButtons() const { return mButtons; }
    // The platform's answer, from the button that ended the alert.
    int GetAnswer() const;

    // Whether the alert runs modally now (DismissAlert stops only such an alert).
    bool IsRunning() const { return mRunning; }
    void SetRunning(bool running) { mRunning = running; }

private:
    std::unique_ptr<QMessageBox> mOwned;
    QPointer<QMessageBox> mBox;
    std::vector<QPointer<QPushButton>> mButtons;
    bool mRunning = false;
};

namespace sv::platform {
// The AlertResult of the platform's answer for the kind: the first button OK (kinds 0, 1) or Yes
// (kinds 2, 3), the second Cancel or No, the third Cancel; 0 (stopped) Cancel, 1 OK; anything
// else 4.
int ToAlertResult(int platformAnswer, int kind);
// What a sheet alert answers: 222, 111 and 333 for the first, second and third button, 0 else.
int ToSheetResult(int platformAnswer);
// What the first button of the kind answers.
int FirstButtonResult(int kind);
} // namespace sv::platform
