/*
 * Plays and exports short scripts against a gateway double and a fake speech engine, and checks
 * what is fetched, spoken and written. The fixture casts the narrator with a premium voice and a
 * system voice, so one script can show both the premium path and the fallback. Audio arrives
 * asynchronously: a test calls Play or DoExport, then turns the manual main-thread queue with
 * PumpUntil until a step or a report appears. Requests are read from the gateway's log, utterances
 * from the engine's list of steps.
 */
#include "core/files/SVFileSpec.h"
#include "core/services/display/SVDisplayMgr.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/tableread/GatewayDouble.h"
#include "model/speech/SVActor.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVTableReadExport.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

// Reads in binary so that audio bytes compare unchanged on any platform. A file that cannot be
// opened gives an empty string rather than an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Build has to run before a test touches script, pane or player, which are null until then.
class SVTableReadPremiumTest : public GalleyEngineFixture {
protected:
    SVTableReadPremiumTest() { SVPremiumVoices::Reset(); }
    ~SVTableReadPremiumTest() override
    {
        // This body runs before the members are destroyed, so the engine, the gateway and the
        // queue still exist while the player goes. The player is released before the pane it
        // reads.
        player.reset();
        pane.reset();
        SVDisplayMgr::Reset();
        queue->Clear();
        SVPremiumVoices::Reset();
    }

    // A script of numbered action lines read by a narrator cast with the premium voice.
    void Build(int lines, const std::string& premiumVoice)
    {
        std::vector<ScriptRow> rows;
        // Counts from 1, so Build(2, ...) gives "Line number 1." and "Line number 2.".
        for (int i = 1; i <= lines; ++i)
            rows.push_back({"A", "Line number " + std::to_string(i) + "."});
        script = std::make_unique<ScriptBuilder>(rows);
        pane = std::make_unique<TestTextPane>(script->Text());
        // The display gets a bare pointer and the fixture keeps ownership. The player is handed no
        // pane below; it finds one through the display manager.
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
        SVSPTextData& data = script->Text().GetTextData();
        // The voice id has to match the one the fake engine offers, because the fallback test
        // expects to hear it.
        data.GetActors() = {SVActor("Reader", SVVoiceSpec("reader01", 2, 2, 0, 2))};
        SVCharacter narrator;
        narrator.SetActor("Reader");
        narrator.SetService("Speechworks");
        narrator.AddVoice("Speechworks", premiumVoice);
        data.GetVoicePrefs().SetNarrator(narrator);
        // The gateway is enabled before the voices are created, and their loading is waited for
        // before a player exists, so that a test's first Play already finds the premium voice.
        gateway.Enable();
        SVPremiumVoices::GetInstance(SVPremiumVoices::CreateInstance());
        SVPremiumVoices::GetInstance()->WaitUntilLoaded();
        player = std::make_shared<SVTextToSpeechPlayer>();
    }
    // Turns the main-thread queue until the condition holds (or a few seconds pass).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // 400 turns of 20 ms allow about 8 seconds. The condition is tested before each turn, so
        // one that already holds runs nothing from the queue.
        for (int i = 0; i < 400 && !condition(); ++i) {
            queue->RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Asked once more because the last turn may have fulfilled it.
        return condition();
    }
    std::size_t AudioRequests() const
    {
        const auto requests = gateway.Requests();
        // Both substrings are needed: a POST to the same path that carries no voice_id is not
        // counted as a request for audio.
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const std::string& line) {
            return line.find("\"method\": \"POST\", \"path\": \"/stg/TextToSpeech\"") != std::string::npos &&
                   line.find("\"voice_id\"") != std::string::npos;
        }));
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    ScopedManualMainThreadQueue queue;
    speechtest::GatewayDouble gateway;
    SVScopedSpeechEngine<> engine{std::vector<SVTextToSpeechEngine::Voice>{{"reader01", "Reader", 1, 0}}};
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<TestTextPane> pane;
    std::shared_ptr<SVTextToSpeechPlayer> player;
};

TEST_F(SVTableReadPremiumTest, PremiumAudioIsFetchedAheadForAFewLinesAndPlaysWhenItArrives)
{
    ASSERT_TRUE(gateway.IsRunning());
    Build(40, "Brit Alice");
    player->Play(SVRangeSpec(0));
    EXPECT_TRUE(engine->steps.empty()) << "the first line waits for its audio; Play does not";
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying);
    ASSERT_TRUE(PumpUntil([&] { return !engine->steps.empty(); }));
    // A copy, because the name is needed again after the engine has recorded further steps.
    const std::string first = engine->steps[0].audioFile;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(FileBytes(first), gateway.Mp3Bytes());
    engine->Finish();
    ASSERT_TRUE(PumpUntil([&] { return engine->steps.size() == 2; }));
    EXPECT_FALSE(engine->steps[1].audioFile.empty());
    // Gives surplus requests time to reach the gateway; counting at once could miss them and pass
    // wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The ceiling is the two lines started so far plus the prefetch window, far below the script's
    // 40 lines.
    EXPECT_LE(AudioRequests(), 2 + SVTextToSpeechPlayer::kPrefetchWindow) << "not one request per line of the script";

    // Requests a worker had already taken up may still reach the gateway after the stop; none
    // past the lines fetched ahead is made.
    player->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(AudioRequests(), 2 + SVTextToSpeechPlayer::kPrefetchWindow) << "nothing more is asked once stopped";
    // Preparing another range replaces the utterances of the stopped read, and the first one's
    // file has to disappear with them.
    player->PrepareRange(SVRangeSpec(0, 0));
    EXPECT_FALSE(std::filesystem::exists(first)) << "an utterance's audio file goes with it";
}

TEST_F(SVTableReadPremiumTest, AudioThatFailsIsSpokenWithTheSystemVoice)
{
    ASSERT_TRUE(gateway.IsRunning());
    Build(2, "Proxy"); // the gateway answers this voice with an HTML 502 page
    player->Play(SVRangeSpec(0));
    ASSERT_TRUE(PumpUntil([&] { return !engine->steps.empty(); }));
    // An empty audioFile marks a step spoken from its text. The failed download neither skips the
    // line nor ends the read.
    EXPECT_TRUE(engine->steps[0].audioFile.empty());
    EXPECT_EQ(engine->steps[0].text, "Line number 1.");
    EXPECT_EQ(engine->steps[0].voice.GetMacVoice(), "reader01") << "the system fallback voice";
}

TEST_F(SVTableReadPremiumTest, TheExportJoinsThePremiumAudioOrSaysWhyItWroteNothing)
{
    ASSERT_TRUE(gateway.IsRunning());
    Build(3, "Brit Alice");
    const std::string folder = home.GetRoot() + "/out";
    std::filesystem::create_directories(folder);
    // Empty means no report yet, which a plain bool could not tell from a reported failure.
    std::optional<bool> written;
    std::string message;
    const auto report = [&](bool ok, const std::string& text) {
        written = ok;
        message = text;
    };
    script->Text().SetSelection(SVRangeSpec(0, script->Text().GetTextSize()), false);
    player->DoExport(folder + "/read.mp3", report);
    ASSERT_TRUE(PumpUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(*written) << message;
    const std::string tone = gateway.Mp3Bytes();
    // The joined file is the plain sequence of the three byte strings, with nothing added between
    // or around them.
    EXPECT_EQ(FileBytes(folder + "/read.mp3"), tone + tone + tone) << "the three lines' audio in reading order";

    struct Case {
        const char* what;
        bool premium;
        std::string destination;
    };
    // Each row fails for a different reason: in the first the gateway's premium service is
    // switched off, in the second it is on but the destination cannot be created.
    const Case cases[] = {
        {"system voices only", false, folder + "/system.mp3"},
        {"a folder that does not exist", true, folder + "/missing/read.mp3"},
    };
    for (const Case& c : cases) {
        gateway.Enable(c.premium);
        // Without this the previous answer would satisfy PumpUntil at once and be checked in place
        // of the new one.
        written.reset();
        player->DoExport(c.destination, report);
        ASSERT_TRUE(PumpUntil([&] { return written.has_value(); })) << c.what;
        EXPECT_FALSE(*written) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(c.destination)) << c.what;
    }
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "read.mp3") << "no partial file left";

    // The proposed file: the first five words of the first readable paragraph, made safe.
    script->SetRows({{"A", "Seven: words are here for the name"}});
    script->Text().SetSelection(SVRangeSpec(0), false);
    const std::string proposed = player->GetExportFileSpec().GetPath();
    const std::string name = std::filesystem::path(proposed).filename().string();
    EXPECT_EQ(name.rfind("Seven_ words are here for-", 0), 0u) << name;
    // The prefix is 26 characters long, so the whole name has 40; the colon became an underscore
    // and did not change the length.
    EXPECT_EQ(name.size(), std::string("Seven_ words are here for-").size() + 14);
    EXPECT_NE(proposed.find("/Table Read/"), std::string::npos) << proposed;
    EXPECT_EQ(GetExportExtension(), "mp3");
}

} // namespace
