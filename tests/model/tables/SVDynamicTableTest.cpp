/*
 * Drives a table through its headless test double and checks what it shows, saves and announces.
 * MakeTable builds five rows from a delegate, and tests that need it keep a raw pointer to that
 * delegate, so they can alter its rows behind the table's back and read its counters. Such a
 * change shows only after the table is told to rebuild, resort or refilter. Edits go through
 * SetCellText or SetCellTextForKey, and a pending movement is then carried out by
 * PerformPostUpdateNavigation. Notifications travel through the process-wide centre, so observers
 * have to be removed before they die.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/tables/TestDynamicTable.h"
#include "model/tables/TestTableDelegate.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVTableCellUpdateMessage.h"
#include "model/tables/SVTableFilterText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Member order matters here: front is given the address of the script inside script, so it is
// declared after it. Destruction runs backwards, which takes the front script out of the display
// manager while the script still exists.
class DynamicTableTest : public GalleyEngineFixture {
protected:
    // Five rows whose titles sort b, a, c, a, d: two "a" rows tie on "Title".
    std::unique_ptr<TestDynamicTable> MakeTable(TestTableDelegate** delegate = nullptr)
    {
        // The fields are key, title, note and a number. FindRowIndex looks rows up by that number,
        // so 14 stands for k4.
        auto* made = new TestTableDelegate({{"k1", "b", "n1", 11},
                                            {"k2", "a", "n2", 12},
                                            {"k3", "c", "n3", 13},
                                            {"k4", "a", "n4", 14},
                                            {"k5", "d", "n5", 15}});
        if (delegate)
            *delegate = made;
        auto table = std::make_unique<TestDynamicTable>("Sc", made);
        // Columns have to come first, because Update on a table without columns yields no rows.
        table->ApplyColumns();
        table->Update();
        return table;
    }

    SVScopedPreferences preferences;
    ScriptBuilder script{{{"SH", "INT. ROOM - DAY"}}};
    ScopedFrontScript front{&script.Script()};
};

TEST_F(DynamicTableTest, DisplayOrderFollowsTheSortAndFindsRowsBothWays)
{
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    EXPECT_EQ(table->Column("Title"), (Strings{"b", "a", "c", "a", "d"}));
    // Ascending order gives a, a, b, c, d, which in build positions is 2, 4, 1, 3, 5.
    table->SetSort("Title", true);
    // Ties keep "Order": the two "a" rows stay in build order.
    EXPECT_EQ(table->Column(SVDynamicTableDelegate::kOrderColumn), (Strings{"2", "4", "1", "3", "5"}));
    // k4 is the second "a", hence display row 1; the lookup answers in display order, not in build
    // order.
    EXPECT_EQ(table->FindRowIndex(14), 1);
    table->SetSort("Title", false);
    // Descending reverses the ties as well: row 4 now comes before row 2, so this is the exact
    // mirror of the ascending list.
    EXPECT_EQ(table->Column(SVDynamicTableDelegate::kOrderColumn), (Strings{"5", "3", "1", "4", "2"}));
    EXPECT_EQ(table->GetRow(0).GetIdentifier(), "k5");
    EXPECT_EQ(table->FindRowIndex(14), 3);
    EXPECT_EQ(table->FindRowIndex(99), -1);
    // An index out of range on either side yields an empty row, and a column index past the end
    // yields the "no column" value, so callers can probe without checking bounds first.
    EXPECT_TRUE(table->GetRow(-1).empty());
    EXPECT_TRUE(table->GetRow(5).empty());
    EXPECT_TRUE(SVDynamicTableDelegate::IsNoColumn(table->GetColumn(7)));
}

TEST_F(DynamicTableTest, RowsThatTieAreAllKeptAndOnlyARepeatedKeyIsDropped)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // With the delegate's tie-break off, the two "a" rows have nothing further to tell them apart.
    // A table that took equal sort values for the same row would lose one of them.
    delegate->tieBreak = false;
    // The key k2 is already taken, though title, note and number all differ. If this row got in,
    // the table would show six rows with "z" at the end.
    delegate->rows.push_back({"k2", "z", "again", 99});
    table->SetSort("Title", true);
    // SetSort only puts the rows in order; the added row is offered to the table by this rebuild.
    table->Update();
    EXPECT_EQ(table->GetRowCountShown(), 5);
    EXPECT_EQ(table->Column("Title"), (Strings{"a", "a", "b", "c", "d"}));
    // The first k2 wins, since "n2" is present and "again" is not. "n2" before "n4" also shows
    // that tied rows keep their build order.
    EXPECT_EQ(table->Column("Note"), (Strings{"n2", "n4", "n1", "n3", "n5"}));
}

TEST_F(DynamicTableTest, NoColumnsOrNoScriptShowNoRows)
{
    std::unique_ptr<TestDynamicTable> table = MakeTable();
    ASSERT_EQ(table->GetRowCountShown(), 5);
    table->RemoveAllColumns();
    table->Update();
    EXPECT_EQ(table->GetRowCountShown(), 0);
    // The columns are put back so that the missing script is the only reason left for an empty
    // table.
    table->ApplyColumns();
    front.display->script = nullptr;
    table->Update();
    EXPECT_EQ(table->GetRowCountShown(), 0);
    // The view must be told of the zero count too, or it would go on asking for rows that are
    // gone.
    EXPECT_EQ(table->rowCounts.back(), 0);
    EXPECT_FALSE(table->SetCellText(0, "Title", SVAttributedString("x")));
}

// Rebuilds the observed table whenever a committed cell is announced, as a panel would.
struct RebuildOnCommit : SVObserver {
    explicit RebuildOnCommit(SVDynamicTable& observed) : table(observed)
    {
        // The centre is handed this raw pointer, which is why the destructor has to take it out
        // again.
        SVNotificationCenter::GetInstance().AddObserver(this, SVTableCellUpdateMessage::kName);
    }
    ~RebuildOnCommit() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override
    {
        // A notification carrying some other message is still recorded, as an empty text, so the
        // test would notice it in cells.
        const auto* message = dynamic_cast<const SVTableCellUpdateMessage*>(notification.GetMessage());
        cells.push_back(message ? message->GetCell().mText.GetText() : std::string());
        // The counter is read on both sides of Update, so equal values mean that the nested call
        // built no row.
        builtBefore = delegate->built;
        table.Update();
        builtAfter = delegate->built;
    }
    SVDynamicTable& table;
    // Has to be set before the first commit, because Notify reads the counter through it.
    TestTableDelegate* delegate = nullptr;
    Strings cells;
    int builtBefore = 0;
    int builtAfter = 0;
};

TEST_F(DynamicTableTest, ANotificationDuringACommitDoesNotRebuildButTheNextUpdateDoes)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    RebuildOnCommit observer(*table);
    observer.delegate = delegate;
    // Row 2 is k3, titled "c". The commit announces the new text while it is still running, and
    // the observer answers with a nested Update.
    ASSERT_TRUE(table->SetCellText(2, "Title", SVAttributedString("e")));
    EXPECT_EQ(observer.cells, Strings{"e"});
    EXPECT_EQ(observer.builtAfter, observer.builtBefore);
    // The edited cell is current even though the nested rebuild was held back.
    EXPECT_EQ(table->Column("Title")[2], "e");
    EXPECT_FALSE(table->IsCellEditInProgress());
    // The counter goes up once for each row built, so a full rebuild of this table adds 5.
    const int before = delegate->built;
    table->Update();
    EXPECT_EQ(delegate->built, before + 5);
}

TEST_F(DynamicTableTest, AnEditLandsOnTheRowItBeganOnAndNavigatesToItsDisplayRow)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Descending order is d, c, b, a, a, with the keys k5, k3, k1, k4, k2.
    table->SetSort("Title", false);
    // The edit began on k3 ("c", display row 1); the rows are rebuilt meanwhile.
    delegate->rows[2].title = "cc";
    table->Update();
    // The edit names its row by key, because a display row noted before the rebuild might by now
    // belong to another row.
    ASSERT_TRUE(table->SetCellTextForKey("k3", "Title", SVAttributedString("a0")));
    EXPECT_EQ(delegate->edits.back().mRowIdentifier, "k3");
    // "a0" sorts above "a" but below "b", so k3 moves from display row 1 to row 2 when the edit is
    // committed.
    EXPECT_EQ(table->Column("Title"), (Strings{"d", "b", "a0", "a", "a"}));
    // The step is taken from where k3 lands: row 2 plus one is row 3, which holds k4. Counting
    // from the old row 1 would have ended on k3 itself.
    table->SetEditEndMovement(SVDynamicTable::kNextRow);
    ASSERT_TRUE(table->PerformPostUpdateNavigation());
    EXPECT_EQ(delegate->clicks.back(), "k4/Title");
    // A key that matches no row is refused instead of falling back to some other row.
    EXPECT_FALSE(table->SetCellTextForKey("gone", "Title", SVAttributedString("x")));
}

TEST_F(DynamicTableTest, PostUpdateNavigationClampsAtTheEdges)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    struct Case {
        int row;
        int column;
        int step;
        std::string clicked;
    };
    // The columns are Order, Title and Note at 0, 1 and 2. Each case steps off one edge of the
    // grid of five rows by three columns and has to stay on the cell it started from.
    const Case cases[] = {{0, 1, SVDynamicTable::kPreviousRow, "k1/Title"},
                          {4, 1, SVDynamicTable::kNextRow, "k5/Title"},
                          {2, 0, SVDynamicTable::kPreviousColumn, "k3/Order"},
                          {2, 2, SVDynamicTable::kNextColumn, "k3/Note"}};
    for (const Case& c : cases) {
        const std::string column = table->GetColumn(c.column).mName;
        // The table is in build order here, so the display row also indexes the delegate's rows.
        // Writing a title back into the Title column leaves the value as it was; the edit serves
        // to give the movement a starting cell.
        ASSERT_TRUE(table->SetCellText(c.row, column, SVAttributedString(delegate->rows[c.row].title)));
        table->SetEditEndMovement(c.step);
        EXPECT_TRUE(table->PerformPostUpdateNavigation());
        EXPECT_EQ(delegate->clicks.back(), c.clicked);
        // A movement is used up by the first call, so asking again without a new edit navigates
        // nowhere.
        EXPECT_FALSE(table->PerformPostUpdateNavigation());
    }
}

TEST_F(DynamicTableTest, AReadOnlyScriptRefusesEditsAndMoves)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    script.Text().SetReadOnly(true);
    // Refusal shows in the return value, false for an edit and -1 for a move, and the delegate
    // must not have been handed the edit at all.
    EXPECT_FALSE(table->SetCellText(0, "Title", SVAttributedString("x")));
    EXPECT_EQ(table->MoveRow(0, 2, false), -1);
    EXPECT_TRUE(delegate->edits.empty());
    script.Text().SetReadOnly(false);
}

TEST_F(DynamicTableTest, FilterWordsReachTheRowsAsLiteralText)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    delegate->rows[0].title = "(a+)+$";
    // Ownership passes from the unique_ptr to owner, so the reference taken next is good only as
    // long as owner lives. The static_cast holds because MakeTable created a TestDynamicTable.
    SVDynamic owner(SVUUID::Generate(), std::shared_ptr<SVDynamicTable>(table.release()));
    auto& shown = static_cast<TestDynamicTable&>(*owner.GetTable());
    // Read as a regular expression, this text would mean runs of "a". The table stores it with
    // every special character escaped, so only the row with exactly these characters in its title
    // remains.
    SVNotificationCenter::GetInstance().PostNotificationWithInfo("Navigator Update Filter", "(a+)+$");
    EXPECT_EQ(shown.GetFilter(), Strings{"\\(a\\+\\)\\+\\$"});
    EXPECT_EQ(shown.Column("Title"), Strings{"(a+)+$"});
    SVNotificationCenter::GetInstance().PostNotificationWithInfo("Navigator Update Filter", "");
    EXPECT_EQ(shown.GetRowCountShown(), 5);
    // A delegate that refilters by itself hands over its rows at once.
    delegate->filtersItself = true;
    // No Update follows: SetFilter alone leaves the three titles that contain an "a", still in
    // build order, and drops "b", "c" and "d".
    EXPECT_TRUE(shown.SetFilter({sv::tables::EscapeFilterText("a")}));
    EXPECT_EQ(delegate->filteredCalls, 1);
    EXPECT_EQ(shown.Column("Title"), (Strings{"(a+)+$", "a", "a"}));
}

// Words are passed in escaped form, and every one of them has to occur somewhere in the text.
TEST(TableFilterText, WordsMatchAsCaseFoldedLiteralText)
{
    using sv::tables::EscapeFilterText;
    using sv::tables::MatchesAllWords;
    struct Case {
        Strings words;
        std::string text;
        bool matches;
    };
    // An empty word list matches nothing, so a caller without a filter can't rely on this function
    // to keep its rows. The 5000 letters would send a backtracking regex engine into exponential
    // work if the pattern were live; as literal text it simply isn't found. "ß" matches "SS"
    // because full case folding turns it into "ss". A lone backslash, which escapes nothing,
    // stands for itself.
    const Case cases[] = {
        {{}, "anything", false},
        {{"int", "ext"}, "INT./EXT. HOUSE", true},
        {{"int", "ext"}, "INT. HOUSE", false},
        {{EscapeFilterText("a.b c")}, "A.B C", true},
        {{EscapeFilterText("a.b c")}, "axb c", false},
        {{EscapeFilterText("\\d")}, "room \\d", true},
        {{EscapeFilterText("\\d")}, "room 1", false},
        {{EscapeFilterText("(a+)+$")}, std::string(5000, 'a') + "!", false},
        {{EscapeFilterText("(a+)+$")}, "x(a+)+$y", true},
        {{"ß"}, "STRASSE", true},
        {{"\\"}, "a\\b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesAllWords(c.words, c.text), c.matches) << c.text;
    // The dot, the space and the trailing backslash each gain a backslash. The space is escaped
    // too, so "b c" stays one word.
    EXPECT_EQ(EscapeFilterText("a.b c\\"), "a\\.b\\ c\\\\");
    // Unescaping has to give back the exact input, including the characters that are special only
    // in some regex dialects, such as "#" and the space.
    EXPECT_EQ(sv::tables::UnescapeFilterText(EscapeFilterText("[-]{}()*+?.,\\^$|# x")), "[-]{}()*+?.,\\^$|# x");
}

TEST_F(DynamicTableTest, TheHeaderMenuLocksOrderAndIgnoresSeparators)
{
    TestTableDelegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTable(&delegate);
    const SVContextMenuItem::List items = table->BuildColumnMenu(0);
    ASSERT_EQ(items.size(), 4u);
    // "Order" appears checked but disabled, so the menu offers no way to hide it.
    EXPECT_FALSE(items[0]->IsEnabled());
    EXPECT_TRUE(items[0]->IsChecked());
    EXPECT_TRUE(items[1]->IsSeparator());
    // A separator passed to ToggleColumn must leave all three columns in place.
    table->ToggleColumn(*items[1], 0);
    EXPECT_EQ(table->GetColumnCount(), 3);
    table->ToggleColumn(*items[3], 0);
    EXPECT_FALSE(table->HasColumn("Note"));
    // Two saves are on record at this point; bringing "Note" back adds exactly one more.
    ASSERT_EQ(delegate->saved.size(), 2u);
    // The same item works in both directions: it was built while "Note" was showing, removed it,
    // and now restores it.
    table->ToggleColumn(*items[3], 0);
    EXPECT_TRUE(table->HasColumn("Note"));
    EXPECT_EQ(delegate->saved.size(), 3u);
}

TEST_F(DynamicTableTest, ZoomAndWrapAreKeptInThePreferences)
{
    EXPECT_DOUBLE_EQ(SVDynamicTable::GetZoomScale(75), 1.0);
    // 75 is the unscaled size, and the factor for 100 is exactly 1.33, not the quotient 100/75.
    EXPECT_DOUBLE_EQ(SVDynamicTable::GetZoomScale(100), 1.33);
    {
        // This table dies at the end of the block, so whatever the next one knows must have come
        // from the preferences.
        std::unique_ptr<TestDynamicTable> table = MakeTable();
        EXPECT_EQ(table->GetZoom(), 75);
        EXPECT_FALSE(table->IsTextWrap());
        table->SetZoom(125);
        table->SetTextWrap(true);
    }
    std::unique_ptr<TestDynamicTable> again = MakeTable();
    EXPECT_EQ(again->GetZoom(), 125);
    EXPECT_TRUE(again->IsTextWrap());
    std::int32_t stored = 0;
    // Read directly from the store to show that the zoom value 125 is kept there and not the
    // factor derived from it.
    SVPreferences().GetIntFromData(SVDynamicTable::kZoomPreference, stored);
    EXPECT_EQ(stored, 125);
}

} // namespace

// The navigator makes the new front script's table while "Active Document Changed" is being
// delivered: that delivery, reaching the new table late, does not build it again, unless the
// front changed once more after the table was made; the next delivery builds it.
TEST_F(DynamicTableTest, ATableMadeDuringAFrontChangeIsNotRebuiltByIt)
{
    ScriptBuilder other{{{"SH", "EXT. YARD - NIGHT"}}};
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const bool frontChangesAfter : {false, true}) {
        SCOPED_TRACE(frontChangesAfter);
        // The previous pass may have left the other script in front, so each pass starts again
        // from the first one.
        front.display->script = &script.Script();
        TestTableDelegate* delegate = nullptr;
        std::shared_ptr<TestDynamicTable> table;
        std::unique_ptr<SVDynamic> dynamic;
        SVRecordingObserver maker;
        maker.SetReaction([&](const SVNotification&) {
            // The later post reaches this observer too; without the check it would replace the
            // table whose counter is being compared.
            if (table)
                return;
            table = MakeTable(&delegate);
            dynamic = std::make_unique<SVDynamic>(table->GetId(), table);
        });
        // The switch must come after the table is made. It does so because this observer is added
        // after the maker and is therefore reached later in the same delivery.
        SVRecordingObserver switcher;
        switcher.SetReaction([&](const SVNotification&) {
            if (frontChangesAfter)
                front.display->script = &other.Script();
        });
        centre.AddObserver(&maker, "Active Document Changed");
        centre.AddObserver(&switcher, "Active Document Changed");
        centre.PostNotification("Active Document Changed");
        ASSERT_NE(delegate, nullptr);
        // MakeTable itself builds 5 rows. Only when the front changed afterwards does the same
        // delivery build them again, making 10.
        EXPECT_EQ(delegate->built, frontChangesAfter ? 10 : 5);
        const int before = delegate->built;
        // A fresh delivery always rebuilds, in both passes, so the skipped rebuild applies to one
        // delivery only.
        centre.PostNotification("Active Document Changed");
        EXPECT_EQ(delegate->built, before + 5);
        // Both observers and everything their lambdas capture by reference end with this pass, so
        // they must leave the centre first.
        centre.RemoveObserver(&maker, std::string());
        centre.RemoveObserver(&switcher, std::string());
    }
}
