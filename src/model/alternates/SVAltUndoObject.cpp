/*
 * Reverses an alternate operation by combining a text change with an edit of the run's id list and
 * of the manager's stored texts. A step first collects its values through SetUndoData, and Perform
 * then finds the run from the paragraph start and hands it to PerformOnRun. That works the new
 * list out in an AltChange before the text moves, and PerformWith applies it afterwards. The
 * inverse step receives the place shown until then and the id just taken away, which is what lets
 * undo and redo alternate without end.
 */
#include "model/alternates/SVAltUndoObject.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVAltRedoObject.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Ordered like the action codes, since GetName indexes by the distance from kAddAlt: 1042 - 1040 =
// 2 gives "Next Alt".
constexpr std::array<const char*, 5> kNames{"Add Alt", "Remove Alt", "Next Alt", "Previous Alt", "Jump To Alt"};

} // namespace

SVAltUndoObject::SVAltUndoObject(int type, SVSPText& text) : SVScrivoraGalleyUndo(type, text) {}

SVAltUndoObject::SVAltUndoObject(int type, SVSPText& text, int altIndex, int altId,
                                 std::unique_ptr<SVUndoObject> textStep, std::shared_ptr<SVGalleyText> altText)
    : SVScrivoraGalleyUndo(type, text), mAltIndex(altIndex), mAltId(altId), mTextStep(std::move(textStep)),
      mAltText(std::move(altText))
{
}

SVAltUndoObject::~SVAltUndoObject() = default;

std::string SVAltUndoObject::GetName() const
{
    if (IsAltCode(GetType()))
        return kNames[static_cast<std::size_t>(GetType() - kAddAlt)];
    return SVScrivoraGalleyUndo::GetName();
}

void SVAltUndoObject::SetUndoData(int kind, std::int64_t value)
{
    // The order of reports matters: the index capture finds no run until the paragraph start is
    // set, and keeping the text looks up the id reported before it, while the manager still holds
    // that alternate.
    switch (kind) {
    case kCaptureIndex:
        // A later capture must not overwrite the place from before the operation, because the
        // operation itself moves the run's shown place.
        if (mAltIndex == -1) {
            if (SVSPText* text = GetScriptText()) {
                if (const SVSPParagraphRun* run = RunAtParagraph(*text))
                    mAltIndex = run->GetCurrentAltIndex();
            }
        }
        return;
    case kParagraphStart:
        mParagraphStart = static_cast<int>(value);
        return;
    case kParagraphEnd:
        mParagraphEnd = static_cast<int>(value);
        return;
    case kAltId:
        mAltId = static_cast<int>(value);
        return;
    case kKeepAltText:
        if (SVSPText* text = GetScriptText())
            mAltText = text->GetAltManager().GetAltTextShared(mAltId);
        return;
    default:
        SVScrivoraGalleyUndo::SetUndoData(kind, value);
    }
}

bool SVAltUndoObject::IsEmpty() const
{
    if (mTextStep || !SVScrivoraGalleyUndo::IsEmpty())
        return false;
    // Without a text change, an addition changed the line's alternates once its paragraph is
    // known; the other operations only once they brought an alternate in.
    if (mParagraphStart < 0)
        return true;
    return GetType() != kAddAlt && mAltId < 0;
}

SVSPParagraphRun* SVAltUndoObject::RunAtParagraph(SVSPText& text) const
{
    if (mParagraphStart < 0)
        return nullptr;
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    return runs ? runs->FindRun(SVPositionSpec(mParagraphStart)) : nullptr;
}

std::unique_ptr<SVUndoObject> SVAltUndoObject::Perform()
{
    SVSPText* text = GetScriptText();
    if (text) {
        if (SVSPParagraphRun* run = RunAtParagraph(*text)) {
            std::unique_ptr<SVAltUndoObject> next = PerformOnRun(*run, *text);
            next->SetUndoData(kParagraphStart, mParagraphStart);
            next->SetUndoData(kParagraphEnd, mParagraphEnd);
            // Leaves the index alone when the constructor already set it, as PerformOnRun does
            // with a clamped place of 0 or more.
            next->SetUndoData(kCaptureIndex, 0);
            return next;
        }
    }
    return PerformTextChange();
}

std::unique_ptr<SVUndoObject> SVAltUndoObject::PerformTextChange()
{
    if (mTextStep) {
        // Moved into a local, so the held step is used up by one performance and stays alive until
        // its Perform returns.
        std::unique_ptr<SVUndoObject> step = std::move(mTextStep);
        return step->Perform();
    }
    return SVScrivoraGalleyUndo::Perform();
}

std::shared_ptr<SVGalleyText> SVAltUndoObject::CopyOfLine(SVSPText& text) const
{
    const SVSPParagraphRun* run = RunAtParagraph(text);
    if (!run)
        return nullptr;
    const SVGenericRange<int> line = SVSPParagraphRunAlts::GetDialogueRange(text, *run);
    if (line.start == SVSPParagraphRunAlts::kNoLine)
        return nullptr;
    return text.CreateTextFromRange(SVRangeSpec(line.start, line.end), true);
}

std::shared_ptr<SVGalleyText> SVAltUndoObject::CopyOfLineOrEmpty(SVSPText& text) const
{
    std::shared_ptr<SVGalleyText> copy = CopyOfLine(text);
    // BringBack ignores a null text, so the empty one lets the id return even when no line can be
    // copied.
    return copy ? copy : std::make_shared<SVGalleyText>();
}

void SVAltUndoObject::PutCaretAtLineEnd(SVSPText& text) const
{
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, mParagraphStart, 1);
    text.SetSelection(SVRangeSpec(paragraph.end, paragraph.end), text.ShouldLock(true));
}

SVAltUndoObject::AltChange SVAltUndoObject::StartChange(const SVSPParagraphRun& run)
{
    AltChange change;
    change.ids = run.GetAltIds();
    // A place equal to the count is valid: with two stored ids the line itself can be the third
    // and last version.
    change.shown = std::clamp(run.GetCurrentAltIndex(), 0, static_cast<int>(change.ids.size()));
    return change;
}

void SVAltUndoObject::BringBack(AltChange& change, std::shared_ptr<SVGalleyText> text) const
{
    // An entry under -1 would end every later read of the manager's stream.
    if (mAltId < 0 || mAltId > SVAltManager::kLastId || !text)
        return;
    change.storedId = mAltId;
    change.storedText = std::move(text);
    std::vector<std::int32_t>& ids = change.ids;
    // An id already in the list is not inserted twice, though its text is still stored again.
    if (std::find(ids.begin(), ids.end(), mAltId) == ids.end())
        ids.insert(ids.begin() + std::clamp(change.shown, 0, static_cast<int>(ids.size())), mAltId);
}

// Must run after BringBack, because the index counts places in the list that includes the returned
// id. Example: ids {7, 9} with place 0 shown; Next Alt stores the line as 12 and shows 7, leaving
// {12, 9} at place 1. Undo inserts 7 at 1, giving {12, 7, 9}, then removes index 0, which is 12,
// and {7, 9} is back with place 0.
void SVAltUndoObject::TakeAway(AltChange& change) const
{
    std::vector<std::int32_t>& ids = change.ids;
    if (mAltIndex < 0 || mAltIndex >= static_cast<int>(ids.size()))
        return;
    change.takenId = ids[static_cast<std::size_t>(mAltIndex)];
    ids.erase(ids.begin() + mAltIndex);
}

std::unique_ptr<SVUndoObject> SVAltUndoObject::PerformWith(SVSPText& text, const AltChange& change)
{
    // Any copy of the shown line must already be in the change, since this replaces the line's
    // words.
    std::unique_ptr<SVUndoObject> textStep = PerformTextChange();
    SVAltManager& manager = text.GetAltManager();
    // Stored first: a switch that comes back to the version it stored takes that one away again.
    if (change.storedText)
        manager.SetAltText(change.storedId, change.storedText);
    if (change.takenId >= 0)
        manager.RemoveAlt(change.takenId);
    // The text change put the runs back as new objects.
    if (SVSPParagraphRun* restored = RunAtParagraph(text)) {
        std::vector<std::int32_t> ids = change.ids;
        restored->SwapAltIds(ids);
        restored->SetCurrentAltIndex(mAltIndex);
    }
    // Comes last, as the paragraph's end is only right once the text is back.
    PutCaretAtLineEnd(text);
    return textStep;
}

std::unique_ptr<SVAltUndoObject> SVAltUndoObject::PerformOnRun(SVSPParagraphRun& run, SVSPText& text)
{
    const SVTextUpdateGuard batch(&text, 1);
    AltChange change = StartChange(run);
    // Undoing a removal or a switch brings back the alternate taken out of the list: its kept text,
    // else the line as it shows now (which is that alternate's words).
    if (TookAlternateOut())
        BringBack(change, mAltText ? mAltText : CopyOfLineOrEmpty(text));
    // Undoing an addition or a switch takes away the alternate the operation stored.
    if (StoredAlternate())
        TakeAway(change);
    std::unique_ptr<SVUndoObject> textStep = PerformWith(text, change);
    // The place shown before this undo becomes the index that the redo puts back, and the id taken
    // away becomes the one it brings in.
    return std::make_unique<SVAltRedoObject>(GetType(), text, change.shown, change.takenId, std::move(textStep),
                                             mAltText);
}
