// SVSPText as the host of script scraps: its elements, speakers and the paragraphs a scrap's
// placement inserts.

#include "model/scripttext/SVSPText.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <mutex>

const SVElementList* SVSPText::GetScrapHostElements() const
{
    return mOwner ? &mOwner->GetElementList() : nullptr;
}

const SVElement* SVSPText::GetScrapHostElementAt(int position) const
{
    // The end of the text counts as a valid position; anything beyond it gives null.
    if (!mOwner || position < 0 || position > GetTextSize())
        return nullptr;
    return GetParagraphElementAt(position);
}

// Returns the start of the cue speaking at the position, or -1, and sets crossed when a scene
// heading or action paragraph begins after the cue and no later than the position. With a cue
// ending at 106, dialogue to 140 and action from there, position 120 gives false and 150 gives
// true.
int SVSPText::FindScrapHostSpeaker(std::string& name, int position, bool& crossed) const
{
    crossed = false;
    if (!mOwner || position < 0)
        return -1;
    std::scoped_lock lock(GetMutex());
    const int cue = mOwner->FindSpeakerAt(name, position);
    if (cue < 0)
        return -1;
    // Walk from the paragraph after the cue up to the one holding the position.
    int at = SVParagraphRangeSpec::ParagraphAt(this, cue, 0).end;
    while (at <= position && at < GetTextSize()) {
        const SVElement* element = GetScrapHostElementAt(at);
        if (element
            && (element->GetClassType() == SVElement::kSceneHeading || element->GetClassType() == SVElement::kAction)) {
            crossed = true;
            break;
        }
        const int next = SVParagraphRangeSpec::ParagraphAt(this, at, 0).end;
        // A paragraph that does not advance would keep the loop running forever.
        if (next <= at)
            break;
        at = next;
    }
    return cue;
}

bool SVSPText::InsertContinuedCharacter(int position)
{
    if (!mOwner)
        return false;
    // InsertElementParagraph locks the same mutex again on this thread, so the mutex has to be
    // recursive.
    std::scoped_lock lock(GetMutex());
    std::string name;
    if (mOwner->FindSpeakerAt(name, position) < 0 || name.empty())
        return false;
    const SVElement* cue = mOwner->GetElementList().GetCharacterElement();
    if (!cue)
        return false;
    InsertElementParagraph(*cue, name, position + 1);
    return true;
}

void SVSPText::InsertElementParagraph(const SVElement& element, const std::string& text, int position)
{
    std::scoped_lock lock(GetMutex());
    // The element is applied before the text is set at the same position; with an empty text, only
    // the element is applied.
    DoApplyElement(&element, SVRangeSpec(position), true, true, false, false);
    if (!text.empty())
        SetText(text, SVRangeSpec(position), false, false);
}

void SVSPText::SetListItemSyncSuspended(bool suspended)
{
    // Suspensions nest: after two calls with true, one with false still leaves syncing suspended.
    // A surplus false is ignored, so the count never drops below zero.
    if (suspended)
        ++mListItemSyncSuspensions;
    else if (mListItemSyncSuspensions > 0)
        --mListItemSyncSuspensions;
}

std::unique_ptr<SVGalleyScrapText> SVSPText::CreateScrap(const SVGalleyScrapText* read) const
{
    auto scrap = std::make_unique<SVSPScrapText>();
    // A scrap made for reading takes over the number of the one passed in; with null it keeps the
    // number it was constructed with.
    if (read)
        scrap->SetScrapNumber(SVFourCharCode(read->GetScrapNumber()));
    return scrap;
}

int SVSPText::CutText(const SVRangeSpec& range)
{
    std::scoped_lock lock(GetMutex());
    // Resolved once, so that the token, the clearing of paragraph data and the deletion all work
    // on the same offsets.
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::RangeToken token(this, "DeleteText", true, resolved);
    // When the token is refused, nothing has been changed yet and 0 is returned.
    if (!token.TryAcquire())
        return 0;
    const SVRangeSpec same(resolved.start, resolved.end);
    if (mParagraphDataMgr)
        mParagraphDataMgr->ClearParagraphDataInRange(*this, same);
    return SVMultiPageText::DeleteText(same, 0);
}
