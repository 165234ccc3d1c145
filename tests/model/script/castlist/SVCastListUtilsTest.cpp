#include "model/script/castlist/SVCastListUtils.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CastListUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

// The names of a list with "*" after the speaking ones: "BOB* ANN ZED*".
std::string Names(const SVCastList& castList)
{
    std::string out;
    for (const SVCastMember& member : castList) {
        if (!out.empty())
            out += ' ';
        out += member.GetName() + (member.IsSpeaking() ? "*" : "");
    }
    return out;
}

// Every notification of the names the script posts, with its info.
class CastListRecorder : public SVObserver {
public:
    explicit CastListRecorder(SVScript& script) : mScript(script)
    {
        for (const char* name : {"scene properties changed", "Cast List Changed"})
            SVNotificationCenter::GetInstance().AddObserver(this, name, &script);
    }
    ~CastListRecorder() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override
    {
        seen.push_back(notification.GetName() + (notification.GetInfo().empty() ? "" : " " + notification.GetInfo()));
    }
    std::vector<std::string> seen;

private:
    SVScript& mScript;
};

class CastListRules : public GalleyEngineFixture {
protected:
    SVScript& Script() const { return built.Script(); }
    SVScene Scene(int index) const { return Script().GetScene(index); }
    SVCastListUtils Rules() const { return SVCastListUtils(&Script()); }
    // The scene's list as the script stores it once every scene was built again.
    std::string SceneNames(int index) const
    {
        Script().ForceBuildSceneList();
        Script().RefreshAllCastLists();
        return Names(Scene(index).GetCastList());
    }

    CastListUndoOwner owner;
    ScriptBuilder built{std::vector<ScriptRow>{}, &owner};
};

} // namespace

TEST(CastListNames, MakeUniqueNameCountsPastTheHighestNumberAndNeverWraps)
{
    struct Case {
        std::vector<std::string> names;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, "NEW CHARACTER"},
        {{"JOHN", "NEW"}, "NEW CHARACTER"},
        {{"NEW CHARACTER"}, "NEW CHARACTER 2"},
        {{"NEW CHARACTER", "NEW CHARACTER 2"}, "NEW CHARACTER 3"},
        {{"NEW CHARACTER 3", "NEW CHARACTER"}, "NEW CHARACTER 4"},
        {{"NEW CHARACTER 7"}, "NEW CHARACTER 8"},
        {{"NEW CHARACTERS"}, "NEW CHARACTER 2"},
        {{"NEW CHARACTER -3"}, "NEW CHARACTER"},
        {{"new character 5"}, "NEW CHARACTER"},
        {{"NEW CHARACTER 2147483647"}, "NEW CHARACTER 2147483648"},
        {{"NEW CHARACTER 99999999999999999999999"}, "NEW CHARACTER 9223372036854775807"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& name : c.names)
            joined += "[" + name + "]";
        EXPECT_EQ(SVCastListUtils::MakeUniqueName(c.names, SVCastListUtils::kNewCharacterBase), c.expected) << joined;
    }
}

TEST_F(CastListRules, CueNamesAreCleanedAndCuesWithoutANameLeftOut)
{
    struct Case {
        const char* cue;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"JOHN", {"JOHN"}},         {"JOHN (V.O.)", {"JOHN"}},    {"MARY (CONT'D)", {"MARY"}},
        {"  \tBOB  ", {"BOB"}},     {"(O.S.) JOHN", {}},          {"DR. NO(V.O.)", {"DR. NO"}},
        {"", {}},                   {"ann", {"ann"}},
    };
    for (const Case& c : cases) {
        built.SetRows({{"SH", "INT. ROOM"}, {"C", c.cue}, {"D", "Line."}});
        SVSPText& text = built.Text();
        EXPECT_EQ(Rules().GetNamesFromCharacterCuesInRange(&text, {0, text.GetTextSize(), false}), c.expected)
            << c.cue;
    }
    // An unresolved range and a missing text give no names.
    EXPECT_TRUE(Rules().GetNamesFromCharacterCuesInRange(&built.Text(), {0x7fffffff, 0, false}).empty());
    EXPECT_TRUE(Rules().GetNamesFromCharacterCuesInRange(nullptr, {0, 10, false}).empty());
}

TEST_F(CastListRules, ASceneListsDualDialogueSpeakersThenCuesThenStoredNonSpeakingNames)
{
    built.SetRows({{"SH", "INT. HOUSE"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY (V.O.)"}, {"D", "Yo."},
                   {"C", "john (CONT'D)"}, {"D", "Again."}, {"G", ""}, {"C", "ANN"}, {"D", "Me."},
                   {"SH", "EXT. YARD"}, {"A", "Nobody."}});
    dualtest::Embed(built, 7, {{"C", "BOB"}, {"D", "One."}}, {{"C", "ANN (O.S.)"}, {"D", "Two."}});
    Script().ForceBuildSceneList();
    ASSERT_EQ(Script().GetSceneCount(), 2);
    // Stored non-speaking names: BOB speaks now and is listed once, where he speaks; ZED stays.
    Scene(0).AddCastMember("ZED", SVAttributedString(), false);
    Scene(0).AddCastMember("BOB", SVAttributedString(), false);
    Scene(1).AddCastMember("CAL", SVAttributedString(), false);

    EXPECT_EQ(Names(Rules().BuildSceneCastList(Scene(0))), "BOB* ANN* JOHN* MARY* ZED");
    EXPECT_EQ(Names(Rules().BuildSceneCastList(Scene(1))), "CAL");

    // The stored list follows the sort option: byte order, speaking names in build order first,
    // or the custom order before the others in build order.
    struct Order {
        int option;
        std::vector<std::string> custom;
        const char* expected;
    };
    const std::vector<Order> orders = {
        {0, {}, "ANN* BOB* JOHN* MARY* ZED"},
        {1, {}, "BOB* ANN* JOHN* MARY* ZED"},
        {2, {"ZED", "MARY"}, "ZED MARY* BOB* ANN* JOHN*"},
    };
    for (const Order& order : orders) {
        Script().SetCastListSortOption(order.option);
        Script().SetCustomCastOrder(order.custom);
        EXPECT_EQ(SceneNames(0), order.expected) << order.option;
    }
    Script().SetCastListSortOption(0);

    SVCastListUtils rules = Rules();
    EXPECT_TRUE(rules.IsSpeakingInScene("ANN", Scene(0)));
    EXPECT_FALSE(rules.IsSpeakingInScene("ann", Scene(0)));
    EXPECT_TRUE(rules.IsNonSpeakingInScene("ZED", Scene(0)));
    EXPECT_FALSE(rules.IsNonSpeakingInScene("ANN", Scene(0)));
    EXPECT_TRUE(rules.SceneHasCharacter("mary", Scene(0)));
    EXPECT_TRUE(rules.IsCharacterInScene("mary", Scene(0)));
    EXPECT_FALSE(rules.IsCharacterInScene("JOHN", Scene(1)));
}

TEST_F(CastListRules, AnEmptyDualDialogueColumnAddsAnEmptyName)
{
    built.SetRows({{"SH", "INT. HOUSE"}, {"G", ""}, {"A", "Done."}});
    dualtest::Embed(built, 1, {{"C", ""}, {"D", "Hm."}}, {{"C", "ANN"}, {"D", "Yes."}});
    Script().ForceBuildSceneList();
    const SVCastList castList = Rules().BuildSceneCastList(Scene(0));
    ASSERT_EQ(castList.Size(), 2);
    EXPECT_EQ(castList.At(0).GetName(), "");
    EXPECT_EQ(castList.At(1).GetName(), "ANN");
}

// An omitted scene lists the speakers of the text its object holds. Only the omitted-scene
// object counts: a dual dialogue put before it in the heading is not read as one.
TEST_F(CastListRules, AnOmittedSceneListsTheSpeakersItsObjectHolds)
{
    built.SetRows({{"SH", "INT. HOUSE"}, {"C", "JOHN"}, {"D", "Hi."}, {"SH", "EXT. ROAD"}, {"C", "MARY"},
                   {"D", "Late."}, {"C", "PAUL"}, {"D", "Yes."}, {"SH", "INT. CAR"}, {"C", "ZED"}, {"D", "Go."}});
    Script().ForceBuildSceneList();
    Scene(1).AddCastMember("EXTRA", SVAttributedString(), false);
    Scene(1).Omit();
    Script().ForceBuildSceneList();
    ASSERT_EQ(Script().GetSceneCount(), 3);
    ASSERT_TRUE(Scene(1).IsOmitted());
    EXPECT_EQ(Names(Rules().BuildSceneCastList(Scene(1))), "MARY* PAUL* EXTRA");
    EXPECT_EQ(Names(Rules().BuildSceneCastList(Scene(2))), "ZED*");

    // A dual dialogue in front of the omitted scene's object, in its heading paragraph.
    dualtest::Embed(built, 3, {{"C", "LEFT"}, {"D", "A."}}, {{"C", "RIGHT"}, {"D", "B."}});
    Script().ForceBuildSceneList();
    ASSERT_EQ(Script().GetSceneCount(), 3) << built.Dump();
    ASSERT_TRUE(Scene(1).IsOmitted());
    EXPECT_EQ(Names(Rules().BuildSceneCastList(Scene(1))), "MARY* PAUL* EXTRA");
}

TEST_F(CastListRules, TheScriptListMergesScenesAndWithoutScenesListsRawCues)
{
    built.SetRows({{"SH", "INT. ONE"}, {"C", "BOB"}, {"D", "A."}, {"SH", "INT. TWO"}, {"C", "ANN"}, {"D", "B."},
                   {"C", "ZED"}, {"D", "C."}});
    Script().ForceBuildSceneList();
    Scene(0).AddCastMember("ZED", SVAttributedString(), false);
    Scene(0).AddCastMember("CAL", SVAttributedString(), false);
    // A name keeps the place of its first scene and speaks when it speaks in any.
    EXPECT_EQ(Names(Rules().GetScriptCastList()), "BOB* CAL ZED* ANN*");

    built.SetRows({{"A", "No heading."}, {"C", "JOHN (V.O.)"}, {"D", "Hi."}, {"C", "mary"}, {"D", "Yo."}});
    Script().ForceBuildSceneList();
    EXPECT_EQ(Names(Rules().GetScriptCastList()), "JOHN (V.O.) MARY");
}

TEST_F(CastListRules, RefusedNamesQueueAnAlertAndCallBackWhenItCloses)
{
    built.SetRows({{"SH", "INT. ROOM"}, {"C", "BOB"}, {"D", "Hi."}});
    Script().ForceBuildSceneList();
    Script().RefreshAllCastLists();
    SVScopedDialogFactory<> dialogs;
    struct Case {
        const char* name;
        bool accepted;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", false, "Non-speaking characters cannot have blank names"},
        {"bob", false, "BOB is already in the scene"},
        {" ", true, nullptr},
        {"ANN", true, nullptr},
    };
    for (const Case& c : cases) {
        dialogs->alerts.clear();
        int calledBack = 0;
        EXPECT_EQ(Rules().ValidateCharacterInScene(c.name, Scene(0), [&calledBack] { ++calledBack; }), c.accepted)
            << c.name;
        if (c.accepted) {
            EXPECT_TRUE(dialogs->alerts.empty()) << c.name;
            EXPECT_EQ(calledBack, 0);
        } else {
            ASSERT_EQ(dialogs->alerts.size(), 1u) << c.name;
            EXPECT_EQ(dialogs->alerts[0].message, c.message);
            EXPECT_EQ(dialogs->alerts[0].informative, "");
            EXPECT_EQ(dialogs->alerts[0].buttonSet, 0);
            EXPECT_EQ(calledBack, 1);
        }
    }
    // Without a callback the refusal still answers false.
    EXPECT_FALSE(Rules().ValidateCharacterInScene("", Scene(0), {}));
}

// Each edit is one step on the script's manager; undoing it puts the scenes' lists back, redoing
// it does the edit again.
TEST_F(CastListRules, NonSpeakingEditsUndoAndRedoAsOneStepEach)
{
    built.SetRows({{"SH", "INT. ONE"}, {"C", "BOB"}, {"D", "A."}, {"SH", "INT. TWO"}, {"C", "ANN"}, {"D", "B."},
                   {"SH", "INT. THREE"}, {"A", "Empty."}});
    Script().ForceBuildSceneList();
    Script().RefreshAllCastLists();
    SVUndoMgr& undo = owner.manager;
    CastListRecorder recorder(Script());
    const SVCastListUtils rules = Rules();

    rules.AddNonSpeakingCharacter("zed", Scene(0));
    rules.AddNonSpeakingCharacter("ZED", Scene(1));
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB* ZED");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"scene properties changed " + std::to_string(Scene(0).GetOffset()),
                                                       "scene properties changed " + std::to_string(Scene(1).GetOffset())}));
    undo.Undo();
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN*");
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB* ZED");
    undo.Redo();
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN* ZED");

    // Removing from the script: one step over both scenes, then "Cast List Changed" once.
    recorder.seen.clear();
    EXPECT_TRUE(rules.RemoveNonSpeakingCharacterFromScript("Zed"));
    EXPECT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(recorder.seen.back(), "Cast List Changed");
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB*");
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN*");
    undo.Undo();
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB* ZED");
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN* ZED");

    // Refusals record no step and post nothing.
    const std::size_t steps = undo.GetUndoCount();
    recorder.seen.clear();
    EXPECT_FALSE(rules.RemoveNonSpeakingCharacterFromScript("NOBODY"));
    EXPECT_FALSE(rules.RemoveNonSpeakingCharacterFromScene("BOB", Scene(0), true));
    EXPECT_FALSE(rules.RenameCharacterInScene("ZED", "bob", Scene(0), true));
    EXPECT_FALSE(rules.RenameCharacterInScene("NOBODY", "CAL", Scene(0), true));
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_TRUE(recorder.seen.empty());

    EXPECT_TRUE(rules.RenameCharacterInScene("zed", "cal", Scene(1), true));
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN* CAL");
    undo.Undo();
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN* ZED");

    EXPECT_TRUE(rules.RemoveNonSpeakingCharacterFromScene("zed", Scene(1), false));
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN*");
    EXPECT_EQ(rules.GetNewCharacterName(Scene(2)), "NEW CHARACTER");
}

TEST_F(CastListRules, AutomaticCastListSettingsConvertParagraphs)
{
    const std::vector<ScriptRow> rows = {{"SH", "INT. ROOM"}, {"CL", "BOB, ANN"}, {"S", "ANGLE ON"}, {"A", "Go."}};
    struct Case {
        bool generate;
        const char* element;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {true, "Cast List", "SH|INT. ROOM / CL|BOB, ANN / S|ANGLE ON / A|Go."},
        {false, "Cast List", "SH|INT. ROOM / G|BOB, ANN / S|ANGLE ON / A|Go."},
        {false, "Shot", "SH|INT. ROOM / G|BOB, ANN / S|ANGLE ON / A|Go."},
        {true, "Shot", "SH|INT. ROOM / G|BOB, ANN / CL|ANGLE ON / A|Go."},
        {true, "No Such Element", "SH|INT. ROOM / G|BOB, ANN / S|ANGLE ON / A|Go."},
    };
    for (const Case& c : cases) {
        built.SetRows(rows);
        Rules().ApplyAutoCastListSettings(c.generate, c.element);
        EXPECT_EQ(built.Dump(), c.expected) << c.generate << " " << c.element;
    }
}

// The idle work of the script builds the lists through the rules: the first tick every scene's,
// an edit only the scenes it touched, and a scene whose list was never built asks for it.
TEST_F(CastListRules, IdleRefreshAndTheConstRequestBuildListsThroughTheRules)
{
    built.SetRows({{"SH", "INT. ONE"}, {"C", "BOB"}, {"D", "A."}, {"SH", "INT. TWO"}, {"C", "ANN"}, {"D", "B."}});
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    Script().ForceBuildSceneList();
    Script().DoPeriodicAction();
    EXPECT_EQ(Script().GetPendingRange().start, -2);
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB*");
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ANN*");
    centre.PostNotification("build scene list at idle", &Script());
    Script().DoPeriodicAction();

    // A cue typed into the second scene: its list follows at the next tick, the first is left.
    const int cue = built.ParagraphStart(4);
    built.Text().SetSelection(SVRangeSpec(cue, cue), false);
    built.Text().InsertString("Z", SVRangeSpec(cue, cue));
    centre.PostNotification("build scene list at idle", &Script());
    Scene(0).SetCastList(SVCastList({"KEPT"}, false));
    Script().DoPeriodicAction();
    EXPECT_EQ(Names(Scene(1).GetCastList()), "ZANN*");
    EXPECT_EQ(Names(Scene(0).GetCastList()), "KEPT");

    // Save builds every list (a stored name that does not speak stays).
    centre.PostNotification("document is being saved", &Script());
    EXPECT_EQ(Names(Scene(0).GetCastList()), "BOB* KEPT");
}

// A deletion that takes a scene heading and leaves part of that scene gives the scene's cast list
// to the scene where the deletion starts; a deletion of whole scenes gives nothing, however many
// pieces the text deletes it in.
TEST_F(CastListRules, ADeletedHeadingGivesItsCastListToTheSceneWhereTheDeletionStarts)
{
    // Longer than a text block of the engine, so that a deletion of the scene comes in pieces.
    const std::string longAction(11000, 'x');
    const std::vector<ScriptRow> rows = {{"SH", "INT. ONE"}, {"C", "BOB"},     {"D", "A."},
                                         {"A", "Stays."},    {"SH", "INT. TWO"}, {"A", longAction},
                                         {"C", "ANN"},       {"D", "B."},       {"SH", "INT. THREE"},
                                         {"A", "End."}};
    struct Case {
        const char* name;
        int fromParagraph;
        int fromOffset;
        int toParagraph;
        int toOffset;
        const char* first;
    };
    const std::vector<Case> cases = {
        {"into the second scene", 3, 0, 6, 0, "ANN* BOB* ZED"},
        {"into the second scene's text", 3, 2, 5, 4, "ANN* BOB* ZED"},
        {"the whole second scene", 4, 0, 8, 0, "BOB*"},
        {"from the first scene up to the third", 3, 2, 8, 0, "BOB*"},
        {"within the second scene", 5, 0, 6, 0, "BOB*"},
    };
    for (const Case& c : cases) {
        built.SetRows(rows);
        Script().ForceBuildSceneList();
        ASSERT_EQ(Script().GetSceneCount(), 3);
        Scene(1).AddCastMember("ZED", SVAttributedString(), false);
        const int from = built.ParagraphStart(c.fromParagraph) + c.fromOffset;
        const int to = built.ParagraphStart(c.toParagraph) + c.toOffset;
        built.Text().RemoveText(SVRangeSpec(from, to));
        EXPECT_EQ(SceneNames(0), c.first) << c.name;
    }
}
