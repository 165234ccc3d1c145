/*
 * Checks the scene table against the script it shows: which rows exist, how they sort and filter,
 * what cell edits change and undo, which layouts are restored and which messages clicks send.
 * Small cases use the fixture's script of three scenes and an act, with expected values written
 * out; the sorting and cell tests use eight scenes and compare with a second way to the same
 * result, such as a stable sort or the heading splitter. Row and scene numbers differ after an
 * act, because it takes a row but is no scene. Changes made directly to the script need a rebuilt
 * scene list or cleared caches where a test does so before reading the table.
 */
#include "model/tables/SceneTableFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/tables/SVTableFilterText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;
using Delegate = SVSceneDynamicTableDelegate;

class SceneTableTest : public SceneTableFixture {
protected:
    // Titles go by scene index, not by row: the third title is the hall's, which stands in row 3
    // after the act.
    void Titles(const Strings& titles)
    {
        for (std::size_t index = 0; index < titles.size(); ++index)
            Script().GetScene(static_cast<int>(index)).SetTitle(titles[index]);
    }
    // Escapes each word by itself, so a term with a space in it, such as "night int", stays one
    // filter word.
    static std::vector<std::string> Words(const Strings& raw)
    {
        std::vector<std::string> words;
        for (const std::string& word : raw)
            words.push_back(sv::tables::EscapeFilterText(word));
        return words;
    }
};

TEST_F(SceneTableTest, RowsStandForScenesActsAndShownOutlineParagraphs)
{
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    EXPECT_EQ(table->GetColumnCount(), 10);
    EXPECT_EQ(table->Column(Delegate::kScript),
              (Strings{"INT. KITCHEN - DAY", "ACT TWO", "EXT. GARDEN - NIGHT", "INT. HALL - DAY"}));
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), (Strings{"1", "2", "3", "4"}));
    // A row is identified by the index of its paragraph and not by its position: the act is row 1
    // but paragraph 4. The identifier therefore stays with the element when the view is sorted.
    EXPECT_EQ(table->GetRow(0).GetIdentifier(), "0");
    EXPECT_EQ(table->GetRow(1).GetIdentifier(), "4");
    EXPECT_EQ(table->Column(Delegate::kIntro), (Strings{"INT", "", "EXT", "INT"}));
    EXPECT_EQ(table->Column(Delegate::kLocation), (Strings{"KITCHEN", "", "GARDEN", "HALL"}));
    EXPECT_EQ(table->Column(Delegate::kTime), (Strings{"DAY", "", "NIGHT", "DAY"}));
    // A level-2 outline paragraph has a row while hidden text is shown.
    built.Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    // The setting was changed on the text, behind the table's back, so the cached rows are dropped
    // before the update.
    table->ClearCaches();
    table->Update();
    EXPECT_EQ(table->Column(Delegate::kScript),
              (Strings{"INT. KITCHEN - DAY", "ACT TWO", "EXT. GARDEN - NIGHT", "A beat", "INT. HALL - DAY"}));
    EXPECT_EQ(table->GetRow(3).GetIdentifier(), "7");
}

TEST_F(SceneTableTest, SortsByTitleOrDescendingAndMovesTheDraggedScene)
{
    // The kitchen becomes "zed", the garden "Alpha" and the hall "alpha". With the untitled act
    // first, the title order is therefore 2, 3, 4, 1.
    Titles({"zed", "Alpha", "alpha"});
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    table->SetSort(Delegate::kTitle, true);
    // Equal titles but for their case keep "Order"; the act has no title and comes first.
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), (Strings{"2", "3", "4", "1"}));
    table->SetSort(Delegate::kOrderColumn, false);
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), (Strings{"4", "3", "2", "1"}));
    table->SetSort(Delegate::kTitle, true);
    // Row 2 shows the hall ("alpha"); dropped on row 3 (the kitchen) it goes before the kitchen.
    const int landed = table->MoveRow(2, 3, false);
    EXPECT_EQ(Headings(), (Strings{"INT. HALL - DAY", "INT. KITCHEN - DAY", "EXT. GARDEN - NIGHT"}));
    // The drop changes the script while the view stays sorted by title, so the returned row is
    // where the hall shows after sorting, not simply the drop position. It must be valid before it
    // is used as an index, and the selection has to follow it.
    ASSERT_GE(landed, 0);
    EXPECT_EQ(table->GetRowRef(landed).GetCellText(Delegate::kScript).GetText(), "INT. HALL - DAY");
    EXPECT_EQ(table->selected, landed);
    // The whole move is one undo step.
    owner.manager.Undo();
    EXPECT_EQ(Headings(), (Strings{"INT. KITCHEN - DAY", "EXT. GARDEN - NIGHT", "INT. HALL - DAY"}));
}

TEST_F(SceneTableTest, FilterWordsSearchTheShownColumnsAndRefilterFromTheCache)
{
    // Scene 1 is the garden, whose "Order" is 3, which is the value expected once its summary is
    // searched.
    Script().GetScene(1).SetSummary("Storm clouds");
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    ASSERT_TRUE(delegate->FiltersRows(&Script()));
    EXPECT_TRUE(table->SetFilter(Words({"int", "day"})));
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), (Strings{"1", "4"}));
    // The words never match across two columns.
    EXPECT_TRUE(table->SetFilter(Words({"night int"})));
    EXPECT_EQ(table->GetRowCountShown(), 0);
    // A hidden "Summary" is not searched; shown, it is.
    EXPECT_TRUE(table->SetFilter(Words({"storm"})));
    EXPECT_EQ(table->GetRowCountShown(), 0);
    table->SetFilter({});
    table->Show({Delegate::kOrderColumn, Delegate::kScript, Delegate::kSummary});
    // Upper case on purpose: it has to find "Storm", so matching ignores case.
    table->SetFilter(Words({"STORM"}));
    table->Update();
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), Strings{"3"});
}

TEST_F(SceneTableTest, ACharacterColumnShowsAndEditsWhoIsInTheScene)
{
    QueuedCharacterPicker& picker = InstallPicker();
    // Only the first two answers are used by the two toggles below, as the recorded titles
    // confirm.
    picker.answers = {"anna", "anna", "bob"};
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    const SVContextMenuItem::List menu = table->BuildColumnMenu(0);
    ASSERT_EQ(menu.front()->GetTitle().GetText(), Delegate::kShowCharacter);
    // The picker answers "anna" but the column is named "ANNA". That one spelling is what lets the
    // second pick be recognised as a duplicate.
    table->ToggleColumn(*menu.front(), 0);
    EXPECT_TRUE(table->HasColumn("ANNA"));
    // The second pick of the same name, however written, adds nothing.
    table->ToggleColumn(*menu.front(), 0);
    EXPECT_EQ(table->GetColumnCount(), 11);
    EXPECT_EQ(picker.titles, (Strings{"Show Character", "Show Character"}));
    // Reads the column afresh on each call, one number per row in the order kitchen, act, garden,
    // hall: 9 for a speaker, 10 for a non-speaking character and -1 for one who is not there.
    const auto values = [&] {
        std::vector<double> shown;
        for (int row = 0; row < table->GetRowCountShown(); ++row)
            shown.push_back(table->GetRowRef(row).GetCellValue("ANNA"));
        return shown;
    };
    EXPECT_EQ(values(), (std::vector<double>{9, -1, -1, -1}));
    EXPECT_EQ(delegate->GetToolTip(*table, table->GetCell(3, "ANNA")),
              "Include non-speaking character instance in cast list and reports");
    // Clicking asks for non-speaking (10), clicking again for gone (0); a speaker stays.
    EXPECT_TRUE(table->SetCellNumber(3, "ANNA", 10.0f));
    EXPECT_EQ(values(), (std::vector<double>{9, -1, -1, 10}));
    EXPECT_EQ(delegate->GetToolTip(*table, table->GetCell(3, "ANNA")),
              "Exclude non-speaking character instance in cast list and reports");
    // The request for "gone" is 0, yet the cell reads -1 afterwards, so a requested number and a
    // shown number are not always the same.
    EXPECT_TRUE(table->SetCellNumber(3, "ANNA", 0.0f));
    // ANNA speaks in the kitchen, so a click can neither remove her nor set the value she already
    // has; both return false and leave the cell at 9.
    EXPECT_FALSE(table->SetCellNumber(0, "ANNA", 0.0f));
    EXPECT_FALSE(table->SetCellNumber(0, "ANNA", 9.0f));
    EXPECT_EQ(values(), (std::vector<double>{9, -1, -1, -1}));
    // "anna" matches the scenes whose cast holds ANNA while her column is shown.
    table->SetFilter(Words({"anna"}));
    table->Update();
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), Strings{"1"});
    // The reset takes the queued picker out of use, so asking for an arc column gives the "no
    // column" value although "bob" was never handed out.
    SVCharacterPickerDlgFactory::Reset();
    EXPECT_TRUE(Delegate::IsNoColumn(delegate->MakeColumn(Delegate::kShowCharacterArc, 0)));
}

TEST_F(SceneTableTest, TitleAndColourEditsAreUndoneInOneStepEach)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Later checks count from here, so steps recorded while the script was set up do not matter.
    const std::size_t steps = owner.manager.GetUndoCount();
    // Table row 2 is scene 1, since the act is in between.
    EXPECT_TRUE(table->SetCellText(2, Delegate::kTitle, SVAttributedString("Storm")));
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Storm");
    EXPECT_EQ(table->Column(Delegate::kTitle)[2], "Storm");
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1);
    // The same title again changes nothing and records nothing.
    EXPECT_FALSE(table->SetCellText(2, Delegate::kTitle, SVAttributedString("Storm")));
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1);
    const std::string red = SVColor::Red().ToHexString();
    EXPECT_TRUE(table->SetCellText(0, Delegate::kColorColumn, SVAttributedString(red)));
    EXPECT_EQ(Script().GetScene(0).GetColor().GetColor(), SVColor::Red());
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 2);
    // A colour text that names no colour is refused.
    EXPECT_FALSE(table->SetCellText(0, Delegate::kColorColumn, SVAttributedString("#zz")));
    EXPECT_EQ(Script().GetScene(0).GetColor().GetColor(), SVColor::Red());
    // An act's colour goes on its paragraph.
    EXPECT_TRUE(table->SetCellText(1, Delegate::kColorColumn, SVAttributedString(red)));
    EXPECT_EQ(table->Column(Delegate::kColorColumn)[1], red);
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 3);
    // Undo runs backwards through the three edits: first the act's colour, then the kitchen's, and
    // with the third call the garden's title.
    owner.manager.Undo();
    owner.manager.Undo();
    EXPECT_NE(Script().GetScene(0).GetColor().GetColor(), SVColor::Red());
    owner.manager.Undo();
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "");
    // The undo went through the manager and not through a cell edit, so the caches are cleared
    // before the title cell is read again.
    table->ClearCaches();
    table->Update();
    EXPECT_EQ(table->Column(Delegate::kTitle)[2], "");
}

TEST_F(SceneTableTest, HeadingPartsRebuildTheHeading)
{
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    struct Case {
        int row;
        const char* column;
        const char* value;
        const char* heading;
    };
    // The cases run in turn on one script, each on what the last one left. An emptied part takes
    // its punctuation with it: without its time, "INT. KITCHEN - DAY" becomes "INT. KITCHEN", with
    // no dash left over, and without its intro the garden heading starts at "GARDEN".
    const Case cases[] = {{0, Delegate::kTime, "", "INT. KITCHEN"},
                          {2, Delegate::kIntro, "", "GARDEN - NIGHT"},
                          {3, Delegate::kIntro, "INT.", "INT. HALL - DAY"},
                          {3, Delegate::kLocation, "CELLAR", "INT. CELLAR - DAY"}};
    for (const Case& c : cases) {
        const bool changed = table->SetCellText(c.row, c.column, SVAttributedString(c.value));
        EXPECT_EQ(table->Column(Delegate::kScript)[c.row], c.heading) << c.column;
        // Only the "INT." case writes what the hall's heading already says, so it alone must
        // report no change.
        EXPECT_EQ(changed, std::string(c.value) != "INT.") << c.column;
    }
    // An edited location also joins the document's list of known locations, as "CELLAR" does here.
    const SVCuewiseLists& lists = built.Text().GetCuewiseLists();
    const auto& locations = lists.GetNames(SVCuewiseListIndex::kLocations);
    EXPECT_TRUE(std::any_of(locations.begin(), locations.end(),
                            [](const SVNameObject& name) { return name.GetName() == "CELLAR"; }));
}

TEST_F(SceneTableTest, AStoredLayoutKeepsKnownColumnsAndTheOrderColumn)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    SVTableSettings record;
    record.mID = table->GetId();
    // Of these five entries only the first "Title" and the arc survive: "Mystery" is unknown, the
    // second "Title" is a duplicate and the last entry names no character. "Order" is missing from
    // the layout and is added at the end.
    record.mColumns = {{"Title", 140, ""}, {"Mystery", 50, ""}, {"ANNA", 30, "CharacterArcColumnType"},
                       {"Title", 20, ""}, {"", 10, "CharacterColumnType"}};
    Script().SetTableSettings(table->GetId(), record);
    table->ApplyColumns();
    std::vector<std::string> ids;
    for (const SVTableTypes::Column& column : table->columns)
        ids.push_back(column.mName);
    EXPECT_EQ(ids, (Strings{"Title", "ANNA'S ARC", "Order"}));
    EXPECT_EQ(table->GetColumnWidth("Title"), 140);
    table->SaveSettings();
    const SCTableColumnList saved = Script().FindTableSettings(table->GetId())->mColumns;
    ASSERT_EQ(saved.size(), 3u);
    // The live column is called "ANNA'S ARC", but the record stores the bare name with the column
    // type. Saving must undo the naming done on loading, or the layout would not load again.
    EXPECT_EQ(saved[1], SCTableColumnInfo("ANNA", 30, "CharacterArcColumnType"));
    // An empty stored layout falls back to the defaults.
    record.mColumns.clear();
    Script().SetTableSettings(table->GetId(), record);
    table->ApplyColumns();
    EXPECT_EQ(table->GetColumnCount(), 10);
}

TEST_F(SceneTableTest, AKeystrokeRefreshesItsRowLikeAColdBuild)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Paragraph 6 follows the garden's heading, which is paragraph 5, so this types into the body
    // of a scene and leaves the headings alone.
    const int caret = built.ParagraphStart(6);
    built.Text().SetSelection(SVRangeSpec(caret), false);
    built.Text().InsertText("Hard ", SVRangeSpec(caret), false, false);
    built.Text().SetSelection(SVRangeSpec(caret + 5), false);
    table->reloaded.clear();
    // The message carries the caret position as text, here just past the five characters of "Hard
    // ". The selection was moved there first, as after real typing.
    table->UpdateForNotification("Text Updated Range", std::to_string(caret + 5));
    // A table made now has no earlier rows to reuse, so it shows what the refreshed one must show.
    // A stale length, page or order in the first table would differ from it.
    std::unique_ptr<TestDynamicTable> cold = MakeTable();
    for (const char* column : {Delegate::kScript, Delegate::kLength, Delegate::kPage, Delegate::kOrderColumn})
        EXPECT_EQ(table->Column(column), cold->Column(column)) << column;
    // A new scene heading typed in changes the entries: the rows after it are built again.
    const int end = built.Text().GetTextSize();
    // The "\r" ends the last paragraph, so the heading becomes a paragraph of its own instead of
    // running on from the text before it.
    built.Text().InsertText("\rINT. ATTIC - DAY", SVRangeSpec(end), false, false);
    built.Text().SetSelection(SVRangeSpec(end + 1), false);
    // Brings the script's scene list up to date with the new heading before the table is told to
    // look at it.
    built.Script().ForceBuildSceneList();
    built.Text().SetSelection(SVRangeSpec(built.ParagraphStart(10)), false);
    table->UpdateForNotification("Text Updated Range", "1");
    std::unique_ptr<TestDynamicTable> after = MakeTable();
    EXPECT_EQ(table->Column(Delegate::kOrderColumn), after->Column(Delegate::kOrderColumn));
}

// Records the navigation messages a table sends.
struct NavigationRecorder : SVObserver {
    // Registered for exactly as long as the object lives: the notification centre is shared by the
    // whole process, and an observer left in it would be called after its destruction.
    NavigationRecorder()
    {
        for (const char* name : {"select paragraph", "navigate paragraph", "Select Character Arc",
                                 "Act Element Selected In Navigator"})
            SVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~NavigationRecorder() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override
    {
        // Each entry is the message name, then a colon and the arc's character or the paragraph
        // offset if the message carries one. The casts yield null for other messages, which leaves
        // the bare name, as for the act message.
        std::string seen = notification.GetName();
        if (const auto* arc = dynamic_cast<const SVSelectCharacterArcMessage*>(notification.GetMessage()))
            seen += ":" + arc->GetCharacterName();
        if (const auto* paragraph = dynamic_cast<const SVParagraphDataMessage*>(notification.GetMessage()))
            seen += ":" + std::to_string(paragraph->GetLocator().offset);
        messages.push_back(seen);
    }
    Strings messages;
};

TEST_F(SceneTableTest, ClicksSendTheRowsParagraphAndTheClickedCharacterArc)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // The chooser's arc choice joins the table's columns.
    std::vector<SVTableTypes::Column> columns = table->columns;
    // Added by hand under the name that an arc column gets when a layout is loaded; being last, it
    // is the column clicked at GetColumnCount() - 1.
    columns.emplace_back("ANNA'S ARC", 0, Delegate::kArcMarker, 0);
    table->SetColumns(columns);
    table->Update();
    ASSERT_TRUE(delegate->IsArcColumn("ANNA'S ARC"));
    NavigationRecorder recorder;
    const int garden = built.ParagraphStart(5);
    // A click on a scene row sends two messages, the paragraph and then the arc. Column 3 is no
    // arc column, so the arc's name is empty, which differs from sending no arc message.
    table->NotifySelectionChanged(2, 3);
    table->NotifySelectionChanged(2, table->GetColumnCount() - 1);
    // The act behaves differently: a double click navigates to its paragraph, and selecting it
    // sends the act message alone, with neither paragraph nor arc.
    table->DoubleClickCell(1, 0);
    table->NotifySelectionChanged(1, 0);
    EXPECT_EQ(recorder.messages,
              (Strings{"select paragraph:" + std::to_string(garden), "Select Character Arc:",
                       "select paragraph:" + std::to_string(garden), "Select Character Arc:ANNA",
                       "navigate paragraph:" + std::to_string(built.ParagraphStart(4)),
                       "Act Element Selected In Navigator"}));
    // The Script cell shows its element's style; other columns have none.
    EXPECT_EQ(delegate->GetCellStyleFlags(*table, 0, 1), -1);
    EXPECT_EQ(delegate->GetCellStyleFlags(*table, 0, 2),
              static_cast<int>(built.Element("SH")->GetFontSpec().GetStyle()));
    // Row 9 lies beyond the four rows, so even the Script column has no style to give.
    EXPECT_EQ(delegate->GetCellStyleFlags(*table, 9, 2), -1);
}

} // namespace

namespace {

// Scenes of several lengths whose titles differ in case, accents and folding only.
class SceneTableSortTest : public SceneTableFixture {
protected:
    // Static because the result is passed to the base class constructor, before this object's own
    // part exists.
    static std::vector<ScriptRow> ManyScenes()
    {
        std::vector<ScriptRow> rows;
        // Chosen for near ties: scenes 1 and 3 differ only in case, 4 and 5 in an accent and in
        // case, and 2 and 6 are equal.
        const Strings headings = {"INT. KITCHEN - DAY", "ext. garden - night", "INT. HALL - DAY", "EXT. GARDEN - NIGHT",
                                  "INT. ÉTUDE - DAY",   "INT. etude - DAY",    "INT. HALL - DAY", "EXT. ROOF"};
        for (std::size_t scene = 0; scene < headings.size(); ++scene) {
            rows.push_back({"SH", headings[scene]});
            // Gives 0, 5, 3, 1, 6, 4, 2 and 0 lines of action, so the lengths do not simply rise
            // with the script order, and the first and last scenes have none.
            for (std::size_t line = 0; line < (scene * 5) % 7; ++line)
                rows.push_back({"A", "A line of action that runs on for a while, line " + std::to_string(line) + "."});
            // The act after the fourth scene makes nine rows of eight scenes and shifts the rows
            // after it by one.
            if (scene == 3)
                rows.push_back({"NA", "ACT TWO"});
        }
        return rows;
    }
    SceneTableSortTest() : SceneTableFixture(ManyScenes()) {}
};

TEST_F(SceneTableSortTest, EachColumnSortsAsItsRowComparisonOrdersTheBuiltRows)
{
    const Strings titles = {"straße", "STRASSE", "Éclair", "éclair", "eclair", "Zebra", "", "zebra"};
    for (std::size_t index = 0; index < titles.size(); ++index)
        Script().GetScene(static_cast<int>(index)).SetTitle(titles[index]);
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Hides the fixture's member of the same name: in this test "built" means these row copies,
    // taken in script order before any sort is set.
    std::vector<SVTableTypes::Row> built;
    for (int row = 0; row < table->GetRowCountShown(); ++row)
        built.push_back(table->GetRow(row));
    ASSERT_EQ(built.size(), 9u);
    for (const std::string& column : Strings{Delegate::kTitle, Delegate::kLength, Delegate::kLocation, Delegate::kIntro,
                                     Delegate::kScript, Delegate::kColorColumn, Delegate::kPage, std::string()}) {
        std::vector<SVTableTypes::Row> expected = built;
        std::stable_sort(expected.begin(), expected.end(), [&](const SVTableTypes::Row& a, const SVTableTypes::Row& b) {
            // The arguments are swapped on purpose: a goes before b when b is the greater, which
            // gives ascending order. Rows that compare equal keep the script order because the
            // sort is stable, and the table has to do the same.
            return delegate->IsRowGreater(b, a, column);
        });
        Strings wanted;
        for (const SVTableTypes::Row& row : expected)
            wanted.push_back(row.GetIdentifier());
        // Each column is checked with all rows and then with a filter, because filtering must not
        // disturb the order of the rows that remain.
        for (const bool refiltered : {false, true}) {
            table->SetSort(column, true);
            if (refiltered) {
                ASSERT_TRUE(table->SetFilter({sv::tables::EscapeFilterText("e")}));
            }
            Strings shown;
            for (int row = 0; row < table->GetRowCountShown(); ++row)
                shown.push_back(table->GetRowRef(row).GetIdentifier());
            if (refiltered) {
                Strings kept;
                // The expected rows are already sorted, so dropping those that fail the filter
                // leaves the wanted order. Each row is tested with its own model entry, found
                // through EntryOfRow, since its sorted position is no index into the model.
                for (const SVTableTypes::Row& row : expected)
                    if (delegate->CachedRowPassesFilter(row, (*delegate->GetRowModel())[static_cast<std::size_t>(
                                                                 delegate->EntryOfRow(row))],
                                                        &Script(), *table))
                        kept.push_back(row.GetIdentifier());
                EXPECT_EQ(shown, kept) << column;
                // Without this the next column would start filtered and its first comparison would
                // lack rows.
                table->SetFilter({});
                table->Update();
            } else {
                EXPECT_EQ(shown, wanted) << column;
            }
        }
    }
}

TEST_F(SceneTableSortTest, HeadingPartCellsKeepTheTextsAndFormatsTheHeadingSplitGives)
{
    // Formats across the parts' edges: bold from the intro into the location, italic in the time.
    const int kitchen = Script().GetScene(0).GetOffset();
    // In "INT. KITCHEN - DAY" offset 2 is the "T" of the intro and the location starts at 5, so
    // the bold run crosses the edge between two cells and must be split between them.
    built.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(kitchen + 2, kitchen + 8), false,
                             false);
    built.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kItalic), SVRangeSpec(kitchen + 16, kitchen + 17),
                             false, false);
    // This heading has its "É" at offset 5, the first letter of the location. Beyond it, byte and
    // character positions no longer agree, so a split that mixed them up would cut text or formats
    // in the wrong place.
    const int etude = Script().GetScene(4).GetOffset();
    built.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(etude + 5, etude + 7), false,
                             false);
    Script().ForceBuildSceneList();
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    ASSERT_EQ(table->GetRowCountShown(), 9);
    int scenes = 0;
    for (int row = 0; row < table->GetRowCountShown(); ++row) {
        const SVTableTypes::Row& shown = table->GetRowRef(row);
        // An act has neither intro nor location. It is passed over without raising the scene
        // count, so row 5, after the act in row 4, is compared with scene 4.
        if (shown.GetCellText(Delegate::kIntro).IsEmpty() && shown.GetCellText(Delegate::kLocation).IsEmpty())
            continue;
        const SVSceneDynamicSceneHeading heading(Script().GetScene(scenes), Script());
        EXPECT_EQ(shown.GetCellText(Delegate::kIntro), heading.GetAttributedIntro()) << scenes;
        EXPECT_EQ(shown.GetCellText(Delegate::kLocation), heading.GetAttributedLocation()) << scenes;
        EXPECT_EQ(shown.GetCellText(Delegate::kTime), heading.GetAttributedTimeOfDay()) << scenes;
        ++scenes;
    }
    // Proves that the loop compared every scene; had the parts been empty, it would have skipped
    // all rows and passed.
    EXPECT_EQ(scenes, 8);
    EXPECT_EQ(table->Column(Delegate::kTime)[0], "DAY");
    // "IN" is plain and "T" is bold, hence two runs in the intro cell.
    EXPECT_EQ(table->GetRowRef(0).GetCellText(Delegate::kIntro).GetRuns().size(), 2u);
}

// Every field of the two cells, the formats of their texts included.
void ExpectSameCell(const SVTableTypes::Cell& cell, const SVTableTypes::Cell& wanted, const std::string& where)
{
    // These are EXPECTs, so a failing cell reports all the fields that differ, with the place
    // given by the caller.
    EXPECT_EQ(cell.mColumnIdentifier, wanted.mColumnIdentifier) << where;
    EXPECT_EQ(cell.mText, wanted.mText) << where << ": \"" << cell.mText.GetText() << '"';
    EXPECT_EQ(cell.mValue, wanted.mValue) << where;
    EXPECT_EQ(cell.mIndent, wanted.mIndent) << where;
    EXPECT_EQ(cell.mRowIndex, wanted.mRowIndex) << where;
    EXPECT_EQ(cell.mRowIdentifier, wanted.mRowIdentifier) << where;
}

TEST_F(SceneTableSortTest, RowsHoldWhatEachSceneReadsOfItselfAndARebuildGivesTheSameCells)
{
    // Titles, colours and a summary on all scenes but the last, which has no properties at all;
    // formats across the heading parts of an ASCII heading and of one that is not.
    const SVColor colors[] = {SVColor::Red(), SVColor::Blue(), SVColor(0x0A0B, 0x00C0, 0xF00D)};
    for (int index = 0; index + 1 < Script().GetSceneCount(); ++index) {
        // A scene object stands for its place in the script, so setters called on this const local
        // still change the script that the table reads.
        const SVScene scene = Script().GetScene(index);
        scene.SetTitle("Title " + std::to_string(index));
        scene.SetColor(SVNamedColor(colors[index % 3], std::string()));
    }
    Script().GetScene(2).SetSummary("A summary");
    for (const int index : {0, 4}) {
        const int start = Script().GetScene(index).GetOffset();
        built.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(start + 2, start + 8), false,
                                 false);
    }
    Script().ForceBuildSceneList();
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    const SVSPText& text = built.Text();
    int scenes = 0;
    std::vector<SVTableTypes::Row> first;
    for (int display = 0; display < table->GetRowCountShown(); ++display) {
        const SVTableTypes::Row& row = table->GetRowRef(display);
        // Copies, because the caches are cleared further down and references into the table's rows
        // could not be relied on after that.
        first.push_back(row);
        for (const auto& [id, cell] : row) {
            EXPECT_EQ(cell.mColumnIdentifier, id);
            EXPECT_EQ(cell.mRowIdentifier, row.GetIdentifier()) << id;
        }
        // Only the act has no location; skipping it keeps the scene count in step with the rows.
        if (row.GetCellText(Delegate::kLocation).IsEmpty())
            continue;
        // The scene's own accessors and the heading splitter: the roads each cell once took.
        const SVScene scene = Script().GetScene(scenes);
        const SVSceneDynamicSceneHeading heading(scene, Script());
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, scene.GetOffset(), 1);
        // What each column should hold, read from the scene, its heading and the text without
        // going through the table. The texts keep their formats, so the comparison covers bold
        // runs as well as letters.
        const struct {
            const char* column;
            SVAttributedString text;
        } cells[] = {
            {Delegate::kScript, text.GetAttributedString(SVRangeSpec(paragraph), 0)},
            {Delegate::kTitle, scene.GetAttributedTitle()},
            {Delegate::kIntro, heading.GetAttributedIntro()},
            {Delegate::kLocation, heading.GetAttributedLocation()},
            {Delegate::kTime, heading.GetAttributedTimeOfDay()},
            {Delegate::kColorColumn, SVAttributedString(scene.GetColor().GetColor().ToHexString())},
            {Delegate::kSceneNumber, SVAttributedString(scene.GetSceneNumber())},
            {Delegate::kPage, SVAttributedString(scene.GetPageNumberString())},
            {Delegate::kSummary, scene.GetSummary()},
            {Delegate::kLength, SVAttributedString(scene.GetLengthText())},
        };
        for (const auto& wanted : cells) {
            // A text cell carries the value -1, and its row index must still be what a newly made
            // cell has.
            SVTableTypes::Cell cell(wanted.column, wanted.text, -1.0f);
            cell.mRowIdentifier = row.GetIdentifier();
            // The indent of the Script cell is copied from the cell under test and so is not
            // checked here; in the other columns it must be 0. Converting to std::string compares
            // the names' characters and not their addresses.
            cell.mIndent = wanted.column == std::string(Delegate::kScript) ? row.GetCell(wanted.column).mIndent : 0;
            ExpectSameCell(row.GetCell(wanted.column), cell, std::to_string(scenes) + " " + wanted.column);
        }
        ++scenes;
    }
    ASSERT_EQ(scenes, Script().GetSceneCount());
    // The last row is the scene left without properties, so its colour cell must hold the text for
    // "no colour" and not be empty.
    EXPECT_EQ(first.back().GetCellText(Delegate::kColorColumn).GetText(), SVColor::NoColor().ToHexString());
    // A full rebuild (its old rows let go before the new ones are made) gives the same rows.
    table->ClearCaches();
    table->Update();
    ASSERT_EQ(table->GetRowCountShown(), static_cast<int>(first.size()));
    for (int display = 0; display < table->GetRowCountShown(); ++display) {
        const SVTableTypes::Row& row = table->GetRowRef(display);
        const SVTableTypes::Row& wanted = first[static_cast<std::size_t>(display)];
        EXPECT_EQ(row.GetIdentifier(), wanted.GetIdentifier());
        // The loop below visits only the cells of the first build, so an extra cell in the rebuilt
        // row would show up in this size check alone.
        ASSERT_EQ(row.size(), wanted.size()) << display;
        for (const auto& [id, cell] : wanted)
            ExpectSameCell(row.GetCell(id), cell, std::to_string(display) + " " + id);
    }
}

} // namespace
