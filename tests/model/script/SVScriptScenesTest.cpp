/*
 * Builds small scripts row by row and checks how the script divides them into scenes, and what a
 * scene answers about its heading, properties, paragraphs, cast and page goal. The script keeps a
 * scene list that goes stale when the text changes; building it refreshes the list and posts
 * notifications, so the tests build before they ask for scenes by index. A scene is a light handle
 * made of a text and an offset, while its title, colour and summary live in the paragraph run of
 * its heading. Expected offsets come from the builder's paragraph starts, not from counted
 * characters.
 */
#include "model/ScriptBuilder.h"
#include "model/script/SceneTestSupport.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using scene_test::AddUserElements;

namespace {

// Reads the list as it stands and builds nothing, so the caller has to build it first or gets the
// offsets of the last build.
std::vector<int> SceneOffsets(const SVScript& script)
{
    std::vector<int> offsets;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        offsets.push_back(scene->GetOffset());
    return offsets;
}

// Records the script's notifications while it lives.
class SceneListListener {
public:
    // Both registrations name the script as sender, so that notifications posted for another
    // script stay out of the log.
    explicit SceneListListener(SVScript& script) : mScript(script)
    {
        // The observer writes into this object's own log, so it is given the log's address before
        // it is registered and can receive anything.
        mObserver.SetTag("seen", &log);
        SVNotificationCenter::GetInstance().AddObserver(&mObserver, "did rebuild scene list", &script);
        SVNotificationCenter::GetInstance().AddObserver(&mObserver, "Script Changed", &script);
    }
    // The notification centre was given the address of mObserver, so the registration has to be
    // taken back before that member is destroyed.
    ~SceneListListener() { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, ""); }
    // A copy would carry an observer that was not registered, since AddObserver is called in the
    // constructor above alone, and that observer could still point at the first object's log.
    SceneListListener(const SceneListListener&) = delete;
    SceneListListener& operator=(const SceneListListener&) = delete;

    void SetReaction(SVRecordingObserver::Reaction reaction) { mObserver.SetReaction(std::move(reaction)); }
    std::vector<std::string> Seen() const { return Describe(log); }

    // Declared before mObserver, so it is built earlier and destroyed later than the observer that
    // writes to it. It is public so that a test can clear it between two builds.
    SVRecordingObserver::Log log;

private:
    SVScript& mScript;
    SVRecordingObserver mObserver;
};

} // namespace

// A scene starts at a paragraph whose element's own class type is Scene Heading or whose
// element is named "Scene Heading" in any case; nothing else starts one.
TEST(SVScriptScenesTest, ScenesStartAtSceneHeadingsByClassTypeOrByNameInAnyCase)
{
    ScriptBuilder built;
    // The elements must exist before SetRows, whose rows refer to them by name. The third is a
    // near miss: its plural name must not start a scene.
    AddUserElements(built, {"SCENE HEADING", "scene heading", "Scene Headings"});
    built.SetRows({{"A", "Fade in."}, {"SH", "INT. HOUSE - DAY"}, {"S", "ANGLE ON JOHN"}, {"SCENE HEADING", "EXT. YARD"},
                   {"?", "styled by no element"}, {"scene heading", "INT. CAR"}, {"Scene Headings", "not one"},
                   {"O2", "Part two"}, {"SU", "a summary"}, {"SH", "INT. END"}});
    SVScript& script = built.Script();
    // Filling in rows does not build the list; it is stale until BuildSceneList runs.
    EXPECT_TRUE(script.IsSceneListStale());
    script.BuildSceneList();
    EXPECT_FALSE(script.IsSceneListStale());
    EXPECT_EQ(SceneOffsets(script), (std::vector<int>{built.ParagraphStart(1), built.ParagraphStart(3),
                                                      built.ParagraphStart(5), built.ParagraphStart(9)}));
    // The scene before an Outline 2 paragraph ends there; the Shot stays inside its scene.
    EXPECT_EQ(script.GetSceneRange(0), (SVGenericRange<int>{built.ParagraphStart(1), built.ParagraphStart(3), false}));
    // Scene 2 starts at row 5 and runs through row 6, whose element only resembles a heading. It
    // stops at the Outline 2 in row 7, not at the next heading in row 9.
    EXPECT_EQ(script.GetSceneRange(2).end, built.ParagraphStart(7));
}

// Pins down the different "no such scene" answers, which callers must not mix up: an invalid
// scene, 0x7fffffff, -1, or the scene count.
TEST(SVScriptScenesTest, LookupsAnswerNeutralValuesOutOfRangeAndTheTwoSearchesAgree)
{
    ScriptBuilder built({{"A", "Fade in."}, {"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"C", "JOHN"},
                         {"D", "Hi."}, {"SH", "INT. C"}, {"A", "c"}, {"SH", "INT. D"}});
    SVScript& script = built.Script();
    script.BuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 4);
    const int size = built.Text().GetTextSize();

    EXPECT_FALSE(script.GetScene(-1).IsValid());
    EXPECT_FALSE(script.GetScene(4).IsValid());
    EXPECT_EQ(script.GetScene(-1).GetOffset(), 0);
    EXPECT_EQ(script.GetSceneRange(4).start, 0x7fffffff);
    // The two ends differ: an index past the last scene gives -1, while a negative index gives
    // 0x7fffffff.
    EXPECT_EQ(script.GetSceneStart(4), -1);
    EXPECT_EQ(script.GetSceneStart(-1), 0x7fffffff);
    EXPECT_EQ(script.GetSceneStart(1), built.ParagraphStart(3));
    EXPECT_EQ(script.FindSceneIndex(script.GetScene(2)), 2);
    // Offset 5 lies inside "Fade in.", where no scene starts, so the search runs to the end and
    // answers the count, 4.
    EXPECT_EQ(script.FindSceneIndex(SVScene(&built.Text(), 5)), 4);
    // The range stops before the paragraph mark. "Fade in." has 8 characters and a mark, so the
    // first scene starts at 9 and the range is 0 to 8.
    EXPECT_EQ(script.GetRangeBeforeFirstScene(), (SVGenericRange<int>{0, built.ParagraphStart(1) - 1, false}));

    // Every position: the binary search against the linear one.
    for (int at = 0; at < size; ++at) {
        // FindSceneAt answers an iterator. Its distance from ScenesBegin is the index, and
        // ScenesEnd gives 4, the same "not found" value that the binary search uses.
        const auto found = script.FindSceneAt(at);
        const int linear = static_cast<int>(found - script.ScenesBegin());
        EXPECT_EQ(script.GetSceneIndexAt(at), linear) << at;
    }
    EXPECT_EQ(script.GetSceneIndexAt(0), 4); // before the first scene
    // The position just behind the text still counts as part of the last scene. The loop stops one
    // short of it, so it is checked here.
    EXPECT_EQ(script.GetSceneIndexAt(size), 3);
    // A caret inside "JOHN", the second paragraph of scene 1, makes that scene the current one
    // although its heading is not selected.
    built.Text().SetSelection(SVRangeSpec(built.ParagraphStart(4) + 1), false);
    EXPECT_EQ(script.GetCurrentSceneIndex(), 1);

    // Scenes from a range start with the scene that holds its start.
    const SVScript::SceneVector from = script.GetScenesFromRange(SVRangeSpec(built.ParagraphStart(5), built.ParagraphStart(7)));
    // The range starts at "Hi.", inside scene 1, and ends in scene 2 before the heading of scene
    // 3. So scene 1 is included from its heading on, and scene 3 is left out.
    ASSERT_EQ(from.size(), 2u);
    EXPECT_EQ(from[0].GetOffset(), built.ParagraphStart(3));
    EXPECT_EQ(from[1].GetOffset(), built.ParagraphStart(6));
}

// With the first heading at 0, taking one off for the paragraph mark would give an end of -1; the
// range must be 0 to 0 instead. Without scenes it covers the whole text.
TEST(SVScriptScenesTest, TheRangeBeforeTheFirstSceneNeverInverts)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    SVScript& script = built.Script();
    script.BuildSceneList();
    EXPECT_EQ(script.GetRangeBeforeFirstScene(), (SVGenericRange<int>{0, 0, false}));
    built.SetRows({{"A", "only action"}, {"A", "more"}});
    script.ForceBuildSceneList();
    EXPECT_EQ(script.GetSceneCount(), 0);
    EXPECT_EQ(script.GetRangeBeforeFirstScene(), (SVGenericRange<int>{0, built.Text().GetTextSize(), false}));
    // With no scenes the count is 0, so this 0 means "not found" and is no valid index.
    EXPECT_EQ(script.GetSceneIndexAt(3), 0);
    built.SetRows({});
    script.ForceBuildSceneList();
    // Without rows the answer is -1, not the count, so a caller has to test for both.
    EXPECT_EQ(script.GetSceneIndexAt(0), -1);
}

// An observer may ask for a rebuild while it is being told of one. The inner call must return
// without posting, or the same reaction would run again from within itself.
TEST(SVScriptScenesTest, ARebuildAnnouncesItselfOnceAndTurnsANestedRebuildAway)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    SVScript& script = built.Script();
    SceneListListener listener(script);
    int nested = 0;
    listener.SetReaction([&](const SVNotification& notification) {
        if (notification.GetName() != "did rebuild scene list")
            return;
        EXPECT_TRUE(script.IsRebuildingSceneList());
        script.ForceBuildSceneList(); // returns at once, leaving the list stale
        ++nested;
    });
    script.BuildSceneList();
    EXPECT_EQ(listener.Seen(), (std::vector<std::string>{"seen:did rebuild scene list", "seen:Script Changed"}));
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(script.IsRebuildingSceneList());
    // The refused request is not lost: it leaves the list stale, so the next BuildSceneList does
    // the work.
    EXPECT_TRUE(script.IsSceneListStale());
    // The reaction has to go first, because it would ask again during this build and leave the
    // list stale once more.
    listener.SetReaction({});
    script.BuildSceneList();
    EXPECT_FALSE(script.IsSceneListStale());
    listener.log.clear();
    script.BuildSceneList(); // not stale: nothing happens
    EXPECT_TRUE(listener.log.empty());
}

// The idle rebuild, the save and the opening of the document rebuild a stale list.
TEST(SVScriptScenesTest, IdleSaveAndOpeningRebuildTheStaleList)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    SVScript& script = built.Script();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Answers whether posting the named notification from the given sender rebuilt the list. Each
    // call ends with a list of one scene, so finding two afterwards shows that the new rows were
    // read.
    const auto rebuiltBy = [&](const std::string& name, SVSubject* sender) {
        built.SetRows({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}});
        centre.PostNotification("Text Changed", script.GetText());
        EXPECT_TRUE(script.IsSceneListStale());
        centre.PostNotification(name, sender);
        const bool rebuilt = !script.IsSceneListStale() && script.GetSceneCount() == 2;
        script.ForceBuildSceneList();
        built.SetRows({{"SH", "INT. A"}});
        script.ForceBuildSceneList();
        return rebuilt;
    };
    EXPECT_TRUE(rebuiltBy("build scene list at idle", &script));
    EXPECT_TRUE(rebuiltBy("document is being saved", &script));
    // The same notification without the script as its sender must leave the list stale.
    EXPECT_FALSE(rebuiltBy("document is being saved", nullptr));
    EXPECT_TRUE(rebuiltBy("document has finished opening", &script));
    // Withdraws an idle notification that may still be queued for this script while the script is
    // alive.
    centre.RemoveIdleNotification("build scene list at idle", &script);
}

TEST(SVSceneTest, AScenesRangeHeadingPropertiesAndParagraphs)
{
    ScriptBuilder built({{"A", "Fade in."}, {"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi."}, {"SH", "EXT. YARD"}});
    SVScript& script = built.Script();
    script.BuildSceneList();
    const SVScene scene = script.GetScene(0);
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.GetScript(), &script);
    EXPECT_EQ(scene.GetRange(), (SVGenericRange<int>{built.ParagraphStart(1), built.ParagraphStart(4), false}));
    // The heading's range takes in its paragraph mark, which GetHeadingText leaves out.
    EXPECT_EQ(scene.GetHeadingParagraphRange(), (SVGenericRange<int>{built.ParagraphStart(1), built.ParagraphStart(2), false}));
    EXPECT_EQ(scene.GetHeadingText(), "INT. HOUSE - DAY");
    // The arguments are a start within the heading and a length: "INT. " fills characters 0 to 4,
    // and the next five are "HOUSE".
    EXPECT_EQ(scene.GetHeadingAttributedText(5, 5).GetText(), "HOUSE");
    EXPECT_EQ(scene.GetText(), "INT. HOUSE - DAY\rJOHN\rHi.\r");
    EXPECT_EQ(scene.GetNumberedHeadingText(), "INT. HOUSE - DAY");
    // The scene is const and can still be edited, because the number is kept with the script and
    // not in the handle.
    scene.SetSceneNumber("12A");
    EXPECT_EQ(scene.GetNumberedHeadingText(), "12A  INT. HOUSE - DAY");
    EXPECT_FALSE(scene.IsOmitted());
    EXPECT_EQ(scene, SVScene(&built.Text(), built.ParagraphStart(1)));
    EXPECT_FALSE(SVScene().GetRange().start != 0x7fffffff);
    EXPECT_EQ(SVScene(&built.Text(), 10000).GetRange().start, 0x7fffffff);
    EXPECT_TRUE(SVScene(&built.Text(), 10000).GetNumberedHeadingText().empty());

    // Properties live in the heading's run, which only an edit makes.
    const SVScene second = script.GetScene(1);
    EXPECT_EQ(second.GetProperties(), nullptr);
    EXPECT_TRUE(second.GetTitle().empty());
    EXPECT_EQ(second.GetColor().GetColor(), SVColor::NoColor());
    second.SetTitle("The yard");
    second.SetColor(SVNamedColor(SVColor::Blue(), "ignored"));
    second.SetSummary("They leave.");
    ASSERT_NE(second.GetProperties(), nullptr);
    EXPECT_EQ(second.GetTitle(), "The yard");
    EXPECT_EQ(second.GetColor().GetColor(), SVColor::Blue());
    EXPECT_EQ(second.GetSummaryText(), "They leave.");
    // Copies the title and the other properties but not the place: the run of the first scene
    // still starts at its own heading, as the range check below shows.
    scene.SetProperties(*second.GetProperties());
    EXPECT_EQ(scene.GetTitle(), "The yard");
    EXPECT_EQ(scene.GetProperties()->GetRange().start, built.ParagraphStart(1));

    // The paragraphs of the range, and where a walk from a paragraph stops.
    std::vector<std::string> walked;
    for (const SVSPParagraph& paragraph : scene)
        walked.push_back(std::to_string(paragraph.GetClassType()) + ":" + paragraph.GetText());
    EXPECT_EQ(walked, (std::vector<std::string>{"2:INT. HOUSE - DAY", "4:JOHN", "6:Hi."}));
    EXPECT_TRUE(SVScene().begin() == SVScene().end());
    const SVSPParagraph before(script, 2);
    // Offset 2 lies within "Fade in."; the paragraph moves back to its start at 0.
    EXPECT_EQ(before.GetOffset(), 0);
    EXPECT_TRUE(before.Next().IsEnd()); // the text before the first scene is one paragraph
    EXPECT_EQ(SVSPParagraph(script, built.ParagraphStart(2) + 1).Next().GetText(), "Hi.");
    // "Hi." is the last paragraph of its scene, so the walk ends there although another heading
    // follows.
    EXPECT_TRUE(SVSPParagraph(script, built.ParagraphStart(3)).Next().IsEnd());
}

// Names are matched without regard to case, character texts also without regard to outer blanks,
// and only members who do not speak can be removed.
TEST(SVSceneTest, CastMembersAndCharacterTexts)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "a"}});
    SVScript& script = built.Script();
    script.BuildSceneList();
    const SVScene scene = script.GetScene(0);
    EXPECT_TRUE(scene.GetCastList().IsEmpty());
    scene.AddCastMember("bob", SVAttributedString("Bob"), true);
    scene.AddCastMember("ann", SVAttributedString(""), false);
    // GetProperties can be dereferenced here because adding the members has already made the
    // heading's run.
    scene.GetProperties()->SetCastListBuilt(true);
    EXPECT_EQ(scene.GetCastList().Size(), 2);
    EXPECT_EQ(scene.GetNonSpeakingCastList().Size(), 1);
    scene.SetCharacterText(" Ann ", SVAttributedString("arc"));
    EXPECT_EQ(scene.GetCharacterText("ann").GetText(), "arc");
    scene.RemoveCharacterText("ANN");
    EXPECT_TRUE(scene.GetCharacterText("ANN").GetText().empty());
    scene.RenameCastMember("ANN", "ANNIE");
    scene.RemoveCastMember("bob"); // speaking: stays
    // Works only if the rename took effect; otherwise no "annie" would be found and two members
    // would remain.
    scene.RemoveCastMember("annie");
    ASSERT_EQ(scene.GetCastList().Size(), 1);
    EXPECT_EQ(scene.GetCastList().At(0).GetName(), "BOB");
}

// The page shown is the whole pages plus one, followed by the rest in eighths. For 2.9 the rest is
// 7.2 eighths, shown as 7/8 on page 3; for 2.94 it is 7.52, which rounds to a full page and gives
// page 4.
TEST(SVSceneTest, GoalTextsCountEighthsOfAPage)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"SH", "INT. A"}});
    built.Script().BuildSceneList();
    const SVScene scene = built.Script().GetScene(0);
    // No goal gives an empty text, whereas a goal of 0.0 gives "[g.1]", so zero does not mean "not
    // set".
    EXPECT_TRUE(scene.GetGoalText().empty());
    const std::vector<std::pair<double, std::string>> goals = {
        {0.0, "[g.1]"}, {0.5, "[g.1 4/8]"}, {1.0, "[g.2]"}, {2.9, "[g.3 7/8]"}, {2.94, "[g.4]"}, {-1.0, ""}};
    for (const auto& [page, text] : goals) {
        scene.SetSubordinateTo(SVSubordinateTo(SVSubordinateTo::kPageGoal, 0, page));
        EXPECT_EQ(scene.GetGoalText(), text) << page;
    }
}
