#pragma once

#include <string>

// What the script text asks before it inserts a word-ending character the writer typed (one of
// ", .!?\"():;-"): the correction of the word before the caret. The spelling layer installs the one
// hook for the lifetime of an Installation; without one nothing is corrected.
class SVSPTextAutocorrectHook {
public:
    virtual ~SVSPTextAutocorrectHook() = default;

    // The text to put in place of the word; empty when there is nothing to correct.
    virtual std::string GetCorrection(const std::string& word) const = 0;

    // Whether the typed characters are one word-ending character.
    static bool IsWordEnd(const std::string& characters);
    static const SVSPTextAutocorrectHook* GetInstalled();

    // Installs the hook while it lives; the hook installed before comes back after it.
    class Installation {
    public:
        explicit Installation(const SVSPTextAutocorrectHook& hook);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        const SVSPTextAutocorrectHook* mPrevious;
    };
};
