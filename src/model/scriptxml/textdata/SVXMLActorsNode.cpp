#include "model/scriptxml/textdata/SVXMLActorsNode.h"

#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 5> kActorSpeedWords = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr std::array<const char*, 5> kActorPitchWords = {"Very Low", "Low", "Normal", "High", "Very High"};

std::string ActorWord(const std::array<const char*, 5>& words, int value) {
    if (value < 0 || value >= static_cast<int>(words.size()))
        return {};
    return words[static_cast<std::size_t>(value)];
}

int ActorWordIndex(const std::array<const char*, 5>& words, const std::string& text) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (text == words[i])
            return static_cast<int>(i);
    }
    return 2;
}

std::string ActorVoiceName(const std::string& identifier) {
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    return engine ? engine->GetVoiceName(identifier) : identifier;
}

std::string ActorVoiceId(const std::string& name) {
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    return engine ? engine->GetVoiceId(name) : name;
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
        node.SetAttribute("Speed", ActorWord(kActorSpeedWords, voice.GetSpeed()));
        node.SetAttribute("Pitch", ActorWord(kActorPitchWords, voice.GetPitch()));
    }
}

void SVXMLActorsNode::Read() {
    if (!mXML.MoveToChild("Actors"))
        return;
    std::vector<SVActor>& actors = mText.GetTextData().GetActors();
    actors.clear();
    if (mXML.MoveToChild("Actor")) {
        do {
            const std::string name = mXML.GetAttribute("Name");
            if (name.empty() || std::any_of(actors.begin(), actors.end(),
                                            [&](const SVActor& actor) { return actor.GetName() == name; }))
                continue;
            SVVoiceSpec voice;
            voice.SetMacVoice(ActorVoiceId(mXML.GetAttribute("MacVoice")));
            voice.SetWinVoice(ActorVoiceId(mXML.GetAttribute("WinVoice")));
            voice.SetSpeed(ActorWordIndex(kActorSpeedWords, mXML.GetAttribute("Speed")));
            voice.SetPitch(ActorWordIndex(kActorPitchWords, mXML.GetAttribute("Pitch")));
            voice.SetGender(0);
            voice.SetAge(2);
            actors.emplace_back(name, voice);
        } while (mXML.MoveToNextSibling("Actor"));
        mXML.MoveToParent();
    }
    mXML.MoveToParent();
}
