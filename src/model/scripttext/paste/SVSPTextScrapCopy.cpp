#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPTextNoteHooks.h"

#include <memory>

void SVSPText::PrepareTextForScrap(SVGalleyScrapText& scrap, const SVRangeSpec& range, int flags)
{
    SVMultiPageText::PrepareTextForScrap(scrap, range, flags);
    auto* scriptScrap = dynamic_cast<SVSPScrapText*>(&scrap);
    SV_ASSERT(scriptScrap != nullptr);
    scriptScrap->SetState(range, *this, (flags & kScrapKeepsElements) == 0);
    const SVGenericRange<int> resolved = GetRange(range);
    if (resolved.start == 0x7fffffff)
        return;
    const int paragraphStart = SVParagraphRangeSpec::ParagraphAt(this, resolved.start, 0).start;

    if (mNoteHooks)
        mNoteHooks->CopyNotesToScrap(scrap, resolved, paragraphStart);

    // The alternates' texts and the list-item links of the runs wholly inside the range.
    if (mParagraphDataMgr) {
        mParagraphDataMgr->VisitRuns(resolved, [&](SVSPParagraphRun& run) {
            const SVGenericRange<int>& at = run.GetRange();
            if (at.start < resolved.start || at.end > resolved.end)
                return true;
            for (const std::int32_t id : run.GetAltIds())
                scriptScrap->AddAlternate(id, mAltManager.GetAltText(id));
            for (const auto& [itemID, link] : run.GetLinks())
                scriptScrap->AddListLink(at.start - paragraphStart, itemID);
            return true;
        });
    }

    // The alternates of the paragraphs inside the range's dual dialogues: their columns' runs name
    // alternates of this script, which a paste makes again from the scrap.
    VisitDualDialogueColumnsOfRange(resolved, [&](SVGalleyText& column) {
        const auto runs = std::dynamic_pointer_cast<SVSPParagraphDataMgr>(column.GetParagraphDataMgr());
        if (!runs)
            return;
        for (const SVSPParagraphRun& run : runs->GetRuns()) {
            for (const std::int32_t id : run.GetAltIds())
                scriptScrap->AddAlternate(id, mAltManager.GetAltText(id));
        }
    });

    // The style of the last copied paragraph, which a paste may need for the paragraph the copy
    // leaves open.
    if (scriptScrap->EndsWithBreak() && !(flags & kScrapTrailingStyleGiven)) {
        int last = resolved.end;
        VisitElementParagraphs(SV::kForward, resolved,
                               [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement&) {
                                   last = paragraph.start;
                                   return kVisitorContinue;
                               });
        scriptScrap->SetTrailingStyle(GetStyleSheetID(SVRangeSpec(last)));
    }
}
