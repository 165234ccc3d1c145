// The dual-dialogue operations of the script text over the dual-dialogue object: making one,
// expanding one, opening one for editing in place and closing it again (the SVSPText members
// declared under "dual dialogue" in its header).
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"
#include "model/scripttext/ddedit/SVDualDialogueQuietScope.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <optional>

namespace {

// Undo-step notices of a dual-dialogue change: it begins, it ends, an expansion begins.
constexpr int kDualDialogueBegins = 1006;
constexpr int kDualDialogueEnds = 1008;
constexpr int kExpansionBegins = 1010;
// The redraw mode of an update bracket that draws nothing when it closes.
constexpr std::uint8_t kNoRedraw = 0;

int ResolveIn(const SVSPText& text, const SVPositionSpec& position)
{
    return std::clamp(text.ResolvePosition(position), 0, text.GetTextSize());
}

// The writer a change is credited to when none is given: the current one while changes are
// tracked.
short TrackingWriter(const SVSPText& text, short author, bool alsoMinusOne)
{
    const bool unset = author == 0 || (alsoMinusOne && author == -1);
    if (!unset || !text.IsTrackingChanges())
        return author;
    const std::int16_t current = text.GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();
    return current == -1 ? author : current;
}

// The newest step of the history ended before the text's dual dialogue in edit changes (opened
// or closed outside an undo), so it ended with the state as it is now: that becomes its after
// record, which its undo opens again before undoing the edits made inside.
void SettleNewestStep(SVSPText& text)
{
    SVUndoMgr* manager = text.GetUndoMgr();
    if (!manager || manager->GetState() != SVUndoMgr::kIdle)
        return;
    auto* newest = dynamic_cast<SVScrivoraGalleyUndo*>(manager->GetTopUndoObject());
    if (newest && newest->GetText() == &text)
        newest->RefreshDualDialogueAfter();
}

// Both columns of the object are wholly one tracked deletion.
bool ColumnsEntirelyTrackedDeleted(const SVEmbeddedDualDialogue& object)
{
    bool deleted = true;
    object.VisitColumns([&deleted](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
        // An empty column, or one not wholly inside one tracked deletion, is not deleted.
        const int size = column ? column->GetTextSize() : 0;
        style_info style{};
        const SVGenericRange<int> change =
            size > 0 ? column->ExpandTrackedRange(SVGenericRange<int>(0, 1), &style) : SVGenericRange<int>(0x7fffffff, 0);
        if (size == 0 || change.start != 0 || change.end != size || style.styles[GalleyFormats::kDeletedBySlot] == 0) {
            deleted = false;
            return kVisitorStop;
        }
        return kVisitorContinue;
    });
    return deleted;
}

} // namespace

bool SVSPText::IsEntirelyTrackedDeletedDD(int offset) const
{
    const std::unique_ptr<SVEmbeddedDualDialogue> object =
        SVEmbeddedDualDialogue::At(const_cast<SVSPText&>(*this), offset);
    return object && ColumnsEntirelyTrackedDeleted(*object);
}

bool SVSPText::CanInsertDualDialogue(const SVPositionSpec& position, bool quiet)
{
    int offset = ResolveIn(*this, position);
    // A dual dialogue that is a tracked deletion cannot be toggled again.
    if (GetEmbeddedRef(offset).GetKind() == kEmbeddedDualDialogue)
        return !IsEntirelyTrackedDeletedDD(offset);
    if (IsDualDialogueInEdit(&offset))
        return true;
    const SVEmbeddedDualDialogue empty(this, SVEmbeddedDualDialogue::ToMake{});
    return empty.CanInsert(position, quiet);
}

int SVSPText::InsertDualDialogue(const SVPositionSpec& position, bool quiet, short author, bool withUndo)
{
    return InsertDualDialogue(position, quiet, author, withUndo, nullptr);
}

int SVSPText::InsertDualDialogue(const SVPositionSpec& position, bool quiet, short author, bool withUndo,
                                 const DualDialogueKept* kept)
{
    int offset = ResolveIn(*this, position);
    sv::sptext::IntToken token(this, "InsertDualDialogue", true, offset);
    if (!token.TryAcquire())
        return -3;
    SetSelection(SVRangeSpec(offset, offset), false);
    // Without undo the change is no step of the history (a step recording now takes it).
    std::optional<SVUndoRecordingScope> step;
    std::optional<SVUnrecordedEditScope> unrecorded;
    if (withUndo)
        step.emplace(this, kDualDialogueBegins);
    else
        unrecorded.emplace(*this);
    NotifyUndoStep(kDualDialogueBegins, &offset);
    if (author == 0 && IsTrackingChanges()) {
        author = GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();
        if (author == -1)
            author = 0;
    }
    SVEmbeddedDualDialogue object(this, SVEmbeddedDualDialogue::ToMake{});
    if (kept)
        object.MakeWithStoredForm({kept->bytes.data(), static_cast<int>(kept->bytes.size()),
                                   static_cast<int>(kept->width), static_cast<int>(kept->height)});
    const int result = object.Insert(SVPositionSpec(offset), quiet, author);
    if (result >= 0)
        PostInsertDualDialogue(result, object);
    NotifyUndoStep(kDualDialogueEnds, nullptr);
    return result;
}

void SVSPText::PostInsertDualDialogue(int offset, SVEmbeddedDualDialogue&)
{
    // Only the points inside the object's two characters: the one at its start belongs to the
    // text before it, the one after it to its paragraph mark.
    if (SVDeletionMgr* deletions = mOwner ? mOwner->GetDeletionMgr() : nullptr)
        deletions->RemoveDeletionsInRange(-1, SVGenericRange<int>(offset + 1, offset + 2));
    // The rest of the pass marks revisions; the marking it found is put back however it ends,
    // and the revision manager's delegate hears of both switches.
    SVRevisionMgr& revisions = GetRevisionMgr();
    const bool marking = revisions.IsMarking();
    revisions.SetMarking(true);
    const SVScopeGuard restore([&revisions, marking] { revisions.SetMarking(marking); });
}

int SVSPText::BeginEditDualDialogue(const SVPositionSpec& position, short author, const SVGenericRange<int>& selection)
{
    int offset = ResolveIn(*this, position);
    const SVEmbeddedRef found = FindNextEmbeddedRef(offset, kEmbeddedDualDialogue);
    if (found.GetKind() != kEmbeddedDualDialogue)
        return -1;
    sv::sptext::BeginEditToken token(this, "BeginEditDualDialogue", true, offset, selection);
    if (!token.TryAcquire())
        return -3;
    SVEmbeddedDualDialogue object(this, found.GetRecord());
    SVEmbeddedRef reference = found;
    const int result = ExpandDualDialogue(object, SVPositionSpec(offset), author, &reference, false, true);
    const bool resolved = selection.start != 0x7fffffff || selection.end != 0;
    if (result >= 0 && resolved) {
        // The selection inside the object is relative to it; one from a peer may point anywhere.
        const int size = GetTextSize();
        SetSelection(SVRangeSpec(std::clamp(result + selection.start, 0, size),
                                 std::clamp(result + selection.end, 0, size)),
                     false);
    }
    return result;
}

int SVSPText::ExpandDualDialogue(SVEmbeddedDualDialogue& object, const SVPositionSpec& position, short author,
                                 SVEmbeddedRef* reference, bool withUndo, bool beginEdit)
{
    int offset = ResolveIn(*this, position);
    sv::sptext::IntToken token(this, "ExpandDualDialogue", true, offset);
    if (!token.TryAcquire())
        return -3;
    // The object read from the record at the offset answers for itself, without a second read.
    const memory_ref here = GetEmbedRecordAt(offset);
    const bool objectHere = here && here == object.GetRecord() && GetEmbeddedRef(offset).GetKind() == kEmbeddedDualDialogue;
    if (objectHere ? ColumnsEntirelyTrackedDeleted(object) : !CanInsertDualDialogue(SVPositionSpec(offset), true))
        return -1;
    if (beginEdit)
        SettleNewestStep(*this);
    // Opened for editing in place, the paragraphs are neither tracked nor marked as revised.
    std::optional<SVDualDialogueQuietScope> quiet;
    if (beginEdit)
        quiet.emplace(*this);
    const bool tracking = IsTrackingChanges();
    // Without undo the change is no step of the history (a step recording now takes it).
    std::optional<SVUndoRecordingScope> step;
    std::optional<SVUnrecordedEditScope> unrecorded;
    if (withUndo)
        step.emplace(this, kDualDialogueBegins);
    else
        unrecorded.emplace(*this);
    NotifyUndoStep(kDualDialogueBegins, &offset);
    NotifyUndoStep(kExpansionBegins, &offset);
    author = TrackingWriter(*this, author, true);
    SVEmbeddedRef at = reference ? *reference : GetEmbeddedRef(offset);
    // Opened for editing, the object's own paragraph keeps its format, and its characters their
    // tracked marks, for the close, under the identity of the first paragraph the expansion
    // brings back into the text (pasted beside a tracked deletion of the blocks it was made of,
    // that paragraph has an identity of its own, not the column's).
    std::optional<DualDialogueOwnFormat> own;
    if (beginEdit)
        own = DualDialogueOwnFormat{GetParagraphDesc(SVRangeSpec(offset, offset)), GetDualDialogueMarks(offset)};
    SVGenericRange<int> expanded;
    const int start = object.Expand(SVPositionSpec(offset), author, expanded);
    if (beginEdit) {
        SetDualDialogueInEdit(expanded);
        if (start >= 0) {
            const SVParagraphDesc first = GetParagraphDesc(SVRangeSpec(expanded.start, expanded.start));
            if (first.IsIdentifierValid())
                mDDOwnFormats[first.GetIdentifier()] = std::move(*own);
        }
    }
    if (tracking && at.GetRecord()) {
        // The object stays in the text showing its columns as deleted.
        SVGalleyUndo::PrepareDualDialogueUndoFunctors(*this, SVGenericRange<int>(offset, offset + 2));
        object.SetRecord(at.GetRecord());
        object.WriteToRecord();
    }
    NotifyUndoStep(kDualDialogueEnds, nullptr);
    return start;
}

int SVSPText::ExpandDualDialogueAt(const SVPositionSpec& position, bool withUndo, bool beginEdit)
{
    int offset = ResolveIn(*this, position);
    if (IsDualDialogueInEdit(&offset)) {
        sv::sptext::IntToken token(this, "ExpandDualDialogue", true, offset);
        if (!token.TryAcquire())
            return -3;
    }
    SVEmbeddedRef reference = GetEmbeddedRef(offset);
    if (reference.GetKind() != kEmbeddedDualDialogue)
        return -1;
    SVEmbeddedDualDialogue object(this, reference.GetRecord());
    return ExpandDualDialogue(object, SVPositionSpec(offset), -1, &reference, withUndo, beginEdit);
}

int SVSPText::CloseDDsInEdit(bool force, bool selectObject)
{
    if (!IsCloseDDsInEditAllowed())
        return 0;
    if (!HasDDInEdit())
        return -1;
    const int a = mDDInEdit.range.start;
    const int b = mDDInEdit.range.end;
    // Where a forced close that met the selection puts the caret: the object's start, or after
    // it for a caret that stood at the range's end.
    enum class Target { none, start, after } target = Target::none;
    if (force) {
        const SVGenericRange<int> selection = GetSelectionRange();
        if (selection.end >= a && b >= selection.start) {
            target = selection.start == b ? Target::after : Target::start;
            SetSelection(SVRangeSpec(a, a), false);
            const SVGenericRange<int> caret(a, a, false);
            sv::sptext::SelectionToken announce(this, "SelectionChanged", true, caret);
            announce.TryAcquire();
        }
    } else if (mCommandDelegate && mCommandDelegate->IsSelectionInDualDialogue(this, mDDInEdit.range)) {
        return -1;
    }
    sv::sptext::PlainToken token(this, "EndEditDualDialogue", true);
    if (!token.TryAcquire())
        return -1;

    const SVGenericRange<int> noted = GetSelectionRange();
    const int textEnd = GetTextSize();
    const bool hadRange = a < b;
    std::optional<SVDualDialogueQuietScope> quiet;
    if (hadRange)
        quiet.emplace(*this);
    if (SVUndoMgr* manager = GetUndoMgr()) {
        if (auto* step = dynamic_cast<SVScrivoraGalleyUndo*>(manager->GetCurrentUndoObject()))
            step->RefreshDualDialogueAfter();
    }
    SettleNewestStep(*this);
    DualDialogueInEdit cleared;
    cleared.owner = this;
    SetDDInEdit(cleared);
    if (!CanInsertDualDialogue(SVPositionSpec(a), true))
        return -1;

    SVTextUpdateGuard update(this, kNoRedraw);
    const SVParagraphDesc taken = GetParagraphDesc(SVRangeSpec(a, a));
    const int r = InsertDualDialogue(SVPositionSpec(a), false, 0, false);
    if (r < 0)
        return -1;
    const auto restore = [&]() {
        if (!taken.IsIdentifierValid())
            return;
        const auto stored = mDDOwnFormats.find(taken.GetIdentifier());
        if (stored == mDDOwnFormats.end())
            return;
        {
            const SVUnrecordedEditScope unrecorded(*this);
            SVGalleyText::SetParagraphDesc(stored->second.paragraph, SVRangeSpec(r, r));
            PutBackDualDialogueMarks(r, stored->second.marks);
        }
        mDDOwnFormats.erase(stored);
    };
    if (selectObject) {
        restore();
        SetSelection(SVRangeSpec(r, r + 2), false);
        return -1;
    }
    const int k = textEnd - GetTextSize();
    const int s = noted.start;
    const int e = noted.end;
    SVGenericRange<int> selection = noted;
    if (target == Target::start) {
        selection = SVGenericRange<int>(r, r, false);
    } else if (target == Target::after || (s == e && s == b)) {
        selection = SVGenericRange<int>(r + 3, r + 3, false);
    } else if (a <= s && e <= b) {
        selection = SVGenericRange<int>(r, r + 2, false);
    } else if (b < s) {
        selection = SVGenericRange<int>(s - k, e - k, noted.flag);
    } else if (s != e && s <= a && a <= e) {
        selection = SVGenericRange<int>(s, r + 2, false);
    } else if (s != e && s <= b && b <= e) {
        selection = SVGenericRange<int>(r, e - k, false);
    }
    restore();
    const int size = GetTextSize();
    SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
    if (mParagraphDataMgr) {
        if (SVSPParagraphRun* run = mParagraphDataMgr->FindRun(SVPositionSpec(a))) {
            run->SetHotAdornment(0);
            run->GetAdornmentAreas().clear();
        }
    }
    return r;
}

void SVSPText::UpdateEmbeddedRefs()
{
    std::vector<std::pair<int, memory_ref>> objects;
    VisitEmbeddedRefs(0, SVGenericRange<int>(0, GetTextSize()), [&objects](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedDualDialogue || object.GetKind() == kEmbeddedOmittedScene)
            objects.emplace_back(object.GetKind(), object.GetRecord());
    });
    for (const auto& [kind, record] : objects) {
        if (!record)
            continue;
        if (kind == kEmbeddedDualDialogue) {
            // Read with this text as its owner: the older column form is converted with its
            // elements.
            SVEmbeddedDualDialogue(this, record).WriteToRecord();
        } else if (std::unique_ptr<SVEmbeddedRef> object = SVEmbeddedRef::FromRecord(record)) {
            object->WriteToRecord();
        }
    }
}

void SVSPText::KeepReadObjectBounds(const ReadObjectBounds& bounds)
{
    if (IsScriptLoaded())
        return;
    const auto key = std::make_tuple(bounds.record, bounds.columnWidth, bounds.parentheticalStyle);
    // A script that is never marked loaded (one built in memory) stops keeping past a bound; the
    // objects it then makes are refitted, which costs time only.
    constexpr std::size_t kMostKept = 1 << 16;
    if (const auto kept = mReadObjectHeights.find(key); kept != mReadObjectHeights.end())
        kept->second = bounds.height;
    else if (mReadObjectHeights.size() < kMostKept)
        mReadObjectHeights.emplace(key, bounds.height);
}

int SVSPText::FindReadObjectHeight(std::uint64_t record, int columnWidth, std::int32_t parentheticalStyle) const
{
    const auto kept = mReadObjectHeights.find(std::make_tuple(record, columnWidth, parentheticalStyle));
    return kept != mReadObjectHeights.end() ? kept->second : -1;
}

void SVSPText::RefitDualDialogue(int offset)
{
    // While the script is read (its revision settings come after its text), a dual dialogue the
    // reader made holds bytes measured as they were written: its bounds are what a measure gives.
    // It is left as it is, as the read made it: its columns read back from the record would lose
    // what a script scrap's stream version does not read (the outline fields of the elements).
    // The read's own list answers, so that the same file reads into the same objects whatever
    // was read before.
    if (!IsScriptLoaded() && SVEmbeddedDualDialogue::HasKeptBounds(*this, offset))
        return;
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(*this, offset);
    if (!object)
        return;
    object->CalcDualDialogueSize();
    object->WriteToRecord();
    UpdateEmbedBounds(*object, offset);
}
