/*
 * Drives the find window over a short script, both through its calls and through clicks on its
 * real Qt buttons. A search takes the text set on the window, runs over the script of the display
 * in front, and ends as a new selection in that display or as a message in the controller's data.
 * Where a test expects the first hit, it puts the selection back to the start beforehand, because
 * earlier searches have moved it. The Go To tests read the same controller, whose kind and fields
 * outlast a single Show().
 */
#include "ui/find/SCFindDialog.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/SVFindReplaceDialog.h"
#include "model/find/SVGotoDialog.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/windows/SCNSWindow.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "ui/find/SCFindController.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Controller = SCFindController;

// Reports the Plotwall kind and leaves everything else to the base class, which is enough to put a
// Plotwall in front.
class PlotwallPane : public SVDisplayPane {
public:
    Kind GetPaneKind() const override { return Kind::kPlotwall; }
};

// The find window over a script shown in front by a test display, with a document behind it.
class SCFindDialogTest : public GalleyEngineFixture {
protected:
    // The rows hold "key" three times: at offset 2 of the action and at offsets 4 and 14 of the
    // dialogue. The tests below count on these offsets, and on the blank and tab after the comma.
    explicit SCFindDialogTest(const std::vector<ScriptRow>& rows = {{"SH", "INT. HOUSE - DAY"},
                                                                    {"A", "A key falls."},
                                                                    {"C", "JOHN"},
                                                                    {"D", "The key, \tthe key."}})
        : script(rows), display(std::make_unique<FindTestDisplay>(script.Text(), platform.GetDocument())) {
        display->SetFrontScript(&script.Script());
    }
    // A destructor's body runs before the members go, so the window is hidden while the script and
    // the document still exist.
    ~SCFindDialogTest() override { find.Hide(); }

    Controller& Panel() { return find.GetController(); }
    // Looks a widget up by its Qt object name. Both the name and T must match, as findChild gives
    // null otherwise.
    template <class T>
    T* Control(const char* name) {
        return find.GetWindow().GetWindow()->findChild<T*>(name);
    }
    // An empty list gives false for either value of ticked, so rows that were never filled cannot
    // pass as all ticked or all unticked.
    bool AllRows(bool ticked) {
        for (const Controller::ElementRow& row : Panel().GetElementRows())
            if (row.find != ticked)
                return false;
        return !Panel().GetElementRows().empty();
    }

    // Members are destroyed from the last to the first: the window goes before the display, and
    // the display before the script whose text it was given. The preferences come first, so they
    // are in place before the window is built.
    SVScopedPreferences preferences;
    SVScopedDialogFactory<> alerts;
    SVFakePlatformDocument platform;
    ScriptBuilder script;
    std::unique_ptr<FindTestDisplay> display;
    SCFindDialog find;
};

TEST_F(SCFindDialogTest, ARepeatedSearchKeepsOneHistoryEntryMovedToTheTop) {
    find.Show(SVFindDialog::kFindTab);
    // The history grows to key, stays so on the repeat, becomes falls, key, and then key, falls
    // when "key" moves up again. The empty search adds nothing.
    for (const char* text : {"key", "key", "falls", "key", ""}) {
        find.SetFindText(text);
        find.Find();
    }
    EXPECT_EQ(Panel().GetFindHistory(), (std::vector<std::string>{"key", "falls"}));
    // The last search with text found the first "key" of the dialogue after "falls".
    find.SetFindText("key");
    display->Select(0, 0);
    find.SetupFindReplace();
    find.Find();
    // Paragraphs count from 0, so this is "A key falls.", where "key" starts at offset 2.
    EXPECT_EQ(display->Selection().start, script.ParagraphStart(1) + 2);
    // An empty result means a hit; a miss leaves the kNotFound text here.
    EXPECT_EQ(Panel().GetData().result, "");
    find.SetFindText("door");
    find.Find();
    EXPECT_EQ(Panel().GetData().result, SVFindReplaceDialog::kNotFound);
}

TEST_F(SCFindDialogTest, SelectAllTicksEveryElementRowAndTheNextFindSearchesThemAll) {
    find.Show(SVFindDialog::kFindTab);
    ASSERT_TRUE(AllRows(true));
    Control<QPushButton>("deselectAllButton")->click();
    EXPECT_TRUE(AllRows(false));
    // The script does contain "key", so only the unticked rows can make this search fail.
    find.SetFindText("key");
    find.Find();
    EXPECT_EQ(Panel().GetData().result, SVFindReplaceDialog::kNotFound);
    Control<QPushButton>("selectAllButton")->click();
    EXPECT_TRUE(AllRows(true));
    // Back to the start, so that the hit expected is the one in the action.
    display->Select(0, 0);
    find.Find();
    EXPECT_EQ(Panel().GetData().result, "");
    EXPECT_EQ(display->Selection().start, script.ParagraphStart(1) + 2);
}

// The Plotwall in front has a walker over its beats: the buttons stay on.
TEST_F(SCFindDialogTest, ThePlotwallInFrontKeepsTheFindButtonsEnabled) {
    find.Show(SVFindDialog::kFindTab);
    EXPECT_TRUE(Panel().IsTextPane());
    PlotwallPane plotwall;
    display->SetActivePane(&plotwall);
    display->SetShowsTextPane(false);
    find.Show(SVFindDialog::kFindTab);
    // The text pane is off, yet this stays true: the Plotwall counts as a pane that can be
    // searched.
    EXPECT_TRUE(Panel().IsTextPane());
    EXPECT_TRUE(Control<QPushButton>("findButton")->isEnabled());
    // The plotwall is a local of this test while the display belongs to the fixture and outlives
    // it, so the display's own pane must be back in front before the test returns.
    display->SetActivePane(&display->pane);
    display->SetShowsTextPane(true);
    find.Show(SVFindDialog::kFindTab);
    EXPECT_TRUE(Control<QPushButton>("findButton")->isEnabled());
}

TEST_F(SCFindDialogTest, ClosingTheActiveDocumentEmptiesTheElementChoice) {
    find.Show(SVFindDialog::kGotoParagraph);
    ASSERT_EQ(Panel().GoToType(), SVGotoDialog::kParagraph);
    const std::vector<std::string> elements = Panel().GetListRows(SVGotoDialog::kParagraph);
    ASSERT_FALSE(elements.empty());
    // A choice is made and checked first, so that the empty string at the end comes from the
    // change of document and not from a field that was never set.
    Panel().SetGoToParElement(elements.back());
    EXPECT_EQ(Panel().GetData().goToParElement, elements.back());
    // The display goes before the notification is posted, so that its receivers meet the state
    // after the close.
    display.reset();
    SVNotificationCenter::GetInstance().PostNotification("Active Document Changed", nullptr);
    EXPECT_EQ(Panel().GetData().goToParElement, "");
}

TEST_F(SCFindDialogTest, ShowPicksTheTabAndGoToKindAndTheGoToTabKeepsItsKind) {
    struct Case {
        int kind;
        int tab;
        int goToType;
    };
    // The order of the rows matters, since they all run on one window. A kFindTab row expects the
    // Go To kind left by the row before it: kRevision survives the second row and kScene the
    // fifth. The unknown kind 42 opens the find tab and leaves the Go To kind alone as well.
    const Case cases[] = {
        {SVFindDialog::kGotoRevision, Controller::kGotoTab, SVGotoDialog::kRevision},
        {SVFindDialog::kFindTab, Controller::kFindTab, SVGotoDialog::kRevision},
        {SVFindDialog::kGotoTab, Controller::kGotoTab, SVGotoDialog::kRevision},
        {SVFindDialog::kGotoScene, Controller::kGotoTab, SVGotoDialog::kScene},
        {SVFindDialog::kFindTab, Controller::kFindTab, SVGotoDialog::kScene},
        {42, Controller::kFindTab, SVGotoDialog::kScene},
        {SVFindDialog::kGotoLabel, Controller::kGotoTab, SVGotoDialog::kHeaderLabel},
        {SVFindDialog::kGotoPage, Controller::kGotoTab, SVGotoDialog::kPage},
    };
    for (const Case& c : cases) {
        find.Show(c.kind);
        EXPECT_TRUE(find.IsVisible()) << c.kind;
        EXPECT_EQ(Panel().GetData().findGoToTab, c.tab) << c.kind;
        EXPECT_EQ(Panel().GoToType(), c.goToType) << c.kind;
    }
}

TEST_F(SCFindDialogTest, UseSelectionForFindSearchesTheSelectionWithoutItsTrailingBlanks) {
    const int dialogue = script.ParagraphStart(3);
    // " key, \t" less its trailing blank and tab: " key,".
    display->Select(dialogue + 3, dialogue + 10);
    find.FindSelection();
    // Only the end is trimmed: of the seven selected characters five remain, and the leading blank
    // is searched for too.
    EXPECT_EQ(find.GetFindText(), " key,");
    EXPECT_EQ(Control<QComboBox>("findField")->currentText().toStdString(), " key,");
    EXPECT_EQ(Panel().GetFindHistory(), (std::vector<std::string>{" key,"}));
}

TEST_F(SCFindDialogTest, TheGoToTabStepsToSceneHeadingsAndGoesOnlyToATypedScene) {
    find.Show(SVFindDialog::kGotoScene);
    EXPECT_TRUE(Panel().GetData().isTextPaneActive);
    // Without a typed scene there is nowhere to go, so Go is off until the field is filled.
    EXPECT_FALSE(Panel().CanGo());
    EXPECT_FALSE(Control<QPushButton>("goButton")->isEnabled());
    Panel().SetGoToScene("1");
    EXPECT_TRUE(Panel().CanGo());
    EXPECT_TRUE(Control<QPushButton>("goButton")->isEnabled());
    // The caret stands in the dialogue, below the only scene heading, so Previous has to land on
    // offset 0.
    display->Select(script.ParagraphStart(3), script.ParagraphStart(3));
    Control<QPushButton>("previousButton")->click();
    EXPECT_EQ(display->Selection().start, 0);
}

} // namespace
