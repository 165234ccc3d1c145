/*
 * Builds small scripts in memory, exports them as tab-delimited text and compares what a csv
 * reader gets back with the expected records. The tests go through one fixture helper, which
 * writes the file, reads it back and also checks its raw end. One test runs a table of scripts
 * that differ in the order of cue, parenthetical and dialogue; the other exports the shared sample
 * with a real file behind it, so that the date column is filled.
 */
#include "model/exchange/export/SVTabDelimitedExportObject.h"

#include "core/files/SVFileSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExportFormat.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace exporttest;

class SVTabDelimitedExportObjectTest : public ::testing::Test {
protected:
    // The records of the rows' export as the csv reader takes them: "7:" and the columns joined
    // by "|", a line each.
    std::string Records(SVFakePlatformDocument& platform) {
        const std::string path = environment.folder.File("list.txt");
        SVTabDelimitBasedEditingFormat format;
        const std::string read = WriteAndRead(format, platform, path, "csv");
        const std::string bytes = FileBytes(path);
        // The empty test must come first: on an empty file size() - 2 would wrap around and substr
        // would throw.
        EXPECT_TRUE(bytes.empty() || bytes.substr(bytes.size() - 2) != "\r\n") << "no line end after the last record";
        return read;
    }

    // Googletest builds a new fixture for each test, but the cases looped over inside one test
    // share this folder and write the same list.txt in turn.
    Environment environment;
};

// One record per block of dialogue, seven columns each: the document's name, the file's date,
// the scene number, the character, the parenthetical, the paragraph number and the dialogue.
TEST_F(SVTabDelimitedExportObjectTest, EachBlockOfDialogueIsARecordOfSevenColumns) {
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        std::string records;
    };
    // An extension stays with the first record of a speech and is dropped after a later
    // parenthetical: "ANNA (CONT'D)" gives "Wait.", then plain "ANNA" with "(beat)" gives "Now.".
    // Dialogue straight after dialogue repeats both cue and parenthetical, as with BOB's "One."
    // and "Two.". The paragraph number is empty in every record.
    const std::vector<Case> cases = {
        {"a cue with an extension, a parenthetical and dialogue",
         {{"SH", "INT. HALL"}, {"C", "ANNA (V.O.)"}, {"P", "(softly)"}, {"D", "Come in."}},
         "7:Sample.svx||1|ANNA (V.O.)|(softly)||Come in.\n"},
        {"cue, dialogue, parenthetical, dialogue",
         {{"C", "ANNA (CONT'D)"}, {"D", "Wait."}, {"P", "(beat)"}, {"D", "Now."}},
         "7:Sample.svx|||ANNA (CONT'D)|||Wait.\n7:Sample.svx|||ANNA|(beat)||Now.\n"},
        {"cue, parenthetical, dialogue, dialogue",
         {{"C", "BOB"}, {"P", "(sad)"}, {"D", "One."}, {"D", "Two."}},
         "7:Sample.svx|||BOB|(sad)||One.\n7:Sample.svx|||BOB|(sad)||Two.\n"},
        {"a dialogue before any cue, then a speech",
         {{"D", "Hello?"}, {"A", "Silence."}, {"C", "BOB"}, {"D", "Here."}},
         "7:Sample.svx||||||Hello?\n7:Sample.svx|||BOB|||Here.\n"},
        {"tabs inside a paragraph, typographic quotes", {{"C", "ANNA"}, {"D", "One\ttwo \u201cthree\u201d."}},
         "7:Sample.svx|||ANNA|||One two \u201cthree\u201d.\n"},
        {"a soft return between words and beside a blank",
         {{"C", "ANNA"}, {"D", "Roses are red,\nviolets \nblue."}},
         "7:Sample.svx|||ANNA|||Roses are red, violets blue.\n"},
        {"straight double quotes in every text column",
         {{"C", "\"BIG\" AL"}, {"P", "(\"sure\")"}, {"D", "\"Stop,\" she said."}, {"C", "BOB"}, {"D", "Fine."}},
         "7:Sample.svx|||\"BIG\" AL|(\"sure\")||\"Stop,\" she said.\n7:Sample.svx|||BOB|||Fine.\n"},
        {"no dialogue", {{"SH", "INT. HALL"}, {"A", "Nobody speaks."}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto platform = MakeDocument(c.rows);
        // Only scripts that open with a heading get a scene number; the others expect an empty
        // third column.
        if (c.rows.front().element == "SH")
            NumberScenes(*platform, {"1"});
        EXPECT_EQ(Records(*platform), c.records);
    }
}

// The sample: the dual dialogue's two speakers are records of their own, and the date is the
// document file's modification day in UTC.
TEST_F(SVTabDelimitedExportObjectTest, TheSampleListsBothDualSpeakersAndTheFilesDate) {
    const auto platform = MakeSample();
    const std::string file = environment.folder.File("Sample.svx");
    std::ofstream(file) << "x";
    // 2026-03-04 23:30 UTC.
    const std::chrono::sys_seconds stamp = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} +
                                           std::chrono::hours{23} + std::chrono::minutes{30};
    // The stamp is set after the file is written, since writing would change it. At 23:30 UTC, a
    // local date in a zone an hour ahead would read 03-05.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(stamp));
    platform->fileSpec = SVFileSpec(file);
    EXPECT_EQ(Records(*platform), "7:Sample.svx|03-04-2026|1|ANNA (V.O.)|(softly)||It\u2019s \u201clate\u201d now.\n"
                                  "7:Sample.svx|03-04-2026|1|ANNA|(beat)||Go home.\n"
                                  "7:Sample.svx|03-04-2026|1|JOHN|||Hi.\n"
                                  "7:Sample.svx|03-04-2026|1|MARY|||Yo.\n");
    // A file that doesn't exist gives an empty date.
    EXPECT_EQ(SVTabDelimitedExportObject::FileDate(environment.folder.File("missing.svx")), "");
}

} // namespace
