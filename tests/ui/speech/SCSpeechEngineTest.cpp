/*
 * Runs the program's speech engine on small scripts and checks both what it was asked to say and
 * the sound files that result. The fixture installs a recording engine over a WAV sink and makes
 * its script's pane the active one, because a read finds its text that way. The speaking goes on
 * after the call that starts it returns, so each test runs events until the player or engine has
 * finished before it opens a file. Voices follow the actors given to JOHN and to the narrator.
 */
#include "core/services/display/SVDisplayMgr.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVPageNumberSpeaker.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "platform/QtTestLoop.h"
#include "platform/speech/SCWavFileSink.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/speech/RecordingSpeechEngine.h"
#include "ui/speech/SCSpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SCSpeechEngineTest : public GalleyEngineFixture {
protected:
    SCSpeechEngineTest() {
        auto sink = std::make_unique<SCWavFileSink>(folder.GetPath());
        // Kept as raw pointers while ownership passes to the engine and then to SetInstance; they
        // are valid until the destructor sets the instance to null.
        wav = sink.get();
        auto made = std::make_unique<RecordingSpeechEngine>(std::move(sink), &script.Text());
        engine = made.get();
        SVTextToSpeechEngine::SetInstance(std::move(made));
        pane = std::make_unique<TestTextPane>(script.Text());
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
        SVSPTextData& data = script.Text().GetTextData();
        // The actors differ in voice and in speed, 1 for Man 1 and 4 for Narrator, so a paragraph
        // read with the wrong actor shows in the voice name as well as in the pace.
        data.GetActors() = {SVActor("Man 1", SVVoiceSpec(engine->FindVoice("English (America)"), 1, 2, 0, 2)),
                            SVActor("Narrator", SVVoiceSpec(engine->FindVoice("English (Great Britain)"), 4, 2, 0, 2))};
        SVCharacter narrator;
        narrator.SetActor("Narrator");
        data.GetVoicePrefs().SetNarrator(narrator);
        SVCharacter john("JOHN");
        john.SetActor("Man 1");
        script.Text().GetCuewiseLists().Characters() = {john};
    }
    ~SCSpeechEngineTest() override {
        pane.reset();
        SVDisplayMgr::Reset();
        SVTextToSpeechEngine::SetInstance(nullptr);
    }

    SVTempFolder folder;
    ScriptBuilder script{{{"C", "JOHN"}, {"D", "Hello there, friend."}, {"A", "He leaves the room."}}};
    SCWavFileSink* wav = nullptr;
    RecordingSpeechEngine* engine = nullptr;
    std::unique_ptr<TestTextPane> pane;
};

// Three paragraphs read by espeak-ng into WAV files: each with its speaker's voice, each
// selected while it sounds, each file real speech as Python's wave module reads it.
TEST_F(SCSpeechEngineTest, ATableReadSpeaksThreeParagraphsWithTheirVoicesIntoTheSink)
{
    auto player = std::make_shared<SVTextToSpeechPlayer>();
    player->Play(SVRangeSpec(0));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return player->GetState() == SVTextToSpeechPlayer::kStopped; }, 60000));
    ASSERT_EQ(engine->spoken.size(), 3u);
    const char* voices[] = {"English (America)", "English (America)", "English (Great Britain)"};
    const char* selected[] = {"JOHN", "Hello there, friend.", "He leaves the room."};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(engine->spoken[i].voice, voices[i]) << i;
        EXPECT_EQ(engine->spoken[i].selected, selected[i]) << i;
    }
    // The selection shows the cue as it stands, "JOHN", while the engine is given the prepared
    // form "John".
    EXPECT_EQ(engine->spoken[0].text, "John");
    ASSERT_EQ(wav->GetSoundCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        const speechtest::WavFacts facts = speechtest::ReadWav(wav->FilePath(i));
        EXPECT_EQ(facts.rate, 22050) << i;
        EXPECT_GT(facts.frames, 22050 / 4) << i;
        EXPECT_GT(facts.peak, 0.05) << i;
    }
    // The narrator's line at "Very Fast" is quicker per word than John's at "Slow".
    const double slow = speechtest::ReadWav(wav->FilePath(2)).frames / 3.0;
    // Frames are divided by the words of each line, 3 in the dialogue and 4 in the action, so
    // their lengths do not matter. At 11025 frames per word for John, the narrator would have to
    // stay below 7350.
    const double fast = speechtest::ReadWav(wav->FilePath(3)).frames / 4.0;
    EXPECT_GT(slow, fast * 1.5);
}

TEST_F(SCSpeechEngineTest, SayPageNumberSpeaksThePageInTheNarratorsVoice)
{
    // A script on pages, its caret on the third.
    std::vector<ScriptRow> rows;
    for (int i = 0; i < 150; ++i)
        rows.push_back({"A", "Line " + std::to_string(i)});
    // 150 paragraphs are meant to reach a third page, and the assertion after the search confirms
    // that they do.
    const std::unique_ptr<ScriptBuilder> paged = displaytest::PagedScript(rows);
    SVSPText& text = paged->Text();
    // This is a text of its own, so it needs the fixture's actors and narrator for the expected
    // voice to be found.
    text.GetTextData().GetActors() = script.Text().GetTextData().GetActors();
    text.GetTextData().GetVoicePrefs() = script.Text().GetTextData().GetVoicePrefs();
    int offset = 0;
    // Goes from paragraph to paragraph until the page index reaches 2. The index counts from 0, so
    // that is the third page, spoken as "Page 3". Without such a page the loop ends at the size of
    // the text.
    while (offset < text.GetTextSize() && text.GetPageIndexAt(SVPositionSpec(offset), 0) < 2)
        offset = text.GetParagraphRange(offset).end;
    ASSERT_LT(offset, text.GetTextSize()) << "the script reaches a third page";
    text.SetSelection(SVRangeSpec(offset), false);
    SVNotificationCenter::GetInstance().PostNotification(SVPageNumberSpeaker::kSayPageNumber, &text);
    // The entry is there as soon as the notification has been posted. Its selection is not
    // checked, because the engine still records that of the fixture's script and not of this one.
    ASSERT_EQ(engine->spoken.size(), 1u);
    EXPECT_EQ(engine->spoken[0].text, "Page 3");
    EXPECT_EQ(engine->spoken[0].voice, "English (Great Britain)");
    // The file is read only after the engine has finished speaking into it.
    ASSERT_TRUE(sv::test::SpinUntil([&] { return !engine->IsSpeaking(); }, 20000));
    EXPECT_GT(speechtest::ReadWav(wav->FilePath(1)).frames, 0);
}

} // namespace
