#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

// The prompt about a change of format when a document is exported: the hook exists, and in
// this program the prompt shows nothing and counts as "do not show again".
class SVSaveAsFormatPrompt {
public:
    SVSaveAsFormatPrompt() = default;
    SVSaveAsFormatPrompt(const SVSaveAsFormatPrompt&) = delete;
    SVSaveAsFormatPrompt& operator=(const SVSaveAsFormatPrompt&) = delete;
    virtual ~SVSaveAsFormatPrompt() = default;

    virtual void Show() {}
    virtual bool IsSuppressChecked() const { return true; }
};

// Makes the export prompts, one for any format name.
class SVSaveAsFormatPromptFactory : public SVAbstractSingleton<SVSaveAsFormatPromptFactory> {
public:
    // The boolean preference (true when missing) that the prompt of a format is wanted: this
    // prefix and the format's name.
    static constexpr char kShowExportToPrefix[] = "Show Export To ";

    // A new prompt for the format, owned by the caller.
    virtual std::unique_ptr<SVSaveAsFormatPrompt> CreatePrompt(const std::string& formatName);

    // What the save panel does before an export to the format: while the preference wants the
    // prompt, shows it and stores the opposite of its check box.
    static void ShowPromptIfWanted(const std::string& formatName);
};
