#include "model/documents/DocumentsTestSupport.h"

#include "core/files/SVAtomicFileWriter.h"
#include "model/LongScreenplay.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/runtime/SVChildProcess.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The file without what differs from save to save: its time, and the identifiers that the
// paragraphs of the header, footer and watermark texts get anew in each.
std::string WithoutSaveIdentities(const std::string& text) {
    static const std::regex time("DateTime=\"[^\"]*\"");
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_replace(std::regex_replace(text, time, "DateTime=\"T\""), uuid, "UUID");
}

class SVXMLDocumentKilledSaveTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

// Saves of a 120-page script one after the other, killed (SIGKILL) at a random moment of the
// first two or three, from before a save's first byte to after its rename: the folder holds the file, either the version before or the one being
// saved, whole, and at most the name a killed commit linked, which the next open removes.
TEST_F(SVXMLDocumentKilledSaveTest, AKillAtAnyMomentOfASaveLeavesOneWholeVersionAndNothingBeside) {
    SVTempFolder folder;
    const std::string target = folder.File("script.svx");
    LongScreenplay screenplay;
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    document.SetScript(screenplay.Builder().ReleaseScript());

    const auto started = std::chrono::steady_clock::now();
    SVSPXMLDocument(document).SaveToFile(target);
    const auto saveTime = std::chrono::steady_clock::now() - started;
    const std::string version = WithoutSaveIdentities(ReadDocumentBytes(target));
    ASSERT_GT(version.size(), 100000u);

    std::random_device seeds;
    const unsigned seed = seeds();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 5 / 2).count();
    std::uniform_int_distribution<long long> moment(0, std::max<long long>(longest, 1000));
    const std::regex linked("\\.script\\.svx\\.[A-Za-z0-9]{6}\\.svlink");
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const SVProcessSignal saving;
        SVChildProcess child([&] {
            saving.Signal();
            for (;;)
                SVSPXMLDocument(document).SaveToFile(target);
            return true;
        });
        ASSERT_TRUE(saving.Wait());
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        child.Kill();

        // Beside the file at most the names killed commits linked (they sort before it), which
        // the next save in the folder or the next open removes.
        const std::vector<std::string> left = SVFolderEntryNames(folder.GetPath());
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(left.back(), "script.svx");
        for (std::size_t i = 0; i + 1 < left.size(); ++i)
            EXPECT_TRUE(std::regex_match(left[i], linked)) << left[i];
        EXPECT_EQ(WithoutSaveIdentities(ReadDocumentBytes(target)), version);
    }
    EXPECT_NE(SVXMLDocumentFactory::GetInstance()->CreateFromFile(target), nullptr);
    EXPECT_EQ(SVFolderEntryNames(folder.GetPath()), std::vector<std::string>{"script.svx"});
}

// The name a commit killed between its link and its rename left goes at the next open of a file
// of that folder, at once; one whose writer still holds it locked stays.
TEST_F(SVXMLDocumentKilledSaveTest, TheNextOpenRemovesTheNameAKilledCommitLeftAndNoOtherWritersName) {
    SVTempFolder folder;
    const std::string target = folder.File("script.svx");
    WriteDocumentBytes(target, "<?xml version=\"1.0\"?>\n<Scrivora Version=\"6\" DocumentType=\"Script\"><Content/></Scrivora>\n");
    const std::string left = folder.File(".script.svx.a1B2c3.svlink");
    const std::string working = folder.File(".other.svx.Z9y8X7.svlink");
    const std::string lookAlike = folder.File(".script.svx.a1B2c3.svlink.mine");
    for (const std::string& path : {left, working, lookAlike})
        WriteDocumentBytes(path, "partial");
    const int held = ::open(working.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    EXPECT_NE(SVXMLDocumentFactory::GetInstance()->CreateFromFile(target), nullptr);
    EXPECT_EQ(SVFolderEntryNames(folder.GetPath()),
              (std::vector<std::string>{".other.svx.Z9y8X7.svlink", ".script.svx.a1B2c3.svlink.mine", "script.svx"}));
    ::close(held);
    // A save in the folder sweeps too, for every file of it.
    sv::WriteFileAtomically(folder.File("notes.txt"), "notes");
    EXPECT_EQ(SVFolderEntryNames(folder.GetPath()),
              (std::vector<std::string>{".script.svx.a1B2c3.svlink.mine", "notes.txt", "script.svx"}));
}

} // namespace
