/*
 * Tags passages of small scripts, generates the tags report in its by-scene and by-tag layouts,
 * and compares the paragraphs with expected lists. SourceScript holds the script and its tags; the
 * fixture's Generate writes the wanted layout into the shared preferences and runs the factory.
 * BySceneBody and ElementParagraphs turn the result into plain strings, the first without its
 * title block and the second with the element name in front, so that expectations can be simple
 * list comparisons. Two cases also call SVTagsReportUtils directly on a range of the script.
 */
#include "model/reports/SVTagsReportByScene.h"
#include "model/reports/SVTagsReportByTag.h"
#include "model/reports/SVTagsReportUtils.h"

#include "model/documents/SVReportKinds.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_tests::ReadReport;
using report_tests::SourceScript;
using report_tests::Texts;

// "Element|text" per paragraph of a script report.
std::vector<std::string> ElementParagraphs(const SVReportDocument& made) {
    // An empty list means that the report's text is no script text, which is why the edge case
    // test checks for it before taking the first row.
    auto* text = dynamic_cast<SVSPText*>(made.document->GetMultiPageText());
    std::vector<std::string> rows;
    if (!text)
        return rows;
    int start = 0;
    for (const std::string& paragraph : Texts(ReadReport(*text))) {
        rows.push_back(text->GetElementAt(SVRangeSpec(start)).GetName() + "|" + paragraph);
        // Moves on by the paragraph's length and one for the break after it: the 27 characters of
        // the by-tag title put the first category at 28, and Cast Members then puts the first tag
        // at 41.
        start += static_cast<int>(paragraph.size()) + 1;
    }
    return rows;
}

class SVTagsReportTest : public ::testing::Test {
protected:
    SVTagsReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
    }

    // Three scenes, numbered 1 to 3, after an action before the first.
    static SourceScript Script() {
        SourceScript script({{"A", "Before it all."}, {"SH", "INT. HOUSE - DAY"}, {"A", "A knife, a spoon, a fork."},
                             {"SH", "EXT. YARD - NIGHT"}, {"A", "Nothing here."}, {"SH", "INT. CAR - DAY"},
                             {"A", "Bob and bob."}});
        // The numbers have to be set by hand. Scripts of the later tests have none, and their
        // headings appear bare, as INT. A - DAY, where these read 1  INT. HOUSE - DAY.
        for (int i = 0; i < 3; ++i)
            script.Script().GetScene(i).SetSceneNumber(std::to_string(i + 1));
        return script;
    }

    SVReportDocument Generate(const SourceScript& script, int format, bool sceneLines = true) {
        // Both options are written on every call, so neither carries over from an earlier report
        // of the same test through the shared prefs.
        prefs->SetReportFormat(format);
        prefs->SetIncludeSceneHeadings(sceneLines);
        return script.Generate(*installed.factory, sv::reports::kTagsReport, prefs);
    }
    std::vector<std::string> BySceneBody(const SourceScript& script) {
        const SVReportDocument made = Generate(script, SVTagsReportPrefs::kByScene);
        std::vector<std::string> texts = Texts(ReadReport(*made.document->GetMultiPageText()));
        EXPECT_GE(texts.size(), 2u);
        // Drops the title and the blank paragraph under it. The count is capped at the list's size
        // since the check above does not end the function, and erasing past the end would be
        // undefined.
        texts.erase(texts.begin(), texts.begin() + std::min<std::size_t>(2, texts.size()));
        return texts;
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    std::shared_ptr<SVTagsReportPrefs> prefs = std::make_shared<SVTagsReportPrefs>();
};

// Props (sort order 2, bold red) holds knife and Spoon in scene 1; Cast Members (1) holds bob
// before the first scene and its twin Bob in scene 3.
struct Tagged {
    explicit Tagged(const SourceScript& script)
        : props(script.AddCategory("Props", 2, SVFontSpec::kBold, SVColor(0xFFFF, 0, 0))),
          cast(script.AddCategory("Cast Members", 1)), knife(script.AddTag("knife", props)),
          spoon(script.AddTag("Spoon", props)), bob(script.AddTag("Bob", cast)), bobLower(script.AddTag("bob", cast)) {
        // Spoon is tagged before knife, though the report has to list knife first. The rows need
        // not contain the tag's name: bob sits on "Before it all.", so the listed text must come
        // from the definition.
        script.Tag(spoon, 2, 10);
        script.Tag(knife, 2, 5);
        script.Tag(bobLower, 0, 6);
        script.Tag(bob, 6, 3);
    }
    // Declaration order is initialisation order here: props and cast have to stand before the
    // tags, which are added to them.
    SVUUID props, cast, knife, spoon, bob, bobLower;
};

// Each scene with tags: its numbered heading, then its categories in sort order, each with its
// tags by name ignoring case, in the category's colours and style; the text before the first
// scene comes first under its own heading. Case-only twins are two tags here.
TEST_F(SVTagsReportTest, ByScene_EachSceneListsItsCategoriesAndTags) {
    const SourceScript script = Script();
    const Tagged tagged(script);
    const SVReportDocument made = Generate(script, SVTagsReportPrefs::kByScene);
    ASSERT_NE(made.document, nullptr);
    EXPECT_NE(dynamic_cast<SVSPDocument*>(made.document), nullptr);
    EXPECT_EQ(made.document->GetName(), "Pilot - Tags Report By Scene");
    const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
    // The two scenes keep their numbers 1 and 3; EXT. YARD, scene 2, is missing because nothing in
    // it is tagged.
    EXPECT_EQ(Texts(paragraphs),
              (std::vector<std::string>{"Pilot -- Tags Report By Scene", "", "<141>", "\nCast Members", "bob",
                                        "\n1  INT. HOUSE - DAY", "\nProps", "knife", "Spoon", "\n3  INT. CAR - DAY",
                                        "\nCast Members", "Bob", ""}));
    EXPECT_EQ(paragraphs[2].element, 5);
    EXPECT_EQ(paragraphs[2].font, "Courier Scrivora");
    // Counting from the title at 0, index 7 is knife, 8 Spoon, 4 bob and 3 the first Cast Members
    // heading. Tags stand at 90, 18 further in than their category at 72.
    const auto& knife = paragraphs[7];
    EXPECT_EQ(knife.left, 90);
    EXPECT_EQ(knife.size, 12);
    EXPECT_EQ(knife.style, std::uint64_t{SVFontSpec::kBold});
    const SVMultiPageText& text = *made.document->GetMultiPageText();
    const std::string all = report_tests::PlainText(text);
    const int at = static_cast<int>(all.find("knife"));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(at, at + 1)).GetTextColor(), SVColor(0xFFFF, 0, 0));
    // The search minds case, so it passes the bob before the first scene and finds the Bob of
    // scene 3. Cast Members was added without a style, hence the 0.
    const int bob = static_cast<int>(all.find("Bob"));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(bob, bob + 1)).GetStyle(), 0u);
    EXPECT_EQ(paragraphs[8].left, 90);
    EXPECT_EQ(paragraphs[4].left, 90);
    EXPECT_EQ(paragraphs[3].left, 72);
}

// By tag: a script of its own four elements, every category in sort order, each tag once under
// the spelling met first in script order, and the scenes that use it.
TEST_F(SVTagsReportTest, ByTag_EveryTagOnceWithItsScenes) {
    const SourceScript script = Script();
    const Tagged tagged(script);
    const SVReportDocument made = Generate(script, SVTagsReportPrefs::kByTag);
    EXPECT_EQ(made.document->GetName(), "Pilot - Tags Report By Tag");
    // bob and Bob share one entry in this layout. The text before the first scene is met first, so
    // the entry is spelled bob and lists Pre-scene ahead of scene 3.
    EXPECT_EQ(ElementParagraphs(made),
              (std::vector<std::string>{"Title|Pilot -- Tags Report By Tag", "Category|Cast Members", "Tag|bob",
                                        "In Scene|Pre-scene", "In Scene|3  INT. CAR - DAY", "Category|Props",
                                        "Tag|knife", "In Scene|1  INT. HOUSE - DAY", "Tag|Spoon",
                                        "In Scene|1  INT. HOUSE - DAY"}));
    const SVElementList& elements = dynamic_cast<SVSPText&>(*made.document->GetMultiPageText()).GetElementList();
    struct Row {
        const char* name;
        const char* paginateAs;
        int alignment, left, spaceBefore;
        std::uint64_t style;
        int size;
        const char* returnKey;
    };
    // Title and Category differ in size, 18 against 12, and In Scene is indented 36 more than the
    // others, 144 against 108. The return keys lead from Title to Category to Tag to In Scene,
    // which then follows itself.
    for (const Row& row : {Row{"Title", "Scene Heading", 1, 108, 1, 0x8001, 18, "Category"},
                           Row{"Category", "Scene Heading", 1, 108, 1, 0x8001, 12, "Tag"},
                           Row{"Tag", "Scene Heading", 0, 108, 1, 0x8000, 12, "In Scene"},
                           Row{"In Scene", "Action", 0, 144, 0, 0x8000, 12, "In Scene"}}) {
        const SVElement* element = elements.FindElement(row.name);
        ASSERT_NE(element, nullptr) << row.name;
        ASSERT_NE(element->GetParagraphSpec(), nullptr) << row.name;
        EXPECT_EQ(element->GetPaginateAs(), row.paginateAs) << row.name;
        EXPECT_EQ(element->GetParagraphSpec()->GetAlignment(), row.alignment) << row.name;
        EXPECT_EQ(element->GetParagraphSpec()->GetLeftIndent(), row.left) << row.name;
        EXPECT_EQ(element->GetParagraphSpec()->GetRightIndent(), 540) << row.name;
        EXPECT_EQ(element->GetParagraphSpec()->GetSpaceBefore(), row.spaceBefore) << row.name;
        EXPECT_FALSE(element->GetParagraphSpec()->GetNewPage()) << row.name;
        EXPECT_EQ(element->GetFontSpec().GetStyle(), row.style) << row.name;
        EXPECT_EQ(element->GetFontSpec().GetSize(), row.size) << row.name;
        EXPECT_EQ(element->GetReturnKey(), row.returnKey) << row.name;
        EXPECT_TRUE(element->GetShortcut().empty()) << row.name;
    }
    // The title paragraph carries its element's look.
    const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
    EXPECT_EQ(paragraphs[0].size, 18);
    EXPECT_EQ(paragraphs[0].alignment, 1);
    EXPECT_EQ(paragraphs[6].left, 108);
}

TEST_F(SVTagsReportTest, EdgeCasesOfBothLayouts) {
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        // Tags on the rows: {definition index, row}.
        std::vector<std::pair<int, int>> tags;
        bool sceneLines;
        std::vector<std::string> byScene; // after the title block
        std::vector<std::string> byTag;   // after the title paragraph
    };
    const std::vector<ScriptRow> scenes{{"A", "Opening."}, {"SH", "INT. A - DAY"}, {"A", "knife knife knife"},
                                        {"SH", "INT. B - DAY"}, {"A", "fork"}};
    // Definition 0 is knife and 1 is fork. In the rows of scenes, 0 lies before the first scene, 2
    // in INT. A and 4 in INT. B. fork is expected ahead of knife even where knife is tagged first,
    // as names decide the order. With no tags, the by-scene layout still has one empty paragraph
    // after its title block, and the by-tag layout has nothing after its title.
    const std::vector<Case> cases{
        {"no tags", scenes, {}, true, {""}, {}},
        {"no scenes", {{"A", "knife"}, {"A", "fork"}}, {{0, 0}, {1, 1}}, true,
         {"<141>", "\nThings", "fork", "knife", ""},
         {"Category|Things", "Tag|fork", "In Scene|Pre-scene", "Tag|knife", "In Scene|Pre-scene"}},
        {"only before the first scene", scenes, {{0, 0}}, true, {"<141>", "\nThings", "knife", "\n"},
         {"Category|Things", "Tag|knife", "In Scene|Pre-scene"}},
        {"three times in one scene", scenes, {{0, 2}, {0, 2}, {0, 2}}, true, {"INT. A - DAY", "\nThings", "knife", ""},
         {"Category|Things", "Tag|knife", "In Scene|INT. A - DAY"}},
        {"scene lines off", scenes, {{0, 2}, {0, 4}, {1, 4}}, false,
         {"INT. A - DAY", "\nThings", "knife", "\nINT. B - DAY", "\nThings", "fork", "knife", ""},
         {"Category|Things", "Tag|fork", "Tag|knife"}},
    };
    for (const Case& c : cases) {
        const SourceScript script(c.rows);
        const SVUUID things = script.AddCategory("Things", 1);
        const std::vector<SVUUID> definitions{script.AddTag("knife", things), script.AddTag("fork", things)};
        std::map<int, int> offsets;
        for (const auto& [definition, row] : c.tags) {
            // The tags of the three-word paragraph go on a word each; the others on the paragraph.
            const bool words = c.rows[static_cast<std::size_t>(row)].text == "knife knife knife";
            // A word and its blank take 6 characters, so the three tags of row 2 start at 0, 6 and
            // 12 and cover 5 characters each. They are separate tags of one definition in one
            // scene, which the report must fold into a single line. The map gives 0 for a row not
            // seen before.
            const int start = script.Start(row) + (words ? offsets[row] : 0);
            offsets[row] += 6;
            script.Tags().AddTag(definitions[static_cast<std::size_t>(definition)],
                                 SVGenericRange<int>(start, words ? start + 5 : script.ParagraphEnd(row)), false);
        }
        // BySceneBody leaves the scene line option at true, so c.sceneLines bears on the by-tag
        // report below and not on this one.
        EXPECT_EQ(BySceneBody(script), c.byScene) << c.name;
        std::vector<std::string> byTag = ElementParagraphs(Generate(script, SVTagsReportPrefs::kByTag, c.sceneLines));
        ASSERT_FALSE(byTag.empty()) << c.name;
        EXPECT_EQ(byTag.front(), "Title|Pilot -- Tags Report By Tag") << c.name;
        byTag.erase(byTag.begin());
        EXPECT_EQ(byTag, c.byTag) << c.name;
    }
    // Without scene lines the tags stand closer.
    const SourceScript script(scenes);
    // This script has no tags, yet the report still defines its elements, so the spacing can be
    // read: 0 before a Tag, against 1 with scene lines on.
    const SVReportDocument made = Generate(script, SVTagsReportPrefs::kByTag, false);
    const SVElement* tag =
        dynamic_cast<SVSPText&>(*made.document->GetMultiPageText()).GetElementList().FindElement("Tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetParagraphSpec()->GetSpaceBefore(), 0);
}

// Tagged text whose definition is gone, or whose definition lost its category, is left out of
// both layouts; the rest is listed.
TEST_F(SVTagsReportTest, TagsWithoutDefinitionOrCategoryAreLeftOut) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"A", "knife"}, {"A", "ghost"}, {"A", "orphan"}});
    const SVUUID things = script.AddCategory("Things", 1);
    const SVUUID lost = script.AddCategory("Lost", 2);
    const SVUUID knife = script.AddTag("knife", things);
    const SVUUID ghost = script.AddTag("ghost", things);
    const SVUUID orphan = script.AddTag("orphan", lost);
    script.Tag(knife, 1);
    script.Tag(ghost, 2);
    script.Tag(orphan, 3);
    // The removals come after the text was tagged, which leaves tagged passages in the script that
    // can no longer be listed. ghost loses its definition, orphan the category above it.
    ASSERT_TRUE(script.Tags().RemoveTagDefinition(ghost));
    ASSERT_TRUE(script.Tags().RemoveTagCategory(lost));
    EXPECT_EQ(BySceneBody(script), (std::vector<std::string>{"INT. A - DAY", "\nThings", "knife", ""}));
    EXPECT_EQ(ElementParagraphs(Generate(script, SVTagsReportPrefs::kByTag)),
              (std::vector<std::string>{"Title|Pilot -- Tags Report By Tag", "Category|Things", "Tag|knife",
                                        "In Scene|INT. A - DAY"}));
    std::vector<SVUUID> ids;
    SVTagsReportUtils::GetTagDefIdsInRange(script.Script(), {0, script.Text().GetTextSize()}, &ids);
    EXPECT_EQ(ids, std::vector<SVUUID>{knife});
}

// Two categories of one sort order keep apart, each with its own tag of the same name, in both
// layouts.
TEST_F(SVTagsReportTest, CategoriesOfEqualSortOrderNeverMix) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"A", "Knife one"}, {"A", "Knife two"}, {"A", "Axe"},
                               {"SH", "INT. B - DAY"}, {"A", "Knife three"}});
    const SVUUID props = script.AddCategory("Props", 3);
    const SVUUID weapons = script.AddCategory("Weapons", 3);
    script.Tag(script.AddTag("Knife", props), 1, 5);
    script.Tag(script.AddTag("Knife", weapons), 2, 5);
    const SVUUID axe = script.AddTag("Axe", weapons);
    script.Tag(axe, 3);
    // Looks up the Knife of Props by category and name, which must not give its namesake in
    // Weapons. Tagging row 5 with it adds INT. B to the Props entry alone.
    const SVUUID knifeOfProps = script.Tags().FindTagDefinitionByText(props, "Knife", false)->GetIdentifier();
    script.Tag(knifeOfProps, 5, 5);
    // With equal sort orders the ids decide, and the test does not fix their values, so the
    // expected lists are put together in whichever order the ids compare.
    const bool propsFirst = props < weapons;
    const std::vector<std::string> propsLines{"Category|Props", "Tag|Knife", "In Scene|INT. A - DAY",
                                              "In Scene|INT. B - DAY"};
    const std::vector<std::string> weaponsLines{"Category|Weapons", "Tag|Axe", "In Scene|INT. A - DAY", "Tag|Knife",
                                                "In Scene|INT. A - DAY"};
    std::vector<std::string> expected{"Title|Pilot -- Tags Report By Tag"};
    for (const auto* lines : propsFirst ? std::vector{&propsLines, &weaponsLines} : std::vector{&weaponsLines, &propsLines})
        expected.insert(expected.end(), lines->begin(), lines->end());
    EXPECT_EQ(ElementParagraphs(Generate(script, SVTagsReportPrefs::kByTag)), expected);

    const std::vector<std::string> body = BySceneBody(script);
    // The first scene takes six lines in either order: the heading, two categories, Knife under
    // Props, and Axe and Knife under Weapons. Counting within these six keeps out the Props
    // heading of INT. B, and a category whose tags were split up would be counted twice.
    ASSERT_GE(body.size(), 6u);
    EXPECT_EQ(std::count(body.begin(), body.begin() + 6, "\nProps"), 1);
    EXPECT_EQ(std::count(body.begin(), body.begin() + 6, "\nWeapons"), 1);
    const std::vector<std::string> first{"INT. A - DAY", propsFirst ? "\nProps" : "\nWeapons"};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), body.begin()));
}

// The definitions of a range: each once, by category, then by name ignoring case, twins in order
// of first appearance.
TEST_F(SVTagsReportTest, TheDefinitionsOfARangeAreOrderedByCategoryThenName) {
    const SourceScript script({{"A", "zebra"}, {"A", "Apple"}, {"A", "apple"}, {"A", "mango"}, {"A", "zebra"}});
    const SVUUID second = script.AddCategory("Second", 2);
    const SVUUID first = script.AddCategory("First", 1);
    const SVUUID zebra = script.AddTag("zebra", first);
    const SVUUID apple = script.AddTag("Apple", first);
    const SVUUID appleLower = script.AddTag("apple", first);
    const SVUUID mango = script.AddTag("mango", second);
    script.Tag(zebra, 0);
    script.Tag(apple, 1);
    script.Tag(appleLower, 2);
    script.Tag(mango, 3);
    script.Tag(zebra, 4);
    std::vector<SVUUID> ids;
    SVTagsReportUtils::GetTagDefIdsInRange(script.Script(), {0, script.Text().GetTextSize()}, &ids);
    // First has sort order 1 although it was added after Second. Apple and apple tie when case is
    // ignored and stay as they appear in the script; zebra is tagged on rows 0 and 4 but comes
    // once, after both.
    EXPECT_EQ(ids, (std::vector<SVUUID>{apple, appleLower, zebra, mango}));
    // A null output pointer has to be accepted. There is no result to compare, so getting past the
    // call is the check.
    SVTagsReportUtils::GetTagDefIdsInRange(script.Script(), {0, script.Text().GetTextSize()}, nullptr);
    ids.clear();
    // The range is empty but sits where mango's tag begins: it takes in no text, so even a tag
    // starting right there does not count. The list is cleared beforehand so that the check is not
    // about ids left from the first call.
    SVTagsReportUtils::GetTagDefIdsInRange(script.Script(), {script.Start(3), script.Start(3)}, &ids);
    EXPECT_TRUE(ids.empty());
}

} // namespace
