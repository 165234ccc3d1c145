#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

class SVDisplayPane;

// What the text views tell assistive technology: the notices that a pane's selection, value or
// text changed, and the announcements of what the writer typed or passed over (the character or
// word beside the caret, the line it moved to). The view that speaks is named by its pane. None
// is installed by default, and then nothing is told; the accessibility layer installs its own.
// Main thread only.
class SVAccessibilityNotifier : public SVAbstractSingleton<SVAccessibilityNotifier> {
public:
    // Which side of the caret an announcement reads.
    static constexpr int kBefore = 0;
    static constexpr int kAfter = 1;

    virtual void SelectedTextChanged(SVDisplayPane& pane) = 0;
    virtual void ValueChanged(SVDisplayPane& pane) = 0;
    // The text changed enough (a pagination, a scroll that settled) to be read anew.
    virtual void TextChanged(SVDisplayPane& pane) = 0;
    // The text the writer typed (a tab, a carriage return, a line feed or inserted text).
    virtual void ReadKeyTyped(SVDisplayPane& pane, const std::string& typed) = 0;
    // The selection, or the character beside the caret on the side given (kBefore, kAfter).
    virtual void AnnounceCurrentSelection(SVDisplayPane& pane, int side) = 0;
    // The word beside the caret on the side given.
    virtual void AnnounceCurrentWord(SVDisplayPane& pane, int side) = 0;
    // The line of the selection's start; the offset is where the caret stood before it moved
    // there (-1 for nowhere).
    virtual void ReadCurrentLine(SVDisplayPane& pane, int previousOffset) = 0;

    // Runs the call on the installed notifier; nothing when none is installed.
    template <class Call>
    static void Tell(Call&& call)
    {
        if (const Holder& notifier = GetInstance())
            call(*notifier);
    }
};
