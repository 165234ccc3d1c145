/*
 * Drives the logic behind the table-read controls against a real player, a three-paragraph script
 * and a fake speech engine, so no window or sound is needed. The fixture puts the script's pane in
 * front through the shared display manager, and the tests move the player by playing, pausing,
 * stopping or finishing utterances. What the controls would show or do is then compared with the
 * player's state, the engine's recorded steps and the stored preference. The folder test at the
 * end stands apart and works on real directories in a temporary folder.
 */
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVSpeechControlState.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using State = SVSpeechControlState;
using Buttons = State::Buttons;

// Text lookup handed to UpdateButtons. It returns only the bare word: the "Status: " in the
// expected labels is added by UpdateButtons, and an empty answer has to give no label at all
// (std::nullopt) rather than "Status: " with nothing after it.
std::string Strings(const std::string& key)
{
    if (key == "kStoppedString")
        return "Stopped";
    if (key == "kPlayingString")
        return "Playing";
    return {}; // no text for the paused state
}

class SVSpeechControlStateTest : public GalleyEngineFixture {
protected:
    // The members are already built when this body runs, so the script and the engine can be used
    // here. The names must agree along the chain: the narrator's actor "Reader" is the actor's
    // name, and that actor's "reader01" is the id of the engine's one voice.
    SVSpeechControlStateTest()
    {
        mPane = std::make_unique<TestTextPane>(mScript.Text());
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(mPane.get()));
        SVSPTextData& data = mScript.Text().GetTextData();
        data.GetActors() = {SVActor("Reader", SVVoiceSpec("reader01", 2, 2, 0, 2))};
        SVCharacter narrator;
        narrator.SetActor("Reader");
        data.GetVoicePrefs().SetNarrator(narrator);
        player = std::make_shared<SVTextToSpeechPlayer>();
    }
    ~SVSpeechControlStateTest() override
    {
        // The player goes first, while the pane and the display manager it was made with still
        // exist. The display manager is shared by the whole process, so it is reset here to keep
        // this test's display out of the next one.
        player.reset();
        mPane.reset();
        SVDisplayMgr::Reset();
    }
    int Start(int paragraph) const { return mScript.ParagraphStart(paragraph); }
    void Select(int at) { mScript.Text().SetSelection(SVRangeSpec(at), false); }

    SVScopedPreferences preferences;
    SVScopedSpeechEngine<> engine{std::vector<SVTextToSpeechEngine::Voice>{{"reader01", "Reader", 1, 0}}};
    ScriptBuilder mScript{{{"A", "One."}, {"A", "Two."}, {"A", "Three."}}};
    std::unique_ptr<TestTextPane> mPane;
    std::shared_ptr<SVTextToSpeechPlayer> player;
};

// What the reading controls show: for each state of the player, and without a script in front,
// a player (no speech engine) or an application.
TEST_F(SVSpeechControlStateTest, TheReadingControlsFollowThePlayersState)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below must stay without captures; whatever they
        // need comes in through the two parameters.
        void (*prepare)(SVTextToSpeechPlayer& player, SVFakeSpeechEngine& engine);
        bool hasApplication = true;
        bool scriptInFront = true;
        bool withPlayer = true;
        Buttons expected;
    };
    const auto stopped = [](SVTextToSpeechPlayer&, SVFakeSpeechEngine&) {};
    const auto playing = [](SVTextToSpeechPlayer& p, SVFakeSpeechEngine&) { p.Play(SVRangeSpec(0)); };
    const auto paused = [](SVTextToSpeechPlayer& p, SVFakeSpeechEngine&) {
        p.Play(SVRangeSpec(0));
        p.Pause();
    };
    // One Finish for each paragraph: "One.", "Two." and "Three." end in turn, after which the
    // controls must look just as they do when stopped.
    const auto finished = [](SVTextToSpeechPlayer& p, SVFakeSpeechEngine& e) {
        p.Play(SVRangeSpec(0));
        for (int i = 0; i < 3; ++i)
            e.Finish();
    };
    const auto readAlongOff = [](SVTextToSpeechPlayer& p, SVFakeSpeechEngine&) { p.SetReadAlong(false); };
    using enum State::Reach;
    // Of the four flags after the reach, the first is true while playing or paused, and the last
    // follows read along. The middle two stay true in every row that follows the player.
    const Buttons idle{kFollowsPlayer, false, true, true, true, State::kPlayIcon, State::kStartToolTip, "Status: Stopped"};
    // Differs from a default Buttons in its reach alone. The "no application" row expects the
    // untouched default instead, even though its player is playing.
    Buttons disabled;
    disabled.reach = kReadingDisabled;
    const Case cases[] = {
        {"stopped", stopped, true, true, true, idle},
        {"playing", playing, true, true, true,
         {kFollowsPlayer, true, true, true, true, State::kPauseIcon, State::kPauseToolTip, "Status: Playing"}},
        {"paused: the key without text leaves the label", paused, true, true, true,
         {kFollowsPlayer, true, true, true, true, State::kPlayIcon, State::kStartToolTip, std::nullopt}},
        {"finished reading", finished, true, true, true, idle},
        {"read along off", readAlongOff, true, true, true,
         {kFollowsPlayer, false, true, true, false, State::kPlayIcon, State::kStartToolTip, "Status: Stopped"}},
        {"no script in front", playing, true, false, true, disabled},
        {"no speech engine, so no player", stopped, true, true, false, disabled},
        {"no application", playing, false, true, true, Buttons{}},
    };
    for (const Case& c : cases) {
        // All rows share one player, so each starts from stopped with read along on. Otherwise the
        // "read along off" row would carry its setting into the rows after it.
        player->Stop();
        player->SetReadAlong(true);
        c.prepare(*player, *engine);
        const Buttons buttons = State::UpdateButtons(c.hasApplication, c.scriptInFront,
                                                     c.withPlayer ? player.get() : nullptr, &Strings);
        EXPECT_EQ(buttons, c.expected) << c.what;
    }
}

// Play starts at the selection, pauses while playing, resumes a paused read without moving,
// and after Stop starts at the selection again.
TEST_F(SVSpeechControlStateTest, ThePlayButtonStartsAtTheSelectionPausesAndResumesInPlace)
{
    // Paragraphs count from 0, so this selects "Two."; a start that ignored the selection would
    // speak "One." instead.
    Select(Start(1));
    EXPECT_EQ(State::Play(*player), State::PlayStep::kStartAtSelection);
    ASSERT_EQ(engine->steps.size(), 1u);
    EXPECT_EQ(engine->steps.back().text, "Two.");
    EXPECT_EQ(State::Play(*player), State::PlayStep::kPause);
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPaused);
    EXPECT_TRUE(engine->paused);
    EXPECT_EQ(State::Play(*player), State::PlayStep::kResume);
    EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying);
    EXPECT_EQ(engine->steps.size(), 1u) << "resuming speaks nothing anew";
    EXPECT_FALSE(engine->paused);
    // Ending "Two." after the resume must lead on to "Three.", which shows the read kept its
    // place.
    engine->Finish();
    ASSERT_EQ(engine->steps.size(), 2u);
    EXPECT_EQ(engine->steps.back().text, "Three.");

    player->Stop();
    Select(Start(0));
    EXPECT_EQ(State::Play(*player), State::PlayStep::kStartAtSelection);
    EXPECT_EQ(engine->steps.back().text, "One.") << "stopped, play starts at the selection again";
}

// A read paused while its utterance waits (the engine has nothing to pause) resumes too.
TEST_F(SVSpeechControlStateTest, APausedReadResumesEvenWhenTheEngineHadNothingToPause)
{
    State::Play(*player);
    engine->sounding = false; // the utterance ended before the pause reached the engine
    player->Pause();
    // The two answers differ here: IsPaused is false although the player's state is kPaused. A
    // choice made from IsPaused would miss this read and not resume it.
    ASSERT_FALSE(player->IsPaused());
    ASSERT_EQ(player->GetState(), SVTextToSpeechPlayer::kPaused);
    EXPECT_EQ(State::ChoosePlayStep(*player), State::PlayStep::kResume);
}

TEST_F(SVSpeechControlStateTest, TheVoicesPopUpStoresAndShowsTheVoiceLevel)
{
    EXPECT_EQ(State::GetVoicesTag(), State::kStandardTag) << "standard by default";
    struct Case {
        int tag;
        const char* stored;
    };
    for (const Case c : {Case{State::kPremiumTag, "premium"}, Case{State::kStandardTag, "standard"},
                         Case{7, "standard"}, Case{State::kPremiumTag, "premium"}}) {
        State::ChooseVoicesTag(c.tag);
        std::string level;
        SVPreferences().GetString(sv::prefs::kVoicesLevel, level);
        EXPECT_EQ(level, c.stored) << c.tag;
        EXPECT_EQ(State::IsUsingPremiumVoices(), level == "premium") << c.tag;
        EXPECT_EQ(State::GetVoicesTag(), level == "premium" ? State::kPremiumTag : State::kStandardTag) << c.tag;
    }
    // The loop ends with "premium" stored, so a false answer here also shows that the level is
    // read afresh from the preference and compared with case.
    SVPreferences().SetString(sv::prefs::kVoicesLevel, "Premium");
    EXPECT_FALSE(State::IsUsingPremiumVoices()) << "only \"premium\" exactly";
}

// The folder button opens a folder inside the export folder, else the export folder itself:
// never a path outside it, nor anything that is not a folder, whatever the text.
TEST(SVSpeechControlFolder, OnlyAFolderInsideTheExportFolderIsOpened)
{
    const SVTempFolder temp;
    const std::filesystem::path root = std::filesystem::path(temp.GetPath()) / "Table Read";
    std::filesystem::create_directories(root / "My Script_svx");
    // This folder and the link to it really exist, so the rows that point there are refused for
    // where they lead and not because nothing is found. Both paths begin with the export folder's
    // own text, so comparing prefixes without resolving ".." and links would let them through.
    std::filesystem::create_directories(std::filesystem::path(temp.GetPath()) / "Elsewhere");
    std::filesystem::create_directory_symlink(std::filesystem::path(temp.GetPath()) / "Elsewhere", root / "link");
    const std::string rootText = root.string();
    // The expected paths are made canonical because the temporary folder may itself be reached
    // through a link.
    const std::string canonicalRoot = std::filesystem::canonical(root).string();
    const std::string inside = std::filesystem::canonical(root / "My Script_svx").string();
    struct Case {
        const char* what;
        std::string folder;
        std::string opened;
    };
    const Case cases[] = {
        {"the document's folder", rootText + "/My Script_svx", inside},
        {"the export folder", rootText, canonicalRoot},
        {"a folder that is not there", rootText + "/Gone", canonicalRoot},
        {"a way out with ..", rootText + "/../Elsewhere", canonicalRoot},
        {"a link out of it", rootText + "/link", canonicalRoot},
        {"a web address", "https://example.com/x", canonicalRoot},
        {"a relative path", "Table Read", canonicalRoot},
        {"nothing", "", canonicalRoot},
    };
    for (const Case& c : cases)
        EXPECT_EQ(State::FolderToOpen(c.folder, rootText), c.opened) << c.what;
    // The folder asked for does exist here, yet without an export folder to hold it the answer is
    // empty.
    EXPECT_EQ(State::FolderToOpen(inside, temp.GetPath() + "/Missing"), "") << "no export folder: nothing opens";

    // The text is cut at the last slash, except that a name directly under the root keeps "/". A
    // bare name gives an empty folder, which FolderToOpen answers with the export folder, as in
    // the "nothing" row.
    EXPECT_EQ(State::FolderOf("/a/b/name"), "/a/b");
    EXPECT_EQ(State::FolderOf("/name"), "/");
    EXPECT_EQ(State::FolderOf("name"), "");
}

} // namespace
