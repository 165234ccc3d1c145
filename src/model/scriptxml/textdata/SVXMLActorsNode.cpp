/*
 * Converts the script's actor list to XML and back, translating voices between engine identifiers
 * and display names on the way. Write emits the actors in list order. Read collects a new list on
 * the side and moves it into the text data in one step at the end, so the old cast stays in place
 * until the new one is complete.
 */
#include "model/scriptxml/textdata/SVXMLActorsNode.h"

#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ActorVoiceName(const std::string& identifier) {
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    return engine ? engine->VoiceNameFromId(identifier) : identifier;
}

std::string ActorVoiceId(const std::string& name) {
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    return engine ? engine->VoiceIdFromText(name) : name;
}

} // namespace

void SVXMLActorsNode::Write() {
    SVXMLNewNode actors(mXML, "Actors");
    auto& factory = SVXMLFactory::GetInstance();
    for (const SVActor& actor : mText.GetTextData().GetActors()) {
        const SVVoiceSpec voice = actor.GetVoiceSpec();
        SVXMLNewNode node(mXML, "Actor");
        node.SetAttribute("Name", actor.GetName());
        node.SetAttribute("MacVoice", factory->SanitizeText(ActorVoiceName(voice.GetMacVoice())));
        node.SetAttribute("WinVoice", factory->SanitizeText(ActorVoiceName(voice.GetWinVoice())));
        node.SetAttribute("Speed", GetSpeedName(voice.GetSpeed()));
        node.SetAttribute("Pitch", GetPitchName(voice.GetPitch()));
    }
}

void SVXMLActorsNode::Read() {
    if (!mXML.MoveToChild("Actors"))
        return;
    // A file that names no actor (a template, a script saved while speech was off) keeps the
    // default cast the script starts with: every script has someone to read it.
    std::vector<SVActor> actors;
    if (mXML.MoveToChild("Actor")) {
        do {
            const std::string name = mXML.GetAttribute("Name");
            // In a do-while loop continue jumps to the condition, so a skipped actor still
            // advances to the next sibling. Names are compared exactly: "Anna" and "anna" are two
            // actors.
            if (name.empty() || std::any_of(actors.begin(), actors.end(),
                                            [&](const SVActor& actor) { return actor.GetName() == name; }))
                continue;
            SVVoiceSpec voice;
            voice.SetMacVoice(ActorVoiceId(mXML.GetAttribute("MacVoice")));
            voice.SetWinVoice(ActorVoiceId(mXML.GetAttribute("WinVoice")));
            voice.SetSpeed(SpeedFromName(mXML.GetAttribute("Speed")));
            voice.SetPitch(PitchFromName(mXML.GetAttribute("Pitch")));
            // The file has no attribute for gender or age, so each actor read gets the same fixed
            // values.
            voice.SetGender(0);
            voice.SetAge(2);
            actors.emplace_back(name, voice);
        } while (mXML.MoveToNextSibling("Actor"));
        // Undoes the step into Actor. It belongs inside the if, because a failed MoveToChild
        // leaves the cursor on Actors.
        mXML.MoveToParent();
    }
    mXML.MoveToParent();
    if (!actors.empty())
        mText.GetTextData().GetActors() = std::move(actors);
}
