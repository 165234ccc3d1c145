#include "model/tags/display/TagDisplayTestSupport.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/navigator/SVColorMessage.h"
#include "model/navigator/SVNavScriptNoteController.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tagtest::Line;

// The pane's controls as plain values; the body is a copy of the text shown.
class TestNotesPane : public SVNavScriptNoteController {
public:
    void SetName(const std::string& text) override { name = text; }
    std::string GetName() const override { return name; }
    void SetColorIndex(int index) override { colorIndex = index; }
    int GetColorIndex() const override { return colorIndex; }
    void SetBody(const SVGalleyText* text) override { body = text ? std::make_shared<SVGalleyText>(*text) : nullptr; }
    void SetType(const std::string& text) override { type = text; }
    std::string GetType() const override { return type; }
    std::shared_ptr<SVGalleyText> GetBody() const override { return body; }
    void EnableName(bool on) override { enabled[0] = on; }
    void EnableColor(bool on) override { enabled[1] = on; }
    void EnableBody(bool on) override { enabled[2] = on; }
    void EnableType(bool on) override { enabled[3] = on; }
    void EnableInsert(bool on) override { insertEnabled = on; }
    void EnableDelete(bool on) override { deleteEnabled = on; }
    bool IsEditSaveEnabled() const override { return saving; }

    std::string name;
    int colorIndex = -1;
    std::shared_ptr<SVGalleyText> body;
    std::string type;
    std::vector<bool> enabled = std::vector<bool>(4, false);
    bool insertEnabled = false;
    bool deleteEnabled = false;
    bool saving = true;
};

// The note dialogs as the pane asks them: which note is shown.
class ShownNoteDialogs : public SVScriptNoteDialogsHooks {
public:
    void ShowDialog(const std::shared_ptr<SVScriptNote>& note, bool, bool) override { shown = note ? note->GetID() : -1; }
    int GetShownNoteID() const override { return shown; }
    void CloseOmittedSceneWindow() override {}
    void PrepareForUndo(int) override {}
    void FinishUndo(int, int) override {}
    int shown = -1;
};

// The writer's answer to "New Type..." fails.
class FailingInputDialogs : public SVRecordingDialogFactory {
public:
    InputDialogResult RunInputDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const Filter*) override
    {
        throw std::runtime_error("input failed");
    }
};

class SVNavScriptNoteControllerTest : public ::testing::Test {
protected:
    SVNavScriptNoteControllerTest()
        : window(tagtest::ScriptContent({{"Scene Heading", "INT. HOUSE - DAY"},
                                         {"Action", "Anna reads. Bob writes."},
                                         {"Action", "Rain."}}))
    {
        front.display->front = &window;
        Notes().SetDialogsHooks(dialogs);
        first = Insert(Find("Anna"), "Anna's note");
        second = Insert(Find("Bob"), "Bob's note");
        pane = std::make_unique<TestNotesPane>();
        pane->RefreshData();
    }

    SVSPText& Text() const { return window.document.Text(); }
    SVScriptNoteMgr& Notes() const { return *Text().GetScriptNoteMgr(); }
    int Find(const std::string& what) const
    {
        const std::string all = Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0);
        return static_cast<int>(all.find(what));
    }
    int Insert(int at, std::string title)
    {
        Text().SetSelection(SVRangeSpec(at, at + 3), false);
        const int id = Notes().InsertScriptNote(false, -1);
        EXPECT_NE(id, -1);
        Notes().GetScriptNote(id)->SetTitle(Text(), title, SVWriter::GetCurrentWriter());
        return id;
    }
    // The note the active script pane keeps.
    int PaneNoteID() const
    {
        const auto note = std::static_pointer_cast<SVScriptNote>(window.pane->GetNoteState().first);
        return note ? note->GetID() : -1;
    }
    int ShownID() const { return pane->GetCurrentNote() ? pane->GetCurrentNote()->GetID() : -1; }

    SVScopedPreferences preferences;
    SVFakeApp app;
    tagtest::ScopedFrontWindow front;
    tagtest::TagDisplayWindow window;
    std::shared_ptr<ShownNoteDialogs> dialogs = std::make_shared<ShownNoteDialogs>();
    int first = -1;
    int second = -1;
    std::unique_ptr<TestNotesPane> pane;
};

} // namespace

// The pane shows the script's first note and shares it with the script pane; a note inserted
// from the pane, or taken from the front note dialog, becomes the one both show, so Delete takes
// the note on screen and no other.
TEST_F(SVNavScriptNoteControllerTest, DeleteTakesTheNoteOnScreen)
{
    EXPECT_EQ(pane->name, "Anna's note");
    EXPECT_EQ(ShownID(), first);
    EXPECT_EQ(PaneNoteID(), first);

    Text().SetSelection(SVRangeSpec(Find("Rain"), Find("Rain") + 4), false);
    pane->InsertNote(true);
    const int inserted = ShownID();
    ASSERT_NE(inserted, first);
    ASSERT_NE(Notes().GetScriptNote(inserted), nullptr);
    EXPECT_EQ(PaneNoteID(), inserted);
    pane->DeleteNote(0);
    EXPECT_EQ(Notes().GetScriptNote(inserted), nullptr);
    EXPECT_NE(Notes().GetScriptNote(first), nullptr);
    EXPECT_NE(Notes().GetScriptNote(second), nullptr);

    dialogs->shown = second;
    pane->RefreshData();
    EXPECT_EQ(pane->name, "Bob's note");
    EXPECT_EQ(PaneNoteID(), second);
    pane->DeleteNote(0);
    EXPECT_EQ(Notes().GetScriptNote(second), nullptr);
    EXPECT_NE(Notes().GetScriptNote(first), nullptr);
}

// Taking another note (the front dialog's, or one selected in the notes tab) first saves the
// pending edits of the note shown.
TEST_F(SVNavScriptNoteControllerTest, ASwitchOfNoteKeepsThePendingEdits)
{
    pane->name = "Anna's note, revised";
    pane->colorIndex = SVColorMenuMgr::FindPaletteIndex(SVColor::Blue());
    dialogs->shown = second;
    pane->RefreshData();
    EXPECT_EQ(pane->name, "Bob's note");
    EXPECT_EQ(Notes().GetScriptNote(first)->GetName(), "Anna's note, revised");
    EXPECT_EQ(Notes().GetScriptNote(first)->GetColor(), SVColor::Blue());

    // While the navigator saves no edits, nothing is written.
    pane->saving = false;
    pane->name = "Bob's note, lost";
    pane->SaveEverything();
    EXPECT_EQ(Notes().GetScriptNote(second)->GetName(), "Bob's note");
}

// A type change that fails on its way switches edit saving back on and leaves the pane able to
// save again.
TEST_F(SVNavScriptNoteControllerTest, AFailingTypeChangeLeavesSavingOn)
{
    SVScopedDialogFactory<FailingInputDialogs> inputs;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("pane", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {SVNavScriptNoteController::kEditSaveDisabled, SVNavScriptNoteController::kEditSaveEnabled})
        centre.AddObserver(&observer, name);
    pane->type = SVNavScriptNoteController::kNewType;
    EXPECT_THROW(pane->SaveEverything(), std::runtime_error);
    centre.RemoveObserver(&observer, std::string());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "Edit Save Disabled");
    EXPECT_EQ(log[1].name, "Edit Save Enabled");
    EXPECT_EQ(log[1].sender, static_cast<SVSubject*>(&window.document.Script()));
    EXPECT_FALSE(pane->IsSaving());

    pane->type = "Idea";
    pane->name = "Anna's idea";
    pane->SaveEverything();
    EXPECT_EQ(Notes().GetScriptNote(first)->GetType(), "Idea");
    EXPECT_EQ(Notes().GetScriptNote(first)->GetName(), "Anna's idea");
}

// A read-only script shows its note but takes no edit: the controls are disabled and no save,
// insert or delete changes anything.
TEST_F(SVNavScriptNoteControllerTest, AReadOnlyScriptTakesNoEdit)
{
    const int notes = Notes().GetNoteCount();
    Text().SetReadOnly(true);
    pane->RefreshData();
    EXPECT_EQ(pane->enabled, std::vector<bool>(4, false));
    pane->UpdateButtons();
    EXPECT_FALSE(pane->insertEnabled);
    EXPECT_FALSE(pane->deleteEnabled);
    pane->name = "Changed";
    pane->SaveEverything();
    pane->InsertNote(false);
    pane->DeleteNote(0);
    pane->DeleteSelection(0);
    EXPECT_EQ(Notes().GetScriptNote(first)->GetName(), "Anna's note");
    EXPECT_EQ(Notes().GetNoteCount(), notes);

    Text().SetReadOnly(false);
    pane->RefreshData();
    EXPECT_EQ(pane->enabled, std::vector<bool>(4, true));
    pane->UpdateButtons();
    EXPECT_TRUE(pane->insertEnabled);
    EXPECT_TRUE(pane->deleteEnabled);
}

// A colour outside the palette selects the custom entry and reads back as itself; a picked
// colour is taken only from a message sent to this pane.
TEST_F(SVNavScriptNoteControllerTest, ColoursComeFromThePaletteTheCustomEntryOrThisPane)
{
    const SVColor custom = SVColor::FromRGB8(12, 34, 56);
    pane->SetColor(custom);
    EXPECT_EQ(pane->colorIndex, SVColorMenuMgr::GetPaletteCount());
    EXPECT_EQ(pane->GetColor(), custom);
    pane->SetColor(SVColor::Green());
    EXPECT_EQ(pane->colorIndex, SVColorMenuMgr::FindPaletteIndex(SVColor::Green()));

    pane->StartObserving();
    TestNotesPane other;
    const SVColorMessage picked(custom);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&picked, &other));
    EXPECT_NE(Notes().GetScriptNote(first)->GetColor(), custom);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&picked, pane.get()));
    EXPECT_EQ(Notes().GetScriptNote(first)->GetColor(), custom);
    EXPECT_EQ(pane->colorIndex, SVColorMenuMgr::GetPaletteCount());
}
