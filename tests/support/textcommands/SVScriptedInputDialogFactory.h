#pragma once

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <string>
#include <vector>

// One input dialog as the factory was asked to run it.
struct SVAskedInput {
    std::string prompt;
    std::string title;
    std::string initialText;
};

// A recording dialog factory whose input dialog answers the scripted text (or cancels) and records what it
// was asked. Install it with SVScopedDialogFactory<SVScriptedInputDialogFactory>.
class SVScriptedInputDialogFactory : public SVRecordingDialogFactory {
public:
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, const std::string&, const Filter*) override
    {
        asked.push_back({prompt, title, initialText});
        return InputDialogResult(cancel, cancel ? initialText : answer);
    }

    std::string answer;
    bool cancel = false;
    std::vector<SVAskedInput> asked;
};
