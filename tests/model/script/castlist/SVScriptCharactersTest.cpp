/*
 * Checks how a character's name is carried through a script when it is renamed or listed: in table
 * columns, in the text's highlights, in the traits and in the notification posted. Each test
 * builds a script of its own, while the notification center is a singleton, so an observer added
 * to it must be taken off again. Helpers make table settings and flatten columns to strings, which
 * lets one expectation compare a whole table, order included.
 */
#include "model/script/SVScript.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVColor.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ScriptCharacters : public GalleyEngineFixture {};

SVTableSettings Table(const std::string& key, const SCTableColumnList& columns)
{
    SVTableSettings settings;
    settings.mTableKey = key;
    settings.mSortColumn = "Scene";
    settings.mColumns = columns;
    return settings;
}

// Joins a column's name and user type with ":", or gives the bare name when the type is empty:
// {"AL", 10, "CharacterColumnType"} becomes "AL:CharacterColumnType", {"SAL", 10, ""} becomes
// "SAL". Widths are dropped, so a test that depends on them has to compare them itself.
std::vector<std::string> ColumnNames(const SCTableColumnList& columns)
{
    std::vector<std::string> names;
    for (const SCTableColumnInfo& column : columns)
        names.push_back(column.mName + (column.mUserType.empty() ? "" : ":" + column.mUserType));
    return names;
}

// Keeps repeats and order of arrival, so comparing the whole vector also proves that a
// notification came just once.
class RenameObserver : public SVObserver {
public:
    void Notify(const SVNotification& notification) override { seen.push_back(notification.GetName()); }
    std::vector<std::string> seen;
};

} // namespace

// Renaming AL to BOB reaches the scene and tag tables' columns named AL or naming AL as a whole
// word, never ALICE or SAL, nor the columns of other tables.
TEST_F(ScriptCharacters, RenamingReachesWholeNamesInTheTablesTheHighlightsAndTheTraits)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"SH", "INT. ROOM"}, {"C", "AL"}, {"D", "Hi."}});
    SVScript& script = built.Script();
    const SVUUID scenes = SVUUID::Generate();
    const SVUUID tags = SVUUID::Generate();
    const SVUUID other = SVUUID::Generate();
    script.SetTableSettings(scenes, Table("NavDynScenes", {{"AL", 10, "CharacterColumnType"}, {"ALICE", 10, ""},
                                                          {"SAL", 10, ""}, {"AL ARC", 10, ""}, {"HALO", 10, ""}}));
    script.SetTableSettings(tags, Table("NavDynTags", {{"TRAIT AL", 10, ""}, {"ALBERT", 10, ""}}));
    script.SetTableSettings(other, Table("NavDynCharacters", {{"AL", 10, ""}}));
    // Two entries that differ only in case: the rename below must change the first and leave the
    // second.
    built.Text().GetCharacterHighlightList().Append("AL", true, SVColor::White());
    built.Text().GetCharacterHighlightList().Append("al", false, SVColor::White());
    SVCharacterTraits& traits = *script.GetCharacterTraits();
    ASSERT_TRUE(traits.AddValue("Lead", "Role"));
    // The value comes first and the character last here, whereas GetCharacterValue takes the
    // character first.
    ASSERT_TRUE(traits.SetCharacterValue("Lead", "Role", "AL"));
    RenameObserver observer;
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Cast List Changed", &script);

    script.RenameCharacter("al", "bob");
    // Removed before the expectations because a failing ASSERT leaves the test at once, and the
    // center would still hold this local observer.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());

    EXPECT_EQ(ColumnNames(script.FindTableSettings(scenes)->mColumns),
              (std::vector<std::string>{"BOB:CharacterColumnType", "ALICE", "SAL", "BOB ARC", "HALO"}));
    EXPECT_EQ(ColumnNames(script.FindTableSettings(tags)->mColumns), (std::vector<std::string>{"TRAIT BOB", "ALBERT"}));
    EXPECT_EQ(ColumnNames(script.FindTableSettings(other)->mColumns), std::vector<std::string>{"AL"});
    const SVCharacterHighlightList& highlights = built.Text().GetCharacterHighlightList();
    ASSERT_EQ(highlights.GetCount(), 2);
    EXPECT_EQ(highlights.At(0).name, "BOB");
    EXPECT_EQ(highlights.At(1).name, "al");
    EXPECT_EQ(traits.GetCharacterValue("BOB", "Role"), "Lead");
    EXPECT_EQ(traits.GetCharacterValue("AL", "Role"), "");
    EXPECT_EQ(observer.seen, std::vector<std::string>{"Cast List Changed"});
}

// Columns with a character type are taken out, renamed and appended in their old order; the
// untyped AL keeps both its name and its place after Scene.
TEST_F(ScriptCharacters, RenamedCharacterColumnsMoveToTheEndOfTheSceneTable)
{
    SVScript script;
    script.SetTableColumns("NavDynScenes", {{"AL", 30, "CharacterColumnType"}, {"Scene", 40, ""},
                                            {"AL", 20, "CharacterArcColumnType"}, {"AL", 25, ""}});
    // A variable rather than a literal, because the call writes the capitalized name back into it.
    std::string newName = "bob";
    script.RenameCharacterColumns("AL", newName);
    EXPECT_EQ(newName, "BOB");
    const SCTableColumnList columns = script.GetTableColumns("NavDynScenes");
    EXPECT_EQ(ColumnNames(columns), (std::vector<std::string>{"Scene", "AL", "BOB:CharacterColumnType",
                                                               "BOB:CharacterArcColumnType"}));
    // The widths 30 and 20 came from the first and third columns, which shows that the columns
    // were moved whole.
    EXPECT_EQ(columns[2].mWidth, 30);
    EXPECT_EQ(columns[3].mWidth, 20);
}

TEST_F(ScriptCharacters, HighlightsListTheSpeakingCharactersAlphabeticallyAndAddTheMissingOnes)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"SH", "INT. ROOM"}, {"C", "BOB"}, {"D", "Hi."}, {"C", "ANN"}, {"D", "Yo."}});
    SVScript& script = built.Script();
    script.ForceBuildSceneList();
    script.GetScene(0).AddCastMember("ZED", SVAttributedString(), false);
    SVCharacterHighlightList kept;
    // Lower case on purpose: the entry must count as ANN's, keeping its spelling and visibility
    // instead of gaining a second entry.
    kept.Append("ann", true, SVColor::White());
    script.SetCharacterHighlights(kept);

    // Must run before the text's list is read below, since this call also adds the missing
    // speakers there.
    const SVCharacterHighlightList highlights = script.GetCharacterHighlights();
    ASSERT_EQ(highlights.GetCount(), 2);
    EXPECT_EQ(highlights.At(0).name, "ann");
    EXPECT_TRUE(highlights.At(0).visible);
    EXPECT_EQ(highlights.At(1).name, "BOB");
    EXPECT_FALSE(highlights.At(1).visible);
    // BOB was added to the text's list; ZED, who does not speak, was not.
    const SVCharacterHighlightList& text = built.Text().GetCharacterHighlightList();
    ASSERT_EQ(text.GetCount(), 2);
    EXPECT_EQ(text.At(1).name, "BOB");
}
