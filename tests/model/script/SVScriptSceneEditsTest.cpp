#include "model/ScriptBuilder.h"
#include "support/fakes/SVFakeClipboard.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

class SVScriptSceneEditsTest : public GalleyEngineFixture {
protected:
    SVScriptSceneEditsTest()
        : built({{"A", "Fade in."}, {"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}, {"SH", "INT. C"},
                 {"A", "c"}},
                &owner)
    {
        built.Script().SetScriptLoaded();
        built.Text().SetOwnerUndoMgr(&owner.manager);
        built.Script().BuildSceneList();
    }
    ~SVScriptSceneEditsTest() override { built.Text().SetOwnerUndoMgr(nullptr); }

    SVScript& Script() const { return built.Script(); }

    UndoOwner owner;
    ScriptBuilder built;
};

} // namespace

// Each scene edit, made as one undo step, ends as the table says and its undo gives back the
// start's text. (The text's own undo of a deletion that starts at a paragraph start gives the
// first restored paragraph the format of the paragraph it joined, so elements are compared only
// for the insertions.)
TEST_F(SVScriptSceneEditsTest, SceneEditsPlaceTheirParagraphsAndUndoToTheStart)
{
    struct Case {
        const char* name;
        std::function<void(SVScript&)> edit;
        std::string after;
        bool deletes = false;
    };
    const std::vector<Case> cases{
        {"append", [](SVScript& s) { s.AppendScene(); },
         "A|Fade in. / SH|INT. A / A|a / SH|INT. B / A|b / SH|INT. C / A|c / SH|"},
        {"insert 1", [](SVScript& s) { s.InsertScene(1); },
         "A|Fade in. / SH|INT. A / A|a / SH| / SH|INT. B / A|b / SH|INT. C / A|c"},
        {"insert past the end appends", [](SVScript& s) { s.InsertScene(3); },
         "A|Fade in. / SH|INT. A / A|a / SH|INT. B / A|b / SH|INT. C / A|c / SH|"},
        {"delete middle", [](SVScript& s) { s.DeleteScene(1); }, "A|Fade in. / SH|INT. A / A|a / SH|INT. C / A|c", true},
        {"delete last", [](SVScript& s) { s.DeleteScene(2); }, "A|Fade in. / SH|INT. A / A|a / SH|INT. B / A|b", true},
        {"clear first and last",
         [](SVScript& s) {
             s.ClearScenes({s.GetScene(0), s.GetScene(2)});
         },
         "A|Fade in. / SH|INT. B / A|b", true},
    };
    const std::string start = built.Dump();
    auto plain = [this] { return built.Text().GetText(SVRangeSpec(0, built.Text().GetTextSize()), 0, 0, 0, 0); };
    const std::string startText = plain();
    for (const Case& test : cases) {
        {
            const SVUndoRecordingScope step(&Script(), 1);
            test.edit(Script());
        }
        EXPECT_EQ(built.Dump(), test.after) << test.name;
        owner.manager.Undo();
        EXPECT_EQ(plain(), startText) << test.name << ": undo";
        if (!test.deletes) {
            EXPECT_EQ(built.Dump(), start) << test.name << ": undo";
        } else {
            built.SetRows({{"A", "Fade in."}, {"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"},
                           {"SH", "INT. C"}, {"A", "c"}});
        }
        Script().ForceBuildSceneList();
        ASSERT_EQ(Script().GetSceneCount(), 3) << test.name;
    }
}

TEST_F(SVScriptSceneEditsTest, ANegativeIndexOrAnUnknownSceneChangesNothing)
{
    const std::string start = built.Dump();
    Script().InsertScene(-1);
    Script().DeleteScene(-1);
    Script().DeleteScene(3);
    Script().DeleteScenes({SVScene(&built.Text(), 4)});
    EXPECT_EQ(built.Dump(), start);
    EXPECT_EQ(Script().GetSceneCount(), 3);
}

// Deleting the last scene removes the mark before it too and the scene before keeps its title.
TEST_F(SVScriptSceneEditsTest, DeletingTheLastSceneKeepsThePreviousScenesProperties)
{
    SVSPParagraphRun* properties = Script().GetScene(1).GetPropertiesForEdit();
    ASSERT_NE(properties, nullptr);
    properties->SetTitleText("The B scene");
    Script().DeleteScene(2);
    EXPECT_EQ(built.Dump(), "A|Fade in. / SH|INT. A / A|a / SH|INT. B / A|b");
    ASSERT_EQ(Script().GetSceneCount(), 2);
    const SVSPParagraphRun* kept = Script().GetScene(1).GetProperties();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetTitleText(), "The B scene");
    // Scenes 1 and 3 of three: the higher one goes first, so both are found.
    built.SetRows({{"SH", "INT. A"}, {"SH", "INT. B"}, {"SH", "INT. C"}});
    Script().ForceBuildSceneList();
    Script().DeleteScenes({Script().GetScene(0), Script().GetScene(2)});
    EXPECT_EQ(built.Dump(), "SH|INT. B");
}

// Copy and paste of scenes through the scene clipboard, Cut as one undo step.
TEST_F(SVScriptSceneEditsTest, ScenesAreCopiedCutAndPastedThroughTheSceneClipboard)
{
    const SVScopedFakeClipboard clipboard;
    auto plain = [this] { return built.Text().GetText(SVRangeSpec(0, built.Text().GetTextSize()), 0, 0, 0, 0); };
    Script().CopyScenes({Script().GetScene(0)});
    Script().PasteScenesAfter(2);
    EXPECT_EQ(built.Dump(), "A|Fade in. / SH|INT. A / A|a / SH|INT. B / A|b / SH|INT. C / A|c / SH|INT. A / A|a");
    ASSERT_EQ(Script().GetSceneCount(), 4);

    const std::string beforeCut = plain();
    Script().CutScenes({Script().GetScene(1)});
    EXPECT_EQ(built.Dump(), "A|Fade in. / SH|INT. A / A|a / SH|INT. C / A|c / SH|INT. A / A|a");
    owner.manager.Undo();
    EXPECT_EQ(plain(), beforeCut);
    Script().ForceBuildSceneList();
    Script().PasteScenesAfter(-1);
    EXPECT_EQ(built.Dump().substr(0, 30), "A|Fade in. / SH|INT. B / A|b /");
}

// A scene appended after the last one starts the empty paragraph that ends the text: the scene
// list holds it, as it holds every other scene heading.
TEST_F(SVScriptSceneEditsTest, AnAppendedSceneAtTheEndOfTheTextIsInTheSceneList)
{
    Script().AppendScene();
    Script().ForceBuildSceneList();
    ASSERT_EQ(Script().GetSceneCount(), 4);
    EXPECT_EQ(Script().GetScene(3).GetOffset(), built.ParagraphStart(7));
    EXPECT_EQ(Script().GetScene(2).GetHeadingText(), "INT. C");
}
