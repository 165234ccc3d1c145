#include "model/speech/tableread/GatewayDouble.h"
#include "model/speech/tableread/SVPremiumActor.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "core/files/SVFileSpec.h"
#include "core/services/loop/DispatchPool.h"
#include "support/runtime/LoopbackHttpServer.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/SVFreshProcess.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace {

using speechtest::GatewayDouble;

// A fresh premium-voice object for each test, loaded before the test looks.
class SVPremiumVoicesTest : public ::testing::Test {
protected:
    SVPremiumVoicesTest() { SVPremiumVoices::Reset(); }
    ~SVPremiumVoicesTest() override { SVPremiumVoices::Reset(); }

    SVPremiumVoices& Load() {
        SVPremiumVoices::GetInstance(SVPremiumVoices::CreateInstance());
        SVPremiumVoices& voices = *SVPremiumVoices::GetInstance();
        voices.WaitUntilLoaded();
        return voices;
    }
    // The audio of a line, asked on a worker as the player asks it.
    static sv::fs::TemporaryFileSpec AudioOf(const SVPremiumVoices& voices, const std::string& id) {
        (void)voices;
        return std::async(std::launch::async, [&] { return SVPremiumVoices::RequestAudio("Hello.", SVPremiumActor(id)); }).get();
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 400 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return condition();
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    GatewayDouble gateway;
};

TEST_F(SVPremiumVoicesTest, NothingLeavesTheMachineUntilPremiumAndAGatewayAreChosen)
{
    ASSERT_TRUE(gateway.IsRunning());
    for (const auto& [premium, withGateway] : {std::pair{false, true}, std::pair{true, false}}) {
        SVPremiumVoices::Reset();
        gateway.Enable(premium, withGateway);
        EXPECT_FALSE(SVPremiumVoices::IsEnabled());
        SVPremiumVoices& voices = Load();
        EXPECT_TRUE(voices.GetActors().empty());
        EXPECT_EQ(AudioOf(voices, "good"), nullptr);
    }
    EXPECT_TRUE(gateway.Requests().empty());
}

TEST_F(SVPremiumVoicesTest, AFailedVoiceListIsToldOnTheMainThreadAndLeavesNoVoices)
{
    ScopedManualMainThreadQueue queue;
    gateway.Enable();
    SVPreferences().SetString(SVPremiumVoices::kGatewayKey, "localhost:" + std::to_string(LoopbackHttpServer::GetClosedPort()));
    SVPremiumVoices& voices = Load();
    EXPECT_TRUE(voices.GetActors().empty());
    EXPECT_EQ(queue->GetPendingCount(), 1u) << "the alert waits for the main thread";
    EXPECT_EQ(queue->RunPending(), 1u);
}

TEST_F(SVPremiumVoicesTest, TheVoiceListIsReadSafelyAndGoodSamplesAreCached)
{
    ASSERT_TRUE(gateway.IsRunning());
    gateway.Enable();
    SVPremiumVoices& voices = Load();
    std::vector<std::string> names;
    for (const auto& actor : voices.GetActors())
        names.push_back(actor->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Brit Alice", "Proxy", "Failing", "Status", "Garbled", "Overflow", "Empty",
                                               "Slow", "Brit Alice"}))
        << "the id \"../x\", an entry without an id and a non-object are left out";
    const auto alice = voices.FindActorByName("Brit Alice");
    ASSERT_NE(alice, nullptr);
    EXPECT_EQ(alice->GetVoiceID(), "good") << "the first of two voices of one name";
    EXPECT_EQ(alice->GetLabel("Accent"), "british") << "the first value of a key, after normalising";
    EXPECT_EQ(alice->GetLabel("Use Case"), "narration");
    EXPECT_EQ(alice->GetLabel("Count"), "") << "a label that is no text is ignored";
    EXPECT_EQ(alice->GetService(), "Speechworks");
    EXPECT_EQ(voices.GetActorDescription(*alice), "Young female with british Accent");
    EXPECT_EQ(voices.GetActorDescription(*voices.FindActorByName("Proxy")), "Irish Accent");
    EXPECT_EQ(voices.GetActorDescription(*voices.FindActorByName("Empty")), "Says nothing");
    EXPECT_EQ(voices.GetLabelValues()["Accent"], (std::vector<std::string>{"british", "irish"}));

    std::vector<std::string> offered;
    voices.ForEachActor("brit", {}, [&](const auto& actor) { offered.push_back(actor->GetVoiceID()); return false; });
    EXPECT_EQ(offered, (std::vector<std::string>{"good"})) << "by the name's start, in name order";
    offered.clear();
    voices.ForEachActor("", {{"Accent", "irish"}}, [&](const auto& actor) { offered.push_back(actor->GetVoiceID()); return false; });
    EXPECT_EQ(offered, (std::vector<std::string>{"html502"}));
    EXPECT_EQ(voices.GetSampleActor("Man 1")->GetVoiceID(), "html502");
    EXPECT_EQ(voices.GetSampleActor("Old Man")->GetVoiceID(), "good") << "beyond the list: the first";

    // Only the https sample from the gateway's host, checked as MP3 and under the size cap, is
    // kept; http, file, a redirect to http, an oversized and a non-MP3 answer are refused.
    ASSERT_TRUE(WaitFor([&] { return !alice->GetSamplePath().empty(); }));
    const std::filesystem::path folder = home.GetDataHome();
    const std::string samples = alice->GetSamplePath();
    EXPECT_NE(samples.find("/Samples/Speechworks/good.mp3"), std::string::npos) << samples;
    EXPECT_EQ(samples.rfind(home.GetRoot(), 0), 0u) << "inside the private home";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const char* name : {"Proxy", "Failing", "Status", "Garbled", "Overflow"})
        EXPECT_EQ(voices.FindActorByName(name)->GetSamplePath(), "") << name;
    const std::filesystem::path sampleFolder = std::filesystem::path(samples).parent_path();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sampleFolder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "nothing else was written";
    EXPECT_FALSE(std::filesystem::exists(sampleFolder.parent_path() / "x.mp3"));
}

TEST_F(SVPremiumVoicesTest, AudioIsKeptOnlyFromSoundAnswers)
{
    ASSERT_TRUE(gateway.IsRunning());
    gateway.Enable();
    SVPremiumVoices& voices = Load();
    const sv::fs::TemporaryFileSpec audio = AudioOf(voices, "good");
    ASSERT_NE(audio, nullptr);
    std::ifstream in(audio->GetPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, gateway.Mp3Bytes());
    struct stat status {};
    ASSERT_EQ(::stat(audio->GetPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::filesystem::path folder = std::filesystem::path(audio->GetPath()).parent_path();
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "a private folder of this run";
    EXPECT_EQ(folder.filename().string().rfind("table-read-", 0), 0u) << folder;
    for (const char* id : {"html502", "error", "status500", "badjson", "outofrange", "nodata", "../x", "missing"})
        EXPECT_EQ(AudioOf(voices, id), nullptr) << id;

    // Each request names a random id of this installation, never a person, and its session.
    const std::vector<std::string> requests = gateway.Requests();
    ASSERT_GE(requests.size(), 2u);
    std::string identity;
    SVPreferences().GetString(SVPremiumVoices::kIdentityKey, identity);
    EXPECT_EQ(identity.size(), 36u);
    EXPECT_NE(requests[0].find("\"userId\": \"" + identity + "\""), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("\"text\": \"SAMPLE\""), std::string::npos);
    EXPECT_NE(requests.back().find("\"contentType\": \"application/json\""), std::string::npos);

    std::string parsed;
    EXPECT_TRUE(SVPremiumVoices::ParseAudio(R"({"statusCode":200,"body":{"data":[73,68,51]}})", parsed));
    EXPECT_EQ(parsed, "ID3");
    EXPECT_FALSE(SVPremiumVoices::ParseAudio(R"({"body":{"data":[73,-1]}})", parsed));
    EXPECT_FALSE(SVPremiumVoices::ParseAudio(R"({"body":{"data":["73"]}})", parsed));
    EXPECT_FALSE(SVPremiumVoices::ParseAudio(std::string(SVPremiumVoices::kMaxAnswerBytes + 1, ' '), parsed));
    EXPECT_EQ(SVPremiumVoices::NormalizeLabelKey("use_case"), "Use Case");
}

// A worker of the voice pool may still ask for audio while the program ends (the pool waits for
// its workers after the statics made since the pool are gone): it is answered safely, and no file
// is made once the run's audio folder has been removed. In a fresh program, made as the table
// read makes it: the voices loaded, the pool, then the first line's audio.
TEST(SVPremiumVoicesExitTest, AWorkerStillAskingForAudioAsTheProgramEndsGetsNone)
{
    SVInFreshProcess([] {
        // Made before the pool, so they outlast it.
        static SVTempHome home;
        static SVScopedPreferences preferences;
        static GatewayDouble gateway;
        ASSERT_TRUE(gateway.IsRunning());
        gateway.Enable();
        SVPremiumVoices::GetInstance(SVPremiumVoices::CreateInstance());
        SVPremiumVoices::GetInstance()->WaitUntilLoaded();
        sv::async::DispatchPoolBase* pool = sv::async::GetDispatchPool(SVPremiumVoices::kPoolName);
        // Made after the pool and before the first audio: at exit it goes after what that audio
        // made, and before the pool waits for its workers.
        struct Ending {
            std::atomic<bool> ended{false};
            ~Ending() { ended = true; }
        };
        static Ending ending;

        auto first = std::make_shared<std::promise<bool>>();
        pool->Push([first] {
            first->set_value(SVPremiumVoices::RequestAudio("Hello.", SVPremiumActor("good")) != nullptr);
            while (!ending.ended)
                (void)SVPremiumVoices::RequestAudio("Hello.", SVPremiumActor("good"));
            // The program is ending and the run's audio folder has gone: no file now.
            if (SVPremiumVoices::RequestAudio("Hello.", SVPremiumActor("good")) != nullptr)
                std::_Exit(3);
        });
        std::future<bool> asked = first->get_future();
        ASSERT_EQ(asked.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        ASSERT_TRUE(asked.get()) << "the audio of a line while the program runs";
    });
}

} // namespace
