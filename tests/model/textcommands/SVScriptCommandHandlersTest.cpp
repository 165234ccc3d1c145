// The script's scene commands and the script pane's bookmark and scene commands, on real scripts
// with undo and the clipboard.

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textcommands/TextCommandTestSupport.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/textcommands/SVScriptedInputDialogFactory.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/textcommands/SVScriptCmdHandler.h"
#include "model/textcommands/SVEditBookmarksDialogFactory.h"
#include "model/textcommands/SVMoreContinuedDialogFactory.h"
#include "model/textcommands/SVScriptPaneCommandHandler.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using textcommandtest::UndoableScript;

namespace {

// The helpers reach the clipboard and the paragraph data directly, so a test can set up or check a
// bookmark without the command it is testing.
class SVScriptCommandHandlersTest : public GalleyEngineFixture {
protected:
    static std::string ClipboardText()
    {
        // The text is built from the data's pointer and size, so it needs no closing zero. A
        // clipboard without plain text gives an empty string.
        const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kPlainText);
        return data ? std::string(reinterpret_cast<const char*>(data->GetData()), static_cast<std::size_t>(data->GetSize()))
                    : std::string();
    }
    static void Bookmark(SVSPText& text, int offset, const std::string& name)
    {
        // A bookmark is a string kept with the paragraph at the offset, under the bookmark key,
        // and not a mark in the text itself.
        SVParDataInfo::SetParagraphData(*text.GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, name, offset);
    }
    static std::string BookmarkAt(SVSPText& text, int offset)
    {
        // A paragraph without a bookmark gives an empty string, which the tests use as the sign
        // that nothing was stored.
        return SVParDataInfo::GetParagraphDataString(*text.GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark,
                                                     offset);
    }
};

// The caller owns the result. The scene list is built before returning, because the tests go on to
// fetch scenes by index.
UndoableScript* ThreeScenes()
{
    auto* script = new UndoableScript(
        {{"SH", "INT. ONE"}, {"A", "a"}, {"SH", "INT. TWO"}, {"A", "b"}, {"SH", "INT. THREE"}, {"A", "c"}});
    script->built.Script().ForceBuildSceneList();
    return script;
}

} // namespace

// Copying scenes 3 and 1, in that order, puts scene 3's text first, with the scene scrap beside it.
TEST_F(SVScriptCommandHandlersTest, CopiedScenesKeepTheOrderGiven)
{
    SVScopedFakeClipboard clipboard;
    const std::unique_ptr<UndoableScript> script(ThreeScenes());
    SVScript& owner = script->built.Script();
    ASSERT_EQ(owner.GetSceneCount(), 3);
    // Scene indexes start at zero, so these are the third and the first scene.
    SVScriptCmdHandler(&owner).CopyScenes({owner.GetScene(2), owner.GetScene(0)});
    const std::string copied = ClipboardText();
    EXPECT_EQ(copied.find("INT. THREE"), 0u) << copied;
    EXPECT_NE(copied.find("INT. ONE"), std::string::npos) << copied;
    // The second scene lies between the two copied ones in the script, so its absence shows that
    // scenes are taken one by one and not as a single stretch of text.
    EXPECT_EQ(copied.find("INT. TWO"), std::string::npos) << copied;
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kScrap));
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kSceneScrap));
    // Copying changes no text and so must leave no undo step behind.
    EXPECT_EQ(script->Undo().GetUndoCount(), 0u);
}

TEST_F(SVScriptCommandHandlersTest, CutAndPastedScenesAreOneUndoStepEach)
{
    SVScopedFakeClipboard clipboard;
    const std::unique_ptr<UndoableScript> script(ThreeScenes());
    SVScript& owner = script->built.Script();
    const std::string start = script->Plain();
    SVScriptCmdHandler handler(&owner);

    handler.CutScenes({owner.GetScene(0)});
    // The list is rebuilt before it is counted, so that the indexes used next fit the shortened
    // script: the second scene is now 0 and the third is 1.
    owner.ForceBuildSceneList();
    EXPECT_EQ(owner.GetSceneCount(), 2);
    EXPECT_EQ(script->Plain().find("INT. ONE"), std::string::npos);
    EXPECT_EQ(script->Undo().GetUndoCount(), 1u);

    // Pasted after the last scene.
    handler.PasteScenes(1);
    // The argument is the index of the scene to paste behind. Pasting after 1 makes the returned
    // scene number 2, and its range must begin exactly where its heading stands in the text.
    EXPECT_EQ(owner.GetSceneCount(), 3);
    EXPECT_EQ(owner.GetScene(2).GetRange().start, static_cast<int>(script->Plain().find("INT. ONE")));
    EXPECT_EQ(script->Undo().GetUndoCount(), 2u);

    // The first undo takes back the paste, the second the cut.
    script->Undo().Undo();
    script->Undo().Undo();
    EXPECT_EQ(script->Plain(), start);

    // After both undos index 1 means the second scene again. The undone steps no longer count, so
    // the deletion below is expected as the only step.
    handler.DeleteScenes({owner.GetScene(1)});
    EXPECT_EQ(script->Plain().find("INT. TWO"), std::string::npos);
    EXPECT_EQ(script->Undo().GetUndoCount(), 1u);
    script->Undo().Undo();
    EXPECT_EQ(script->Plain(), start);
}

// Scene scrap bytes come from any program: a truncated one is refused before anything changes.
TEST_F(SVScriptCommandHandlersTest, ATruncatedSceneScrapChangesNothing)
{
    SVScopedFakeClipboard clipboard;
    const std::unique_ptr<UndoableScript> script(ThreeScenes());
    SVScript& owner = script->built.Script();
    SVScriptCmdHandler handler(&owner);
    handler.CopyScenes({owner.GetScene(1)});
    const std::unique_ptr<SVMemObject> whole = SVClipboard::GetData(sv::pasteboard::kSceneScrap);
    ASSERT_TRUE(whole);
    SVMemObject truncated;
    // All but the last five bytes are kept, so the data begins like a good scrap and gives out
    // only near its end.
    truncated.Write(whole->GetData(), static_cast<int>(whole->GetSize() - 5));
    // Copying also put plain text and an ordinary scrap on the clipboard. Clearing them leaves the
    // cut-off scene scrap as the only thing to paste.
    SVClipboard::Clear();
    SVClipboard::PutData(sv::pasteboard::kSceneScrap, truncated);

    const std::string start = script->Plain();
    EXPECT_THROW(handler.PasteScenes(0), std::exception);
    EXPECT_EQ(script->Plain(), start);
    EXPECT_EQ(owner.GetSceneCount(), 3);
    // Text, scene count and undo stack all have to be as before: a paste that failed halfway would
    // show in at least one of them.
    EXPECT_EQ(script->Undo().GetUndoCount(), 0u);

    // An empty clipboard pastes nothing.
    SVClipboard::Clear();
    // Unlike broken data, missing data is no error, so this call must return without throwing.
    handler.PasteScenes(0);
    EXPECT_EQ(script->Plain(), start);
}

TEST_F(SVScriptCommandHandlersTest, DefaultBookmarkNames)
{
    // The paragraph under test comes first in the script, so the selection's offsets are also
    // offsets within that paragraph.
    struct Case {
        const char* name;
        std::string paragraph;
        int selectionStart;
        int selectionEnd;
        std::string expected;
    };
    // Four bytes in UTF-8 but two units in UTF-16, which lets a cut by units fall in the middle of
    // one character.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // A long name is cut to 28 units plus three dots. With blanks at 24 and earlier, the cut moves
    // back to 24; a lone blank at 15 is too early, so the cut stays at 28 inside the word. After
    // 27 letters the emoji fills units 27 and 28, so a cut at 28 would split it and it is dropped
    // whole. A full stop ends the name only from offset 4 on, so the one in "Mr." at 2 is passed
    // over.
    const std::vector<Case> cases{
        {"first full stop at 16", "Rain falls on us. Then wind.", 3, 3, "Rain falls on us."},
        {"full stop before 4", "Mr. Smith walks in.", 0, 0, "Mr. Smith walks in."},
        {"trimmed", "  Rain falls?  ", 2, 2, "Rain falls?"},
        {"40 characters, cut before a blank", "aaaa bbbb cccc dddd eeee ffff gggg hhhhh", 0, 0,
         "aaaa bbbb cccc dddd eeee..."},
        {"no blank late enough", "aaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 0, 0,
         "aaaaaaaaaaaaaaa bbbbbbbbbbbb..."},
        {"a surrogate pair at the cut", std::string(27, 'a') + emoji + "bbbb", 0, 0, std::string(27, 'a') + "..."},
        {"the selection within its paragraph", "Rain falls on us.", 5, 10, "falls"},
    };
    for (const Case& c : cases) {
        // The second paragraph is there to show that a name doesn't run on past the end of its own
        // paragraph.
        UndoableScript script({{"A", c.paragraph}, {"A", "Next one."}});
        // A bare caret stands for its whole paragraph, wherever in it the caret is; a real
        // selection such as 5 to 10 gives its own text, "falls".
        script.Select(c.selectionStart, c.selectionEnd);
        EXPECT_EQ(SVScriptPaneCommandHandler(&script.pane).DefaultBookmarkName(), c.expected) << c.name;
    }
}

TEST_F(SVScriptCommandHandlersTest, AddingABookmarkStoresTheEnteredName)
{
    UndoableScript script({{"A", "Rain falls."}, {"A", "Wind blows."}});
    // "Rain falls." and its mark fill 0 to 11, so the second paragraph starts at 12 and the caret
    // at 14 is inside it. The bookmark is therefore looked up at 12.
    script.Select(14, 14);
    SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
    dialogs->cancel = true;
    SVScriptPaneCommandHandler handler(&script.pane);
    handler.AddBookmark();
    // A cancelled dialog stores nothing, not even the suggested name.
    EXPECT_EQ(BookmarkAt(script.Text(), 12), "");
    dialogs->cancel = false;
    dialogs->answer = "Storm";
    handler.AddBookmark();
    // The cancelled attempt counts as a question too, so the second entry belongs to the attempt
    // that was answered.
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked[1].initialText, "Wind blows.");
    EXPECT_EQ(BookmarkAt(script.Text(), 12), "Storm");
    EXPECT_EQ(BookmarkAt(script.Text(), 0), "");
}

TEST_F(SVScriptCommandHandlersTest, MovingBetweenBookmarks)
{
    // "One.\rTwo.\rThree.\rFour.": bookmarks on One (0) and Three (10).
    struct Case {
        const char* name;
        int caret;
        bool forward;
        int selectedStart; // -1: a beep, the selection as it was
    };
    // Forward from a caret inside a bookmarked paragraph goes to that paragraph's own start: 2
    // leads to 0, and 11 to 10. Only a caret already at the start moves on to the next bookmark, 0
    // to 10. Backward from 10 likewise leaves its own bookmark and goes to 0. Neither direction
    // wraps round: forward from 18 and backward from 0 beep.
    const Case cases[] = {
        {"next from a bookmark's start", 0, true, 10},
        {"next from inside a bookmarked paragraph", 2, true, 0},
        {"next from between", 6, true, 10},
        {"next from inside the last bookmarked paragraph", 11, true, 10},
        {"next after the last", 18, true, -1},
        {"next from the last bookmark's start", 10, true, -1},
        {"previous from the first paragraph's start", 0, false, -1},
        {"previous from a bookmark's start", 10, false, 0},
        {"previous from after the last", 18, false, 10},
    };
    for (const Case& c : cases) {
        UndoableScript script({{"A", "One."}, {"A", "Two."}, {"A", "Three."}, {"A", "Four."}});
        Bookmark(script.Text(), 0, "one");
        Bookmark(script.Text(), 10, "three");
        script.Select(c.caret, c.caret);
        // A fresh recorder for each case, so the beeps are counted from zero.
        SVScopedRecordingUserLiason liaison;
        SVScriptPaneCommandHandler handler(&script.pane);
        if (c.forward)
            handler.NextBookmark();
        else
            handler.PreviousBookmark();
        const SVGenericRange<int> selection = SelectionOf(script.Text());
        if (c.selectedStart < 0) {
            EXPECT_EQ(liaison->beeps, 1) << c.name;
            EXPECT_EQ(selection.start, c.caret) << c.name;
            EXPECT_EQ(selection.end, c.caret) << c.name;
        } else {
            EXPECT_EQ(liaison->beeps, 0) << c.name;
            EXPECT_EQ(selection.start, c.selectedStart) << c.name;
            // The whole paragraph with its mark.
            EXPECT_EQ(selection.end, c.selectedStart == 0 ? 5 : 17) << c.name;
        }
    }
}

TEST_F(SVScriptCommandHandlersTest, SelectSceneSelectsTheSceneOfTheSelection)
{
    const std::unique_ptr<UndoableScript> script(ThreeScenes());
    SVScript& owner = script->built.Script();
    const SVGenericRange<int> second = owner.GetScene(1).GetRange();
    // A caret two characters into the heading is enough: the command finds the scene around it and
    // selects that scene's full range.
    script->Select(second.start + 2, second.start + 2);
    SVScopedRecordingUserLiason liaison;
    SVScriptPaneCommandHandler(&script->pane).SelectScene();
    const SVGenericRange<int> selection = SelectionOf(script->Text());
    EXPECT_EQ(selection.start, second.start);
    EXPECT_EQ(selection.end, second.end);
    EXPECT_EQ(liaison->beeps, 0);

    // A pane over no script text does nothing.
    script->pane.Detach();
    SVScriptPaneCommandHandler(&script->pane).SelectScene();
    SVScriptPaneCommandHandler(&script->pane).NextBookmark();
    // A detached pane gives no beep either, unlike a script in which there is simply no further
    // bookmark.
    EXPECT_EQ(liaison->beeps, 0);
}

namespace {

// The dialogs of the bookmark and mores-and-continueds commands, recording what they were made
// for and each run.
struct DialogLog {
    // Kept as bare addresses, so that one log type serves both panes and scripts; they are only
    // compared, not followed.
    std::vector<const void*> madeFor;
    // Counted apart from the addresses, so a dialog that was made but not run would show.
    int runs = 0;
};

template <class Dialog>
class RecordingDialog : public Dialog {
public:
    // The log is held by reference and has to outlive the dialog.
    RecordingDialog(DialogLog& log, SVTextDisplay& pane) : Dialog(pane), mLog(log) {}
    // Counting replaces the real dialog's Run, so no window opens and the test doesn't wait for
    // input.
    void Run() override { ++mLog.runs; }

private:
    DialogLog& mLog;
};

// A dialog factory that makes recording dialogs and notes what each was made for.
template <class Factory, class Dialog, class Subject>
class RecordingDialogs : public Factory {
public:
    explicit RecordingDialogs(DialogLog& log) : mLog(log) {}
    std::unique_ptr<Dialog> CreateDialog(Subject& subject) override
    {
        mLog.madeFor.push_back(&subject);
        // The recording dialog takes a text display, so this template fits only subjects that can
        // be passed as one.
        return std::make_unique<RecordingDialog<Dialog>>(mLog, subject);
    }

private:
    DialogLog& mLog;
};

using RecordingBookmarksDialogs = RecordingDialogs<SVEditBookmarksDialogFactory, SVEditBookmarksDialog, SVTextDisplay>;
// The mores-and-continueds factory, recording each script it shows a dialog for.
class RecordingMoreContinuedDialogs : public SVMoreContinuedDialogFactory {
public:
    explicit RecordingMoreContinuedDialogs(DialogLog& log) : mLog(log) {}
    // This factory shows its dialog itself and hands none back, so one call is noted as both made
    // and run.
    void RunDialog(SVScript& script) override
    {
        mLog.madeFor.push_back(&script);
        ++mLog.runs;
    }

private:
    DialogLog& mLog;
};

} // namespace

// Edit bookmarks runs the dialog over the pane, mores and continueds the one of the pane's script,
// each once; with no factory installed, or a pane over no script text, nothing is asked.
TEST_F(SVScriptCommandHandlersTest, TheBookmarkAndMoreContinuedDialogsRunOverThePaneAndItsScript)
{
    const std::unique_ptr<UndoableScript> script(ThreeScenes());
    SVScriptPaneCommandHandler handler(&script->pane);
    SVEditBookmarksDialogFactory::Reset();
    SVMoreContinuedDialogFactory::Reset();
    // With both factories reset, these two calls must come back without a dialog to ask for.
    handler.EditBookmarks();
    handler.MoresAndContinueds();

    DialogLog bookmarks;
    DialogLog continueds;
    // The factories move into program-wide holders but keep references to the local logs. The logs
    // must therefore live until the resets at the end of the test.
    SVEditBookmarksDialogFactory::GetInstance(std::make_unique<RecordingBookmarksDialogs>(bookmarks));
    SVMoreContinuedDialogFactory::GetInstance(std::make_unique<RecordingMoreContinuedDialogs>(continueds));
    handler.EditBookmarks();
    handler.MoresAndContinueds();
    // Bookmarks are edited for the pane itself, mores and continueds for the script behind it,
    // hence the two different addresses.
    EXPECT_EQ(bookmarks.madeFor, (std::vector<const void*>{&script->pane}));
    EXPECT_EQ(bookmarks.runs, 1);
    EXPECT_EQ(continueds.madeFor, (std::vector<const void*>{&script->built.Script()}));
    EXPECT_EQ(continueds.runs, 1);

    script->pane.Detach();
    handler.EditBookmarks();
    handler.MoresAndContinueds();
    // The factories are still installed here, so counts that stay at 1 come from the detached pane
    // alone.
    EXPECT_EQ(bookmarks.runs, 1);
    EXPECT_EQ(continueds.runs, 1);
    // Removes the factories while their logs still exist, and leaves none behind for later tests.
    SVEditBookmarksDialogFactory::Reset();
    SVMoreContinuedDialogFactory::Reset();
}

TEST_F(SVScriptCommandHandlersTest, TheTargetScriptLengthTakesAPositiveEntry)
{
    struct Case {
        const char* answer;
        bool cancel;
        int pages;
    };
    // 90 is taken as it is. Zero and an empty entry leave the length at 120, and so does a
    // cancelled dialog, even with 100 typed in. 123456 is held down to 10000.
    for (const Case& c : {Case{"90", false, 90}, Case{"0", false, 120}, Case{"", false, 120}, Case{"100", true, 120},
                          Case{"123456", false, 10000}}) {
        UndoableScript script({{"SH", "INT. ONE"}});
        SVScript& owner = script.built.Script();
        // Installed anew for each case, so the list of questions starts out empty.
        SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
        dialogs->answer = c.answer;
        dialogs->cancel = c.cancel;
        SVScriptCmdHandler handler(&owner);
        handler.TargetScriptLength();
        // Must stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(dialogs->asked.size(), 1u);
        // The dialog opens with the script's present length, which is 120 for a new script.
        EXPECT_EQ(dialogs->asked[0].initialText, "120");
        EXPECT_EQ(owner.GetTargetScriptLength(), c.pages) << c.answer;
        const auto item = std::make_shared<SVRecordingCommandUIObject>(2900);
        EXPECT_TRUE(handler.UpdateTargetScriptLengthCommand(item.get()));
        EXPECT_EQ(item->enabled, true);
    }
    // Without a script nothing is asked.
    SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
    SVScriptCmdHandler(nullptr).TargetScriptLength();
    EXPECT_TRUE(dialogs->asked.empty());
}
