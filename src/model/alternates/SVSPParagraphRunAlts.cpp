#include "model/alternates/SVSPParagraphRunAlts.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVAltUndoObject.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
using Ids = std::vector<std::int32_t>;

// The edits below run inside the operation's own undo step.
void Report(SVSPText& text, int kind, std::int64_t value = 0)
{
    text.NotifyUndoDelegate(kind, value);
}

void Beep()
{
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->Beep(0);
}

void PostTextChanged(SVSPText& text)
{
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kTextChanged, &text);
}

SVSPParagraphRun* RunAt(SVSPText& text, int start)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    return runs ? runs->FindRun(SVPositionSpec(start)) : nullptr;
}

Range Selection(const SVSPText& text)
{
    const Range selection = text.GetSelectionRange();
    return {std::min(selection.start, selection.end), std::max(selection.start, selection.end), false};
}

// The shown place of a run within 0..count, also when a stream stored it unclamped.
int LineShownPlace(const SVSPParagraphRun& run, std::size_t count)
{
    return std::clamp(run.GetCurrentAltIndex(), 0, static_cast<int>(count));
}

// The dialogue line of the run as the operations act on it: its start names the run from here on.
// The unresolved range when the run's paragraph is no dialogue line.
Range LineOf(const SVSPText& text, const SVSPParagraphRun& run)
{
    return SVSPParagraphRunAlts::GetDialogueRange(text, run);
}

bool IsLine(const Range& line)
{
    return line.start != SVSPParagraphRunAlts::kNoLine;
}

// Stores the shown line as an alternate before the shown place and empties the line. False when
// nothing was stored (refused token, no free id, no run).
bool StoreShownLine(SVSPText& text, int start, int count)
{
    if (count < 1)
        return false;
    sv::sptext::PlainToken token(&text, "AddAlt", true);
    if (!token.TryAcquire())
        return false;
    SVAltManager& alternates = text.GetAltManager();
    // A full manager hands out no id; the line stays as it is.
    if (alternates.GetCount() >= SVAltManager::kMaxAlternates) {
        Beep();
        return false;
    }
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetShowAlts(true);

    const SVUndoRecordingScope step(&text, SVAltUndoObject::kAddAlt);
    SVSPParagraphRun* run = RunAt(text, start);
    if (!run)
        return false;
    const Range line = LineOf(text, *run);
    if (!IsLine(line))
        return false;
    Report(text, SVAltUndoObject::kParagraphStart, line.start);
    Report(text, SVAltUndoObject::kParagraphEnd, line.end);
    Report(text, SVAltUndoObject::kCaptureIndex);

    const std::int32_t id = alternates.AddAlt(text.CreateTextFromRange(SVRangeSpec(line.start, line.end), true));
    if (id == SVAltManager::kNoId) {
        Beep();
        return false;
    }
    Ids ids = run->GetAltIds();
    const int shown = LineShownPlace(*run, ids.size());
    ids.insert(ids.begin() + shown, id);
    run->SwapAltIds(ids);
    run->SetCurrentAltIndex(shown + 1);

    if (!line.IsEmpty()) {
        text.SetSelection(SVRangeSpec(line.end, line.end), false);
        const SVFontDesc format = text.GetFontDesc(SVRangeSpec(line.start, line.start + 1));
        // The run outlives the removal of all its text.
        run->SetStateFlag(1);
        // Removed without a token of its own: the "AddAlt" token stands for it.
        text.SVMultiPageText::DeleteText(SVRangeSpec(line.start, line.end), 0);
        const Range caret = Selection(text);
        text.ApplyFontDescDirect(format, SVRangeSpec(caret.start, caret.end), false);
        PostTextChanged(text);
    }
    return true;
}

// Shows the stored alternate at the place instead of the (emptied) line: it leaves the ids and the
// manager, its text is pasted, and the line is a Dialogue paragraph again.
void ShowStored(SVSPText& text, int start, int place)
{
    SVSPParagraphRun* run = RunAt(text, start);
    if (!run)
        return;
    Ids ids = run->GetAltIds();
    if (place < 0 || place >= static_cast<int>(ids.size()))
        return;
    SVAltManager& alternates = text.GetAltManager();
    const std::int32_t id = ids[static_cast<std::size_t>(place)];
    Report(text, SVAltUndoObject::kAltId, id);
    // The undo step keeps the text, which leaves the manager below.
    const std::shared_ptr<SVGalleyText> stored = alternates.GetAltTextShared(id);
    if (stored)
        Report(text, SVAltUndoObject::kKeepAltText);
    ids.erase(ids.begin() + place);
    run->SwapAltIds(ids);
    run->SetCurrentAltIndex(place);

    if (stored) {
        SVRevisionMgr& revisions = text.GetRevisionMgr();
        // In revision mode the version brought back counts as revised text; the mark goes on a
        // copy, so the kept alternate stays as it was stored.
        std::unique_ptr<SVGalleyText> marked;
        if (revisions.GetRevisionMode()) {
            marked = std::make_unique<SVGalleyText>(*stored);
            SVFontDesc mark;
            mark.SetCustomStyle(revisions.GetActiveRevision().GetID());
            mark.SetCustomStyleValid(true);
            marked->ApplyFontDescDirect(mark, SVRangeSpec(0, marked->GetTextSize()), false);
        }
        const Range selection = Selection(text);
        text.PasteText(marked ? marked.get() : stored.get(), SVRangeSpec(selection.start, selection.end), false, false,
                       0);
    }
    const Range selection = Selection(text);
    text.DoApplyElement(text.GetElementList().GetDialogueElement(), SVRangeSpec(selection.start, selection.end), false,
                        false, false);
    alternates.RemoveAlt(id);
    if (SVSPParagraphRun* after = RunAt(text, start))
        after->SetCurrentAltIndex(after->GetCurrentAltIndex());
    PostTextChanged(text);
}

// What ShowNextAlt and ShowPreviousAlt share: the token, the batch and the step, the shown line
// stored, then the place chosen from the run's ids and shown place.
template <class ChoosePlace>
void Switch(SVSPText& text, SVSPParagraphRun& run, int count, const char* command, int code, ChoosePlace choose)
{
    if (count < 1)
        return;
    const Range line = LineOf(text, run);
    if (!IsLine(line))
        return;
    sv::sptext::PlainToken token(&text, command, true);
    if (!token.TryAcquire())
        return;
    const SVTextUpdateGuard batch(&text, 1);
    const SVUndoRecordingScope step(&text, code);
    if (!StoreShownLine(text, line.start, count))
        return;
    SVSPParagraphRun* stored = RunAt(text, line.start);
    if (!stored || stored->GetAltIds().empty())
        return;
    const int place = choose(*stored);
    ShowStored(text, line.start, place);
}

} // namespace

SVGenericRange<int> SVSPParagraphRunAlts::GetDialogueRange(const SVSPText& text, const SVSPParagraphRun& run)
{
    const int start = run.GetRange().start;
    if (!text.GetScript() || start < 0 || start > text.GetTextSize()
        || text.GetElementTypeAt(SVRangeSpec(start)) != SVElement::kDialogue)
        return {kNoLine, 0, false};
    const Range paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
    return {paragraph.start, paragraph.end, false};
}

bool SVSPParagraphRunAlts::IsCaretInDialogue(const SVSPText& text, const SVSPParagraphRun& run)
{
    const Range selection = Selection(text);
    if (!selection.IsEmpty())
        return false;
    const Range line = GetDialogueRange(text, run);
    return IsLine(line) && selection.start >= line.start && selection.start <= line.end;
}

bool SVSPParagraphRunAlts::HasAlts(const SVSPText& text, const SVSPParagraphRun& run)
{
    return IsCaretInDialogue(text, run) && !run.GetAltIds().empty();
}

void SVSPParagraphRunAlts::AddAlt(SVSPText& text, SVSPParagraphRun& run, const int& count)
{
    const Range line = LineOf(text, run);
    if (IsLine(line))
        StoreShownLine(text, line.start, count);
}

void SVSPParagraphRunAlts::ShowNextAlt(SVSPText& text, SVSPParagraphRun& run, const int& count)
{
    Switch(text, run, count, "NextAlt", SVAltUndoObject::kNextAlt, [](SVSPParagraphRun& stored) {
        const int total = static_cast<int>(stored.GetAltIds().size());
        int place = LineShownPlace(stored, static_cast<std::size_t>(total));
        // From the last version the cycle wraps to the first.
        if (place >= total) {
            place = 0;
            stored.SetCurrentAltIndex(0);
        }
        return place;
    });
}

void SVSPParagraphRunAlts::ShowPreviousAlt(SVSPText& text, SVSPParagraphRun& run, const int& count)
{
    Switch(text, run, count, "PrevAlt", SVAltUndoObject::kPreviousAlt, [](SVSPParagraphRun& stored) {
        const int total = static_cast<int>(stored.GetAltIds().size());
        const int after = LineShownPlace(stored, static_cast<std::size_t>(total));
        // The version before the one that was shown (the stored line sits just before the shown
        // place); from the first version the cycle wraps to the last.
        const int place = after < 2 ? total - 1 : after - 2;
        stored.SetCurrentAltIndex(place);
        return LineShownPlace(stored, static_cast<std::size_t>(total));
    });
}

void SVSPParagraphRunAlts::ChooseAlt(SVSPText& text, SVSPParagraphRun& run, const int& position)
{
    const int stored = static_cast<int>(run.GetAltIds().size());
    if (position < 0 || position > stored)
        return;
    const Range line = LineOf(text, run);
    if (!IsLine(line))
        return;
    sv::sptext::IntToken token(&text, "ChooseAlt", true, position);
    if (!token.TryAcquire())
        return;
    const SVTextUpdateGuard batch(&text, 1);
    const SVUndoRecordingScope step(&text, SVAltUndoObject::kJumpToAlt);
    if (!StoreShownLine(text, line.start, 1))
        return;
    SVSPParagraphRun* after = RunAt(text, line.start);
    if (!after || position >= static_cast<int>(after->GetAltIds().size()))
        return;
    after->SetCurrentAltIndex(position);
    ShowStored(text, line.start, position);
}

void SVSPParagraphRunAlts::DeleteCurrentAlt(SVSPText& text, SVSPParagraphRun& run, const int& count)
{
    if (count < 1 || run.GetAltIds().empty())
        return;
    const Range line = LineOf(text, run);
    if (!IsLine(line))
        return;
    sv::sptext::PlainToken token(&text, "RemoveAlt", true);
    if (!token.TryAcquire())
        return;
    bool deletedWhole = false;
    {
        const SVTextUpdateGuard batch(&text, 1);
        const SVUndoRecordingScope step(&text, SVAltUndoObject::kRemoveAlt);
        Report(text, SVAltUndoObject::kParagraphStart, line.start);
        Report(text, SVAltUndoObject::kParagraphEnd, line.end);
        Report(text, SVAltUndoObject::kCaptureIndex);
        SVSPParagraphRun* target = RunAt(text, line.start);
        if (!target)
            return;
        // The run outlives the deletion of all its text; its flag is put back afterwards.
        const int flag = target->GetStateFlag();
        target->SetStateFlag(1);
        const int start = line.start;
        const SVScopeGuard restoreFlag([&text, start, flag] {
            if (SVSPParagraphRun* kept = RunAt(text, start))
                kept->SetStateFlag(flag);
        });
        const int deleted = line.IsEmpty() ? 0 : text.DeleteText(SVRangeSpec(line.start, line.end), 0);
        deletedWhole = deleted == line.GetLength();
        if (deletedWhole) {
            SVSPParagraphRun* emptied = RunAt(text, start);
            if (!emptied)
                return;
            const int total = static_cast<int>(emptied->GetAltIds().size());
            int place = LineShownPlace(*emptied, static_cast<std::size_t>(total));
            // Deleting the last version shows the one before it.
            if (place >= total) {
                place = total - 1;
                emptied->SetCurrentAltIndex(place);
            }
            ShowStored(text, start, place);
        }
    }
    // A deletion that was refused or left text behind: the next version is shown instead, as a
    // step of its own so that its undo matches what it did.
    if (!deletedWhole) {
        if (SVSPParagraphRun* again = RunAt(text, line.start))
            ShowNextAlt(text, *again, 1);
    }
}
