/*
 * Exercises the object that stands in for an omitted scene, first alone and then inside a script.
 * The tests on the lone object compare its recorded drawing calls and pass its stored bytes
 * through Written and ReadBack, whole and cut short. The script tests share a fixture that ties a
 * small script to an undo manager. They omit a scene, compare dumps of the paragraphs, and return
 * to the start by Unomit or by Undo. Scenes are fetched by index from a list that is built first,
 * and the list is built again where an edit comes before the next lookup.
 */
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/EmbedTestObjects.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVOmitSceneUndoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = SVRecordingGraphicsImp::Log;
using sv::test::Describe;

std::string Whole(const SVGalleyText& text)
{
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

SVMemObject Written(const SVEmbeddedOmittedScene& object)
{
    SVMemObject block;
    SVOStream out(block);
    object.Write(out);
    return block;
}

// Reads from a private copy, so one written block can serve several reads cut at different
// lengths. A negative size means the whole block, which leaves 0 free to mean a real cut.
void ReadBack(SVEmbeddedOmittedScene& object, const SVMemObject& block, int size = -1)
{
    SVMemObject copy(block);
    if (size >= 0)
        copy.SetSize(size);
    // Reading has to start at the first byte, whatever position the copied block came with.
    copy.SetPosition(0);
    SVIStream in(copy);
    in.SetVersion(13);
    object.Read(in);
}

class SVEmbeddedOmittedSceneTest : public GalleyEngineFixture {};

TEST_F(SVEmbeddedOmittedSceneTest, TheMarkerIsABoxAndATrianglePointingRight)
{
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    SVEmbeddedOmittedScene scene;
    scene.SetMarkerFillColor(SVColor(250, 240, 230));
    scene.SetMarkerLineColor(SVColor(10, 20, 30));
    // Drops anything logged during the setup, so that the count of seven below covers Draw alone.
    recording->ClearLog();
    scene.Draw(graphics, SVGenericRect<int>(100, 200, 12, 12));
    const Log& log = recording->GetLog();
    // One rectangle and six lines; the checks below index the log up to entry 6, so a shorter log
    // must stop the test here.
    ASSERT_EQ(log.size(), 7u);
    // Calling rfind with position 0 can match only at the very start, which makes this a prefix
    // test.
    EXPECT_EQ(log[0].rfind("DrawRect {100,200,12,12} pen ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("brush " + Describe(SVColor(250, 240, 230))), std::string::npos) << log[0];
    // The triangle is six vertical lines, side by side from x = 103 to 108. Line k runs from 200 +
    // k down to 210 - k, so the first spans 200 to 210 and the last, at k = 5, has both ends at
    // 205: the tip on the right.
    const int tops[] = {200, 201, 202, 203, 204, 205};
    const int bottoms[] = {210, 209, 208, 207, 206, 205};
    for (int k = 0; k < 6; ++k) {
        const std::string line = "DrawLine (" + std::to_string(103 + k) + "," + std::to_string(tops[k]) + ") (" +
                                 std::to_string(103 + k) + "," + std::to_string(bottoms[k]) + ") pen ";
        EXPECT_EQ(log[1 + k].rfind(line, 0), 0u) << log[1 + k];
        EXPECT_NE(log[1 + k].find(Describe(SVColor(10, 20, 30))), std::string::npos) << log[1 + k];
    }
    EXPECT_EQ(scene.GetSize(&graphics), SVGenericDimension<int>(12, 12));
    EXPECT_EQ(scene.GetText(0), "omitted");
    EXPECT_EQ(scene.GetText(1), "++");
    EXPECT_EQ(scene.GetText(2), "hidden");
    EXPECT_EQ(scene.GetKind(), kEmbeddedOmittedScene);
}

// The held text and the viewer frame; the frame is read only while bytes are left, and a length
// the bytes cannot hold leaves the object as it was.
TEST_F(SVEmbeddedOmittedSceneTest, StoredFormKeepsTheSceneAndTheViewerFrame)
{
    SVEmbeddedOmittedScene scene;
    scene.GetText().InsertString("INT. ATTIC - NIGHT", SVRangeSpec(0, 0));
    scene.SetWindowRect(SVGenericRect<int>(40, 50, 300, 200));
    const SVMemObject block = Written(scene);

    SVEmbeddedOmittedScene back;
    ReadBack(back, block);
    EXPECT_EQ(Whole(back.GetText()), "INT. ATTIC - NIGHT");
    EXPECT_EQ(back.GetWindowRect(), SVGenericRect<int>(40, 50, 300, 200));
    EXPECT_EQ(back.GetKind(), kEmbeddedOmittedScene);

    // Without the frame (and the reserved bytes) the text still reads; the frame stays as it was.
    SVEmbeddedOmittedScene noFrame;
    // These numbers differ from the stored 40, 50, 300, 200, so a frame taken from the cut block
    // would show up.
    noFrame.SetWindowRect(SVGenericRect<int>(1, 2, 3, 4));
    ReadBack(noFrame, block, block.GetSize() - 44 - 16);
    EXPECT_EQ(Whole(noFrame.GetText()), "INT. ATTIC - NIGHT");
    EXPECT_EQ(noFrame.GetWindowRect(), SVGenericRect<int>(1, 2, 3, 4));

    // Cut inside the held text: refused, nothing changed.
    SVEmbeddedOmittedScene kept;
    // The object starts with text of its own, so a Read that cleared it before finding the length
    // too large would be caught.
    kept.GetText().InsertString("kept", SVRangeSpec(0, 0));
    EXPECT_ANY_THROW(ReadBack(kept, block, 20));
    EXPECT_EQ(Whole(kept.GetText()), "kept");
    EXPECT_EQ(kept.GetKind(), kEmbeddedOmittedScene);
}

// ---- in the script text ----

class OmittedSceneInScript : public GalleyEngineFixture {
protected:
    // The body runs once both members exist, so the text can be handed a pointer to the finished
    // undo manager.
    OmittedSceneInScript() { Text().SetOwnerUndoMgr(&undo); }
    // Members are destroyed in reverse order, undo before script. The text therefore has to let go
    // of the manager here, or it would be left pointing at a destroyed object.
    ~OmittedSceneInScript() override { Text().SetOwnerUndoMgr(nullptr); }

    SVSPText& Text() const { return script.Text(); }
    // The offset comes back through the variable passed to the search, and the search's own result
    // is not looked at. The number therefore means something only while the text holds such an
    // object, and the tests call this after Omit.
    int ObjectOffset() const
    {
        int at = 0;
        Text().FindEmbeddedRef(at, kEmbeddedOmittedScene);
        return at;
    }

    // Each SH row opens a scene, which gives three: scene 0 has two rows, scene 1 has four, from
    // EXT. ROAD to Late., and scene 2 has two.
    ScriptBuilder script{std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD - NIGHT"},
                                                {"A", "A car."}, {"C", "JOHN"}, {"D", "Late."}, {"SH", "INT. CAR"},
                                                {"A", "Quiet."}}};
    SVUndoMgr undo;
};

// Omitting keeps the heading paragraph, with the omitted heading and the object; the object holds
// the whole scene, and bringing it back gives the scene as it was.
TEST_F(OmittedSceneInScript, OmitAndUnomitRoundTrip)
{
    const std::string before = script.Dump();
    script.Script().ForceBuildSceneList();
    ASSERT_EQ(script.Script().GetSceneCount(), 3);
    script.Script().GetScene(1).Omit();
    // Four paragraphs: the scene became its heading paragraph, the omitted heading and the object.
    const std::string after = script.Dump();
    EXPECT_EQ(after.rfind("SH|INT. HOUSE - DAY / A|Rain. / SH|OMITTED", 0), 0u) << after;
    // The position found here is passed to substr on the next line, which throws if it is npos.
    ASSERT_NE(after.find(" / SH|INT. CAR"), std::string::npos) << after;
    EXPECT_EQ(after.substr(after.find(" / SH|INT. CAR")), " / SH|INT. CAR / A|Quiet.");
    // The first paragraph separator after the omitted heading must be the one before INT. CAR,
    // which proves that no other paragraph stands between them.
    EXPECT_EQ(after.find(" / ", after.find("SH|OMITTED")), after.find(" / SH|INT. CAR")) << after;
    const std::unique_ptr<SVEmbeddedOmittedScene> object = SVEmbeddedOmittedScene::At(Text(), ObjectOffset());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Whole(object->GetText()).rfind("EXT. ROAD - NIGHT", 0), 0u) << Whole(object->GetText());
    EXPECT_NE(Whole(object->GetText()).find("Late."), std::string::npos);
    // The heading of the following scene must not be swept into the object.
    EXPECT_EQ(Whole(object->GetText()).find("INT. CAR"), std::string::npos);

    // Omit changed the paragraphs, so the list is built afresh before scene 1 is looked up again.
    script.Script().ForceBuildSceneList();
    ASSERT_EQ(script.Script().GetSceneCount(), 3);
    EXPECT_TRUE(script.Script().GetScene(1).IsOmitted());
    script.Script().GetScene(1).Unomit();
    EXPECT_EQ(script.Dump(), before);
}

TEST_F(OmittedSceneInScript, TheOmitStepUndoesWithItsOwnNameAndRebuildsTheScenes)
{
    const std::string before = script.Dump();
    script.Script().ForceBuildSceneList();
    {
        // The inner block closes the recording scope before the undo stack is examined.
        SVUndoRecordingScope step(&Text(), SVOmitSceneUndoObject::kUndoType);
        script.Script().GetScene(2).Omit();
    }
    const std::string omitted = script.Dump();
    ASSERT_NE(omitted, before);
    // The cast gives null for a step of another class, so the assertion below also proves which
    // kind of step was recorded.
    auto* step = dynamic_cast<SVOmitSceneUndoObject*>(undo.GetTopUndoObject());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetType(), SVOmitSceneUndoObject::kUndoType);
    // Taken before Undo, because undoing must leave the display of hidden text as it found it.
    const bool shown = Text().ShouldDisplayHiddenText();
    undo.Undo();
    EXPECT_EQ(script.Dump(), before);
    EXPECT_EQ(Text().ShouldDisplayHiddenText(), shown);
    // The scene list was rebuilt by the step: the last scene is there, not omitted.
    ASSERT_EQ(script.Script().GetSceneCount(), 3);
    // The test makes no rebuild call of its own after Undo, so the count and this state come from
    // the step's work.
    EXPECT_FALSE(script.Script().GetScene(2).IsOmitted());
    undo.Redo();
    EXPECT_EQ(script.Dump(), omitted);
}

// Wherever the scene stands, it becomes one heading paragraph holding the omitted heading and
// the object, nothing else: no letter of the old heading and no empty paragraph stay behind. The
// object holds the scene, and bringing it back or undoing gives the script as it was.
TEST_F(OmittedSceneInScript, OmittingAnySceneLeavesOneParagraphAndUndoGivesBackTheStart)
{
    // These six rows form two scenes, with indexes 0 and 1, so the table can omit either the first
    // or the last.
    const std::vector<ScriptRow> three{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD - NIGHT"},
                                       {"A", "A car."}, {"C", "JOHN"}, {"D", "Late."}};
    const struct {
        const char* what;
        std::vector<ScriptRow> rows;
        int scene;
        std::string before; // the dump of the paragraphs before the omitted one
        std::string after;  // and of those after it
        // Paragraphs are parted by \r. A scene with another after it keeps its closing \r, as in
        // "INT. HOUSE - DAY\rRain.\r", while a scene at the end of the script has none.
        std::string held;   // the scene's text the object holds
    } cases[] = {
        {"the last scene", three, 1, "SH|INT. HOUSE - DAY / A|Rain. / ", "", "EXT. ROAD - NIGHT\rA car.\rJOHN\rLate."},
        {"a last scene of its heading alone", {{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD"}}, 1,
         "SH|INT. HOUSE - DAY / A|Rain. / ", "", "EXT. ROAD"},
        {"the first scene", three, 0, "", " / SH|EXT. ROAD - NIGHT / A|A car. / C|JOHN / D|Late.",
         "INT. HOUSE - DAY\rRain.\r"},
        {"the only scene", {{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}}, 0, "", "", "INT. HOUSE - DAY\rRain."},
        {"the only scene, its heading alone", {{"SH", "INT. HOUSE - DAY"}}, 0, "", "", "INT. HOUSE - DAY"},
    };
    for (const auto& c : cases) {
        script.SetRows(c.rows);
        // Empties the stacks after the rows are replaced, so that the single Undo below can reach
        // only this case's omission.
        undo.ClearUndoStacks();
        const std::string start = script.Dump();
        // The plain text is kept beside the dump so that the raw characters, paragraph breaks
        // included, are compared as well.
        const std::string plainStart = Whole(Text());
        script.Script().ForceBuildSceneList();
        {
            SVUndoRecordingScope step(&Text(), SVOmitSceneUndoObject::kUndoType);
            script.Script().GetScene(c.scene).Omit();
        }
        const std::string omitted = script.Dump();
        const int at = ObjectOffset();
        // The object takes up two characters in the text. They are copied from the text itself, so
        // the expected dump demands only that they directly follow OMITTED and end the paragraph,
        // without fixing their values.
        const std::string object = Whole(Text()).substr(at, 2);
        EXPECT_EQ(omitted, c.before + "SH|OMITTED" + object + c.after) << c.what;
        const std::unique_ptr<SVEmbeddedOmittedScene> held = SVEmbeddedOmittedScene::At(Text(), at);
        ASSERT_NE(held, nullptr) << c.what;
        EXPECT_EQ(Whole(held->GetText()), c.held) << c.what;

        undo.Undo();
        EXPECT_EQ(script.Dump(), start) << c.what;
        EXPECT_EQ(Whole(Text()), plainStart) << c.what;
        // Redo restores the omitted state so that Unomit can be tried as a second way back to the
        // same start.
        undo.Redo();
        EXPECT_EQ(script.Dump(), omitted) << c.what;
        script.Script().ForceBuildSceneList();
        script.Script().GetScene(c.scene).Unomit();
        EXPECT_EQ(script.Dump(), start) << c.what;
        EXPECT_EQ(Whole(Text()), plainStart) << c.what;
    }
}

// The script text draws the marker in its page and text colours, and hides it (nothing drawn, no
// room) when the notes say omitted scenes are hidden.
TEST_F(OmittedSceneInScript, TheTextDrawsTheMarkerUnlessOmittedScenesAreHidden)
{
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    const int at = ObjectOffset();
    const memory_ref record = Text().GetEmbedRecordAt(at);
    // The record must exist before the pointer obtained from it is dereferenced on the next line.
    ASSERT_NE(record, nullptr);
    auto& engine = *static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    auto* handler = dynamic_cast<SVEmbeddedSVSPTextMsgHandler*>(Text().GetEmbeddedMsgHandler());
    ASSERT_NE(handler, nullptr);

    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    const draw_points points{};
    recording->ClearLog();
    handler->Draw(kEmbeddedOmittedScene, at, Text(), &engine, graphics, SVGenericRect<int>(100, 200, 12, 12), points);
    // The same box and six lines as for the lone object, but no colours are set here: the fill
    // must match the text's background and the first line its foreground.
    ASSERT_EQ(recording->GetLog().size(), 7u);
    EXPECT_NE(recording->GetLog()[0].find("brush " + Describe(Text().GetBackgroundColor())), std::string::npos);
    EXPECT_NE(recording->GetLog()[1].find(Describe(Text().GetForegroundColor())), std::string::npos);
    EXPECT_EQ(handler->GetSize(kEmbeddedOmittedScene, Text(), &engine, 0), SVGenericDimension<int>(12, 12));

    ASSERT_NE(Text().GetScriptNoteMgr(), nullptr);
    // The handler, record and rectangle stay the same for the second round, so the empty log and
    // the zero size can come only from this setting.
    Text().GetScriptNoteMgr()->SetHideOmittedScenes(true);
    recording->ClearLog();
    handler->Draw(kEmbeddedOmittedScene, at, Text(), &engine, graphics, SVGenericRect<int>(100, 200, 12, 12), points);
    EXPECT_TRUE(recording->GetLog().empty());
    EXPECT_EQ(handler->GetSize(kEmbeddedOmittedScene, Text(), &engine, 0), SVGenericDimension<int>(0, 0));
    Text().GetScriptNoteMgr()->SetHideOmittedScenes(false);
}

} // namespace
