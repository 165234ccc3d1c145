/*
 * Runs the find tab's own logic, SVFindReplaceDialog, through a FindTestPage over a real script
 * and checks the result line, the selection and the text. Window puts the script in front and
 * posts the document change that fills the page's element rows; the test then ticks rows, sets the
 * find and replace texts and calls Find, Replace or ReplaceAll. Several tests post notifications
 * instead and check that the page follows them without being called.
 */
#include "model/find/SVFindReplaceDialog.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestPage.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/streams/objects/SVSet.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVDocFindReplace.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/streamdata/SVSPTextData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pane that answers a kind of its own.
class KindPane : public SVDisplayPane {
public:
    explicit KindPane(Kind kind) : mKind(kind) {}
    Kind GetPaneKind() const override { return mKind; }

private:
    Kind mKind;
};

// An owner that hands out its own undo manager. The manager is mutable because GetUndoMgr is const
// but returns a pointer through which it can be changed.
struct UndoOwner : SVUndoable {
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

class SVFindReplaceDialogTest : public GalleyEngineFixture {
protected:
    // The window over the script, its rows filled as a document change fills them.
    struct Window {
        explicit Window(ScriptBuilder& script) : display(script.Text())
        {
            // The front script is set before the notification is posted, as the rows are filled
            // from the script in front at that moment.
            display.SetFrontScript(&script.Script());
            SVNotificationCenter::GetInstance().PostNotification("Active Document Changed");
        }
        // Declared before the page, so the display manager is installed before the page is built
        // and removed after the page is gone.
        FindTestDisplay display;
        FindTestPage page;
    };

    SVScopedDialogFactory<> alerts;
};

TEST_F(SVFindReplaceDialogTest, AFailedFindReportsNotFoundAndTheNextFoundOneClearsTheLine)
{
    ScriptBuilder script({{"A", "A key falls."}, {"D", "The door."}});
    Window window(script);
    // The page starts with "untouched", so an empty line shows that the document change has
    // cleared it.
    EXPECT_EQ(window.page.label, "");
    window.page.findText = "lock";
    window.page.Find();
    EXPECT_EQ(window.page.label, SVFindReplaceDialog::kNotFound);
    window.page.findText = "key";
    window.page.Find();
    EXPECT_EQ(window.page.label, "");
    EXPECT_EQ(window.display.Selection().start, 2);
    // Each Find updates the find history, the failed one included; the replace history is left
    // alone.
    EXPECT_EQ(window.page.findHistory, 2);
    EXPECT_EQ(window.page.replaceHistory, 0);
}

TEST_F(SVFindReplaceDialogTest, AnUntickedElementRowIsSkippedByFindAndReplace)
{
    ScriptBuilder script({{"A", "A key falls."}, {"D", "The key."}});
    Window window(script);
    ASSERT_TRUE(window.page.RowChecked("Action"));
    // This alters the page's row. Find then carries it into the script's element name set, which
    // is why that set is checked for "Action" after the search.
    window.page.Tick("Action", false);
    window.page.findText = "key";
    window.page.Find();
    // The match in "A key falls." is skipped, and the one in "The key." starts four units into the
    // second paragraph.
    EXPECT_EQ(window.display.Selection().start, script.ParagraphStart(1) + 4);
    EXPECT_FALSE(script.Text().GetTextData().GetElementNameSet().IsMemberChecked("Action"));
    // Replace changes the found dialogue and looks for the next match, which is only in Action.
    window.page.replaceText = "lock";
    window.page.Replace();
    EXPECT_EQ(script.Dump(), "A|A key falls. / D|The lock.");
    EXPECT_EQ(window.page.label, SVFindReplaceDialog::kNotFound);
    EXPECT_EQ(window.page.replaceHistory, 1);
}

// The caret is put in the last paragraph and backward is ticked, so a run that kept to either
// would miss matches or take them in another order. All three are replaced: two in the Action, one
// in the Dialogue.
TEST_F(SVFindReplaceDialogTest, ReplaceAllRunsForwardFromTheTopAsOneUndoStepAndPostsTextChanged)
{
    UndoOwner owner;
    ScriptBuilder script({{"A", "the cat and the dog"}, {"D", "the end"}}, &owner);
    // Gives the text the manager whose steps are counted at the end.
    script.Text().SetOwnerUndoMgr(&owner.manager);
    const std::string before = script.Dump();
    Window window(script);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Text Changed");
    window.display.Select(script.ParagraphStart(1) + 4, script.ParagraphStart(1) + 4);
    window.page.backwards = true;
    window.page.findText = "the";
    window.page.replaceText = "a";
    window.page.ReplaceAll();
    // The observer is a local while the notification centre is shared, so it is taken off before
    // it goes out of scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());

    EXPECT_EQ(window.page.label, "3 replaced");
    EXPECT_EQ(script.Dump(), "A|a cat and a dog / D|a end");
    // One notification for the whole run and not one for each of the three replacements, with the
    // script's text as its sender.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, &script.Text());
    EXPECT_EQ(window.page.walker.GetAnchorRange(), SVFindReplace::UnsetAnchorRange());
    // A single Undo brings back all three replacements, and nothing is left to undo after it.
    owner.manager.Undo();
    EXPECT_EQ(script.Dump(), before);
    EXPECT_FALSE(owner.manager.CanUndo());
    script.Text().SetOwnerUndoMgr(nullptr);
}

// "Bob" occurs in the two columns and nowhere in the script's own paragraphs. With Dialogue ticked
// both are replaced, and the lower-case "robert" takes on the capital of the match; with it
// unticked nothing is found and the columns stay as they were.
TEST_F(SVFindReplaceDialogTest, ReplaceAllReachesMatchesOnlyInDualDialoguesUnderTheElementRows)
{
    struct Case {
        bool dialogueTicked;
        const char* label;
        const char* rightColumn;
    };
    for (const Case& c : {Case{true, "2 replaced", "C|MARY / D|Robert, yo."},
                          Case{false, SVFindReplaceDialog::kNotFound, "C|MARY / D|Bob, yo."}}) {
        ScriptBuilder script({{"A", "Start."}, {"G", ""}, {"A", "End."}});
        const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi Bob."}}, {{"C", "MARY"}, {"D", "Bob, yo."}});
        Window window(script);
        // The row exists by now because the Window's constructor has filled the rows; Tick on an
        // empty list would do nothing.
        window.page.Tick("Dialogue", c.dialogueTicked);
        window.page.findText = "bob";
        window.page.replaceText = "robert";
        window.page.ReplaceAll();
        EXPECT_EQ(window.page.label, c.label);
        // The offset from Embed still holds, as "Start." before the object has no match and keeps
        // its length.
        const auto object = SVEmbeddedDualDialogue::At(script.Text(), at);
        ASSERT_TRUE(object);
        EXPECT_EQ(dualtest::DumpColumn(script, *object->GetRightText()), c.rightColumn);
    }
}

// With Dialogue unticked, matches in the script's Action are replaced and the dialogue inside the
// dual dialogues' columns is left as it is.
TEST_F(SVFindReplaceDialogTest, AnUntickedDialogueRowLeavesTheDualDialogueColumnsAlone)
{
    ScriptBuilder script({{"A", "Bob runs."}, {"G", ""}, {"A", "End."}});
    dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi Bob."}}, {{"C", "MARY"}, {"D", "Bob, yo."}});
    Window window(script);
    window.page.Tick("Dialogue", false);
    window.page.findText = "bob";
    window.page.replaceText = "robert";
    window.page.ReplaceAll();
    EXPECT_EQ(window.page.label, "1 replaced");
    SVSPText& text = script.Text();
    // Replacing "Bob" by "Robert" in the first paragraph moves the object on by three units, so it
    // is looked up again and the offset Embed returned is not used.
    const std::vector<int> objects = SVFindReplaceCommon::DualDialogueOffsets(text, {0, text.GetTextSize(), false});
    ASSERT_EQ(objects.size(), 1u);
    const auto object = SVEmbeddedDualDialogue::At(text, objects[0]);
    ASSERT_TRUE(object);
    EXPECT_EQ(dualtest::DumpColumn(script, *object->GetLeftText()), "C|JOHN / D|Hi Bob.");
    EXPECT_EQ(dualtest::DumpColumn(script, *object->GetRightText()), "C|MARY / D|Bob, yo.");
}

TEST_F(SVFindReplaceDialogTest, ReplaceAllOverAnotherKindOfTextDoesNothing)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "the cat"}});
    Window window(script);
    window.display.SetShowsTextPane(false); // the Plotwall walker, of which the window has none
    window.page.findText = "cat";
    window.page.ReplaceAll();
    // The line stays empty, and not "not found", because no search took place.
    EXPECT_EQ(window.page.label, "");
    EXPECT_EQ(script.Dump(), "A|the cat");
}

TEST_F(SVFindReplaceDialogTest, ANewElementIsCheckedAndAHiddenOneFollowsTheHiddenTextState)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Start."}});
    Window window(script);
    SVScript& owner = script.Script();
    // The new element copies nothing into the page by hand: the test doesn't call UpdateElements,
    // so the row below has to come from the page's own reaction to the change.
    ASSERT_NE(owner.AddElement(*script.Text().GetElementList().GetElement(0), "Montage"), nullptr);
    EXPECT_TRUE(window.page.RowChecked("Montage"));
    EXPECT_EQ(window.page.rows.size(), static_cast<size_t>(script.Text().GetElementList().GetCount()));
    // Goes from shown to hidden and back, so the outline row is seen both to lose its tick and to
    // regain it, while Action keeps its tick throughout.
    for (const bool shown : {true, false, true}) {
        script.Text().SetShouldDisplayHiddenText(shown ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide);
        SVNotificationCenter::GetInstance().PostNotification("Show/Hide Outline in Script");
        EXPECT_EQ(window.page.RowChecked("Outline 1"), shown);
        EXPECT_TRUE(window.page.RowChecked("Action"));
    }
}

TEST_F(SVFindReplaceDialogTest, ThePaneInFrontEnablesTheButtonsAndTheIndexCardsClearTheLine)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Start."}});
    Window window(script);
    struct Case {
        SVDisplayPane::Kind kind;
        bool enabled;
        bool cleared;
    };
    // The Plotwall enables the buttons and keeps the line; the index cards disable them and clear
    // it; another kind of pane disables them and keeps it.
    for (const Case& c : {Case{SVDisplayPane::Kind::kPlotwall, true, false},
                          Case{SVDisplayPane::Kind::kIndexCards, false, true},
                          Case{SVDisplayPane::Kind::kOther, false, false}}) {
        KindPane pane(c.kind);
        window.display.SetActivePane(&pane);
        // Written anew in each pass, so that a cleared line can't be left over from the pass
        // before.
        window.page.label = "Not found";
        SVNotificationCenter::GetInstance().PostNotification("Pane Activated", &pane);
        EXPECT_EQ(window.page.enabled, c.enabled);
        EXPECT_EQ(window.page.label, c.cleared ? "" : "Not found");
    }
    // The last KindPane ended with the loop, so the active pane is set again before the next
    // notification makes the page ask for it.
    window.display.SetActivePane(&window.display.pane);
    SVNotificationCenter::GetInstance().PostNotification("switch panel type");
    EXPECT_TRUE(window.page.enabled);
    window.display.SetActivePane(nullptr);
    // No active pane at all: the state is updated by a direct call, and the buttons are disabled.
    window.page.UpdatePaneState();
    EXPECT_FALSE(window.page.enabled);
}

TEST_F(SVFindReplaceDialogTest, WithoutAFrontScriptTheRowsAreEmptyAndReadingThemChangesNothing)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Start."}});
    // A bare display is used in place of Window because Window sets a front script; here it stays
    // null.
    FindTestDisplay display(script.Text());
    FindTestPage page;
    page.UpdateElements();
    EXPECT_TRUE(page.rows.empty());
    // A reference to the live set, so calling members() again after ReadElements shows its state
    // at that time.
    const SVSet& set = script.Text().GetTextData().GetElementNameSet();
    const auto members = [&] {
        std::vector<std::pair<std::string, bool>> all;
        for (const SVSetMember& member : set)
            all.emplace_back(member.GetText(), member.IsChecked());
        return all;
    };
    const auto before = members();
    // Rows that would show if they were applied: "Action" would lose its tick, and "Montage" is a
    // name the test never gave the script.
    page.rows = {{"Action", false}, {"Montage", false}};
    page.ReadElements();
    EXPECT_EQ(members(), before);
}

} // namespace
