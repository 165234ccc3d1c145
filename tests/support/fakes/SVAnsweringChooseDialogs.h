/*
 * Answers requests for a choose dialog without showing one: each request is logged in asked and
 * gets a dialog with its own copy of answer. A test must therefore set answer before the dialog is
 * made, as a later change does not reach it.
 */
#pragma once

#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Choose dialogs that answer the file set here (none: cancelled) and record what they were asked,
// as "title|prompt|extension|…".
class SVAnsweringChooseDialogs : public SVCommonDialogFactory {
public:
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVChooseDialog> NewChooseDialog(const std::string& title, const std::string& prompt,
                                                    const std::vector<std::string>& extensions) override
    {
        asked.push_back(title + "|" + prompt);
        // Extends the entry just pushed: title "Open", prompt "Pick" and extensions "svxt", "txt"
        // give "Open|Pick|svxt|txt".
        for (const std::string& extension : extensions)
            asked.back() += "|" + extension;
        return std::make_unique<Dialog>(answer);
    }

    std::string answer;
    std::vector<std::string> asked;

private:
    class Dialog : public SVChooseDialog {
    public:
        explicit Dialog(std::string answer) : mAnswer(std::move(answer)) {}
        // An empty path means cancelled; GetFile still returns a non-null spec then.
        bool Run() override { return !mAnswer.empty(); }
        std::shared_ptr<SVFileSpec> GetFile() const override { return std::make_shared<SVFileSpec>(mAnswer); }

    private:
        std::string mAnswer;
    };
};
