#include "model/collab/controller/CollabControllerFixture.h"

#include "model/ScriptBuilder.h"
#include "model/collab/document/SVEditOmittedSceneAction.h"
#include "model/collab/document/SVExpandDualDialogueAction.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

#include "core/services/undo/SVUndoMgr.h"

#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/recording/SVRecordingFeatureUses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Range = SVGenericRange<int>;

const std::vector<ScriptRow> kTwoDualDialogues = {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"},
                                                  {"D", "Yo."},   {"A", "Mid"},  {"C", "BEN"}, {"D", "Hey."},
                                                  {"C", "ANN"},   {"D", "Ho."},  {"A", "Out"}};

constexpr SVCollabSelection kUnknown{};

// A press (or double press) on the embedded object of the kind at the offset, a point inside its
// top left corner, as the text engine hands it to the object's server.
bool PressOn(SVSPText& text, int kind, int offset, short verb)
{
    auto* handler = dynamic_cast<SVEmbeddedSVSPTextMsgHandler*>(text.GetEmbeddedMsgHandler());
    if (!handler)
        return false;
    t_select first{};
    first.offset = offset;
    gal_embed_click click{};
    click.object_offset = offset;
    click.first_point = &first;
    click.current_point = &first;
    click.object_rect.top_left = co_ordinate{300, 72};
    click.object_rect.bot_right = co_ordinate{400, 400};
    click.mouse_point = co_ordinate{301, 73};
    auto* engine = static_cast<gal_embed_rec*>(gal_get_memory_record(text.GetEmbedRecordAt(offset), 0, false));
    return handler->HandleMouseEvent(kind, text, engine, click, verb);
}

// The opening installed for the clicks while a test runs, with the test's session.
class InstalledOpening {
public:
    explicit InstalledOpening(const SVCollabController* session)
    {
        SVExpandDualDialogueAction::InstallInPlaceOpening([session] { return session; });
    }
    ~InstalledOpening() { SVDualDialogueEmbedServer::SetInPlaceOpening({}); }
    InstalledOpening(const InstalledOpening&) = delete;
    InstalledOpening& operator=(const InstalledOpening&) = delete;
};

// Two dual dialogues, the first open for editing; a host and a guest in session, so that the
// host's controller knows two writers and their selections.
class SVExpandDualDialogueActionTest : public CollabControllerFixture {
protected:
    SVExpandDualDialogueActionTest()
    {
        SVSPText& text = script.Text();
        const int second = static_cast<int>(Plain().find("BEN"));
        EXPECT_EQ(text.InsertDualDialogue(SVPositionSpec(second), true, 0, false), second);
        EXPECT_EQ(text.InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
        EXPECT_EQ(text.BeginEditDualDialogue(SVPositionSpec(6), 0, Range(1, 1)), 6);
        open = text.GetDualDialogueInEdit().range;
        Host(host);
        Join(guest);
    }

    std::string Plain() const
    {
        return script.Text().GetText(SVRangeSpec(0, script.Text().GetTextSize()), 0, 0, 0, 0);
    }
    // The closed dual dialogue after the open one.
    int Second() const
    {
        for (int at = open.end; at < script.Text().GetTextSize(); ++at)
            if (script.Text().GetEmbeddedRef(at).GetKind() == kEmbeddedDualDialogue)
                return at;
        return -1;
    }
    bool Alerted() const
    {
        return std::any_of(dialogs->alerts.begin(), dialogs->alerts.end(), [](const SVRecordedAlert& alert) {
            return alert.message == SVExpandDualDialogueAction::kInUseMessage;
        });
    }

    ScriptBuilder script{kTwoDualDialogues};
    Range open;
    TestWriter host{bus, "Hana"};
    TestWriter guest{bus, "Gil"};
};

} // namespace

// One dual dialogue is open at a time in a session, and it is the writer's whose selection is in
// it: clicking another opens it only while this writer's selection is inside the open one and no
// other writer's is (a selection never received counts as inside).
TEST_F(SVExpandDualDialogueActionTest, TheOpenDualDialogueBelongsToTheWriterWhoseSelectionIsInside)
{
    ASSERT_GE(Second(), 0);
    const SVCollabSelection inside{open.start + 1, open.start + 1, false};
    const SVCollabSelection outside{0, 0, false};
    const struct Row {
        const char* name;
        bool session;
        SVCollabSelection mine;
        SVCollabSelection other;
        bool opens;
    } rows[] = {
        {"no session", false, outside, inside, true},
        {"mine inside, the other's outside", true, inside, outside, true},
        {"the other's inside", true, inside, inside, false},
        {"mine outside", true, outside, outside, false},
        {"the other's never received", true, inside, kUnknown, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SVScopedRecordingUsageEvents usage;
        dialogs->alerts.clear();
        script.Text().SetSelection(SVRangeSpec(row.mine.start, row.mine.end), false);
        host->SetUserSelection(0, guest.Id(), row.other);
        const int second = Second();
        SVExpandDualDialogueAction action(&script.Text(), second, Range(0, 0), row.session ? &*host : nullptr);
        action.Run(SVMouseEvent());
        EXPECT_EQ(Alerted(), !row.opens);
        const Range now = script.Text().GetDualDialogueInEdit().range;
        EXPECT_EQ(now.start != open.start, row.opens) << "open at " << now.start;
        EXPECT_EQ(std::count(usage.GetEvents().begin(), usage.GetEvents().end(), "DDOpen||"), row.opens ? 1 : 0);
        if (row.opens) {
            // Back to the first one open, for the next row.
            script.Text().CloseDDsInEdit(true, false);
            ASSERT_FALSE(script.Text().IsDualDialogueInEdit());
            ASSERT_EQ(script.Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(1, 1)), 6);
            open = script.Text().GetDualDialogueInEdit().range;
        }
    }
}

// Without a dual dialogue open the test does not apply; the action made for a release shows its
// alert only once the button is up, never while it is held.
TEST_F(SVExpandDualDialogueActionTest, TheAlertWaitsForTheReleaseAndNoOpenOneMeansNoTest)
{
    script.Text().SetSelection(SVRangeSpec(0, 0), false);
    host->SetUserSelection(0, guest.Id(), {open.start + 1, open.start + 1, false});
    SVMouseAction::RunAtRelease(script.Text(),
                                std::make_shared<SVExpandDualDialogueAction>(&script.Text(), Second(), Range(0, 0), &*host));
    EXPECT_TRUE(script.Text().HasMouseUpAction());
    EXPECT_FALSE(Alerted()) << "nothing is shown while the button is held";
    script.Text().RunMouseUpAction();
    EXPECT_TRUE(Alerted());

    dialogs->alerts.clear();
    script.Text().CloseDDsInEdit(true, false);
    ASSERT_FALSE(script.Text().IsDualDialogueInEdit());
    SVExpandDualDialogueAction(&script.Text(), 6, Range(1, 1), &*host).Run(SVMouseEvent());
    EXPECT_FALSE(Alerted());
    EXPECT_TRUE(script.Text().IsDualDialogueInEdit());
    EXPECT_EQ(script.Text().GetSelectionRange().start, 7);

    // Nothing to open at the position (after the last dual dialogue): the selection stays.
    script.Text().CloseDDsInEdit(true, false);
    const int out = static_cast<int>(Plain().rfind("Out"));
    script.Text().SetSelection(SVRangeSpec(2, 2), false);
    SVExpandDualDialogueAction(&script.Text(), out, Range(1, 1), &*host).Run(SVMouseEvent());
    EXPECT_FALSE(script.Text().IsDualDialogueInEdit());
    EXPECT_EQ(script.Text().GetSelectionRange(), Range(2, 2));
}

// A click on a dual dialogue goes through the action: the press's release asks it before the open
// one closes (a collaborator inside it: the alert, and the open one stays), and opens the pressed
// one through it (the use recorded).
TEST_F(SVExpandDualDialogueActionTest, AClickedDualDialogueOpensThroughTheAction)
{
    ASSERT_TRUE(IsInPlaceDualDialogueEditing(script.Text()));
    const InstalledOpening installed(&*host);
    SVScopedRecordingUsageEvents usage;
    script.Text().SetSelection(SVRangeSpec(open.start + 1, open.start + 1), false);
    host->SetUserSelection(0, guest.Id(), {open.start + 1, open.start + 1, false});
    ASSERT_TRUE(PressOn(script.Text(), kEmbeddedDualDialogue, Second(), static_cast<short>(gal_embed_mouse_down)));
    EXPECT_FALSE(Alerted()) << "nothing is shown while the button is held";
    ASSERT_TRUE(script.Text().HasMouseUpAction());
    script.Text().RunMouseUpAction();
    EXPECT_TRUE(Alerted());
    EXPECT_EQ(script.Text().GetDualDialogueInEdit().range.start, open.start);
    EXPECT_TRUE(usage.GetEvents().empty());

    // None open: the pressed one opens through the action.
    dialogs->alerts.clear();
    script.Text().CloseDDsInEdit(true, false);
    ASSERT_FALSE(script.Text().IsDualDialogueInEdit());
    int pressed = 8; // after the first, closed again
    while (pressed < script.Text().GetTextSize() && script.Text().GetEmbeddedRef(pressed).GetKind() != kEmbeddedDualDialogue)
        ++pressed;
    ASSERT_TRUE(PressOn(script.Text(), kEmbeddedDualDialogue, pressed, static_cast<short>(gal_embed_mouse_down)));
    script.Text().SetSelection(SVRangeSpec(pressed, pressed), false); // where the engine puts the caret
    script.Text().RunMouseUpAction();
    EXPECT_FALSE(Alerted());
    ASSERT_TRUE(script.Text().IsDualDialogueInEdit());
    EXPECT_EQ(script.Text().GetDualDialogueInEdit().range.start, pressed);
    EXPECT_EQ(std::count(usage.GetEvents().begin(), usage.GetEvents().end(), "DDOpen||"), 1);
}

// The omitted-scene action opens the scene only while the object at its position is one: a
// collaborator's command may have brought the scene back before the release.
class SVEditOmittedSceneActionTest : public GalleyEngineFixture {};

TEST_F(SVEditOmittedSceneActionTest, AnOmittedSceneOpensOnlyWhileItIsThere)
{
    ScriptBuilder script(std::vector<ScriptRow>{
        {"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD - NIGHT"}, {"A", "Late."}, {"SH", "INT. CAR"}, {"A", "Quiet."}});
    SVUndoMgr undo;
    script.Text().SetOwnerUndoMgr(&undo);
    std::vector<int> opened;
    SVSPText::OmittedSceneActions actions = script.Text().GetOmittedSceneActions();
    actions.open = [&opened](int position) { opened.push_back(position); };
    script.Text().SetOmittedSceneActions(actions);
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    int at = 0;
    script.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
    ASSERT_EQ(script.Text().GetEmbeddedRef(at).GetKind(), kEmbeddedOmittedScene);

    SVEditOmittedSceneAction(&script.Text(), at).Run(SVMouseEvent());
    EXPECT_EQ(opened, std::vector<int>{at});
    // Brought back meanwhile: the same action does nothing now.
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Unomit();
    SVEditOmittedSceneAction(&script.Text(), at).Run(SVMouseEvent());
    EXPECT_EQ(opened.size(), 1u);

    // A double click's release likewise: it opens the scene, or nothing once the scene is back.
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    at = 0;
    script.Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
    for (const bool broughtBack : {false, true}) {
        SCOPED_TRACE(broughtBack ? "brought back before the release" : "still omitted");
        opened.clear();
        ASSERT_TRUE(PressOn(script.Text(), kEmbeddedOmittedScene, at, static_cast<short>(gal_embed_double_click)));
        if (broughtBack) {
            script.Script().ForceBuildSceneList();
            script.Script().GetScene(1).Unomit();
        }
        ASSERT_TRUE(script.Text().HasMouseUpAction());
        script.Text().RunMouseUpAction();
        EXPECT_EQ(opened, broughtBack ? std::vector<int>{} : std::vector<int>{at});
    }
    script.Text().SetOwnerUndoMgr(nullptr);
}
