/*
 * Drives the table-read player with a fake engine that records each utterance and ends it only
 * when a test calls Finish, so a whole read runs step by step without sound or waiting. Build sets
 * up a script, its pane, three actors and a cast; Play then turns readable paragraphs into engine
 * steps, and finishing one leads to the next. The tests compare the spoken text, the voice and the
 * selection, then cover navigation, stopping and the loss of the pane. The last test calls the
 * player's static text and range helpers directly.
 */
#include "core/services/display/SVDisplayMgr.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVFakeSpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PlayerVoice = SVTextToSpeechEngine::Voice;

// Registers itself on construction, so it counts only what is posted after that. It leaves the
// centre on destruction, since a counter on a test's stack must not be notified once the test has
// returned.
class FinishedCounter : public SVObserver {
public:
    FinishedCounter() { SVNotificationCenter::GetInstance().AddObserver(this, SVTextToSpeechPlayer::kFinishedSpeaking); }
    ~FinishedCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// What one utterance sounded like: its prepared text, its voice and the selection meanwhile.
struct Heard {
    std::string text;
    std::string voice;
    std::string selected;
    bool operator==(const Heard&) const = default;
};

// Lets a failed comparison print the three fields in readable form.
std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << "{" << heard.text << " | " << heard.voice << " | " << heard.selected << "}";
}

// The ids are the same as in the voice specs that Build gives the actors; the tests recognise a
// speaker by them.
const std::vector<PlayerVoice> kPlayerVoices = {{"narrator", "Narrator", 1, 0}, {"man-0001", "Man", 1, 0}, {"woman-01", "Woman", 2, 0}};

// The numbers are the paragraph indexes that the tests pass to Start. Paragraph 8 is dialogue cut
// off from its cue by an action, which makes it the case of a speech without a speaker.
const std::vector<ScriptRow> kScene = {
    {"SH", "int. house - day"},  // 0
    {"A", "John enters."},       // 1 muted
    {"C", "JOHN"},               // 2
    {"P", "(quietly)"},          // 3
    {"D", "Hello there."},       // 4
    {"C", "MARY"},               // 5
    {"D", "\"Hi...you.\""},      // 6
    {"A", "They sit."},          // 7 muted
    {"D", "Alone again."},       // 8
};

class SVTextToSpeechPlayerTest : public GalleyEngineFixture {
protected:
    void Build(const std::vector<ScriptRow>& rows)
    {
        mScript = std::make_unique<ScriptBuilder>(rows);
        mPane = std::make_unique<TestTextPane>(mScript->Text());
        // The player is given no pane of its own and reads the one this display reports as active.
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(mPane.get()));
        SVSPTextData& data = mScript->Text().GetTextData();
        data.GetActors() = {SVActor("Narrator Voice", SVVoiceSpec("narrator", 2, 2, 0, 2)),
                            SVActor("Man 1", SVVoiceSpec("man-0001", 3, 1, 0, 2)),
                            SVActor("Woman 1", SVVoiceSpec("woman-01", 2, 3, 1, 2))};
        SVCharacter narrator;
        // Differs in case from the actor "Narrator Voice", as "WOMAN 1" does from "Woman 1" and
        // "John" from the cue "JOHN". The expected voices hold only if these names are matched
        // without regard to case.
        narrator.SetActor("narrator voice");
        data.GetVoicePrefs().SetNarrator(narrator);
        data.GetVoicePrefs().SetMutedElements({"ACTION"});
        // A reference into the script's own list, so the assignment below replaces the cast that
        // the player looks up.
        std::vector<SVCharacter>& characters = mScript->Text().GetCuewiseLists().Characters();
        characters.clear();
        SVCharacter john("John");
        john.SetActor("Man 1");
        SVCharacter mary("MARY");
        mary.SetActor("WOMAN 1");
        characters = {john, mary};
        player = std::make_shared<SVTextToSpeechPlayer>();
    }
    ~SVTextToSpeechPlayerTest() override
    {
        // The player goes first, while the pane and the fake engine are still there for it to let
        // go of.
        player.reset();
        mPane.reset();
        SVDisplayMgr::Reset();
    }

    // Finishes every utterance in turn until the player stops, recording each.
    std::vector<Heard> ListenToTheEnd(int limit = 50)
    {
        std::vector<Heard> heard;
        std::size_t seen = 0;
        // Finish is expected to add the next step before it returns, so the loop ends when no new
        // step has appeared. The limit keeps a player that never stops from hanging the test.
        while (engine->steps.size() > seen && limit-- > 0) {
            const SVFakeSpeechEngine::Step& step = engine->steps[seen++];
            // Read before Finish, because finishing moves the selection on to the next paragraph.
            // The fields are copied for the same reason: a new step may move the engine's list and
            // leave the reference dangling.
            const SVGenericRange<int> selection = SelectionOf(mScript->Text());
            heard.push_back({step.text, step.voice.GetMacVoice(),
                             mScript->Text().GetText(SVRangeSpec(selection), 0, 0, 0, 0)});
            engine->Finish();
        }
        return heard;
    }
    int Start(int paragraph) const { return mScript->ParagraphStart(paragraph); }

    SVScopedSpeechEngine<> engine{kPlayerVoices};
    std::unique_ptr<ScriptBuilder> mScript;
    std::unique_ptr<TestTextPane> mPane;
    std::shared_ptr<SVTextToSpeechPlayer> player;
};

TEST_F(SVTextToSpeechPlayerTest, EachReadableParagraphIsSpokenByItsSpeakersActorOrTheNarrator)
{
    Build(kScene);
    // Registered before Play so that the first utterance is counted too.
    FinishedCounter finished;
    player->Play(SVRangeSpec(0));
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying);
    // The text is prepared for speech while the selection keeps the script's own wording: "int."
    // becomes "Interior", capitals are reset so that "JOHN" is read as "John", quotation marks go,
    // and the ellipsis gets spaces and a capital after it.
    const std::vector<Heard> expected = {
        {"Interior house - day", "narrator", "int. house - day"},
        {"John", "man-0001", "JOHN"},
        {"(Quietly)", "narrator", "(quietly)"}, // a parenthetical is the narrator's
        {"Hello there.", "man-0001", "Hello there."}, // the dialogue after it is the character's again
        {"Mary", "woman-01", "MARY"},
        {"Hi ... You.", "woman-01", "\"Hi...you.\""},
        {"Alone again.", "narrator", "Alone again."}, // the action before it ended the speech
    };
    EXPECT_EQ(ListenToTheEnd(), expected);
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);
    // Nine paragraphs less the two muted actions.
    EXPECT_EQ(finished.count, 7) << "after every utterance, also the last";
    // Step 1 is John's cue. His actor has speed 3 and the narrator's has 2, so the value shows
    // whose settings were used.
    EXPECT_EQ(engine->steps[1].voice.GetSpeed(), 3) << "the actor's own speed and pitch";
}

TEST_F(SVTextToSpeechPlayerTest, DialogueFindsItsCueBeforeTheRangeAndIsNeverMuted)
{
    Build(kScene);
    SVVoicePrefs& prefs = mScript->Text().GetTextData().GetVoicePrefs();
    // Dialogue is put on the muted list on purpose: ShouldSpeak still has to accept it.
    prefs.SetMutedElements({"ACTION", "DIALOGUE", "CHARACTER"});
    EXPECT_TRUE(player->ShouldSpeak("Dialogue"));
    // From inside the dialogue: its cue lies before the range, and is muted, yet casts it.
    player->Play(SVRangeSpec(Start(4) + 2, Start(6) + 3));
    const std::vector<Heard> heard = ListenToTheEnd();
    // The range touches paragraphs 4 to 6, but the cue in 5 is muted, so two utterances remain.
    // The end lies three characters into paragraph 6, after the quotation mark and "Hi".
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].text, "Hello there.") << "a caret inside a word starts at the word";
    EXPECT_EQ(heard[0].voice, "man-0001");
    EXPECT_EQ(heard[1].voice, "woman-01") << "the muted cue still casts the dialogue after it";
    EXPECT_EQ(heard[1].text, "Hi.") << "the selection ends at its word's end and takes the full stop after it";
}

TEST_F(SVTextToSpeechPlayerTest, DualDialogueIsReadColumnByColumnWithEachSpeakersVoice)
{
    Build({{"SH", "INT. HALL"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"SH", "EXT. ROAD"}});
    // The start of John's cue. The dual dialogue is made from here, and the returned position
    // shows that it begins at the same place.
    const int at = Start(1);
    ASSERT_EQ(mScript->Text().InsertDualDialogue(SVPositionSpec(at), true, 0, false), at);
    player->Play(SVRangeSpec(0));
    std::vector<std::pair<std::string, std::string>> heard;
    for (const Heard& one : ListenToTheEnd())
        heard.emplace_back(one.text, one.voice);
    // John's cue and speech both come before Mary's, so the columns are not interleaved. The
    // headings on either side show that the read enters and leaves the dual dialogue in order.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Interior hall", "narrator"}, {"John", "man-0001"}, {"Hi.", "man-0001"},
        {"Mary", "woman-01"},          {"Yo.", "woman-01"},  {"Exterior road", "narrator"}};
    EXPECT_EQ(heard, expected);
}

TEST_F(SVTextToSpeechPlayerTest, SkippingAndGoingBackMoveByReadableParagraphs)
{
    Build(kScene);
    struct Case {
        const char* what;
        int from;        // the paragraph playing
        bool forward;
        std::string first; // what is spoken next
    };
    // Both directions pass over the muted action in paragraph 1, so 0 leads to 2 and 2 leads back
    // to 0. With nothing before paragraph 0, going back starts it again.
    const Case cases[] = {
        {"skip from the heading over the muted action", 0, true, "John"},
        {"back from the dialogue to the parenthetical", 4, false, "(Quietly)"},
        {"back from the cue over the muted action to the start", 2, false, "Interior house - day"},
        {"back from inside the first paragraph", 0, false, "Interior house - day"},
    };
    for (const Case& c : cases) {
        player->Play(SVRangeSpec(Start(c.from)));
        // Drops the step that Play itself caused, so that the front of the list is what the move
        // made the player speak.
        engine->steps.clear();
        if (c.forward)
            player->SkipParagraph();
        else
            player->PreviousParagraph();
        ASSERT_FALSE(engine->steps.empty()) << c.what;
        EXPECT_EQ(engine->steps.front().text, c.first) << c.what;
        EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying) << c.what;
    }
    // Paragraph 8 is the last, so skipping has nowhere to go and ends the read.
    player->Play(SVRangeSpec(Start(8)));
    engine->steps.clear();
    player->SkipParagraph();
    EXPECT_TRUE(engine->steps.empty()) << "nothing after the last paragraph";
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);
}

TEST_F(SVTextToSpeechPlayerTest, StopPauseAndTheEndOfThePane)
{
    Build(kScene);
    player->Play(SVRangeSpec(0));
    player->Pause();
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPaused);
    EXPECT_TRUE(player->IsPaused());
    player->Resume();
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying);
    // Compared as a difference, because earlier calls may already have stopped the engine.
    const int stops = engine->stops;
    player->Stop();
    EXPECT_EQ(engine->stops, stops + 1);
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);

    player->Play(SVRangeSpec(0));
    SVNotificationCenter::GetInstance().PostNotification(SVTextToSpeechPlayer::kEditingVoices);
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped) << "editing the voices stops the read";

    player->Play(SVRangeSpec(0));
    // The pane is destroyed in the middle of a read. The player has to stop by itself and must not
    // keep a pointer to it.
    mPane.reset();
    EXPECT_EQ(player->GetPane(), nullptr) << "the destroyed pane is forgotten";
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(player->GetPosition(), 0);
    const std::size_t spoken = engine->steps.size();
    // A display without an active pane, which is what Play now finds.
    SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(nullptr));
    player->Play(SVRangeSpec(0));
    EXPECT_EQ(engine->steps.size(), spoken) << "no pane, nothing to read";
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);
}

TEST_F(SVTextToSpeechPlayerTest, SpeechTextIsCleanedAndReadRangesFollowWords)
{
    struct Clean {
        std::string text;
        int type;
        std::string expected;
    };
    // Only scene headings are expanded, and "INT./EXT." is left as it is. Case is not touched
    // here, so "HOUSE" stays in capitals. Each group of three dots gets a space on both sides: six
    // dots give two groups with two spaces between them, while the space after a final group is
    // trimmed.
    const Clean cleans[] = {
        {"INT. HOUSE", SVElement::kSceneHeading, "Interior HOUSE"},
        {"ext. road - night", SVElement::kSceneHeading, "Exterior road - night"},
        {"INT./EXT. CAR", SVElement::kSceneHeading, "INT./EXT. CAR"},
        {"INT. HOUSE", SVElement::kAction, "INT. HOUSE"},
        {" \t\xE2\x80\x9CWell...\xE2\x80\x9D\r\n", SVElement::kDialogue, "Well ..."},
        {"a......b", SVElement::kAction, "a ...  ... b"},
        {"\"\"", SVElement::kAction, ""},
    };
    for (const Clean& c : cleans)
        EXPECT_EQ(SVTextToSpeechPlayer::CleanSpeechText(c.text, c.type), c.expected) << c.text;

    Build({{"A", "One two. Three four"}, {"A", "Five."}});
    const SVSPText& text = mScript->Text();
    const int size = text.GetTextSize();
    struct Read {
        int start;
        int end;
        bool valid;
        int spokenStart;
        int spokenEnd;
        int visitStart;
    };
    // In the first paragraph "two" covers 4 to 7, its full stop is at 7 and "Three" starts at 9.
    // An end at 6 therefore grows to 8. The spoken range starts at a word, but the visited range
    // starts at the paragraph, hence 0 even for a caret at 9. At the end of the text nothing is
    // left to read.
    const Read reads[] = {
        {5, 5, true, 4, size, 0},     // a caret inside "two" reads from "two" to the end
        {0, 6, true, 0, 8, 0},        // a selection ending inside "two." takes the word and its full stop
        {9, 9, true, 9, size, 0},     // at a word's start
        {size, size, false, size, size, size},
    };
    for (const Read& r : reads) {
        const auto read = SVTextToSpeechPlayer::ComputeReadRange(text, {r.start, r.end, false});
        EXPECT_EQ(read.valid, r.valid) << r.start;
        EXPECT_EQ(read.spoken.start, r.spokenStart) << r.start;
        EXPECT_EQ(read.spoken.end, r.spokenEnd) << r.start;
        EXPECT_EQ(read.visit.start, r.visitStart) << r.start;
    }
}

} // namespace
