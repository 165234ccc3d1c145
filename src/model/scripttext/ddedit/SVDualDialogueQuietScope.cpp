/*
 * Silences a script text from construction to destruction by recording its state, switching it and
 * putting it back. The text is held by reference and must outlive the scope.
 */
#include "model/scripttext/ddedit/SVDualDialogueQuietScope.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVDualDialogueQuietScope::SVDualDialogueQuietScope(SVSPText& text) : mText(text)
{
    mLockFlag = mText.SetLockFlag(true);
    SVRevisionMgr& revisions = mText.GetRevisionMgr();
    mRevisionMode = revisions.GetRevisionMode();
    // Touched only when on, so a nested scope leaves switching it back to the outer one.
    if (mRevisionMode)
        revisions.SetRevisionMode(false);
    if (SVChangeTracker* tracker = mText.GetChangeTracker()) {
        tracker->SetSuspended(true);
        mSuspended = true;
    }
}

SVDualDialogueQuietScope::~SVDualDialogueQuietScope()
{
    if (mSuspended) {
        if (SVChangeTracker* tracker = mText.GetChangeTracker())
            tracker->SetSuspended(false);
    }
    if (mRevisionMode) {
        mText.GetRevisionMgr().SetRevisionMode(true);
        const SVGenericRange<int> selection = mText.GetSelectionRange();
        const int size = mText.GetTextSize();
        // Edits may have shortened the text: with size 40, a selection of 38 to 45 becomes 38 to
        // 40.
        mText.SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
    }
    mText.SetLockFlag(mLockFlag);
}
