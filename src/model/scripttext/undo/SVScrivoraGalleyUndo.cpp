#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/SVTagUndoRecords.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <stdexcept>

namespace {

// The step types with a menu name of their own, and their entries in the "Core" string set.
struct NamedType {
    int type;
    int coreIndex;
};
constexpr std::array<NamedType, 22> kNamedTypes{{
    {12, 17},   {13, 18},   {14, 19},   {15, 20},   {18, 21},   {19, 22},   {20, 23},   {23, 24},
    {1000, 25}, {1002, 26}, {1003, 27}, {1004, 28}, {1005, 29}, {1006, 30}, {1012, 31}, {1013, 32},
    {1015, 33}, {1016, 34}, {1104, 35}, {1105, 36}, {1106, 37}, {1107, 38},
}};

bool IsTagCode(int code)
{
    switch (code) {
    case sv::tags::kCategoryAdded:
    case sv::tags::kCategoryChanging:
    case sv::tags::kCategoryRemoved:
    case 1081:
        return true;
    default:
        return code >= sv::tags::kDefinitionAdded && code <= sv::tags::kLinkAdded;
    }
}

SVScrivoraGalleyUndo::DualDialogueRecord RecordOf(const SVSPText& text)
{
    const SVSPText::DualDialogueInEdit& inEdit = text.GetDDInEdit();
    return {inEdit.range, inEdit.state, inEdit.id};
}

} // namespace

SVScrivoraGalleyUndo::SVScrivoraGalleyUndo(int type, SVSPText& text) : SVGalleyUndo(type, text)
{
    if (const SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr()) {
        mParagraphRuns.reserve(static_cast<std::size_t>(runs->GetRunCount()));
        for (const SVSPParagraphRun& run : runs->GetRuns())
            mParagraphRuns.push_back(run);
    }
    mLockedPages = text.GetLockedPageMgr().GetRuns();
    if (SVSPTextOwner* owner = text.GetScript()) {
        if (const SVDeletionMgr* deletions = owner->GetDeletionMgr()) {
            mDeletionRuns = deletions->GetRuns();
            mHasDeletionRuns = true;
        }
    }
    mParts.reserve(text.GetSnapshotParts().size());
    for (const auto& [key, part] : text.GetSnapshotParts())
        mParts.emplace_back(key, part->TakeUndoSnapshot());
    const SVGenericRange<int> selection = text.GetSelectionRange();
    mElementOffset = selection.start;
    mParagraphFormat = text.GetParagraphDesc(SVRangeSpec(mElementOffset, mElementOffset));
    // The paragraph keeps the identity it has when the format goes back.
    mParagraphFormat.SetIdentifierValid(false);
    mBefore = RecordOf(text);
    mAfter = mBefore;
}

SVScrivoraGalleyUndo::~SVScrivoraGalleyUndo() = default;

SVSPText* SVScrivoraGalleyUndo::GetScriptText() const
{
    return dynamic_cast<SVSPText*>(GetText());
}

SVSPText& SVScrivoraGalleyUndo::RequireScriptText() const
{
    if (SVSPText* text = GetScriptText())
        return *text;
    throw std::runtime_error("The script text of the undo step is gone.");
}

void SVScrivoraGalleyUndo::RefreshDualDialogueAfter()
{
    if (mAfterRefreshed)
        return;
    mAfterRefreshed = true;
    if (const SVSPText* text = GetScriptText())
        mAfter = RecordOf(*text);
}

void SVScrivoraGalleyUndo::SetDualDialogueRecords(const DualDialogueRecord& before, const DualDialogueRecord& after)
{
    mBefore = before;
    mAfter = after;
    // Records handed over are final: the text's state no longer describes this step.
    mAfterRefreshed = true;
}

SVSPTextSnapshotPart::SnapshotPtr SVScrivoraGalleyUndo::GetSavedPart(int key) const
{
    for (const auto& [savedKey, snapshot] : mParts) {
        if (savedKey == key)
            return snapshot;
    }
    return nullptr;
}

std::unique_ptr<SVUndoObject> SVScrivoraGalleyUndo::Perform()
{
    SVSPText& text = RequireScriptText();
    RefreshDualDialogueAfter();
    WillUndo();
    try {
        const SVTagModeStackToggle tagModeOff;
        std::unique_ptr<SVGalleyUndo> inverse = text.CreateUndo(GetType());
        if (!inverse)
            throw std::runtime_error("Undo object could not be created.");
        if (auto* scriptInverse = dynamic_cast<SVScrivoraGalleyUndo*>(inverse.get()))
            scriptInverse->SetDualDialogueRecords(mAfter, mBefore);
        {
            // Atoms that edit through the text's own calls must not record steps of their own.
            const SVUnrecordedEditScope unrecorded(text);
            Apply(*inverse);
        }
        inverse->SetFlag(GetFlag());
        DidUndo();
        DidPerform(text);
        return inverse;
    } catch (...) {
        CancelWillUndo();
        throw;
    }
}

void SVScrivoraGalleyUndo::CancelWillUndo() noexcept
{
    try {
        mExitGuard.Run();
    } catch (const std::exception& error) {
        std::cerr << "Undo clean-up failed: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "Undo clean-up failed\n";
    }
}

std::string SVScrivoraGalleyUndo::GetName() const
{
    for (const NamedType& named : kNamedTypes) {
        if (named.type == GetType())
            return sv::GetString(SVStringID(sv::strings::kCoreSet, named.coreIndex));
    }
    return SVGalleyUndo::GetName();
}

std::shared_ptr<SVUndoObject> SVScrivoraGalleyUndo::MakeScriptStep(int code, bool ownOnly) const
{
    SVSPText* text = GetScriptText();
    SVSPTextOwner* owner = text ? text->GetScript() : nullptr;
    if (!owner)
        return nullptr;
    return owner->CreateScriptUndoObject(code, ownOnly);
}

void SVScrivoraGalleyUndo::RecordChange(int code, void* data)
{
    // A nested dual-dialogue step takes its own codes as data.
    const bool nestedDualDialogue = GetType() == kDualDialogueBegin;
    if (code == kDualDialogueBegin && !nestedDualDialogue) {
        if (std::shared_ptr<SVUndoObject> step = MakeScriptStep(code, false)) {
            std::int64_t flag = 1;
            step->Notify(code, data);
            step->Notify(kDualDialogueFlag, &flag);
            AddAtom(std::move(step));
        }
        return;
    }
    if (code == kDualDialogueEnd && !nestedDualDialogue) {
        if (std::shared_ptr<SVUndoObject> step = MakeScriptStep(GetType(), false))
            AddAtom(std::move(step));
        return;
    }
    // A board item step records its own code itself: without a board step class the step made
    // for the code is one of these again, and handing it the code would recurse.
    if ((code == kBoardItemAdded || code == kBoardItemsRemoved) && code != GetType()) {
        if (std::shared_ptr<SVUndoObject> step = MakeScriptStep(code, false)) {
            step->Notify(code, data);
            AddAtom(std::move(step));
        }
        return;
    }
    if (code == kTagsScrapRead || code == kTagsDragRead) {
        if (std::shared_ptr<SVUndoObject> step = MakeScriptStep(code, true)) {
            AddAtom(std::move(step));
            mTagUndoIndex = static_cast<int>(GetAtoms().size()) - 1;
        }
        return;
    }
    if (IsTagCode(code)) {
        // A tag change with no tag step open opens one; without a tag step class it is dropped.
        if (mTagUndoIndex < 0 || mTagUndoIndex >= static_cast<int>(GetAtoms().size())) {
            std::shared_ptr<SVUndoObject> step = MakeScriptStep(kTagsScrapRead, true);
            if (!step)
                return;
            AddAtom(std::move(step));
            mTagUndoIndex = static_cast<int>(GetAtoms().size()) - 1;
        }
        GetAtoms()[static_cast<std::size_t>(mTagUndoIndex)]->Notify(code, data);
        return;
    }
    if (!nestedDualDialogue && !GetAtoms().empty()) {
        auto* newest = dynamic_cast<SVScrivoraGalleyUndo*>(GetAtoms().back().get());
        if (newest && newest->GetType() == kDualDialogueBegin) {
            newest->RecordChange(code, data);
            return;
        }
    }
    SVGalleyUndo::Notify(code, data);
}

void SVScrivoraGalleyUndo::WillUndo()
{
    SVSPText& text = RequireScriptText();
    const SVChangeTracker* tracker = text.GetChangeTracker();
    const bool tracking = tracker && tracker->GetState() == SVChangeTracker::kTrackingOn;
    if (!tracking && text.GetDDInEdit().range.start == mAfter.range.start)
        return;
    // Closing keeps the selection: the undo decides where it goes.
    const SVGenericRange<int> selection = text.GetSelectionRange();
    text.CloseDDsInEdit(true, false);
    const int size = text.GetTextSize();
    text.SetSelection(SVRangeSpec(std::min(selection.start, size), std::min(selection.end, size)), false);
    if (mAfter.IsReal()) {
        // The step undoes edits made inside the open dual dialogue: it is opened again first.
        text.SetSelection(SVRangeSpec(mAfter.range.start, mAfter.range.start), false);
        text.ExpandDualDialogueAt(SVPositionSpec(mAfter.range.start), false, true);
    }
    if (tracking) {
        text.PushCloseDDsInEditAllowed(false);
        SVSPText* pushed = &text;
        mExitGuard = SVScopeGuard([pushed] { pushed->PopCloseDDsInEditAllowed(); });
    }
}

void SVScrivoraGalleyUndo::DidUndo()
{
    mExitGuard.Run();
    SVSPText& text = RequireScriptText();
    bool closeAtEnd = false;
    if (text.GetDDInEdit().range.start == mBefore.range.start) {
        if (text.HasDDInEdit()) {
            text.UpdateDDInEditRange(text.GetDDInEdit().range.start, 0);
            closeAtEnd = true;
        }
    } else {
        text.CloseDDsInEdit(true, false);
        if (mBefore.IsReal() && text.CanInsertDualDialogue(SVPositionSpec(mBefore.range.start), true)) {
            // The dual dialogue open before the step is made again and opened, untracked.
            SVChangeTracker* tracker = text.GetChangeTracker();
            if (tracker)
                tracker->SetSuspended(true);
            const SVScopeGuard resume([tracker] {
                if (tracker)
                    tracker->SetSuspended(false);
            });
            text.InsertDualDialogue(SVPositionSpec(mBefore.range.start), true, 0, false);
            text.SetSelection(SVRangeSpec(mBefore.range.start, mBefore.range.start), false);
            text.ExpandDualDialogueAt(SVPositionSpec(mBefore.range.start), false, true);
        }
    }

    RestoreSnapshot(text);

    RestoreParagraphFormat(text);
    if (SVSPTextOwner* owner = text.GetScript())
        owner->ForceBuildSceneList();
    if (closeAtEnd)
        text.CloseDDsInEditWithMode(2);
}

void SVScrivoraGalleyUndo::RestoreParagraphFormat(SVSPText& text) const
{
    // The text is again as it was when the step was made, so the format goes back to the
    // paragraph it was read from. Where the undo leaves the selection (over text a deletion's undo
    // put back, say) may be another paragraph, whose format must stay. Only the format goes back:
    // the paragraph's scene number, its runs and the paragraphs after it are the snapshot's.
    const int offset = std::clamp(mElementOffset, 0, text.GetTextSize());
    const SVRangeSpec at(offset, offset);
    if (text.GetParagraphDesc(at) == mParagraphFormat)
        return;
    // Part of the undo, never a step of its own.
    const SVUnrecordedEditScope unrecorded(text);
    text.SVMultiPageText::SetParagraphDesc(mParagraphFormat, at);
}

void SVScrivoraGalleyUndo::RestoreSnapshot(SVSPText& text)
{
    if (SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr())
        runs->RestoreRuns(std::move(mParagraphRuns));
    mParagraphRuns.clear();
    text.GetLockedPageMgr().SetLockedPages(mLockedPages);
    if (mHasDeletionRuns) {
        if (SVSPTextOwner* owner = text.GetScript()) {
            if (SVDeletionMgr* deletions = owner->GetDeletionMgr())
                deletions->SetRuns(mDeletionRuns);
        }
    }
    // In key order: the notes are back before the runs that anchor them.
    for (const auto& [key, snapshot] : mParts) {
        if (SVSPTextSnapshotPart* part = text.GetSnapshotPart(key))
            part->RestoreUndoSnapshot(snapshot);
    }
}
