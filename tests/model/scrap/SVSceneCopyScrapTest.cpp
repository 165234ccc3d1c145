/*
 * Exercises the scrap that carries whole scenes between scripts, from the choice of scenes through
 * bytes or the clipboard to the paste. A scrap holds scenes by index together with a number naming
 * their source script, and that number decides which paste rule applies. In the stream a count
 * comes first, then an index and a scene for each entry, then the source number. BuildSceneList is
 * called on a script before its scenes are copied, counted or pasted among.
 */
#include "model/scrap/SVSceneCopyScrap.h"

#include "model/ScriptBuilder.h"
#include "model/scrap/ScrapBytes.h"
#include "support/fakes/SVFakeClipboard.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/scrap/SVScrapSourceIdentity.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<ScriptRow> EightScenes()
{
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 8; ++scene) {
        rows.push_back({"SH", "INT. ROOM " + std::to_string(scene)});
        rows.push_back({"A", "Action " + std::to_string(scene) + "."});
    }
    return rows;
}

SVSceneCopyScrap ReadScenes(const ScrapBytes& bytes)
{
    SVMemObject data = bytes.Memory();
    SVIStream in(data);
    SVSceneCopyScrap scrap;
    scrap.Read(in);
    return scrap;
}

} // namespace

TEST(SVSceneCopyScrapTest, InTheSourceScriptScenesGoNeitherOntoNorRightAfterAHeldScene)
{
    ScriptBuilder built(EightScenes());
    built.Script().BuildSceneList();
    ASSERT_EQ(built.Script().GetSceneCount(), 8);
    const SVSceneCopyScrap scrap(built.Script(), {2, 5});
    EXPECT_EQ(scrap.GetSceneIndices(), (std::set<int>{2, 5}));
    EXPECT_TRUE(scrap.IsFromScript(built.Script()));

    std::vector<int> allowed;
    // The loop goes one step past both ends, so -1 and 9 are seen to be refused. An index names
    // the scene to paste before, and 8 stands for the end. With scenes 2 and 5 held, 2 and 5 fall
    // out, and so do 3 and 6, the places right behind them.
    for (int index = -1; index <= 9; ++index)
        if (scrap.CanPasteAt(built.Script(), index))
            allowed.push_back(index);
    EXPECT_EQ(allowed, (std::vector<int>{0, 1, 4, 7, 8}));

    // Another script takes them anywhere up to its scene count.
    ScriptBuilder other({{"SH", "EXT. A"}, {"SH", "EXT. B"}, {"SH", "EXT. C"}});
    other.Script().BuildSceneList();
    EXPECT_FALSE(scrap.IsFromScript(other.Script()));
    allowed.clear();
    for (int index = -1; index <= 4; ++index)
        if (scrap.CanPasteAt(other.Script(), index))
            allowed.push_back(index);
    EXPECT_EQ(allowed, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(SVSceneCopyScrap().CanPasteAt(other.Script(), 0));
}

TEST(SVSceneCopyScrapTest, TheSourceNamesOneLiveScriptAndNeverAForgedOrEmptyOne)
{
    ScriptBuilder first(std::vector<ScriptRow>{{"SH", "INT. A"}});
    ScriptBuilder second(std::vector<ScriptRow>{{"SH", "INT. A"}});
    // The two scripts have the same text, so the identity cannot come from the content. The lower
    // 32 bits tell them apart, as the upper half is shared.
    EXPECT_NE(first.Script().GetScrapIdentity(), second.Script().GetScrapIdentity());
    EXPECT_NE(first.Script().GetScrapIdentity(), SVScrapSourceIdentity::kNone);
    EXPECT_NE(first.Script().GetScrapIdentity() >> 32, 0u); // the random half is there
    EXPECT_EQ(first.Script().GetScrapIdentity() >> 32, second.Script().GetScrapIdentity() >> 32);

    // A scrap written by hand without a script, and one naming an identity nobody holds.
    const SVSceneCopyScrap none = ReadScenes(ScrapBytes().Int(0).Int64(SVScrapSourceIdentity::kNone));
    // With a count of 0 the source number follows directly, so these scraps differ from each other
    // in nothing else.
    const SVSceneCopyScrap forged = ReadScenes(ScrapBytes().Int(0).Int64(first.Script().GetScrapIdentity() + 1000));
    for (const SVSceneCopyScrap* scrap : {&none, &forged}) {
        EXPECT_FALSE(scrap->IsFromScript(first.Script()));
        EXPECT_FALSE(scrap->IsFromScript(second.Script()));
    }
    const SVSceneCopyScrap fromFirst = ReadScenes(ScrapBytes().Int(0).Int64(first.Script().GetScrapIdentity()));
    EXPECT_TRUE(fromFirst.IsFromScript(first.Script()));
    EXPECT_FALSE(fromFirst.IsFromScript(second.Script()));
}

TEST(SVSceneCopyScrapTest, HandMadeScenesReadBackAndWriteTheSameBytes)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}});
    built.Script().BuildSceneList();
    // The indices are given as 1, 0 and the scenes still come in script order. GetText joins them
    // with one \r and puts none after the last.
    const SVSceneCopyScrap copied(built.Script(), {1, 0});
    ASSERT_EQ(copied.GetSceneCount(), 2);
    EXPECT_EQ(copied.GetText(), "INT. A\ra\rINT. B\rb");

    ScrapBytes bytes;
    bytes.Int(2)
        .Int(0)
        .Object(*copied.GetScenes().at(0))
        .Int(1)
        .Object(*copied.GetScenes().at(1))
        .Int64(0x0102030405060708ULL);
    // Only the sizes can be compared here: the copy ends in its script's own identity, the bytes
    // made by hand in a different number, and both take eight bytes.
    EXPECT_EQ(BytesOf(copied).size(), bytes.Size());
    const SVSceneCopyScrap read = ReadScenes(bytes);
    EXPECT_EQ(read.GetSceneIndices(), (std::set<int>{0, 1}));
    EXPECT_EQ(read.GetSource(), 0x0102030405060708ULL);
    EXPECT_EQ(read.GetText(), copied.GetText());
    // Written again: the same count, pairs and source around the scene scraps as read.
    ScrapBytes again;
    again.Int(2)
        .Int(0)
        .Object(*read.GetScenes().at(0))
        .Int(1)
        .Object(*read.GetScenes().at(1))
        .Int64(0x0102030405060708ULL);
    EXPECT_EQ(BytesOf(read), again.Data());
}

TEST(SVSceneCopyScrapTest, DamagedSceneBytesAreRefusedWhole)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    built.Script().BuildSceneList();
    const SVSceneCopyScrap copied(built.Script(), {0});
    ScrapBytes scene;
    scene.Object(*copied.GetScenes().at(0));

    struct Case {
        const char* label;
        ScrapBytes bytes;
    };
    // A count of 0x80000000 is negative as a signed 32-bit integer, while 0x7fffffff is positive
    // but far more than one scene's bytes can fill. The scene's own length is tried in the same
    // way, with 5000 and -7.
    const Case cases[] = {
        {"count 2^31", ScrapBytes().Int(0x80000000LL).Int64(0)},
        {"more scenes than bytes", ScrapBytes().Int(0x7fffffff).Int(0).Raw(scene.Data())},
        {"cut short inside a scene", ScrapBytes().Int(1).Int(0).Raw(scene.Data()).Cut(40)},
        {"a scene block longer than the bytes", ScrapBytes().Int(1).Int(0).Int(5000).Raw(scene.Data())},
        {"a negative scene block", ScrapBytes().Int(1).Int(0).Int(-7).Raw(scene.Data())},
        {"a scene without its text", ScrapBytes().Int(1).Int(0).Int(-1).Int64(0)},
    };
    for (const Case& c : cases) {
        // A good read first gives the scrap the source number 5. Read must change the scrap only
        // once everything has been read, or a failure halfway could leave it partly replaced.
        SVSceneCopyScrap scrap = ReadScenes(ScrapBytes().Int(0).Int64(5));
        SVMemObject data = c.bytes.Memory();
        SVIStream in(data);
        EXPECT_THROW(scrap.Read(in), SVException) << c.label;
        EXPECT_EQ(scrap.GetSource(), 5u) << c.label; // nothing was taken
    }

    // Through the clipboard: a block length past the bytes.
    SVScopedFakeClipboard clipboard;
    // The size 5 is passed because the string would otherwise end at its first zero byte. The
    // first four bytes, highest first, give a length of 0x1000, or 4096, and only one byte
    // follows.
    clipboard->boards[0][sv::pasteboard::kSceneScrap.ToString()] = std::string("\x00\x00\x10\x00\x00", 5);
    SVSceneCopyScrap fromBoard;
    EXPECT_THROW(fromBoard.GetFromClipboard(0), SVException);
}

TEST(SVSceneCopyScrapTest, ScenesGoBeforeTheSceneAtTheIndexOrAfterTheLastWithoutAnEmptyEnd)
{
    ScriptBuilder source({{"SH", "INT. X"}, {"A", "x"}, {"SH", "INT. Y"}, {"A", "y"}});
    source.Script().BuildSceneList();
    SVSceneCopyScrap scrap(source.Script(), {1});
    {
        SVScopedFakeClipboard clipboard;
        scrap.PutOnClipboard(0);
        ASSERT_TRUE(clipboard->boards[0].contains(sv::pasteboard::kSceneScrap.ToString()));
        SVSceneCopyScrap fromBoard;
        fromBoard.GetFromClipboard(0);
        EXPECT_EQ(fromBoard.GetText(), scrap.GetText());
        EXPECT_TRUE(fromBoard.IsFromScript(source.Script()));
    }

    struct Case {
        int index;
        const char* after;
    };
    // The target has two scenes, so 2 is the place after the last one. There the break goes in
    // front of the pasted scene and none follows it, so the script does not end in an empty
    // paragraph.
    const Case cases[] = {
        {0, "SH|INT. Y / A|y / SH|INT. A / A|a / SH|INT. B / A|b"},
        {1, "SH|INT. A / A|a / SH|INT. Y / A|y / SH|INT. B / A|b"},
        {2, "SH|INT. A / A|a / SH|INT. B / A|b / SH|INT. Y / A|y"},
    };
    for (const Case& c : cases) {
        ScriptBuilder target({{"SH", "INT. A"}, {"A", "a"}, {"SH", "INT. B"}, {"A", "b"}});
        target.Script().BuildSceneList();
        SVSceneCopyScrap held(source.Script(), {1});
        // The target is not the source, so index 1 is open although the scrap holds scene 1. In
        // the source script that place would be refused.
        ASSERT_TRUE(held.CanPasteAt(target.Script(), c.index));
        held.PasteInto(target.Script(), c.index);
        EXPECT_EQ(target.Dump(), c.after) << c.index;
    }
}
