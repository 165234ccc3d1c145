#include "model/exchange/export/SVSchedExportObject.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExportFormat.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace exporttest;

class SVSchedExportObjectTest : public ::testing::Test {
protected:
    // The packets of the document's export as the decoder reads them.
    std::string Packets(SVFakePlatformDocument& platform) {
        SVSchedExportFormat format;
        return WriteAndRead(format, platform, environment.folder.File("breakdown.sex"), "sched");
    }

    // The scene's length as the script's lengths write it ("0", "n/8", "w", "w n/8"), as the
    // decoder's "w n/8".
    static std::string Length(const SVScript& script, int scene) {
        const std::string text = SVScriptUtils::GetLengthText(script.GetSceneRange(scene), *script.GetText());
        const std::size_t slash = text.find('/');
        if (slash == std::string::npos)
            return text + " 0/8";
        const std::size_t blank = text.find(' ');
        return blank == std::string::npos ? "0 " + text : text;
    }

    Environment environment;
};

// The category packet by sort order, then per scene its header, its length and each tag
// definition used in it once, the omitted scene with "OMITTED" and no tags.
TEST_F(SVSchedExportObjectTest, TheBreakdownListsTheCategoriesAndEveryScenesHeaderLengthAndTags) {
    const auto platform = MakeSample();
    SVScript& script = Script(*platform);
    script.GetScene(2).Omit();
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 4);
    ASSERT_TRUE(script.GetScene(2).IsOmitted());
    const std::string expected = "categories Cast|Props|Vehicles\n"
                                 "scene 1 page=1 number=1 heading=INT HOUSE-NIGHT\n"
                                 "length 1 " + Length(script, 0) + "\n"
                                 "element 1 0 Anna\n"
                                 "element 1 1 Lamp\n"
                                 "scene 2 page=1 number=2 heading=EXT ROAD-DAY\n"
                                 "length 2 " + Length(script, 1) + "\n"
                                 "element 2 1 Umbrella\n"
                                 "element 2 2 Truck\n"
                                 "scene 3 page=1 number=3 heading= OMITTED-\n"
                                 "length 3 " + Length(script, 2) + "\n"
                                 "scene 4 page=1 number=4A heading=INT BARN-\n"
                                 "length 4 " + Length(script, 3) + "\n"
                                 "element 4 1 Lamp\n";
    EXPECT_EQ(Packets(*platform), expected);
    EXPECT_NE(Length(script, 0), "0 0/8");
}

// A script without scenes ends after the category packet.
TEST_F(SVSchedExportObjectTest, AScriptWithoutScenesEndsAfterItsCategories) {
    const auto platform = MakeDocument({{"A", "No scene at all."}});
    SVTagManager& tags = *Script(*platform).GetTagManager();
    tags.AddTagCategory("Props", SVUUID::Generate(), SVFontDesc(), 2);
    tags.AddTagCategory("Cast", SVUUID::Generate(), SVFontDesc(), 1);
    EXPECT_EQ(Packets(*platform), "categories Cast|Props\n");
}

// Whole pages and eighths: rounded to a millionth, eighths rounded up, eight eighths carried.
TEST_F(SVSchedExportObjectTest, EighthsRoundUpAndCarryIntoAPage) {
    const std::vector<std::pair<double, std::pair<std::uint16_t, std::uint16_t>>> cases = {
        {2.0, {2, 0}},         {0.3, {0, 3}},  {1.9, {2, 0}},  {1.99999994, {2, 0}}, {2.0000001, {2, 0}},
        {0.125, {0, 1}},       {0.126, {0, 2}}, {0.0, {0, 0}}, {1.875, {1, 7}},      {static_cast<float>(0.3), {0, 3}},
    };
    for (const auto& [pages, expected] : cases) {
        SCOPED_TRACE(pages);
        EXPECT_EQ(SVSchedExportObject::PagesAndEighths(pages), expected);
    }
}

} // namespace
