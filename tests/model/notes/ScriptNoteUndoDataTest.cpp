/*
 * Checks what an open undo step receives when a note is deleted together with the text it is
 * anchored to. The fixture builds a three-paragraph script whose text reports to a local undo
 * manager, and the test opens a recording scope around a step that logs its calls. Deleting the
 * notes and then the text inside that scope must leave one step on the manager, with the note's ID
 * passed as data.
 */
#include "model/notes/NotesTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A step that keeps what it is handed: change codes on one channel, data pairs on the other.
class RecordingStep : public SVUndoObject {
public:
    void Notify(int typeCode, void*) override { codes.push_back(typeCode); }
    void SetUndoData(int kind, std::int64_t value) override { data.emplace_back(kind, value); }
    // The step never calls itself empty, whatever it has logged.
    bool IsEmpty() const override { return false; }
    std::vector<int> codes;
    std::vector<std::pair<int, std::int64_t>> data;
};

class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const getter hands out a pointer through which the manager can be
    // changed.
    mutable SVUndoMgr manager;
};

class NoteUndoData : public GalleyEngineFixture {
protected:
    NoteUndoData() : script({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}, {"A", "Ann waits."}}, &owner)
    {
        script.Script().SetScriptLoaded();
        script.Text().SetOwnerUndoMgr(&owner.manager);
    }
    // The text holds a plain pointer to the manager, so it is cleared before the members are
    // destroyed.
    ~NoteUndoData() override { script.Text().SetOwnerUndoMgr(nullptr); }

    const SVScopedPreferences preferences;
    // Declared before the script, which takes its address when built and is destroyed first.
    UndoOwner owner;
    ScriptBuilder script;
};

} // namespace

TEST_F(NoteUndoData, ANoteDeletedInsideATextDeletionHandsItsIDToTheDeletionsStepOnTheDataChannel)
{
    SVSPText& text = script.Text();
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    // One character into "Bob enters.", so the two-character anchor covers "ob" and lies wholly
    // inside the deleted paragraph.
    const int at = script.ParagraphStart(1) + 1;
    auto note = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int id = notes.RegisterScriptNote(note, {at, at + 2, false}, note->GetRefID(), "", SVColor(), "",
                                            SVWriter(), now, now, true, SVUUID::Nil());
    ASSERT_GT(id, 0);

    auto made = std::make_unique<RecordingStep>();
    // Ownership moves to the slot and then to the manager, so this plain pointer is what the
    // checks use.
    RecordingStep* step = made.get();
    std::unique_ptr<SVUndoObject> slot = std::move(made);
    {
        const SVUndoRecordingScope deletion(&script.Script(), slot);
        ASSERT_TRUE(deletion.IsOpen());
        const SVRangeSpec paragraph(script.ParagraphStart(1), script.ParagraphStart(2));
        // Notes go first, while their anchors still stand in the text.
        text.DeleteOrphanScriptNotes(paragraph);
        text.DeleteText(paragraph, 0);
    }

    // One step: the deletion's, holding the note's pair in the order its undo reads them.
    ASSERT_EQ(owner.manager.GetUndoCount(), 1u);
    EXPECT_EQ(owner.manager.GetTopUndoObject(), step);
    EXPECT_EQ(step->data, (std::vector<std::pair<int, std::int64_t>>{{SVScriptNoteMgr::kDataDeletedNote, id},
                                                                      {SVScriptNoteMgr::kUndoDelete, 0}}));
    for (const int code : step->codes)
        EXPECT_FALSE(code >= 1024 && code <= 1038) << code;
    EXPECT_EQ(notes.GetScriptNote(id), nullptr);
    EXPECT_TRUE(text.GetScriptNoteRunsMgr()->GetNotesInRange({0, text.GetTextSize(), false}, false).empty());
}
