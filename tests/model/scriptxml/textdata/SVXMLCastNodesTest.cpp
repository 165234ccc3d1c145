/*
 * Checks that actors, the narrator's settings and the cast members' voices survive being written
 * to XML and read back, and how the readers treat incomplete or odd input. The fixture owns a
 * script, and its helpers hand out references into that script's text, so a test fills the live
 * lists, writes them, changes them and reads again. Actors are read before the cast, because the
 * narrator and the members refer to actors by name. The installed speech engine is shared by the
 * whole process and affects how a voice is written, so each test starts with none and puts the
 * earlier one back at its end.
 */
#include "model/scriptxml/textdata/SVXMLActorsNode.h"
#include "model/scriptxml/textdata/SVXMLCastNode.h"

#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "model/speech/SVVoicePrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

// A speech engine of two voices, installed for the test's life.
class TwoVoiceSpeechEngine : public SVFakeSpeechEngine {
public:
    TwoVoiceSpeechEngine() : SVFakeSpeechEngine(std::vector<Voice>{{"espk0001", "Alice"}, {"espk0002", "Bruno"}}) {}
};

// Owns the engine that was installed before it and reinstalls it on destruction. Scopes may nest,
// because they unwind in reverse order: the engine of one loop pass gives way to the fixture's
// null engine, and the fixture then restores what was there before the test.
class ScopedSpeechEngine {
public:
    // SetInstance takes ownership of the new engine and returns the previous one, so a single call
    // both swaps and saves. A null engine is a valid argument and leaves none installed.
    explicit ScopedSpeechEngine(std::unique_ptr<SVTextToSpeechEngine> engine)
        : mBefore(SVTextToSpeechEngine::SetInstance(std::move(engine))) {}
    ~ScopedSpeechEngine() { SVTextToSpeechEngine::SetInstance(std::move(mBefore)); }
    // A copy would restore the same earlier engine a second time, so one object stands for one
    // swap.
    ScopedSpeechEngine(const ScopedSpeechEngine&) = delete;
    ScopedSpeechEngine& operator=(const ScopedSpeechEngine&) = delete;

private:
    std::unique_ptr<SVTextToSpeechEngine> mBefore;
};

class SVXMLCastNodesTest : public GalleyEngineFixture {
protected:
    // Takes the engine away for the test's life, so that results don't depend on the voices of the
    // machine running it.
    SVXMLCastNodesTest() : noEngine(nullptr) {}
    SVSPText& Text() { return script.Text(); }
    std::vector<SVActor>& Actors() { return Text().GetTextData().GetActors(); }
    std::vector<SVCharacter>& Members() { return Text().GetCuewiseLists().Characters(); }
    SVVoicePrefs& Prefs() { return Text().GetTextData().GetVoicePrefs(); }
    // Runs both readers on the same tree. The cast reader starts where the actors reader left the
    // cursor, so each has to return to the root; the check at the end catches a reader that stops
    // elsewhere.
    void Read(SVXML& xml) {
        SVXMLActorsNode(xml, Text()).Read();
        SVXMLCastNode(xml, Text()).Read();
        EXPECT_EQ(xml.GetCurrentNode(), xml.GetRootNode());
    }
    // Gives the text of a save of the current state; the tree that the round trip returns is
    // dropped, as callers search the text only.
    std::string Written() {
        std::string saved;
        RoundTrip(
            [&](SVXML& xml) {
                SVXMLActorsNode(xml, Text()).Write();
                SVXMLCastNode(xml, Text()).Write();
            },
            &saved);
        return saved;
    }
    // Declared before the script, so the engine is already gone when the script is built and comes
    // back only after the script is destroyed.
    ScopedSpeechEngine noEngine;
    ScriptBuilder script;
};

// Speed and pitch are steps from 0 to 4 that the file spells as words: speed 0 is written as "Very
// Slow" and pitch 4 as "Very High". The Windows voice is the same for every actor, which lets a
// test see that it comes back untouched whatever happens to the Mac voice.
SVActor CastActor(const std::string& name, const std::string& macVoice, int speed, int pitch) {
    SVVoiceSpec voice;
    voice.SetMacVoice(macVoice);
    voice.SetWinVoice("Microsoft Zira");
    voice.SetSpeed(speed);
    voice.SetPitch(pitch);
    return SVActor(name, voice);
}

TEST_F(SVXMLCastNodesTest, ActorsNarratorAndMembersComeBackWithAndWithoutAnEngine) {
    for (const bool withEngine : {false, true}) {
        SCOPED_TRACE(withEngine);
        ScopedSpeechEngine engine(withEngine ? std::make_unique<TwoVoiceSpeechEngine>() : nullptr);
        // The two-voice engine lists espk0002 as Bruno but doesn't know espk0009, so the pass with
        // an engine covers both a voice that has a display name and one that hasn't.
        Actors() = {CastActor("Man 1", "espk0002", 0, 4), CastActor("Woman", "espk0009", 3, 1)};
        SVCharacter narrator("Narrator");
        narrator.SetActor("Woman");
        narrator.SetService("cloud");
        narrator.AddVoice("cloud", "Nova");
        Prefs().SetNarrator(narrator);
        Prefs().SetMutedElements({"ACTION", "TRANSITION"});
        Members() = {SVCharacter("MARTA"), SVCharacter("TOMAS")};
        Members()[0].SetActor("Woman");
        Members()[0].SetService("cloud");
        Members()[0].AddVoice("cloud", "Echo");
        Members()[0].AddVoice("other", "Onyx");
        Members()[1].SetActor("Man 1");
        // Copies, not references: the live lists are emptied below, and these keep the values to
        // compare with.
        const std::vector<SVActor> actors = Actors();
        const std::vector<SVCharacter> members = Members();

        std::string saved;
        auto xml = RoundTrip(
            [&](SVXML& tree) {
                SVXMLActorsNode(tree, Text()).Write();
                SVXMLCastNode(tree, Text()).Write();
            },
            &saved);
        // The engine's display name when it lists the voice, the stored text otherwise.
        EXPECT_NE(saved.find(withEngine ? "MacVoice=\"Bruno\"" : "MacVoice=\"espk0002\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("MacVoice=\"espk0009\""), std::string::npos);
        EXPECT_NE(saved.find("Speed=\"Very Slow\" Pitch=\"Very High\""), std::string::npos);

        // Everything the file should bring back is emptied first, so the comparisons can't pass on
        // leftovers. The members stay in the list with their names, and the reader fills in their
        // actor, service and voices.
        Actors().clear();
        Prefs().SetNarrator(SVCharacter());
        Prefs().SetMutedElements({});
        for (SVCharacter& member : Members()) {
            member.SetActor("");
            member.SetService("");
            member.GetVoices().clear();
        }
        // With the engine installed the tree holds "Bruno", yet the voice spec is still compared
        // with the one that was set from "espk0002".
        Read(*xml);
        ASSERT_EQ(Actors().size(), 2u);
        for (std::size_t i = 0; i < actors.size(); ++i) {
            EXPECT_EQ(Actors()[i].GetName(), actors[i].GetName());
            EXPECT_EQ(Actors()[i].GetVoiceSpec(), actors[i].GetVoiceSpec());
            EXPECT_EQ(Actors()[i].GetVoiceSpec().GetWinVoice(), "Microsoft Zira");
        }
        EXPECT_EQ(Prefs().GetNarrator(), narrator);
        EXPECT_EQ(Prefs().GetMutedElements(), (std::set<std::string>{"ACTION", "TRANSITION"}));
        EXPECT_EQ(Members(), members);
    }
}

TEST_F(SVXMLCastNodesTest, SnippetsOfTheFile) {
    // TOMAS starts with a service and a voice, so that the snippets can show what a reader keeps
    // and what it overwrites.
    Members() = {SVCharacter("MARTA"), SVCharacter("TOMAS")};
    Members()[1].SetService("cloud");
    Members()[1].AddVoice("cloud", "Echo");
    // Of the five actors three remain: the second "Man 1" and the empty name go, while "man 1"
    // counts as another name. "very slow" and "7" are no known speed words and both give 2, while
    // "Low" gives pitch 1. Members are matched without regard to case, so "marta" reaches MARTA.
    Read(*ReadSnippet("6", "<Actors><Actor Name=\"Man 1\" Speed=\"very slow\" Pitch=\"Low\"/>"
                           "<Actor Name=\"Man 1\" Speed=\"Fast\"/><Actor Name=\"man 1\"/><Actor Name=\"\"/>"
                           "<Actor Name=\"Woman\" Speed=\"7\"/></Actors>"
                           "<Cast><Narrator Actor=\"WOMAN\"><Element Type=\"Action\"/><Element Type=\"\"/></Narrator>"
                           "<Member Character=\"marta\" Actor=\"WOMAN\" Service=\"cloud\">"
                           "<Voices><Voice Service=\"cloud\" Name=\"Nova\"/><Voice Service=\"cloud\" Name=\"Shimmer\"/>"
                           "</Voices></Member>"
                           "<Member Character=\"TOMAS\" Actor=\"nobody\" Service=\"cloud\"/>"
                           "<Member Character=\"NOBODY\" Actor=\"Man 1\"/></Cast>"));
    ASSERT_EQ(Actors().size(), 3u) << "a repeated name is dropped, another letter case is kept";
    EXPECT_EQ(Actors()[0].GetVoiceSpec().GetSpeed(), 2) << "speed words are case-sensitive";
    EXPECT_EQ(Actors()[0].GetVoiceSpec().GetPitch(), 1);
    EXPECT_EQ(Actors()[1].GetName(), "man 1");
    EXPECT_EQ(Actors()[2].GetVoiceSpec().GetSpeed(), 2);
    EXPECT_EQ(Prefs().GetNarrator().GetActor(), "Man 1") << "an actor named only in another case";
    EXPECT_EQ(Prefs().GetMutedElements(), std::set<std::string>{"ACTION"});
    EXPECT_EQ(Members()[0].GetActor(), "WOMAN") << "the actor as the file writes it";
    EXPECT_EQ(Members()[0].GetVoices(), (SVCharacter::VoiceMap{{"cloud", "Nova"}})) << "the first voice per service";
    EXPECT_EQ(Members()[1].GetActor(), "") << "an unknown actor leaves the member's";
    EXPECT_EQ(Members()[1].GetVoices(), (SVCharacter::VoiceMap{{"cloud", "Echo"}})) << "no Voices keeps them";

    // Works on the state the first snippet left. Absent parts are not treated alike: a narrator
    // without an actor keeps the earlier one, but missing elements replace the muted set and a
    // missing service clears the member's.
    Read(*ReadSnippet("6", "<Cast><Narrator/><Member Character=\"TOMAS\"/></Cast>"));
    EXPECT_EQ(Actors().size(), 3u) << "no Actors keeps the list";
    Read(*ReadSnippet("6", "<Actors/>"));
    EXPECT_EQ(Actors().size(), 3u) << "Actors naming nobody keeps the list too";
    EXPECT_EQ(Prefs().GetNarrator().GetActor(), "Man 1");
    EXPECT_EQ(Prefs().GetMutedElements(), std::set<std::string>{""}) << "no Element matches no element";
    EXPECT_EQ(Members()[1].GetService(), "") << "a Member without Service clears it";
    // The spec is changed in a local copy and has to be set back on the actor. The value 7 is set
    // in memory because reading "7" from a file gives 2.
    SVVoiceSpec fast = Actors()[2].GetVoiceSpec();
    fast.SetSpeed(7);
    Actors()[2].SetVoiceSpec(fast);
    // The muted set now holds one empty string, and TOMAS has the voice Echo but no service;
    // neither leaves a trace in the saved text.
    const std::string saved = Written();
    EXPECT_EQ(saved.find("<Element"), std::string::npos);
    // A member with voices but no service is written without Voices.
    EXPECT_EQ(saved.find("Echo"), std::string::npos);
    EXPECT_NE(saved.find("Speed=\"\""), std::string::npos) << "a speed outside 0 to 4";
}

} // namespace
