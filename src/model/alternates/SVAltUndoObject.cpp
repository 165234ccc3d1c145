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

constexpr std::array<const char*, 5> kNames{"Add Alt", "Remove Alt", "Next Alt", "Previous Alt", "Jump To Alt"};

// The shown place of a run, within 0..count even when a stream stored it unclamped.
int ShownPlace(const SVSPParagraphRun& run, std::size_t count)
{
    return std::clamp(run.GetCurrentAltIndex(), 0, static_cast<int>(count));
}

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
    switch (kind) {
    case kCaptureIndex:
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
            next->SetUndoData(kCaptureIndex, 0);
            return next;
        }
    }
    return PerformTextChange();
}

std::unique_ptr<SVUndoObject> SVAltUndoObject::PerformTextChange()
{
    if (mTextStep) {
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
    return copy ? copy : std::make_shared<SVGalleyText>();
}

void SVAltUndoObject::PutCaretAtLineEnd(SVSPText& text) const
{
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, mParagraphStart, 1);
    text.SetSelection(SVRangeSpec(paragraph.end, paragraph.end), text.ShouldLock(true));
}

void SVAltUndoObject::BringBack(SVAltManager& manager, std::vector<std::int32_t>& ids, int place,
                                std::shared_ptr<SVGalleyText> text) const
{
    // An id never reported (-1) must not be stored: an entry under -1 ends every later read of
    // the manager's stream.
    if (mAltId < 0 || mAltId > SVAltManager::kLastId || !text)
        return;
    manager.SetAltText(mAltId, std::move(text));
    if (std::find(ids.begin(), ids.end(), mAltId) == ids.end())
        ids.insert(ids.begin() + std::clamp(place, 0, static_cast<int>(ids.size())), mAltId);
}

std::int32_t SVAltUndoObject::TakeAway(SVAltManager& manager, std::vector<std::int32_t>& ids) const
{
    if (mAltIndex < 0 || mAltIndex >= static_cast<int>(ids.size()))
        return -1;
    const std::int32_t taken = ids[static_cast<std::size_t>(mAltIndex)];
    manager.RemoveAlt(taken);
    ids.erase(ids.begin() + mAltIndex);
    return taken;
}

std::unique_ptr<SVAltUndoObject> SVAltUndoObject::PerformOnRun(SVSPParagraphRun& run, SVSPText& text)
{
    const SVTextUpdateGuard batch(&text, 1);
    SVAltManager& manager = text.GetAltManager();
    std::vector<std::int32_t> ids = run.GetAltIds();
    const int shown = ShownPlace(run, ids.size());
    // Undoing a removal or a switch brings back the alternate taken out of the list: its kept text,
    // else the line as it shows now (which is that alternate's words).
    if (TookAlternateOut())
        BringBack(manager, ids, shown, mAltText ? mAltText : CopyOfLineOrEmpty(text));
    // Undoing an addition or a switch takes away the alternate the operation stored.
    const std::int32_t taken = StoredAlternate() ? TakeAway(manager, ids) : -1;

    std::unique_ptr<SVUndoObject> textStep = PerformTextChange();

    // The text undo put the runs back as new objects.
    if (SVSPParagraphRun* restored = RunAtParagraph(text)) {
        restored->SwapAltIds(ids);
        restored->SetCurrentAltIndex(mAltIndex);
    }
    PutCaretAtLineEnd(text);
    return std::make_unique<SVAltRedoObject>(GetType(), text, shown, taken, std::move(textStep), mAltText);
}
