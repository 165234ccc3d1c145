/*
 * Drives the characters table delegate through a TestDynamicTable over the fixture's small script,
 * and checks each effect both in the table's cells and in the script data behind them: cues,
 * traits, highlights, voice records and stored layouts. Dialogs are answered from the queues in
 * `dialogs`, so a test must load its answers or texts before the call that asks. Notifications are
 * recorded in `log` and counted by name. Rows move with sorting and renames, so tests look a
 * display row up by character name close to its use. Trait column ids end in a space ("Gender "),
 * while the traits themselves are named without it ("Gender").
 */
#include "model/tables/delegates/CharactersTableFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/text/colors/SVColor.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/TableExportSupport.h"
#include "model/tables/delegates/SVCharacterDynamicExporter.h"
#include "model/tables/delegates/SVCharacterTraitFilters.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "support/fakes/SVTestCollabSession.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds notification recording to the fixture. The observer is registered in the constructor,
// before a test body builds its table, so what is posted during that first build is recorded too.
class CharactersTableTest : public CharactersTableFixture {
protected:
    CharactersTableTest()
    {
        for (const char* name : {"Doc Modified", Delegate::kTraitRenamed, Delegate::kTraitDeleted,
                                 SVCastReportDataGathered::kName, Delegate::kSelectedCharacter})
            SVNotificationCenter::GetInstance().AddObserver(&observer, name);
        // The cast is null for the other notifications, so only a gathered-data message replaces
        // lastGathered.
        observer.SetReaction([this](const SVNotification& notification) {
            if (const auto* gathered = dynamic_cast<const SVCastReportDataGathered*>(notification.GetMessage()))
                lastGathered = gathered->GetData();
        });
    }
    // The notification center is a singleton that outlives the test and was given a pointer to a
    // member, so the observer must be taken out before that member is destroyed.
    ~CharactersTableTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }

    // Gives the total since the fixture was constructed, because no test here empties the log. An
    // expected count therefore covers the table's building and all earlier steps of the test.
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const SVDelivery& d) { return d.name == name; }));
    }
    // Puts raw words through the filter's own escaping before they go to SetFilter, so that a word
    // such as "((" can be tried as plain text.
    static std::vector<std::string> Words(const Strings& raw)
    {
        std::vector<std::string> words;
        for (const std::string& word : raw)
            words.push_back(sv::tables::EscapeFilterText(word));
        return words;
    }
    // Clicks the header of the column and chooses the item titled so (in a sub-menu too).
    void ChooseHeaderItem(TestDynamicTable& table, int column, const std::string& title)
    {
        // Must stay alive until ToggleColumn has run, since the search returns a raw pointer to an
        // item this list owns.
        const SVContextMenuItem::List items = table.BuildColumnMenu(column);
        // Held in a std::function so that the lambda can call itself for sub-menus. It searches
        // depth first and returns the first match.
        std::function<const SVContextMenuItem*(const SVContextMenuItem::List&)> find =
            [&](const SVContextMenuItem::List& list) -> const SVContextMenuItem* {
            for (const SVContextMenuItem::Ptr& item : list) {
                // An item with children is a sub-menu heading rather than a choice, so its title
                // never matches; its children are still searched below.
                if (item->GetTitle().GetText() == title && !item->HasChildren())
                    return item.get();
                if (const SVContextMenuItem* inner = find(item->GetChildren()))
                    return inner;
            }
            return nullptr;
        };
        const SVContextMenuItem* item = find(items);
        // A failed ASSERT leaves only this helper. The calling test goes on, so its later
        // expectations may fail as a result of a missing item.
        ASSERT_NE(item, nullptr) << title;
        table.ToggleColumn(*item, column);
    }
    static std::vector<std::string> Titles(const SVContextMenuItem::List& items)
    {
        std::vector<std::string> titles;
        for (const SVContextMenuItem::Ptr& item : items)
            titles.push_back(item->GetTitle().GetText());
        return titles;
    }
    int ColumnIndex(const TestDynamicTable& table, const std::string& id)
    {
        for (std::size_t index = 0; index < table.columns.size(); ++index)
            if (table.columns[index].mName == id)
                return static_cast<int>(index);
        return -1;
    }

    // Declared before the observer, which is given its address; members are destroyed in reverse
    // order, so the log also outlives the observer.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"table", &log};
    // Weak, so that watching the message does not itself keep the counts alive.
    std::weak_ptr<std::vector<SVCharacterData>> lastGathered;
};

// Checks the rows against the cast the fixture sets up, then the side effects of building them:
// the announced counts, the new highlighting entries and the absence of a document change.
TEST_F(CharactersTableTest, RowsCountEveryCharacterOfTheScriptAndAnnounceTheCounts)
{
    // Taken before the table exists, because building its rows is what adds the entries compared
    // at the end.
    const int entriesBefore = built.Text().GetCharacterHighlightList().GetCount();
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable(
        {"Character", "Dialogues", "Scenes", "Speaking Scenes", "Non-Speaking Scenes", "Gender ", "Highlight Color",
         "Highlight Dialogues", "Voice"});
    // Cues are folded to one upper-case name each: "ANNA (V.O.)" joins ANNA, "Carl" becomes CARL
    // and "Straße" becomes STRASSE. KIM has no cue and is listed through the cast lists alone.
    EXPECT_EQ(table->Column("Character"), (Strings{"ANNA", "BOB", "CARL", "DANA", "ELI", "FAY", "GUS", "HAL", "IVY",
                                                  "JO", "KIM", "STRASSE"}));
    struct Expected {
        std::string name;
        Strings counts; // dialogues, scenes, speaking, non-speaking
        std::string gender;
    };
    // ANNA has two speeches in the kitchen and one on the roof: 3 dialogues in 2 scenes. BOB
    // speaks once in the kitchen and is silent in the hall, so his 2 scenes split into 1 and 1.
    // KIM is silent in both of hers.
    for (const Expected& expected : std::vector<Expected>{{"ANNA", {"3", "2", "2", "0"}, "Female"},
                                                          {"BOB", {"1", "2", "1", "1"}, "Male"},
                                                          {"KIM", {"0", "2", "0", "2"}, "Female"},
                                                          {"STRASSE", {"1", "1", "1", "0"}, ""}}) {
        const SVTableTypes::Row row = RowOf(*table, expected.name);
        EXPECT_EQ((Strings{row.GetCellText("Dialogues").GetText(), row.GetCellText("Scenes").GetText(),
                           row.GetCellText("Speaking Scenes").GetText(), row.GetCellText("Non-Speaking Scenes").GetText()}),
                  expected.counts)
            << expected.name;
        EXPECT_EQ(row.GetCellText("Gender ").GetText(), expected.gender) << expected.name;
        EXPECT_EQ(row.GetCellText("Highlight Color").GetText(), "#RRRRGGGGBBBB");
        EXPECT_EQ(row.GetCellValue("Highlight Dialogues"), 0.0);
    }
    // The counts are announced for the characters pane, without being kept by the message.
    const std::shared_ptr<std::vector<SVCharacterData>> gathered = lastGathered.lock();
    // The weak pointer locks only while something outside the test still owns the counts. ASSERT
    // stops here, as the next line dereferences the result.
    ASSERT_TRUE(gathered);
    EXPECT_EQ(gathered->size(), 12U);
    // Highlighting entries made for the rows are not the writer's change.
    EXPECT_GT(built.Text().GetCharacterHighlightList().GetCount(), entriesBefore);
    // Covers the whole test so far, so neither gathering the counts nor adding highlighting
    // entries may mark the document as modified.
    EXPECT_EQ(Count("Doc Modified"), 0);
}

// Checks the order first through a sorted table, then by calling IsRowGreater on hand-made rows
// for cases the script does not contain.
TEST_F(CharactersTableTest, SortsNumbersAsNumbersAndTiesByNameThenBytes)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Dialogues", "Scenes"});
    table->SetSort("Dialogues", true);
    const Strings byDialogues = table->Column("Character");
    EXPECT_EQ(byDialogues.front(), "KIM");
    EXPECT_EQ(byDialogues.back(), "ANNA");
    // These ten characters have one dialogue each, so their order comes from the name tie break
    // alone. KIM with 0 and ANNA with 3 are cut off at the ends.
    EXPECT_EQ(Strings(byDialogues.begin() + 1, byDialogues.end() - 1),
              (Strings{"BOB", "CARL", "DANA", "ELI", "FAY", "GUS", "HAL", "IVY", "JO", "STRASSE"}));
    table->SetSort("Scenes", false);
    const Strings byScenes = table->Column("Character");
    // KIM, BOB and ANNA each appear in two scenes. Descending order reverses the tie break too, so
    // the names run backwards.
    EXPECT_EQ(Strings(byScenes.begin(), byScenes.begin() + 3), (Strings{"KIM", "BOB", "ANNA"}));

    Delegate delegate;
    // Builds a row with just the two cells the comparison reads, the name being needed for ties.
    const auto row = [](const std::string& name, const std::string& dialogues) {
        SVTableTypes::Row made;
        made.emplace("Character", SVTableTypes::Cell("Character", name, 0.0f));
        made.emplace("Dialogues", SVTableTypes::Cell("Dialogues", dialogues, 0.0f));
        return made;
    };
    // As text "10" would come before "9"; as numbers 10 is the greater.
    EXPECT_TRUE(delegate.IsRowGreater(row("A", "10"), row("B", "9"), "Dialogues"));
    EXPECT_FALSE(delegate.IsRowGreater(row("A", "x"), row("B", "0"), "Dialogues")) << "unparsable counts as -1";
    // Equal counts pass the decision to the names, and bob comes after ANNA.
    EXPECT_TRUE(delegate.IsRowGreater(row("bob", "1"), row("ANNA", "1"), "Dialogues"));
    // Case twins are ordered, never equal.
    EXPECT_NE(delegate.IsRowGreater(row("Jo", "1"), row("JO", "1"), ""),
              delegate.IsRowGreater(row("JO", "1"), row("Jo", "1"), ""));
}

// Each case is checked twice, right after SetFilter and again after a full Update, since both
// paths must give the same rows.
TEST_F(CharactersTableTest, FiltersOnTheVisibleColumnsOnlyAndRefiltersFromTheCache)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Dialogues", "Gender "}, &delegate);
    EXPECT_TRUE(delegate->FiltersRows(&Script()));
    struct Case {
        Strings words;
        Strings shown;
    };
    // A row must hold all the words, though not in one cell: "female" and "3" leave ANNA, whose
    // dialogue count is 3, and drop DANA with 1 and KIM with 0. Letter case is ignored, and
    // "straße" finds the row named STRASSE.
    for (const Case& c : std::vector<Case>{
             {{"female"}, {"ANNA", "DANA", "KIM"}},
             {{"straße"}, {"STRASSE"}},
             {{"female", "3"}, {"ANNA"}},
             // "30" is ANNA's age, a hidden column; "A3" spans two cells.
             {{"30"}, {}},
             {{"A3"}, {}},
             {{"(("}, {}},
         }) {
        EXPECT_TRUE(table->SetFilter(Words(c.words)));
        EXPECT_EQ(table->Column("Character"), c.shown) << c.words.front();
        // A full update keeps to the words as well.
        table->Update();
        EXPECT_EQ(table->Column("Character"), c.shown) << c.words.front();
    }
    // The last case left no rows at all, so getting twelve back shows that an empty word list
    // lifts the filter completely.
    table->SetFilter({});
    table->Update();
    EXPECT_EQ(table->GetRowCountShown(), 12);
}

// Loads a layout with irregular entries, checks how it is repaired, then saves it and reads it
// back from the script.
TEST_F(CharactersTableTest, StoredLayoutsKeepTraitsAndTheCharacterColumn)
{
    Delegate* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({}, &delegate);
    EXPECT_EQ(table->columns.size(), 4U);
    SVTableSettings record;
    record.mID = table->GetId();
    // Four entries go in and four columns come out, but not the same ones: "Age  " is normalised
    // to the id "Age " with one space, "Bogus" is dropped as unknown, and Character, which the
    // record lacks, is appended last.
    record.mColumns = {{"Age  ", 0, Delegate::kTraitColumnType}, {"Bogus", 50, ""}, {"Voice", 120, ""},
                       {"Scenes", 0, ""}};
    Script().SetTableSettings(table->GetId(), record);
    table->ApplyColumns();
    Strings ids;
    for (const SVTableTypes::Column& column : table->columns)
        ids.push_back(column.mName);
    EXPECT_EQ(ids, (Strings{"Age ", "Voice", "Scenes", "Character"}));
    EXPECT_EQ(table->columns[1].mWidth, 120);
    EXPECT_EQ(table->columns[3].mWidth, 136) << "a stored width of 0 keeps the default";
    // The title drops the trailing space that the column id carries.
    EXPECT_EQ(delegate->GetColumnTitle("Age "), "Age");
    EXPECT_EQ(delegate->GetTraitColumns(), Strings{"Age "});
    // Commands never make columns.
    EXPECT_TRUE(Delegate::IsNoColumn(delegate->MakeColumn("Add Trait...", 0)));

    table->SetColumnWidth("Voice", 99);
    table->SaveColumnSettings();
    const SCTableColumnList kept = Script().GetTableColumns(Delegate::kTableKey);
    ASSERT_EQ(kept.size(), 4U);
    // A trait is stored under its bare name, and its type is what marks it as a trait. Loading
    // adds the space again to form the column id.
    EXPECT_EQ(kept[0], (SCTableColumnInfo{"Age", 0, Delegate::kTraitColumnType}));
    EXPECT_EQ(kept[1], (SCTableColumnInfo{"Voice", 99, ""}));
    // The same list must be found by the table's id and by the delegate's table key.
    EXPECT_EQ(Script().FindTableSettings(table->GetId())->mColumns, kept);
    // One in total: loading the layout, changing a width and saving together mark the document as
    // modified once.
    EXPECT_EQ(Count("Doc Modified"), 1);
    // The sort is written to the script by SetSort itself; no SaveColumnSettings follows before it
    // is read back.
    table->SetSort("Scenes", false);
    EXPECT_EQ(Script().GetTableSortColumn(Delegate::kTableKey), "Scenes");
    EXPECT_FALSE(delegate->IsStoredSortAscending(*table, &Script()));
}

// Compares the menu of a trait column with that of an ordinary one, then uses the items to show
// and hide traits.
TEST_F(CharactersTableTest, HeaderMenuOffersTheTraitCommandsAndTheTraitsSubMenu)
{
    // With the fixture's Gender and Age this makes three traits, one shown and two hidden, so both
    // halves of the sub-menu have entries.
    Traits().AddTrait("Role");
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Gender "});
    const SVContextMenuItem::List onTrait = table->BuildColumnMenu(1);
    // Index 1 is the Gender column, so the three commands for "this Trait" lead the menu. The
    // checks below use positions in this list, separators included: 4 is "Add Trait...", 6 the
    // sub-menu, 8 Character and 9 Dialogues.
    EXPECT_EQ(Titles(onTrait), (Strings{"Hide this Trait", "Rename this Trait...", "Delete this Trait", "-",
                                        "Add Trait...", "-", "Show/Hide Traits", "-", "Character", "Dialogues",
                                        "Highlight Color", "Highlight Dialogues", "Non-Speaking Scenes", "Scenes",
                                        "Speaking Scenes", "Voice"}));
    EXPECT_EQ(onTrait[0]->GetCommandID(), 20);
    EXPECT_EQ(onTrait[4]->GetCommandID(), 10);
    EXPECT_EQ(onTrait[6]->GetCommandID(), 5);
    // A tick means the column is shown: the table has Character but not Dialogues.
    EXPECT_TRUE(onTrait[8]->IsChecked());
    EXPECT_FALSE(onTrait[9]->IsChecked());
    // The sub-menu: the shown trait, a separator, the traits not shown (name order).
    EXPECT_EQ(Titles(onTrait[6]->GetChildren()), (Strings{"Gender ", "-", "Age ", "Role "}));
    EXPECT_TRUE(onTrait[6]->GetChildren()[0]->IsChecked());
    // Character is not a trait, so its menu lacks the trait commands and starts with "Add
    // Trait...".
    const SVContextMenuItem::List onName = table->BuildColumnMenu(0);
    EXPECT_EQ(onName.front()->GetTitle().GetText(), "Add Trait...");
    EXPECT_EQ(Titles(table->BuildColumnMenu(7)).front(), "Add Trait...") << "an index past the columns";

    // Toggles from the sub-menu show and hide trait columns.
    ChooseHeaderItem(*table, 0, "Role ");
    EXPECT_TRUE(table->HasColumn("Role "));
    // Column 1 must still be Gender, which holds only if the Role column just shown was placed
    // after it.
    ChooseHeaderItem(*table, 1, "Hide this Trait");
    EXPECT_FALSE(table->HasColumn("Gender "));
    EXPECT_TRUE(Traits().HasTrait("Gender")) << "hiding keeps the trait";
    // Role was the last trait shown. On the Character column the sub-menu sits at index 2, after
    // "Add Trait..." and a separator.
    table->RemoveColumn("Role ");
    EXPECT_EQ(Titles(table->BuildColumnMenu(0)[2]->GetChildren()), (Strings{"Age ", "Gender ", "Role "}))
        << "no separator without shown traits";
}

// Runs the three header commands in turn. The inputs and alerts lists keep growing through the
// test, so later checks use index 1 and a size of 2.
TEST_F(CharactersTableTest, TraitDialogsAddRenameAndDeleteWithTheirTexts)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Gender "});
    // Adding: the typed name, trimmed, becomes a trait and a shown column.
    dialogs->texts = {"  Height\t"};
    ChooseHeaderItem(*table, 0, "Add Trait...");
    ASSERT_EQ(dialogs->inputs.size(), 1U);
    EXPECT_EQ(dialogs->inputs[0].title, "Add New Trait");
    EXPECT_EQ(dialogs->inputs[0].prompt, "Trait Name:");
    EXPECT_EQ(dialogs->inputs[0].button, "Add");
    EXPECT_TRUE(Traits().HasTrait("Height"));
    EXPECT_TRUE(table->HasColumn("Height "));
    EXPECT_GE(Count("Doc Modified"), 1);

    // Renaming: the prompt shortens a long name in the middle.
    const std::string longName = "An exceedingly long trait name of forty";
    Traits().AddTrait(longName);
    // Replaces the columns so that index 1, which the rename command acts on, is the long-named
    // trait.
    table->Show({"Character", longName + " "});
    dialogs->texts = {"Home town"};
    ChooseHeaderItem(*table, 1, "Rename this Trait...");
    ASSERT_EQ(dialogs->inputs.size(), 2U);
    // The name has 39 characters; the prompt keeps the first 13 and the last 14 with three dots
    // between them, 30 in all.
    EXPECT_EQ(dialogs->inputs[1].prompt, "Rename Trait \n \"An exceedingl... name of forty\" \n to: ");
    // The edit field gets the full name, not the shortened one from the prompt.
    EXPECT_EQ(dialogs->inputs[1].initial, longName);
    EXPECT_TRUE(Traits().HasTrait("Home town"));
    // The shown column takes the new id in place of the old, so a rename does not hide the trait.
    EXPECT_TRUE(table->HasColumn("Home town "));
    EXPECT_EQ(Count(Delegate::kTraitRenamed), 1);

    // Deleting asks first; Cancel keeps the trait.
    dialogs->answers = {1, 0};
    // This call takes the queued 1, the second button, Cancel; the same command below takes the 0,
    // which is Delete.
    ChooseHeaderItem(*table, 1, "Delete this Trait");
    EXPECT_TRUE(Traits().HasTrait("Home town"));
    ChooseHeaderItem(*table, 1, "Delete this Trait");
    EXPECT_FALSE(Traits().HasTrait("Home town"));
    EXPECT_FALSE(table->HasColumn("Home town "));
    ASSERT_EQ(dialogs->alerts.size(), 2U);
    EXPECT_EQ(dialogs->alerts[1].message, "Are you sure you want to delete the trait \n   \"Home town\"?");
    EXPECT_EQ(dialogs->alerts[1].first, "Delete");
    EXPECT_EQ(dialogs->alerts[1].second, "Cancel");
    EXPECT_EQ(dialogs->alerts[1].style, SVDialogTypeImp::kCriticalStyle);
    // Two delete commands were run but one trait went, so a cancelled delete posts nothing.
    EXPECT_EQ(Count(Delegate::kTraitDeleted), 1);
}

// Runs the same texts through the filter for a new name and the one for a rename, which differ in
// their wording for blanks and in how they treat the trait's own name.
TEST_F(CharactersTableTest, TraitFiltersExplainWhatTheyRefuse)
{
    Traits().AddTrait("Role");
    // The rename starts from "Role", so that name in other letter case is open to it.
    RenameTraitFilter::Context context{&Traits(), "Role", ""};
    const NewTraitFilter adding(Traits());
    const RenameTraitFilter renaming(Traits(), context);
    struct Case {
        std::string text;
        std::string addMessage;    // "" accepted
        std::string renameMessage; // "" accepted
    };
    // An exact match gets the short message, while a match in other letter case names the existing
    // trait, as with 'Gender' for "gender". "ROLE" is refused as a new trait but accepted as a
    // rename, because it only changes the case of Role.
    for (const Case& c : std::vector<Case>{
             {" \t\r ", "Trait names cannot be blank", "New Trait name cannot be blank"},
             {"Gender", "Trait already exists", "Trait already exists"},
             {"gender", "Trait already exists as 'Gender'", "Trait already exists as 'Gender'"},
             {"ROLE", "Trait already exists as 'Role'", ""},
             {"Mood", "", ""},
         }) {
        // Emptied before each filter runs, so that alerts[0] belongs to the filter being checked.
        dialogs->alerts.clear();
        EXPECT_EQ(adding.Validate(c.text), c.addMessage.empty()) << c.text;
        EXPECT_EQ(dialogs->alerts.empty() ? "" : dialogs->alerts[0].message, c.addMessage) << c.text;
        dialogs->alerts.clear();
        EXPECT_EQ(renaming.Validate(std::string(), 0, 0, c.text, true), c.renameMessage.empty()) << c.text;
        EXPECT_EQ(dialogs->alerts.empty() ? "" : dialogs->alerts[0].message, c.renameMessage) << c.text;
        // Only the rename filter's alert can be here, as the list was emptied after the other one
        // ran.
        if (!dialogs->alerts.empty()) {
            EXPECT_EQ(dialogs->alerts[0].style, SVDialogTypeImp::kInformationalStyle);
        }
    }
    EXPECT_TRUE(adding.Validate("Gen", 0, 0, "", false)) << "typing is never refused";
}

// Uses the column chooser's delegate calls, which add, rename and delete traits by column id
// rather than through the header menu.
TEST_F(CharactersTableTest, ChooserAddsNumberedTraitsAndRenamesAndDeletesThem)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable();
    SVDynamicTableDelegate& delegate = *table->GetDelegate();
    const SVTableTypes::ColumnGroup groups = delegate.GetColumnGroups(*table);
    // The last of the nine entries is itself a group, holding the traits as its own columns.
    ASSERT_EQ(groups.mColumns.size(), 9U);
    const SVTableTypes::ColumnGroup& traits = groups.mColumns.back();
    EXPECT_EQ(traits.mName, "Traits");
    EXPECT_TRUE(traits.mIsEditable);
    ASSERT_EQ(traits.mColumns.size(), 2U);
    EXPECT_EQ(traits.mColumns[0].mName, "Age ");
    // The chooser lists a trait with a marker type. The marker must not survive into the table,
    // where the column becomes a combo box.
    EXPECT_EQ(traits.mColumns[0].mType, Delegate::kTraitMarker);
    // A chosen chooser entry becomes the trait's column.
    table->SetColumns({delegate.MakeColumn("Character", 0), SVTableTypes::Column("Age ", 0, Delegate::kTraitMarker, 0)});
    EXPECT_EQ(table->columns.back().mType, SVDynamicTableDelegate::kComboText);

    // Blocks "New Trait 2" despite its lower case, because trait names are compared without regard
    // to case. The three calls below therefore give no number, then 1, then 3.
    Traits().AddTrait("new trait 2");
    EXPECT_EQ(delegate.AddCustomColumn(*table, traits, ""), "New Trait");
    EXPECT_EQ(delegate.AddCustomColumn(*table, traits, ""), "New Trait 1");
    EXPECT_EQ(delegate.AddCustomColumn(*table, traits, ""), "New Trait 3") << "a taken name is skipped";
    table->Show({"Character", "New Trait "});
    // Both arguments are column ids with the trailing space; the trait itself ends up as "Mood".
    delegate.RenameCustomColumn(*table, "New Trait ", "Mood ");
    EXPECT_TRUE(Traits().HasTrait("Mood"));
    EXPECT_TRUE(table->HasColumn("Mood "));
    delegate.RenameCustomColumn(*table, "Mood ", "Gender ");
    EXPECT_TRUE(Traits().HasTrait("Mood")) << "another trait's name is refused";
    // Deletes the trait itself, not just its column, unlike hiding it from the header menu.
    delegate.RemoveCustomColumn(*table, delegate.MakeColumn("Mood ", 0));
    EXPECT_FALSE(Traits().HasTrait("Mood"));
    EXPECT_FALSE(table->HasColumn("Mood "));
}

// Follows one character from ANNA to ZOE to ADA, with the refusals in between. The don't-ask-again
// box is ticked halfway, which decides which alerts the later renames can still raise.
TEST_F(CharactersTableTest, RenamingACharacterAsksThenRenamesItEverywhere)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Dialogues"});
    // Valid for the edits that are refused, as they move no rows; after the new sort and each
    // rename the row is looked up again.
    const int anna = DisplayRowOf(*table, "ANNA");
    // The same name in other letter case changes nothing and asks nothing.
    EXPECT_FALSE(table->SetCellText(anna, "Character", SVAttributedString(std::string("anna"))));
    EXPECT_TRUE(dialogs->alerts.empty());
    // Cancel.
    dialogs->answers = {1};
    // The queued 1 is the second button, so the edit is refused and, as the dump shows, no cue
    // changes.
    EXPECT_FALSE(table->SetCellText(anna, "Character", SVAttributedString(std::string("Zoe"))));
    ASSERT_EQ(dialogs->alerts.size(), 1U);
    EXPECT_EQ(dialogs->alerts[0].message, "Rename Character");
    EXPECT_EQ(dialogs->alerts[0].informative, "Rename all instances of ANNA with Zoe?");
    EXPECT_EQ(dialogs->alerts[0].first, "Rename");
    EXPECT_EQ(dialogs->alerts[0].second, "Cancel");
    EXPECT_EQ(dialogs->alerts[0].key, "dontaskagain.rename.character");
    EXPECT_EQ(dialogs->alerts[0].style, SVDialogTypeImp::kWarningStyle);
    EXPECT_NE(built.Dump().find("C|ANNA"), std::string::npos);

    // Rename, ticking the box: every cue is renamed, the traits follow, the row is tracked.
    dialogs->tickDontAskAgain = true;
    // Descending, so that ZOE comes first and the pending selection is tested with the order
    // reversed.
    table->SetSort("Character", false);
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "ANNA"), "Character",
                                   SVAttributedString(std::string("Zoe"))));
    // The search text is a prefix of "C|ANNA (V.O.)" as well, so this covers both forms of the
    // cue.
    EXPECT_EQ(built.Dump().find("C|ANNA"), std::string::npos);
    // The typed "Zoe" is stored in upper case, and the extension after the name is kept.
    EXPECT_NE(built.Dump().find("C|ZOE (V.O.)"), std::string::npos);
    EXPECT_EQ(Traits().GetCharacterValue("ZOE", "Gender"), "Female");
    EXPECT_EQ(table->GetRowRef(0).GetIdentifier(), "ZOE");
    EXPECT_EQ(table->GetDelegate()->TakePendingSelectionRow(), 0) << "counted from the end when descending";
    EXPECT_EQ(table->GetDelegate()->TakePendingSelectionRow(), -1) << "handed out once";

    // Later renames ask no more, but a name the script has is still warned about.
    dialogs->alerts.clear();
    dialogs->answers = {1};
    // The rename question is now suppressed: the factory answers it 0 without recording it or
    // using up the queue. The queued 1 is thus left for the warning about the existing name, which
    // "bob" meets as BOB, and cancels it.
    EXPECT_FALSE(table->SetCellText(DisplayRowOf(*table, "ZOE"), "Character",
                                    SVAttributedString(std::string("bob"))));
    ASSERT_EQ(dialogs->alerts.size(), 1U);
    EXPECT_EQ(dialogs->alerts[0].message,
              "A character with that name already exists in your script. Continuing with the rename may result in "
              "loss of data.");
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "ZOE"), "Character",
                                   SVAttributedString(std::string("Ada"))));
    // Still the one alert from before, so a rename to an unused name went through without a
    // question being shown.
    EXPECT_EQ(dialogs->alerts.size(), 1U);
    EXPECT_NE(built.Dump().find("C|ADA"), std::string::npos);
}

// Edits each kind of cell in turn and reads the value back both from the row and from the store it
// belongs to.
TEST_F(CharactersTableTest, CellEditsSetVoicesHighlightsAndTraitValues)
{
    std::vector<SVActor>& actors = built.Text().GetTextData().GetActors();
    // The names a voice cell can offer; the choices put "None" before them and "Configure..."
    // after.
    actors = {SVActor("Alex"), SVActor("Sam")};
    // Two records that differ in case alone: the row shows the first, and edits change it.
    std::vector<SVCharacter>& records = built.Text().GetCuewiseLists().Characters();
    records.clear();
    records.emplace_back("Jo");
    records.emplace_back("JO");
    // Gives the second record, JO, a voice that the row must not show. An empty cell proves that
    // the first record, Jo, was used.
    records.back().SetActor("Sam");
    std::unique_ptr<TestDynamicTable> table =
        MakeCharactersTable({"Character", "Voice", "Highlight Color", "Highlight Dialogues", "Gender "});
    std::vector<std::string> choices;
    for (const SVAttributedString& choice : table->GetCellChoices("Voice"))
        choices.push_back(choice.GetText());
    EXPECT_EQ(choices, (Strings{"None", "Alex", "Sam", "Configure..."}));
    choices.clear();
    for (const SVAttributedString& choice : table->GetCellChoices("Gender "))
        choices.push_back(choice.GetText());
    // The choices are the values already in use for the trait, each listed once: the three
    // characters with "Female" give one entry.
    EXPECT_EQ(choices, (Strings{"Female", "Male"}));

    EXPECT_EQ(RowOf(*table, "JO").GetCellText("Voice").GetText(), "");
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "JO"), "Voice", SVAttributedString(std::string("Alex"))));
    EXPECT_EQ(RowOf(*table, "JO").GetCellText("Voice").GetText(), "Alex");
    // Index 0 is Jo, the record the row shows.
    EXPECT_EQ(built.Text().GetCuewiseLists().GetCharacters()[0].GetActor(), "Alex");
    // "None" is a choice, not a voice: it is stored as an empty actor name.
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "JO"), "Voice", SVAttributedString(std::string("None"))));
    EXPECT_EQ(built.Text().GetCuewiseLists().GetCharacters()[0].GetActor(), "");
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "HAL"), "Voice", SVAttributedString(std::string("Sam"))));
    // HAL had no record, as the list was reduced to Jo and JO, so setting the voice appends one.
    EXPECT_EQ(built.Text().GetCuewiseLists().GetCharacters().back().GetName(), "HAL");
    EXPECT_EQ(RowOf(*table, "HAL").GetCellText("Voice").GetText(), "Sam");

    // Highlighting: a palette colour or hex text, none for an empty text; other text is refused.
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "BOB"), "Highlight Color",
                                   SVAttributedString(std::string("Red"))));
    EXPECT_EQ(built.Text().GetCharacterHighlightList().Find("BOB")->colour, SVColor::Red());
    // Choosing a colour does not switch the highlighting on; that is the separate "Highlight
    // Dialogues" cell, set to 1 below.
    EXPECT_FALSE(built.Text().GetCharacterHighlightList().Find("BOB")->visible);
    EXPECT_FALSE(table->SetCellText(DisplayRowOf(*table, "BOB"), "Highlight Color",
                                    SVAttributedString(std::string("#12"))));
    // The refused text must leave the earlier red in place, not clear it.
    EXPECT_EQ(built.Text().GetCharacterHighlightList().Find("BOB")->colour, SVColor::Red());
    EXPECT_TRUE(table->SetCellNumber(DisplayRowOf(*table, "BOB"), "Highlight Dialogues", 1.0f));
    EXPECT_EQ(RowOf(*table, "BOB").GetCellValue("Highlight Dialogues"), 1.0);
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "BOB"), "Highlight Color", SVAttributedString()));
    // Without a colour the cell shows the same text as a character that never had one.
    EXPECT_EQ(RowOf(*table, "BOB").GetCellText("Highlight Color").GetText(), "#RRRRGGGGBBBB");

    // Trait values are trimmed; blanks alone remove the value.
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "CARL"), "Gender ",
                                   SVAttributedString(std::string(" Male\t"))));
    EXPECT_EQ(Traits().GetCharacterValue("CARL", "Gender"), "Male");
    EXPECT_TRUE(table->SetCellText(DisplayRowOf(*table, "CARL"), "Gender ", SVAttributedString(std::string("  "))));
    EXPECT_EQ(Traits().GetCharacterValue("CARL", "Gender"), "");

    // "Configure..." opens the voices dialog and assigns nothing.
    struct Voices : SVAssignVoicesDialogFactory {
        // The counter is at least 1 after the increment, so this reports success each time.
        bool OpenOnFrontWindow() override { return ++*opened > 0; }
        int* opened = nullptr;
    };
    // Lives in the test rather than in the dialog factory, because the factory is handed over and
    // destroyed before the count is read.
    int opened = 0;
    auto voices = std::make_unique<Voices>();
    // Must be set before the move, after which `voices` is empty.
    voices->opened = &opened;
    SVAssignVoicesDialogFactory::GetInstance(std::move(voices));
    EXPECT_FALSE(table->SetCellText(DisplayRowOf(*table, "HAL"), "Voice",
                                    SVAttributedString(std::string("Configure..."))));
    // Takes the factory out while `opened` still exists, since it holds a pointer to that local.
    SVAssignVoicesDialogFactory::Reset();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(RowOf(*table, "HAL").GetCellText("Voice").GetText(), "Sam");
}

// Tries each way of changing the cast or its traits, from cell edits to the row menu, on a script
// that is read-only, and checks that none of them asks anything first.
TEST_F(CharactersTableTest, ReadOnlyScriptRefusesEditsTraitChangesAndRenames)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Gender ", "Voice"});
    // Set after the table is built, so the rows and columns the edits refer to exist.
    built.Text().SetReadOnly(true);
    const int bob = DisplayRowOf(*table, "BOB");
    EXPECT_FALSE(table->GetDelegate()->ApplyCellEdit(*table, &Script(),
                                                     SVTableTypes::Cell("Gender ", std::string("Female"), 0.0f)));
    // Taken from the table so that it names BOB's row. It is then passed straight to the delegate,
    // which must refuse it without help from the table.
    SVTableTypes::Cell cell = table->GetCell(bob, "Gender ");
    cell.mText = SVAttributedString(std::string("Female"));
    EXPECT_FALSE(table->GetDelegate()->ApplyCellEdit(*table, &Script(), cell));
    EXPECT_EQ(Traits().GetCharacterValue("BOB", "Gender"), "Male");
    EXPECT_FALSE(Delegate::RenameCharacter(Script(), "BOB", "ROB"));
    // Queued so that an opened dialog would succeed and add the trait. The empty inputs list below
    // shows it was never opened.
    dialogs->texts = {"Height"};
    ChooseHeaderItem(*table, 1, "Add Trait...");
    EXPECT_FALSE(Traits().HasTrait("Height"));
    ChooseHeaderItem(*table, 1, "Delete this Trait");
    EXPECT_TRUE(Traits().HasTrait("Gender"));
    EXPECT_EQ(table->GetDelegate()->AddCustomColumn(*table, {}, ""), "");
    // Refusal comes before any question, so the user is not asked to confirm something that cannot
    // be done.
    EXPECT_TRUE(dialogs->inputs.empty());
    EXPECT_TRUE(dialogs->alerts.empty());
    // KIM never speaks, so only the read-only state stands in the way of this command, which
    // succeeds in the next test.
    EXPECT_FALSE(table->GetDelegate()->RunContextMenuCommand(1711, *table, 0, DisplayRowOf(*table, "KIM")));
    built.Text().SetReadOnly(false);
}

// Checks which characters the row menu lets go, that the command decides for itself when run, and
// that a removal can be undone.
TEST_F(CharactersTableTest, RowMenuRemovesASilentCharacterOnFreshCounts)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Speaking Scenes"});
    // Looks the row up and builds the menu again on each call, so no result is carried over
    // between the checks.
    const auto menu = [&](const std::string& name) {
        return table->GetDelegate()->GetContextMenuItems(0, DisplayRowOf(*table, name), *table, {});
    };
    ASSERT_EQ(menu("KIM").size(), 1U);
    EXPECT_EQ(menu("KIM")[0]->GetTitle().GetText(), "Remove Non-Speaking Character");
    EXPECT_EQ(menu("KIM")[0]->GetCommandID(), 1711);
    EXPECT_TRUE(menu("KIM")[0]->IsEnabled());
    EXPECT_FALSE(menu("BOB")[0]->IsEnabled()) << "speaks in one scene";
    // Row 40 is past the twelve rows and gives an empty menu instead of an item without a
    // character.
    EXPECT_TRUE(table->GetDelegate()->GetContextMenuItems(0, 40, *table, {}).empty());
    // Counted again when run: BOB speaks, so nothing is taken out even though the menu was asked.
    EXPECT_FALSE(table->GetDelegate()->RunContextMenuCommand(1711, *table, 0, DisplayRowOf(*table, "BOB")));
    // Scene 2 is the hall, where BOB is listed as silent; the refused command must not have taken
    // him off that list.
    EXPECT_TRUE(SVCastListUtils(&Script()).IsNonSpeakingInScene("BOB", Script().GetScene(2)));
    // Same silent row but another command id, which the delegate does not act on.
    EXPECT_FALSE(table->GetDelegate()->RunContextMenuCommand(1712, *table, 0, DisplayRowOf(*table, "KIM")));
    EXPECT_TRUE(table->GetDelegate()->RunContextMenuCommand(1711, *table, 0, DisplayRowOf(*table, "KIM")));
    EXPECT_EQ(DisplayRowOf(*table, "KIM"), -1);
    // The command updates the table itself: KIM's row is gone without a call to Update here.
    EXPECT_EQ(table->GetRowCountShown(), 11);
    // One undo step brings the character back.
    owner.manager.Undo();
    // Drops the cached rows first, so that the update counts the script as the undo left it.
    table->ClearCaches();
    table->Update();
    EXPECT_NE(DisplayRowOf(*table, "KIM"), -1);
}

TEST_F(CharactersTableTest, SelectionPostsTheCharacterAndFollowsARename)
{
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable();
    // Building the table posts notifications too, so the checks below look at the last entry of
    // the log.
    table->NotifySelectionChanged(DisplayRowOf(*table, "DANA"), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().name, Delegate::kSelectedCharacter);
    EXPECT_EQ(log.back().info, "DANA");
    // The new name is given as "Fay" while the row is FAY, so the lookup must match it without
    // regard to case.
    const SVCharacterNameChangeMessage renamed("ANNA", "Fay");
    EXPECT_EQ(table->GetDelegate()->GetRowForSelection(*table, SVNotification(&renamed, nullptr), nullptr),
              DisplayRowOf(*table, "FAY"));
    // A row that is already selected wins over the name in the message: the answer is 2, CARL's
    // row, not FAY's.
    table->selected = 2;
    EXPECT_EQ(table->GetDelegate()->GetRowForSelection(*table, SVNotification(&renamed, nullptr), nullptr), 2);
}

// Sets up a front document by hand, since sharing is judged by the document and the fixture's own
// front setup is not used here.
TEST_F(CharactersTableTest, TableIsDisabledWhileTheFrontDocumentIsShared)
{
    auto document = std::make_shared<SVSPDocument>();
    // Released before this test installs its own display manager, which then supplies both the
    // front script and the front document.
    front.reset();
    SVScopedTestDisplayMgr displays;
    displays->frontScript = &Script();
    displays->frontDocument = document.get();
    auto table = std::make_shared<TestDynamicTable>("Char", new Delegate());
    table->sortColumn = Delegate::kCharacter;
    table->Show({"Character", "Gender "});
    // Shares ownership of the table, which is why the table is held in a shared_ptr here instead
    // of coming from MakeCharactersTable.
    const SVDynamic panel(SVUUID::Generate(), table);
    table->Update();
    // Enabled before the session exists, so the later change is due to the session and not to the
    // setup.
    EXPECT_TRUE(table->IsEnabled());
    SVTestCollabSession session(document);
    // The session's start disables the table at once.
    SVNotificationCenter::GetInstance().PostNotification(Delegate::kSessionStarted);
    EXPECT_FALSE(table->IsEnabled());
    // Being disabled also stops edits made through the table, and the trait keeps its old value.
    EXPECT_FALSE(table->SetCellText(DisplayRowOf(*table, "BOB"), "Gender ", SVAttributedString(std::string("X"))));
    EXPECT_EQ(Traits().GetCharacterValue("BOB", "Gender"), "Male");
}

// Exports through a scripted save panel and reads the file back, checking its proposed name, its
// encoding and its records.
TEST_F(CharactersTableTest, ExportsTheShownCellsUnderTheCharactersTraitsName)
{
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    platform.name = "Pilot.svx";
    front->display->document = platform.GetDocument();
    SVTempFolder folder;
    tableexport::ScopedSavePanel panel;
    // The panel answers with this path, so it must be set before Export runs.
    panel.script.path = folder.File("cast.csv");
    // A value that begins like a spreadsheet formula, to be found again in BOB's record at the
    // end.
    Traits().SetCharacterValue("=1+1", "Age", "BOB");
    std::unique_ptr<TestDynamicTable> table = MakeCharactersTable({"Character", "Dialogues", "Age "});
    // Sorted downwards on purpose, so that the view's order differs from the order expected in the
    // file.
    table->SetSort("Dialogues", false);
    const SVDynamicTableExportResult result = table->Export(std::string());
    ASSERT_TRUE(result.ok) << result.message;
    // The document's name loses its extension, and the delegate's suffix is added: "Pilot.svx"
    // gives "Pilot Characters Traits".
    EXPECT_EQ(panel.script.proposed, Strings{"Pilot Characters Traits"});
    const std::string bytes = tableexport::ReadBytes(folder.File("cast.csv"));
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the three-byte UTF-8 mark. The parser is given the rest, from byte 3.
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0U);
    const std::optional<tableexport::Records> records = tableexport::ReadRFC4180(bytes.substr(3));
    ASSERT_TRUE(records);
    // One header record and twelve characters.
    ASSERT_EQ(records->size(), 13U);
    EXPECT_EQ(records->front(), (Strings{"Character", "Dialogues", "Age"})) << "titles, not ids";
    // The stored order (ascending by dialogues) whatever the view shows.
    EXPECT_EQ((*records)[1], (Strings{"KIM", "0", ""}));
    // ANNA's 3 dialogues are the highest count, so she closes the ascending order that KIM opens
    // with 0.
    EXPECT_EQ(records->back(), (Strings{"ANNA", "3", "30"}));
    const auto bob = std::find_if(records->begin(), records->end(),
                                  [](const Strings& record) { return record.front() == "BOB"; });
    // Stops the test if BOB is missing, because the next line dereferences the iterator.
    ASSERT_NE(bob, records->end());
    EXPECT_EQ((*bob)[2], "'=1+1") << "a formula is guarded";
}

} // namespace
