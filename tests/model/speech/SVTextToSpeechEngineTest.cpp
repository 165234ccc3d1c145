/*
 * Exercises the speech engine through a fake that records each spoken step: looking up voices,
 * preparing text, falling back to another voice, and reporting the end to a client. It also covers
 * the names of the voice choices and the actors built from the installed voices. One engine can be
 * installed at a time, so each test holds its own in a scoped object that must be gone before the
 * next is made.
 */
#include "core/kernel/SVException.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVSpeechCallbackObject.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/SVVoiceSpec.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVFakeSpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SpeechVoice = SVTextToSpeechEngine::Voice;

// Counts how often the engine reports the end of a text.
class CountingClient : public SVSpeechCallbackObject {
public:
    bool SpeechDone() override {
        ++done;
        return false;
    }
    int done = 0;
};

// Each entry is identifier, name, gender and age in years, where 1 is male, 2 is female and age 0
// means unknown. The identifiers are 8 bytes long, and two voices share the name Anna to test
// which one is found.
const std::vector<SpeechVoice> kVoices = {
    {"voice-a1", "Anna", 2, 30}, {"voice-b2", "Bert", 1, 0}, {"voice-c3", "Anna", 1, 70}};

TEST(SVTextToSpeechEngineTest, NamesAndIdentifiersResolveOnlyListedVoices)
{
    SVScopedSpeechEngine<> engine(kVoices);
    EXPECT_EQ(engine->GetVoiceName("voice-b2"), "Bert");
    EXPECT_EQ(engine->GetVoiceName("voice-zz"), "") << "an unknown voice has no name";
    EXPECT_EQ(engine->GetVoiceName("voice-b"), "") << "shorter than 8 bytes names no voice";
    EXPECT_EQ(engine->FindVoice("Anna"), "voice-a1") << "the first of two voices of one name";
    EXPECT_EQ(engine->FindVoice("anna"), "") << "names compare byte for byte";
    EXPECT_EQ(engine->VoiceIdFromText("Sam (Mac)"), "Sam (Mac)") << "an unknown name stays itself";
    EXPECT_EQ(engine->VoiceIdFromText("Bert"), "voice-b2");
    EXPECT_EQ(engine->VoiceNameFromId("voice-zz"), "voice-zz") << "an unknown identifier stays itself";
    EXPECT_EQ(engine->VoiceNameFromId(""), "");
    // Gender here is one lower than in the voice list: 0 is male, 1 is female and 3 is all. The
    // second number is an age group, where 2 is adult, 3 is old and 4 is all.
    EXPECT_EQ(engine->GetVoices(1, 4), (std::vector<std::string>{"voice-a1"})) << "female, any age";
    EXPECT_EQ(engine->GetVoices(0, 2), (std::vector<std::string>{"voice-b2"})) << "a voice without an age is an adult";
    EXPECT_EQ(engine->GetVoices(0, 3), (std::vector<std::string>{"voice-c3"}));
    EXPECT_EQ(engine->GetVoices(3, 4).size(), 3u);
}

TEST(SVTextToSpeechEngineTest, SpeakingPreparesTheTextAndFallsBackToAListedVoice)
{
    SVScopedSpeechEngine<> engine(kVoices);
    auto client = std::make_shared<CountingClient>();
    const SVVoiceSpec listed("voice-c3", 4, 0, 0, 3);
    engine->Speak("INT. HOUSE - DAY. WHO IS THERE? NOBODY! ok", listed, client);
    ASSERT_EQ(engine->steps.size(), 1u);
    // Capitals are lowered except at the start and after a full stop, question mark or exclamation
    // mark. A dash starts no sentence, so "DAY" becomes "day", while the final "ok" gains a
    // capital.
    EXPECT_EQ(engine->steps[0].text, "Int. House - day. Who is there? Nobody! Ok");
    EXPECT_EQ(engine->steps[0].voice, listed) << "a listed voice is used unchanged";

    // A requested voice that is not listed, and the identifier that must be used in its place.
    struct Case {
        SVVoiceSpec asked;
        std::string voice;
    };
    const Case cases[] = {
        {SVVoiceSpec("missing!", 4, 4, 1, 2), "voice-a1"}, // female: the one female voice, of another age
        {SVVoiceSpec("", 0, 0, 0, 3), "voice-c3"},         // male and old
        {SVVoiceSpec("missing!", 1, 1, 2, 0), "voice-a1"}, // no neutral voice at all: the first listed
    };
    for (const Case& c : cases) {
        engine->Speak("Hello", c.asked, client);
        const SVVoiceSpec used = engine->steps.back().voice;
        EXPECT_EQ(used.GetMacVoice(), c.voice);
        EXPECT_EQ(used.GetSpeed(), 2) << "the fallback speaks at medium speed";
        EXPECT_EQ(used.GetPitch(), 2);
        EXPECT_EQ(used.GetGender(), c.asked.GetGender()) << "gender and age stay";
        EXPECT_EQ(used.GetAge(), c.asked.GetAge());
    }
    EXPECT_EQ(client->done, 0) << "nothing has finished yet";
    engine->Finish();
    // Four texts were given with this client, yet one Finish adds a single report.
    EXPECT_EQ(client->done, 1);

    engine->Speak("", SVVoiceSpec(), client);
    // Goes from 1 to 2 without another Finish.
    EXPECT_EQ(client->done, 2) << "an empty text is done before Speak returns";
}

TEST(SVTextToSpeechEngineTest, WithoutVoicesNothingIsSpokenAndNoEndIsReported)
{
    SVScopedSpeechEngine<> engine;
    auto client = std::make_shared<CountingClient>();
    engine->Speak("Hello", SVVoiceSpec("voice-a1", 2, 2, 0, 2), client);
    EXPECT_TRUE(engine->steps.empty());
    engine->Finish();
    EXPECT_EQ(client->done, 0) << "the client of a step that never started hears nothing";
    // Speak returned quietly without voices, but asking for a voice directly raises.
    EXPECT_THROW(engine->ResolveVoice(SVVoiceSpec()), SVTextToSpeechException);
}

TEST(SVTextToSpeechEngineTest, OneEngineAtATimeAndAvailabilityFollowsTheCommandVeto)
{
    // Holds only while no engine is left installed from elsewhere.
    EXPECT_FALSE(SVTextToSpeechEngine::IsAvailable());
    EXPECT_THROW(SVTextToSpeechEngine::GetInstance(), SVAssert);
    SVFakeApp app;
    SVScopedSpeechEngine<> engine(kVoices);
    EXPECT_TRUE(SVTextToSpeechEngine::IsAvailable());
    EXPECT_THROW(SVTextToSpeechEngine::SetInstance(std::make_unique<SVFakeSpeechEngine>()), std::runtime_error);
    EXPECT_EQ(&SVTextToSpeechEngine::GetInstance(), &*engine) << "the first engine stays";
    // Blocking the command makes speech unavailable although the engine is still installed.
    app.blocked.insert(SVTextToSpeechEngine::kSpeechCommand);
    EXPECT_FALSE(SVTextToSpeechEngine::IsAvailable());
    EXPECT_TRUE(SVActor::GetDefaultActors().empty()) << "no actors without speech";
}

TEST(SVTextToSpeechEngineTest, VoiceChoicesHaveTheirNames)
{
    EXPECT_EQ(GetSpeedName(0), "Very Slow");
    EXPECT_EQ(GetPitchName(4), "Very High");
    EXPECT_EQ(GetGenderName(3), "All Genders");
    // Genders run from 0 to 3; a number past the end gives an empty name.
    EXPECT_EQ(GetGenderName(4), "");
    EXPECT_EQ(GetAgeName(4), "All Ages");
    // An unknown name gives a default instead of an error: 2 for speed and age, 0 for gender.
    EXPECT_EQ(SpeedFromName("very slow"), 2) << "case matters";
    EXPECT_EQ(SpeedFromName("Very Fast"), 4);
    EXPECT_EQ(PitchFromName("Low"), 1);
    EXPECT_EQ(GenderFromName("Robot"), 0);
    EXPECT_EQ(AgeFromName("Old"), 3);
    EXPECT_EQ(AgeFromName(""), 2);
}

// FindSystemVoice over a scripted table: the preferred name first, then the gender's nearest age.
TEST(SVTextToSpeechEngineTest, SystemVoicesAreChosenByNameThenGenderThenNearestAge)
{
    // Here gender is numbered as in the voice list and the age is in years, not a group.
    struct Case {
        const char* what;
        std::vector<SpeechVoice> voices;
        std::string preferred;
        int gender;
        int years;
        std::string expected;
    };
    // For 36 years, a voice of 40 is 4 away and one of 30 is 6 away, so the first case picks
    // male-040. With 32 and 40 both are 4 away and the earlier stays.
    const Case cases[] = {
        {"nearer age wins", {{"male-030", "M30", 1, 30}, {"male-040", "M40", 1, 40}}, "Nobody", 1, 36, "male-040"},
        {"a tie keeps the earlier", {{"male-032", "M32", 1, 32}, {"male-040", "M40", 1, 40}}, "Nobody", 1, 36, "male-032"},
        {"the preferred name beats gender and age",
         {{"male-030", "M30", 1, 30}, {"fem--070", "Grace", 2, 70}}, "Grace", 1, 36, "fem--070"},
        {"no voice of the gender: the first",
         {{"fem--020", "F20", 2, 20}, {"fem--030", "F30", 2, 30}}, "Nobody", 1, 6, "fem--020"},
        {"a voice of the gender after the first", {{"fem--020", "F20", 2, 20}, {"male-060", "M60", 1, 60}}, "", 1, 6, "male-060"},
        {"no age counts as an adult", {{"male-070", "M70", 1, 70}, {"male-000", "M?", 1, 0}}, "", 1, 36, "male-000"},
        {"no voices", {}, "M30", 1, 36, ""},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each case's engine is removed before the next is installed.
        SVScopedSpeechEngine<> engine(c.voices);
        EXPECT_EQ(SVActor::FindSystemVoice(c.preferred, c.gender, c.years), c.expected) << c.what;
    }
}

TEST(SVTextToSpeechEngineTest, NewScriptsGetTenDefaultActors)
{
    // The male voice carries the name that Man 1 prefers, and its age is unknown.
    SVScopedSpeechEngine<> engine(std::vector<SpeechVoice>{{"female-1", "F", 2, 30}, {"male--01", "English (America)", 1, 0}});
    const std::vector<SVActor> actors = SVActor::GetDefaultActors();
    // Stops here on another count, since the loop below indexes ten names.
    ASSERT_EQ(actors.size(), 10u);
    const char* names[] = {"Man 1", "Man 2", "Woman 1", "Woman 2", "Boy 1", "Boy 2", "Girl 1", "Girl 2", "Old Man", "Old Woman"};
    for (std::size_t i = 0; i < actors.size(); ++i)
        EXPECT_EQ(actors[i].GetName(), names[i]);
    EXPECT_EQ(actors[0].GetVoiceSpec().GetMacVoice(), "male--01") << "Man 1 prefers that voice by name";
    EXPECT_EQ(actors[0].GetVoiceSpec().GetPitch(), 3);
    EXPECT_EQ(actors[2].GetVoiceSpec().GetMacVoice(), "female-1") << "Woman 1 takes the female voice";
    EXPECT_EQ(actors[9].GetVoiceSpec().GetSpeed(), 1) << "Old Woman speaks slowly";
    EXPECT_EQ(actors[5].GetVoiceSpec().GetPitch(), 1);
    // The Windows voice is filled in although the engine lists no such identifier.
    EXPECT_NE(actors[1].GetVoiceSpec().GetWinVoice().find("MSSam"), std::string::npos);
}

} // namespace
