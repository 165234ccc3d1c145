#include "model/scripttext/undo/SVSPRevisionMgrDelegate.h"

#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/SVSPText.h"

#include <vector>

void SVSPRevisionMgrDelegate::DidChangeActiveRevision()
{
    // Another revision set changes how the dual dialogues' columns are drawn, never what they
    // or the text around them hold: each is measured again and the text redrawn.
    std::vector<int> offsets;
    mText.VisitEmbeddedRefs(0, SVGenericRange<int>(0, mText.GetTextSize()), [&offsets](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    for (int offset : offsets)
        mText.RefitDualDialogue(offset);
    if (!offsets.empty())
        mText.InvalidateView();
}
