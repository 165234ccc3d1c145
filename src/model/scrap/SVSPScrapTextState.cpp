// SVSPScrapText's script part: filling it from a range of the script text, and handing its
// paragraph runs to the paragraphs a paste made.

#include "model/scrap/SVSPScrapText.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVScriptScrapHost.h"
#include "model/scrap/SVSPScrapParagraphDataMgr.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/xml/collections/SVXMLUserDataCollectionScrapItem.h"

#include <memory>
#include <mutex>

namespace {

// Start of a run that has no range yet. SetState leaves such runs out, and ApplyStoredRunData
// gives them their paragraph's range.
constexpr int kUnsetRunStart = 0x7fffffff;

// Holds the script's list-item sync back while the copy runs, also on an exception.
class ListItemSyncSuspension {
public:
    explicit ListItemSyncSuspension(SVScriptScrapHost& host) : mHost(host) { mHost.SetListItemSyncSuspended(true); }
    // The flag is cleared, not put back to an earlier value, so two suspensions of one host must
    // not overlap. A copied guard would end the suspension early, hence the deleted copies.
    ~ListItemSyncSuspension() { mHost.SetListItemSyncSuspended(false); }
    ListItemSyncSuspension(const ListItemSyncSuspension&) = delete;
    ListItemSyncSuspension& operator=(const ListItemSyncSuspension&) = delete;

private:
    SVScriptScrapHost& mHost;
};

// A cue does not count as part of the speech here; StartsInsideSpeech treats it on its own.
bool IsSpeechPart(const SVElement* element)
{
    if (!element)
        return false;
    const SVElement::ClassType type = element->GetClassType();
    return type == SVElement::kDialogue || type == SVElement::kParenthetical;
}

// Gives null when the text's manager is not the script kind, and callers then skip the run data.
// The pointer is borrowed from the text.
SVSPParagraphDataMgr* ScriptRunsOf(const SVGalleyText& text)
{
    return dynamic_cast<SVSPParagraphDataMgr*>(text.GetParagraphDataMgr().get());
}

} // namespace

// Refills the script part from scratch: the old speaker and runs go first. The scrap's smart
// paragraph flags must already describe this range, because StartsInsideSpeech reads them. Without
// copyElements the element list stays as it was.
void SVSPScrapText::SetState(const SVRangeSpec& range, SVScriptScrapHost& script, bool copyElements)
{
    mSpeakingCharacter.clear();
    mRuns->RemoveAllRuns();

    SVGalleyText& source = script.GetScrapHostText();
    std::scoped_lock lock(source.GetMutex());
    const SVGenericRange<int> resolved = source.GetRange(range);
    const int start = resolved.start;
    const int end = resolved.end;

    if (const SVElementList* elements = copyElements ? script.GetScrapHostElements() : nullptr)
        mElements = *elements;
    const bool insideSpeech = StartsInsideSpeech(script, start, end);

    ListItemSyncSuspension suspension(script);
    if (SVGalleyText* text = GetText()) {
        // Text, runs and deletions are tied together before any run is inserted, so that mRuns
        // already works on the scrap's own text.
        text->SetParagraphDataMgr(mRuns);
        mRuns->SetText(text);
        mDeletions->SetText(text);
    }

    // Only runs wholly inside the range travel: a paragraph copied in part carries no run data.
    if (SVSPParagraphDataMgr* runs = ScriptRunsOf(source)) {
        std::vector<SVSPParagraphRun> copies;
        runs->VisitRuns({start, end, false}, [&](SVSPParagraphRun& run) {
            const SVGenericRange<int>& at = run.GetRange();
            // Ranges become relative to the scrap. When 100 to 160 is copied, a run at 120 to 140
            // is kept as 20 to 40, and one at 90 to 110 is left out.
            if (at.start >= start && at.end <= end && at.start < kUnsetRunStart) {
                SVSPParagraphRun copy = run.Clone();
                copy.SetRange({at.start - start, at.end - start, false});
                copies.push_back(std::move(copy));
            }
            return true;
        });
        for (SVSPParagraphRun& copy : copies) {
            // The offset is read before the move empties the copy. InsertRunAt only makes the
            // place; the assignment then brings in the data and range.
            const int offset = copy.GetRange().start;
            SVSPParagraphRun& placed = mRuns->InsertRunAt(SVPositionSpec(offset));
            placed = std::move(copy);
        }
    }

    // The search for the speaker begins just before the range, so a range at the start of the text
    // has none. The name is also left empty when the search gives a negative result or sets
    // crossed.
    if (insideSpeech && start > 0) {
        std::string name;
        bool crossed = false;
        if (script.FindScrapHostSpeaker(name, start - 1, crossed) >= 0 && !crossed)
            mSpeakingCharacter = name;
    }
}

// Tells whether the range starts within a speech whose cue was left out, which is when the speaker
// has to be remembered. An empty range does not.
bool SVSPScrapText::StartsInsideSpeech(SVScriptScrapHost& script, int start, int end) const
{
    if (end <= start)
        return false;
    SVGalleyText& source = script.GetScrapHostText();
    const SVElement* first = script.GetScrapHostElementAt(start);
    if (first && first->GetClassType() == SVElement::kCharacter)
        return SVParagraphRangeSpec::ParagraphAt(&source, start, 1).end == start;

    // When the range ends with a break, position end already belongs to the next paragraph, so the
    // break itself is asked for its element.
    const bool endsWithBreak = source.GetCharacterAt(end - 1) == kGalleyParagraphBreak;
    if (!IsSpeechPart(script.GetScrapHostElementAt(endsWithBreak ? end - 1 : end)))
        return false;

    const SVGenericRange<int> aroundStart = SVParagraphRangeSpec::ParagraphAt(&source, start, 0);
    const SVGenericRange<int> aroundEnd = SVParagraphRangeSpec::ParagraphAt(&source, end, 0);
    // A single whole paragraph needs no walk, since its element was tested just above.
    if (StartsAtParagraphStart() && EndsAtParagraphEnd() && aroundStart.start == aroundEnd.start
        && aroundStart.end == aroundEnd.end)
        return true;

    // Otherwise every paragraph of the range must belong to the speech.
    int position = start;
    // A leading break closes the paragraph before the range, so the walk starts behind it.
    if (source.GetCharacterAt(start) == kGalleyParagraphBreak)
        position = start + 1;
    while (position < end) {
        if (!IsSpeechPart(script.GetScrapHostElementAt(position)))
            return false;
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&source, position, 0);
        // The ranges here include the paragraph's break, so their end is the next paragraph's
        // start. An end that does not move on would loop forever.
        if (paragraph.end <= position)
            break;
        position = paragraph.end;
    }
    return true;
}

// Offset is where the scrap's text begins in the target. A scrap run at 20 to 40 pasted at 300
// becomes 320 to 340.
void SVSPScrapText::SetParagraphData(int offset, SVAbstractParagraphDataMgr* manager,
                                     const std::function<void(SVAbstractParagraphRun&, SVAbstractParagraphRun&)>& transfer)
{
    if (!manager)
        return;
    std::vector<SVSPParagraphRun*> runs;
    runs.reserve(static_cast<std::size_t>(mRuns->GetRunCount()));
    for (int index = 0; index < mRuns->GetRunCount(); ++index)
        runs.push_back(mRuns->GetRunAt(index).first);
    for (SVSPParagraphRun* run : runs) {
        const SVGenericRange<int>& range = run->GetRange();
        // A run with neither start nor end set ends the whole transfer, not just its own turn.
        if (range.start == kUnsetRunStart && range.end == 0)
            break;
        const int position = range.start + offset;
        const SVGenericRange<int> target{range.start + offset, range.end + offset, false};
        // A run already at the position is overwritten; otherwise one is added and looked up
        // again, because the changes below must reach the manager's own run.
        SVAbstractParagraphRun* placed = manager->FindParagraphRun(SVPositionSpec(position));
        if (placed) {
            placed->Assign(*run);
        } else {
            manager->AddParagraphRun(*run, SVPositionSpec(position));
            placed = manager->FindParagraphRun(SVPositionSpec(position));
            if (!placed)
                break;
        }
        placed->SetRange(target);
        // The pasted run keeps user data of its own, apart from the scrap's.
        placed->CloneUserData();
        // The callback comes after the range and user data are settled, so it sees the pasted run
        // with its own.
        if (transfer)
            transfer(*run, *placed);
        if (auto* scriptRun = dynamic_cast<SVSPParagraphRun*>(placed))
            scriptRun->SetLinkScope(nullptr);
    }
}

// Applies data stored with offsets relative to the scrap to the script after a paste. Runs go
// first and user data second, so that Assign does not overwrite what ReadCollection added. A
// target without script runs is left alone.
void SVSPScrapText::ApplyStoredRunData(int pasteOffset, SVGalleyText& target)
{
    SVSPParagraphDataMgr* runs = ScriptRunsOf(target);
    if (!runs)
        return;
    if (mRunsToApply) {
        for (const SVSPParagraphRun& stored : *mRunsToApply) {
            const int position = stored.GetRange().start + pasteOffset;
            SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(position));
            if (!run) {
                runs->SetRunData(stored, position);
                continue;
            }
            // The stored run replaces the rest of the data, but the alternates, the current index
            // and the range belong to the run in the target, so they are saved around Assign.
            const int index = run->GetCurrentAltIndex();
            std::vector<std::int32_t> ids = run->GetAltIds();
            const SVGenericRange<int> range = run->GetRange();
            run->Assign(stored);
            // The run's own alternates come back before the index, which is clamped against them.
            run->SwapAltIds(ids);
            run->SetCurrentAltIndex(index);
            run->SetRange(range);
        }
    }
    if (mUserDataToApply) {
        for (const SVXMLUserDataCollectionScrapItem& item : *mUserDataToApply) {
            const int position = item.GetParagraphOffset() + pasteOffset;
            SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(position));
            if (!run)
                run = &runs->InsertRunAt(SVPositionSpec(position));
            // Only a run without a range gets one, covering its paragraph with the break; an
            // existing range is kept.
            if (run->GetRange().start == kUnsetRunStart)
                run->SetRange(SVParagraphRangeSpec::ParagraphAt(&target, position, 0));
            auto collection = std::dynamic_pointer_cast<SVXMLUserDataCollection>(run->GetUserData());
            // Missing user data, or data of another kind, is replaced by a new collection. An
            // existing collection is read into as it is.
            if (!collection) {
                collection = std::make_shared<SVXMLUserDataCollection>();
                run->SetUserData(collection);
            }
            item.ReadCollection(*collection);
        }
    }
}
