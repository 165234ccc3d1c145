#include "model/tags/commands/SVTagAllCharactersCommand.h"

#include "model/tags/SVTagMode.h"
#include "model/tags/TagScriptDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class EnabledFlag : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    int GetCommandID() const override { return SVTagAllCharactersCommand::kCommandID; }
    bool enabled = false;
};

using tagtest::Line;
using tagtest::TagScriptDocument;

// Cues before the first scene, a cue with leading blanks and an extension, the same name in
// other cases, a name that upper-cases longer ("ß"), an empty cue, a dual dialogue, and a
// character speaking again in the next scene.
const std::vector<Line> kScript = {
    {"Character", "ANNA"},
    {"Dialogue", "Before it all."},
    {"Scene Heading", "INT. HOUSE - DAY"},
    {"Character", "  Anna (V.O.)"},
    {"Dialogue", "Again."},
    {"Character", "ANNA"},
    {"Dialogue", "And again."},
    {"Character", "Straße"},
    {"Dialogue", "Here."},
    {"Character", "(beat)"},
    {"DD", "MAVIS|The up train is late.|ALBERT|It always is."},
    {"Action", "Rain."},
    {"Scene Heading", "EXT. YARD - NIGHT"},
    {"Character", "anna"},
    {"Dialogue", "Bye."},
};

class SVTagAllCharactersCommandTest : public ::testing::Test {
protected:
    void SetUp() override { document.Load(tagtest::ScriptContent(kScript)); }
    bool Run() { return SVTagAllCharactersCommand(&document.Script()).Execute(); }
    TagScriptDocument document;
};

// In each part of the script, the first cue of each name is tagged where the name stands, with
// its own length; the definitions are the upper-cased names of the cast-members category.
TEST_F(SVTagAllCharactersCommandTest, TheFirstCueOfEachCharacterInEachSceneIsTaggedWhereTheNameStands)
{
    ASSERT_TRUE(Run());
    EXPECT_EQ(document.TaggedWords(), (std::vector<std::string>{"ANNA=ANNA;", "Anna=ANNA;", "Straße=STRASSE;",
                                                                "MAVIS=MAVIS;", "ALBERT=ALBERT;", "anna=ANNA;"}));
    const SVTagCategory* cast = document.Tags().GetCastMembersCategory(false);
    ASSERT_NE(cast, nullptr);
    std::vector<std::string> texts;
    for (const auto& [id, definition] : document.Tags().GetTagDefinitions()) {
        EXPECT_EQ(definition.GetCategory(), cast->GetIdentifier());
        texts.push_back(definition.GetText());
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"ALBERT", "ANNA", "MAVIS", "STRASSE"}));
    EXPECT_EQ(document.Undo().GetTopUndoObject()->GetName(), "Tag Characters");
}

// A definition of the cast that exists is used again, whatever its case; a run after the first
// adds no definition and tags only what it tagged before once more.
TEST_F(SVTagAllCharactersCommandTest, AnExistingDefinitionIsUsedAgain)
{
    SVTagManager& tags = document.Tags();
    const SVUUID cast = tags.GetCastMembersCategory(true)->GetIdentifier();
    const SVUUID anna = tags.CreateTagDefinition("Anna", cast);
    ASSERT_FALSE(anna.is_nil());
    ASSERT_TRUE(Run());
    EXPECT_EQ(tags.GetTagDefinitionCount(), 4);
    EXPECT_EQ(tags.FindTagDefinition(anna)->GetText(), "Anna");
    EXPECT_EQ(document.TaggedWords()[0], "ANNA=Anna;");
}

// Undo takes back every tag, instance and definition of the run, and the cast category it made;
// redo brings them back, and the script saves and reads back as it is.
TEST_F(SVTagAllCharactersCommandTest, UndoAndRedoOfTagCharactersAndASaveRoundTrip)
{
    SVTagManager& tags = document.Tags();
    // A script without the cast category: the run makes it.
    tags.RemoveTagCategory(tags.GetCastMembersCategory(false)->GetIdentifier());
    const std::string start = document.Snapshot();
    ASSERT_TRUE(Run());
    const std::string tagged = document.Snapshot();
    ASSERT_NE(tagged, start);
    document.Undo().Undo();
    EXPECT_EQ(document.Snapshot(), start);
    EXPECT_EQ(tags.GetCastMembersCategory(false), nullptr);
    document.Undo().Redo();
    EXPECT_EQ(document.Snapshot(), tagged);
    const std::vector<std::string> words = document.TaggedWords();

    const std::string saved = document.Save();
    TagScriptDocument reopened;
    reopened.Load(saved);
    EXPECT_EQ(reopened.TaggedWords(), words);
    EXPECT_EQ(tagtest::WithoutSaveTime(reopened.Save()), tagtest::WithoutSaveTime(saved));
}

TEST_F(SVTagAllCharactersCommandTest, TheItemIsEnabledOnlyInTagMode)
{
    auto item = std::make_shared<EnabledFlag>();
    SVCommandUIObject ui(item);
    const bool was = IsTagModeOn();
    for (const bool on : {true, false}) {
        SetTagMode(on);
        EXPECT_EQ(SVTagAllCharactersCommand(&document.Script()).Update(ui), on);
        EXPECT_EQ(item->enabled, on);
    }
    SetTagMode(was);
    EXPECT_FALSE(SVTagAllCharactersCommand(nullptr).Execute());
}

TEST(SVTagAllCharactersCommandNameTest, TheNameIsTheTrimmedCueBeforeItsExtension)
{
    struct Case {
        const char* cue;
        const char* name;
        int start;
        int end;
    };
    for (const Case& c : std::vector<Case>{{"ANNA", "ANNA", 0, 4},
                                           {" \tANNA (V.O.)", "ANNA", 2, 6},
                                           {"ANNA CONT'D", "ANNA CONT'D", 0, 11},
                                           {"Straße", "Straße", 0, 6},
                                           {"(beat)", "", 0, 0},
                                           {"", "", 0, 0}}) {
        SCOPED_TRACE(c.cue);
        std::string name;
        const SVGenericRange<int> range = SVTagAllCharactersCommand::FindCharacterName(c.cue, name);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(range.start, c.start);
        EXPECT_EQ(range.end, c.end);
    }
}

} // namespace
