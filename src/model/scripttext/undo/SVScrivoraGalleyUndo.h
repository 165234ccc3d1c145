#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionRun.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVSPText;

// The undo step of the script text. Besides the engine's records (SVGalleyUndo) it keeps a
// snapshot of the script state that lives beside the text, taken when the step is made: the
// paragraph runs, the locked pages, the tracked-deletion points, and every registered snapshot
// part (the script notes and the runs that anchor them). After the engine has undone the text,
// the snapshot is put back, the paragraph that held the selection start when the step was made
// gets its paragraph format of then again (its style sheet, which names its element, and its own
// fields, nothing else) and the scene list is rebuilt. Around the undo it closes and reopens the
// dual dialogue that was open for editing in place, and it collects the nested script steps
// (dual-dialogue making, board items, tags) that belong to the same user action.
//
// Every edit that records undo makes one of these, so the snapshot is cheap: the runs are copied
// into one block, the registered parts hand out shared immutable states.
class SVScrivoraGalleyUndo : public SVGalleyUndo {
public:
    // The dual dialogue open for editing in place; a start of 0x7fffffff means none.
    struct DualDialogueRecord {
        SVGenericRange<int> range{0x7fffffff, 0, false};
        std::uint8_t state = 0;
        SVUUID id{SVUUID::Nil()};
        bool IsReal() const { return range.start != 0x7fffffff; }
        bool operator==(const DualDialogueRecord&) const = default;
    };

    // Nested script steps and the codes that route them.
    static constexpr int kDualDialogueBegin = 1006;
    static constexpr int kDualDialogueFlag = 1007;
    static constexpr int kDualDialogueEnd = 1008;
    static constexpr int kBoardItemAdded = 1051;
    static constexpr int kBoardItemsRemoved = 1052;
    static constexpr int kTagsScrapRead = 1088;
    static constexpr int kTagsDragRead = 1089;

    SVScrivoraGalleyUndo(int type, SVSPText& text);
    ~SVScrivoraGalleyUndo() override;

    // WillUndo, the engine undo (or the perform callback) into the inverse step with tag mode
    // off, DidUndo, then the text's notifications. The inverse's dual-dialogue records are this
    // step's, crossed over.
    std::unique_ptr<SVUndoObject> Perform() override;
    // The menu name of the step's type (the "Core" string set), else the base's.
    std::string GetName() const override;
    // Every change code the script reports while the step records goes through RecordChange.
    void Notify(int code, void* data) override { RecordChange(code, data); }
    // Nested script steps by code (dual dialogues 1006/1008, board items 1051/1052, tags
    // 1088/1089 and the tag codes after them); any other code goes to the open 1006 step when it
    // is the newest atom, else to the engine's records.
    virtual void RecordChange(int code, void* data);
    virtual bool HasUndoHooks() const { return true; }
    // Prepares the text: the dual dialogue in edit is closed and the one of the after record
    // opened; with tracking on, closing dual dialogues in edit is suspended until DidUndo.
    virtual void WillUndo();
    // Puts the script state back (see the class notes).
    virtual void DidUndo();

    SVSPText* GetScriptText() const;
    // Reads the text's dual dialogue in edit into the after record, once per step.
    void RefreshDualDialogueAfter();

    const DualDialogueRecord& GetBeforeRecord() const { return mBefore; }
    const DualDialogueRecord& GetAfterRecord() const { return mAfter; }
    void SetDualDialogueRecords(const DualDialogueRecord& before, const DualDialogueRecord& after);
    // The paragraph format (identifier left out) of the paragraph at the selection start when the
    // step was made, and that offset.
    const SVParagraphDesc& GetSavedParagraphFormat() const { return mParagraphFormat; }
    int GetSavedElementOffset() const { return mElementOffset; }
    // The index in the atoms of the open tag step; -1 while none is open.
    int GetTagUndoIndex() const { return mTagUndoIndex; }
    const std::vector<SVSPParagraphRun>& GetSavedParagraphRuns() const { return mParagraphRuns; }
    const std::vector<SVPageRun>& GetSavedLockedPages() const { return mLockedPages; }
    const std::vector<SVDeletionRun>& GetSavedDeletionRuns() const { return mDeletionRuns; }
    // The snapshot the step took of the part under the key, or null.
    SVSPTextSnapshotPart::SnapshotPtr GetSavedPart(int key) const;

protected:
    SVSPText& RequireScriptText() const;
    // Runs what WillUndo left for DidUndo, when the undo fails between them.
    void CancelWillUndo() noexcept;

private:
    // A nested step of the script for the code (null when the script makes none).
    std::shared_ptr<SVUndoObject> MakeScriptStep(int code, bool ownOnly) const;
    void RestoreSnapshot(SVSPText& text);
    void RestoreParagraphFormat(SVSPText& text) const;

    std::vector<SVSPParagraphRun> mParagraphRuns;
    std::vector<SVPageRun> mLockedPages;
    std::vector<SVDeletionRun> mDeletionRuns;
    bool mHasDeletionRuns = false;
    std::vector<std::pair<int, SVSPTextSnapshotPart::SnapshotPtr>> mParts;
    int mTagUndoIndex = -1;
    SVParagraphDesc mParagraphFormat;
    int mElementOffset = 0;
    DualDialogueRecord mBefore;
    DualDialogueRecord mAfter;
    SVScopeGuard mExitGuard;
    bool mAfterRefreshed = false;
};
