/*
 * Checks which menu items a document's command link enables, either by handing the link a recorded
 * item or by opening a menu and reading the shared action. Each test opens a document from built
 * script or rich text XML and finds the link through the window's controller. An unset flag in a
 * Validation means the link told the item nothing, and the tables then expect the answer true. Tag
 * mode, the dialogs' answer, the change flag and app.blocked are set between the checks, so the
 * steps inside a test can't be reordered freely.
 */
#include "model/documents/SVSPDocument.h"
#include "model/tags/SVTagMode.h"
#include "model/windows/SVSplitView.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentCommandLink.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/windows/SCSPWindow.h"

#include <QMenuBar>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One validation of an id by a document's link: the link's answer and what the item was told
// (nothing when the document's tables left it to the platform's rule).
struct Validation {
    bool answer = false;
    std::optional<bool> enabled;
    std::optional<std::string> title;
};

// The reports and the format assistant, which need a character of script text.
constexpr int kTextItems[] = {1415, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 2609};
constexpr int kRevertItem = 7;
constexpr int kUndoItem = 11;
constexpr int kRedoItem = 28;
constexpr int kSaveItem = 5;
constexpr int kExportItem = 1004;
constexpr int kSaveACopyItem = 1005;
constexpr int kCloseSecondPanelItem = 7500;
constexpr int kOpenSecondPanelItem = 7501;

// The documents' links asked for their items, one item at a time or through a menu's opening.
class DocumentCommandUpdaterTest : public DocumentWindowsTest {
protected:
    // Toggling only flips the state, so it is asked first: a test that never touched tag mode
    // would otherwise end with it on. In the destructor this also covers a test that an ASSERT
    // ended early.
    ~DocumentCommandUpdaterTest() override {
        if (IsTagModeOn())
            ToggleTagMode();
    }

    // Goes from the window to its controller and on to the controller's next responder. A missing
    // window, a controller that is no responder or a next responder of another type all give null,
    // which Validate reports as a failure.
    static SCDocumentCommandLink* LinkOf(const SCNSDocument* document) {
        SCDocumentWindow* window = WindowObjectOf(document);
        auto* controller = window ? dynamic_cast<SCResponder*>(window->GetController()) : nullptr;
        return controller ? dynamic_cast<SCDocumentCommandLink*>(controller->GetNextResponder()) : nullptr;
    }
    static Validation Validate(const SCNSDocument* document, int id) {
        SCDocumentCommandLink* link = LinkOf(document);
        if (!link) {
            // ADD_FAILURE does not end the test. The empty Validation returned here would satisfy
            // an EXPECT_FALSE on its answer, but the recorded failure still fails the test.
            ADD_FAILURE() << "no link";
            return {};
        }
        // Starts null and is filled by Make through the reference; it is the caller's view of what
        // the link writes into the item.
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        // The validation has to run before the recorder is read, since it is what fills the
        // enabled flag and the title.
        const bool answer = link->ValidateUserInterfaceItem(item);
        return {answer, recorder->enabled, recorder->title};
    }
    // The enabled flag the road gives the menu bar's shared action of the id when the menu opens.
    bool ShownEnabled(const SCNSDocument* document, int menu, int id) {
        // The signal is emitted by hand, so the work done at a menu's opening runs without a menu
        // on the screen.
        QMenu* shown = sv::ui::menus::FindMenu(QtWindowOf(document)->menuBar(), menu);
        EXPECT_NE(shown, nullptr);
        if (shown)
            Q_EMIT shown->aboutToShow();
        // Looked up by id in the road's registry and not in the menu, and only after the signal,
        // because the opening is what brings the flag up to date. An unknown id records a failure
        // and returns false.
        QAction* action = road.GetRegistry().Find(id);
        EXPECT_NE(action, nullptr) << id;
        return action && action->isEnabled();
    }
};

} // namespace

TEST_F(DocumentCommandUpdaterTest, TheReportsAndTheFormatAssistantWaitForTheFirstCharacterOfScriptText) {
    SCNSDocument* document = OpenActive("empty.svx", ScriptXML(""));
    ASSERT_NE(LinkOf(document), nullptr);
    for (const int id : kTextItems) {
        const Validation off = Validate(document, id);
        EXPECT_FALSE(off.answer) << id;
        // The flag is an optional, so this also fails when it is unset: the link must have said no
        // itself and not just left the item alone.
        EXPECT_EQ(off.enabled, false) << id;
    }
    // The same document is asked again without being reopened, so the answers have to follow the
    // text as it is typed. One character is enough.
    TypeAtEnd(document, QStringLiteral("A"));
    for (const int id : kTextItems)
        EXPECT_TRUE(Validate(document, id).answer) << id;
}

TEST_F(DocumentCommandUpdaterTest, TheScriptColumnAnswersItsRowsAndLeavesTheRestToThePlatformRule) {
    SCNSDocument* document = OpenActive("column.svx", ScriptXML("A street."));
    struct Case {
        int id;
        std::optional<bool> told; // empty: left to the platform's rule, which enables
    };
    // These rows hold before the steps that follow the loop. 2208, 2505, 2506 and kRevertItem are
    // false here and each is brought to true further down; 1007 stays false.
    const Case cases[] = {
        {9, std::nullopt},     {18, true},           {416, true},     {kSaveACopyItem, true},  {1006, std::nullopt},
        {1007, false},         {kExportItem, std::nullopt}, {1103, true}, {1304, true},        {1306, true},
        {1313, true},          {1501, true},         {1655, true},    {1661, true},        {2208, false},
        {2505, false},         {2506, false},        {2702, true},    {kSaveItem, std::nullopt}, {kRevertItem, false},
        {kCloseSecondPanelItem, true}, {kOpenSecondPanelItem, true},
    };
    for (const Case& c : cases) {
        const Validation validation = Validate(document, c.id);
        EXPECT_EQ(validation.enabled, c.told) << c.id;
        // An empty entry expects the answer true. For 9 the flag must be unset and the answer
        // true; for 1007 both must be false.
        EXPECT_EQ(validation.answer, c.told.value_or(true)) << c.id;
    }

    // Tag All Characters follows tag mode; the locked-page items, a locked page; revert, a
    // change of the file.
    ToggleTagMode();
    EXPECT_TRUE(Validate(document, 2208).answer);
    // Scripted before the pages are locked, so that a question asked during the locking finds its
    // answer.
    dialogs->answer = 1; // no revision mode
    dynamic_cast<SCSPDocument&>(*document->GetSCDocument()).GetSPDocument()->ProcessLockPages();
    EXPECT_TRUE(Validate(document, 2505).answer);
    EXPECT_TRUE(Validate(document, 2506).answer);
    // The flag is cleared first, so that the true answer for revert below comes from the typing
    // and not from the tagging or locking done before.
    document->GetSCDocument()->GetDocument()->SetModified(false);
    TypeAtEnd(document, QStringLiteral(" Night."));
    EXPECT_TRUE(Validate(document, kRevertItem).answer);
}

TEST_F(DocumentCommandUpdaterTest, TheRichTextColumnAnswersItsRowsAndLeavesTheRestToThePlatformRule) {
    SCNSDocument* document = OpenActive("notes.svx", RichTextXML("Notes."));
    ASSERT_NE(LinkOf(document), nullptr);
    struct Case {
        int id;
        std::optional<bool> told;
    };
    // Several ids answer differently than in the script column: 9 and 1006 are told true here
    // where the script left them open, 18 and 1655 are left open where the script said true, and
    // 416, 1103 and 1304 turn false. Undo and redo are false because nothing has been typed yet.
    const Case cases[] = {
        {9, true},      {18, std::nullopt}, {416, false},  {kSaveACopyItem, true}, {1006, true},  {1007, false},
        {kExportItem, std::nullopt}, {1103, false}, {1201, false}, {1301, true},   {1304, false}, {1313, true},
        {1415, false},  {2200, false},      {2208, false}, {2505, false},      {2600, false}, {2609, false},
        {2701, false},  {kCloseSecondPanelItem, std::nullopt}, {1655, std::nullopt}, {kUndoItem, false}, {kRedoItem, false},
        {kRevertItem, false},
    };
    for (const Case& c : cases) {
        const Validation validation = Validate(document, c.id);
        EXPECT_EQ(validation.enabled, c.told) << c.id;
        EXPECT_EQ(validation.answer, c.told.value_or(true)) << c.id;
    }
}

TEST_F(DocumentCommandUpdaterTest, UndoIsTitledAfterTheEditAndUndoingItGivesRedoThatTitle) {
    // One set of steps for both kinds of document; the flag added to each message tells which pass
    // failed.
    for (const bool richText : {false, true}) {
        SCNSDocument* document = richText ? OpenActive("typed-notes.svx", RichTextXML("Notes."))
                                          : OpenActive("typed.svx", ScriptXML("A street."));
        // Nothing to undo at first, so the title read after the typing belongs to that typing.
        ASSERT_FALSE(Validate(document, kUndoItem).answer) << richText;
        TypeAtEnd(document, QStringLiteral(" More."));
        const Validation undo = Validate(document, kUndoItem);
        EXPECT_TRUE(undo.answer) << richText;
        ASSERT_TRUE(undo.title.has_value()) << richText;
        EXPECT_EQ(*undo.title, CoreOf(document)->GetUndoTitle()) << richText;
        // Redo stays off until something has been undone; the edit alone must not enable it.
        EXPECT_FALSE(Validate(document, kRedoItem).answer) << richText;

        // Undone on the core document directly, not through the link, so the link has to pick up
        // the new state when it is next asked.
        CoreOf(document)->Undo();
        const Validation redo = Validate(document, kRedoItem);
        EXPECT_TRUE(redo.answer) << richText;
        // The same step named for the other direction ("Undo Typing", "Redo Typing").
        ASSERT_TRUE(redo.title.has_value()) << richText;
        // Drops the two letters "Un" and puts "Re" in front: "Undo Typing" leaves "do Typing" and
        // becomes "Redo Typing".
        EXPECT_EQ(*redo.title, "Re" + undo.title->substr(2)) << richText;
        EXPECT_EQ(*redo.title, CoreOf(document)->GetRedoTitle()) << richText;
        // Leaves no edited document open for the second pass, which opens its own.
        controller->CloseWithoutSaving(*document);
    }
}

TEST_F(DocumentCommandUpdaterTest, ASplitWindowDisablesTheSecondPanelItems) {
    SCNSDocument* document = OpenActive("split.svx", ScriptXML("Two views."));
    SVSplitView* split = WindowObjectOf(document)->GetSplitView();
    ASSERT_NE(split, nullptr);
    // The mode is changed on this window's split view. This makes sure that it is also the
    // display's front one, so the answers below concern the same view.
    ASSERT_EQ(display->GetFrontSplitView(), split);
    split->SetSplitMode(SVSplitView::kStacked);
    for (const int id : {kCloseSecondPanelItem, kOpenSecondPanelItem}) {
        const Validation off = Validate(document, id);
        EXPECT_FALSE(off.answer) << id;
        EXPECT_EQ(off.enabled, false) << id;
    }
    // Going back to a single view must enable both items again, which shows that the answer
    // follows the current mode.
    split->SetSplitMode(SVSplitView::kNotSplit);
    for (const int id : {kCloseSecondPanelItem, kOpenSecondPanelItem})
        EXPECT_TRUE(Validate(document, id).answer) << id;
}

TEST_F(DocumentCommandUpdaterTest, AVetoedItemStaysDisabledWithoutThePlatformRule) {
    SCNSDocument* document = OpenActive("vetoed.svx", ScriptXML("Locked out."));
    // Save a Copy, which the table enables, and Save and Export, which the platform rule would.
    for (const int id : {kSaveACopyItem, kSaveItem, kExportItem}) {
        app.blocked = {id};
        const Validation vetoed = Validate(document, id);
        EXPECT_FALSE(vetoed.answer) << id;
        // For Save and Export the script column's table leaves the flag unset. Under a veto it
        // must be set to false, or the platform's rule would enable them.
        EXPECT_EQ(vetoed.enabled, false) << id;
        app.blocked.clear();
        // Asked again with the veto lifted, so an item that was off for some other reason can't
        // pass as vetoed.
        EXPECT_TRUE(Validate(document, id).answer) << id;
    }
    // Through the road as well: the menu's Save is off while vetoed.
    app.blocked = {kSaveItem};
    EXPECT_FALSE(ShownEnabled(document, sv::ui::menus::kFileMenu, kSaveItem));
    app.blocked.clear();
    EXPECT_TRUE(ShownEnabled(document, sv::ui::menus::kFileMenu, kSaveItem));
}

TEST_F(DocumentCommandUpdaterTest, OpeningTheMenusShowsTheDocumentsAnswers) {
    SCNSDocument* document = OpenActive("menus.svx", ScriptXML(""));
    ASSERT_NE(LinkOf(document), nullptr);
    using sv::ui::menus::kFileMenu;
    using sv::ui::menus::kToolsMenu;
    // The document is empty and unchanged: revert is off for want of a change, the tools for want
    // of text, while Save is on all the same.
    EXPECT_FALSE(ShownEnabled(document, kFileMenu, kRevertItem));
    EXPECT_TRUE(ShownEnabled(document, kFileMenu, kSaveItem));
    for (const int id : {2600, 2603, 2604, 2607, 1415})
        EXPECT_FALSE(ShownEnabled(document, kToolsMenu, id)) << id;

    // A single edit supplies both things that were missing, a change of the file and script text.
    // The menus are then opened again, since ShownEnabled emits the opening at each call.
    TypeAtEnd(document, QStringLiteral("INT. HOUSE"));
    EXPECT_TRUE(ShownEnabled(document, kFileMenu, kRevertItem));
    for (const int id : {2600, 2603, 2604, 2607, 1415})
        EXPECT_TRUE(ShownEnabled(document, kToolsMenu, id)) << id;
}
