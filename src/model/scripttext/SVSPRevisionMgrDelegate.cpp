/*
 * Runs the post-insertion step again for each dual dialogue of the text once the active revision
 * has changed; a text without dual-dialogue editing is left alone.
 */
#include "model/scripttext/SVSPRevisionMgrDelegate.h"

#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextDualDialogueEditing.h"

#include <vector>

void SVSPRevisionMgrDelegate::DidChangeActiveRevision()
{
    SVSPTextDualDialogueEditing* editing = mText.GetDualDialogueEditing();
    if (!editing)
        return;
    // The offsets first: the post-insertion step may change the text being walked.
    std::vector<int> offsets;
    // Offsets are plain numbers, so nothing here holds on to an object that the later step might
    // replace.
    mText.VisitEmbeddedRefs(0, SVGenericRange<int>(0, mText.GetTextSize()), [&offsets](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    for (int offset : offsets)
        editing->PostInsertDualDialogue(mText, offset);
}
