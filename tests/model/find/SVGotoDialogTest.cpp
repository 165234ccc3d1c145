/*
 * Checks the Go To window against a built script: which kinds it offers, what its lists hold, when
 * Go is enabled and where the caret ends up. Two fixtures build a script, put it in front of a
 * test display and hand one set of finders to a recording dialog. The list tests set
 * dialog.values, refresh, and read back what the dialog recorded. The movement tests bypass the
 * dialog and drive the finders with values of their own. The display decides what counts as the
 * front window, so several tests change it midway and check that the answers change with it.
 */
#include "model/find/SVGotoDialog.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestScripts.h"
#include "model/find/RecordingGotoDialog.h"
#include "model/find/SVFindDialog.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// Overrides nothing but the pane kind, which is enough for the dialog's check of the active pane.
class PlotwallPane : public SVDisplayPane {
public:
    Kind GetPaneKind() const override { return Kind::kPlotwall; }
};

// A script window in page view over three scenes numbered 1 to 3, two bookmarks, a header label, the revision
// sets Blue and Pink (each marking a word), two script notes and one note definition.
class SVGotoDialogTest : public GalleyEngineFixture {
protected:
    // Positions follow from the rows: with a return after each paragraph, paragraphs 0 to 5 start
    // at 0, 17, 33, 49, 73 and 90. The headings are the even paragraphs, so scene 2 is paragraph 2
    // and scene 3 is paragraph 4. The tests state their targets in these paragraphs, so changing a
    // row or a mark changes their expected values too.
    SVGotoDialogTest()
    {
        Text().SetPageView();
        display.SetFrontScript(&script.Script());
        SVSPParagraphDataMgr& data = *Text().GetScriptParagraphDataMgr();
        for (int scene = 0; scene < 3; ++scene)
            SVParDataInfo::SetParagraphData(data, SVParDataInfo::kNumber, std::to_string(scene + 1), Start(scene * 2));
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kBookmark, "Door", Start(1));
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kBookmark, "Window", Start(5));
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kLabel, "Flashback", Start(2));
        findtest::SetRevisionSets(Text(), {{1, "Blue"}, {2, "Pink"}});
        // Marks "The" with set 1, Blue; the next call marks "Rain" with set 2, Pink.
        TrackedChangeBuilder::Revise(Text(), Start(1), Start(1) + 3, 1);
        TrackedChangeBuilder::Revise(Text(), Start(3), Start(3) + 4, 2);
        SVScriptNoteRunsMgr& runs = *Text().GetScriptNoteRunsMgr();
        // Note 1 covers "fall" at 54 to 58 and note 2 covers "A " at 90 to 92. The note steps are
        // expected to select exactly these ranges.
        runs.AddRun({Start(3) + 5, Start(3) + 9, false}, 1);
        runs.AddRun({Start(5), Start(5) + 2, false}, 2);
        // The dialog lists note definitions, not runs: there are two runs, but this one definition
        // gives the single row "[*] - Idea", the marker in brackets and then the name.
        SVNoteMarker definition("Idea");
        definition.SetMarker('*');
        Text().GetScriptNoteMgr()->GetNoteDefinitions() = {definition};
    }

    SVSPText& Text() const { return script.Text(); }
    int Start(int paragraph) const { return script.ParagraphStart(paragraph); }
    Range Paragraph(int paragraph) const { return Text().GetParagraphRange(Start(paragraph)); }
    // The kind has to be set before the refresh, because RefreshLists fills the list for
    // values.kind and may replace a kind the front window does not offer.
    void Refresh(int kind)
    {
        dialog.values.kind = kind;
        dialog.RefreshLists();
    }

    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "The door opens."}, {"SH", "EXT. YARD - DAY"},
                          {"A", "Rain falls on the yard."}, {"SH", "INT. CAR - NIGHT"}, {"A", "A window."}}};
    // Takes the script's text, as the dialog takes the finders, so the declaration order of these
    // members is the order their construction needs.
    FindTestDisplay display{script.Text()};
    SVGotoFinders finders;
    RecordingGotoDialog dialog{finders};
};

TEST_F(SVGotoDialogTest, AScriptWindowOffersEveryKindAndKeepsScriptNotes)
{
    // Starts from the Find window's own constant, so the mapping and the refresh are tested
    // together.
    dialog.values.kind = SVGotoDialog::KindOfShow(SVFindDialog::kGotoScriptNote);
    dialog.RefreshLists();
    EXPECT_EQ(dialog.kinds, (std::vector<std::string>{"Page", "Scene", "Paragraph", "Bookmark", "Revision",
                                                      "Header label", "Script Note"}));
    EXPECT_EQ(dialog.values.kind, SVGotoDialog::kScriptNote);
    EXPECT_EQ(dialog.list, "notes");
    EXPECT_EQ(dialog.rows, std::vector<std::string>{"[*] - Idea"});
}

// A null front script with a text pane still showing stands for the rich text window. The refresh
// writes the fallback into values.kind itself, so the caller's values change and not just what is
// listed.
TEST_F(SVGotoDialogTest, ARichTextWindowOffersPageOnlyAndAKindBeyondFallsBack)
{
    display.SetFrontScript(nullptr);
    for (const int kind : {SVGotoDialog::kScene, SVGotoDialog::kScriptNote}) {
        Refresh(kind);
        EXPECT_EQ(dialog.kinds, std::vector<std::string>{"Page"});
        EXPECT_EQ(dialog.values.kind, SVGotoDialog::kPage);
        EXPECT_EQ(dialog.list, "pages");
        EXPECT_EQ(dialog.rows, std::vector<std::string>{"1"});
    }
    // A window that shows no text pane (the Plotwall, a board) keeps every kind.
    display.SetShowsTextPane(false);
    // There is no script to read, so the label list is empty, yet the kind is kept. The fallback
    // depends on a text pane without a script being in front, not on the missing script alone.
    Refresh(SVGotoDialog::kHeaderLabel);
    EXPECT_EQ(dialog.kinds.size(), 7u);
    EXPECT_EQ(dialog.values.kind, SVGotoDialog::kHeaderLabel);
    EXPECT_EQ(dialog.rows, std::vector<std::string>{});
}

TEST_F(SVGotoDialogTest, EachKindFillsItsListFromTheFrontScript)
{
    // A row that has a position reads label@offset, such as "2@33" for scene 2; pages, elements,
    // revisions and notes are listed by text alone.
    struct Case {
        int kind;
        std::string list;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {SVGotoDialog::kPage, "pages", {"1"}},
        {SVGotoDialog::kScene, "scenes", {"1@0", "2@" + std::to_string(Start(2)), "3@" + std::to_string(Start(4))}},
        {SVGotoDialog::kParagraph, "elements", {}},
        {SVGotoDialog::kBookmark, "bookmarks", {"Door@" + std::to_string(Start(1)), "Window@" + std::to_string(Start(5))}},
        {SVGotoDialog::kRevision, "revisions", {"Blue", "Pink"}},
        {SVGotoDialog::kHeaderLabel, "labels", {"Flashback@" + std::to_string(Start(2))}},
        {SVGotoDialog::kScriptNote, "notes", {"[*] - Idea"}},
    };
    // The Paragraph kind lists the script's elements. Their names are read from the script, so the
    // case table leaves those rows empty and the loop below puts these in.
    std::vector<std::string> elements;
    for (int i = 0; i < script.Script().GetElementList().GetCount(); ++i)
        elements.push_back(script.Script().GetElementList().GetElement(i)->GetName());
    for (const Case& c : cases) {
        Refresh(c.kind);
        EXPECT_EQ(dialog.list, c.list);
        EXPECT_EQ(dialog.rows, c.kind == SVGotoDialog::kParagraph ? elements : c.rows) << c.list;
    }
    // Without a front script every list is empty.
    display.SetFrontScript(nullptr);
    // Hiding the text pane matters: with it showing, a null script means a rich text window, and a
    // kind such as Scene would fall back to Page and its one row.
    display.SetShowsTextPane(false);
    for (const Case& c : cases) {
        Refresh(c.kind);
        EXPECT_EQ(dialog.list, c.list);
        EXPECT_EQ(dialog.rows, std::vector<std::string>{}) << c.list;
    }
}

TEST_F(SVGotoDialogTest, TheControlsFollowTheFrontWindowAndTheNotifications)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Posting is all the test does, so the dialog must already be observing. This notification
    // updates the pane state only; the lists are not refreshed, as the empty kinds show.
    centre.PostNotification("Pane Activated", nullptr);
    EXPECT_EQ(dialog.paneStates, 1);
    EXPECT_TRUE(dialog.textPaneActive);
    EXPECT_TRUE(dialog.kinds.empty());
    // A rich text pane: only the Page kind may go.
    display.SetFrontScript(nullptr);
    // Scene cannot be used in a rich text pane, so the next post has to turn the state off.
    dialog.values.kind = SVGotoDialog::kScene;
    centre.PostNotification("switch panel type", nullptr);
    EXPECT_FALSE(dialog.textPaneActive);
    // A document change refreshes the lists as well, which resets the kind to Page. The state ends
    // up true, so it has to be worked out after that reset. The three posts together give three
    // state updates.
    centre.PostNotification("Active Document Changed", nullptr);
    EXPECT_EQ(dialog.kinds, std::vector<std::string>{"Page"});
    EXPECT_EQ(dialog.values.kind, SVGotoDialog::kPage);
    EXPECT_TRUE(dialog.textPaneActive);
    EXPECT_EQ(dialog.paneStates, 3);
    // The Plotwall in front of a script window is usable; the index cards are not.
    display.SetFrontScript(&script.Script());
    display.SetShowsTextPane(false);
    PlotwallPane plotwall;
    // The pane is a local while the display is a fixture member that outlives it, so the pointer
    // is taken back before the test ends.
    display.SetActivePane(&plotwall);
    dialog.UpdateTextPaneState();
    EXPECT_TRUE(dialog.textPaneActive);
    display.SetActivePane(nullptr);
    dialog.UpdateTextPaneState();
    EXPECT_FALSE(dialog.textPaneActive);
}

// The Find window and this dialog have separate sets of constants, so each pair is spelled out.
// The result -1 means that no kind is selected, as for the two tabs; the bare 9 at the end gets
// the same answer.
TEST_F(SVGotoDialogTest, TheFindWindowsKindsSelectGoToKinds)
{
    const std::vector<std::pair<int, int>> cases{
        {SVFindDialog::kFindTab, -1},
        {SVFindDialog::kGotoTab, -1},
        {SVFindDialog::kGotoPage, SVGotoDialog::kPage},
        {SVFindDialog::kGotoScene, SVGotoDialog::kScene},
        {SVFindDialog::kGotoParagraph, SVGotoDialog::kParagraph},
        {SVFindDialog::kGotoBookmark, SVGotoDialog::kBookmark},
        {SVFindDialog::kGotoScriptNote, SVGotoDialog::kScriptNote},
        {SVFindDialog::kGotoRevision, SVGotoDialog::kRevision},
        {SVFindDialog::kGotoLabel, SVGotoDialog::kHeaderLabel},
        {9, -1},
    };
    for (const auto& [show, kind] : cases)
        EXPECT_EQ(SVGotoDialog::KindOfShow(show), kind) << show;
}

// CanGo looks at the field its kind uses. Scene "7" passes although the script has three scenes,
// so the number only has to be entered, not to exist. A bookmark or header label needs a selected
// row. Paragraph, Revision and Script Note cannot go even with a row selected, and kind 7 is
// refused with both scene and row filled.
TEST_F(SVGotoDialogTest, GoAppliesToAnEnteredSceneAndASelectedRowOnly)
{
    struct Case {
        int kind;
        std::string scene;
        std::optional<std::string> row;
        bool canGo;
    };
    for (const Case& c : std::vector<Case>{{SVGotoDialog::kScene, "", std::nullopt, false},
                                           {SVGotoDialog::kScene, "7", std::nullopt, true},
                                           {SVGotoDialog::kParagraph, "7", "Action", false},
                                           {SVGotoDialog::kBookmark, "", std::nullopt, false},
                                           {SVGotoDialog::kBookmark, "", "Door", true},
                                           {SVGotoDialog::kRevision, "", "Blue", false},
                                           {SVGotoDialog::kHeaderLabel, "", std::nullopt, false},
                                           {SVGotoDialog::kHeaderLabel, "", "Flashback", true},
                                           {SVGotoDialog::kScriptNote, "", "[*] - Idea", false},
                                           {7, "7", "Door", false}}) {
        SVGotoValues values;
        values.kind = c.kind;
        values.scene = c.scene;
        values.selectedRow = c.row;
        EXPECT_EQ(finders.CanGo(values), c.canGo) << c.kind << " " << c.scene;
    }
}

TEST_F(SVGotoDialogTest, GoAndNextMoveToTheTargetOfEachKind)
{
    // Installed before the first move so that beeps are counted; the zero checked after the table
    // means no step ran out of targets.
    SVScopedRecordingUserLiason alerts;
    // The go flag picks Go, which takes no direction, or Step, which does; from is the caret
    // before the move.
    struct Case {
        int kind;
        bool go;
        int direction;
        std::string scene;
        std::optional<std::string> row;
        std::string element;
        int from;
        Range expected;
    };
    const int note = Start(3) + 5;
    // Several rows hold a rule. "2." finds scene 2, so a trailing period is accepted. Previous
    // from paragraph 5, itself an Action, gives paragraph 3, so the current paragraph is no match.
    // Next bookmark from 33 with Door selected gives Window, since stepping goes by position and
    // not by the selected bookmark. Next revision from 0 with Pink selected passes over Blue's
    // "The" at 17 and selects "Rain" at 49 to 53; with no row selected it stops at "The".
    const std::vector<Case> cases{
        {SVGotoDialog::kScene, true, 0, "2.", std::nullopt, "", 0, Paragraph(2)},
        {SVGotoDialog::kScene, false, SVFinder::kNext, "", std::nullopt, "", Start(2), Paragraph(4)},
        {SVGotoDialog::kParagraph, false, SVFinder::kNext, "", std::nullopt, "Action", Start(2), Paragraph(3)},
        {SVGotoDialog::kParagraph, false, SVFinder::kPrevious, "", std::nullopt, "Action", Start(5), Paragraph(3)},
        {SVGotoDialog::kBookmark, true, 0, "", "Window", "", 0, Paragraph(5)},
        {SVGotoDialog::kBookmark, false, SVFinder::kNext, "", "Door", "", Start(2), Paragraph(5)},
        {SVGotoDialog::kBookmark, false, SVFinder::kPrevious, "", std::nullopt, "", Start(4), Paragraph(1)},
        {SVGotoDialog::kRevision, false, SVFinder::kNext, "", "Pink", "", 0, {Start(3), Start(3) + 4, false}},
        {SVGotoDialog::kRevision, false, SVFinder::kNext, "", std::nullopt, "", 0, {Start(1), Start(1) + 3, false}},
        {SVGotoDialog::kHeaderLabel, true, 0, "", "Flashback", "", Start(5), Paragraph(2)},
        {SVGotoDialog::kHeaderLabel, false, SVFinder::kPrevious, "", std::nullopt, "", Start(5), Paragraph(2)},
        {SVGotoDialog::kScriptNote, false, SVFinder::kNext, "", std::nullopt, "", 0, {note, note + 4, false}},
        {SVGotoDialog::kScriptNote, false, SVFinder::kPrevious, "", std::nullopt, "", Start(5) + 3,
         {Start(5), Start(5) + 2, false}},
    };
    for (const Case& c : cases) {
        SVGotoValues values;
        values.kind = c.kind;
        values.scene = c.scene;
        values.selectedRow = c.row;
        values.paragraphElement = c.element;
        // The caret is set anew for each case, so none depends on where the one before it ended.
        display.Select(c.from, c.from);
        if (c.go)
            finders.Go(values, &display.pane);
        else
            finders.Step(values, c.direction, &display.pane);
        EXPECT_EQ(display.Selection(), c.expected) << c.kind << " from " << c.from;
        // Asks the text as well as the display, so a move that reached only one of them would
        // fail.
        EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION), c.expected) << c.kind << " from " << c.from;
    }
    EXPECT_EQ(alerts->beeps, 0);
    // Go has nothing to do for the kinds that only step.
    for (const int kind : {SVGotoDialog::kParagraph, SVGotoDialog::kRevision, SVGotoDialog::kScriptNote}) {
        SVGotoValues values;
        values.kind = kind;
        // Row and element are filled in so that Go has something it could act on; the caret still
        // has to stay at 0.
        values.selectedRow = "Pink";
        values.paragraphElement = "Action";
        display.Select(0, 0);
        finders.Go(values, &display.pane);
        EXPECT_EQ(display.Selection(), (Range{0, 0, false})) << kind;
    }
}

// With a starting text the search selects just the words it matched, 49 to 53 for "Rain", whereas
// stepping by element alone selects the whole paragraph.
TEST_F(SVGotoDialogTest, AParagraphsStartingTextIsSearchedFromTheSelection)
{
    SVGotoValues values;
    values.kind = SVGotoDialog::kParagraph;
    values.paragraphElement = "Action";
    values.paragraphStart = "Rain";
    display.Select(0, 0);
    finders.Reset();
    finders.Next(values, &display.pane);
    EXPECT_EQ(display.Selection(), (Range{Start(3), Start(3) + 4, false}));
}

// A script of several pages in page view in front.
class SVGotoPagesTest : public GalleyEngineFixture {
protected:
    // The number of pages is not fixed here, so the tests ask the text for its page count and page
    // starts.
    SVGotoPagesTest()
    {
        findtest::FillPages(script, 160);
        display.SetFrontScript(&script.Script());
        display.Select(0, 0);
    }
    SVSPText& Text() const { return script.Text(); }

    // The strings and the dialog factory are declared ahead of the script and the dialog, so they
    // are in place while those are built and go away after them.
    const SVScopedProgramStrings strings;
    SVScopedDialogFactory<> dialogs;
    ScriptBuilder script;
    FindTestDisplay display{script.Text()};
    SVGotoFinders finders;
    RecordingGotoDialog dialog{finders};
};

TEST_F(SVGotoPagesTest, AMissingLabelCannotGoAndMakesNextTheDefault)
{
    // Label "3" and rows[2] below need a third page, so a shorter script stops the test here.
    ASSERT_GE(Text().CountPages(0), 3);
    dialog.values.kind = SVGotoDialog::kPage;
    dialog.values.page = "3";
    dialog.RefreshLists();
    EXPECT_EQ(dialog.rows.size(), static_cast<std::size_t>(Text().CountPages(0)));
    EXPECT_EQ(dialog.rows[2], "3");
    EXPECT_EQ(dialog.defaultButton, "Go");
    // None of these is the label of a page. Labels are matched as text, so "3A" is not read as
    // page 3. Go is then off and Next, which needs no label, becomes the default.
    for (const std::string& missing : {std::string("99"), std::string("3A"), std::string()}) {
        dialog.values.page = missing;
        EXPECT_FALSE(finders.CanGo(dialog.values)) << missing;
        dialog.RefreshLists();
        EXPECT_EQ(dialog.defaultButton, "Next") << missing;
    }
    // Without a text pane in front nothing can go to a page.
    dialog.values.page = "3";
    // The label is valid again, so the hidden text pane alone accounts for the refusal.
    display.SetShowsTextPane(false);
    EXPECT_FALSE(finders.CanGo(dialog.values));
}

TEST_F(SVGotoPagesTest, GoAndNextPageMoveTheCaretToPageStarts)
{
    SVGotoValues values;
    values.kind = SVGotoDialog::kPage;
    values.page = "3";
    finders.Go(values, &display.pane);
    // Page indexes count from 0 and these labels from 1, so label "3" is index 2 and the page
    // before it is index 1. The caret lands as an empty range on the page start.
    const int third = Text().GetPageRange(2).start;
    EXPECT_EQ(display.Selection(), (Range{third, third, false}));
    finders.Previous(values, &display.pane);
    const int second = Text().GetPageRange(1).start;
    EXPECT_EQ(display.Selection(), (Range{second, second, false}));
    EXPECT_TRUE(dialogs->alerts.empty());
}

} // namespace
