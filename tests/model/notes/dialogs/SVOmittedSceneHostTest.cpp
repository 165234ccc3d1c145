/*
 * Drives an omitted-scene window through opening, write-back, replacement and teardown. The
 * fixture omits the second scene of a small script and keeps the position of the object that now
 * holds it; the test then works through the host and the note manager. Recording windows log their
 * calls, so the order of the lines is what gets compared, while the scene read back from the
 * object shows whether an edit arrived.
 */
#include "model/notes/NotesTestSupport.h"
#include "model/notes/dialogs/NoteDialogFakes.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/dialogs/SVOmittedSceneHost.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/scripttext/omitted/SVOmittedSceneWindowFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A script whose second scene is omitted, and the omitted-scene window factory.
class OmittedSceneWindows : public NotesFixture {
protected:
    OmittedSceneWindows()
        : NotesFixture({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD - NIGHT"}, {"A", "A car."}})
    {
        Text().SetOwnerUndoMgr(&undo);
        // Scenes are counted from 0 in this list, so GetScene(1) is the EXT. ROAD scene.
        script.Script().ForceBuildSceneList();
        script.Script().GetScene(1).Omit();
        Text().FindEmbeddedRef(objectAt, kEmbeddedOmittedScene);
        SVOmittedSceneWindowFactory::GetInstance(std::make_unique<RecordingWindowFactory>(log));
    }
    ~OmittedSceneWindows() override
    {
        SVOmittedSceneWindowFactory::Reset();
        // The undo manager is a member of this class and is destroyed before the base fixture, so
        // the text has to let go of it here.
        Text().SetOwnerUndoMgr(nullptr);
    }

    SVOmittedSceneHost& Host() const { return SVScriptNoteDialogsMgr::For(Notes()).GetOmittedScenes(); }
    std::string StoredSceneText() const
    {
        const std::unique_ptr<SVEmbeddedOmittedScene> scene = SVEmbeddedOmittedScene::At(Text(), objectAt);
        return scene ? scene->GetText().GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0) : "";
    }

    SVUndoMgr undo;
    int objectAt = 0;
    WindowLog log;
};

TEST_F(OmittedSceneWindows, OnlyAnOmittedSceneOpensAWindowAndItsEditsAreWrittenBack)
{
    ASSERT_NE(SVEmbeddedOmittedScene::At(Text(), objectAt), nullptr);
    Host().OpenOmittedSceneWindow(0);
    EXPECT_TRUE(log.empty()) << "no omitted scene at the heading's first character";

    Host().OpenOmittedSceneWindow(objectAt);
    EXPECT_EQ(log, WindowLog{"window 1 open 10x10"});
    Host().OpenOmittedSceneWindow(0);
    EXPECT_NE(Host().GetOmittedSceneWindow(), nullptr) << "another object leaves the open window be";
    // Saving the text commits the window first.
    Notes().StoreOpenViewer();
    // A match at position 0 makes this a prefix test: the fake's write-back put "Edited " in front
    // of the heading.
    EXPECT_EQ(StoredSceneText().rfind("Edited EXT. ROAD - NIGHT", 0), 0u) << StoredSceneText();

    log.clear();
    Host().ShowOmittedScene(SVPositionSpec(objectAt));
    // The fake's Close writes back first, and the old window is gone before its successor opens.
    EXPECT_EQ(log, (WindowLog{"window 1 write back", "window 1 close", "window 1 deleted", "window 2 open 10x10"}));

    // The window goes with the note manager's dialogs.
    log.clear();
    Notes().SetDialogsHooks(nullptr);
    EXPECT_EQ(log, (WindowLog{"window 2 write back", "window 2 close", "window 2 deleted"}));
    Notes().StoreOpenViewer();
    EXPECT_EQ(log.size(), 3u) << "no viewer store is left behind";
}

} // namespace
