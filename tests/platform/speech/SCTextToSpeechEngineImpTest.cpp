#include "platform/speech/SCQtAudioSink.h"
#include "platform/speech/SCTextToSpeechEngineImp.h"
#include "platform/speech/SCWavFileSink.h"
#include "platform/QtTestLoop.h"
#include "platform/speech/SCRecordingAudioSink.h"
#include "platform/speech/SCSpeakerAudioOutput.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

struct EngineWith {
    template <class Sink>
    explicit EngineWith(std::unique_ptr<Sink> made) : sink(made.get()) {
        engine = std::make_unique<SCTextToSpeechEngineImp>(std::move(made), [this] { ++done; });
    }
    SCAudioSink* sink;
    int done = 0;
    std::unique_ptr<SCTextToSpeechEngineImp> engine;
};

std::string EnglishVoice(const SCTextToSpeechEngineImp& engine)
{
    return engine.FindVoice("English (America)");
}

TEST(SCTextToSpeechEngineImpTest, VoicesAreListedInNameOrderWithEightByteIdentifiers)
{
    EngineWith with(std::make_unique<SCRecordingAudioSink>(SCRecordingAudioSink::Ending::kCompletes));
    const auto& voices = with.engine->GetVoices();
    ASSERT_GT(voices.size(), 1u) << "espeak-ng's voice data is not installed";
    for (std::size_t i = 1; i < voices.size(); ++i)
        EXPECT_LE(voices[i - 1].name, voices[i].name);
    const std::string english = EnglishVoice(*with.engine);
    ASSERT_EQ(english.size(), 8u);
    EXPECT_EQ(with.engine->GetVoiceName(english), "English (America)");
    EXPECT_EQ(with.engine->GetVoiceName(english.substr(0, 7)), "");
    EXPECT_EQ(with.engine->GetVoiceName(std::string(8, 'x')), "");
    EXPECT_EQ(SCTextToSpeechEngineImp::RateForSpeed(0), 80);
    EXPECT_EQ(SCTextToSpeechEngineImp::RateForSpeed(4), 320);
    EXPECT_EQ(SCTextToSpeechEngineImp::RateForSpeed(9), 175);
    EXPECT_EQ(SCTextToSpeechEngineImp::PitchForPitch(4), 60);
}

// Real synthesis into WAV files, read back by Python: mono 16-bit sound at the synthesiser's
// rate, slower speech lasting longer.
TEST(SCTextToSpeechEngineImpTest, SpeechIsSynthesisedIntoTheSinkAndReportedDoneOnTheMainThread)
{
    SVTempFolder folder;
    auto made = std::make_unique<SCWavFileSink>(folder.GetPath());
    SCWavFileSink* wav = made.get();
    EngineWith with(std::move(made));
    const std::string voice = EnglishVoice(*with.engine);
    const std::string line = "The quick brown fox jumps over the lazy dog.";
    with.engine->Speak(line, voice, 0, 2);
    EXPECT_TRUE(with.engine->IsSpeaking());
    EXPECT_EQ(with.done, 0) << "the end never comes inside the call";
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 1; }));
    EXPECT_FALSE(with.engine->IsSpeaking());
    with.engine->Speak(line, voice, 4, 2);
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 2; }));

    ASSERT_EQ(wav->GetSoundCount(), 2);
    const speechtest::WavFacts slow = speechtest::ReadWav(wav->FilePath(1));
    const speechtest::WavFacts fast = speechtest::ReadWav(wav->FilePath(2));
    EXPECT_EQ(slow.channels, 1);
    EXPECT_EQ(slow.sampleWidth, 2);
    EXPECT_EQ(slow.rate, 22050);
    EXPECT_GT(slow.peak, 0.05) << "the file holds sound, not silence";
    EXPECT_GT(fast.frames, 22050 / 2);
    EXPECT_GT(slow.frames, fast.frames * 2) << "80 words a minute against 320";
}

TEST(SCTextToSpeechEngineImpTest, Mp3FilesAreDecodedIntoTheSinkAndBrokenOnesStillEnd)
{
    SVTempFolder folder;
    ASSERT_TRUE(speechtest::MakeMp3(folder.File("tone.wav"), folder.File("tone.mp3"), 1.0, 24000));
    const std::string sounds = folder.File("out");
    ASSERT_EQ(std::system(("mkdir " + SVShellQuote(sounds)).c_str()), 0);
    auto made = std::make_unique<SCWavFileSink>(sounds);
    SCWavFileSink* wav = made.get();
    EngineWith with(std::move(made));
    with.engine->PlayAudioFile(folder.File("tone.mp3"));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 1; }));
    const speechtest::WavFacts tone = speechtest::ReadWav(wav->FilePath(1));
    EXPECT_EQ(tone.rate, 24000);
    EXPECT_EQ(tone.channels, 1);
    EXPECT_NEAR(static_cast<double>(tone.frames), 24000.0, 24000.0 * 0.1) << "about one second";
    EXPECT_GT(tone.peak, 0.2);

    // Not an MP3 file, and no file at all: no sound, but the step ends, so nothing waits on it.
    std::ofstream(folder.File("noise.mp3")) << std::string(5000, 'z');
    with.engine->PlayAudioFile(folder.File("noise.mp3"));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 2; }));
    with.engine->PlayAudioFile(folder.File("missing.mp3"));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 3; }));
    EXPECT_EQ(wav->GetSoundCount(), 1);
}

// The sink ends, fails or never ends on command: a failure reports the end too, a sink that
// never ends leaves the step sounding, and a stopped step reports nothing.
TEST(SCTextToSpeechEngineImpTest, EndingsOfTheSinkReachTheClientOnlyForTheCurrentStep)
{
    using Ending = SCRecordingAudioSink::Ending;
    struct Case {
        Ending ending;
        bool stop;
        int done;
    };
    const Case cases[] = {{Ending::kCompletes, false, 1}, {Ending::kFails, false, 1}, {Ending::kNever, false, 0},
                          {Ending::kCompletes, true, 0}};
    for (const Case& c : cases) {
        auto made = std::make_unique<SCRecordingAudioSink>(c.ending);
        SCRecordingAudioSink* sink = made.get();
        EngineWith with(std::move(made));
        with.engine->Speak("One two three.", EnglishVoice(*with.engine), 2, 2);
        ASSERT_TRUE(sv::test::SpinUntil([&] { return sink->samples > 0; }));
        if (c.stop)
            with.engine->Stop();
        sv::test::Spin(3 * SCTextToSpeechEngineImp::kTickMilliseconds);
        if (c.done)
            ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == c.done; }));
        else
            sv::test::Spin(500);
        EXPECT_EQ(with.done, c.done);
        EXPECT_EQ(with.engine->IsSpeaking(), c.done == 0 && !c.stop);
    }
}

TEST(SCTextToSpeechEngineImpTest, PauseAndResumeReachTheSink)
{
    auto made = std::make_unique<SCRecordingAudioSink>(SCRecordingAudioSink::Ending::kNever);
    SCRecordingAudioSink* sink = made.get();
    EngineWith with(std::move(made));
    with.engine->Pause();
    EXPECT_FALSE(with.engine->IsPaused()) << "nothing sounds to pause";
    with.engine->Speak("Hello.", EnglishVoice(*with.engine), 2, 2);
    with.engine->Pause();
    EXPECT_TRUE(with.engine->IsPaused());
    EXPECT_TRUE(sink->paused);
    EXPECT_FALSE(with.engine->IsSpeaking());
    with.engine->Resume();
    EXPECT_FALSE(with.engine->IsPaused());
    EXPECT_FALSE(sink->paused);
}

// Qt's output on this machine's default device: either it sounds, or it cannot start; both end.
TEST(SCTextToSpeechEngineImpTest, TheQtSinkEndsEverySoundItIsGiven)
{
    EngineWith with(std::make_unique<SCQtAudioSink>());
    with.engine->Speak("Hi.", EnglishVoice(*with.engine), 4, 2);
    EXPECT_TRUE(sv::test::SpinUntil([&] { return with.done == 1; }, 20000));
}

// Two lines read one after the other, as a table read does (the second spoken when the first is
// reported done), through the Qt sink into a loudspeaker that hears silence for whatever is not
// there in time: one output sounds both, and the silence between the lines is the synthesiser's
// own (the first line's trailing silence and the second's leading silence, as each line
// rendered alone into a WAV file has them), not the time an output takes to close and open.
TEST(SCTextToSpeechEngineImpTest, LinesReadInTurnFollowEachOtherThroughOneOutput)
{
    const std::string first = "The door opens slowly.";
    const std::string second = "Nobody is there.";
    SVTempFolder alone;
    {
        auto made = std::make_unique<SCWavFileSink>(alone.GetPath());
        EngineWith with(std::move(made));
        with.engine->Speak(first, EnglishVoice(*with.engine), 2, 2);
        ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 1; }));
        with.engine->Speak(second, EnglishVoice(*with.engine), 2, 2);
        ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 2; }));
    }
    const speechtest::WavSilences firstAlone = speechtest::ReadSilences(alone.File("1.wav"));
    const speechtest::WavSilences secondAlone = speechtest::ReadSilences(alone.File("2.wav"));
    const int rate = speechtest::ReadWav(alone.File("1.wav")).rate;
    ASSERT_GT(rate, 0);
    ASSERT_GE(firstAlone.trailing, 0);
    const double ownSilence = firstAlone.trailing + secondAlone.leading;

    SCSpeaker speaker(rate);
    EngineWith with(std::make_unique<SCQtAudioSink>(speaker.Maker()));
    const std::string voice = EnglishVoice(*with.engine);
    with.engine->Speak(first, voice, 2, 2);
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 1; }));
    with.engine->Speak(second, voice, 2, 2);
    ASSERT_TRUE(sv::test::SpinUntil([&] { return with.done == 2 && speaker.IsQuiet(); }));
    EXPECT_EQ(speaker.outputsMade, 1);

    SVTempFolder heard;
    {
        SCWavFileSink file(heard.GetPath());
        file.Begin(rate, 1);
        file.Append(speaker.Heard().data(), speaker.Heard().size());
        file.End();
    }
    const speechtest::WavSilences both = speechtest::ReadSilences(heard.File("1.wav"));
    ASSERT_GE(both.longestInner, 0) << "nothing was heard";
    // A loaded machine may add a little; closing and opening an output adds far more.
    EXPECT_GE(both.longestInner, ownSilence - 0.02);
    EXPECT_LE(both.longestInner, ownSilence + 0.3) << "the synthesiser's own silence is " << ownSilence << " s";
    EXPECT_GE(speechtest::ReadWav(heard.File("1.wav")).frames,
              speechtest::ReadWav(alone.File("1.wav")).frames + speechtest::ReadWav(alone.File("2.wav")).frames - rate / 50)
        << "neither line is cut short";
}

} // namespace
