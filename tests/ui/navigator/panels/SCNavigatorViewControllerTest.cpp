#include "ui/navigator/panels/NavigatorContentFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/navigator/SVColorMessage.h"
#include "model/notes/SVScriptNote.h"
#include "support/recording/SVRecordingObserver.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/tags/SVTagMode.h"
#include "ui/navigator/panels/SCNavDynamicPanel.h"
#include "ui/navigator/panels/SCTabOptionsDataSource.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"
#include "model/tables/TableExportSupport.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "support/SVDoubleClick.h"
#include "support/SVQtTry.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"
#include "ui/navigator/SCCollapsibleSearchField.h"
#include "ui/navigator/SCNSNavigatorDelegate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

using navigatortest::ScriptWindow;
using navigatortest::ThreeScenes;
using Strings = std::vector<std::string>;

namespace {

class SCNavigatorViewControllerTest : public NavigatorContentFixture {};

// Alerts recorded as message|informative, answered with the first button.
class RecordingAlerts : public SVDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int,
                  const std::shared_ptr<SVDialogTypeImp>&, SVWindow*, const std::string&, const std::string&,
                  const std::string&) override
    {
        shown.push_back(message + "|" + informative);
        return 0;
    }
    std::vector<std::string> shown;
};

// Records the alerts while it lives.
struct ScopedAlerts {
    ScopedAlerts()
    {
        auto made = std::make_unique<RecordingAlerts>();
        alerts = made.get();
        SVDialogFactory::GetInstance(std::move(made));
    }
    ~ScopedAlerts() { SVDialogFactory::Reset(); }
    ScopedAlerts(const ScopedAlerts&) = delete;
    ScopedAlerts& operator=(const ScopedAlerts&) = delete;
    RecordingAlerts* alerts;
};

// A script of two scenes.
std::string TwoScenes()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. BARN - DAY</Text></Paragraph>
    <Paragraph Type="Action"><Text>Hay.</Text></Paragraph>
    <Paragraph Type="Scene Heading"><Text>EXT. FIELD - DAY</Text></Paragraph>
    <Paragraph Type="Action"><Text>Wind.</Text></Paragraph>
  </Content>
</Scrivora>
)";
}

// Tag mode as it was before the test.
struct KeptTagMode {
    KeptTagMode() : enabled(IsTaggingEnabled()), on(IsTagModeOn()) {}
    ~KeptTagMode()
    {
        SetTaggingEnabled(true);
        SetTagMode(on);
        SetTaggingEnabled(enabled);
    }
    bool enabled;
    bool on;
};

} // namespace

// Tabs added from the menu (their titles edited in place), closed and dragged: every change is
// in the script's table settings, survives a save and reopen, and each document keeps its own.
TEST_F(SCNavigatorViewControllerTest, TabChangesAreStoredInTheScriptAndComeBackAfterAReopen)
{
    ScriptWindow first(ThreeScenes());
    ScriptWindow second(TwoScenes());
    Open(first);
    ASSERT_EQ(TabTitles(), Strings{"Script"});
    EXPECT_EQ(CurrentKind(), "Sc");

    AddFromMenu(3);
    EXPECT_EQ(CurrentKind(), "Char");
    EXPECT_TRUE(content->ShouldShowTabOptions()) << "a new tab opens its column options";
    TypeTitle("Cast");
    AddFromMenu(2);
    TypeTitle("Notes");
    AddFromMenu(3);
    TypeTitle("Extras");
    EXPECT_EQ(TabTitles(), (Strings{"Script", "Cast", "Notes", "Extras"}));
    EXPECT_EQ(Stored(first.Script()), (Strings{"Script", "Cast", "Notes", "Extras*"}));
    EXPECT_EQ(CurrentKind(), "Char");

    // Renaming another tab in place makes it the current one.
    ClickTab(1);
    DoubleClick(&Tabs(), Tabs().tabRect(1).center());
    TypeTitle("People");
    EXPECT_EQ(Stored(first.Script()), (Strings{"Script", "People*", "Notes", "Extras"}));

    // Close the selected tab: the one before it is selected.
    ClickTab(2);
    EXPECT_EQ(CurrentKind(), "SN");
    QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, Tabs().CloseMarkRect(2).center());
    EXPECT_EQ(TabTitles(), (Strings{"Script", "People", "Extras"}));
    EXPECT_EQ(Stored(first.Script()), (Strings{"Script", "People*", "Extras"}));
    EXPECT_EQ(Tabs().currentIndex(), 1);

    // Drag the last tab to the front.
    QTest::mousePress(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(2).center());
    for (int index : {1, 0}) {
        const QPoint to = Tabs().tabRect(index).center();
        QMouseEvent move(QEvent::MouseMove, to, Tabs().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Tabs(), &move);
    }
    QTest::mouseRelease(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(0).center());
    EXPECT_EQ(Stored(first.Script()), (Strings{"Extras*", "Script", "People"}));

    Switch(&second);
    EXPECT_EQ(TabTitles(), Strings{"Script"}) << "the other document's own tabs";
    EXPECT_EQ(CurrentKind(), "Sc");
    EXPECT_EQ(content->DynamicTable()->GetRowCountShown(), 2) << "its scenes";
    EXPECT_EQ(controller->GetTablePane(), content->CurrentPanel()->GetView());
    Switch(&first);
    EXPECT_EQ(TabTitles(), (Strings{"Extras", "Script", "People"}));
    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_EQ(CurrentKind(), "Char");
    EXPECT_EQ(content->DynamicTable()->GetRowCountShown(), 2) << "ANNA and BOB";

    ScriptWindow reopened(first.document.Save());
    Switch(&reopened);
    EXPECT_EQ(TabTitles(), (Strings{"Extras", "Script", "People"}));
    EXPECT_EQ(Stored(reopened.Script()), (Strings{"Extras*", "Script", "People"}));
    EXPECT_EQ(CurrentKind(), "Char");
}

// The navigator's filters go to whatever table is current (the scenes tab runs on the tags
// table); an index naming no tab leaves the current table as it was.
TEST_F(SCNavigatorViewControllerTest, TheFiltersGoToTheCurrentTableAndAnIndexNamingNoTabIsIgnored)
{
    ScriptWindow window(ThreeScenes());
    Open(window);
    SVDynamicTable* scenes = content->DynamicTable();
    ASSERT_NE(scenes, nullptr);
    ASSERT_EQ(scenes->GetRowCountShown(), 3);
    content->ApplyFilter("garden");
    EXPECT_EQ(scenes->GetRowCountShown(), 1);
    content->ApplyFilter("");
    EXPECT_EQ(scenes->GetRowCountShown(), 3);
    content->ApplyTabFilter("int.");
    EXPECT_EQ(scenes->GetRowCountShown(), 2);
    EXPECT_EQ(shared.GetTabFilter(), "int.") << "stored with the tab";

    SCNavDynamicPanel* panel = content->CurrentPanel();
    for (int index : {1, 7, -1}) {
        content->InitializePanels(index);
        EXPECT_EQ(Tabs().count(), 1) << index;
        EXPECT_EQ(content->CurrentPanel(), panel) << index;
    }
}

// The column options of the current table: unchecking the sorted column hides it and sorts by
// the default column; checking one appends it after the shown ones.
TEST_F(SCNavigatorViewControllerTest, UncheckingTheSortedColumnFallsBackToTheDefaultSort)
{
    ScriptWindow window(ThreeScenes());
    Open(window);
    SVDynamicTable* table = content->DynamicTable();
    ASSERT_NE(table, nullptr);
    const std::vector<SVTableTypes::Column> before = table->GetColumns(false);
    ASSERT_GE(before.size(), 2u);
    const std::string sorted = before.back().mName;
    const std::string fallback = table->GetDefaultSortColumn();
    ASSERT_NE(sorted, fallback);
    table->SetSort(sorted, false);

    SCTabOptionsDataSource* options = content->GetOptionsDataSource();
    ASSERT_NE(options, nullptr);
    SVTableTypes::ColumnGroup wanted;
    wanted.mName = sorted;
    wanted.mType = before.back().mType;
    SVTableTypes::ColumnGroup* node = options->FindMatchingColumnGroup(wanted);
    ASSERT_NE(node, nullptr);
    SCTabOptionsItem* item = SCTabOptionsDataSource::ItemFromColumnGroup(*node);
    ASSERT_TRUE(item->value);
    ASSERT_TRUE(options->setData(options->IndexOf(*item), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(table->HasColumn(sorted));
    EXPECT_EQ(table->GetSortColumn(), fallback);
    EXPECT_FALSE(table->IsSortAscending()) << "the direction stays";

    // Checking it again appends it after the shown columns.
    ASSERT_TRUE(options->setData(options->IndexOf(*item), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(table->GetColumns(false).back().mName, sorted);
    const SVTableSettings* record = window.Script().FindTableSettings(table->GetId());
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->mColumns.empty());
    EXPECT_EQ(record->mColumns.back().mName, sorted) << "saved with the tab";
}

// The tool buttons open and close the pane under the table per tab; the choice is stored in the
// tab and reopens with it; on the tags tab the tag settings switch tag mode.
TEST_F(SCNavigatorViewControllerTest, TheAuxButtonsToggleThePaneOfTheTabAndItComesBackWithTheTab)
{
    const KeptTagMode kept;
    ScriptWindow window(ThreeScenes());
    Open(window);
    const auto aux = [&] { return static_cast<int>(Records(window.Script())[0].mAuxView); };
    EXPECT_FALSE(Tool(SCNavigatorViewController::kInclusivityChartTag)->isVisible());

    ClickTool(SCNavigatorViewController::kTagSettingsTag);
    EXPECT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(aux(), 1);
    EXPECT_TRUE(Tool(SCNavigatorViewController::kTagSettingsTag)->isChecked());
    // The pane is on the screen under the table, at least 130 pixels high.
    QWidget& pane = *made.back()->view;
    QTRY_COMPARE(ShownAt(pane), TestAuxPane::kColour);
    EXPECT_GE(pane.height(), SCNavigatorWindowController::kBottomPaneMinimum);
    EXPECT_GT(pane.mapTo(controller, QPoint()).y(), content->CurrentPanel()->GetTableView().mapTo(controller, QPoint()).y());
    const QPoint paneMiddle = pane.mapTo(controller, pane.rect().center());
    ClickTool(SCNavigatorViewController::kTagSettingsTag);
    EXPECT_FALSE(content->HasAuxiliaryView());
    EXPECT_EQ(aux(), 0);
    QTRY_VERIFY(controller->grab().toImage().pixel(paneMiddle) != TestAuxPane::kColour);

    // The cast list, then the tag settings in its place in one step.
    ClickTool(SCNavigatorViewController::kCastListTag);
    EXPECT_EQ(aux(), 2);
    ASSERT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(content->GetAuxiliaryView(), made.back().get());
    EXPECT_EQ(made.back()->kind, 2);
    ClickTool(SCNavigatorViewController::kTagSettingsTag);
    EXPECT_EQ(aux(), 1);
    EXPECT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(made.back()->kind, 1);
    EXPECT_TRUE(made.back()->view->isVisible());
    EXPECT_FALSE(Tool(SCNavigatorViewController::kCastListTag)->isChecked());
    // A colour picked in the navigator reaches the pane shown, sent by it, and nothing else.
    std::vector<const SVSubject*> colourSenders;
    SVRecordingObserver colours;
    colours.SetReaction([&](const SVNotification& notification) { colourSenders.push_back(notification.GetSender()); });
    SVNotificationCenter::GetInstance().AddObserver(&colours, SVColorMessage::kName);
    controller->GetWindowDelegate().ChangeColor(QColor(Qt::red));
    EXPECT_EQ(colourSenders, std::vector<const SVSubject*>{made.back().get()});
    SVNotificationCenter::GetInstance().RemoveObserver(&colours, std::string());

    // Another tab shows no pane; back on the scenes tab its pane opens again.
    AddFromMenu(3);
    TypeTitle("Cast");
    EXPECT_FALSE(content->HasAuxiliaryView());
    EXPECT_TRUE(Tool(SCNavigatorViewController::kInclusivityChartTag)->isVisible());
    EXPECT_FALSE(Tool(SCNavigatorViewController::kTagSettingsTag)->isVisible());
    ClickTab(0);
    EXPECT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(made.back()->kind, 1);

    // The tags tab: its tag settings open and close like any pane; the window's auxiliary
    // action switches tag mode.
    QToolButton tagsButton;
    tagsButton.setProperty("navTag", 4);
    Tabs().AddTabFromSender(&tagsButton);
    TypeTitle("Tags");
    ASSERT_EQ(shared.GetSelectedPanel()->type, "NavDynTags");
    SetTaggingEnabled(true);
    SetTagMode(false);
    ClickTool(SCNavigatorViewController::kTagSettingsTag);
    EXPECT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(made.back()->kind, 1);
    EXPECT_FALSE(IsTagModeOn());
    ClickTool(SCNavigatorWindowController::kAuxiliaryActionTag);
    EXPECT_TRUE(IsTagModeOn());
    EXPECT_TRUE(Tool(SCNavigatorWindowController::kAuxiliaryActionTag)->isChecked());
    ClickTool(SCNavigatorViewController::kTagSettingsTag);
    EXPECT_FALSE(content->HasAuxiliaryView());
    ClickTool(SCNavigatorWindowController::kAuxiliaryActionTag);
    EXPECT_FALSE(IsTagModeOn());
}

TEST(SCNavigatorViewControllerRules, ToolButtonsFollowTheTabTypeAndReportsTheTableKind)
{
    using VC = SCNavigatorViewController;
    struct Case {
        int tag;
        const char* type;
        int kind;
        bool shown;
        const char* tip;
        bool on;
    };
    for (const Case& row : {
             Case{VC::kInclusivityChartTag, "NavDynCharacters", 3, true, "Inclusivity Panel", true},
             Case{VC::kInclusivityChartTag, "NavDynScenes", 3, false, "", false},
             Case{VC::kTagSettingsTag, "NavDynTags", 1, true, "Tags Panel", true},
             Case{VC::kTagSettingsTag, "NavDynScenes", 2, true, "Tags Panel", false},
             Case{VC::kCastListTag, "NavDynScenes", 2, true, "Cast List Panel", true},
             Case{VC::kCastListTag, "NavDynScriptNotes", 2, false, "", false},
             Case{VC::kInsertScriptNoteTag, "NavDynScriptNotes", 0, true, "Insert ScriptNote", false},
             Case{VC::kDeleteScriptNoteTag, "NavDynCharacters", 0, false, "", false},
             Case{VC::kTabFilterTag, "NavDynCharacters", 0, true, "", false},
             Case{VC::kReportsTag, "Other", 0, true, "", false},
         }) {
        SCOPED_TRACE(std::to_string(row.tag) + " " + row.type);
        const VC::ButtonState state = VC::AuxButtonState(row.tag, row.type, row.kind);
        EXPECT_EQ(state.shown, row.shown);
        EXPECT_EQ(state.toolTip, row.tip);
        EXPECT_EQ(state.on, row.on);
    }
    struct Pane {
        const char* type;
        int stored;
        int pane;
    };
    for (const Pane& row : {Pane{"NavDynScenes", 2, 2}, Pane{"NavDynScenes", 1, 1}, Pane{"NavDynScenes", 0, 1},
                            Pane{"NavDynTags", 2, 1}, Pane{"NavDynCharacters", 0, 3}, Pane{"NavDynScriptNotes", 0, 4},
                            Pane{"Other", 2, 0}}) {
        SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.stored));
        EXPECT_EQ(SCNavAuxPaneRegistry::PaneForPanel(row.type, row.stored), row.pane);
    }
    const auto titles = [](const std::string& kind) {
        Strings shown;
        for (const VC::ReportEntry& entry : VC::ReportEntries(kind))
            shown.push_back(entry.title + std::string("=") + std::to_string(entry.command));
        return shown;
    };
    EXPECT_EQ(titles("Tags"), titles("Sc"));
    EXPECT_EQ(titles("Sc"), (Strings{"Scene Report…=2600", "Location Report…=2604", "Script Report…=2602",
                                     "Statistics Report…=2607", "Tags Report…=2608"}));
    EXPECT_EQ(titles("Char"), (Strings{"Character Report…=2603", "Cast Report…=2605"}));
    EXPECT_EQ(titles("SN"), (Strings{"ScriptNote Report…=2601"}));
    EXPECT_TRUE(titles("Xy").empty());
}

// The delete keys delete the selected note, except while the navigator's edits are vetoed.
TEST_F(SCNavigatorViewControllerTest, AVetoedNavigatorEditBlocksTheDeleteKeys)
{
    ScriptWindow window(ThreeScenes());
    SVScriptNoteMgr& notes = *window.Script().GetScriptNoteMgr();
    notes.AddUnanchoredNote(std::make_shared<SVScriptNote>(1));
    notes.AddUnanchoredNote(std::make_shared<SVScriptNote>(2));
    Open(window);
    AddFromMenu(2);
    TypeTitle("Notes");
    SVDynamicTable* table = content->DynamicTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCountShown(), 2);
    table->SelectRow(0);
    ASSERT_EQ(table->GetSelectedRow(), 0);
    EXPECT_EQ(content->GetReportsMenu().actions().size(), 0) << "filled when it opens";
    content->MenuNeedsUpdate(content->GetReportsMenu());
    ASSERT_EQ(content->GetReportsMenu().actions().size(), 1);

    // The keys typed in the table, and the window's delete-note button.
    QWidget& view = content->CurrentPanel()->GetTableView();
    app.blocked.insert(1440);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace})
        QTest::keyClick(&view, key);
    content->DeleteScriptNote();
    EXPECT_EQ(notes.GetNoteCount(), 2);
    app.blocked.clear();
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(notes.GetNoteCount(), 1);
    EXPECT_EQ(table->GetRowCountShown(), 1);
}

// The navigator's search field filters the Characters tab shown; the filter goes with the
// navigator to whichever tab is current, and an empty field shows every row again.
TEST_F(SCNavigatorViewControllerTest, TheSearchFieldFiltersTheCharactersTab)
{
    ScriptWindow window(ThreeScenes());
    Open(window);
    AddFromMenu(3);
    TypeTitle("Cast");
    ASSERT_EQ(CurrentKind(), "Char");
    SVDynamicTable* characters = content->DynamicTable();
    ASSERT_EQ(characters->GetRowCountShown(), 2);
    const auto name = [&](int row) {
        return characters->GetRowRef(row).GetCellText(SVCharactersDynamicTableDelegate::kCharacter).GetText();
    };

    SCCollapsibleSearchField& field = *controller->GetOutlets().searchField;
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::keyClicks(&field, QStringLiteral("ann"));
    ASSERT_EQ(characters->GetRowCountShown(), 1);
    EXPECT_EQ(name(0), "ANNA");
    QTest::keyClicks(&field, QStringLiteral("("));
    EXPECT_EQ(characters->GetRowCountShown(), 0) << "taken literally";

    // The scenes tab takes the same filter; back on the characters tab it still holds.
    ClickTab(0);
    SVDynamicTable* scenes = content->DynamicTable();
    ASSERT_EQ(CurrentKind(), "Sc");
    EXPECT_EQ(scenes->GetRowCountShown(), 0);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(scenes->GetRowCountShown(), 3);
    QTest::keyClicks(&field, QStringLiteral("bob"));
    ClickTab(1);
    characters = content->DynamicTable();
    ASSERT_EQ(characters->GetRowCountShown(), 1);
    EXPECT_EQ(name(0), "BOB");
    field.clear();
    EXPECT_EQ(characters->GetRowCountShown(), 2);
}

// The window's CSV button exports the scenes tab under the tab's own title; a file that cannot be
// written shows "Error Exporting to CSV" with the reason, and nothing is written.
TEST_F(SCNavigatorViewControllerTest, TheCSVButtonExportsTheTabUnderItsTitleAndAFailureIsShown)
{
    ScriptWindow window(ThreeScenes());
    Open(window);
    DoubleClick(&Tabs(), Tabs().tabRect(0).center());
    TypeTitle("Act One");
    tableexport::ScopedSavePanel panel;
    const ScopedAlerts recorded;
    RecordingAlerts& alerts = *recorded.alerts;
    const QTemporaryDir folder;
    const std::string written = QDir(folder.path()).filePath(QStringLiteral("scenes.csv")).toStdString();
    panel.script.path = written;

    ClickTool(SCNavigatorWindowController::kAuxiliaryActionTag);
    ASSERT_EQ(panel.script.proposed.size(), 1u);
    EXPECT_NE(panel.script.proposed[0].find("Act One"), std::string::npos) << panel.script.proposed[0];
    const std::string bytes = tableexport::ReadBytes(written);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4) << "the header and the three scenes";
    for (const char* heading : {"KITCHEN", "GARDEN", "HALL"})
        EXPECT_NE(bytes.find(heading), std::string::npos) << heading;
    EXPECT_TRUE(alerts.shown.empty());

    const std::string unwritable = QDir(folder.path()).filePath(QStringLiteral("gone/scenes.csv")).toStdString();
    panel.script.path = unwritable;
    ClickTool(SCNavigatorWindowController::kAuxiliaryActionTag);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].rfind("Error Exporting to CSV|", 0), 0u) << alerts.shown[0];
    EXPECT_GT(alerts.shown[0].size(), std::string("Error Exporting to CSV|").size()) << "with the reason";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unwritable)));
}
