#pragma once

#include "model/app/SVImportFormatPromptFactory.h"

#include <memory>

class QCheckBox;
class QDialog;

// The notice of a legacy-format document as a window: the message, a "do not show again" box
// and OK. The window is made with the prompt and goes with it.
class SCImportSvrFormatPrompt : public SVImportSvrFormatPrompt {
public:
    static constexpr char kSuppressCheckTitle[] = "Do not show this message again";

    SCImportSvrFormatPrompt();
    ~SCImportSvrFormatPrompt() override;

    // Puts the message for the document name into the window and runs it modally until OK.
    void Show() override;
    // Whether the box is ticked.
    bool IsSuppressChecked() const override;

    QDialog& GetDialog() const { return *mDialog; }

private:
    std::unique_ptr<QDialog> mDialog;
    QCheckBox* mSuppressCheck = nullptr;
};

// Makes the notice with its window for the import prompt kind, the silent prompt for any other.
class SCImportFormatPromptFactory : public SVImportFormatPromptFactory {
public:
    std::unique_ptr<SVImportSvrFormatPrompt> CreatePrompt(const std::string& kind) override;
};

namespace sv::ui {
// Makes the platform's import notice factory the program's.
void InstallImportFormatPromptFactory();
} // namespace sv::platform
