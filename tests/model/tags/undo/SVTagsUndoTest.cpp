#include "model/tags/undo/SVTagsUndo.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/tags/TagScriptDocument.h"
#include "model/tags/commands/SVTagAllCharactersCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tagtest::Line;
using tagtest::TagScriptDocument;

const std::vector<Line> kUndoScript = {
    {"Scene Heading", "INT. HOUSE - DAY"},
    {"Action", "A gun and a knife on the table."},
    {"Character", "ANNA"},
    {"Dialogue", "Rain again."},
    {"DD", "MAVIS|Rain.|ALBERT|More rain."},
    {"Action", "Rain stops."},
};

// A tagged script: GUN (linked to KNIFE) and KNIFE of "Gadgets" on their words, ANNA of the cast on
// the cue, and RAIN of "Skies" still unused. Set up outside any undo step.
class SVTagsUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Load(tagtest::ScriptContent(kUndoScript));
        SVTagManager& tags = document.Tags();
        props = tags.CreateTagCategory("Gadgets", SVFontDesc::OnlyTextColor(SVColor(0xFFFF, 0, 0)));
        weather = tags.CreateTagCategory("Skies", SVFontDesc::OnlyTextColor(SVColor(0, 0, 0xFFFF)));
        cast = tags.GetCastMembersCategory(true)->GetIdentifier();
        gun = tags.CreateTagDefinition("GUN", props);
        knife = tags.CreateTagDefinition("KNIFE", props);
        anna = tags.CreateTagDefinition("ANNA", cast);
        rain = tags.CreateTagDefinition("RAIN", weather);
        ASSERT_TRUE(tags.AddDefinitionLink(gun, knife));
        const int action = Find("A gun");
        ASSERT_NE(tags.AddTag(gun, {action + 2, action + 5}, false), 0);
        ASSERT_NE(tags.AddTag(knife, {action + 12, action + 17}, false), 0);
        ASSERT_NE(tags.AddTag(anna, {Find("ANNA"), Find("ANNA") + 4}, false), 0);
        ASSERT_EQ(document.Undo().GetUndoCount(), 0u);
    }

    int Find(const std::string& what) const
    {
        const SVSPText& text = document.Text();
        const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const std::size_t at = all.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return static_cast<int>(sv::ToUTF16(all.substr(0, at)).size());
    }

    void InStep(int code, const std::function<void()>& change)
    {
        SVUndoRecordingScope step(&document.Script(), code);
        change();
    }

    TagScriptDocument document;
    SVUUID props, weather, cast, gun, knife, anna, rain;
};

// Every kind of tag change is one undo step: undo gives back the tag model and the numbers of
// every run (dual-dialogue columns too) as they were, redo the state after the change.
TEST_F(SVTagsUndoTest, UndoAndRedoOfEachTagChangeGiveBackTheSameSnapshot)
{
    SVTagManager& tags = document.Tags();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"Add Tag Category", [&] { InStep(1077, [&] { tags.CreateTagCategory("Noises", SVFontDesc()); }); }},
        {"Edit Tag Category",
         [&] {
             InStep(1078, [&] { tags.UpdateTagCategory(props, "Things", SVFontDesc::OnlyTextColor(SVColor()), -1); });
         }},
        {"Reorder Tag Category", [&] { InStep(1079, [&] { tags.SwapCategorySortOrder(props, weather); }); }},
        {"Delete Tag Category", [&] { InStep(1080, [&] { tags.DeleteTagCategory(props); }); }},
        {"Edit Tag", [&] { InStep(1082, [&] { tags.UpdateTagDefinition("PISTOL", gun, weather, {}); }); }},
        {"Merge Tags", [&] { InStep(1084, [&] { tags.MergeTagDefinitions(knife, gun); }); }},
        {"Delete Tag", [&] { InStep(1083, [&] { tags.DeleteTagDefinition(gun); }); }},
        // Over a range that holds the dual dialogue: its columns are tagged in their own texts.
        {"Add Tag",
         [&] {
             InStep(1085, [&] { tags.AddTag(rain, {Find("ANNA"), document.Text().GetTextSize()}, true); });
         }},
        {"Tag All",
         [&] {
             InStep(1086, [&] {
                 for (const char* word : {"Rain again", "Rain stops"})
                     tags.AddTag(rain, {Find(word), Find(word) + 4}, false);
             });
         }},
        {"Tag Characters", [&] { SVTagAllCharactersCommand(&document.Script()).Execute(); }},
        // A paste that brings tags: the text's own step holds the tags step.
        {"",
         [&] {
             SVUndoRecordingScope step(&document.Text(), SVGalleyUndoCodes::kActionPaste);
             document.Script().NotifyUndoStep(SVTagsUndo::kNestedInTextAction, &document.Script());
             const int at = Find("Rain stops");
             document.Text().InsertString("Thunder. ", SVRangeSpec(at, at));
             const SVUUID thunder = tags.CreateTagDefinition("THUNDER", weather);
             tags.AddTag(thunder, {at, at + 7}, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = document.Snapshot();
        const std::string text = document.Text().GetText(SVRangeSpec(0, document.Text().GetTextSize()), 0, 0, 0, 0);
        c.change();
        const std::string after = document.Snapshot();
        ASSERT_NE(after, before);
        ASSERT_TRUE(document.Undo().CanUndo());
        if (*c.name) {
            EXPECT_EQ(document.Undo().GetTopUndoObject()->GetName(), c.name);
        }
        document.Undo().Undo();
        EXPECT_EQ(document.Snapshot(), before);
        document.Undo().Redo();
        EXPECT_EQ(document.Snapshot(), after);
        document.Undo().Undo();
        EXPECT_EQ(document.Snapshot(), before);
        EXPECT_EQ(document.Text().GetText(SVRangeSpec(0, document.Text().GetTextSize()), 0, 0, 0, 0), text);
    }
}

// A range that holds a dual dialogue is tagged in the columns' own texts, which keep the numbers
// through a save; undo takes them out of the columns again.
TEST_F(SVTagsUndoTest, TaggingOverADualDialogueTagsItsColumns)
{
    const std::vector<std::string> before = document.TaggedWords();
    InStep(1085, [&] { document.Tags().AddTag(rain, {Find("Rain again"), Find("Rain stops")}, false); });
    const std::vector<std::string> words = document.TaggedWords();
    EXPECT_EQ(words, (std::vector<std::string>{"gun=GUN;", "knife=KNIFE;", "ANNA=ANNA;", "Rain again.=RAIN;",
                                               "MAVIS=RAIN;", "Rain.=RAIN;", "ALBERT=RAIN;", "More rain.=RAIN;"}));
    TagScriptDocument reopened;
    reopened.Load(document.Save());
    EXPECT_EQ(reopened.TaggedWords(), words);
    document.Undo().Undo();
    EXPECT_EQ(document.TaggedWords(), before);
}

// Deleting a definition takes its numbers out of a dual dialogue's columns as well, and undo puts
// them back there.
TEST_F(SVTagsUndoTest, DeletingADefinitionClearsItFromADualDialoguesColumns)
{
    const std::vector<std::string> untagged = document.TaggedWords();
    InStep(1085, [&] { document.Tags().AddTag(rain, {Find("Rain again"), Find("Rain stops")}, false); });
    const std::vector<std::string> tagged = document.TaggedWords();
    ASSERT_NE(tagged, untagged);
    InStep(1083, [&] { document.Tags().DeleteTagDefinition(rain); });
    EXPECT_EQ(document.TaggedWords(), untagged);
    TagScriptDocument reopened;
    reopened.Load(document.Save());
    EXPECT_EQ(reopened.TaggedWords(), untagged);
    document.Undo().Undo();
    EXPECT_EQ(document.TaggedWords(), tagged);
}

// Undoing every step in turn gives back the start; redoing them all gives back the end.
TEST_F(SVTagsUndoTest, UndoingEveryStepGivesBackTheStart)
{
    SVTagManager& tags = document.Tags();
    const std::string start = document.Snapshot();
    InStep(1085, [&] { tags.AddTag(rain, {Find("ANNA"), document.Text().GetTextSize()}, true); });
    InStep(1084, [&] { tags.MergeTagDefinitions(knife, gun); });
    InStep(1080, [&] { tags.DeleteTagCategory(weather); });
    SVTagAllCharactersCommand(&document.Script()).Execute();
    InStep(1083, [&] { tags.DeleteTagDefinition(anna); });
    const std::string end = document.Snapshot();
    while (document.Undo().CanUndo())
        document.Undo().Undo();
    EXPECT_EQ(document.Snapshot(), start);
    while (document.Undo().CanRedo())
        document.Undo().Redo();
    EXPECT_EQ(document.Snapshot(), end);
}

// A category brought back while another has taken its name gets a numbered name; its
// definitions come back with their links and places in the text.
TEST_F(SVTagsUndoTest, ADeletedCategoryComesBackUnderAFreeName)
{
    SVTagManager& tags = document.Tags();
    const std::vector<std::string> words = document.TaggedWords();
    InStep(1080, [&] { tags.DeleteTagCategory(props); });
    ASSERT_EQ(tags.FindTagCategory(props), nullptr);
    // Outside any step.
    ASSERT_FALSE(tags.CreateTagCategory("Gadgets", SVFontDesc()).is_nil());
    document.Undo().Undo();
    ASSERT_NE(tags.FindTagCategory(props), nullptr);
    EXPECT_EQ(tags.FindTagCategory(props)->GetName(), "Gadgets_1");
    EXPECT_EQ(tags.FindTagDefinition(gun)->GetLinks().count(knife), 1u);
    EXPECT_EQ(document.TaggedWords(), words);
}

// A tags step in which nothing changed is not kept: a refused name leaves no step to undo.
TEST_F(SVTagsUndoTest, AStepThatChangedNothingIsNotKept)
{
    SVTagManager& tags = document.Tags();
    InStep(1077, [&] { EXPECT_TRUE(tags.CreateTagCategory("gadgets", SVFontDesc()).is_nil()); });
    InStep(1082, [&] { EXPECT_FALSE(tags.UpdateTagDefinition("KNIFE", gun, props, {})); });
    EXPECT_EQ(document.Undo().GetUndoCount(), 0u);
    SVTagsUndo step(1088, document.Script());
    EXPECT_TRUE(step.IsEmpty());
    EXPECT_EQ(step.GetName(), "");
}

// A save leaves the instances of deleted text in place: undoing the deletion brings tagged text
// back, and the next save writes its tags.
TEST_F(SVTagsUndoTest, DeleteSaveUndoSaveKeepsTheTags)
{
    const int action = Find("A gun");
    {
        SVUndoRecordingScope step(&document.Text(), SVGalleyUndoCodes::kActionRemoveText);
        document.Text().DeleteText(SVRangeSpec(action, action + 8), 0);
    }
    const std::string deleted = document.Save();
    EXPECT_EQ(deleted.find("<DefId>" + gun.ToString()), std::string::npos);
    document.Undo().Undo();
    const std::string restored = document.Save();
    TagScriptDocument reopened;
    reopened.Load(restored);
    const std::vector<std::string> words = reopened.TaggedWords();
    EXPECT_NE(std::find(words.begin(), words.end(), "gun=GUN;"), words.end()) << ::testing::PrintToString(words);
}

} // namespace
