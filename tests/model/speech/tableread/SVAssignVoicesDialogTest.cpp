// The voices dialog's model over a real script: the actors, the casting and the muted elements
// edited in place, and Restore and HasChanges against the copies.
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVAssignVoicesDialog.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "model/speech/tableread/VoicesSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {



const std::vector<SVTextToSpeechEngine::Voice> kCastingVoices = {{"narrator", "Narrator", 1, 0}, {"man-0001", "Man", 1, 0}, {"woman-01", "Woman", 2, 0}};

// Who is cast with whom: each character's name and actor, then the narrator's actor.
std::vector<std::string> CastingOf(const SVSPText& text)
{
    std::vector<std::string> casting;
    for (const SVCharacter& character : text.GetCuewiseLists().GetCharacters())
        casting.push_back(character.GetName() + "=" + character.GetActor());
    casting.push_back("narrator=" + text.GetTextData().GetVoicePrefs().GetNarrator().GetActor());
    return casting;
}

std::vector<std::string> ActorNames(const SVSPText& text)
{
    std::vector<std::string> names;
    for (const SVActor& actor : text.GetTextData().GetActors())
        names.push_back(actor.GetName());
    return names;
}

class SVAssignVoicesDialogTest : public GalleyEngineFixture {
protected:
    SVAssignVoicesDialogTest()
    {
        SVSPTextData& data = Text().GetTextData();
        data.GetActors() = {SVActor("Narrator Voice", SVVoiceSpec("narrator", 2, 2, 0, 2)),
                            SVActor("Man 1", SVVoiceSpec("man-0001", 3, 1, 0, 2)),
                            SVActor("Woman 1", SVVoiceSpec("woman-01", 2, 3, 1, 2))};
        SVCharacter narrator;
        narrator.SetActor("Narrator Voice");
        data.GetVoicePrefs().SetNarrator(narrator);
        data.GetVoicePrefs().SetMutedElements({"ACTION"});
        SVCharacter john("John");
        john.SetActor("man 1");
        SVCharacter mary("Mary");
        mary.SetActor("Woman 1");
        SVCharacter pete("Pete");
        pete.SetActor("Nobody");
        Text().GetCuewiseLists().Characters() = {john, mary, pete};
        mStart = VoicesSnapshot::Of(Text());
    }

    SVSPText& Text() const { return script.Text(); }
    std::unique_ptr<SVAssignVoicesDialog> Open() const
    {
        return std::make_unique<SVAssignVoicesDialog>(script.Script().GetSharedText());
    }
    int RowOf(const std::string& elementName) const
    {
        const SVElementList& elements = script.Script().GetElementList();
        for (int index = 0; index < elements.GetCount(); ++index) {
            if (elements.GetElement(index)->GetName() == elementName)
                return index;
        }
        return -1;
    }
    // Everything is as it was before the dialog opened.
    void ExpectAsAtStart() const { EXPECT_EQ(VoicesSnapshot::Of(Text()), mStart); }

    SVScopedProgramStrings strings;
    SVScopedDialogFactory<> alerts;
    SVScopedSpeechEngine<> engine{kCastingVoices};
    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "John enters."}, {"C", "JOHN"}, {"D", "Hello."}}};
    VoicesSnapshot mStart;
};

// A rename carries the new name into every reference that reached the actor (the table read
// matches names ignoring case); a name that is empty, unchanged, taken, or another actor's but
// for case is refused and changes nothing.
TEST_F(SVAssignVoicesDialogTest, ARenameIsRefusedUnlessValidAndCarriesTheNameIntoTheCasting)
{
    const auto dialog = Open();
    struct Case {
        int actor;
        std::string name;
        bool accepted;
    };
    const Case cases[] = {{1, "", false},          {1, "Woman 1", false},   {1, "Man 1", false},
                          {1, "woman 1", false},   {1, "Hero", true},       {0, "Voice Over", true},
                          {2, "Heroine", true},    {1, "HERO", true},       {3, "Out of range", false}};
    for (const Case& row : cases)
        EXPECT_EQ(dialog->RenameActor(row.actor, row.name), row.accepted) << row.actor << " " << row.name;
    EXPECT_EQ(ActorNames(Text()), (std::vector<std::string>{"Voice Over", "HERO", "Heroine"}));
    EXPECT_EQ(CastingOf(Text()),
              (std::vector<std::string>{"John=HERO", "Mary=Heroine", "Pete=Nobody", "narrator=Voice Over"}));
    EXPECT_TRUE(dialog->HasChanges());
}

// New actors take the first free number after the count, with the first default actor's voice;
// a deletion asks first and leaves the casting alone; Cancel restores everything, even after
// renames, casts and a deletion of an actor in use.
TEST_F(SVAssignVoicesDialogTest, AddRenameDeleteAndCastAreAllUndoneByRestore)
{
    Text().GetTextData().GetActors()[0].SetName("Actor 3");
    Text().GetTextData().GetActors()[2].SetName("Actor 4");
    mStart = VoicesSnapshot::Of(Text());
    const auto dialog = Open();
    EXPECT_FALSE(dialog->HasChanges());
    EXPECT_EQ(dialog->AddActor(), 3);
    EXPECT_EQ(dialog->GetActor(3).GetName(), "Actor 5");
    EXPECT_EQ(dialog->GetActor(3).GetVoiceSpec(), SVActor::GetDefaultActors().front().GetVoiceSpec());
    EXPECT_EQ(dialog->AddActor(), 4);
    EXPECT_EQ(dialog->GetActor(4).GetName(), "Actor 6");

    alerts->answer = kAlertResultCancel;
    EXPECT_FALSE(dialog->DeleteActor(1));
    EXPECT_EQ(dialog->GetActorCount(), 5);
    alerts->answer = kAlertResultOK;
    EXPECT_TRUE(dialog->DeleteActor(1));
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0].message, "Do you want to delete the selected actor?");
    EXPECT_EQ(alerts->alerts[0].buttonSet, kAlertOKCancel);
    EXPECT_EQ(ActorNames(Text()), (std::vector<std::string>{"Actor 3", "Actor 4", "Actor 5", "Actor 6"}));
    EXPECT_EQ(CastingOf(Text())[0], "John=man 1");

    dialog->CastCharacter(0, 2);
    dialog->CastNarrator(3);
    EXPECT_TRUE(dialog->RenameActor(2, "Lead"));
    dialog->RenameCharacter(2, "Peter");
    EXPECT_EQ(CastingOf(Text()), (std::vector<std::string>{"John=Lead", "Mary=Woman 1", "Peter=Nobody", "narrator=Actor 6"}));
    EXPECT_THROW(dialog->GetActor(4), std::out_of_range);
    EXPECT_THROW(dialog->GetCharacter(-1), std::out_of_range);
    EXPECT_TRUE(dialog->HasChanges());

    dialog->Restore();
    ExpectAsAtStart();
    EXPECT_FALSE(dialog->HasChanges());
}

// Each single kind of change is seen by HasChanges, and Restore takes it back.
TEST_F(SVAssignVoicesDialogTest, HasChangesSeesEachKindOfEdit)
{
    const std::vector<std::pair<std::string, std::function<void(SVAssignVoicesDialog&)>>> edits = {
        {"voice", [](SVAssignVoicesDialog& d) { d.SetActorVoice(1, "Woman", 3, 1); }},
        {"cast", [](SVAssignVoicesDialog& d) { d.CastCharacter(2, 0); }},
        {"narrator", [](SVAssignVoicesDialog& d) { d.CastNarrator(2); }},
        {"character name", [](SVAssignVoicesDialog& d) { d.RenameCharacter(0, "Johnny"); }},
        {"muted flag", [this](SVAssignVoicesDialog& d) { d.AddElementFlag(RowOf("Action"), false); }},
        {"new actor", [](SVAssignVoicesDialog& d) { d.AddActor(); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        const auto dialog = Open();
        edit(*dialog);
        EXPECT_TRUE(dialog->HasChanges());
        dialog->Restore();
        ExpectAsAtStart();
        if (name != "muted flag") {
            EXPECT_FALSE(dialog->HasChanges());
        }
    }
    // Casting a character with the actor it has already is no change.
    const auto dialog = Open();
    dialog->CastCharacter(1, 2);
    EXPECT_FALSE(dialog->HasChanges());
}

// Storing the controls: the voice found by its display name, the sliders' speed and pitch,
// Gender 0 and Age 2; an unknown name gives no system voice. Previews speak the phrase and the
// name through the engine.
TEST_F(SVAssignVoicesDialogTest, TheVoiceControlsStoreAndPreviewThroughTheEngine)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->GetVoiceNames(), (std::vector<std::string>{"Narrator", "Man", "Woman"}));
    dialog->SetActorVoice(2, "Man", 4, 0);
    EXPECT_EQ(dialog->GetActor(2).GetVoiceSpec(), SVVoiceSpec("man-0001", 4, 0, 0, 2));
    dialog->SetActorVoice(2, "Nobody's Voice", 1, 1);
    EXPECT_EQ(dialog->GetActor(2).GetVoiceSpec().GetMacVoice(), "");

    dialog->PreviewActor(1);
    dialog->PreviewVoice("Woman", 0, 4);
    ASSERT_EQ(engine->steps.size(), 2u);
    EXPECT_EQ(engine->steps[0].text, SVTextToSpeechEngine::PrepareText("This is the voice of Man 1"));
    EXPECT_EQ(engine->steps[0].voice, SVVoiceSpec("man-0001", 3, 1, 0, 2));
    EXPECT_EQ(engine->steps[1].text, SVTextToSpeechEngine::PrepareText("This is the voice of Woman"));
    EXPECT_EQ(engine->steps[1].voice, SVVoiceSpec("woman-01", 0, 4, 0, 2));
}

// The rows follow the element list with the muted set's flags; Dialogue is read whatever is
// asked or stored. OK stores the flags as the new muted set and marks the document modified;
// OK without a change posts nothing.
TEST_F(SVAssignVoicesDialogTest, MutedElementsAreStoredOnConfirmAndDialogueIsAlwaysRead)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver modified("modified", &log);
    SVNotificationCenter::GetInstance().AddObserver(&modified, "Doc Modified");
    {
        const auto dialog = Open();
        dialog->Confirm(ActorNames(Text()));
        EXPECT_TRUE(log.empty());
    }
    Text().GetTextData().GetVoicePrefs().SetMutedElements({"ACTION", "DIALOGUE"});
    const auto dialog = Open();
    const int action = RowOf("Action");
    const int dialogue = RowOf("Dialogue");
    const int transition = RowOf("Transition");
    ASSERT_EQ(dialog->GetElementRowCount(), script.Script().GetElementList().GetCount());
    EXPECT_EQ(dialog->GetElementRow(action)->element.GetName(), "Action");
    EXPECT_EQ(dialog->GetElementRow(dialog->GetElementRowCount()), nullptr);
    EXPECT_FALSE(dialog->IsElementRead(action));
    EXPECT_TRUE(dialog->IsElementRead(dialogue));
    EXPECT_FALSE(dialog->CanMuteElement(dialogue));
    EXPECT_TRUE(dialog->CanMuteElement(transition));

    dialog->AddElementFlag(action, false);
    dialog->AddElementFlag(transition, true);
    dialog->AddElementFlag(dialogue, true);
    EXPECT_TRUE(dialog->IsElementRead(action));
    EXPECT_FALSE(dialog->IsElementRead(transition));
    EXPECT_TRUE(dialog->IsElementRead(dialogue));
    EXPECT_TRUE(dialog->HasChanges());
    dialog->Confirm(ActorNames(Text()));
    EXPECT_EQ(Text().GetTextData().GetVoicePrefs().GetMutedElements(), (std::set<std::string>{"DIALOGUE", "TRANSITION"}));
    ASSERT_EQ(log.size(), 1u);
    SVNotificationCenter::GetInstance().RemoveObserver(&modified, std::string());
    // What the player makes of it: Dialogue is still spoken.
    auto pane = std::make_unique<TestTextPane>(Text());
    SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    {
        const auto player = std::make_shared<SVTextToSpeechPlayer>();
        EXPECT_TRUE(player->ShouldSpeak("Dialogue"));
        EXPECT_TRUE(player->ShouldSpeak("Action"));
    }
    SVDisplayMgr::Reset();
}

// OK drops the actors the actors' table no longer lists.
TEST_F(SVAssignVoicesDialogTest, ConfirmKeepsOnlyTheListedActors)
{
    const auto dialog = Open();
    dialog->Confirm({"Woman 1", "Narrator Voice"});
    EXPECT_EQ(ActorNames(Text()), (std::vector<std::string>{"Narrator Voice", "Woman 1"}));
}

// Opening posts "Editing Voices", which stops a table read under way; once the script is gone
// there are no changes to keep.
TEST_F(SVAssignVoicesDialogTest, OpeningStopsATableReadAndAGoneScriptHasNoChanges)
{
    auto pane = std::make_unique<TestTextPane>(Text());
    SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    const auto player = std::make_shared<SVTextToSpeechPlayer>();
    player->Play(SVRangeSpec(0));
    ASSERT_EQ(player->GetState(), SVTextToSpeechPlayer::kPlaying);
    const int stops = engine->stops;
    {
        const auto dialog = Open();
        EXPECT_EQ(player->GetState(), SVTextToSpeechPlayer::kStopped);
        EXPECT_GT(engine->stops, stops);
        dialog->AddActor();
        EXPECT_TRUE(dialog->HasChanges());
        const std::shared_ptr<SVSPText> kept = script.Script().GetSharedText();
        std::unique_ptr<SVScript> released = script.ReleaseScript();
        released.reset();
        EXPECT_EQ(dialog->GetScript(), nullptr);
        EXPECT_FALSE(dialog->HasChanges());
        dialog->Confirm({});
        EXPECT_EQ(kept->GetTextData().GetActors().size(), 0u);
    }
    SVDisplayMgr::Reset();
}

// Character names show in capitals while the Character element is set in all capitals.
TEST_F(SVAssignVoicesDialogTest, CharacterNamesShowInCapitalsWithAnAllCapsCue)
{
    SVElement* cue = script.Script().GetElementList().GetCharacterElement();
    ASSERT_NE(cue, nullptr);
    for (const bool capitals : {false, true}) {
        SVFontSpec spec = cue->GetFontSpec();
        spec.SetStyle(capitals ? (spec.GetStyle() | SVFontSpec::kAllCaps) : (spec.GetStyle() & ~std::uint64_t(SVFontSpec::kAllCaps)));
        cue->SetFontSpec(spec);
        const auto dialog = Open();
        EXPECT_EQ(dialog->ShowsCharacterNamesInCapitals(), capitals);
        EXPECT_EQ(dialog->GetCharacterDisplayName(1), capitals ? "MARY" : "Mary");
        EXPECT_EQ(dialog->GetCharacter(1).GetName(), "Mary");
    }
}

} // namespace
