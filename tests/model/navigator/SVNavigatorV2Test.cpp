// The tabbed navigator over windowless script documents brought to the front by a test display
// manager, with a recording window controller.
#include "model/navigator/NavigatorTestSupport.h"
#include "model/tables/TestDynamicTable.h"
#include "model/tables/TestTableDelegate.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/display/SVContextMenuItem.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorPalette.h"

#include <gtest/gtest.h>

namespace {

using namespace navigatortest;
namespace v2 = sv::navigator::v2;

// The helpers prepare table records and put them in a script before it comes to the front, because
// the sync builds the tabs from the records it finds there.
class SVNavigatorV2Test : public NavigatorFixture {
protected:
    SVTableSettings Record(const std::string& key, const std::string& label, bool selected = false)
    {
        SVTableSettings record;
        // A fresh id for each record keeps two records of the same table key apart, since tabs are
        // found and removed by id.
        record.mID = SVUUID::Generate();
        record.mTableKey = key;
        record.mLabel = label;
        record.mSelected = selected;
        return record;
    }
    // The record is filed under its own id, so the key in the script and mID agree.
    void Store(SVScript& script, const SVTableSettings& record) { script.SetTableSettings(record.mID, record); }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const v2::SVNavigatorPanel& panel : navigator.GetPanels())
            titles.push_back(panel.title);
        return titles;
    }
};

// A sync with nothing stored makes a tab and also writes it back: the script ends up with one
// record whose id, key, label and selection match the panel.
TEST_F(SVNavigatorV2Test, AScriptWithoutRecordsGetsOneSelectedScriptTabAndItsRecord)
{
    ScriptWindow window(ThreeScenes());
    Front(&window);
    navigator.SyncPanelsToActiveScript(false);

    ASSERT_EQ(navigator.GetPanels().size(), 1u);
    const v2::SVNavigatorPanel& panel = navigator.GetPanels().front();
    EXPECT_EQ(panel.type, "NavDynScenes");
    EXPECT_EQ(panel.title, "Script");
    EXPECT_TRUE(panel.selected);
    EXPECT_NE(panel.id, SVUUID::Nil());
    const std::vector<SVTableSettings> records = Records(window.Script());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mID, panel.id);
    EXPECT_EQ(records[0].mTableKey, "NavDynScenes");
    EXPECT_EQ(records[0].mLabel, "Script");
    EXPECT_TRUE(records[0].mSelected);
    // The number in the recorded call goes with the panel count: 1 here, and 0 when no script is
    // in front.
    EXPECT_EQ(delegate->calls.back(), "InitializePanels 1");
}

// An empty label is replaced by the title for the type, so "NavDynTags" shows as "Tags", while a
// stored label such as "Cast" wins over it. None of the three records is a scenes table, and still
// no Script tab is added.
TEST_F(SVNavigatorV2Test, StoredRecordsGiveTheTabsInOrderWithDefaultTitlesAndNoAddedScriptTab)
{
    ScriptWindow window(ThreeScenes());
    Store(window.Script(), Record("NavDynTags", ""));
    Store(window.Script(), Record("NavDynCharacters", "Cast", true));
    Store(window.Script(), Record("Unknown", ""));
    Front(&window);
    navigator.SyncPanelsToActiveScript(false);

    EXPECT_EQ(Titles(), (std::vector<std::string>{"Tags", "Cast", "Unknown"}));
    EXPECT_EQ(navigator.GetSelectedPanelIndex(), 1);
    EXPECT_EQ(Records(window.Script()).size(), 3u);
    // A type the navigator does not know is no error: it gets kind 1, and its tab stays in the
    // list under its own name.
    EXPECT_EQ(v2::SVNavigator::KindForPanelType("Unknown"), 1);
    EXPECT_EQ(v2::SVNavigator::KindForPanelType("NavDynTags"), 4);
    // The title is the type without "NavDyn" here, but that is no general rule: "NavDynScenes" is
    // titled "Script".
    EXPECT_EQ(v2::SVNavigator::TitleForPanelType("NavDynScriptNotes"), "ScriptNotes");
}

// InitializePanels tells the window to rebuild its tabs, so it must not follow each activation.
// The posts drive the sync here; the direct call at the end shows that force rebuilds even for the
// same document.
TEST_F(SVNavigatorV2Test, OnlyAnotherDocumentOrForceInitialisesThePanels)
{
    ScriptWindow first(ThreeScenes());
    ScriptWindow second(ThreeScenes());
    Front(&first);
    Post("Pane Activated", first.pane.get());
    ASSERT_EQ(delegate->Count("InitializePanels"), 1);

    Post("Pane Activated", first.pane.get());
    Post("Pane Deactivated", first.pane.get());
    EXPECT_EQ(delegate->Count("InitializePanels"), 1) << "the same document is rebuilt silently";

    // Fronting the second script is not enough by itself; the notification after it makes the
    // navigator look at the front document again.
    Front(&second);
    Post("Active Document Changed");
    EXPECT_EQ(delegate->Count("InitializePanels"), 2);
    navigator.SyncPanelsToActiveScript(true);
    EXPECT_EQ(delegate->Count("InitializePanels"), 3);
}

// Losing the script empties the panels, resets the document id to nil and hides the window. When a
// script returns, the stored visibility preference decides whether the window comes back.
TEST_F(SVNavigatorV2Test, NoScriptInFrontEmptiesThePanelsAndAScriptBackRestoresAVisibleNavigator)
{
    ScriptWindow window(ThreeScenes());
    Front(&window);
    navigator.SyncPanelsToActiveScript(false);
    ASSERT_NE(navigator.GetDocumentId(), SVUUID::Nil());

    Front(nullptr);
    // Clearing the calls here and before each later sync lets front() and back() speak of that one
    // step.
    delegate->calls.clear();
    Post("document closed");
    EXPECT_TRUE(navigator.GetPanels().empty());
    EXPECT_EQ(navigator.GetDocumentId(), SVUUID::Nil());
    // Hiding comes last, after the window has been given its empty panel list.
    EXPECT_EQ(delegate->calls.back(), "HideForNoScript");
    EXPECT_EQ(delegate->Count("InitializePanels 0"), 1);

    SVPreferences().SetBool("Navigator Visible", true);
    Front(&window);
    delegate->calls.clear();
    navigator.SyncPanelsToActiveScript(false);
    EXPECT_EQ(delegate->calls.front(), "RestoreAfterNoScript");
    EXPECT_EQ(navigator.GetPanels().size(), 1u);

    // A script in front is not enough: with the preference off, the sync begins by hiding the
    // window although the same document is still there.
    SVPreferences().SetBool("Navigator Visible", false);
    delegate->calls.clear();
    navigator.SyncPanelsToActiveScript(false);
    EXPECT_EQ(delegate->calls.front(), "HideForNoScript");
}

// The delegate is called in the middle of a sync and may set off another one, directly or through
// a notification. Both attempts must return without effect; otherwise the forced one would call
// InitializePanels again, which would call this callback again, without end.
TEST_F(SVNavigatorV2Test, ASyncStartedWhileOneRunsDoesNothing)
{
    ScriptWindow window(ThreeScenes());
    Front(&window);
    int nested = 0;
    delegate->onInitialize = [&] {
        ++nested;
        navigator.SyncPanelsToActiveScript(true);
        Post("Pane Activated", window.pane.get());
    };
    navigator.SyncPanelsToActiveScript(true);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(delegate->Count("InitializePanels"), 1);
}

// The script keeps the text as typed, so it can be shown and edited again, while the window
// receives it escaped for use as a pattern.
TEST_F(SVNavigatorV2Test, FiltersAreStoredRawAndHandedOverEscapedTabFilterFirst)
{
    ScriptWindow window(ThreeScenes());
    Front(&window);
    navigator.SyncPanelsToActiveScript(false);

    delegate->calls.clear();
    navigator.SetTabFilter("");
    // An empty filter hands over no pattern at all, not an empty one.
    EXPECT_EQ(delegate->calls.back(), "Filter");

    navigator.SetTabFilter("a.b c");
    EXPECT_EQ(Records(window.Script())[0].mFilter, "a.b c");
    EXPECT_EQ(navigator.GetTabFilter(), "a.b c");
    EXPECT_EQ(delegate->calls.back(), "Filter [a\\.b\\ c]");

    // The typed text is a backslash and a d. Escaping doubles the backslash, so the filter looks
    // for those two characters and not for a digit. The tab filter set earlier stays in force and
    // comes first in the list.
    navigator.SetFilter("\\d");
    EXPECT_EQ(delegate->calls.back(), "Filter [a\\.b\\ c] [\\\\d]");
}

// Returning false from the UpdatePanels callback refuses a record: its tab goes and the record
// leaves the script as well.
TEST_F(SVNavigatorV2Test, ARefusedRecordRemovesItsTabAndMarksTheDocumentModified)
{
    ScriptWindow window(ThreeScenes());
    const SVTableSettings kept = Record("NavDynScenes", "Script", true);
    const SVTableSettings removed = Record("NavDynCharacters", "");
    Store(window.Script(), kept);
    Store(window.Script(), removed);
    Front(&window);
    navigator.SyncPanelsToActiveScript(false);
    ASSERT_EQ(navigator.GetPanels().size(), 2u);

    SVRecordingObserver::Log log;
    SVRecordingObserver modified("modified", &log);
    SVNotificationCenter::GetInstance().AddObserver(&modified, "Doc Modified");
    navigator.UpdatePanels([&](const SVUUID& id, const SVTableSettings&, SVTableSettings&) { return id != removed.mID; },
                           false);
    // The observer lives in this test's stack frame, so it is taken off the centre before it goes
    // out of scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&modified, std::string());
    EXPECT_EQ(log.size(), 1u);
    ASSERT_EQ(Records(window.Script()).size(), 1u);
    EXPECT_EQ(Records(window.Script())[0].mID, kept.mID);
    EXPECT_EQ(navigator.FindPanel(removed.mID), nullptr);
    EXPECT_NE(navigator.FindPanel(kept.mID), nullptr);
}

// A table that records where it was clicked.
class ClickedTable : public TestDynamicTable {
public:
    using TestDynamicTable::TestDynamicTable;
    // The click is noted and not passed on to the base class, so it has no other effect on the
    // table.
    void ClickCell(int row, int column) override { clicks.emplace_back(row, column); }
    std::vector<std::pair<int, int>> clicks;
};

// A rename does three different things depending on the selected tab: scenes and tags have their
// panels initialised again, characters get a click in the table, and script notes are left alone.
TEST_F(SVNavigatorV2Test, ACharacterRenameFollowsTheSelectedTabType)
{
    struct Case {
        const char* type;
        int initializations;
        bool clicked;
    };
    for (const Case& c : {Case{"NavDynScenes", 1, false}, Case{"NavDynTags", 1, false},
                          Case{"NavDynCharacters", 0, true}, Case{"NavDynScriptNotes", 0, false}}) {
        ScriptWindow window(ThreeScenes());
        Store(window.Script(), Record(c.type, "", true));
        Front(&window);
        // Forcing the sync gives each round's new script its own tabs. Its InitializePanels call
        // is cleared from the log below, so the later count covers the rename alone.
        navigator.SyncPanelsToActiveScript(true);
        auto table = std::make_shared<ClickedTable>("Characters", new TestTableDelegate({}));
        table->columns = {table->GetDelegate()->MakeColumn("Title", 80), table->GetDelegate()->MakeColumn("Order", 40)};
        table->focused = true;
        SVDynamic dynamic(SVUUID::Generate(), table);
        delegate->dynamic = &dynamic;
        delegate->calls.clear();

        const SVCharacterNameChangeMessage rename("ANNA", "ANN");
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&rename, &window.Script()));
        EXPECT_EQ(delegate->Count("InitializePanels"), c.initializations) << c.type;
        EXPECT_TRUE(table->clicks.empty()) << c.type << ": not before the periodic action";
        // The click is put off until the script's periodic action, so the table is checked once
        // before this call and once after it.
        window.Script().DoPeriodicAction();
        EXPECT_EQ(table->clicks.size(), c.clicked ? 1u : 0u) << c.type;
        if (c.clicked) {
            // The pair holds the row and then the column, so the 1 stands for the second column
            // made above, "Order".
            EXPECT_EQ(table->clicks[0], std::make_pair(-2, 1)) << "the outline column, the row the delegate gives";
        }
        // The dynamic is local to this round of the loop, so the delegate must let go of its
        // pointer before the round ends.
        delegate->dynamic = nullptr;
    }
}

TEST_F(SVNavigatorV2Test, TheAddMenuOffersScenesCharactersAndScriptNotes)
{
    std::vector<std::shared_ptr<SVContextMenuItem>> items;
    // The builder hands over its items one at a time and needs no navigator object or front
    // document.
    v2::SVNavigator::BuildAddPanelMenu([&](const std::shared_ptr<SVContextMenuItem>& item) { items.push_back(item); });
    ASSERT_EQ(items.size(), 3u);
    // The command ids do not follow the menu order: Characters comes second with id 3 and
    // ScriptNotes third with id 2. A handler must therefore go by the id and not by the position.
    const std::vector<std::pair<std::string, int>> expected = {{"Script", 1}, {"Characters", 3}, {"ScriptNotes", 2}};
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(items[index]->GetTitle().GetText(), expected[index].first);
        EXPECT_EQ(items[index]->GetCommandID(), expected[index].second);
        EXPECT_TRUE(items[index]->IsEnabled());
        EXPECT_FALSE(items[index]->IsChecked());
        EXPECT_TRUE(items[index]->GetChildren().empty());
    }
}

// Two documents in front in turn keep their own tabs; a tab added, renamed, filtered and removed
// through the navigator is what a save and reopen bring back.
TEST_F(SVNavigatorV2Test, EachDocumentKeepsItsOwnTabsThroughASaveAndReopen)
{
    FakeNavWindow& live = InstallWindow();
    ScriptWindow first(ThreeScenes());
    ScriptWindow second(ThreeScenes());
    Front(&first);
    navigator.SyncPanelsToActiveScript(false);
    // Adding a tab also selects it, so after these two calls "Notes" is the selected one.
    live.AddPanel("NavDynCharacters", "People", 0);
    live.AddPanel("NavDynScriptNotes", "Notes", 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Script", "People", "Notes"}));
    ASSERT_EQ(navigator.GetSelectedPanel()->title, "Notes");
    // The id is kept because it identifies the tab across the save, where titles and positions may
    // change.
    const SVUUID notes = navigator.GetSelectedPanel()->id;
    EXPECT_EQ(navigator.GetSelectedPanel()->filter, "") << "a new tab shows its whole table";

    Front(&second);
    Post("Active Document Changed");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Script"}));

    Front(&first);
    Post("Active Document Changed");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Script", "People", "Notes"}));
    // Rename the characters tab, filter the notes tab (selected), remove the scenes tab.
    const SVUUID people = navigator.GetPanels()[1].id;
    // The callback gets the stored settings as const and a copy to change. Edits to the copy take
    // effect when it returns true, so the tabs it does not touch are kept as they are.
    navigator.UpdatePanels(
        [&](const SVUUID& id, const SVTableSettings&, SVTableSettings& copy) {
            if (id == people)
                copy.mLabel = "Cast";
            return true;
        },
        false);
    // The filter goes to the selected tab, which is still "Notes" after the switch to the other
    // document and back.
    navigator.SetTabFilter("soup");
    const SVUUID scenes = navigator.GetPanels()[0].id;
    // Removing the first tab moves the others down, from Script, Cast, Notes to Cast, Notes. The
    // selection must stay with "Notes" although its index drops from 2 to 1.
    navigator.UpdatePanels([&](const SVUUID& id, const SVTableSettings&, SVTableSettings&) { return id != scenes; },
                           true);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Cast", "Notes"}));

    // The save time is taken out because it may differ between two saves; what remains can be
    // compared as text.
    const std::string saved = characterstest::WithoutSaveTime(first.document.Save());
    ScriptWindow reopened(saved);
    Front(&reopened);
    Post("Active Document Changed");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Cast", "Notes"}));
    EXPECT_EQ(navigator.GetPanels()[0].type, "NavDynCharacters");
    ASSERT_NE(navigator.GetSelectedPanel(), nullptr);
    EXPECT_EQ(navigator.GetSelectedPanel()->id, notes);
    EXPECT_EQ(navigator.GetTabFilter(), "soup");
    // Opening the script and syncing its tabs must change nothing in it: a second save gives the
    // same text as the first.
    EXPECT_EQ(characterstest::WithoutSaveTime(reopened.document.Save()), saved);
}

} // namespace
