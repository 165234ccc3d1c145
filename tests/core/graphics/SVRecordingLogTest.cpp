/*
 * Checks that the recorder's log reads the same whether its lines are written at once or only at
 * the end. The same calls go to two recorders, one read after every call and the other not until
 * all are done, and their lines are compared. Fixed expected lines then pin down the text itself,
 * and a last part clears the log while values are still waiting.
 */
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGlyphRun.h"
#include "core/text/regions/SVRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Size and colour are the same in every run, so the expected lines differ only in what the caller
// passes. Each glyph belongs to the position with the same index, so both lists need equal
// lengths.
SVGlyphRun RecordingLogRun(std::string family, std::vector<uint32_t> glyphs, std::vector<SVGlyphPosition> positions,
                           std::string text, bool rightToLeft) {
    SVGlyphRun run;
    run.family = std::move(family);
    run.size = 10.5;
    run.color = SVColor(1, 2, 3);
    run.glyphs = std::move(glyphs);
    run.positions = std::move(positions);
    run.text = std::move(text);
    run.rightToLeft = rightToLeft;
    return run;
}

} // namespace

// The recorder keeps glyph runs, clip rectangles and fixed lines as values and writes them when
// the log is read: reading after every call and reading once at the end give the same lines.
TEST(SVRecordingLog, LinesReadLateEqualLinesReadAtOnce) {
    // Chosen for the edges of the format: a run without glyphs or text, a family name with quotes,
    // very large, negative and long fractional positions, text outside ASCII, and right to left.
    // The calls below refer to these runs, so the list must outlive them.
    const std::vector<SVGlyphRun> runs{
        RecordingLogRun("Courier Scrivora", {36, 37}, {{72, 100.25}, {79.2, 100.25}}, "ab", false),
        RecordingLogRun("Courier Scrivora", {}, {}, "", false),
        RecordingLogRun("Sans \"Q\"", {5, 6, 7}, {{1e7, -0.5}, {1.23456789, 0}, {-3, 2}}, "\xD7\xA9\xD7\x9C", true),
    };
    const std::vector<std::function<void(SVRecordingGraphicsImp&)>> calls{
        [&](SVRecordingGraphicsImp& imp) { imp.DrawGlyphRun(runs[0]); },
        [&](SVRecordingGraphicsImp& imp) { imp.SetClipRegion(SVRegion(SVGenericRect<int>(1, 2, 30, 40))); },
        [&](SVRecordingGraphicsImp& imp) { imp.SetAntialias(false); },
        [&](SVRecordingGraphicsImp& imp) { imp.SaveState(); },
        [&](SVRecordingGraphicsImp& imp) { imp.DrawGlyphRun(runs[1]); },
        [&](SVRecordingGraphicsImp& imp) { imp.DrawGlyphRun(runs[2]); },
        [&](SVRecordingGraphicsImp& imp) { imp.SetAntialias(true); },
        [&](SVRecordingGraphicsImp& imp) { imp.DrawGlyphRun(runs[0]); },
    };

    SVRecordingGraphicsImp eager;
    SVRecordingGraphicsImp late;
    std::vector<std::string> readEachTime;
    for (const auto& call : calls) {
        call(eager);
        // Taking only the last line relies on every call adding exactly one.
        readEachTime.push_back(eager.GetLog().back());
        call(late);
    }
    const SVRecordingGraphicsImp::Log copied = late.GetLog(); // copied before anything was written
    EXPECT_EQ(late.GetLog(), readEachTime);
    EXPECT_EQ(copied, readEachTime);
    EXPECT_EQ(readEachTime[0], "DrawGlyphRun " + sv::test::Describe(runs[0]));
    EXPECT_EQ(readEachTime[0],
              "DrawGlyphRun font \"Courier Scrivora\" 10.5 rgb(1,2,3) glyphs 36@72,100.25 37@79.2,100.25 text \"ab\"");
    EXPECT_EQ(readEachTime[1], "SetClipRegion {1,2,30,40}");
    EXPECT_EQ(readEachTime[2], "SetAntialias false");
    EXPECT_EQ(readEachTime[4], "DrawGlyphRun font \"Courier Scrivora\" 10.5 rgb(1,2,3) glyphs text \"\"");
    // Positions are written with six significant digits, so 1e7 becomes 1e+07 and 1.23456789
    // becomes 1.23457. The quotes in the family name are not escaped.
    EXPECT_EQ(readEachTime[5], "DrawGlyphRun font \"Sans \"Q\"\" 10.5 rgb(1,2,3) glyphs 5@1e+07,-0.5 6@1.23457,0 "
                               "7@-3,2 text \"\xD7\xA9\xD7\x9C\" rtl");

    // Emptied with values still unwritten, the log starts again from nothing.
    late.DrawGlyphRun(runs[2]);
    // Clearing has to drop the waiting run as well as the lines already written, or it would turn
    // up at the next reading.
    late.ClearLog();
    EXPECT_TRUE(late.GetLog().empty());
    late.DrawGlyphRun(runs[1]);
    // Entry 4 is the line of the run without glyphs, so the run recorded before the clearing has
    // not come back.
    EXPECT_EQ(late.GetLog(), (SVRecordingGraphicsImp::Log{readEachTime[4]}));
}
