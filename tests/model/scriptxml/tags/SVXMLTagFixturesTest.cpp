#include "model/scriptxml/tags/SVXMLTaggerImportData.h"

#include "core/text/formats/SVFontDesc.h"
#include "model/tags/TagScriptDocument.h"
#include "model/xml/SVXMLEncodings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tagtest::TagScriptDocument;

std::string TagFixture(const std::string& name)
{
    return ReadDocumentBytes(sv::buildtree::TestData() + "/tags/" + name);
}

// The identifiers of the fixtures: "a1a1a1a1-…-00000000000n" for categories, "b2b2b2b2-…" for
// definitions.
SVUUID Id(char kind, int n)
{
    const std::string text = (kind == 'a' ? std::string("a1a1a1a1") : std::string("b2b2b2b2")) +
                             "-0000-4000-8000-00000000000" + std::to_string(n);
    SVUUID id = SVUUID::Nil();
    EXPECT_TRUE(SVUUID::FromString(text, id));
    return id;
}

// A file's tag data read and saved, read again and saved again gives the same bytes; colours
// written in lower case are taken, and every tagged word keeps its definitions.
TEST(SVXMLTagFixturesTest, AFullRoundTripWritesTheSameBytes)
{
    TagScriptDocument first;
    first.Load(TagFixture("tagdata-round-trip.svx"));
    EXPECT_EQ(first.TaggedWords(), (std::vector<std::string>{"Anna=ANNA;", "wrench=WRENCH;TRUCK;", "truck=TRUCK;"}));
    EXPECT_EQ(first.Tags().GetTagCategoryCount(), 3);
    const SVTagCategory* gear = first.Tags().FindTagCategory(Id('a', 2));
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(SVXMLColorToString(gear->GetDisplayStyle()->GetBackgroundColor()), "#FFFFFFFF0000");
    EXPECT_EQ(first.Tags().FindTagDefinition(Id('b', 2))->GetLinks().count(Id('b', 3)), 1u);
    const std::string saved = first.Save();
    EXPECT_NE(saved.find("Color=\"#00003600B700\""), std::string::npos);

    TagScriptDocument second;
    second.Load(saved);
    EXPECT_EQ(second.Snapshot(), first.Snapshot());
    EXPECT_EQ(tagtest::WithoutSaveTime(second.Save()), tagtest::WithoutSaveTime(saved));
}

// Damaged tag data loses only what is damaged: a category whose name another has keeps a name of
// its own, a second definition of a text stands for the first, tags numbered 0 or above 65535 are
// skipped, and a run numbered 70000 carries no tag instead of wrapping onto a live number.
TEST(SVXMLTagFixturesTest, DamagedTagDataKeepsEveryTagItCan)
{
    TagScriptDocument document;
    document.Load(TagFixture("tagdata-damaged.svx"));
    EXPECT_EQ(document.TaggedWords(), (std::vector<std::string>{"Anna=ANNA;", "wrench=WRENCH;", "van=VAN;"}));
    ASSERT_NE(document.Tags().FindTagCategory(Id('a', 2)), nullptr);
    EXPECT_EQ(document.Tags().FindTagCategory(Id('a', 2))->GetName(), "crew_1");
    EXPECT_EQ(document.Tags().FindTagDefinition(Id('b', 2)), nullptr);

    TagScriptDocument reopened;
    reopened.Load(document.Save());
    EXPECT_EQ(reopened.TaggedWords(), document.TaggedWords());
}

// A file with categories only keeps them and gets no built-in category.
TEST(SVXMLTagFixturesTest, CategoriesOnlyAreKeptWithoutTheBuiltInOnes)
{
    TagScriptDocument document;
    document.Load(TagFixture("tagdata-categories-only.svx"));
    ASSERT_EQ(document.Tags().GetTagCategoryCount(), 1);
    const SVTagCategory* crew = document.Tags().FindTagCategory(Id('a', 1));
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->GetDisplayStyle()->GetTextColor(), SVColor(0xFFFF, 0, 0));
}

// Older tagger data kept with the document and its paragraphs becomes categories, definitions,
// links and tagged text; offsets outside the paragraph tag nothing, lengths stop at its end, a
// length of 0 stands for the whole paragraph, and the save carries the tags only as tag data.
TEST(SVXMLTagFixturesTest, OlderTaggerDataIsTakenIntoTheTagData)
{
    TagScriptDocument document;
    document.Load(TagFixture("tagger-document.svx"));
    SVTagManager& tags = document.Tags();
    EXPECT_EQ(document.TaggedWords(), (std::vector<std::string>{"gun=Gun;", "fires.=Fires;", "Rain.=Rain;"}));
    // The two weather categories, whose names differ in case and blanks, are one; with
    // categories of its own the script gets no built-in one.
    EXPECT_EQ(tags.GetTagCategoryCount(), 2);
    const SVTagCategory* weather = tags.FindTagCategoryByName("Weather FX", false);
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->GetDisplayStyle()->GetTextColor(), SVColor(0xFFFF, 0x8080, 0));
    EXPECT_EQ(weather->GetDisplayStyle()->GetStyle() & weather->GetDisplayStyle()->GetValidStyles(), 1u);
    const SVTagDefinition* gun = nullptr;
    const SVTagDefinition* rain = nullptr;
    for (const auto& [id, definition] : tags.GetTagDefinitions()) {
        if (definition.GetText() == "Gun")
            gun = &definition;
        if (definition.GetText() == "Rain")
            rain = &definition;
    }
    ASSERT_TRUE(gun && rain);
    EXPECT_EQ(tags.FindTagCategory(gun->GetCategory())->GetName(), "props");
    EXPECT_EQ(rain->GetCategory(), weather->GetIdentifier());
    EXPECT_EQ(gun->GetLinks().count(rain->GetIdentifier()), 1u);

    const std::string saved = document.Save();
    EXPECT_EQ(saved.find("TaggerDocumentData"), std::string::npos);
    EXPECT_EQ(saved.find("TaggerParagraphData"), std::string::npos);
    TagScriptDocument reopened;
    reopened.Load(saved);
    EXPECT_EQ(reopened.TaggedWords(), document.TaggedWords());
    EXPECT_EQ(tagtest::WithoutSaveTime(reopened.Save()), tagtest::WithoutSaveTime(saved));
}

} // namespace
