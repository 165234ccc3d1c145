// The default cast every script reads with: a new script, one made from the template and one
// opened from a file without actors have the ten default actors and a narrator; a table read of
// such a script sounds into WAV files, one per line in the speakers' order, and the women's lines
// are higher than the men's. A machine without a sound output tells the writer so.
#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "platform/QtTestLoop.h"
#include "platform/speech/SCQtAudioSink.h"
#include "platform/speech/SCWavFileSink.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/speech/RecordingSpeechEngine.h"

#include <QAudioDevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compared as a whole vector with ActorNames, so the order of the cast is checked as well as the
// names.
const std::vector<std::string> kDefaultNames{"Man 1", "Man 2",  "Woman 1", "Woman 2", "Boy 1",
                                             "Boy 2", "Girl 1", "Girl 2",  "Old Man", "Old Woman"};

std::vector<std::string> ActorNames(const SVSPText& text) {
    std::vector<std::string> names;
    for (const SVActor& actor : text.GetTextData().GetActors())
        names.push_back(actor.GetName());
    return names;
}

// The 16-bit mono samples of a WAV file as the sink writes it (a "data" chunk after the header).
std::vector<std::int16_t> Samples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    // The samples start 8 bytes after the tag: 4 for "data" and 4 for the chunk's length. A file
    // without the tag, or one cut off inside those 8 bytes, gives no samples.
    if (data == std::string::npos || data + 8 > bytes.size())
        return {};
    // Everything up to the end of the file counts as samples, two bytes each, and an odd last byte
    // is dropped. With the tag at 36 in a file of 1044 bytes, that makes (1044 - 36 - 8) / 2 =
    // 500. The bytes are copied as they are, which fits a little-endian machine.
    std::vector<std::int16_t> samples((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

// The median pitch in hertz of the voiced stretches: each 40 ms window loud enough to be speech
// takes the lag of its strongest autocorrelation between 60 and 400 Hz.
double MedianPitch(const std::string& path, int rate) {
    const std::vector<std::int16_t> samples = Samples(path);
    // At 22050 Hz the window is 882 samples and the lags run from 55 to 367. The short lags stand
    // for high pitches, since pitch is the rate divided by the lag.
    const std::size_t window = static_cast<std::size_t>(rate) / 25;
    const int shortest = rate / 400;
    const int longest = rate / 60;
    double loudest = 0;
    for (const std::int16_t s : samples)
        loudest = std::max(loudest, std::abs(static_cast<double>(s)));
    std::vector<double> pitches;
    // The condition keeps room for the window shifted by the longest lag, so no index below passes
    // the end. It adds to start and does not subtract from the unsigned size, which would wrap for
    // a short file. Windows overlap by half.
    for (std::size_t start = 0; start + window + static_cast<std::size_t>(longest) < samples.size(); start += window / 2) {
        double energy = 0;
        for (std::size_t i = 0; i < window; ++i)
            energy += static_cast<double>(samples[start + i]) * samples[start + i];
        // Skips windows whose root mean square is below a tenth of the file's loudest sample, such
        // as the pauses between words.
        if (std::sqrt(energy / static_cast<double>(window)) < loudest * 0.1)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = shortest; lag <= longest; ++lag) {
            double sum = 0, other = 0;
            for (std::size_t i = 0; i < window; ++i) {
                const double later = samples[start + i + static_cast<std::size_t>(lag)];
                sum += samples[start + i] * later;
                other += later * later;
            }
            // Dividing by the energies of both stretches keeps the value at 1 or below however
            // loud the speech is, so lags can be compared fairly. The added 1.0 avoids a division
            // by zero when the later stretch is silent.
            const double correlation = sum / std::sqrt(energy * other + 1.0);
            // The strict comparison keeps the shorter lag when two are equal.
            if (correlation > best) {
                best = correlation;
                bestLag = lag;
            }
        }
        // A weak best match means there is no clear period, as in a hiss, and the window is left
        // out. A lag of 110 at 22050 Hz gives about 200 Hz.
        if (best > 0.6 && bestLag > 0)
            pitches.push_back(static_cast<double>(rate) / bestLag);
    }
    // Zero stands for no voiced window found, and it fails the pitch checks of the caller.
    if (pitches.empty())
        return 0;
    // Only the middle element is put in its sorted place, which is all a median needs. For four
    // values it is index 2, the third smallest. A few windows measured at half or double the true
    // pitch hardly move it.
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

// Installs a recording engine that writes WAV files but knows no text yet. The test builds its
// script and pane itself and hands the text to the engine before reading.
class SCDefaultCastReadTest : public GalleyEngineFixture {
protected:
    SCDefaultCastReadTest() {
        auto sink = std::make_unique<SCWavFileSink>(folder.GetPath());
        wav = sink.get();
        auto made = std::make_unique<RecordingSpeechEngine>(std::move(sink), nullptr);
        engine = made.get();
        SVTextToSpeechEngine::SetInstance(std::move(made));
    }
    ~SCDefaultCastReadTest() override {
        pane.reset();
        SVDisplayMgr::Reset();
        // Destroys the engine while the folder member, which its sink writes into, still exists.
        SVTextToSpeechEngine::SetInstance(nullptr);
    }

    // A script document read from the file the way an opened one is.
    static std::unique_ptr<SVFakePlatformDocument> Opened(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto platform = std::make_unique<SVFakePlatformDocument>(
            std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading{}));
        const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        // Content that yields no XML document gives null, which the test's ASSERT_NE reports for
        // that document.
        if (!xml)
            return nullptr;
        static_cast<SVSPDocument&>(*platform->GetDocument()).LoadXMLDocument(*xml, "read");
        return platform;
    }

    SVTempFolder folder;
    SCWavFileSink* wav = nullptr;
    RecordingSpeechEngine* engine = nullptr;
    std::unique_ptr<TestTextPane> pane;
};

} // namespace

TEST_F(SCDefaultCastReadTest, EveryScriptHasTheDefaultCastAndItsWomenSpeakHigher) {
    const std::string resources = sv::buildtree::SourceResources();
    std::vector<std::unique_ptr<SVFakePlatformDocument>> documents;
    // The three origins of a script are a new one, the template and the sample file. The order
    // matters below, where index 1 is the template whose cast is used for the read.
    documents.push_back(std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>()));
    documents.push_back(Opened(resources + "/Data/Templates/Script/Screenplay.svxt"));
    documents.push_back(Opened(resources + "/Samples/Sample Script.svx"));
    for (const auto& document : documents) {
        ASSERT_NE(document, nullptr);
        const SVSPText& text = *static_cast<SVSPDocument&>(*document->GetDocument()).GetScriptText();
        EXPECT_EQ(ActorNames(text), kDefaultNames);
        EXPECT_EQ(text.GetTextData().GetVoicePrefs().GetNarrator().GetActor(), "Man 1");
    }
    // The women and girls have female voices, the men and boys male ones.
    const std::vector<SVActor> actors =
        static_cast<SVSPDocument&>(*documents[1]->GetDocument()).GetScriptText()->GetTextData().GetActors();
    for (const SVActor& actor : actors) {
        const std::string voice = engine->GetVoiceName(actor.GetVoiceSpec().GetMacVoice());
        // "Wom" finds Woman 1, Woman 2 and Old Woman but not Old Man. The comparison works both
        // ways: a male actor with a female voice fails as well.
        const bool female = actor.GetName().find("Wom") != std::string::npos || actor.GetName().starts_with("Girl");
        EXPECT_EQ(voice.ends_with(", female"), female) << actor.GetName() << ": " << voice;
    }

    // A read of the template's cast: MARY cast with Woman 1, JOHN with nobody (the narrator's).
    ScriptBuilder script{{{"C", "JOHN"}, {"D", "The rain has stopped and the road is dry again at last."},
                          {"C", "MARY"}, {"D", "Then we can walk down to the river before the light goes."},
                          {"A", "They leave the house together."}}};
    SVSPTextData& data = script.Text().GetTextData();
    // Takes over both the template's actors and its voice preferences, since the narrator's
    // casting is held in the preferences and names one of those actors.
    data.GetActors() = actors;
    data.GetVoicePrefs() = static_cast<SVSPDocument&>(*documents[1]->GetDocument()).GetScriptText()->GetTextData().GetVoicePrefs();
    SVCharacter mary("MARY");
    mary.SetActor("Woman 1");
    // JOHN has no actor, so his lines fall to the narrator, who is cast with Man 1.
    script.Text().GetCuewiseLists().Characters() = {SVCharacter("JOHN"), mary};
    pane = std::make_unique<TestTextPane>(script.Text());
    // Play is given a range but no text, so the active pane must be in place before it is called.
    SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    engine->SetText(&script.Text());

    auto player = std::make_shared<SVTextToSpeechPlayer>();
    player->Play(SVRangeSpec(0));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return player->GetState() == SVTextToSpeechPlayer::kStopped; }, 60000));
    ASSERT_EQ(engine->spoken.size(), 5u);
    const std::string woman = "English (America, New York City), female";
    // One voice per paragraph: JOHN's cue and line, MARY's cue and line, then the action. A cue is
    // read in the character's own voice, so MARY's name already sounds in the woman's.
    const std::vector<std::string> voices{"English (America)", "English (America)", woman, woman, "English (America)"};
    for (std::size_t i = 0; i < voices.size(); ++i)
        EXPECT_EQ(engine->spoken[i].voice, voices[i]) << i;
    ASSERT_EQ(wav->GetSoundCount(), 5);
    // Files are numbered from 1 and entries in spoken from 0, so file 2 is JOHN's dialogue and
    // file 4 MARY's.
    for (int i = 1; i <= 5; ++i) {
        const speechtest::WavFacts facts = speechtest::ReadWav(wav->FilePath(i));
        EXPECT_GT(facts.frames, facts.rate / 4) << i;
        EXPECT_GT(facts.peak, 0.05) << i;
    }
    const int rate = speechtest::ReadWav(wav->FilePath(2)).rate;
    const double john = MedianPitch(wav->FilePath(2), rate);
    const double maryPitch = MedianPitch(wav->FilePath(4), rate);
    EXPECT_GT(john, 60.0);
    // If John measures 110 Hz, Mary must lie above 154 Hz.
    EXPECT_GT(maryPitch, john * 1.4) << "John " << john << " Hz, Mary " << maryPitch << " Hz";
}

namespace {

// Gives the engine a sink whose device lookup returns an empty QAudioDevice, so the failure comes
// from the sink itself and the engine and player run as usual.
class SCNoSoundOutputTest : public GalleyEngineFixture {
protected:
    SCNoSoundOutputTest() {
        // A machine without any sound output.
        auto made = std::make_unique<RecordingSpeechEngine>(
            std::make_unique<SCQtAudioSink>([] { return QAudioDevice(); }), &script.Text());
        engine = made.get();
        SVTextToSpeechEngine::SetInstance(std::move(made));
        script.Text().GetTextData().GetActors() = {SVActor("Man 1", SVVoiceSpec(engine->FindVoice("English (America)"), 2, 2, 0, 2))};
        SVCharacter narrator;
        narrator.SetActor("Man 1");
        script.Text().GetTextData().GetVoicePrefs().SetNarrator(narrator);
        pane = std::make_unique<TestTextPane>(script.Text());
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    }
    ~SCNoSoundOutputTest() override {
        pane.reset();
        SVDisplayMgr::Reset();
        SVTextToSpeechEngine::SetInstance(nullptr);
    }

    // Several paragraphs, so a read that carried on after the failure would show up as further
    // entries in spoken.
    ScriptBuilder script{{{"A", "The rain keeps falling."}, {"A", "The car waits."}, {"A", "Nobody comes."}}};
    // Takes the place of the real alerts, so the test can count them and read their messages.
    SVScopedDialogFactory<> alerts;
    RecordingSpeechEngine* engine = nullptr;
    std::unique_ptr<TestTextPane> pane;
};

} // namespace

// Without a sound output the read stops at its first line and the writer is told why, once.
TEST_F(SCNoSoundOutputTest, TheWriterIsToldThatNothingCanSound) {
    auto player = std::make_shared<SVTextToSpeechPlayer>();
    player->Play(SVRangeSpec(0));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return player->GetState() == SVTextToSpeechPlayer::kStopped; }, 20000));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front().message, SCQtAudioSink::kNoOutputReason);
    // The recording engine notes a text before passing it on to be spoken, so the first line is
    // counted although nothing sounded.
    EXPECT_EQ(engine->spoken.size(), 1u) << "the read goes no further";
    // A failed sound must not leave the engine believing it is still speaking.
    EXPECT_FALSE(engine->IsSpeaking());
}
