#include "model/scripttext/SVSPText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPPasteState.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool EndsWithParagraphBreak(const SVGalleyText& text)
{
    const int size = text.GetTextSize();
    return size > 0 && text.GetCharacterAt(size - 1) == u'\r';
}

void AppendParagraphBreak(SVGalleyText& text)
{
    text.InsertText("\r", SVRangeSpec(text.GetTextSize()), false, false);
}

} // namespace

int SVSPText::PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset)
{
    mPasteState = std::make_shared<SVSPPasteState>();
    SVSPPasteState& state = *mPasteState;
    state.scrap = &scrap;
    SVGalleyText* scrapText = scrap.GetText();
    if (!scrapText)
        return SVMultiPageText::PrepareScrapPaste(scrap, offset);
    int p = std::clamp(offset, 0, GetTextSize());

    if (!scrap.GetUUID() || *scrap.GetUUID() != GetUUID())
        BuildElementMap(scrap);

    // The pasted text carries the mark of the active revision.
    if (mRevisionMgr->GetRevisionMode() && scrapText->GetTextSize() > 0) {
        SVFontDesc mark;
        mark.SetCustomStyle(mRevisionMgr->GetActiveRevision().GetID());
        mark.SetCustomStyleValid(true);
        scrapText->SetFontDesc(mark, SVRangeSpec(0, scrapText->GetTextSize()), false, false);
    }

    SVNotificationCenter::GetInstance().PushScope(true, {});
    state.notificationsBlocked = true;

    // Whole paragraphs into an empty paragraph fill it, leaving no extra empty one. Only the one
    // break goes: a scrap that ends in an empty paragraph of its own keeps that paragraph.
    bool breakLeftOut = false;
    if (p != GetTextSize()) {
        const SVGenericRange<int> here = SVParagraphRangeSpec::ParagraphAt(this, p, 1);
        if (here.end <= here.start && scrap.StartsAtParagraphStart() && scrap.EndsWithBreak() &&
            scrap.GetOrigin() != SVGalleyScrapText::kOriginOutlineMove && scrapText->GetTextSize() > 0) {
            scrap.StripTrailingBreak();
            breakLeftOut = true;
        }
    }

    if (scrap.IsFragment()) {
        const SVElement* dialogue = GetElementList().GetDialogueElement();
        if (EndsWithParagraphBreak(*scrapText) && scrapText->GetTextSize() > 1) {
            // The break moves from the scrap into the text: the piece ends the paragraph it
            // lands in.
            InsertText("\r", SVRangeSpec(p), false, false);
            scrapText->RemoveText(SVRangeSpec(scrapText->GetTextSize() - 1, scrapText->GetTextSize()));
        } else if (dialogue && dialogue->GetParagraphSpec() &&
                   scrapText->GetStyleSheetID(SVRangeSpec(0, scrapText->GetTextSize()))
                       .SameParagraphStyle(dialogue->GetParagraphSpec()->GetStyleSheetID())) {
            p = scrap.PrepareInsertionPoint(this, p);
            state.paragraphPlacement = true;
        }
    } else {
        p = PlaceParagraphs(scrap, p, breakLeftOut);
        state.paragraphPlacement = true;
    }
    state.endPosition = p;
    offset = p;
    return SVMultiPageText::PrepareScrapPaste(scrap, offset);
}

int SVSPText::PlaceParagraphs(SVGalleyScrapText& scrap, int p, bool breakLeftOut)
{
    // Whole paragraphs arrive as paragraphs of their own: the paragraph at the position is split
    // when the paste lands inside it, no paragraph runs into the pasted ones and none is left
    // empty behind them.
    SVGalleyText& scrapText = *scrap.GetText();
    const SVGenericRange<int> here = SVParagraphRangeSpec::ParagraphAt(this, p, 1);
    const bool endsWithBreak = !breakLeftOut && EndsWithParagraphBreak(scrapText);
    if (here.end <= here.start) {
        if (endsWithBreak)
            scrap.StripTrailingBreak();
        return p;
    }
    if (p == here.end) {
        InsertText("\r", SVRangeSpec(p), false, false);
        if (endsWithBreak)
            scrap.StripTrailingBreak();
        return p + 1;
    }
    if (p != here.start) {
        InsertText("\r", SVRangeSpec(p), false, false);
        ++p;
    }
    if (!endsWithBreak)
        AppendParagraphBreak(scrapText);
    return p;
}

void SVSPText::BuildElementMap(SVGalleyScrapText& scrap)
{
    if (!mPasteState)
        return;
    std::map<int, int>& map = mPasteState->elementMap;
    map.clear();
    auto* scriptScrap = dynamic_cast<SVSPScrapText*>(&scrap);
    SVGalleyText* scrapText = scrap.GetText();
    if (!scriptScrap || !scrapText || !mOwner)
        return;
    SVElementList& elements = GetElementList();
    const SVElementList& scrapElements = scriptScrap->GetElementList();
    int added = 0;
    const int size = scrapText->GetTextSize();
    for (int at = 0; at <= size;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(scrapText, at, 0);
        const int number = scrapText->GetStyleSheetID(SVRangeSpec(paragraph.start)).GetParagraphStyleID();
        at = paragraph.end > at ? paragraph.end : at + 1;
        if (map.count(number) != 0)
            continue;
        // A style of the scrap's text that no element of the scrap carries is left to the
        // element-map pass like any other unmapped style.
        const SVElement* source = scrapElements.FindElement(SVStyleSheetID(number));
        if (!source)
            continue;
        const SVElement* own = nullptr;
        for (int i = 0; i < elements.GetCount() && !own; ++i) {
            const SVElement* candidate = elements.GetElement(i);
            if (candidate->GetParagraphSpec() && sv::EqualsIgnoreCase(candidate->GetName(), source->GetName()))
                own = candidate;
        }
        if (own) {
            map[number] = own->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID();
            continue;
        }
        // An element this script lacks joins it, with a paragraph style of its own; a scrap from
        // outside cannot add more than a few.
        if (added >= kMaxElementsAddedPerPaste || !source->GetParagraphSpec())
            continue;
        std::int32_t highest = 0;
        for (int i = 0; i < elements.GetCount(); ++i) {
            if (const SVParagraphSpec* spec = elements.GetElement(i)->GetParagraphSpec())
                highest = std::max(highest, spec->GetStyleSheetID().GetParagraphStyleID());
        }
        SVElement copy = *source;
        SVParagraphSpec spec = *source->GetParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(highest + 1));
        copy.SetParagraphSpec(spec);
        SVParagraphSpec inPoints = spec;
        inPoints.SetSpaceBefore(spec.GetSpaceBefore() * std::max(1, std::abs(copy.GetFontSpec().GetSize())));
        DefineStyle(copy.GetFontSpec(), inPoints, false);
        elements.Append(copy);
        elements.RebuildStyleIndex();
        ++added;
        map[number] = highest + 1;
    }
}
