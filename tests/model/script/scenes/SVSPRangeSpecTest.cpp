#include "model/LongScreenplay.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SceneTestSupport.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using scene_test::AddUserElements;

namespace {

SVGenericRange<int> Resolve(const SVSPText& text, const SVRangeSpec& spec)
{
    return text.GetRange(spec);
}

} // namespace

// Which paragraphs open a scene: the position sits in the paragraph after the one tested.
TEST(SVSceneRangeSpecTest, APreviousParagraphOpensTheSceneByItsLevelOrItsName)
{
    struct Case {
        std::string opener;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"SH", true},            // Scene Heading, level 2
        {"O2", true},            // Outline 2, level 5: above the scene level
        {"scene heading", true}, // user-defined, level 1, named "Scene Heading" in another case
        {"S", false},            // Shot paginates as a scene heading but opens nothing
        {"A", false},
        {"Epilogue", false},
    };
    for (const Case& c : cases) {
        ScriptBuilder built;
        AddUserElements(built, {"scene heading", "Epilogue"});
        built.SetRows({{"A", "before"}, {c.opener, "OPENER"}, {"A", "inside"}});
        const SVGenericRange<int> range = Resolve(built.Text(), SVSceneRangeSpec(SVPositionSpec(built.ParagraphStart(2) + 2), false));
        EXPECT_EQ(range.start, c.opens ? built.ParagraphStart(1) : built.ParagraphStart(2)) << c.opener;
        EXPECT_EQ(range.end, built.Text().GetTextSize()) << c.opener;
    }
}

// Which paragraphs close a scene: the scene opens at the first paragraph.
TEST(SVSceneRangeSpecTest, AFollowingParagraphClosesTheSceneByItsLevelTypeOrName)
{
    struct Case {
        std::string closer;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"SH", true},
        {"O2", true},           // level 5
        {"EA", true},           // End of Act at level 1 still closes by its type
        {"End of Scene", true}, // user-defined, by name
        {"END OF COLD OPENING", true},
        {"S", false},
        {"SU", false}, // Summary, level 0
        {"Epilogue", false},
        {"A", false},
    };
    for (const Case& c : cases) {
        ScriptBuilder built;
        AddUserElements(built, {"End of Scene", "END OF COLD OPENING", "Epilogue"});
        built.Script().GetElementList().FindElement(SVElement::kEndOfAct)->SetOutlineLevel(1, false, false);
        built.SetRows({{"SH", "INT. HOUSE - DAY"}, {"A", "inside"}, {c.closer, "CLOSER"}, {"A", "after"}});
        const SVGenericRange<int> range = Resolve(built.Text(), SVSceneRangeSpec(SVPositionSpec(3), false));
        EXPECT_EQ(range.start, 0) << c.closer;
        EXPECT_EQ(range.end, c.closes ? built.ParagraphStart(2) : built.Text().GetTextSize()) << c.closer;
        EXPECT_FALSE(range.flag) << c.closer;
    }
}

TEST(SVSceneRangeSpecTest, TextBeforeTheFirstSceneAndTrailingBlanksAndTheSceneLevel)
{
    ScriptBuilder built({{"A", "Fade in."}, {"A", "Dark."}, {"SH", "INT. HOUSE - DAY"}, {"A", "Rain. "}, {"A", ""},
                         {"A", ""}, {"SH", "EXT. GARDEN - NIGHT"}});
    const SVSPText& text = built.Text();
    // Nothing before the position opens a scene: from the position's own paragraph to the first
    // heading.
    EXPECT_EQ(Resolve(text, SVSceneRangeSpec(SVPositionSpec(built.ParagraphStart(1) + 1), false)),
              (SVGenericRange<int>{built.ParagraphStart(1), built.ParagraphStart(2), false}));
    // The position in a heading gives its own scene.
    const int second = built.ParagraphStart(2);
    EXPECT_EQ(Resolve(text, SVSceneRangeSpec(SVPositionSpec(second), false)).end, built.ParagraphStart(6));
    // Trimmed: the two empty paragraphs and the blank go.
    EXPECT_EQ(Resolve(text, SVSceneRangeSpec(SVPositionSpec(second + 3), true)).end, built.ParagraphStart(4) - 2);

    // A clone resolves alike; another accessor is a programming error.
    const SVSceneRangeSpec spec(SVPositionSpec(built.ParagraphStart(3)), false);
    EXPECT_EQ(Resolve(text, *spec.Clone()), Resolve(text, spec));
    EXPECT_THROW((void)spec.ImpGetRange(nullptr), SVAssert);
}

// The scene level is the Scene Heading element's outline level, taken at every resolution.
TEST(SVSceneRangeSpecTest, TheSceneLevelFollowsTheSceneHeadingElement)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"O3", "a beat"}, {"A", "inside"}});
    SVElement& heading = *built.Script().GetElementList().FindElement(SVElement::kSceneHeading);
    const SVSceneRangeSpec spec(SVPositionSpec(built.ParagraphStart(2)), false);
    EXPECT_EQ(Resolve(built.Text(), spec).start, built.ParagraphStart(1)); // Outline 3 is above level 2
    heading.SetOutlineLevel(4, false, false);
    EXPECT_EQ(Resolve(built.Text(), spec).start, 0);
    EXPECT_EQ(spec.GetSceneLevel(), 2);
    heading.SetOutlineLevel(2, false, false);
    EXPECT_EQ(Resolve(built.Text(), spec).start, built.ParagraphStart(1));
}

// An outline's scope runs to its next sibling (or an ancestor's), else to the end of the text.
TEST(SVOutlineRangeSpecTest, TheScopeEndsAtTheNextParagraphOfItsLevelOrAtTheTextEnd)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"O2", "Part A"}, {"SH", "INT. A"}, {"A", "a"}, {"O2", "Part B"},
                         {"SH", "INT. B"}, {"A", "b"}, {"O1", "ACT TWO"}, {"O2", "Part C"}, {"A", "c"}});
    const SVSPText& text = built.Text();
    const int size = text.GetTextSize();
    struct Case {
        const char* what;
        int position;
        int level;
        SVGenericRange<int> expected;
    };
    const std::vector<Case> cases = {
        {"first act up to its sibling", 1, -1, {0, built.ParagraphStart(7), false}},
        {"part up to its sibling", built.ParagraphStart(3), -1, {built.ParagraphStart(1), built.ParagraphStart(4), false}},
        {"last part of an act up to the next act", built.ParagraphStart(5), -1,
         {built.ParagraphStart(4), built.ParagraphStart(7), false}},
        // The last outline of the text keeps its children: its scope reaches the end.
        {"last act", built.ParagraphStart(8), -1, {built.ParagraphStart(8), size, true}},
        {"a given level keeps the nearest outline's start", built.ParagraphStart(9) + 1, 7,
         {built.ParagraphStart(8), size, true}},
        {"a given level overrides the paragraph's", built.ParagraphStart(3), 7,
         {built.ParagraphStart(1), built.ParagraphStart(7), false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(text, SVOutlineRangeSpec(SVPositionSpec(c.position), c.level, false)), c.expected) << c.what;

    // A next sibling that is the last paragraph is not swallowed.
    built.SetRows({{"O2", "Part A"}, {"A", "a"}, {"O2", "Part B"}});
    EXPECT_EQ(Resolve(built.Text(), SVOutlineRangeSpec(SVPositionSpec(0), false)),
              (SVGenericRange<int>{0, built.ParagraphStart(2), false}));
}

TEST(SVOutlineRangeSpecTest, ResolvingLeavesTheSpecsLevelAsItWas)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"O2", "Part A"}, {"A", "a"}, {"O2", "Part B"}, {"A", "b"}});
    const SVOutlineRangeSpec spec(SVPositionSpec(built.ParagraphStart(2)), false);
    const SVGenericRange<int> first = Resolve(built.Text(), spec);
    EXPECT_EQ(first, (SVGenericRange<int>{built.ParagraphStart(1), built.ParagraphStart(3), false}));
    EXPECT_EQ(spec.GetOutlineLevel(), -1);
    // The same spec resolved where an act is the nearest outline takes the act's level.
    built.SetRows({{"O2", "Part A"}, {"O1", "ACT ONE"}, {"A", "a"}, {"O2", "Part B"}, {"A", "b"}});
    EXPECT_EQ(Resolve(built.Text(), spec), (SVGenericRange<int>{built.ParagraphStart(1), built.Text().GetTextSize(), true}));
}

TEST(SVElementRangeSpecTest, TheFirstStretchOfTheElementAtTheStartElseACaret)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}});
    const SVElementRangeSpec spec(1);
    EXPECT_EQ(Resolve(built.Text(), spec), (SVGenericRange<int>{0, built.ParagraphStart(2), false}));
    EXPECT_EQ(Resolve(built.Text(), *spec.Clone()), Resolve(built.Text(), spec));
    EXPECT_EQ(spec.ImpGetRange(nullptr).start, 0x7fffffff);
}

// The spec's walk over format entries against a plain walk paragraph by paragraph, at every
// position of a script where neighbours share formats (two headings, two actions in a row) and a
// paragraph has a style of no element.
TEST(SVSceneRangeSpecTest, TheEntryWalkAgreesWithAParagraphByParagraphWalkEverywhere)
{
    ScriptBuilder built({{"A", "Fade in."}, {"SH", "INT. A"}, {"SH", "INT. B"}, {"A", "one"}, {"A", "two"},
                         {"?", "no element"}, {"O2", "Part"}, {"A", "three"}, {"EA", "END"}, {"SH", "INT. C"},
                         {"A", ""}});
    const SVSPText& text = built.Text();
    const int size = text.GetTextSize();
    const auto opens = [](const SVElement* e) {
        return e && (e->GetOutlineLevel() >= 2 || e->GetName() == "Scene Heading");
    };
    const auto closes = [](const SVElement* e) {
        return e && (e->GetOutlineLevel() >= 2 || e->GetClassType() == SVElement::kEndOfAct);
    };
    for (int at = 0; at <= size; ++at) {
        const int own = text.GetParagraphRange(at).start;
        int start = own;
        for (int p = own;;) {
            if (opens(text.GetElementPtrAt(SVRangeSpec(p)))) {
                start = p;
                break;
            }
            if (p == 0)
                break;
            p = text.GetParagraphRange(p - 1).start;
        }
        int end = text.GetParagraphRange(start).end;
        for (int p = end; p < size;) {
            const SVGenericRange<int> paragraph = text.GetParagraphRange(p);
            const SVElement* element = text.GetElementPtrAt(SVRangeSpec(p));
            if (closes(element))
                break;
            if (element)
                end = paragraph.end;
            p = paragraph.end;
        }
        EXPECT_EQ(Resolve(text, SVSceneRangeSpec(SVPositionSpec(at), false)), (SVGenericRange<int>{start, end, false}))
            << at;
    }
}

namespace {

// Every offset resolved by its own spec, and all of them in one walk, and the scene list's ranges
// kept by that walk: the three agree.
void ExpectOneWalkResolvesAsEachSpec(const SVScript& script, const std::vector<int>& offsets, const std::string& name)
{
    const SVSPText& text = *script.GetText();
    const std::vector<SVGenericRange<int>> walked = SVSceneRangeSpec::ResolveInTextOrder(text, offsets);
    ASSERT_EQ(walked.size(), offsets.size()) << name;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(walked[i], Resolve(text, SVSceneRangeSpec(SVPositionSpec(offsets[i]), false)))
            << name << ": offset " << offsets[i];
    }
    script.ResolveSceneRanges();
    for (int i = 0; i < script.GetSceneCount(); ++i) {
        const SVScene scene = script.GetScene(i);
        EXPECT_EQ(scene.GetRange(), Resolve(text, SVSceneRangeSpec(SVPositionSpec(scene.GetOffset()), false)))
            << name << ": scene " << i;
    }
}

std::vector<int> SceneOffsets(const SVScript& script)
{
    std::vector<int> offsets;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        offsets.push_back(scene->GetOffset());
    return offsets;
}

} // namespace

class SVSceneRangeSpecWalkTest : public GalleyEngineFixture {};

// The scenes' ranges in one walk over a whole screenplay, with omitted scenes, equal those each
// scene's spec resolves to; so do those of every paragraph start, which open no scene themselves.
TEST_F(SVSceneRangeSpecWalkTest, OneWalkOverAScreenplayResolvesAsEachScenesSpec)
{
    LongScreenplay play;
    SVScript& script = play.Builder().Script();
    script.ForceBuildSceneList();
    ASSERT_GT(script.GetSceneCount(), 100);
    for (int k = 9; k >= 0; --k)
        script.GetScene(20 + 7 * k).Omit();
    script.ForceBuildSceneList();
    ExpectOneWalkResolvesAsEachSpec(script, SceneOffsets(script), "scenes");
    std::vector<int> starts;
    const SVSPText& text = play.Text();
    for (int at = 0; at < text.GetTextSize(); at = text.GetParagraphRange(at).end)
        starts.push_back(at);
    ExpectOneWalkResolvesAsEachSpec(script, starts, "paragraphs");
}

// Small scripts: text before the first heading, empty scenes, headings back to back, other
// openers and closers, paragraphs without an element, a last scene ending the text, a scene
// level the heading does not reach, offsets out of order or past the text.
TEST_F(SVSceneRangeSpecWalkTest, OneWalkOverSmallScriptsResolvesAsEachSpec)
{
    struct Case {
        std::string name;
        std::vector<ScriptRow> rows;
        int headingLevel;
        // Typed at the end of the first paragraph: paragraphs that share its format, one entry.
        std::string typed = {};
    };
    const std::vector<Case> cases = {
        {"no heading first",
         {{"A", "Fade in."}, {"A", "Dark."}, {"SH", "INT. HOUSE - DAY"}, {"A", "Rain. "}, {"A", ""}, {"SH", "EXT. B"}},
         2},
        {"back to back",
         {{"SH", "INT. A"}, {"SH", "INT. B"}, {"SH", "INT. C"}, {"A", "one"}, {"SH", ""}, {"SH", "INT. D"}},
         2},
        {"openers and closers",
         {{"A", "Fade in."}, {"SH", "INT. A"}, {"SH", "INT. B"}, {"A", "one"}, {"?", "no element"}, {"O2", "Part"},
          {"A", "three"}, {"EA", "END"}, {"SH", "INT. C"}, {"scene heading", "named"}, {"S", "shot"},
          {"End of Scene", "closer"}, {"C", "JOHN"}, {"D", "Hi."}, {"A", ""}},
         2},
        {"ends in a heading", {{"A", "x"}, {"SH", "INT. A"}, {"A", "y"}, {"SH", "INT. LAST"}}, 2},
        {"heading below the level", {{"SH", "INT. A"}, {"O3", "a beat"}, {"A", "in"}, {"SH", "INT. B"}}, 4},
        {"low scene level", {{"SH", "INT. A"}, {"EA", "END"}, {"A", "in"}, {"End of Scene", "x"}, {"SH", "B"}}, 1},
        {"one heading", {{"SH", "INT. ONLY"}}, 2},
        {"headings of one format", {{"SH", "INT. A"}, {"A", "in"}, {"SH", "INT. B"}}, 2, "\rINT. A2\r\rINT. A3"},
        {"actions of one format", {{"A", "x"}, {"SH", "INT. A"}, {"A", "in"}}, 2, "\ry\rz"},
    };
    for (const Case& c : cases) {
        ScriptBuilder built;
        AddUserElements(built, {"scene heading", "End of Scene"});
        built.SetRows(c.rows);
        built.Script().GetElementList().FindElement(SVElement::kSceneHeading)->SetOutlineLevel(c.headingLevel, false,
                                                                                                false);
        if (!c.typed.empty())
            built.Text().InsertText(c.typed, SVRangeSpec(built.ParagraphStart(1) - 1), false, false);
        built.Script().ForceBuildSceneList();
        ExpectOneWalkResolvesAsEachSpec(built.Script(), SceneOffsets(built.Script()), c.name);
        std::vector<int> starts;
        for (int at = 0; at < built.Text().GetTextSize(); at = built.Text().GetParagraphRange(at).end)
            starts.push_back(at);
        ExpectOneWalkResolvesAsEachSpec(built.Script(), starts, c.name + " paragraphs");
        // Out of order, inside paragraphs and past the end: each by its own spec.
        const int size = built.Text().GetTextSize();
        ExpectOneWalkResolvesAsEachSpec(built.Script(), {size, std::max(size - 1, 0), 1, 0, size + 3},
                                        c.name + " others");
    }
}
